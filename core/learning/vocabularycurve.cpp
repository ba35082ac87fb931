#include "learning/vocabularycurve.h"

#include "learning/fsrs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wm {
namespace {

// The grid. Ranks fall into bins of equal width in ln rank, and the abilities
// step by whole bins, so the chance of a rank under an ability depends only on
// their distance in bins: one table per slope serves every answer and every
// ability, and a fit costs additions, not exponentials. Half a bin is 0.25 %
// of a rank, far below what any answer can tell.
constexpr double BinWidth = 0.005;
constexpr int BinsPerAbilityStep = 4; // abilities 0.02 apart: 2 % of the level
// Abilities from −1 ("knows no word": half known at rank 0.37, so even the
// first is all but unknown) to 10.31 (30,000 words, six times the starter
// list: past its end every word is known, however far), in bins of ln rank.
constexpr int FirstAbilityBin = -200;
constexpr int AbilityCount = 566;
// Ranks beyond a million count as a million: ln 1,000,000 / BinWidth.
constexpr int MaxRankBin = 2763;
// ln s evenly from 0.05 (who knows 90 % of the words at rank r knows 10 % at
// 1.25 r: a cliff) to 0.5 (10 % only at 9 r). Flatter than that no single
// learner's knowledge is: a curve that flat is an average over learners.
// Flatter slopes held possible make the estimate's interval wider without
// making it truer: each adds words far beyond the edge that thirty
// questions cannot rule out.
constexpr int SlopeCount = 10;
constexpr double FlattestSlope = 0.5;
constexpr double SteepestSlope = 0.05;
// A cell this much less likely than the best counts for nothing (e^-30).
constexpr double NegligibleLogWeight = 30;
constexpr int Choices = 4;
// The "Не знаю" share leans towards none by this many answers' worth: until
// the answers show otherwise a right choice may be a guess.
constexpr double DontKnowPriorGuesses = 1;
// The estimate is the median of the words the curve allows: the few flat
// curves still possible add a long tail of rare words, which would pull a
// mean up.
constexpr double Median = 0.5;
// 5 % on either side: a 90 % interval.
constexpr double IntervalTail = 0.05;
// How far one player's memory may be from the model's, as a spread of ln S:
// the model's parameters are the medians of many learners', and one learner
// forgets twice as fast as another. The error is the same for all of one
// player's words, so it adds up over them instead of averaging out.
constexpr double PlayersStabilitySpread = 0.85;
// The surest the curve may say where a player's knowledge thins out, in
// ln rank (±4 % of the level): the curve is a model of a player's knowledge,
// not its law, and hundreds of first sights near the edge would otherwise
// pin the ability far closer than the model's form is true.
constexpr double SurestAbility = 0.04;

// How much the chance of recall `recall` moves when the stability is off by
// a factor e: for FSRS's R = (1 + f·t/S)^−c, dR/d ln S = c·R·(1 − R^(1/c)),
// a function of R alone.
double recallSpreadOf(double recall)
{
    const double decay = fsrs::Parameters::defaults().w[20];
    return decay * recall * (1 - std::pow(recall, 1 / decay));
}

double slopeAt(int index)
{
    return SteepestSlope *
           std::pow(FlattestSlope / SteepestSlope, double(index) / double(SlopeCount - 1));
}

int binOf(int rank)
{
    return std::min(int(std::lround(std::log(double(std::max(rank, 1))) / BinWidth)), MaxRankBin);
}

constexpr int abilityBin(int ability)
{
    return FirstAbilityBin + BinsPerAbilityStep * ability;
}

// Distances (rank bin − ability bin) from the nearest to the farthest.
constexpr int LowestDistance = 0 - abilityBin(AbilityCount - 1);
constexpr int HighestDistance = MaxRankBin - FirstAbilityBin;
constexpr int DistanceCount = HighestDistance - LowestDistance + 1;

std::size_t distanceIndex(int rankBin, int ability)
{
    return std::size_t(rankBin - abilityBin(ability) - LowestDistance);
}

// What an answer says, by the factor it multiplies the likelihood with.
enum Outcome { Known, Missed, RightChoice, RightBesideDontKnow, OutcomeCount };

// Per slope and distance: the chance of knowing, and the log-likelihood of
// the outcomes whose guessing rate is fixed.
struct SlopeTable {
    std::vector<double> chance;
    std::vector<double> logKnown;
    std::vector<double> logMissed;
    std::vector<double> logRightChoice; // a right plain choice: known or a 1-in-4 guess
};

double logRightGuessable(double known, double guess)
{
    return std::log(known + (1 - known) * guess);
}

const std::array<SlopeTable, SlopeCount>& tables()
{
    static const std::array<SlopeTable, SlopeCount> made = [] {
        std::array<SlopeTable, SlopeCount> all;
        for (int s = 0; s < SlopeCount; ++s) {
            SlopeTable& table = all[std::size_t(s)];
            const double slope = slopeAt(s);
            for (int d = LowestDistance; d <= HighestDistance; ++d) {
                const double x = d * BinWidth / slope;
                const double known = 1 / (1 + std::exp(x));
                table.chance.push_back(known);
                // log(1/(1+e^x)) and log(1 - that) without losing the tails.
                const double softplus =
                    x > 0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x));
                table.logKnown.push_back(-softplus);
                table.logMissed.push_back(x - softplus);
                table.logRightChoice.push_back(logRightGuessable(known, 1.0 / Choices));
            }
        }
        return all;
    }();
    return made;
}

