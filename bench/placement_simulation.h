#pragma once

#include "learning/placementround.h"

#include <vector>

// The placement round (learning/placementround.h) played by simulated
// learners who already know words (simulatedlearner.h): where it places
// them, and how near the truth the estimate is after it.
namespace wm::bench {

// One learner's round.
struct PlacedLearner {
    int vocabulary = 0;   // K
    int knownBefore = 0;  // the words of the list the learner knew: the truth
    int wronglyKnown = 0; // of those the round counts as known, not known
    PlacementVerdict verdict;
};

PlacedLearner placeLearner(int vocabulary, unsigned seed, int listSize,
                           const PlacementRules& rules = {});

struct PlacementFigures {
    int vocabulary = 0; // K
    int learners = 0;
    // Where the round says knowledge thins out, against K.
    double medianEdgeError = 0;
    int overPlaced = 0; // placed more than 500 words beyond K
    double medianKnownUpTo = 0;
    double medianWronglyKnown = 0;
    // The estimate against the words known before, after the round.
    double estimateBias = 0; // mean of estimate − truth
    double medianEstimateError = 0;
    double coverage = 0;    // share of learners whose 90 % interval holds the truth
    double medianWidth = 0; // of the interval
    double meanQuestions = 0;
};

inline constexpr int OverPlacedBy = 500;

PlacementFigures figuresOf(const std::vector<PlacedLearner>& learners);

} // namespace wm::bench
