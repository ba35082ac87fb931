#include "learning/keyindex.h"

#include <cstring>

namespace wm {

std::uint32_t KeyIndex::hashOf(std::string_view key)
{
    // Eight bytes at a time, each word stirred in by a multiply: a review
    // file's keys run to forty bytes and more, and a byte at a time made the
    // hash a good part of reading the file. Nothing to guard against in a
    // player's own file, and no hash is ever stored.
    constexpr std::uint64_t Stir = 0xbf58476d1ce4e5b9ULL;
    std::uint64_t hash = 0x9e3779b97f4a7c15ULL ^ key.size();
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= key.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + at, sizeof word);
        hash = (hash ^ word) * Stir;
        hash ^= hash >> 31;
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, key.data() + at, key.size() - at);
    hash = (hash ^ rest) * Stir;
    hash ^= hash >> 29;
    return std::uint32_t(hash ^ (hash >> 32));
}

std::string_view KeyIndex::keyAt(qsizetype position) const
{
    const Span& span = m_spans[std::size_t(position)];
    return std::string_view(m_keys.data() + span.start, span.length);
}

qsizetype KeyIndex::find(std::string_view key) const
{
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
    m_slots.assign(std::max(SmallestTable, old.size() * 2), Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position < 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].position >= 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

} // namespace wm
