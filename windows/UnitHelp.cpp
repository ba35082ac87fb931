/*
 * Shows the read-me page in a non-modal window with a button that hands the same file to the
 * system. showReadMe checks that the file exists, then replaces any help window already open with
 * a new one. The window is tracked by a QPointer, which turns null by itself once the window is
 * deleted.
 */
#include "UnitHelp.h"

#include "services/accessibility.h"
#include "services/windowstyle.h"
#include "text/paths.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace wm {

namespace texts {
const QString HelpCaption = QStringLiteral("Справка по игре Wordmill");
const QString HelpPage = QStringLiteral("Текст справки");
const QString OpenInBrowser = QStringLiteral("Открыть в браузере");
const QString CloseHelp = QStringLiteral("Закрыть");
const QString NoReadMe = QStringLiteral("Не найден файл справки ReadMe.htm.");
const QString NoBrowser =
    QStringLiteral("В системе не найдена программа для просмотра веб-страниц.");
} // namespace texts

namespace {

// One help window at a time; it deletes itself when closed.
QPointer<TfrmHelp> shownHelp;

void showOwnHelpWindow(Services& services, QWidget* parent, const QString& section)
{
    // With WA_DeleteOnClose the old window is deleted later, from the event loop. Pointing
    // shownHelp at the new window straight away means that deletion does not clear it.
    if (shownHelp)
        shownHelp->close();
    shownHelp = new TfrmHelp(services, parent);
    shownHelp->show();
    if (!section.isEmpty())
        shownHelp->Browser->scrollToAnchor(section);
    shownHelp->raise();
    shownHelp->activateWindow();
}

} // namespace

TfrmHelp::TfrmHelp(Services& services, QWidget* parent)
    : DialogWindow(parent, Qt::Window), m_services(services)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::HelpCaption);
    resize(760, 600);

    Browser = new QTextBrowser(this);
    Browser->setAccessibleName(texts::HelpPage);
    // Links are followed inside the widget and are not passed to the system's browser.
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    // The absolute path gives a complete file URL, against which relative links in the page are
    // resolved.
    Browser->setSource(QUrl::fromLocalFile(QFileInfo(paths::ReadMe).absoluteFilePath()));

    Button2 = new QPushButton(texts::OpenInBrowser, this);
    Button2->setAccessibleName(texts::OpenInBrowser);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfrmHelp::Button2Click);
    Button1 = new QPushButton(texts::CloseHelp, this);
    Button1->setAccessibleName(texts::CloseHelp);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    setCancelButton(Button1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Browser);
    layout->addLayout(buttons);
    a11y::describe(Browser, texts::HelpCaption);
    setTabOrder(Browser, Button2);
    setTabOrder(Button2, Button1);
    Browser->setFocus();
}

void TfrmHelp::Button2Click()
{
    Dialogs& dialogs = m_services.dialogs;
    // The callback captures the dialogs service and not this window, so it does not depend on the
    // help window still existing when it runs.
    m_services.shell.open(paths::ReadMe,
                          [&dialogs] { showPlainMessage(dialogs, texts::NoBrowser); });
}

void showReadMe(Services& services, QWidget* parent, const QString& section)
{
    // Checked before anything is closed, so a missing file leaves an open help window as it is.
    if (!QFileInfo(paths::ReadMe).isFile()) {
        showPlainMessage(services.dialogs, texts::NoReadMe);
        return;
    }
    showOwnHelpWindow(services, parent, section);
}

TfrmHelp* openHelpWindow()
{
    return shownHelp;
}

} // namespace wm
