#pragma once

#include <span>
#include <vector>

// A player's vocabulary along the frequency list as one curve: the chance of
// knowing the word at rank i (1 = the most frequent) is
//
//   P(i) = 1 / (1 + e^((ln i − θ) / s))
//
// with the ability θ (the player knows half the words at rank e^θ) and the
// slope s (how fast knowledge thins out past that point).
//
// Why the logarithm of the rank: how hard a word is follows its frequency,
// and a word's frequency falls as a power of its rank (Zipf), so learners'
// knowledge is logistic in log frequency, which is log rank; a learner at
// 300 words and one at 3,000 lose their words over the same share of their
// level, not the same number of ranks. The learning simulator's truth,
// 1 / (1 + e^((i − K)/(0.1·K))), is the same curve near its edge (ln i − ln K
// ≈ (i − K)/K there), with θ = ln K and s = 0.1. Real learners' curves are
// flatter (they know some rare words and miss some common ones), so the
// slope is not fixed but fitted, from 0.05 (a cliff) to 0.5 (knowledge fading
// over a factor of nine in rank).
//
// The fit is a posterior over a grid of (θ, s) with a flat prior on θ from
// "knows no word" to beyond the list, and on ln s: every answer multiplies in
// its likelihood. A grid, not a single best fit, because thirty answers leave
// the slope unsure and the interval of the estimate must say so.
namespace wm {

// How an answer was given, for what it says of knowing the word.
enum class HowAnswered {
    Choice,               // four choices and no way to say "не знаю": a guess is right 1 in 4
    ChoiceBesideDontKnow, // four choices beside "Не знаю": only who chose at all can guess
    DontKnow,             // "Не знаю": not known, never a guess
    Typed,                // typed: no guessing
};

// One answer about a word the player had not been taught yet: its first sight
// in a game, or a question of the placement round.
struct LevelEvidence {
    int rank = 1; // 1-based place in the frequency list
    HowAnswered how = HowAnswered::Choice;
    bool right = false;
    double weight = 1; // how much it counts; an answer counts once
};

// "Вы знаете примерно N из M (от low до high)": the words of the list known
// now, with a 90 % interval.
struct KnownWordsEstimate {
    int words = 0;
    int low = 0;
    int high = 0;
    int outOf = 0;
    bool operator==(const KnownWordsEstimate&) const = default;
};

// Recall of a word the memory model knows, for estimate(); NotReviewed where
// the curve speaks for it.
inline constexpr double NotReviewed = -1;

// The chance of knowing the word at `rank` for one ability and slope.
double knownChanceOf(double rank, double ability, double slope);

// The words of ranks 1..listSize known under every (ability, slope) the
// curve may take, worked out once for a list and a memory: an estimate then
// costs no more than a look at the posterior. `recallByRank[i - 1]` is the
// chance of recall of the word at rank i where the memory model knows it (a
// word taught or reviewed), NotReviewed where the curve speaks for it; an
// empty span leaves every word to the curve.
class ListSums {
  public:
    ListSums(int listSize, std::span<const double> recallByRank = {});
    int listSize() const { return m_listSize; }

  private:
    friend class VocabularyCurve;
    int m_listSize;
    std::vector<double> m_words;    // per grid cell
    std::vector<double> m_variance; // per grid cell, of the words' own chances
};

class VocabularyCurve {
  public:
    // The prior alone: nothing known of the player.
    VocabularyCurve();
    explicit VocabularyCurve(std::span<const LevelEvidence> evidence);

    // The chance that the player knows the word at `rank`, over what the
    // answers leave possible.
    double knownChance(int rank) const;
    // The last rank of the first `listSize` up to which every word is known
    // with at least `chance` (0 when not even the first is).
    int knownUpTo(double chance, int listSize) const;

    // The known words of the list. The interval covers the curve's
    // uncertainty and the chance in each word.
    KnownWordsEstimate estimate(const ListSums& sums) const;

    // The chance that a word the player does not know is answered right:
    // 1/4 for a plain choice; beside "Не знаю" only the share of unknown words
    // the player chose an answer for can be guessed.
    double guessChance(HowAnswered how) const;
    // The share of words not known that the player says "Не знаю" to, as far
    // as the answers tell; leans towards none (so towards counting a right
    // choice as a possible guess) while they tell little.
    double dontKnowShare() const { return m_dontKnowShare; }

    // How much an answer at `rank` would tell about the curve (the expected
    // fall in uncertainty, in nats): where the posterior is least sure.
    double informationAt(int rank, HowAnswered offered) const;

  private:
    struct Cell {
        int slope = 0;
        int ability = 0;
        double weight = 0; // posterior probability
    };
    void fit(std::span<const LevelEvidence> evidence);

    std::vector<Cell> m_cells; // those with any weight to speak of
    double m_dontKnowShare = 0;
    // Per slope and distance, the uncertainty left in an answer beside
    // "Не знаю" once the curve is known: made on the first informationAt().
    mutable std::vector<double> m_answerEntropy;
    mutable HowAnswered m_entropyFor = HowAnswered::Choice;
};

// Ranks 1..listSize evenly spread in ln rank, 5 % apart, from the first:
// where a question may tell something new (one tells nothing finer).
std::vector<int> spreadRanks(int listSize);

// The share of words not known that `evidence` says "Не знаю" to, on its own
// (what VocabularyCurve uses).
double dontKnowShareOf(std::span<const LevelEvidence> evidence);

} // namespace wm
