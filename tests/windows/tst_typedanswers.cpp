// Typed answers on the board: when the input line takes the slots' place,
// how a typed answer is judged, counted, shown and kept.

#include "support/fakes.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit6.h"
#include "board/boardwidget.h"
#include "board/feedbackline.h"
#include "board/typedanswerline.h"
#include "gamesummarywindow.h"
#include "learning/reviewlog.h"
#include "learning/typedquestions.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTableWidget>

using namespace wm;
using namespace wm::test;

namespace {

const QStringList FourWords{QStringLiteral("кот|cat"), QStringLiteral("ёж|hedgehog"),
                            QStringLiteral("лиса|fox"), QStringLiteral("сова|owl")};
const QString Anna = QStringLiteral("Anna");
// Practice asks "hedgehog" and "fox"; each is typed in Russian.
const QString AnnasBook = QStringLiteral("[Anna]\r\nRU\\EN|hedgehog|ёж|0\r\nRU\\EN|fox|лиса|0\r\n");

// The board over four words, Anna current, her mistakes book holding two
// words, and "Вводить ответ" stored as `typedAnswers` (none when empty).
struct Board {
    explicit Board(std::optional<TypedAnswers> typedAnswers)
    {
        folder.writeDictionary(paths::MainDictionary, FourWords);
        SettingsStore& store = folder.settings;
        store.createKey();
        store.openKey();
        store.writeDouble(settings::GameTime, timeValue(0, 3, 0));
        store.writeString(settings::Translation, QStringLiteral("EN\\RU"));
        if (typedAnswers)
            store.writeDword(settings::TypeAnswers, quint32(*typedAnswers));
        [&] {
            QVERIFY(!writeCodedFile(paths::PlayersFile, players::newBlock(Anna)));
            QVERIFY(!writeCodedFile(paths::MistakesFile, AnnasBook));
        }();
        forms = std::make_unique<Forms>(folder.services);
        main().Timer2.stop();
        forms->frmChoiceUser->FormShow();
        folder.dialogs.shown.clear();
    }
    TfrmMain& main() { return *forms->frmMain; }
    TypedAnswerLine& line() { return *main().boardWidget->edtAnswer; }

    // The next practice question asks the book's entry `entry`, right in slot A.
    void nextAsks(int entry) { folder.random.draws = {entry, 0, 0, 1, 2}; }
    void practise(int firstEntry = 0)
    {
        nextAsks(firstEntry);
        main().N24Click();
    }
    void type(const QString& text)
    {
        line().setText(text);
        QTest::keyClick(&line(), Qt::Key_Return);
    }
    bool slotsShow()
    {
        for (std::size_t i = 0; i < SlotCount; ++i) {
            if (main().boardWidget->Answer[i]->isHidden() ||
                main().boardWidget->lblAnswer[i]->isHidden())
                return false;
        }
        return true;
    }

    GameFolder folder;
    std::unique_ptr<Forms> forms;
};

void sendEnter(QWidget* to, QEvent::Type type, bool autoRepeat, quint64 timestamp)
{
    QKeyEvent enter(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    enter.setTimestamp(timestamp);
    QApplication::sendEvent(to, &enter);
}

} // namespace

Q_DECLARE_METATYPE(std::optional<TypedAnswers>)

class TestRecall : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void boardAsksAsTheSettingSays_data()
    {
        QTest::addColumn<std::optional<TypedAnswers>>("setting");
        QTest::addColumn<bool>("practice");
        QTest::addColumn<bool>("typed");
        auto row = [](const char* name, std::optional<TypedAnswers> setting, bool practice,
                      bool typed) { QTest::newRow(name) << setting << practice << typed; };
        row("F2 keeps the slots, whatever the setting", TypedAnswers::Always, false, false);
        row("practice typed always", TypedAnswers::Always, true, true);
        row("practice chosen in the learning game's setting", TypedAnswers::InLearning, true,
            false);
        row("practice chosen never", TypedAnswers::Never, true, false);
        row("no setting stored", std::nullopt, true, false);
    }
    void boardAsksAsTheSettingSays()
    {
        QFETCH(std::optional<TypedAnswers>, setting);
        QFETCH(bool, practice);
        QFETCH(bool, typed);
        Board board(setting);
        board.main().show();
        board.nextAsks(0);
        practice ? board.main().N24Click() : board.main().N8Click();
        QVERIFY(board.main().state.GameActive);
        QCOMPARE(board.main().typingAnswer(), typed);
        QCOMPARE(board.line().isVisible(), typed);
        QCOMPARE(board.slotsShow(), !typed);
        if (typed)
            QVERIFY(board.line().hasFocus() || !QApplication::activeWindow());
        // The end of the game gives the slots back for its closing line.
        board.main().N18Click();
        QVERIFY(!board.main().typingAnswer());
        QVERIFY(board.slotsShow());
        QVERIFY(board.line().isHidden());
    }

