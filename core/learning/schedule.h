#pragma once

#include "game/quiz.h"
#include "learning/wordmemory.h"
#include "learning/wordorders.h"
#include "players/settingsstore.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// What the learning game asks next. First the entries due now, the least
// likely to be recalled first, at most a set number of reviews a day (the
// rest wait, the most forgotten first); then new words, taken in turn from
// the player's own words (in the order they were added) and from the
// starter dictionary (most frequent first, from where the player's knowledge
// thins out), at most a set number a day. The answers left go where they
// still teach: the entries least likely to be recalled among those due
// within a day or two - never a word the placement round counted as known
// and never asked, nor an early review of a word days from due - and when
// none is left, more new words. An entry reviewed but no longer in any
// dictionary keeps its memory and is not asked.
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
    int reviewsPerDay = DefaultReviewsPerDay;   // "Повторений в день"
    // The starter words before this position are not brought in as new
    // words: the player's curve makes them more likely known than not.
    qsizetype starterFrom = 0;
    // Words before it to ask all the same, as the first of the day's new
    // words, ChecksPerDay a day: their answers tell the player's level most.
    QList<AskedEntry> checks = {};
    // The two lists' orders in this direction, made once for the word list
    // (wordorders.h); without them the schedule makes its own.
    std::shared_ptr<const WordOrders> orders = {};
};

// How many of the day's new words check the player's level below where new
// words begin: a few a week narrow the estimate where nothing else asks.
inline constexpr int ChecksPerDay = 1;

// How far ahead of its due day a word may still be asked when the day's
// reviews and new words are done: an earlier review teaches little.
inline constexpr int EarlyReviewDays = 2;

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
    // Nothing of the dictionaries is due at `now`, or the day's reviews are
    // done, and so are the day's new words (or there are none left).
    bool dayDone(const QDateTime& now);

  private:
    using Positions = OrderPositions;
    struct Scan;
    Scan scanMemory(const QDateTime& now);
    void noteAsked(const QList<AskedEntry>& askedThisGame);
    void markAsked(const AskedEntry& asked);
    const Positions& positionsOf(qsizetype item, const AskedEntry& asked);
    void skipMetWords();
    // The next new word within the day's number; any, past it.
    std::optional<AskedEntry> nextNewWord(int introducedToday);
    std::optional<AskedEntry> anyNewWord(int introducedToday);
    std::optional<AskedEntry> nextCheck(const Scan& scan) const;
    // Neither met nor asked this game.
    bool isNew(const AskedEntry& entry) const;
    std::optional<AskedEntry> firstNewIn(bool own, qsizetype from) const;

    const WordMemory& m_memory;
    QString m_player;
    QString m_direction;
    int m_newWordsPerDay;
    int m_reviewsPerDay;
    std::shared_ptr<const WordOrders> m_orders;
    QList<AskedEntry> m_checks;
    std::vector<Positions> m_itemPositions; // per memory item, as far as looked up
    // The first own word never met, those before it were; the first starter
    // word never met from where new words begin.
    qsizetype m_ownFrom = 0;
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

// The day's reviews and new words are done at input.now.
bool dayDoneAt(const ScheduleInput& input);

// A word the placement round counted as known, never asked since.
bool onlyCountedKnown(const EntryMemory& memory);

} // namespace wm
