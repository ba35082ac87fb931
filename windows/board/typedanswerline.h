#pragma once

#include <QLineEdit>

#include <QList>

#include <functional>

namespace wm {

// The board's input line for a typed answer, in place of the four answer
// slots: the player types the translation and presses Enter. Enter held
// down answers once; the next answer needs a fresh press. The keys that
// answer a slot are plain letters here, so they only type.
class TypedAnswerLine : public QLineEdit {
  public:
    static inline const QString Hint = QStringLiteral("Введите перевод и нажмите Enter");

    explicit TypedAnswerLine(QWidget* parent);

    // Called with the text as typed when Enter answers; the line is empty
    // again by then.
    std::function<void(const QString& typed)> onAnswer;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // A release that goes to another window must not leave Enter held here.
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool isEnter(const QKeyEvent* event) const;
    bool isRepeatOfHeldEnter(const QKeyEvent* press) const;

    bool m_enterDown = false;
    // The last release of Enter: on X11 a held key's repeats can come as a
    // release and a press at the same moment instead of marked repeats.
    quint64 m_enterReleasedAt = 0;
};

// Which way the board takes an answer: the four slots, or the input line in
// their place. The keyboard follows: to the line when it shows, back to
// `slotKeys` (which answers the slots' keys) when the slots show.
class AnswerWay {
  public:
    AnswerWay(TypedAnswerLine* line, QList<QWidget*> slotParts, QWidget* slotKeys);

    void showSlots();
    void showLine();
    bool typing() const { return m_typing; }

  private:
    TypedAnswerLine* m_line;
    QList<QWidget*> m_slotParts;
    QWidget* m_slotKeys;
    bool m_typing = false;
};

} // namespace wm
