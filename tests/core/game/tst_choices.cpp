// Plausible wrong choices: the kind of a Russian word, answers that share a
// word, wrong choices of the right answer's kind, and small word lists.

#include "game/choices.h"
#include "support/scriptedrandom.h"
#include "support/wordlists.h"

#include <QSet>
#include <QTest>

using namespace wm;
using wm::test::wordList;

namespace {

// The literal's double backslash is one backslash in the string. With this direction the entries
// here hold the Russian word as the question and the English word as the answer, in the order
// direction, question, answer.
const QString EnRu = QStringLiteral("EN\\RU");

} // namespace

// The data tables keep their cells as QVariant, so a type used as a column has to be known to Qt's
// meta-type system. The macro belongs at global scope, which is why the names are qualified
// although the namespace is already in use.
Q_DECLARE_METATYPE(wm::AskedEntry)
Q_DECLARE_METATYPE(wm::WordKind)

class TestChoices : public QObject {
    Q_OBJECT
  private slots:
    void kindOfRussian_data();
    void kindOfRussian();
    void shareAWord_data();
    void shareAWord();
    void wrongChoicesAreOfTheKindNearAndNoSecondRightAnswer_data();
    void wrongChoicesAreOfTheKindNearAndNoSecondRightAnswer();
    void wrongChoicesFallBackOnSmallLists();
};

void TestChoices::kindOfRussian_data()
{
    QTest::addColumn<QString>("russian");
    QTest::addColumn<WordKind>("kind");
    QTest::newRow("verb in -ть, first variant") << "быть, существовать" << WordKind::Verb;
    QTest::newRow("reflexive verb") << "бояться" << WordKind::Verb;
    QTest::newRow("verb in -чь") << "мочь" << WordKind::Verb;
    QTest::newRow("verb in -чься") << "беречься" << WordKind::Verb;
    QTest::newRow("verb in -ти") << "идти" << WordKind::Verb;
    // A phrase that opens with a verb is a verb, though its last word has no verb ending.
    // "железная дорога" below is the opposite case: an adjective in front does not make the phrase
    // an adjective.
    QTest::newRow("verb phrase") << "идти пешком" << WordKind::Verb;
    QTest::newRow("verb with a bracket") << "(по)думать" << WordKind::Verb;
    // From here to "двадцать" the words end just as verbs do, in -ть or -чь, and still have to
    // come out as Other. A rule that looked at the ending alone would fail on these rows.
    QTest::newRow("noun in -сть") << "радость" << WordKind::Other;
    QTest::newRow("noun in -ть") << "мать" << WordKind::Other;
    QTest::newRow("noun in -чь") << "ночь" << WordKind::Other;
    QTest::newRow("number in -ать") << "двадцать" << WordKind::Other;
    QTest::newRow("adjective -ый") << "красный" << WordKind::Adjective;
    QTest::newRow("adjective -ий") << "синий" << WordKind::Adjective;
    QTest::newRow("adjective -ая") << "большая" << WordKind::Adjective;
    // The endings overlap for adjectives too: "другие" and "знание" both end in -ие, "синий" and
    // "сценарий" both in -ий, yet the first of each pair is an adjective and the second is not.
    QTest::newRow("plural adjective") << "другие" << WordKind::Adjective;
    QTest::newRow("noun in -ние") << "знание" << WordKind::Other;
    QTest::newRow("noun in -ий") << "сценарий" << WordKind::Other;
    QTest::newRow("noun in -ой") << "герой" << WordKind::Other;
    QTest::newRow("adjective and noun") << "железная дорога" << WordKind::Other;
    QTest::newRow("noun with a variant") << "кот, кошка" << WordKind::Other;
    QTest::newRow("upper case") << "Красный" << WordKind::Adjective;
    QTest::newRow("empty") << "" << WordKind::Other;
}

void TestChoices::kindOfRussian()
{
    QFETCH(QString, russian);
    QFETCH(WordKind, kind);
    // The qualification is needed: inside the class the plain name finds the test slot, which
    // hides the function under test. The same holds for shareAWord below.
    QCOMPARE(wm::kindOfRussian(russian), kind);
}

void TestChoices::shareAWord_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("share");
    QTest::newRow("a variant") << "кот, кошка"
                               << "кошка" << true;
    QTest::newRow("case") << "Cat"
                          << "black cat" << true;
    // Both sides contain "to", as both sides of the next row contain "the". Such words do not
    // count, or nearly any two English verbs would be taken for the same answer.
    QTest::newRow("to be, to go") << "to be"
                                  << "to go" << false;
    QTest::newRow("the") << "the end"
                         << "the same" << false;
    QTest::newRow("different") << "собака"
                               << "кошка" << false;
}

void TestChoices::shareAWord()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, share);
    QCOMPARE(wm::shareAWord(first, second), share);
}

