// Start-up and the main window: the dictionaries and settings it loads, its
// controls and its menu.

#include "support/fakes.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit6.h"
#include "UnitHelp.h"
#include "board/boardwidget.h"
#include "forms.h"
#include "players/players.h"
#include "services/qtservices.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/dictionary.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextEdit>
#include <QtEndian>

#include <optional>

#include <unistd.h>

using namespace wm;
using namespace wm::test;

namespace {
// Both entries have the form "word|translation". They differ so that the list read at start-up
// shows which of the two files each line came from.
const QString MainEntry = QStringLiteral("кот|cat");
const QString UserEntry = QStringLiteral("ёж|hedgehog");

// A small bitmap as the picture dialog would save it.
QByteArray bitmapBytes()
{
    // The size is small but real. Saved as BMP, the image has a 54-byte header followed by its
    // rows of pixels, and the damaged variants below are cut or patched from these bytes.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// `bytes` with the little-endian header field at `offset` set to `value`.
template <typename Field>
QByteArray withHeaderField(QByteArray bytes, qsizetype offset, Field value)
{
    // The number of bytes overwritten is the size of Field, so callers name the type explicitly to
    // match the header field: quint16 for a two-byte field, qint32 or quint32 for a four-byte one.
    // Nothing checks that offset plus that size fits in the array. The array is taken by value, so
    // the caller's bitmap stays whole.
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}
} // namespace

// Qt Test runs the slots in the order they are declared and feeds each one from the slot of the
// same name ending in _data, if there is one. Start-up runs inside the Forms constructor, so a
// test prepares its files, settings and scripted answers in a GameFolder first, makes Forms next,
// and then looks at the dialogs and windows that resulted.
class TestMainWindow : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Four combinations of present files, each tried with and without reading ahead, give eight
    // rows. The expected box captions and entries do not depend on readAhead.
    void startUpLoadsTheDictionaries_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("user");
        QTest::addColumn<QStringList>("boxCaptions");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("readAhead");
        // The program reads the dictionaries ahead, on a worker thread, while
        // the main window is made; either way the start-up is the same.
        for (const bool readAhead : {false, true}) {
            const char* way = readAhead ? ", read ahead" : "";
            QTest::addRow("both%s", way)
                << true << true << QStringList{} << QStringList{MainEntry, UserEntry} << readAhead;
            QTest::addRow("main only%s", way)
                << true << false << QStringList{} << QStringList{MainEntry} << readAhead;
            // A missing main dictionary costs a message, but the user's words are still loaded.
            // With both files missing, the box has a different caption and the list stays empty.
            QTest::addRow("user only%s", way)
                << false << true << QStringList{QStringLiteral("Ошибка загрузки словаря")}
                << QStringList{UserEntry} << readAhead;
            QTest::addRow("none%s", way) << false << false << QStringList{QStringLiteral("Ошибка")}
                                         << QStringList{} << readAhead;
        }
    }
    void startUpLoadsTheDictionaries()
    {
        QFETCH(bool, main);
        QFETCH(bool, user);
        QFETCH(QStringList, boxCaptions);
        QFETCH(QStringList, entries);
        QFETCH(bool, readAhead);
        // The dictionaries have to be on disk before the preload is made, because its worker
        // thread may start reading at once.
        GameFolder folder;
        if (main)
            folder.writeDictionary(paths::MainDictionary, {MainEntry});
        if (user)
            folder.writeDictionary(paths::UserDictionary, {UserEntry});
        // Declared before forms, so it is destroyed after it: the pointer handed to Forms stays
        // valid for as long as the windows exist. A null pointer stands for a start without
        // reading ahead.
        std::optional<DictionaryPreload> preload;
        if (readAhead)
            preload.emplace();
        Forms forms(folder.services, preload ? &*preload : nullptr);
        QCOMPARE(folder.dialogs.captions(), boxCaptions);
        // A failed QCOMPARE returns from the test, so the loop below cannot ask for an entry the
        // list does not have.
        QCOMPARE(forms.session.lstQuestion().count(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            QCOMPARE(forms.session.lstQuestion().entry(i), entries[i]);
        // Start-up goes on to the settings, the players file and the chooser.
        QCOMPARE(forms.frmMain->boardWidget->Label3->text(),
                 QStringLiteral("У вас осталось: 0:03:00"));
        QVERIFY(QFile::exists(paths::PlayersFile));
        // The running Timer2 is the sign that start-up got to its end. It is expected even in the
        // rows with no dictionary: a missing file is reported and passed over, while an unreadable
        // one stops start-up, as a later test shows.
        QVERIFY(forms.frmMain->Timer2.isActive());
        // A later reload, after a word was added or imported, reads the files.
        QVERIFY(forms.session.reloadWordList().isEmpty());
        // Reloading replaces the list and does not add to it: with both dictionaries there are 2
        // entries before and 2 after, not 4.
        QCOMPARE(forms.session.lstQuestion().count(), entries.size());
    }

    // Covers the full text, icon and button of the boxes, for which the test above compares
    // captions alone. One dictionary missing is a warning, since the game can still use the other;
    // none at all is an error.
    void startUpMessagesSayWhatIsMissing()
    {
        GameFolder folder;
        folder.writeDictionary(paths::UserDictionary, {UserEntry});
        Forms forms(folder.services);
        QCOMPARE(folder.dialogs.shown.size(), 1u);
        const ShownBox& box = folder.dialogs.shown.front();
        QCOMPARE(box.text,
                 QStringLiteral(
                     "Программа не нашла главного словаря\r\nПодключён словарь пользователя\r\n"
                     "Главный словарь вы можете скачать с сайта программы"));
        QCOMPARE(box.icon, MsgIcon::Warning);
        QCOMPARE(box.buttons, MsgButtons::Ok);

        GameFolder empty;
        Forms noDictionary(empty.services);
        QCOMPARE(
            empty.dialogs.shown.front().text,
            QStringLiteral("Программа не нашла ни одного словаря!\r\n"
                           "Если у вас нет словаря, то вы его можете скачать с сайта программы"));
        QCOMPARE(empty.dialogs.shown.front().icon, MsgIcon::Error);
    }

    void filesAreFoundFromTheCurrentDirectory()
    {
        GameFolder folder;
        QTemporaryDir current;
        // Switched after the GameFolder is made, so the relative names in paths now resolve to a
        // directory other than the one behind folder.services. The two can then be told apart.
        QDir::setCurrent(current.path());
        QDir(current.path()).mkdir(QStringLiteral("словарь"));
        // writeCodedFile() gives back a value that tests false on success, hence the negation here
        // and in the other tests.
        QVERIFY(!writeCodedFile(paths::MainDictionary, MainEntry + QStringLiteral("\r\n")));
        Forms forms(folder.services);
        // This test wrote its single entry under the current directory and no dictionary into the
        // folder of the services, so a count of 1 shows which of the two was read.
        QCOMPARE(forms.session.lstQuestion().count(), 1);
        QVERIFY(QDir(folder.path(QStringLiteral("словарь"))).exists());
        // The players file is written at start-up too, and must follow the same rule: it appears
        // in the current directory and not in the other folder.
        QVERIFY(QFile::exists(current.filePath(paths::PlayersFile)));
        QVERIFY(!QFile::exists(folder.path(paths::PlayersFile)));
    }

    void anUnreadableDictionaryStopsStartUp()
    {
        GameFolder folder;
        QDir().mkpath(QStringLiteral("словарь"));
        // A dictionary that exists but cannot be opened: a file the program may not read.
        folder.writeDictionary(paths::MainDictionary, {MainEntry});
        // An empty permission set leaves the file in place but closed to reading, so a check that
        // it exists succeeds while opening it fails. That is a different case from a missing
        // dictionary.
        QFile::setPermissions(paths::MainDictionary, {});
        // File permissions do not hold root back, so the fault could not be produced there. Trying
        // to open the file tests this directly, and the test is skipped when that works.
        if (QFile(paths::MainDictionary).open(QIODevice::ReadOnly))
            QSKIP("root reads any file; the unprivileged run covers this");
        // Both rounds share one folder, so the boxes of the first are still in folder.dialogs
        // during the second. That is why the checks look at the last box and not at their number.
        for (const bool readAhead : {false, true}) {
            std::optional<DictionaryPreload> preload;
            if (readAhead)
                preload.emplace();
            Forms forms(folder.services, preload ? &*preload : nullptr);
            QCOMPARE(folder.dialogs.shown.back().text, QStringLiteral("File access denied."));
            QCOMPARE(folder.dialogs.shown.back().caption, QStringLiteral("Wordmill"));
            QCOMPARE(folder.dialogs.shown.back().icon, MsgIcon::Error);
            // The stopped start-up leaves the timer that would open the chooser off, yet the main
            // window stays on screen: the error does not close the program.
            QVERIFY(!forms.frmMain->Timer2.isActive());
            QVERIFY(forms.frmMain->isVisible());
        }
    }

    // The board shows before the other windows are made: they follow once it
    // is on screen, and one a handler needs earlier is made on the spot.
    void theOtherWindowsFollowTheBoard()
    {
        GameFolder folder;
        folder.writeDictionary(paths::MainDictionary, {MainEntry});
        Forms forms(folder.services);
        // made() asks whether a window exists without creating it. Using the holder as a pointer,
        // as the checks further down do, is left until the window is expected to be there.
        QVERIFY(!forms.frmSeting.made());
        QVERIFY(!forms.frmChoiceUser.made());
        QWidget* opened = nullptr;
        // Has to be set up before Timer2Timer(), which returns only when the modal chooser is
        // closed. The callback notes the window while it is open, so that it can be compared
        // afterwards.
        const auto chooser = closeNextModal([&](QWidget* window) { opened = window; });
        forms.frmMain->Timer2Timer(); // the chooser, asked for before the board is on screen
        QVERIFY(opened);
        QCOMPARE(opened, static_cast<QWidget*>(forms.frmChoiceUser));
        // QTRY_VERIFY keeps the event loop turning until the settings window exists, which gives
        // the delayed creation its chance to run. By then the summary window must be there as
        // well, so a plain check is enough for it.
        QTRY_VERIFY(forms.frmSeting.made());
        QVERIFY(forms.frmGameSummary.made());
        // The main window is the parent, so the later windows can be found through its children,
        // which the font test below relies on.
        QCOMPARE(forms.frmSeting->parentWidget(), forms.frmMain);
    }

    // A whole bitmap is shown over the window. Damaged ones are refused with the
    // picture error, except those cut short, which show what they hold. None
    // may crash the start-up.
    void theBackgroundPicture_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("refused");
        const QByteArray whole = bitmapBytes();
        QTest::newRow("a whole bitmap") << whole << false;
        QTest::newRow("another format") << QByteArray("GIF89a not a bitmap at all") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        // A BMP file starts with a 14-byte file header and a 40-byte information header, 54 bytes
        // together. This row keeps exactly those and not one byte of pixels, which is refused,
        // unlike a file with some pixels.
        QTest::newRow("header only") << whole.first(54) << true;
        // The inner call sets the width at offset 18 and the outer one the height at offset 22.
        // The file still holds pixels for 64 x 48, while the header claims 900 million of them,
        // about 3.6 GB at four bytes each.
        QTest::newRow("30000 x 30000 claimed")
            << withHeaderField<qint32>(withHeaderField<qint32>(whole, 18, 30000), 22, 30000)
            << true;
        QTest::newRow("negative width") << withHeaderField<qint32>(whole, 18, -5) << true;
        // Offset 28 holds the bits per pixel as a two-byte number, and 7 is not a depth the format
        // knows.
        QTest::newRow("7 bits per pixel") << withHeaderField<quint16>(whole, 28, 7) << true;
        // Past the 54-byte header this leaves 146 bytes of pixels, less than one row of the
        // 64-pixel-wide picture. It still counts as a picture and start-up goes on.
        QTest::newRow("pixels cut short") << whole.first(200) << false;
        // Offset 10 says where the pixels begin. 0x7fffffff is far beyond the end of the file, yet
        // the sizes in the header are valid, so this is treated like a picture cut short and not
        // refused.
        QTest::newRow("pixel offset past the end")
            << withHeaderField<quint32>(whole, 10, 0x7fffffff) << false;
    }
    void theBackgroundPicture()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, refused);
        GameFolder folder;
        folder.writeDictionary(paths::MainDictionary, {MainEntry});
        // The key has to exist and be open before a value can be written to it. The setting must
        // be stored before Forms is made, because start-up reads it in the constructor.
        QVERIFY(folder.settings.createKey() == std::nullopt);
        folder.settings.openKey();
        folder.settings.writeBool(settings::BackgroundImage, true);
        QFile picture(folder.path(paths::BackgroundImageName));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(content);
        // Closing writes out what QFile has buffered, so start-up finds the whole content on disk.
        picture.close();
        Forms forms(folder.services);
        if (refused) {
            QCOMPARE(folder.dialogs.shown.back().text,
                     QStringLiteral("Bitmap image is not valid."));
            QVERIFY(!forms.frmMain->Timer2.isActive());
            // The settings before the picture are applied all the same.
            QCOMPARE(forms.frmMain->state.DirectionTrans, QStringLiteral("EN\\RU"));
        } else {
            QVERIFY(folder.dialogs.shown.empty());
            QVERIFY(forms.frmMain->Timer2.isActive());
            QVERIFY(!forms.frmMain->boardWidget->Image1->pixmap().isNull());
            // The picture label covers the whole 607 x 425 board, whatever the size of the bitmap,
            // here 64 x 48.
            QCOMPARE(forms.frmMain->boardWidget->Image1->geometry(), QRect(0, 0, 607, 425));
        }
    }

    // Start-up that stops before the players file is read must not cost the
    // players their histories: F2 opens the chooser first, which reads the
    // file, and the finished game goes into the chosen player's block.
    void aStartUpThatStopsEarlyKeepsThePlayers_data()
    {
        // The word in fault picks the branch that prepares the damage in the test below; report is
        // the text of the last box start-up must then show.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("report");
        QTest::newRow("a game time that is not a number")
            << QStringLiteral("settings") << QStringLiteral("Invalid data type for 'GameTime'");
        QTest::newRow("a damaged background picture")
            << QStringLiteral("picture") << QStringLiteral("Bitmap image is not valid.");
        QTest::newRow("an unreadable user dictionary")
            << QStringLiteral("dictionary") << QStringLiteral("File access denied.");
    }
    void aStartUpThatStopsEarlyKeepsThePlayers()
    {
        QFETCH(QString, fault);
        QFETCH(QString, report);
        GameFolder folder;
        // Four entries, as many as the board has answer slots, because this test goes on to play a
        // game to its end.
        folder.writeDictionary(paths::MainDictionary,
                               {MainEntry, QStringLiteral("пёс|dog"), QStringLiteral("лиса|fox"),
                                QStringLiteral("сова|owl")});
        const QString anna = players::newBlock(QStringLiteral("Anna"));
        // Written out by hand because Boris needs a history: one finished game, with one value in
        // each field. Anna's fresh block comes before his, so a mistake in finding or replacing a
        // block would show in either of them.
        const QString boris = QStringLiteral(
            "$/$/$/$/$Boris$\\$\\$\\$\\$\r\nDate:=05.12.2024|\r\nYes:=4|\r\nNo:=1|\r\n"
            "Очки:=300|\r\nGameTime:=0:03:00|\r\n");
        QVERIFY(!writeCodedFile(paths::PlayersFile, anna + boris));
        QVERIFY(!folder.settings.createKey());
        QVERIFY(folder.settings.openKey());
        if (fault == QStringLiteral("settings")) {
            // NaN can be stored as a double without an error, so the fault comes to light only
            // when start-up reads the setting.
            QVERIFY(!folder.settings.writeDouble(settings::GameTime, qQNaN()));
        } else if (fault == QStringLiteral("picture")) {
            QVERIFY(!folder.settings.writeBool(settings::BackgroundImage, true));
            QFile picture(folder.path(paths::BackgroundImageName));
            QVERIFY(picture.open(QIODevice::WriteOnly));
            // The two letters are the right BMP signature, but no header follows. The file is
            // closed at the end of this block, before Forms reads it.
            picture.write("BM but nothing else");
        } else {
            // The main dictionary is readable here. One unreadable file is enough to stop
            // start-up, even the less important one.
            folder.writeDictionary(paths::UserDictionary, {UserEntry});
            QFile::setPermissions(paths::UserDictionary, {});
            if (QFile(paths::UserDictionary).open(QIODevice::ReadOnly))
                QSKIP("root reads any file; the unprivileged run covers this");
        }
        Forms forms(folder.services);
        TfrmMain& main = *forms.frmMain;
        // Checked first because back() on an empty list of boxes would be undefined.
        QVERIFY(!folder.dialogs.shown.empty());
        QCOMPARE(folder.dialogs.shown.back().text, report);
        QVERIFY(!main.Timer2.isActive());

        QStringList listed;
        // Runs while F2 waits in the modal chooser. It copies the names for a later check and
        // picks row 1, Boris, so that a game credited to the first player by mistake would be
        // noticed. Setting the current row in code is not a mouse click, so the click handler is
        // called by hand.
        const auto chooser = closeNextModal([&](QWidget* window) {
            auto* list = static_cast<TfrmChoiceUser*>(window)->ListBox1;
            for (int row = 0; row < list->count(); ++row)
                listed << list->item(row)->text();
            list->setCurrentRow(1);
            forms.frmChoiceUser->ListBox1Click();
        });
        main.N8->trigger();
        QCOMPARE(static_cast<QWidget*>(*chooser), static_cast<QWidget*>(forms.frmChoiceUser));
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE(listed, (QStringList{QStringLiteral("Anna"), QStringLiteral("Boris")}));
        QVERIFY(main.state.GameActive);
        QCOMPARE(main.state.PlayerName, QStringLiteral("Boris"));
        // The handler is called directly so that the test need not wait a second for each tick. A
        // game of 0:03:00 takes 180 ticks; the limit of 200 leaves some room and ends the loop if
        // the game does not finish.
        for (int tick = 0; tick < 200 && main.state.GameActive; ++tick)
            main.Timer1Timer();
        QVERIFY(!main.state.GameActive);

        const QString file = *readCodedFile(paths::PlayersFile);
        // Anna's block must come back character for character. In Boris's block the new date
        // follows the old one, each closed by "|", so his earlier game is kept.
        QVERIFY(file.startsWith(
            anna +
            QStringLiteral(
                "$/$/$/$/$Boris$\\$\\$\\$\\$\r\nDate:=05.12.2024|14.12.2024 13:27:05|\r\n")));
        QCOMPARE(players::listPlayers(file),
                 (QStringList{QStringLiteral("Anna"), QStringLiteral("Boris")}));
        // One game from before and the one just played make two rows.
        QCOMPARE(players::resultRows(file, QStringLiteral("Boris")).size(), 2);
    }

    void theBoardAtStart()
    {
        GameFolder folder;
        folder.writeDictionary(paths::MainDictionary, {MainEntry});
        Forms forms(folder.services);
        TfrmMain& main = *forms.frmMain;
        QCOMPARE(main.windowTitle(), QStringLiteral("Wordmill"));
        QCOMPARE(main.centralWidget()->size(), QSize(607, 425));
        QCOMPARE(main.boardWidget->memoLines(),
                 QStringList{QStringLiteral("Для начала игры нажмите \"F2\"")});
        QCOMPARE(main.boardWidget->Label1->text(), QStringLiteral("Текущий игрок:"));
        QCOMPARE(main.boardWidget->Label2->text(), QStringLiteral("Ваш рекорд:"));
        QCOMPARE(main.boardWidget->Label16->text(),
                 QStringLiteral("Количество правильных ответов: 0"));
        QCOMPARE(main.boardWidget->Label17->text(),
                 QStringLiteral("Количество неправильных ответов: 0"));
        QCOMPARE(main.boardWidget->Label19->text(),
                 QStringLiteral("Количество набранных очков: 0"));
        QCOMPARE(main.boardWidget->Label3->text(), QStringLiteral("У вас осталось: 0:03:00"));
        // Given in slot order: left and right of the upper row, then of the lower row. Slots count
        // from 1 and the arrays from 0, so slot 3 is compared with places[2], the one at 8, 384.
        const QRect places[] = {
            {8, 343, 289, 33}, {312, 344, 289, 33}, {8, 384, 289, 33}, {312, 384, 289, 33}};
        for (int slot = 1; slot <= 4; ++slot) {
            QCOMPARE(main.boardWidget->Answer[std::size_t(slot - 1)]->geometry(), places[slot - 1]);
            QCOMPARE(main.boardWidget->lblAnswer[std::size_t(slot - 1)]->text(), QString());
            QCOMPARE(main.boardWidget->slotPicture(slot), BoardWidget::SlotPicture::Normal);
        }
        QCOMPARE(main.boardWidget->Panel1->geometry(), QRect(152, 136, 305, 121));
        QCOMPARE(main.boardWidget->Memo1->geometry(), QRect(8, 280, 593, 57));
        QVERIFY(main.boardWidget->Memo1->isReadOnly());
        // The corners of the answer pictures are left out.
        const QImage slotPicture = main.boardWidget->Answer[0]->pixmap().toImage();
        // Pixel 0, 0 is a corner and must be fully transparent. Pixel 144, 16 is the middle of the
        // 289 x 33 picture and must be fully opaque, so a mask that hid the whole picture would
        // fail too.
        QCOMPARE(qAlpha(slotPicture.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(slotPicture.pixel(144, 16)), 255);
        // One tick a second, which is the unit of the remaining time. The clock stands still until
        // a game begins.
        QCOMPARE(main.Timer1.interval(), 1000);
        QVERIFY(!main.Timer1.isActive());
    }

    void theMenu_data()
    {
        // The test finds an item by its caption; the row names only label the test output. The two
        // save items alone start disabled, while those that pause, resume and end a game are
        // enabled although none is running.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("N8") << QStringLiteral("Новая игра") << QStringLiteral("F2") << true;
        QTest::newRow("N24") << QStringLiteral("Работа над ошибками") << QStringLiteral("F3")
                             << true;
        QTest::newRow("N9") << QStringLiteral("Открыть") << QStringLiteral("Ctrl+O") << true;
        QTest::newRow("N2") << QStringLiteral("Сохранить") << QStringLiteral("Ctrl+S") << false;
        QTest::newRow("N16") << QStringLiteral("Сохранить как...") << QString() << false;
        QTest::newRow("N19") << QStringLiteral("Приостановить игру") << QString() << true;
        QTest::newRow("N20") << QStringLiteral("Продолжить игру") << QString() << true;
        QTest::newRow("N18") << QStringLiteral("Закончить игру") << QString() << true;
        QTest::newRow("N4") << QStringLiteral("Выход") << QString() << true;
        QTest::newRow("N11") << QStringLiteral("Настройка") << QString() << true;
        QTest::newRow("N15") << QStringLiteral("Сменить игрока") << QString() << true;
        QTest::newRow("N14") << QStringLiteral("Просмотр результатов") << QString() << true;
        QTest::newRow("N12") << QStringLiteral("Добавить слово в словарь") << QString() << true;
        QTest::newRow("N13") << QStringLiteral("Перевод слова") << QString() << true;
        QTest::newRow("N7") << QStringLiteral("Прочитай меня") << QStringLiteral("F1") << true;
        QTest::newRow("N6") << QStringLiteral("О программе...") << QString() << true;
    }
    void theMenu()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, enabled);
        GameFolder folder;
        Forms forms(folder.services);
        QAction* found = nullptr;
        // Looks one level deep, at the items directly under each menu in the bar. If no caption
        // matches, found stays null and the check after the loops stops the test before it is
        // used.
        for (QAction* menu : forms.frmMain->menuBar()->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                if (menuCaption(item) == caption)
                    found = item;
            }
        }
        QVERIFY(found);
        // An action without a shortcut gives an empty text, which compares equal to the QString()
        // in the rows.
        QCOMPARE(found->shortcut().toString(), shortcut);
        QCOMPARE(found->isEnabled(), enabled);
        const QStringList menus{QStringLiteral("Файл"), QStringLiteral("Сервис"),
                                QStringLiteral("Справка")};
        QStringList shownMenus;
        for (QAction* menu : forms.frmMain->menuBar()->actions())
            shownMenus << menuCaption(menu);
        QCOMPARE(shownMenus, menus);
    }

    void timer2OpensTheChooserOnce()
    {
        GameFolder folder;
        folder.writeDictionary(paths::MainDictionary, {MainEntry});
        Forms forms(folder.services);
        // The timer is already running, but it cannot fire before the event loop turns, which
        // first happens in the QTRY_VERIFY below. Setting up the watcher here is therefore early
        // enough.
        const auto opened = closeNextModal();
        // Waits for either sign, the window or the stopped timer, since the two need not come at
        // the same moment. The next line then insists on the window, and the last one on the timer
        // being off so that the chooser does not open again.
        QTRY_VERIFY(!opened->isNull() || !forms.frmMain->Timer2.isActive());
        QTRY_COMPARE(static_cast<QWidget*>(*opened), static_cast<QWidget*>(forms.frmChoiceUser));
        QVERIFY(!forms.frmMain->Timer2.isActive());
    }

    void f1OpensTheReadMe()
    {
        GameFolder folder;
        QFile readMe(paths::ReadMe);
        QVERIFY(readMe.open(QIODevice::WriteOnly));
        readMe.write("<p>Wordmill</p>");
        readMe.close();
        Forms forms(folder.services);
        forms.frmMain->N7->trigger();
        // In the program's own window: the system's program for HTML may be a text editor.
        QVERIFY(openHelpWindow());
        QVERIFY(folder.shell.opened.isEmpty());
    }

    // Names and entries from files show as they are, never as markup: in
    // every label of every window, and in message boxes.
    void textsFromFilesShowAsTheyAre()
    {
        GameFolder folder;
        folder.writeDictionary(paths::MainDictionary,
                               {QStringLiteral("<b>кот</b>|<i>cat</i>"), QStringLiteral("пёс|dog"),
                                QStringLiteral("ёж|hedgehog"), QStringLiteral("лиса|fox")});
        QVERIFY(
            !writeCodedFile(paths::PlayersFile, players::newBlock(QStringLiteral("<b>Ann</b>"))));
        Forms forms(folder.services);
        TfrmMain& main = *forms.frmMain;
        // Stopped so that the chooser does not open by itself as a modal window in the middle of
        // the test. FormShow() is called directly instead, so the player is taken from the file
        // without a dialog.
        main.Timer2.stop();
        forms.frmChoiceUser->FormShow();
        // Fixes the draws for the new game. With them the first entry is the question and its
        // translation stands in slot A, which the exact texts below depend on.
        folder.random.draws = {0, 0, 1, 2, 3};
        main.N8Click();
        QCOMPARE(main.boardWidget->Label1->text(), QStringLiteral("Текущий игрок: <b>Ann</b>"));
        QCOMPARE(main.boardWidget->lblAnswer[0]->text(), QStringLiteral("A.   <i>cat</i>"));
        QCOMPARE(main.boardWidget->memoLines().value(1), QStringLiteral("<b>кот</b>"));
        // Labels without text are passed over, such as those that only carry a picture. The rest
        // must be plain text even if they show nothing from a file in this test.
        for (const QLabel* label : main.findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        }

        // The real dialogs and not the recording ones of GameFolder, because the text format and
        // the width belong to the actual message box.
        QtDialogs dialogs;
        // Starts out empty, so a box that did not appear fails the comparison as well. By default
        // QMessageBox guesses the format and would take the tags in this text for markup.
        std::optional<Qt::TextFormat> shownAs;
        const auto watch = closeNextModal(
            [&](QWidget* box) { shownAs = static_cast<QMessageBox*>(box)->textFormat(); });
        dialogs.messageBox(QStringLiteral("'<b>12</b>' is not a valid integer value."),
                           ApplicationTitle, MsgButtons::Ok, MsgIcon::Error);
        QCOMPARE(shownAs, std::optional(Qt::PlainText));

        // A short text leaves the title whole: the box has room for the
        // title and, beside it, a title bar's icon and three buttons (about
        // 120 px; under openbox "Wordmill" was cut to "W…ill").
        int width = 0;
        // The width is read while the box is open, and stays 0, too small for the check, if none
        // opens.
        const auto shortBox = closeNextModal([&](QWidget* box) { width = box->width(); });
        dialogs.messageBox(QStringLiteral("Игра уже запущена"), ApplicationTitle, MsgButtons::Ok,
                           MsgIcon::None);
        QVERIFY2(width >=
                     QFontMetrics(QApplication::font()).horizontalAdvance(ApplicationTitle) + 120,
                 qPrintable(QString::number(width)));
    }

    // These change the whole application, so they come last.

    // Under X11 an application display name is added to every window and
    // message-box title that does not end with it; titles must read exactly
    // as the program gives them.
    void titlesGetNothingAdded()
    {
        configureApplication();
        const QString name = QCoreApplication::applicationName();
        QCOMPARE(name, QStringLiteral("Wordmill"));
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        // With no display name of its own the display name follows the name.
        const QString displayName = QGuiApplication::applicationDisplayName();
        // Put back before the comparison, because a failed QCOMPARE returns at once and would
        // leave "probe" as the name for the tests that follow.
        QCoreApplication::setApplicationName(name);
        QCOMPARE(displayName, QStringLiteral("probe"));
    }

    // A family the system lacks costs a fallback search for every size and
    // weight it is asked in: each window asks for fonts that are installed.
    void everyWindowDrawsInAnInstalledFont()
    {
        configureApplication();
        GameFolder folder;
        Forms forms(folder.services);
        // These windows are otherwise made later or on demand, so without this call the search
        // below would miss them.
        forms.makeSecondaryWindows();
        // The search goes through all levels below the main window but does not include the window
        // itself, which is added on the next line. The check after that makes sure the secondary
        // windows were really reached.
        QList<QWidget*> widgets = forms.frmMain->findChildren<QWidget*>();
        widgets << forms.frmMain;
        QVERIFY(widgets.contains(forms.frmChoiceUser));
        for (const QWidget* widget : std::as_const(widgets)) {
            // QFont holds what the widget asks for, QFontInfo what the system really uses.
            // Everything from " [" on is cut from the drawn name, so "Helvetica [adobe]" counts as
            // "Helvetica"; a name without a bracket stays whole.
            const QFont asked = widget->font();
            // A family some foundries share is drawn as "Family [foundry]".
            const QString drawn = QFontInfo(asked).family().section(QStringLiteral(" ["), 0, 0);
            QVERIFY2(drawn == asked.family(),
                     qPrintable(QStringLiteral("a %1 asks for %2, the system draws %3")
                                    .arg(QString::fromLatin1(widget->metaObject()->className()),
                                         asked.family(), drawn)));
        }
    }

    void qtsOwnTextsAreRussian_data()
    {
        // Qt looks up a translation by context and source text together, so both must match its
        // own exactly, including the "&" that marks the shortcut letter.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("picture dialog") << "QFileDialog"
                                        << "Look in:" << QStringLiteral("Перейти к:");
        QTest::newRow("standard button") << "QPlatformTheme"
                                         << "Cancel" << QStringLiteral("Отмена");
        QTest::newRow("edit context menu") << "QLineEdit"
                                           << "&Copy" << QStringLiteral("&Копировать");
    }
    void qtsOwnTextsAreRussian()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        configureApplication();
        // translate() returns the source text when it finds no translation, so a catalogue that
        // was not loaded shows up here as the English text.
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), russian);
    }

    // A second start says that the game runs already and leaves the first
    // copy's files as they were; the first start says nothing.
    void aSecondStartSaysTheGameRuns()
    {
        GameFolder folder;
        QVERIFY(!writeCodedFile(paths::PlayersFile, players::newBlock(QStringLiteral("Anna"))));
        GameLock first(folder.dir.path());
        QVERIFY(takeGameLock(first, folder.dialogs));
        QVERIFY(folder.dialogs.shown.empty());
        // Taken after the first lock, so the list includes the lock file. Its name begins with a
        // dot, and QDir::Hidden is needed for it to be listed.
        const QStringList files = QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden);
        GameLock second(folder.dir.path());
        QVERIFY(!takeGameLock(second, folder.dialogs));
        // The recorded boxes were still empty after the first start, so this single one belongs to
        // the second.
        QCOMPARE(folder.dialogs.shown.size(), 1u);
        const ShownBox& box = folder.dialogs.shown.front();
        QCOMPARE(box.text, QStringLiteral("Игра уже запущена"));
        QCOMPARE(box.caption, QStringLiteral("Wordmill"));
        QCOMPARE(box.icon, MsgIcon::None);
        QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }

    // A lock left on a game folder by another computer names it and the time
    // it was taken; the player plays here (taking it over) or leaves. A lock
    // file that names nobody in a folder that cannot be written: the game
    // says it cannot keep its files there and leaves.
    void aLockOfAnotherComputerOrNobody_data()
    {
        QTest::addColumn<QByteArray>("lockFile");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QString>("said");
        QTest::addColumn<MsgIcon>("icon");
        // The third line holds the computer's name, which the question below must repeat.
        const QByteArray stick = "4242\nwordmill\nnetbook\n";
        const QString question = QStringLiteral(
            "Игра из этой папки запущена на компьютере «netbook» с 03.01.2027 21:15.\n\nЕсли там "
            "она уже закрыта или компьютер выключили, не закрыв её, можно играть здесь. Если же "
            "она там ещё открыта, две игры испортят друг другу результаты.\n\nИграть здесь?");
        QTest::newRow("another computer's, played here")
            << stick << false << MsgAnswer::Yes << true << question << MsgIcon::Question;
        QTest::newRow("another computer's, left")
            << stick << false << MsgAnswer::No << false << question << MsgIcon::Question;
        // The folder is not known until the test runs, so %1 keeps its place in the text and is
        // filled in at the comparison.
        QTest::newRow("damaged, in a folder that cannot be written")
            << QByteArray("\x01\x02") << true << MsgAnswer::Ok << false
            << QStringLiteral("Игра не может хранить свои файлы в папке «%1»: в неё нельзя "
                              "записывать, а файл «.wordmill.lock», которым игра отмечает, что "
                              "она запущена, повреждён или не читается. Игра будет закрыта.")
            << MsgIcon::Error;
    }
    void aLockOfAnotherComputerOrNobody()
    {
        QFETCH(QByteArray, lockFile);
        QFETCH(bool, readOnlyFolder);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, plays);
        QFETCH(QString, said);
        QFETCH(MsgIcon, icon);
        if (readOnlyFolder && geteuid() == 0)
            QSKIP("root writes into any folder; the unprivileged run covers this");
        GameFolder folder;
        const QString lockPath = folder.dir.filePath(paths::LockFileName);
        {
            // The extra block closes the file before the folder is made read-only and the lock is
            // tried.
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lockFile);
            // Flushed before the time is set, because bytes written to disk afterwards would
            // change the modification time again. The question shows 21:15 for the 21:15:30 set
            // here: the seconds are dropped.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(QDateTime(QDate(2027, 1, 3), QTime(21, 15, 30)),
                                     QFileDevice::FileModificationTime));
        }
        // Reading and entering the folder stay possible, but no file in it can be created,
        // replaced or removed. This has to come after the lock file is written.
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder.dir.path(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The answer is laid ready beforehand, since takeGameLock() asks its question and acts on
        // the reply within the one call.
        folder.dialogs.answers = {answer};
        GameLock lock(folder.dir.path());
        const bool played = takeGameLock(lock, folder.dialogs);
        // Write access is given back before the first check, because a failed check returns at
        // once and the temporary folder could then not be deleted.
        QFile::setPermissions(folder.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        QCOMPARE(played, plays);
        QCOMPARE(folder.dialogs.shown.size(), 1u);
        const ShownBox& box = folder.dialogs.shown.front();
        // Texts without %1 pass through arg() unchanged, so one comparison serves all rows.
        QCOMPARE(box.text, said.arg(QDir::toNativeSeparators(folder.dir.path())));
        QCOMPARE(box.caption, QStringLiteral("Wordmill"));
        QCOMPARE(box.icon, icon);
        // Left, the lock stays as it was for the other computer.
        QCOMPARE(QFile(lockPath).size() == lockFile.size(), !plays);
    }
};

// Creates the application object that the widgets need before any test runs. The moc output is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestMainWindow)
#include "tst_startup.moc"
