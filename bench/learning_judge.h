#pragma once

#include "game/quiz.h"

#include <QList>

#include <optional>
#include <string_view>
#include <vector>

// The judge of the learning game: a simulated learner (simulatedlearner.h)
// plays the real game through the session (session.h), the placement round
// included, with the clock and the random draws scripted; F2, F2 with the
// mistakes book and Leitner boxes get the same learner, through the same
// session. What the learner keeps a week after the last day is the measure.
//
//   std::optional<LearnerFigures> figures =
//       judgeLearner(JudgedGame::Learning, 2500, 1007, starter);
//
// Each learner plays in a game folder of its own, a temporary folder that is
// the current directory while it plays (the game finds its files there): one
// learner at a time per process. wordmill_bench runs several processes.
namespace wm::bench {

enum class JudgedGame {
    Learning,            // "Учить слова" with the default "Вводить ответ"
    LearningChoicesOnly, // "Учить слова", every question with four choices
    LearningWithoutFit,  // "Учить слова" with the default parameters for good
    F2,                  // "Новая игра": a random entry each time
    F2WithMistakes, // half of each day in "Работа над ошибками" (F3), the rest F2
    Leitner,        // boxes of 1, 1, 2, 4, 8, 16 days, new words in frequency order
};
inline constexpr JudgedGame JudgedGames[] = {
    JudgedGame::Learning, JudgedGame::LearningChoicesOnly, JudgedGame::LearningWithoutFit,
    JudgedGame::F2,       JudgedGame::F2WithMistakes,      JudgedGame::Leitner};
const char* nameOf(JudgedGame game);
std::optional<JudgedGame> judgedGameNamed(std::string_view name);

struct JudgeSetup {
    int days = 30;           // days of play, from day 0
    int answersPerDay = 100; // about one three-minute game
    int testDay = 37;        // the typed test, with no study since the last day
    int lastDueDay = 120;    // the reviews due are counted from days..lastDueDay
};

// The game's estimate of the words known among the list's first 5,000
// (what "Мой прогресс" says), against the learner's true expected count.
struct EstimateCheck {
    double truth = 0;
    int words = 0;
    int low = 0;
    int high = 0;
};

struct LearnerFigures {
    int vocabulary = 0;  // K
    int knownBefore = 0; // words of the list known on day 0
    // Σ true recall on the test day, less the words known on day 0.
    double wordsGained = 0;
    // Not known on day 0, recalled with a chance of 0.8 or more on the test day.
    int durableGained = 0;
    // Not known on day 0, true recall 0.9 or more on the last day.
    int firmlyKnownLastDay = 0;
    int answers = 0; // in the games, the placement round's not counted
    // The placement round's placed edge: the first rank it takes as known
    // less likely than not, where new words begin; -1 when no round was played.
    int placedEdge = -1;
    int roundQuestions = 0;
    // The first day's questions, and those of them on words known on day 0.
    int firstDayQuestions = 0;
    int firstDayKnownBefore = 0;
    // The reviews the game holds due after the last day, as its memory holds
    // them then (the learning games only): on each of days 31..120, and
    // before day 31 (the days of play left them waiting, under the cap).
    std::vector<int> duePerDay;
    int dueBefore = 0;
    // "Мой прогресс" after the round (before any game), after 3 and 10 days.
    std::optional<EstimateCheck> afterRound;
    std::optional<EstimateCheck> afterDay3;
    std::optional<EstimateCheck> afterDay10;
};

// One learner of vocabulary `vocabulary` (seed `seed`) through `game` over
// `starter` (the starter dictionary, most frequent first).
// None when the game could not be played (its folder, dictionary or players
// file could not be written or read).
std::optional<LearnerFigures> judgeLearner(JudgedGame game, int vocabulary, unsigned seed,
                                           const QList<EntrySides>& starter,
                                           const JudgeSetup& setup = {});

} // namespace wm::bench
