/*
 * Turns counted word forms into ranked English lemmas and pairs the leading ones with distinct
 * Russian translations. The readers produce the counts, names and corrections that Sources
 * carries, and on bad input return an Error rather than a partial result. rankedLemmas then
 * filters each entry through commonWordOf, folds it into a base word through lemmaOf and sums the
 * counts. Its sorted result feeds starterEntries, which walks the list as given and asks
 * translationsOf for candidates, so the sorting has to come first. Sources is only read here,
 * apart from the lists the readers return.
 */
#include "starterlist.h"

#include "articles.h"
#include "text/cp1251.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace wm::starter {
namespace {

// Pieces of contractions that subtitles split off ("don" 't, "isn" 't, 'll,
// 're): not words of their own.
const QSet<QString>& contractionPieces()
{
    // Matched against the lower-cased entry, so the pieces have to be lower case. Single letters
    // such as "t" or "s" need no line, because commonWordOf drops one-letter words before it looks
    // here.
    static const QSet<QString> pieces = {
        QStringLiteral("don"),     QStringLiteral("doesn"),  QStringLiteral("didn"),
        QStringLiteral("isn"),     QStringLiteral("wasn"),   QStringLiteral("aren"),
        QStringLiteral("weren"),   QStringLiteral("couldn"), QStringLiteral("wouldn"),
        QStringLiteral("shouldn"), QStringLiteral("haven"),  QStringLiteral("hasn"),
        QStringLiteral("hadn"),    QStringLiteral("ain"),    QStringLiteral("mustn"),
        QStringLiteral("needn"),   QStringLiteral("re"),     QStringLiteral("ll"),
        QStringLiteral("ve"),      QStringLiteral("em"),     QStringLiteral("gonna"),
        QStringLiteral("wanna"),   QStringLiteral("gotta")};
    return pieces;
}

// Inflected forms that are also common words of their own: "left" is
// "левый" as often as the past of "leave".
const QSet<QString>& formsKeptAsWords()
{
    // Needed because lemmaOf lets a block with a base word win over the word's own senses; without
    // this entry, such a block would move the count of "left" to "leave".
    static const QSet<QString> kept = {QStringLiteral("left")};
    return kept;
}

QList<SenseBlock> blocksOf(const QString& word, const Sources& sources)
{
    QList<SenseBlock> blocks;
    for (const QString& article : sources.mueller.articlesOf(word))
        blocks << muellerBlocks(article);
    return blocks;
}

bool isHeadword(const QString& word, const Sources& sources)
{
    return sources.mueller.articles.contains(word) || sources.freedict.articles.contains(word);
}

// True when `word` is a headword that can take the ending: a noun or verb for
// "-s", a verb for "-ed" and "-ing", an adjective for "-er" and "-est". A
// FreeDict word has no part of speech and takes any ending.
bool takesEnding(const QString& word, const QStringList& partsOfSpeech, const Sources& sources)
{
    // The length check stops an ending from leaving a single letter as the lemma.
    if (word.size() < 2 || !isHeadword(word, sources))
        return false;
    const QList<SenseBlock> blocks = blocksOf(word, sources);
    // No Mueller blocks means there is no part of speech to test, so being a headword is enough.
    if (blocks.isEmpty())
        return true;
    // Blocks that point to a base word are ignored: a form that is itself inflected can't serve as
    // the stem of another.
    return std::any_of(blocks.begin(), blocks.end(), [&partsOfSpeech](const SenseBlock& block) {
        return block.baseWord.isEmpty() && partsOfSpeech.contains(block.partOfSpeech);
    });
}

struct Form {
    QString lemma; // empty: not a word of the dictionaries
    bool verbForm = false;
};

// The lemma of a regular inflected form: "cats" -> "cat", "tried" -> "try",
// "getting" -> "get", "bigger" -> "big".
Form regularLemmaOf(const QString& form, const Sources& sources)
{
    const QStringList nounOrVerb = {QStringLiteral("n"), QStringLiteral("v")};
    const QStringList verb = {QStringLiteral("v")};
    const QStringList adjective = {QStringLiteral("a")};
    // partsOfSpeech is a reference to one of the lists above, so those lists must outlive the
    // rules. verbForm stays false for "-s" because that ending may equally be a noun's plural.
    struct Rule {
        QLatin1String ending;
        QLatin1String replacement;
        const QStringList& partsOfSpeech;
        bool verbForm;
    };
    // Tried in order; "-es" before "-s" ("goes"), the plain stem before the
    // stem with "e" ("being", "making"), doubled consonants last.
    const Rule rules[] = {
        {QLatin1String("ies"), QLatin1String("y"), nounOrVerb, false},
        {QLatin1String("es"), QLatin1String(""), nounOrVerb, false},
        {QLatin1String("s"), QLatin1String(""), nounOrVerb, false},
        {QLatin1String("ied"), QLatin1String("y"), verb, true},
        {QLatin1String("ed"), QLatin1String(""), verb, true},
        {QLatin1String("d"), QLatin1String(""), verb, true},
        {QLatin1String("ing"), QLatin1String(""), verb, true},
        {QLatin1String("ing"), QLatin1String("e"), verb, true},
        {QLatin1String("ier"), QLatin1String("y"), adjective, false},
        {QLatin1String("iest"), QLatin1String("y"), adjective, false},
        {QLatin1String("er"), QLatin1String(""), adjective, false},
        {QLatin1String("r"), QLatin1String(""), adjective, false},
        {QLatin1String("est"), QLatin1String(""), adjective, false},
        {QLatin1String("st"), QLatin1String(""), adjective, false},
    };
    // The first rule whose result passes takesEnding wins. "makes" tries "mak" under "-es", fails,
    // and reaches "make" under "-s"; "making" fails as "mak" and succeeds under the "-ing" rule
    // that adds "e".
    for (const Rule& rule : rules) {
        if (!form.endsWith(rule.ending))
            continue;
        const QString stem = form.chopped(rule.ending.size());
        const QString base = stem + rule.replacement;
        if (takesEnding(base, rule.partsOfSpeech, sources))
            return {base, rule.verbForm};
        // "stopped", "getting", "bigger": the doubled last consonant goes.
        const bool doubled = stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
                             rule.replacement.isEmpty() &&
                             !QStringLiteral("aeiouls").contains(stem.back());
        // For "getting" the stem "gett" is cut to "get". Stems doubled in a vowel, "l" or "s" are
        // left whole, so "kissed" is not tried as "kis", and three letters at least leave the two
        // that takesEnding asks for.
        if (doubled && takesEnding(stem.chopped(1), rule.partsOfSpeech, sources))
            return {stem.chopped(1), rule.verbForm};
    }
    return {};
}

// The order decides the result: kept words, then an article's own pointer to a base word, which
// covers irregular forms, then a headword as it stands. Endings are stripped last, so a word with
// an entry of its own isn't cut down.
Form lemmaOf(const QString& form, const Sources& sources)
{
    if (formsKeptAsWords().contains(form))
        return {form, false};
    const QList<SenseBlock> blocks = blocksOf(form, sources);
    for (const SenseBlock& block : blocks)
        if (!block.baseWord.isEmpty())
            return {block.baseWord, block.verbForm};
    if (isHeadword(form, sources))
        return {form, false};
    return regularLemmaOf(form, sources);
}

// The word as the frequency list's entry means it: lower case, "I" kept; an
// empty string for names, single letters and pieces of contractions.
QString commonWordOf(const QString& entry, const QSet<QString>& names)
{
    // Must come before the checks below, since the length check alone would drop "I".
    if (entry == QLatin1String("I"))
        return entry;
    // Compared before lower-casing, because the names are capitalised: with "Will" among them, the
    // entry "Will" is dropped and "will" stays.
    if (names.contains(entry) || entry.size() < 2)
        return {};
    const QString word = entry.toLower();
    // Anything outside a to z rejects the whole entry, including digits, hyphens, apostrophes and
    // accented letters.
    for (QChar ch : word)
        if (ch < u'a' || ch > u'z')
            return {};
    return contractionPieces().contains(word) ? QString() : word;
}

} // namespace

