/*
 * Turns a foreign word list into entries for the user's dictionary, and writes a word list out as
 * tab-separated text. Reading picks an importer by file suffix or leading bytes and yields pairs
 * in the file's own order. The caller then settles which side is English and passes that choice to
 * the preview, which cleans both sides and sorts the pairs into new, known, repeated and refused.
 * Refusals from the reader and from the preview end up in one bounded list, put back into file
 * order when it is read.
 */
#include "import/wordimport.h"

#include "import/dictdformat.h"
#include "import/importsupport.h"
#include "text/cp1251.h"
#include "text/error.h"
#include "words/dictionarytools.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <cerrno>

namespace wm::wordimport {
namespace {

Expected<QByteArray, ReadFailure> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Saved at once, because a later library call may overwrite errno before the message is
        // built.
        const int systemErrno = errno;
        return ReadFailure{ReadFailure::FileError, ioError(ioCodeOf(file, systemErrno)).message, 0};
    }
    // Checked before readAll, so an oversized file is never loaded; exactly MaxFileSize bytes
    // still passes.
    if (file.size() > MaxFileSize)
        return ReadFailure{ReadFailure::TooBig, {}, 0};
    QByteArray content = file.readAll();
    // readAll has no way to report failure, so a read that broke off partway shows only in
    // error().
    if (file.error() != QFileDevice::NoError) {
        const int systemErrno = errno;
        return ReadFailure{ReadFailure::FileError, ioError(ioCodeOf(file, systemErrno)).message, 0};
    }
    return content;
}

// The base name of a dictd dictionary named by one of its files, or empty.
QString dictdBaseOf(const QString& path)
{
    for (const QString& suffix :
         {QStringLiteral(".index"), QStringLiteral(".dict.dz"), QStringLiteral(".dict")}) {
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path.chopped(suffix.size());
    }
    return {};
}

// Whichever of the dictionary's files was named, both are looked up again from the base.
// Compressed data wins over plain; when neither is there, dataPath ends as the .dict name, and
// that is the one reported.
ImportResult readDictd(const QString& base, const Progress& progress)
{
    const QString indexPath = base + QStringLiteral(".index");
    QString dataPath = base + QStringLiteral(".dict.dz");
    if (!QFileInfo(dataPath).isFile())
        dataPath = base + QStringLiteral(".dict");
    // Both files are looked for before either is read, so an absent one gives MissingPartner with
    // its name rather than a general file error.
    for (const QString& path : {indexPath, dataPath}) {
        if (!QFileInfo(path).isFile())
            return ReadFailure{ReadFailure::MissingPartner, QFileInfo(path).fileName(), 0};
    }
    const auto index = readWholeFile(indexPath);
    if (!index)
        return index.error();
    const auto data = readWholeFile(dataPath);
    if (!data)
        return data.error();
    auto words = importDictd(*index, *data, progress);
    // importDictd sees bytes without a path, so the data file's name is put into the failure here.
    if (!words && (words.error().kind == ReadFailure::BrokenCompression ||
                   words.error().kind == ReadFailure::ExpandsTooMuch))
        return ReadFailure{words.error().kind, QFileInfo(dataPath).fileName(), 0};
    return words;
}

// True when the content begins like XML, in UTF-8 or UTF-16.
bool looksLikeXml(QByteArrayView bytes)
{
    // The explicit length 4 is needed because the big-endian "<" starts with a NUL byte, which
    // would otherwise end the literal.
    if (bytes.startsWith("\xFF\xFE<") || bytes.startsWith(QByteArrayView("\xFE\xFF\0<", 4)))
        return true;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // The uchar cast keeps bytes from 0x80 up from turning negative where char is signed. Content
    // that is empty or all white space reaches end() and is not XML.
    const auto first = std::find_if(bytes.begin(), bytes.end(),
                                    [](char ch) { return !QChar::isSpace(uchar(ch)); });
    return first != bytes.end() && *first == '<';
}

// Each line of an export is one field, a tab and the other field.
QByteArray exportField(const QString& field)
{
    const bool quoted = field.startsWith(u'"') || field.contains(u'\t') || field.contains(u'\n') ||
                        field.contains(u'\r');
    if (!quoted)
        return field.toUtf8();
    // Inner quotes are doubled, then the whole is wrapped: `"a" b` becomes `"""a"" b"`. A quote
    // further inside, as in `5" disk`, needs no quoting by itself.
    QString doubled = field;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return '"' + doubled.toUtf8() + '"';
}

// Dictionaries such as FreeDict write "ack‐ack" with the typographic hyphen
// U+2010 (or the non-breaking U+2011), which Windows-1251 lacks: as the plain
// hyphen it looks the same and the word is kept instead of refused.
QString withPlainHyphens(QString side)
{
    return side.replace(QChar(0x2010), u'-').replace(QChar(0x2011), u'-');
}

