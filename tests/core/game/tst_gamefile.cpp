// The game file: the board it keeps read back as a question.

#include "game/gamefile.h"

#include <QTest>

using namespace wm;

// The rows vary the caption of slot B and the direction only; the Russian question and the other
// three captions stay the same throughout.
class TestGameFile : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A board restored from a game file is judged as it shows: each caption
    // without its slot's letter, the direction as drawn.
    void questionOnABoard_data()
    {
        QTest::addColumn<QString>("caption"); // of slot B, the right one
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("drawnDirection");
        QTest::newRow("as the game writes it") << "B.   cat"
                                               << "RU\\EN"
                                               << "cat"
                                               << "RU\\EN";
        QTest::newRow("EN\\RU") << "B.   кот"
                                << "EN\\RU"
                                << "кот"
                                << "EN\\RU";
        // Only the exact text EN\RU keeps the Russian side as the question. "en-ru" differs from
        // it and is therefore drawn as RU\EN.
        QTest::newRow("any other direction asks English") << "B.   cat"
                                                          << "en-ru"
                                                          << "cat"
                                                          << "RU\\EN";
        QTest::newRow("no letter: the caption whole") << "cat"
                                                      << "RU\\EN"
                                                      << "cat"
                                                      << "RU\\EN";
        // Only the letter of the slot itself is taken off. An "A." in slot B is part of the
        // answer, or a caption's own text would be cut.
        QTest::newRow("another slot's letter stays") << "A.   cat"
                                                     << "RU\\EN"
                                                     << "A.   cat"
                                                     << "RU\\EN";
        QTest::newRow("the letter alone: no answer") << "B.   "
                                                     << "RU\\EN"
                                                     << ""
                                                     << "RU\\EN";
    }
    void questionOnABoard()
    {
        QFETCH(QString, caption);
        QFETCH(QString, direction);
        QFETCH(QString, answer);
        QFETCH(QString, drawnDirection);
        // The caption under test takes the second place, slot B, which the call below names as
        // slot 2, the right one.
        const gamefile::Board board{"кот", {"A.   dog", caption, "C.   fox", "D.   owl"}};
        const Question shown = gamefile::questionOnBoard(board, 2, direction);
        QCOMPARE(shown.asked(), (AskedEntry{drawnDirection, "кот", answer}));
        // A wrong slot loses its letter as well: "A.   dog" gives "dog".
        QCOMPARE(shown.answerIn(1), QStringLiteral("dog"));
        // Captions are indexed from 0 and slots from 1, so index 1 is slot B. The caption keeps
        // its letter; only the answer is without it.
        QCOMPARE(shown.captions[1], caption);
    }
};

QTEST_GUILESS_MAIN(TestGameFile)
#include "tst_gamefile.moc"
