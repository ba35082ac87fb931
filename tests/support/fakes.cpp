/*
 * Closes modal windows and drives the results window for tests. A modal window's event loop blocks
 * its caller, so a timer is started beforehand, just as scripted answers are queued before the
 * click.
 */
#include "support/fakes.h"

#include "Unit5.h"
#include "text/textfile.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

namespace wm::test {

std::shared_ptr<ModalWatch> closeNextModal(std::function<void(QWidget*)> inspect)
{
    auto watch = std::make_shared<ModalWatch>();
    // Captured raw: a shared pointer held by the watch's own timer connection would keep the watch
    // alive.
    ModalWatch* seen = watch.get();
    seen->poll.setInterval(5);
    QObject::connect(&seen->poll, &QTimer::timeout, &seen->poll, [seen, inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        static_cast<QPointer<QWidget>&>(*seen) = modal;
        // Stopped before inspect runs, so an event loop in there cannot handle this window twice.
        seen->poll.stop();
        if (inspect)
            inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    seen->poll.start();
    return watch;
}

void changePlayerInResults(TfrmUsers& results, ScriptedDialogs& dialogs, const QString& player,
                           const QString& newName)
{
    results.FormShow();
    // The player must be listed, since front() needs a match.
    results.ListBox1->setCurrentItem(results.ListBox1->findItems(player, Qt::MatchExactly).front());
    if (newName.isEmpty()) {
        dialogs.answers = {MsgAnswer::Yes};
        results.SpeedButton1Click();
    } else {
        dialogs.inputs = {newName};
        results.Button3Click();
    }
}

} // namespace wm::test
