#include "services/accessibility.h"

#include "board/answerslot.h"
#include "board/feedbackline.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTextEdit>

namespace wm::a11y {
namespace {

const char* const QuietProperty = "wordmillQuietText";
const char* const DecorativeProperty = "wordmillDecorative";

const QString SlotKeys[] = {QStringLiteral("A, 1"), QStringLiteral("B, 2"), QStringLiteral("C, 3"),
                            QStringLiteral("D, 4")};

QChar slotLetter(int slot)
{
    return QChar(u'A' + (slot - 1));
}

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
        if (action == pressAction())
            caption()->press();
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        const int slot = caption()->slot;
        if (action != pressAction() || slot < 1 || slot > 4)
            return {};
        return {SlotKeys[slot - 1]};
    }

  private:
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

// A label with a name of its own announces no change of its text (Qt's
// labels announce only while nameless); what a reader reads is still the
// text it shows now.
class QuietLabelInterface : public QAccessibleWidget {
  public:
    explicit QuietLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

bool isDecorative(const QObject* object)
{
    return object->property(DecorativeProperty).toBool();
}

// A plain container (a QWidget or a QFrame): its children for a reader are
// those that say something; with a name it is a group of them.
class WithoutPicturesInterface : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::Role role() const override
    {
        return widget()->accessibleName().isEmpty() ? QAccessibleWidget::role()
                                                    : QAccessible::Grouping;
    }
    int childCount() const override { return int(readable().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = readable();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(readable().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

  private:
    QList<QWidget*> readable() const
    {
        QList<QWidget*> shown;
        for (QObject* child : widget()->children()) {
            auto* part = qobject_cast<QWidget*>(child);
            if (part && !part->isWindow() && !isDecorative(part))
                shown << part;
        }
        return shown;
    }
};

QAccessibleInterface* boardInterfaces(const QString& className, QObject* object)
{
    if (auto* caption = dynamic_cast<AnswerCaption*>(object))
        return new AnswerSlotInterface(caption);
    if (auto* line = dynamic_cast<FeedbackLine*>(object))
        return new PaintedTextInterface(line);
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->property(QuietProperty).toBool())
        return new QuietLabelInterface(label);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->isWindow())
        return nullptr;
    if (className == QLatin1String("QWidget"))
        return new WithoutPicturesInterface(widget, QAccessible::Client);
    if (className == QLatin1String("QFrame"))
        return new WithoutPicturesInterface(widget, QAccessible::Border);
    return nullptr;
}

// A sentence of what a reader hears, ending in a stop.
QString sentence(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || QStringLiteral(".!?:…").contains(trimmed.back()))
        return trimmed;
    return trimmed + u'.';
}

// The letters that could mark `text` for Alt: each word's first, then the rest.
QList<qsizetype> mnemonicCandidates(const QString& text)
{
    QList<qsizetype> wordStarts, others;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isLetter())
            continue;
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        (wordStart ? wordStarts : others) << i;
    }
    return wordStarts + others;
}

QChar markedLetter(const QString& text)
{
    const qsizetype amp = text.indexOf(u'&');
    return amp >= 0 && amp + 1 < text.size() ? text[amp + 1].toLower() : QChar();
}

} // namespace

void describe(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

void chainTabOrder(std::initializer_list<QWidget*> controls)
{
    const QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(const_cast<QWidget*>(previous), control);
        previous = control;
    }
}

void installInterfaces()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(boardInterfaces);
}

void markDecorative(QWidget* picture)
{
    picture->setProperty(DecorativeProperty, true);
}

void makeQuiet(QLabel* label)
{
    label->setProperty(QuietProperty, true);
    label->setAccessibleName(label->text());
    // An interface made for it before (its first text was announced) is
    // dropped, so the next query makes the quiet one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void giveMnemonics(const QList<QAction*>& actions)
{
    QSet<QChar> used;
    for (const QAction* action : actions) {
        if (const QChar letter = markedLetter(action->text()); !letter.isNull())
            used << letter;
    }
    for (QAction* action : actions) {
        if (action->menu())
            giveMnemonics(action->menu()->actions());
        const QString text = action->text();
        if (action->isSeparator() || text.isEmpty() || text.contains(u'&'))
            continue;
        for (const qsizetype at : mnemonicCandidates(text)) {
            if (used.contains(text[at].toLower()))
                continue;
            used << text[at].toLower();
            action->setText(text.left(at) + u'&' + text.mid(at));
            break;
        }
    }
}

QString slotName(int slot, const QString& caption)
{
    QString answer = caption;
    // The caption shows the letter already ("A.   house").
    if (answer.startsWith(slotLetter(slot) + QStringLiteral(".")))
        answer = answer.mid(2);
    answer = answer.trimmed();
    return slotLetter(slot) + QStringLiteral(": ") +
           (answer.isEmpty() ? QStringLiteral("пусто") : answer);
}

QString spokenResult(const AnsweredQuestion& answered, bool showAnswer)
{
    const QString verdict = answered.right ? QStringLiteral("Верно") : QStringLiteral("Неверно");
    if (!showAnswer)
        return verdict + u'.';
    const QString rightPair =
        answered.asked.question + QStringLiteral(" — ") + answered.asked.answer;
    if (answered.right)
        return verdict + QStringLiteral(": ") + rightPair + u'.';
    return verdict + QStringLiteral(": ") + rightPair + QStringLiteral(", а не ") +
           answered.chosen + u'.';
}

QString spokenBoard(const QString& news, const QString& boxText, const QStringList& choices)
{
    QStringList sentences;
    for (const QString& piece :
         QStringList{news, QString(boxText).replace(u'\n', u' ')} + choices) {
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
    m_due.setInterval(0);
    connect(&m_due, &QTimer::timeout, this, &BoardReader::flush);
}

void BoardReader::tell(const QString& news)
{
    m_news << news;
    boardChanged();
}

void BoardReader::boardChanged()
{
    m_due.start();
}

void BoardReader::flush()
{
    m_due.stop();
    QStringList choices;
    if (m_asking()) {
        for (const AnswerCaption* caption : m_slots)
            choices << slotName(caption->slot, caption->text());
    }
    const QString news = m_news.join(u' ');
    m_news.clear();
    const QString said = spokenBoard(news, m_box->toPlainText(), choices);
    if (said != m_box->accessibleName())
        m_box->setAccessibleName(said);
}

} // namespace wm::a11y