// The labels that begin a note about a word rather than its translation.
const std::array<QStringView, 20> NoteBeginnings{u"в сложных словах",
                                                 u"в составе",
                                                 u"в сочетани",
                                                 u"употр.",
                                                 u"употребляется",
                                                 u"см.",
                                                 u"ср.",
                                                 u"сокр.",
                                                 u"сокращение от",
                                                 u"мн. ч",
                                                 u"мн.ч",
                                                 u"ед. ч",
                                                 u"ед.ч",
                                                 u"прош. вр",
                                                 u"прош.вр",
                                                 u"прич.",
                                                 u"означает",
                                                 u"обозначает",
                                                 u"указывает на",
                                                 u"образует"};
// The space in " от" keeps ordinary words such as "кот" from matching. Labels in both tables must
// be lower case, since they are compared with lower-cased text.
const std::array<QStringView, 4> NoteEndings{u":", u"означает", u" от", u"обозначает"};

} // namespace

ImportResult readWordFile(const QString& path, const Progress& progress)
{
    if (const QString base = dictdBaseOf(path); !base.isEmpty())
        return readDictd(base, progress);
    const auto content = readWholeFile(path);
    if (!content)
        return content.error();
    if (looksLikeXml(*content))
        return importKvtml(*content, progress);
    return importText(*content, progress);
}

// Without named languages the pairs vote, and a pair with Cyrillic on both sides or neither has no
// vote. For "cat/кот", "USB/USB" and "дом/house" the count is 1 to 1, so English is taken as
// first; an empty list gives the same answer.
bool firstIsEnglish(const ImportedWords& words)
{
    if (words.firstIsEnglish)
        return *words.firstIsEnglish;
    qsizetype firstRussian = 0;
    qsizetype secondRussian = 0;
    for (const SourcePair& pair : words.pairs) {
        const bool first = support::hasCyrillic(pair.first);
        const bool second = support::hasCyrillic(pair.second);
        firstRussian += first && !second ? 1 : 0;
        secondRussian += second && !first ? 1 : 0;
    }
    return firstRussian <= secondRussian;
}

// The checks run in order and the first that fails is the reason shown. A bar is refused on the
// Russian side alone, because an entry is split at its first bar.
std::optional<Refusal> entryRefusal(const QString& russian, const QString& english)
{
    if (russian.isEmpty() || english.isEmpty())
        return Refusal::EmptySide;
    if (russian.size() > MaxSideLength || english.size() > MaxSideLength)
        return Refusal::TooLong;
    if (hasControlCharacter(russian) || hasControlCharacter(english))
        return Refusal::ControlCharacter;
    if (splitsEntry(russian))
        return Refusal::SeparatorInWord;
    if (!cp1251::canEncode(russian) || !cp1251::canEncode(english))
        return Refusal::NotInCoding;
    return std::nullopt;
}

std::optional<Refusal> fragmentRefusal(const QString& russian, const QString& english)
{
    const auto isMark = [](QChar ch) {
        return ch == u'-' || ch == u'\'' || ch == QChar(0x2019) || ch == QChar(0x2018);
    };
    // The empty test must come first, as front() and back() need a character. At the end only a
    // hyphen counts, so "dogs'" passes while "anti-" and "'cello" do not.
    if (!english.isEmpty() && (isMark(english.front()) || english.back() == u'-'))
        return Refusal::Fragment;
    const QString lower = russian.toLower();
    const auto begins = [&lower](QStringView label) { return lower.startsWith(label); };
    const auto ends = [&lower](QStringView label) { return lower.endsWith(label); };
    if (std::any_of(NoteBeginnings.begin(), NoteBeginnings.end(), begins) ||
        std::any_of(NoteEndings.begin(), NoteEndings.end(), ends))
        return Refusal::Note;
    return std::nullopt;
}

QString withoutAccents(const QString& side)
{
    if (cp1251::canEncode(side))
        return side;
    QString plain;
    plain.reserve(side.size());
    for (const QChar ch : side) {
        const QString letter(ch);
        if (!ch.isLetter() || cp1251::canEncode(letter)) {
            plain += ch;
            continue;
        }
        // Decomposition splits "é" into "e" and a combining mark, and dropping the mark leaves
        // "e". A letter with no such decomposition, such as "ø", comes through unchanged and is
        // refused later by entryRefusal.
        QString base = letter.normalized(QString::NormalizationForm_D);
        base.removeIf([](QChar part) { return part.category() == QChar::Mark_NonSpacing; });
        plain += base.size() == 1 && support::hasLatin(base) ? base : letter;
    }
    return plain;
}