    void typedAnswerCounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("feedback");
        auto row = [](const char* name, const QString& typed, bool right, const QString& feedback) {
            QTest::newRow(name) << typed << right << feedback;
        };
        row("exact, е for ё", "Еж", true, "hedgehog — ёж ✔");
        row("other layout", "t;", true, "hedgehog — ёж ✔");
        // A wrong answer marks the right one's letters too, the extra ones
        // struck through, then shows what was typed; with no letter in
        // common there is nothing to mark.
        row("wrong", "кот", false, "hedgehog — ёж ✘ кот");
        row("wrong, letters in common", "ёжики", false, "hedgehog — ёжики ✘ ёжики");
        row("wrong on the other layout", "t;br", false, "hedgehog — ёжик ✘ t;br (ежик)");
        row("empty", "", false, "hedgehog — ёж ✘ нет ответа");
    }
    void typedAnswerCounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QFETCH(QString, feedback);
        Board board(TypedAnswers::Always);
        board.practise();
        board.nextAsks(1);
        board.type(typed);
        QCOMPARE(board.main().state.RightAnswers, right ? 1 : 0);
        QCOMPARE(board.main().state.WrongAnswers, right ? 0 : 1);
        QCOMPARE(board.main().state.Points, right ? 100 : -100);
        QCOMPARE(board.folder.sound.played.last(), right ? paths::RightSound : paths::WrongSound);
        QCOMPARE(board.main().boardWidget->lblFeedback->text(), feedback);
        // The next question is up, typed as well, the line empty for it.
        QCOMPARE(board.main().boardWidget->memoLines(),
                 (QStringList{QStringLiteral("Введите перевод слова:"), QStringLiteral("fox")}));
        QVERIFY(board.main().typingAnswer());
        QVERIFY(board.line().text().isEmpty());
    }

    // A typo counts as right, and the line shows the right spelling with
    // the letters marked; the summary lists the answers as they were typed.
    void typoIsForgivenAndMarked()
    {
        Board board(TypedAnswers::Always);
        board.practise(1);
        board.nextAsks(0);
        board.type(QStringLiteral("лсиа"));
        QCOMPARE(board.main().state.RightAnswers, 1);
        QCOMPARE(board.main().state.Points, 100);
        const QList<TextPart> expected{{QStringLiteral("fox — ")},
                                       {QStringLiteral("л")},
                                       {QStringLiteral("ис"), false, true, true},
                                       {QStringLiteral("а")},
                                       {QStringLiteral(" ✔")}};
        QCOMPARE(board.main().boardWidget->lblFeedback->parts(), expected);

        board.type(QStringLiteral("кот"));
        board.main().N18Click();
        QTableWidget* table = board.forms->frmGameSummary->ListView1;
        QCOMPARE(table->rowCount(), 2);
        auto cell = [&](int row, int column) {
            const QTableWidgetItem* item = table->item(row, column);
            return item ? item->text() : QString();
        };
        // The missed one first.
        QCOMPARE(cell(0, TfrmGameSummary::AnswerColumn), QStringLiteral("ёж"));
        QCOMPARE(cell(0, TfrmGameSummary::ChosenColumn), QStringLiteral("кот"));
        QVERIFY(table->item(0, TfrmGameSummary::ChosenColumn)->font().strikeOut());
        QCOMPARE(cell(1, TfrmGameSummary::AnswerColumn), QStringLiteral("лиса"));
        QCOMPARE(cell(1, TfrmGameSummary::ChosenColumn), QStringLiteral("лсиа"));
        QVERIFY(!table->item(1, TfrmGameSummary::ChosenColumn)->font().strikeOut());
    }

    void slotKeysOnlyTypeWhileTyping()
    {
        Board board(TypedAnswers::Always);
        board.practise();
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_A, Qt::Key_D})
            QTest::keyClick(&board.line(), key);
        board.main().AnswerClick(1);
        QCOMPARE(board.line().text(), QStringLiteral("1ad"));
        QCOMPARE(board.main().state.RightAnswers + board.main().state.WrongAnswers, 0);
        QCOMPARE(board.main().boardWidget->memoLines().value(1), QStringLiteral("hedgehog"));
    }

    // Enter held down answers once: its repeats, marked or sent as a release
    // and a press at the same moment, answer nothing.
    void heldEnterAnswersOnce()
    {
        Board board(TypedAnswers::Always);
        board.practise();
        auto answers = [&] {
            return board.main().state.RightAnswers + board.main().state.WrongAnswers;
        };
        QWidget* line = &board.line();
        sendEnter(line, QEvent::KeyPress, false, 100);
        QCOMPARE(answers(), 1);
        sendEnter(line, QEvent::KeyPress, true, 130);
        sendEnter(line, QEvent::KeyRelease, false, 160);
        sendEnter(line, QEvent::KeyPress, false, 160);
        QCOMPARE(answers(), 1);
        sendEnter(line, QEvent::KeyRelease, false, 190);
        sendEnter(line, QEvent::KeyPress, false, 400);
        QCOMPARE(answers(), 2);
    }

    // "Итоги игры" shows after a game whose time runs out while Enter is on
    // its way: pressed in the line just before, or just after and reaching
    // the window that has the keyboard then (the board or the summary), held
    // down, or released only over the summary. A key the player pressed for
    // the board does nothing in the summary; one pressed a moment after it
    // showed does. Steps: "tick" the last second, "wait" 1.5 s; "press",
    // "repeat" (marked so), "release", "enter" (press and release) or "pair"
    // (a repeat as X11 may send it: release and press at one moment) of
    // Enter, or "esc", sent to the "line", to the "board"'s keyboard or to
    // the "summary"'s.
    void summaryShowsWhateverKeyIsOnItsWay_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("summaryShown");
        auto row = [](const char* name, const char* steps, int answers, bool shown) {
            QTest::newRow(name) << QString::fromLatin1(steps) << answers << shown;
        };
        row("Enter answers, then the time is up", "enter-line tick", 1, true);
        row("time up, then Enter in the line", "tick enter-line", 0, true);
        row("time up, then Enter on the board", "tick enter-board", 0, true);
        row("time up, then Enter on the summary", "tick enter-summary", 0, true);
        row("time up, then Esc on the summary", "tick esc-summary", 0, true);
        row("pressed before the time-up, released on the summary",
            "press-line tick release-summary", 1, true);
        row("held over the time-up, repeating on the summary",
            "press-line tick repeat-summary wait repeat-summary release-summary", 1, true);
        row("held over the time-up, repeating as X11 may send it",
            "press-line tick pair-summary wait pair-summary pair-summary release-summary", 1, true);
        row("a moment after the time-up Enter closes the summary", "tick wait enter-summary", 0,
            false);
    }
    void summaryShowsWhateverKeyIsOnItsWay()
    {
        QFETCH(QString, steps);
        QFETCH(int, answers);
        QFETCH(bool, summaryShown);
        Board board(TypedAnswers::Always);
        board.main().show();
        QVERIFY(QTest::qWaitForWindowActive(&board.main()));
        board.practise();
        QVERIFY(board.main().typingAnswer());
        board.main().state.GameTimePoz = timeValue(0, 0, 1);
        TfrmGameSummary& summary = *board.forms->frmGameSummary;
        quint64 timestamp = 1000;
        for (const QString& step : steps.split(u' ')) {
            timestamp += 20;
            if (step == "tick") {
                board.main().Timer1Timer();
                QVERIFY(!board.main().state.GameActive);
                QVERIFY(summary.isVisible());
                continue;
            }
            if (step == "wait") {
                board.folder.clock.moment = board.folder.clock.moment.addMSecs(1500);
                continue;
            }
            const QString key = step.section(u'-', 0, 0);
            const QString to = step.section(u'-', 1);
            QWidget* window = to == "summary" ? static_cast<QWidget*>(&summary) : &board.main();
            QWidget* receiver = to == "line"            ? &board.line()
                                : window->focusWidget() ? window->focusWidget()
                                                        : window;
            if (key == "esc") {
                QTest::keyClick(receiver, Qt::Key_Escape);
                continue;
            }
            if (key == "release" || key == "pair")
                sendEnter(receiver, QEvent::KeyRelease, false, timestamp);
            if (key == "press" || key == "enter" || key == "repeat" || key == "pair")
                sendEnter(receiver, QEvent::KeyPress, key == "repeat", timestamp);
            if (key == "enter")
                sendEnter(receiver, QEvent::KeyRelease, false, timestamp + 5);
        }
        QCOMPARE(board.main().state.RightAnswers + board.main().state.WrongAnswers, answers);
        QCOMPARE(summary.isVisible(), summaryShown);
        QCOMPARE(summary.ListView1->rowCount(), answers);
    }

    void settingsWindowKeepsTheChoice()
    {
        Board board(std::nullopt);
        TfrmSeting& window = *board.forms->frmSeting;
        window.FormShow();
        QCOMPARE(window.ComboBox1->currentIndex(), int(TypedAnswers::InLearning));
        window.ComboBox1->setCurrentIndex(int(TypedAnswers::Always));
        window.Button1Click();
        QCOMPARE(typedAnswersSetting(board.folder.settings), TypedAnswers::Always);
        board.practise();
        QVERIFY(board.main().typingAnswer());
    }
};

QTEST_MAIN(TestRecall)
#include "tst_typedanswers.moc"
