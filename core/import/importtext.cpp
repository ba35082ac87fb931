// Word lists as plain text: delimited columns (tab, semicolon, comma, with
// quoted fields), "word — перевод" lines, and the notes text of flashcard
// programs, whose "#key:value" lines on top say how to read the rest.

#include "import/importsupport.h"

#include "text/cp1251.h"
#include "words/dictionarytools.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <tuple>
#include <variant>

namespace wm::wordimport {
namespace {

using support::hasCyrillic;

struct DecodedText {
    QString text;
    Encoding encoding;
};

// The text of `bytes` in the encoding it shows: a byte order mark, else UTF-8
// when the bytes are valid UTF-8, else Windows-1251. Empty for binary data.
std::optional<DecodedText> decodeText(QByteArrayView bytes)
{
    DecodedText decoded;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        decoded = {QString::fromUtf8(bytes.sliced(3)), Encoding::Utf8Bom};
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        decoded = {utf16.decode(bytes.sliced(2)), Encoding::Utf16Bom};
    } else {
        if (bytes.contains('\0'))
            return std::nullopt;
        QStringDecoder utf8(QStringConverter::Utf8);
        QString text = utf8.decode(bytes);
        decoded = utf8.hasError() ? DecodedText{cp1251::decode(bytes), Encoding::Windows1251}
                                  : DecodedText{std::move(text), Encoding::Utf8};
    }
    if (decoded.text.contains(QChar(0)))
        return std::nullopt;
    return decoded;
}

bool isLineEnd(QChar ch)
{
    return ch == u'\n' || ch == u'\r';
}

// Reads lines and records of delimited fields, counting lines as it goes.
class RecordReader {
  public:
    explicit RecordReader(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_position >= m_text.size(); }
    qsizetype position() const { return m_position; }
    // The line the next record begins on, from 1.
    qint64 line() const { return m_line; }
    // The last line or record as the file writes it, without its line end.
    QStringView lastText() const { return m_text.sliced(m_start, m_end - m_start); }

    QStringView nextLine()
    {
        m_start = m_position;
        while (m_position < m_text.size() && !isLineEnd(m_text[m_position]))
            ++m_position;
        m_end = m_position;
        skipLineEnd();
        return lastText();
    }

    // The next record's fields. A field that begins with a quote runs to its
    // closing quote, across line ends too, and "" in it stands for a quote;
    // whatever follows the closing quote up to the separator joins the field.
    // A quote that is never closed is read as a plain character. Fields past
    // the first `wanted` are read over and not kept, only counted, and
    // extraFields() gives them as the file writes them: a line of millions
    // of separators costs no memory.
    void nextRecord(QChar separator, qsizetype wanted, QStringList& fields)
    {
        fields.clear();
        m_start = m_position;
        m_fieldCount = 0;
        m_extraStart = -1;
        while (true) {
            if (++m_fieldCount == wanted + 1)
                m_extraStart = m_position;
            QString field;
            if (m_position < m_text.size() && m_text[m_position] == u'"' &&
                m_position < m_noClosingQuoteFrom)
                readQuoted(field);
            const qsizetype plainStart = m_position;
            while (m_position < m_text.size() && m_text[m_position] != separator &&
                   !isLineEnd(m_text[m_position]))
                ++m_position;
            field += m_text.sliced(plainStart, m_position - plainStart);
            if (fields.size() < wanted)
                fields << field;
            if (m_position < m_text.size() && m_text[m_position] == separator) {
                ++m_position;
                continue;
            }
            m_end = m_position;
            skipLineEnd();
            return;
        }
    }

    // How many fields the last record has.
    qsizetype fieldCount() const { return m_fieldCount; }
    // The fields of the last record past those kept, with their separators
    // and quotes; empty when there are none.
    QStringView extraFields() const
    {
        return m_extraStart < 0 ? QStringView() : m_text.sliced(m_extraStart, m_end - m_extraStart);
    }

  private:
    void skipLineEnd()
    {
        if (m_position >= m_text.size())
            return;
        const bool crLf = m_text[m_position] == u'\r' && m_position + 1 < m_text.size() &&
                          m_text[m_position + 1] == u'\n';
        m_position += crLf ? 2 : 1;
        ++m_line;
    }

