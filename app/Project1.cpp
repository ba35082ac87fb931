// Wordmill: a game for learning English-Russian vocabulary.
// Answers --help and --version (commandline.h), settles where the game keeps
// its files (a portable game or an installed one, gamefolders.h), makes sure
// no other copy of the game uses them (gamelock.h), makes the windows, the
// board first, and runs the message loop until the main window closes.

#include "Unit1.h"
#include "forms.h"
#include "players/gamefolders.h"
#include "players/players.h"
#include "services/fontwarmup.h"
#include "services/optionalmodule.h"
#include "services/progresschart.h"
#include "services/qtservices.h"
#include "text/commandline.h"
#include "words/dictionary.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

// The starter files of an installed game, found from the program's folder so
// that the program finds them under any installation prefix.
QString shareFolder(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral(WORDMILL_SHARE_FROM_PROGRAM));
}

// WORDMILL_CHECK_START=1 is for the package check (scripts/check-package.sh)
// and the benchmark, which have nobody to answer the player chooser: as the
// main window first shows on screen, the program prints where it keeps its
// files and what it loaded; then what sound and speech modules it loaded,
// whether speech can be heard, and whether it finds the results window's
// chart module, and quits.
void reportStart(wm::Forms& forms)
{
    QTextStream out(stdout);
    out << "folder: " << QDir::currentPath() << '\n'
        << "main window shown: " << (forms.frmMain->isVisible() ? "yes" : "no") << Qt::endl;
    // Counting the words waits for their index, which is built as the board
    // shows: the lines above say the board showed without waiting for it.
    out << "words: " << forms.session.lstQuestion().count() << '\n'
        << "players: "
        << wm::players::listPlayers(forms.session.MemoPlayers()).join(QStringLiteral(", ")) << '\n';
}

// Whether the results window's chart module is where the program looks for it.
bool chartModuleFound()
{
    wm::OptionalModule chart(wm::ProgressChartModule);
    return chart.function<wm::MakeProgressChart>(wm::MakeProgressChartSymbol) != nullptr;
}

// The sound module's line comes as soon as it loaded: the benchmark times it.
void reportSoundModule(const wm::QtSoundPlayer& sound)
{
    QTextStream(stdout) << "sound module: " << sound.moduleReport() << Qt::endl;
}

void reportModulesAndQuit(const wm::QtSpeech& speech)
{
    const QString silence = speech.unavailableReason();
    QTextStream(stdout) << "speech module: " << speech.moduleReport() << '\n'
                        << "speech: " << (silence.isEmpty() ? QStringLiteral("yes") : silence)
                        << '\n'
                        << "chart module: " << (chartModuleFound() ? "yes" : "no") << '\n';
    QApplication::quit();
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    using wm::commandline::Request;
    // Before Qt starts: help and version need no display, and open no window.
    const wm::commandline::Reading asked = wm::commandline::read(argumentsOf(argc, argv));
    if (asked.request == Request::Help || asked.request == Request::Version) {
        QTextStream(stdout) << (asked.request == Request::Help ? wm::commandline::helpText()
                                                               : wm::commandline::versionText());
        return 0;
    }
    // Start-up work that needs no window runs beside the main thread's, which
    // connects to the display and makes the windows (fontwarmup.h, dictionary.h).
    wm::FontConfigWarmUp fontConfig;
    QApplication application(argc, argv);
    // QApplication took its own options out: what is left is none of the game's.
    if (asked.request == Request::Unknown) {
        const auto left = wm::commandline::read(QApplication::arguments().mid(1));
        if (left.request == Request::Unknown) {
            QTextStream(stderr) << wm::commandline::unknownText(left.unknown);
            return wm::commandline::UsageError;
        }
    }
    wm::configureApplication();
    wm::RealServices real(wm::SettingsStore::defaultFilePath());
    const QString programFolder = QApplication::applicationDirPath() + QLatin1Char('/');
    const QString share = shareFolder(programFolder);
    const QString dataFolder = wm::gamefolders::userDataFolder();
    // A second copy leaves before it touches any file of the first.
    wm::GameLock lock(wm::gamefolders::playersFolder(programFolder, share, dataFolder));
    if (!wm::takeGameLock(lock, real.dialogs))
        return 0;
    const wm::gamefolders::GameFolders folders =
        wm::gamefolders::settle(programFolder, share, dataFolder);
    if (folders.problem)
        wm::showErrorReport(real.dialogs, *folders.problem);
    wm::Services services = real.services(folders.programFolder);
    wm::DictionaryPreload dictionaries; // in the game's folder, which settle() made current
    fontConfig.wait();
    wm::Forms forms(services, &dictionaries);
    const bool checkStart = qEnvironmentVariableIsSet("WORDMILL_CHECK_START");
    // Qt Multimedia and the voice load once the board is on screen: the start
    // does not wait for them, and the first answer or word does not either.
    wm::runOnceShown(*forms.frmMain, [&] {
        if (checkStart)
            reportStart(forms);
        real.sound.loadModule();
        if (checkStart)
            reportSoundModule(real.sound);
        real.speech.loadModule();
        if (checkStart)
            reportModulesAndQuit(real.speech);
    });
    return QApplication::exec();
}
