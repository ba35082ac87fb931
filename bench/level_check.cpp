// The placement round and the estimate against simulated learners who already
// know words: every figure with its goal, for each set of 20 learners and for
// the sets together.
//
//   ./bench/wordmill_level_check [sets]

#include "firstsight_simulation.h"
#include "learning/firstsight.h"
#include "placement_simulation.h"
#include "simulatedlearner.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>

using namespace wm;
using namespace wm::bench;

namespace {

// Ranks run from 1 to this count. Placement, first sights and the list's sums all use it, so their
// figures describe a list of one size.
constexpr int StarterWords = 5000;
constexpr int LearnersPerSet = 20;
// K = 0 is the learner who knows nothing: prior knowledge is then zero at every rank, so whatever
// the round counts as known is wrong.
constexpr int Vocabularies[] = {0, 300, 1000, 2500, 4000};

const char* verdict(bool met)
{
    return met ? "ok" : "MISSED";
}

// The column widths mirror those in printRow and must change with them: "|edge-K|" takes 14, for a
// figure of 7, a space and a verdict of 6.
void printHeader(const char* title)
{
    std::printf("%s\n%6s %14s %10s %8s %11s %11s %11s %13s %6s %9s\n", title, "K", "|edge-K|",
                "over500", "knownTo", "notKnown", "bias", "|error|", "coverage", "width",
                "questions");
}

void printRow(const PlacementFigures& f)
{
    // One learner in 20 may be over-placed: 1 for a set of 20, 3 for 60 pooled learners. The
    // division is whole, so the floor of 1 keeps smaller groups from being allowed none.
    const int allowedOver = std::max(1, f.learners / 20);
    std::printf(
        "%6d %7.0f %-6s %3d %-6s %8.0f %11.0f %4.0f %-6s %4.0f %-6s %5.0f%% %-6s %6.0f %9.1f\n",
        f.vocabulary, f.medianEdgeError, verdict(f.medianEdgeError <= 250), f.overPlaced,
        verdict(f.overPlaced <= allowedOver), f.medianKnownUpTo, f.medianWronglyKnown,
        f.estimateBias, verdict(std::abs(f.estimateBias) <= 100), f.medianEstimateError,
        verdict(f.medianEstimateError <= 300), 100 * f.coverage,
        verdict(f.coverage >= 0.85 && f.coverage <= 0.95), f.medianWidth, f.meanQuestions);
}

// First sights of a week or more of play: one answer per word, all over the
// list, by a learner of 2,500 words.
std::vector<LevelEvidence> firstSights(int answers)
{
    // The same arguments as in printFitTimes, whose heading prints this learner's true count;
    // change both together.
    SimulatedLearner learner(2500, StarterWords, 7);
    std::vector<int> ranks(StarterWords);
    std::iota(ranks.begin(), ranks.end(), 1);
    // The fixed seed gives the same order on every call, so a shorter run of evidence is the
    // beginning of a longer one.
    std::shuffle(ranks.begin(), ranks.end(), std::mt19937(7));
    std::vector<LevelEvidence> evidence;
    // Each rank comes up at most once, which makes every answer a first sight. The cap keeps the
    // index inside `ranks`; 5000 answers use the whole list.
    for (int k = 0; k < std::min(answers, StarterWords); ++k) {
        const int rank = ranks[std::size_t(k)];
        // "Don't know" is not offered, so an unrecalled word is guessed right one time in four. A
        // right answer is evidence of knowledge, not proof.
        const bool right = learner.choose(rank, 1, false) == Reply::Right;
        evidence.push_back({rank, HowAnswered::Choice, right});
    }
    return evidence;
}

// The fit and the estimate, the slowest of five runs each, for "Мой прогресс".
void printFitTimes()
{
    std::printf("fit of the curve and the estimate (ms, slowest of 5; goal: well under 50); "
                "first sights of a learner who knew %d words\n",
                SimulatedLearner(2500, StarterWords, 7).knownBefore());
    // Built outside the timed loop, so the runs below measure only the fit and the estimate.
    const ListSums sums(StarterWords);
    for (int answers : {30, 1000, 3000, 5000}) {
        const std::vector<LevelEvidence> evidence = firstSights(answers);
        double slowest = 0;
        KnownWordsEstimate estimate;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            // The curve is constructed anew in each run, which keeps the fit inside the measured
            // time.
            estimate = VocabularyCurve(evidence).estimate(sums);
            slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("  %5d answers: %6.2f ms   (%d, from %d to %d)\n", answers, slowest,
                    estimate.words, estimate.low, estimate.high);
    }
    QElapsedTimer timer;
    timer.start();
    // Constructed only to be timed; the estimates above used `sums`.
    const ListSums fresh(StarterWords);
    std::printf("  the list's sums, once per list and memory: %.2f ms\n",
                double(timer.nsecsElapsed()) / 1e6);
}

// A right first choice graded Again, Good, or as the evidence says: what the
// word keeps a week after a month of its reviews, and the answers it takes.
void printFirstSights()
{
    constexpr int Learners = 2000;
    std::printf("first sight, a right choice (%d learners each): the word's recall on day 37 "
                "and its answers in 30 days\n%6s %8s %6s %14s %14s %14s\n",
                Learners, "p", "known", "grade", "as Again", "as Good", "as graded");
    for (double p : {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9}) {
        // The grade depends on p and not on any simulated outcome. When it comes out as Again or
        // Good, the third simulation below gets the same arguments as one of the first two.
        const fsrs::Grade grade =
            firstSightGrade({HowAnswered::Choice, fsrs::Grade::Good, p, 0.25});
        const FirstSightFigures again = simulateFirstSight(p, fsrs::Grade::Again, Learners);
        const FirstSightFigures good = simulateFirstSight(p, fsrs::Grade::Good, Learners);
        const FirstSightFigures graded = simulateFirstSight(p, grade, Learners);
        // Each pair is recall, then answers, in the order of the headings. The "known" share is
        // read from the graded run alone.
        std::printf("%6.2f %8.3f %6d %7.3f / %4.2f %7.3f / %4.2f %7.3f / %4.2f\n", p,
                    graded.knownGivenRight, int(grade), again.recallAfter, again.answers,
                    good.recallAfter, good.answers, graded.recallAfter, graded.answers);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number gives 0 from atoi, and zero or negative counts are raised to 1, so at
    // least one set is played.
    const int sets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::printf("goals: median |edge - K| <= 250; over-placed by > 500 in <= 1 of 20; after the "
                "round |bias| <= 100, median |error| <= 300, the 90 %% interval holding the truth "
                "for 85-95 %% of learners\nknownTo: the median rank up to which the round counts "
                "words as known; notKnown: the median of those the learner did not know\n");
    // Indexed like Vocabularies: pooled[k] gathers the learners of Vocabularies[k] from every set.
    std::vector<std::vector<PlacedLearner>> pooled(std::size(Vocabularies));
    for (int set = 0; set < sets; ++set) {
        // Sets start 1000 seeds apart, 1000-1019 and then 2000-2019, so no two sets share a
        // learner. Within a set each vocabulary reuses the same seeds, and a seed gives the same
        // forgetting parameters in every row.
        const unsigned firstSeed = unsigned(1000 * (set + 1));
        char title[64];
        std::snprintf(title, sizeof title, "set %d: seeds %u-%u", set + 1, firstSeed,
                      firstSeed + LearnersPerSet - 1);
        printHeader(title);
        for (std::size_t k = 0; k < std::size(Vocabularies); ++k) {
            std::vector<PlacedLearner> learners;
            for (int learner = 0; learner < LearnersPerSet; ++learner)
                learners.push_back(
                    placeLearner(Vocabularies[k], firstSeed + unsigned(learner), StarterWords));
            printRow(figuresOf(learners));
            // The learners are kept rather than the row's figures, because a median over all sets
            // cannot be worked out from the medians of each.
            pooled[k].insert(pooled[k].end(), learners.begin(), learners.end());
        }
    }
    printHeader("all sets together");
    for (const auto& learners : pooled)
        printRow(figuresOf(learners));
    printFitTimes();
    printFirstSights();
    // Missed goals show only in the printed rows; the exit status is 0 either way.
    return 0;
}