    // Reads a quoted field's content into `field` and steps past its closing
    // quote; when there is none, leaves the position alone.
    void readQuoted(QString& field)
    {
        qint64 lines = 0;
        for (qsizetype i = m_position + 1; i < m_text.size(); ++i) {
            const QChar ch = m_text[i];
            if (ch == u'"') {
                if (i + 1 < m_text.size() && m_text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                    continue;
                }
                m_position = i + 1;
                m_line += lines;
                return;
            }
            if (ch == u'\n' || (ch == u'\r' && (i + 1 == m_text.size() || m_text[i + 1] != u'\n')))
                ++lines;
            field += ch;
        }
        // No quote closes this field, nor any later one: reading on from each
        // would cost the rest of the file every time.
        m_noClosingQuoteFrom = m_position;
        field.clear();
    }

    QStringView m_text;
    qsizetype m_position = 0;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    qint64 m_line = 1;
    qsizetype m_noClosingQuoteFrom = std::numeric_limits<qsizetype>::max();
    qsizetype m_fieldCount = 0;
    qsizetype m_extraStart = -1;
};

// Where a "word — перевод" line splits: at the first em dash, or else at the
// first en dash or hyphen with a blank on both sides. {end of the word, start
// of the translation}.
std::optional<std::pair<qsizetype, qsizetype>> dashSplit(QStringView line)
{
    if (const qsizetype dash = line.indexOf(u'—'); dash >= 0)
        return std::pair{dash, dash + 1};
    for (const QStringView spaced : {QStringView(u" – "), QStringView(u" - ")}) {
        if (const qsizetype at = line.indexOf(spaced); at >= 0)
            return std::pair{at, at + spaced.size()};
    }
    return std::nullopt;
}

// The way the lines of a file hold their pairs.
struct Layout {
    Format format = Format::DelimitedText;
    QChar separator;
};

// What the flashcard notes' "#key:value" lines on top say.
struct NoteHeaders {
    bool present = false;
    std::optional<QChar> separator;
    bool html = false;
    QList<int> metaColumns; // guid, note type, deck and tags: not word columns (from 0)
    QStringList columnNames;
};

const QStringList NoteHeaderKeys{
    QStringLiteral("separator"),   QStringLiteral("html"),
    QStringLiteral("tags"),        QStringLiteral("columns"),
    QStringLiteral("notetype"),    QStringLiteral("deck"),
    QStringLiteral("guid column"), QStringLiteral("notetype column"),
    QStringLiteral("deck column"), QStringLiteral("tags column"),
    QStringLiteral("if matches"),  QStringLiteral("match scope"),
};

using CharacterNames = std::array<std::pair<QStringView, QChar>, 6>;

// The character that `name` stands for in `names`.
std::optional<QChar> characterNamed(const CharacterNames& names, QStringView name,
                                    Qt::CaseSensitivity sensitivity)
{
    for (const auto& [known, character] : names) {
        if (name.compare(known, sensitivity) == 0)
            return character;
    }
    return std::nullopt;
}

std::optional<QChar> namedSeparator(QStringView value)
{
    static const CharacterNames names{{
        {u"tab", u'\t'},
        {u"comma", u','},
        {u"semicolon", u';'},
        {u"space", u' '},
        {u"pipe", u'|'},
        {u"colon", u':'},
    }};
    if (const auto separator = characterNamed(names, value, Qt::CaseInsensitive))
        return separator;
    if (value.size() == 1)
        return value.front();
    return std::nullopt;
}

// Reads the "#key:value" lines that begin the file, if its first line is one.
NoteHeaders readNoteHeaders(RecordReader& reader)
{
    NoteHeaders headers;
    RecordReader ahead = reader;
    while (!ahead.atEnd()) {
        const QStringView line = ahead.nextLine();
        const qsizetype colon = line.indexOf(u':');
        if (!line.startsWith(u'#') || colon < 0)
            break;
        const QString key = line.sliced(1, colon - 1).trimmed().toString().toLower();
        const QStringView value = line.sliced(colon + 1).trimmed();
        if (!NoteHeaderKeys.contains(key))
            break;
        headers.present = true;
        reader = ahead;
        if (key == u"separator")
            headers.separator = namedSeparator(value);
        else if (key == u"html")
            headers.html = value.compare(u"true", Qt::CaseInsensitive) == 0;
        else if (key == u"columns")
            headers.columnNames = value.toString().split(headers.separator.value_or(u'\t'));
        else if (key.endsWith(u" column") && value.toInt() > 0)
            headers.metaColumns << value.toInt() - 1;
    }
    return headers;
}

// The character of an HTML character reference ("amp", "#233", "#xE9").
std::optional<QChar> referencedCharacter(QStringView name)
{
    static const CharacterNames entities{{
        {u"nbsp", u' '},
        {u"amp", u'&'},
        {u"lt", u'<'},
        {u"gt", u'>'},
        {u"quot", u'"'},
        {u"apos", u'\''},
    }};
    if (name.size() < 2 || !name.startsWith(u'#'))
        return characterNamed(entities, name, Qt::CaseSensitive);
    bool ok = false;
    const bool hexadecimal = name[1] == u'x' || name[1] == u'X';
    const uint code = hexadecimal ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok, 10);
    if (!ok || code == 0 || code >= 0x10000 || QChar::isSurrogate(code))
        return std::nullopt;
    return QChar(char16_t(code));
}

