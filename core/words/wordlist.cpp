#include "words/wordlist.h"

#include "text/cp1251.h"
#include "text/prefault.h"

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace wm {

static constexpr QByteArrayView LineEnd("\r\n");

QByteArrayView WordList::entryBytes(qsizetype position) const
{
    const qsizetype start = m_starts[std::size_t(position)];
    const qsizetype next =
        position + 1 < count() ? qsizetype(m_starts[std::size_t(position + 1)]) : m_bytes.size();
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

namespace {

constexpr qsizetype Block = 16;

// Bit j is set where text[at + j] is an LF that follows a CR; text[at - 1]
// and the Block bytes from `at` must exist.
unsigned entryEndsInBlock(const unsigned char* text, qsizetype at)
{
#ifdef __SSE2__
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at - 1));
    return unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('\n')),
                                                    _mm_cmpeq_epi8(before, _mm_set1_epi8('\r')))));
#else
    unsigned ends = 0;
    for (qsizetype j = 0; j < Block; ++j)
        ends |= unsigned(text[at + j] == '\n' && text[at + j - 1] == '\r') << j;
    return ends;
#endif
}

// Calls `visitBlock` with each full block's entry ends (entryEndsInBlock)
// and its position, then `visitEnd` with the position of each entry end in the
// bytes left over, all in order, from `from` on. Entries are a few bytes each,
// so the ends are found a block of bytes at a time rather than by a search for
// each one.
template <class VisitBlock, class VisitEnd>
void forEachBlock(QByteArrayView bytes, qsizetype from, VisitBlock visitBlock, VisitEnd visitEnd)
{
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype at = from + 1;
    for (; at + Block <= size; at += Block)
        visitBlock(entryEndsInBlock(text, at), at);
    for (; at < size; ++at) {
        if (text[at] == '\n' && text[at - 1] == '\r')
            visitEnd(at);
    }
}

} // namespace

// Records where each entry starts, from `from` to the end of the text.
void WordList::indexEntriesFrom(qsizetype from)
{
    std::size_t newEntries = 0;
    forEachBlock(
        m_bytes, from,
        [&](unsigned ends, qsizetype) { newEntries += std::size_t(std::popcount(ends)); },
        [&](qsizetype) { ++newEntries; });
    m_starts.reserve(m_starts.size() + newEntries);
    prefaultForWriting(m_starts.data() + m_starts.size(), newEntries * sizeof(quint32));
    auto start = quint32(from);
    auto recordEnd = [&](qsizetype lineFeed) {
        m_starts.push_back(start);
        start = quint32(lineFeed + 1);
    };
    forEachBlock(
        m_bytes, from,
        [&](unsigned ends, qsizetype at) {
            for (; ends != 0; ends &= ends - 1)
                recordEnd(at + std::countr_zero(ends));
        },
        recordEnd);
}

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
    m_starts.shrink_to_fit();
}

} // namespace wm
