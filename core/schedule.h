#pragma once

#include "quiz.h"
#include "wordmemory.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What the learning game asks next. First the entries due now, the least
// likely to be recalled first; then new words, taken in turn from the
// player's own words (in the order they were added) and from the starter
// dictionary (most frequent first), at most a set number a day; when nothing
// is due and the day's new words are used, the entries least likely to be
// recalled. An entry reviewed once but no longer in any dictionary keeps its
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
// memory as it stands (the game's answers count at once) in well under a
// millisecond for a hundred thousand words.
class LearningSchedule {
  public:
    explicit LearningSchedule(const ScheduleInput& input);

    // The entry to ask at `now`, none of `askedThisGame`; empty when the
    // words give nothing to ask.
    std::optional<ScheduledEntry> next(const QDateTime& now,
                                       const QList<AskedEntry>& askedThisGame);
    // Nothing of the dictionaries is due at `now`.
    bool reviewsDone(const QDateTime& now) const;

  private:
    bool inDictionaries(const AskedEntry& asked) const;
    std::optional<AskedEntry>
    dueOrWeakest(const QDateTime& now, const QList<AskedEntry>& askedThisGame, bool dueOnly) const;
    std::optional<AskedEntry> nextNewWord(const QList<AskedEntry>& askedThisGame);

    const WordMemory& m_memory;
    QString m_player;
    QString m_direction;
    int m_newWordsPerDay;
    QList<AskedEntry> m_newWordOrder;       // own words, then the starter words, each once
    QHash<AskedEntry, bool> m_inDictionary; // every entry of m_newWordOrder
    qsizetype m_newWordsFrom = 0;           // entries before it have a memory
};

// One question's schedule: LearningSchedule(input).next(input.now, ...).
std::optional<ScheduledEntry> nextScheduled(const ScheduleInput& input,
                                            const QList<AskedEntry>& askedThisGame);

// How many entries `player` first met on `day` (in the direction, when given).
int newWordsIntroducedOn(const WordMemory& memory, const QString& player, QDate day,
                         const QString& direction = {});

// Nothing of the input's dictionaries is due at input.now.
bool reviewsDoneToday(const ScheduleInput& input);

} // namespace wm
