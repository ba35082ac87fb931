// Wordmill: a game for learning English-Russian vocabulary.
// Makes the nine windows in order and runs the message loop until the main
// window closes.

#include "forms.h"
#include "look.h"
#include "qtservices.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    wm::installFontStandIns();
    QApplication application(argc, argv);
    QApplication::setApplicationName(wm::ApplicationTitle);
    QApplication::setApplicationDisplayName(wm::ApplicationTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/wordmill.png")));
    QApplication::setFont(wm::windowFont());

    wm::QtDialogs dialogs;
    wm::QtSoundPlayer sound;
    wm::DesktopShell shell;
    wm::ClockSeededRandom random;
    wm::SystemClock clock;
    wm::SettingsStore settings(wm::SettingsStore::defaultFilePath());
    wm::Services services{dialogs, sound, shell, random, clock, settings,
                          QApplication::applicationDirPath() + QLatin1Char('/')};

    wm::Forms forms(services);
    return QApplication::exec();
}
