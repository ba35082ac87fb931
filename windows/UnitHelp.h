#pragma once

#include "services/services.h"
#include "services/windowstyle.h"

class QPushButton;
class QTextBrowser;

namespace wm {

// The read-me in a window of the program's own: it reads the same on every
// system, whatever program the system has for web pages (that may be a text
// editor). "Открыть в браузере" hands it to the system's program. The window
// is not modal: the game can go on beside it.
class TfrmHelp : public DialogWindow {
  public:
    TfrmHelp(Services& services, QWidget* parent);

    void Button2Click(); // Открыть в браузере

    QTextBrowser* Browser = nullptr;
    QPushButton* Button2 = nullptr; // Открыть в браузере
    QPushButton* Button1 = nullptr; // Закрыть, the cancel button

  private:
    Services& m_services;
};

// Shows the read-me ("Прочитай меня", F1, the about window's link) in the
// program's own help window; a missing read-me is said so. `parent` is the
// window that asks.
// Shows the read-me; at `section` (an anchor of it) when given.
void showReadMe(Services& services, QWidget* parent, const QString& section = {});

// The program's own help window while one is open, else null.
TfrmHelp* openHelpWindow();

} // namespace wm
