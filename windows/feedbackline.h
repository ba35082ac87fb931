#pragma once

#include "gamelog.h"

#include <QColor>
#include <QWidget>

namespace wm {

// The line on the board that tells the result of the answer just given: the
// word asked, its right answer and a mark, and after a wrong answer the choice
// struck through ("cat — кошка ✘ dog"). Every part is drawn as plain text, so
// a word from a dictionary always shows as it is. A long line shows in a
// smaller font, down to a readable size, and past that ends in "…". It lies
// over the board and lets the pointer through to it.
class FeedbackLine : public QWidget {
public:
    static constexpr int MinimumPixelSize = 12;
    static inline const QColor RightColor{0, 255, 0}; // as the answer captions
    static inline const QColor WrongColor{255, 200, 90};

    explicit FeedbackLine(QWidget* parent);

    // `englishTranscription` follows the English word (feedbackParts).
    void showAnswer(const AnsweredQuestion& answered, const QString& englishTranscription = {});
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
