/*
 * Takes a typed answer and swaps the input line with the answer slots. A press of Enter empties
 * the line and passes its text to onAnswer; the press and release handlers share m_enterDown and
 * m_enterReleasedAt, so that holding the key answers once. AnswerWay shows either the line or the
 * slot widgets and moves the keyboard focus along, starting with the line hidden.
 */
#include "board/typedanswerline.h"

#include "game/typedanswer.h"
#include "services/windowstyle.h"

#include <QKeyEvent>

namespace wm {

TypedAnswerLine::TypedAnswerLine(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(Hint);
    setAccessibleName(QStringLiteral("Перевод"));
    setAccessibleDescription(Hint);
    setMaxLength(typed::MaxTypedLength);
    // Left: a centred line hides its hint while it has the keyboard.
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFont(uiFont(QStringLiteral("MS Sans Serif"), 17, true));
    // As the answer slots: lime letters on the board's dark blue, with a
    // frame that shows where the keyboard is.
    setStyleSheet(QStringLiteral(
        "QLineEdit { background: rgb(0, 40, 96); color: rgb(0, 255, 0);"
        " border: 2px solid rgb(120, 160, 220); border-radius: 6px; padding: 2px 8px; }"
        "QLineEdit:focus { border-color: rgb(255, 255, 255); }"));
    setContextMenuPolicy(Qt::NoContextMenu);
    // The hint in a pale green that shows on the dark line.
    QPalette hintColors = palette();
    hintColors.setColor(QPalette::PlaceholderText, QColor(150, 210, 150));
    setPalette(hintColors);
}

bool TypedAnswerLine::isEnter(const QKeyEvent* event) const
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool TypedAnswerLine::isRepeatOfHeldEnter(const QKeyEvent* press) const
{
    if (press->isAutoRepeat() || m_enterDown)
        return true;
    // Zero is the starting value of m_enterReleasedAt and also the stamp of an event that carries
    // no time, so it must not count as a match. After a release at 5000, a press at 5000 is a
    // repeat and one at 5001 answers.
    return press->timestamp() != 0 && press->timestamp() == m_enterReleasedAt;
}

void TypedAnswerLine::keyPressEvent(QKeyEvent* event)
{
    if (!isEnter(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (isRepeatOfHeldEnter(event))
        return;
    m_enterDown = true;
    const QString typed = text();
    // Emptied before the call, so whatever the handler does to the line is not wiped afterwards.
    clear();
    if (onAnswer)
        onAnswer(typed);
}

void TypedAnswerLine::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnter(event) && !event->isAutoRepeat()) {
        m_enterDown = false;
        m_enterReleasedAt = event->timestamp();
    }
    QLineEdit::keyReleaseEvent(event);
}

void TypedAnswerLine::focusOutEvent(QFocusEvent* event)
{
    m_enterDown = false;
    QLineEdit::focusOutEvent(event);
}

AnswerWay::AnswerWay(TypedAnswerLine* line, QList<QWidget*> slotParts, QWidget* slotKeys)
    : m_line(line), m_slotParts(std::move(slotParts)), m_slotKeys(slotKeys)
{
    m_line->hide();
}

void AnswerWay::showSlots()
{
    // Read before hide(), which takes the focus from the line; read later it would be false and
    // m_slotKeys would not get the keyboard.
    const bool lineHadFocus = m_line->hasFocus();
    m_typing = false;
    m_line->hide();
    m_line->clear();
    for (QWidget* part : m_slotParts)
        part->show();
    if (lineHadFocus)
        m_slotKeys->setFocus();
}

void AnswerWay::showLine()
{
    m_typing = true;
    for (QWidget* part : m_slotParts)
        part->hide();
    m_line->show();
    m_line->raise();
    m_line->setFocus();
}

} // namespace wm
