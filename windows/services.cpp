/*
 * Shows the program's standard messages through the Dialogs it is given; reported() and
 * takeGameLock() also turn the outcome into a bool by which the caller goes on or stops.
 */
#include "services.h"

namespace wm {

namespace texts {
const QString AlreadyRunning = QStringLiteral("Игра уже запущена");
} // namespace texts

void showPlainMessage(Dialogs& dialogs, const QString& text)
{
    dialogs.messageBox(text, ApplicationTitle, MsgButtons::Ok, MsgIcon::None);
}

void showErrorReport(Dialogs& dialogs, const Error& error)
{
    dialogs.messageBox(standardReportText(error.message), ApplicationTitle, MsgButtons::Ok,
                       MsgIcon::Error);
}

bool reported(Dialogs& dialogs, const Failure& failure)
{
    if (failure)
        showErrorReport(dialogs, *failure);
    return failure.has_value();
}

bool takeGameLock(GameLock& lock, Dialogs& dialogs)
{
    // Only HeldElsewhere stops the game; any other outcome of take() lets it start.
    if (lock.take() != GameLock::Outcome::HeldElsewhere)
        return true;
    showPlainMessage(dialogs, texts::AlreadyRunning);
    return false;
}

} // namespace wm
