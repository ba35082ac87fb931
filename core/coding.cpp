#include "coding.h"

namespace wm {

QByteArray Coding(QByteArray text)
{
    for (char& byte : text)
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ CodingKey);
    return text;
}

bool keepsTextOnOneLine(unsigned char key)
{
    auto isPlainTextByte = [](int byte) { return byte >= 32 || byte == '\t' || byte == '\r' || byte == '\n'; };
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
