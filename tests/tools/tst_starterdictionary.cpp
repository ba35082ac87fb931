// The starter dictionary the game folder gets, and the rules that made it
// from the dictionaries' articles.

#include "articles.h"
#include "starterlist.h"
#include "text/textfile.h"
#include "words/dictionary.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;

namespace {

// The entries as the build codes them into the game folder.
const QString GameDictionary = QStringLiteral(WORDMILL_GAME_DICTIONARY);
const QString KeptEntries = QStringLiteral(WORDMILL_ASSETS_DIR "/starter-dictionary.txt");

} // namespace

// The tests are of two kinds. Some go over the built dictionary, decoded once into `words` and
// `russianOf` by initTestCase and only read afterwards; the others feed literal text to the
// functions in `starter` that read corrections and articles, and don't touch the built list.
class TestStarterDictionary : public QObject {
    Q_OBJECT
    WordList words;
    // Inserting an English word a second time would replace the first translation, so repeats
    // can't be seen here; noSideRepeats goes through `words` for that reason.
    starter::Corrections russianOf; // by English word

  private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them if it fails, so they can count on
    // both members being filled.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(GameDictionary), qPrintable(GameDictionary));
        QVERIFY(!Decoder(GameDictionary, words));
        for (qsizetype i = 0; i < words.count(); ++i) {
            const QString entry = words.entry(i);
            // An entry has the Russian first, and the lookup needs it the other way round:
            // "кот|cat" is stored under "cat" with the value "кот".
            russianOf.insert(entry.section(u'|', 1), entry.section(u'|', 0, 0));
        }
    }

    void holdsAboutFiveThousandWords()
    {
        // Both bounds are allowed, and the count is printed on failure. A change to the rules or
        // corrections that moves the list outside 4900 to 5000 entries has to change these numbers
        // too.
        QVERIFY2(words.count() >= 4900 && words.count() <= 5000,
                 qPrintable(QString::number(words.count())));
    }

    void gameFileIsTheKeptListCoded()
    {
        QFile kept(KeptEntries);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The kept list must have bare LF line ends: each one becomes CR LF, so a CR already there
        // would be doubled and the comparison would fail.
        const QString plainText =
            QString::fromUtf8(kept.readAll()).replace(u'\n', QLatin1String("\r\n"));
        const auto decoded = readCodedFile(GameDictionary);
        QVERIFY(decoded);
        // The whole text is compared, so the order of the entries and the end of the last line
        // count as much as the words.
        QCOMPARE(*decoded, plainText);
    }

    // One "russian|english" entry: a lower-case Russian translation of at most
    // 40 characters (a few words, commas, an exclamation mark), a lower-case
    // English word ("I" the one capital). A capital on either side would be a
    // name ("Дакар|Dakar"); "?" is what a character Windows-1251 lacks becomes.
    void everyEntryIsACommonWordWithAShortTranslation()
    {
        // The first form needs two characters or more and must end in a letter or "!", so a
        // trailing comma, space or hyphen is refused. The second lets through a single letter such
        // as "я". "ё" is named apart because it lies outside а-я in Unicode.
        static const QRegularExpression russian(
            QStringLiteral(R"(^[а-яё][а-яё \-,!]*[а-яё!]$|^[а-яё]$)"));
        // No space is allowed, so "ice cream" would fail while "o'clock" passes. The group makes
        // both anchors hold for "I" as well.
        static const QRegularExpression english(QStringLiteral(R"(^(?:[a-z][a-z'\-]*|I)$)"));
        for (qsizetype i = 0; i < words.count(); ++i) {
            const QString entry = words.entry(i);
            const QStringList sides = entry.split(u'|');
            // Comes before the sides are used: an entry without a bar splits into one part, and
            // sides[1] would be out of range. A second bar gives three parts and fails as well.
            QVERIFY2(sides.size() == 2, qPrintable(entry));
            QVERIFY2(russian.match(sides[0]).hasMatch(), qPrintable(entry));
            QVERIFY2(sides[0].size() <= starter::MaxTranslationLength, qPrintable(entry));
            QVERIFY2(english.match(sides[1]).hasMatch(), qPrintable(entry));
        }
    }

    // Neither side twice: a question never offers the same answer twice.
    // "желать, хотеть" is "хотеть, желать" to the player, so the Russian
    // side counts as its alternatives in any order, "!" aside.
    void noSideRepeats()
    {
        // Keeps the whole entry under its normalised Russian side, so that a failure can name both
        // entries that clash.
        QHash<QString, QString> entryOfRussian;
        QSet<QString> english;
        for (qsizetype i = 0; i < words.count(); ++i) {
            const QString entry = words.entry(i).toLower();
            QVERIFY2(!english.contains(entry.section(u'|', 1)), qPrintable(entry));
            english.insert(entry.section(u'|', 1));
            // "хотеть, желать" becomes two alternatives, sorted and joined again as "желать,
            // хотеть". Only the whole set has to differ: "бывший, прежний" and "бывший, бывшая"
            // share a word and may both stand.
            QStringList alternatives =
                entry.section(u'|', 0, 0).remove(u'!').split(QStringLiteral(", "));
            alternatives.sort();
            const QString russian = alternatives.join(QStringLiteral(", "));
            QVERIFY2(!entryOfRussian.contains(russian),
                     qPrintable(entry + QStringLiteral(" and ") + entryOfRussian.value(russian)));
            entryOfRussian.insert(russian, entry);
        }
    }

    // Each row fixes the full Russian side, with the order of its alternatives and any "!". The
    // row's name tells which sense is meant, and often which one must not come first.
    void wordsALearnerNeedsFirst_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("cat") << "cat"
                             << "кошка";
        QTest::newRow("mother") << "mother"
                                << "мать";
        QTest::newRow("run: the verb") << "run"
                                       << "бежать";
        QTest::newRow("want: the verb, not the noun") << "want"
                                                      << "хотеть, желать";
        QTest::newRow("well: the adverb, not the spring") << "well"
                                                          << "хорошо!";
        QTest::newRow("job: the work, not the name") << "job"
                                                     << "работа, труд";
        QTest::newRow("he: the pronoun, not the noun") << "he"
                                                       << "он";
        // The other half of this rule is in wordsLeftOut, where "went" itself must be missing.
        QTest::newRow("went counts for go") << "go"
                                            << "идти, ходить";
        QTest::newRow("mostly a verb form, kept as a word") << "left"
                                                            << "левый";
        // Senses corrected by hand: a rarer or older sense came first.
        QTest::newRow("yes: not the noun") << "yes"
                                           << "да";
        QTest::newRow("somebody: not an important person") << "somebody"
                                                           << "кто-то";
        QTest::newRow("child: not offspring") << "child"
                                              << "ребёнок";
        QTest::newRow("upon: not an oath") << "upon"
                                           << "на, по";
        QTest::newRow("mum: mother, not hush") << "mum"
                                               << "мама";
        QTest::newRow("stack: the noun, not an order") << "stack"
                                                       << "стопка, куча";
        QTest::newRow("mow: the grass, not a grimace") << "mow"
                                                       << "косить";
        QTest::newRow("filing: papers, not metalwork") << "filing"
                                                       << "подшивка, подача";
        QTest::newRow("prospect: not a customer") << "prospect"
                                                  << "перспектива";
        QTest::newRow("suitcase: no description") << "suitcase"
                                                  << "чемодан";
        QTest::newRow("thus: not to such a degree") << "thus"
                                                    << "таким образом";
        QTest::newRow("sky: not the climate") << "sky"
                                              << "небо";
        QTest::newRow("reason: the cause, not the mind") << "reason"
                                                         << "причина, довод";
        QTest::newRow("former: earlier, not a compiler") << "former"
                                                         << "бывший, прежний";
        QTest::newRow("ex: the former partner keeps a word") << "ex"
                                                             << "бывший, бывшая";
        QTest::newRow("parlor: a room, not a modest one") << "parlor"
                                                          << "гостиная, салон";
        QTest::newRow("fuse: a fuse, not smelting") << "fuse"
                                                    << "предохранитель, запал";
        QTest::newRow("ground: the earth, not to found") << "ground"
                                                         << "земля, грунт";
        QTest::newRow("great: good first, not only grand") << "great"
                                                           << "отличный, великий";
        QTest::newRow("finish: no word of rude slang") << "finish"
                                                       << "заканчивать, завершать";
        QTest::newRow("emergency: not a car crash") << "emergency"
                                                    << "чрезвычайная ситуация";
        QTest::newRow("sticker: a label, not a thorn") << "sticker"
                                                       << "наклейка, стикер";
        QTest::newRow("yours: told from your") << "yours"
                                               << "твоё, ваше";
    }
    void wordsALearnerNeedsFirst()
    {
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // A word missing from the list gives an empty string here, so it fails as a mismatch with
        // nothing on the actual side.
        QCOMPARE(russianOf.value(english), russian);
    }

    // The lookup heeds case, so these rows catch lower-case entries only. A capitalised "John"
    // would be refused by everyEntryIsACommonWordWithAShortTranslation instead.
    void wordsLeftOut_data()
    {
        QTest::addColumn<QString>("english");
        QTest::newRow("article") << "the";
        QTest::newRow("inflected form") << "went";
        QTest::newRow("piece of a contraction") << "don";
        QTest::newRow("name") << "john";
        QTest::newRow("rude word") << "fuck";
        QTest::newRow("vulgar word among the first thousand") << "bastard";
        QTest::newRow("sexual word") << "sex";
        QTest::newRow("sexual word further down") << "orgasm";
        QTest::newRow("slur") << "nigger";
        QTest::newRow("a form of a listed word") << "records";
        QTest::newRow("old form with the prompt of \"your\"") << "thy";
        QTest::newRow("old form with the prompt of \"you\"") << "thou";
        QTest::newRow("interjection no learner needs") << "hup";
    }
    void wordsLeftOut()
    {
        QFETCH(QString, english);
        QVERIFY(!russianOf.contains(english));
    }

    // A line of corrections is "english|russian", the reverse of a dictionary entry. With nothing
    // after the bar the word is to be left out.
    void corrections_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<starter::Corrections>("expected");
        QTest::addColumn<QString>("error"); // a part of the message; empty: read
        // One line ends in CR LF and the others in LF: the CR must not become part of the
        // correction, or "sex" would no longer count as left out.
        QTest::newRow("replacements, a word left out, comments and blanks")
            << QByteArray("# read by hand\n\nyes|да\nsex|\r\nchild|ребёнок\n")
            << starter::Corrections{{"yes", "да"}, {"sex", ""}, {"child", "ребёнок"}} << QString();
        // The good first line is there to show that the message gives the number of the faulty
        // line, counted from 1.
        QTest::newRow("no bar") << QByteArray("yes|да\nchild ребёнок\n") << starter::Corrections()
                                << "corrections.txt:2: not a line";
        QTest::newRow("two bars") << QByteArray("yes|да|нет\n") << starter::Corrections()
                                  << "corrections.txt:1: not a line";
        QTest::newRow("no English word")
            << QByteArray("|да\n") << starter::Corrections() << "corrections.txt:1: not a line";
        QTest::newRow("a word twice")
            << QByteArray("yes|да\nno|нет\nyes|ага\n") << starter::Corrections()
            << "corrections.txt:3: \"yes\" is corrected already";
    }
    void corrections()
    {
        QFETCH(QByteArray, content);
        QFETCH(starter::Corrections, expected);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("corrections.txt"));
        // Written as plain UTF-8 bytes, not coded like the dictionary, so the line ends reach the
        // reader as the row gives them.
        QVERIFY(!writeWholeFile(path, content));
        const auto read = starter::readCorrections(path);
        // Settles which branch may follow: past this line, a failed read means the row does expect
        // a message. `expected` is not looked at in such rows.
        QCOMPARE(bool(read), error.isEmpty());
        if (read)
            QCOMPARE(*read, expected);
        else
            QVERIFY2(read.error().message.contains(error), qPrintable(read.error().message));
    }

    // The kept list is what the corrections make: each corrected word is there
    // with its correction, and no word left out is.
    void keptListFollowsTheCorrections()
    {
        // This is the real corrections file, compared with what was decoded from the game's
        // dictionary. That the result also holds for the kept list rests on
        // gameFileIsTheKeptListCoded.
        const auto corrections = starter::readCorrections(QStringLiteral(WORDMILL_CORRECTIONS));
        QVERIFY(corrections);
        for (auto it = corrections->begin(); it != corrections->end(); ++it) {
            // An empty correction demands that the word be absent; looking up its value would not
            // do, since an absent word and an empty translation both give an empty string.
            if (it->isEmpty())
                QVERIFY2(!russianOf.contains(it.key()), qPrintable(it.key()));
            else
                QVERIFY2(russianOf.value(it.key()) == *it, qPrintable(it.key() + u'|' + *it));
        }
    }

    // Each row pairs the raw text of one sense with the prompt made from it. An empty result means
    // that the sense yields no usable prompt.
    void shortTranslation_data()
    {
        QTest::addColumn<QString>("sense");
        QTest::addColumn<QString>("translation");
        QTest::newRow("first group, examples dropped") << "кот; кошка; tom cat кот"
                                                       << "кот";
        QTest::newRow("two short translations") << "быть, существовать"
                                                << "быть, существовать";
        QTest::newRow("third translation dropped")
            << "мочь, быть в состоянии, иметь возможность; уметь"
            << "мочь, быть в состоянии";
        // The second translation has 26 characters, against 16 in the row above where it is kept.
        // The whole would be 38, under the limit of 40, so it is dropped for its own length and
        // not for the total.
        QTest::newRow("long second translation dropped") << "огорчённый, полный глубокого сожаления"
                                                         << "огорчённый";
        // The comma inside the brackets must not split the translation, so the remark has to be
        // gone before the commas are looked at.
        QTest::newRow("remarks and labels") << "_разг. выражение (глаз, лица); a vacant look"
                                            << "выражение";
        QTest::newRow("grammar ahead of the word") << "[wi:] _pron. pers (_obj. us) мы"
                                                   << "мы";
        QTest::newRow("someone's dropped") << "делать что-л.; to do smth."
                                           << "делать";
        // U+2010 has to become the plain "-": it is the only hyphen the Russian pattern above
        // accepts, and Windows-1251 has no place for the other.
        QTest::newRow("FreeDict's hyphen") << u"кто\u2010то"_qs << "кто-то";
        QTest::newRow("describes a use") << "указывает на направление к, в, на"
                                         << "";
        QTest::newRow("form of another word") << "_sup. от late 1;"
                                              << "";
        QTest::newRow("points elsewhere") << "= hallo(a)"
                                          << "";
        QTest::newRow("a name") << "_библ. Иов"
                                << "";
        // At 48 characters the only translation is over the limit, and it is given up whole, not
        // cut short.
        QTest::newRow("too long") << "преждевременное прекращение беременности женщины"
                                  << "";
    }
    void shortTranslation()
    {
        QFETCH(QString, sense);
        QFETCH(QString, translation);
        QCOMPARE(starter::shortTranslation(sense), translation);
    }

    // An article is the headword on its own line and then the indented body. baseWord is the word
    // that the headword is a form of, without the homograph number: "от go 1" gives "go". It is
    // empty for a word that stands for itself.
    void inflectedForms_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("baseWord");
        QTest::addColumn<bool>("verbForm");
        QTest::newRow("past") << "went\n   [wɛnt] _p. от go 1\n"
                              << "go" << true;
        QTest::newRow("past and participle") << "got\n   [gɘt] _p. и _p-p. от get 1\n"
                                             << "get" << true;
        // Two transcriptions with remarks in brackets stand before the label, so the label can't
        // be expected right after the first "]".
        QTest::newRow("after reduced forms")
            << "been\n   [bi:n] (полная форма); [bɪn] (редуцированная форма) _p-p. от be\n"
            << "be" << true;
        // There is no form label here, and the description runs over a line break; the base is
        // found from "гл. to be" and loses its "to".
        QTest::newRow("of \"to be\"") << "is\n   [ɪz] 3-е л. ед. ч.\nнастоящего времени гл. to be\n"
                                      << "be" << true;
        QTest::newRow("plural") << "men\n   [mɛn] _pl. от man 1\n"
                                << "man" << false;
        QTest::newRow("a word of its own") << "cat\n   [kæt] _n. кошка\n"
                                           << "" << false;
    }
    void inflectedForms()
    {
        QFETCH(QString, article);
        QFETCH(QString, baseWord);
        QFETCH(bool, verbForm);
        const QList<starter::SenseBlock> blocks = starter::muellerBlocks(article);
        // first() must not be called on an empty list, so this check has to stay ahead of the
        // comparisons.
        QVERIFY(!blocks.isEmpty());
        QCOMPARE(blocks.first().baseWord, baseWord);
        QCOMPARE(blocks.first().verbForm, verbForm);
    }

    void homographsAndPartsOfSpeech()
    {
        const QString article = QStringLiteral(
            "saw\n   _I  [sɘ:] _p. от see I\n   _II [sɘ:] _n. пословица\n   _III[sɘ:]\n"
            "      1. _n. пила; circular saw круглая пила\n"
            "      2. _v. 1) пилить\n         2) _перен. размахивать руками\n");
        const QList<starter::SenseBlock> blocks = starter::muellerBlocks(article);
        // Three homographs give four blocks, because _III is divided by part of speech: its "1.
        // _n." and "2. _v." become blocks 2 and 3, both of homograph 3. The size is checked before
        // the blocks are indexed.
        QCOMPARE(blocks.size(), 4);
        QCOMPARE(blocks[0].baseWord, QStringLiteral("see"));
        QCOMPARE(blocks[1].homograph, 2);
        // A sense keeps its transcription and labels at this stage; shortTranslation is what
        // strips them.
        QCOMPARE(blocks[1].senses, QStringList{QStringLiteral("[sɘ:] _n. пословица")});
        QCOMPARE(blocks[2].partOfSpeech, QStringLiteral("n"));
        QCOMPARE(blocks[2].homograph, 3);
        QCOMPARE(blocks[3].partOfSpeech, QStringLiteral("v"));
        QCOMPARE(blocks[3].senses.size(), 2);
        QVERIFY(!starter::isSpecialSense(blocks[3].senses[0]));
        // The label "_перен." marks the second sense as special, while the unlabelled "пилить"
        // before it is an ordinary one.
        QVERIFY(starter::isSpecialSense(blocks[3].senses[1]));
    }
};

// Makes a main() with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestStarterDictionary)
#include "tst_starterdictionary.moc"
