/*
 * Loads a dictd dictionary into memory: both files are read whole, the data is inflated if
 * compressed, and each index line kept then cuts one article out of it. The first failure ends the
 * load with an Error instead of a partial dictionary.
 */
#include "dictd.h"

#include "import/dictdformat.h"

#include <QByteArray>
#include <QFile>

#include <limits>

namespace wm::starter {

Expected<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    QByteArray content = file.readAll();
    // readAll() returns whatever it got even when reading fails midway, so only error() tells a
    // cut-off file from a whole one.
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
    // Index offsets count in the uncompressed text, so inflating comes before the range check and
    // the slicing.
    if (dictd::isCompressed(text)) {
        const auto inflated = dictd::inflated(text, std::numeric_limits<qint64>::max());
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
        const auto offset = dictd::indexNumber(fields[1]);
        const auto length = dictd::indexNumber(fields[2].trimmed());
        if (!offset || !length || *offset + *length > text.size())
            return Error{QStringLiteral("%1: damaged index line \"%2\"").arg(indexPath, line)};
        // Offsets are in bytes, so slice first and decode after: five Cyrillic letters fill ten
        // bytes of UTF-8. A repeated headword adds to its list.
        dictionary.articles[fields[0]].append(
            QString::fromUtf8(QByteArrayView(text).sliced(*offset, *length)));
    }
    return dictionary;
}

} // namespace wm::starter
