#include "text/coding.h"

#include <cstring>

namespace wm {

QByteArray Coding(QByteArray text)
{
    codeInPlace(text.data(), text.size());
    return text;
}

void codeInPlace(char* const bytes, const qsizetype size)
{
    // Eight bytes at a time: a big dictionary is coded in a fraction of the
    // time a byte at a time takes.
    constexpr quint64 WordKey = 0x0101010101010101ULL * CodingKey;
    qsizetype at = 0;
    for (; at + qsizetype(sizeof WordKey) <= size; at += qsizetype(sizeof WordKey)) {
        quint64 word;
        std::memcpy(&word, bytes + at, sizeof word);
        word ^= WordKey;
        std::memcpy(bytes + at, &word, sizeof word);
    }
    for (; at < size; ++at)
        bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ CodingKey);
}

bool keepsTextOnOneLine(unsigned char key)
{
    auto isPlainTextByte = [](int byte) {
        return byte >= 32 || byte == '\t' || byte == '\r' || byte == '\n';
    };
    for (int byte = 0; byte < 256; ++byte) {
        if (!isPlainTextByte(byte))
            continue;
        const int coded = byte ^ key;
        if (coded == '\n' || coded == '\r' || coded == 26)
            return false;
    }
    return true;
}

static_assert(CodingKey != 0, "a zero key would store plain text");

} // namespace wm
