/*
 * Gives the windows one look: fonts sized in pixels, captions cut to a width, pictures with a
 * see-through background, labels, and a fixed-size modal frame. installFontStandIns registers the
 * substitutes Qt falls back on when a family uiFont asks for is not installed. windowFont goes
 * through uiFont, and ToolWindow takes it as its own font. fitCaption leaves the size to
 * largestFittingFont, handing it the test of what fits.
 */
#include "look.h"

#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>

namespace wm {
namespace {
const QString Corsiva = QStringLiteral("Monotype Corsiva");
}

void installFontStandIns()
{
    const std::pair<const char*, const char*> standIns[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Monotype Corsiva", "Z003"}, {"Sylfaen", "DejaVu Serif"}, {"Tahoma", "DejaVu Sans Condensed"},
    };
    for (const auto& [family, standIn] : standIns)
        QFont::insertSubstitution(QString::fromLatin1(family), QString::fromLatin1(standIn));
}

QFont uiFont(const QString& family, int pixelHeight, bool bold)
{
    QFont font(family);
    // Multiplied before dividing, as 6 / 5 alone is 1 in integers: a height of 20 becomes 24.
    font.setPixelSize(family == Corsiva ? pixelHeight * 6 / 5 : pixelHeight);
    font.setBold(bold);
    return font;
}

QFont windowFont()
{
    return uiFont(QStringLiteral("MS Sans Serif"), 11);
}

QPixmap transparentPicture(const QImage& image, QSize size)
{
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return {};
    // Copied before the loop, which clears this very pixel too; the rest of the bottom row must
    // still be compared with the old colour.
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    // Scaled only after the clearing: smooth scaling first would blend the background into its
    // neighbours, which the exact comparison would then miss.
    return QPixmap::fromImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QFont largestFittingFont(const QFont& font, int minimumPixelSize,
                         const std::function<bool(const QFont&)>& fits)
{
    QFont tried = font;
    // From 14 with a minimum of 11, the sizes 14, 13 and 12 are tried, and 11 is returned
    // untested. A font already at or below the minimum comes back at the minimum without a call of
    // `fits`.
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
    // Set before the text, so that a caption holding something like "<b>" is shown as typed and
    // not taken for rich text.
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

AutoSizeLabel* makeLabel(QWidget* parent, int left, int top, const QFont& font,
                         const QColor& color, const QString& caption)
{
    auto* label = new AutoSizeLabel(parent);
    // The font goes in before the caption, because setCaption measures the label with the font it
    // has then.
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->move(left, top);
    label->setCaption(caption);
    return label;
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
    // Escape stops here and does not reach QDialog, which would close the window; with no usable
    // cancel button the window stays open.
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
