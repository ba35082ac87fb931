#pragma once

#include "game/quiz.h"
#include "learning/vocabularycurve.h"
#include "learning/wordmemory.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// A player's level in one direction: the curve (vocabularycurve.h) fitted to
// the first answer of every word of the starter list the player has met, in
// the placement round and in every game since, each as it was given (a
// right choice may be a guess, a typed answer cannot be, "Не знаю" says "not
// known"). A word the round counted as known is no answer: the curve speaks
// for it until the player is asked it.
namespace wm {

// The ranks the curve is fitted over: twice the 5,000 words of the estimate.
// Beyond them a word counts as outside the list, so a main dictionary of a
// million entries costs no more to rank than one of ten thousand.
inline constexpr int RankedWords = 10'000;

// What an answer given so says of knowing the word.
HowAnswered levelHowOf(AnswerHow how);

// The starter list's entries asked in a direction, by rank (1 = the most
// frequent).
class StarterRanks {
  public:
    // The first RankedWords of `starterWords` at most.
    StarterRanks(const QList<EntrySides>& starterWords, const QString& direction);
    // 0 for an entry not in the list.
    int rankOf(const AskedEntry& asked) const { return m_ranks.value(asked, 0); }
    int size() const { return int(m_entries.size()); }
    const QList<AskedEntry>& entries() const { return m_entries; }

  private:
    QList<AskedEntry> m_entries;
    QHash<AskedEntry, int> m_ranks;
};

// The first answers of `player`'s words of `ranks`' list and direction.
std::vector<LevelEvidence> levelEvidence(const WordMemory& memory, const QString& player,
                                         const StarterRanks& ranks);

// The chance of recall now of each word of the list, by rank, where the
// memory model knows it (answered at least once); NotReviewed where only the
// curve speaks for it (never answered, or only counted known by the round).
std::vector<double> recallByRank(const WordMemory& memory, const QString& player,
                                 const StarterRanks& ranks, WallTime now);

// The first rank (1-based) the curve makes less likely known than not.
int edgeOf(const VocabularyCurve& curve, int listSize);
// Where the learning game starts the player's new words of the list: at the
// edge once the answers say enough of the level (as many as the shortest
// placement round), else at the first word - a few lucky answers must not
// skip hundreds of words.
int startingRank(const VocabularyCurve& curve, const std::vector<LevelEvidence>& evidence,
                 int listSize);

// The words before `beforeRank` the player has not met (`met(rank)` false)
// whose answer would tell the curve most, the most telling first: a few a
// day are asked among the new words, so the estimate narrows with play
// below the edge too, where no new word is taken. At most `count`.
template <typename Met>
std::vector<int> checkRanks(const VocabularyCurve& curve, int beforeRank, int count, Met met);

template <typename Met>
std::vector<int> checkRanks(const VocabularyCurve& curve, int beforeRank, int count, Met met)
{
    // The first word not met from each rank on, in one pass from the end: a
    // player who met thousands of words would otherwise walk them for each
    // rank.
    std::vector<int> freeFrom(std::size_t(std::max(beforeRank, 1)) + 1, beforeRank);
    for (int rank = beforeRank - 1; rank >= 1; --rank)
        freeFrom[std::size_t(rank)] = met(rank) ? freeFrom[std::size_t(rank) + 1] : rank;
    std::vector<std::pair<double, int>> told;
    for (int rank : spreadRanks(beforeRank - 1)) {
        const int free = freeFrom[std::size_t(rank)]; // spreadRanks stays within the list
        if (free < beforeRank)
            told.push_back({curve.informationAt(free, HowAnswered::Choice), free});
    }
    std::sort(told.begin(), told.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<int> ranks;
    for (const auto& [information, rank] : told) {
        if (int(ranks.size()) < count && std::find(ranks.begin(), ranks.end(), rank) == ranks.end())
            ranks.push_back(rank);
    }
    return ranks;
}

} // namespace wm
