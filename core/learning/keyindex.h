#pragma once

#include <QtGlobal>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

// Finds a position by a byte key: the keys side by side in one buffer, the
// table flat, so a look-up touches two places of memory and a key costs no
// allocation of its own. A million look-ups while a review file is read stay
// within a fraction of its time.
class KeyIndex {
  public:
    // The position stored with `key`, or -1.
    qsizetype find(std::string_view key) const;
    // Stores `position` with `key`, which must not be stored yet.
    void insert(std::string_view key, qsizetype position);
    bool operator==(const KeyIndex&) const = default;

  private:
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t position = -1; // -1: empty
        bool operator==(const Slot&) const = default;
    };
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        bool operator==(const Span&) const = default;
    };
    static std::uint32_t hashOf(std::string_view key);
    std::string_view keyAt(qsizetype position) const;
    void grow();

    std::vector<Slot> m_slots; // a power of two, at most half full
    std::string m_keys;        // every key, one after another
    std::vector<Span> m_spans; // per position, where its key lies
};

} // namespace wm
