/*
 * Runs an adaptive test over word ranks and puts its result into words. An accepted answer becomes
 * evidence, the curve is refitted to all evidence so far, and the next rank is picked from that
 * curve, so the refit has to come before the pick. An empty m_next is the one mark that the round
 * is over.
 */
#include "learning/placementround.h"

#include <cmath>

namespace wm {
namespace {

// Less likely than not: the edge of what the player knows.
constexpr double EdgeChance = 0.5;

// "2 400": thousands apart, as the board writes counts.
QString grouped(int number)
{
    QString digits = QString::number(number);
    // Works from the right so that a space put in does not shift the places still to come: 1234567
    // becomes 1234 567, then 1 234 567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

} // namespace

// Ranks count from 1, so m_taken has one slot more than the list and index 0 stays unused. A
// negative size becomes 0, and such a round is over at once.
PlacementRound::PlacementRound(int listSize, PlacementRules rules)
    : m_listSize(std::max(listSize, 0)), m_rules(rules), m_taken(std::size_t(m_listSize) + 1),
      m_sums(m_listSize)
{
    chooseNext();
}

void PlacementRound::answer(int rank, RoundAnswer answer)
{
    // Only the question on show is answered: an answer for any other rank
    // (one asked before, or never) counts for nothing.
    if (rank != m_next)
        return;
    m_taken[std::size_t(rank)] = true;
    const HowAnswered how =
        answer == RoundAnswer::DontKnow ? HowAnswered::DontKnow : HowAnswered::ChoiceBesideDontKnow;
    m_evidence.push_back({rank, how, answer == RoundAnswer::Right, 1});
    m_curve = VocabularyCurve(m_evidence);
    chooseNext();
}

void PlacementRound::cannotAsk(int rank)
{
    if (rank < 1 || rank > m_listSize || m_taken[std::size_t(rank)])
        return;
    // A rank struck off here adds no evidence, so it does not count towards mostQuestions.
    m_taken[std::size_t(rank)] = true;
    if (m_next == rank)
        chooseNext();
}

bool PlacementRound::sureEnough() const
{
    const int asked = int(m_evidence.size());
    // The count limits come first: under the default rules the width decides only from 10 to 29
    // answers.
    if (asked >= m_rules.mostQuestions)
        return true;
    if (asked < m_rules.fewestQuestions)
        return false;
    const KnownWordsEstimate estimate = m_curve.estimate(m_sums);
    return estimate.high - estimate.low <= m_rules.sureWidth;
}

std::optional<int> PlacementRound::nearestFree(int rank) const
{
    for (int distance = 0; distance < m_listSize; ++distance) {
        // At equal distance the lower rank wins: with 5 taken and 4 and 6 free, 4 is returned.
        for (int at : {rank - distance, rank + distance}) {
            if (at >= 1 && at <= m_listSize && !m_taken[std::size_t(at)])
                return at;
        }
    }
    return std::nullopt;
}

void PlacementRound::chooseNext()
{
    m_next.reset();
    if (m_listSize == 0 || sureEnough())
        return;
    // Below zero, so that a rank with an information of 0 can still be chosen instead of ending
    // the round.
    double most = -1;
    for (int candidate : spreadRanks(m_listSize)) {
        const std::optional<int> free = nearestFree(candidate);
        if (!free)
            return; // every word asked
        const double information = m_curve.informationAt(*free, HowAnswered::ChoiceBesideDontKnow);
        if (information > most) {
            most = information;
            m_next = free;
        }
    }
}

PlacementVerdict PlacementRound::verdict() const
{
    PlacementVerdict verdict;
    verdict.knownUpTo = m_curve.knownUpTo(m_rules.knownChance, m_listSize);
    verdict.thinsOutAt = std::min(m_curve.knownUpTo(EdgeChance, m_listSize) + 1, m_listSize);
    verdict.estimate = m_curve.estimate(m_sums);
    verdict.questions = int(m_evidence.size());
    return verdict;
}

QString knownWordsText(const KnownWordsEstimate& estimate)
{
    return QStringLiteral("Вы знаете примерно %1 из %2 самых частых слов (от %3 до %4)")
        .arg(grouped(estimate.words), grouped(estimate.outOf), grouped(estimate.low),
             grouped(estimate.high));
}

QString placementVerdictText(const PlacementVerdict& verdict)
{
    QString text = QStringLiteral("Проверка окончена. %1.").arg(knownWordsText(verdict.estimate));
    if (verdict.knownUpTo == 0)
        return text + QStringLiteral(" Игра начнёт с самых частых слов словаря.");
    text += QStringLiteral(" Первые %1 слов засчитаны как знакомые: игра будет лишь изредка "
                           "их проверять.")
                .arg(grouped(verdict.knownUpTo));
    // With knownUpTo 800 and thinsOutAt 801 nothing lies between the two borders and the sentence
    // is left out; with 1200 it is added.
    if (verdict.thinsOutAt > verdict.knownUpTo + 1)
        text += QStringLiteral(" Примерно с %1-го слова знакомых у вас меньше половины: "
                               "там игра и начнёт новые слова.")
                    .arg(grouped(verdict.thinsOutAt));
    return text;
}

} // namespace wm
