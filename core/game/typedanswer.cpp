#include "game/typedanswer.h"

#include "text/cp1251.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace wm::typed {

namespace {

bool isSeparator(QChar c)
{
    return c == u',' || c == u';';
}

// Compared letter by letter, case and "ё" aside. One character stays one
// character, so positions in the folded text are positions in the original.
QChar folded(QChar c)
{
    const QChar lower = c.toLower();
    return lower == u'ё' ? QChar(u'е') : lower;
}

QString foldedText(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), result.begin(), folded);
    return result;
}

// The blanks around the text and a final "." dropped, the blanks inside
// made single, as a reader takes them.
QString cleaned(QStringView typed)
{
    QString text = typed.toString().simplified();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.trimmed();
}

QStringList partsOf(QStringView text)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i]))
            continue;
        const QString part = text.mid(start, i - start).trimmed().toString();
        if (!part.isEmpty())
            parts.append(part);
        start = i + 1;
    }
    return parts;
}

// Both rows of keys, lower case then upper case, on the English and on the
// Russian layout; a character and the one below it share a key.
constexpr char16_t EnglishKeys[] = u"`qwertyuiop[]asdfghjkl;'zxcvbnm,./"
                                   u"~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?";
constexpr char16_t RussianKeys[] = u"ёйцукенгшщзхъфывапролджэячсмитьбю."
                                   u"ЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,";
static_assert(std::size(EnglishKeys) == std::size(RussianKeys));

// The edit table of `from` against `to` (both folded), (from.size() + 1)
// rows of (to.size() + 1) cells: cell (i, j) is the distance between their
// first i and j letters.
class EditTable {
  public:
    EditTable(QStringView from, QStringView to)
        : m_columns(to.size() + 1), m_cells(std::size_t((from.size() + 1) * m_columns))
    {
        for (qsizetype i = 0; i <= from.size(); ++i) {
            for (qsizetype j = 0; j <= to.size(); ++j)
                cell(i, j) = cellValue(from, to, i, j);
        }
    }
    int at(qsizetype i, qsizetype j) const { return m_cells[std::size_t(i * m_columns + j)]; }

  private:
    int& cell(qsizetype i, qsizetype j) { return m_cells[std::size_t(i * m_columns + j)]; }
    int cellValue(QStringView from, QStringView to, qsizetype i, qsizetype j) const
    {
        if (i == 0 || j == 0)
            return int(std::max(i, j));
        const int change = from[i - 1] == to[j - 1] ? 0 : 1;
        int best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
        if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
            best = std::min(best, at(i - 2, j - 2) + 1);
        return best;
    }

    qsizetype m_columns;
    std::vector<int> m_cells;
};

void appendMarked(QList<MarkedLetters>& letters, QStringView text, LetterMark mark)
{
    if (!letters.isEmpty() && letters.last().mark == mark)
        letters.last().text += text;
    else
        letters.append({text.toString(), mark});
}

QString reversed(QStringView text)
{
    QString back(text.size(), Qt::Uninitialized);
    std::reverse_copy(text.begin(), text.end(), back.begin());
    return back;
}

// The right spelling with what was typed marked against it. The table is
// made of both texts backwards and walked back from its last cell, so the
// walk goes forwards through the texts and, of equally cheap ways, takes
// the one that matches letters as early as it can: "коше" for "кошелёк"
// misses "лёк" rather than "ел" and "к".
QList<MarkedLetters> markLetters(QStringView typed, QStringView right)
{
    const QString typedBack = reversed(foldedText(typed));
    const QString rightBack = reversed(foldedText(right));
    const EditTable table(typedBack, rightBack);
    QList<MarkedLetters> letters;
    qsizetype i = typedBack.size();
    qsizetype j = rightBack.size();
    // Letters at the walk's position, in the texts' own order.
    auto typedAt = [&](qsizetype count) { return typed.mid(typed.size() - i, count); };
    auto rightAt = [&](qsizetype count) { return right.mid(right.size() - j, count); };
    while (i > 0 || j > 0) {
        const int here = table.at(i, j);
        const bool bothLeft = i > 0 && j > 0;
        if (bothLeft && typedBack[i - 1] == rightBack[j - 1] && here == table.at(i - 1, j - 1)) {
            appendMarked(letters, rightAt(1), LetterMark::Same);
            --i, --j;
        } else if (bothLeft && here == table.at(i - 1, j - 1) + 1) {
            appendMarked(letters, rightAt(1), LetterMark::Changed);
            --i, --j;
        } else if (i > 1 && j > 1 && typedBack[i - 1] == rightBack[j - 2] &&
                   typedBack[i - 2] == rightBack[j - 1] && here == table.at(i - 2, j - 2) + 1) {
            appendMarked(letters, rightAt(2), LetterMark::Changed);
            i -= 2, j -= 2;
        } else if (j > 0 && here == table.at(i, j - 1) + 1) {
            appendMarked(letters, rightAt(1), LetterMark::Missing);
            --j;
        } else {
            appendMarked(letters, typedAt(1), LetterMark::Extra);
            --i;
        }
    }
    return letters;
}

// One typed translation against the closest translation of the answer.
struct PartJudgement {
    Verdict verdict = Verdict::Wrong;
    int distance = 0;
    QString typed;
    QString right;
};

Verdict verdictFor(int distance, qsizetype rightLetters)
{
    if (distance == 0)
        return Verdict::Right;
    return distance <= forgivenEdits(rightLetters) ? Verdict::Typo : Verdict::Wrong;
}

