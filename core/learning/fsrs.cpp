/*
 * Moves a word's memory state from review to review and turns its stability into the days until
 * the next one. firstReview() makes the state from the grade alone; review() then picks the
 * same-day, lapse or pass formula, the last two fed by retrievability(). The only state kept
 * between calls is thread-local caches of costly powers. The fitter in fsrsfit.cpp repeats these
 * formulas, so a change here needs the same change there.
 */
#include "learning/fsrs.h"

#include <algorithm>
#include <cmath>

namespace wm::fsrs {
namespace {

constexpr double MinDifficulty = 1;
constexpr double MaxDifficulty = 10;
constexpr double TargetOfStability = 0.9; // R(S, S)

double decayOf(const Parameters& p)
{
    return -p.w[20];
}

// FACTOR depends on the decay alone; a rebuild of the memory asks for it a
// few million times with the same parameters.
double factorOf(const Parameters& p)
{
    // Zero means nothing worked out yet, which needs a w20 other than 0; parameterRanges() keeps
    // it at 0.1 or more.
    thread_local double decay = 0;
    thread_local double factor = 0;
    if (decayOf(p) != decay) {
        decay = decayOf(p);
        // Solves (1 + factor)^decay = 0.9, so that recall after S days is 0.9 whatever the decay;
        // the default w20 of 0.1542 gives about 0.98.
        factor = std::pow(TargetOfStability, 1 / decay) - 1;
    }
    return factor;
}

double gradeValue(Grade grade)
{
    return double(static_cast<int>(grade));
}

// Unclamped: the mean reversion pulls towards D0(Easy), below 1 with the
// defaults, and clamping it would shift D after every Good.
double initialDifficultyRaw(Grade grade, const Parameters& p)
{
    return p.w[4] - std::exp(p.w[5] * (gradeValue(grade) - 1)) + 1;
}

// e^x of a parameter: the same few values again and again.
double exponentOf(double x)
{
    thread_local double last = 0;
    thread_local double value = 1;
    if (x != last) {
        last = x;
        value = std::exp(x);
    }
    return value;
}

double clampDifficulty(double difficulty)
{
    return std::clamp(difficulty, MinDifficulty, MaxDifficulty);
}

double nextDifficulty(double difficulty, Grade grade, const Parameters& p)
{
    const double change = -p.w[6] * (gradeValue(grade) - 3);
    // The step shrinks as D nears 10, so misses cannot push it past. With the defaults, Again at D
    // = 5 adds 6.04 · 5/9 = 3.35, and the slight pull towards Easy leaves 8.34.
    const double damped = difficulty + change * (MaxDifficulty - difficulty) / 9;
    const double reverted = p.w[7] * initialDifficultyRaw(Grade::Easy, p) + (1 - p.w[7]) * damped;
    return clampDifficulty(reverted);
}

double stabilityAfterPass(const MemoryState& s, double recall, Grade grade, const Parameters& p)
{
    const double hardPenalty = grade == Grade::Hard ? p.w[15] : 1;
    const double easyBonus = grade == Grade::Easy ? p.w[16] : 1;
    // The factor with `recall` is 0 at a recall of 1, so a review that comes too early gains
    // little. With the defaults, Good at S = 10, D = 5 and recall 0.9 gives S of about 32.
    const double growth = exponentOf(p.w[8]) * (11 - s.difficulty) *
                          std::pow(s.stability, -p.w[9]) * (std::exp(p.w[10] * (1 - recall)) - 1) *
                          hardPenalty * easyBonus;
    return s.stability * (1 + growth);
}

double stabilityAfterLapse(const MemoryState& s, double recall, const Parameters& p)
{
    const double relearnt = p.w[11] * std::pow(s.difficulty, -p.w[12]) *
                            (std::pow(s.stability + 1, p.w[13]) - 1) *
                            std::exp(p.w[14] * (1 - recall));
    // The cap keeps a miss from raising S, as w17 and w18 are not negative: with the defaults, S =
    // 10 ends at 9.52 or less.
    return std::min(relearnt, s.stability / exponentOf(p.w[17] * p.w[18]));
}

double stabilitySameDay(const MemoryState& s, Grade grade, const Parameters& p)
{
    const double changed = s.stability * std::exp(p.w[17] * (gradeValue(grade) - 3 + p.w[18])) *
                           std::pow(s.stability, -p.w[19]);
    // A right answer must not cost stability: at S = 10 the default formula gives 9.03 for Good,
    // and 10 is kept.
    return grade >= Grade::Good ? std::max(changed, s.stability) : changed;
}

} // namespace

const Parameters& Parameters::defaults()
{
    static const Parameters parameters{{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                        0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                        1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542}};
    return parameters;
}

double retrievability(double elapsedDays, double stability, const Parameters& p)
{
    if (stability <= 0)
        return 0;
    return std::pow(1 + factorOf(p) * std::max(elapsedDays, 0.0) / stability, decayOf(p));
}

MemoryState firstReview(Grade grade, const Parameters& p)
{
    // Grades count from 1, so Again to Easy take w0 to w3.
    return {std::max(p.w[std::size_t(static_cast<int>(grade) - 1)], MinStabilityDays),
            clampDifficulty(initialDifficultyRaw(grade, p))};
}

MemoryState review(const MemoryState& state, double elapsedDays, Grade grade, const Parameters& p)
{
    MemoryState next;
    if (elapsedDays < 1) {
        next.stability = stabilitySameDay(state, grade, p);
    } else {
        const double recall = retrievability(elapsedDays, state.stability, p);
        next.stability = grade == Grade::Again ? stabilityAfterLapse(state, recall, p)
                                               : stabilityAfterPass(state, recall, grade, p);
    }
    next.stability = std::max(next.stability, MinStabilityDays);
    next.difficulty = nextDifficulty(state.difficulty, grade, p);
    return next;
}

int intervalDays(double stability, double targetRetention, const Parameters& p)
{
    // Days per day of stability: the same for every review of a rebuild.
    thread_local double retention = 0;
    thread_local double decay = 0;
    thread_local double daysPerStability = 0;
    if (targetRetention != retention || decayOf(p) != decay) {
        retention = targetRetention;
        decay = decayOf(p);
        // The inverse of retrievability(). At a target of 0.9 it is 1, so the interval is the
        // rounded stability: 2.3065 gives 2 days, and 0.212 is raised to 1.
        daysPerStability = (std::pow(targetRetention, 1 / decay) - 1) / factorOf(p);
    }
    const double days = stability * daysPerStability;
    // Far beyond any life span; keeps the conversion to int defined.
    constexpr double LongestInterval = 36500;
    return int(std::clamp(std::round(days), 1.0, LongestInterval));
}

} // namespace wm::fsrs
