#include "UnitHelp.h"

#include "accessibility.h"
#include "look.h"
#include "paths.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace wm {

namespace texts {
const QString HelpCaption = QStringLiteral("Справка по игре Wordmill");
const QString CloseHelp = QStringLiteral("Закрыть");
const QString NoReadMe = QStringLiteral("Не найден файл справки ReadMe.htm.");
} // namespace texts

namespace {

// One help window at a time; it deletes itself when closed.
QPointer<TfrmHelp> shownHelp;

void showOwnHelpWindow(QWidget* parent)
{
    if (shownHelp)
        shownHelp->close();
    shownHelp = new TfrmHelp(parent);
    shownHelp->show();
    shownHelp->raise();
    shownHelp->activateWindow();
}

} // namespace

TfrmHelp::TfrmHelp(QWidget* parent) : DialogWindow(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::HelpCaption);
    resize(700, 560);

    Browser = new QTextBrowser(this);
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    Browser->setSource(QUrl::fromLocalFile(QFileInfo(paths::ReadMe).absoluteFilePath()));

    Button1 = new QPushButton(texts::CloseHelp, this);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    setCancelButton(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Browser);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    a11y::describe(Browser, texts::HelpCaption);
    Browser->setFocus();
}

void showReadMe(Services& services, QWidget* parent)
{
    if (!QFileInfo(paths::ReadMe).isFile()) {
        showPlainMessage(services.dialogs, texts::NoReadMe);
        return;
    }
    services.shell.open(paths::ReadMe,
                        [parent = QPointer<QWidget>(parent)] { showOwnHelpWindow(parent); });
}

TfrmHelp* openHelpWindow()
{
    return shownHelp;
}

} // namespace wm
