// Saved games: the game text, the save and open windows, and the questions
// asked before changing the player or leaving.

#include "support/program.h"

#include "Unit1.h"
#include "Unit6.h"
#include "UnitOpen.h"
#include "UnitSave.h"
#include "board/boardwidget.h"
#include "game/gamefile.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <unistd.h>

using namespace wm;
using namespace wm::test;

namespace {

// Drives the real forms by calling their handlers directly, then checks the state, the board, the
// recorded message boxes and the files on disk. Tests build a fresh program around its own folder,
// with scripted random draws, a settable clock and queued box answers, so results are exact and
// tests do not affect each other. Text goes out through the save window or a coded write, and
// comes back through the open window or a coded read. Draws, answers and modal watchers must be
// set before the click that uses them, because a handler runs to its end before the test
// continues.
const QString Anna = QStringLiteral(
    "$/$/$/$/$Anna$\\$\\$\\$\\$\r\nDate:=\r\nYes:=\r\nNo:=\r\nОчки:=\r\nGameTime:=\r\n");

// A saved game as the program writes it.
QString savedGame(const QString& question = QStringLiteral("кот"),
                  const QString& date = QStringLiteral("14.12.2024 13:27:05"))
{
    // The two-value form of arg fills %1 and %2 in one pass, so a question that itself contains a
    // percent marker is left as it is. The date goes in first although it is the second parameter.
    // The counts, times and button all differ from each other, so a loader that mixed up two
    // fields would be caught.
    return QStringLiteral(
               "Date:=%1\r\nYes:=2\r\nNo:=3\r\nОчки:=-100\r\nGameTime:=0:03:00\r\nGameTimePoz:=0:"
               "01:30\r\n"
               "PlayerName:=Борис\r\nQuestion:=%2\r\nAnswer1:=A.   dog\r\nAnswer2:=B.   cat\r\n"
               "Answer3:=C.   fox\r\nAnswer4:=D.   "
               "hedgehog\r\nRealButton:=2\r\nDirectionTrans:=RU\\EN\r\n")
        .arg(date, question);
}

// The program under test with one known player and an empty Save folder, plus shortcuts to the two
// windows and their files. The helpers call handlers in the order a user would trigger them.
struct Program : test::ProgramUnderTest {
    Program()
        : test::ProgramUnderTest(
              {.players = Anna, .gameTime = std::nullopt, .forgetStartupBoxes = false})
    {
        // The save tests write straight into this folder and the tests of an empty list need it to
        // exist, so it is made before any window is shown.
        QDir(folder.dir.path()).mkdir(QStringLiteral("Save"));
    }
    TfrmSave& save() { return *forms->frmSave; }
    TfrmOpen& open() { return *forms->frmOpen; }
    QString gamePath(const QString& name) { return folder.path(QStringLiteral("Save/") + name); }
    // Dereferences the result without a check, so the file must already exist and be readable when
    // this is called.
    QString readGame(const QString& name) { return *readCodedFile(gamePath(name)); }
    // Writes through the same coding the program reads with, so the tests can state game files as
    // plain text.
    void writeGame(const QString& name, const QString& text)
    {
        // The call yields a value that tests as false on success. A failed QVERIFY returns only
        // from this helper: the test is marked as failed, but its remaining lines still run.
        QVERIFY(!writeCodedFile(gamePath(name), text));
    }
    void startGame()
    {
        // The draws are set before the click, since the first question is made inside it. The same
        // list each time gives the same question and captions on every run.
        folder.random.draws = {0, 1, 1, 2, 3};
        main().N8Click();
    }
    void answerRight()
    {
        // The list is filled again because the earlier draws may be used up by the time the click
        // asks for the next question.
        folder.random.draws = {0, 1, 1, 2, 3};
        // Reads the right button from the state at the moment of the click, so it stays correct
        // whichever slot the draws chose.
        main().AnswerClick(main().state.RealButton);
    }
    // Opens the game file `name` as the open window would.
    void openGame(const QString& name)
    {
        // FormShow fills the list from the folder, so the file must be written before openGame is
        // called. Otherwise findItems returns nothing and front() has no element to give.
        open().FormShow();
        open().ListBox1->setCurrentItem(open().ListBox1->findItems(name, Qt::MatchExactly).front());
        open().Button1Click();
    }
};

bool runningAsRoot()
{
    // The effective user id matters here, not the real one, because permission checks go by the
    // effective one.
    return geteuid() == 0;
}

} // namespace

