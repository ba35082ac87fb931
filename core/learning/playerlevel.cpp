/*
 * Turns what the memory holds of a player into input for the curve, and the fitted curve into a
 * place in the list. Entries are matched to ranks through StarterRanks, and what has no rank or no
 * review is passed over. The edge and the starting rank are then read from a curve the caller has
 * fitted.
 */
#include "learning/playerlevel.h"

#include "learning/placementround.h"

#include <algorithm>

namespace wm {

HowAnswered levelHowOf(AnswerHow how)
{
    switch (how) {
    case AnswerHow::Typed:
        return HowAnswered::Typed;
    case AnswerHow::DontKnow:
        return HowAnswered::DontKnow;
    case AnswerHow::Placement:
        return HowAnswered::ChoiceBesideDontKnow;
    case AnswerHow::Choice:
    case AnswerHow::Known:
        break;
    }
    return HowAnswered::Choice;
}

StarterRanks::StarterRanks(const QList<EntrySides>& starterWords, const QString& direction)
{
    const QString drawn = drawnDirection(direction);
    const qsizetype ranked = std::min<qsizetype>(starterWords.size(), RankedWords);
    m_entries.reserve(ranked);
    m_ranks.reserve(ranked);
    for (const EntrySides& sides : starterWords.first(ranked)) {
        const QuestionAndAnswer oriented = orientEntry(sides, drawn);
        m_entries.append({drawn, oriented.question, oriented.answer});
        // A word twice in the list counts at its first, most frequent place.
        m_ranks.insert(m_entries.back(), m_ranks.value(m_entries.back(), int(m_entries.size())));
    }
}

std::vector<LevelEvidence> levelEvidence(const WordMemory& memory, const QString& player,
                                         const StarterRanks& ranks)
{
    std::vector<LevelEvidence> evidence;
    memory.forEachOf(player, [&](const AskedEntry& asked, const EntryMemory& entry) {
        if (entry.reviews == 0)
            return; // counted known by the round, never asked
        if (const int rank = ranks.rankOf(asked))
            evidence.push_back({rank, levelHowOf(entry.firstHow), entry.firstRight, 1});
    });
    return evidence;
}

std::vector<double> recallByRank(const WordMemory& memory, const QString& player,
                                 const StarterRanks& ranks, WallTime now)
{
    std::vector<double> recall(std::size_t(ranks.size()), NotReviewed);
    memory.forEachOf(player, [&](const AskedEntry& asked, const EntryMemory& entry) {
        if (entry.reviews == 0)
            return;
        // Rank 0 means not in the list and must not get through, as rank - 1 would then index
        // before the start.
        if (const int rank = ranks.rankOf(asked))
            recall[std::size_t(rank - 1)] = entry.lastingRecallAt(now);
    });
    return recall;
}

int edgeOf(const VocabularyCurve& curve, int listSize)
{
    constexpr double LessLikelyThanNot = 0.5;
    // With 5000 words, knownUpTo 1200 gives 1201, and 5000 gives 5000, not a rank past the end. An
    // empty list has 1 as its upper limit.
    return std::min(curve.knownUpTo(LessLikelyThanNot, listSize) + 1, std::max(listSize, 1));
}

int startingRank(const VocabularyCurve& curve, const std::vector<LevelEvidence>& evidence,
                 int listSize)
{
    // By the default rules 9 answers still start at 1, and the tenth brings in the edge.
    if (int(evidence.size()) < PlacementRules().fewestQuestions)
        return 1;
    return edgeOf(curve, listSize);
}

} // namespace wm
