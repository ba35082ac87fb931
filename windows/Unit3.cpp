#include "Unit3.h"

#include "UnitHelp.h"
#include "forms.h"
#include "services/accessibility.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace wm {

// Who made the program. It has no web site and no address for letters: the
// read-me stands for the site, and the contact line says so plainly.
namespace about {
const QString Developer = QStringLiteral("команда Wordmill");
} // namespace about

namespace texts {
const QString AboutCaption = QStringLiteral("O программе Wordmill"); // a Latin O
const QString Purpose =
    QStringLiteral("Программа Wordmill позволяет выучить английский язык во время игры.");
const QString Version = QStringLiteral("Версия: " WORDMILL_VERSION);
const QString DeveloperPrefix = QStringLiteral("Разработчик — ");
const QString ReadMeLink = QStringLiteral("Справка: Прочитай меня (F1)");
const QString Contact = QStringLiteral("Сайта и адреса для писем у программы нет.");
} // namespace texts

namespace {
const QSize ClientSize(274, 136);
// The lines under the picture run from the left margin to the right one.
constexpr int Margin = 8;
} // namespace

TfrmAbout::TfrmAbout(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::AboutCaption, ClientSize, Qt::WindowStaysOnTopHint), m_forms(forms),
      m_services(services)
{
    Image1 = new QLabel(this);
    Image1->setGeometry(8, 8, 33, 33);
    Image1->setAlignment(Qt::AlignCenter);

    Label1 = plainLabel(this, texts::Purpose);
    Label1->setGeometry(56, 5, 216, 28);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label5 = plainLabel(this, texts::Version);
    Label5->move(56, 34);
    Label5->adjustSize();

    Label4 = plainLabel(this);
    Label4->setFont(uiFont(QStringLiteral("MS Sans Serif"), 11, true));
    Label4->setGeometry(16, 51, 249, 16);

    // Fixed widths: a longer line would be cut, never widen the window.
    const int lineWidth = ClientSize.width() - 2 * Margin;
    Label2 = plainLabel(this, texts::ReadMeLink);
    Label2->setGeometry(Margin, 72, lineWidth, 16);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, colors::Link);
    Label2->setPalette(blue);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->installEventFilter(this);
    // The link is reached by Tab too, and shows a frame while it has the focus.
    Label2->setFocusPolicy(Qt::TabFocus);
    Label2->setStyleSheet(QStringLiteral("QLabel:focus { border: 1px dotted black; }"));
    a11y::describe(Label2, texts::ReadMeLink,
                   QStringLiteral("Ссылка: Enter открывает «Прочитай меня»"));

    Label3 = plainLabel(this, texts::Contact);
    Label3->setGeometry(Margin, 88, lineWidth, 16);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(80, 106, 113, 25);
    connect(Button1, &QPushButton::clicked, this, &TfrmAbout::Button1Click);
    setCancelButton(Button1);
    a11y::chainTabOrder({Button1, Label2});
    Button1->setFocus();

    FormCreate();
}

void TfrmAbout::FormCreate()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = programIcon();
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

// A click is a press and a release of the left button over the link.
bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Label2->rect().contains(mouse->position().toPoint()))
            Label2Click();
    }
    if (watched == Label2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Label2Click();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

// The about window stays on top of every window: it makes way for the
// read-me, which opens in a window of the program's own.
void TfrmAbout::Label2Click()
{
    accept();
    showReadMe(m_services, parentWidget());
}

void TfrmAbout::Button1Click()
{
    accept();
}

} // namespace wm
