#pragma once

#include "board/answerslot.h"
#include "game/gamefile.h"
#include "game/gamelog.h"
#include "game/gamestate.h"
#include "services/pronouncer.h"
#include "services/windowstyle.h"
#include "session/session.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QTextEdit;

namespace wm {

class AnswerWay;
class FeedbackLine;
class Transcriptions;
class TypedAnswerLine;
namespace a11y {
class BoardReader;
}

// What the board does with what the player does on it: the handlers of the
// main window, by slot 1..4 (A..D), and a typed answer.
struct BoardHandlers {
    std::function<void(int slot)> slotDown, slotClick, slotUp, slotMove;
    std::function<void(const QString& typed)> typedAnswer;
};

// The board: the question box, the four answer slots (or the line a typed
// answer goes into in their place), the score panel, the player's labels and
// the lines above the question box, over the background picture. It draws
// what it is told; the main window's handlers decide what that is. Its Russian
// texts live here, beside what shows them. It has no meta-object of its own:
// a screen reader takes it for the plain container of the board's controls
// (services/accessibility.h).
class BoardWidget : public QWidget {
  public:
    // `asking` tells whether the slots hold the choices of a question, for a
    // reader of the question box.
    BoardWidget(QWidget* parent, Speech& speech, BoardHandlers handlers,
                std::function<bool()> asking);
    ~BoardWidget() override;

    // The lines of the question box.
    QStringList memoLines() const;
    void setMemoLines(const QStringList& lines);

    // A question drawn, with its answers on the slots.
    void showQuestion(const Question& question);
    // The English word asked, with its transcription, above the question box.
    void showTranscription(const Question& question, const Transcriptions& transcriptions);
    // Which way the question is answered: typed into the line, or on the
    // slots; then the English word is said, or waits for the answer, and
    // shown with its transcription.
    void showAnswerWay(bool typed);
    void showHowToAnswer(const Question& question, bool typed,
                         const Transcriptions& transcriptions);
    bool typing() const;
    // A game file's question and answers, as far as it was read.
    void showOpenedGame(const gamefile::OpenedGame& opened);
    // No game: the question box asks for a new one.
    void showNewGamePrompt();
    // What the settings read say of the board: the game's length as the
    // time left, whether answers' results show, whether words are said.
    void showSettings(const SettingsRead& read, TimeValue gameTime);
    // The answer's English word said (when it waited for the answer), its
    // result on the feedback line (when the settings show it) and to a
    // reader; `transcription` is that of its English word.
    void showAnswer(const AnsweredQuestion& answered, bool showResult,
                    const QString& transcription);
    // A game played out: its time at zero, the slots saying `slotCaption`.
    void showGameOver(const QString& slotCaption);
    // No game: the whole time left, empty slots, no result.
    void showNoGame(TimeValue timeLeft);
    // The background as the settings say: the picture at `path` behind the
    // board (when there is a file; a file that holds no bitmap is an error),
    // none, or as it was.
    Failure showBackground(LoadedSettings::Picture picture, const QString& path);
    void setAnswerCaptions(const QString& caption);
    void setTimeLeftCaption(TimeValue timeLeft);
    void showScore(const GameState& state);
    void showPaused(bool paused);
    // "Текущий игрок: " and the name; "Ваш рекорд:" and the best score; when
    // an opened game was saved and how much time it has left.
    void showCurrentPlayer(const QString& player);
    void showRecord(qint32 best);
    void showSavedAt(const QString& savedAt, TimeValue timeLeft);
    // Said to a reader ahead of the board the next time it is told.
    void tell(const QString& news);

    // The picture each slot shows now: one of the three answer pictures.
    enum class SlotPicture { Normal, Hover, Pressed };
    SlotPicture slotPicture(int slot) const { return m_slotPictures[std::size_t(slot - 1)]; }
    void setSlotPicture(int slot, SlotPicture picture);
    // The pointer over a slot shows its hover picture, once until it crosses
    // the background again.
    void hoverSlot(int slot);
    void leaveSlots();

    // When the board says English words, and the last one it reached.
    Pronouncer pronouncer;

    // The controls, which the main window and the tests look at.
    QLabel* Image1 = nullptr; // the background picture
    QTextEdit* Memo1 = nullptr;
    AutoSizeLabel* Label1 = nullptr;
    AutoSizeLabel* Label2 = nullptr;
    AutoSizeLabel* Label3 = nullptr;
    AutoSizeLabel* Label16 = nullptr;
    AutoSizeLabel* Label17 = nullptr;
    AutoSizeLabel* Label19 = nullptr;
    // What the game says once, at the right of the record's line, where
    // nothing else shows ("На сегодня все повторения сделаны!"): above the
    // question it covered the transcription.
    QLabel* lblGameNotice = nullptr;
    QLabel* lblNotice = nullptr; // a line across the board, above the question: the pause
    // In the same place while the game runs: the English word asked, with its
    // transcription ("cat [kæt]").
    QLabel* lblTranscription = nullptr;
    FeedbackLine* lblFeedback = nullptr; // the result of the last answer, above the score panel
    QFrame* Panel1 = nullptr;
    QLabel* Image2 = nullptr;
    std::array<AnswerPart*, 4> Answer{};       // Answer1..Answer4
    std::array<AnswerCaption*, 4> lblAnswer{}; // lblAnswer1..lblAnswer4
    TypedAnswerLine* edtAnswer = nullptr;      // in place of the slots

  private:
    void buildPlayerLabels();
    void buildQuestionBox(std::function<bool()> asking);
    void buildAnswerSlots();
    void buildScorePanel();
    void buildLines();

    BoardHandlers m_handlers;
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
};

} // namespace wm