double entropy(std::span<const double> chances)
{
    double sum = 0;
    for (double c : chances)
        sum -= c > 0 ? c * std::log(c) : 0;
    return sum;
}

// The chance of each outcome of a question at one chance of knowing: right,
// wrong, "Не знаю".
std::array<double, 3> outcomeChances(double known, HowAnswered offered, double dontKnowShare)
{
    const double unknown = 1 - known;
    switch (offered) {
    case HowAnswered::Typed:
        return {known, unknown, 0};
    case HowAnswered::ChoiceBesideDontKnow: {
        const double chosen = unknown * (1 - dontKnowShare);
        return {known + chosen / Choices, chosen * (Choices - 1) / Choices,
                unknown * dontKnowShare};
    }
    case HowAnswered::Choice:
    case HowAnswered::DontKnow:
        break;
    }
    return {known + unknown / Choices, unknown * (Choices - 1) / Choices, 0};
}

// The standard normal distribution function.
double normalBelow(double z)
{
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// A mixture of normal laws, each with its weight: the curve's cells, each
// with the spread of the words' own chances.
struct Mixture {
    struct Part {
        double weight;
        double mean;
        double deviation;
    };
    std::vector<Part> parts;

    double below(double x) const
    {
        double sum = 0;
        for (const Part& part : parts)
            sum += part.weight * normalBelow((x - part.mean) / part.deviation);
        return sum;
    }
    // The x where below(x) reaches `share`, between `from` and `to`.
    double quantile(double share, double from, double to) const
    {
        for (int step = 0; step < 50 && to - from > 0.01; ++step) {
            const double middle = (from + to) / 2;
            (below(middle) < share ? from : to) = middle;
        }
        return (from + to) / 2;
    }
};

// The posterior over the whole grid (slope-major, as ListSums), widened in
// ability where the answers make it surer than SurestAbility: each cell's
// weight spread over the abilities around it by the difference.
template <typename Cells> std::vector<double> widenedWeights(const Cells& cells)
{
    double mean = 0;
    double square = 0;
    for (const auto& cell : cells) {
        mean += cell.weight * cell.ability;
        square += cell.weight * double(cell.ability) * cell.ability;
    }
    const double variance = std::max(square - mean * mean, 0.0); // in ability steps
    const double surest = SurestAbility / (BinWidth * BinsPerAbilityStep);
    const double spread = std::sqrt(std::max(surest * surest - variance, 0.0));
    const int reach = int(std::ceil(3 * spread));
    std::vector<double> kernel(std::size_t(2 * reach + 1), 1.0);
    double total = 0;
    for (int d = -reach; d <= reach; ++d) {
        double& share = kernel[std::size_t(d + reach)];
        share = spread > 0 ? std::exp(-0.5 * d * d / (spread * spread)) : 1;
        total += share;
    }
    std::vector<double> weights(std::size_t(SlopeCount) * AbilityCount, 0.0);
    for (const auto& cell : cells) {
        for (int d = -reach; d <= reach; ++d) {
            const int ability = std::clamp(cell.ability + d, 0, AbilityCount - 1);
            weights[std::size_t(cell.slope) * AbilityCount + std::size_t(ability)] +=
                cell.weight * kernel[std::size_t(d + reach)] / total;
        }
    }
    return weights;
}

// How much an answer counts: nothing for a weight that is no count at all.
double countOf(const LevelEvidence& answer)
{
    return std::isfinite(answer.weight) && answer.weight > 0 ? answer.weight : 0;
}

} // namespace

double knownChanceOf(double rank, double ability, double slope)
{
    return 1 / (1 + std::exp((std::log(std::max(rank, 1.0)) - ability) / slope));
}

