// Transcriptions: ARPAbet of the CMU lexicon turned into IPA, and transcriptions
// looked up for words and phrases.

#include "words/transcription.h"
#include "words/wordtable.h"

#include <QTest>

using namespace wm;

// Checks two separate paths: a lexicon line through parseLexiconLine and ipaOf to IPA, and an
// English text through withTranscription to the text with its transcription in brackets. The
// second path uses a small WordTable written by hand, so a fault in parsing cannot disturb it. The
// slot parseLexiconLine hides the function of the same name inside the class, which is why the
// calls say wm::parseLexiconLine.
class TestTranscription : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A line holds the word, a part of speech or nil, and the syllables, each a list of phones
    // followed by its stress, 0 or 1.
    void ipaOfLexiconEntries_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ipa");
        // Takes plain char literals and reads them as UTF-8, so this source has to stay saved as
        // UTF-8 for the IPA letters to compare equal.
        auto row = [](const char* name, const char* line, const char* ipa) {
            QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(ipa);
        };
        // One syllable: no stress mark.
        row("one syllable", "(\"cat\" nil (((k ae t) 1)))", "kæt");
        // The mark goes before the stressed syllable: (ax) 0 gives ə, then (b aw t) 1 gives ˈbaʊt.
        row("schwa and diphthong", "(\"about\" nil (((ax) 0) ((b aw t) 1)))", "əˈbaʊt");
        // The sound of ah depends on stress: ʌ here, ə in the next row. It is the same with er, ɚ
        // here and ɝ in "bird".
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
        // By the rule for compounds the first syllable would be the main one; the ending turns
        // that round, so fif gets the lower mark.
        row("teen", "(\"fifteen\" nil (((f ih f) 1) ((t iy n) 1)))", "ˌfɪfˈtin");
        // The line parses, but q is no known phone, and one such phone empties the whole result,
        // although d could be written.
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

    // A line is taken whole or refused whole; a fault in one syllable does not leave an entry with
    // the others.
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
        // The bracket that closes the entry is missing, with a stray quote in its place.
        QTest::newRow("cut off") << QStringLiteral("(\"cat\" nil (((k ae t) 1))\"") << false;
    }
    void parseLexiconLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, entry);
        QCOMPARE(wm::parseLexiconLine(line).has_value(), entry);
    }

    // One word without a transcription takes the brackets from the whole phrase: "look at dog" is
    // shown bare although look and at are in the table.
    void lookUp_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("shown");
        QTest::newRow("word") << QStringLiteral("cat") << QStringLiteral("cat [kæt]");
        // The table's key is a small i, so the look-up ignores the capital while the text shown
        // keeps it.
        QTest::newRow("capitals") << QStringLiteral("I") << QStringLiteral("I [aɪ]");
        QTest::newRow("phrase, word by word")
            << QStringLiteral("look after") << QStringLiteral("look after [lʊk ˈæftɚ]");
        // Commas and brackets stay in the text shown but are no part of the words looked up.
        QTest::newRow("phrase with punctuation")
            << QStringLiteral("cat, (look)") << QStringLiteral("cat, (look) [kæt lʊk]");
        QTest::newRow("hyphenated, by its parts")
            << QStringLiteral("cat-look") << QStringLiteral("cat-look [kæt lʊk]");
        // The whole word has a key of its own. Neither e nor mail has one, so looking only for the
        // parts would find nothing.
        QTest::newRow("hyphenated, whole")
            << QStringLiteral("e-mail") << QStringLiteral("e-mail [ˈiˌmeɪl]");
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
};

QTEST_GUILESS_MAIN(TestTranscription)
#include "tst_transcription.moc"
