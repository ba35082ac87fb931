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
#include "board/boardaccess.h"
#include "board/boardwidget.h"
#include "board/feedbackline.h"
#include "exportwindow.h"
#include "forms.h"
#include "gamesummarywindow.h"
#include "importwindow.h"
#include "learning/whyasked.h"
#include "mydictionarywindow.h"
#include "placementwindow.h"
#include "players/settingsstore.h"
#include "progresswindow.h"
#include "services/accessibility.h"
#include "session/session.h"
#include "text/paths.h"
#include "words/dictionary.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTextEdit>

#include <utility>

namespace wm {

namespace texts {
const QString UserDictionaryOnlyCaption = QStringLiteral("Ошибка загрузки словаря");
const QString UserDictionaryOnly =
    QStringLiteral("Программа не нашла главного словаря\r\nПодключён словарь пользователя\r\n"
                   "Главный словарь вы можете скачать с сайта программы");
const QString NoDictionaryCaption = QStringLiteral("Ошибка");
const QString NoDictionary =
    QStringLiteral("Программа не нашла ни одного словаря!\r\n"
                   "Если у вас нет словаря, то вы его можете скачать с сайта программы");
const QString TooFewWordsCaption = QStringLiteral("Недостаточно слов в словаре");
const QString TooFewWords = QStringLiteral(
    "Для игры необходимо не менее 4 слов в словаре!\r\n"
    "Для добавления используйте команду Сервис → Добавить слово в словарь или скачайте "
    "словарь с сайта программы.");
const QString NewGameQuestion = QStringLiteral("Вы действительно хотите начать новую игру?");
const QString QuestionCaption = QStringLiteral("Вопрос");
} // namespace texts

TfrmMain::TfrmMain(Forms& forms, Services& services)
    : state(forms.session.state), m_forms(forms), m_services(services), m_session(forms.session)
{
    a11y::installBoardInterfaces();
    setWindowTitle(ApplicationTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(uiFont(QStringLiteral("MS Sans Serif"), 11));
    BoardHandlers handlers;
    handlers.slotDown = [this](int slot) { AnswerMouseDown(slot); };
    handlers.slotClick = [this](int slot) { AnswerClick(slot); };
    handlers.slotUp = [this](int slot) { AnswerMouseUp(slot); };
    handlers.slotMove = [this](int slot) { AnswerMouseMove(slot); };
    handlers.typedAnswer = [this](const QString& typed) { TypedAnswerEnter(typed); };
    boardWidget = new BoardWidget(this, services.speech, services.announcer, handlers,
                                  [this] { return state.RealButton != 0; });
    boardWidget->Image1->installEventFilter(this);
    boardWidget->Memo1->installEventFilter(this);
    setCentralWidget(boardWidget);
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer2.setInterval(50);
    connect(&Timer2, &QTimer::timeout, this, &TfrmMain::Timer2Timer);
}

// Defined here, where the types that the unique_ptr members delete are complete.
TfrmMain::~TfrmMain() = default;

void TfrmMain::buildMenu()
{
    auto item = [this](QMenu* menu, const QString& caption, void (TfrmMain::*handler)(),
                       const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    N8 = item(file, QStringLiteral("Новая игра"), &TfrmMain::N8Click, Qt::Key_F2);
    N24 = item(file, MistakesPractice::Caption, &TfrmMain::N24Click, Qt::Key_F3);
    N25 = item(file, LearningQuestions::Caption, &TfrmMain::N25Click, Qt::Key_F4);
    N9 = item(file, QStringLiteral("Открыть"), &TfrmMain::N9Click,
              QKeySequence(Qt::CTRL | Qt::Key_O));
    N2 = item(file, QStringLiteral("Сохранить"), &TfrmMain::N2Click,
              QKeySequence(Qt::CTRL | Qt::Key_S));
    N16 = item(file, QStringLiteral("Сохранить как..."), &TfrmMain::N16Click);
    N2->setEnabled(false);
    N16->setEnabled(false);
    file->addSeparator();
    N19 = item(file, QStringLiteral("Приостановить игру"), &TfrmMain::N19Click);
    N20 = item(file, QStringLiteral("Продолжить игру"), &TfrmMain::N20Click);
    N18 = item(file, QStringLiteral("Закончить игру"), &TfrmMain::N18Click);
    file->addSeparator();
    N4 = item(file, QStringLiteral("Выход"), &TfrmMain::N4Click);

    QMenu* service = menuBar()->addMenu(QStringLiteral("Сервис"));
    N11 = item(service, QStringLiteral("Настройка"), &TfrmMain::N11Click);
    N15 = item(service, QStringLiteral("Сменить игрока"), &TfrmMain::N15Click);
    N14 = item(service, QStringLiteral("Просмотр результатов"), &TfrmMain::N14Click);
    N26 = item(service, QStringLiteral("Мой прогресс"), &TfrmMain::N26Click);
    N12 = item(service, QStringLiteral("Добавить слово в словарь"), &TfrmMain::N12Click);
    N21 = item(service, QStringLiteral("Мой словарь"), &TfrmMain::N21Click);
    N22 = item(service, QStringLiteral("Импорт слов…"), &TfrmMain::N22Click);
    N23 = item(service, QStringLiteral("Экспорт словаря…"), &TfrmMain::N23Click);
    N13 = item(service, QStringLiteral("Перевод слова"), &TfrmMain::N13Click);
    sayWordAction =
        item(service, QStringLiteral("Произнести слово"), &TfrmMain::sayWordClick, Qt::Key_F5);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
    N7 = item(help, QStringLiteral("Прочитай меня"), &TfrmMain::N7Click, Qt::Key_F1);
    N6 = item(help, QStringLiteral("О программе..."), &TfrmMain::N6Click);
    a11y::giveMnemonics(menuBar()->actions());
}

// ---- start-up ------------------------------------------------------------

void TfrmMain::FormCreate()
{
    if (!loadDictionariesAtStart() || !LoadRegistrySetings())
        return;
    FileAccess(paths::PlayersFile);
    if (!LoadPlayersInformation())
        return;
    Timer2.start();
}

bool TfrmMain::loadDictionariesAtStart()
{
    ensureDictionaryFolder(m_services.programFolder);
    switch (findDictionaries()) {
    case DictionariesFound::Main:
        break;
    case DictionariesFound::UserOnly:
        m_services.dialogs.messageBox(texts::UserDictionaryOnly, texts::UserDictionaryOnlyCaption,
                                      MsgButtons::Ok, MsgIcon::Warning);
        break;
    case DictionariesFound::None:
        m_services.dialogs.messageBox(texts::NoDictionary, texts::NoDictionaryCaption,
                                      MsgButtons::Ok, MsgIcon::Error);
        break;
    }
    return !reported(m_services.dialogs, m_session.loadWordsAtStart());
}

bool TfrmMain::LoadRegistrySetings()
{
    const SettingsRead read = m_session.LoadRegistrySetings();
    boardWidget->showSettings(read, state.GameTime);
    if (read.highContrast) {
        useLook(*read.highContrast || desktopAsksForHighContrast());
        boardWidget->showLook();
    }
    // The picture comes last, so that all settings are applied when it fails.
    if (showReports(m_services.dialogs, read.reports) || !read.complete)
        return false;
    return !reported(m_services.dialogs,
                     boardWidget->showBackground(read.picture, m_services.programFolder +
                                                                   paths::BackgroundImageName));
}

bool TfrmMain::LoadPlayersInformation()
{
    return showResult(m_services.dialogs, m_session.LoadPlayersInformation(m_services.clock.now()));
}

void TfrmMain::Timer2Timer()
{
    // Stopped first, because the chooser runs its own event loop, in which the timer would fire
    // again every 50 ms and open the chooser once more.
    Timer2.stop();
    showModally(m_forms.frmChoiceUser);
}

// ---- the game ------------------------------------------------------------

bool TfrmMain::NewQuestion()
{
    return showQuestion(m_session.NewQuestion(m_services.clock.now()));
}

// Puts a question drawn on the board; false (after a warning) when the word
// list was too short for one.
bool TfrmMain::showQuestion(const std::optional<DrawnQuestion>& drawn)
{
    if (!drawn) {
        m_services.dialogs.messageBox(texts::TooFewWords, texts::TooFewWordsCaption, MsgButtons::Ok,
                                      MsgIcon::Warning);
        return false;
    }
    const Question& question = drawn->question;
    boardWidget->showQuestion(question);
    // The time taken to answer runs from when the player can see the
    // question, after any box.
    if (showReports(m_services.dialogs, drawn->reports))
        m_session.records().questionShown(m_services.clock.now());
    boardWidget->showHowToAnswer(question, drawn->typed, m_forms.wordNotes.transcriptions());
    return true;
}

bool TfrmMain::typingAnswer() const
{
    return boardWidget->typing();
}

void TfrmMain::UpdateKolichestvo()
{
    boardWidget->showScore(state);
}

void TfrmMain::AnswerClick(int slot)
{
    showOutcome(m_session.answer({slot, std::nullopt}, m_services.clock.now()));
}

void TfrmMain::TypedAnswerEnter(const QString& typed)
{
    showOutcome(m_session.answer({0, typed}, m_services.clock.now()));
}

// What follows a counted answer, chosen or typed: its sound and result, what
// keeping it found, then the end of the game or the next question.
void TfrmMain::showOutcome(const AnswerOutcome& outcome)
{
    if (!outcome.counted)
        return;
    const AnsweredQuestion& answered = outcome.answered;
    m_services.sound.play(answered.right ? paths::RightSound : paths::WrongSound);
    UpdateKolichestvo();
    boardWidget->showAnswer(answered, m_session.showAnswer(),
                            m_forms.wordNotes.transcriptions().of(englishSide(answered.asked)));
    showDifficultWord(outcome);
    showReports(m_services.dialogs, outcome.reports);
    if (outcome.ended) {
        showEnd(*outcome.ended);
        return;
    }
    showQuestion(outcome.next);
    if (!outcome.notice.isEmpty())
        boardWidget->lblGameNotice->setText(outcome.notice);
}

// A word that has just become difficult says so with the answer's result.
void TfrmMain::showDifficultWord(const AnswerOutcome& outcome)
{
    if (outcome.difficultMisses && m_session.showAnswer())
        boardWidget->lblFeedback->addNote(difficultWordMark(*outcome.difficultMisses),
                                          difficultWordNotice(*outcome.difficultMisses));
}

void TfrmMain::N8Click()
{
    startGame(std::make_unique<RandomDrawing>());
}

void TfrmMain::N24Click()
{
    startGame(m_session.practice());
}

void TfrmMain::N25Click()
{
    auto runPlacement = [this](const DrawContext& context, const LearningWords& words,
                               AnswerRecords& records) {
        return m_forms.frmPlacement->runFor(context, words, records);
    };
    Reports reports;
    auto source = m_session.learningGame(runPlacement, m_services.clock.now(), reports);
    showReports(m_services.dialogs, reports);
    startGame(std::move(source));
}

// A new game with questions from `source`; over a game that is active only
// after the user agreed to leave it.
void TfrmMain::startGame(std::unique_ptr<QuestionSource> source)
{
    // With the player known, a source with nothing to ask says so before
    // anything else is asked.
    if (!needsPlayerChoice(state) && refuseWhenNothingToAsk(*source))
        return;
    if (state.GameActive) {
        Timer1.stop();
        const MsgAnswer answer = m_services.dialogs.messageBox(
            texts::NewGameQuestion, texts::QuestionCaption, MsgButtons::YesNo, MsgIcon::Question);
        if (answer != MsgAnswer::Yes) {
            continueCountdown();
            return;
        }
        // No new game: the old one stays on the board, waiting for the user.
        if (!choosePlayerIfNeeded() || !showFirstQuestion(std::move(source))) {
            pauseGame();
            return;
        }
        boardWidget->setTimeLeftCaption(state.GameTime);
        showNewScore();
        runGame();
        return;
    }
    if (!choosePlayerIfNeeded() || !showFirstQuestion(std::move(source)))
        return;
    runGame();
    showNewScore();
}

// The first question of a new game; until it shows, the board and the game
// that was played stay as they were.
bool TfrmMain::showFirstQuestion(std::unique_ptr<QuestionSource> source)
{
    if (refuseWhenNothingToAsk(*source))
        return false;
    const QDateTime now = m_services.clock.now();
    reported(m_services.dialogs, m_session.beforeFirstQuestion(*source, now));
    if (!showQuestion(m_session.startGame(std::move(source), m_services.clock.now())))
        return false;
    beginGame();
    return true;
}

// Says why the current player has nothing to be asked and returns true, or
// returns false when there is something to ask. The countdown waits while
// the message is read.
bool TfrmMain::refuseWhenNothingToAsk(QuestionSource& source)
{
    const auto nothing = m_session.nothingToAsk(source, m_services.clock.now());
    if (!nothing)
        return false;
    Timer1.stop();
    m_services.dialogs.messageBox(nothing->text, nothing->caption, MsgButtons::Ok, MsgIcon::None);
    continueCountdown();
    return true;
}

// A game starts afresh: no feedback on the board, no summary of an earlier
// game beside it.
void TfrmMain::beginGame()
{
    boardWidget->lblFeedback->clear();
    if (m_forms.frmGameSummary.made())
        m_forms.frmGameSummary->hide();
}

void TfrmMain::playOpenedGame()
{
    UpdateKolichestvo();
    boardWidget->showAnswerWay(false);
    m_session.playOpenedGame();
    beginGame();
    runGame();
    N2->setEnabled(true);
}

// The chooser comes first where the game needs a player; false when still
// nobody is current.
bool TfrmMain::choosePlayerIfNeeded()
{
    if (needsPlayerChoice(state))
        showModally(m_forms.frmChoiceUser);
    return hasCurrentPlayer(state);
}

// A new game's score, and saving it is possible.
void TfrmMain::showNewScore()
{
    N2->setEnabled(true);
    N16->setEnabled(true);
    UpdateKolichestvo();
}

void TfrmMain::Timer1Timer()
{
    if (const auto end = m_session.tick(m_services.clock.now()))
        showEnd(*end);
    else
        boardWidget->setTimeLeftCaption(state.GameTimePoz);
}

// The end of a game played out: the board says so, then what recording the
// game found, then its summary.
void TfrmMain::showEnd(const GameEnd& end)
{
    m_services.sound.play(paths::EndSound);
    Timer1.stop();
    showPaused(false);
    boardWidget->showGameOver(end.slotCaption);
    N2->setEnabled(true);
    showReports(m_services.dialogs, end.reports);
    if (end.recorded) {
        m_forms.frmChoiceUser->refreshList();
        m_forms.frmChoiceUser->ListBox1Click();
    }
    showGameSummary(end.summary);
}

void TfrmMain::showGameSummary(const SummaryOfGame& summary)
{
    m_forms.frmGameSummary->showSummary(summary.summary, summary.mistakesInBook, summary.lines,
                                        summary.rowNotes);
}

void TfrmMain::DestoryGame()
{
    Timer1.stop();
    m_session.DestoryGame();
    showPaused(false);
    boardWidget->showNoGame(state.GameTime);
    N2->setEnabled(true);
    UpdateKolichestvo();
}

void TfrmMain::forgetDeletedCurrentPlayer()
{
    if (state.GameActive)
        DestoryGame();
    state.PlayerName.clear();
    boardWidget->showCurrentPlayer(state.PlayerName);
}

void TfrmMain::N18Click()
{
    // The summary shows the game as it was, before its board is cleared.
    const bool ended = state.GameActive;
    const GameSummary summary = m_session.gameLog().summary(state);
    DestoryGame();
    if (ended)
        showGameSummary(m_session.summaryOf(summary, m_services.clock.now()));
}

void TfrmMain::N19Click()
{
    pauseGame();
}

void TfrmMain::N20Click()
{
    // Does nothing once a game has ended, so a finished game cannot be set running again from the
    // menu.
    if (state.GameActive)
        runGame();
}

void TfrmMain::runGame()
{
    // Serves new, opened and resumed games, so nothing is reset here: the time left and the score
    // stay as the caller left them.
    state.GameActive = true;
    showPaused(false);
    startCountdown();
}

// Without an active game this only stops the timer; no pause notice appears on an idle board.
void TfrmMain::pauseGame()
{
    Timer1.stop();
    if (state.GameActive)
        showPaused(true);
}

// For use after a message box that stopped the clock. The clock runs again only if an answer would
// count now, so a box over a paused or ended game does not set it going.
void TfrmMain::continueCountdown()
{
    if (slotsAnswer(state))
        startCountdown();
}

// The one place that starts the countdown.
void TfrmMain::startCountdown()
{
    // Starting a running QTimer begins its second anew. Repeated calls would put off the next tick
    // and lengthen the game.
    if (!Timer1.isActive())
        Timer1.start();
}

void TfrmMain::showPaused(bool paused)
{
    state.GamePaused = paused;
    boardWidget->showPaused(paused);
}

void TfrmMain::writeMistakesBookNow()
{
    m_session.writeMistakesBookNow();
    showReports(m_services.dialogs, m_session.takeReports());
}

// ---- the answer slots as buttons -------------------------------------------

void TfrmMain::AnswerMouseMove(int slot)
{
    boardWidget->hoverSlot(slot);
}

void TfrmMain::Image1MouseMove()
{
    boardWidget->leaveSlots();
}

void TfrmMain::AnswerMouseDown(int slot)
{
    if (slotsAnswer(state))
        boardWidget->setSlotPicture(slot, BoardWidget::SlotPicture::Pressed);
}

void TfrmMain::AnswerMouseUp(int slot)
{
    boardWidget->setSlotPicture(slot, BoardWidget::SlotPicture::Normal);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == boardWidget->Image1 && event->type() == QEvent::MouseMove)
        Image1MouseMove();
    const bool keys = watched == boardWidget->Memo1;
    if (keys && event->type() == QEvent::KeyPress && answerByKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (keys && event->type() == QEvent::KeyRelease)
        m_heldKeys.released(static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    markFocusAtOnce(*this);
    QMainWindow::showEvent(event);
}

// Receives the keys that the focused widget did not use, so answering also works when the focus is
// not in the question box.
void TfrmMain::keyPressEvent(QKeyEvent* event)
{
    if (!answerByKey(event))
        QMainWindow::keyPressEvent(event);
}

void TfrmMain::keyReleaseEvent(QKeyEvent* event)
{
    m_heldKeys.released(event);
    QMainWindow::keyReleaseEvent(event);
}

bool TfrmMain::answerByKey(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int slot = slotOfKey(event->text());
    if (slot == 0)
        return false;
    // Only the first press of a held key answers.
    if (m_heldKeys.isRepeat(event))
        return true;
    AnswerMouseDown(slot);
    AnswerClick(slot);
    AnswerMouseUp(slot);
    return true;
}

// ---- saving, changing the player and leaving ---------------------------------

void TfrmMain::askForGame(GameKind kind)
{
    kind == GameKind::Practice ? N24Click() : N25Click();
}

void TfrmMain::N2Click()
{
    m_forms.frmSave->saveHere();
}

void TfrmMain::N16Click()
{
    showModally(m_forms.frmSave);
}

void TfrmMain::N15Click()
{
    if (!state.GameActive) {
        showModally(m_forms.frmChoiceUser);
        return;
    }
    // Progress that a save would keep: a saved game that has not been played
    // on, or a restored game that has. The countdown waits while saving it
    // is offered.
    const bool progress = state.GameSaved != state.GameFromFile;
    if (progress)
        Timer1.stop();
    const TfrmSave::Choice choice = m_forms.frmSave->askBeforeChangingPlayer(progress);
    if (choice != TfrmSave::Choice::Stay)
        changePlayerAfterSaving(choice == TfrmSave::Choice::Save);
    else if (progress)
        continueCountdown();
}

void TfrmMain::changePlayerAfterSaving(bool save)
{
    // The game stays as it was, waiting for the user.
    if (save && !m_forms.frmSave->Save(state.SaveFileName, false)) {
        pauseGame();
        return;
    }
    // Comes after the save, because it clears the score and the file name that the save needs.
    DestoryGame();
    showModally(m_forms.frmChoiceUser);
}

bool TfrmMain::FormCloseQuery()
{
    return m_forms.frmSave->mayClose();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The last answers reach the file while a failure can still be told.
    writeMistakesBookNow();
    event->accept();
}

// ---- simple menu commands --------------------------------------------------

void TfrmMain::sayWordClick()
{
    boardWidget->pronouncer.repeat();
}

void TfrmMain::N4Click()
{
    // close() leads to closeEvent, so leaving by the menu asks about the game just as the window's
    // close button does.
    close();
}

void TfrmMain::N6Click()
{
    showModally(m_forms.frmAbout);
}

// Once there is a player to learn, the help opens where learning is told of.
void TfrmMain::N7Click()
{
    const bool aPlayer = !state.PlayerName.trimmed().isEmpty();
    showReadMe(m_services, this, aPlayer ? QStringLiteral("learn") : QString());
}

void TfrmMain::N9Click()
{
    showModally(m_forms.frmOpen);
}

void TfrmMain::N11Click()
{
    showModally(m_forms.frmSeting);
}

void TfrmMain::N12Click()
{
    showModally(m_forms.frmAddWord);
}

// The countdown waits while the translator's refusal is read; a paused game
// stays paused.
void TfrmMain::N13Click()
{
    if (state.GameActive) {
        Timer1.stop();
        m_forms.frmTranslate->refuseDuringGame();
        continueCountdown();
        return;
    }
    showModally(m_forms.frmTranslate);
}

void TfrmMain::N14Click()
{
    showModally(m_forms.frmUsers);
}

void TfrmMain::N26Click()
{
    showModally(m_forms.frmProgress);
}

// The dictionary windows, like the add-word window, leave the countdown as it
// is: a game runs on with the changed word list.
void TfrmMain::N21Click()
{
    showModally(m_forms.frmMyDictionary);
}

void TfrmMain::N22Click()
{
    const QString path = m_services.dialogs.chooseWordList();
    // An empty path means that no file was chosen, and nothing happens.
    if (!path.isEmpty())
        m_forms.frmImport->showFor(path);
}

void TfrmMain::N23Click()
{
    showModally(m_forms.frmExport);
}

void TfrmMain::showModally(QDialog* window)
{
    // exec() returns only when the window closes, but its event loop keeps the timers running: the
    // countdown goes on unless the caller stopped it. The result is dropped, so callers look at
    // `state` afterwards, as choosePlayerIfNeeded does.
    window->exec();
}

} // namespace wm
