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
#include "services/announcer.h"
#include "services/windowstyle.h"
#include "services/wordnotespanel.h"
#include "text/paths.h"
#include "text/spokentext.h"
#include "text/textfile.h"

#include <QAbstractButton>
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
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyleOption>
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
    // The phrases handed to a reader since the last call, once the running
    // handler is over.
    QStringList announced()
    {
        QCoreApplication::processEvents();
        return std::exchange(folder.announcer.phrases, {});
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
    int opensOn = 0; // the control of tabOrder that has the keyboard as it opens
};

const std::vector<WindowCase>& windowCases()
{
    static const std::vector<WindowCase> cases{
        {"board", [](Program& p) -> QWidget* { return &p.main(); },
         [](QWidget* w) {
             const BoardWidget& b = *static_cast<TfrmMain*>(w)->boardWidget;
             return QList<QWidget*>{b.Memo1, b.lblAnswer[0], b.lblAnswer[1], b.lblAnswer[2],
                                    b.lblAnswer[3]};
         }},
        {"settings", [](Program& p) -> QWidget* { return p.forms->frmSeting; },
         [](QWidget* w) {
             auto& s = *static_cast<TfrmSeting*>(w);
             // Tab enters the group of directions at its chosen one.
             return QList<QWidget*>{s.RadioButton1,      s.TimePicker, s.CheckBox1,    s.Button3,
                                    s.CheckBox2,         s.CheckBox3,  s.RadioButton3, s.SpinEdit1,
                                    s.ReviewsPerDayEdit, s.ComboBox1,  s.DailyGoal,    s.CheckBox4,
                                    s.Button1,           s.Button2};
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
             return QList<QWidget*>{r.ListBox1,  r.SpeedButton1, r.Button3,     r.SpeedButton2,
                                    r.ListView1, r.Button1,      r.CloseButton, r.Button4};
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
         },
         1},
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
         },
         1},
        {"import", [](Program& p) -> QWidget* { return p.forms->frmImport; },
         [](QWidget* w) {
             auto& i = *static_cast<TfrmImport*>(w);
             return QList<QWidget*>{i.SwapButton,         i.SearchEdit,   i.CheckFoundButton,
                                    i.UncheckFoundButton, i.PairsTable,   i.FragmentsCheck,
                                    i.RefusedList,        i.CancelButton, i.OtherFileButton,
                                    i.ImportButton,       i.CloseButton};
         },
         1},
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

    void textsForAReaderAreWords_data() { everyControlHasANameAndARole_data(); }
    // What a reader gets is words: no mark a reader's symbols may not say
    // ("✘"), no placeholder left unfilled ("%1", "%").
    void textsForAReaderAreWords()
    {
        QFETCH(QString, window);
        Program program;
        QWidget* shown = windowCase(window).open(program);
        QVERIFY(showActive(shown));
        const QRegularExpression sign(QStringLiteral("[✔✘]|%\\d|%$"));
        QStringList said;
        std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                                   int depth) {
            if (!node || depth > 30)
                return;
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
                const QString text = node->text(kind);
                QVERIFY2(!text.contains(sign), qPrintable(text));
                said << text;
            }
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        walk(QAccessible::queryAccessibleInterface(shown), 0);
        // The summary's game had one wrong answer.
        if (window == QLatin1String("game summary"))
            QVERIFY(said.contains(QStringLiteral("неверно")));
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

    void everyWindowShowsItsFocusAndClosesWithEscape_data() { everyControlHasANameAndARole_data(); }
    // A window opens with the keyboard on its first control, marked before
    // any Tab; every button is in the Tab order; Escape closes the window
    // (but the board, which is the program).
    void everyWindowShowsItsFocusAndClosesWithEscape()
    {
        QFETCH(QString, window);
        Program program;
        const WindowCase& tested = windowCase(window);
        QWidget* shown = tested.open(program);
        QVERIFY(showActive(shown));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused, tested.tabOrder(shown).at(tested.opensOn));
        QStyleOption drawn;
        drawn.initFrom(focused);
        QVERIFY(drawn.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange));
        for (const QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            const bool pressed = qobject_cast<const QPushButton*>(button) ||
                                 qobject_cast<const QToolButton*>(button);
            if (pressed && button->isVisibleTo(shown))
                QVERIFY2(button->focusPolicy() & Qt::TabFocus,
                         qPrintable(describeWidget(button) + u' ' + button->text()));
        }
        if (window == QLatin1String("board"))
            return;
        // Past the moment in which the summary holds back keys meant for the board.
        program.folder.clock.moment = program.folder.clock.moment.addSecs(5);
        QTest::keyClick(focused, Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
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
                                              << "B: A. x";
        // A word from data is one plain line of a length a listener sits through.
        QTest::newRow("markup and a line break") << 1 << "A.   <b>x</b>\r\ny"
                                                 << "A: <b>x</b> y";
        QTest::newRow("thousands of letters")
            << 2 << QString(5000, u'я') << QStringLiteral("B: ") + QString(150, u'я') + u'…';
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
        QCOMPARE(said, QStringLiteral("Время закончилось! Количество правильных ответов: 0. "
                                      "Количество неправильных ответов: 0. Количество набранных "
                                      "очков: 0. Для начала новой игры нажмите F2."));
        QCOMPARE(program.announced().last(), said);
    }

    // What the game hands a reader by itself (Orca speaks no name change on
    // this platform): after each handler that changed the board the whole
    // board once, the result first; never the board's first look, never the
    // countdown.
    void eachQuestionAndResultIsAnnouncedOnce()
    {
        Program program;
        TfrmMain& main = program.main();
        QCOMPARE(program.announced(), QStringList());
        program.start();
        QStringList phrases = program.announced();
        QCOMPARE(phrases.size(), 1);
        QCOMPARE(phrases[0], main.boardWidget->Memo1->accessibleName());
        QVERIFY2(phrases[0].startsWith(QStringLiteral("Выберите правильный перевод слова: ") +
                                       program.question() + QStringLiteral(". A: ")),
                 qPrintable(phrases[0]));
        QVERIFY2(phrases[0].contains(QStringLiteral(". D: ")), qPrintable(phrases[0]));

        const QString asked = program.question();
        program.answer(false);
        phrases = program.announced();
        QCOMPARE(phrases.size(), 1);
        QVERIFY2(phrases[0].startsWith(QStringLiteral("Неверно: ") + asked + QStringLiteral(" — ")),
                 qPrintable(phrases[0]));
        QVERIFY2(phrases[0].contains(QStringLiteral(", а не ")), qPrintable(phrases[0]));
        QVERIFY2(phrases[0].contains(QStringLiteral(". Выберите правильный перевод слова: ") +
                                     program.question() + u'.'),
                 qPrintable(phrases[0]));

        main.Timer1Timer();
        QCOMPARE(program.announced(), QStringList());
    }

    // The pause and the resume as they are: after "Продолжить игру" the
    // reader hears that the game goes on, and the question, never the pause.
    void pauseAndResumeAreAnnounced()
    {
        Program program;
        TfrmMain& main = program.main();
        program.start();
        program.announced();
        main.N19Click();
        QStringList phrases = program.announced();
        QCOMPARE(phrases.size(), 1);
        QVERIFY2(phrases[0].startsWith(QStringLiteral("Игра приостановлена.")),
                 qPrintable(phrases[0]));
        main.N20Click();
        phrases = program.announced();
        QCOMPARE(phrases.size(), 1);
        QVERIFY2(phrases[0].startsWith(QStringLiteral("Игра продолжается. Выберите правильный "
                                                      "перевод слова: ")),
                 qPrintable(phrases[0]));
        QVERIFY2(
            !main.boardWidget->Memo1->accessibleName().contains(QStringLiteral("приостановлена")),
            qPrintable(main.boardWidget->Memo1->accessibleName()));
        // A new game over no pause says nothing of one.
        main.DestoryGame();
        program.announced();
        program.start();
        QVERIFY(!program.announced().value(0).contains(QStringLiteral("Игра продолжается")));
    }

    // "Проверка уровня": the number, the word, the choices and "Не знаю" of
    // each question in one phrase, the next one after each answer.
    void thePlacementRoundIsAnnounced()
    {
        Program program;
        const DrawContext context{hundredWords(), settings::EnglishToRussian,
                                  QStringLiteral("Anna"), program.folder.random,
                                  program.folder.clock.now()};
        TfrmPlacement& placement = *program.forms->frmPlacement;
        program.announced();
        QVERIFY(placement.begin(context, splitLearningWords(hundredWords(), 0),
                                program.session().records()));
        QStringList phrases = program.announced();
        QCOMPARE(phrases.size(), 1);
        const QString first = QStringLiteral("Вопрос 1 из %1. Слово: %2. A: ")
                                  .arg(placement.Label1->text().section(u' ', 3, 3).chopped(1))
                                  .arg(placement.shown()->question);
        QVERIFY2(phrases[0].startsWith(first), qPrintable(phrases[0] + u'|' + first));
        QVERIFY2(phrases[0].endsWith(placement.Answer[3]->accessibleName() + u'.' + u' ' +
                                     placement.ButtonDontKnow->accessibleName() + u'.'),
                 qPrintable(phrases[0]));
        placement.AnswerClick(1);
        phrases = program.announced();
        QCOMPARE(phrases.size(), 1);
        QVERIFY2(phrases[0].startsWith(QStringLiteral("Вопрос 2 из ")), qPrintable(phrases[0]));
        QVERIFY2(
            phrases[0].contains(QStringLiteral("Слово: ") + placement.shown()->question + u'.'),
            qPrintable(phrases[0]));
    }

    // "Вводить ответ" is heard with its value as it gets the focus, and a
    // change the player makes is told; the window filling it in is not.
    void theCombosValueIsHeard()
    {
        Program program;
        TfrmSeting& settings = *program.forms->frmSeting;
        QVERIFY(showActive(&settings));
        QComboBox* combo = settings.ComboBox1;
        QCOMPARE(combo->accessibleDescription(), combo->currentText());
        program.announced();
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        QCOMPARE(combo->accessibleDescription(), combo->currentText());
        QCOMPARE(program.announced(), QStringList());
        combo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(program.announced(), QStringList{combo->currentText()});
        QCOMPARE(combo->accessibleDescription(), combo->currentText());
        settings.close();
    }

    // A list's items reach a reader as plain lines of a sane length once the
    // list has the focus, whatever a saved game's name holds.
    void listItemsAreReadAsPlainLines()
    {
        Program program;
        TfrmOpen& open = *program.forms->frmOpen;
        const QString name = QStringLiteral("<b>x</b>\t") + QString(3000, u'я');
        QVERIFY(showActive(&open));
        open.ListBox1->addItem(name);
        open.ListBox1->setCurrentRow(open.ListBox1->count() - 1);
        open.ListBox1->clearFocus();
        open.ListBox1->setFocus(Qt::TabFocusReason);
        QListWidgetItem* item = open.ListBox1->item(open.ListBox1->count() - 1);
        QTRY_COMPARE(item->data(Qt::AccessibleTextRole).toString(),
                     QStringLiteral("<b>x</b> ") + QString(SpokenPieceLength - 9, u'я') + u'…');
        QCOMPARE(item->text(), name);
        open.close();
    }

    // The real announcer: a notification named by the phrase, cut to one
    // plain line of a phrase's length, whatever the data put in it.
    void theAnnouncerIsANotificationNamedByThePhrase_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("name");
        QTest::newRow("a phrase") << QStringLiteral("Верно: cat — кот.")
                                  << QStringLiteral("Верно: cat — кот.");
        QTest::newRow("markup, controls and line breaks")
            << QStringLiteral("<i>Anna</i>\x1b\r\n&amp;") << QStringLiteral("<i>Anna</i> &amp;");
        QTest::newRow("thousands of letters")
            << QString(5000, u'ж') << QString(SpokenPhraseLength, u'ж') + u'…';
    }
    void theAnnouncerIsANotificationNamedByThePhrase()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, name);
        a11y::installInterfaces();
        ScreenReaderAnnouncer announcer;
        announcer.announce(QStringLiteral("first"));
        announcer.announce(phrase);
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(top);
                read && read->role() == QAccessible::Notification)
                window = top;
        }
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name), name);
    }

    void textsMeetTheContrastOfWcagAA_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("least");
        QTest::newRow("player and record on the board")
            << colors::BoardText << colors::Board << 4.5;
        QTest::newRow("right answer's feedback") << colors::FeedbackRight << colors::Board << 4.5;
        QTest::newRow("wrong answer's feedback") << colors::FeedbackWrong << colors::Board << 4.5;
        QTest::newRow("question box") << colors::QuestionText << colors::QuestionBox << 4.5;
        QTest::newRow("players list") << colors::PlayerListText << colors::PlayerList << 4.5;
        QTest::newRow("results table") << colors::ListText << colors::ResultsTable << 4.5;
        QTest::newRow("saved games list") << colors::ListText << colors::GameFileList << 4.5;
        QTest::newRow("summary: right mark") << colors::SummaryRight << colors::QuestionBox << 4.5;
        QTest::newRow("summary: missed") << colors::SummaryMissed << colors::QuestionBox << 4.5;
        QTest::newRow("translator") << colors::ListText << colors::QuestionBox << 4.5;
        QTest::newRow("about: link")
            << colors::Link << QApplication::palette().color(QPalette::Window) << 4.5;
        QTest::newRow("window text") << QApplication::palette().color(QPalette::WindowText)
                                     << QApplication::palette().color(QPalette::Window) << 4.5;

        // The high-contrast look holds every text at 7 to 1 at least (WCAG
        // AAA), its focus frame included.
        const Look& look = looks::HighContrast;
        const QPalette windows = highContrastPalette();
        QTest::newRow("high contrast: board texts") << look.boardText << look.board << 7.0;
        QTest::newRow("high contrast: answers") << look.answerText << look.board << 7.0;
        QTest::newRow("high contrast: score") << look.scoreText << look.board << 7.0;
        QTest::newRow("high contrast: time left") << look.timeText << look.board << 7.0;
        QTest::newRow("high contrast: question box")
            << look.questionText << look.questionBox << 7.0;
        QTest::newRow("high contrast: focus frame") << look.focusFrame << look.board << 7.0;
        QTest::newRow("high contrast: typed answer") << look.typedText << look.typedBox << 7.0;
        QTest::newRow("high contrast: feedback: right")
            << colors::FeedbackRight << look.board << 7.0;
        QTest::newRow("high contrast: feedback: wrong")
            << colors::FeedbackWrong << look.board << 7.0;
        QTest::newRow("high contrast: window text")
            << windows.color(QPalette::WindowText) << windows.color(QPalette::Window) << 7.0;
        QTest::newRow("high contrast: button text")
            << windows.color(QPalette::ButtonText) << windows.color(QPalette::Button) << 7.0;
        QTest::newRow("high contrast: disabled text")
            << windows.color(QPalette::Disabled, QPalette::WindowText)
            << windows.color(QPalette::Window) << 7.0;
        QTest::newRow("high contrast: summary: right mark")
            << look.listRight << windows.color(QPalette::Base) << 7.0;
        QTest::newRow("high contrast: summary: missed")
            << look.listMissed << windows.color(QPalette::Base) << 7.0;
        QTest::newRow("high contrast: chosen item") << windows.color(QPalette::HighlightedText)
                                                    << windows.color(QPalette::Highlight) << 7.0;
        // The palette says it is one of high contrast, as a desktop's would.
        QVERIFY(isHighContrastPalette(windows));
    }
    void textsMeetTheContrastOfWcagAA()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, least);
        QVERIFY2(contrastRatio(text, background) >= least,
                 qPrintable(QString::number(contrastRatio(text, background))));
    }

    // A desktop asks for high contrast with light texts on a dark ground at
    // 7 to 1 or more; a dark theme of soft greys and the usual light one do
    // not.
    void aDesktopPaletteOfHighContrast_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("high");
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << true;
        QTest::newRow("yellow on black") << QColor(255, 255, 0) << QColor(Qt::black) << true;
        QTest::newRow("soft dark theme") << QColor(200, 200, 200) << QColor(60, 60, 60) << false;
        QTest::newRow("usual light theme") << QColor(Qt::black) << QColor(239, 239, 239) << false;
    }
    void aDesktopPaletteOfHighContrast()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QFETCH(bool, high);
        QPalette palette;
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Window, ground);
        QCOMPARE(isHighContrastPalette(palette), high);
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
