#pragma once

#include "game/questionsource.h"
#include "learning/learningday.h"
#include "learning/wordmemory.h"

#include <QDate>
#include <QDateTime>

#include <array>
#include <optional>
#include <vector>

// "Мой прогресс" over the weeks: days played and in a row, words learned this
// week and last, answers, the share of right answers in the learning game
// week by week, and a calendar of the last 12 weeks. Every day is a learning
// day (learningday.h): an evening's game past midnight counts on its evening.
//
// A word counts as learned on the learning day of its first right answer
// after the day it was first asked: after a night's sleep the player still
// had it. From then "Знаю слов" counts it too (a miss at first sight and a
// right answer a day later leave it recalled with 0.9 a day on), and it shows
// from a new player's first week, where the best flashcard program's "mature"
// cards (21 days of stability) would show nothing for a month. A right pick
// may be a lucky one; "не знаю" makes that rarer.
namespace wm {

// One counted answer of a player, in the order given.
struct StudyAnswer {
    WallTime time = 0;
    qsizetype entry = 0; // the same number for every answer of one entry
    bool right = false;
    std::optional<GameKind> game; // none for answers recorded before games were told apart
};

inline constexpr int CalendarWeeks = 12;
inline constexpr int CalendarDays = CalendarWeeks * 7;
// The calendar's cell of a day after today.
inline constexpr int NotYet = -1;

struct WeekOfAnswers {
    QDate monday;
    int answers = 0;
    int right = 0;
    double rightShare() const { return answers ? double(right) / answers : 0; }
    bool operator==(const WeekOfAnswers&) const = default;
};

struct StudyFigures {
    QDate today;
    int daysPlayed = 0;
    int daysInARow = 0; // ending today, or yesterday while today has no answer yet
    int answers = 0;
    int answersToday = 0;
    int answersThisWeek = 0;
    int wordsLearnedThisWeek = 0; // weeks from Monday
    int wordsLearnedLastWeek = 0;
    // The learning game's answers of each of the last 12 weeks, this week last.
    // An answer of an unknown game counts: the review file did not tell games
    // apart at first, and most of its answers are the learning game's.
    std::array<WeekOfAnswers, CalendarWeeks> learningWeeks{};
    QDate calendarStart; // the Monday 11 weeks before this week's
    std::array<int, CalendarDays>
        calendar{}; // answers a day from calendarStart; NotYet after today
    bool operator==(const StudyFigures&) const = default;
};

StudyFigures studyFiguresOf(const std::vector<StudyAnswer>& answers, const QDateTime& now);
// The answers of a player's history (wordmemory.h), whose games it does not
// tell; the placement round's words set as known are no answers.
std::vector<StudyAnswer> studyAnswersOf(const AnswerHistory& history);
// The answers of the history on the learning day of `now`.
int answersToday(const AnswerHistory& history, const QDateTime& now);

// How dark a calendar cell is drawn: 0 for a day without answers, else 1..4
// by its answers against the busiest day shown, in quarters.
int calendarShade(int answers, int busiest);

// "Цель на день": answers a day, 0 when the player set none (the default).
inline constexpr int NoDailyGoal = 0;
bool dailyGoalMet(int answersToday, int goal);
// The game that carried the day's answers past the goal: the end of it says
// so, once a day, and nothing else does.
bool dailyGoalJustMet(int answersBefore, int answersAfter, int goal);
// "Цель на день выполнена: 100 ответов!"
QString dailyGoalMetText(int goal);

} // namespace wm
