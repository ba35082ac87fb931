/*
 * Turns a player's answers, oldest first, into the figures of the progress page and the daily
 * goal. History is first reduced to plain answers, then one pass counts them by learning day and
 * follows each entry from its first answer to the day it is learned. Days are handled as Julian
 * day numbers, so weeks and calendar cells come from plain subtraction. Nothing is kept between
 * calls.
 */
#include "learning/studystats.h"

#include "learning/whyasked.h"

#include <algorithm>
#include <unordered_map>

namespace wm {
namespace {

constexpr int Shades = 4;

// Where each entry stands: the learning day it was first asked, and whether
// it has been learned since.
struct EntryProgress {
    qint64 firstDay = 0;
    bool learned = false;
};

// Consecutive days played up to `last`, from distinct days in order.
int daysInARowUpTo(const std::vector<qint64>& days, qint64 last)
{
    // Days after `last` are skipped. With days 5, 7, 8, 9 and `last` 9 the run is 3; with `last`
    // 10 it is 0. A repeated day would end the run early.
    auto at = std::upper_bound(days.begin(), days.end(), last);
    int run = 0;
    for (qint64 expected = last; at != days.begin() && *std::prev(at) == expected; --expected) {
        --at;
        ++run;
    }
    return run;
}

} // namespace

StudyFigures studyFiguresOf(const std::vector<StudyAnswer>& answers, const QDateTime& now)
{
    StudyFigures figures;
    figures.today = learningDay(now);
    const qint64 today = figures.today.toJulianDay();
    // dayOfWeek() is 1 on Monday, so a Wednesday goes back two days.
    const qint64 monday = today - (figures.today.dayOfWeek() - 1);
    const qint64 start = monday - 7 * (CalendarWeeks - 1);
    figures.calendarStart = QDate::fromJulianDay(start);
    for (int week = 0; week < CalendarWeeks; ++week)
        figures.learningWeeks[std::size_t(week)].monday = QDate::fromJulianDay(start + 7 * week);

    std::vector<qint64> days;
    std::unordered_map<qsizetype, EntryProgress> entries;
    for (const StudyAnswer& answer : answers) {
        const qint64 day = learningDayOf(answer.time).toJulianDay();
        ++figures.answers;
        if (days.empty() || days.back() != day)
            days.push_back(day);
        figures.answersToday += day == today ? 1 : 0;
        figures.answersThisWeek += day >= monday && day <= today ? 1 : 0;
        // These bounds keep both indexes inside their arrays: `day - start` is at most 77 + 6 =
        // 83. Answers dated after today still count in the totals.
        if (day >= start && day <= today) {
            ++figures.calendar[std::size_t(day - start)];
            if (!answer.game || *answer.game == GameKind::Learning) {
                WeekOfAnswers& week = figures.learningWeeks[std::size_t((day - start) / 7)];
                ++week.answers;
                week.right += answer.right ? 1 : 0;
            }
        }
        // An entry already there keeps its first day, whether that first answer was right or
        // wrong.
        const auto [found, first] = entries.try_emplace(answer.entry, EntryProgress{day, false});
        EntryProgress& entry = found->second;
        // Missed on Monday, right later that Monday and right on Tuesday: learned on Tuesday, and
        // never counted again.
        if (first || entry.learned || !answer.right || day <= entry.firstDay)
            continue;
        entry.learned = true;
        figures.wordsLearnedThisWeek += day >= monday && day <= today ? 1 : 0;
        figures.wordsLearnedLastWeek += day >= monday - 7 && day < monday ? 1 : 0;
    }
    // A clock put back leaves days out of order: each counts once.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    figures.daysPlayed = int(days.size());
    // While today has no answer the first run is 0, and yesterday's stands.
    figures.daysInARow = std::max(daysInARowUpTo(days, today), daysInARowUpTo(days, today - 1));
    for (qint64 day = today + 1; day < start + CalendarDays; ++day)
        figures.calendar[std::size_t(day - start)] = NotYet;
    return figures;
}

int calendarShade(int answers, int busiest)
{
    if (answers <= 0 || busiest <= 0)
        return 0;
    // Division rounded up: with a busiest day of 10, 1 answer gives 1, 5 give 2, 6 give 3 and 8
    // give 4.
    return std::clamp((answers * Shades + busiest - 1) / busiest, 1, Shades);
}

std::vector<StudyAnswer> studyAnswersOf(const AnswerHistory& history)
{
    std::vector<StudyAnswer> answers;
    answers.reserve(history.size());
    for (const fsrs::FitReview& review : history)
        if (review.format != fsrs::AnswerFormat::Placement)
            answers.push_back({review.time, review.entry, review.grade != fsrs::Grade::Again, {}});
    return answers;
}

int answersToday(const AnswerHistory& history, const QDateTime& now)
{
    const QDate today = learningDay(now);
    int answers = 0;
    // Stops at the first answer of another day, so it relies on the history's order; placement
    // answers are passed over without stopping.
    for (auto review = history.rbegin(); review != history.rend(); ++review) {
        if (learningDayOf(review->time) != today)
            break;
        answers += review->format != fsrs::AnswerFormat::Placement;
    }
    return answers;
}

bool dailyGoalMet(int answersToday, int goal)
{
    return goal > NoDailyGoal && answersToday >= goal;
}

bool dailyGoalJustMet(int answersBefore, int answersAfter, int goal)
{
    // With a goal of 100, going from 98 to 103 is true, and from 103 on false.
    return !dailyGoalMet(answersBefore, goal) && dailyGoalMet(answersAfter, goal);
}

QString dailyGoalMetText(int goal)
{
    return QStringLiteral("Цель на день выполнена: %1!")
        .arg(countedRussian(goal, QStringLiteral("ответ"), QStringLiteral("ответа"),
                            QStringLiteral("ответов")));
}

} // namespace wm
