/*
 * Shows the notes of one English word beside a button that speaks it. showWord keeps the word and
 * SayClick speaks the kept one, so text and sound stay on the same word. The notes and speech
 * objects are held by reference and must outlive the panel's use of them.
 */
#include "services/wordnotespanel.h"

#include "services/pronouncer.h"
#include "services/wordnotes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace wm {

namespace texts {
const QString Say = QStringLiteral("Произнести");
const QString SayHint = QStringLiteral("Произнести английское слово (F5)");
const QString NotesName = QStringLiteral("Транскрипция и пример");
} // namespace texts

QPushButton* makeSayButton(QWidget* parent)
{
    auto* button = new QPushButton(texts::Say, parent);
    button->setShortcut(Qt::Key_F5);
    button->setToolTip(texts::SayHint);
    button->setAccessibleName(texts::SayHint);
    // Push buttons inside a QDialog are auto-default, so without this Enter could press this one
    // instead of the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

WordNotesPanel::WordNotesPanel(WordNotes& notes, Speech& speech, QWidget* parent)
    : QWidget(parent), m_notes(notes), m_speech(speech)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    NotesLabel = new QLabel(this);
    NotesLabel->setTextFormat(Qt::RichText);
    NotesLabel->setWordWrap(true);
    NotesLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NotesLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    NotesLabel->setAccessibleName(texts::NotesName);
    layout->addWidget(NotesLabel, 1);
    SayButton = makeSayButton(this);
    connect(SayButton, &QPushButton::clicked, this, &WordNotesPanel::SayClick);
    layout->addWidget(SayButton, 0, Qt::AlignTop);
    // Must come after both widgets are made, since showWord uses them unchecked. The empty word
    // reads no table.
    showWord({});
}

void WordNotesPanel::showWord(const QString& english)
{
    m_word = english;
    NotesLabel->setText(m_notes.notesHtml(english));
    // Disabling the button also turns off its F5 shortcut.
    SayButton->setEnabled(!speakableEnglish(english).isEmpty());
}

void WordNotesPanel::SayClick()
{
    sayEnglish(m_speech, m_word);
}

} // namespace wm
