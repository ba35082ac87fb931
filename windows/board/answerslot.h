#pragma once

#include "game/quiz.h"
#include "services/windowstyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <functional>

namespace wm {

// The key that answers a slot: 1-4, A-D, and the same keys on the Russian
// layout (Ф, И, С, В). 0 for any other key.
inline int slotOfKey(const QString& text)
{
    static const QString keys[SlotCount] = {QStringLiteral("1AФ"), QStringLiteral("2BИ"),
                                            QStringLiteral("3CС"), QStringLiteral("4DВ")};
    if (text.size() != 1)
        return 0;
    const QChar key = text.front().toUpper();
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (keys[slot - 1].contains(key))
            return slot;
    }
    return 0;
}

// One part of an answer slot, its picture or its label. Both send the same
// events to the slot's handlers, so the whole slot acts as one button: a left
// press and release over the same part is a click, delivered before the mouse
// up; the second press of a double click is only a press.
class AnswerPart : public QLabel {
  public:
    std::function<void()> onDown, onClick, onUp, onMove;
    int slot = 0; // 1..4 (A..D)

    explicit AnswerPart(QWidget* parent) : QLabel(parent)
    {
        setMouseTracking(true);
        setTextFormat(Qt::PlainText);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override
    {
        m_pressIsDoubleClick = false;
        onDown();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        m_pressIsDoubleClick = true;
        onDown();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool click = event->button() == Qt::LeftButton && !m_pressIsDoubleClick &&
                           rect().contains(event->position().toPoint());
        if (click)
            onClick();
        onUp();
    }
    void mouseMoveEvent(QMouseEvent*) override { onMove(); }

  private:
    bool m_pressIsDoubleClick = false;
};

// The caption part of a slot. Its text stays whole (a saved game keeps it);
// what shows is the whole caption in a smaller font where one down to a
// readable size holds it, else its start and "…", so the slot letter ahead
// of the answer always shows.
class AnswerCaption : public AnswerPart {
  public:
    static constexpr int MinimumPixelSize = 10;

    using AnswerPart::AnswerPart;
    // A press of the slot as a whole, as a key or a screen reader gives it.
    void press()
    {
        onDown();
        onClick();
        onUp();
    }
    FittedCaption shown() const
    {
        return fitCaption(text(), font(), contentsRect().width(), MinimumPixelSize);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        const FittedCaption fitted = shown();
        QPainter painter(this);
        painter.setFont(fitted.font);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), int(alignment()), fitted.text);
    }
};

} // namespace wm
