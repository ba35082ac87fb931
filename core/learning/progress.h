#pragma once

#include "game/quiz.h"
#include "learning/wordmemory.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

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

// "Вы знаете примерно N из 5 000 самых частых слов", N between low and high
// (about 95 % sure).
struct VocabularyEstimate {
    int words = 0;
    int low = 0;
    int high = 0;
    int outOf = 0;
    bool operator==(const VocabularyEstimate&) const = default;
};

// From the first 5,000 starter entries: an entry reviewed counts its chance of
// recall now (a day after its last review, when that is later); one not reviewed counts the share
// of its frequency band the player knew at first sight (right first answers, less what guessing
// gives).
VocabularyEstimate estimateVocabulary(const WordMemory& memory, const QString& player,
                                      const QDateTime& now, const QString& direction,
                                      const QList<EntrySides>& starterWords);

// The text "Вы знаете примерно N из 5 000 самых частых слов (от L до H)".
QString estimateText(const VocabularyEstimate& estimate);

} // namespace wm