// Plain text of an HTML field: tags out (a line break becomes a blank),
// character references decoded.
QString plainTextOfHtml(QStringView html)
{
    constexpr qsizetype LongestReference = 8; // "#x10FFFF"
    QString text;
    text.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar ch = html[i];
        if (ch == u'<') {
            const qsizetype close = html.indexOf(u'>', i);
            if (close < 0) {
                text += html.sliced(i);
                break;
            }
            const QStringView tag = html.sliced(i + 1, close - i - 1).trimmed();
            if (tag.startsWith(u"br", Qt::CaseInsensitive) ||
                tag.startsWith(u"/div", Qt::CaseInsensitive))
                text += u' ';
            i = close;
            continue;
        }
        // The search for the ";" ends close by, so that a field of many "&"
        // costs no more than one pass.
        const QStringView near =
            ch == u'&' ? html.sliced(i + 1, std::min(html.size() - i - 1, LongestReference + 1))
                       : QStringView();
        const qsizetype semicolon = near.indexOf(u';');
        const auto referenced =
            semicolon > 0 ? referencedCharacter(near.first(semicolon)) : std::nullopt;
        if (referenced) {
            text += *referenced;
            i += semicolon + 1;
        } else {
            text += ch;
        }
    }
    return text;
}

// Of a first pair, whether it names the two languages, and which is English.
std::optional<bool> namedLanguages(const SourcePair& pair)
{
    const auto first = support::namedLanguageIsEnglish(pair.first.trimmed());
    const auto second = support::namedLanguageIsEnglish(pair.second.trimmed());
    if (first && second && *first != *second)
        return first;
    return std::nullopt;
}

// How many sides of a pair are Cyrillic: a word list's pairs have one.
int cyrillicSides(const SourcePair& pair)
{
    return int(hasCyrillic(pair.first)) + int(hasCyrillic(pair.second));
}

// A first pair is a header row when it names the two languages, or when it
// has two sides, none or both of them Cyrillic, while most of the pairs
// after it have exactly one.
bool isHeaderRow(const std::vector<SourcePair>& pairs)
{
    if (pairs.size() < 2)
        return false;
    const SourcePair& first = pairs.front();
    if (namedLanguages(first))
        return true;
    if (cyrillicSides(first) == 1 || trimmedInput(first.first).isEmpty() ||
        trimmedInput(first.second).isEmpty())
        return false;
    constexpr std::size_t Sample = 200;
    const std::size_t sampled = std::min(pairs.size() - 1, Sample);
    std::size_t oneSided = 0;
    for (std::size_t i = 1; i <= sampled; ++i)
        oneSided += cyrillicSides(pairs[i]) == 1 ? 1 : 0;
    return oneSided * 5 >= sampled * 4;
}

// A field without the "[sound:cat.mp3]" marks of flashcard programs, which
// name a recording, not a word.
QString withoutSoundMarks(QString field)
{
    static const QString SoundMark = QStringLiteral("[sound:");
    for (qsizetype from = field.indexOf(SoundMark); from >= 0;
         from = field.indexOf(SoundMark, from)) {
        const qsizetype close = field.indexOf(u']', from);
        if (close < 0)
            break;
        field.remove(from, close - from + 1);
    }
    return field;
}

