// The quiz: drawing questions, answering, the answer buttons and the countdown.

#include "support/program.h"

#include "Unit1.h"
#include "Unit4.h"
#include "Unit6.h"
#include "board/boardwidget.h"
#include "game/quiz.h"
#include "players/players.h"
#include "services/qtservices.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextEdit>

using namespace wm;
using namespace wm::test;

namespace {

// A main window over a word list of its own, with the chooser's timer stopped
// and Anna made the current player as the chooser would.
struct Game : ProgramUnderTest {
    // The defaults suit the tests that don't care about words or time: four entries, the fewest a
    // game accepts, and three minutes. A test that needs other words or another length passes its
    // own, since both go to the program before its main window is used.
    explicit Game(const QStringList& words = FourWords, TimeValue gameTime = timeValue(0, 3, 0))
        : ProgramUnderTest({.mainEntries = words, .gameTime = gameTime})
    {
    }
    static void moveOver(QWidget* widget)
    {
        // The event carries the position both in the widget's coordinates and on the screen, with
        // no button held, so it reads as a plain hover and not as a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move at once and straight to the widget. The real mouse pointer
        // stays where it is, so the test doesn't depend on the desktop.
        QCoreApplication::sendEvent(widget, &move);
    }
    // Stands in for the passing of seconds by calling the timer's handler directly, one call for
    // each second. Nothing waits, so a day of 86400 ticks can be tested too. A count of zero does
    // nothing, which countdown() relies on.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            main().Timer1Timer();
    }
    // Starts a game whose first question is entry `position` in slot `slot`.
    void start(int position = 0, int slot = 1)
    {
        // The draws are used in order: the right entry, its slot counted from 0, then entries for
        // the wrong slots, where one already used is rejected. With position 3 and slot 2 that is
        // 3, 1, then 1, 2, 3 (rejected), 0. The list 1, 2, 3, 0 thus holds three usable entries
        // for any position in a four-word list. Draws left over serve the next question unless the
        // test replaces them.
        folder.random.draws = {position, slot - 1, 1, 2, 3, 0, 1, 2, 3};
        main().N8Click();
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named like another with _data added
// supplies its rows, so renaming one means renaming both. Tests that need the program build a Game
// of their own, so no score, file name or timer passes from one to the next.
class TestGame : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Covers both halves of the rule: where an entry is cut and which part is asked. The cut is at
    // the first bar, so "a|b|c" gives "a" and "b|c"; without a bar the whole text serves as
    // question and answer alike.
    void directionDecidesQuestionAndAnswer_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::newRow("EN\\RU asks Russian")
            << QStringLiteral("кот|cat") << QStringLiteral("EN\\RU") << QStringLiteral("кот")
            << QStringLiteral("cat");
        QTest::newRow("RU\\EN asks English")
            << QStringLiteral("кот|cat") << QStringLiteral("RU\\EN") << QStringLiteral("cat")
            << QStringLiteral("кот");
        // The direction is compared exactly, case included: "en\ru" isn't "EN\RU", so it falls to
        // the other direction instead of being refused.
        QTest::newRow("any other text asks English")
            << QStringLiteral("кот|cat") << QStringLiteral("en\\ru") << QStringLiteral("cat")
            << QStringLiteral("кот");
        QTest::newRow("two bars") << QStringLiteral("a|b|c") << QStringLiteral("EN\\RU")
                                  << QStringLiteral("a") << QStringLiteral("b|c");
        QTest::newRow("no bar") << QStringLiteral("слово") << QStringLiteral("EN\\RU")
                                << QStringLiteral("слово") << QStringLiteral("слово");
        QTest::newRow("empty entry")
            << QString() << QStringLiteral("EN\\RU") << QString() << QString();
    }
    void directionDecidesQuestionAndAnswer()
    {
        QFETCH(QString, entry);
        QFETCH(QString, direction);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        // The two functions are tested as a pair, since the entry must be split before the
        // direction can decide which part becomes the question.
        const auto oriented = orientEntry(splitEntry(entry), direction);
        QCOMPARE(oriented.question, question);
        QCOMPARE(oriented.answer, answer);
    }

