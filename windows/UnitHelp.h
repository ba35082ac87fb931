#pragma once

#include "look.h"
#include "services.h"

class QPushButton;
class QTextBrowser;

namespace wm {

// The read-me in a window of the program's own, for a system with no program
// that shows web pages. It is not modal: the game can go on beside it, as
// beside a browser.
class TfrmHelp : public DialogWindow {
public:
    explicit TfrmHelp(QWidget* parent);

    QTextBrowser* Browser = nullptr;
    QPushButton* Button1 = nullptr; // Закрыть, the cancel button
};

// Shows the read-me ("Прочитай меня", F1, the about window's link): hands it
// to the system's program for web pages, or shows it in the program's own
// help window where the system has none. A missing read-me is said so.
// `parent` is the window that asks.
void showReadMe(Services& services, QWidget* parent);

// The program's own help window while one is open, else null.
TfrmHelp* openHelpWindow();

} // namespace wm
