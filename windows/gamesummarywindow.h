#pragma once

#include "game/gamelog.h"
#include "services/services.h"
#include "services/windowstyle.h"

class QPushButton;
class QTableWidget;

namespace wm {

class Forms;
class KeysForTheBoard;
class MarkedLettersDelegate;
class WordNotesPanel;

// "Итоги игры": the score of the game just ended and its questions, the
// missed ones first, each with its right answer and, when missed, the answer
// chosen, struck through; a typed answer shows the right answer's letters
// marked against what was typed, as the board's feedback line does. English
// words show their transcription; the chosen row's word, its example and
// "Произнести" show under the table. "Работа над ошибками" starts practice
// from the player's mistakes book. The questions show whole: long ones wrap,
// and the window grows with them up to the screen. The window is not modal:
// it waits beside the board
// and goes away when the next game starts. It takes the keyboard as it
// shows, so a key the player was pressing for the board (Enter of a typed
// answer) lands here: such keys are held back (KeysForTheBoard).
class TfrmGameSummary : public ToolWindow {
  public:
    TfrmGameSummary(Forms& forms, Services& services, QWidget* parent);

    // Fills the window with `summary` and shows it. `wordsInBook` is how many
    // words the player's mistakes book holds now; `gameLines` what the kind
    // of game adds (the learning game: new words, reviews, the next ones).
    // `rowNotes`, beside each of the summary's answers: why the learning
    // game asked it (empty for the other games).
    void showSummary(const GameSummary& summary, qsizetype wordsInBook,
                     const QStringList& gameLines = {}, const QStringList& rowNotes = {});

    void Button1Click(); // Работа над ошибками
    void Button2Click(); // Закрыть
    void Button3Click(); // Учить слова

    enum Column { MarkColumn, QuestionColumn, AnswerColumn, ChosenColumn, ColumnCount };

    QLabel* Label1 = nullptr; // the score
    QLabel* Label2 = nullptr; // the mistakes book
    QLabel* Label3 = nullptr; // what the kind of game adds
    QTableWidget* ListView1 = nullptr;
    QLabel* WhyAsked = nullptr;      // why the chosen row's word was asked, when known
    WordNotesPanel* Notes = nullptr; // the chosen row's English word
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

  private:
    void resizeEvent(QResizeEvent* event) override;
    void buildTable();
    int widestText(int column) const;
    void spreadColumns(int tableWidth);
    void fitToQuestions();
    void addRow(const AnsweredQuestion& answered);
    void RowChange();
    void noteWhyAsked(int row, const QString& note);
    void showWhyAsked();

    Forms& m_forms;
    MarkedLettersDelegate* m_markedLetters = nullptr;
    KeysForTheBoard* m_keysForTheBoard = nullptr;
};

} // namespace wm
