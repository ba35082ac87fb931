#include "text/spokentext.h"

namespace wm {
namespace {

// Line breaks, tabs and the other controls end up as spaces; invisible
// format characters (bidirectional overrides, zero-width joiners) and broken
// surrogates are dropped, as a synthesizer would stumble on them.
QString plainLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    bool space = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (space && !line.isEmpty())
                line += u' ';
            space = false;
            line += c;
            line += text[++i];
            continue;
        }
        if (c.isSurrogate() || c.category() == QChar::Other_Format ||
            c.category() == QChar::Other_NotAssigned)
            continue;
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            space = true;
            continue;
        }
        if (space && !line.isEmpty())
            line += u' ';
        space = false;
        line += c;
    }
    return line;
}

} // namespace

QString spokenText(const QString& text, qsizetype limit)
{
    const QString line = plainLine(text);
    if (line.size() <= limit)
        return line;
    qsizetype cut = line.lastIndexOf(u' ', limit);
    if (cut <= limit / 2)
        cut = limit;
    if (line[cut - 1].isHighSurrogate())
        --cut;
    return line.left(cut).trimmed() + u'…';
}

} // namespace wm
