#include "services/accessibility.h"

#include "services/announcer.h"
#include "text/spokentext.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSet>
#include <QTimer>

namespace wm::a11y {
namespace {

const char* const QuietProperty = "wordmillQuietText";
const char* const DecorativeProperty = "wordmillDecorative";

QChar slotLetter(int slot)
{
    return QChar(u'A' + (slot - 1));
}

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

// The board's widgets are asked first (setBoardInterfaces), then the rest.
InterfaceMaker boardMaker = nullptr;

QAccessibleInterface* interfaces(const QString& className, QObject* object)
{
    if (QAccessibleInterface* announcer = announcerInterface(object))
        return announcer;
    if (boardMaker) {
        if (QAccessibleInterface* made = boardMaker(object))
            return made;
    }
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

// Tells a reader the current item of a list that got the focus, once the
// focus event itself has gone out (else the reader takes this one for stale).
class CurrentItemTeller : public QObject {
  public:
    explicit CurrentItemTeller(QListWidget* list) : QObject(list), m_list(list) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, &CurrentItemTeller::tell);
        return QObject::eventFilter(watched, event);
    }

  private:
    void tell()
    {
        if (!m_list->hasFocus() || m_list->currentRow() < 0)
            return;
        for (int row = 0; row < m_list->count(); ++row) {
            QListWidgetItem* item = m_list->item(row);
            const QString spoken = spokenText(item->text());
            if (item->data(Qt::AccessibleTextRole).toString() != spoken)
                item->setData(Qt::AccessibleTextRole, spoken);
        }
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent focus(m_list, QAccessible::Focus);
        focus.setChild(m_list->currentRow());
        QAccessible::updateAccessibility(&focus);
    }

    QListWidget* m_list;
};

} // namespace

void speakValue(QComboBox* combo, Announcer& announcer)
{
    combo->setAccessibleDescription(combo->currentText());
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo, &announcer] {
        combo->setAccessibleDescription(combo->currentText());
        // Changes made in code (a window filling its fields) are not news.
        if (combo->hasFocus())
            announcer.announce(combo->currentText());
    });
}

void speakCurrentItem(QListWidget* list)
{
    list->installEventFilter(new CurrentItemTeller(list));
}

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
    QAccessible::installFactory(interfaces);
}

void setBoardInterfaces(InterfaceMaker maker)
{
    boardMaker = maker;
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
    answer = spokenText(answer);
    return slotLetter(slot) + QStringLiteral(": ") +
           (answer.isEmpty() ? QStringLiteral("пусто") : answer);
}

QString markInWords(bool right)
{
    return right ? QStringLiteral("верно") : QStringLiteral("неверно");
}

QString spokenResult(const AnsweredQuestion& answered, bool showAnswer)
{
    const QString verdict = answered.right ? QStringLiteral("Верно") : QStringLiteral("Неверно");
    if (!showAnswer)
        return verdict + u'.';
    const QString rightPair = spokenText(answered.asked.question) + QStringLiteral(" — ") +
                              spokenText(answered.asked.answer);
    if (answered.right)
        return verdict + QStringLiteral(": ") + rightPair + u'.';
    if (answered.chosen.isEmpty())
        return verdict + QStringLiteral(": ") + rightPair + QStringLiteral(", ") + NoAnswer + u'.';
    return verdict + QStringLiteral(": ") + rightPair + QStringLiteral(", а не ") +
           spokenText(answered.chosen) + u'.';
}

} // namespace wm::a11y
