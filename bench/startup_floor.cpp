// wordmill_startup_floor: the least a Qt Widgets program does to show a
// window, for the benchmark to measure the game's start-up against. It shows
// an empty window of the board's size and, once the window is on screen,
// prints one line and quits: the game's check start does the same.
// Built as wordmill_startup_text_floor, the window holds one word of text:
// what showing any text at all costs (reading the font configuration,
// opening a font, drawing its glyphs).

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class FirstExpose final : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                std::puts("shown");
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(607, 425);
#ifdef WORDMILL_FLOOR_WITH_TEXT
    QLabel text(QStringLiteral("Игрок"), &window);
    text.move(8, 8);
#endif
    window.show();
    FirstExpose firstExpose;
    window.windowHandle()->installEventFilter(&firstExpose);
    return QApplication::exec();
}