// Splits records into word pairs, one way of reading at a time.
class PairReader {
  public:
    // `columns`: how many columns the file has, once known.
    PairReader(Layout layout, const NoteHeaders& headers, qsizetype columns = 0)
        : m_layout(layout), m_headers(headers), m_columns(columns)
    {
    }

    // The next record's pair, or why it holds none; an empty optional for a
    // blank line.
    std::optional<std::variant<SourcePair, Refusal>> next(RecordReader& reader)
    {
        const qint64 line = reader.line();
        if (m_layout.format == Format::DashLines) {
            const QStringView text = reader.nextLine();
            if (text.trimmed().isEmpty())
                return std::nullopt;
            const auto split = dashSplit(text);
            if (!split)
                return Refusal::NoSeparator;
            return SourcePair{text.first(split->first).toString(),
                              text.sliced(split->second).toString(), line};
        }
        // The two word columns come before all but the meta columns.
        const qsizetype wanted = std::max<qsizetype>(2 + m_headers.metaColumns.size(),
                                                     std::min(m_columns, MaxKeptColumns));
        reader.nextRecord(m_layout.separator, wanted, m_fields);
        if (reader.lastText().trimmed().isEmpty())
            return std::nullopt;
        QStringList words;
        int lastWordColumn = -1;
        for (int column = 0; column < m_fields.size() && words.size() < 2; ++column) {
            if (!m_headers.metaColumns.contains(column)) {
                words << fieldText(m_fields[column]);
                lastWordColumn = column;
            }
        }
        if (words.size() < 2)
            return Refusal::NoSeparator;
        if (m_columns > 0 && reader.fieldCount() > m_columns) {
            const auto refusal = joinExtraFields(reader.extraFields(), lastWordColumn, words[1]);
            if (refusal)
                return *refusal;
        }
        return SourcePair{words[0], words[1], line};
    }

  private:
    static constexpr qsizetype MaxKeptColumns = 64;

    // A record with more fields than the file has columns, the `extra` ones
    // past them: a translation with the separator in it ("cat,кошка, кот")
    // when its word column is the last and the extra fields go on in its
    // letters; otherwise nothing tells which field is out of place. Empty
    // extra fields, as of a separator closing the line, change nothing.
    std::optional<Refusal> joinExtraFields(QStringView extra, int lastWordColumn,
                                           QString& translation) const
    {
        const QString rest = fieldText(extra);
        const bool blank = std::all_of(rest.begin(), rest.end(), [this](QChar ch) {
            return ch.isSpace() || ch == m_layout.separator;
        });
        if (blank)
            return std::nullopt;
        if (lastWordColumn != m_columns - 1 ||
            support::hasCyrillic(rest) != support::hasCyrillic(translation))
            return Refusal::ExtraFields;
        translation += m_layout.separator + rest;
        return std::nullopt;
    }

    QString fieldText(QStringView field) const
    {
        return withoutSoundMarks(m_headers.html ? plainTextOfHtml(field) : field.toString());
    }

    Layout m_layout;
    const NoteHeaders& m_headers;
    qsizetype m_columns;
    QStringList m_fields;
};

// How well a way of reading fits the first records: pairs with exactly one
// Cyrillic side count first, then pairs of any kind.
std::pair<int, int> fitOf(RecordReader reader, Layout layout, const NoteHeaders& headers)
{
    constexpr int SampleRecords = 500;
    PairReader pairs(layout, headers);
    int oneSided = 0;
    int any = 0;
    for (int record = 0; record < SampleRecords && !reader.atEnd(); ++record) {
        const auto read = pairs.next(reader);
        if (!read || !std::holds_alternative<SourcePair>(*read))
            continue;
        const auto& pair = std::get<SourcePair>(*read);
        if (trimmedInput(pair.first).isEmpty() || trimmedInput(pair.second).isEmpty())
            continue;
        ++any;
        oneSided += cyrillicSides(pair) == 1 ? 1 : 0;
    }
    return {oneSided, any};
}

