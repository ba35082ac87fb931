#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPixmap>

// Fonts, pictures and window frames shared by the program's windows.
namespace wm {

// Maps the fonts the windows ask for onto fonts with Cyrillic that Debian
// ships. Must run before the first widget or QFont is made.
void installFontStandIns();

// A font by its design name and character height in pixels. Monotype Corsiva's
// stand-in draws smaller than the original, so it is sized up.
QFont uiFont(const QString& family, int pixelHeight, bool bold = false);

// The default font of the windows: MS Sans Serif, 8 points.
QFont windowFont();

// A picture whose pixels of the bottom-left pixel's colour are left out.
QPixmap transparentPicture(const QImage& image, QSize size);

// A label that fits itself to its caption each time the caption changes.
class AutoSizeLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setCaption(const QString& caption);
    QString caption() const { return text(); }
};

// Places a label at (left, top) in `font` and `color`, showing `caption`.
AutoSizeLabel* makeLabel(QWidget* parent, int left, int top, const QFont& font,
                         const QColor& color, const QString& caption);

// A small dialog window with a fixed client area: the frame of all the
// program's secondary windows.
class ToolWindow : public QDialog {
public:
    ToolWindow(QWidget* parent, const QString& caption, QSize clientSize,
               Qt::WindowFlags extraFlags = {});
};

} // namespace wm
