/*
 * Speaks a phrase by storing it as a property on a hidden widget and sending an event that says
 * the widget was shown. The reader then asks for the widget's interface, which
 * announcerInterface() makes, and reads the stored phrase as its name.
 */
#include "services/announcer.h"

#include "text/spokentext.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace wm {
namespace {

const char* const PhraseProperty = "wordmillAnnouncement";

class AnnouncerInterface : public QAccessibleWidget {
  public:
    explicit AnnouncerInterface(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? widget()->property(PhraseProperty).toString()
                                         : QString();
    }
};

} // namespace

ScreenReaderAnnouncer::ScreenReaderAnnouncer() = default;
// Defined here because the unique_ptr needs the complete QWidget type, which the header only
// declares.
ScreenReaderAnnouncer::~ScreenReaderAnnouncer() = default;

void ScreenReaderAnnouncer::announce(const QString& phrase)
{
    const QString said = spokenText(phrase, SpokenPhraseLength);
    if (said.isEmpty())
        return;
    if (!m_window) {
        m_window = std::make_unique<QWidget>();
        m_window->setProperty(PhraseProperty, QString());
    }
    // Kept until the next phrase: the reader reads it when it handles the event.
    m_window->setProperty(PhraseProperty, said);
    // Without a listening reader the phrase is stored but no event is sent.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(m_window.get(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* announcerInterface(QObject* object)
{
    auto* window = qobject_cast<QWidget*>(object);
    // Having the property at all, even with an empty value, is what identifies the announcer's
    // window.
    if (!window || !window->property(PhraseProperty).isValid())
        return nullptr;
    return new AnnouncerInterface(window);
}

} // namespace wm
