/*
 * Shows the result of an answer as a row of styled text parts and keeps a spoken version of it as
 * the widget's accessible name. showAnswer replaces the parts, the colour and the name together,
 * while addNote extends the parts and the name, so a note has to follow the showAnswer it belongs
 * to. Changes only ask for a repaint; paintEvent then picks one font for the joined text and hands
 * the parts to drawTextParts.
 */
#include "board/feedbackline.h"

#include "services/accessibility.h"
#include "services/windowstyle.h"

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
    // The marks and the struck-through choice, in words.
    setAccessibleName(a11y::spokenResult(answered, true));
    update();
}

void FeedbackLine::addNote(const QString& note, const QString& spoken)
{
    m_parts.append({QStringLiteral(" · ") + note});
    setAccessibleName(accessibleName() + QLatin1Char(' ') + spoken);
    update();
}

void FeedbackLine::clear()
{
    m_parts.clear();
    setAccessibleName(QString());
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
    // Striking a text through or underlining it does not change its width.
    return QFontMetrics(font).horizontalAdvance(text());
}

void FeedbackLine::paintEvent(QPaintEvent*)
{
    if (m_parts.isEmpty())
        return;
    const int room = contentsRect().width();
    const QFont font = largestFittingFont(
        this->font(), MinimumPixelSize, [&](const QFont& tried) { return widthIn(tried) <= room; });
    QPainter painter(this);
    // A room of 200 pixels and a line of 140 give an indent of 30. A line wider than the room
    // gives a negative difference, which becomes 0, so the text starts at the left edge and loses
    // its end, not its beginning.
    const int indent = std::max(0, (room - widthIn(font)) / 2);
    drawTextParts(painter, contentsRect().adjusted(indent, 0, 0, 0), font, m_parts,
                  {m_color, MarkColor});
}

void drawTextParts(QPainter& painter, const QRect& room, QFont font, const QList<TextPart>& parts,
                   const PartColors& colors)
{
    int x = room.left();
    for (const TextPart& part : parts) {
        font.setStrikeOut(part.struckOut);
        font.setUnderline(part.underlined);
        painter.setFont(font);
        painter.setPen(part.marked ? colors.marked : colors.plain);
        const QFontMetrics metrics(font);
        // QRect::right() is left + width - 1, so the 1 is added back: with left 0, width 200 and x
        // at 150, right() is 199 and 50 pixels remain.
        const int left = room.right() + 1 - x;
        const QString shown = metrics.elidedText(part.text, Qt::ElideRight, left);
        painter.drawText(QRect(x, room.top(), left, room.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        x += metrics.horizontalAdvance(shown);
        if (shown != part.text)
            break; // the line is full
    }
}

} // namespace wm