// True when the first record read in `layout` names the two languages, as
// the header of an export does.
bool namesLanguages(RecordReader reader, Layout layout, const NoteHeaders& headers)
{
    PairReader pairs(layout, headers);
    const auto read = pairs.next(reader);
    return read && std::holds_alternative<SourcePair>(*read) &&
           namedLanguages(std::get<SourcePair>(*read));
}

// The way of reading the lines from `reader` on. Flashcard notes that name
// their separator are read with it, and a header row that names the two
// languages tells it too; otherwise the best fitting way, ties going to the
// earlier of tab, semicolon, dash lines, comma.
std::optional<Layout> detectLayout(const RecordReader& reader, const NoteHeaders& headers)
{
    if (headers.separator)
        return Layout{Format::FlashcardNotes, *headers.separator};
    const Format delimited = headers.present ? Format::FlashcardNotes : Format::DelimitedText;
    std::vector<Layout> candidates{{delimited, u'\t'}, {delimited, u';'}};
    if (!headers.present)
        candidates.push_back({Format::DashLines, {}});
    candidates.push_back({delimited, u','});
    for (const Layout& candidate : candidates) {
        if (namesLanguages(reader, candidate, headers))
            return candidate;
    }
    std::optional<Layout> best;
    std::pair<int, int> bestFit{0, 0};
    for (const Layout& candidate : candidates) {
        const auto fit = fitOf(reader, candidate, headers);
        if (fit > bestFit) {
            best = candidate;
            bestFit = fit;
        }
    }
    return best;
}

// How many columns the records from `reader` on have: the count most of the
// first records have, the smaller on a tie.
qsizetype columnsOf(RecordReader reader, Layout layout)
{
    if (layout.format == Format::DashLines)
        return 2;
    constexpr int SampleRecords = 500;
    std::map<qsizetype, int> records; // by their count of fields
    QStringList fields;
    for (int record = 0; record < SampleRecords && !reader.atEnd(); ++record) {
        reader.nextRecord(layout.separator, 0, fields);
        if (!reader.lastText().trimmed().isEmpty())
            ++records[reader.fieldCount()];
    }
    const auto most = std::max_element(records.begin(), records.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    return most == records.end() ? 2 : std::max<qsizetype>(most->first, 2);
}

} // namespace

ImportResult importText(QByteArrayView bytes, const Progress& progress)
{
    auto decoded = decodeText(bytes);
    if (!decoded)
        return ReadFailure{ReadFailure::Binary, {}, 0};
    const QStringView text(decoded->text);
    RecordReader reader(text);
    const NoteHeaders headers = readNoteHeaders(reader);
    const auto layout = detectLayout(reader, headers);
    if (!layout)
        return ReadFailure{ReadFailure::NoPairs, {}, 0};

    ImportedWords words;
    words.format = layout->format;
    words.encoding = decoded->encoding;
    words.separator = layout->separator;
    PairReader pairs(*layout, headers, columnsOf(reader, *layout));
    support::ProgressSteps steps(progress, text.size());
    while (!reader.atEnd()) {
        if (!steps.step(reader.position()))
            return support::cancelled();
        const qint64 line = reader.line();
        const auto read = pairs.next(reader);
        if (!read)
            continue;
        if (const auto* pair = std::get_if<SourcePair>(&*read))
            words.pairs.push_back(*pair);
        else
            words.refused.push_back(
                {line, support::shownText(reader.lastText()), std::get<Refusal>(*read), {}});
    }

    if (headers.columnNames.size() >= 2) {
        QStringList wordColumns;
        for (int column = 0; column < headers.columnNames.size(); ++column) {
            if (!headers.metaColumns.contains(column))
                wordColumns << headers.columnNames[column];
        }
        if (wordColumns.size() >= 2)
            words.firstIsEnglish = namedLanguages({wordColumns[0], wordColumns[1], 0});
    } else if (isHeaderRow(words.pairs)) {
        const SourcePair& header = words.pairs.front();
        words.firstIsEnglish = namedLanguages(header);
        words.header = support::shownText(
            QString(header.first.trimmed() + QStringLiteral(" / ") + header.second.trimmed()));
        words.pairs.erase(words.pairs.begin());
    }
    return support::checked(std::move(words));
}

} // namespace wm::wordimport
