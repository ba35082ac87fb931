/*
 * Reads a word table all or nothing and writes one back in the same form. Reading checks the first
 * line against the heading and passes each later one to addLine; the first bad line ends it with
 * an error, and nothing gathered so far is returned. Writing sorts the words, so equal tables give
 * equal bytes, but checks nothing: the caller must pass words and texts addLine would accept.
 */
#include "words/wordtable.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace wm {
namespace {

Error damaged(const QString& path, qsizetype lineNumber)
{
    return {QStringLiteral("Файл %1 повреждён (строка %2), его сведения не показываются")
                .arg(path)
                .arg(lineNumber)};
}

// A table line: a word without blanks or tabs, a tab, a text without tabs.
bool addLine(WordTable& table, QStringView line)
{
    const qsizetype tab = line.indexOf(u'\t');
    // No tab gives -1 and an empty word 0; a tab in the last place leaves an empty text.
    if (tab <= 0 || tab == line.size() - 1 || line.indexOf(u'\t', tab + 1) >= 0)
        return false;
    const QStringView word = line.first(tab);
    if (word.contains(u' ') || word.toString() != word.toString().toLower())
        return false;
    // A word met twice keeps its later text.
    table.insert(word.toString(), line.sliced(tab + 1).toString());
    return true;
}

} // namespace

Expected<WordTable> readWordTable(const QString& path, const QString& heading)
{
    QFile file(path);
    if (!file.exists())
        return WordTable();
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxWordTableBytes)
        return damaged(path, 1);
    const QList<QByteArray> lines = file.readAll().split('\n');
    WordTable table;
    table.reserve(lines.size());
    for (qsizetype number = 0; number < lines.size(); ++number) {
        QByteArray bytes = lines[number];
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.isEmpty() && number == lines.size() - 1)
            break; // the end of the last line
        // Made anew for each line, so no error carries over; stateless, so a character cut off at
        // the line's end is an error.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = utf8.decode(bytes);
        const bool good =
            !utf8.hasError() && (number == 0 ? line == heading : addLine(table, line));
        if (!good)
            return damaged(path, number + 1);
    }
    // An empty file splits into one empty line, which the loop takes for the end before comparing
    // the heading.
    if (lines.front().isEmpty())
        return damaged(path, 1);
    return table;
}

QByteArray wordTableText(const WordTable& table, const QString& heading)
{
    QStringList words = table.keys();
    std::sort(words.begin(), words.end());
    QString text = heading + u'\n';
    for (const QString& word : words)
        text += word + u'\t' + table.value(word) + u'\n';
    return text.toUtf8();
}

} // namespace wm
