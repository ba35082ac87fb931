// Makes the word tables the game ships beside its dictionaries (wordtable.h)
// for the English sides of the starter dictionary, and says how many of them
// each table covers:
//
//   make_word_tables transcriptions <starter entries> <cmudict-0.4.out> <out>
//       IPA from Festival's CMU lexicon (Debian festlex-cmu)
//   make_word_tables examples <starter entries> <WordNet folder> <out>
//       an example sentence from WordNet 3.0's glosses (Debian wordnet-base)
//
// The starter entries are assets/starter-dictionary.txt: "russian|english"
// lines in UTF-8. tools/remake_word_tables.sh runs both.

#include "words/transcription.h"
#include "words/usageexamples.h"
#include "words/wordtable.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

namespace {

using namespace wm;

struct StarterEntry {
    QString russian;
    QString english;
};

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

std::optional<QList<QByteArray>> fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "cannot read " << path << ": " << file.errorString() << Qt::endl;
        return std::nullopt;
    }
    return file.readAll().split('\n');
}

std::optional<QList<StarterEntry>> starterEntries(const QString& path)
{
    const auto lines = fileLines(path);
    if (!lines)
        return std::nullopt;
    QList<StarterEntry> entries;
    for (const QByteArray& line : *lines) {
        const QString text = QString::fromUtf8(line).trimmed();
        const qsizetype bar = text.indexOf(u'|');
        if (bar > 0)
            entries.append({text.first(bar), text.sliced(bar + 1)});
    }
    return entries;
}

// What the Russian side says the word is, by the ending of its first word:
// "бежать" a verb, "красный" an adjective; otherwise nothing.
enum class WordKind { Verb, Adjective, Other };

WordKind kindOfRussian(const QString& russian)
{
    const QString first = russian.section(QRegularExpression(QStringLiteral("[ ,;(]")), 0, 0,
                                          QString::SectionSkipEmpty);
    for (const char* ending : {"ть", "ться", "ти", "чь", "чься"}) {
        if (first.endsWith(QString::fromUtf8(ending)))
            return WordKind::Verb;
    }
    for (const char* ending : {"ый", "ий", "ой", "ая", "яя", "ое", "ее"}) {
        if (first.endsWith(QString::fromUtf8(ending)))
            return WordKind::Adjective;
    }
    return WordKind::Other;
}

bool writeTable(const WordTable& table, const QString& heading, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wordTableText(table, heading)) < 0 ||
        !file.commit()) {
        err() << "cannot write " << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    return true;
}

void reportCoverage(const char* what, qsizetype covered, qsizetype all, const QStringList& missing)
{
    QTextStream out(stdout);
    out << what << ": " << covered << " of " << all << " English sides ("
        << QString::number(100.0 * double(covered) / double(std::max<qsizetype>(all, 1)), 'f', 1)
        << " %)" << Qt::endl;
    if (!missing.isEmpty())
        out << "  without: " << missing.mid(0, 60).join(QStringLiteral(", "))
            << (missing.size() > 60 ? QStringLiteral(", ...") : QString()) << Qt::endl;
}

// ---- transcriptions ---------------------------------------------------------

// The lexicon's pronunciations of each word, in its own order.
QHash<QString, QList<LexiconEntry>> readLexicon(const QList<QByteArray>& lines)
{
    QHash<QString, QList<LexiconEntry>> byWord;
    for (const QByteArray& line : lines) {
        if (auto entry = parseLexiconLine(QString::fromLatin1(line)))
            byWord[entry->word].append(*entry);
    }
    return byWord;
}

// The pronunciation for the Russian side's kind of word (record: a noun and a
// verb said differently), else the lexicon's first.
const LexiconEntry& chosenPronunciation(const QList<LexiconEntry>& entries, WordKind kind)
{
    const QString wanted = kind == WordKind::Verb ? QStringLiteral("v") : QStringLiteral("n");
    for (const LexiconEntry& entry : entries) {
        if (entry.partOfSpeech == wanted && kind != WordKind::Adjective)
            return entry;
    }
    return entries.front();
}

int makeTranscriptions(const QList<StarterEntry>& starter, const QString& lexiconPath,
                       const QString& outPath)
{
    const auto lines = fileLines(lexiconPath);
    if (!lines)
        return 1;
    const auto lexicon = readLexicon(*lines);
    WordTable table;
    QStringList missing;
    qsizetype covered = 0;
    for (const StarterEntry& entry : starter) {
        bool whole = true;
        for (const QString& word : englishWords(entry.english)) {
            const auto found = lexicon.constFind(word);
            const QString ipa =
                found == lexicon.constEnd()
                    ? QString()
                    : ipaOf(chosenPronunciation(*found, kindOfRussian(entry.russian)));
            if (ipa.isEmpty())
                whole = false;
            else
                table.insert(word, ipa);
        }
        if (whole)
            ++covered;
        else
            missing << entry.english;
    }
    reportCoverage("transcriptions", covered, starter.size(), missing);
    return writeTable(table, TranscriptionsHeading, outPath) ? 0 : 1;
}