double dontKnowShareOf(std::span<const LevelEvidence> evidence)
{
    // Under "Не знаю" a word not known is either owned up to or chosen at
    // random, and a random choice is wrong 3 times in 4: the wrong choices
    // tell how many were chosen unknown, whatever the player's level.
    double dontKnow = 0;
    double wrongChoices = 0;
    for (const LevelEvidence& answer : evidence) {
        if (answer.how == HowAnswered::DontKnow)
            dontKnow += countOf(answer);
        else if (answer.how == HowAnswered::ChoiceBesideDontKnow && !answer.right)
            wrongChoices += countOf(answer);
    }
    const double chosenUnknown = wrongChoices * Choices / (Choices - 1);
    return dontKnow / (dontKnow + chosenUnknown + DontKnowPriorGuesses);
}

VocabularyCurve::VocabularyCurve() : VocabularyCurve(std::span<const LevelEvidence>{}) {}

VocabularyCurve::VocabularyCurve(std::span<const LevelEvidence> evidence)
{
    fit(evidence);
}

double VocabularyCurve::guessChance(HowAnswered how) const
{
    switch (how) {
    case HowAnswered::Choice:
        return 1.0 / Choices;
    case HowAnswered::ChoiceBesideDontKnow:
        return (1 - m_dontKnowShare) / Choices;
    case HowAnswered::DontKnow:
    case HowAnswered::Typed:
        break;
    }
    return 0;
}

void VocabularyCurve::fit(std::span<const LevelEvidence> evidence)
{
    m_dontKnowShare = dontKnowShareOf(evidence);
    // The answers summed by rank bin and outcome: a fit of thousands of
    // answers costs what one of a few hundred bins does.
    struct Summed {
        int rankBin;
        Outcome outcome;
        double weight;
    };
    std::vector<Summed> summed;
    {
        const int bins = MaxRankBin + 1;
        std::vector<double> weights(std::size_t(bins) * OutcomeCount);
        for (const LevelEvidence& answer : evidence) {
            const bool right = answer.right && answer.how != HowAnswered::DontKnow;
            const Outcome outcome = !right                              ? Missed
                                    : answer.how == HowAnswered::Typed  ? Known
                                    : answer.how == HowAnswered::Choice ? RightChoice
                                                                        : RightBesideDontKnow;
            weights[std::size_t(binOf(answer.rank)) * OutcomeCount + outcome] += countOf(answer);
        }
        for (std::size_t at = 0; at < weights.size(); ++at) {
            if (weights[at] > 0)
                summed.push_back({int(at / OutcomeCount), Outcome(at % OutcomeCount), weights[at]});
        }
    }
    const double guessBesideDontKnow = guessChance(HowAnswered::ChoiceBesideDontKnow);
    const bool anyBesideDontKnow = std::any_of(summed.begin(), summed.end(), [](const Summed& s) {
        return s.outcome == RightBesideDontKnow;
    });
    std::vector<double> logWeights(std::size_t(SlopeCount) * AbilityCount, 0.0);
    std::vector<double> besideDontKnow;
    for (int s = 0; s < SlopeCount; ++s) {
        const SlopeTable& table = tables()[std::size_t(s)];
        if (anyBesideDontKnow) {
            besideDontKnow.resize(table.chance.size());
            for (std::size_t d = 0; d < table.chance.size(); ++d)
                besideDontKnow[d] = logRightGuessable(table.chance[d], guessBesideDontKnow);
        }
        const std::array<const std::vector<double>*, OutcomeCount> logOf{
            &table.logKnown, &table.logMissed, &table.logRightChoice, &besideDontKnow};
        double* const row = &logWeights[std::size_t(s) * AbilityCount];
        for (const Summed& answer : summed) {
            const double* log = logOf[answer.outcome]->data();
            for (int a = 0; a < AbilityCount; ++a)
                row[a] += answer.weight * log[distanceIndex(answer.rankBin, a)];
        }
    }
    const double best = *std::max_element(logWeights.begin(), logWeights.end());
    double total = 0;
    for (int s = 0; s < SlopeCount; ++s) {
        for (int a = 0; a < AbilityCount; ++a) {
            const double logWeight = logWeights[std::size_t(s) * AbilityCount + a] - best;
            if (logWeight < -NegligibleLogWeight)
                continue;
            m_cells.push_back({s, a, std::exp(logWeight)});
            total += m_cells.back().weight;
        }
    }
    for (Cell& cell : m_cells)
        cell.weight /= total;
}

double VocabularyCurve::knownChance(int rank) const
{
    const auto& all = tables();
    const int bin = binOf(rank);
    double sum = 0;
    for (const Cell& cell : m_cells)
        sum += cell.weight * all[std::size_t(cell.slope)].chance[distanceIndex(bin, cell.ability)];
    return sum;
}

