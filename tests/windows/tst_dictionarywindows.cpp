// The dictionary tools as the player meets them: the add-word window, the
// mini translator and the menu command that opens it, driven through the real
// windows.

#include "support/program.h"

#include "Unit1.h"
#include "Unit4.h"
#include "Unit7.h"
#include "support/wordlists.h"
#include "text/error.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/dictionarytools.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace wm;
using namespace wm::test;

namespace {

// Each dictionary entry ends with this pair, the last one too, so the expected file texts below
// are built as joined entries plus one more CrLf.
const QString CrLf = QStringLiteral("\r\n");
// The default main dictionary. An entry is the Russian word, a bar and the translation. Expected
// lists are built by appending to this one, so its order matters, and the "dog" entry is what the
// duplicate rows in addingWords_data play against.
const QStringList Animals{QStringLiteral("пёс|dog"), QStringLiteral("ёж|hedgehog"),
                          QStringLiteral("лиса|fox"), QStringLiteral("мышь|mouse")};
// Entries for the look-up tests: two translations begin with "cat", "two cats" holds it only
// further in, and one Russian side begins with a digit. A look-up that matched inside a word would
// therefore show an extra line.
const QStringList Cats{QStringLiteral("кот|cat"), QStringLiteral("каталог|catalog"),
                       QStringLiteral("2 кота|two cats"), QStringLiteral("пёс|dog")};
// One text serves both refusals, the missing word and the missing translation.
const QString EnterBoth = QStringLiteral("Сначала введите слово и его перевод");

// Reads the items from the top row down, so a comparison checks the order of the lines as well as
// their text. A list without rows gives an empty QStringList.
QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// The main window and its helpers over the given dictionaries; an empty list
// leaves that dictionary file out. The boxes of the start-up are forgotten.
ProgramOptions watchingTheCountdown(ProgramOptions options)
{
    // Set on a copy before the program is built, because the base class takes its options in the
    // constructor. theTranslatorMenuCommand later reads timerRunningDuringBox from the dialogs.
    options.watchCountdownDuringBoxes = true;
    return options;
}

// Adds no data of its own to ProgramUnderTest, only shortcuts to the two windows and to the user
// dictionary. Tests create it as a local variable, so one data row never sees the words another
// row added.
struct Program : test::ProgramUnderTest {
    // Without arguments there are four main entries and no user dictionary, so userDictionary()
    // gives nullopt until an addition succeeds.
    explicit Program(const QStringList& mainEntries = Animals, const QStringList& userEntries = {})
        : test::ProgramUnderTest(watchingTheCountdown(dictionariesOnly(mainEntries, userEntries)))
    {
    }
    TfrmAddWord& addWord() { return *forms->frmAddWord; }
    TfrmTranslate& translator() { return *forms->frmTranslate; }
    // Gives the decoded text of the file on disk, not the list in memory, so a test can check the
    // two separately. A missing file and a failed read both come back as nullopt.
    std::optional<QString> userDictionary() const
    {
        if (!QFile::exists(paths::UserDictionary))
            return std::nullopt;
        auto text = readCodedFile(paths::UserDictionary);
        return text ? std::optional<QString>(*text) : std::nullopt;
    }
    // Types into the add-word window as a user would, then clicks Добавить.
    void add(const QString& word, const QString& translation)
    {
        // The texts go in through setText exactly as given, blanks and line breaks included; any
        // trimming or refusal is left to the window. The click comes last and does nothing while
        // Button1 is disabled, so a caller passing an empty word or translation must have enabled
        // the button beforehand.
        addWord().show();
        addWord().Edit1->setText(word);
        addWord().Edit2->setText(translation);
        addWord().Button1->click();
    }
};

} // namespace

