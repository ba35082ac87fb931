// Wordmill: a game for learning English-Russian vocabulary.
// Makes the nine windows in order and runs the message loop until the main
// window closes.

#include "forms.h"
#include "qtservices.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    wm::configureApplication();
    wm::RealServices real(wm::SettingsStore::defaultFilePath());
    wm::Services services = real.services(QApplication::applicationDirPath() + QLatin1Char('/'));
    wm::Forms forms(services);
    return QApplication::exec();
}
