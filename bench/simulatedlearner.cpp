#include "simulatedlearner.h"

#include <algorithm>
#include <cmath>

namespace wm::bench {
namespace {

constexpr double ParameterSpread = 0.2;
constexpr double DifficultySpread = 2.0;
// How long a known word has been known: its stability, evenly in ln days.
constexpr double ShortestKnownStability = 90;
constexpr double LongestKnownStability = 900;
// The width of the prior knowledge's edge, as a share of the vocabulary.
constexpr double EdgeWidth = 0.1;
constexpr int Choices = 4;
constexpr double Week = 7;
// R(S) = 0.9: a stability is the time recall takes to fall to 0.9.
constexpr double RecallAtStability = 0.9;

// The fresh trace's stability that leaves `recall` after a week on its
// exponential curve R(t) = 0.9^(t/S).
double stabilityRecalledAfterAWeek(double recall)
{
    return Week * std::log(RecallAtStability) / std::log(recall);
}

} // namespace

double priorKnowledge(int rank, int vocabulary)
{
    if (vocabulary <= 0)
        return 0;
    return 1 / (1 + std::exp((rank - vocabulary) / (EdgeWidth * vocabulary)));
}

SimulatedLearner::SimulatedLearner(int vocabulary, int wordCount, unsigned seed)
    : m_random(seed), m_parameters(fsrs::Parameters::defaults()),
      m_words(std::size_t(std::max(wordCount, 0)))
{
    for (double& w : m_parameters.w)
        w *= 1 + ParameterSpread * (2 * uniform() - 1);
    // Weaker for some learners, never above the week's 0.15.
    m_firstExposureStability = stabilityRecalledAfterAWeek(FirstExposureRecallAWeekLater) *
                               (1 - ParameterSpread * uniform());
    const double shortest = std::log(ShortestKnownStability);
    const double longest = std::log(LongestKnownStability);
    for (int rank = 1; rank <= wordCount; ++rank) {
        Word& word = wordAt(rank);
        word.difficultyShift = DifficultySpread * (2 * uniform() - 1);
        if (uniform() >= priorKnowledge(rank, vocabulary))
            continue;
        word.knewBefore = true;
        word.stage = Stage::Lasting;
        word.state = fsrs::firstReview(fsrs::Grade::Good, m_parameters);
        word.state.difficulty = std::clamp(word.state.difficulty + word.difficultyShift, 1.0, 10.0);
        word.state.stability = std::exp(shortest + (longest - shortest) * uniform());
        ++m_knownBefore;
    }
}

double SimulatedLearner::recallOf(const Word& word, double day) const
{
    const double elapsed = std::max(day - word.lastDay, 0.0);
    switch (word.stage) {
    case Stage::Unseen:
        return 0;
    case Stage::Fresh:
        return std::pow(RecallAtStability, elapsed / m_firstExposureStability);
    case Stage::Lasting:
        break;
    }
    return fsrs::retrievability(elapsed, word.state.stability, m_parameters);
}

bool SimulatedLearner::recalls(Word& word, double day)
{
    return uniform() < recallOf(word, day);
}

void SimulatedLearner::showAnswer(Word& word, double day, bool recalled)
{
    const double elapsed = day - word.lastDay;
    switch (word.stage) {
    case Stage::Unseen:
        word.stage = Stage::Fresh;
        word.state = fsrs::firstReview(fsrs::Grade::Again, m_parameters);
        word.state.difficulty = std::clamp(word.state.difficulty + word.difficultyShift, 1.0, 10.0);
        word.state.stability = m_firstExposureStability;
        break;
    case Stage::Fresh:
        // Recalled on a later day, the trace lasts; shown again the same day
        // or after it faded, it stays as fresh as a first sight.
        if (recalled && elapsed >= 1) {
            word.stage = Stage::Lasting;
            word.state = fsrs::review(word.state, elapsed, fsrs::Grade::Good, m_parameters);
        }
        break;
    case Stage::Lasting:
        word.state = fsrs::review(word.state, elapsed,
                                  recalled ? fsrs::Grade::Good : fsrs::Grade::Again, m_parameters);
        break;
    }
    word.lastDay = day;
}

Reply SimulatedLearner::choose(int rank, double day, bool dontKnowOffered)
{
    Word& word = wordAt(rank);
    const bool recalled = recalls(word, day);
    Reply reply = Reply::Right;
    if (!recalled) {
        if (dontKnowOffered && uniform() < DontKnowShare)
            reply = Reply::DontKnow;
        else
            reply = std::uniform_int_distribution<int>(0, Choices - 1)(m_random) == 0
                        ? Reply::Right
                        : Reply::Wrong;
    }
    showAnswer(word, day, recalled);
    return reply;
}

bool SimulatedLearner::type(int rank, double day)
{
    Word& word = wordAt(rank);
    const bool recalled = recalls(word, day);
    showAnswer(word, day, recalled);
    return recalled;
}

double SimulatedLearner::recallAt(int rank, double day) const
{
    return recallOf(m_words[std::size_t(rank - 1)], day);
}

double SimulatedLearner::recalledSum(double day) const
{
    double sum = 0;
    for (const Word& word : m_words)
        sum += recallOf(word, day);
    return sum;
}

bool SimulatedLearner::knewBefore(int rank) const
{
    return m_words[std::size_t(rank - 1)].knewBefore;
}

} // namespace wm::bench
