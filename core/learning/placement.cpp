/*
 * Turns a finished placement round into the reviews that go into a player's memory. Both the
 * answers and the starter words counted as known are keyed by entries oriented to the direction
 * asked, so they can be matched with each other and with the memory. The memory is only read here;
 * the caller gets a list to record.
 */
#include "learning/placement.h"

#include "learning/firstsight.h"
#include "learning/reviewload.h"

#include <algorithm>

namespace wm {

AskedEntry placementEntry(const EntrySides& sides, const QString& direction)
{
    const QuestionAndAnswer oriented = orientEntry(sides, direction);
    return {drawnDirection(direction), oriented.question, oriented.answer};
}

fsrs::Grade placementGrade(const VocabularyCurve& before, int rank, RoundAnswer answer)
{
    // A wrong choice and "Не знаю" grade alike; the curve matters only for a right choice, which
    // may be a guess.
    if (answer != RoundAnswer::Right)
        return fsrs::Grade::Again;
    const HowAnswered how = HowAnswered::ChoiceBesideDontKnow;
    return firstSightGrade(
        {how, fsrs::Grade::Good, before.knownChance(rank), before.guessChance(how)});
}

std::vector<int> duePerDayOf(const WordMemory& memory, const QString& player,
                             const QString& direction, const QDateTime& now)
{
    const QDate today = learningDay(now);
    const QString drawn = drawnDirection(direction);
    std::vector<int> due;
    memory.forEachOf(player, [&](const AskedEntry& asked, const EntryMemory& entry) {
        if (asked.direction != drawn)
            return;
        // Overdue entries give a negative count, which would turn into a huge index; they count as
        // today. Due in three days gives index 3.
        const auto day = std::size_t(std::max<qint64>(0, today.daysTo(entry.due)));
        if (due.size() <= day)
            due.resize(day + 1);
        ++due[day];
    });
    return due;
}

QList<Review> placementReviews(const PlacementVerdict& verdict, const VocabularyCurve& curve,
                               const QList<EntrySides>& starterWords,
                               const QList<PlacementAnswer>& answers, const WordMemory& memory,
                               const QString& player, const QString& direction,
                               const QDateTime& now, int reviewsPerDay)
{
    QList<Review> reviews;
    QSet<AskedEntry> asked;
    for (const PlacementAnswer& answer : answers) {
        const bool dontKnow = answer.answer == RoundAnswer::DontKnow;
        reviews.append({now, player, answer.asked, answer.chosen, answer.grade, 0,
                        dontKnow ? AnswerHow::DontKnow : AnswerHow::Placement});
        asked.insert(answer.asked);
    }
    QList<AskedEntry> known;
    std::vector<double> knownChance;
    // Ranks start at 1 and indexes at 0: knownUpTo 500 covers indexes 0 to 499, or fewer if the
    // list is shorter.
    const qsizetype last = std::min<qsizetype>(verdict.knownUpTo, starterWords.size());
    for (qsizetype at = 0; at < last; ++at) {
        const AskedEntry entry = placementEntry(starterWords[at], direction);
        // A word answered in the round keeps that answer, even a wrong one, and a word with a
        // memory keeps its history.
        if (asked.contains(entry) || memory.find(player, entry))
            continue;
        known << entry;
        knownChance.push_back(curve.knownChance(int(at) + 1));
    }
    // The round's own answers fall due among them too.
    std::vector<int> due = duePerDayOf(memory, player, direction, now);
    // `memory` lacks the round's answers, so a temporary one is built while `reviews` still holds
    // nothing else.
    const std::vector<int> answersDue =
        duePerDayOf(WordMemory::of(reviews), player, direction, now);
    due.resize(std::max(due.size(), answersDue.size()));
    for (std::size_t day = 0; day < answersDue.size(); ++day)
        due[day] += answersDue[day];
    // The result is read by the same index as `known` and `knownChance`, so their order must
    // match.
    const std::vector<int> days = spreadFirstReviews(knownChance, due, reviewsPerDay);
    for (qsizetype k = 0; k < known.size(); ++k) {
        Review review{now, player, known[k], QString(), fsrs::Grade::Good, 0, AnswerHow::Known};
        review.knownDays = days[std::size_t(k)];
        reviews.append(review);
    }
    return reviews;
}

} // namespace wm