// ---- examples ---------------------------------------------------------------

// Longer examples crowd the windows that show them.
constexpr qsizetype LongestExample = 90;

struct WordNetPart {
    QString name;                           // "noun", "verb", "adj", "adv"
    QHash<QString, QStringList> sensesOf;   // lemma -> synset offsets, most used first
    QHash<QString, QStringList> examplesOf; // synset offset -> quoted examples
};

std::optional<WordNetPart> readWordNetPart(const QString& folder, const QString& name)
{
    const auto index = fileLines(folder + QStringLiteral("/index.") + name);
    const auto data = fileLines(folder + QStringLiteral("/data.") + name);
    if (!index || !data)
        return std::nullopt;
    WordNetPart part{name, {}, {}};
    for (const QByteArray& line : *index) {
        if (line.startsWith(' ') || line.isEmpty())
            continue; // the licence at the top
        const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        // lemma pos synset_cnt p_cnt [ptr...] sense_cnt tagsense_cnt offsets...
        const int pointers = fields.value(3).toInt();
        part.sensesOf.insert(fields.value(0), fields.mid(4 + pointers + 2));
    }
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (const QByteArray& line : *data) {
        const qsizetype gloss = line.indexOf(" | ");
        if (line.startsWith(' ') || gloss < 0)
            continue;
        QStringList examples;
        for (auto found = quoted.globalMatch(QString::fromLatin1(line.mid(gloss)));
             found.hasNext();)
            examples << found.next().captured(1).trimmed();
        if (!examples.isEmpty())
            part.examplesOf.insert(QString::fromLatin1(line.left(8)), examples);
    }
    return part;
}

// The parts of speech to look in, in order, for the Russian side's kind.
QList<const WordNetPart*> partsFor(WordKind kind, const QList<WordNetPart>& parts)
{
    const QStringList order = kind == WordKind::Verb ? QStringList{"verb", "noun", "adj", "adv"}
                              : kind == WordKind::Adjective
                                  ? QStringList{"adj", "adv", "noun", "verb"}
                                  : QStringList{"noun", "verb", "adj", "adv"};
    QList<const WordNetPart*> ordered;
    for (const QString& name : order) {
        for (const WordNetPart& part : parts) {
            if (part.name == name)
                ordered << &part;
        }
    }
    return ordered;
}

// The first short example, sense by sense, that shows the word.
QString exampleFor(const StarterEntry& entry, const QList<WordNetPart>& parts)
{
    const QString lemma = entry.english.trimmed().toLower().replace(u' ', u'_');
    for (const WordNetPart* part : partsFor(kindOfRussian(entry.russian), parts)) {
        for (const QString& sense : part->sensesOf.value(lemma)) {
            for (const QString& example : part->examplesOf.value(sense)) {
                if (example.size() <= LongestExample && !example.contains(u'\t') &&
                    markWord(example, entry.english.trimmed()))
                    return example;
            }
        }
    }
    return {};
}

int makeExamples(const QList<StarterEntry>& starter, const QString& wordNetFolder,
                 const QString& outPath)
{
    QList<WordNetPart> parts;
    for (const QString& name : {QStringLiteral("noun"), QStringLiteral("verb"),
                                QStringLiteral("adj"), QStringLiteral("adv")}) {
        auto part = readWordNetPart(wordNetFolder, name);
        if (!part)
            return 1;
        parts.append(std::move(*part));
    }
    WordTable table;
    QStringList missing;
    for (const StarterEntry& entry : starter) {
        const QString example = exampleFor(entry, parts);
        if (example.isEmpty())
            missing << entry.english;
        else
            table.insert(entry.english.trimmed().toLower(), example);
    }
    reportCoverage("examples", table.size(), starter.size(), {});
    return writeTable(table, ExamplesHeading, outPath) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString command = arguments.value(1);
    if (arguments.size() != 5 ||
        (command != QLatin1String("transcriptions") && command != QLatin1String("examples"))) {
        err()
            << "usage: make_word_tables transcriptions <starter entries> <cmudict-0.4.out> <out>\n"
               "       make_word_tables examples <starter entries> <WordNet folder> <out>"
            << Qt::endl;
        return 2;
    }
    const auto starter = starterEntries(arguments[2]);
    if (!starter)
        return 1;
    if (command == QLatin1String("transcriptions"))
        return makeTranscriptions(*starter, arguments[3], arguments[4]);
    return makeExamples(*starter, arguments[3], arguments[4]);
}
