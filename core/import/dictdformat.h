#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The pieces of a dictd dictionary, such as Debian's dict-* packages install:
// an index of "headword TAB offset TAB length" lines and the data those
// offsets point into, plain (.dict) or compressed (.dict.dz: dictzip, a gzip
// file whose header also lists its chunks for random access).
namespace wm::dictd {

// A number of the index: dictd's base64 digits (A-Z a-z 0-9 + /), most
// significant first. Empty when it holds another character or is too long.
std::optional<qint64> indexNumber(QStringView digits);

// True when `data` begins like gzip, as dictzip data does.
bool isCompressed(QByteArrayView data);

// The first `limit` bytes of gzip data, fewer when it ends sooner; members
// that follow one another are joined. Empty when the data is damaged or cut
// short before `limit`, or when `keepGoing`, asked with the bytes made so
// far, says stop.
std::optional<QByteArray> inflated(QByteArrayView data, qint64 limit,
                                   const std::function<bool(qint64)>& keepGoing = {});

// The headword as an article's first line writes it, without a
// pronunciation "/.../" at the end.
QString headwordOf(QStringView headwordLine);

// True for the index's own entries ("00-database-info", "00databaseshort"...).
bool isDatabaseEntry(QStringView headword);

} // namespace wm::dictd
