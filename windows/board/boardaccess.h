#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>

class QTextEdit;

namespace wm {
class AnswerCaption;
}

// What a screen reader gets of the board: the answer slots as buttons a
// reader can press, the feedback line as a text, and the question box, which
// tells each question whole.
namespace wm::a11y {

// Gives the board's widgets their interfaces (services/accessibility.h) and
// installs them with the others. Runs once; later calls do nothing.
void installBoardInterfaces();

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
