// make_starter_dictionary: makes the game's starter dictionary.
//
//   make_starter_dictionary list <word counts .json> <word list> <mueller .index>
//                                <mueller .dict.dz> <freedict .index> <freedict .dict.dz>
//                                <corrections .txt> <size> <output .txt>
//       writes the most frequent lemmas with their translations, one
//       "russian|english" entry a line in UTF-8, and prints what it did;
//   make_starter_dictionary code <entries .txt> <output main.txt>
//       checks those entries and writes them as the game's coded dictionary.
//
// tools/remake_starter_dictionary.sh gets the sources and runs "list".

#include "starterlist.h"
#include "text/cp1251.h"
#include "text/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

using namespace wm;

int fail(const QString& message)
{
    std::fprintf(stderr, "make_starter_dictionary: %s\n", qPrintable(message));
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: make_starter_dictionary list <word counts .json> <word list> "
                         "<mueller .index> <mueller .dict.dz> <freedict .index> "
                         "<freedict .dict.dz> <corrections .txt> <size> <output .txt>\n"
                         "       make_starter_dictionary code <entries .txt> <output main.txt>\n");
    return 2;
}

// The corrected words that the list passed by without taking: their
// translation was taken by a more frequent word, and the word would be lost
// without a word said.
QStringList lostCorrections(const QList<starter::Lemma>& lemmas,
                            const starter::Corrections& corrections, const QSet<QString>& chosen)
{
    QStringList lost;
    qsizetype chosenLeft = chosen.size();
    for (const starter::Lemma& lemma : lemmas) {
        if (chosenLeft == 0)
            break;
        if (chosen.contains(lemma.word))
            --chosenLeft;
        else if (!corrections.value(lemma.word).isEmpty())
            lost << lemma.word + u'|' + corrections.value(lemma.word);
    }
    return lost;
}

int writeList(const QStringList& arguments)
{
    starter::Sources sources;
    auto counts = starter::readWordCounts(arguments[0]);
    if (!counts)
        return fail(counts.error().message);
    sources.wordCounts = *counts;
    const auto names = starter::readCapitalisedWords(arguments[1]);
    if (!names)
        return fail(names.error().message);
    sources.names = *names;
    const auto mueller = starter::readDictd(arguments[2], arguments[3]);
    if (!mueller)
        return fail(mueller.error().message);
    sources.mueller = *mueller;
    const auto freedict = starter::readDictd(arguments[4], arguments[5]);
    if (!freedict)
        return fail(freedict.error().message);
    sources.freedict = *freedict;
    const auto corrections = starter::readCorrections(arguments[6]);
    if (!corrections)
        return fail(corrections.error().message);
    sources.corrections = *corrections;
    bool sizeOk = false;
    const qsizetype size = arguments[7].toLongLong(&sizeOk);
    if (!sizeOk || size <= 0)
        return usage();

    const QList<starter::Lemma> lemmas = starter::rankedLemmas(sources);
    const QList<starter::StarterEntry> entries = starter::starterEntries(lemmas, sources, size);

    QByteArray text;
    QSet<QString> chosen;
    for (const starter::StarterEntry& entry : entries) {
        text += (entry.russian + u'|' + entry.english + u'\n').toUtf8();
        chosen.insert(entry.english);
    }
    if (const QStringList lost = lostCorrections(lemmas, sources.corrections, chosen);
        !lost.isEmpty())
        return fail(QStringLiteral("corrected translations that more frequent words have "
                                   "taken: %1")
                        .arg(lost.join(QStringLiteral(", "))));
    const qsizetype top = std::min<qsizetype>(1000, lemmas.size());
    QStringList leftOut;
    for (qsizetype i = 0; i < top; ++i)
        if (!chosen.contains(lemmas[i].word))
            leftOut << lemmas[i].word;
    if (const auto failure = writeWholeFile(arguments[8], text))
        return fail(failure->message);
    std::printf("%lld entries written to %s; %lld of the %lld most frequent lemmas covered; "
                "left out of them: %s\n",
                qlonglong(entries.size()), qPrintable(arguments[8]),
                qlonglong(top - leftOut.size()), qlonglong(top),
                qPrintable(leftOut.join(QStringLiteral(" "))));
    return 0;
}

// Every line an entry "russian|english" that Windows-1251 holds, no English
// word twice: a faulty list stops the build instead of reaching the game.
int writeCoded(const QStringList& arguments)
{
    QFile input(arguments[0]);
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(arguments[0], input.errorString()));
    const QStringList lines = QString::fromUtf8(input.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QString plainText;
    QSet<QString> english;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString where = QStringLiteral("%1:%2").arg(arguments[0]).arg(i + 1);
        const qsizetype bar = line.indexOf(u'|');
        if (bar <= 0 || bar == line.size() - 1 || line.indexOf(u'|', bar + 1) >= 0)
            return fail(where + QStringLiteral(": not an entry \"russian|english\""));
        if (!cp1251::canEncode(line) || line.contains(u'\r'))
            return fail(where + QStringLiteral(": a character Windows-1251 does not hold"));
        if (english.contains(line.sliced(bar + 1)))
            return fail(where + QStringLiteral(": the English word is there already"));
        english.insert(line.sliced(bar + 1));
        plainText += line + QLatin1String("\r\n");
    }
    const QString folder = QFileInfo(arguments[1]).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create the folder %1").arg(folder));
    if (const auto failure = writeCodedFile(arguments[1], plainText))
        return fail(QStringLiteral("cannot write %1: %2").arg(arguments[1], failure->message));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList all = QCoreApplication::arguments();
    const QString command = all.value(1);
    const QStringList arguments = all.mid(2);
    if (command == QLatin1String("list") && arguments.size() == 9)
        return writeList(arguments);
    if (command == QLatin1String("code") && arguments.size() == 2)
        return writeCoded(arguments);
    return usage();
}
