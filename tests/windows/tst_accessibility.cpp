// What a screen reader and a keyboard get of every window, and the contrast
// of the colours the windows draw their texts in.
//
// A window added to the program gets a row in `windowCases`: how to open it
// and the order Tab goes through its controls. The tree walk and the Tab test
// then hold it to the same rules as the others.

#include "support/program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "UnitHelp.h"
#include "UnitOpen.h"
#include "UnitSave.h"
#include "board/boardwidget.h"
#include "board/feedbackline.h"
#include "exportwindow.h"
#include "gamesummarywindow.h"
#include "importwindow.h"
#include "learning/answerrecords.h"
#include "mydictionarywindow.h"
#include "placementwindow.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "progresswindow.h"
#include "services/accessibility.h"
#include "services/windowstyle.h"
#include "services/wordnotespanel.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>

#include <functional>
#include <vector>

using namespace wm;
using namespace wm::test;

namespace {

// The program over four words, with Anna the current player as the chooser
// would make her, and the chooser's timer stopped.
struct Program : test::ProgramUnderTest {
    QAccessibleInterface* board(QObject* object)
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    // The interface's name once the board has been told to the reader.
    QString spokenBoard()
    {
        QCoreApplication::processEvents();
        return board(main().boardWidget->Memo1)->text(QAccessible::Name);
    }
};

// A hundred made-up nouns ("кабаа|aa", ...): enough for a placement round
// over every band of the list.
const WordList& hundredWords()
{
    static const WordList words = [] {
        const QString letters = QStringLiteral("абвгдежзик");
        WordList list;
        for (int i = 0; i < 100; ++i) {
            list.append(QStringLiteral("ка") + letters[i / 10] + letters[i % 10] + u'а' + u'|' +
                        QChar(u'a' + i / 10) + QChar(u'a' + i % 10));
        }
        return list;
    }();
    return words;
}

// A window of the program, how to open it and the order Tab goes through its
// controls as it opens (disabled and hidden controls are left out when Tab
// skips them).
struct WindowCase {
    const char* name;
    std::function<QWidget*(Program&)> open;
    std::function<QList<QWidget*>(QWidget*)> tabOrder;
};

const std::vector<WindowCase>& windowCases()
{
    static const std::vector<WindowCase> cases{
        {"board", [](Program& p) -> QWidget* { return &p.main(); },
         [](QWidget* w) { return QList<QWidget*>{static_cast<TfrmMain*>(w)->boardWidget->Memo1}; }},
        {"settings", [](Program& p) -> QWidget* { return p.forms->frmSeting; },
         [](QWidget* w) {
             auto& s = *static_cast<TfrmSeting*>(w);
             // Tab enters the group of directions at its chosen one.
             return QList<QWidget*>{
                 s.RadioButton1, s.TimePicker,   s.CheckBox1, s.Button3,           s.CheckBox2,
                 s.CheckBox3,    s.RadioButton3, s.SpinEdit1, s.ReviewsPerDayEdit, s.ComboBox1,
                 s.DailyGoal,    s.Button1,      s.Button2};
         }},
        {"about", [](Program& p) -> QWidget* { return p.forms->frmAbout; },
         [](QWidget* w) {
             auto& a = *static_cast<TfrmAbout*>(w);
             return QList<QWidget*>{a.Button1, a.Label2};
         }},
        {"add word", [](Program& p) -> QWidget* { return p.forms->frmAddWord; },
         [](QWidget* w) {
             auto& a = *static_cast<TfrmAddWord*>(w);
             return QList<QWidget*>{a.Edit1, a.Edit2, a.Button1, a.Button2};
         }},
        {"results", [](Program& p) -> QWidget* { return p.forms->frmUsers; },
         [](QWidget* w) {
             auto& r = *static_cast<TfrmUsers*>(w);
             return QList<QWidget*>{r.ListBox1, r.Button3, r.ListView1, r.Button1, r.Button4};
         }},
        {"player chooser", [](Program& p) -> QWidget* { return p.forms->frmChoiceUser; },
         [](QWidget* w) {
             auto& c = *static_cast<TfrmChoiceUser*>(w);
             return QList<QWidget*>{c.ListBox1, c.Button1, c.Button2, c.Button3};
         }},
        {"translator", [](Program& p) -> QWidget* { return p.forms->frmTranslate; },
         [](QWidget* w) {
             auto& t = *static_cast<TfrmTranslate*>(w);
             return QList<QWidget*>{t.Edit1, t.ListBox1, t.SayButton, t.Button1};
         }},
        {"open game", [](Program& p) -> QWidget* { return p.forms->frmOpen; },
         [](QWidget* w) {
             auto& o = *static_cast<TfrmOpen*>(w);
             return QList<QWidget*>{o.ListBox1, o.Button1, o.Button2};
         }},
        {"save game", [](Program& p) -> QWidget* { return p.forms->frmSave; },
         [](QWidget* w) {
             auto& s = *static_cast<TfrmSave*>(w);
             return QList<QWidget*>{s.ListBox1, s.Edit1, s.Button1, s.Button2};
         }},
        {"read-me",
         [](Program& p) -> QWidget* { return new TfrmHelp(p.folder.services, &p.main()); },
         [](QWidget* w) {
             auto& h = *static_cast<TfrmHelp*>(w);
             return QList<QWidget*>{h.Browser, h.Button2, h.Button1};
         }},
        {"game summary",
         [](Program& p) -> QWidget* {
             p.main().N8Click();
             p.main().AnswerClick(p.main().state.RealButton % 4 + 1);
             p.main().N18Click();
             return p.forms->frmGameSummary;
         },
         [](QWidget* w) {
             auto& s = *static_cast<TfrmGameSummary*>(w);
             return QList<QWidget*>{s.ListView1, s.Notes->SayButton, s.Button1, s.Button3,
                                    s.Button2};
         }},
        {"my dictionary", [](Program& p) -> QWidget* { return p.forms->frmMyDictionary; },
         [](QWidget* w) {
             auto& d = *static_cast<TfrmMyDictionary*>(w);
             return QList<QWidget*>{d.Tabs,         d.SearchEdit,      d.Table,
                                    d.WordEdit,     d.TranslationEdit, d.FixButton,
                                    d.DeleteButton, d.CloseButton};
         }},
        {"import", [](Program& p) -> QWidget* { return p.forms->frmImport; },
         [](QWidget* w) {
             auto& i = *static_cast<TfrmImport*>(w);
             return QList<QWidget*>{i.SwapButton,         i.SearchEdit,   i.CheckFoundButton,
                                    i.UncheckFoundButton, i.PairsTable,   i.FragmentsCheck,
                                    i.RefusedList,        i.CancelButton, i.OtherFileButton,
                                    i.ImportButton,       i.CloseButton};
         }},
        {"placement",
         [](Program& p) -> QWidget* {
             const DrawContext context{hundredWords(), settings::EnglishToRussian,
                                       QStringLiteral("Anna"), p.folder.random,
                                       p.folder.clock.now()};
             TfrmPlacement& placement = *p.forms->frmPlacement;
             // Without a round the answers have no captions, and the test says so.
             placement.begin(context, splitLearningWords(hundredWords(), 0), p.session().records());
             return &placement;
         },
         [](QWidget* w) {
             auto& r = *static_cast<TfrmPlacement*>(w);
             return QList<QWidget*>{r.Answer[0], r.Answer[1],      r.Answer[2],
                                    r.Answer[3], r.ButtonDontKnow, r.ButtonSkip};
         }},
        {"my progress",
         [](Program& p) -> QWidget* {
             p.forms->frmProgress->FormShow();
             return p.forms->frmProgress;
         },
         [](QWidget* w) {
             auto& r = *static_cast<TfrmProgress*>(w);
             return QList<QWidget*>{r.Button1, r.Calendar, r.DifficultList};
         }},
        {"export", [](Program& p) -> QWidget* { return p.forms->frmExport; },
         [](QWidget* w) {
             auto& e = *static_cast<TfrmExport*>(w);
             return QList<QWidget*>{e.UserRadio, e.SaveButton, e.CancelButton};
         }},
    };
    return cases;
}

const WindowCase& windowCase(const QString& name)
{
    for (const WindowCase& shown : windowCases()) {
        if (name == QLatin1String(shown.name))
            return shown;
    }
    qFatal("no window case %s", qPrintable(name));
}

// Shows `window` as the active window, not modally, so a test goes on.
bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QString describeWidget(const QObject* object)
{
    const QObject* parent = object->parent();
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName(),
             parent ? QString::fromLatin1(parent->metaObject()->className())
                    : QStringLiteral("no window"));
}

