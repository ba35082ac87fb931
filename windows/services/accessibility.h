#pragma once

#include "game/gamelog.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <initializer_list>

class QAction;
class QLabel;
class QTextEdit;
class QWidget;

namespace wm {
class AnswerCaption;
}

// What a screen reader gets of the windows, and the keyboard's way through
// them. Every window names its controls with `describe` and orders them with
// `chainTabOrder`; the board's own widgets get interfaces of their own here.
namespace wm::a11y {

// Gives `control` a Russian name for a reader (what it is) and, where the name
// alone does not say it, a description (what it does or holds).
void describe(QWidget* control, const QString& name, const QString& description = {});

// Tab goes through `controls` in this order, front to back, and Shift+Tab back.
void chainTabOrder(std::initializer_list<QWidget*> controls);

// Marks a letter of each menu and menu item for Alt, unless its caption
// marks one already: a word's first letter where it is free in its menu, else
// the first free letter.
void giveMnemonics(const QList<QAction*>& actions);

// Makes the board's custom widgets readable: the answer slots as buttons a
// reader can press, the feedback line and the countdown as texts. Runs once,
// before the first of them is asked about; later calls do nothing.
void installInterfaces();

// A picture that says nothing (a background, a frame's look): a reader's tree
// leaves it out, so a reader neither stops at it nor spends a query on it.
void markDecorative(QWidget* picture);

// A label whose text a reader reads when it asks, but which never announces a
// change: the countdown, which would otherwise speak every second.
void makeQuiet(QLabel* label);

// How a reader names an answer slot: its letter and its answer ("A: house").
QString slotName(int slot, const QString& caption);

// An answer's result in words ("Верно: cat — кошка."); with the feedback
// hidden, only whether it was right.
QString spokenResult(const AnsweredQuestion& answered, bool showAnswer);

// What the question box says to a reader: `news` (the result of the answer
// just given, a pause, the end of a game), then the box's text, then the
// choices on the slots when a question is asked.
QString spokenBoard(const QString& news, const QString& boxText, const QStringList& choices);

// Keeps what the question box says to a reader in step with the board. Its
// name is what a reader speaks when it changes (the box holds the focus), so
// it is set once after each handler that changed the board: one whole
// sentence per question, never its pieces as they are put in place.
class BoardReader : public QObject {
  public:
    // `asking` tells whether the slots hold the choices of a question.
    BoardReader(QTextEdit* box, const std::array<AnswerCaption*, 4>& captions,
                std::function<bool()> asking);

    // Said ahead of the board the next time it is told.
    void tell(const QString& news);
    // The board changed: it is told once the running handler is over.
    void boardChanged();
    // Tells the board now, when it changed (tests and the timer).
    void flush();

  private:
    QTextEdit* m_box;
    std::array<AnswerCaption*, 4> m_slots;
    std::function<bool()> m_asking;
    QStringList m_news;
    QTimer m_due;
};

} // namespace wm::a11y
