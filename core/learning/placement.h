#pragma once

#include "game/quiz.h"
#include "learning/placementround.h"
#include "learning/wordmemory.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <vector>

// What the placement round ("Проверка уровня", placementround.h) leaves in a
// player's memory: its answers as reviews, and the words it counts as known
// as words whose first review is weeks away, spread so that they never fall
// due as a wall.
namespace wm {

// The entry of the starter list asked in `direction`.
AskedEntry placementEntry(const EntrySides& sides, const QString& direction);

// One answer of the round, as the window took it.
struct PlacementAnswer {
    AskedEntry asked;
    RoundAnswer answer = RoundAnswer::Wrong;
    QString chosen; // the caption chosen; empty for "Не знаю"
    // The grade by the curve as it stood before the answer (placementGrade).
    fsrs::Grade grade = fsrs::Grade::Again;
    bool operator==(const PlacementAnswer&) const = default;
};

// The grade of an answer at `rank`: a right choice counts as knowledge as far
// as `before`, the curve before the answer, makes it likely (firstsight.h).
fsrs::Grade placementGrade(const VocabularyCurve& before, int rank, RoundAnswer answer);

// The reviews due on each day from `now`'s learning day on (index 0: today,
// and every review overdue), of `player`'s entries in `direction`.
std::vector<int> duePerDayOf(const WordMemory& memory, const QString& player,
                             const QString& direction, const QDateTime& now);

// The reviews of the round, in the order to record them: each answer at
// `now` ("p", or "n" for "Не знаю"); then, for each word of ranks
// 1..verdict.knownUpTo that `player` has no memory of in `direction`, a line
// counting it known ("k<days>"), its first review spread over the weeks
// after the first (reviewload.h) by how sure `curve` is of it.
QList<Review> placementReviews(const PlacementVerdict& verdict, const VocabularyCurve& curve,
                               const QList<EntrySides>& starterWords,
                               const QList<PlacementAnswer>& answers, const WordMemory& memory,
                               const QString& player, const QString& direction,
                               const QDateTime& now, int reviewsPerDay);

} // namespace wm