std::optional<ImportPreview> previewImport(const ImportedWords& words, bool englishFirst,
                                           const WordList& dictionaries, const Progress& progress,
                                           bool takeFragments)
{
    const TranslationSet present(dictionaries);
    QSet<QByteArray> earlier; // the keys of the file's translations so far
    ImportPreview preview;
    // The reader's refusals go in first; those added below start again from the top of the file,
    // and RefusedLines merges the two runs.
    preview.refused = words.refused;
    support::ProgressSteps steps(progress, qint64(words.pairs.size()));
    for (const SourcePair& pair : words.pairs) {
        // The index comes from the pair's address, so the loop must go by reference over
        // words.pairs itself.
        if (!steps.step(qint64(&pair - words.pairs.data())))
            return std::nullopt;
        const QString givenEnglish =
            withPlainHyphens(trimmedInput(englishFirst ? pair.first : pair.second));
        const QString givenRussian =
            withPlainHyphens(trimmedInput(englishFirst ? pair.second : pair.first));
        const QString english = withoutAccents(givenEnglish);
        const QString russian = withoutAccents(givenRussian);
        // The cleaned sides are checked, so a word is not refused for an accent or hyphen that has
        // already been replaced.
        auto refusal = entryRefusal(russian, english);
        if (!refusal && !takeFragments)
            refusal = fragmentRefusal(russian, english);
        if (refusal) {
            // Shows the sides as the file has them, in its order and before any cleaning, so the
            // user can find the line.
            const QString shown =
                support::shownText(QString(pair.first + QStringLiteral(" / ") + pair.second));
            QString character;
            if (*refusal == Refusal::NotInCoding)
                character = unencodableCharacter(russian).value_or(
                    unencodableCharacter(english).value_or(QString()));
            preview.refused.push_back({pair.line, shown, *refusal, character});
            continue;
        }
        // The English side alone identifies an entry: after "кот / cat", a pair "кошка / cat"
        // counts as repeated. Accents are gone by now, so "café" and "cafe" share a key.
        const QByteArray key = TranslationSet::keyOf(english);
        if (present.contains(key)) {
            ++preview.alreadyPresent;
            continue;
        }
        if (earlier.contains(key)) {
            ++preview.repeated;
            continue;
        }
        earlier.insert(key);
        // The given sides already have plain hyphens, so a replaced hyphen is not counted as a
        // dropped accent.
        if (english != givenEnglish || russian != givenRussian) {
            if (preview.accentsDropped++ == 0)
                preview.accentExample = (english != givenEnglish ? givenEnglish : givenRussian) +
                                        QStringLiteral(" → ") +
                                        (english != givenEnglish ? english : russian);
        }
        preview.fresh.push_back({russian, english});
    }
    return preview;
}

void RefusedLines::push_back(RefusedLine line)
{
    ++m_count;
    // Skipping is right only while the list is in order, since only then is back() the greatest
    // line kept. The count above still includes the skipped line.
    if (m_inOrder && m_lines.size() >= Kept && line.line >= m_lines.back().line)
        return; // after every line kept: never shown
    m_inOrder = m_inOrder && (m_lines.empty() || m_lines.back().line <= line.line);
    m_lines.push_back(std::move(line));
    // Letting the list grow to twice Kept before cutting spreads the cost of sorting over many
    // additions and still bounds memory.
    if (m_lines.size() >= 2 * Kept)
        keepFirst();
}

// Although const, this may sort and cut the list. The reference should not be held across a
// push_back, which can move or remove elements.
const std::vector<RefusedLine>& RefusedLines::lines() const
{
    keepFirst();
    return m_lines;
}

void RefusedLines::keepFirst() const
{
    // Sorting must come before the cut, or early lines added late would be lost. A stable sort
    // keeps refusals of the same line in the order given.
    if (!m_inOrder)
        std::stable_sort(
            m_lines.begin(), m_lines.end(),
            [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
    m_inOrder = true;
    if (m_lines.size() > Kept)
        m_lines.resize(Kept);
}

QByteArray exportText(const WordList& words)
{
    QByteArray text = "\xEF\xBB\xBF" + ExportHeader.toUtf8() + "\r\n";
    // An estimate to save reallocations, as a Cyrillic letter takes two bytes in UTF-8; the text
    // can still grow past it.
    text.reserve(words.bytes().size() * 2);
    for (qsizetype position = 0; position < words.count(); ++position) {
        const QString entry = words.entry(position);
        // The first bar divides the entry: "кот|cat|tom" gives "кот" and "cat|tom". An entry
        // without a bar is exported as Russian with an empty English field.
        const qsizetype bar = entry.indexOf(u'|');
        const QString russian = bar < 0 ? entry : entry.first(bar);
        const QString english = bar < 0 ? QString() : entry.sliced(bar + 1);
        // The sides swap places here, since entries hold Russian first while ExportHeader promises
        // English first.
        text += exportField(english) + '\t' + exportField(russian) + "\r\n";
    }
    return text;
}

} // namespace wm::wordimport
