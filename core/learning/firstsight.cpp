#include "learning/firstsight.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wm {
namespace {

constexpr double TargetRetention = 0.9;
constexpr double LongestDays = 36500;

// When the mixture of a word known for long (with `known`) and one just met
// falls to the target retention.
double daysUntilTarget(double known)
{
    const fsrs::Parameters& p = fsrs::Parameters::defaults();
    const double justMet = fsrs::firstReview(fsrs::Grade::Again).stability;
    const auto recall = [&](double days) {
        return known * fsrs::retrievability(days, LongKnownStability, p) +
               (1 - known) * fsrs::retrievability(days, justMet, p);
    };
    // The mixture falls with time: halve the span in ln days.
    double from = std::log(fsrs::MinStabilityDays);
    double to = std::log(LongestDays);
    for (int step = 0; step < 60; ++step) {
        const double middle = (from + to) / 2;
        (recall(std::exp(middle)) > TargetRetention ? from : to) = middle;
    }
    return std::exp((from + to) / 2);
}

} // namespace

double knownAfter(const FirstSight& sight)
{
    if (sight.given == fsrs::Grade::Again)
        return 0;
    if (sight.how == HowAnswered::Typed)
        return 1;
    const double known = std::clamp(sight.knownChance, 0.0, 1.0);
    const double guessed = (1 - known) * std::clamp(sight.guessChance, 0.0, 1.0);
    return known + guessed > 0 ? known / (known + guessed) : 0;
}

fsrs::Grade firstSightGrade(const FirstSight& sight)
{
    // A typed answer has no guessing: it counts as given, as any review
    // (right is Good, a slip Hard); so does a wrong one or "Не знаю".
    if (sight.how == HowAnswered::Typed || sight.given == fsrs::Grade::Again ||
        sight.given == fsrs::Grade::Hard)
        return sight.given;
    const double days = daysUntilTarget(knownAfter(sight));
    constexpr std::array grades{fsrs::Grade::Again, fsrs::Grade::Hard, fsrs::Grade::Good,
                                fsrs::Grade::Easy};
    const auto distance = [&](fsrs::Grade grade) {
        return std::abs(std::log(fsrs::firstReview(grade).stability / days));
    };
    return *std::min_element(grades.begin(), grades.end(), [&](fsrs::Grade a, fsrs::Grade b) {
        return distance(a) < distance(b);
    });
}

} // namespace wm
