/*
 * Holds all entries in one byte string, each ended by CR LF, beside a vector of their start
 * offsets. Every append extends both together, so the text is either empty or ends in CR LF.
 * Reading an entry relies on that: its length comes from the next start or the end of the text.
 */
#include "wordlist.h"

#include "cp1251.h"

#include <cstring>

namespace wm {

static constexpr QByteArrayView LineEnd("\r\n");

// For "ab", CR LF, "c", CR LF the starts are 0 and 4: entry 0 has 4 - 0 - 2 = 2 bytes, entry 1 has
// 7 - 4 - 2 = 1. The view holds only until the list changes.
QByteArrayView WordList::entryBytes(qsizetype position) const
{
    const qsizetype start = m_starts[std::size_t(position)];
    const qsizetype next = position + 1 < count() ? qsizetype(m_starts[std::size_t(position + 1)])
                                                  : m_bytes.size();
    return QByteArrayView(m_bytes).sliced(start, next - start - LineEnd.size());
}

QString WordList::entry(qsizetype position) const
{
    return cp1251::decode(entryBytes(position));
}

QString WordList::text() const
{
    return cp1251::decode(m_bytes);
}

// The length of the complete entries at the front of `text`.
static qsizetype completeEntriesLength(QByteArrayView text)
{
    const qsizetype lastEnd = text.lastIndexOf(LineEnd);
    return lastEnd < 0 ? 0 : lastEnd + LineEnd.size();
}

void WordList::appendEntries(QByteArrayView plainBytes)
{
    const qsizetype base = m_bytes.size();
    m_bytes.append(plainBytes.first(completeEntriesLength(plainBytes)));
    indexEntriesFrom(base);
}

void WordList::appendEntries(QByteArray&& plainBytes)
{
    if (!m_bytes.isEmpty())
        return appendEntries(QByteArrayView(plainBytes));
    plainBytes.truncate(completeEntriesLength(plainBytes));
    m_bytes = std::move(plainBytes); // taken over, not copied
    indexEntriesFrom(0);
}

// Records where each entry starts, from `from` to the end of the text.
void WordList::indexEntriesFrom(qsizetype from)
{
    const char* text = m_bytes.constData();
    const char* const end = text + m_bytes.size();
    // Each LF that follows a CR ends an entry; memchr finds the LFs fast.
    auto forEachEntryEnd = [&](auto&& visit) {
        for (const char* lf = text + from; (lf = static_cast<const char*>(std::memchr(lf, '\n', std::size_t(end - lf))));
             ++lf) {
            // The first test keeps lf[-1] from reaching before `from`. An LF without a CR stays
            // inside its entry.
            if (lf > text + from && lf[-1] == '\r')
                visit(lf);
        }
    };
    std::size_t newEntries = 0;
    forEachEntryEnd([&](const char*) { ++newEntries; });
    // Counting first lets the vector grow once for the whole batch.
    m_starts.reserve(m_starts.size() + newEntries);
    qsizetype start = from;
    forEachEntryEnd([&](const char* lf) {
        m_starts.push_back(quint32(start));
        start = lf - text + 1;
    });
}

// The entry must hold no CR LF, as only one start is recorded for it.
void WordList::append(QStringView entry)
{
    m_starts.push_back(quint32(m_bytes.size()));
    m_bytes.append(cp1251::encode(entry));
    m_bytes.append(LineEnd);
}

void WordList::clear()
{
    m_bytes.clear();
    m_bytes.squeeze();
    m_starts.clear();
    // clear() leaves a vector's capacity in place; this asks for it to be released.
    m_starts.shrink_to_fit();
}

} // namespace wm
