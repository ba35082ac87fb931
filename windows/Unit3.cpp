#include "Unit3.h"

#include "forms.h"
#include "paths.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace wm {

// Who made the program and where to reach them.
namespace about {
const QString Developer = QStringLiteral("команда Wordmill");
// The program has no web site of its own: the link opens the local help page.
const QString Site = paths::ReadMe;
const QString Email = QStringLiteral("maintainers@users.noreply.c-seed-c941ab23.example");
} // namespace about

namespace texts {
const QString AboutCaption = QStringLiteral("O программе Wordmill"); // a Latin O
const QString Purpose = QStringLiteral("Программа Wordmill позволяет выучить английский язык во время игры.");
const QString Version = QStringLiteral("Версия: 1.0");
const QString DeveloperPrefix = QStringLiteral("Разработчик ");
const QString SitePrefix = QStringLiteral("Вебсайт: ");
const QString EmailPrefix = QStringLiteral("E-mail: ");
const QString MailTo = QStringLiteral("mailto:");
} // namespace texts

namespace {
constexpr int MinimumWidth = 274;
constexpr int Margin = 8;
} // namespace

TfrmAbout::TfrmAbout(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::AboutCaption, QSize(MinimumWidth, 136), Qt::WindowStaysOnTopHint),
      m_forms(forms), m_services(services)
{
    const QColor text = palette().color(QPalette::WindowText);

    Image1 = new QLabel(this);
    Image1->setGeometry(8, 8, 33, 33);
    Image1->setAlignment(Qt::AlignCenter);

    Label1 = new QLabel(texts::Purpose, this);
    Label1->setGeometry(56, 5, 216, 28);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label5 = makeLabel(this, 56, 34, windowFont(), text, texts::Version);

    Label4 = new QLabel(this);
    Label4->setFont(uiFont(QStringLiteral("MS Sans Serif"), 11, true));
    Label4->setGeometry(16, 51, 249, 16);

    auto link = [&](int top, const QString& caption) {
        AutoSizeLabel* label = makeLabel(this, 8, top, windowFont(), Qt::blue, caption);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        return label;
    };
    Label2 = link(72, texts::SitePrefix + about::Site);
    Label3 = link(88, texts::EmailPrefix + about::Email);

    // The e-mail address is longer than the window is wide: the window widens
    // to show it whole, and the button stays in the middle.
    const int width = std::max(MinimumWidth, Label3->geometry().right() + 1 + Margin);
    setFixedSize(width, height());

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry((width - 113) / 2, 106, 113, 25);
    // Escape rejects the dialog, which closes it as OK does.
    connect(Button1, &QPushButton::clicked, this, &TfrmAbout::Button1Click);

    FormCreate();
}

void TfrmAbout::FormCreate()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/assets/wordmill.png"));
    Image1->setPixmap(icon.pixmap(QSize(32, 32)));
}

void TfrmAbout::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

void TfrmAbout::FormShow()
{
    Label4->setText(texts::DeveloperPrefix + about::Developer);
}

// A click is a press and a release of the left button over the same label.
bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label && label->rect().contains(mouse->position().toPoint())) {
            if (label == Label2)
                Label2Click();
            else if (label == Label3)
                Label3Click();
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void TfrmAbout::Label2Click()
{
    m_services.shell.open(about::Site);
}

void TfrmAbout::Label3Click()
{
    m_services.shell.open(texts::MailTo + about::Email);
}

void TfrmAbout::Button1Click()
{
    accept();
}

} // namespace wm