Expected<QList<WordCount>> readWordCounts(const QString& jsonPath)
{
    const auto content = readWholeFile(jsonPath);
    if (!content)
        return content.error();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*content, &parseError);
    // Covers both a parse failure, which gives a null document, and valid JSON that isn't an
    // array.
    if (!document.isArray())
        return Error{QStringLiteral("%1: not a list of word counts (%2)")
                         .arg(jsonPath, parseError.errorString())};
    QList<WordCount> counts;
    // An element without the expected fields becomes an empty word with count 0, which
    // commonWordOf later discards.
    for (const QJsonValue& value : document.array()) {
        const QJsonObject entry = value.toObject();
        counts.append({entry.value(QLatin1String("word")).toString(),
                       entry.value(QLatin1String("count")).toInteger()});
    }
    return counts;
}

Expected<Corrections> readCorrections(const QString& path)
{
    const auto content = readWholeFile(path);
    if (!content)
        return content.error();
    Corrections corrections;
    // Empty lines are kept in the split so that i + 1 is the line number an editor shows.
    const QStringList lines = QString::fromUtf8(*content).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList sides = line.split(u'|');
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        // "word|" still splits into two sides, the second empty, which is how a word is marked to
        // be left out.
        if (sides.size() != 2 || sides[0].isEmpty())
            return Error{where + QStringLiteral(": not a line \"english|русский\"")};
        // Checked before inserting, as insert would silently replace the earlier translation.
        if (corrections.contains(sides[0]))
            return Error{where + QStringLiteral(": \"%1\" is corrected already").arg(sides[0])};
        corrections.insert(sides[0], sides[1]);
    }
    return corrections;
}

