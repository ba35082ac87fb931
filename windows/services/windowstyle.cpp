#include "services/windowstyle.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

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

namespace looks {
const Look Designed{.board = colors::Board,
                    .boardText = colors::BoardText,
                    .answerText = colors::AnswerText,
                    .questionBox = colors::QuestionBox,
                    .questionText = colors::QuestionText,
                    .questionFrame = colors::ResultsTable,
                    .scoreText = colors::ScoreText,
                    .timeText = colors::TimeText,
                    .focusFrame = colors::FocusFrame,
                    .typedBox = QColor(0, 40, 96),
                    .typedText = colors::AnswerText,
                    .typedFrame = QColor(120, 160, 220),
                    .listRight = colors::SummaryRight,
                    .listMissed = colors::SummaryMissed,
                    .pictures = true};
const QColor Yellow(255, 255, 0);
const Look HighContrast{.board = Qt::black,
                        .boardText = Qt::white,
                        .answerText = Yellow,
                        .questionBox = Qt::black,
                        .questionText = Yellow,
                        .questionFrame = Qt::white,
                        .scoreText = Qt::white,
                        .timeText = Yellow,
                        .focusFrame = QColor(0, 255, 255),
                        .typedBox = Qt::black,
                        .typedText = Yellow,
                        .typedFrame = Qt::white,
                        .listRight = QColor(0, 255, 0),
                        .listMissed = QColor(255, 140, 140),
                        .pictures = false};
} // namespace looks

namespace {
const Look* lookNow = &looks::Designed;
// What the desktop gave before the program set its own font and palette.
double desktopPixelHeight = 0;
std::optional<QPalette> desktopPalette;
} // namespace

const Look& currentLook()
{
    return *lookNow;
}

QPalette highContrastPalette()
{
    QPalette palette(Qt::white, Qt::black);
    const QColor yellow(255, 255, 0);
    const QColor grey(160, 160, 160);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                     QPalette::AlternateBase, QPalette::ToolTipBase})
        palette.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::ToolTipText, QPalette::BrightText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Highlight, yellow);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Link, yellow);
    palette.setColor(QPalette::PlaceholderText, grey);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grey);
    return palette;
}

namespace {

const char* const ListColorsProperty = "wordmillListColors";

void showListColors(QWidget& list)
{
    const QVariantList designed = list.property(ListColorsProperty).toList();
    const QString kind = QString::fromLatin1(list.metaObject()->className());
    const int itemHeight = designed.value(2).toInt();
    const QString items =
        itemHeight > 0 ? QStringLiteral("%1::item { height: %2px; }").arg(kind).arg(itemHeight)
                       : QString();
    if (lookNow != &looks::Designed) {
        list.setStyleSheet(items);
        return;
    }
    list.setStyleSheet(QStringLiteral("%1 { background: %2; color: %3; }")
                           .arg(kind, colors::css(designed.value(0).value<QColor>()),
                                colors::css(designed.value(1).value<QColor>())) +
                       items);
}

} // namespace

void colorList(QWidget* list, const QColor& ground, const QColor& text, int itemHeight)
{
    list->setProperty(ListColorsProperty, QVariantList{ground, text, itemHeight});
    showListColors(*list);
}

void useLook(bool highContrast)
{
    const Look* look = highContrast ? &looks::HighContrast : &looks::Designed;
    if (look == lookNow)
        return;
    lookNow = look;
    QApplication::setPalette(highContrast ? highContrastPalette()
                                          : desktopPalette.value_or(QPalette()));
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->property(ListColorsProperty).isValid())
            showListColors(*widget);
    }
}

bool isHighContrastPalette(const QPalette& palette)
{
    const QColor ground = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    return ground.lightnessF() < text.lightnessF() && contrastRatio(ground, text) >= 7;
}

bool desktopAsksForHighContrast()
{
    if (qEnvironmentVariable("GTK_THEME").contains(QLatin1String("HighContrast")))
        return true;
    return desktopPalette && isHighContrastPalette(*desktopPalette);
}

void noteDesktopLook()
{
    desktopPixelHeight = QFontInfo(QApplication::font()).pixelSize();
    desktopPalette = QApplication::palette();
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

double largerFontScale()
{
    constexpr double UsualPixelHeight = 11 * 96 / 72.0;
    QLabel probe;
    probe.ensurePolished();
    const double shown = std::max<double>(desktopPixelHeight, QFontInfo(probe.font()).pixelSize());
    return std::max(1.0, shown / UsualPixelHeight);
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
    // A font sized in points (a style sheet's) starts from the pixels it takes.
    const int largest = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    for (int size = largest; size > minimumPixelSize; --size) {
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

AutoSizeLabel* windowLabel(QWidget* parent, int left, int top, const QString& caption)
{
    auto* label = new AutoSizeLabel(parent);
    label->setFont(windowFont());
    label->move(left, top);
    label->setCaption(caption);
    return label;
}

AutoSizeLabel* makeLabel(QWidget* parent, int left, int top, const QFont& font, const QColor& color,
                         const QString& caption)
{
    AutoSizeLabel* label = windowLabel(parent, left, top, caption);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->adjustSize();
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

void markFocusAtOnce(QWidget& window)
{
    window.setAttribute(Qt::WA_KeyboardFocusChange);
}

void DialogWindow::showEvent(QShowEvent* event)
{
    markFocusAtOnce(*this);
    QDialog::showEvent(event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (!m_cancelButton)
            close();
        else if (m_cancelButton->isEnabled() && m_cancelButton->isVisible())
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
