#include "learning/wordorders.h"

#include "learning/wordmemory.h"
#include "players/settingsstore.h"

#include <bit>

namespace wm {

WordOrders::WordOrders(QList<EntrySides> own, QList<EntrySides> starter, const QString& direction)
    : m_own(std::move(own)), m_starter(std::move(starter)), m_direction(drawnDirection(direction))
{
    const qsizetype entries = m_own.size() + m_starter.size();
    // At most half full, so that a search ends within a few slots.
    m_slots.assign(std::bit_ceil(std::size_t(2 * entries + 2)), -1);
    m_mask = m_slots.size() - 1;
    for (qint32 k = 0; k < qint32(entries); ++k) {
        std::size_t slot = firstSlotOf(entryAt(k));
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = k;
    }
}

AskedEntry WordOrders::asked(const EntrySides& sides) const
{
    const QuestionAndAnswer oriented = orientEntry(sides, m_direction);
    return {m_direction, oriented.question, oriented.answer};
}

AskedEntry WordOrders::entryAt(qint32 k) const
{
    return k < m_own.size() ? asked(m_own[k]) : asked(m_starter[k - m_own.size()]);
}

std::size_t WordOrders::firstSlotOf(const AskedEntry& asked) const
{
    return qHashMulti(0, asked.question, asked.answer) & m_mask;
}

template <typename Visit> void WordOrders::forEachCopy(const AskedEntry& asked, Visit visit) const
{
    if (asked.direction != m_direction)
        return; // entries of the other direction are in no order of this one
    for (std::size_t slot = firstSlotOf(asked); m_slots[slot] >= 0; slot = (slot + 1) & m_mask) {
        const qint32 k = m_slots[slot];
        const AskedEntry entry = entryAt(k);
        if (entry.question == asked.question && entry.answer == asked.answer)
            visit(k);
    }
}

OrderPositions WordOrders::positionsOf(const AskedEntry& asked) const
{
    OrderPositions positions;
    forEachCopy(asked, [&](qint32 k) {
        qsizetype& position = k < m_own.size() ? positions.own : positions.starter;
        const qsizetype at = k < m_own.size() ? k : k - m_own.size();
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
    return {orders, &chosen};
}

} // namespace wm
