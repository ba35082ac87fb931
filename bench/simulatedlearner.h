#pragma once

#include "learning/fsrs.h"

#include <random>
#include <vector>

// A learner for the learning simulator who already knows words: the truth a
// game is judged against, never seen by the game.
//
// - Before the first session the word at rank i (1-based) of the starter list
//   is known with the chance 1 / (1 + e^((i − K)/(0.1·K))) (none at K = 0),
//   and a known word has been known for long: stability from a quarter to
//   two and a half years.
// - Memory is FSRS-6 with the default parameters varied by up to ±20 % per
//   learner, and words differ in difficulty by up to ±2.
// - First exposure is weak: a word met once, with the answer shown, leaves a
//   fresh trace that fades exponentially, recalled a week later with a chance
//   of at most 0.15 (FSRS-6's own curve, fitted to cards studied with
//   learning steps, keeps about 0.58 of such a word after a week, which makes
//   showing many words once look strong). The trace becomes lasting memory
//   the first time the word is recalled on a later day; it follows FSRS-6 from
//   there.
// - A word not recalled in a question beside "Не знаю" is owned up to with a
//   chance of 0.7, else guessed; every answer is followed by the right one.
namespace wm::bench {

// The chance that a learner of `vocabulary` words knew the word at `rank`.
double priorKnowledge(int rank, int vocabulary);

// The learner's reply to a question of four choices.
enum class Reply { Right, Wrong, DontKnow };

class SimulatedLearner {
  public:
    // Weeks later, a word met once is recalled with at most this chance.
    static constexpr double FirstExposureRecallAWeekLater = 0.15;
    static constexpr double DontKnowShare = 0.7;

    SimulatedLearner(int vocabulary, int wordCount, unsigned seed);

    // A question on the word at `rank` on `day` (days count from the first
    // session, fractions are hours), four choices with or without "Не знаю";
    // the right answer is shown after, so the word is reviewed either way.
    Reply choose(int rank, double day, bool dontKnowOffered);
    // The word typed: right only when recalled.
    bool type(int rank, double day);

    // The true chance of recall of the word at `rank` on `day`.
    double recallAt(int rank, double day) const;
    // The true chances of recall summed over every word: the words a typed
    // test on `day` would find, in expectation.
    double recalledSum(double day) const;
    bool knewBefore(int rank) const;
    int knownBefore() const { return m_knownBefore; }
    int wordCount() const { return int(m_words.size()); }
    double firstExposureStability() const { return m_firstExposureStability; }
    const fsrs::Parameters& parameters() const { return m_parameters; }

  private:
    enum class Stage { Unseen, Fresh, Lasting };
    struct Word {
        Stage stage = Stage::Unseen;
        bool knewBefore = false;
        fsrs::MemoryState state;
        double lastDay = 0;
        double difficultyShift = 0;
    };
    bool recalls(Word& word, double day);
    void showAnswer(Word& word, double day, bool recalled);
    double recallOf(const Word& word, double day) const;
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(m_random); }
    Word& wordAt(int rank) { return m_words[std::size_t(rank - 1)]; }

    std::mt19937 m_random;
    fsrs::Parameters m_parameters;
    double m_firstExposureStability = 0;
    std::vector<Word> m_words;
    int m_knownBefore = 0;
};

} // namespace wm::bench