// Every control a reader can reach under `node`, depth first.
void collectControls(QAccessibleInterface* node, QList<QAccessibleInterface*>& found, int depth = 0)
{
    if (!node || depth > 30)
        return;
    if (node->object() && node->object()->isWidgetType())
        found << node;
    for (int i = 0; i < node->childCount(); ++i)
        collectControls(node->child(i), found, depth + 1);
}

// The minimum contrast of `text` against every pixel of `picture` in `area`.
double lowestContrast(const QColor& text, const QImage& picture, const QRect& area)
{
    double lowest = 21;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            lowest = std::min(lowest, contrastRatio(text, picture.pixelColor(x, y)));
    }
    return lowest;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QAccessible::setActive(true);
    }

    void everyControlHasANameAndARole_data()
    {
        QTest::addColumn<QString>("window");
        for (const WindowCase& shown : windowCases())
            QTest::newRow(shown.name) << QString::fromLatin1(shown.name);
    }
    // A control a reader can reach says what it is: a name, and a role other
    // than a bare pane.
    void everyControlHasANameAndARole()
    {
        QFETCH(QString, window);
        Program program;
        QWidget* shown = windowCase(window).open(program);
        QVERIFY(showActive(shown));
        QList<QAccessibleInterface*> controls;
        collectControls(QAccessible::queryAccessibleInterface(shown), controls);
        QVERIFY(controls.size() > 1);
        for (QAccessibleInterface* control : std::as_const(controls)) {
            const QAccessible::State state = control->state();
            if (!state.focusable || state.invisible)
                continue;
            const QString where = describeWidget(control->object());
            QVERIFY2(!control->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(where + QStringLiteral(" has no name")));
            QVERIFY2(control->role() != QAccessible::Client &&
                         control->role() != QAccessible::NoRole,
                     qPrintable(where + QStringLiteral(" has no role of its own")));
        }
        shown->close();
    }

    void tabGoesThroughTheControlsInOrder_data() { everyControlHasANameAndARole_data(); }
    // From the first control, Tab visits the window's controls in the order
    // they show, each once, and comes back to the first.
    void tabGoesThroughTheControlsInOrder()
    {
        QFETCH(QString, window);
        Program program;
        const WindowCase& tested = windowCase(window);
        QWidget* shown = tested.open(program);
        QVERIFY(showActive(shown));
        QList<QWidget*> expected;
        for (QWidget* control : tested.tabOrder(shown)) {
            if (control->isEnabled() && control->isVisible())
                expected << control;
        }
        expected.first()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), expected.first());
        QList<QWidget*> visited{expected.first()};
        for (qsizetype step = 0; step < expected.size() + 8; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == expected.first())
                break;
            // A control that takes Tab for its own parts (a time's fields) counts once.
            if (visited.last() != QApplication::focusWidget())
                visited << QApplication::focusWidget();
        }
        auto names = [](const QList<QWidget*>& widgets) {
            QStringList list;
            for (const QWidget* widget : widgets)
                list << (widget ? describeWidget(widget) + QStringLiteral(" ") +
                                      widget->accessibleName()
                                : QStringLiteral("nothing"));
            return list;
        };
        QCOMPARE(names(visited).join(QStringLiteral(" → ")),
                 names(expected).join(QStringLiteral(" → ")));
        shown->close();
    }

    // Every menu and menu item has its own letter for Alt within its menu.
    void everyMenuItemHasAnAltLetter()
    {
        Program program;
        std::function<void(const QList<QAction*>&, const QString&)> check =
            [&](const QList<QAction*>& actions, const QString& where) {
                QSet<QChar> letters;
                for (const QAction* action : actions) {
                    if (action->isSeparator())
                        continue;
                    const QString text = action->text();
                    const qsizetype amp = text.indexOf(u'&');
                    QVERIFY2(amp >= 0 && amp + 1 < text.size() && text[amp + 1].isLetter(),
                             qPrintable(where + text + QStringLiteral(" has no Alt letter")));
                    const QChar letter = text[amp + 1].toLower();
                    QVERIFY2(!letters.contains(letter),
                             qPrintable(where + text + QStringLiteral(" shares its Alt letter")));
                    letters << letter;
                    if (action->menu())
                        check(action->menu()->actions(), where + text + QStringLiteral(" → "));
                }
            };
        check(program.main().menuBar()->actions(), QString());
    }

    // The read-me gives every command's keys: its menu's Alt letter and its own.
    void theReadMeListsEveryMenuKey()
    {
        Program program;
        QFile readMe(QStringLiteral(WORDMILL_ASSETS_DIR "/ReadMe.htm"));
        QVERIFY(readMe.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readMe.readAll());
        auto letter = [](const QAction* action) {
            const QString caption = action->text();
            return caption.mid(caption.indexOf(u'&') + 1, 1).toUpper();
        };
        for (const QAction* menu : program.main().menuBar()->actions()) {
            for (const QAction* item : menu->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const QString keys = QStringLiteral("<kbd>Alt</kbd>+<kbd>%1</kbd>, <kbd>%2</kbd>")
                                         .arg(letter(menu), letter(item));
                QVERIFY2(text.contains(keys),
                         qPrintable(menuCaption(item) + QStringLiteral(": ") + keys));
            }
        }
    }

    void mnemonicsKeepTheirLetterAndAvoidTaken_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters")
            << QStringList{"Файл", "Сервис"} << QStringList{"&Файл", "&Сервис"};
        QTest::newRow("first letter taken, next word's")
            << QStringList{"Сохранить", "Сохранить как..."}
            << QStringList{"&Сохранить", "Сохранить &как..."};
        QTest::newRow("one word, a later letter")
            << QStringList{"Сервис", "Справка"} << QStringList{"&Сервис", "С&правка"};
        QTest::newRow("a letter marked by hand is kept and avoided")
            << QStringList{"Новая", "&Открыть", "Окно"}
            << QStringList{"&Новая", "&Открыть", "О&кно"};
    }
    void mnemonicsKeepTheirLetterAndAvoidTaken()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QMenu menu;
        for (const QString& caption : captions)
            menu.addAction(caption);
        a11y::giveMnemonics(menu.actions());
        QStringList shown;
        for (const QAction* action : menu.actions())
            shown << action->text();
        QCOMPARE(shown, marked);
    }

    // A reader finds each slot as a button named by its letter and answer,
    // and pressing it answers as a click does.
    void theSlotsArePressableButtons()
    {
        Program program;
        TfrmMain& main = program.main();
        main.N8Click();
        for (int slot = 1; slot <= 4; ++slot) {
            QAccessibleInterface* button =
                program.board(main.boardWidget->lblAnswer[std::size_t(slot - 1)]);
            QCOMPARE(button->role(), QAccessible::Button);
            const QString answer =
                main.boardWidget->lblAnswer[std::size_t(slot - 1)]->text().mid(5);
            QCOMPARE(button->text(QAccessible::Name),
                     QChar(u'A' + slot - 1) + QStringLiteral(": ") + answer);
            QVERIFY(button->actionInterface());
            QCOMPARE(button->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
        }
        const int wrong = main.state.RealButton % 4 + 1;
        program.board(main.boardWidget->lblAnswer[std::size_t(wrong - 1)])
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(main.state.WrongAnswers, 1);
        const int right = main.state.RealButton;
        program.board(main.boardWidget->lblAnswer[std::size_t(right - 1)])
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(main.state.RightAnswers, 1);
    }

    void slotNames_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("an answer") << 1 << "A.   house"
                                   << "A: house";
        QTest::newRow("slot D") << 4 << "D.   кошка"
                                << "D: кошка";
        QTest::newRow("another letter stays") << 2 << "A.   x"
                                              << "B: A.   x";
        QTest::newRow("no game") << 3 << ""
                                 << "C: пусто";
        QTest::newRow("the end of a game") << 1 << "Время закончилось!"
                                           << "A: Время закончилось!";
    }
    void slotNames()
    {
        QFETCH(int, slot);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QCOMPARE(a11y::slotName(slot, caption), name);
    }

    // Each text the board shows, a reader can read as it is now.
    void theBoardsTextsAreReadable()
    {
        Program program;
        TfrmMain& main = program.main();
        main.N8Click();
        main.AnswerClick(main.state.RealButton % 4 + 1);
        main.N19Click(); // paused: the notice shows
        for (QLabel* label : std::initializer_list<QLabel*>{
                 main.boardWidget->Label1, main.boardWidget->Label2, main.boardWidget->Label16,
                 main.boardWidget->Label17, main.boardWidget->Label19, main.boardWidget->Label3,
                 main.boardWidget->lblNotice}) {
            QVERIFY(!label->text().isEmpty());
            QCOMPARE(program.board(label)->text(QAccessible::Name), label->text());
        }
        QAccessibleInterface* feedback = program.board(main.boardWidget->lblFeedback);
        QCOMPARE(feedback->role(), QAccessible::StaticText);
        QVERIFY(feedback->text(QAccessible::Name).startsWith(QStringLiteral("Неверно: ")));
        QAccessibleTextInterface* box = program.board(main.boardWidget->Memo1)->textInterface();
        QVERIFY(box);
        QCOMPARE(box->text(0, box->characterCount()), main.boardWidget->Memo1->toPlainText());
        main.Timer1Timer();
        QCOMPARE(program.board(main.boardWidget->Label3)->text(QAccessible::Name),
                 main.boardWidget->Label3->text());

        // The pictures say nothing: a reader's tree leaves them out.
        QAccessibleInterface* area = program.board(main.centralWidget());
        QObjectList read;
        for (int i = 0; i < area->childCount(); ++i)
            read << area->child(i)->object();
        QVERIFY(read.contains(main.boardWidget->Memo1) &&
                read.contains(main.boardWidget->lblAnswer[0]) &&
                read.contains(main.boardWidget->Panel1));
        QVERIFY(!read.contains(main.boardWidget->Image1));
        for (QLabel* picture : main.boardWidget->Answer)
            QVERIFY(!read.contains(picture));
        QCOMPARE(area->indexOfChild(program.board(main.boardWidget->Memo1)),
                 int(read.indexOf(main.boardWidget->Memo1)));
    }

    // A new question is told in one sentence with its choices, after the
    // result of the answer given, once the handler is over: never half of it
    // while the board is being filled. The countdown is never told.
    void questionsAndResultsAreAnnouncedOnce()
    {
        Program program;
        TfrmMain& main = program.main();
        main.N8Click();
        QString said = program.spokenBoard();
        QVERIFY2(said.contains(main.boardWidget->memoLines().value(1)), qPrintable(said));
        for (const QChar letter : {u'A', u'B', u'C', u'D'})
            QVERIFY2(said.contains(letter + QStringLiteral(": ")), qPrintable(said));

        const QString asked = main.boardWidget->memoLines().value(1);
        main.AnswerClick(main.state.RealButton);
        QCOMPARE(main.boardWidget->Memo1->accessibleName(), said);
        said = program.spokenBoard();
        QVERIFY2(said.startsWith(QStringLiteral("Верно: ") + asked + QStringLiteral(" — ")),
                 qPrintable(said));
        QVERIFY2(said.contains(main.boardWidget->memoLines().value(1) + u'.'), qPrintable(said));

        main.Timer1Timer();
        QCOMPARE(program.spokenBoard(), said);
        // Qt's labels announce a new text only while they have no name of their own.
        QVERIFY(!main.boardWidget->Label3->accessibleName().isEmpty());
    }

    void spokenResults_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("showAnswer");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("chosen"); // for a wrong answer
        QTest::newRow("right") << true << true << "Верно: cat — кот." << QString();
        QTest::newRow("wrong") << false << true << "Неверно: cat — кот, а не пёс."
                               << QStringLiteral("пёс");
        // It said "а не ." for an empty typed answer.
        QTest::newRow("no answer")
            << false << true << "Неверно: cat — кот, нет ответа." << QString();
        QTest::newRow("right, answers hidden") << true << false << "Верно." << QString();
        QTest::newRow("wrong, answers hidden") << false << false << "Неверно." << QString();
    }
    void spokenResults()
    {
        QFETCH(bool, right);
        QFETCH(bool, showAnswer);
        QFETCH(QString, said);
        QFETCH(QString, chosen);
        AnsweredQuestion answered;
        answered.asked.question = QStringLiteral("cat");
        answered.asked.answer = QStringLiteral("кот");
        answered.chosen = right ? answered.asked.answer : chosen;
        answered.right = right;
        QCOMPARE(a11y::spokenResult(answered, showAnswer), said);
    }

    // The end of a game is told: the slots' caption and the prompt for a new game.
    void theEndOfAGameIsAnnounced()
    {
        Program program;
        TfrmMain& main = program.main();
        main.N8Click();
        program.spokenBoard();
        main.state.GameTimePoz = timeValue(0, 0, 1);
        main.Timer1Timer();
        const QString said = program.spokenBoard();
        QVERIFY2(
            said.startsWith(QStringLiteral("Время закончилось! Для начала новой игры нажмите F2")),
            qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("A: ")), qPrintable(said));
    }

    void textsMeetTheContrastOfWcagAA_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::newRow("player and record on the board") << colors::BoardText << colors::Board;
        QTest::newRow("right answer's feedback") << colors::FeedbackRight << colors::Board;
        QTest::newRow("wrong answer's feedback") << colors::FeedbackWrong << colors::Board;
        QTest::newRow("question box") << colors::QuestionText << colors::QuestionBox;
        QTest::newRow("players list") << colors::PlayerListText << colors::PlayerList;
        QTest::newRow("results table") << colors::ListText << colors::ResultsTable;
        QTest::newRow("saved games list") << colors::ListText << colors::GameFileList;
        QTest::newRow("summary: right mark") << colors::SummaryRight << colors::QuestionBox;
        QTest::newRow("summary: missed") << colors::SummaryMissed << colors::QuestionBox;
        QTest::newRow("translator") << colors::ListText << colors::QuestionBox;
        QTest::newRow("about: link")
            << colors::Link << QApplication::palette().color(QPalette::Window);
        QTest::newRow("window text") << QApplication::palette().color(QPalette::WindowText)
                                     << QApplication::palette().color(QPalette::Window);
    }
    void textsMeetTheContrastOfWcagAA()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QVERIFY2(contrastRatio(text, background) >= 4.5,
                 qPrintable(QString::number(contrastRatio(text, background))));
    }

    void contrastRatios_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(Qt::red) << QColor(Qt::red) << 1.0;
        QTest::newRow("order does not matter")
            << QColor(Qt::white) << QColor(118, 118, 118) << 4.54;
    }
    void contrastRatios()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(contrastRatio(first, second))));
    }

    void picturesUnderTextMeetTheContrast_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QColor>("text");
        QTest::newRow("answer, normal") << "answer_normal.bmp" << colors::AnswerText;
        QTest::newRow("answer, hover") << "answer_hover.bmp" << colors::AnswerText;
        QTest::newRow("answer, pressed") << "answer_pressed.bmp" << colors::AnswerText;
        QTest::newRow("score panel, counts") << "score_panel.bmp" << colors::ScoreText;
        QTest::newRow("score panel, time") << "score_panel.bmp" << colors::TimeText;
    }
    // The caption of a slot lies over the body of its picture, the score
    // labels over the panel's: each pixel under the text is checked, as the
    // board scales the picture.
    void picturesUnderTextMeetTheContrast()
    {
        QFETCH(QString, picture);
        QFETCH(QColor, text);
        Program program;
        TfrmMain& main = program.main();
        const bool answer = picture.startsWith(QStringLiteral("answer"));
        const QWidget* under =
            answer ? static_cast<QWidget*>(main.boardWidget->Answer[0]) : main.boardWidget->Image2;
        const QImage scaled = builtInPicture(picture).scaled(under->size());
        const QWidget* textWidget = answer ? static_cast<QWidget*>(main.boardWidget->lblAnswer[0])
                                           : main.boardWidget->Label3;
        QRect area = answer ? textWidget->geometry().translated(-under->pos())
                            : QRect(QPoint(0, 0), under->size()).adjusted(2, 2, -2, -2);
        area &= scaled.rect();
        QVERIFY(!area.isEmpty());
        const double lowest = lowestContrast(text, scaled, area);
        QVERIFY2(lowest >= 4.5, qPrintable(QString::number(lowest)));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
