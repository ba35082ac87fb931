/*
 * Maps strings to positions with an open-addressing hash table. The key bytes lie end to end in
 * one buffer, a span per position marks each key's part, and a slot holds a hash and a position.
 * Inserting stores the key, grows the table if needed, then takes the first free slot from the
 * hash's home; finding walks the same way until an empty slot.
 */
#include "keyindex.h"

#include <cstring>

namespace wm {

std::uint32_t KeyIndex::hashOf(std::string_view key)
{
    // FNV-1a: short keys, and nothing to guard against in a player's own file.
    std::uint32_t hash = 2166136261u;
    for (char c : key) {
        // Without the cast, bytes above 127 could be sign-extended and change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string_view KeyIndex::keyAt(qsizetype position) const
{
    const Span& span = m_spans[std::size_t(position)];
    return std::string_view(m_keys.data() + span.start, span.length);
}

qsizetype KeyIndex::find(std::string_view key) const
{
    // An empty table has no valid mask.
    if (m_slots.empty())
        return -1;
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.position < 0)
            return -1;
        if (slot.hash == hash && keyAt(slot.position) == key)
            return slot.position;
    }
}

void KeyIndex::insert(std::string_view key, qsizetype position)
{
    if (qsizetype(m_spans.size()) <= position)
        m_spans.resize(std::size_t(position + 1));
    // The start must be taken before the append.
    m_spans[std::size_t(position)] = {std::uint32_t(m_keys.size()), std::uint32_t(key.size())};
    m_keys.append(key);
    if ((m_spans.size() + 1) * 2 > m_slots.size())
        grow();
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hash & mask;
    while (m_slots[at].position >= 0)
        at = (at + 1) & mask;
    m_slots[at] = {hash, std::int32_t(position)};
}

void KeyIndex::grow()
{
    constexpr std::size_t SmallestTable = 64;
    std::vector<Slot> old = std::move(m_slots);
    // Sizes run 64, 128, 256: masking needs powers of two.
    m_slots.assign(std::max(SmallestTable, old.size() * 2), Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position < 0)
            continue;
        // Hash 70 moves from slot 6 of 64 to slot 70 of 128.
        std::size_t at = slot.hash & mask;
        while (m_slots[at].position >= 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

} // namespace wm
