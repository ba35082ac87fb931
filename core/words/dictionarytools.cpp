#include "words/dictionarytools.h"

#include "text/cp1251.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace wm {
namespace {

constexpr QByteArrayView LineEnd("\r\n");

bool isBlankOrControl(QChar ch)
{
    return ch.unicode() <= u' ';
}

// Each Windows-1251 byte's lower-case byte, as QString::toLower lowers the
// character it stands for, so that the duplicate test can run on the bytes.
const std::array<char, 256>& lowerCaseBytes()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> bytes{};
        for (int byte = 0; byte < 256; ++byte) {
            const char original = static_cast<char>(byte);
            const QString lower = cp1251::decode(QByteArrayView(&original, 1)).toLower();
            bytes[std::size_t(byte)] = lower.size() == 1 && cp1251::canEncode(lower)
                                           ? cp1251::encode(lower).front()
                                           : original;
        }
        return bytes;
    }();
    return table;
}

// Where `needle` next occurs in `text` at or after `from`, or -1.
qsizetype find(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    if (text.size() - from < needle.size())
        return -1; // also keeps an empty list's null data away from memmem
    // glibc's memmem is several times faster here than a plain byte search.
    const void* found = ::memmem(text.data() + from, std::size_t(text.size() - from), needle.data(),
                                 std::size_t(needle.size()));
    return found ? static_cast<const char*>(found) - text.data() : -1;
}

// The start of the entry holding the byte at `position`: just after the CR LF
// before it, or 0.
qsizetype entryStartBefore(QByteArrayView text, qsizetype position)
{
    for (qsizetype i = position; i > 1; --i) {
        if (text[i - 1] == '\n' && text[i - 2] == '\r')
            return i;
    }
    return 0;
}

} // namespace

QByteArray lowerCased(QByteArrayView bytes)
{
    const auto& table = lowerCaseBytes();
    QByteArray lower(bytes.size(), Qt::Uninitialized);
    char* out = lower.data();
    for (char byte : bytes)
        *out++ = table[static_cast<unsigned char>(byte)];
    return lower;
}

bool splitsEntry(QStringView russian)
{
    return russian.contains(u'|');
}

TranslationSet::TranslationSet(const WordList& words) : m_lowered(lowerCased(words.bytes()))
{
    m_translations.reserve(words.count());
    for (qsizetype position = 0; position < words.count(); ++position) {
        const qsizetype start = words.startOf(position);
        const QByteArrayView entry =
            QByteArrayView(m_lowered).sliced(start, words.entryBytes(position).size());
        // Each "|" may begin the translation, as "|" + translation + CR in
        // the list text finds it.
        for (qsizetype bar = entry.indexOf('|'); bar >= 0; bar = entry.indexOf('|', bar + 1))
            m_translations.insert(entry.sliced(bar + 1));
    }
}

QByteArray TranslationSet::keyOf(const QString& translation)
{
    return lowerCased(cp1251::encode(translation));
}

QString trimmedInput(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlankOrControl(text[first]))
        ++first;
    while (end > first && isBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(first, end - first);
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && isBlankOrControl(text[first]))
        ++first;
    return text.sliced(first);
}

std::optional<QString> unencodableCharacter(QStringView text)
{
    const auto ch = cp1251::firstUnencodable(text);
    if (!ch)
        return std::nullopt;
    const qsizetype at = text.indexOf(*ch);
    const bool pair =
        ch->isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return text.sliced(at, pair ? 2 : 1).toString();
}

bool hasControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < u' '; });
}

bool hasTranslation(const WordList& words, const QString& translation)
{
    if (!cp1251::canEncode(translation))
        return false;
    const QByteArray key = lowerCased(QByteArray('|' + cp1251::encode(translation) + '\r'));
    return lowerCased(words.bytes()).contains(key);
}

Failure appendUserEntry(const QString& word, const QString& translation)
{
    if (!QFileInfo::exists(paths::UserDictionary)) {
        // A failure shows when the appending below cannot open the file.
        QFile created(paths::UserDictionary);
        (void)created.open(QIODevice::WriteOnly);
    }
    FileAccess(paths::UserDictionary);
    return appendCodedPiece(paths::UserDictionary,
                            word + u'|' + translation + QStringLiteral("\r\n"));
}

EntrySearch::EntrySearch(const WordList& words)
    : m_words(words), m_lowered(lowerCased(words.bytes()))
{
}

std::vector<qsizetype> EntrySearch::find(const QString& text) const
{
    std::vector<qsizetype> found;
    if (text.isEmpty()) {
        found.resize(std::size_t(m_words.count()));
        std::iota(found.begin(), found.end(), qsizetype(0));
        return found;
    }
    // Text with a line break would match across entries; text Windows-1251
    // cannot hold is in none.
    if (!cp1251::canEncode(text) || text.contains(u'\r') || text.contains(u'\n'))
        return found;
    const QByteArray needle = lowerCased(cp1251::encode(text));
    qsizetype position = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = wm::find(m_lowered, needle, from);
        if (at < 0)
            break;
        while (position + 1 < m_words.count() && m_words.startOf(position + 1) <= at)
            ++position;
        found.push_back(position);
        if (position + 1 == m_words.count())
            break;
        from = m_words.startOf(position + 1);
    }
    return found;
}

QString languageOf(QStringView text)
{
    const char16_t first = text.isEmpty() ? u'\0' : text.front().unicode();
    const bool latin = (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z');
    return latin ? LanguageEnglish : LanguageRussian;
}

QStringList lookUp(const WordList& words, const QString& word)
{
    if (word.isEmpty())
        return {};
    QStringList lines;
    // A word holding CR or LF could only match across two entries, and one
    // that Windows-1251 cannot hold is in no entry.
    const bool searchable =
        cp1251::canEncode(word) && !word.contains(u'\r') && !word.contains(u'\n');
    const QByteArrayView text(words.bytes());
    const QByteArray coded = cp1251::encode(word);

    auto addLine = [&](qsizetype start, qsizetype bar, qsizetype end) {
        const QString russian = cp1251::decode(text.sliced(start, bar - start));
        const QString english = cp1251::decode(text.sliced(bar + 1, end - bar - 1));
        lines << english + TranslationSeparator + russian;
    };

    if (searchable && languageOf(word) == LanguageEnglish) {
        const QByteArray needle = '|' + coded;
        qsizetype from = 0;
        while (lines.size() < MaxTranslationLines) {
            const qsizetype bar = find(text, needle, from);
            if (bar < 0)
                break;
            const qsizetype end = find(text, LineEnd, bar + needle.size());
            addLine(entryStartBefore(text, bar), bar, end);
            from = end + LineEnd.size();
        }
    } else if (searchable) {
        // An entry begins the text or follows a CR LF; the search for CR LF +
        // word starts at the CR LF ending the entries already passed.
        const QByteArray needle = LineEnd.toByteArray() + coded;
        auto addRussianLine = [&](qsizetype start) {
            const qsizetype end = find(text, LineEnd, start + coded.size());
            QString entry = cp1251::decode(text.sliced(start, end - start));
            if (const qsizetype bar = entry.indexOf(u'|'); bar >= 0)
                entry.replace(bar, 1, TranslationSeparator);
            lines << entry;
            return end;
        };
        qsizetype from = 0;
        if (text.startsWith(coded))
            from = addRussianLine(0);
        while (lines.size() < MaxTranslationLines) {
            const qsizetype found = find(text, needle, from);
            if (found < 0)
                break;
            from = addRussianLine(found + LineEnd.size());
        }
    }
    if (lines.isEmpty())
        lines << NotFoundLine;
    return lines;
}

} // namespace wm
