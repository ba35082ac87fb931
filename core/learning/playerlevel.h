#pragma once

#include "game/quiz.h"
#include "learning/vocabularycurve.h"
#include "learning/wordmemory.h"
#include "learning/wordorders.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// A player's level in one direction: the curve (vocabularycurve.h) fitted to
// the first answer of every word of the starter list the player has met, in
// the placement round and in every game since, each as it was given (a
// right choice may be a guess, a typed answer cannot be, "Не знаю" says "not
// known"). A word the round counted as known is no answer: the curve speaks
// for it until the player is asked it.
namespace wm {

// What an answer given so says of knowing the word.
HowAnswered levelHowOf(AnswerHow how);

// The starter list's entries asked in a direction, by rank (1 = the most
// frequent).
class StarterRanks {
  public:
    StarterRanks(const QList<EntrySides>& starterWords, const QString& direction);
    // Over the orders made once for the word list (wordorders.h): nothing is
    // copied, however long the list.
    explicit StarterRanks(std::shared_ptr<const WordOrders> orders);
    // 0 for an entry not in the list; a word twice in it counts at its
    // first, most frequent place.
    int rankOf(const AskedEntry& asked) const
    {
        const qsizetype at = m_orders->positionsOf(asked).starter;
        return at < 0 ? 0 : int(at + 1);
    }
    int size() const { return int(m_orders->starterCount()); }

  private:
    std::shared_ptr<const WordOrders> m_orders;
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

} // namespace wm
