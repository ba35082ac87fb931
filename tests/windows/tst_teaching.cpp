// What the board teaches: the line after each answer, the mistakes book kept
// through the game and the results window, the summary at a game's end and
// practice from the book, driven through the real windows.

#include "support/program.h"

#include "Unit1.h"
#include "Unit5.h"
#include "Unit6.h"
#include "UnitOpen.h"
#include "board/boardwidget.h"
#include "board/feedbackline.h"
#include "gamesummarywindow.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QFrame>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

using namespace wm;
using namespace wm::test;

namespace {

const QString Anna = QStringLiteral("Anna");
const QString Boris = QStringLiteral("Boris");
// Objects at namespace scope in one file are initialised in the order they are defined, so this
// line has to stay below Anna and Boris, whose names it reads.
const QString PlayersText = players::newBlock(Anna) + players::newBlock(Boris);
// In this direction the board shows the Russian word and wants the English one: the rows below
// expect "кот — cat" here and "cat — кот" for RU\EN. Picking a constant by its name alone gives
// the reverse of what is asked.
const QString EnglishToRussian = QStringLiteral("EN\\RU");
const QString RussianToEnglish = QStringLiteral("RU\\EN");

// A book's text as the file holds it: a section per player.
QString bookText(const QList<std::pair<QString, QStringList>>& sections)
{
    // Stays null when no section is given, and a null book in Options means no file. With Anna and
    // one entry the result is "[Anna]\r\nEN\\RU|ёж|hedgehog|0\r\n": the line end follows the last
    // entry too, and comparisons with the file count on that.
    QString text;
    for (const auto& [player, entries] : sections) {
        text += u'[' + player + QStringLiteral("]\r\n");
        for (const QString& entry : entries)
            text += entry + QStringLiteral("\r\n");
    }
    return text;
}

// An entry reads direction, question, answer and the count of right answers since the last
// mistake. Anna's word stands at 0, Boris's at 1, so a mix-up of the two sections shows in the
// text.
const QString AnnaMissedHedgehog = bookText({{Anna, {QStringLiteral("EN\\RU|ёж|hedgehog|0")}},
                                             {Boris, {QStringLiteral("RU\\EN|cat|кот|1")}}});

// An aggregate: tests write Program({book}), which fills the first member, so `book` must stay
// first. The others then keep the defaults given here.
struct Options {
    QString book;                            // the book file; none when null
    TimeValue gameTime = timeValue(0, 3, 0); // the stored game length
    QString direction = EnglishToRussian;
    bool showAnswer = true;
    bool bookIsAFolder = false; // a folder where the book file should be
};

// The main window and its helpers over four words and the players Anna and
// Boris, Anna made current as the chooser makes her. What start-up reported
// is kept apart from what the test does.
struct Program : test::ProgramUnderTest {
    // A true showAnswer is handed on as an empty optional and not as true; just the rows that turn
    // the line off pass a value.
    explicit Program(const Options& options = {})
        : test::ProgramUnderTest(
              {.players = PlayersText,
               .gameTime = options.gameTime,
               .direction = options.direction,
               .showAnswer = options.showAnswer ? std::nullopt : std::optional(false),
               .book = options.book,
               .bookIsAFolder = options.bookIsAFolder})
    {
    }
    // The window belongs to `forms` and is used again from game to game, so a reference taken once
    // can be held across a later start().
    TfrmGameSummary& summary() { return *forms->frmGameSummary; }

    // Reads a row back as plain text in column order. QTableWidget::item gives null for a cell
    // that was never set; such a cell reads as an empty string, which is how the chosen word of a
    // right answer is compared.
    QStringList summaryRow(int row)
    {
        QStringList cells;
        for (int column = 0; column < TfrmGameSummary::ColumnCount; ++column) {
            const QTableWidgetItem* item = summary().ListView1->item(row, column);
            cells << (item ? item->text() : QString());
        }
        return cells;
    }
};

} // namespace

// Values of these types travel through QTest columns, which store them by meta-type. The macro has
// to stand outside any namespace and above the class whose data functions use the types.
Q_DECLARE_METATYPE(MsgAnswer)
Q_DECLARE_METATYPE(TextPart)

