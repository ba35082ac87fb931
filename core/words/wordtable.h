#pragma once

#include "text/expected.h"

#include <QHash>
#include <QString>

// The word tables shipped beside the dictionaries (transcriptions, example
// sentences): UTF-8 text, since IPA letters have no place in Windows-1251.
// The first line names the table and its form; each further line holds a
// lower-case English word, a tab and the word's text:
//
//   Wordmill transcriptions 1
//   cat<TAB>kæt
//
// The game only reads them; tools/word_tables writes them.
namespace wm {

using WordTable = QHash<QString, QString>;

// Far beyond any table the game ships: a larger file is taken as damaged
// rather than read whole into memory.
inline constexpr qint64 MaxWordTableBytes = 16 * 1024 * 1024;

// The table in the file at `path`, whose first line must be `heading`. A
// missing file is an empty table; a file that is not such a table gives an
// error naming the file and the first bad line.
Expected<WordTable> readWordTable(const QString& path, const QString& heading);

// The table as the file holds it: `heading`, then the words in sorted order.
QByteArray wordTableText(const WordTable& table, const QString& heading);

} // namespace wm
