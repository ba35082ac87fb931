#pragma once

#include <QString>

#include <memory>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace wm {

// What a screen reader says by itself as the game goes on: a question, the
// result of an answer, the end of a game. Orca on Qt 6.4 speaks neither a
// changed name nor a changed text of the focused control, so the game hands
// it each phrase. One phrase per event: the reader reads it when it gets to
// it, so a second one at once would stand in for the first.
class Announcer {
  public:
    virtual ~Announcer() = default;
    virtual void announce(const QString& phrase) = 0;
};

// The real one: a window that is never shown, a notification to a reader,
// named by the phrase and told it shows (Orca speaks a notification that
// shows). A top-level window, so that no dialog's title is said before it.
class ScreenReaderAnnouncer final : public Announcer {
  public:
    ScreenReaderAnnouncer();
    ~ScreenReaderAnnouncer() override;
    // The phrase as spokenText cuts it to a phrase's length.
    void announce(const QString& phrase) override;

  private:
    std::unique_ptr<QWidget> m_window; // made at the first phrase
};

// The reader's interface of the announcer's window; null for anything else
// (asked by the accessibility factory, services/accessibility.h).
QAccessibleInterface* announcerInterface(QObject* object);

} // namespace wm
