/*
 * Finds where an entry stands in the own and the starter list, and how many copies there are,
 * without scanning them. A WordOrders serves one direction: it numbers both lists as one sequence
 * and keeps the numbers in an open-addressed hash table, which forEachCopy() probes for
 * positionsOf() and copiesOf(). LearningOrders holds one per direction.
 */
#include "learning/wordorders.h"

#include "learning/wordmemory.h"
#include "players/settingsstore.h"

#include <bit>

namespace wm {

WordOrders::WordOrders(QList<EntrySides> own, QList<EntrySides> starter, const QString& direction)
    : m_own(std::move(own)), m_starter(std::move(starter)), m_direction(drawnDirection(direction)),
      m_russianAsked(m_direction == settings::EnglishToRussian)
{
    // Counted from the members, as the parameters have been moved from.
    const qsizetype entries = m_own.size() + m_starter.size();
    // At most half full, so that a search ends within a few slots.
    m_slots.assign(std::bit_ceil(std::size_t(2 * entries + 2)), -1);
    // The size is a power of two, so the mask wraps a slot: 5 entries give 12, rounded up to 16,
    // mask 15.
    m_mask = m_slots.size() - 1;
    for (qint32 k = 0; k < qint32(entries); ++k) {
        const EntrySides& sides = sidesAt(k);
        std::size_t slot = firstSlotOf(questionOf(sides), answerOf(sides));
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = k;
    }
}

AskedEntry WordOrders::asked(const EntrySides& sides) const
{
    return {m_direction, questionOf(sides), answerOf(sides)};
}

// With 100 own entries, k = 103 is starter entry 3.
const EntrySides& WordOrders::sidesAt(qint32 k) const
{
    return k < m_own.size() ? m_own[k] : m_starter[k - m_own.size()];
}

std::size_t WordOrders::firstSlotOf(const QString& question, const QString& answer) const
{
    return qHashMulti(0, question, answer) & m_mask;
}

template <typename Visit> void WordOrders::forEachCopy(const AskedEntry& asked, Visit visit) const
{
    if (asked.direction != m_direction)
        return; // entries of the other direction are in no order of this one
    // An empty slot ends the search, which is sound because nothing is ever removed.
    for (std::size_t slot = firstSlotOf(asked.question, asked.answer); m_slots[slot] >= 0;
         slot = (slot + 1) & m_mask) {
        const qint32 k = m_slots[slot];
        const EntrySides& sides = sidesAt(k);
        // Other entries may share the run of slots, so both sides are compared.
        if (questionOf(sides) == asked.question && answerOf(sides) == asked.answer)
            visit(k);
    }
}

OrderPositions WordOrders::positionsOf(const AskedEntry& asked) const
{
    OrderPositions positions;
    forEachCopy(asked, [&](qint32 k) {
        qsizetype& position = k < m_own.size() ? positions.own : positions.starter;
        const qsizetype at = k < m_own.size() ? k : k - m_own.size();
        // Keeps the earliest copy: own places 4 and 9 give 4.
        if (position < 0 || at < position)
            position = at;
    });
    return positions;
}

int WordOrders::copiesOf(const AskedEntry& asked) const
{
    int copies = 0;
    forEachCopy(asked, [&](qint32) { ++copies; });
    return copies;
}

LearningOrders::LearningOrders(const QList<EntrySides>& own, const QList<EntrySides>& starter)
    : m_russianAsked(own, starter, settings::EnglishToRussian),
      m_englishAsked(own, starter, settings::RussianToEnglish)
{
}

std::shared_ptr<const WordOrders>
LearningOrders::in(const std::shared_ptr<const LearningOrders>& orders, const QString& direction)
{
    if (!orders)
        return {};
    const WordOrders& chosen = drawnDirection(direction) == settings::EnglishToRussian
                                   ? orders->m_russianAsked
                                   : orders->m_englishAsked;
    // Points at the member but shares ownership of the whole LearningOrders, keeping it alive.
    return {orders, &chosen};
}

} // namespace wm
