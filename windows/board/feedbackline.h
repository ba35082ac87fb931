#pragma once

#include "game/gamelog.h"
#include "services/windowstyle.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace wm {

// The colours of text parts: the marked ones, and all the others.
struct PartColors {
    QColor plain;
    QColor marked;
};

// Draws `parts` one after the other on one line from the left of `room`,
// ending in "…" where the room runs out.
void drawTextParts(QPainter& painter, const QRect& room, QFont font, const QList<TextPart>& parts,
                   const PartColors& colors);

// The line on the board that tells the result of the answer just given: the
// word asked, its right answer and a mark, and after a wrong answer the choice
// struck through ("cat — кошка ✘ dog"); after a typed answer, the letters
// marked as feedbackParts says. Every part is drawn as plain text, so
// a word from a dictionary always shows as it is. A long line shows in a
// smaller font, down to a readable size, and past that ends in "…". It lies
// over the board and lets the pointer through to it.
class FeedbackLine : public QWidget {
  public:
    static constexpr int MinimumPixelSize = 12;
    static inline const QColor RightColor = colors::FeedbackRight;
    static inline const QColor WrongColor = colors::FeedbackWrong;
    // The letters of a typed answer that were changed or left out.
    static inline const QColor MarkColor{255, 255, 255};

    explicit FeedbackLine(QWidget* parent);

    // `englishTranscription` follows the English word (feedbackParts).
    void showAnswer(const AnsweredQuestion& answered, const QString& englishTranscription = {});
    // `note` after the result shown ("… ✘ dog · трудное слово, 8 ошибок"),
    // and `spoken` after what a screen reader says of it.
    void addNote(const QString& note, const QString& spoken);
    void clear();

    // What the line shows, part by part; empty when it shows nothing.
    const QList<TextPart>& parts() const { return m_parts; }
    // The parts joined, as a reader of the board sees them.
    QString text() const;
    QColor color() const { return m_color; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int widthIn(const QFont& font) const;

    QList<TextPart> m_parts;
    QColor m_color;
};

} // namespace wm
