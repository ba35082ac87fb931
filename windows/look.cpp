#include "look.h"

#include <QImage>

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
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint | extraFlags)
{
    setWindowTitle(caption);
    setFont(windowFont());
    setFixedSize(clientSize);
    setModal(true);
}

} // namespace wm
