#pragma once

#include <QByteArray>

namespace wm {

// Every data file holds its text XORed byte by byte with this key. The key
// never turns a byte of plain text (printable 32..255, tab, CR, LF) into a line
// end (LF, CR) or the text-file end mark (26), so a coded file is one line.
// Changing it makes every existing data file unreadable.
inline constexpr unsigned char CodingKey = 0x15;

// Codes plain bytes and decodes coded bytes: the same operation both ways.
QByteArray Coding(QByteArray text);
// The same, in place, for a file read a block at a time.
void codeInPlace(char* bytes, qsizetype size);

// True when `key` keeps every plain-text byte away from LF, CR and 26.
bool keepsTextOnOneLine(unsigned char key);

} // namespace wm
