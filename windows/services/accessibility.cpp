/*
 * Decides what a screen reader is told about the windows, and sets tab order and Alt letters. The
 * reader's side hangs on one factory, `interfaces`, which Qt asks for an object's interface: the
 * board's maker answers first, then quiet labels, then plain containers, and null leaves the
 * object to Qt. makeQuiet() and markDecorative() only set dynamic properties on widgets, which the
 * factory and the container interface read later. The remaining functions work on captions and
 * answers and build the words to be spoken.
 */
#include "services/accessibility.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSet>

namespace wm::a11y {
namespace {

const char* const QuietProperty = "wordmillQuietText";
const char* const DecorativeProperty = "wordmillDecorative";

// Slots count from 1: slot 1 gives A, slot 3 gives C.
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
        // The accessible name set by makeQuiet() is a copy that goes stale when the text changes,
        // so the name is answered from the label's current text instead.
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

bool isDecorative(const QObject* object)
{
    // A widget that was never marked has no such property, and the invalid variant reads as false.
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
    // The count, child() and indexOfChild() all go through readable(), so their indexes agree.
    // With a decorative picture, a label and a button as children, the count is 2 and the label
    // has index 0.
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
        // An object that is not a widget casts to null, which readable() never holds, so the
        // answer is -1.
        return child ? int(readable().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

  private:
    QList<QWidget*> readable() const
    {
        QList<QWidget*> shown;
        for (QObject* child : widget()->children()) {
            auto* part = qobject_cast<QWidget*>(child);
            // Child windows such as dialogs are left out because they are top-level objects of
            // their own, not parts of this container.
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
    // Qt asks with the object's class name and then with those of its base classes, so a QWidget
    // subclass that nothing else has claimed can also arrive here.
    if (className == QLatin1String("QWidget"))
        return new WithoutPicturesInterface(widget, QAccessible::Client);
    if (className == QLatin1String("QFrame"))
        return new WithoutPicturesInterface(widget, QAccessible::Border);
    return nullptr;
}

// The letters that could mark `text` for Alt: each word's first, then the rest.
QList<qsizetype> mnemonicCandidates(const QString& text)
{
    // For "New game" the order is N and g, then e, w, a, m, e. A letter right after a digit does
    // not count as a word start.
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
    // Lower case, so that letters compare without regard to case. Without an ampersand, or with
    // one at the very end, the result is a null QChar.
    const qsizetype amp = text.indexOf(u'&');
    return amp >= 0 && amp + 1 < text.size() ? text[amp + 1].toLower() : QChar();
}

} // namespace

void describe(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    // An empty description leaves an earlier one in place instead of clearing it.
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

void chainTabOrder(std::initializer_list<QWidget*> controls)
{
    const QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        // Links neighbours pair by pair, front to back: each call places a control right after the
        // one already placed, so the order of the calls matters.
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
    // The property must be set before the cached interface is dropped, or the next query would
    // build an ordinary one again. The name is what stops QLabel from announcing.
    label->setProperty(QuietProperty, true);
    label->setAccessibleName(label->text());
    // An interface made for it before (its first text was announced) is
    // dropped, so the next query makes the quiet one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void giveMnemonics(const QList<QAction*>& actions)
{
    // Letters already marked are gathered first, so that an item early in the list cannot take one
    // that a later item has. Each menu has its own set, as submenus are handled by recursion.
    QSet<QChar> used;
    for (const QAction* action : actions) {
        if (const QChar letter = markedLetter(action->text()); !letter.isNull())
            used << letter;
    }
    for (QAction* action : actions) {
        // Comes before the checks below, so the items of a submenu get letters even when its own
        // title is marked already.
        if (action->menu())
            giveMnemonics(action->menu()->actions());
        const QString text = action->text();
        if (action->isSeparator() || text.isEmpty() || text.contains(u'&'))
            continue;
        // Beside "&File", the item "Find" finds f taken and becomes "F&ind". When no letter is
        // free the text stays unmarked.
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
    // No choice was made, so the fixed NoAnswer text closes the sentence. Otherwise the wrong
    // choice is named: "Неверно: cat — кошка, а не собака."
    if (answered.chosen.isEmpty())
        return verdict + QStringLiteral(": ") + rightPair + QStringLiteral(", ") + NoAnswer + u'.';
    return verdict + QStringLiteral(": ") + rightPair + QStringLiteral(", а не ") +
           answered.chosen + u'.';
}

} // namespace wm::a11y
