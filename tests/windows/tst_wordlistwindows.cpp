// The windows of the user's word lists, driven through the real windows:
// "Импорт слов…" (preview, swap, import, bad files, cancel, during a game),
// "Мой словарь" (search, correct, delete, the main dictionary read-only) and
// "Экспорт словаря…".

#include "support/program.h"

#include "Unit1.h"
#include "Unit6.h"
#include "exportwindow.h"
#include "import/wordimport.h"
#include "importwindow.h"
#include "mydictionarywindow.h"
#include "players/players.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>

using namespace wm;
using namespace wm::test;

namespace {

// An entry is written "russian|english", as a line of a dictionary file is. The order matters:
// correctingAMainEntry expects the fox at row 2. The size matters too, since expected counts are
// built from it, such as Animals.size() + 2 for a list of six.
const QStringList Animals{QStringLiteral("пёс|dog"), QStringLiteral("ёж|hedgehog"),
                          QStringLiteral("лиса|fox"), QStringLiteral("мышь|mouse")};
// Stands for a user dictionary file that does not exist. A test that compares with it proves that
// no file was created, which an empty string could not tell from a file written empty.
const QString Missing = QStringLiteral("(missing)");

// The main window and the others over the given dictionaries; an empty list
// leaves that dictionary file out. The boxes of the start-up are forgotten.
struct Program : test::ProgramUnderTest {
    // With the defaults there is a main dictionary of four entries and no user dictionary file, so
    // a test that expects Missing at its end starts from that same state.
    explicit Program(const QStringList& mainEntries = Animals, const QStringList& userEntries = {})
        : test::ProgramUnderTest(dictionariesOnly(mainEntries, userEntries))
    {
    }
    TfrmImport& import() { return *forms->frmImport; }
    TfrmMyDictionary& myDictionary() { return *forms->frmMyDictionary; }
    TfrmExport& exporter() { return *forms->frmExport; }

    // The plain text of the user dictionary.
    QString userDictionary() const
    {
        // The file is looked for before it is read, so that a missing file and one that cannot be
        // decoded give different texts in a failed comparison. The text keeps its "\r\n" line
        // ends, and the expected strings spell them out.
        if (!QFile::exists(paths::UserDictionary))
            return Missing;
        auto text = readCodedFile(paths::UserDictionary);
        return text ? *text : QStringLiteral("(unreadable)");
    }
};

// Joins the first two columns of each row with a bar. The order is that of the table on screen:
// the import preview has English first and gives "owl|сова", while "Мой словарь" has Russian first
// and gives "кот|cat", the same form as an entry.
QStringList rowsOf(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + u'|' +
                    model->index(row, 1).data().toString();
    return rows;
}

// Chooses the shown entry `entry` ("russian|english") in "Мой словарь".
bool chooseEntry(TfrmMyDictionary& window, const QString& entry)
{
    // A plain search from the top, so of two equal entries the first is taken. The position counts
    // within shownWords(), which is what selectEntry() and chosenEntry() use as well.
    const WordList& words = window.shownWords();
    for (qsizetype position = 0; position < words.count(); ++position) {
        if (words.entry(position) == entry) {
            window.selectEntry(position);
            // Asks the window what is chosen instead of trusting the call. The result is false
            // when the entry is not there and also when the selection did not take, so QVERIFY
            // around this function covers both.
            return window.chosenEntry() == position;
        }
    }
    return false;
}

} // namespace

