#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace wm {

// One part of an answer slot, its picture or its label. Both send the same
// events to the slot's handlers, so the whole slot acts as one button: a left
// press and release over the same part is a click, delivered before the mouse
// up; the second press of a double click is only a press.
class AnswerPart : public QLabel {
public:
    std::function<void()> onDown, onClick, onUp, onMove;

    explicit AnswerPart(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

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
        const bool click = event->button() == Qt::LeftButton && !m_pressIsDoubleClick
                           && rect().contains(event->position().toPoint());
        if (click)
            onClick();
        onUp();
    }
    void mouseMoveEvent(QMouseEvent*) override { onMove(); }

private:
    bool m_pressIsDoubleClick = false;
};

} // namespace wm
