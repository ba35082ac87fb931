/*
 * Gives a screen reader the answer slots as pressable buttons and the whole board as one spoken
 * text. The interface classes are made on request by boardInterfaces, while BoardReader gathers
 * news and board changes and sets the question box's accessible name once they have settled. Both
 * read the captions' full text, not the shortened one that may be painted.
 */
#include "board/boardaccess.h"

#include "board/answerslot.h"
#include "board/feedbackline.h"
#include "services/accessibility.h"

#include <QAccessibleWidget>
#include <QTextEdit>

namespace wm::a11y {
namespace {

// Indexed by slot less one: slot 3 gives "C, 3". The order must follow the slot numbers.
const QString SlotKeys[] = {QStringLiteral("A, 1"), QStringLiteral("B, 2"), QStringLiteral("C, 3"),
                            QStringLiteral("D, 4")};

// An answer slot is drawn as a picture and a caption over it; the caption
// stands for the whole slot: a button named by its letter and answer.
class AnswerSlotInterface : public QAccessibleWidget {
  public:
    explicit AnswerSlotInterface(AnswerCaption* caption)
        : QAccessibleWidget(caption, QAccessible::Button)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return slotName(caption()->slot, caption()->text());
        case QAccessible::Description:
            return QStringLiteral("Выбрать этот ответ");
        default:
            return QAccessibleWidget::text(kind);
        }
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Runs the same press, click and release handlers as the mouse; other action names are
        // ignored.
        if (action == pressAction())
            caption()->press();
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        const int slot = caption()->slot;
        // A caption's slot is 0 until it is set, so the range is checked before it becomes an
        // index.
        if (action != pressAction() || slot < 1 || slot > 4)
            return {};
        return {SlotKeys[slot - 1]};
    }

  private:
    // The constructor accepts nothing but an AnswerCaption, which is what makes this unchecked
    // cast hold.
    AnswerCaption* caption() const { return static_cast<AnswerCaption*>(widget()); }
};

// A widget that paints its own text is read by the name it is given.
class PaintedTextInterface : public QAccessibleWidget {
  public:
    explicit PaintedTextInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }
};

QAccessibleInterface* boardInterfaces(QObject* object)
{
    if (auto* caption = dynamic_cast<AnswerCaption*>(object))
        return new AnswerSlotInterface(caption);
    if (auto* line = dynamic_cast<FeedbackLine*>(object))
        return new PaintedTextInterface(line);
    // Null says that no special interface is made here for this object.
    return nullptr;
}

// A sentence of what a reader hears, ending in a stop.
QString sentence(const QString& text)
{
    // Ending marks already present are kept, and blank text stays empty. "Выберите перевод слова:
    // cat" gets a stop, because only its last character counts.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || QStringLiteral(".!?:…").contains(trimmed.back()))
        return trimmed;
    return trimmed + u'.';
}

} // namespace

void installBoardInterfaces()
{
    // The factory is handed over first, so that it is known when the interfaces are installed.
    setBoardInterfaces(boardInterfaces);
    installInterfaces();
}

QString spokenBoard(const QString& news, const QString& boxText, const QStringList& choices)
{
    QStringList sentences;
    for (const QString& piece :
         QStringList{news, QString(boxText).replace(u'\n', u' ')} + choices) {
        // Empty pieces are left out, so a board without news or choices gives no stray spaces or
        // stops.
        if (const QString said = sentence(piece); !said.isEmpty())
            sentences << said;
    }
    return sentences.join(u' ');
}

BoardReader::BoardReader(QTextEdit* box, const std::array<AnswerCaption*, 4>& captions,
                         std::function<bool()> asking)
    : QObject(box), m_box(box), m_slots(captions), m_asking(std::move(asking))
{
    m_due.setSingleShot(true);
    // A zero interval fires when control is back in the event loop, and each start restarts the
    // timer. Several changes in one handler thus end in a single flush.
    m_due.setInterval(0);
    connect(&m_due, &QTimer::timeout, this, &BoardReader::flush);
}

void BoardReader::tell(const QString& news)
{
    // News is queued rather than replaced, so two messages from one handler are both spoken, in
    // order.
    m_news << news;
    boardChanged();
}

void BoardReader::boardChanged()
{
    m_due.start();
}

void BoardReader::flush()
{
    // A direct call takes over the pending one, which would otherwise tell the board again without
    // its news.
    m_due.stop();
    QStringList choices;
    if (m_asking()) {
        for (const AnswerCaption* caption : m_slots)
            choices << slotName(caption->slot, caption->text());
    }
    const QString news = m_news.join(u' ');
    // News is spoken once: the next change tells the board alone.
    m_news.clear();
    const QString said = spokenBoard(news, m_box->toPlainText(), choices);
    // An unchanged text is not set again, so the reader is not prompted to repeat it.
    if (said != m_box->accessibleName())
        m_box->setAccessibleName(said);
}

} // namespace wm::a11y