// Each test builds its own Program over fresh dictionaries, puts the answers of the coming dialogs
// into program.folder.dialogs, calls the windows' handlers directly and then compares what came of
// it: the tables and labels, the boxes shown, the files on disk and the word list of the session.
// Answers have to be queued before the click that opens the dialog. A slot whose name ends in
// _data supplies the rows for the test of the same name, which picks them up with QFETCH.
class TestWordListWindows : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void menuItems()
    {
        Program program;
        TfrmMain& main = program.main();
        // The menu is found through one of its items, as the parent of N12. The cast gives null if
        // that parent is not a menu, and the check below ends the test before the pointer is used.
        QMenu* service = qobject_cast<QMenu*>(main.N12->parent());
        QVERIFY(service);
        QStringList captions;
        for (QAction* action : service->actions())
            captions << menuCaption(action);
        // Compares the whole list, so an item that is added, removed or moved in this menu has to
        // be entered here too.
        QCOMPARE(
            captions,
            (QStringList{QStringLiteral("Настройка"), QStringLiteral("Сменить игрока"),
                         QStringLiteral("Просмотр результатов"), QStringLiteral("Мой прогресс"),
                         QStringLiteral("Добавить слово в словарь"), QStringLiteral("Мой словарь"),
                         QStringLiteral("Импорт слов…"), QStringLiteral("Экспорт словаря…"),
                         QStringLiteral("Перевод слова"), QStringLiteral("Произнести слово")}));
    }

    void escapeClosesTheWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("import") << 0;
        QTest::newRow("my dictionary") << 1;
        QTest::newRow("export") << 2;
    }
    void escapeClosesTheWindow()
    {
        QFETCH(int, window);
        Program program;
        // The order must follow the numbers in escapeClosesTheWindow_data: 0 is the import, 1 the
        // dictionary, 2 the export.
        QWidget* windows[] = {&program.import(), &program.myDictionary(), &program.exporter()};
        QWidget* shown = windows[window];
        // The window has to be visible before the key is sent; otherwise the last check would hold
        // without Escape having done anything.
        shown->show();
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
    }

    // ---- "Импорт слов…" ---------------------------------------------------------

    void importFromTheMenu()
    {
        // The user dictionary already has "cat", so of the two lines in the file just the owl can
        // turn up as new, although the file translates cat with another Russian word.
        Program program({}, {QStringLiteral("кот|cat")});
        program.main().N22Click(); // no file chosen: no window
        QVERIFY(!program.import().isVisible());

        // Queues the file that the next open dialog returns. With nothing queued, as in the call
        // above, the dialog counts as cancelled.
        program.folder.dialogs.wordLists.push_back(program.write(
            QStringLiteral("list.txt"), QStringLiteral("cat\tкошка\nowl\tсова\n").toUtf8()));
        // The window reads its file once shown, letting events through as it
        // goes; it is closed once the preview stands.
        QStringList shown;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        // N22Click does not return until the window is closed, so the test looks at the window
        // from this timer, which runs inside the window's own event handling. It must be started
        // before the click.
        connect(&poll, &QTimer::timeout, this, [&] {
            TfrmImport& window = program.import();
            // All three conditions are needed: the window is on screen, a preview exists, and the
            // reading is over. The rows are copied before reject() closes the window.
            const bool ready = window.isVisible() && window.preview() && !window.busy();
            if (ready)
                shown = rowsOf(window.Pairs);
            // After ten seconds the window is closed in any case. The copied list is then still
            // empty and the comparison below fails, where the test would otherwise hang.
            if (ready || waited.elapsed() > 10'000)
                window.reject();
        });
        poll.start(5);
        program.main().N22Click();
        QCOMPARE(shown, QStringList{QStringLiteral("owl|сова")});
        // Looking at the preview and closing the window leaves the user dictionary as it was.
        QCOMPARE(program.userDictionary(), QStringLiteral("кот|cat\r\n"));
    }

    void aBadFileFromTheMenuClosesTheWindow()
    {
        Program program;
        program.folder.dialogs.wordLists.push_back(
            program.write(QStringLiteral("readme.txt"), "Hello world.\n"));
        // The window closes itself; should it not, the test goes on after a while.
        QTimer failSafe;
        // Being single-shot, the timer turns inactive once it has fired, and the check after the
        // click relies on this.
        failSafe.setSingleShot(true);
        connect(&failSafe, &QTimer::timeout, &program.import(), &TfrmImport::CloseClick);
        failSafe.start(10'000);
        program.main().N22Click();
        // Still active means that N22Click came back before the ten seconds were over, so the
        // window closed by itself and not through the timer.
        QVERIFY(failSafe.isActive());
        QVERIFY(!program.import().isVisible());
        QCOMPARE(program.shownTexts().size(), 1);
        // The beginning is enough here; badFiles compares the full text of this message.
        QVERIFY(program.shownTexts().front().startsWith(
            QStringLiteral("В файле «readme.txt» не найдено")));
    }

    void previewAndImport()
    {
        Program program(Animals, {QStringLiteral("кот|cat")});
        TfrmImport& window = program.import();
        // Line by line: the header is skipped; cat is in the user dictionary; owl is new; Dog
        // matches the main entry dog with capitals and the Russian word set aside; the line with
        // bars is refused; the second owl repeats the first. That gives 1 new, 2 present, 1
        // repeated and 1 refused.
        const QString path = program.write(
            QStringLiteral("list.csv"),
            QStringLiteral(
                "English;Russian\ncat;кошка\nowl;сова\nDog;собака\n\"x|y\";\"a|b\"\nowl;филин\n")
                .toUtf8());
        QVERIFY(window.LoadFile(path));
        QCOMPARE(window.FileLabel->text(), QStringLiteral("Файл: list.csv"));
        QCOMPARE(window.FormatLabel->text(),
                 QStringLiteral("Формат: текст, столбцы через точку с запятой, кодировка UTF-8"));
        QCOMPARE(window.HeaderLabel->text(),
                 QStringLiteral("Строка заголовка пропущена: English / Russian"));
        QCOMPARE(window.PairsTitle->text(),
                 QStringLiteral("Новые слова — отмечено для импорта: 1 из 1"));
        QCOMPARE(rowsOf(window.Pairs), QStringList{QStringLiteral("owl|сова")});
        QCOMPARE(window.CountsLabel->text(),
                 QStringLiteral("Новых слов: 1. Уже есть в словаре: 2. "
                                "Повторяются в файле: 1. Отклонено строк: 1."));
        QCOMPARE(window.RefusedList->toPlainText(),
                 QStringLiteral("Строка 5: x|y / a|b — знак «|» в русском слове"));
        QVERIFY(window.ImportButton->isEnabled());

        window.ImportClick();
        // The file had English first, but the entry is written Russian first and goes after the
        // entries already there.
        QCOMPARE(program.userDictionary(), QStringLiteral("кот|cat\r\nсова|owl\r\n"));
        QCOMPARE(program.session().lstQuestion().count(), Animals.size() + 2);
        // The session's word list holds the main entries first and then the user's. With four
        // animals and the cat before it, the imported owl stands at index 5, the last of six.
        QCOMPARE(program.session().lstQuestion().entry(Animals.size() + 1),
                 QStringLiteral("сова|owl"));
        QCOMPARE(program.shownTexts(),
                 QStringList{QStringLiteral("В ваш словарь добавлено слов: 1.")});
        QCOMPARE(program.folder.dialogs.shown.front().caption, QStringLiteral("Wordmill"));
    }

    // A long list shows every pair, each to be left out or kept.
    void aLongListShowsEveryPair()
    {
        Program program;
        TfrmImport& window = program.import();
        QByteArray list;
        // All 5000 lines share one Russian word and differ in the English one. They still count as
        // new, because a repeat is recognised by the English word.
        for (int i = 1; i <= 5000; ++i)
            list += "word" + QByteArray::number(i) + QStringLiteral("\tслово\n").toUtf8();
        QVERIFY(window.LoadFile(program.write(QStringLiteral("long.txt"), list)));
        QCOMPARE(window.PairsTitle->text(),
                 QStringLiteral("Новые слова — отмечено для импорта: 5000 из 5000"));
        QCOMPARE(window.Pairs->rowCount(), 5000);
        QVERIFY(window.CountsLabel->text().startsWith(QStringLiteral("Новых слов: 5000.")));
        window.ImportClick();
        // The import goes by the checked pairs and takes all 5000, for a list of 5004 entries.
        QCOMPARE(program.session().lstQuestion().count(), Animals.size() + 5000);
    }

    // A search shows the lines to leave out; the import takes the checked
    // ones only and keeps them as the last import.
    void leavingLinesOut()
    {
        Program program;
        TfrmImport& window = program.import();
        QVERIFY(window.LoadFile(program.write(
            QStringLiteral("list.txt"),
            QStringLiteral("owl\tсова\nowlet\tсовёнок\nbee\tпчела\nfrog\tлягушка\n").toUtf8())));
        // The search ignores case and looks inside words, so "OWL" finds owl and owlet but neither
        // bee nor frog.
        window.SearchEdit->setText(QStringLiteral("OWL"));
        QCOMPARE(rowsOf(window.Pairs),
                 (QStringList{QStringLiteral("owl|сова"), QStringLiteral("owlet|совёнок")}));
        // Clears the boxes of the found rows and leaves the hidden ones checked: two of the four
        // pairs remain marked.
        window.UncheckFoundClick();
        QCOMPARE(window.PairsTitle->text(),
                 QStringLiteral("Новые слова — отмечено для импорта: 2 из 4"));
        // A found line checked again from the keyboard.
        window.show();
        // The window is shown first because keyboard focus needs a visible widget.
        window.PairsTable->setFocus();
        // Row 1 counts among the found rows, so it is the owlet. The current cell is in the second
        // column on purpose: the space bar must change the box of the row even though the box
        // itself belongs to column 0.
        window.PairsTable->setCurrentIndex(window.Pairs->index(1, 1));
        QTest::keyClick(window.PairsTable, Qt::Key_Space);
        QCOMPARE(window.Pairs->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // With the search gone all four rows are back and the boxes keep their states, so row 3
        // below is the frog.
        window.SearchEdit->clear();
        QCOMPARE(window.Pairs->rowCount(), 4);
        // The frog clicked off: a click on its box.
        QVERIFY(
            window.Pairs->setData(window.Pairs->index(3, 0), Qt::Unchecked, Qt::CheckStateRole));
        // At this point the owl is unchecked, the owlet was checked again, the bee was not touched
        // and the frog is unchecked, which leaves the owlet and the bee to import.
        window.ImportClick();
        const QString added = QStringLiteral("совёнок|owlet\r\nпчела|bee\r\n");
        QCOMPARE(program.userDictionary(), added);
        // The file of the last import holds the same lines that went into the dictionary;
        // undoingTheLastImport depends on such a record. A missing file would read as an empty
        // string here and fail the comparison.
        QCOMPARE(readCodedFile(paths::LastImport).value_or(QString()), added);
        window.hide();
    }

    void nothingCheckedImportsNothing()
    {
        Program program;
        TfrmImport& window = program.import();
        QVERIFY(window.LoadFile(
            program.write(QStringLiteral("list.txt"), QStringLiteral("owl\tсова\n").toUtf8())));
        // With no search typed every row counts as found, so this clears the only box there is.
        window.UncheckFoundClick();
        QVERIFY(!window.ImportButton->isEnabled());
        // The handler is called directly, past the disabled button, and has to refuse by itself.
        // No dictionary file may appear, not even an empty one.
        window.ImportClick();
        QCOMPARE(program.userDictionary(), Missing);
    }

    // Fragments and notes are refused, and said why, until the box asks for them.
    void fragmentsInThePreview()
    {
        Program program;
        TfrmImport& window = program.import();
        // Four lines for three cases: two fragments, one marked by a hyphen and one by an
        // apostrophe; a word with an accent, which is taken as "cafe"; and an ordinary word that
        // must come through unchanged.
        QVERIFY(window.LoadFile(
            program.write(QStringLiteral("mueller.txt"),
                          QStringLiteral("-armed — в сложных словах означает\n'cello — виолончель\n"
                                         "café — кафе\nowl — сова\n")
                              .toUtf8())));
        QCOMPARE(rowsOf(window.Pairs),
                 (QStringList{QStringLiteral("cafe|кафе"), QStringLiteral("owl|сова")}));
        QCOMPARE(
            window.RefusedList->toPlainText(),
            QStringLiteral("Строка 1: -armed  /  в сложных словах означает — часть слова, а не "
                           "слово\nСтрока 2: 'cello  /  виолончель — часть слова, а не слово"));
        QCOMPARE(window.AccentsLabel->text(),
                 QStringLiteral("Буквы с надстрочными знаками заменены простыми (слов: 1), "
                                "например: café → cafe."));
        QVERIFY(!window.FragmentsCheck->isChecked());
        // The owl left out stays left out when the preview is made anew.
        QVERIFY(
            window.Pairs->setData(window.Pairs->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
        // Checking the box makes the preview again from the same file, now with the two fragments
        // as ordinary pairs, so the list of refused lines becomes empty.
        window.FragmentsCheck->setChecked(true);
        QCOMPARE(window.Pairs->rowCount(), 4);
        QVERIFY(window.RefusedList->toPlainText().isEmpty());
        QCOMPARE(window.PairsTitle->text(),
                 QStringLiteral("Новые слова — отмечено для импорта: 3 из 4"));
        // The fragments come first in the file and push the owl from row 1 to row 3. Its cleared
        // box has to follow the pair and not the row number, which is why three of four are
        // marked.
        QCOMPARE(window.Pairs->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // What is already there is counted against the files as they are now, not
    // against a word list that missed the main dictionary at start-up.
    void alreadyPresentOnDisk()
    {
        Program program;
        // Empties the list in memory only. The dictionary file on disk still has the dog, so the
        // preview must count it as present and offer just the owl.
        program.session().lstQuestion().clear();
        TfrmImport& window = program.import();
        QVERIFY(window.LoadFile(program.write(QStringLiteral("list.txt"),
                                              QStringLiteral("dog\tпёс\nowl\tсова\n").toUtf8())));
        QCOMPARE(rowsOf(window.Pairs), QStringList{QStringLiteral("owl|сова")});
        QVERIFY(window.CountsLabel->text().startsWith(
            QStringLiteral("Новых слов: 1. Уже есть в словаре: 1.")));
    }

    // A file of other languages says which, and the window stays for another file.
    void aFileOfOtherLanguagesKeepsTheWindowOpen()
    {
        Program program;
        // Both columns are in Latin letters. Pairs can be read from the file, but none of them
        // joins an English word to a Russian one, which is a different case from a file without
        // pairs.
        program.folder.dialogs.wordLists.push_back(
            program.write(QStringLiteral("de.txt"), "Katze\tcat\nHund\tdog\n"));
        bool stayed = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            TfrmImport& window = program.import();
            // Waits until the message has been shown and the window is no longer busy. Whether the
            // window is visible at that moment is what the test is about; had it closed itself,
            // stayed would remain false.
            const bool told = !program.shownTexts().isEmpty() && !window.busy();
            if (told && window.isVisible())
                stayed = true;
            if (told || waited.elapsed() > 10'000)
                window.reject();
        });
        poll.start(5);
        program.main().N22Click();
        QVERIFY(stayed);
        QCOMPARE(program.shownTexts(),
                 QStringList{QStringLiteral("В файле «de.txt» нет ни одной пары из английского и "
                                            "русского слова. В нём: латиница / латиница.")});
        // The labels can still be read after the window is closed. The file is named there
        // together with the remark that it is not imported.
        QCOMPARE(program.import().FileLabel->text(),
                 QStringLiteral("Файл: de.txt — не импортируется, выберите другой файл."));
    }

    void nothingNewToImport()
    {
        Program program;
        TfrmImport& window = program.import();
        QVERIFY(window.LoadFile(
            program.write(QStringLiteral("list.txt"), "dog\t\xd0\xbf\xd1\x91\xd1\x81\n")));
        QVERIFY(!window.ImportButton->isEnabled());
        window.ImportClick();
        QCOMPARE(program.userDictionary(), Missing);
    }

    void swappingTheLanguages()
    {
        Program program;
        TfrmImport& window = program.import();
        QVERIFY(window.LoadFile(
            program.write(QStringLiteral("list.txt"), QStringLiteral("cat\tкошка\n").toUtf8())));
        // The direction is worked out from the content of the columns when the file is loaded,
        // before anyone swaps it.
        QVERIFY(window.englishFirst());
        window.SwapClick();
        QVERIFY(!window.englishFirst());
        // The table keeps English on the left. After the swap the file's second column counts as
        // English, so the row reads the other way round.
        QCOMPARE(rowsOf(window.Pairs), QStringList{QStringLiteral("кошка|cat")});
        window.ImportClick();
        // The swap is obeyed even though it makes "cat" the Russian word: it is written in front
        // of the bar.
        QCOMPARE(program.userDictionary(), QStringLiteral("cat|кошка\r\n"));
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        const int warning = int(MsgIcon::Warning);
        // The length is given because the content has zero bytes in it. Without it the array would
        // end before the first of them and hold three bytes instead of six.
        QTest::newRow("binary")
            << "game.exe" << QByteArray("MZ\x90\0\x03\0", 6)
            << "Файл «game.exe» не похож на список слов: в нём двоичные данные, а не текст."
            << warning;
        QTest::newRow("not a word list")
            << "readme.txt" << QByteArray("Hello world.\n")
            << "В файле «readme.txt» не найдено ни одной пары «слово — перевод».\r\n"
               "Подходят текст со столбцами через табуляцию, точку с запятой или "
               "запятую, строки вида «word — перевод», словари KVTML и dictd, "
               "заметки программ карточек."
            << warning;
        QTest::newRow("other languages")
            << "de.txt" << QByteArray("Katze\tcat\n")
            << "В файле «de.txt» нет ни одной пары из английского и русского слова. "
               "В нём: латиница / латиница."
            << warning;
        // The text breaks off inside the third line, which is the line the message must name.
        QTest::newRow("cut-off KVTML")
            << "words.kvtml" << QByteArray("<kvtml>\n<e><o>cat</o>\n<t>")
            << "Файл «words.kvtml» повреждён или обрезан: XML не читается в строке 3." << warning;
        QTest::newRow("other XML") << "page.html" << QByteArray("<html></html>")
                                   << "Файл «page.html» — XML, но не словарь KVTML." << warning;
        QTest::newRow("dictd without data")
            << "eng-rus.index" << QByteArray("cat\tA\tB\n")
            << "Не найден файл «eng-rus.dict». Словарь dictd состоит из двух файлов: "
               "указателя .index и статей .dict или .dict.dz."
            << warning;
        // The index is the same as in the row above. The test recognises this row by its name and
        // adds a data file, so the name must stay in step with the comparison in badFiles.
        QTest::newRow("damaged dictd data")
            << "eng-rus.index" << QByteArray("cat\tA\tB\n")
            << "Сжатый файл словаря «eng-rus.dict.dz» повреждён." << warning;
        // Empty content means that the file is not written at all. The message then comes with the
        // error icon, unlike the warnings in the other rows.
        QTest::newRow("no such file")
            << "gone.txt" << QByteArray() << "File not found." << int(MsgIcon::Error);
    }
    void badFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(int, icon);
        Program program(Animals, {QStringLiteral("кот|cat")});
        TfrmImport& window = program.import();
        // Starts as a path with no file behind it, and it stays so for the row without content.
        QString path = program.folder.path(name);
        if (!content.isEmpty())
            path = program.write(name, content);
        // Puts a data file that cannot be unpacked next to the index, so the load gets past the
        // check for a missing file and fails on the data.
        if (QTest::currentDataTag() == QLatin1String("damaged dictd data"))
            program.write(QStringLiteral("eng-rus.dict.dz"), "\x1f\x8b\x08\0garbage");
        QVERIFY(!window.LoadFile(path));
        QCOMPARE(program.shownTexts(), QStringList{text});
        QCOMPARE(int(program.folder.dialogs.shown.front().icon), icon);
        // The caption is compared for the warnings alone, which carry the name of the import.
        if (icon == int(MsgIcon::Warning))
            QCOMPARE(program.folder.dialogs.shown.front().caption, QStringLiteral("Импорт слов"));
        // No file was loaded before, so a failed load leaves no preview and nothing to import, and
        // the user dictionary keeps its one entry.
        QVERIFY(!window.preview());
        QVERIFY(!window.ImportButton->isEnabled());
        QCOMPARE(program.userDictionary(), QStringLiteral("кот|cat\r\n"));
    }

    // The list of refused lines stops after 10,000 and says how many more.
    void manyRefusedLines()
    {
        Program program;
        // One good pair makes the file count as a word list. Without it the whole file would be
        // turned down and there would be no list of refused lines.
        QByteArray lines = QStringLiteral("cat\tкошка\n").toUtf8();
        for (int i = 0; i < 10'005; ++i)
            lines += "cat" + QByteArray::number(i) + "\t\n";
        TfrmImport& window = program.import();
        QVERIFY(window.LoadFile(program.write(QStringLiteral("list.txt"), lines)));
        const QStringList shown = window.RefusedList->toPlainText().split(u'\n');
        QCOMPARE(shown.size(), 10'001);
        QCOMPARE(shown.front(), QStringLiteral("Строка 2: cat0 /  — нет слова или перевода"));
        QCOMPARE(shown.back(), QStringLiteral("…и ещё отклонённых строк: 5"));
        QVERIFY(window.CountsLabel->text().endsWith(QStringLiteral("Отклонено строк: 10005.")));
    }

    // A bad second file leaves the first one's preview in place.
    void aBadOtherFileKeepsThePreview()
    {
        Program program;
        TfrmImport& window = program.import();
        QVERIFY(window.LoadFile(
            program.write(QStringLiteral("list.txt"), QStringLiteral("cat\tкошка\n").toUtf8())));
        program.folder.dialogs.wordLists.push_back(
            program.write(QStringLiteral("bad.txt"), "no pairs\n"));
        // Takes its file from the same queue of dialog answers as the menu item does. The failed
        // load shows one box and must change neither the file name nor the rows.
        window.OtherFileClick();
        QCOMPARE(program.shownTexts().size(), 1);
        QCOMPARE(window.FileLabel->text(), QStringLiteral("Файл: list.txt"));
        QCOMPARE(rowsOf(window.Pairs), QStringList{QStringLiteral("cat|кошка")});
    }

    void cancellingWritesNothing()
    {
        Program program(Animals, {QStringLiteral("кот|cat")});
        TfrmImport& window = program.import();
        QByteArray lines;
        for (int i = 0; i < 3000; ++i)
            lines +=
                "word" + QByteArray::number(i) + "\t" + QStringLiteral("слово").toUtf8() + "\n";
        // A timer of zero can fire only when events are let through, and that first happens inside
        // LoadFile. The cancel therefore arrives in the middle of the reading, and it must be
        // queued before the call.
        QTimer::singleShot(0, &window, &TfrmImport::CancelClick);
        // A cancelled load returns false like a failed one but shows no box. The window must also
        // be usable again afterwards: not busy, with the close button enabled and no half-made
        // preview.
        QVERIFY(!window.LoadFile(program.write(QStringLiteral("big.txt"), lines)));
        QVERIFY(program.shownTexts().isEmpty());
        QVERIFY(!window.preview());
        QVERIFY(!window.busy());
        QVERIFY(window.CloseButton->isEnabled());
        QCOMPARE(program.userDictionary(), QStringLiteral("кот|cat\r\n"));
        QCOMPARE(program.session().lstQuestion().count(), Animals.size() + 1);
    }

    // The word list changes under a running game as the add-word window
    // changes it; the countdown goes on, and a paused one stays paused.
    void importingDuringAGame_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }
    void importingDuringAGame()
    {
        QFETCH(bool, paused);
        Program program;
        TfrmMain& main = program.main();
        // The steps depend on each other: the players file is written, then loaded, then a current
        // player is set, and only then can N8Click start a game. writeCodedFile gives a true value
        // on failure, hence the negation.
        QVERIFY(!writeCodedFile(paths::PlayersFile, players::newBlock(QStringLiteral("Anna"))));
        QVERIFY(main.LoadPlayersInformation());
        program.forms->frmChoiceUser->FormShow(); // a game is played for a current player
        main.N8Click();
        QVERIFY(main.state.GameActive && main.Timer1.isActive());
        // Pausing stops Timer1 while the game stays active, so after the import the two have to be
        // checked apart.
        if (paused)
            main.N19Click();
        TfrmImport& window = program.import();
        QVERIFY(window.LoadFile(
            program.write(QStringLiteral("list.txt"), QStringLiteral("owl\tсова\n").toUtf8())));
        window.ImportClick();
        QCOMPARE(program.session().lstQuestion().count(), Animals.size() + 1);
        QVERIFY(main.state.GameActive);
        // An import that restarted the countdown would fail the paused row, and one that stopped
        // it would fail the running row.
        QCOMPARE(main.Timer1.isActive(), !paused);
    }

    // ---- "Мой словарь" ----------------------------------------------------------

    void searching_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("count");
        QTest::newRow("nothing typed: every entry")
            << QString()
            << QStringList{QStringLiteral("кот|cat"), QStringLiteral("кошка|Cat"),
                           QStringLiteral("пёс|dog"), QStringLiteral("ёж|hedgehog")}
            << QStringLiteral("Показано: 4 из 4");
        // Both entries match, and each is shown with the capitals it was stored with.
        QTest::newRow("English, case aside")
            << QStringLiteral("CAT")
            << QStringList{QStringLiteral("кот|cat"), QStringLiteral("кошка|Cat")}
            << QStringLiteral("Показано: 2 из 4");
        // "кошка" begins with the same two letters but does not contain "кот", so one row is left.
        QTest::newRow("Russian capitals")
            << QStringLiteral("КОТ") << QStringList{QStringLiteral("кот|cat")}
            << QStringLiteral("Показано: 1 из 4");
        QTest::newRow("inside a word")
            << QStringLiteral("hog") << QStringList{QStringLiteral("ёж|hedgehog")}
            << QStringLiteral("Показано: 1 из 4");
        QTest::newRow("Ё in capitals")
            << QStringLiteral("ЁЖ") << QStringList{QStringLiteral("ёж|hedgehog")}
            << QStringLiteral("Показано: 1 из 4");
        QTest::newRow("nowhere") << QStringLiteral("zebra") << QStringList()
                                 << QStringLiteral("Показано: 0 из 4");
        // The emoji cannot be written in the dictionary's encoding, so no entry can contain it. If
        // it were dropped from the search, "cat" would remain and two rows would be found.
        QTest::newRow("outside Windows-1251")
            << QStringLiteral("cat😀") << QStringList() << QStringLiteral("Показано: 0 из 4");
    }
    void searching()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        QFETCH(QString, count);
        // These are entries of the user dictionary, two of them equal to main ones. The counts "из
        // 4" refer to this list, which is the one the window opens with.
        Program program(Animals, {QStringLiteral("кот|cat"), QStringLiteral("кошка|Cat"),
                                  QStringLiteral("пёс|dog"), QStringLiteral("ёж|hedgehog")});
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        window.SearchEdit->setText(search);
        QCOMPARE(rowsOf(window.Table->model()), rows);
        QCOMPARE(window.CountLabel->text(), count);
        window.hide();
    }

    void correcting_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("after"); // the user dictionary; empty when refused
        QTest::addColumn<QString>("box");
        const QString before = QStringLiteral("кот|cat\r\nпёс|dog\r\n");
        // The blanks around the word are removed before it is stored. "dog" is in the main
        // dictionary too, yet the correction passes because the translation is the entry's own.
        QTest::newRow("a new Russian word, trimmed") << "пёс|dog"
                                                     << " собака "
                                                     << "dog"
                                                     << "кот|cat\r\nсобака|dog\r\n"
                                                     << QString();
        // Capitals are ignored when looking for repeats, so "Dog" equals "dog". The entry being
        // corrected must not count as a repeat of itself.
        QTest::newRow("its own translation with other capitals") << "пёс|dog"
                                                                 << "пёс"
                                                                 << "Dog"
                                                                 << "кот|cat\r\nпёс|Dog\r\n"
                                                                 << QString();
        // Here the same comparison finds a different entry: "CAT" equals the translation of
        // "кот|cat".
        QTest::newRow("a translation another entry has")
            << "пёс|dog"
            << "пёс"
            << "CAT" << QString() << "Введенное вами слово уже есть в словаре";
        // The main dictionary is searched as well. The Russian word is new, but "hedgehog" is
        // already translated there.
        QTest::newRow("a translation of the main dictionary")
            << "пёс|dog"
            << "ёжик"
            << "hedgehog" << QString() << "Введенное вами слово уже есть в словаре";
        // Blanks alone count as nothing typed, since the text is trimmed first.
        QTest::newRow("an empty word")
            << "пёс|dog"
            << "  "
            << "dog" << QString() << "Сначала введите слово и его перевод";
        QTest::newRow("a bar in the word")
            << "пёс|dog"
            << "пёс|собака"
            << "dog" << QString()
            << "Русское слово не может содержать знак «|»: в словаре он отделяет "
               "слово от перевода.";
        QTest::newRow("outside Windows-1251")
            << "кот|cat"
            << "кот"
            << "ĉat" << QString()
            << "Перевод «ĉat» содержит символ «ĉ», которого нет в кодировке словаря. "
               "Используйте русские и латинские буквы, цифры и знаки препинания.";
        // The expected text is given in full although nothing changes, because an empty one would
        // mean a refusal. Saving without a change is accepted silently.
        QTest::newRow("unchanged") << "кот|cat"
                                   << "кот"
                                   << "cat" << before << QString();
    }
    void correcting()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, word);
        QFETCH(QString, translation);
        QFETCH(QString, after);
        QFETCH(QString, box);
        Program program(Animals, {QStringLiteral("кот|cat"), QStringLiteral("пёс|dog")});
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        QVERIFY(chooseEntry(window, chosen));
        window.WordEdit->setText(word);
        window.TranslationEdit->setText(translation);
        window.FixClick();
        const QString before = QStringLiteral("кот|cat\r\nпёс|dog\r\n");
        // A row ends in one of two ways: the file is changed and no box appears, or the file stays
        // as it was and one box tells why.
        QCOMPARE(program.userDictionary(), after.isEmpty() ? before : after);
        QCOMPARE(program.shownTexts(), box.isEmpty() ? QStringList() : QStringList{box});
        if (!after.isEmpty()) {
            // The word list holds the change at once, and the entry stays chosen.
            const QString crLf = QStringLiteral("\r\n");
            QCOMPARE(program.session().lstQuestion().text(), Animals.join(crLf) + crLf + after);
            // The positions are those of the entries given to Program above. A correction replaces
            // the entry in place, so it keeps its number and its neighbours do not move.
            const int position = chosen == u"кот|cat" ? 0 : 1;
            QCOMPARE(window.chosenEntry(), position);
            QCOMPARE(window.shownWords().entry(position), after.split(crLf)[position]);
        }
        window.hide();
    }

    void deleting()
    {
        Program program(Animals, {QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                                  QStringLiteral("ёж|hedgehog")});
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        QVERIFY(chooseEntry(window, QStringLiteral("пёс|dog")));
        // The answer has to be set before the click, which asks its question and waits for nothing
        // else. After "No" the file must be the same to the last byte.
        program.folder.dialogs.answers = {MsgAnswer::No};
        window.DeleteClick();
        QCOMPARE(program.userDictionary(), QStringLiteral("кот|cat\r\nпёс|dog\r\nёж|hedgehog\r\n"));
        QCOMPARE(program.folder.dialogs.shown.front().text,
                 QStringLiteral("Удалить из словаря «пёс — dog»?"));
        QCOMPARE(program.folder.dialogs.shown.front().buttons, MsgButtons::YesNo);

        program.folder.dialogs.answers = {MsgAnswer::Yes};
        window.DeleteClick();
        QCOMPARE(program.userDictionary(), QStringLiteral("кот|cat\r\nёж|hedgehog\r\n"));
        QCOMPARE(program.session().lstQuestion().count(), Animals.size() + 2);
        // The dog was at position 1; with it gone the hedgehog moves up into that place and is the
        // one chosen.
        QCOMPARE(window.shownWords().entry(window.chosenEntry()), QStringLiteral("ёж|hedgehog"));
        QCOMPARE(window.CountLabel->text(), QStringLiteral("Показано: 2 из 2"));

        // The last entry gone, the one before it is chosen.
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        window.DeleteClick();
        QCOMPARE(window.shownWords().entry(window.chosenEntry()), QStringLiteral("кот|cat"));
        window.hide();
    }

    // Deleting under a search chooses the next entry found, not the next of
    // the dictionary.
    void deletingUnderASearch()
    {
        // The dog stands between the two entries that contain "кот". Moving on to the next
        // dictionary entry would choose it although the search hides it.
        Program program(Animals, {QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                                  QStringLiteral("котёнок|kitten")});
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        window.SearchEdit->setText(QStringLiteral("кот"));
        QVERIFY(chooseEntry(window, QStringLiteral("кот|cat")));
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        window.DeleteClick();
        QCOMPARE(rowsOf(window.Table->model()), QStringList{QStringLiteral("котёнок|kitten")});
        // A negative position means that nothing is chosen, so this is checked before the position
        // is used to fetch an entry.
        QVERIFY(window.chosenEntry() >= 0);
        QCOMPARE(window.shownWords().entry(window.chosenEntry()), QStringLiteral("котёнок|kitten"));
        QCOMPARE(window.WordEdit->text(), QStringLiteral("котёнок"));
        window.hide();
    }

    // A click on a row chooses its entry, whichever signal the view sends first.
    void clickingARow()
    {
        Program program(Animals, {QStringLiteral("кот|cat"), QStringLiteral("пёс|dog")});
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        // The click needs real coordinates, and the rows have their final places once the window
        // is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect second = window.Table->visualRect(window.Table->model()->index(1, 0));
        // The click goes to the viewport because visualRect gives its coordinates relative to it
        // and not to the table with its headers.
        QTest::mouseClick(window.Table->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(window.chosenEntry(), 1);
        QCOMPARE(window.WordEdit->text(), QStringLiteral("пёс"));
        QCOMPARE(window.TranslationEdit->text(), QStringLiteral("dog"));
        QVERIFY(window.FixButton->isEnabled() && window.DeleteButton->isEnabled());
        window.hide();
    }

    // main.txt stays as shipped: a correction goes to the user dictionary and
    // the old form is no longer asked.
    void correctingAMainEntry()
    {
        Program program(Animals, {QStringLiteral("кот|cat")});
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        // Changing the tab changes what shownWords() and the table hold, so the entry must be
        // chosen after this line.
        window.Tabs->setCurrentIndex(TfrmMyDictionary::MainTab);
        QCOMPARE(rowsOf(window.Table->model()), Animals);
        QVERIFY(chooseEntry(window, QStringLiteral("лиса|fox")));
        QVERIFY(window.MainTabLabel->isVisible() && !window.DeleteButton->isVisible());
        window.WordEdit->setText(QStringLiteral("лисица"));
        // The translation field still has "fox". The corrected pair is added to the user
        // dictionary, the old one is listed among the skipped entries, and the main file is left
        // untouched.
        window.FixClick();
        QCOMPARE(program.userDictionary(), QStringLiteral("кот|cat\r\nлисица|fox\r\n"));
        QCOMPARE(readCodedFile(paths::SkippedEntries).value_or(QString()),
                 QStringLiteral("лиса|fox\r\n"));
        QCOMPARE(readCodedFile(paths::MainDictionary).value_or(QString()),
                 Animals.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QVERIFY(program.shownTexts().isEmpty());
        // The old form greyed and marked, the entry still chosen.
        QCOMPARE(window.shownWords().entry(window.chosenEntry()), QStringLiteral("лиса|fox"));
        // Row 2 is the fox in Animals. The old entry keeps its place in the table and is marked
        // through its tooltip and the caption of the button.
        const QModelIndex fox = window.Table->model()->index(2, 0);
        QCOMPARE(fox.data(Qt::ToolTipRole).toString(), QStringLiteral("Не спрашивается в игре"));
        QCOMPARE(window.SkipButton->text(), QStringLiteral("Спрашивать снова"));
        // Split into whole entries, so that the checks compare complete pairs and not parts of the
        // text.
        const QStringList asked =
            program.session().askedWords().text().split(QStringLiteral("\r\n"));
        QVERIFY(!asked.contains(QStringLiteral("лиса|fox")));
        QVERIFY(asked.contains(QStringLiteral("лисица|fox")));
        window.hide();
    }

    void leavingAMainEntryOut()
    {
        Program program;
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        window.Tabs->setCurrentIndex(TfrmMyDictionary::MainTab);
        QVERIFY(chooseEntry(window, QStringLiteral("ёж|hedgehog")));
        QCOMPARE(window.SkipButton->text(), QStringLiteral("Не спрашивать"));
        // The same button works both ways. The first click takes the entry out of the asked words,
        // four down to three, and leaves the full word list alone; the second click puts it back.
        window.SkipClick();
        QCOMPARE(program.session().askedWords().count(), Animals.size() - 1);
        QCOMPARE(program.session().lstQuestion().count(),
                 Animals.size()); // the translator still finds it
        QCOMPARE(window.SkipButton->text(), QStringLiteral("Спрашивать снова"));
        window.SkipClick();
        QCOMPARE(program.session().askedWords().count(), Animals.size());
        // An empty file and no file are both accepted here, since either means that nothing is
        // skipped.
        QCOMPARE(readCodedFile(paths::SkippedEntries).value_or(QString()), QString());
        QCOMPARE(program.userDictionary(), Missing);
        window.hide();
    }

    // Several entries chosen together go with one question.
    void deletingSeveralEntries()
    {
        Program program(Animals, {QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                                  QStringLiteral("ёж|hedgehog"), QStringLiteral("сова|owl")});
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        // The positions are not all next to each other, so a deletion that took a continuous range
        // would also remove the dog at position 1.
        window.selectEntries({0, 2, 3});
        QCOMPARE(window.chosenEntries(), (std::vector<qsizetype>{0, 2, 3}));
        // Correcting works on a single entry and is disabled for three, while deleting takes any
        // number of them.
        QVERIFY(window.DeleteButton->isEnabled() && !window.FixButton->isEnabled());
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        window.DeleteClick();
        QCOMPARE(program.shownTexts(),
                 QStringList{QStringLiteral("Удалить из словаря выбранные слова (3)?")});
        QCOMPARE(program.userDictionary(), QStringLiteral("пёс|dog\r\n"));
        QCOMPARE(program.session().lstQuestion().count(), Animals.size() + 1);
        window.hide();
    }

    // An import taken back removes exactly what it added, after one question.
    void undoingTheLastImport()
    {
        Program program(Animals, {QStringLiteral("кот|cat")});
        TfrmImport& importer = program.import();
        QVERIFY(importer.LoadFile(program.write(
            QStringLiteral("list.txt"), QStringLiteral("owl\tсова\nbee\tпчела\n").toUtf8())));
        importer.ImportClick();
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        QVERIFY(chooseEntry(window, QStringLiteral("сова|owl")));
        window.WordEdit->setText(QStringLiteral("сова полярная"));
        window.FixClick(); // changed since: no longer the import's
        QVERIFY(window.UndoImportButton->isEnabled());
        // Forgets the box that reported the import, so the list compared below starts with the
        // first question about undoing.
        program.folder.dialogs.shown.clear();
        program.folder.dialogs.answers = {MsgAnswer::No};
        window.UndoImportClick();
        QCOMPARE(program.userDictionary(),
                 QStringLiteral("кот|cat\r\nсова полярная|owl\r\nпчела|bee\r\n"));
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        window.UndoImportClick();
        // The question gives the size of the import, 2, and the last box gives what was removed,
        // 1. The corrected owl no longer equals the imported line and stays, so only the bee goes.
        QCOMPARE(
            program.shownTexts(),
            (QStringList{QStringLiteral("Убрать из вашего словаря слова, добавленные последним "
                                        "импортом (2)?"),
                         QStringLiteral("Убрать из вашего словаря слова, добавленные последним "
                                        "импортом (2)?"),
                         QStringLiteral("Из вашего словаря убрано слов: 1.")}));
        QCOMPARE(program.userDictionary(), QStringLiteral("кот|cat\r\nсова полярная|owl\r\n"));
        QCOMPARE(program.session().lstQuestion().count(), Animals.size() + 2);
        // The import can be taken back once; afterwards there is nothing left to undo.
        QVERIFY(!window.UndoImportButton->isEnabled());
        window.hide();
    }

    void withoutAUserDictionary()
    {
        Program program;
        TfrmMyDictionary& window = program.myDictionary();
        window.show();
        QCOMPARE(window.Table->model()->rowCount(), 0);
        QCOMPARE(window.CountLabel->text(), QStringLiteral("Показано: 0 из 0"));
        QVERIFY(!window.FixButton->isEnabled());
        window.hide();
    }

    // ---- "Экспорт словаря…" -------------------------------------------------------

    void exporting_data()
    {
        QTest::addColumn<bool>("both");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("my dictionary")
            << false << "Мой словарь.txt" << QStringList{QStringLiteral("кот|cat")};
        // With both dictionaries the main entries come first and the user's after them, the order
        // in which they are read back below.
        QTest::newRow("both dictionaries")
            << true << "Словари Wordmill.txt" << Animals + QStringList{QStringLiteral("кот|cat")};
    }
    void exporting()
    {
        QFETCH(bool, both);
        QFETCH(QString, suggested);
        QFETCH(QStringList, entries);
        Program program(Animals, {QStringLiteral("кот|cat")});
        TfrmExport& window = program.exporter();
        window.show();
        // The numbers come from the dictionaries under test: one user entry, and four main entries
        // with it make five.
        QCOMPARE(window.UserRadio->text(), QStringLiteral("Мой словарь — слов: 1"));
        QCOMPARE(window.BothRadio->text(), QStringLiteral("Оба словаря — слов: 5"));
        (both ? window.BothRadio : window.UserRadio)->setChecked(true);
        const QString path = program.folder.path(QStringLiteral("export.txt"));
        program.folder.dialogs.filesToSave = {path};
        window.SaveClick();
        QCOMPARE(program.folder.dialogs.suggestedFileNames, QStringList{suggested});
        QCOMPARE(program.shownTexts(),
                 QStringList{QStringLiteral("Словарь сохранён в файл «%1». Слов: %2.")
                                 .arg(path)
                                 .arg(entries.size())});
        QVERIFY(!window.isVisible());

        // What spreadsheets get, and what the import reads back.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The text is in two pieces because a hexadecimal escape takes in every hex digit that
        // follows, and the E of "English" would become part of "\xBF". The three bytes are the
        // UTF-8 mark by which spreadsheets recognise the encoding.
        QVERIFY(file.readAll().startsWith("\xEF\xBB\xBF"
                                          "English\tRussian\r\n"));
        const auto read = wordimport::readWordFile(path, {});
        QVERIFY(read);
        // The preview is made against an empty word list, so no pair is set aside as already
        // present and everything exported must come back as new.
        const auto preview =
            wordimport::previewImport(*read, wordimport::firstIsEnglish(*read), WordList(), {});
        QVERIFY(preview);
        QStringList back;
        for (const Entry& entry : preview->fresh)
            back << entry.text();
        // The file has English first and a header line. Getting the same entries in the same order
        // shows that the import finds the direction and skips the header.
        QCOMPARE(back, entries);
    }

    void exportCancelled()
    {
        Program program(Animals, {QStringLiteral("кот|cat")});
        TfrmExport& window = program.exporter();
        window.show();
        // No file name was queued, so the save dialog counts as cancelled. The window stays open
        // for another try and reports nothing.
        window.SaveClick();
        QVERIFY(window.isVisible());
        QVERIFY(program.shownTexts().isEmpty());
        window.hide();
    }
};

// Makes the application object and runs the slots. The moc include below is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWordListWindows)
#include "tst_wordlistwindows.moc"