    // All four possible right slots are listed. The ascending order matters as well as the
    // contents, because the wrong entries are dealt to the slots in this order.
    void wrongSlotsAreTheOthersInOrder_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<QList<int>>("wrong");
        QTest::newRow("A") << 1 << QList<int>{2, 3, 4};
        QTest::newRow("B") << 2 << QList<int>{1, 3, 4};
        QTest::newRow("C") << 3 << QList<int>{1, 2, 4};
        QTest::newRow("D") << 4 << QList<int>{1, 2, 3};
    }
    void wrongSlotsAreTheOthersInOrder()
    {
        QFETCH(int, right);
        QFETCH(QList<int>, wrong);
        const auto slotsOfWrongAnswers = wrongSlots(right);
        // The result is copied into a QList so that QCOMPARE can compare it with the expected row,
        // whatever container wrongSlots returns.
        QCOMPARE(QList<int>(slotsOfWrongAnswers.begin(), slotsOfWrongAnswers.end()), wrong);
    }

    // Traces one question from the draws to the captions. After entry 0 and slot C, the free slots
    // are A, B and D in turn: 3 gives A its fox, the second 3 is rejected, 1 gives B its dog and 2
    // gives D its hedgehog.
    void aQuestionOnTheBoard()
    {
        Game game;
        // Right entry 0 (кот|cat) in slot C; the wrong draws hit 0 again (rejected), then 3, 3,
        // 1, 2.
        game.folder.random.draws = {0, 2, 0, 3, 3, 1, 2};
        QVERIFY(game.main().NewQuestion());
        QCOMPARE(game.main().boardWidget->memoLines(),
                 (QStringList{QStringLiteral("Выберите правильный перевод слова:"),
                              QStringLiteral("кот")}));
        // RealButton counts slots from 1, while the draw for the slot counts from 0: the drawn 2
        // becomes 3.
        QCOMPARE(game.main().state.RealButton, 3);
        QCOMPARE(game.captions(),
                 (QStringList{QStringLiteral("A.   fox"), QStringLiteral("B.   dog"),
                              QStringLiteral("C.   cat"), QStringLiteral("D.   hedgehog")}));
        // Putting up a new question leaves the game marked as not saved.
        QVERIFY(!game.main().state.GameSaved);
    }

    // With exactly four entries, each must appear once among the answers, whichever is the right
    // one. A repeated or dropped translation in any of the 20 rounds fails the comparison.
    void fourWordsShowEveryTranslation()
    {
        Game game;
        // The scripted draws must go first, so that the value put in next decides each round.
        game.folder.random.draws.clear();
        for (int round = 0; round < 20; ++round) {
            game.folder.random.next = round; // a different start each round
            QVERIFY(game.main().NewQuestion());
            QStringList answers = game.captions();
            // Cuts the slot letter, the dot and three blanks, five characters in all, so "B.
            // dog" becomes "dog". Sorting then removes the effect of which slot each answer landed
            // in.
            for (QString& answer : answers)
                answer = answer.mid(5);
            answers.sort();
            QCOMPARE(answers, (QStringList{QStringLiteral("cat"), QStringLiteral("dog"),
                                           QStringLiteral("fox"), QStringLiteral("hedgehog")}));
        }
    }

    // One word below the minimum: the command must show a single warning and leave everything as
    // it was before, with no game, no running timer and the starting prompt still in the box.
    void threeWordsAreRefused()
    {
        Game game(FourWords.mid(0, 3));
        // A marker value. If the refused command had begun to build a question, RealButton would
        // probably no longer be 2 when it is checked below.
        game.main().state.RealButton = 2;
        game.main().N8Click();
        QCOMPARE(game.folder.dialogs.shown.size(), 1u);
        const ShownBox& box = game.folder.dialogs.shown.front();
        QCOMPARE(box.caption, QStringLiteral("Недостаточно слов в словаре"));
        QCOMPARE(box.text,
                 QStringLiteral(
                     "Для игры необходимо не менее 4 слов в словаре!\r\nДля добавления используйте "
                     "команду "
                     "Сервис → Добавить слово в словарь или скачайте словарь с сайта программы."));
        QCOMPARE(box.icon, MsgIcon::Warning);
        QCOMPARE(game.main().state.RealButton, 2);
        QVERIFY(!game.main().state.GameActive);
        QVERIFY(!game.main().Timer1.isActive());
        QCOMPARE(game.main().boardWidget->memoLines(),
                 QStringList{QStringLiteral("Для начала игры нажмите \"F2\"")});
        QVERIFY(!game.main().N2->isEnabled());
    }

    void aVeryLongEntryFitsTheBoard()
    {
        // One entry of 20'001 characters, used four times. Identical texts must still make a full
        // question, so entries count as different by their place in the list and not by their
        // words.
        const QString longEntry = QString(10'000, u'ж') + u'|' + QString(10'000, u'w');
        Game game({longEntry, longEntry, longEntry, longEntry});
        game.start();
        QCOMPARE(game.main().boardWidget->memoLines().at(1).size(), 10'000);
        // The label and the question box must keep their fixed sizes. The text has to adapt to
        // them, since a box that grew with its text would push the rest of the board about.
        QCOMPARE(game.main().boardWidget->lblAnswer[0]->size(), QSize(273, 20));
        QCOMPARE(game.main().boardWidget->Memo1->size(), QSize(593, 57));
    }

    // A long answer shows whole in a smaller font; one too long even for the
    // smallest readable size keeps its slot letter and ends with "…". The
    // question box shows the whole question, in a smaller font if need be.
    void longWordsFitTheBoard_data()
    {
        // Each row names the expected outcome for the answer as "whole", "smaller" or "cut", and
        // tells separately whether the question needs a smaller font, because the two are fitted
        // independently.
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("caption"); // whole, smaller or cut
        QTest::addColumn<bool>("smallerQuestion");
        QTest::newRow("short") << QStringLiteral("кот") << QStringLiteral("cat") << "whole"
                               << false;
        QTest::newRow("long answer")
            << QStringLiteral("вскарабкаться")
            << QStringLiteral("to climb up onto something very high") << "smaller" << false;
        QTest::newRow("answer too long for any size")
            << QStringLiteral("забраться")
            << QStringLiteral(
                   "to climb up onto something very high, to clamber up onto the top of a mountain")
            << "cut" << false;
        QTest::newRow("long question")
            << QStringLiteral("забираться в, забраться в, забираться на, забраться на, "
                              "вскарабкиваться, вскарабкаться")
            << QStringLiteral("climb") << "whole" << true;
        // Without blanks there is nowhere to wrap between words, so this row checks that an
        // unbroken run of letters still fits in both places.
        QTest::newRow("word without blanks")
            << QString(70, u'ж') << QString(90, u'w') << "cut" << true;
    }
    void longWordsFitTheBoard()
    {
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, caption);
        QFETCH(bool, smallerQuestion);
        // The tested pair is entry 0 and start(0, 1) puts it in slot A, so the label to look at is
        // known. The other three entries are short and only fill up the minimum of four.
        Game game({question + u'|' + answer, QStringLiteral("пёс|dog"),
                   QStringLiteral("ёж|hedgehog"), QStringLiteral("лиса|fox")});
        // The window has to be really shown: only then do the label and the box have their final
        // sizes, against which the text is measured.
        game.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.main()));
        game.start(0, 1);

        const AnswerCaption& slotA = *game.main().boardWidget->lblAnswer[0];
        const QString whole = QStringLiteral("A.   ") + answer;
        QCOMPARE(slotA.text(), whole); // a saved game keeps it whole
        // shown() gives what is painted, a text with its font, while text() keeps the full
        // caption. The two differ as soon as the answer is too long.
        const FittedCaption shown = slotA.shown();
        QVERIFY(QFontMetrics(shown.font).horizontalAdvance(shown.text) <=
                slotA.contentsRect().width());
        QVERIFY(shown.font.pixelSize() >= AnswerCaption::MinimumPixelSize);
        // Shrinking comes before cutting, so a cut caption must already be at the minimum size.
        // The check on its start makes sure that at least the first letter of the answer survives
        // next to the slot letter.
        if (caption == "cut") {
            QVERIFY(shown.text.startsWith(QStringLiteral("A.   ") + answer.front()));
            QVERIFY(shown.text.endsWith(u'…'));
            QCOMPARE(shown.font.pixelSize(), AnswerCaption::MinimumPixelSize);
        } else {
            QCOMPARE(shown.text, whole);
            // One comparison serves both remaining rows: "smaller" requires a font below the
            // label's own size, and "whole" requires that the size was left alone.
            QCOMPARE(shown.font.pixelSize() < slotA.font().pixelSize(), caption == "smaller");
        }

        QTextEdit& box = *game.main().boardWidget->Memo1;
        QCOMPARE(game.main().boardWidget->memoLines().value(1), question);
        QCOMPARE(box.font().pixelSize() < 17, smallerQuestion);
        // The document may be laid out again only after events are handled, so the height is tried
        // repeatedly for a while instead of being read once.
        QTRY_VERIFY(box.document()->size().height() <= box.viewport()->height());
    }

    // At any width a caption shows whole, or cut at the smallest size only,
    // and never runs wider than the width: also where it just fits.
    void aCaptionIsCutOnlyAtTheSmallestSize()
    {
        // fitCaption is called directly, with no window, so the width can be moved one pixel at a
        // time.
        const QFont font = uiFont(QStringLiteral("MS Sans Serif"), 15, true);
        const QString caption = QStringLiteral("C.   независимый, самостоятельный");
        QFont smallest = font;
        smallest.setPixelSize(AnswerCaption::MinimumPixelSize);
        // The range starts 3 pixels below what the whole caption needs in the smallest font, where
        // it has to be cut, and ends 3 pixels above what it needs in the full-size font, where it
        // fits untouched. Every width at which the result changes lies in between.
        const int narrowest = QFontMetrics(smallest).horizontalAdvance(caption) - 3;
        const int widest = QFontMetrics(font).horizontalAdvance(caption) + 3;
        for (int width = narrowest; width <= widest; ++width) {
            const FittedCaption shown =
                fitCaption(caption, font, width, AnswerCaption::MinimumPixelSize);
            // Names the width, size and text in the failure message, since a bare failed condition
            // wouldn't tell which step of the loop broke the rule.
            const QString at = QStringLiteral("width %1, %2 px: %3")
                                   .arg(width)
                                   .arg(shown.font.pixelSize())
                                   .arg(shown.text);
            QVERIFY2(shown.text == caption ||
                         shown.font.pixelSize() == AnswerCaption::MinimumPixelSize,
                     qPrintable(at));
            QVERIFY2(QFontMetrics(shown.font).horizontalAdvance(shown.text) <= width,
                     qPrintable(at));
        }
    }

    void answering_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QStringList>("labels");
        // The game starts with the right answer in slot 2, so clicking 2 is right and 4 is wrong.
        // An answer moves the score by 100 either way, and from zero a wrong one takes it below
        // zero to -100.
        QTest::newRow("right") << 2 << QStringLiteral("./sound/Yes.wav")
                               << QStringList{QStringLiteral("Количество правильных ответов: 1"),
                                              QStringLiteral("Количество неправильных ответов: 0"),
                                              QStringLiteral("Количество набранных очков: 100")};
        QTest::newRow("wrong") << 4 << QStringLiteral("./sound/No.wav")
                               << QStringList{QStringLiteral("Количество правильных ответов: 0"),
                                              QStringLiteral("Количество неправильных ответов: 1"),
                                              QStringLiteral("Количество набранных очков: -100")};
    }
    void answering()
    {
        QFETCH(int, clicked);
        QFETCH(QString, sound);
        QFETCH(QStringList, labels);
        Game game;
        game.start(0, 2);
        // Must come after start(), which fills the draws itself, and before the click, which puts
        // up the next question at once. Entry 1 goes to slot A, and 0, 2, 3 fill the others.
        game.folder.random.draws = {1, 0, 0, 2, 3}; // the next question: пёс|dog in slot A
        game.main().AnswerClick(clicked);
        QCOMPARE(game.folder.sound.played, QStringList{sound});
        QCOMPARE((QStringList{game.main().boardWidget->Label16->text(),
                              game.main().boardWidget->Label17->text(),
                              game.main().boardWidget->Label19->text()}),
                 labels);
        // Question and right slot have both moved on, which shows that an answer, right or wrong,
        // leads straight to the next question.
        QCOMPARE(game.main().boardWidget->memoLines().at(1), QStringLiteral("пёс"));
        QCOMPARE(game.main().state.RealButton, 1);
    }

    void threeWrongAnswersAndALabelClick()
    {
        Game game;
        game.start(0, 1);
        for (int i = 0; i < 3; ++i) {
            // The same draws each time keep the right answer in slot A, so a click on the fourth
            // slot is wrong in each round: three times -100 makes -300.
            game.folder.random.draws = {0, 0, 1, 2, 3};
            game.main().Answer4Click();
        }
        QCOMPARE(game.main().state.Points, -300);
        QCOMPARE(game.main().boardWidget->Label19->text(),
                 QStringLiteral("Количество набранных очков: -300"));
        // A click on the label of a slot counts as a click on its picture.
        game.folder.random.draws = {0, 0, 1, 2, 3};
        QTest::mouseClick(game.main().boardWidget->lblAnswer[0], Qt::LeftButton);
        QCOMPARE(game.main().state.RightAnswers, 1);
        // The right answer adds 100 to -300. The score isn't reset or lifted to zero on the way.
        QCOMPARE(game.main().state.Points, -200);
    }

    // Before any game has started, a click must neither sound nor count. Without this rule the
    // score would change with no question on the board.
    void clicksWithoutAGameDoNothing()
    {
        Game game;
        game.main().Answer1Click();
        QVERIFY(game.folder.sound.played.isEmpty());
        QCOMPARE(game.main().state.WrongAnswers, 0);
    }

    void slotPictures()
    {
        using Picture = BoardWidget::SlotPicture;
        Game game;
        TfrmMain& main = game.main();
        QWidget* slotA = main.boardWidget->Answer[0];
        QWidget* slotB = main.boardWidget->Answer[1];

        // Without a game a press leaves the picture until the release.
        game.moveOver(slotA);
        QCOMPARE(main.boardWidget->slotPicture(1), Picture::Hover);
        QTest::mousePress(slotA, Qt::LeftButton);
        QCOMPARE(main.boardWidget->slotPicture(1), Picture::Hover);
        QTest::mouseRelease(slotA, Qt::LeftButton);
        QCOMPARE(main.boardWidget->slotPicture(1), Picture::Normal);

        // Moving straight onto another slot leaves the hover where it was.
        game.moveOver(main.boardWidget->Image1);
        game.moveOver(slotA);
        game.moveOver(slotB);
        QCOMPARE(main.boardWidget->slotPicture(1), Picture::Hover);
        QCOMPARE(main.boardWidget->slotPicture(2), Picture::Normal);
        game.moveOver(main.boardWidget->Image1);
        QCOMPARE(main.boardWidget->slotPicture(1), Picture::Normal);

        game.start(0, 1);
        // A right-button press shows the pressed picture and answers nothing.
        QTest::mousePress(slotB, Qt::RightButton);
        QCOMPARE(main.boardWidget->slotPicture(2), Picture::Pressed);
        QTest::mouseRelease(slotB, Qt::RightButton);
        QCOMPARE(main.boardWidget->slotPicture(2), Picture::Normal);
        // Pressing on a slot and releasing away from it answers nothing.
        QTest::mousePress(slotB, Qt::LeftButton);
        // The point is relative to slot B, so -20, -20 lies outside it. The release still goes to
        // slot B, which must put its picture back without counting an answer.
        QTest::mouseRelease(slotB, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(main.boardWidget->slotPicture(2), Picture::Normal);
        QCOMPARE(main.state.RightAnswers + main.state.WrongAnswers, 0);
        // A double click answers once: the window system sends press, release,
        // double click, release.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // A release reports no button as still held, while a press and a double click report
            // the left one. The event needs that state right to look like one from the window
            // system.
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, QPointF(5, 5), slotB->mapToGlobal(QPointF(5, 5)),
                              Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // The four events are sent by hand to get exactly this order. The first press and
            // release give the answer; the double click and its release must add none.
            QCoreApplication::sendEvent(slotB, &event);
        }
        QCOMPARE(main.state.WrongAnswers, 1);
        QCOMPARE(main.boardWidget->slotPicture(2), Picture::Normal);
    }

    // Times are counted in days, so 1.0 is 24 hours or 86400 seconds. Each row gives the tick on
    // which the game ends and the label after the first tick.
    void countdown_data()
    {
        QTest::addColumn<double>("gameTime");
        QTest::addColumn<int>("ticksToEnd");
        QTest::addColumn<QString>("afterFirstTick");
        QTest::newRow("three minutes")
            << timeValue(0, 3, 0) << 180 << QStringLiteral("У вас осталось: 0:02:59");
        // The first tick already ends this game, so there is no label to compare and the empty
        // text is never looked at.
        QTest::newRow("one second") << OneSecond << 1 << QString();
        // A game length of zero doesn't end on the first tick: the label then shows one second,
        // and the second tick ends the game.
        QTest::newRow("zero") << 0.0 << 2 << QStringLiteral("У вас осталось: 0:00:01");
        QTest::newRow("a whole day") << 1.0 << 86400 << QStringLiteral("У вас осталось: 23:59:59");
        // The settings window stores its date with the time: the seconds must not drift.
        QTest::newRow("an hour on the picker's date")
            << 38151.0 + timeValue(1, 0, 0) << 3600 << QStringLiteral("У вас осталось: 0:59:59");
        // A large day number leaves fewer digits of a double for the time of day. Over 3600
        // subtractions a small error could add up to a whole second, which would show as an end
        // one tick early or late.
        QTest::newRow("an hour on the last date")
            << 2958465.0 + timeValue(1, 0, 0) << 3600 << QStringLiteral("У вас осталось: 0:59:59");
    }
    void countdown()
    {
        QFETCH(double, gameTime);
        QFETCH(int, ticksToEnd);
        QFETCH(QString, afterFirstTick);
        Game game(FourWords, gameTime);
        game.start();
        // For 180 ticks this makes 1 and then 178, leaving the game one tick from its end. For 2
        // ticks the second call gets 0 and does nothing.
        if (ticksToEnd > 1) {
            game.tick();
            QCOMPARE(game.main().boardWidget->Label3->text(), afterFirstTick);
            game.tick(ticksToEnd - 2);
        }
        // Checked just before the last tick: still active and silent. Together with the checks
        // after it, this pins the end to one exact tick.
        QVERIFY(game.main().state.GameActive);
        QVERIFY(game.folder.sound.played.isEmpty());
        game.tick();
        QVERIFY(!game.main().state.GameActive);
        QCOMPARE(game.folder.sound.played, QStringList{QStringLiteral("./sound/End.wav")});
    }

    // The end by time clears the question but keeps what the player wants to see, the counts and
    // the name of the saved file. The answers are replaced by the same message in all four slots.
    void theBoardAfterTheTimeRunsOut()
    {
        Game game(FourWords, timeValue(0, 0, 5));
        game.start(0, 1);
        game.main().Answer1Click();
        game.main().state.SaveFileName = QStringLiteral("/somewhere/game.wmg");
        game.tick(5);
        TfrmMain& main = game.main();
        QCOMPARE(game.captions(), QStringList(4, QStringLiteral("Время закончилось!")));
        QCOMPARE(main.boardWidget->memoLines(),
                 QStringList{QStringLiteral("Для начала новой игры нажмите F2")});
        QCOMPARE(main.boardWidget->Label3->text(), QStringLiteral("У вас осталось: 0:00:00"));
        QCOMPARE(main.boardWidget->Label16->text(),
                 QStringLiteral("Количество правильных ответов: 1"));
        // Zero stands for no slot, so once the time is up no slot is the right one.
        QCOMPARE(main.state.RealButton, 0);
        // The remaining time is already back at the full length for the next game, though the
        // label still shows 0:00:00.
        QCOMPARE(main.state.GameTimePoz, main.state.GameTime);
        QCOMPARE(main.state.SaveFileName, QStringLiteral("/somewhere/game.wmg"));
        QVERIFY(!main.Timer1.isActive());
        QVERIFY(main.N2->isEnabled());
        // A new game starts at once, without a question.
        game.start();
        QVERIFY(game.folder.dialogs.shown.empty());
        QCOMPARE(main.state.RightAnswers, 0);
        game.tick();
        QCOMPARE(main.boardWidget->Label3->text(), QStringLiteral("У вас осталось: 0:00:04"));
    }

    void newGameOverARunningOne_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rightAnswers");
        QTest::addColumn<QString>("timeLeft");
        QTest::addColumn<QString>("saveFileName");
        // "Yes" starts afresh, with no answers, the full time and no file name. "No" must leave
        // all of these alone: three minutes less ten ticks is 0:02:50.
        QTest::newRow("yes") << int(MsgAnswer::Yes) << 0
                             << QStringLiteral("У вас осталось: 0:03:00") << QString();
        QTest::newRow("no") << int(MsgAnswer::No) << 1 << QStringLiteral("У вас осталось: 0:02:50")
                            << QStringLiteral("kept.wmg");
    }
    void newGameOverARunningOne()
    {
        QFETCH(int, answer);
        QFETCH(int, rightAnswers);
        QFETCH(QString, timeLeft);
        QFETCH(QString, saveFileName);
        Game game;
        game.start(0, 1);
        game.main().Answer1Click();
        game.tick(10);
        game.main().state.SaveFileName = QStringLiteral("kept.wmg");
        // The reply has to be in place before N8Click, which asks its question during the call.
        // The row carries it as an int, so it is turned back into a MsgAnswer here.
        game.folder.dialogs.answers = {MsgAnswer(answer)};
        game.main().N8Click();
        const ShownBox& box = game.folder.dialogs.shown.back();
        QCOMPARE(box.text, QStringLiteral("Вы действительно хотите начать новую игру?"));
        QCOMPARE(box.caption, QStringLiteral("Вопрос"));
        QCOMPARE(box.buttons, MsgButtons::YesNo);
        QCOMPARE(box.icon, MsgIcon::Question);
        QCOMPARE(game.main().state.RightAnswers, rightAnswers);
        QCOMPARE(game.main().boardWidget->Label3->text(), timeLeft);
        QCOMPARE(game.main().state.SaveFileName, saveFileName);
        // A game runs after either reply, the new one or the old one, so the timer must be going
        // in both cases.
        QVERIFY(game.main().state.GameActive);
        QVERIFY(game.main().Timer1.isActive());
    }

    void pauseResumeAndEnd()
    {
        Game game;
        TfrmMain& main = game.main();
        // Without a game both commands must do nothing. A timer started here would count down with
        // no question on the board, and a notice would speak of a pause that doesn't exist.
        main.N20Click(); // nothing to resume
        main.N19Click(); // nothing to pause
        QVERIFY(!main.Timer1.isActive());
        QVERIFY(main.boardWidget->lblNotice->text().isEmpty());
        game.start(0, 1);
        game.tick(3);
        main.N19Click();
        QVERIFY(!main.Timer1.isActive());
        QCOMPARE(main.boardWidget->lblNotice->text(),
                 QStringLiteral("Игра приостановлена. Продолжить: Файл → Продолжить игру"));
        // While paused a slot answers nothing, by click, key or press.
        main.Answer1Click();
        // The key itself is given as unknown and only the text "1" is sent, because answers go by
        // the typed character.
        QTest::sendKeyEvent(QTest::Click, main.boardWidget->Memo1, Qt::Key_unknown,
                            QStringLiteral("1"), Qt::NoModifier);
        QTest::mousePress(main.boardWidget->Answer[0], Qt::LeftButton);
        // In a running game a press shows the pressed picture. Here it must stay normal, so the
        // board doesn't look as if it took the answer.
        QCOMPARE(main.boardWidget->slotPicture(1), BoardWidget::SlotPicture::Normal);
        QTest::mouseRelease(main.boardWidget->Answer[0], Qt::LeftButton);
        QCOMPARE(main.state.RightAnswers + main.state.WrongAnswers, 0);
        QCOMPARE(main.state.Points, 0);
        QVERIFY(game.folder.sound.played.isEmpty());
        QCOMPARE(main.boardWidget->memoLines().at(1), QStringLiteral("кот"));
        main.N20Click();
        QVERIFY(main.Timer1.isActive());
        QVERIFY(main.boardWidget->lblNotice->text().isEmpty());
        // Three ticks from 0:03:00 leave 0:02:57, and the pause has neither used nor given back
        // any time.
        QCOMPARE(main.boardWidget->Label3->text(), QStringLiteral("У вас осталось: 0:02:57"));
        main.Answer1Click();
        QCOMPARE(main.state.Points, 100);

        main.N19Click();
        main.N18Click(); // ending a paused game ends its pause too
        QVERIFY(main.boardWidget->lblNotice->text().isEmpty());
        QVERIFY(!main.state.GamePaused);
        QCOMPARE(game.captions(), QStringList(4, QString()));
        QCOMPARE(main.boardWidget->memoLines(),
                 QStringList{QStringLiteral("Для начала новой игры нажмите F2")});
        // Ending a game by command shows the full time and a score of 0, unlike the end by time,
        // which leaves 0:00:00 and the counts on the board.
        QCOMPARE(main.boardWidget->Label3->text(), QStringLiteral("У вас осталось: 0:03:00"));
        QCOMPARE(main.boardWidget->Label19->text(),
                 QStringLiteral("Количество набранных очков: 0"));
        QVERIFY(!main.state.GameActive);
        QVERIFY(!main.Timer1.isActive());
        // Only the one right answer was heard: ending by command doesn't play End.wav.
        QCOMPARE(game.folder.sound.played, QStringList{QStringLiteral("./sound/Yes.wav")});
    }

    // Commands that hold the countdown while they ask something give it back
    // as it was: a running game runs on, a paused one stays paused until
    // "Продолжить игру". A new game or an opened one is never paused, and
    // closing the add-word window resumes a game paused from the menu.
    void commandsKeepThePause_data()
    {
        // pausedAfter applies only to a game that was paused before its command. A game that was
        // running is expected to run on in every row.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("pausedAfter");
        QTest::newRow("translator refused") << QStringLiteral("translator") << true;
        QTest::newRow("new game, answered No") << QStringLiteral("new game no") << true;
        QTest::newRow("change of player cancelled")
            << QStringLiteral("change player cancel") << true;
        QTest::newRow("add-word window closed") << QStringLiteral("add word") << false;
        QTest::newRow("new game, answered Yes") << QStringLiteral("new game yes") << false;
    }
    void commandsKeepThePause()
    {
        QFETCH(QString, command);
        QFETCH(bool, pausedAfter);
        // Each command is tried on a running and on a paused game, each with a new Game, so that
        // what one round leaves behind can't hide an error in the other.
        for (const bool pausedBefore : {false, true}) {
            Game game;
            TfrmMain& main = game.main();
            game.start();
            if (pausedBefore)
                main.N19Click();
            if (command == QStringLiteral("translator")) {
                main.N13Click();
            } else if (command.startsWith(QStringLiteral("new game"))) {
                game.folder.dialogs.answers = {
                    command.endsWith(QStringLiteral("yes")) ? MsgAnswer::Yes : MsgAnswer::No};
                main.N8Click();
            } else if (command == QStringLiteral("change player cancel")) {
                // Without this flag the command wouldn't stop to ask, and there would be no Cancel
                // to test.
                main.state.GameSaved = true; // the save question, with its Cancel
                game.folder.dialogs.answers = {MsgAnswer::Cancel};
                main.N15Click();
            } else {
                game.forms->frmAddWord->FormClose();
            }
            // Paused only if it was paused before and the command keeps a pause. The flag, the
            // timer and the notice are then checked together, because they must always agree.
            const bool paused = pausedBefore && pausedAfter;
            QCOMPARE(main.state.GamePaused, paused);
            QCOMPARE(main.Timer1.isActive(), !paused);
            QCOMPARE(main.boardWidget->lblNotice->text().isEmpty(), !paused);
            QVERIFY(main.state.GameActive);
        }
    }

    // Starting a countdown that runs keeps its current second: a restart
    // would hold the clock back each time.
    void resumingARunningGameKeepsItsSecond_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Продолжить игру") << QStringLiteral("resume");
        QTest::newRow("add-word window closed") << QStringLiteral("add word");
    }
    void resumingARunningGameKeepsItsSecond()
    {
        QFETCH(QString, command);
        Game game;
        game.start();
        // Well into the second: a restart would put a whole second back.
        QTest::qWait(400);
        for (int i = 0; i < 3; ++i) {
            // The command is repeated three times, since a game that is already running may be
            // told to resume again and again and must ignore it each time.
            if (command == QStringLiteral("resume"))
                game.main().N20Click();
            else
                game.forms->frmAddWord->FormClose();
        }
        QVERIFY(game.main().Timer1.isActive());
        // After 400 ms about 600 are left of the second, while a restart would leave nearly 1000.
        // The limit of 800 lies halfway and leaves some room for a slow machine.
        QVERIFY2(game.main().Timer1.remainingTime() < 800,
                 qPrintable(QString::number(game.main().Timer1.remainingTime())));
    }

    // A held key repeats, as Qt marks it or as X11 sends it: a release and a
    // press of the same key at the same moment. Only a fresh press answers.
    void aHeldKeyAnswersOnce_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::newRow("repeats marked by Qt") << true;
        QTest::newRow("repeats as X11 sends them") << false;
    }
    void aHeldKeyAnswersOnce()
    {
        QFETCH(bool, marked);
        Game game;
        game.start(0, 2);
        // The native scan code tells which physical key was used. All the events carry the same
        // one, so that a release and the next press can be matched as one key.
        constexpr quint32 ScanCodeOf2 = 11;
        auto send = [&](QEvent::Type type, quint64 time, bool autoRepeat = false) {
            // The events are built by hand because the test has to set the repeat mark and the
            // time of each one itself.
            QKeyEvent event(type, Qt::Key_2, Qt::NoModifier, ScanCodeOf2, 0, 0, QStringLiteral("2"),
                            autoRepeat);
            event.setTimestamp(time);
            QCoreApplication::sendEvent(game.main().boardWidget->Memo1, &event);
        };
        // This press is the one answer expected. The loop then sends 31 pairs, 33 ms apart, with
        // release and press sharing one time. In the unmarked row that shared time is the only
        // sign of a repeat.
        send(QEvent::KeyPress, 1000);
        for (quint64 time = 1500; time < 2500; time += 33) {
            send(QEvent::KeyRelease, time, marked);
            send(QEvent::KeyPress, time, marked);
        }
        QCOMPARE(game.main().state.RightAnswers + game.main().state.WrongAnswers, 1);
        QCOMPARE(game.folder.sound.played.size(), 1);
        QCOMPARE(game.main().boardWidget->memoLines().size(),
                 2); // the repeats typed nothing either
        // Let go and press again: that answers.
        send(QEvent::KeyRelease, 2600);
        // The press comes 100 ms after the release, so it counts as a new one.
        send(QEvent::KeyPress, 2700);
        QCOMPARE(game.main().state.RightAnswers + game.main().state.WrongAnswers, 2);
    }

    // The counts and the score stop at what a game can reach, wherever they
    // start: nothing overflows 32 bits.
    void scoringStaysWithinItsLimits_data()
    {
        QTest::addColumn<qint32>("rightBefore");
        QTest::addColumn<qint32>("wrongBefore");
        QTest::addColumn<qint32>("pointsBefore");
        QTest::addColumn<int>("slot");
        QTest::addColumn<qint32>("right");
        QTest::addColumn<qint32>("wrong");
        QTest::addColumn<qint32>("points");
        const qint32 top = std::numeric_limits<qint32>::max();
        const qint32 bottom = std::numeric_limits<qint32>::min();
        // From 1 right, 2 wrong and 300 points, slot 1 gives 2, 2 and 400, and slot 3 gives 1, 3
        // and 200. These rows show that the limits don't disturb normal counting.
        QTest::newRow("an ordinary right answer") << 1 << 2 << 300 << 1 << 2 << 2 << 400;
        QTest::newRow("an ordinary wrong answer") << 1 << 2 << 300 << 3 << 1 << 3 << 200;
        QTest::newRow("right at the limits")
            << MaxAnswers << 0 << MaxPoints << 1 << MaxAnswers << 0 << MaxPoints;
        QTest::newRow("wrong at the limits")
            << 0 << MaxAnswers << -MaxPoints << 2 << 0 << MaxAnswers << -MaxPoints;
        // Adding 1 or 100 to the largest 32-bit number would overflow, which is undefined in C++.
        // Values already beyond the limits, as here, must come back to them instead of being
        // carried on.
        QTest::newRow("right at the 32-bit edge")
            << top << 0 << top << 1 << MaxAnswers << 0 << MaxPoints;
        QTest::newRow("wrong at the 32-bit edge")
            << 0 << top << bottom << 4 << 0 << MaxAnswers << -MaxPoints;
    }
    void scoringStaysWithinItsLimits()
    {
        QFETCH(qint32, rightBefore);
        QFETCH(qint32, wrongBefore);
        QFETCH(qint32, pointsBefore);
        QFETCH(int, slot);
        QFETCH(qint32, right);
        QFETCH(qint32, wrong);
        QFETCH(qint32, points);
        // countAnswer works on a plain GameState, so no window or word list is needed. With
        // RealButton at 1, slot 1 is right and the others wrong.
        GameState state;
        state.RealButton = 1;
        state.RightAnswers = rightBefore;
        state.WrongAnswers = wrongBefore;
        state.Points = pointsBefore;
        // The returned value tells whether the slot was the right one. The call also updates the
        // state, so the checks below must come after it.
        QCOMPARE(countAnswer(state, slot), slot == 1);
        QCOMPARE(state.RightAnswers, right);
        QCOMPARE(state.WrongAnswers, wrong);
        QCOMPARE(state.Points, points);
    }

    void theCountdownRunsUnderOtherWindows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("settings") << QStringLiteral("Настройка");
        QTest::newRow("results") << QStringLiteral("Просмотр результатов");
        QTest::newRow("add word") << QStringLiteral("Добавить слово в словарь");
        QTest::newRow("open") << QStringLiteral("Открыть");
        QTest::newRow("about") << QStringLiteral("О программе...");
    }
    void theCountdownRunsUnderOtherWindows()
    {
        QFETCH(QString, command);
        Game game;
        // A falsy result of the write means it went through. The file has to hold Anna before
        // LoadPlayersInformation reads it, and both come before the game starts.
        QVERIFY(!writeCodedFile(paths::PlayersFile, players::newBlock(QStringLiteral("Anna"))));
        game.main().LoadPlayersInformation();
        game.start();
        game.main().Timer1.setInterval(5); // a fast clock, so the test need not wait seconds
        const TimeValue before = game.main().state.GameTimePoz;
        TimeValue whileOpen = before;
        // Set up before the menu command, because triggering it blocks until the window closes.
        // The callback runs while the window is open; its wait keeps handling events, so the 5 ms
        // timer can fire about a dozen times, far from the 180 ticks that would end the game.
        const auto watch = closeNextModal([&](QWidget*) {
            QTest::qWait(60);
            whileOpen = game.main().state.GameTimePoz;
        });
        // Goes through the real menus by caption, so a renamed item shows up here. Every entry of
        // the menu bar must have a menu, because menu() is used without a check.
        for (QAction* menu : game.main().menuBar()->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                if (menuCaption(item) == command)
                    item->trigger();
            }
        }
        QVERIFY(!watch->isNull());
        // Both values start equal, so this holds only if the callback ran and the remaining time
        // shrank while the window was open.
        QVERIFY(whileOpen < before);
    }

    void onlyWholeWaveFilesArePlayed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");
        // The rows are cut from a real sound of the program, so the good case and the damaged ones
        // differ only in length.
        QFile real(QStringLiteral(WORDMILL_ASSETS_DIR "/Yes.wav"));
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray wave = real.readAll();
        QTest::newRow("the program's own sound") << wave << true;
        QTest::newRow("empty file") << QByteArray() << false;
        // 44 bytes is the usual length of a plain wave header, so this file has a header but no
        // sound after it.
        QTest::newRow("header only") << wave.left(44) << false;
        QTest::newRow("cut inside the header") << wave.left(20) << false;
        QTest::newRow("not a wave file")
            << QByteArray("ID3 an mp3 file, not a wave file at all, long enough") << false;
    }
    void onlyWholeWaveFilesArePlayed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sound.wav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out what is still buffered. Otherwise looksLikeWaveFile could read a
        // shorter file than the row describes.
        file.close();
        QCOMPARE(looksLikeWaveFile(path), playable);
        // A missing file counts as not playable, the same as a damaged one.
        QVERIFY(!looksLikeWaveFile(dir.filePath(QStringLiteral("missing.wav"))));
    }

    // The sound module is found in the modules' folder and plays; without it
    // the player says why, and every sound is the beep.
    void theSoundModule_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << true;
        QTest::newRow("missing") << false;
    }
    void theSoundModule()
    {
        QFETCH(bool, present);
        QTemporaryDir empty;
        // The test run has to set this variable, so an empty value fails here with a clear cause
        // instead of later as a missing module.
        const QByteArray folder = qgetenv("WORDMILL_MODULE_DIR");
        QVERIFY(!folder.isEmpty());
        // Puts the folder back however the test ends, since a failed check returns early. The
        // variable belongs to the whole process, and the next row would otherwise look in a folder
        // already deleted.
        const auto restore = qScopeGuard([&] { qputenv("WORDMILL_MODULE_DIR", folder); });
        if (!present)
            qputenv("WORDMILL_MODULE_DIR", QFile::encodeName(empty.path()));
        QtSoundPlayer sound;
        // The report is empty until something is played, so the module is looked for at the first
        // play and not when the player is made.
        QCOMPARE(sound.moduleReport(), QString());
        sound.play(QStringLiteral(WORDMILL_ASSETS_DIR "/Yes.wav"));
        sound.play(QStringLiteral(WORDMILL_ASSETS_DIR "/No.wav"));
        // A name with no file behind it must not upset the player or change its report.
        sound.play(QStringLiteral("missing.wav"));
        const QString report = sound.moduleReport();
        if (present)
            QCOMPARE(
                report,
                QDir(QFile::decodeName(folder)).filePath(QStringLiteral("libwordmill_sound.so")));
        else
            QVERIFY2(report.contains(QStringLiteral("not found")), qPrintable(report));
        QTest::qWait(50); // the sounds start, or fail, while the player lives
    }

    void keysAnswerLikeClicks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("right");
        // Slot B is right, and its digit, its Latin letter in both cases and the Russian letter on
        // the same key, "и", must all choose it.
        QTest::newRow("2") << QStringLiteral("2") << true;
        QTest::newRow("B") << QStringLiteral("B") << true;
        QTest::newRow("b") << QStringLiteral("b") << true;
        QTest::newRow("и") << QStringLiteral("и") << true;
        QTest::newRow("И") << QStringLiteral("И") << true;
        QTest::newRow("1") << QStringLiteral("1") << false;
        QTest::newRow("a") << QStringLiteral("a") << false;
        // "ф", "с" and "в" share their keys with A, C and D. "в" looks like a B but goes by its
        // key, so it counts as a wrong answer here.
        QTest::newRow("ф") << QStringLiteral("ф") << false;
        QTest::newRow("с") << QStringLiteral("с") << false;
        QTest::newRow("в") << QStringLiteral("в") << false;
    }
    void keysAnswerLikeClicks()
    {
        QFETCH(QString, key);
        QFETCH(bool, right);
        Game game;
        game.start(0, 2);
        QTest::sendKeyEvent(QTest::Click, game.main().boardWidget->Memo1, Qt::Key_unknown, key,
                            Qt::NoModifier);
        QCOMPARE(game.main().state.RightAnswers, right ? 1 : 0);
        QCOMPARE(game.main().state.WrongAnswers, right ? 0 : 1);
        // One sound means one answer: the key's press and release together must not count twice.
        QCOMPARE(game.folder.sound.played.size(), 1);
    }

    // A letter that belongs to no slot, and 5, the first digit past the four slots, must be
    // ignored rather than counted as wrong.
    void otherKeysDoNotAnswer()
    {
        Game game;
        game.start(0, 2);
        QTest::sendKeyEvent(QTest::Click, game.main().boardWidget->Memo1, Qt::Key_unknown,
                            QStringLiteral("x"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, game.main().boardWidget->Memo1, Qt::Key_5,
                            QStringLiteral("5"), Qt::NoModifier);
        QCOMPARE(game.main().state.RightAnswers + game.main().state.WrongAnswers, 0);
    }
};

// Supplies main(), which makes the application object and runs the tests. The .moc include after
// it is needed because a Q_OBJECT class declared in a .cpp file gets its generated code only that
// way.
QTEST_MAIN(TestGame)
#include "tst_board.moc"
