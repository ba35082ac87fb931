#pragma once

#include "board/gameboard.h"
#include "board/heldkeys.h"
#include "game/gamefile.h"
#include "game/gamestate.h"
#include "services/services.h"
#include "services/windowstyle.h"
#include "session/session.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class QAction;

namespace wm {

class BoardWidget;
class Forms;

// The game board's window: its menu, its countdown and its handlers. The
// game's state has one owner, the session (session/session.h): the handlers
// ask it and have the board (board/boardwidget.h) show what comes back, one
// call per answer. The handlers keep the names of the menu items and
// controls they serve (N8Click is "Новая игра", Answer2Click a click on
// slot B, ...).
class TfrmMain : public QMainWindow, public GameBoard {
  public:
    TfrmMain(Forms& forms, Services& services);
    ~TfrmMain() override;

    // Runs once as the window is made: dictionaries, settings, players file,
    // then arms Timer2, which opens the player chooser.
    void FormCreate();

    // Shared methods: the session's, with what they report shown. Those that
    // can fail return false after the report, so a caller can stop where the
    // error arose.
    bool LoadRegistrySetings() override;
    bool LoadPlayersInformation();
    void UpdateKolichestvo();
    void DestoryGame();
    // The current player was deleted: a game running for them ends without
    // being recorded, and nobody is current until the chooser names someone.
    void forgetDeletedCurrentPlayer() override;
    // Puts the next question of the game's question source on the board;
    // false (after a warning) when the word list is too short.
    bool NewQuestion();

    // The countdown. A game runs: active, not paused, its countdown started.
    // Pausing stops it and the slots answer nothing until the game runs
    // again. After a question or a window that held the countdown, it goes
    // on unless the game is paused or over. Starting a countdown that runs
    // changes nothing: its current second goes on.
    void runGame();
    void pauseGame() override;
    void continueCountdown();

    void playOpenedGame() override;
    void askForGame(GameKind kind) override;
    BoardWidget& widget() override { return *boardWidget; }

    // Menu handlers.
    void N8Click();           // Новая игра
    void N24Click();          // Работа над ошибками
    void N25Click();          // Учить слова
    void N2Click();           // Сохранить
    void N16Click();          // Сохранить как...
    void N15Click();          // Сменить игрока
    void N18Click();          // Закончить игру
    void N19Click();          // Приостановить игру
    void N20Click() override; // Продолжить игру
    void N4Click() override;  // Выход
    void N6Click();           // О программе...
    void N7Click();           // Прочитай меня
    void N9Click();           // Открыть
    void N11Click();          // Настройка
    void N12Click();          // Добавить слово в словарь
    void N13Click();          // Перевод слова
    void N21Click();          // Мой словарь
    void N22Click();          // Импорт слов…
    void N23Click();          // Экспорт словаря…
    void N14Click();          // Просмотр результатов
    void N26Click();          // Мой прогресс
    void sayWordClick();      // Произнести слово: the last English word again

    // Timers.
    void Timer1Timer();
    void Timer2Timer();

    // The answer slots 1..4 (A..D): picture and label send the same events.
    void AnswerClick(int slot);
    void AnswerMouseDown(int slot);
    void AnswerMouseMove(int slot);
    void AnswerMouseUp(int slot);
    void Answer1Click() { AnswerClick(1); }
    void Answer2Click() { AnswerClick(2); }
    void Answer3Click() { AnswerClick(3); }
    void Answer4Click() { AnswerClick(4); }
    void Image1MouseMove();
    // Enter in the input line that shows in place of the slots for a
    // question answered by typing.
    void TypedAnswerEnter(const QString& typed);
    bool typingAnswer() const;

    // The game's state, which the session holds: the other windows read and
    // change it.
    GameState& state;

    // Waits until the mistakes book's file holds every answer given (the book
    // is written on a thread of its own); a failure is reported once.
    void writeMistakesBookNow();

    // Controls the other windows and the tests look at.
    QTimer Timer1;
    QTimer Timer2;
    // The board's controls and drawing.
    BoardWidget* boardWidget = nullptr;
    QAction* N8 = nullptr;
    QAction* N24 = nullptr;
    QAction* N25 = nullptr;
    QAction* N9 = nullptr;
    QAction* N2 = nullptr;
    QAction* N16 = nullptr;
    QAction* N19 = nullptr;
    QAction* N20 = nullptr;
    QAction* N18 = nullptr;
    QAction* N4 = nullptr;
    QAction* N11 = nullptr;
    QAction* N15 = nullptr;
    QAction* N14 = nullptr;
    QAction* N26 = nullptr;
    QAction* N12 = nullptr;
    QAction* N13 = nullptr;
    QAction* N21 = nullptr;
    QAction* N22 = nullptr;
    QAction* N23 = nullptr;
    QAction* N7 = nullptr;
    QAction* N6 = nullptr;
    QAction* sayWordAction = nullptr; // F5

    // Leaving the program: false when a game would be lost and the user
    // chose to save it or to stay.
    bool FormCloseQuery();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenu();
    bool loadDictionariesAtStart();
    void showNewScore();
    void startGame(std::unique_ptr<QuestionSource> source);
    bool showFirstQuestion(std::unique_ptr<QuestionSource> source);
    bool showQuestion(const std::optional<DrawnQuestion>& drawn);
    bool refuseWhenNothingToAsk(QuestionSource& source);
    void beginGame();
    void showOutcome(const AnswerOutcome& outcome);
    void showDifficultWord(const AnswerOutcome& outcome);
    void showEnd(const GameEnd& end);
    void showGameSummary(const SummaryOfGame& summary);
    bool choosePlayerIfNeeded();
    void startCountdown();
    void showPaused(bool paused);
    bool answerByKey(QKeyEvent* event);
    void showModally(QDialog* window);
    void changePlayerAfterSaving(bool save);

    Forms& m_forms;
    Services& m_services;
    Session& m_session;
    // Only the first press of a held key answers.
    HeldKeys m_heldKeys;
};

} // namespace wm
