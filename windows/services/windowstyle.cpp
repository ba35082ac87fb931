#include "services/windowstyle.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace wm {
namespace {

const QString Corsiva = QStringLiteral("Monotype Corsiva");

// The fonts the windows are designed in, and the Debian fonts with Cyrillic
// that stand in for them.
struct FontStandIn {
    QLatin1StringView design;
    QLatin1StringView standIn;
};
constexpr FontStandIn FontStandIns[] = {
    {QLatin1StringView("MS Sans Serif"), QLatin1StringView("Liberation Sans")},
    {QLatin1StringView("Arial"), QLatin1StringView("Liberation Sans")},
    {QLatin1StringView("Times New Roman"), QLatin1StringView("Liberation Serif")},
    {QLatin1StringView("Courier New"), QLatin1StringView("Liberation Mono")},
    {QLatin1StringView("Monotype Corsiva"), QLatin1StringView("Z003")},
    {QLatin1StringView("Sylfaen"), QLatin1StringView("DejaVu Serif")},
    {QLatin1StringView("Tahoma"), QLatin1StringView("DejaVu Sans Condensed")},
};

// A font asked for by a family the system lacks costs a fallback search for
// each size and weight (most of the time it takes to build the board), even
// with a substitution in place: fonts are made in their stand-in right away.
QString installedFamily(const QString& design)
{
    for (const auto& [family, standIn] : FontStandIns) {
        if (design == family)
            return standIn;
    }
    return design;
}

} // namespace

QString colors::css(const QColor& color)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

namespace {

double relativeLuminance(const QColor& color)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double one = relativeLuminance(first);
    const double other = relativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

void installFontStandIns()
{
    for (const auto& [design, standIn] : FontStandIns)
        QFont::insertSubstitution(design, standIn);
}

QFont uiFont(const QString& family, int pixelHeight, bool bold)
{
    QFont font(installedFamily(family));
    font.setPixelSize(family == Corsiva ? pixelHeight * 6 / 5 : pixelHeight);
    font.setBold(bold);
    return font;
}

QFont windowFont()
{
    return uiFont(QStringLiteral("MS Sans Serif"), 11);
}

// Read by Qt's own reader for the format its name gives. Left to detect the
// format, Qt first loads every image plugin to ask whether the file is
// theirs, a few milliseconds of the start-up, even when told the format.
QImage builtInPicture(const QString& name)
{
    QImageReader reader(QStringLiteral(":/assets/") + name, QFileInfo(name).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon programIcon()
{
    return QIcon(QPixmap::fromImage(builtInPicture(QStringLiteral("wordmill.png"))));
}

QPixmap transparentPicture(const QImage& image, QSize size)
{
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return {};
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QFont largestFittingFont(const QFont& font, int minimumPixelSize,
                         const std::function<bool(const QFont&)>& fits)
{
    QFont tried = font;
    for (int size = font.pixelSize(); size > minimumPixelSize; --size) {
        tried.setPixelSize(size);
        if (fits(tried))
            return tried;
    }
    tried.setPixelSize(minimumPixelSize);
    return tried;
}

FittedCaption fitCaption(const QString& caption, const QFont& font, int width, int minimumPixelSize)
{
    // Cut at the end, so the slot letter at the start always shows. Whether
    // the caption fits is asked of the cutting itself, so a caption that just
    // fits is never cut.
    auto shownIn = [&](const QFont& tried) {
        return QFontMetrics(tried).elidedText(caption, Qt::ElideRight, width);
    };
    const QFont fitted = largestFittingFont(
        font, minimumPixelSize, [&](const QFont& tried) { return shownIn(tried) == caption; });
    return {fitted, shownIn(fitted)};
}

QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void AutoSizeLabel::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    adjustSize();
}

AutoSizeLabel* makeLabel(QWidget* parent, int left, int top, const QFont& font, const QColor& color,
                         const QString& caption)
{
    auto* label = new AutoSizeLabel(parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->move(left, top);
    label->setCaption(caption);
    return label;
}

namespace {

class FirstExposeWatcher final : public QObject {
  public:
    FirstExposeWatcher(QWindow* window, std::function<void()> work)
        : QObject(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the expose has been handled, so the window is drawn.
            QTimer::singleShot(0, watched, std::move(m_work));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_work;
};

} // namespace

void runOnceShown(QWidget& window, std::function<void()> work)
{
    window.winId(); // makes the native window to watch
    QWindow* handle = window.windowHandle();
    if (handle->isExposed())
        QTimer::singleShot(0, handle, std::move(work));
    else
        new FirstExposeWatcher(handle, std::move(work));
}

ToolWindow::ToolWindow(QWidget* parent, const QString& caption, QSize clientSize,
                       Qt::WindowFlags extraFlags)
    : DialogWindow(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::CustomizeWindowHint | extraFlags)
{
    setWindowTitle(caption);
    setFont(windowFont());
    setFixedSize(clientSize);
    setModal(true);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_cancelButton && m_cancelButton->isEnabled() && m_cancelButton->isVisible())
            m_cancelButton->click();
        return;
    }
    // A focused button that is not the default one lets Enter through to the
    // window, which would press the default button instead.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focused) {
        if (focused->isEnabled())
            focused->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace wm
