// The word tables shown beside English words: ARPAbet of the CMU lexicon
// turned into IPA, transcriptions looked up for words and phrases, example
// sentences with their word found, and the tables' file read or refused.

#include "game/gamelog.h"
#include "words/transcription.h"
#include "words/usageexamples.h"
#include "words/wordtable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;

class TestWordTables : public QObject {
    Q_OBJECT

private slots:
    void ipaOfLexiconEntries_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ipa");
        auto row = [](const char* name, const char* line, const char* ipa) {
            QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(ipa);
        };
        // One syllable: no stress mark.
        row("one syllable", "(\"cat\" nil (((k ae t) 1)))", "kæt");
        row("schwa and diphthong", "(\"about\" nil (((ax) 0) ((b aw t) 1)))", "əˈbaʊt");
        row("stressed ah", "(\"butter\" nil (((b ah) 1) ((t er) 0)))", "ˈbʌtɚ");
        row("unstressed ah", "(\"ahead\" nil (((ah) 0) ((hh eh d) 1)))", "əˈhɛd");
        row("stressed er", "(\"bird\" nil (((b er d) 1)))", "bɝd");
        row("affricates and g", "(\"judge\" nil (((jh ah jh) 1)))", "dʒʌdʒ");
        row("ng zh y", "(\"measuring\" nil (((m eh) 1) ((zh er) 0) ((ih ng) 0)))", "ˈmɛʒɚɪŋ");
        row("th dh", "(\"these\" nil (((dh iy z) 1)))", "ðiz");
        row("oy ow uw", "(\"boyhood\" nil (((b oy) 1) ((hh uh d) 0)))", "ˈbɔɪhʊd");
        row("y is j", "(\"yoyo\" nil (((y ow) 1) ((y ow) 0)))", "ˈjoʊjoʊ");
        // Two stressed syllables: the first is the main one...
        row("compound", "(\"aardvark\" nil (((aa r d) 1) ((v aa r k) 1)))", "ˈɑrdˌvɑrk");
        // ... unless the ending takes it.
        row("late stress",
            "(\"organization\" nil (((ao r) 1) ((g ax) 0) ((n ax) 0) ((z ey) 1) ((sh ax n) 0)))",
            "ˌɔrɡənəˈzeɪʃən");
        row("teen", "(\"fifteen\" nil (((f ih f) 1) ((t iy n) 1)))", "ˌfɪfˈtin");
        row("unknown phone", "(\"odd\" nil (((q d) 1)))", "");
    }
    void ipaOfLexiconEntries()
    {
        QFETCH(QString, line);
        QFETCH(QString, ipa);
        const auto entry = wm::parseLexiconLine(line);
        QVERIFY(entry);
        QCOMPARE(ipaOf(*entry), ipa);
    }

    void parseLexiconLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("entry");
        QTest::newRow("entry with a part of speech")
            << QStringLiteral("(\"record\" v (((r ih) 0) ((k ao r d) 1)))") << true;
        QTest::newRow("heading") << QStringLiteral("MNCL") << false;
        QTest::newRow("no syllables") << QStringLiteral("(\"cat\" nil ())") << false;
        QTest::newRow("stress 2") << QStringLiteral("(\"cat\" nil (((k ae t) 2)))") << false;
        QTest::newRow("junk between syllables")
            << QStringLiteral("(\"cat\" nil (((k ae) 1) x ((t) 0)))") << false;
        QTest::newRow("cut off") << QStringLiteral("(\"cat\" nil (((k ae t) 1))\"") << false;
    }
    void parseLexiconLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, entry);
        QCOMPARE(wm::parseLexiconLine(line).has_value(), entry);
    }

    void lookUp_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("shown");
        QTest::newRow("word") << QStringLiteral("cat") << QStringLiteral("cat [kæt]");
        QTest::newRow("capitals") << QStringLiteral("I") << QStringLiteral("I [aɪ]");
        QTest::newRow("phrase, word by word")
            << QStringLiteral("look after") << QStringLiteral("look after [lʊk ˈæftɚ]");
        QTest::newRow("phrase with punctuation")
            << QStringLiteral("cat, (look)") << QStringLiteral("cat, (look) [kæt lʊk]");
        QTest::newRow("hyphenated, by its parts")
            << QStringLiteral("cat-look") << QStringLiteral("cat-look [kæt lʊk]");
        QTest::newRow("hyphenated, whole") << QStringLiteral("e-mail") << QStringLiteral("e-mail [ˈiˌmeɪl]");
        QTest::newRow("unknown word") << QStringLiteral("dog") << QStringLiteral("dog");
        QTest::newRow("phrase with an unknown word")
            << QStringLiteral("look at dog") << QStringLiteral("look at dog");
        QTest::newRow("no Latin letters") << QStringLiteral("кот") << QStringLiteral("кот");
        QTest::newRow("empty") << QString() << QString();
    }
    void lookUp()
    {
        QFETCH(QString, english);
        QFETCH(QString, shown);
        const Transcriptions transcriptions(WordTable{{"cat", "kæt"},
                                                      {"i", "aɪ"},
                                                      {"look", "lʊk"},
                                                      {"after", "ˈæftɚ"},
                                                      {"at", "æt"},
                                                      {"e-mail", "ˈiˌmeɪl"}});
        QCOMPARE(withTranscription(english, transcriptions), shown);
    }

    void feedbackCarriesTheTranscription_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("line");
        QTest::newRow("English asked") << QStringLiteral("RU\\EN") << QStringLiteral("cat [kæt] — кот ✔");
        QTest::newRow("Russian asked") << QStringLiteral("EN\\RU") << QStringLiteral("кот — cat [kæt] ✔");
    }
    void feedbackCarriesTheTranscription()
    {
        QFETCH(QString, direction);
        QFETCH(QString, line);
        const bool russianAsked = direction == QLatin1String("EN\\RU");
        const AskedEntry asked{direction, russianAsked ? "кот" : "cat", russianAsked ? "cat" : "кот"};
        const QList<TextPart> parts = feedbackParts({asked, asked.answer, true}, QStringLiteral("kæt"));
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.front().text, line);
    }

    void markWord_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("marked"); // the word found in [ ], empty for none
        auto row = [](const char* name, const char* sentence, const char* word, const char* marked) {
            QTest::newRow(name) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                                << QString::fromUtf8(marked);
        };
        row("as it is", "the cat sat", "cat", "the [cat] sat");
        row("plural", "two cats sat", "cat", "two [cats] sat");
        row("capital letter", "Use it well", "use", "[Use] it well");
        row("e dropped", "he was using it", "use", "he was [using] it");
        row("letter doubled", "they were running", "run", "they were [running]");
        row("y to i", "she is happier now", "happy", "she is [happier] now");
        row("whole words only", "a catalogue of scattered cats", "cat", "a catalogue of scattered [cats]");
        row("not in it", "the dog ran", "cat", "");
        row("irregular form", "he ran home", "run", "");
        // "is" is not a form of "I", nor "as" of "a": a letter alone takes no ending.
        row("one letter", "`ane' is Scottish", "i", "");
        row("one letter itself", "so I said", "i", "so [I] said");
    }
    void markWord()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, word);
        QFETCH(QString, marked);
        const auto found = wm::markWord(sentence, word);
        QCOMPARE(found ? found->before + u'[' + found->word + u']' + found->after : QString(), marked);
    }

    void markedSentenceIsEscaped()
    {
        QCOMPARE(markedSentenceHtml(QStringLiteral("a <cat> & a cat"), QStringLiteral("cat")),
                 QStringLiteral("a &lt;<b>cat</b>&gt; &amp; a cat"));
        QCOMPARE(markedSentenceHtml(QStringLiteral("<dog>"), QStringLiteral("cat")),
                 QStringLiteral("&lt;dog&gt;"));
    }

    void readWordTable_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("badLine"); // 0: read whole
        QTest::addColumn<int>("words");
        const QByteArray heading = "Wordmill transcriptions 1\n";
        QTest::newRow("word with a blank") << heading + "cat\tkæt\nlook after\tlʊk\n" << 3 << 0;
        QTest::newRow("well formed") << heading + "cat\tk\xC3\xA6t\ndog\tdɔɡ\n" << 0 << 2;
        QTest::newRow("CR LF, no last line end") << heading.chopped(1) + "\r\ncat\tkæt\r\ndog\tdɔɡ" << 0 << 2;
        QTest::newRow("heading only") << heading << 0 << 0;
        QTest::newRow("empty file") << QByteArray() << 1 << 0;
        QTest::newRow("another table") << QByteArray("Wordmill examples 1\ncat\tthe cat\n") << 1 << 0;
        QTest::newRow("no tab") << heading + "cat\tkæt\ndog dɔɡ\n" << 3 << 0;
        QTest::newRow("two tabs") << heading + "cat\tkæt\tx\n" << 2 << 0;
        QTest::newRow("upper-case word") << heading + "Cat\tkæt\n" << 2 << 0;
        QTest::newRow("broken UTF-8") << heading + "cat\tkæt\ndog\td\xC3\n" << 3 << 0;
        QTest::newRow("blank line inside") << heading + "cat\tkæt\n\ndog\tdɔɡ\n" << 3 << 0;
        QTest::newRow("binary junk") << QByteArray("\x00\x01\x02\xFF", 4) << 1 << 0;
    }
    void readWordTable()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, badLine);
        QFETCH(int, words);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("transcriptions.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const auto table = wm::readWordTable(path, TranscriptionsHeading);
        QCOMPARE(bool(table), badLine == 0);
        if (table) {
            QCOMPARE(table->size(), words);
            return;
        }
        QVERIFY2(table.error().message.contains(path), qPrintable(table.error().message));
        QVERIFY2(table.error().message.contains(QStringLiteral("(строка %1)").arg(badLine)),
                 qPrintable(table.error().message));
    }

    void missingTableIsEmpty()
    {
        QTemporaryDir dir;
        const auto table = wm::readWordTable(dir.filePath(QStringLiteral("none.txt")), ExamplesHeading);
        QVERIFY(table);
        QVERIFY(table->isEmpty());
    }

    void tableWrittenReadsBack()
    {
        const WordTable written{{"cat", "the cat sat"}, {"dog", "a dog's life"}};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("examples.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(wordTableText(written, ExamplesHeading));
        file.close();
        const auto read = wm::readWordTable(path, ExamplesHeading);
        QVERIFY(read);
        QCOMPARE(*read, written);
        QCOMPARE(UsageExamples(*read).of(QStringLiteral(" Dog ")), QStringLiteral("a dog's life"));
    }
};

QTEST_GUILESS_MAIN(TestWordTables)
#include "tst_wordtable.moc"
