// dictd dictionaries: each index line points at an article whose first line
// is the headword; its first Russian sense becomes the translation.

#include "import/importsupport.h"

#include "import/dictdformat.h"

#include <QList>
#include <QStringTokenizer>

#include <algorithm>

namespace wm::wordimport {
namespace {

using support::hasCyrillic;
using support::hasLatin;

// An article is looked at no further than this many bytes: the first sense
// comes early.
constexpr qsizetype ArticleHead = 4000;
// Decompressed data beyond this is refused: no word list comes near it.
constexpr qint64 MaxDataSize = 1LL << 30;
// Dictionaries compress three to five times; data that inflates to more
// than this many times its size is refused, and so is an index whose
// articles would give more text than the data and the index hold (as lines
// all pointing at one long article would): a small file never takes much
// memory. The allowance lets tiny dictionaries through.
constexpr qint64 MaxInflation = 12;
constexpr qint64 Allowance = 1LL << 20;

// Kept for every line of an index, so kept small: the headword is where the
// line begins.
struct IndexLine {
    QStringView text; // the whole line, for the list of refused lines
    qint64 offset = 0;
    qint64 length = 0;
    qint32 number = 0; // line of the index, from 1
    qint32 headwordLength = 0;
    bool readable = false;
    QStringView headword() const { return text.first(headwordLength); }
};

// The lines of `index`, which must outlive them.
std::vector<IndexLine> readIndex(QStringView index)
{
    std::vector<IndexLine> lines;
    // Sized once: growing by doubling would hold the old and the new list
    // together, twice the memory of a long index at its peak.
    lines.reserve(std::size_t(index.count(u'\n') + 1));
    qint32 number = 0;
    for (QStringView line : qTokenize(index, u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        IndexLine read{line, 0, 0, number, 0, false};
        const auto fields = line.split(u'\t');
        if (fields.size() >= 3) {
            read.headwordLength = qint32(fields[0].size());
            const auto offset = dictd::indexNumber(fields[1]);
            const auto length = dictd::indexNumber(fields[2]);
            read.readable = offset && length;
            read.offset = offset.value_or(0);
            read.length = length.value_or(0);
        }
        if (!dictd::isDatabaseEntry(read.headword()))
            lines.push_back(read);
    }
    return lines;
}

bool isSenseNumber(QStringView token)
{
    // "1.", "12)", "а)", "б)", "a)"
    if (token.size() >= 2 && (token.back() == u'.' || token.back() == u')')) {
        const QStringView body = token.chopped(1);
        if (std::all_of(body.begin(), body.end(), [](QChar ch) { return ch.isDigit(); }))
            return true;
        return token.back() == u')' && body.size() == 1 && body.front().isLetter();
    }
    return false;
}

// The article on one line, without transcriptions in square brackets and
// without notes in parentheses or braces that hold Latin letters (examples,
// references).
QString withoutNotes(QStringView article)
{
    QString kept;
    kept.reserve(article.size());
    auto keep = [&kept](QStringView text) {
        for (QChar ch : text)
            kept += ch == u'\n' || ch == u'\r' || ch == u'\t' ? QChar(u' ') : ch;
    };
    for (qsizetype i = 0; i < article.size(); ++i) {
        const QChar ch = article[i];
        const QChar close = ch == u'[' ? u']' : ch == u'(' ? u')' : ch == u'{' ? u'}' : QChar();
        if (close.isNull()) {
            keep(article.sliced(i, 1));
            continue;
        }
        // A note never closed runs to the end: no later one could close.
        const qsizetype end = article.indexOf(close, i + 1);
        if (end < 0) {
            keep(article.sliced(i));
            break;
        }
        const QStringView note = article.sliced(i, end - i + 1);
        keep(ch != u'[' && !hasLatin(note) ? note : QStringView(u" "));
        i = end;
    }
    return kept;
}

// `text` without blanks and the punctuation that ends or joins senses at
// either end.
QString withoutEdgePunctuation(QStringView text)
{
    const auto isEdge = [](QChar ch) {
        return ch.isSpace() || ch == u',' || ch == u';' || ch == u':' || ch == u'.';
    };
    while (!text.isEmpty() && isEdge(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isEdge(text.back()))
        text.chop(1);
    return text.toString();
}

// A sense is Russian when it has no Latin letters and has Cyrillic ones
// outside its notes in parentheses: "(полная форма)" alone tells no word.
bool isRussianSense(QStringView sense)
{
    if (hasLatin(sense))
        return false;
    qsizetype depth = 0;
    for (QChar ch : sense) {
        depth += ch == u'(' ? 1 : ch == u')' && depth > 0 ? -1 : 0;
        if (depth == 0 && hasCyrillic(QStringView(&ch, 1)))
            return true;
    }
    return false;
}

// The first sense of an article's body that is all Russian: senses are cut
// at numbers ("1.", "2)", "а)") and at semicolons; grammar labels ("_n.",
// "_разг.") go. A sense with Latin letters is an example or a reference and
// is passed over.
QString firstRussianSense(QStringView body)
{
    const QString text = withoutNotes(body);
    QString sense;
    auto finished = [&sense] {
        const QString done = withoutEdgePunctuation(sense);
        sense.clear();
        return isRussianSense(done) ? done : QString();
    };
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u' ', start);
        if (end < 0)
            end = text.size();
        const QStringView token = QStringView(text).sliced(start, end - start);
        start = end + 1;
        if (token.isEmpty() || token.startsWith(u'_'))
            continue;
        if (isSenseNumber(token)) {
            if (QString done = finished(); !done.isEmpty())
                return done;
            continue;
        }
        const qsizetype semicolon = token.indexOf(u';');
        sense += token.first(semicolon < 0 ? token.size() : semicolon);
        sense += u' ';
        if (semicolon < 0)
            continue;
        if (QString done = finished(); !done.isEmpty())
            return done;
    }
    return finished();
}

} // namespace

ImportResult importDictd(QByteArrayView index, QByteArrayView data, const Progress& progress)
{
    const QString indexText = QString::fromUtf8(index);
    const std::vector<IndexLine> lines = readIndex(indexText);
    // Decompressing counts as much work as reading the articles.
    const bool compressed = dictd::isCompressed(data);
    const qint64 articles = qint64(lines.size());
    const qint64 work = compressed ? 2 * articles : articles;
    QByteArray plain;
    if (compressed) {
        const qint64 allowed =
            std::min(MaxDataSize, qint64(data.size()) * MaxInflation + Allowance);
        qint64 needed = 0;
        for (const IndexLine& line : lines) {
            if (line.readable)
                needed = std::max(needed, std::min(line.offset + line.length, allowed + 1));
        }
        bool stopped = false;
        auto inflating = [&](qint64 made) {
            stopped = progress && !progress(needed > 0 ? made * articles / needed : 0, work);
            return !stopped;
        };
        auto result = dictd::inflated(data, needed, inflating);
        if (stopped)
            return support::cancelled();
        if (!result)
            return ReadFailure{ReadFailure::BrokenCompression, {}, 0};
        if (result->size() > allowed)
            return ReadFailure{ReadFailure::ExpandsTooMuch, {}, 0};
        plain = std::move(*result);
    } else {
        plain = data.toByteArray();
    }

    ImportedWords words;
    words.format = Format::Dictd;
    words.pairs.reserve(lines.size());
    // The text kept from the articles, in bytes, may not outgrow what was
    // read; the refused index lines keep no more than the index.
    const qint64 textAllowed = qint64(index.size()) + qint64(plain.size()) + Allowance;
    qint64 textKept = 0;
    const auto keep = [&textKept, textAllowed](QStringView first, QStringView second) {
        textKept += 2 * (qint64(first.size()) + qint64(second.size()));
        return textKept <= textAllowed;
    };
    support::ProgressSteps steps(progress, work);
    for (const IndexLine& line : lines) {
        if (!steps.step(work - articles + (&line - lines.data())))
            return support::cancelled();
        if (!line.readable || line.offset + line.length > plain.size()) {
            words.refused.push_back(
                {line.number, support::shownText(line.text), Refusal::BadIndexLine, {}});
            continue;
        }
        const QString article = QString::fromUtf8(QByteArrayView(plain).sliced(
            line.offset, qsizetype(std::min<qint64>(line.length, ArticleHead))));
        const qsizetype firstLineEnd = article.indexOf(u'\n');
        const QStringView body =
            firstLineEnd < 0 ? QStringView() : QStringView(article).sliced(firstLineEnd + 1);
        QString headword = dictd::headwordOf(
            QStringView(article).first(firstLineEnd < 0 ? article.size() : firstLineEnd));
        if (headword.isEmpty())
            headword = line.headword().toString();
        const QString sense = firstRussianSense(body);
        if (!keep(headword, sense))
            return ReadFailure{ReadFailure::ExpandsTooMuch, {}, 0};
        if (sense.isEmpty()) {
            words.refused.push_back(
                {line.number, support::shownText(headword), Refusal::NoTranslation, {}});
            continue;
        }
        words.pairs.push_back({headword, sense, line.number});
    }
    return support::checked(std::move(words));
}

} // namespace wm::wordimport
