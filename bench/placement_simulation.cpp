/*
 * Plays placement rounds with simulated learners and condenses the results into medians, means and
 * shares. Each round asks for ranks until it has no more, the learner's replies feed back into it,
 * and its verdict is then held against what the learner knew at the start. That truth is fixed
 * when the learner is constructed, so answers shown during the round don't alter it.
 */
#include "placement_simulation.h"

#include "simulatedlearner.h"

#include <algorithm>
#include <cmath>

namespace wm::bench {
namespace {

// An even count averages the two middle values: 1, 3, 10, 20 gives 6.5. The empty case must return
// early, since `middle - 1` would wrap around.
double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

RoundAnswer roundAnswerOf(Reply reply)
{
    return reply == Reply::Right   ? RoundAnswer::Right
           : reply == Reply::Wrong ? RoundAnswer::Wrong
                                   : RoundAnswer::DontKnow;
}

} // namespace

PlacedLearner placeLearner(int vocabulary, unsigned seed, int listSize, const PlacementRules& rules)
{
    SimulatedLearner truth(vocabulary, listSize, seed);
    PlacementRound round(listSize, rules);
    // The round takes a few minutes of the first day.
    while (const auto rank = round.nextRank())
        round.answer(*rank, roundAnswerOf(truth.choose(*rank, 0, true)));
    PlacedLearner placed{vocabulary, truth.knownBefore(), 0, round.verdict()};
    // knownUpTo must not exceed listSize, as knewBefore indexes by rank without a check. At 0 the
    // loop is skipped and the count stays 0.
    for (int rank = 1; rank <= placed.verdict.knownUpTo; ++rank)
        placed.wronglyKnown += truth.knewBefore(rank) ? 0 : 1;
    return placed;
}

PlacementFigures figuresOf(const std::vector<PlacedLearner>& learners)
{
    PlacementFigures figures;
    figures.learners = int(learners.size());
    if (learners.empty())
        return figures;
    // Taken from the first learner, so callers pass learners of one vocabulary.
    figures.vocabulary = learners.front().vocabulary;
    std::vector<double> edgeErrors, knownUpTo, wronglyKnown, estimateErrors, widths;
    double biasSum = 0;
    int covered = 0;
    int questions = 0;
    for (const PlacedLearner& placed : learners) {
        const PlacementVerdict& verdict = placed.verdict;
        const KnownWordsEstimate& estimate = verdict.estimate;
        const int known = placed.knownBefore;
        edgeErrors.push_back(std::abs(verdict.thinsOutAt - placed.vocabulary));
        // Signed and strict: for K = 1000, an edge at 1500 is not counted and 1501 is.
        figures.overPlaced += verdict.thinsOutAt - placed.vocabulary > OverPlacedBy ? 1 : 0;
        knownUpTo.push_back(verdict.knownUpTo);
        wronglyKnown.push_back(placed.wronglyKnown);
        // Signs are kept, so errors of +200 and -200 cancel in the bias but leave a median error
        // of 200.
        biasSum += estimate.words - known;
        estimateErrors.push_back(std::abs(estimate.words - known));
        covered += estimate.low <= known && known <= estimate.high ? 1 : 0;
        widths.push_back(estimate.high - estimate.low);
        questions += verdict.questions;
    }
    // A double, so that 17 covered of 20 gives 0.85 and not 0.
    const double count = double(learners.size());
    figures.medianEdgeError = medianOf(edgeErrors);
    figures.medianKnownUpTo = medianOf(knownUpTo);
    figures.medianWronglyKnown = medianOf(wronglyKnown);
    figures.estimateBias = biasSum / count;
    figures.medianEstimateError = medianOf(estimateErrors);
    figures.coverage = covered / count;
    figures.medianWidth = medianOf(widths);
    figures.meanQuestions = questions / count;
    return figures;
}

} // namespace wm::bench
