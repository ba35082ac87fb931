// The player chooser, the recording of finished games and the results window
// with its editing commands, driven through the real windows.

#include "support/filesizelimit.h"
#include "support/program.h"

#include "Unit1.h"
#include "Unit5.h"
#include "Unit6.h"
#include "UnitOpen.h"
#include "UnitSave.h"
#include "board/boardwidget.h"
#include "players/history.h"
#include "players/players.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QChartView>
#include <QDir>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QValueAxis>

#include <map>

#include <unistd.h>

using namespace wm;
using namespace wm::test;

namespace {

// The tests compare the players file as one whole text, so the line ending is part of every
// expected value. It stands above the sample players because namespace-scope objects are built in
// the order they are written, and building those calls block(), which reads it.
const QString CrLf = QStringLiteral("\r\n");

// Builds the expected text of one player's block: a line with the name between the two markers,
// then five key lines. Each history entry is a list in which every value, the last included, ends
// with a bar, so a player with two right-answer counts, 0 and 15, has "0|15|". Tests use it both
// to set the file up and to say what it must hold afterwards.
QString block(const QString& name, const QStringList& history = {})
{
    // The order here fixes the meaning of the history argument: dates, right answers, wrong
    // answers, points, game time. The results table has its columns in the same order. Being
    // local, the list is built on the first call, which is already during the set-up of the
    // constants below.
    static const QStringList keys{QStringLiteral("Date:="), QStringLiteral("Yes:="),
                                  QStringLiteral("No:="), QStringLiteral("Очки:="),
                                  QStringLiteral("GameTime:=")};
    QString text = players::StartMarker + name + players::EndMarker + CrLf;
    // QStringList::value() gives an empty string past the end of the list, so a missing history
    // yields five keys with nothing after them. That is the form of a player who has played no
    // games, and of one whose records were all deleted.
    for (int k = 0; k < 5; ++k)
        text += keys[k] + history.value(k) + CrLf;
    return text;
}

// Three games, the best score in the middle, so that neither the first nor the last value can pass
// for the record: of 300, 1200 and -100 the record is 1200. Many tests rely on row 1 being the
// best game and on Anna standing first in the file.
const QString Anna =
    block(QStringLiteral("Anna"),
          {QStringLiteral("01.12.2024 10:00:00|02.12.2024 11:00:00|03.12.2024 12:00:00|"),
           QStringLiteral("3|12|1|"), QStringLiteral("0|3|4|"), QStringLiteral("300|1200|-100|"),
           QStringLiteral("0:03:00|0:03:00|0:01:00|")});
// One game with a negative score, for the case where the record shown is 0 and not the best score
// reached. The date has no time part.
const QString Boris =
    block(QStringLiteral("Boris"),
          {QStringLiteral("05.12.2024|"), QStringLiteral("0|"), QStringLiteral("1|"),
           QStringLiteral("-100|"), QStringLiteral("0:03:00|")});
// A player with no games at all; being last, Cyrill also shows that edits to earlier blocks leave
// the rest of the file as it was.
const QString Cyrill = block(QStringLiteral("Cyrill"));

// The main window and its eight helpers over a players file holding `players`.
struct Program : test::ProgramUnderTest {
    // chooseFirstPlayer is off, so a test says who plays by calling choose(), or lets the chooser
    // settle it when it is shown. Names are listed in the order of the blocks in the text, and the
    // expected lists and arrow-key steps depend on that order.
    explicit Program(const QString& players = Anna + Boris + Cyrill)
        : test::ProgramUnderTest({.players = players,
                                  .gameTime = std::nullopt,
                                  .chooseFirstPlayer = false,
                                  .forgetStartupBoxes = false})
    {
    }
    TfrmChoiceUser& chooser() { return *forms->frmChoiceUser; }
    TfrmUsers& results() { return *forms->frmUsers; }
    // Reads the file from the disk at each call, so it shows what was really written, while
    // session().MemoPlayers() is the text held in memory. Tests of failed writes compare both. The
    // result is dereferenced at once, so the file must exist and be readable.
    QString file() { return *readCodedFile(paths::PlayersFile); }
    QStringList listed(QListWidget* list)
    {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
    // Chooses `name` in the chooser, as a click on it would.
    void choose(const QString& name)
    {
        // FormShow makes the first listed player current, so the wanted one has to be chosen after
        // it, not before. The name must be in the list: front() on an empty result is undefined
        // behaviour.
        chooser().FormShow();
        chooser().ListBox1->setCurrentItem(
            chooser().ListBox1->findItems(name, Qt::MatchExactly).front());
        chooser().ListBox1Click();
    }
    // Selects a player in the results window, which changes whose records are shown and edited but
    // not who is playing. Unlike choose() it doesn't fill the list, so the window's FormShow or
    // show() must have run first, and the name must be listed.
    void selectPlayer(const QString& name)
    {
        results().ListBox1->setCurrentItem(
            results().ListBox1->findItems(name, Qt::MatchExactly).front());
        results().ListBox1Click();
    }
};

bool runningAsRoot()
{
    // The effective user id is the one the system checks file permissions against, so it decides
    // whether a read-only file can really refuse a write.
    return geteuid() == 0;
}

// What the results window's chart shows: each series by name, and the axes'
// titles.
struct ShownChart {
    // Keyed by series name, so comparisons don't depend on the order in which the chart holds its
    // series.
    std::map<QString, QList<QPointF>> series;
    QStringList axisTitles;
};

// Copies the chart's data out of the window's widget tree, so the tests need no access to the
// window's own chart members. A window without a chart view gives an empty result instead of a
// crash.
ShownChart shownChart(QWidget* window)
{
    ShownChart shown;
    const auto* view = window->findChild<QChartView*>();
    if (!view)
        return shown;
    // The cast is unchecked: it holds as long as every series in the chart is a line series. A
    // series of another kind would need its own branch here.
    for (QAbstractSeries* series : view->chart()->series())
        shown.series[series->name()] = static_cast<QLineSeries*>(series)->points();
    for (const QAbstractAxis* axis : view->chart()->axes())
        shown.axisTitles << axis->titleText();
    return shown;
}

// The games shown as points, in order, and the share of right answers in
// percent for the games that had answers.
void compareChart(QWidget* window, const QList<QPointF>& points, const QList<QPointF>& shares)
{
    // If the chart or one of the two series is missing, at() below throws std::out_of_range. A
    // failed QCOMPARE returns from this helper alone, so the calling test is marked as failed but
    // carries on with its next line.
    const ShownChart shown = shownChart(window);
    QCOMPARE(shown.series.at(QStringLiteral("Очки")), points);
    QCOMPARE(shown.series.at(QStringLiteral("Правильные ответы, %")), shares);
}

} // namespace

// Runs the program's windows against a players file on disk and checks the outcome in the places a
// player would notice: the file, the board's labels, the lists and the message boxes. Qt Test
// calls each private slot, once per row where a slot with the same name and "_data" supplies rows.
// Each test builds its own program, so no players or settings carry over. Dialogs are scripted:
// inputs, answers and file names are queued before the command that asks for them, and the boxes
// shown are read afterwards.
class TestPlayersWindows : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void chooserMakesTheFirstPlayerCurrent()
    {
        Program program;
        // Puts the program in a state that differs from the expected one in both respects: a
        // current player who isn't the first, and a running timer. Without this the checks for
        // Anna and for a stopped timer could pass with FormShow doing nothing about them.
        program.main().state.PlayerName = QStringLiteral("Boris");
        program.main().Timer1.start();
        program.chooser().FormShow();
        QCOMPARE(program.listed(program.chooser().ListBox1),
                 (QStringList{QStringLiteral("Anna"), QStringLiteral("Boris"),
                              QStringLiteral("Cyrill")}));
        QCOMPARE(program.main().state.PlayerName, QStringLiteral("Anna"));
        QCOMPARE(program.main().boardWidget->Label1->text(), QStringLiteral("Текущий игрок: Anna"));
        QCOMPARE(program.main().boardWidget->Label2->text(), QStringLiteral("Ваш рекорд: 1200"));
        QVERIFY(program.chooser().Button1->isEnabled());
        // isHidden() is asked rather than isVisible(), because the window itself isn't shown here
        // and its children would count as not visible whatever their own state.
        QVERIFY(program.chooser().Button3->isHidden());
        QCOMPARE(program.chooser().Label1->text(), QStringLiteral("Выберите игрока из списка"));
        QVERIFY(!program.main().Timer1.isActive());
    }