// Qt Test runs each private slot as a test, and runs a slot once for every row of the slot with
// the same name plus _data. A failed check leaves the current function at once, so cleanup must
// come before the checks.
class TestSavedGames : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The keys include the := sign. The rows separate a key that is missing, which gives no value
    // at all, from a key that is present with an empty value.
    void valuesAreFoundByKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("Yes:=5\r\nNo:=1\r\n") << QStringLiteral("No:=")
                               << true << QStringLiteral("1");
        // The search is a plain text search, not line by line. In this text the first No:= stands
        // inside the player name, and the value runs from there to the next CR LF, which gives 7
        // and not the 1 of the real No line.
        QTest::newRow("first occurrence, even inside a value")
            << QStringLiteral("PlayerName:=No:=7\r\nNo:=1\r\n") << QStringLiteral("No:=") << true
            << QStringLiteral("7");
        // The value is delimited by CR LF. Without one the key still counts as found, but the
        // value is empty and the 5 is lost.
        QTest::newRow("no CR LF after it")
            << QStringLiteral("Yes:=5") << QStringLiteral("Yes:=") << true << QString();
        QTest::newRow("absent") << QStringLiteral("Yes:=5\r\n") << QStringLiteral("No:=") << false
                                << QString();
        QTest::newRow("case matters")
            << QStringLiteral("yes:=5\r\n") << QStringLiteral("Yes:=") << false << QString();
    }
    void valuesAreFoundByKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, value);
        const auto got = gamefile::GetStrValue(text, key);
        QCOMPARE(got.has_value(), found);
        // The value is read only when one was found, because dereferencing an empty result is
        // undefined.
        if (found)
            QCOMPARE(*got, value);
    }

    // Follows one game from play to the bytes on disk: the state and the board give the text, the
    // typed name gives the file, and the stored form is checked last.
    void savingWritesTheFourteenLines()
    {
        Program program;
        program.startGame();
        // Picks a wrong button on each pass by reading the right one again: 2 if it is 1,
        // otherwise 1. Three wrong answers at 100 points each give the No:=3 and -300 expected
        // below.
        for (int i = 0; i < 3; ++i)
            program.main().AnswerClick(program.main().state.RealButton == 1 ? 2 : 1);
        program.main().state.PlayerName = QStringLiteral("Anna");
        program.save().FormShow();
        // The spaces around the name are there to be trimmed: the file read back is game one.wmg,
        // with the inner space kept.
        program.save().Edit1->setText(QStringLiteral(" game one "));
        program.save().Button1Click();
        const QString text = program.readGame(QStringLiteral("game one.wmg"));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // Fourteen lines that each end in CR LF split into fifteen parts, the last one empty. The
        // empty part proves that the final line is terminated too.
        QCOMPARE(lines.size(), 15);
        QVERIFY(lines.last().isEmpty());
        const QString board = program.main().boardWidget->memoLines().at(1);
        // No timer tick has run, so the time left still equals the full game time and both lines
        // read 0:03:00.
        QCOMPARE(lines.mid(0, 8),
                 (QStringList{
                     QStringLiteral("Date:=14.12.2024 13:27:05"), QStringLiteral("Yes:=0"),
                     QStringLiteral("No:=3"), QStringLiteral("Очки:=-300"),
                     QStringLiteral("GameTime:=0:03:00"), QStringLiteral("GameTimePoz:=0:03:00"),
                     QStringLiteral("PlayerName:=Anna"), QStringLiteral("Question:=") + board}));
        // The answer lines start at index 8, after the eight compared above. Slot 0 is therefore
        // lines[8] with the key Answer1, and slot 3 is lines[11] with Answer4.
        for (int slot = 0; slot < 4; ++slot)
            QCOMPARE(lines[8 + slot],
                     QStringLiteral("Answer%1:=").arg(slot + 1) + program.captions()[slot]);
        QCOMPARE(lines[12], QStringLiteral("RealButton:=%1").arg(program.main().state.RealButton));
        QCOMPARE(lines[13], QStringLiteral("DirectionTrans:=EN\\RU"));
        QFile file(program.gamePath(QStringLiteral("game one.wmg")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The line ends are coded along with everything else, so no raw CR or LF may show in the
        // file.
        QVERIFY(!bytes.contains('\n') && !bytes.contains('\r'));
        // Applying Coding to the stored bytes must give back the text in code page 1251, which
        // pins both the character set and the coding.
        QCOMPARE(Coding(bytes), cp1251::encode(text));
        // A successful save also remembers the full path and marks the game as saved. Later
        // questions about changing the player or leaving depend on both.
        QCOMPARE(program.main().state.SaveFileName,
                 program.gamePath(QStringLiteral("game one.wmg")));
        QVERIFY(program.main().state.GameSaved);
    }

    // Covers a save made after the clock has run out, when the board shows a closing message and
    // there is no question to store.
    void savingTheEndedBoard()
    {
        Program program;
        program.startGame();
        // With one second left, a single tick ends the game, so the test does not wait for real
        // time.
        program.main().state.GameTimePoz = OneSecond;
        program.main().Timer1Timer();
        QString offered;
        // Set up before the click because the modal window blocks inside N2Click. The lambda does
        // the user's part while the window is open, and offered carries the suggested name out to
        // the checks.
        const auto watch = closeNextModal([&](QWidget*) {
            offered = program.save().Edit1->text();
            program.save().Edit1->setText(QStringLiteral("ended"));
            program.save().Button1Click();
        });
        program.main().N2Click(); // no file yet: the save window
        QCOMPARE(offered, QStringLiteral("14.12.2024 13-27-5"));
        const QString text = program.readGame(QStringLiteral("ended.wmg"));
        // The Question line is still written, but empty. A missing line would give no value to
        // dereference.
        QCOMPARE(*gamefile::GetStrValue(text, gamefile::key::Question), QString());
        // An ended game has no right button, which the file records as 0, while the third answer
        // caption carries the time-over message.
        QCOMPARE(*gamefile::GetStrValue(text, gamefile::key::RealButton), QStringLiteral("0"));
        QCOMPARE(*gamefile::GetStrValue(text, gamefile::key::Answers[2]),
                 QStringLiteral("Время закончилось!"));
    }

    // Only the time parts lose their zeros: the date stays 02.01.2024 while 00:00:07 becomes
    // 0-0-7. Dashes take the place of the colons in the time.
    void theDefaultNameHasNoLeadingZeros()
    {
        Program program;
        // The clock is moved before FormShow because the suggested name is built there.
        program.folder.clock.moment = QDateTime(QDate(2024, 1, 2), QTime(0, 0, 7));
        program.save().FormShow();
        QCOMPARE(program.save().Edit1->text(), QStringLiteral("02.01.2024 0-0-7"));
    }

    // A name of blanks trims to nothing and the extension is still added, so the file is called
    // .wmg. The second half checks the way back: the list shows that file, and a double click
    // strips the extension and leaves an empty edit.
    void anEmptyNameSavesAsDotWmg()
    {
        Program program;
        program.save().FormShow();
        program.save().Edit1->setText(QStringLiteral("   "));
        program.save().Button1Click();
        QVERIFY(QFile::exists(program.gamePath(QStringLiteral(".wmg"))));
        program.save().FormShow();
        QCOMPARE(program.save().ListBox1->count(), 1);
        QCOMPARE(program.save().ListBox1->item(0)->text(), QStringLiteral(".wmg"));
        program.save().ListBox1->setCurrentRow(0);
        program.save().ListBox1DblClick();
        QCOMPARE(program.save().Edit1->text(), QString());
    }

    // With no row selected the index is -1. The handler must report it and leave the suggested
    // name in the edit untouched.
    void aDoubleClickWithoutSelection()
    {
        Program program;
        program.save().FormShow();
        const QString typed = program.save().Edit1->text();
        program.save().ListBox1DblClick();
        QCOMPARE(program.folder.dialogs.shown.back().text,
                 QStringLiteral("List index out of bounds (-1)"));
        QCOMPARE(program.save().Edit1->text(), typed);
    }

    // Both slash kinds are refused, even the backslash, which is an ordinary character in Unix
    // file names. The row with spaces around the dot shows that the check applies to the trimmed
    // name.
    void namesThatLeaveTheSaveFolderAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("slash") << QStringLiteral("../escape");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        QTest::newRow("dot") << QStringLiteral(" . ");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("absolute") << QStringLiteral("/tmp/x");
    }
    void namesThatLeaveTheSaveFolderAreRefused()
    {
        QFETCH(QString, typed);
        Program program;
        program.save().FormShow();
        program.save().Edit1->setText(typed);
        program.save().Button1Click();
        QCOMPARE(program.folder.dialogs.shown.back().text, QStringLiteral("Invalid filename."));
        // Hidden entries are included because a name made from dots would start with a dot and
        // could otherwise slip past this check. The folder's own . and .. entries are left out.
        QCOMPARE(QDir(program.folder.path(QStringLiteral("Save")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        // This is where ../escape would have landed, one level above Save, out of reach of the
        // listing above.
        QVERIFY(!QFile::exists(program.folder.path(QStringLiteral("escape.wmg"))));
        QVERIFY(program.main().state.SaveFileName.isEmpty());
    }

    // The answer travels as an int and is cast back to MsgAnswer in the test.
    void overwriting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("yes") << int(MsgAnswer::Yes) << true;
        QTest::newRow("no") << int(MsgAnswer::No) << false;
    }
    void overwriting()
    {
        QFETCH(int, answer);
        QFETCH(bool, overwritten);
        Program program;
        program.writeGame(QStringLiteral("old.wmg"), QStringLiteral("old text"));
        // The old file is made read-only, so for an ordinary user the Yes row also demands that a
        // file which refuses a plain open for writing is still replaced.
        QFile::setPermissions(program.gamePath(QStringLiteral("old.wmg")), QFileDevice::ReadOwner);
        program.save().FormShow();
        program.save().Edit1->setText(QStringLiteral("old"));
        // Queued before the save, since the box is answered inside Button1Click.
        program.folder.dialogs.answers = {MsgAnswer(answer)};
        program.save().Button1Click();
        const ShownBox& box = program.folder.dialogs.shown.back();
        QCOMPARE(box.text, QStringLiteral("Файл уже существует! Вы хотите перезаписать его?"));
        QCOMPARE(box.caption, QStringLiteral("Сохранение"));
        QCOMPARE(box.icon, MsgIcon::None);
        QCOMPARE(program.readGame(QStringLiteral("old.wmg")) != QStringLiteral("old text"),
                 overwritten);
        // Refusing to overwrite must not count as saving, so the flag follows the answer.
        QCOMPARE(program.main().state.GameSaved, overwritten);
    }

    // A failed write must leave the state as if nothing was saved: no remembered path and no saved
    // mark.
    void aGameFileThatCannotBeWritten()
    {
        if (runningAsRoot())
            QSKIP("root ignores file permissions; the unprivileged run covers this");
        Program program;
        // Creating a file needs write permission on its folder. Read and execute remain, so the
        // save window can still list the folder.
        QFile::setPermissions(program.folder.path(QStringLiteral("Save")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        program.save().FormShow();
        program.save().Edit1->setText(QStringLiteral("blocked"));
        program.save().Button1Click();
        // Permissions are given back before the checks, because a failing check returns at once
        // and would leave the folder locked.
        QFile::setPermissions(program.folder.path(QStringLiteral("Save")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        QCOMPARE(program.folder.dialogs.shown.back().text, QStringLiteral("File access denied."));
        QVERIFY(program.main().state.SaveFileName.isEmpty());
        QVERIFY(!program.main().state.GameSaved);
    }

    // Each line of the file must reach the state, and the board must show it: the memo, the four
    // captions and the labels. The game is then running, counts as saved and knows its file.
    void openingRestoresTheGame()
    {
        Program program;
        program.writeGame(QStringLiteral("saved.wmg"), savedGame());
        program.openGame(QStringLiteral("saved.wmg"));
        TfrmMain& main = program.main();
        QCOMPARE(main.state.RightAnswers, 2);
        QCOMPARE(main.state.WrongAnswers, 3);
        QCOMPARE(main.state.Points, -100);
        QCOMPARE(timeText(main.state.GameTime), QStringLiteral("0:03:00"));
        // The time left differs from the full game time here, so the two lines cannot be swapped
        // unnoticed.
        QCOMPARE(timeText(main.state.GameTimePoz), QStringLiteral("0:01:30"));
        QCOMPARE(main.state.PlayerName, QStringLiteral("Борис"));
        QCOMPARE(main.state.RealButton, 2);
        QCOMPARE(main.state.DirectionTrans, QStringLiteral("RU\\EN"));
        QCOMPARE(main.boardWidget->memoLines(),
                 (QStringList{QStringLiteral("Выберите перевод слова:"), QStringLiteral("кот")}));
        QCOMPARE(program.captions(),
                 (QStringList{QStringLiteral("A.   dog"), QStringLiteral("B.   cat"),
                              QStringLiteral("C.   fox"), QStringLiteral("D.   hedgehog")}));
        QCOMPARE(main.boardWidget->Label1->text(), QStringLiteral("Текущий игрок: Борис"));
        QCOMPARE(main.boardWidget->Label2->text(),
                 QStringLiteral("Время сохранения: 14.12.2024 13:27:05"));
        QCOMPARE(main.boardWidget->Label3->text(), QStringLiteral("У вас осталось: 0:01:30"));
        QCOMPARE(main.boardWidget->Label19->text(),
                 QStringLiteral("Количество набранных очков: -100"));
        QVERIFY(main.state.GameFromFile && main.state.GameActive && main.state.GameSaved);
        QVERIFY(main.Timer1.isActive());
        QVERIFY(main.N2->isEnabled());
        QVERIFY(!main.N16->isEnabled());
        QCOMPARE(main.state.SaveFileName, program.gamePath(QStringLiteral("saved.wmg")));
        // A restored game that runs out is not recorded.
        main.state.GameTimePoz = OneSecond;
        // One tick ends the restored game. The players file must then still equal the text the
        // program started with.
        main.Timer1Timer();
        QCOMPARE(*readCodedFile(paths::PlayersFile), Anna);
    }

    // The board is noted after one right answer and before saving. N18Click ends the game in
    // between, so the captions, question and counts checked at the end have to come from the file.
    void aSavedGameOpensAsItWasSaved()
    {
        Program program;
        program.startGame();
        program.answerRight();
        const QStringList before = program.captions();
        const QString question = program.main().boardWidget->memoLines().at(1);
        program.save().FormShow();
        program.save().Edit1->setText(QStringLiteral("round trip"));
        program.save().Button1Click();
        program.main().N18Click();
        program.openGame(QStringLiteral("round trip.wmg"));
        QCOMPARE(program.captions(), before);
        QCOMPARE(program.main().boardWidget->memoLines().at(1), question);
        QCOMPARE(program.main().state.RightAnswers, 1);
        QCOMPARE(program.main().state.Points, 100);
    }

    // Each row gives a file text, the message box expected (empty for none), whether a game is
    // running afterwards, and the text of Label2. That label tells whether the saved date was
    // shown.
    void damagedGameFiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("gameActive");
        QTest::addColumn<QString>("label2");
        // The label's text when the file's date is not applied, either because the Date line is
        // missing or because the file was refused.
        const QString before = QStringLiteral("Ваш рекорд: 0");
        QString reordered;
        // Empty parts are skipped because the final CR LF would otherwise put a blank line first
        // once the order is reversed.
        QStringList lines = savedGame().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        std::reverse(lines.begin(), lines.end());
        reordered = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nUnknown:=x\r\n");
        QTest::newRow("lines in another order, an unknown key")
            << reordered << QString() << true
            << QStringLiteral("Время сохранения: 14.12.2024 13:27:05");
        QTest::newRow("no Date line")
            << QString(savedGame()).remove(QStringLiteral("Date:=14.12.2024 13:27:05\r\n"))
            << QString() << true << before;
        // Cutting the last two characters leaves DirectionTrans without its CR LF, so its value
        // reads as empty. The game must open all the same.
        QTest::newRow("last line without CR LF")
            << savedGame().chopped(2) << QString() << true
            << QStringLiteral("Время сохранения: 14.12.2024 13:27:05");
        QTest::newRow("points that do not convert")
            << QString(savedGame())
                   .replace(QStringLiteral("Очки:=-100"), QStringLiteral("Очки:=много"))
            << QStringLiteral("'много' is not a valid integer value.") << false << before;
        // The value has 99 in the minutes place. As with bad points, the report quotes the text as
        // it stands in the file and no game starts.
        QTest::newRow("time that does not convert")
            << QString(savedGame())
                   .replace(QStringLiteral("GameTimePoz:=0:01:30"),
                            QStringLiteral("GameTimePoz:=1:99"))
            << QStringLiteral("'1:99' is not a valid time.") << false << before;
        // An empty file is neither reported nor opened as a game.
        QTest::newRow("empty file") << QString() << QString() << false << before;
        // Values no game reaches would overflow the counting: refused as they are read.
        QTest::newRow("points at the 32-bit edge")
            << QString(savedGame())
                   .replace(QStringLiteral("Очки:=-100"), QStringLiteral("Очки:=2147483647"))
            << QStringLiteral("'2147483647' is not a valid integer value.") << false << before;
        // This number fits in 32 bits, so it is refused for its size, yet with the same message as
        // text that is not a number.
        QTest::newRow("points past a billion")
            << QString(savedGame())
                   .replace(QStringLiteral("Очки:=-100"), QStringLiteral("Очки:=-1000000100"))
            << QStringLiteral("'-1000000100' is not a valid integer value.") << false << before;
        // One above the limit. The row with the limits themselves uses 10000000 and is accepted,
        // so the bound is inclusive.
        QTest::newRow("a count past ten million")
            << QString(savedGame())
                   .replace(QStringLiteral("Yes:=2"), QStringLiteral("Yes:=10000001"))
            << QStringLiteral("'10000001' is not a valid integer value.") << false << before;
        QTest::newRow("a negative count")
            << QString(savedGame()).replace(QStringLiteral("No:=3"), QStringLiteral("No:=-1"))
            << QStringLiteral("'-1' is not a valid integer value.") << false << before;
        // The largest accepted values, 10000000 answers and 1000000000 points. The click that
        // follows in the test must still be able to count on from them.
        QTest::newRow("counts and points at their limits")
            << QString(savedGame())
                   .replace(QStringLiteral("Yes:=2"), QStringLiteral("Yes:=10000000"))
                   .replace(QStringLiteral("Очки:=-100"), QStringLiteral("Очки:=1000000000"))
            << QString() << true << QStringLiteral("Время сохранения: 14.12.2024 13:27:05");
        // The button number is not checked on reading: 99 matches none of the four buttons, and
        // the game still opens.
        QTest::newRow("RealButton 99")
            << QString(savedGame())
                   .replace(QStringLiteral("RealButton:=2"), QStringLiteral("RealButton:=99"))
            << QString() << true << QStringLiteral("Время сохранения: 14.12.2024 13:27:05");
        QTest::newRow("a question of 10,000 characters")
            << savedGame(QString(10'000, u'ж')) << QString() << true
            << QStringLiteral("Время сохранения: 14.12.2024 13:27:05");
    }
    void damagedGameFiles()
    {
        QFETCH(QString, text);
        QFETCH(QString, report);
        QFETCH(bool, gameActive);
        QFETCH(QString, label2);
        Program program;
        program.writeGame(QStringLiteral("damaged.wmg"), text);
        program.openGame(QStringLiteral("damaged.wmg"));
        // No box at all is compared as an empty string. Otherwise the last box shown must be the
        // expected report.
        QCOMPARE(program.folder.dialogs.shown.empty() ? QString()
                                                      : program.folder.dialogs.shown.back().text,
                 report);
        QCOMPARE(program.main().state.GameActive, gameActive);
        QCOMPARE(program.main().boardWidget->Label2->text(), label2);
        if (gameActive)
            program.main().AnswerClick(2); // every click still counts; 99 makes them all wrong
    }

    // Writes raw bytes without the coding, so what the program decodes has no relation to a game
    // text.
    void garbageBytesAreJustAnotherDamagedFile()
    {
        Program program;
        QFile file(program.gamePath(QStringLiteral("garbage.wmg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Because 251 is prime, the values run through 0 to 250 once in every 251 bytes, starting
        // 0, 138, 25. The product stays below 800 million, so the int does not overflow.
        for (int i = 0; i < 100'000; ++i)
            file.putChar(char(i * 7919 % 251));
        // Closing flushes the buffered bytes, so the open window reads the complete file.
        file.close();
        program.openGame(QStringLiteral("garbage.wmg"));
        QVERIFY(!program.main().state.GameFromFile);
    }

    void anEmptySaveFolderDisablesOpening()
    {
        Program program;
        program.open().FormShow();
        QCOMPARE(program.open().ListBox1->count(), 0);
        QVERIFY(!program.open().Button1->isEnabled());
        program.open().Button1Click(); // a double click on the empty list
        QCOMPARE(program.folder.dialogs.shown.back().text,
                 QStringLiteral("List index out of bounds (-1)"));
    }

    // The list goes by the .wmg ending alone: a hidden file and even a folder with that ending are
    // shown, while notes.txt is not.
    void theSaveFolderListsEveryKindOfEntry()
    {
        Program program;
        program.writeGame(QStringLiteral(".hidden.wmg"), savedGame());
        program.writeGame(QStringLiteral("b.wmg"), savedGame());
        program.writeGame(QStringLiteral("notes.txt"), QString());
        QDir(program.folder.path(QStringLiteral("Save"))).mkdir(QStringLiteral("folder.wmg"));
        program.open().FormShow();
        QStringList listed;
        for (int row = 0; row < program.open().ListBox1->count(); ++row)
            listed << program.open().ListBox1->item(row)->text();
        // Sorted here so that the test does not depend on the order in which the window lists the
        // entries.
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral(".hidden.wmg"), QStringLiteral("b.wmg"),
                                      QStringLiteral("folder.wmg")}));
    }

    // With a game running, the question depends on whether fromFile and saved differ. If they
    // differ, the program offers to save changes; if they are equal, it only asks for confirmation
    // that the game will end. Without a game nothing is asked.
    void changingThePlayer_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("question");
        QTest::newRow("no game") << false << false << false << QString();
        QTest::newRow("saved, not played on")
            << true << false << true
            << QStringLiteral("Перед выбором нового игрока сохранить изменения?");
        QTest::newRow("restored, played on")
            << true << true << false
            << QStringLiteral("Перед выбором нового игрока сохранить изменения?");
        QTest::newRow("never saved")
            << true << false << false
            << QStringLiteral(
                   "Вы действительно хотите сменить игрока? Это вызовет окончание игры.");
        QTest::newRow("restored, not played on")
            << true << true << true
            << QStringLiteral(
                   "Вы действительно хотите сменить игрока? Это вызовет окончание игры.");
    }
    void changingThePlayer()
    {
        QFETCH(bool, active);
        QFETCH(bool, fromFile);
        QFETCH(bool, saved);
        QFETCH(QString, question);
        Program program;
        if (active)
            program.startGame();
        // The flags are set directly, after startGame, so that the row's combination is the one in
        // force when the player is changed.
        program.main().state.GameFromFile = fromFile;
        program.main().state.GameSaved = saved;
        // No has two meanings here: to the confirmation it means stay, to the save question it
        // means go on without saving.
        program.folder.dialogs.answers = {MsgAnswer::No};
        const auto opened = closeNextModal();
        program.main().N15Click();
        QCOMPARE(program.folder.dialogs.shown.empty() ? QString()
                                                      : program.folder.dialogs.shown.back().text,
                 question);
        // Both answers that go on end the game and open the chooser.
        const bool confirmation = question.startsWith(QStringLiteral("Вы действительно"));
        // Retries for a while rather than checking once, since the watcher works through the event
        // loop. After a refused confirmation no chooser may have opened.
        QTRY_COMPARE(static_cast<QWidget*>(*opened),
                     confirmation ? nullptr : static_cast<QWidget*>(program.forms->frmChoiceUser));
        // A game survives only where there was one and the confirmation was refused.
        QCOMPARE(program.main().state.GameActive, active && confirmation);
    }

    // Uses a game that was saved and not opened from a file, the combination that brings up the
    // save question. Cancel must change nothing; Yes must save, end the game and open the chooser.
    void theSaveQuestionAnsweredYesAndCancel()
    {
        Program program;
        program.startGame();
        program.save().FormShow();
        program.save().Edit1->setText(QStringLiteral("mine"));
        program.save().Button1Click();
        // Replaces the saved text with something else, so that finding Date:= at the start later
        // proves that the file was written again.
        program.writeGame(QStringLiteral("mine.wmg"), QStringLiteral("changed outside"));

        program.folder.dialogs.answers = {MsgAnswer::Cancel};
        program.main().N15Click();
        QVERIFY(program.main().Timer1.isActive());
        QVERIFY(program.main().state.GameActive);

        program.folder.dialogs.answers = {MsgAnswer::Yes};
        const auto opened = closeNextModal();
        program.main().N15Click();
        QTRY_VERIFY(!opened->isNull());
        QVERIFY(program.readGame(QStringLiteral("mine.wmg")).startsWith(QStringLiteral("Date:=")));
        QVERIFY(!program.main().state.GameActive);
        // The path is forgotten along with the ended game, so it does not carry over to the next
        // one.
        QVERIFY(program.main().state.SaveFileName.isEmpty());
    }

    // An answer of 0 means that none is queued, and an empty box text means that no question may
    // appear. The wording depends on whether the game already has a file. Answering Yes with a
    // file saves but keeps the window open.
    void leaving_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no game") << QStringLiteral("none") << 0 << QString() << true;
        QTest::newRow("just saved") << QStringLiteral("saved") << 0 << QString() << true;
        QTest::newRow("ended by the menu") << QStringLiteral("ended") << 0 << QString() << true;
        QTest::newRow("never saved, No") << QStringLiteral("playing") << int(MsgAnswer::No)
                                         << QStringLiteral("Сохранить эту игру?") << true;
        QTest::newRow("never saved, Cancel") << QStringLiteral("playing") << int(MsgAnswer::Cancel)
                                             << QStringLiteral("Сохранить эту игру?") << false;
        QTest::newRow("played on after saving, Yes")
            << QStringLiteral("played on") << int(MsgAnswer::Yes)
            << QStringLiteral("Сохранить изменения в файл?") << false;
        QTest::newRow("played on after saving, No")
            << QStringLiteral("played on") << int(MsgAnswer::No)
            << QStringLiteral("Сохранить изменения в файл?") << true;
    }
    void leaving()
    {
        QFETCH(QString, situation);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(bool, closes);
        Program program;
        if (situation != QStringLiteral("none"))
            program.startGame();
        // Both situations start from a save. Only the second one then answers a question, which
        // makes the file out of date.
        if (situation == QStringLiteral("saved") || situation == QStringLiteral("played on")) {
            program.save().FormShow();
            program.save().Edit1->setText(QStringLiteral("leaving"));
            program.save().Button1Click();
        }
        if (situation == QStringLiteral("played on"))
            program.answerRight();
        if (situation == QStringLiteral("ended"))
            program.main().N18Click();
        // Keeps the file's text from before the close, or an empty string where the situation made
        // no file.
        const QString before = QFile::exists(program.gamePath(QStringLiteral("leaving.wmg")))
                                   ? program.readGame(QStringLiteral("leaving.wmg"))
                                   : QString();
        if (answer)
            program.folder.dialogs.answers = {MsgAnswer(answer)};
        program.main().close();
        QCOMPARE(program.folder.dialogs.shown.empty() ? QString()
                                                      : program.folder.dialogs.shown.back().text,
                 box);
        if (!box.isEmpty()) {
            QCOMPARE(program.folder.dialogs.shown.back().caption,
                     QStringLiteral("Сохранение Wordmill"));
            QCOMPARE(program.folder.dialogs.shown.back().icon, MsgIcon::Warning);
        }
        // A refused close leaves the window visible, so visibility shows whether the program let
        // itself be closed.
        QCOMPARE(!program.main().isVisible(), closes);
        if (situation == QStringLiteral("played on") && answer == int(MsgAnswer::Yes)) {
            // The right answer given after the save changed the counts, so a rewritten file cannot
            // equal the earlier text.
            QVERIFY(program.readGame(QStringLiteral("leaving.wmg")) !=
                    before);        // written again, without a window
            program.main().close(); // the second close ends the program without a box
            QVERIFY(!program.main().isVisible());
        }
    }
};

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSavedGames)
#include "tst_savedgames.moc"
