#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include <functional>

class QPushButton;

// Fonts, pictures and window frames shared by the program's windows.
namespace wm {

// The colours the windows draw their texts and backgrounds in, in one place:
// each text on its background is kept at a contrast of at least 4.5 to 1
// (WCAG AA), which the tests check pair by pair.
namespace colors {
inline const QColor Board{0, 78, 152};
inline const QColor BoardText{255, 255, 255};
inline const QColor AnswerText{0, 255, 0}; // on the dark body of the answer pictures
inline const QColor QuestionBox{216, 228, 248};
inline const QColor QuestionText{0, 0, 128};
inline const QColor ScoreText{0, 0, 0}; // on the score panel's picture
inline const QColor TimeText{128, 0, 0};
inline const QColor FeedbackRight = AnswerText;
inline const QColor FeedbackWrong{255, 200, 90};
inline const QColor PlayerList{157, 185, 235};
inline const QColor PlayerListText{128, 0, 0};
inline const QColor ResultsTable{122, 150, 223};
inline const QColor GameFileList{166, 202, 240};
inline const QColor ListText{0, 0, 0};
inline const QColor SummaryRight{0, 110, 0};
inline const QColor SummaryMissed{180, 0, 0};
inline const QColor Link{0, 0, 255};
// The frame of the focused control on the board, against the board's blue.
inline const QColor FocusFrame{255, 216, 74};

// The style-sheet form of a colour, "rgb(r, g, b)".
QString css(const QColor& color);
} // namespace colors

// The contrast ratio of two colours, 1 to 21, as WCAG defines it.
double contrastRatio(const QColor& first, const QColor& second);

// Maps the fonts the windows ask for onto fonts with Cyrillic that Debian
// ships, for any font still asked for by its design name. Must run before the
// first widget or QFont is made.
void installFontStandIns();

// A font by its design name and character height in pixels, made in the
// Debian font that stands in for it. Monotype Corsiva's stand-in draws
// smaller than the original, so it is sized up.
QFont uiFont(const QString& family, int pixelHeight, bool bold = false);

// The default font of the windows: MS Sans Serif, 8 points.
QFont windowFont();

// A picture built into the program (assets/), by file name.
QImage builtInPicture(const QString& name);
// The program's icon, for the windows' title bars and the about window.
QIcon programIcon();

// A picture whose pixels of the bottom-left pixel's colour are left out.
QPixmap transparentPicture(const QImage& image, QSize size);

// The largest of `font` and its smaller sizes, down to `minimumPixelSize`,
// for which `fits` holds; the smallest when none does.
QFont largestFittingFont(const QFont& font, int minimumPixelSize,
                         const std::function<bool(const QFont&)>& fits);

// What a one-line caption shows in `width` pixels: the whole caption in the
// largest font down to `minimumPixelSize` that holds it; failing that, in the
// smallest of them, its start and then "…".
struct FittedCaption {
    QFont font;
    QString text;
};
FittedCaption fitCaption(const QString& caption, const QFont& font, int width,
                         int minimumPixelSize);

// A label that shows its text as it is: names, entries and values from files
// or from the user are never read as markup.
QLabel* plainLabel(QWidget* parent, const QString& text = {});

// A label that fits itself to its caption each time the caption changes. Its
// caption shows as it is, never as markup.
class AutoSizeLabel : public QLabel {
  public:
    explicit AutoSizeLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }
    void setCaption(const QString& caption);
    QString caption() const { return text(); }
};

// Places a label at (left, top) in `font` and `color`, showing `caption`.
AutoSizeLabel* makeLabel(QWidget* parent, int left, int top, const QFont& font, const QColor& color,
                         const QString& caption);

// Runs `work` once, as soon as `window` has first been drawn on screen: for
// what the player need not wait for before seeing the window.
void runOnceShown(QWidget& window, std::function<void()> work);

// A dialog window in which Enter presses the focused button, or else the
// default button, and Escape presses the cancel button; Escape does nothing
// in a window without one.
class DialogWindow : public QDialog {
  public:
    using QDialog::QDialog;

  protected:
    void setCancelButton(QPushButton* button) { m_cancelButton = button; }
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPushButton* m_cancelButton = nullptr;
};

// A small dialog window with a fixed client area: the frame of all the
// program's secondary windows.
class ToolWindow : public DialogWindow {
  public:
    ToolWindow(QWidget* parent, const QString& caption, QSize clientSize,
               Qt::WindowFlags extraFlags = {});
};

} // namespace wm
