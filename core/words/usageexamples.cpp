/*
 * Finds a word in an example sentence, marks it in bold and fetches the sentence stored for a
 * word. markWord tests the sentence's words from left to right with isFormOf and cuts at the first
 * that fits; markedSentenceHtml builds its rich text from that cut. The table lookup is separate,
 * so the caller brings sentence and word together.
 */
#include "words/usageexamples.h"

#include <QRegularExpression>

namespace wm {
namespace {

// How a word may end in a sentence and still be the word: plurals, tenses,
// comparisons, and the last letter doubled or dropped before them.
bool isFormOf(const QString& found, const QString& word)
{
    static const QStringList endings{QString(),
                                     QStringLiteral("s"),
                                     QStringLiteral("es"),
                                     QStringLiteral("d"),
                                     QStringLiteral("ed"),
                                     QStringLiteral("ing"),
                                     QStringLiteral("er"),
                                     QStringLiteral("est"),
                                     QStringLiteral("ly"),
                                     QStringLiteral("'s")};
    const QString lower = found.toLower();
    if (word.size() == 1)
        return lower == word; // "is" is no form of "I"
    // "running" fits "run" as "runn" + "ing", "using" fits "use" as "us" + "ing", and "cities"
    // fits "city" as "citi" + "es". `word` must be lower-case and not empty, since back() needs a
    // last character; markWord sees to both.
    const QStringList stems{word, word + word.back(), word.endsWith(u'e') ? word.chopped(1) : word,
                            word.endsWith(u'y') ? word.chopped(1) + u'i' : word};
    for (const QString& stem : stems) {
        for (const QString& ending : endings) {
            if (lower == stem + ending)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<MarkedSentence> markWord(const QString& sentence, const QString& word)
{
    if (word.isEmpty())
        return std::nullopt;
    const QString wanted = word.toLower();
    // Inner apostrophes and hyphens belong to the word, so "cat" is not found inside "cat-like".
    static const QRegularExpression wordForm(QStringLiteral("[A-Za-z]+(?:['-][A-Za-z]+)*"));
    for (auto found = wordForm.globalMatch(sentence); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        if (!isFormOf(match.captured(), wanted))
            continue;
        return MarkedSentence{sentence.first(match.capturedStart()), match.captured(),
                              sentence.sliced(match.capturedEnd())};
    }
    return std::nullopt;
}

QString markedSentenceHtml(const QString& sentence, const QString& word)
{
    const auto marked = markWord(sentence, word);
    if (!marked)
        return sentence.toHtmlEscaped();
    // Each part is escaped by itself, so the tags stay markup while a "<" in the sentence shows as
    // text.
    return marked->before.toHtmlEscaped() + QStringLiteral("<b>") + marked->word.toHtmlEscaped() +
           QStringLiteral("</b>") + marked->after.toHtmlEscaped();
}

QString UsageExamples::of(const QString& english) const
{
    return m_byWord.value(english.trimmed().toLower());
}

} // namespace wm
