/*
 * Keeps the last answer as text parts with one color and paints them as a single centered line.
 * Setting or clearing the answer only changes that state and requests a repaint; font size and
 * positions are worked out afresh at each paint.
 */
#include "feedbackline.h"

#include "look.h"

#include <QFontMetrics>
#include <QPainter>

namespace wm {

FeedbackLine::FeedbackLine(QWidget* parent) : QWidget(parent)
{
    // The pointer passes through to the background, which clears the hover.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FeedbackLine::showAnswer(const AnsweredQuestion& answered, const QString& englishTranscription)
{
    m_parts = feedbackParts(answered, englishTranscription);
    m_color = answered.right ? RightColor : WrongColor;
    update();
}

void FeedbackLine::clear()
{
    // The color stays as it was; painting stops before using it when there are no parts.
    m_parts.clear();
    update();
}

QString FeedbackLine::text() const
{
    QString joined;
    for (const TextPart& part : m_parts)
        joined += part.text;
    return joined;
}

int FeedbackLine::widthIn(const QFont& font) const
{
    // Striking a text through does not change its width.
    return QFontMetrics(font).horizontalAdvance(text());
}

void FeedbackLine::paintEvent(QPaintEvent*)
{
    if (m_parts.isEmpty())
        return;
    const int room = contentsRect().width();
    QFont font = largestFittingFont(this->font(), MinimumPixelSize,
                                    [&](const QFont& tried) { return widthIn(tried) <= room; });
    QPainter painter(this);
    painter.setPen(m_color);
    // A line wider than the room starts at the left edge: room 300 and text 200 give an offset of
    // 50, text 340 gives 0, not -20.
    int x = contentsRect().left() + std::max(0, (room - widthIn(font)) / 2);
    for (const TextPart& part : m_parts) {
        font.setStrikeOut(part.struckOut);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // QRect::right() is the last pixel inside, hence the + 1: with pixels 0 to 299 and x at
        // 50, 250 remain.
        const int left = contentsRect().right() + 1 - x;
        const QString shown = metrics.elidedText(part.text, Qt::ElideRight, left);
        painter.drawText(QRect(x, contentsRect().top(), left, contentsRect().height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        x += metrics.horizontalAdvance(shown);
        if (shown != part.text)
            break; // the line is full
    }
}

} // namespace wm
