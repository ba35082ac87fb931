// freedict2wordmill: turns a dictd dictionary (FreeDict English-Russian) into
// the game's main dictionary, a coded one-line file of "russian|english"
// entries.
//
//   freedict2wordmill <dictd .index file> <dictd .dict.dz or .dict file> <output main.txt>
//
// Every headword of the index gives one entry: the first sense of its article
// on the Russian side, the headword as the article writes it (without the
// pronunciation) on the English side.

#include "cp1251.h"
#include "dictd.h"
#include "textfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <limits>
#include <optional>

namespace {

void printError(const QString& message)
{
    // Errors go to stderr, while the closing summary goes to stdout, so the two can be redirected
    // apart.
    std::fprintf(stderr, "freedict2wordmill: %s\n", qPrintable(message));
}

// The whole content of `path`, or an empty optional after reporting why not.
std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    // A folder fails this test too and gets the same message as a missing path.
    if (!QFileInfo(path).isFile()) {
        printError(QStringLiteral("cannot read %1: no such file").arg(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray content = file.readAll();
    // readAll() reports no failure itself: an empty or shortened result looks like a small file.
    // Only error() tells the two apart.
    if (file.error() != QFileDevice::NoError) {
        printError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return content;
}

// Characters Windows-1251 lacks that have an obvious stand-in.
QString mended(QString text)
{
    for (QChar& ch : text) {
        switch (ch.unicode()) {
        case 0x2010: // hyphen
        case 0x2011: // non-breaking hyphen
        case 0x2012: // figure dash
            ch = u'-';
            break;
        case 0x00A0: // no-break space
            ch = u' ';
            break;
        default:
            break;
        }
    }
    return text.trimmed();
}

// The first sense of an article: the line after the headword line, without
// the "1. " of numbered senses.
QString firstSenseOf(QStringView senseLine)
{
    QStringView sense = senseLine.trimmed();
    qsizetype digits = 0;
    while (digits < sense.size() && sense[digits].isDigit())
        ++digits;
    // "1. дом" has one digit followed by ". ", so three characters go and "дом" stays. "2 раза"
    // keeps its number, as no point follows the digit.
    if (digits > 0 && sense.sliced(digits).startsWith(u". "))
        sense = sense.sliced(digits + 2);
    return sense.trimmed().toString();
}

// Line breaks, tabs and other control characters do not belong in an entry.
bool holdsControlCharacter(QStringView text)
{
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return true;
    }
    return false;
}

// A headword line raises exactly one of these counters, so written + leftOut() is the number of
// such lines. Blank lines and database entries are not counted.
struct Counts {
    int written = 0;
    int badIndexLine = 0;
    int outsideData = 0;
    int emptySide = 0;
    int separatorOrBreak = 0;
    int notWindows1251 = 0;
    int duplicate = 0;

    // A new reason for leaving entries out must be added both here and in summaryOf(), or the
    // total and the listed reasons no longer agree.
    int leftOut() const
    {
        return badIndexLine + outsideData + emptySide + separatorOrBreak + notWindows1251
               + duplicate;
    }
};

// With 5 written, 1 empty side and 2 duplicates the text ends "3 left out (1 with an empty side, 2
// repeating a headword)".
QString summaryOf(const Counts& counts, const QString& outputPath)
{
    QStringList reasons;
    const auto add = [&reasons](int count, const char* why) {
        if (count > 0)
            reasons << QStringLiteral("%1 %2").arg(count).arg(QLatin1String(why));
    };
    add(counts.notWindows1251, "not Windows-1251");
    add(counts.emptySide, "with an empty side");
    add(counts.separatorOrBreak, "holding \"|\" or a control character");
    add(counts.duplicate, "repeating a headword");
    add(counts.outsideData, "pointing outside the data");
    add(counts.badIndexLine, "unreadable index lines");
    QString summary = QStringLiteral("%1 entries written to %2; %3 left out")
                          .arg(counts.written)
                          .arg(outputPath)
                          .arg(counts.leftOut());
    if (!reasons.isEmpty())
        summary += QStringLiteral(" (%1)").arg(reasons.join(QStringLiteral(", ")));
    return summary;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program name counts as the first argument, so three paths make four.
    if (arguments.size() != 4) {
        std::fprintf(stderr,
                     "usage: freedict2wordmill <dictd .index file> <dictd .dict.dz or .dict file> "
                     "<output main.txt>\n");
        // Exit code 2 means wrong usage and 1 a failed read or write. Left-out entries still end
        // with 0.
        return 2;
    }
    const QString indexPath = arguments[1];
    const QString dataPath = arguments[2];
    const QString outputPath = arguments[3];

    // Both inputs are read in full before the output is touched, so unreadable input leaves an
    // existing output file as it was.
    const auto index = readWholeFile(indexPath);
    if (!index)
        return 1;
    auto data = readWholeFile(dataPath);
    if (!data)
        return 1;
    // The content decides, not the file name. Index offsets count uncompressed bytes, so inflating
    // has to come before any slicing.
    if (wm::dictd::isCompressed(*data)) {
        data = wm::dictd::inflated(*data, std::numeric_limits<qint64>::max());
        if (!data) {
            printError(QStringLiteral("cannot read %1: damaged compressed data").arg(dataPath));
            return 1;
        }
    }

    Counts counts;
    QString plainText;
    QSet<QString> englishSeen;

    const QStringList indexLines = QString::fromUtf8(*index).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& rawLine : indexLines) {
        // With Windows line ends the "\r" would otherwise cling to the last field, which is the
        // length when there are three. A line holding just "\r" becomes empty and is skipped
        // below.
        const QString line = rawLine.endsWith(u'\r') ? rawLine.chopped(1) : rawLine;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(u'\t');
        // Headword, offset and length are needed; further fields are ignored.
        if (fields.size() < 3) {
            ++counts.badIndexLine;
            continue;
        }
        if (wm::dictd::isDatabaseEntry(fields[0]))
            continue;
        const auto offset = wm::dictd::indexNumber(fields[1]);
        const auto length = wm::dictd::indexNumber(fields[2]);
        if (!offset || !length) {
            ++counts.badIndexLine;
            continue;
        }
        // sliced() requires a range inside the array, so this test must come first. In 100 bytes
        // of data, offset 90 with length 10 just fits.
        if (*offset + *length > data->size()) {
            ++counts.outsideData;
            continue;
        }

        // Offset and length count bytes, and a Cyrillic letter takes two in UTF-8, so the bytes
        // are cut out before they are decoded.
        const QString article =
            QString::fromUtf8(QByteArrayView(*data).sliced(*offset, *length));
        const QStringList articleLines = article.split(u'\n');
        // value() gives an empty string for a missing line, so an article without a sense line
        // ends up counted under emptySide.
        QString english = wm::dictd::headwordOf(articleLines.value(0));
        if (english.isEmpty())
            english = fields[0].trimmed();
        // Mending comes before the checks, so they and the duplicate test see the text exactly as
        // it would be written.
        english = mended(english);
        const QString russian = mended(firstSenseOf(articleLines.value(1)));

        if (english.isEmpty() || russian.isEmpty()) {
            ++counts.emptySide;
            continue;
        }
        // "|" divides the two sides of an entry and a line break ends it, so neither may occur
        // within a side.
        if (english.contains(u'|') || russian.contains(u'|') || holdsControlCharacter(english)
            || holdsControlCharacter(russian)) {
            ++counts.separatorOrBreak;
            continue;
        }
        if (!wm::cp1251::canEncode(english) || !wm::cp1251::canEncode(russian)) {
            ++counts.notWindows1251;
            continue;
        }
        // This test stands last so that only accepted headwords are remembered: if the first
        // article of a word is rejected, a later one can still supply the entry. Case matters, so
        // "March" and "march" are both kept.
        if (englishSeen.contains(english)) {
            ++counts.duplicate;
            continue;
        }
        englishSeen.insert(english);

        plainText += russian;
        plainText += u'|';
        plainText += english;
        plainText += QLatin1String("\r\n");
        ++counts.written;
    }

    // For a bare file name this is the current folder. mkpath() also succeeds when the folder
    // already exists.
    const QString outputFolder = QFileInfo(outputPath).absolutePath();
    if (!QDir().mkpath(outputFolder)) {
        printError(QStringLiteral("cannot create the folder %1").arg(outputFolder));
        return 1;
    }
    if (const auto failure = wm::writeCodedFile(outputPath, plainText)) {
        printError(QStringLiteral("cannot write %1: %2").arg(outputPath, failure->message));
        return 1;
    }

    std::printf("%s\n", qPrintable(summaryOf(counts, outputPath)));
    return 0;
}
