/*
 * Works out why a question was asked and words it in Russian, along with the next review day and
 * the count of misses. whyAskedOf condenses the word's earlier memory into a WhyAsked, reasonText
 * phrases it, and whyAskedText joins that to nextReviewText. Counts of days and misses take their
 * noun form from countedRussian. No state is kept, and the current day or time comes in as an
 * argument.
 */
#include "learning/whyasked.h"

#include <algorithm>
#include <cmath>

namespace wm {
namespace {

// How far ahead a due day is said in days; beyond, by its date.
constexpr int DaysSaidAsDays = 30;

QString days(int number)
{
    return countedRussian(number, QStringLiteral("день"), QStringLiteral("дня"),
                          QStringLiteral("дней"));
}

QString sinceAndRecall(const WhyAsked& why)
{
    const QString since =
        why.daysSinceLast < 1 ? QStringLiteral("меньше дня") : days(why.daysSinceLast);
    // Clamping before rounding keeps the text within 0 to 100; a recall of 0.876 shows as 88.
    const int percent = int(std::lround(std::clamp(why.recall, 0.0, 1.0) * 100));
    return QStringLiteral("с прошлого раза %1, вспомнить было %2 %").arg(since).arg(percent);
}

} // namespace

QString countedRussian(int number, const QString& one, const QString& few, const QString& many)
{
    // The last two digits decide: 11..14 take the form of 5, whatever ends them.
    const int lastTwo = std::abs(number) % 100;
    // So 21 takes `one`, 22 takes `few` and 112 takes `many`.
    const int last = lastTwo % 10;
    const QString& form = lastTwo >= 11 && lastTwo <= 14 ? many
                          : last == 1                    ? one
                          : last >= 2 && last <= 4       ? few
                                                         : many;
    return QStringLiteral("%1 %2").arg(number).arg(form);
}

WhyAsked whyAskedOf(Pick pick, const EntryMemory* before, WallTime askedAt, bool difficult)
{
    // The early return also guards the dereferences of `before` below.
    if (!before)
        return {};
    WhyAsked why;
    // Difficulty outranks the pick: a difficult word picked as Weakest is still reported as
    // Difficult.
    why.reason = difficult               ? WhyAsked::Reason::Difficult
                 : pick == Pick::Weakest ? WhyAsked::Reason::Early
                                         : WhyAsked::Reason::Due;
    // A clock set back since the last review gives 0 instead of a negative count, which
    // sinceAndRecall words as less than a day.
    why.daysSinceLast = std::max(0, learningDaysBetween(before->lastReview, askedAt));
    why.recall = before->retrievabilityAt(askedAt);
    return why;
}

QString reasonText(const WhyAsked& why)
{
    switch (why.reason) {
    case WhyAsked::Reason::New:
        break;
    case WhyAsked::Reason::Due:
        return QStringLiteral("повторение: ") + sinceAndRecall(why);
    case WhyAsked::Reason::Early:
        return QStringLiteral("повторение раньше срока: ") + sinceAndRecall(why);
    case WhyAsked::Reason::Difficult:
        return QStringLiteral("трудное слово");
    }
    return QStringLiteral("новое слово");
}

QString nextReviewText(QDate today, QDate due)
{
    const qint64 ahead = today.daysTo(due);
    // An overdue word has a negative distance and reads as today. At 30 days ahead the count is
    // still given, at 31 the date, so the narrowing to int cannot overflow.
    const QString when = ahead <= 0                ? QStringLiteral("сегодня")
                         : ahead == 1              ? QStringLiteral("завтра")
                         : ahead <= DaysSaidAsDays ? QStringLiteral("через ") + days(int(ahead))
                                                   : due.toString(QStringLiteral("dd.MM.yyyy"));
    return QStringLiteral("следующее повторение ") + when;
}

QString whyAskedText(const WhyAsked& why, QDate today, QDate due)
{
    return reasonText(why) + QStringLiteral("; ") + nextReviewText(today, due);
}

namespace {
QString missesText(int misses)
{
    return countedRussian(misses, QStringLiteral("ошибка"), QStringLiteral("ошибки"),
                          QStringLiteral("ошибок"));
}
} // namespace

QString difficultWordMark(int misses)
{
    return QStringLiteral("трудное слово, %1").arg(missesText(misses));
}

QString difficultWordNotice(int misses)
{
    return QStringLiteral("Трудное слово: %1. Его можно отложить в «Мой прогресс».")
        .arg(missesText(misses));
}

} // namespace wm