// The better of two judgements: the kinder verdict, then the fewer edits.
bool better(Verdict verdict, int distance, Verdict thanVerdict, int thanDistance)
{
    return verdict != thanVerdict ? verdict < thanVerdict : distance < thanDistance;
}

PartJudgement judgePart(const QString& typed, const QStringList& translations)
{
    PartJudgement best;
    best.distance = std::numeric_limits<int>::max();
    for (const QString& right : translations) {
        const int distance = editDistance(typed, right);
        const Verdict verdict = verdictFor(distance, right.size());
        if (better(verdict, distance, best.verdict, best.distance))
            best = {verdict, distance, typed, right};
    }
    return best;
}

// A reading of the typed text: each of its parts against the translations.
// The reading is as good as its worst part.
struct Reading {
    Verdict verdict = Verdict::Right;
    int distance = 0;
    QList<PartJudgement> parts;
};

Reading judgeReading(const QString& text, const QStringList& translations)
{
    Reading reading;
    for (const QString& part : partsOf(text)) {
        PartJudgement judged = judgePart(part, translations);
        reading.verdict = std::max(reading.verdict, judged.verdict);
        reading.distance += judged.distance;
        reading.parts.append(std::move(judged));
    }
    return reading;
}

Judgement fromReading(const QString& readAs, const Reading& reading)
{
    Judgement judgement{reading.verdict, {}, readAs, {}, true};
    for (const PartJudgement& part : reading.parts) {
        if (!judgement.rightSpelling.isEmpty()) {
            judgement.rightSpelling += QStringLiteral(", ");
            appendMarked(judgement.letters, u", ", LetterMark::Same);
        }
        judgement.rightSpelling += part.right;
        for (const MarkedLetters& marked : markLetters(part.typed, part.right))
            appendMarked(judgement.letters, marked.text, marked.mark);
    }
    return judgement;
}

// Nothing that can be compared was typed: the answer shows whole, missing.
Judgement nothingToCompare(const QStringList& translations, bool storable)
{
    const QString right = translations.value(0);
    Judgement judgement{Verdict::Wrong, right, {}, {}, storable};
    if (!right.isEmpty())
        judgement.letters = {{right, LetterMark::Missing}};
    return judgement;
}

} // namespace

int forgivenEdits(qsizetype letters)
{
    if (letters <= 2)
        return 0;
    return letters > 8 ? 2 : 1;
}

int editDistance(QStringView from, QStringView to)
{
    return EditTable(foldedText(from), foldedText(to)).at(from.size(), to.size());
}

QStringList translationsOf(QStringView answerSide)
{
    return partsOf(answerSide.toString().simplified());
}

QString onOtherLayout(QStringView text)
{
    const std::u16string_view english(EnglishKeys);
    const std::u16string_view russian(RussianKeys);
    QString swapped;
    swapped.reserve(text.size());
    for (const QChar c : text) {
        if (const auto at = english.find(c.unicode()); at != english.npos)
            swapped += QChar(russian[at]);
        else if (const auto at2 = russian.find(c.unicode()); at2 != russian.npos)
            swapped += QChar(english[at2]);
        else
            swapped += c;
    }
    return swapped;
}

namespace {

bool isLatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isCyrillicLetter(QChar c)
{
    return c.script() == QChar::Script_Cyrillic;
}

// Text typed on the other layout has letters of a script the answer lacks;
// only then is reading it so worth the time.
bool mayBeOtherLayout(QStringView typed, QStringView answerSide)
{
    auto has = [](QStringView text, bool (*letter)(QChar)) {
        return std::any_of(text.begin(), text.end(), letter);
    };
    return (has(typed, isLatinLetter) && !has(answerSide, isLatinLetter)) ||
           (has(typed, isCyrillicLetter) && !has(answerSide, isCyrillicLetter)) ||
           std::any_of(typed.begin(), typed.end(),
                       [](QChar c) { return QStringView(u";',.[]`<>{}~:\"").contains(c); });
}

} // namespace

// The typed text, cleaned, judged as typed or on the other layout,
// whichever reads closer.
Judgement judgeCleaned(const QString& asTyped, const QStringList& translations,
                       QStringView answerSide)
{
    if (asTyped.isEmpty() || asTyped.size() > MaxTypedLength || translations.isEmpty())
        return nothingToCompare(translations, true);
    const Reading straight = judgeReading(asTyped, translations);
    if (straight.parts.isEmpty()) // separators alone
        return nothingToCompare(translations, true);
    if (straight.verdict == Verdict::Right || !mayBeOtherLayout(asTyped, answerSide))
        return fromReading(asTyped, straight);
    const QString swapped = cleaned(onOtherLayout(asTyped));
    const Reading other = judgeReading(swapped, translations);
    if (!other.parts.isEmpty() &&
        better(other.verdict, other.distance, straight.verdict, straight.distance))
        return fromReading(swapped, other);
    return fromReading(asTyped, straight);
}

Judgement judgeTypedAnswer(QStringView typed, QStringView answerSide)
{
    const QStringList translations = translationsOf(answerSide);
    if (!cp1251::canEncode(typed))
        return nothingToCompare(translations, false);
    const QString asTyped = cleaned(typed);
    Judgement judged = judgeCleaned(asTyped, translations, answerSide);
    judged.asTyped = asTyped;
    return judged;
}

} // namespace wm::typed