class TestTeaching : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // QtTest calls this slot once before the others, so what it installs is in place before a
    // Program builds its windows and text is measured.
    void initTestCase() { installFontStandIns(); }

    // ---- the line after each answer -----------------------------------------

    void feedbackLineAfterAnAnswer_data()
    {
        // QtTest runs the slot of the same name without "_data" once per row, and QFETCH there
        // must name a column and its type exactly as they are declared here.
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("showAnswer");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("shown");  // the plain part
        QTest::addColumn<QString>("struck"); // the wrong choice, struck through
        QTest::newRow("right") << EnglishToRussian << true << true << QStringLiteral("кот — cat ✔")
                               << QString();
        // The blank after ✘ belongs to the plain part, so the line through the wrong choice starts
        // at its first letter.
        QTest::newRow("wrong") << EnglishToRussian << true << false
                               << QStringLiteral("кот — cat ✘ ") << QStringLiteral("dog");
        QTest::newRow("right, Russian answers")
            << RussianToEnglish << true << true << QStringLiteral("cat — кот ✔") << QString();
        QTest::newRow("wrong, Russian answers")
            << RussianToEnglish << true << false << QStringLiteral("cat — кот ✘ ")
            << QStringLiteral("пёс");
        // With the setting off both texts are empty, which makes the expected list of parts empty
        // and leaves the colour unchecked.
        QTest::newRow("setting off, right")
            << EnglishToRussian << false << true << QString() << QString();
        QTest::newRow("setting off, wrong")
            << EnglishToRussian << false << false << QString() << QString();
    }
    void feedbackLineAfterAnAnswer()
    {
        QFETCH(QString, direction);
        QFETCH(bool, showAnswer);
        QFETCH(bool, right);
        QFETCH(QString, shown);
        QFETCH(QString, struck);
        Options options;
        options.direction = direction;
        options.showAnswer = showAnswer;
        Program program(options);
        // The number picks the word by its place in the dictionary: 0 is кот, 1 пёс, 2 ёж, 3 лиса.
        program.start(0);
        // Has to come before the answer, because answering puts the next question on the board at
        // once. Word 3 is why лиса or fox is expected below.
        program.nextQuestionAsks(3);
        program.answer(right);

        // A part is added just when it has text, so "right" gives one part, "wrong" two and
        // "setting off" none. The comparison then also catches an empty part left in the line.
        QList<TextPart> expected;
        if (!shown.isEmpty())
            expected << TextPart{shown, false};
        if (!struck.isEmpty())
            expected << TextPart{struck, true};
        FeedbackLine& line = *program.main().boardWidget->lblFeedback;
        QCOMPARE(line.parts(), expected);
        if (!expected.isEmpty())
            QCOMPARE(line.color(), right ? FeedbackLine::RightColor : FeedbackLine::WrongColor);
        // The next question is on the board and the clock runs.
        QCOMPARE(program.question(),
                 direction == EnglishToRussian ? QStringLiteral("лиса") : QStringLiteral("fox"));
        QVERIFY(program.main().Timer1.isActive());
    }

    // The line lies in free space: it covers no other control of the board,
    // and the board's controls keep their places.
    void feedbackLineCoversNothing()
    {
        Program program;
        TfrmMain& main = program.main();
        // A copy taken before the game starts, while the other controls are measured after a wrong
        // answer: one that moved into this place during play would be caught. geometry() is
        // relative to the parent, so the rectangles compare only while these controls share one.
        const QRect line = main.boardWidget->lblFeedback->geometry();
        QVERIFY(main.centralWidget()->rect().contains(line));
        const QList<QWidget*> others{main.boardWidget->Label1,      main.boardWidget->Label2,
                                     main.boardWidget->Panel1,      main.boardWidget->Memo1,
                                     main.boardWidget->lblNotice,   main.boardWidget->Answer[0],
                                     main.boardWidget->Answer[1],   main.boardWidget->lblAnswer[0],
                                     main.boardWidget->lblAnswer[1]};
        program.start(0);
        program.answer(false);
        for (QWidget* other : others)
            QVERIFY2(!line.intersects(other->geometry()),
                     qPrintable(other->metaObject()->className()));
        // Exact places, to be changed together with the layout. Panel1 covers y 136 to 256 and
        // Memo1 starts at 280, which leaves 23 free rows of pixels between them.
        QCOMPARE(main.boardWidget->Panel1->geometry(), QRect(152, 136, 305, 121));
        QCOMPARE(main.boardWidget->Memo1->geometry(), QRect(8, 280, 593, 57));
    }

    void feedbackLineClearsWithANewBoard_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("new game") << "F2";
        QTest::newRow("end the game") << "end";
        QTest::newRow("setting turned off") << "setting";
    }
    void feedbackLineClearsWithANewBoard()
    {
        QFETCH(QString, command);
        Program program;
        program.start(0);
        program.answer(true);
        // Without this check the last one would also pass for a line that had never been filled.
        QVERIFY(!program.main().boardWidget->lblFeedback->parts().isEmpty());
        if (command == "F2") {
            // A new game over a running one asks first, so the Yes is queued before the click.
            program.folder.dialogs.answers = {MsgAnswer::Yes};
            program.main().N8Click();
        } else if (command == "end") {
            program.main().N18Click();
        } else {
            // The stored value alone changes nothing on the board; the running game takes it up
            // when the settings are loaded again, and the line must go then, without waiting for
            // the next question.
            program.folder.settings.writeBool(settings::ShowAnswer, false);
            QVERIFY(program.main().LoadRegistrySetings());
        }
        QVERIFY(program.main().boardWidget->lblFeedback->parts().isEmpty());
    }

    // ---- the mistakes book through the board --------------------------------

    void answersGoIntoTheBook_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QList<bool>>("answers"); // to кот|cat each time
        QTest::addColumn<QString>("book");        // the file afterwards; null when none was written
        // The two texts differ just in the last field, the count of right answers in a row: 0
        // after a mistake, 1 after one right answer.
        const QString annaCat0 = bookText({{Anna, {QStringLiteral("EN\\RU|кот|cat|0")}}});
        const QString annaCat1 = bookText({{Anna, {QStringLiteral("EN\\RU|кот|cat|1")}}});
        QTest::newRow("a wrong answer puts the word in")
            << EnglishToRussian << QList<bool>{false} << annaCat0;
        QTest::newRow("in the direction asked")
            << RussianToEnglish << QList<bool>{false}
            << bookText({{Anna, {QStringLiteral("RU\\EN|cat|кот|0")}}});
        QTest::newRow("once right: it stays")
            << EnglishToRussian << QList<bool>{false, true} << annaCat1;
        // The count goes 0, 1 and would reach 2, at which the word is taken out instead of being
        // stored with a 2.
        QTest::newRow("twice right in a row: it leaves")
            << EnglishToRussian << QList<bool>{false, true, true} << QStringLiteral("");
        // The mistake sets the count back: 0, 1, 0, 1. Three wrong and right answers later the
        // word is therefore as far from leaving as after the first right one.
        QTest::newRow("a mistake between: it stays")
            << EnglishToRussian << QList<bool>{false, true, false, true} << annaCat1;
        // A right answer moves the count of a word already in the book and never adds one, so
        // there is nothing to write and no file appears.
        QTest::newRow("right answers alone write nothing")
            << EnglishToRussian << QList<bool>{true, true} << QString();
    }
    void answersGoIntoTheBook()
    {
        QFETCH(QString, direction);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, book);
        Options options;
        options.direction = direction;
        Program program(options);
        program.start(0);
        for (bool right : answers) {
            // Asks for кот again before each answer, since the answer itself draws the next
            // question. Otherwise the second answer would go to another word and the count would
            // not build up.
            program.nextQuestionAsks(0);
            program.answer(right);
        }
        // The file is read next, so the write is called for here instead of being left to its own
        // time.
        program.main().writeMistakesBookNow();
        // isNull and not isEmpty: a written file without text and no file at all are different
        // outcomes.
        QCOMPARE(QFile::exists(paths::MistakesFile), !book.isNull());
        if (!book.isNull())
            QCOMPARE(*readCodedFile(paths::MistakesFile), book);
        // The book held is the book written.
        const ReadBook stored = program.storedBook();
        QVERIFY(!stored.damage);
        QCOMPARE(stored.book, program.session().mistakesBook().book());
        QVERIFY(program.shownTexts().isEmpty());
        QVERIFY(program.main().state.GameActive);
    }

    // Only players keep a book: a game opened from a file may name nobody.
    void aNameThatIsNoPlayerKeepsNoBook()
    {
        Program program;
        program.start(0);
        // Changed after the start, so the game itself runs as usual and the name is the one thing
        // that matches no player. The mistake must then leave no trace on disk or in memory.
        program.main().state.PlayerName = QStringLiteral("Nobody");
        program.answer(false);
        QVERIFY(!QFile::exists(paths::MistakesFile));
        QVERIFY(
            program.session().mistakesBook().book().entriesOf(QStringLiteral("Nobody")).isEmpty());
    }

    void theBookFollowsThePlayer_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("bookAfter");
        // A renamed section keeps its place, words and counts. Boris is not the current player, so
        // his rows show that the book follows whichever player is changed.
        QTest::newRow("rename Anna")
            << "rename" << Anna
            << bookText({{QStringLiteral("Анна"), {QStringLiteral("EN\\RU|ёж|hedgehog|0")}},
                         {Boris, {QStringLiteral("RU\\EN|cat|кот|1")}}});
        QTest::newRow("rename Boris")
            << "rename" << Boris
            << bookText({{Anna, {QStringLiteral("EN\\RU|ёж|hedgehog|0")}},
                         {QStringLiteral("Анна"), {QStringLiteral("RU\\EN|cat|кот|1")}}});
        QTest::newRow("delete Anna")
            << "delete" << Anna << bookText({{Boris, {QStringLiteral("RU\\EN|cat|кот|1")}}});
        QTest::newRow("delete Boris")
            << "delete" << Boris << bookText({{Anna, {QStringLiteral("EN\\RU|ёж|hedgehog|0")}}});
    }
    void theBookFollowsThePlayer()
    {
        QFETCH(QString, command);
        QFETCH(QString, player);
        QFETCH(QString, bookAfter);
        Program program({AnnaMissedHedgehog});
        // A null new name stands for deleting the player. "Анна" is in Cyrillic and so a different
        // name from Anna.
        changePlayerInResults(*program.forms->frmUsers, program.folder.dialogs, player,
                              command == "rename" ? QStringLiteral("Анна") : QString());
        // No write is called for here: the file must be up to date by the time the results
        // window's change is done. The held book must then give the same text, down to the line
        // ends.
        QCOMPARE(*readCodedFile(paths::MistakesFile), bookAfter);
        QCOMPARE(program.session().mistakesBook().book().text(), bookAfter);
        // The players file changed as ever.
        QCOMPARE(players::listPlayers(*readCodedFile(paths::PlayersFile)).contains(player), false);
    }

    // ---- the summary at a game's end ----------------------------------------

    void summaryAfterAGame_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("the time ran out") << true;
        QTest::newRow("Закончить игру") << false;
    }
    void summaryAfterAGame()
    {
        QFETCH(bool, timeOut);
        Program program;
        // кот right, пёс wrong (ёж chosen), ёж right.
        program.start(0);
        program.nextQuestionAsks(1);
        program.answer(true);
        // The first number picks the word, the second the slot of the right answer (counted from
        // 0), the rest fill the free slots in order. This puts ёж just behind the right slot, and
        // "hedgehog" is what row 0 expects as chosen.
        program.folder.random.draws = {1, 1, 0, 2, 3}; // пёс in B; кот, ёж, лиса in A, C, D
        // The answer above has already put пёс on the board; this draws it again with the slots
        // fixed. The question replaced was never answered, so it adds no row: three answers, three
        // rows.
        program.main().NewQuestion();
        program.nextQuestionAsks(2);
        program.answer(false);
        program.nextQuestionAsks(3);
        program.answer(true);
        QVERIFY(!program.summary().isVisible());

        if (timeOut) {
            // One second is left, so a single tick called by hand ends the game and the test need
            // not wait for the clock.
            program.main().state.GameTimePoz = OneSecond;
            program.main().Timer1Timer();
        } else {
            program.main().N18Click();
        }
        TfrmGameSummary& summary = program.summary();
        QVERIFY(summary.isVisible());
        QCOMPARE(summary.windowTitle(), QStringLiteral("Итоги игры"));
        // A right answer is worth 100 and a wrong one takes 100 away: 2 × 100 − 100 = 100.
        QCOMPARE(summary.Label1->text(),
                 QStringLiteral(
                     "Правильных ответов: 2     Неправильных ответов: 1     Набрано очков: 100"));
        QCOMPARE(summary.Label2->text(), QStringLiteral("Слов в книге ошибок: 1"));
        QCOMPARE(summary.ListView1->rowCount(), 3);
        // Missed words come first, the others follow in the order asked: кот, пёс, ёж were
        // answered, пёс, кот, ёж are listed.
        QCOMPARE(program.summaryRow(0),
                 (QStringList{QStringLiteral("✘"), QStringLiteral("пёс"), QStringLiteral("dog"),
                              QStringLiteral("hedgehog")}));
        QVERIFY(summary.ListView1->item(0, TfrmGameSummary::ChosenColumn)->font().strikeOut());
        QCOMPARE(program.summaryRow(1), (QStringList{QStringLiteral("✔"), QStringLiteral("кот"),
                                                     QStringLiteral("cat"), QString()}));
        QCOMPARE(program.summaryRow(2), (QStringList{QStringLiteral("✔"), QStringLiteral("ёж"),
                                                     QStringLiteral("hedgehog"), QString()}));
        // Practice is offered because the mistake with пёс has just put a word in the book.
        QVERIFY(summary.Button1->isEnabled());
        // What the end of a game did before stays done: the record when the time ran out.
        QCOMPARE(players::resultRows(program.session().MemoPlayers(), Anna).size(),
                 timeOut ? 1 : 0);
        QCOMPARE(program.folder.sound.played.contains(paths::EndSound), timeOut);

        // The next game starts without it.
        program.start(0);
        // A new game takes the old summary away and empties the log, so answers of two games
        // cannot mix in one summary.
        QVERIFY(!summary.isVisible());
        QVERIFY(program.session().gameLog().answers().isEmpty());
    }

    // Every question shows whole: long ones wrap onto more lines, and the
    // window grows with the game up to the screen, beyond which the rows
    // scroll.
    void summaryShowsQuestionsWhole_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("letters"); // of each question
        QTest::addColumn<bool>("allInView");
        QTest::newRow("a dozen short questions") << 12 << 6 << true;
        QTest::newRow("long questions wrap") << 4 << 160 << true;
        QTest::newRow("more than the screen holds") << 300 << 20 << false;
    }
    void summaryShowsQuestionsWhole()
    {
        QFETCH(int, questions);
        QFETCH(int, letters);
        QFETCH(bool, allInView);
        Program program;
        // The game is made up and handed straight to the window: playing 300 questions is not
        // needed to measure its rows.
        GameSummary game;
        for (int i = 0; i < questions; ++i) {
            // The number keeps the questions apart. The phrase is repeated more than often enough
            // and then cut: with 6 letters question 0 becomes "0 длин". trimmed() drops a blank
            // left where the cut falls between words.
            const QString question =
                (QString::number(i) + QStringLiteral(" длинное слово").repeated(letters))
                    .left(letters)
                    .trimmed();
            game.answers.append({{QStringLiteral("RU\\EN"), question, QStringLiteral("answer")},
                                 QStringLiteral("wrong"),
                                 i % 2 == 0});
        }
        TfrmGameSummary& summary = program.summary();
        summary.showSummary(game, 0);
        // Sizes are read after the window is exposed, when the layout has given the columns and
        // rows their final measures.
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        QTableWidget* table = summary.ListView1;
        QCOMPARE(table->rowCount(), questions);
        const QRect screen = summary.screen()->availableGeometry();
        QVERIFY(summary.width() <= screen.width() && summary.height() <= screen.height());
        const int column = TfrmGameSummary::QuestionColumn;
        for (int row = 0; row < questions; ++row) {
            // The text comes from the table and not from `game`, since missed answers are moved to
            // the top and a row number is no index into the answers.
            const QString text = table->item(row, column)->text();
            // Measures the text wrapped to slightly less than the column's width, with a height so
            // large that it sets no limit. A row lower than the result would cut the question off.
            const QRect wrapped = table->fontMetrics().boundingRect(
                QRect(0, 0, table->columnWidth(column) - 8, 10000), Qt::TextWordWrap, text);
            QVERIFY2(wrapped.height() <= table->rowHeight(row), qPrintable(text));
        }
        // The short answers keep their columns' headers whole beside long questions.
        for (int shortColumn : {TfrmGameSummary::AnswerColumn, TfrmGameSummary::ChosenColumn}) {
            const QString header = table->horizontalHeaderItem(shortColumn)->text();
            QVERIFY2(table->horizontalHeader()->fontMetrics().horizontalAdvance(header) <
                         table->columnWidth(shortColumn),
                     qPrintable(header));
        }
        int rowsHeight = 0;
        for (int row = 0; row < questions; ++row)
            rowsHeight += table->rowHeight(row);
        // Checks both ways: the rows must fit the view when allInView is true and must exceed it
        // when it is false, so a window that needlessly scrolls fails as well.
        QCOMPARE(rowsHeight <= table->viewport()->height(), allInView);
        // Rows may scroll only once the window has grown to within 60 pixels of the free screen
        // height.
        if (!allInView) // it took all the room there is
            QVERIFY(summary.height() >= screen.height() - 60);
    }

    void noSummaryWithoutAGame()
    {
        Program program;
        // Ending a game when none is running must do nothing visible: there are no answers to sum
        // up.
        program.main().N18Click();
        QVERIFY(!program.summary().isVisible());
    }

    void practiceFromTheSummary()
    {
        Program program;
        program.start(0);
        program.nextQuestionAsks(0);
        program.answer(false);
        program.main().N18Click();
        TfrmGameSummary& summary = program.summary();
        QVERIFY(summary.isVisible());
        // The game is already over, so practice starts here without asking whether to give it up.
        summary.Button1Click();
        QVERIFY(!summary.isVisible());
        QVERIFY(program.session().practising());
        QVERIFY(program.main().state.GameActive);
        // The one mistake made кot|cat the single entry in Anna's book, which settles the question
        // without a queued draw.
        QCOMPARE(program.question(), QStringLiteral("кот"));
        QCOMPARE(program.rightAnswer(), QStringLiteral("cat"));
    }

    // ---- practice -------------------------------------------------------------

    void practiceAsksOnlyTheBook()
    {
        // Anna's two entries go in opposite directions, so each has to be asked in its own and not
        // in the stored one. Boris's кот is there to be noticed if his section were used.
        const QString book = bookText(
            {{Anna, {QStringLiteral("EN\\RU|ёж|hedgehog|0"), QStringLiteral("RU\\EN|fox|лиса|0")}},
             {Boris, {QStringLiteral("EN\\RU|кот|cat|0")}}});
        Program program({book});
        program.main().N24Click();
        QVERIFY(program.session().practising());
        QVERIFY(program.main().Timer1.isActive());
        QSet<QString> asked;
        for (int round = 0; round < 20; ++round) {
            // Queued draws are dropped and the fallback number changes with the round, so the
            // rounds do not repeat one choice. The count of 2 at the end proves that both entries
            // came up.
            program.folder.random.draws.clear();
            program.folder.random.next = round;
            QVERIFY(program.main().NewQuestion());
            const std::pair<QString, QString> shown{program.question(), program.rightAnswer()};
            QVERIFY2(shown == std::pair(QStringLiteral("ёж"), QStringLiteral("hedgehog")) ||
                         shown == std::pair(QStringLiteral("fox"), QStringLiteral("лиса")),
                     qPrintable(shown.first));
            asked.insert(shown.first);
        }
        QCOMPARE(asked.size(), 2);
    }

    // A word that no dictionary holds any more is practised all the same; two
    // right answers empty the book, which ends the game like a time-out, but
    // with the time it was played.
    void practiceUntilTheBookIsEmpty()
    {
        Program program({bookText({{Anna, {QStringLiteral("EN\\RU|собака|dog|0")}}})});
        program.main().N24Click();
        QCOMPARE(program.question(), QStringLiteral("собака"));
        QCOMPARE(program.rightAnswer(), QStringLiteral("dog"));
        program.answer(true);
        // Twelve ticks stand for twelve seconds of play, far from the three minutes of the game.
        // They are the 0:00:12 expected in the record.
        for (int second = 0; second < 12; ++second)
            program.main().Timer1Timer();
        QVERIFY(program.main().state.GameActive);
        // After one right answer the count is 1 and the word stays; being the only one in the
        // book, it is asked again.
        QCOMPARE(program.question(), QStringLiteral("собака"));
        program.answer(true);

        TfrmMain& main = program.main();
        QVERIFY(!main.state.GameActive);
        QVERIFY(!main.Timer1.isActive());
        // The closing line goes on the captions of the answer slots, so each of them is checked.
        for (AnswerCaption* caption : main.boardWidget->lblAnswer)
            QCOMPARE(caption->text(), QStringLiteral("Все ошибки исправлены!"));
        main.writeMistakesBookNow();
        QCOMPARE(*readCodedFile(paths::MistakesFile), QString());
        // Recorded like any game, then summed up.
        const QList<QStringList> history =
            players::resultRows(program.session().MemoPlayers(), Anna);
        QCOMPARE(history.size(), 1);
        // Leaves out the first cell and compares right answers, wrong answers, points (2 × 100)
        // and the time played, which is not the full game length.
        QCOMPARE(history.front().mid(1, 4),
                 (QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("200"),
                              QStringLiteral("0:00:12")}));
        QVERIFY(program.summary().isVisible());
        QCOMPARE(program.summary().Label2->text(), QStringLiteral("В книге ошибок нет слов."));
        QVERIFY(!program.summary().Button1->isEnabled());
        QVERIFY(program.shownTexts().isEmpty());
    }

    void practiceWithAnEmptyBook_data()
    {
        QTest::addColumn<bool>("duringAGame");
        QTest::addColumn<QString>("book");
        QTest::newRow("no book at all") << false << QString();
        // Having words in the file is not enough: the current player's section decides, and Anna
        // has none.
        QTest::newRow("only another player's words")
            << false << bookText({{Boris, {QStringLiteral("RU\\EN|cat|кот|1")}}});
        QTest::newRow("during a game") << true << QString();
    }
    void practiceWithAnEmptyBook()
    {
        QFETCH(bool, duringAGame);
        QFETCH(QString, book);
        Program program({book});
        if (duringAGame)
            program.start(2);
        program.main().N24Click();
        // Exactly one box, even over a running game: the empty book is noticed before the player
        // is asked to give the game up, so no question comes first.
        QCOMPARE(program.folder.dialogs.shown.size(), 1u);
        const ShownBox& box = program.folder.dialogs.shown.front();
        QCOMPARE(box.caption, QStringLiteral("Работа над ошибками"));
        QCOMPARE(box.text, QStringLiteral(
                               "В книге ошибок пусто: повторять нечего.\r\n"
                               "Слова, в которых вы ошибётесь во время игры, попадут в неё сами."));
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QVERIFY(!program.session().practising());
        // Nothing started; a game that was running runs on as it was.
        QCOMPARE(program.main().state.GameActive, duringAGame);
        QCOMPARE(program.main().Timer1.isActive(), duringAGame);
        // start(2) asked ёж, and it must still be there: neither the box nor the refused practice
        // may draw another question.
        if (duringAGame)
            QCOMPARE(program.question(), QStringLiteral("ёж"));
    }

    // Practice over a running game asks first, as a new game does; a No keeps
    // the game.
    void practiceOverAGameAsksFirst_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("yes") << MsgAnswer::Yes;
        QTest::newRow("no") << MsgAnswer::No;
    }
    void practiceOverAGameAsksFirst()
    {
        QFETCH(MsgAnswer, answer);
        Program program({AnnaMissedHedgehog});
        program.start(0);
        // Queued before the click, because the question is asked and answered within N24Click.
        program.folder.dialogs.answers = {answer};
        program.main().N24Click();
        QCOMPARE(program.shownTexts(),
                 QStringList{QStringLiteral("Вы действительно хотите начать новую игру?")});
        QCOMPARE(program.session().practising(), answer == MsgAnswer::Yes);
        // The word tells the two games apart: ёж is Anna's book entry, кот the question that
        // start(0) put up.
        QCOMPARE(program.question(),
                 answer == MsgAnswer::Yes ? QStringLiteral("ёж") : QStringLiteral("кот"));
        QVERIFY(program.main().Timer1.isActive());
    }

    void practiceNeedsAPlayer()
    {
        Program program({AnnaMissedHedgehog});
        program.main().state.PlayerName.clear();
        // The chooser opens first and makes Anna current, as for a new game.
        const auto chooser = closeNextModal(
            [](QWidget* window) { static_cast<TfrmChoiceUser*>(window)->Button1Click(); });
        program.main().N24Click();
        QVERIFY(chooser->data());
        QCOMPARE(program.main().state.PlayerName, Anna);
        QVERIFY(program.session().practising());
        QCOMPARE(program.question(), QStringLiteral("ёж"));
    }

    // A game opened from a game file is judged, shown and summed up from its
    // board; only what is answered after the opening is in its summary.
    void answersToAnOpenedGame_data()
    {
        // AnswerClick counts slots from 1, as RealButton in the game file does: 2 is "B.   cat",
        // the right answer, and 1 is "A.   dog".
        QTest::addColumn<int>("slot");
        QTest::addColumn<QList<TextPart>>("parts");
        QTest::newRow("right") << 2 << QList<TextPart>{{QStringLiteral("кот — cat ✔"), false}};
        QTest::newRow("wrong") << 1
                               << QList<TextPart>{{QStringLiteral("кот — cat ✘ "), false},
                                                  {QStringLiteral("dog"), true}};
    }
    void answersToAnOpenedGame()
    {
        QFETCH(int, slot);
        QFETCH(QList<TextPart>, parts);
        Program program;
        program.start(0);
        // Leaves an answer in the log and text in the line, so the checks after the opening show
        // that both were cleared and not just empty from the start.
        program.answer(false);
        QVERIFY(QDir().mkdir(QStringLiteral("Save")));
        QVERIFY(!writeCodedFile(
            QStringLiteral("Save/old.wmg"),
            QStringLiteral("Date:=14.12.2024 13:27:05\r\nYes:=2\r\nNo:=3\r\nОчки:=-100\r\n"
                           "GameTime:=0:03:00\r\nGameTimePoz:=0:01:30\r\nPlayerName:=Anna\r\n"
                           "Question:=кот\r\nAnswer1:=A.   dog\r\nAnswer2:=B.   cat\r\n"
                           "Answer3:=C.   fox\r\nAnswer4:=D.   hedgehog\r\nRealButton:=2\r\n"
                           "DirectionTrans:=RU\\EN\r\n")));
        TfrmOpen& open = *program.forms->frmOpen;
        open.FormShow();
        open.Button1Click();
        QVERIFY(program.main().state.GameFromFile);
        QVERIFY(program.session().gameLog().answers().isEmpty());
        QVERIFY(program.main().boardWidget->lblFeedback->parts().isEmpty());

        program.main().AnswerClick(slot);
        QCOMPARE(program.main().boardWidget->lblFeedback->parts(), parts);
        // The file brings 2 right and 3 wrong answers in its counts, yet the log holds one: the
        // counts carry over, the answers behind them do not.
        QCOMPARE(program.session().gameLog().answers().size(), 1);
        // The direction is the file's RU\EN although the program was started with EN\RU, so the
        // entry comes from the opened game and not from the setting.
        QCOMPARE(program.session().gameLog().answers().front().asked,
                 (AskedEntry{RussianToEnglish, QStringLiteral("кот"), QStringLiteral("cat")}));
    }

    // ---- a book that is damaged or cannot be written ------------------------

    void aDamagedBookIsReportedOnce_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<int>("kept"); // Anna's words read from it
        QTest::newRow("garbage") << QStringLiteral("\x01\x02 это не книга")
                                 << QStringLiteral("испорчена строка 1") << 0;
        QTest::newRow("cut short")
            << QStringLiteral("[Anna]\r\nEN\\RU|ёж|hedgehog|0\r\nEN\\RU|кот|ca")
            << QStringLiteral("испорчена строка 3") << 1;
        QTest::newRow("an entry without a bar")
            << QStringLiteral("[Anna]\r\nкот\r\n") << QStringLiteral("испорчены строки 1, 2") << 0;
        // The lines themselves are well formed, so the report names the player and not a line
        // number.
        QTest::newRow("a name that is no player's")
            << bookText({{QStringLiteral("Zoe"), {QStringLiteral("EN\\RU|кот|cat|0")}}})
            << QStringLiteral("«Zoe»") << 0;
    }
    void aDamagedBookIsReportedOnce()
    {
        QFETCH(QString, book);
        QFETCH(QString, reported);
        QFETCH(int, kept);
        Program program({book});
        QCOMPARE(program.startupReports.size(), 1u);
        const ShownBox& report = program.startupReports.front();
        QVERIFY2(report.text.contains(QStringLiteral("«Mistakes.ini»")) &&
                     report.text.contains(reported),
                 qPrintable(report.text));
        QCOMPARE(report.icon, MsgIcon::Error);

        // The game runs, the next mistake is written beside the damaged
        // lines, which stay as they were, and the players file is left as it
        // was.
        program.start(0);
        program.answer(false);
        QVERIFY(program.main().state.GameActive);
        QVERIFY(program.shownTexts().isEmpty());
        const ReadBook stored = program.storedBook();
        QVERIFY(stored.damage);
        // The new mistake, кот|cat, joins what could be read: 0 + 1 for the garbage, 1 + 1 for the
        // book cut short. `damage` is still set, since the bad lines were written back.
        QCOMPARE(stored.book.entriesOf(Anna).size(), kept + 1);
        QCOMPARE(*readCodedFile(paths::PlayersFile), PlayersText);
    }

    // A book the program cannot read is reported, never overwritten, and the
    // game goes on with a book kept in memory.
    void anUnreadableBookIsLeftAlone()
    {
        Options options;
        // A folder under the file's name makes reading and writing fail without any need to change
        // access rights.
        options.bookIsAFolder = true;
        Program program(options);
        QCOMPARE(program.startupReports.size(), 1u);
        const QString report = program.startupReports.front().text;
        QVERIFY2(report.startsWith(QStringLiteral(
                     "Не удалось прочитать файл работы над ошибками «Mistakes.ini»")),
                 qPrintable(report));
        program.start(0);
        program.answer(false);
        QVERIFY(program.shownTexts().isEmpty());
        QVERIFY(QFileInfo(paths::MistakesFile).isDir());
        // The mistake is held in memory although the book has no file to go to, so practice in
        // this run can still use it.
        QCOMPARE(program.session().currentPlayerMistakes().size(), 1);
    }

    void aBookThatCannotBeWrittenIsReportedOnce()
    {
        Program program;
        program.start(0);
        // Made after the start, so start-up finds no book and reports nothing; the failures begin
        // with the first write.
        QVERIFY(QDir().mkdir(paths::MistakesFile)); // nobody can write a file there
        // Each answer's write fails, however the writes fall in time.
        for (int i = 0; i < 3; ++i) {
            program.nextQuestionAsks(i);
            program.answer(false);
            // The first answer's write is left to its own time, the next two are forced. At least
            // two writes have therefore failed by the end, and a single box shows that the later
            // ones stay silent.
            if (i > 0)
                program.main().writeMistakesBookNow();
        }
        QCOMPARE(program.folder.dialogs.shown.size(), 1u);
        QCOMPARE(program.folder.dialogs.shown.front().icon, MsgIcon::Error);
        QVERIFY(program.main().state.GameActive);
        QVERIFY(program.main().Timer1.isActive());
        // The answers count as usual: a failed write must not cost the player the game or an
        // answer.
        QCOMPARE(program.main().state.WrongAnswers, 3);
    }
};

// Supplies main() with an application object and runs the private slots in the order they are
// declared. The class is declared in a .cpp file, so its generated .moc has to be included below
// it.
QTEST_MAIN(TestTeaching)
#include "tst_teaching.moc"
