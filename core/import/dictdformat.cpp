/*
 * Decodes the parts of a dictd dictionary for its importer: base64 numbers of the index, gzip data
 * and the headword line of an article. The functions share no state. importDictd reads offsets and
 * lengths first, works out from them how many bytes it needs, and only then has the data inflated
 * that far.
 */
#include "import/dictdformat.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace wm::dictd {

std::optional<qint64> indexNumber(QStringView digits)
{
    // Ten digits hold 60 bits, so neither the value nor the importer's sum of an offset and a
    // length can overflow qint64.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (QChar ch : digits) {
        const char16_t c = ch.unicode();
        int digit;
        if (c >= u'A' && c <= u'Z')
            digit = c - u'A';
        else if (c >= u'a' && c <= u'z')
            digit = 26 + (c - u'a');
        else if (c >= u'0' && c <= u'9')
            digit = 52 + (c - u'0');
        else if (c == u'+')
            digit = 62;
        else if (c == u'/')
            digit = 63;
        else
            return std::nullopt;
        // "Bk" is 1 * 64 + 36 = 100.
        value = value * 64 + digit;
    }
    return value;
}

bool isCompressed(QByteArrayView data)
{
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
           static_cast<unsigned char>(data[1]) == 0x8b;
}

std::optional<QByteArray> inflated(QByteArrayView data, qint64 limit,
                                   const std::function<bool(qint64)>& keepGoing)
{
    // zlib counts its input in uInt; a longer size would be cut by the cast below.
    if (data.size() > qsizetype(std::numeric_limits<uInt>::max()) || limit < 0)
        return std::nullopt;
    z_stream stream{};
    // Adding 16 makes zlib expect a gzip wrapper and test its check sum.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());

    // One byte past the limit is made when there is one, so that data ending
    // right at the limit is read to its end and its check sum tested.
    const qint64 room = limit < std::numeric_limits<qint64>::max() ? limit + 1 : limit;
    constexpr qsizetype Chunk = 1 << 16;
    // Text packs to about a third; more room than that is found as needed.
    constexpr qint64 ExpectedRatio = 8;
    QByteArray output;
    output.reserve(qsizetype(std::min(room, qint64(data.size()) * ExpectedRatio)));
    bool sound = false;
    while (output.size() < room) {
        if (keepGoing && !keepGoing(output.size()))
            break;
        const qsizetype used = output.size();
        const qsizetype chunk = qsizetype(std::min<qint64>(Chunk, room - used));
        output.resize(used + chunk);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + used);
        stream.avail_out = static_cast<uInt>(chunk);
        const uInt inputBefore = stream.avail_in;
        const int result = inflate(&stream, Z_NO_FLUSH);
        const qsizetype made = chunk - qsizetype(stream.avail_out);
        // Keeps only the bytes made, since the loop, the progress call and the limit all go by
        // output.size().
        output.resize(used + made);
        if (result == Z_STREAM_END) {
            // Another member may follow; what is left must start like one.
            if (stream.avail_in == 0 ||
                !isCompressed(QByteArrayView(stream.next_in, stream.avail_in))) {
                sound = true;
                break;
            }
            // The reset leaves next_in and avail_in alone, so reading goes on at the next member.
            if (inflateReset(&stream) != Z_OK)
                break;
            continue;
        }
        if (result != Z_OK || (made == 0 && stream.avail_in == inputBefore))
            break; // damaged
        // With the output full instead, zlib may still hold bytes back, so another round is needed
        // even without input.
        if (stream.avail_in == 0 && stream.avail_out != 0)
            break; // cut short inside a member
        // Enough bytes count as success even in mid-member; the rest is not read.
        sound = output.size() >= room;
    }
    inflateEnd(&stream);
    if (!sound)
        return std::nullopt;
    output.truncate(qsizetype(std::min<qint64>(output.size(), limit)));
    return output;
}

QString headwordOf(QStringView headwordLine)
{
    QStringView line = headwordLine.trimmed();
    if (line.endsWith(u'/')) {
        // The search starts before the closing slash: "cat /kat/" is cut at 4, giving "cat". A
        // line that is all "/kat/" finds 0 and stays whole.
        const qsizetype open = line.lastIndexOf(u'/', line.size() - 2);
        if (open > 0)
            line = line.first(open);
    }
    return line.trimmed().toString();
}

bool isDatabaseEntry(QStringView headword)
{
    return headword.startsWith(u"00database") || headword.startsWith(u"00-database");
}

} // namespace wm::dictd