// Qt Test runs each slot once per row of the _data slot with the same name. A QFETCH variable must
// match its column in both name and type, so a renamed column has to be changed in both places.
class TestDictionaryTools : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The first character alone decides: A to Z and a to z give EN, and anything else falls back
    // to RU, be it a digit, a sign or a Cyrillic letter.
    void languages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::newRow("capital A") << QStringLiteral("Apple") << QStringLiteral("EN");
        QTest::newRow("small z") << QStringLiteral("zebra") << QStringLiteral("EN");
        QTest::newRow("Cyrillic") << QStringLiteral("ёж") << QStringLiteral("RU");
        QTest::newRow("digit") << QStringLiteral("7up") << QStringLiteral("RU");
        // The next four rows sit one code outside the two letter ranges: @ is 0x40 before A at
        // 0x41, [ is 0x5B after Z at 0x5A, ` is 0x60 before a at 0x61, and { is 0x7B after z at
        // 0x7A. The Latin x that follows must not change the answer.
        QTest::newRow("@ before A") << QStringLiteral("@x") << QStringLiteral("RU");
        QTest::newRow("[ after Z") << QStringLiteral("[x") << QStringLiteral("RU");
        QTest::newRow("` before a") << QStringLiteral("`x") << QStringLiteral("RU");
        QTest::newRow("{ after z") << QStringLiteral("{x") << QStringLiteral("RU");
        // é is a Latin letter but lies outside a to z. A general "is it a letter" test would
        // wrongly let it through as EN.
        QTest::newRow("accented Latin") << QStringLiteral("élan") << QStringLiteral("RU");
    }
    void languages()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        Program program;
        // GetLanguage takes no argument and reads the edit, so the text has to be in place first.
        // The window need not be shown for this.
        program.translator().Edit1->setText(text);
        QCOMPARE(program.translator().GetLanguage(), language);
    }

    // ---- the add-word window -----------------------------------------------

    void windowsAsDesigned_data()
    {
        QTest::addColumn<bool>("translator");
        QTest::addColumn<QString>("control"); // empty: the window itself
        QTest::addColumn<QRect>("place");     // an empty size: only the position counts
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        // Rows for a window itself compare only the size and the title; the position 0, 0 and the
        // hint are not looked at.
        QTest::newRow("add word") << false << QString() << QRect(0, 0, 391, 74)
                                  << QStringLiteral("Добавление слова в словарь") << QString();
        // Labels carry a size of 0 by 0, which switches the size check off, so only their top left
        // corner and text are compared.
        QTest::newRow("add word Label1") << false << QStringLiteral("Label1") << QRect(8, 8, 0, 0)
                                         << QStringLiteral("Введите русское слово") << QString();
        QTest::newRow("add word Edit1")
            << false << QStringLiteral("Edit1") << QRect(136, 6, 153, 21) << QString() << QString();
        QTest::newRow("add word Label2") << false << QStringLiteral("Label2") << QRect(8, 32, 0, 0)
                                         << QStringLiteral("Введите перевод слова") << QString();
        QTest::newRow("add word Edit2") << false << QStringLiteral("Edit2")
                                        << QRect(136, 32, 153, 21) << QString() << QString();
        QTest::newRow("add word Button1")
            << false << QStringLiteral("Button1") << QRect(296, 4, 89, 25)
            << QStringLiteral("Добавить") << QString();
        QTest::newRow("add word Button2")
            << false << QStringLiteral("Button2") << QRect(296, 33, 89, 25)
            << QStringLiteral("Закрыть") << QString();
        // This is the text before the window is first shown. Once shown it reads "во всех
        // словарях" with a number, as addingWords checks.
        QTest::newRow("add word Label4") << false << QStringLiteral("Label4") << QRect(8, 56, 0, 0)
                                         << QStringLiteral("Общее количество слов: ") << QString();
        QTest::newRow("translator") << true << QString() << QRect(0, 0, 365, 204)
                                    << QStringLiteral("Мини-переводчик") << QString();
        QTest::newRow("translator Edit1")
            << true << QStringLiteral("Edit1") << QRect(6, 6, 273, 21) << QString()
            << QStringLiteral("Введите сюда слово для перевода на русском или английском языке");
        QTest::newRow("translator ListBox1")
            << true << QStringLiteral("ListBox1") << QRect(6, 33, 353, 134) << QString()
            << QStringLiteral("10 наиболее подходящих вариантов перевода слова");
        QTest::newRow("translator Button1")
            << true << QStringLiteral("Button1") << QRect(284, 4, 74, 25)
            << QStringLiteral("Закрыть") << QString();
    }
    void windowsAsDesigned()
    {
        QFETCH(bool, translator);
        QFETCH(QString, control);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        Program program;
        // The two windows are of different classes, so one side is cast to give the conditional
        // expression a common type, QWidget*.
        QWidget* window =
            translator ? static_cast<QWidget*>(&program.translator()) : &program.addWord();
        // Controls are found by object name, which makes these names part of what the test holds
        // fixed. An unknown name gives null and stops at the QVERIFY below, before the pointer is
        // used.
        QWidget* widget = control.isEmpty() ? window : window->findChild<QWidget*>(control);
        QVERIFY(widget);
        if (control.isEmpty()) {
            QCOMPARE(widget->size(), place.size());
            QCOMPARE(widget->windowTitle(), text);
            return;
        }
        QCOMPARE(widget->pos(), place.topLeft());
        if (!place.size().isEmpty())
            QCOMPARE(widget->size(), place.size());
        // The casts give null for other classes, so the text is compared for labels and buttons
        // only. The text column of an edit or a list is left empty and not read.
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            // In a dialog Qt passes Enter in an edit on to a default or autoDefault button. With
            // both off, Enter in an edit cannot press Добавить, which keysInTheAddWordWindow
            // relies on.
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
        QCOMPARE(widget->toolTip(), hint);
        // Only the translator's edit and list have this background. Searching for the colour as a
        // part of the style sheet leaves room for other rules beside it.
        if (translator && control != QLatin1String("Button1"))
            QVERIFY(widget->styleSheet().contains(QLatin1String("rgb(216, 228, 248)")));
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("translator");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("add word") << false
                                  << QStringList{QStringLiteral("Edit1"), QStringLiteral("Edit2"),
                                                 QStringLiteral("Button1"),
                                                 QStringLiteral("Button2")};
        QTest::newRow("translator")
            << true
            << QStringList{QStringLiteral("Edit1"), QStringLiteral("ListBox1"),
                           QStringLiteral("Button1")};
    }
    void tabOrder()
    {
        QFETCH(bool, translator);
        QFETCH(QStringList, order);
        Program program;
        QWidget* window =
            translator ? static_cast<QWidget*>(&program.translator()) : &program.addWord();
        // Добавить starts out disabled in a fresh window; it is switched on directly here, with
        // both edits left empty.
        program.addWord().Button1->setEnabled(true);
        // The focus chain from the first control once round, its named stops kept.
        QStringList visited;
        QWidget* first = window->findChild<QWidget*>(order.front());
        QWidget* widget = first;
        // The focus chain is a ring, so the walk ends when it is back at the first control. The
        // condition stands at the end of the loop because at the start widget and first are equal
        // and nothing would be visited.
        do {
            // Labels drop out by their focus policy, and widgets the row does not name, such as
            // the inner parts of the list, drop out by name. What remains is the order of the
            // named stops relative to each other.
            if ((widget->focusPolicy() & Qt::TabFocus) && order.contains(widget->objectName()))
                visited << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != first);
        QCOMPARE(visited, order);
    }

    // The button needs text other than blanks in both edits, whichever is filled last. Once
    // enabled, it stays so even when both edits are emptied, as the last row shows.
    void theAddButtonIsEnabled_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("wordLast");
        QTest::addColumn<bool>("clearedAfter");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("fresh window") << QString() << QString() << false << false << false;
        QTest::newRow("word only") << QStringLiteral("кот") << QString() << false << false << false;
        QTest::newRow("translation only")
            << QString() << QStringLiteral("cat") << true << false << false;
        QTest::newRow("blanks for the translation")
            << QStringLiteral("кот") << QStringLiteral(" \t ") << false << false << false;
        QTest::newRow("both, translation last")
            << QStringLiteral("кот") << QStringLiteral("cat") << false << false << true;
        QTest::newRow("both, word last")
            << QStringLiteral("кот") << QStringLiteral("cat") << true << false << true;
        QTest::newRow("both, then cleared")
            << QStringLiteral("кот") << QStringLiteral("cat") << false << true << true;
    }
    void theAddButtonIsEnabled()
    {
        QFETCH(QString, word);
        QFETCH(QString, translation);
        QFETCH(bool, wordLast);
        QFETCH(bool, clearedAfter);
        QFETCH(bool, enabled);
        Program program;
        TfrmAddWord& window = program.addWord();
        // The order of the two calls is the point of this branch: a window that reacted to changes
        // in only one of the edits would fail one of the two "both" rows.
        if (wordLast) {
            window.Edit2->setText(translation);
            window.Edit1->setText(word);
        } else {
            window.Edit1->setText(word);
            window.Edit2->setText(translation);
        }
        if (clearedAfter) {
            window.Edit1->clear();
            window.Edit2->clear();
        }
        QCOMPARE(window.Button1->isEnabled(), enabled);
    }

    void addingWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("added"); // the new entry; empty when refused
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        // The icon column holds plain ints, so the enum needs no registration as a meta type. Rows
        // that expect no box also pass none, but there the value is not read.
        const int none = int(MsgIcon::None);
        const int warning = int(MsgIcon::Warning);
        const QString refusal = QStringLiteral("Добавление слова в словарь");
        QTest::newRow("blanks around are dropped")
            << QStringLiteral(" кот ") << QStringLiteral(" cat") << QStringLiteral("кот|cat")
            << QString() << QString() << none;
        // "do" is only the beginning of "dog", so it counts as new: the whole translation is
        // compared, not its start.
        QTest::newRow("do beside dog")
            << QStringLiteral("делать") << QStringLiteral("do") << QStringLiteral("делать|do")
            << QString() << QString() << none;
        // A Russian word may appear twice as long as the translation differs; both пёс|dog and
        // пёс|hound then stand in the list.
        QTest::newRow("same Russian word, new translation")
            << QStringLiteral("пёс") << QStringLiteral("hound") << QStringLiteral("пёс|hound")
            << QString() << QString() << none;
        // The bar also separates the two halves of an entry, yet it is neither refused nor
        // escaped, so this entry ends up with two bars.
        QTest::newRow("a bar is stored as typed")
            << QStringLiteral("кот|кошка") << QStringLiteral("cat")
            << QStringLiteral("кот|кошка|cat") << QString() << QString() << none;
        // A repeated translation is refused without regard to case, even though собака itself is
        // not in the list yet.
        QTest::newRow("Dog beside dog")
            << QStringLiteral("собака") << QStringLiteral("Dog") << QString()
            << QStringLiteral("Введенное вами слово уже есть в словаре")
            << QStringLiteral("Введите другое слово") << warning;
        QTest::newRow("no word") << QStringLiteral("  ") << QStringLiteral("cat") << QString()
                                 << EnterBoth << QStringLiteral("Wordmill") << none;
        QTest::newRow("no translation") << QStringLiteral("кот") << QString() << QString()
                                        << EnterBoth << QStringLiteral("Wordmill") << none;
        // The emoji takes two UTF-16 units in a QString. The message has to show the pair as one
        // symbol, not half of it.
        QTest::newRow("word outside Windows-1251")
            << QStringLiteral("кот😀") << QStringLiteral("cat") << QString()
            << QStringLiteral("Слово «кот😀» содержит символ «😀», которого нет в кодировке словаря. "
                              "Используйте русские и латинские буквы, цифры и знаки препинания.")
            << refusal << warning;
        QTest::newRow("translation outside Windows-1251")
            << QStringLiteral("кот") << QStringLiteral("ĉat") << QString()
            << QStringLiteral(
                   "Перевод «ĉat» содержит символ «ĉ», которого нет в кодировке словаря. "
                   "Используйте русские и латинские буквы, цифры и знаки препинания.")
            << refusal << warning;
        // Unlike the two rows above, this message does not quote the text, which would carry the
        // line break into the box.
        QTest::newRow("pasted line break")
            << QStringLiteral("кот") << QStringLiteral("cat\r\ndog") << QString()
            << QStringLiteral(
                   "Перевод содержит перевод строки или другой управляющий символ, который нельзя "
                   "записать в словарь. Введите его в одну строку.")
            << refusal << warning;
        // The escape ends after 1f because the Cyrillic letter that follows is not a hex digit, so
        // the word holds the single control character U+001F.
        QTest::newRow("control character that codes to a line end")
            << QStringLiteral("к\x1fот") << QStringLiteral("cat") << QString()
            << QStringLiteral(
                   "Слово содержит перевод строки или другой управляющий символ, который нельзя "
                   "записать в словарь. Введите его в одну строку.")
            << refusal << warning;
    }
    void addingWords()
    {
        QFETCH(QString, word);
        QFETCH(QString, translation);
        QFETCH(QString, added);
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        Program program;
        TfrmAddWord& window = program.addWord();
        window.show();
        // Both edits filled once enable the button for good.
        window.Edit1->setText(QStringLiteral("x"));
        window.Edit2->setText(QStringLiteral("x"));
        // For the rows with a missing word or translation the click would do nothing without the
        // filling above, and the box they expect would not appear.
        program.add(word, translation);

        const auto& shown = program.folder.dialogs.shown;
        if (box.isEmpty()) {
            QVERIFY(shown.empty());
        } else {
            // A failed QCOMPARE leaves the function, so front() is not reached on an empty list.
            QCOMPARE(shown.size(), 1u);
            QCOMPARE(shown.front().text, box);
            QCOMPARE(shown.front().caption, caption);
            QCOMPARE(int(shown.front().icon), icon);
            QCOMPARE(shown.front().buttons, MsgButtons::Ok);
        }
        // An accepted entry goes to the end of the list and a refused one leaves it as it was:
        // five entries or four.
        const QStringList entries = added.isEmpty() ? Animals : Animals + QStringList{added};
        QCOMPARE(entriesOf(program.session().lstQuestion()), entries);
        // A refusal must not even create the file, hence nullopt and not an empty text. For the
        // first row the file holds кот|cat and a line end, nothing else.
        QCOMPARE(program.userDictionary(),
                 added.isEmpty() ? std::nullopt : std::optional<QString>(added + CrLf));
        QCOMPARE(window.Label4->text(),
                 QStringLiteral("Общее количество слов во всех словарях: %1").arg(entries.size()));
        // After a success the button goes off, so a second click cannot add the same pair; after a
        // refusal it stays on for another try. The edits keep what was typed in both cases,
        // including the blanks that were dropped from the stored entry.
        QCOMPARE(window.Button1->isEnabled(), added.isEmpty());
        QCOMPARE(window.Edit1->text(), word);
        QCOMPARE(window.Edit2->text(), translation);
    }

    // Covers the four combinations of having or lacking a main and a user dictionary.
    void theUserDictionaryGrows_data()
    {
        QTest::addColumn<QStringList>("mainEntries");
        QTest::addColumn<QStringList>("userEntries");
        const QStringList whale{QStringLiteral("кит|whale")};
        QTest::newRow("the first addition creates it") << Animals << QStringList{};
        QTest::newRow("it grows") << Animals << whale;
        QTest::newRow("no main dictionary") << QStringList{} << whale;
        QTest::newRow("no dictionary at all") << QStringList{} << QStringList{};
    }
    void theUserDictionaryGrows()
    {
        QFETCH(QStringList, mainEntries);
        QFETCH(QStringList, userEntries);
        Program program(mainEntries, userEntries);
        const QString newEntry = QStringLiteral("слон|elephant");
        program.add(QStringLiteral("слон"), QStringLiteral("elephant"));
        QVERIFY(program.folder.dialogs.shown.empty());
        const QStringList stored = userEntries + QStringList{newEntry};
        // Only the user's entries go to this file. In the row "it grows" it holds кит|whale and
        // then слон|elephant, each with its line end, so the old entry is neither lost nor joined
        // to the new one.
        QCOMPARE(program.userDictionary(), std::optional<QString>(stored.join(CrLf) + CrLf));
        // In memory the main entries come first, then the user's, then the new one. The number in
        // Label4 covers them together: 4 + 2 = 6 in "it grows", and 0 + 1 = 1 with no dictionary
        // at all.
        QCOMPARE(entriesOf(program.session().lstQuestion()), mainEntries + stored);
        QCOMPARE(program.addWord().Label4->text(),
                 QStringLiteral("Общее количество слов во всех словарях: %1")
                     .arg(mainEntries.size() + stored.size()));
    }

    void aFailedWriteLeavesTheListAlone()
    {
        Program program;
        // The folder goes only after the program has started, so the four entries are already
        // loaded and just the write can fail.
        QVERIFY(QDir(program.folder.path(paths::DictionaryFolderName)).removeRecursively());
        program.add(QStringLiteral("кит"), QStringLiteral("whale"));
        // The test makes the same kind of write itself to learn the error message for this path,
        // which spares it from spelling out a system text. The QVERIFY makes sure that there is an
        // error before its message is read.
        const auto failure = appendCodedPiece(paths::UserDictionary, QStringLiteral("x"));
        QVERIFY(failure);
        QCOMPARE(program.folder.dialogs.shown.size(), 1u);
        QCOMPARE(program.folder.dialogs.shown.front().text, standardReportText(failure->message));
        QCOMPARE(program.folder.dialogs.shown.front().icon, MsgIcon::Error);
        // The word must not be in the list when it did not reach the file, or the two would
        // disagree. The button stays on so that the user can try again.
        QCOMPARE(entriesOf(program.session().lstQuestion()), Animals);
        QVERIFY(program.addWord().Button1->isEnabled());
    }

    void keysInTheAddWordWindow_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<bool>("added");
        QTest::newRow("Enter in an edit adds nothing")
            << "Edit2" << int(Qt::Key_Return) << true << false;
        // A dialog normally closes on Escape; this window is expected to stay open, while the
        // translator does close (closingTheTranslator).
        QTest::newRow("Escape keeps it open") << "Edit2" << int(Qt::Key_Escape) << true << false;
        QTest::newRow("Enter on Добавить adds") << "Button1" << int(Qt::Key_Return) << true << true;
        QTest::newRow("Enter on Закрыть closes")
            << "Button2" << int(Qt::Key_Return) << false << false;
    }
    void keysInTheAddWordWindow()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, stillOpen);
        QFETCH(bool, added);
        Program program;
        TfrmAddWord& window = program.addWord();
        window.show();
        window.Edit1->setText(QStringLiteral("кит"));
        window.Edit2->setText(QStringLiteral("whale"));
        QWidget* focused = window.findChild<QWidget*>(focus);
        // The same key gives different results depending on the control it reaches, so the focus
        // is set and the key is sent to that very widget.
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key));
        QCOMPARE(window.isVisible(), stillOpen);
        // The addition is checked twice, by the file on disk and by the number of entries in
        // memory, 5 after an addition and 4 otherwise.
        QCOMPARE(QFile::exists(paths::UserDictionary), added);
        QCOMPARE(program.session().lstQuestion().count(), Animals.size() + (added ? 1 : 0));
    }

    // Closing the window leaves the countdown running exactly when a game is active, no matter
    // whether it ran before or how the window was closed. A paused game therefore goes on after
    // closing.
    void theCountdownAfterClosing_data()
    {
        QTest::addColumn<bool>("inGame");
        QTest::addColumn<bool>("runningBefore");
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("outside a game, Закрыть") << false << false << QStringLiteral("Закрыть");
        QTest::newRow("paused game, Закрыть") << true << false << QStringLiteral("Закрыть");
        QTest::newRow("paused game, close box") << true << false << QStringLiteral("close box");
        QTest::newRow("running game, close box") << true << true << QStringLiteral("close box");
        QTest::newRow("outside a game, from the menu") << false << false << QStringLiteral("menu");
        QTest::newRow("paused game, from the menu") << true << false << QStringLiteral("menu");
    }
    void theCountdownAfterClosing()
    {
        QFETCH(bool, inGame);
        QFETCH(bool, runningBefore);
        QFETCH(QString, closedBy);
        Program program;
        TfrmMain& main = program.main();
        // The state is written directly instead of playing a game. As the timer is started
        // separately, an active game with a stopped timer stands for the paused one.
        main.state.GameActive = inGame;
        main.state.GameTimePoz = main.state.GameTime;
        if (runningBefore)
            main.Timer1.start();
        TfrmAddWord& window = program.addWord();
        if (closedBy == QLatin1String("menu")) {
            // Must be set up before the trigger, because the command opens the window modally and
            // returns only once it is closed; set up afterwards, it would come too late. What it
            // closed is then compared with the add-word window.
            const auto watch = closeNextModal();
            main.N12->trigger();
            QCOMPARE(static_cast<QWidget*>(*watch), static_cast<QWidget*>(&window));
        } else {
            window.show();
            if (closedBy == QLatin1String("Закрыть"))
                window.Button2->click();
            else
                window.close();
        }
        QVERIFY(!window.isVisible());
        QCOMPARE(main.Timer1.isActive(), inGame);
    }

    // ---- the mini translator -------------------------------------------------

    void typingIntoTheTranslator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("pastedAtStart");
        QTest::addColumn<bool>("clearedAfter");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QStringList>("lines");
        // The side that was typed comes first in a line: translation, then Russian word for
        // English input, and the reverse for Russian input. Both entries begin with "cat".
        const QStringList cats{QStringLiteral("cat  -  кот"),
                               QStringLiteral("catalog  -  каталог")};
        // Leading blanks never stay in the edit. The key still counts as one look-up, and the
        // removal itself must not cause a second.
        QTest::newRow("a blank typed first is removed at once")
            << QStringLiteral(" ") << QString() << false << false << QString() << 0
            << QStringList{};
        QTest::newRow("a blank typed first, then a word")
            << QStringLiteral(" cat") << QString() << false << false << QStringLiteral("cat") << 3
            << cats;
        // The cursor has to move back by the blanks removed: it stands at 6 after the insertion
        // and at 3 once three blanks are gone.
        QTest::newRow("pasted with leading blanks")
            << QString() << QStringLiteral("   cat") << false << false << QStringLiteral("cat") << 3
            << cats;
        // Here the blanks go in before the word with the cursor at 0. It moves to 2 and has to
        // return to 0, not jump to the end.
        QTest::newRow("blanks pasted before a word")
            << QStringLiteral("cat") << QStringLiteral("  ") << true << false
            << QStringLiteral("cat") << 0 << cats;
        QTest::newRow("a tab and a line break pasted first")
            << QString() << QStringLiteral("\t\r\nca") << false << false << QStringLiteral("ca")
            << 2 << cats;
        // Only кот is found: каталог differs in its second letter, and "2 кота" has the letters
        // only after its start.
        QTest::newRow("Russian pasted")
            << QString() << QStringLiteral(" кот") << false << false << QStringLiteral("кот") << 3
            << QStringList{QStringLiteral("кот  -  cat")};
        // The blanks stay in the edit, since the user may be about to type another word, but the
        // search is made for "cat" alone.
        QTest::newRow("trailing blanks stay and do not count")
            << QStringLiteral("cat  ") << QString() << false << false << QStringLiteral("cat  ")
            << 5 << cats;
        QTest::newRow("a digit first looks among Russian words")
            << QStringLiteral("2") << QString() << false << false << QStringLiteral("2") << 1
            << QStringList{QStringLiteral("2 кота  -  two cats")};
        // The look-up minds the case, so "Cat" does not find "cat", whereas the duplicate check of
        // the add-word window ignores it. The message takes the place of a result as the only
        // line.
        QTest::newRow("not found")
            << QStringLiteral("Cat") << QString() << false << false << QStringLiteral("Cat") << 3
            << QStringList{QStringLiteral("Перевод слова не найден")};
        // An empty edit leaves the list empty; the "not found" line is not shown for it.
        QTest::newRow("clearing empties the list") << QStringLiteral("cat") << QString() << false
                                                   << true << QString() << 0 << QStringList{};
    }
    void typingIntoTheTranslator()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(bool, pastedAtStart);
        QFETCH(bool, clearedAfter);
        QFETCH(QString, edit);
        QFETCH(int, cursor);
        QFETCH(QStringList, lines);
        Program program(Cats);
        TfrmTranslate& window = program.translator();
        window.show();
        // Each lookup empties the list first: count the emptyings.
        int lookups = 0;
        // Clearing a QListWidget resets its model, which makes the signal a counter of look-ups.
        // It is connected after show(), so a reset caused by opening the window is not counted.
        connect(window.ListBox1->model(), &QAbstractItemModel::modelReset, this,
                [&] { ++lookups; });
        QTest::keyClicks(window.Edit1, typed);
        if (!pasted.isEmpty()) {
            if (pastedAtStart)
                window.Edit1->setCursorPosition(0);
            // insert() puts the whole text in at the cursor as one change, as pasting does, while
            // keyClicks above sends one key per character.
            window.Edit1->insert(pasted);
        }
        if (clearedAfter)
            window.Edit1->clear();
        QCOMPARE(window.Edit1->text(), edit);
        QCOMPARE(window.Edit1->cursorPosition(), cursor);
        QCOMPARE(linesOf(window.ListBox1), lines);
        // One look-up per key, one for the paste and one for the clearing. Typing "cat" and
        // pasting two blanks makes 3 + 1 = 4; a further look-up set off by removing the blanks
        // would break the sum.
        QCOMPARE(lookups, typed.size() + (pasted.isEmpty() ? 0 : 1) + (clearedAfter ? 1 : 0));
    }

    void reopeningKeepsTheLastLookUp()
    {
        Program program(Cats);
        TfrmTranslate& window = program.translator();
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Мини-переводчик на 4 слова"));
        QTest::keyClicks(window.Edit1, QStringLiteral("cat"));
        window.Button1->click();
        QVERIFY(!window.isVisible());
        // The word goes straight into the session's list while the window is hidden. "catty" also
        // begins with "cat", so a fresh look-up would show a third line.
        program.session().lstQuestion().append(QStringLiteral("кошечка|catty"));
        window.show();
        // The title is made anew on each showing, and the Russian noun follows the number: 4
        // слова, but 5 слов.
        QCOMPARE(window.windowTitle(), QStringLiteral("Мини-переводчик на 5 слов"));
        QCOMPARE(window.Edit1->text(), QStringLiteral("cat"));
        // The old two lines show that reopening did not search again. The extra parentheses keep
        // the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(linesOf(window.ListBox1), (QStringList{QStringLiteral("cat  -  кот"),
                                                        QStringLiteral("catalog  -  каталог")}));
    }

    void closingTheTranslator_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Закрыть") << false;
        QTest::newRow("Escape") << true;
    }
    void closingTheTranslator()
    {
        QFETCH(bool, escape);
        Program program(Cats);
        TfrmTranslate& window = program.translator();
        window.show();
        // The key is sent to the edit, where the focus would be while typing, so it has to get
        // from there to the window.
        if (escape)
            QTest::keyClick(window.Edit1, Qt::Key_Escape);
        else
            window.Button1->click();
        QVERIFY(!window.isVisible());
    }

    void theTranslatorMenuCommand_data()
    {
        QTest::addColumn<bool>("inGame");
        QTest::addColumn<bool>("runningBefore");
        QTest::newRow("running game") << true << true;
        QTest::newRow("paused game") << true << false;
        QTest::newRow("no game") << false << false;
    }
    void theTranslatorMenuCommand()
    {
        QFETCH(bool, inGame);
        QFETCH(bool, runningBefore);
        Program program(Cats);
        TfrmMain& main = program.main();
        main.state.GameActive = inGame;
        main.state.GameTimePoz = main.state.GameTime;
        if (runningBefore)
            main.Timer1.start();
        // Set up in the rows with a game as well, where no window should open: the watch staying
        // null is the proof, and a window opened by mistake would be closed instead of blocking
        // the test.
        const auto watch = closeNextModal();
        main.N13->trigger();
        if (inGame) {
            const auto& shown = program.folder.dialogs.shown;
            QCOMPARE(shown.size(), 1u);
            QCOMPARE(
                shown.front().text,
                QStringLiteral("Во время игры использование переводчика невозможно.\r\n"
                               "Закончите игру или выполните команду меню Файл → Закончить игру."));
            QCOMPARE(shown.front().caption, QStringLiteral("Переводчик"));
            QCOMPARE(shown.front().icon, MsgIcon::Warning);
            QCOMPARE(shown.front().buttons, MsgButtons::Ok);
            // Exactly one box, with the countdown stopped while it was up, even in the row where
            // the timer had been started. The player loses no time reading the message.
            QCOMPARE(program.folder.dialogs.timerRunningDuringBox, std::vector<bool>{false});
            QVERIFY(watch->isNull());
        } else {
            QVERIFY(program.folder.dialogs.shown.empty());
            QCOMPARE(static_cast<QWidget*>(*watch), static_cast<QWidget*>(&program.translator()));
        }
        // After the box the countdown runs again for an active game, including one that was paused
        // before the command; without a game it stays off.
        QCOMPARE(main.Timer1.isActive(), inGame);
    }
};

// The windows are widgets and need the application object that this macro's main() creates. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TestDictionaryTools)
#include "tst_dictionarywindows.moc"