int VocabularyCurve::knownUpTo(double chance, int listSize) const
{
    // Every cell's curve falls with the rank, so their mean does too.
    int known = 0;
    int unknown = listSize + 1;
    while (unknown - known > 1) {
        const int middle = known + (unknown - known) / 2;
        (knownChance(middle) >= chance ? known : unknown) = middle;
    }
    return known;
}

ListSums::ListSums(int listSize, std::span<const double> recallByRank)
    : m_listSize(std::max(listSize, 0)), m_words(std::size_t(SlopeCount) * AbilityCount),
      m_variance(m_words.size())
{
    // The words the curve speaks for, counted per rank bin; the memory's own
    // words add their chances of recall and the spread of those.
    std::vector<std::pair<int, int>> unreviewedBins; // (bin, words)
    double recalled = 0;
    double recallVariance = 0;
    double memorysError = 0; // of the model's recall for this player, in words
    for (int rank = 1; rank <= m_listSize; ++rank) {
        const std::size_t at = std::size_t(rank - 1);
        const double recall = at < recallByRank.size() ? recallByRank[at] : NotReviewed;
        if (recall >= 0) {
            recalled += recall;
            recallVariance += recall * (1 - recall);
            memorysError += PlayersStabilitySpread * recallSpreadOf(recall);
            continue;
        }
        const int bin = binOf(rank);
        if (unreviewedBins.empty() || unreviewedBins.back().first != bin)
            unreviewedBins.push_back({bin, 0});
        ++unreviewedBins.back().second;
    }
    recallVariance += memorysError * memorysError;
    for (int s = 0; s < SlopeCount; ++s) {
        const std::vector<double>& chance = tables()[std::size_t(s)].chance;
        for (int a = 0; a < AbilityCount; ++a) {
            double words = recalled;
            double variance = recallVariance;
            for (const auto& [bin, count] : unreviewedBins) {
                const double known = chance[distanceIndex(bin, a)];
                words += count * known;
                variance += count * known * (1 - known);
            }
            m_words[std::size_t(s) * AbilityCount + a] = words;
            m_variance[std::size_t(s) * AbilityCount + a] = variance;
        }
    }
}

KnownWordsEstimate VocabularyCurve::estimate(const ListSums& sums) const
{
    Mixture mixture;
    const std::vector<double> weights = widenedWeights(m_cells);
    for (std::size_t at = 0; at < weights.size(); ++at) {
        if (weights[at] <= 0)
            continue;
        // A count with no spread at all still is a count: a hair of width
        // keeps the distribution function a function.
        mixture.parts.push_back(
            {weights[at], sums.m_words[at], std::sqrt(sums.m_variance[at]) + 1e-6});
    }
    const int listSize = sums.listSize();
    const auto wordsAt = [&](double share) {
        return int(std::clamp(std::lround(mixture.quantile(share, -1, listSize + 1.0)), 0L,
                              long(listSize)));
    };
    return {wordsAt(Median), wordsAt(IntervalTail), wordsAt(1 - IntervalTail), listSize};
}

double VocabularyCurve::informationAt(int rank, HowAnswered offered) const
{
    // The mutual information of the answer and the cell: the uncertainty of
    // the answer less what remains of it once the curve is known. The
    // chances of the outcomes are linear in the chance of knowing, so the
    // first needs only the posterior's mean chance.
    const auto& all = tables();
    if (m_answerEntropy.empty() || m_entropyFor != offered) {
        m_answerEntropy.resize(std::size_t(SlopeCount) * DistanceCount);
        for (int s = 0; s < SlopeCount; ++s) {
            for (int d = 0; d < DistanceCount; ++d)
                m_answerEntropy[std::size_t(s) * DistanceCount + d] = entropy(outcomeChances(
                    all[std::size_t(s)].chance[std::size_t(d)], offered, m_dontKnowShare));
        }
        m_entropyFor = offered;
    }
    const int bin = binOf(rank);
    double known = 0;
    double remaining = 0;
    for (const Cell& cell : m_cells) {
        const std::size_t d = distanceIndex(bin, cell.ability);
        known += cell.weight * all[std::size_t(cell.slope)].chance[d];
        remaining += cell.weight * m_answerEntropy[std::size_t(cell.slope) * DistanceCount + d];
    }
    return entropy(outcomeChances(known, offered, m_dontKnowShare)) - remaining;
}

std::vector<int> spreadRanks(int listSize)
{
    constexpr double Step = 0.05;
    std::vector<int> ranks;
    for (double x = 0; listSize > 0 && x <= std::log(double(listSize)) + 1e-9; x += Step) {
        const int rank = std::min(int(std::lround(std::exp(x))), listSize);
        if (ranks.empty() || rank != ranks.back())
            ranks.push_back(rank);
    }
    return ranks;
}

} // namespace wm
