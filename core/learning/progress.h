#pragma once

#include "game/quiz.h"
#include "learning/vocabularycurve.h"
#include "learning/wordmemory.h"
#include "learning/wordorders.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <vector>

// The figures of "Мой прогресс" for one player.
namespace wm {

inline constexpr double KnownRetrievability = 0.9;
inline constexpr int ForecastDays = 30;
inline constexpr int EstimatedWords = 5000;

// Its days are learning days (learningday.h): "today" lasts until 4:00.
struct ProgressFigures {
    // Reviewed, recalled now with a chance of 0.9 or more; for a word
    // reviewed less than a day ago, still so a day after that review.
    int known = 0;
    int learning = 0; // reviewed, less likely to be recalled
    int notSeen = 0;  // entries of the dictionaries never reviewed
    int dueToday = 0; // overdue included
    int dueTomorrow = 0;
    int dueThisWeek = 0;                       // today and the six days after it
    std::array<int, ForecastDays> duePerDay{}; // [0] today, overdue included
    bool operator==(const ProgressFigures&) const = default;
};

// The figures of `player` at `now` in `direction` (both directions when
// empty); `words` are the dictionaries' entries, for those not yet seen.
ProgressFigures progressOf(const WordMemory& memory, const QString& player, const QDateTime& now,
                           const QString& direction, const QList<EntrySides>& words);
// The same over the orders of the dictionaries as asked in EN\RU
// (wordorders.h): for a list of any size, in the time of the words seen.
ProgressFigures progressOf(const WordMemory& memory, const QString& player, const QDateTime& now,
                           const QString& direction, const WordOrders& russianAsked);

// The estimate of the words known of the 5,000 most frequent: the player's
// curve (playerlevel.h) fitted to the first answer of every word of them in
// `direction`, each as it was given, with the memory's own chance of recall
// for the words answered; a word the placement round counted as known and
// never asked counts by the curve, not as a review. In two steps: what the
// memory holds, read where the memory lives (a pass over it), and the fit
// and the sums over the list (a few milliseconds), which may run on a worker.
struct VocabularyInput {
    int listSize = 0;
    std::vector<LevelEvidence> evidence;
    std::vector<double> recall; // by rank, NotReviewed where the curve speaks
    // Words answered once, right, by a choice: the grade their recall rests
    // on was chosen by the curve as it stood then; the curve now knows more.
    std::vector<LevelEvidence> chosenRightOnce;
};
VocabularyInput vocabularyInputOf(const WordMemory& memory, const QString& player,
                                  const QDateTime& now, const QString& direction,
                                  const QList<EntrySides>& starterWords);
KnownWordsEstimate estimateVocabulary(const VocabularyInput& input);

// The direction in words, as the player asks it: "английский → русский"
// where English words are asked.
QString directionText(const QString& direction);

} // namespace wm
