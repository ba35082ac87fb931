#pragma once

#include "game/quiz.h"
#include "learning/wordmemory.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// What the learning game asks next. First the entries due now, the least
// likely to be recalled first; then new words, taken in turn from the
// player's own words (in the order they were added) and from the starter
// dictionary (most frequent first), at most a set number a day; when nothing
// is due and the day's new words are used, the entries least likely to be
// recalled. An entry reviewed but no longer in any dictionary keeps its
// memory and is not asked.
namespace wm {

inline constexpr int DefaultNewWordsPerDay = 20;

struct ScheduleInput {
    const WordMemory& memory;
    QString player;
    QDateTime now;
    QString direction;                          // "EN\RU" or "RU\EN"
    QList<EntrySides> ownWords;                 // User.txt, in the order they were added
    QList<EntrySides> starterWords;             // the starter dictionary, most frequent first
    int newWordsPerDay = DefaultNewWordsPerDay; // 0: reviews only
};

enum class Pick { Due, New, Weakest };

struct ScheduledEntry {
    AskedEntry asked;
    Pick pick = Pick::Due;
    bool operator==(const ScheduledEntry&) const = default;
};

// A game's schedule: indexes the words once, then each next() reads the
// memory as it stands (the game's answers count at once), in well under a
// millisecond for a hundred thousand words.
class LearningSchedule {
  public:
    explicit LearningSchedule(const ScheduleInput& input);

    // The entry to ask at `now`. An entry of `askedThisGame` comes again
    // only when nothing else is left, and never twice running. Empty when
    // the words give nothing to ask.
    std::optional<ScheduledEntry> next(const QDateTime& now,
                                       const QList<AskedEntry>& askedThisGame);
    // Nothing of the dictionaries is due at `now`.
    bool reviewsDone(const QDateTime& now);

  private:
    // Where an entry stands in the two orders, -1 where it is not.
    struct Positions {
        qsizetype own = -1;
        qsizetype starter = -1;
    };
    struct Scan;
    Scan scanMemory(const QDateTime& now);
    void noteAsked(const QList<AskedEntry>& askedThisGame);
    void markAsked(const AskedEntry& asked);
    const Positions& positionsOf(qsizetype item, const AskedEntry& asked);
    void skipMetWords();
    std::optional<AskedEntry> nextNewWord(int introducedToday);
    std::optional<AskedEntry> firstNewIn(const QList<AskedEntry>& order, qsizetype from) const;

    const WordMemory& m_memory;
    QString m_player;
    QString m_direction;
    int m_newWordsPerDay;
    QList<AskedEntry> m_ownOrder;
    QList<AskedEntry> m_starterOrder;
    QHash<AskedEntry, Positions> m_dictionaries; // every entry of both orders
    std::vector<Positions> m_itemPositions;      // per memory item, as far as looked up
    qsizetype m_ownFrom = 0; // the first own word never met; those before it were
    qsizetype m_starterFrom = 0;
    // What this game asked, taken in as the list grows: the entries, and the
    // memory items they are (an entry not yet answered has none until it is).
    qsizetype m_askedTaken = 0;
    QSet<AskedEntry> m_asked;
    std::vector<bool> m_askedItems;
    QList<AskedEntry> m_askedWithoutItem;
    AskedEntry m_lastTaken;
    qsizetype m_lastAskedItem = -1;
};

// One question's schedule: LearningSchedule(input).next(input.now, ...).
std::optional<ScheduledEntry> nextScheduled(const ScheduleInput& input,
                                            const QList<AskedEntry>& askedThisGame);

// How many entries `player` first met on the learning day `day` (in
// `direction`, when given), however they came: the "new words met" of a day.
// The learning game's daily limit counts only the words it takes in turn: a
// word met at random in another game or in the placement round leaves the
// day's new words as they were.
int newWordsIntroducedOn(const WordMemory& memory, const QString& player, QDate day,
                         const QString& direction = {});

// Nothing of the input's dictionaries is due at input.now.
bool reviewsDoneToday(const ScheduleInput& input);

} // namespace wm
