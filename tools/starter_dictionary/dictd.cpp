#include "dictd.h"

#include <QByteArray>
#include <QFile>

#include <zlib.h>

#include <limits>
#include <optional>

namespace wm::starter {
namespace {

bool isGzip(const QByteArray& data)
{
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
           static_cast<unsigned char>(data[1]) == 0x8b;
}

// Inflates gzip data (a dictzip file is one gzip member; further members that
// follow are inflated too). An empty optional when the data is damaged.
std::optional<QByteArray> gunzip(const QByteArray& data)
{
    if (data.size() > qsizetype(std::numeric_limits<uInt>::max()))
        return std::nullopt;

    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;

    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());

    QByteArray output;
    constexpr qsizetype Chunk = 1 << 16;
    bool ok = true;
    while (true) {
        const qsizetype used = output.size();
        output.resize(used + Chunk);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + used);
        stream.avail_out = static_cast<uInt>(Chunk);
        const int result = inflate(&stream, Z_NO_FLUSH);
        output.resize(used + (Chunk - qsizetype(stream.avail_out)));
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0)
                break;
            if (inflateReset(&stream) != Z_OK) {
                ok = false;
                break;
            }
            continue;
        }
        if (result != Z_OK || (stream.avail_in == 0 && stream.avail_out != 0)) {
            ok = false; // damaged, or the data ends inside a member
            break;
        }
    }
    inflateEnd(&stream);
    if (!ok)
        return std::nullopt;
    return output;
}

// A number of the index: dictd's base64 digits, most significant first.
std::optional<qint64> dictdNumber(QStringView digits)
{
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
        value = value * 64 + digit;
    }
    return value;
}

} // namespace

Expected<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error{QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    return content;
}

Expected<DictdDictionary> readDictd(const QString& indexPath, const QString& dataPath)
{
    const auto index = readWholeFile(indexPath);
    if (!index)
        return index.error();
    auto data = readWholeFile(dataPath);
    if (!data)
        return data.error();
    QByteArray text = *data;
    if (isGzip(text)) {
        const auto inflated = gunzip(text);
        if (!inflated)
            return Error{QStringLiteral("cannot read %1: damaged compressed data").arg(dataPath)};
        text = *inflated;
    }

    DictdDictionary dictionary;
    const QStringList lines = QString::fromUtf8(*index).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 3 || fields[0].startsWith(QLatin1String("00")))
            continue; // the database's own description entries
        const auto offset = dictdNumber(fields[1]);
        const auto length = dictdNumber(fields[2].trimmed());
        if (!offset || !length || *offset + *length > text.size())
            return Error{QStringLiteral("%1: damaged index line \"%2\"").arg(indexPath, line)};
        dictionary.articles[fields[0]].append(
            QString::fromUtf8(QByteArrayView(text).sliced(*offset, *length)));
    }
    return dictionary;
}

} // namespace wm::starter