    void bestScores_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("record");
        // Boris's one score is -100, yet the record reads 0: the record doesn't go below zero, and
        // a player with only negative scores looks like one with no games.
        QTest::newRow("only negative scores")
            << QStringLiteral("Boris") << QStringLiteral("Ваш рекорд: 0");
        QTest::newRow("no games") << QStringLiteral("Cyrill") << QStringLiteral("Ваш рекорд: 0");
        QTest::newRow("mixed") << QStringLiteral("Anna") << QStringLiteral("Ваш рекорд: 1200");
    }
    void bestScores()
    {
        QFETCH(QString, name);
        QFETCH(QString, record);
        Program program;
        program.choose(name);
        QCOMPARE(program.main().state.PlayerName, name);
        QCOMPARE(program.main().boardWidget->Label2->text(), record);
    }

    void aDamagedPointsValueIsReported()
    {
        // Only the points value is expected to be complained about; the date "x" is no date either
        // but raises no last message. The player still becomes current, and the record caption is
        // left without a number.
        Program program(block(QStringLiteral("Anna"),
                              {QStringLiteral("x|"), QStringLiteral("1|"), QStringLiteral("1|"),
                               QStringLiteral("12x|"), QStringLiteral("0:03:00|")}));
        program.chooser().FormShow();
        QCOMPARE(program.main().boardWidget->Label1->text(), QStringLiteral("Текущий игрок: Anna"));
        QCOMPARE(program.main().boardWidget->Label2->text(), QStringLiteral("Ваш рекорд:"));
        QCOMPARE(program.folder.dialogs.shown.back().text,
                 QStringLiteral("'12x' is not a valid integer value."));
    }

    void withoutPlayersTheChooserAsksForOne()
    {
        // The braces matter: with parentheses, Program program(QString()) would declare a function
        // instead of an object.
        Program program{QString()};
        program.chooser().show();
        // QApplication::focusWidget() returns a widget only while a window of the program is
        // active, so the focus can't be checked until activation has happened.
        QVERIFY(QTest::qWaitForWindowActive(&program.chooser()));
        // The keyboard starts on "Добавить": Enter asks for the first name.
        QCOMPARE(QApplication::focusWidget(), program.chooser().Button2);
        QVERIFY(!program.chooser().Button1->isEnabled());
        QVERIFY(!program.chooser().Button3->isHidden());
        QCOMPARE(program.chooser().Label1->text(), QStringLiteral("Создайте нового игрока"));
        QCOMPARE(program.chooser().Label1->y(), 104);
        program.chooser().Button3Click();
        QVERIFY(!program.main().isVisible()); // closing it empty ends the program
    }

    void addingPlayers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("listed");
        // The two names are picked for the duplicate check. "Анна" differs from "анна" in case
        // alone, so it must be refused, and "Анна2" merely begins with the same letters.
        const QStringList before{QStringLiteral("анна"), QStringLiteral("Анна2")};
        QTest::newRow("new name, trimmed") << QStringLiteral("  Борис ") << QString()
                                           << before + QStringList{QStringLiteral("Борис")};
        QTest::newRow("Анна beside анна")
            << QStringLiteral(" Анна ") << QStringLiteral("Этот игрок уже есть в игре") << before;
        // An empty input stands for a cancelled dialog. Like a name of blanks it ends quietly: no
        // message, no change to the list or the file.
        QTest::newRow("cancelled") << QString() << QString() << before;
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString() << before;
        // The bar separates values inside a block and the two markers enclose the name, so a name
        // holding one of them would break up the block it is written into.
        QTest::newRow("holds a bar")
            << QStringLiteral("a|b")
            << QStringLiteral("Имя игрока не может содержать «|», «$/$/$/$/$» и «$\\$\\$\\$\\$».")
            << before;
        // The Greek capital omega has no code in Windows-1251. The message names the offending
        // character, so it must be found before anything is written.
        QTest::newRow("not in Windows-1251")
            << QStringLiteral("Ωmega")
            << QStringLiteral("Имя игрока не может содержать символ «Ω»: используйте русские и "
                              "латинские буквы, цифры и обычные знаки.")
            << before;
    }
    void addingPlayers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, listed);
        Program program(block(QStringLiteral("анна")) + block(QStringLiteral("Анна2")));
        const QString before = program.file();
        program.chooser().FormShow();
        program.folder.dialogs.inputs = {typed};
        program.chooser().Button2Click();
        QCOMPARE(program.listed(program.chooser().ListBox1), listed);
        // An empty message in the row means that no box at all may have appeared, not just that
        // the last one is of no interest.
        if (message.isEmpty()) {
            QVERIFY(program.folder.dialogs.shown.empty());
        } else {
            QCOMPARE(program.folder.dialogs.shown.back().text, message);
            QCOMPARE(program.folder.dialogs.shown.back().caption, QStringLiteral("Отмена ввода"));
        }
        // Two players exist at the start, so a list of more than two marks the row in which the
        // name was accepted. Only then may the file grow, by one empty block at its end holding
        // the trimmed name.
        if (listed.size() > 2) {
            QCOMPARE(program.file(), before + block(QStringLiteral("Борис")));
            QCOMPARE(program.main().state.PlayerName,
                     QStringLiteral("анна")); // the first, not the new one
        } else {
            QCOMPARE(program.file(), before);
        }
    }

    void closingAfterARestoredGameReloadsTheSettings()
    {
        Program program;
        program.chooser().FormShow();
        // Imitates a restored game whose time and direction both differ from the stored settings:
        // nine minutes against three, and RU\\EN against EN\\RU. Closing the chooser must bring
        // both back from the settings and drop the restored-game mark.
        program.main().state.GameFromFile = true;
        program.main().state.GameTime = timeValue(0, 9, 0);
        program.main().state.DirectionTrans = QStringLiteral("RU\\EN");
        program.chooser().Button1Click();
        QVERIFY(!program.main().state.GameFromFile);
        QCOMPARE(program.main().state.GameTime, timeValue(0, 3, 0));
        QCOMPARE(program.main().state.DirectionTrans, QStringLiteral("EN\\RU"));
        QVERIFY(program.main().isVisible());
    }

    void aFinishedGameIsRecorded()
    {
        Program program;
        program.choose(QStringLiteral("Boris"));
        program.playUntilTimeOut(15);
        // The game adds one value at the end of each of the five lists: 15 right and 0 wrong
        // answers, 1500 points, the game time and the finishing moment. The earlier game's values
        // stay in front, so values at the same position still belong to the same game.
        const QString recorded =
            block(QStringLiteral("Boris"),
                  {QStringLiteral("05.12.2024|14.12.2024 13:27:05|"), QStringLiteral("0|15|"),
                   QStringLiteral("1|0|"), QStringLiteral("-100|1500|"),
                   QStringLiteral("0:03:00|0:03:00|")});
        // Comparing the whole file shows that the neighbouring blocks came through unchanged; the
        // next line shows that the text in memory followed the file.
        QCOMPARE(program.file(), Anna + recorded + Cyrill);
        QCOMPARE(program.session().MemoPlayers(), program.file());
        QCOMPARE(program.main().boardWidget->Label2->text(), QStringLiteral("Ваш рекорд: 1500"));
        QCOMPARE(program.main().state.PlayerName, QStringLiteral("Boris"));
    }

    void aRestoredGameIsNotRecorded()
    {
        Program program;
        program.choose(QStringLiteral("Boris"));
        // Taken after the choice of player, so a difference can come only from the game played
        // below.
        const QString before = program.file();
        program.playUntilTimeOut(2, true);
        QCOMPARE(program.file(), before);
    }

    void recordingForAPlayerWhoseBlockIsGone()
    {
        Program program;
        program.choose(QStringLiteral("Boris"));
        // Someone removed Boris from the file while the game ran.
        QVERIFY(!writeCodedFile(paths::PlayersFile, Anna + Cyrill));
        // Brings the text in memory into line with the changed file while Boris remains the
        // current player, which is the state the recording has to cope with.
        program.main().LoadPlayersInformation();
        program.playUntilTimeOut(0);
        // The missing block is made anew at the end of the file, after the players still there.
        // The check stops at the name because the values that follow it belong to the game just
        // played.
        QVERIFY(program.file().startsWith(Anna + Cyrill + players::StartMarker +
                                          QStringLiteral("Boris")));
        QCOMPARE(program.main().state.PlayerName, QStringLiteral("Boris"));
        QCOMPARE(program.listed(program.chooser().ListBox1).last(), QStringLiteral("Boris"));
    }

    void aRecordThatCannotBeWritten()
    {
        if (runningAsRoot())
            QSKIP("root ignores file permissions; the unprivileged run covers this");
        Program program;
        program.choose(QStringLiteral("Anna"));
        // The file is made read-only after the player is chosen, so the recording of the game is
        // the write that meets the refusal.
        QFile::setPermissions(paths::PlayersFile, QFileDevice::ReadOwner);
        const QString before = program.session().MemoPlayers();
        program.playUntilTimeOut(1);
        QCOMPARE(program.folder.dialogs.shown.back().text, QStringLiteral("File access denied."));
        // A failed write must leave the text in memory as it was. Otherwise the program would show
        // a game that isn't in the file, and a later successful write would bring it in.
        QCOMPARE(program.session().MemoPlayers(), before);
        // The game counts as finished even though its record couldn't be saved.
        QVERIFY(!program.main().state.GameActive);
    }

    void aRecordOnAFullDisk()
    {
        Program program;
        program.choose(QStringLiteral("Anna"));
        const QString before = program.file();
        {
            // The inner block confines the limit to the game, so it is gone before the checks
            // below read the file.
            const test::FileSizeLimit full(16);
            program.playUntilTimeOut(1);
        }
        QCOMPARE(program.folder.dialogs.shown.back().text, QStringLiteral("Disk full."));
        QCOMPARE(program.folder.dialogs.shown.back().icon, MsgIcon::Error);
        // The old content must survive whole. A write that emptied or shortened the file before
        // running out of room would fail here.
        QCOMPARE(program.file(), before);
        QCOMPARE(program.session().MemoPlayers(), before);
    }

    void theResultsTable()
    {
        Program program;
        // Boris is chosen, not the first player, so the next checks show that the window opens on
        // the current player rather than on the top of the list.
        program.choose(QStringLiteral("Boris"));
        program.results().FormShow();
        TfrmUsers& results = program.results();
        QCOMPARE(results.ListBox1->currentItem()->text(), QStringLiteral("Boris"));
        QCOMPARE(results.ListView1->rowCount(), 1);
        QCOMPARE(results.Label1->text(), QStringLiteral("Всего игр: 1"));
        program.selectPlayer(QStringLiteral("Anna"));
        QCOMPARE(results.ShownPlayerName, QStringLiteral("Anna"));
        QCOMPARE(results.ListView1->rowCount(), 3);
        const QStringList firstRow{QStringLiteral("01.12.2024 10:00:00"), QStringLiteral("3"),
                                   QStringLiteral("0"), QStringLiteral("300"),
                                   QStringLiteral("0:03:00")};
        // Walks the first row in the order of the key lines: date, right, wrong, points, game
        // time. Row 2, column 3 below is then the points of Anna's third game, -100.
        for (int column = 0; column < 5; ++column)
            QCOMPARE(results.ListView1->item(0, column)->text(), firstRow[column]);
        QCOMPARE(results.ListView1->item(2, 3)->text(), QStringLiteral("-100"));
        QCOMPARE(results.ListView1->columnWidth(0), 110);
        QCOMPARE(results.ListView1->horizontalHeaderItem(2)->text(), QStringLiteral("Неправильно"));
    }

    // The arrow keys choose a player as a click does, and Enter then plays
    // as the player chosen.
    void theChooserFollowsTheKeys()
    {
        Program program;
        TfrmChoiceUser& chooser = program.chooser();
        // Showing the window makes Anna, the first listed, current without any click; the Down key
        // then has a known row to move from.
        chooser.show();
        QCOMPARE(program.main().state.PlayerName, QStringLiteral("Anna"));
        QTest::keyClick(chooser.ListBox1, Qt::Key_Down);
        QCOMPARE(program.main().state.PlayerName, QStringLiteral("Boris"));
        QCOMPARE(program.main().boardWidget->Label1->text(),
                 QStringLiteral("Текущий игрок: Boris"));
        QCOMPARE(program.main().boardWidget->Label2->text(), QStringLiteral("Ваш рекорд: 0"));
        QTest::keyClick(chooser.ListBox1, Qt::Key_Return);
        QVERIFY(!chooser.isVisible());
        QCOMPARE(program.main().state.PlayerName, QStringLiteral("Boris"));
    }

    // The arrow keys show the records of the player they move to, and
    // "Удалить запись" deletes that player's records.
    void theResultsFollowTheKeys()
    {
        Program program;
        program.choose(QStringLiteral("Anna"));
        TfrmUsers& results = program.results();
        results.show();
        QCOMPARE(results.ListView1->rowCount(), 3);
        QTest::keyClick(results.ListBox1, Qt::Key_Down);
        QCOMPARE(results.ShownPlayerName, QStringLiteral("Boris"));
        QCOMPARE(results.ListView1->rowCount(), 1);
        QCOMPARE(results.Label1->text(), QStringLiteral("Всего игр: 1"));
        // Selects Boris's only row. The deletion empties his lists but keeps his block, and it
        // must not touch Anna, who is still the current player.
        results.ListView1->selectAll();
        results.SpeedButton2Click();
        QCOMPARE(program.file(), Anna + block(QStringLiteral("Boris")) + Cyrill);
    }

    // Enter presses the focused button, or else the default one; Escape
    // presses the cancel button, and closes a window that has none.
    void enterAndEscape_data()
    {
        // The columns are the key into the window map, the caption of the button to focus or
        // "list" for the player list, the key to press, whether the window stays open, and the
        // names in the file afterwards.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<QStringList>("playersAfter");
        const QStringList unchanged{QStringLiteral("Anna"), QStringLiteral("Boris"),
                                    QStringLiteral("Cyrill")};
        // A new player goes to the end, while a renamed one keeps its place, so the two expected
        // lists differ in order as well as in names.
        const QStringList zedAdded = unchanged + QStringList{QStringLiteral("Zed")};
        const QStringList annaRenamed{QStringLiteral("Zed"), QStringLiteral("Boris"),
                                      QStringLiteral("Cyrill")};
        QTest::newRow("chooser, Escape closes it")
            << "chooser"
            << "list" << int(Qt::Key_Escape) << false << unchanged;
        QTest::newRow("chooser, Enter in the list presses ОК")
            << "chooser"
            << "list" << int(Qt::Key_Return) << false << unchanged;
        QTest::newRow("chooser, Enter on Добавить adds")
            << "chooser"
            << "Добавить" << int(Qt::Key_Return) << true << zedAdded;
        QTest::newRow("results, Escape presses Закрыть")
            << "results"
            << "list" << int(Qt::Key_Escape) << false << unchanged;
        // Key_Enter is the key on the numeric pad and Key_Return the main one. The rows use both,
        // since either has to press the focused button.
        QTest::newRow("results, Enter on Переименовать renames")
            << "results"
            << "Переименовать" << int(Qt::Key_Enter) << true << annaRenamed;
        QTest::newRow("save, Escape presses Отмена")
            << "save"
            << "Сохранить" << int(Qt::Key_Escape) << false << unchanged;
        QTest::newRow("save, Enter on Отмена saves nothing")
            << "save"
            << "Отмена" << int(Qt::Key_Return) << false << unchanged;
        QTest::newRow("open, Escape presses Отмена")
            << "open"
            << "list" << int(Qt::Key_Escape) << false << unchanged;
    }
    void enterAndEscape()
    {
        QFETCH(QString, window);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, stillOpen);
        QFETCH(QStringList, playersAfter);
        Program program;
        program.choose(QStringLiteral("Anna"));
        // A name is waiting in every row, including those in which nothing should ask for one. If
        // a key wrongly pressed an adding or renaming button, "Zed" would turn up in the file and
        // the comparison of names would fail.
        program.folder.dialogs.inputs = {QStringLiteral("Zed")};
        const std::map<QString, QDialog*> windows{{QStringLiteral("chooser"), &program.chooser()},
                                                  {QStringLiteral("results"), &program.results()},
                                                  {QStringLiteral("save"), program.forms->frmSave},
                                                  {QStringLiteral("open"), program.forms->frmOpen}};
        QDialog* shown = windows.at(window);
        shown->show();
        // The list is the starting choice and a button whose caption equals the row's focus text
        // replaces it. No button is captioned "list", so that word keeps the list; a misspelt
        // caption would do the same without a warning.
        QWidget* focused = shown->findChild<QListWidget*>();
        for (auto* button : shown->findChildren<QPushButton*>()) {
            if (button->text() == focus)
                focused = button;
        }
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key));
        QCOMPARE(shown->isVisible(), stillOpen);
        QCOMPARE(players::listPlayers(program.file()), playersAfter);
        // None of the rows may leave a saved game behind, in particular those that leave the save
        // window by Escape or "Отмена".
        QVERIFY(QDir(program.folder.path(QStringLiteral("Save")))
                    .entryList({QStringLiteral("*.wmg")})
                    .isEmpty());
    }

    // After "Добавить" the focus leaves that button: the next Enter plays
    // instead of asking for yet another player.
    void enterAfterAddingAPlayerPlays()
    {
        Program program;
        TfrmChoiceUser& chooser = program.chooser();
        chooser.show();
        chooser.Button2->setFocus();
        // The second name is a trap: it is used only if the second Enter asks for a player again.
        // The three players plus "Zed" make four, and a fifth would show the mistake.
        program.folder.dialogs.inputs = {QStringLiteral("Zed"), QStringLiteral("Yan")};
        QTest::keyClick(chooser.Button2, Qt::Key_Return);
        QCOMPARE(players::listPlayers(program.file()).last(), QStringLiteral("Zed"));
        QVERIFY(chooser.isVisible());
        QVERIFY(chooser.focusWidget());
        QTest::keyClick(chooser.focusWidget(), Qt::Key_Return);
        QVERIFY(!chooser.isVisible());
        QCOMPARE(players::listPlayers(program.file()).size(), 4);
    }

    // A name from a damaged players file may run over several lines; the
    // board shows it on one, cut with "…" where it would leave the board.
    void theCurrentPlayerShowsOnOneLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Anna") << QStringLiteral("Текущий игрок: Anna");
        // Mixes both kinds of line break. Each becomes a single space, a carriage return with its
        // line feed counting as one, so "Anna\\r\\nDate:=" shows as "Anna Date:=".
        QTest::newRow("line breaks") << QStringLiteral("Anna\r\nDate:=\r\nYes:=\nNo:=")
                                     << QStringLiteral("Текущий игрок: Anna Date:= Yes:= No:=");
    }
    void theCurrentPlayerShowsOnOneLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Program program;
        program.main().state.PlayerName = name;
        program.main().boardWidget->showCurrentPlayer(name);
        QCOMPARE(program.main().boardWidget->Label1->text(), shown);
    }

    void aLongNameIsCutAtTheBoardsEdge()
    {
        Program program;
        TfrmMain& main = program.main();
        // Three hundred wide letters can't fit on the board, and the line break behind them checks
        // that cutting and joining lines work together.
        main.state.PlayerName = QString(300, u'Ж') + QStringLiteral("\r\nDate:=");
        main.boardWidget->showCurrentPlayer(main.state.PlayerName);
        const QString shown = main.boardWidget->Label1->text();
        QVERIFY(shown.startsWith(QStringLiteral("Текущий игрок: ЖЖЖ")));
        // U+2026 is the ellipsis as one character, not three dots.
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(!shown.contains(u'\n'));
        // The label's right edge is its left position plus its width; it must not pass the width
        // of the board's picture.
        QVERIFY(main.boardWidget->Label1->x() + main.boardWidget->Label1->width() <=
                main.boardWidget->Image1->width());
    }

    void unevenListsLeaveAShortRow()
    {
        // The points list has two values and the others three, as in a damaged file. The table
        // must still have three rows, with the points cell of the third left without an item, and
        // the values beside it must not shift: column 2 still holds "3".
        Program program(
            block(QStringLiteral("Anna"),
                  {QStringLiteral("a|b|c|"), QStringLiteral("1|2|3|"), QStringLiteral("1|2|3|"),
                   QStringLiteral("100|200|"), QStringLiteral("0:03:00|0:03:00|0:03:00|")}));
        program.choose(QStringLiteral("Anna"));
        program.results().FormShow();
        QCOMPARE(program.results().ListView1->rowCount(), 3);
        QVERIFY(!program.results().ListView1->item(2, 3));
        QCOMPARE(program.results().ListView1->item(2, 2)->text(), QStringLiteral("3"));
    }

    void focusOnTheTableEnablesDeletingRecords()
    {
        Program program;
        TfrmUsers& results = program.results();
        // Deleting records needs rows to act on, so the button is enabled while the table has the
        // focus and disabled again when it leaves.
        QVERIFY(!results.SpeedButton2->isEnabled());
        results.ListView1Enter();
        QVERIFY(results.SpeedButton2->isEnabled());
        results.ListView1Exit();
        QVERIFY(!results.SpeedButton2->isEnabled());
    }

    void renaming_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedFile");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("message");
        const QString all = Anna + Boris + Cyrill;
        // The markers end and begin with a dollar sign next to the name, so replacing "$Anna$"
        // changes the name in its marker line and nothing else. QString(all) makes a copy first,
        // because replace() changes the string it is called on.
        QTest::newRow("current player")
            << QStringLiteral("Anna") << QStringLiteral(" Ann ")
            << QString(all).replace(QStringLiteral("$Anna$"), QStringLiteral("$Ann$"))
            << QStringLiteral("Ann") << QString();
        QTest::newRow("another player")
            << QStringLiteral("Boris") << QStringLiteral("Борис")
            << QString(all).replace(QStringLiteral("$Boris$"), QStringLiteral("$Борис$"))
            << QStringLiteral("Anna") << QString();
        // A player's own name in other letter case isn't a clash with itself, whereas "boris" for
        // Anna is refused below because it equals Boris's name apart from case.
        QTest::newRow("case only")
            << QStringLiteral("Anna") << QStringLiteral("ANNA")
            << QString(all).replace(QStringLiteral("$Anna$"), QStringLiteral("$ANNA$"))
            << QStringLiteral("ANNA") << QString();
        QTest::newRow("unchanged with blanks")
            << QStringLiteral("Anna") << QStringLiteral("  Anna ") << all << QStringLiteral("Anna")
            << QString();
        QTest::newRow("cancelled")
            << QStringLiteral("Anna") << QString() << all << QStringLiteral("Anna") << QString();
        QTest::newRow("another's name")
            << QStringLiteral("Anna") << QStringLiteral("boris") << all << QStringLiteral("Anna")
            << QStringLiteral("Этот игрок уже есть в игре");
        QTest::newRow("a marker")
            << QStringLiteral("Anna") << QStringLiteral("A$\\$\\$\\$\\$") << all
            << QStringLiteral("Anna")
            << QStringLiteral("Имя игрока не может содержать «|», «$/$/$/$/$» и «$\\$\\$\\$\\$».");
    }
    void renaming()
    {
        QFETCH(QString, selected);
        QFETCH(QString, typed);
        QFETCH(QString, expectedFile);
        QFETCH(QString, current);
        QFETCH(QString, message);
        Program program;
        program.choose(QStringLiteral("Anna"));
        program.results().FormShow();
        program.selectPlayer(selected);
        // An empty "typed" column sends the selected name back unaltered, which is how the
        // cancelled row reaches the command. The other rows send their text as it is, blanks
        // included, so the trimming is left to the program.
        program.folder.dialogs.inputs = {typed.isEmpty() ? selected : typed};
        program.results().Button3Click();
        QCOMPARE(program.file(), expectedFile);
        QCOMPARE(program.main().state.PlayerName, current);
        QCOMPARE(program.main().boardWidget->Label1->text(),
                 QStringLiteral("Текущий игрок: ") + current);
        // After the command the list stands on the current player, not on the one renamed: when
        // Boris becomes "Борис", the selected name is Anna.
        QCOMPARE(program.results().ListBox1->currentItem()->text(), current);
        // The chooser never lists a name that has gone.
        QCOMPARE(program.listed(program.chooser().ListBox1), players::listPlayers(expectedFile));
        if (!message.isEmpty())
            QCOMPARE(program.folder.dialogs.shown.back().text, message);
    }

    void deletingRecords_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("annaAfter");
        // Removing rows 0 and 2 has to take the first and third value out of all five lists,
        // leaving 12 right, 3 wrong and 1200 points together. Deleting from the top without
        // allowing for the shift would take out the wrong games.
        QTest::newRow("first and third")
            << QList<int>{0, 2}
            << block(QStringLiteral("Anna"),
                     {QStringLiteral("02.12.2024 11:00:00|"), QStringLiteral("12|"),
                      QStringLiteral("3|"), QStringLiteral("1200|"), QStringLiteral("0:03:00|")});
        QTest::newRow("all") << QList<int>{0, 1, 2} << block(QStringLiteral("Anna"));
        QTest::newRow("none") << QList<int>{} << Anna;
    }
    void deletingRecords()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, annaAfter);
        Program program;
        program.choose(QStringLiteral("Anna"));
        program.results().FormShow();
        // Select adds to the selection rather than replacing it, and Rows widens one cell to its
        // whole row, so rows that aren't neighbours can be selected together.
        for (int row : rows)
            program.results().ListView1->selectionModel()->select(
                program.results().ListView1->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        program.results().SpeedButton2Click();
        QCOMPARE(program.file(), annaAfter + Boris + Cyrill);
        QCOMPARE(program.results().ListView1->rowCount(), 3 - rows.size());
        QCOMPARE(program.results().Label1->text(),
                 QStringLiteral("Всего игр: %1").arg(3 - rows.size()));
        // Row 1 is the game with 1200 points. A record of 0 is right here because the one row set
        // that contains it deletes everything; a new case that removed row 1 alone would have to
        // expect 300.
        const bool bestGone = rows.contains(1);
        QCOMPARE(program.main().boardWidget->Label2->text(),
                 bestGone ? QStringLiteral("Ваш рекорд: 0") : QStringLiteral("Ваш рекорд: 1200"));
    }

    void clearing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("yes") << int(MsgAnswer::Yes) << true;
        QTest::newRow("no") << int(MsgAnswer::No) << false;
    }
    void clearing()
    {
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        Program program;
        program.choose(QStringLiteral("Anna"));
        program.results().FormShow();
        program.folder.dialogs.answers = {MsgAnswer(answer)};
        program.results().Button1Click();
        QCOMPARE(program.folder.dialogs.shown.back().text,
                 QStringLiteral("Вы действительно хотите очистить весь список?"));
        // Clearing takes away the games but keeps the player, whose block stays with empty lists.
        // The brackets are needed because + binds more tightly than the conditional operator.
        QCOMPARE(program.file(), (cleared ? block(QStringLiteral("Anna")) : Anna) + Boris + Cyrill);
        QCOMPARE(program.results().ListView1->rowCount(), cleared ? 0 : 3);
    }

    void clearingDuringARestoredGameLeavesTheLabels()
    {
        Program program;
        program.choose(QStringLiteral("Anna"));
        // During a restored game this label shows the time of saving instead of the record.
        // Clearing the history normally refreshes the record, and here that must not overwrite the
        // caption set below.
        program.main().state.GameFromFile = true;
        program.main().boardWidget->Label2->setCaption(
            QStringLiteral("Время сохранения: 14.12.2024"));
        program.results().FormShow();
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        program.results().Button1Click();
        QCOMPARE(program.main().boardWidget->Label2->text(),
                 QStringLiteral("Время сохранения: 14.12.2024"));
    }

    void deletingPlayers_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("fileAfter");
        QTest::addColumn<QString>("current");
        // Deleting the current player doesn't pass the turn to the next one: the name becomes
        // empty. Deleting someone else leaves Anna current.
        QTest::newRow("first, the current one: nobody is current")
            << QStringLiteral("Anna") << Boris + Cyrill << QString();
        QTest::newRow("middle") << QStringLiteral("Boris") << Anna + Cyrill
                                << QStringLiteral("Anna");
        QTest::newRow("last") << QStringLiteral("Cyrill") << Anna + Boris << QStringLiteral("Anna");
    }
    void deletingPlayers()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, fileAfter);
        QFETCH(QString, current);
        Program program;
        program.choose(QStringLiteral("Anna"));
        program.results().FormShow();
        program.selectPlayer(deleted);
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        program.results().SpeedButton1Click();
        // The question must also be the last box shown, so a deletion that went well adds no
        // message after it.
        const ShownBox& question = program.folder.dialogs.shown.back();
        QCOMPARE(question.text,
                 QStringLiteral("Вы действительно хотите удалить выбранного игрока?"));
        QCOMPARE(question.caption, QStringLiteral("Подтверждение удаления"));
        QCOMPARE(question.icon, MsgIcon::None);
        QCOMPARE(program.file(), fileAfter);
        QCOMPARE(program.main().state.PlayerName, current);
        QCOMPARE(program.main().boardWidget->Label1->text(),
                 QStringLiteral("Текущий игрок: ") + current);
        QCOMPARE(program.listed(program.chooser().ListBox1), players::listPlayers(fileAfter));
    }

    void deletingTheOnlyPlayer()
    {
        Program program(Anna);
        program.choose(QStringLiteral("Anna"));
        program.results().FormShow();
        // The refusal comes first, while there is still something to lose, and the same button is
        // then pressed again with the opposite answer.
        program.folder.dialogs.answers = {MsgAnswer::No};
        program.results().SpeedButton1Click();
        QCOMPARE(program.file(), Anna);
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        program.results().SpeedButton1Click();
        QCOMPARE(program.file(), QString());
        // Looks at the size on disk as well as the decoded text: deleting the last player leaves a
        // file of no bytes, without so much as a line break.
        QCOMPARE(QFileInfo(paths::PlayersFile).size(), 0);
        QCOMPARE(program.results().ListView1->rowCount(), 0);
        QCOMPARE(program.results().Label1->text(), QStringLiteral("Всего игр: 0"));
        QVERIFY(!program.results().Button4->isEnabled());
        // With nobody left the editing commands do nothing...
        program.folder.dialogs.inputs = {QStringLiteral("Ghost")};
        program.results().Button3Click();
        program.results().Button1Click();
        program.results().SpeedButton2Click();
        program.results().Button4Click();
        QCOMPARE(program.file(), QString());
        // An empty list shows that the export command gave up before opening the file dialog.
        QVERIFY(program.folder.dialogs.suggestedFileNames.isEmpty());
        // ...and closing the window brings the chooser, whose closing ends the program.
        const auto opened = closeNextModal();
        program.results().reject();
        // Both sides are cast to QWidget* so that QCOMPARE gets two values of the same type.
        QCOMPARE(static_cast<QWidget*>(*opened), static_cast<QWidget*>(&program.chooser()));
        QVERIFY(!program.main().isVisible());
    }

    // The deleted player's game ends there, unrecorded: nothing of it goes
    // into another player's history or mistakes book, and once the results
    // window closes the chooser asks who plays on.
    void deletingTheCurrentPlayerDuringAGameEndsIt_data()
    {
        QTest::addColumn<QString>("players");
        QTest::addColumn<QString>("fileAfter");
        QTest::newRow("the only player") << Anna << QString();
        QTest::newRow("one of three") << Anna + Boris + Cyrill << Boris + Cyrill;
    }
    void deletingTheCurrentPlayerDuringAGameEndsIt()
    {
        QFETCH(QString, players);
        QFETCH(QString, fileAfter);
        Program program(players);
        TfrmMain& main = program.main();
        program.choose(QStringLiteral("Anna"));
        // The draws are fixed before the game begins, so that the second answer is certain to be a
        // wrong one.
        program.folder.random.draws = {0, 0, 1, 2, 3};
        main.N8Click();
        main.Answer2Click(); // a wrong answer: into Anna's book
        program.results().FormShow();
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        program.results().SpeedButton1Click();
        QCOMPARE(main.state.PlayerName, QString());
        QCOMPARE(main.boardWidget->Label1->text(), QStringLiteral("Текущий игрок: "));
        QVERIFY(!main.state.GameActive);
        QVERIFY(!main.Timer1.isActive());
        // One wrong answer was given above, so zero shows that the count was reset and not merely
        // never raised.
        QCOMPARE(main.state.WrongAnswers, 0);
        // Drops the confirmation box, so that the later check for no boxes speaks of the ended
        // game alone.
        program.folder.dialogs.shown.clear();
        // The slots and the countdown of the ended game change nothing.
        main.Answer2Click();
        // Sets the countdown one second from its end before a tick is delivered by hand. In a
        // running game that tick would finish and record it; here it must change neither the file
        // nor the mistakes book, and show no box.
        main.state.GameTimePoz = OneSecond;
        main.Timer1Timer();
        QCOMPARE(program.file(), fileAfter);
        QVERIFY(program.session().mistakesBook().book().text().isEmpty());
        QVERIFY(program.folder.dialogs.shown.empty());
        const auto opened = closeNextModal();
        program.results().reject();
        QCOMPARE(static_cast<QWidget*>(*opened), static_cast<QWidget*>(&program.chooser()));
    }

    // The players file is rewritten only from a text read from it.
    void aPlayersFileNeverReadIsNeverRewritten()
    {
        // Builds the folder and the forms directly instead of using Program, because the settings
        // must be left incomplete before the program starts.
        GameFolder folder;
        folder.writeDictionary(paths::MainDictionary,
                               {QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                                QStringLiteral("ёж|hedgehog"), QStringLiteral("лиса|fox")});
        // createKey, writeString and writeCodedFile return something that is false on success,
        // hence the negations; openKey is expected to return true.
        QVERIFY(!folder.settings.createKey());
        QVERIFY(folder.settings.openKey());
        QVERIFY(!folder.settings.writeString(settings::GameTime,
                                             QStringLiteral("0:03:00"))); // stops the start-up
        QVERIFY(!writeCodedFile(paths::PlayersFile, Anna + Boris));
        Forms forms(folder.services);
        // Confirms the starting condition: the session hasn't read the file, although the file is
        // there with two players in it.
        QVERIFY(!forms.session.playersTextRead());
        // Asks for the rewrite directly from the session, below the windows. The refusal has to
        // come back as an error, which showResult puts in a box while returning false.
        QVERIFY(!showResult(folder.dialogs, forms.session.rewritePlayersFile(
                                                players::newBlock(QStringLiteral("Ghost")),
                                                std::nullopt, folder.clock.moment)));
        QCOMPARE(folder.dialogs.shown.back().text,
                 QStringLiteral("Файл игроков не был прочитан, поэтому он не изменён."));
        QCOMPARE(*readCodedFile(paths::PlayersFile), Anna + Boris);
    }

    void aDamagedBlockIsNotRewritten()
    {
        // The block has its name line and two of the five key lines, so neither clearing nor
        // deleting can tell for certain where it ends.
        const QString shortAnna = players::StartMarker + QStringLiteral("Anna") +
                                  players::EndMarker + CrLf + QStringLiteral("Date:=a|") + CrLf +
                                  QStringLiteral("Yes:=1|") + CrLf;
        Program program(shortAnna + Boris);
        program.choose(QStringLiteral("Anna"));
        program.results().FormShow();
        // The answers are used in order: Yes to the question about clearing, Ok to the error box
        // that follows, and Yes to the question about deleting. The error box of the deletion is
        // then the last one shown.
        program.folder.dialogs.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Yes};
        program.results().Button1Click();
        program.results().SpeedButton1Click();
        QCOMPARE(program.file(), shortAnna + Boris);
        QCOMPARE(program.folder.dialogs.shown.back().icon, MsgIcon::Error);
    }

    // The chart shows the selected player's games and follows the selection
    // (the keys too) and every edit.
    void theChartFollowsTheSelectionAndEdits()
    {
        // The later date comes first in the file, and that game has neither right nor wrong
        // answers. One block thus covers both the sorting by date and the game without a share.
        const QString dora = block(QStringLiteral("Dora"),
                                   {QStringLiteral("02.12.2024|01.12.2024|"),
                                    QStringLiteral("0|3|"), QStringLiteral("0|1|"),
                                    QStringLiteral("0|200|"), QStringLiteral("0:03:00|0:03:00|")});
        Program program(Anna + Boris + dora);
        program.choose(QStringLiteral("Anna"));
        TfrmUsers& results = program.results();
        results.show();
        QCOMPARE(shownChart(&results).axisTitles,
                 (QStringList{QStringLiteral("Игры по порядку дат"), QStringLiteral("Очки"),
                              QStringLiteral("Правильные ответы, %")}));
        // Points are numbered from 1. A share is right answers out of all answers: 3 of 3 is 100,
        // 12 of 15 is 80 and 1 of 5 is 20.
        compareChart(&results, {{1, 300}, {2, 1200}, {3, -100}}, {{1, 100}, {2, 80}, {3, 20}});

        QTest::keyClick(results.ListBox1, Qt::Key_Down);
        // No right answer and one wrong one give a share of 0, which is drawn; it differs from a
        // game with no answers, which gets no point.
        compareChart(&results, {{1, -100}}, {{1, 0}});
        // In date order; a game without answers has no share.
        program.selectPlayer(QStringLiteral("Dora"));
        // The game of 01.12 moves to the front with 200 points and a share of 3 out of 4, 75. The
        // game of 02.12 follows with 0 points and is absent from the shares, where dividing by its
        // answers would be dividing by zero.
        compareChart(&results, {{1, 200}, {2, 0}}, {{1, 75}});

        program.selectPlayer(QStringLiteral("Anna"));
        results.ListView1->selectRow(1);
        results.SpeedButton2Click();
        // With the second game deleted the third takes its number, so -100 moves from 3 to 2 and
        // no gap is left.
        compareChart(&results, {{1, 300}, {2, -100}}, {{1, 100}, {2, 20}});

        program.folder.dialogs.inputs = {QStringLiteral("Ann")};
        results.Button3Click();
        QCOMPARE(results.ShownPlayerName, QStringLiteral("Ann"));
        compareChart(&results, {{1, 300}, {2, -100}}, {{1, 100}, {2, 20}});

        program.folder.dialogs.answers = {MsgAnswer::Yes};
        // Ann goes; with nobody current the list stops on its last player.
        results.SpeedButton1Click();
        // Boris and Dora remain, so the last player is Dora, and the chart has to change along
        // with the list.
        QCOMPARE(results.ShownPlayerName, QStringLiteral("Dora"));
        compareChart(&results, {{1, 200}, {2, 0}}, {{1, 75}});
    }

    // Without the chart's module the window shows a note in the chart's place
    // and does everything else.
    void withoutTheChartModuleTheWindowStillWorks()
    {
        // An empty folder given as the module folder makes sure that the chart's module can't be
        // found.
        const QTemporaryDir noModules;
        const QByteArray modulesBefore = qgetenv("WORDMILL_MODULE_DIR");
        qputenv("WORDMILL_MODULE_DIR", noModules.path().toLocal8Bit());
        Program program;
        program.choose(QStringLiteral("Anna"));
        TfrmUsers& results = program.results();
        results.show();
        // The old value goes back as soon as the window has been shown and before any check,
        // because a failed check leaves the function at once and later tests in this process would
        // inherit the empty folder.
        qputenv("WORDMILL_MODULE_DIR", modulesBefore);
        QVERIFY(!results.findChild<QChartView*>());
        const auto labels = results.findChildren<QLabel*>();
        // The note must be visible, not merely exist, which is why the window is really shown in
        // this test.
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == QStringLiteral("График недоступен") && label->isVisible();
        }));
        QCOMPARE(results.ListView1->rowCount(), 3);
        program.selectPlayer(QStringLiteral("Boris"));
        results.ListView1->selectAll();
        results.SpeedButton2Click();
        QCOMPARE(program.file(), Anna + block(QStringLiteral("Boris")) + Cyrill);
    }

    void exportingAHistory_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to the test's folder; empty: cancelled
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("reported");
        QTest::newRow("to a chosen file") << QStringLiteral("export/Anna.csv") << true << false;
        QTest::newRow("cancelled") << QString() << false << false;
        QTest::newRow("into a missing folder")
            << QStringLiteral("missing/Anna.csv") << false << true;
    }
    void exportingAHistory()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, written);
        QFETCH(bool, reported);
        Program program;
        // The current player and the selected one differ on purpose: the suggested file name and
        // the exported games must be those of Anna, who is selected.
        program.choose(QStringLiteral("Boris"));
        program.results().FormShow();
        program.selectPlayer(QStringLiteral("Anna"));
        // Creates the folder for the first row; "missing" is not created, so writing into it
        // fails.
        QVERIFY(QDir(program.folder.dir.path()).mkdir(QStringLiteral("export")));
        // A cancelled dialog is played by queuing no file name at all.
        const QString path = chosen.isEmpty() ? QString() : program.folder.path(chosen);
        if (!path.isEmpty())
            program.folder.dialogs.filesToSave = {path};
        const QString playersBefore = program.file();
        program.results().Button4Click();
        QCOMPARE(program.folder.dialogs.suggestedFileNames,
                 QStringList{QStringLiteral("Anna.csv")});
        // Holds in all three rows: after a cancelled or failed export nothing may appear in the
        // folder that does exist.
        QCOMPARE(QDir(program.folder.path(QStringLiteral("export"))).isEmpty(), !written);
        if (written) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The file begins with the three bytes of the UTF-8 byte order mark, by which
            // spreadsheet programs recognise the encoding, followed by the CSV text made from the
            // players text as it was before the export.
            QCOMPARE(file.readAll(),
                     "\xEF\xBB\xBF" +
                         history::historyCsv(playersBefore, QStringLiteral("Anna")).toUtf8());
        }
        // One box tells of success or of failure, and a cancelled export shows none.
        QCOMPARE(program.folder.dialogs.shown.size(), size_t(written || reported ? 1 : 0));
        if (reported)
            QCOMPARE(program.folder.dialogs.shown.back().icon, MsgIcon::Error);
        if (written) // says where, as a file dialog may have put it anywhere
            QCOMPARE(program.folder.dialogs.shown.back().text,
                     QStringLiteral("История игр записана в файл\n") +
                         QDir::toNativeSeparators(path));
        // Exporting only reads the history, so the players file must come out the same.
        QCOMPARE(program.file(), playersBefore);
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it brings in the
// meta-object code for the test class, needed because a class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_MAIN(TestPlayersWindows)
#include "tst_playerwindows.moc"
