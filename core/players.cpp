/*
 * Reads the players file into text with uniform CR LF line breaks, first creating an empty file
 * where none exists, so that a first start reads as no players.
 */
#include "players.h"

#include "textfile.h"

#include <QFile>

namespace wm {

QString withCrLfLineBreaks(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            result.append(u"\r\n");
            // CR LF counts as one break: "a\r\n\nb" gives two breaks, not three.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result.append(ch);
        }
    }
    return result;
}

Expected<QString> loadPlayersText(const QString& fileName)
{
    if (!QFile::exists(fileName)) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) {
            // Saved at once, before another call can overwrite errno.
            const int systemErrno = errno;
            return ioError(ioCodeOf(file, systemErrno));
        }
    }
    const auto text = readCodedFile(fileName);
    if (!text)
        return text.error();
    return withCrLfLineBreaks(*text);
}

} // namespace wm
