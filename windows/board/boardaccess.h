#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>

class QLineEdit;
class QTextEdit;

namespace wm {
class AnswerCaption;
class Announcer;
} // namespace wm

// What a screen reader gets of the board: the answer slots as buttons a
// reader can press, the feedback line as a text, and the question box, which
// tells each question whole.
namespace wm::a11y {

// Gives the board's widgets their interfaces (services/accessibility.h) and
// installs them with the others. Runs once; later calls do nothing.
void installBoardInterfaces();

// What the question box says to a reader: `news` (the result of the answer
// just given, a pause, the end of a game), then the box's text, then how to
// answer: the choices on the slots, or the typed line's hint.
QString spokenBoard(const QString& news, const QString& boxText, const QStringList& howToAnswer);

// Keeps what the question box says to a reader in step with the board, and
// announces it: once after each handler that changed the board, one whole
// phrase per question, never its pieces as they are put in place. The box's
// name is what a reader reads on request ("where am I") or as the focus
// comes back; the announcer is what it speaks by itself.
class BoardReader : public QObject {
  public:
    // `asking` tells whether the slots hold the choices of a question;
    // `typedLine` takes the answer in their place when it shows.
    BoardReader(QTextEdit* box, const std::array<AnswerCaption*, 4>& captions, QLineEdit* typedLine,
                std::function<bool()> asking, Announcer& announcer);

    // Said ahead of the board the next time it is told.
    void tell(const QString& news);
    // The board changed: it is told once the running handler is over.
    void boardChanged();
    // Tells the board now, and announces it when it changed since it was
    // last told, but for the first time (tests and the timer).
    void flush();

  private:
    QStringList howToAnswer() const;

    QTextEdit* m_box;
    std::array<AnswerCaption*, 4> m_slots;
    QLineEdit* m_typedLine;
    std::function<bool()> m_asking;
    Announcer& m_announcer;
    QStringList m_news;
    QTimer m_due;
    bool m_changed = false;
    bool m_toldOnce = false;
};

} // namespace wm::a11y
