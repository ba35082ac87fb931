#pragma once

#include "gamelog.h"
#include "look.h"
#include "services.h"

class QPushButton;
class QTableWidget;

namespace wm {

class Forms;
class WordNotesPanel;

// "Итоги игры": the score of the game just ended and its questions, the
// missed ones first, each with its right answer and, when missed, the answer
// chosen, struck through. English words show their transcription; the chosen
// row's word, its example and "Произнести" show under the table.
// "Работа над ошибками" starts practice from the
// player's mistakes book. The window is not modal: it waits beside the board
// and goes away when the next game starts.
class TfrmGameSummary : public ToolWindow {
public:
    TfrmGameSummary(Forms& forms, Services& services, QWidget* parent);

    // Fills the window with `summary` and shows it. `wordsInBook` is how many
    // words the player's mistakes book holds now.
    void showSummary(const GameSummary& summary, qsizetype wordsInBook);

    void Button1Click(); // Работа над ошибками
    void Button2Click(); // Закрыть

    enum Column { MarkColumn, QuestionColumn, AnswerColumn, ChosenColumn, ColumnCount };

    QLabel* Label1 = nullptr; // the score
    QLabel* Label2 = nullptr; // the mistakes book
    QTableWidget* ListView1 = nullptr;
    WordNotesPanel* Notes = nullptr; // the chosen row's English word
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    void buildTable();
    void addRow(const AnsweredQuestion& answered);
    void RowChange();

    Forms& m_forms;
};

} // namespace wm