Expected<QSet<QString>> readCapitalisedWords(const QString& wordListPath)
{
    const auto content = readWholeFile(wordListPath);
    if (!content)
        return content.error();
    QSet<QString> words;
    // Skipping empty parts matters: front() requires a non-empty string.
    for (const QString& line : QString::fromUtf8(*content).split(u'\n', Qt::SkipEmptyParts))
        if (line.front().isUpper())
            words.insert(line.trimmed());
    return words;
}

QList<Lemma> rankedLemmas(const Sources& sources)
{
    QHash<QString, Lemma> lemmas;
    for (const WordCount& entry : sources.wordCounts) {
        const QString word = commonWordOf(entry.word, sources.names);
        if (word.isEmpty())
            continue;
        // "I" is its own lemma without a dictionary lookup, so it doesn't depend on how the
        // dictionaries spell it.
        const Form form = word == QLatin1String("I") ? Form{word} : lemmaOf(word, sources);
        if (form.lemma.isEmpty())
            continue;
        // Creates a zeroed lemma on first sight. With "want" at 60 and "wanted" at 10, "want" ends
        // with count 70 and verbForms 10.
        Lemma& lemma = lemmas[form.lemma];
        lemma.word = form.lemma;
        lemma.count += entry.count;
        if (form.verbForm)
            lemma.verbForms += entry.count;
    }
    QList<Lemma> ranked = lemmas.values();
    // The hash yields its values in no fixed order; words are unique in it, so the tie-break on
    // the word makes the ranking the same on each run.
    std::sort(ranked.begin(), ranked.end(), [](const Lemma& a, const Lemma& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    });
    return ranked;
}

QList<StarterEntry> starterEntries(const QList<Lemma>& lemmas, const Sources& sources,
                                   qsizetype size)
{
    QList<StarterEntry> entries;
    QSet<QString> russianTaken;
    for (const Lemma& lemma : lemmas) {
        if (entries.size() == size)
            break;
        // Takes the first candidate that fits, so a lemma gives one entry at most, and none if its
        // candidates are all too long, not encodable or taken. Corrections and hand translations
        // pass the same checks. "Taken" compares whole strings: "начинать" does not block
        // "начинать, стартовать".
        for (const QString& russian : translationsOf(lemma, sources)) {
            if (russian.size() > MaxTranslationLength || !cp1251::canEncode(russian) ||
                russianTaken.contains(russian))
                continue;
            russianTaken.insert(russian);
            entries.append({russian, lemma.word});
            break;
        }
    }
    return entries;
}

} // namespace wm::starter
