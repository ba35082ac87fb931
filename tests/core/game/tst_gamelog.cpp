// The game log: the answers of a game, the summary at its end and the
// feedback line after each answer, with the transcription of its English.

#include "game/gamelog.h"

#include <QTest>

using namespace wm;

namespace {

// A board: `asked` in `rightSlot`, the other slots filled with `others` in order.
Question board(const AskedEntry& asked, int rightSlot, const QStringList& others)
{
    Question shown;
    shown.question = asked.question;
    shown.direction = asked.direction;
    shown.rightSlot = rightSlot;
    // Moves on only when a slot takes a wrong answer, so the right slot uses up none of the
    // others. Dog in slot 2 with "кошка", "сова", "ёж" gives кошка, собака, сова, ёж. With a list
    // that is too short, value() yields an empty string instead of reading past the end.
    qsizetype next = 0;
    for (int slot = 1; slot <= SlotCount; ++slot)
        shown.answers[std::size_t(slot - 1)] =
            slot == rightSlot ? asked.answer : others.value(next++);
    return shown;
}

// These entries have to stand above Boards, which copies from them: objects in one file are
// initialised from top to bottom.
const AskedEntry Cat{"RU\\EN", "cat", "кошка"};
const AskedEntry Dog{"RU\\EN", "dog", "собака"};
const AskedEntry Fox{"EN\\RU", "лиса", "fox"};
const AskedEntry Owl{"EN\\RU", "сова", "owl"};

// The questions of a scripted game, in the order asked.
const QList<Question> Boards{
    board(Cat, 1, {"собака", "лиса", "ёж"}), board(Dog, 2, {"кошка", "сова", "ёж"}),
    board(Fox, 3, {"dog", "cat", "owl"}),    board(Owl, 4, {"fox", "cat", "dog"}),
    board(Cat, 2, {"собака", "лиса", "ёж"}),
};

// The flag follows from the choice, so an expected row cannot contradict itself. An empty choice
// counts as wrong for the entries above, since none of them has an empty answer.
AnsweredQuestion answered(const AskedEntry& asked, const QString& chosen)
{
    return {asked, chosen, chosen == asked.answer};
}

} // namespace

Q_DECLARE_METATYPE(AnsweredQuestion)
Q_DECLARE_METATYPE(TextPart)

class TestGameLog : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void summaryPutsTheMissedFirst_data()
    {
        QTest::addColumn<QList<int>>("clicks"); // the slot clicked on each board in turn
        QTest::addColumn<QList<AnsweredQuestion>>("summary");
        // The right slots of the boards are 1, 2, 3, 4, 2, so the clicks 1, 1, 3, 2, 1 miss the
        // second, fourth and fifth. Cat is asked twice, missed once and answered once, and shows
        // up in both groups: repeated questions are not merged.
        QTest::newRow("missed ones first, each group in the order asked")
            << QList<int>{1, 1, 3, 2, 1}
            << QList<AnsweredQuestion>{answered(Dog, "кошка"), answered(Owl, "cat"),
                                       answered(Cat, "собака"), answered(Cat, "кошка"),
                                       answered(Fox, "fox")};
        QTest::newRow("all right")
            << QList<int>{1, 2, 3}
            << QList<AnsweredQuestion>{answered(Cat, "кошка"), answered(Dog, "собака"),
                                       answered(Fox, "fox")};
        // Slots run from 1 to 4, so 0 and 5 lie just outside on either side. The answer is still
        // logged, with an empty choice.
        QTest::newRow("a slot off the board is wrong, with nothing chosen")
            << QList<int>{0, 5} << QList<AnsweredQuestion>{answered(Cat, ""), answered(Dog, "")};
        QTest::newRow("no answers") << QList<int>{} << QList<AnsweredQuestion>{};
    }
    void summaryPutsTheMissedFirst()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<AnsweredQuestion>, summary);
        GameLog log;
        // This leftover answer would turn up in the summary of every row if clear() did not drop
        // it.
        log.record(Boards.last(), 2);
        log.clear(); // a new game
        for (qsizetype i = 0; i < clicks.size(); ++i) {
            const AnsweredQuestion& answer = log.record(Boards[i], clicks[i]);
            QCOMPARE(answer.right, clicks[i] == Boards[i].rightSlot);
        }
        GameState state;
        state.RightAnswers = 7; // a restored game counts answers given before it was saved
        state.WrongAnswers = 2;
        state.Points = 500;
        // The counts and points have to come from the state and the answers from the log. No row
        // records seven right answers, so counting the log would not give 7.
        const GameSummary result = log.summary(state);
        QCOMPARE(result.rightAnswers, 7);
        QCOMPARE(result.wrongAnswers, 2);
        QCOMPARE(result.points, 500);
        QCOMPARE(result.answers, summary);
    }

    void feedbackLine_data()
    {
        QTest::addColumn<AnsweredQuestion>("answer");
        QTest::addColumn<QList<TextPart>>("parts");
        QTest::newRow("right") << answered(Cat, "кошка") << QList<TextPart>{{"cat — кошка ✔"}};
        // The wrong choice is a part of its own, with the flag set that strikes it through. The
        // first part ends in a space, which keeps the two apart on the line.
        QTest::newRow("wrong: the choice struck through")
            << answered(Cat, "собака") << QList<TextPart>{{"cat — кошка ✘ "}, {"собака", true}};
        QTest::newRow("EN\\RU asks the Russian side")
            << answered(Fox, "owl") << QList<TextPart>{{"лиса — fox ✘ "}, {"owl", true}};
        // The tags and the entity have to come out letter for letter, neither interpreted nor
        // escaped, because words may contain such characters.
        QTest::newRow("markup stays plain text")
            << answered({"RU\\EN", "<b>cat</b>", "&amp;"}, "<s>x")
            << QList<TextPart>{{"<b>cat</b> — &amp; ✘ "}, {"<s>x", true}};
    }
    void feedbackLine()
    {
        QFETCH(AnsweredQuestion, answer);
        QFETCH(QList<TextPart>, parts);
        QCOMPARE(feedbackParts(answer), parts);
    }

    void feedbackCarriesTheTranscription_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("line");
        // The brackets follow the English word on whichever side it stands: after the question
        // here, after the answer in the next row.
        QTest::newRow("English asked")
            << QStringLiteral("RU\\EN") << QStringLiteral("cat [kæt] — кот ✔");
        QTest::newRow("Russian asked")
            << QStringLiteral("EN\\RU") << QStringLiteral("кот — cat [kæt] ✔");
    }
    void feedbackCarriesTheTranscription()
    {
        QFETCH(QString, direction);
        QFETCH(QString, line);
        const bool russianAsked = direction == QLatin1String("EN\\RU");
        const AskedEntry asked{direction, russianAsked ? "кот" : "cat",
                               russianAsked ? "cat" : "кот"};
        // The answer given is the right one, so the line is a single part. The second argument is
        // the transcription; the rows of feedbackLine() leave it out and expect no brackets.
        const QList<TextPart> parts =
            feedbackParts({asked, asked.answer, true}, QStringLiteral("kæt"));
        // Has to come before front(), which must not be called on an empty list.
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.front().text, line);
    }
};

// No GUI application is needed, since the log and its feedback are plain data.
QTEST_GUILESS_MAIN(TestGameLog)
#include "tst_gamelog.moc"
