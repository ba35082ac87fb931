/*
 * Plays one word with many simulated learners and averages what the tried grade leads to. Each
 * learner first answers on day 0; only those who are right go on through the scheduler's due days,
 * and their true recall is taken once at the end. The sums gathered in the figures become means
 * only after the loop.
 */
#include "firstsight_simulation.h"

#include "simulatedlearner.h"

#include <cmath>

namespace wm::bench {
namespace {

constexpr int StudyDays = 30;
constexpr double TestDay = 37;
constexpr int Vocabulary = 1000;

// The rank at which a learner of `Vocabulary` words knew the word with `chance`.
int rankKnownWith(double chance)
{
    // The logistic curve turned round: a chance of 0.5 gives rank 1000, 0.9 gives 780.
    const double rank = Vocabulary * (1 + 0.1 * std::log((1 - chance) / chance));
    return std::max(1, int(std::lround(rank)));
}

} // namespace

FirstSightFigures simulateFirstSight(double knownChance, fsrs::Grade grade, int learners)
{
    FirstSightFigures figures{knownChance, knownChance / (knownChance + (1 - knownChance) / 4),
                              grade};
    const int rank = rankKnownWith(knownChance);
    int right = 0;
    for (int learner = 0; learner < learners; ++learner) {
        // The seed does not depend on the grade, so each grade tried meets the same learners.
        SimulatedLearner truth(Vocabulary, rank, unsigned(50'000 + learner));
        if (truth.choose(rank, 0, false) != Reply::Right)
            continue;
        ++right;
        fsrs::MemoryState state = fsrs::firstReview(grade);
        int answers = 1;
        int last = 0;
        for (int due = fsrs::intervalDays(state.stability); due <= StudyDays;
             due = last + fsrs::intervalDays(state.stability)) {
            const bool ok = truth.choose(rank, due, false) == Reply::Right;
            state = fsrs::review(state, due - last, ok ? fsrs::Grade::Good : fsrs::Grade::Again);
            last = due;
            ++answers;
        }
        figures.recallAfter += truth.recallAt(rank, TestDay);
        figures.answers += answers;
    }
    if (right > 0) {
        figures.recallAfter /= right;
        figures.answers /= right;
    }
    return figures;
}

} // namespace wm::bench