void TestChoices::wrongChoicesAreOfTheKindNearAndNoSecondRightAnswer_data()
{
    QTest::addColumn<AskedEntry>("asked");
    QTest::addColumn<QStringList>("allowed"); // the wrong answers that may come
    // These are the six other nouns among the twenty hand-written entries below. The second "cat"
    // is left out because it would be another right answer, and "thing0" because it is the seventh
    // nearest noun.
    QTest::newRow("noun, English answers")
        << AskedEntry{EnRu, QStringLiteral("кот, кошка"), QStringLiteral("cat")}
        << QStringList{"dog", "house", "table", "window", "door", "day"};
    // Here the answers are Russian, so the wrong choices have to be Russian verbs. The six allowed
    // stand 1 to 12 places from "бежать" in the list; "ждать0" would be 14 places away.
    QTest::newRow("verb, Russian answers")
        << AskedEntry{QStringLiteral("RU\\EN"), QStringLiteral("to run"), QStringLiteral("бежать")}
        << QStringList{"идти", "думать", "бояться", "мочь", "сидеть", "стоять"};
    // Nearness counts in both directions. "красный" is at index 14, "kind" and "new" are 3 places
    // off, "far0" and "big" 6, "far1" 9 and "blue" 10. The next adjective, "far2" at index 26, is
    // 12 places off and must not come.
    QTest::newRow("adjective") << AskedEntry{EnRu, QStringLiteral("красный"), QStringLiteral("red")}
                               << QStringList{"kind", "new", "far0", "big", "far1", "blue"};
}

void TestChoices::wrongChoicesAreOfTheKindNearAndNoSecondRightAnswer()
{
    QFETCH(AskedEntry, asked);
    QFETCH(QStringList, allowed);
    // Nouns, verbs and adjectives mixed, "кошка" beside "кот, кошка" and a
    // second "cat"; far down the list, more of every kind.
    QStringList entries{"кошка|cat",     "кот, кошка|cat",  "собака|dog",      "идти|to go",
                        "синий|blue",    "дом|house",       "думать|to think", "бежать|to run",
                        "большой|big",   "бояться|to fear", "стол|table",      "новый|new",
                        "мочь|can",      "окно|window",     "красный|red",     "дверь|door",
                        "сидеть|to sit", "добрый|kind",     "день|day",        "стоять|to stand"};
    for (int k = 0; k < 300; ++k)
        entries << QStringLiteral("далёкий%1|far%1").arg(k)
                << QStringLiteral("ждать%1|wait%1").arg(k)
                << QStringLiteral("вещь%1|thing%1").arg(k);
    const WordList words = wordList(entries);
    const ChoicePool pool(words);
    // Several starting values are tried, each with a fresh generator, so that the result does not
    // hang on one lucky draw.
    for (int seed = 0; seed < 12; ++seed) {
        test::ScriptedRandom random;
        random.next = seed;
        const auto question = pool.draw(asked, random);
        // QVERIFY leaves the test function when it fails, so the dereferences below are reached
        // only with a question in hand.
        QVERIFY(question);
        QCOMPARE(question->question, asked.question);
        QCOMPARE(question->answerIn(question->rightSlot), asked.answer);
        QStringList wrongs;
        for (int slot : wrongSlots(question->rightSlot))
            wrongs << question->answerIn(slot);
        // A set drops duplicates, so a size of 3 means that the three wrong answers differ from
        // each other.
        QCOMPARE(QSet<QString>(wrongs.begin(), wrongs.end()).size(), 3);
        for (const QString& wrong : wrongs)
            QVERIFY2(allowed.contains(wrong), qPrintable(wrong));
    }
}

void TestChoices::wrongChoicesFallBackOnSmallLists()
{
    test::ScriptedRandom random;
    const AskedEntry cat{EnRu, QStringLiteral("кот"), QStringLiteral("cat")};
    // One noun only besides the cat: other kinds fill in.
    const WordList mixed = wordList({"кот|cat", "идти|to go", "синий|blue", "дом|house"});
    const auto question = drawLearningQuestion(cat, mixed, random);
    QVERIFY(question);
    // The slots depend on the draw, so the answers are sorted before they are compared. With four
    // entries in the list there is just one possible set of four answers.
    QStringList answers(question->answers.begin(), question->answers.end());
    answers.sort();
    QCOMPARE(answers, (QStringList{"blue", "cat", "house", "to go"}));
    // Three others, but two of them the same answer: no question.
    QVERIFY(!drawLearningQuestion(
        cat, wordList({"кот|cat", "дом|house", "здание|house", "лес|wood"}), random));
    // Two other entries cannot fill three wrong slots, so there is no question here either.
    QVERIFY(!drawLearningQuestion(cat, wordList({"кот|cat", "дом|house", "лес|wood"}), random));
    // An entry not in the list still gets choices.
    QVERIFY(drawLearningQuestion({EnRu, QStringLiteral("рыба"), QStringLiteral("fish")}, mixed,
                                 random));
}

// The main function made here starts no GUI application, so the test runs without a display. The
// .moc file has to be included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChoices)
#include "tst_choices.moc"
