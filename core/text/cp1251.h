#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251, the single-byte code page of every data file. Text lives as
// QString inside the program; one byte of a file is one QChar, so positions
// counted in a file and in its decoded text agree.
namespace wm::cp1251 {

QString decode(QByteArrayView bytes);

// Characters that Windows-1251 cannot hold become '?'. Callers refuse such text
// where it is typed (see canEncode), so this never reaches a file in practice.
QByteArray encode(QStringView text);

bool canEncode(QStringView text);

// The first character that Windows-1251 cannot hold, or an empty optional.
std::optional<QChar> firstUnencodable(QStringView text);

} // namespace wm::cp1251
