#pragma once

#include "board/answerslot.h"
#include "board/gameboard.h"
#include "game/gamefile.h"
#include "game/gamestate.h"
#include "session/session.h"
#include "services/pronouncer.h"
#include "services/services.h"
#include "services/windowstyle.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

class QAction;
class QFrame;
class QTextEdit;

namespace wm {

class AnswerWay;
class FeedbackLine;
class TypedAnswerLine;
namespace a11y {
class BoardReader;
}
class Forms;

// The game board. The game's state has one owner, the session
// (session/session.h): the handlers here ask it and show what comes back,
// one call per answer. The handlers keep the names of the menu items and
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
    // Rewrites the players file with `newText` (built from the text read from
    // it) and loads it again. With a player's rename or delete, the records
    // beside it are rewritten with it, as one.
    bool rewritePlayersFile(const QString& newText,
                            const std::optional<PlayerChange>& change = std::nullopt);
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

    // A game opened from a game file goes on from its board: a game of its
    // own, never practice, whose result goes into no history.
    void playOpenedGame() override;
    void showOpenedGame(const gamefile::OpenedGame& opened) override;
    void showSavedAt(const QString& savedAt) override;
    void askForGame(GameKind kind) override;

    // Menu handlers.
    void N8Click();  // Новая игра
    void N24Click(); // Работа над ошибками
    void N25Click(); // Учить слова
    void N2Click();  // Сохранить
    void N16Click(); // Сохранить как...
    void N15Click(); // Сменить игрока
    void N18Click(); // Закончить игру
    void N19Click(); // Приостановить игру
    void N20Click() override; // Продолжить игру
    void N4Click() override; // Выход
    void N6Click();  // О программе...
    void N7Click();  // Прочитай меня
    void N9Click();  // Открыть
    void N11Click(); // Настройка
    void N12Click(); // Добавить слово в словарь
    void N13Click(); // Перевод слова
    void N21Click(); // Мой словарь
    void N22Click(); // Импорт слов…
    void N23Click(); // Экспорт словаря…
    void N14Click(); // Просмотр результатов
    void N26Click(); // Мой прогресс
    void sayWordClick(); // Произнести слово: the last English word again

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
    // The review file is read on a worker thread once the board shows.
    void startReadingReviews();
    // Before a player's rename or delete is built: the review file's read is
    // taken, and its report, a box under which the game's timers run (and
    // may record a game), comes before the players text is read.
    void takeRecordsRead();
    // What every player remembers, from the review file (waiting for its
    // read, if need be).
    const WordMemory& answerMemory();

    // Controls the other windows and the tests look at.
    QTimer Timer1;
    QTimer Timer2;
    QLabel* Image1 = nullptr;
    QTextEdit* Memo1 = nullptr;
    AutoSizeLabel* Label1 = nullptr;
    AutoSizeLabel* Label2 = nullptr;
    AutoSizeLabel* Label3 = nullptr;
    AutoSizeLabel* Label16 = nullptr;
    AutoSizeLabel* Label17 = nullptr;
    AutoSizeLabel* Label19 = nullptr;
    QLabel* lblNotice = nullptr; // a line across the board, above the question: the pause
    // In the same place while the game runs: the English word asked, with its
    // transcription ("cat [kæt]").
    QLabel* lblTranscription = nullptr;
    FeedbackLine* lblFeedback = nullptr; // the result of the last answer, above the score panel
    QFrame* Panel1 = nullptr;
    QLabel* Image2 = nullptr;
    std::array<AnswerPart*, 4> Answer{};    // Answer1..Answer4
    std::array<AnswerCaption*, 4> lblAnswer{}; // lblAnswer1..lblAnswer4
    TypedAnswerLine* edtAnswer = nullptr;       // in place of the slots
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

    // When the board says English words, and the last one it reached.
    Pronouncer pronouncer;

    // Leaving the program: false when a game would be lost and the user
    // chose to save it or to stay.
    bool FormCloseQuery();

    void showCurrentPlayer() override;
    void showRecord(qint32 best) override;

    // The lines of the question box.
    QStringList memoLines() const;
    void setMemoLines(const QStringList& lines);

    // The picture each slot shows now: one of the three answer pictures.
    enum class SlotPicture { Normal, Hover, Pressed };
    SlotPicture slotPicture(int slot) const { return m_slotPictures[std::size_t(slot - 1)]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBoard(QWidget* board);
    void buildScorePanel(QWidget* board);
    void buildAnswerSlots(QWidget* board);
    void buildMenu();
    bool loadDictionariesAtStart();
    void showQuestionNotes(const Question& shown);
    bool showBackgroundPicture();
    void showNewScore();
    void startGame(std::unique_ptr<QuestionSource> source);
    bool showFirstQuestion(std::unique_ptr<QuestionSource> source);
    bool showQuestion(const std::optional<DrawnQuestion>& drawn);
    bool refuseWhenNothingToAsk(QuestionSource& source);
    void beginGame();
    void showOutcome(const AnswerOutcome& outcome);
    void showEnd(const GameEnd& end);
    void showGameSummary(const SummaryOfGame& summary);
    bool choosePlayerIfNeeded();
    bool playerChoiceNeeded() const;
    void startCountdown();
    void showPaused(bool paused);
    bool answerByKey(QKeyEvent* event);
    bool isRepeatOfAHeldKey(const QKeyEvent* press) const;
    void rememberKeyRelease(const QKeyEvent* release);
    void setTimeLeftCaption(TimeValue timeLeft);
    void setAnswerCaptions(const QString& caption);
    void showEndOfGameLine();
    void setSlotPicture(int slot, SlotPicture picture);
    void showModally(QDialog* window);
    void changePlayerAfterSaving(bool save);

    Forms& m_forms;
    Services& m_services;
    Session& m_session;
    // What the question box says to a screen reader.
    a11y::BoardReader* m_reader = nullptr;

    // The three answer pictures, ready to show on a slot.
    std::array<QPixmap, 3> m_answerPictures;
    std::array<SlotPicture, 4> m_slotPictures{};
    std::unique_ptr<AnswerWay> m_answerWay;

    // Hover: whether a slot holds the hover picture since the pointer last
    // crossed the background, and which slot that was.
    bool m_hoverShown = false;
    int m_hoverSlot = 0;

    // The key last released and when: see isRepeatOfAHeldKey.
    quint32 m_releasedScanCode = 0;
    quint64 m_releasedAt = 0;
};

} // namespace wm
