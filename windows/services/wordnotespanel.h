#pragma once

#include "services/speech.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace wm {

class WordNotes;

// Under a list of words: the chosen English word with its transcription, its
// example sentence with the word in bold, and "Произнести", which says the
// word (so does F5 anywhere in the window).
class WordNotesPanel : public QWidget {
  public:
    WordNotesPanel(WordNotes& notes, Speech& speech, QWidget* parent);

    // Shows the notes of `english`; an empty text clears them.
    void showWord(const QString& english);
    const QString& word() const { return m_word; }
    void SayClick(); // Произнести

    QLabel* NotesLabel = nullptr;
    QPushButton* SayButton = nullptr;

  private:
    WordNotes& m_notes;
    Speech& m_speech;
    QString m_word;
};

// The button "Произнести" with its key F5 and a name for screen readers.
QPushButton* makeSayButton(QWidget* parent);

} // namespace wm
