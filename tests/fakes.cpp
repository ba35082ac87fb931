/*
 * Test helpers that write a coded dictionary file into the temporary game folder and close a modal
 * window from a timer. closeNextModal must be called before a modal's blocking exec, since the
 * timer then ticks inside the modal's own event loop.
 */
#include "fakes.h"

#include "textfile.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace wm::test {

void GameFolder::writeDictionary(const QString& name, const QStringList& entries) const
{
    QDir(dir.path()).mkpath(QStringLiteral("словарь"));
    QString text;
    for (const QString& entry : entries)
        text += entry + QStringLiteral("\r\n");
    QVERIFY(!writeCodedFile(path(name), text));
}

std::shared_ptr<QPointer<QWidget>> closeNextModal(std::function<void(QWidget*)> inspect)
{
    auto seen = std::make_shared<QPointer<QWidget>>();
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        *seen = modal;
        // Stopped before inspect runs, so an event loop started there cannot bring a second tick.
        poll->stop();
        poll->deleteLater();
        if (inspect)
            inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    poll->start();
    return seen;
}

} // namespace wm::test
