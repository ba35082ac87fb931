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

#include <zlib.h>

#include <cstdio>
#include <limits>
#include <optional>

namespace {

void printError(const QString& message)
{
    std::fprintf(stderr, "freedict2wordmill: %s\n", qPrintable(message));
}

// The whole content of `path`, or an empty optional after reporting why not.
std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        printError(QStringLiteral("cannot read %1: no such file").arg(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        printError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return content;
}

bool isGzip(const QByteArray& data)
{
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f
           && static_cast<unsigned char>(data[1]) == 0x8b;
}

// Inflates gzip data (a dictzip file is one gzip member; further members that
// follow are inflated too). An empty optional when the data is damaged.
std::optional<QByteArray> gunzip(const QByteArray& data)
{
    if (data.size() > qsizetype(std::numeric_limits<uInt>::max()))
        return std::nullopt;

    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;

    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());

    QByteArray output;
    constexpr qsizetype Chunk = 1 << 16;
    bool ok = true;
    while (true) {
        const qsizetype used = output.size();
        output.resize(used + Chunk);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + used);
        stream.avail_out = static_cast<uInt>(Chunk);
        const int result = inflate(&stream, Z_NO_FLUSH);
        output.resize(used + (Chunk - qsizetype(stream.avail_out)));
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0)
                break;
            if (inflateReset(&stream) != Z_OK) {
                ok = false;
                break;
            }
            continue;
        }
        if (result != Z_OK) {
            ok = false;
            break;
        }
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            ok = false; // the data ends inside a member
            break;
        }
    }
    inflateEnd(&stream);
    if (!ok)
        return std::nullopt;
    return output;
}

// A number of the index: dictd's base64 digits, most significant first.
std::optional<qint64> dictdNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (QChar ch : digits) {
        const char16_t c = ch.unicode();
        int digit;
        if (c >= u'A' && c <= u'Z')
            digit = c - u'A';
        else if (c >= u'a' && c <= u'z')
            digit = 26 + (c - u'a');
        else if (c >= u'0' && c <= u'9')
            digit = 52 + (c - u'0');
        else if (c == u'+')
            digit = 62;
        else if (c == u'/')
            digit = 63;
        else
            return std::nullopt;
        value = value * 64 + digit;
    }
    return value;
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

// The headword as its article's first line writes it, without the
// pronunciation "/.../" at the end.
QString headwordOf(QStringView headwordLine)
{
    QStringView line = headwordLine.trimmed();
    if (line.endsWith(u'/')) {
        const qsizetype open = line.lastIndexOf(u'/', line.size() - 2);
        if (open > 0)
            line = line.first(open);
    }
    return line.trimmed().toString();
}

// The first sense of an article: the line after the headword line, without
// the "1. " of numbered senses.
QString firstSenseOf(QStringView senseLine)
{
    QStringView sense = senseLine.trimmed();
    qsizetype digits = 0;
    while (digits < sense.size() && sense[digits].isDigit())
        ++digits;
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

struct Counts {
    int written = 0;
    int badIndexLine = 0;
    int outsideData = 0;
    int emptySide = 0;
    int separatorOrBreak = 0;
    int notWindows1251 = 0;
    int duplicate = 0;

    int leftOut() const
    {
        return badIndexLine + outsideData + emptySide + separatorOrBreak + notWindows1251
               + duplicate;
    }
};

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
    if (arguments.size() != 4) {
        std::fprintf(stderr,
                     "usage: freedict2wordmill <dictd .index file> <dictd .dict.dz or .dict file> "
                     "<output main.txt>\n");
        return 2;
    }
    const QString indexPath = arguments[1];
    const QString dataPath = arguments[2];
    const QString outputPath = arguments[3];

    const auto index = readWholeFile(indexPath);
    if (!index)
        return 1;
    auto data = readWholeFile(dataPath);
    if (!data)
        return 1;
    if (isGzip(*data)) {
        data = gunzip(*data);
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
        const QString line = rawLine.endsWith(u'\r') ? rawLine.chopped(1) : rawLine;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 3) {
            ++counts.badIndexLine;
            continue;
        }
        if (fields[0].startsWith(QLatin1String("00database"))
            || fields[0].startsWith(QLatin1String("00-database")))
            continue;
        const auto offset = dictdNumber(fields[1]);
        const auto length = dictdNumber(fields[2]);
        if (!offset || !length) {
            ++counts.badIndexLine;
            continue;
        }
        if (*offset + *length > data->size()) {
            ++counts.outsideData;
            continue;
        }

        const QString article =
            QString::fromUtf8(QByteArrayView(*data).sliced(*offset, *length));
        const QStringList articleLines = article.split(u'\n');
        QString english = headwordOf(articleLines.value(0));
        if (english.isEmpty())
            english = fields[0].trimmed();
        english = mended(english);
        const QString russian = mended(firstSenseOf(articleLines.value(1)));

        if (english.isEmpty() || russian.isEmpty()) {
            ++counts.emptySide;
            continue;
        }
        if (english.contains(u'|') || russian.contains(u'|') || holdsControlCharacter(english)
            || holdsControlCharacter(russian)) {
            ++counts.separatorOrBreak;
            continue;
        }
        if (!wm::cp1251::canEncode(english) || !wm::cp1251::canEncode(russian)) {
            ++counts.notWindows1251;
            continue;
        }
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
