// wordmill_bench: Wordmill's speed and memory figures, one "name value" line each.
//
//   wordmill_bench                  every measurement
//   wordmill_bench startup ...      only the named measurements
//
// The bench builds its own game folders in a temporary directory and never
// touches the user's settings or game files. To time the start-up it starts
// the built program (in copies beside dictionaries of its own) and a floor
// program, an empty Qt Widgets window, the same way.

#include "figures.h"

#include "Unit1.h"
#include "Unit5.h"
#include "forms.h"
#include "game/choices.h"
#include "game/mistakesbook.h"
#include "game/quiz.h"
#include "game/randomsource.h"
#include "game/typedanswer.h"
#include "import/wordimport.h"
#include "judge_figures.h"
#include "learning/placement.h"
#include "learning/placementrecord.h"
#include "learning/progress.h"
#include "learning/reviewlog.h"
#include "learning/schedule.h"
#include "mydictionarywindow.h"
#include "players/history.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "progresswindow.h"
#include "services/pronouncer.h"
#include "services/qtservices.h"
#include "services/windowstyle.h"
#include "session/session.h"
#include "statistics.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/dictionary.h"
#include "words/dictionarytools.h"
#include "words/transcription.h"
#include "words/userdictionary.h"
#include "words/wordlist.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <string>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int DictionaryEntries = 100'000;
constexpr unsigned GeneratorSeed = 1251;
constexpr int StartupRounds = 15;
constexpr int MillionEntries = 1'000'000;
// How long a child of the bench may take.
constexpr int ChildTimeoutMs = 30'000;
// The arguments that make the bench open the results window or "Мой
// прогресс" in a child process, which prints the milliseconds it took.
constexpr char ChildResultsMode[] = "--child-results";
constexpr char ChildProgressMode[] = "--child-progress";

// ---------------------------------------------------------------------------
// Output

void printCount(const char* name, long long value)
{
    std::printf("%s %lld\n", name, value);
    std::fflush(stdout);
}

void complain(const QString& message)
{
    std::fprintf(stderr, "wordmill_bench: %s\n", qPrintable(message));
}

using wm::bench::median;

// ---------------------------------------------------------------------------
// Game folders

// The folders every measurement works in, made once.
struct BenchFolders {
    QTemporaryDir root;
    QString bigGame; // its "словарь/main.txt" holds DictionaryEntries entries
    QString config;  // the configuration folder of the programs started
    QString runtime; // their runtime folder

    static QString mainDictionaryOf(const QString& gameFolder)
    {
        return gameFolder + QLatin1Char('/') + wm::paths::DictionaryFolderName +
               QStringLiteral("/main.txt");
    }
    QString bigDictionary() const { return mainDictionaryOf(bigGame); }
};

// A word of `minLength`..`maxLength` letters from the `letterCount` letters
// starting at `firstLetter`.
QString randomWord(std::mt19937& generator, char16_t firstLetter, int letterCount, int minLength,
                   int maxLength)
{
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<int> letter(0, letterCount - 1);
    QString word;
    const int size = length(generator);
    word.reserve(size);
    for (int i = 0; i < size; ++i)
        word.append(QChar(int(firstLetter) + letter(generator)));
    return word;
}

// The plain text of a dictionary: `entries` lines "russian|english" with a
// Russian side of 5..15 letters and an English side of 4..12, each followed by
// CR LF. The same seed gives the same dictionary.
QString generatedDictionaryText(int entries, unsigned seed)
{
    std::mt19937 generator(seed);
    QString text;
    text.reserve(qsizetype(entries) * 24);
    for (int i = 0; i < entries; ++i) {
        text += randomWord(generator, u'а', 32, 5, 15);
        text += QLatin1Char('|');
        text += randomWord(generator, u'a', 26, 4, 12);
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool makeFolders(BenchFolders& folders)
{
    if (!folders.root.isValid()) {
        complain(QStringLiteral("cannot make a temporary folder"));
        return false;
    }
    const QDir root(folders.root.path());
    folders.bigGame = root.filePath(QStringLiteral("big"));
    folders.config = root.filePath(QStringLiteral("config"));
    folders.runtime = root.filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(folders.bigGame + QLatin1Char('/') + wm::paths::DictionaryFolderName)) {
        complain(QStringLiteral("cannot make %1").arg(folders.bigGame));
        return false;
    }
    if (!QDir().mkpath(folders.config) || !QDir().mkpath(folders.runtime) ||
        !QFile::setPermissions(folders.runtime,
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;

    const auto failure = wm::writeCodedFile(
        folders.bigDictionary(), generatedDictionaryText(DictionaryEntries, GeneratorSeed));
    if (failure) {
        complain(failure->message);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Start-up: the built program, started as a player starts it

// A program started in a folder until it prints its first line, which the
// game (in its check mode) and the floor print once their window is on
// screen; then left to finish.
struct StartedRun {
    double firstLineMs = 0;  // launch to the first line
    double secondLineMs = 0; // launch to the line after the report (the game's sound module)
    long peakKiB = 0;        // the most memory the process held until its window showed
};

// The most memory process `pid` has held (VmHWM), in KiB; 0 once it is gone.
// Read from the process itself: the peak that wait4() reports would start
// from the bench's own, which the started process shares until it runs.
long memoryFigureKiB(pid_t pid, const char* figure)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(figure) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

long peakMemoryKiB(pid_t pid)
{
    return memoryFigureKiB(pid, "VmHWM");
}

// Opens the results window (or "Мой прогресс") of the program started in
// the current directory (a game folder whose only player has a long history)
// and prints the milliseconds from showing it to its first full paint, the
// chart's included. The review file is read before, as it is once the board
// shows.
int runWindowChild(int argc, char* argv[], bool progress)
{
    QApplication application(argc, argv);
    wm::configureApplication();
    wm::RealServices real(wm::SettingsStore::defaultFilePath());
    wm::Services services = real.services(QDir::currentPath() + QLatin1Char('/'));
    wm::Forms forms(services);
    forms.frmMain->Timer2.stop(); // no player chooser
    forms.frmMain->state.PlayerName = QStringLiteral("Игрок 1");
    forms.session.answerMemory(services.clock.now());
    // The words as the learning games take them, made once the board shows:
    // the player opens the window a few seconds after the start.
    forms.session.learningWords();
    QApplication::processEvents();
    QWidget* window =
        progress ? static_cast<QWidget*>(forms.frmProgress) : static_cast<QWidget*>(forms.frmUsers);

    QElapsedTimer clock;
    clock.start();
    window->show();
    QApplication::processEvents();
    window->repaint();
    const double ms = double(clock.nsecsElapsed()) / 1e6;

    const auto children = window->findChildren<QWidget*>();
    const bool charted = std::any_of(children.begin(), children.end(), [](const QWidget* child) {
        return child->inherits("QChartView") && child->isVisible();
    });
    if (!charted) {
        complain(QStringLiteral("the window shows no chart"));
        ::_exit(3);
    }
    if (progress &&
        forms.frmProgress->figures().known + forms.frmProgress->figures().learning == 0) {
        complain(QStringLiteral("the progress window shows no reviewed words"));
        ::_exit(3);
    }
    std::printf("%.3f\n", ms);
    std::fflush(stdout);
    ::_exit(0); // tearing down the windows is not part of it
}

// The environment of every start: offscreen (or the platform that
// WORDMILL_BENCH_START_PLATFORM names: "xcb", with DISPLAY set, starts on a
// display server with a window manager, as players do), settings in the
// bench's folder, the game's check mode and its modules from the build.
std::vector<std::string> startEnvironment(const BenchFolders& folders)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("QT_QPA_PLATFORM"),
        qEnvironmentVariable("WORDMILL_BENCH_START_PLATFORM", QStringLiteral("offscreen")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.config);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtime);
    environment.insert(QStringLiteral("WORDMILL_CHECK_START"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WORDMILL_MODULE_DIR"), QStringLiteral(WORDMILL_GAME_DIR));
    std::vector<std::string> variables;
    for (const QString& variable : environment.toStringList())
        variables.push_back(variable.toStdString());
    return variables;
}

// Starts `program` in `folder`; empty when it could not start or failed.
std::optional<StartedRun> startOnce(const QString& program, const QString& folder,
                                    const std::vector<std::string>& environment)
{
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray folderName = QFile::encodeName(folder);
    posix_spawn_file_actions_addchdir_np(&actions, folderName.constData());
    const QByteArray programName = QFile::encodeName(program);
    char* arguments[] = {const_cast<char*>(programName.constData()), nullptr};
    std::vector<char*> variables;
    for (const std::string& variable : environment)
        variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);

    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, programName.constData(), &actions, nullptr, arguments,
                                    variables.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    StartedRun run;
    int lines = 0;
    char buffer[4096];
    ssize_t got = 0;
    while (spawned == 0 && (got = ::read(output[0], buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n')
                continue;
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (++lines == 1) {
                run.firstLineMs = ms;
                run.peakKiB = peakMemoryKiB(child);
            }
            // The game reports four lines as its window shows, then its sound module.
            if (lines == 5)
                run.secondLineMs = ms;
        }
    }
    ::close(output[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || lines == 0) {
        complain(QStringLiteral("%1 in %2 failed").arg(program, folder));
        return std::nullopt;
    }
    return run;
}

// What the start-up section starts: the floor, and the game in folders of
// its own with the starter dictionary, an empty one and a million entries.
struct Contender {
    const char* name;
    QString program;
    QString folder;
    std::vector<StartedRun> runs;

    double median(double StartedRun::*figure) const
    {
        std::vector<double> values;
        for (const StartedRun& run : runs)
            values.push_back(run.*figure);
        return ::median(values);
    }
    double medianPeakKiB() const
    {
        std::vector<double> values;
        for (const StartedRun& run : runs)
            values.push_back(double(run.peakKiB));
        return ::median(values);
    }
};

// A portable game in `folder`: a copy of the built program beside a
// dictionary folder holding `mainDictionary` (copied) or an empty main.txt.
bool makeGame(const QString& folder, const QString& mainDictionary)
{
    const QString dictionary = BenchFolders::mainDictionaryOf(folder);
    const QString program = QDir(folder).filePath(QStringLiteral("wordmill"));
    if (!QDir().mkpath(QFileInfo(dictionary).path()) ||
        !QFile::copy(QStringLiteral(WORDMILL_GAME_DIR "/wordmill"), program))
        return false;
    if (!mainDictionary.isEmpty())
        return QFile::copy(mainDictionary, dictionary);
    QFile empty(dictionary);
    return empty.open(QIODevice::WriteOnly);
}

// Start-up, launch to the main window on screen, in one run for all: a
// plain Qt Widgets window (the floor), the game with its starter dictionary,
// with an empty dictionary and with a million entries, and the floor window
// with one word of text in it (what any text costs). Each round starts them
// all in a shuffled order, so that a slow spell of the shared machine touches
// each alike; one unrecorded round first writes the settings and the players
// file and warms the file cache. Medians of the rounds; the goals are the
// starter game within 1.10 times the floor and a million entries within 1.3
// times the empty dictionary, in time, and in peak memory within the empty
// game's and 1.2 times the file. Then how long the sound module takes to
// load once the window shows.
bool measureStartup(BenchFolders& folders)
{
    const QDir root(folders.root.path());
    const QString million = root.filePath(QStringLiteral("million.txt"));
    if (const auto failure =
            wm::writeCodedFile(million, generatedDictionaryText(MillionEntries, GeneratorSeed))) {
        complain(failure->message);
        return false;
    }
    std::vector<Contender> contenders = {
        {"floor", QStringLiteral(WORDMILL_FLOOR_PROGRAM), folders.root.path(), {}},
        {"starter", {}, root.filePath(QStringLiteral("start-starter")), {}},
        {"empty", {}, root.filePath(QStringLiteral("start-empty")), {}},
        {"1m", {}, root.filePath(QStringLiteral("start-1m")), {}},
        {"text_floor", QStringLiteral(WORDMILL_TEXT_FLOOR_PROGRAM), folders.root.path(), {}},
    };
    const QString starter = QStringLiteral(WORDMILL_GAME_DIR "/") +
                            wm::paths::DictionaryFolderName + QStringLiteral("/main.txt");
    const QString dictionaries[] = {starter, QString(), million};
    for (std::size_t game = 0; game < 3; ++game) {
        Contender& contender = contenders[game + 1];
        contender.program = QDir(contender.folder).filePath(QStringLiteral("wordmill"));
        if (!makeGame(contender.folder, dictionaries[game])) {
            complain(QStringLiteral("cannot make the game folder %1").arg(contender.folder));
            return false;
        }
    }

    const std::vector<std::string> environment = startEnvironment(folders);
    std::mt19937 shuffler(GeneratorSeed);
    std::vector<Contender*> order;
    for (Contender& contender : contenders)
        order.push_back(&contender);
    for (int round = -1; round < StartupRounds; ++round) {
        std::shuffle(order.begin(), order.end(), shuffler);
        for (Contender* contender : order) {
            const auto run = startOnce(contender->program, contender->folder, environment);
            if (!run)
                return false;
            if (round >= 0)
                contender->runs.push_back(*run);
        }
    }

    for (const Contender& contender : contenders) {
        printFigure(("startup_" + std::string(contender.name) + "_ms_median").c_str(),
                    contender.median(&StartedRun::firstLineMs), 1);
    }
    const double floorMs = contenders[0].median(&StartedRun::firstLineMs);
    const double starterMs = contenders[1].median(&StartedRun::firstLineMs);
    const double emptyMs = contenders[2].median(&StartedRun::firstLineMs);
    const double millionMs = contenders[3].median(&StartedRun::firstLineMs);
    printFigure("startup_floor_ratio", starterMs / floorMs, 2,
                "starter game / floor, goal <= 1.10");
    printFigure("startup_empty_floor_ratio", emptyMs / floorMs, 2);
    printFigure("startup_text_floor_ratio",
                contenders[4].median(&StartedRun::firstLineMs) / floorMs, 2,
                "one word of text / floor");
    printFigure("startup_1m_ratio", millionMs / emptyMs, 2, "1M entries / empty, goal <= 1.3");

    const double fileBytes = double(QFileInfo(million).size());
    const double emptyPeak = contenders[2].medianPeakKiB() * 1024;
    const double millionPeak = contenders[3].medianPeakKiB() * 1024;
    printCount("dictionary_1m_bytes", qint64(fileBytes));
    for (const Contender& contender : contenders)
        printCount(("peak_" + std::string(contender.name) + "_kib").c_str(),
                   qint64(contender.medianPeakKiB()));
    printFigure("peak_1m_over_empty_to_file_ratio", (millionPeak - emptyPeak) / fileBytes, 2,
                "goal <= 1.2");
    printFigure("sound_module_load_ms_median",
                contenders[1].median(&StartedRun::secondLineMs) - starterMs, 1,
                "after the window shows");
    return true;
}

// What reaches the sound server's null sink, recorded from its monitor as it
// plays: the bench's ear. There is one when the bench runs with the private
// server of tools/soundserver.sh (`tools/soundserver.sh run wordmill_bench`).
class SinkListener {
  public:
    static constexpr int Rate = 48'000;

    // False when there is no such sink to listen to (parec ends at once).
    bool start()
    {
        m_parec.start(QStringLiteral("parec"),
                      QStringList{QStringLiteral("-d"), QStringLiteral("null.monitor"),
                                  QStringLiteral("--latency-msec=2")} +
                          rawFormat());
        if (!m_parec.waitForStarted() || m_parec.waitForFinished(500))
            return false;
        warmUp();
        return true;
    }
    ~SinkListener()
    {
        m_parec.kill();
        m_parec.waitForFinished();
    }

    // Waits until the sink is silent, so that what comes next is heard anew.
    void awaitSilence(int silentMs = 150)
    {
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < silentMs && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (firstSound(m_parec.readAll()) >= 0)
                quiet.restart();
        }
    }

    // Milliseconds on `clock` at which the sink played its first sound, or
    // nothing when it played none within `longestMs`. The board's events are
    // served meanwhile, as the player does.
    std::optional<double> timeOfFirstSound(const QElapsedTimer& clock, int longestMs)
    {
        while (clock.elapsed() < longestMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const QByteArray heard = m_parec.readAll();
            const qsizetype at = firstSound(heard);
            if (at < 0)
                continue;
            // Heard now, the samples after it were played after it.
            const double laterSamples = double(heard.size() / 2 - at);
            return double(clock.nsecsElapsed()) / 1e6 - laterSamples * 1000 / Rate;
        }
        return std::nullopt;
    }

  private:
    static QStringList rawFormat()
    {
        return {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                QStringLiteral("--rate=48000"), QStringLiteral("--channels=1")};
    }

    // A freshly started server gives the first sound to its sink's monitor
    // a second and more late, every later one at once: a tone of its own
    // goes first.
    void warmUp()
    {
        QProcess pacat;
        pacat.start(QStringLiteral("pacat"), rawFormat());
        QByteArray tone(Rate / 10 * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < tone.size() / 2; ++i)
            reinterpret_cast<qint16*>(tone.data())[i] = qint16(i % 48 < 24 ? 4000 : -4000);
        pacat.write(tone);
        pacat.closeWriteChannel();
        QElapsedTimer clock;
        clock.start();
        if (!timeOfFirstSound(clock, 5000))
            complain(QStringLiteral("the sink's monitor gave no sound at all"));
        pacat.waitForFinished();
    }

    // Louder than a quiet room's hiss in 16 bits: the first sample that is.
    static qsizetype firstSound(const QByteArray& samples)
    {
        constexpr int Audible = 256;
        const auto* sample = reinterpret_cast<const qint16*>(samples.constData());
        for (qsizetype i = 0; i < samples.size() / 2; ++i) {
            if (std::abs(int(sample[i])) > Audible)
                return i;
        }
        return -1;
    }

    QProcess m_parec;
};

// The median and the slowest of `times`, under `name`_median and _max.
void printTimes(const std::string& name, const std::vector<double>& times, const char* goal)
{
    printFigure((name + "_median").c_str(), median(times), 1, goal);
    printFigure((name + "_max").c_str(), *std::max_element(times.begin(), times.end()), 1);
}

constexpr char NoSoundServer[] =
    "no sound server to listen to: run tools/soundserver.sh run wordmill_bench";

// Loads the module of `service` (QtSoundPlayer, QtSpeech) as the game loads it
// once its window shows, and prints as `figure` how long that held the
// window; false when the module is missing.
template <class Service> bool loadModule(Service& service, const char* figure)
{
    qputenv("WORDMILL_MODULE_DIR", WORDMILL_GAME_DIR);
    QElapsedTimer clock;
    clock.start();
    service.loadModule();
    const double loadMs = double(clock.nsecsElapsed()) / 1e6;
    if (!service.moduleReport().endsWith(QStringLiteral(".so"))) {
        complain(service.moduleReport());
        return false;
    }
    printFigure(figure, loadMs, 1);
    return true;
}

// How long the board's calls to play or say held it, and, with a sink to
// listen to, how long after each call its first sound was heard there.
struct CallTimes {
    std::vector<double> calls;
    std::vector<double> heard;
};

// Makes `call` with each of `names` in turn, each once the sink is silent
// again; false when one is not heard.
bool timeCalls(SinkListener* sink, const std::vector<QString>& names,
               const std::function<void(const QString&)>& call, CallTimes& times)
{
    QElapsedTimer clock;
    for (const QString& name : names) {
        if (sink)
            sink->awaitSilence();
        clock.start();
        call(name);
        times.calls.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!sink)
            continue;
        const std::optional<double> at = sink->timeOfFirstSound(clock, 3000);
        if (!at) {
            complain(QStringLiteral("\"%1\" was not heard within 3 s").arg(name));
            return false;
        }
        times.heard.push_back(*at);
    }
    return true;
}

// The sounds, with the sound module loaded as the game loads it: how long a
// call to play holds the window, and from that call to the sound at the
// sink, the first time and later. The goal: no delay a player hears (well
// under 50 ms).
bool measureFirstSound(BenchFolders&)
{
    wm::QtSoundPlayer sound;
    if (!loadModule(sound, "sound_module_load_in_bench_ms"))
        return false;
    SinkListener sink;
    const bool listening = sink.start();
    CallTimes times;
    const auto play = [&](const QString& file) {
        sound.play(QStringLiteral(WORDMILL_GAME_DIR "/sound/") + file);
    };
    if (!timeCalls(listening ? &sink : nullptr,
                   {"Yes.wav", "No.wav", "Yes.wav", "End.wav", "No.wav", "Yes.wav"}, play, times))
        return false;
    printFigure("sound_first_play_call_ms", times.calls.front(), 2);
    printFigure("sound_play_call_ms_median", median(times.calls), 2);
    if (!listening) {
        printFigure("sound_first_play_heard_ms", 0, 0, NoSoundServer);
        return true;
    }
    printFigure("sound_first_play_heard_ms", times.heard.front(), 1,
                "play -> first sample at the sink");
    printTimes("sound_play_heard_ms", times.heard, "goal <= 50");
    return true;
}

// English words, with the speech module loaded as the game loads it: how
// long loading holds the window, how long the board's call to say a word
// holds it, and speech start: from that call, made as the question shows, to
// the word's first sound at the sink.
bool measureFirstWord(BenchFolders&)
{
    wm::QtSpeech speech;
    if (!loadModule(speech, "speech_module_load_in_bench_ms"))
        return false;
    SinkListener sink;
    const bool listening = speech.unavailableReason().isEmpty() && sink.start();
    std::vector<QString> words;
    for (int round = 0; round < 3; ++round)
        words.insert(words.end(), {"hedgehog", "cat", "understand", "water", "through"});
    CallTimes times;
    const auto say = [&](const QString& word) { wm::sayEnglish(speech, word); };
    if (!timeCalls(listening ? &sink : nullptr, words, say, times))
        return false;
    printFigure("speech_say_call_ms_median", median(times.calls), 2);
    if (!listening) {
        const QString silence = speech.unavailableReason();
        printFigure("speech_start_ms_median", 0, 0,
                    silence.isEmpty() ? NoSoundServer : qPrintable(silence));
        return true;
    }
    printTimes("speech_start_ms", times.heard,
               "question shown -> first sound at the sink, goal <= 100");
    return true;
}

// A transcription looked up as the board does for every question: a word
// and a phrase, over the shipped table.
bool measureTranscriptions(BenchFolders&)
{
    QElapsedTimer clock;
    clock.start();
    const auto table = wm::readWordTable(
        QStringLiteral(WORDMILL_GAME_DIR "/словарь/transcriptions.txt"), wm::TranscriptionsHeading);
    const double readMs = double(clock.nsecsElapsed()) / 1e6;
    if (!table || table->isEmpty()) {
        complain(table ? QStringLiteral("the transcriptions table is empty")
                       : table.error().message);
        return false;
    }
    printFigure("transcriptions_read_ms", readMs, 2);
    const wm::Transcriptions transcriptions(*table);
    constexpr int Rounds = 2001;
    for (const char* text : {"understand", "look after the children"}) {
        std::vector<double> times;
        qsizetype shown = 0;
        for (int round = 0; round < Rounds; ++round) {
            clock.restart();
            shown += wm::withTranscription(QString::fromLatin1(text), transcriptions).size();
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        if (shown == 0)
            complain(QStringLiteral("no transcription of %1").arg(QLatin1String(text)));
        printFigure(std::strchr(text, ' ') ? "transcription_lookup_phrase_ms_median"
                                           : "transcription_lookup_word_ms_median",
                    median(times), 4);
    }
    return true;
}

// Bytes of heap in use: small blocks plus blocks mapped on their own (large
// strings are mapped, and uordblks alone would miss them).
long long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

// Word list memory: the heap bytes a word list holds after loading the big
// main dictionary, against the size of its file (target: at most 3 times).
// Decoder reads and decodes the file and frees that text before it returns,
// so the heap grows by what the list keeps and nothing else.
bool measureWordListMemory(BenchFolders& folders)
{
    const QString path = folders.bigDictionary();
    {
        // A first load makes the one-time allocations of the file and text
        // layers, which are not the list's.
        wm::WordList warmUp;
        if (const auto failure = wm::Decoder(path, warmUp)) {
            complain(failure->message);
            return false;
        }
    }
    const long long before = heapInUse();
    wm::WordList words;
    if (const auto failure = wm::Decoder(path, words)) {
        complain(failure->message);
        return false;
    }
    const long long listBytes = heapInUse() - before;
    const long long fileBytes = QFileInfo(path).size();
    if (words.count() != DictionaryEntries) {
        complain(QStringLiteral("the word list holds %1 entries").arg(words.count()));
        return false;
    }
    printCount("wordlist_heap_bytes", listBytes);
    printFigure("wordlist_to_file_ratio", double(listBytes) / double(fileBytes), 2, "target <= 3");
    return true;
}

// Questions drawn per second with the real clock-seeded random draws, on the
// big word list and on a list of exactly 4 entries (the worst case of the
// rejection of repeated wrong answers). The slowest single draw must stay well
// within one frame (16 ms) so the next question shows at once after a click.
bool measureQuestionDrawing(BenchFolders& folders)
{
    wm::WordList big;
    if (const auto failure = wm::Decoder(folders.bigDictionary(), big)) {
        complain(failure->message);
        return false;
    }
    wm::WordList four;
    for (const char* entry : {"кот|cat", "пёс|dog", "ёж|hedgehog", "лиса|fox"})
        four.append(QString::fromUtf8(entry));

    wm::ClockSeededRandom random;
    const QString direction = QStringLiteral("EN\\RU");
    for (const auto& [name, words] :
         {std::pair{"questions_100k", &big}, std::pair{"questions_4", &four}}) {
        constexpr int Draws = 20000;
        double slowestMs = 0;
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < Draws; ++i) {
            QElapsedTimer one;
            one.start();
            if (!wm::drawQuestion(*words, direction, random))
                return false;
            slowestMs = std::max(slowestMs, double(one.nsecsElapsed()) / 1e6);
        }
        const double seconds = double(total.nsecsElapsed()) / 1e9;
        printFigure((std::string(name) + "_per_second").c_str(), Draws / seconds, 0);
        printFigure((std::string(name) + "_slowest_ms").c_str(), slowestMs, 3, "target < 16");
    }
    return true;
}

// The plain players text of `players` players named "Игрок 1", "Игрок 2", ...
// with `games` games each: end times like "14.12.2024 13:27:05", small
// answer counts, points from -300 to 2500 and three-minute games.
QString generatedPlayersText(int players, int games, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> day(1, 28), month(1, 12), hour(0, 23), sixty(0, 59);
    std::uniform_int_distribution<int> rights(0, 40), wrongs(0, 15), points(-300, 2500);
    const QLatin1Char zero('0');
    QString text;
    text.reserve(qsizetype(players) * (games * 45 + 60));
    for (int player = 1; player <= players; ++player) {
        std::array<QString, wm::players::HistoryLines> lists;
        for (int game = 0; game < games; ++game) {
            lists[wm::players::Dates] += QStringLiteral("%1.%2.2024 %3:%4:%5|")
                                             .arg(day(generator), 2, 10, zero)
                                             .arg(month(generator), 2, 10, zero)
                                             .arg(hour(generator))
                                             .arg(sixty(generator), 2, 10, zero)
                                             .arg(sixty(generator), 2, 10, zero);
            lists[wm::players::Rights] += QString::number(rights(generator)) + QLatin1Char('|');
            lists[wm::players::Wrongs] += QString::number(wrongs(generator)) + QLatin1Char('|');
            lists[wm::players::Points] += QString::number(points(generator)) + QLatin1Char('|');
            lists[wm::players::GameTimes] += QStringLiteral("0:03:00|");
        }
        text += wm::players::StartMarker + QStringLiteral("Игрок %1").arg(player) +
                wm::players::EndMarker + wm::players::LineEnd;
        for (int k = 0; k < wm::players::HistoryLines; ++k)
            text +=
                wm::players::Keys[std::size_t(k)] + lists[std::size_t(k)] + wm::players::LineEnd;
    }
    return text;
}

// Milliseconds of `step`, the median of `rounds` runs; empty when a run failed.
template <typename Step> std::optional<double> medianMs(int rounds, Step step)
{
    std::vector<double> runs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        if (!step())
            return std::nullopt;
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return median(runs);
}

// The players file with 200 players of 500 games each (about 4 MB): loading
// it (the first load on its own, then the median), listing the players with
// the first one's best score as the chooser does when it opens, recording a
// game for player 100 (the new text, the rewrite and the reload), and that
// player's results table.
bool measurePlayers(BenchFolders& folders)
{
    constexpr int Players = 200;
    constexpr int Games = 500;
    constexpr int Rounds = 20;
    const QString folder = QDir(folders.root.path()).filePath(QStringLiteral("players"));
    const QString path = QDir(folder).filePath(wm::paths::PlayersFile);
    if (!QDir().mkpath(folder))
        return false;
    if (const auto failure =
            wm::writeCodedFile(path, generatedPlayersText(Players, Games, GeneratorSeed))) {
        complain(failure->message);
        return false;
    }
    printCount("players_file_bytes", QFileInfo(path).size());

    QString text;
    auto load = [&] {
        auto loaded = wm::players::loadPlayersText(path);
        if (!loaded) {
            complain(loaded.error().message);
            return false;
        }
        text = std::move(loaded).value();
        return true;
    };
    const auto firstLoadMs = medianMs(1, load);
    const auto loadMs = medianMs(Rounds, load);
    if (!firstLoadMs || !loadMs)
        return false;

    qsizetype listed = 0;
    const auto listMs = medianMs(Rounds, [&] {
        const QStringList names = wm::players::listPlayers(text);
        listed = names.size();
        return !names.isEmpty() && bool(wm::players::bestScore(text, names.first()));
    });
    if (listed != Players) {
        complain(QStringLiteral("the listing gives %1 players").arg(listed));
        return false;
    }

    const QString player = QStringLiteral("Игрок 100");
    const wm::players::GameRecord game{QDateTime::currentDateTime(), 12, 3, 900,
                                       wm::timeValue(0, 3, 0)};
    const auto recordMs = medianMs(Rounds, [&] {
        const auto recorded = wm::players::recordGame(text, player, game);
        if (!recorded) {
            complain(recorded.error().message);
            return false;
        }
        if (const auto failure = wm::writeCodedFile(path, *recorded)) {
            complain(failure->message);
            return false;
        }
        return load();
    });

    qsizetype rows = 0;
    const auto tableMs = medianMs(Rounds, [&] {
        rows = wm::players::resultRows(text, player).size();
        return rows > 0;
    });
    if (!recordMs || !tableMs)
        return false;
    if (rows != Games + Rounds) {
        complain(QStringLiteral("the table of %1 has %2 rows").arg(player).arg(rows));
        return false;
    }

    printFigure("players_load_first_ms", *firstLoadMs, 1);
    printFigure("players_load_ms_median", *loadMs, 1);
    printFigure("players_list_ms_median", *listMs, 1, "target < 100");
    printFigure("players_record_ms_median", *recordMs, 1, "target < 100");
    printFigure("players_table_ms_median", *tableMs, 1, "target < 100");
    return true;
}

// A game folder inside the bench's folders with the big dictionary as its
// main dictionary and, when `userText` is not empty, a user dictionary of
// that plain text.
std::optional<QString> makeGame(BenchFolders& folders, const QString& name,
                                const QString& userText = {})
{
    const QString game = QDir(folders.root.path()).filePath(name);
    const QString dictionaryFolder = game + QLatin1Char('/') + wm::paths::DictionaryFolderName;
    if (!QDir().mkpath(dictionaryFolder) ||
        (!QFile::exists(BenchFolders::mainDictionaryOf(game)) &&
         !QFile::copy(folders.bigDictionary(), BenchFolders::mainDictionaryOf(game)))) {
        complain(QStringLiteral("cannot make the game folder %1").arg(game));
        return std::nullopt;
    }
    if (!userText.isEmpty()) {
        if (const auto failure =
                wm::writeCodedFile(dictionaryFolder + QStringLiteral("/User.txt"), userText)) {
            complain(failure->message);
            return std::nullopt;
        }
    }
    return game;
}

// The dictionary tools on the big word list. One translator lookup, the
// median of many: a two-letter English prefix and a two-letter Russian prefix
// (each fills the ten lines) and a word found nowhere, which reads the whole
// list (target: well under 5 ms each). One word added as the add-word window
// adds it: the duplicate test, the appending to the user dictionary and the
// reload of both dictionaries, in a copy of the big game folder (target: under
// 100 ms).
bool measureDictionaryTools(BenchFolders& folders)
{
    constexpr int LookUpRounds = 201;
    constexpr int AddRounds = 21;
    wm::WordList words;
    if (const auto failure = wm::Decoder(folders.bigDictionary(), words)) {
        complain(failure->message);
        return false;
    }
    struct LookUp {
        const char* name;
        QString word;
        qsizetype lines;
    };
    const LookUp lookUps[] = {
        {"dictionary_lookup_en_ms_median", QStringLiteral("ab"), wm::MaxTranslationLines},
        {"dictionary_lookup_ru_ms_median", QStringLiteral("аб"), wm::MaxTranslationLines},
        {"dictionary_lookup_miss_ms_median", QStringLiteral("zzzzzzzz"), 1},
    };
    for (const auto& [name, word, expectedLines] : lookUps) {
        const auto ms =
            medianMs(LookUpRounds, [&] { return wm::lookUp(words, word).size() == expectedLines; });
        if (!ms) {
            complain(QStringLiteral("the lookup of %1 gives other lines").arg(word));
            return false;
        }
        printFigure(name, *ms, 3, "target < 5");
    }

    const auto game = makeGame(folders, QStringLiteral("addword"));
    if (!game)
        return false;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(*game);
    int added = 0;
    const auto addMs = medianMs(AddRounds, [&] {
        const QString translation = QStringLiteral("benchword%1").arg(added);
        if (wm::hasTranslation(words, translation))
            return false;
        if (const auto failure = wm::appendUserEntry(QStringLiteral("слово"), translation)) {
            complain(failure->message);
            return false;
        }
        words.clear();
        if (const auto failure = wm::loadDictionaries(words)) {
            complain(failure->message);
            return false;
        }
        ++added;
        return words.count() == DictionaryEntries + added;
    });
    QDir::setCurrent(previous);
    if (!addMs) {
        complain(QStringLiteral("the word list did not grow by one"));
        return false;
    }
    printFigure("dictionary_add_word_ms_median", *addMs, 1, "target < 100");
    return true;
}

// `entries` words to put into a mistakes book: Russian words asked, with
// their English answers. The same seed gives the same words.
std::vector<wm::AskedEntry> generatedMistakes(int entries, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<wm::AskedEntry> asked;
    asked.reserve(std::size_t(entries));
    for (int i = 0; i < entries; ++i)
        asked.push_back({wm::settings::EnglishToRussian, randomWord(generator, u'а', 32, 5, 15),
                         randomWord(generator, u'a', 26, 4, 12)});
    return asked;
}

// The mistakes book with 10,000 words in the current player's book and a few
// in nine others' (about 250,000 characters): recording an answer (the change and the text to
// write, target 1 ms; then as the game records it, the file's rewrite included: the main thread's
// part, median and slowest, target 1 ms, and how long a series of answers takes to reach the disk),
// loading the file, and drawing a practice question from the book over the big word list (the
// player's words and the draw, target 1 ms).
bool measureMistakes(BenchFolders& folders)
{
    constexpr int Entries = 10'000;
    constexpr int Rounds = 201;
    const QString player = QStringLiteral("Игрок 1");
    const auto asked = generatedMistakes(Entries, GeneratorSeed);
    QStringList players{player};
    wm::MistakesBook book;
    for (const wm::AskedEntry& word : asked)
        book.recordAnswer(player, word, false);
    for (int other = 2; other <= 10; ++other) {
        players << QStringLiteral("Игрок %1").arg(other);
        for (int i = 0; i < 10; ++i)
            book.recordAnswer(players.last(), asked[std::size_t(i)], false);
    }

    // Each round answers another word right once: the book keeps its size.
    std::size_t next = 0;
    qsizetype textSize = 0;
    const auto recordMs = medianMs(Rounds, [&] {
        const bool changed = book.recordAnswer(player, asked[next++ % asked.size()], true);
        textSize = book.text().size();
        return changed;
    });

    const QString folder = QDir(folders.root.path()).filePath(QStringLiteral("mistakes"));
    const QString path = QDir(folder).filePath(wm::paths::MistakesFile);
    if (!recordMs || !QDir().mkpath(folder) || wm::writeCodedFile(path, book.text())) {
        complain(QStringLiteral("cannot set up the mistakes book"));
        return false;
    }
    wm::MistakesBookFile file(path);
    std::optional<wm::Error> loadReport;
    const auto loadMs = medianMs(21, [&] {
        loadReport = file.load(players);
        return file.entriesOf(player).size() == Entries;
    });
    double slowestRecordAndWriteMs = 0;
    const auto recordAndWriteMs = medianMs(Rounds, [&] {
        QElapsedTimer clock;
        clock.start();
        const auto failure = file.recordAnswer(player, asked[next++ % asked.size()], true);
        slowestRecordAndWriteMs =
            std::max(slowestRecordAndWriteMs, double(clock.nsecsElapsed()) / 1e6);
        if (failure)
            complain(failure->message);
        return !failure;
    });
    QElapsedTimer untilWritten;
    untilWritten.start();
    if (const auto failure = file.flush()) {
        complain(failure->message);
        return false;
    }
    const double flushMs = double(untilWritten.nsecsElapsed()) / 1e6;
    QElapsedTimer oneWrite;
    oneWrite.start();
    file.recordAnswer(player, asked[next++ % asked.size()], true);
    const bool written = !file.flush();
    const double oneWriteMs = double(oneWrite.nsecsElapsed()) / 1e6;

    wm::WordList words;
    if (const auto failure = wm::Decoder(folders.bigDictionary(), words)) {
        complain(failure->message);
        return false;
    }
    wm::ClockSeededRandom random;
    double slowestDrawMs = 0;
    const auto drawMs = medianMs(2001, [&] {
        QElapsedTimer clock;
        clock.start();
        const bool drawn =
            wm::drawPracticeQuestion(file.entriesOf(player), words, random).has_value();
        slowestDrawMs = std::max(slowestDrawMs, double(clock.nsecsElapsed()) / 1e6);
        return drawn;
    });
    if (!loadMs || !recordAndWriteMs || !drawMs || loadReport || !written) {
        complain(QStringLiteral("the mistakes book could not be measured"));
        return false;
    }
    printCount("mistakes_book_chars", textSize);
    printFigure("mistakes_record_ms_median", *recordMs, 3, "target <= 1");
    printFigure("mistakes_record_and_write_main_thread_ms_median", *recordAndWriteMs, 3,
                "target <= 1");
    printFigure("mistakes_record_and_write_main_thread_ms_slowest", slowestRecordAndWriteMs, 3,
                "target <= 1");
    printFigure("mistakes_answer_to_disk_ms", oneWriteMs, 2, "one answer, waited for");
    printFigure("mistakes_series_flush_ms", flushMs, 2, "after the series, to the last write");
    printFigure("mistakes_load_ms_median", *loadMs, 2);
    printFigure("mistakes_practice_draw_ms_median", *drawMs, 3, "target <= 1");
    printFigure("mistakes_practice_draw_slowest_ms", slowestDrawMs, 3);
    return true;
}

// A book of about 2 MB whose sections are nearly all of names that are no
// player's (as after players were deleted by another program): reading it at
// start-up, which must grow with the book, not with its square.
bool measureStrangersBook(BenchFolders&)
{
    constexpr int Strangers = 40'000;
    const auto asked = generatedMistakes(Strangers, GeneratorSeed);
    // Written out as the book writes it: a book built answer by answer would
    // search its sections for each of the 40,000 names.
    QString text;
    auto addSection = [&](const QString& name, const wm::AskedEntry& word) {
        text += u'[' + name + QStringLiteral("]\r\n") + word.direction + u'|' + word.question +
                u'|' + word.answer + QStringLiteral("|0\r\n");
    };
    for (int i = 0; i < Strangers; ++i)
        addSection(QStringLiteral("Бывший игрок %1").arg(i), asked[std::size_t(i)]);
    addSection(QStringLiteral("Игрок"), asked.front());
    const QStringList players{QStringLiteral("Игрок")};
    const auto readMs = medianMs(5, [&] {
        const wm::ReadBook read =
            wm::MistakesBook::read(text, players, QStringLiteral("Mistakes.ini"));
        return read.damage && read.book.entriesOf(players.front()).size() == 1;
    });
    if (!readMs) {
        complain(QStringLiteral("the book of strangers reads wrong"));
        return false;
    }
    printCount("mistakes_strangers_book_chars", text.size());
    printFigure("mistakes_strangers_book_read_ms_median", *readMs, 1);
    return true;
}

// A player's history of 500 games: the chart's data and the CSV text.
bool measureHistory(BenchFolders&)
{
    constexpr int Games = 500;
    const QString text = generatedPlayersText(1, Games, GeneratorSeed);
    const QString player = QStringLiteral("Игрок 1");
    const auto chartMs =
        medianMs(51, [&] { return wm::history::chartOf(text, player).games.size() == Games; });
    const auto csvMs = medianMs(
        51, [&] { return wm::history::historyCsv(text, player).count(u'\n') == Games + 1; });
    if (!chartMs || !csvMs) {
        complain(QStringLiteral("the history of %1 gives other games").arg(player));
        return false;
    }
    printFigure("history_chart_500_ms_median", *chartMs, 3);
    printFigure("history_csv_500_ms_median", *csvMs, 3);
    return true;
}

// Judging a typed answer: a short word with a typo, and the longest typed
// text against an answer side of three translations, 100 letters in all,
// wrong, so both keyboard layouts and the letter marks are worked out.
bool measureTypedAnswers(BenchFolders&)
{
    constexpr int Judgements = 1000;
    struct Case {
        const char* name;
        QString typed;
        QString answerSide;
        bool accepted;
    };
    std::mt19937 generator(GeneratorSeed);
    auto word = [&](int letters) { return randomWord(generator, u'а', 32, letters, letters); };
    const Case cases[] = {
        {"typed_answer_judge_word_ms_median", QStringLiteral("кашка"), QStringLiteral("кот, кошка"),
         true},
        {"typed_answer_judge_100_chars_ms_median", word(wm::typed::MaxTypedLength),
         word(32) + QStringLiteral(", ") + word(32) + QStringLiteral(", ") + word(32), false},
    };
    for (const Case& measured : cases) {
        const auto ms = medianMs(21, [&] {
            int accepted = 0;
            for (int i = 0; i < Judgements; ++i)
                accepted +=
                    wm::typed::judgeTypedAnswer(measured.typed, measured.answerSide).accepted();
            return accepted == (measured.accepted ? Judgements : 0);
        });
        if (!ms) {
            complain(QStringLiteral("%1: another verdict").arg(QLatin1String(measured.name)));
            return false;
        }
        printFigure(measured.name, *ms / Judgements, 5, "target <= 0.1");
    }
    return true;
}

// Milliseconds of processor time this thread has used.
double threadCpuMs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// Milliseconds of processor time this process has used: on a busy machine
// the wall clock also counts the other programs' turns.
double processCpuMs()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

// A crafted dictd dictionary of about 4 MB whose index lines all point at one
// long article: read as it is, each line would keep the article's text once,
// about 1 GiB in all. Prints how much the process's peak memory grew while
// reading it (the count of the kernel's peak is reset first) and that the
// file was refused.
bool measureCraftedDictd(BenchFolders& folders)
{
    const QByteArray article =
        QByteArray(3000, 'x') + "\n" + QStringLiteral("кошка").toUtf8() + "\n";
    QByteArray index;
    for (int line = 0; index.size() < 4'000'000; ++line)
        index += "cat" + QByteArray::number(line) + "\tA\tvE\n"; // "vE": the article's length
    const QDir root(folders.root.path());
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("crafted.dict"), article},
                                      std::pair{QStringLiteral("crafted.index"), index}}) {
        QFile file(root.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            complain(QStringLiteral("cannot write %1").arg(name));
            return false;
        }
    }
    QFile clearPeak(QStringLiteral("/proc/self/clear_refs"));
    const bool peakCleared = clearPeak.open(QIODevice::WriteOnly) && clearPeak.write("5") == 1;
    clearPeak.close();
    const long before = peakMemoryKiB(getpid());
    const auto read =
        wm::wordimport::readWordFile(root.filePath(QStringLiteral("crafted.index")), {});
    const long grown = peakMemoryKiB(getpid()) - before;
    printCount("dictd_crafted_input_bytes", index.size() + article.size());
    printCount("dictd_crafted_refused", read ? 0 : 1);
    if (peakCleared) {
        printCount("dictd_crafted_peak_growth_kib", grown);
        printFigure("dictd_crafted_peak_growth_to_input_ratio",
                    double(grown) * 1024 / double(index.size() + article.size()), 2,
                    "a small multiple of the input");
    }
    return !read;
}

// Importing the whole Mueller 7 dictionary (Debian's mueller7-dict, about
// 44,000 headwords): read and sorted into a preview against the big word
// list (target: at most 1 s), then written into the user dictionary in one
// rewrite and the word list loaded again (target: at most 2 s).
bool measureImport(BenchFolders& folders)
{
    const QString index = QStringLiteral("/usr/share/dictd/mueller7.index");
    if (!QFileInfo::exists(index)) {
        complain(QStringLiteral("%1 is missing: install mueller7-dict").arg(index));
        return false;
    }
    wm::WordList words;
    if (const auto failure = wm::Decoder(folders.bigDictionary(), words)) {
        complain(failure->message);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = processCpuMs();
    const auto read = wm::wordimport::readWordFile(index, {});
    if (!read) {
        complain(QStringLiteral("mueller7 gives no word list (%1)").arg(int(read.error().kind)));
        return false;
    }
    const auto preview =
        wm::wordimport::previewImport(*read, wm::wordimport::firstIsEnglish(*read), words, {});
    const double previewMs = double(clock.nsecsElapsed()) / 1e6;
    const double previewCpuMs = processCpuMs() - cpuBefore;
    if (!preview)
        return false;

    const auto game = makeGame(folders, QStringLiteral("import"));
    if (!game)
        return false;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(*game);
    clock.restart();
    const double writeCpuBefore = processCpuMs();
    auto failure = wm::addUserEntries(preview->fresh);
    words.clear();
    if (!failure)
        failure = wm::loadDictionaries(words);
    const double writeMs = double(clock.nsecsElapsed()) / 1e6;
    const double writeCpuMs = processCpuMs() - writeCpuBefore;
    QDir::setCurrent(previous);
    if (failure) {
        complain(failure->message);
        return false;
    }
    printCount("import_mueller7_pairs", qint64(read->pairs.size()));
    printCount("import_mueller7_new", qint64(preview->fresh.size()));
    printCount("import_mueller7_present", preview->alreadyPresent);
    printCount("import_mueller7_repeated", preview->repeated);
    printCount("import_mueller7_refused", qint64(preview->refused.size()));
    printFigure("import_mueller7_preview_ms", previewMs, 1, "target <= 1000");
    printFigure("import_mueller7_preview_cpu_ms", previewCpuMs, 1);
    printFigure("import_mueller7_write_ms", writeMs, 1, "target <= 2000");
    printFigure("import_mueller7_write_cpu_ms", writeCpuMs, 1);
    return words.count() == DictionaryEntries + qsizetype(preview->fresh.size());
}

// "Мой словарь" over a user dictionary of 100,000 entries: each keystroke of
// a search typed letter by letter, then erased, filters the table and paints
// it. The slowest keystroke must fit in one frame (16 ms).
bool measureMyDictionarySearch(BenchFolders& folders)
{
    const auto game = makeGame(folders, QStringLiteral("mydictionary"),
                               generatedDictionaryText(DictionaryEntries, GeneratorSeed + 1));
    if (!game)
        return false;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(*game);
    wm::RealServices real(QDir(folders.config).filePath(QStringLiteral("mydictionary.reg")));
    wm::Services services = real.services(*game + QLatin1Char('/'));
    wm::Forms forms(services);
    forms.frmMain->Timer2.stop();
    wm::TfrmMyDictionary& window = *forms.frmMyDictionary;
    window.show();
    QCoreApplication::processEvents();
    const bool loaded = window.shownWords().count() == DictionaryEntries;

    std::vector<double> keystrokes;
    std::vector<double> keystrokesCpu;
    for (const QString& search :
         {QStringLiteral("abc"), QStringLiteral("кот"), QStringLiteral("zq")}) {
        QStringList typed;
        for (qsizetype length = 1; length <= search.size(); ++length)
            typed << search.first(length);
        for (qsizetype length = search.size() - 1; length >= 0; --length)
            typed << search.first(length);
        for (const QString& text : typed) {
            QElapsedTimer clock;
            clock.start();
            const double cpuBefore = processCpuMs();
            window.SearchEdit->setText(text);
            window.Table->viewport()->repaint();
            keystrokes.push_back(double(clock.nsecsElapsed()) / 1e6);
            keystrokesCpu.push_back(processCpuMs() - cpuBefore);
        }
    }
    window.hide();
    QDir::setCurrent(previous);
    if (!loaded) {
        complain(QStringLiteral("the window shows %1 entries").arg(window.shownWords().count()));
        return false;
    }
    printFigure("my_dictionary_keystroke_ms_median", median(keystrokes), 2);
    printFigure("my_dictionary_keystroke_ms_slowest",
                *std::max_element(keystrokes.begin(), keystrokes.end()), 2, "target <= 16");
    // On a busy machine the wall clock also counts the other programs' turns.
    printFigure("my_dictionary_keystroke_cpu_ms_median", median(keystrokesCpu), 2);
    printFigure("my_dictionary_keystroke_cpu_ms_slowest",
                *std::max_element(keystrokesCpu.begin(), keystrokesCpu.end()), 2);
    return true;
}

// A window opened in a new program each time (`childMode`) in the game
// folder `game`, so that each run loads the chart's module and Qt Charts as
// the first opening does: from showing the window to its first full paint,
// chart included (target 150 ms), three runs and their median.
bool measureWindowInChild(BenchFolders& folders, const QString& game, const char* childMode,
                          const std::string& figure)
{
    constexpr int Runs = 3;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.config);
    if (!environment.contains(QStringLiteral("WORDMILL_MODULE_DIR")))
        environment.insert(QStringLiteral("WORDMILL_MODULE_DIR"),
                           QStringLiteral(WORDMILL_GAME_DIR));
    std::vector<double> runs;
    for (int run = 0; run < Runs; ++run) {
        QProcess child;
        child.setWorkingDirectory(game);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childMode)});
        child.waitForFinished(ChildTimeoutMs);
        bool measured = false;
        const double ms = child.readAllStandardOutput().trimmed().toDouble(&measured);
        if (!measured || child.exitCode() != 0) {
            complain(QStringLiteral("%1 failed: %2")
                         .arg(QString::fromStdString(figure),
                              QString::fromLocal8Bit(child.readAllStandardError())));
            return false;
        }
        runs.push_back(ms);
        printFigure((figure + "_run" + std::to_string(run + 1) + "_ms").c_str(), ms, 1);
    }
    printFigure((figure + "_ms_median").c_str(), median(runs), 1, "target <= 150");
    return true;
}

// A game folder `name` with `dictionaryText` as its main dictionary, one
// player "Игрок 1" with `games` games, and `reviews` as its review file.
std::optional<QString> makeWindowGame(BenchFolders& folders, const QString& name,
                                      const QString& dictionaryText, int games,
                                      const QString& reviews = {})
{
    const QString game = QDir(folders.root.path()).filePath(name);
    const QString dictionary = BenchFolders::mainDictionaryOf(game);
    if (!QDir().mkpath(QFileInfo(dictionary).path()) ||
        wm::writeCodedFile(dictionary, dictionaryText) ||
        wm::writeCodedFile(QDir(game).filePath(wm::paths::PlayersFile),
                           generatedPlayersText(1, games, GeneratorSeed)) ||
        (!reviews.isEmpty() &&
         wm::writeCodedFile(QDir(game).filePath(wm::ReviewsFileName), reviews))) {
        complain(QStringLiteral("cannot set up %1").arg(game));
        return std::nullopt;
    }
    return game;
}

// The results window of a player with 500 games.
bool measureResultsWindow(BenchFolders& folders)
{
    const auto game =
        makeWindowGame(folders, QStringLiteral("results"),
                       QStringLiteral("кот|cat\r\nпёс|dog\r\nёж|hedgehog\r\nлиса|fox\r\n"), 500);
    return game && measureWindowInChild(folders, *game, ChildResultsMode, "results_window_500");
}

// The review lines of a player "Игрок 1" who has reviewed the first
// `reviewed` entries of `entries`, each three times over the last two months
// before `now`, in both directions the settings may give.
QString generatedReviews(const QStringList& entries, int reviewed, const QDateTime& now)
{
    std::mt19937 generator(GeneratorSeed);
    std::uniform_int_distribution<int> daysAgo(1, 60), right(0, 3);
    QString reviews;
    for (int i = 0; i < reviewed; ++i) {
        const wm::EntrySides sides = wm::splitEntry(entries[i]);
        for (const QString& direction :
             {wm::settings::EnglishToRussian, wm::settings::RussianToEnglish}) {
            const wm::QuestionAndAnswer oriented = wm::orientEntry(sides, direction);
            const wm::AskedEntry asked{direction, oriented.question, oriented.answer};
            const int first = daysAgo(generator);
            for (int day : {first + 20, first + 10, first}) {
                const bool rightAnswer = right(generator) > 0;
                reviews += wm::reviewLine({now.addDays(-day), QStringLiteral("Игрок 1"), asked,
                                           rightAnswer ? asked.answer : QString(),
                                           wm::gradeOfChoice(rightAnswer), 2000});
            }
        }
    }
    return reviews;
}

// "Мой прогресс" of a player who has reviewed 20,000 of the words of the
// dictionary (100,000 entries, then a million), each three times over the
// last two months, in both directions the settings may give.
bool measureProgressWindow(BenchFolders& folders)
{
    constexpr int Reviewed = 20'000;
    for (const int entryCount : {DictionaryEntries, MillionEntries}) {
        const QString dictionary = generatedDictionaryText(entryCount, GeneratorSeed);
        const QString reviews = generatedReviews(dictionary.split(QStringLiteral("\r\n")), Reviewed,
                                                 QDateTime::currentDateTime());
        const QString name = entryCount == DictionaryEntries ? QStringLiteral("progress")
                                                             : QStringLiteral("progress-million");
        const auto game = makeWindowGame(folders, name, dictionary, 10, reviews);
        const char* figure =
            entryCount == DictionaryEntries ? "progress_window_20000" : "progress_window_1m_20000";
        if (!game || !measureWindowInChild(folders, *game, ChildProgressMode, figure))
            return false;
    }
    return true;
}

// "Мой прогресс" after a year of daily play: 100 answers a day, 20 of them
// new words, 36,500 reviews in all, shown in the window with its weeks, its
// calendar and its difficult words.
bool measureProgressOfAYear(BenchFolders& folders)
{
    constexpr int Days = 365;
    constexpr int AnswersADay = 100;
    constexpr int NewADay = 20;
    const QString dictionary = generatedDictionaryText(DictionaryEntries, GeneratorSeed);
    const QStringList entries = dictionary.split(QStringLiteral("\r\n"));
    std::mt19937 generator(GeneratorSeed);
    const QDateTime first = QDateTime::currentDateTime().addDays(-Days + 1);
    QString reviews;
    int words = 0;
    for (int day = 0; day < Days; ++day)
        for (int k = 0; k < AnswersADay; ++k) {
            const bool isNew = k < NewADay || words == 0;
            const int word =
                isNew ? words++ : std::uniform_int_distribution<int>(0, words - 1)(generator);
            const wm::QuestionAndAnswer oriented =
                wm::orientEntry(wm::splitEntry(entries[word]), wm::settings::EnglishToRussian);
            const wm::AskedEntry asked{wm::settings::EnglishToRussian, oriented.question,
                                       oriented.answer};
            const bool rightAnswer = k % 4 != 0;
            reviews += wm::reviewLine(
                {first.addDays(day).addSecs(-3600 + k * 5), QStringLiteral("Игрок 1"), asked,
                 rightAnswer ? asked.answer : QString(), wm::gradeOfChoice(rightAnswer), 2000});
        }
    const auto game = makeWindowGame(folders, QStringLiteral("year"), dictionary, 10, reviews);
    return game && measureWindowInChild(folders, *game, ChildProgressMode, "progress_window_year");
}

// The memory fit on simulated learners whose true parameters are known, and
// its speed: wordmill_fit_check's figures, printed here with the others.
bool measureFit(BenchFolders&)
{
    QProcess check;
    check.setProcessChannelMode(QProcess::ForwardedChannels);
    check.start(QStringLiteral(WORDMILL_FIT_CHECK_PROGRAM), {});
    return check.waitForFinished(600'000) && check.exitStatus() == QProcess::NormalExit &&
           check.exitCode() == 0;
}

// ---------------------------------------------------------------------------
// Learning

// The starter dictionary as the learning game takes it, most frequent first.
bool loadStarter(QList<wm::EntrySides>& sides, wm::WordList& words)
{
    QFile file(QStringLiteral(WORDMILL_STARTER_DICTIONARY));
    if (!file.open(QIODevice::ReadOnly)) {
        complain(QStringLiteral("cannot read %1").arg(file.fileName()));
        return false;
    }
    // The asset is UTF-8, an entry a line.
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        words.append(line.trimmed());
        sides.append(wm::splitEntry(line.trimmed()));
    }
    return !sides.isEmpty();
}

// The judge of the learning game (judge_figures.h): simulated learners who
// already know words play each game through the session, in child processes.
bool measureLearning(BenchFolders&)
{
    return wm::bench::printJudgeFigures(
        wm::bench::judgeOptionsFromEnvironment(QCoreApplication::applicationFilePath()));
}

// A player who reviewed the first `reviewed` entries of `words` over the last
// days, a few times each, and the review lines that made that memory.
struct ReviewedPlayer {
    wm::WordMemory memory;
    QList<wm::Review> reviews;
};
ReviewedPlayer reviewedPlayer(const QList<wm::EntrySides>& words, int reviewed, int reviewsEach,
                              const QDateTime& now)
{
    ReviewedPlayer player;
    std::mt19937 generator(GeneratorSeed);
    std::uniform_int_distribution<int> wrong(0, 4);
    const QString direction = QStringLiteral("RU\\EN");
    for (int round = 0; round < reviewsEach; ++round) {
        for (int at = 0; at < reviewed; ++at) {
            const auto oriented = wm::orientEntry(words[at], direction);
            const QDateTime time = now.addDays(-60 + round * 60 / reviewsEach).addSecs(at % 86400);
            player.reviews.append({time,
                                   QStringLiteral("Игрок 1"),
                                   {direction, oriented.question, oriented.answer},
                                   oriented.answer,
                                   wm::gradeOfChoice(wrong(generator) != 0),
                                   1500});
        }
    }
    for (const wm::Review& review : player.reviews)
        player.memory.apply(review);
    return player;
}

// The learning game's speed: an answer recorded (the review file's append
// included), the next question with 100,000 entries of which 20,000 were
// reviewed, a review file of a million lines rebuilt, and the progress
// figures of 20,000 reviewed words.
bool measureLearningSpeed(BenchFolders& folders)
{
    constexpr int Reviewed = 20'000;
    constexpr int MillionLines = 1'000'000;
    const QString player = QStringLiteral("Игрок 1");
    const QDateTime now(QDate(2026, 6, 1), QTime(18, 0));
    wm::WordList words;
    if (const auto failure = wm::Decoder(folders.bigDictionary(), words)) {
        complain(failure->message);
        return false;
    }
    QList<wm::EntrySides> sides;
    sides.reserve(words.count());
    for (qsizetype at = 0; at < words.count(); ++at)
        sides.append(wm::splitEntry(words.entry(at)));
    // A million lines: 20,000 words reviewed 50 times each.
    const ReviewedPlayer history = reviewedPlayer(sides, Reviewed, MillionLines / Reviewed, now);

    const QString folder = QDir(folders.root.path()).filePath(QStringLiteral("learning"));
    const QString path = QDir(folder).filePath(wm::ReviewsFileName);
    QString text;
    text.reserve(qsizetype(history.reviews.size()) * 64);
    for (const wm::Review& review : history.reviews)
        text += wm::reviewLine(review);
    if (!QDir().mkpath(folder) || wm::writeCodedFile(path, text)) {
        complain(QStringLiteral("cannot write the review file"));
        return false;
    }
    text.clear();
    const QStringList players{player};
    bool sound = true;
    const auto rebuildMs = medianMs(3, [&] {
        const wm::ReadReviews read = wm::ReviewLog::readFile(path, players, now);
        sound = sound && !read.damage && read.memory.countOf(player) == Reviewed;
        return sound;
    });

    // What the game keeps, answer by answer: the memory, and the file's lines.
    wm::ReviewLog file(path);
    wm::WordMemory memory = file.load(players, now).memory;
    auto record = [&](const wm::Review& review) {
        memory.apply(review);
        return !file.append({review});
    };
    wm::ClockSeededRandom random;
    QElapsedTimer setupClock;
    setupClock.start();
    wm::LearningSchedule schedule({memory, player, now, QStringLiteral("RU\\EN"), {}, sides, 20});
    wm::ChoicePool pool(words);
    const double setupMs = double(setupClock.nsecsElapsed()) / 1e6;
    QList<wm::AskedEntry> asked;
    double slowestNextMs = 0;
    int step = 0;
    const auto nextMs = medianMs(301, [&] {
        QElapsedTimer clock;
        clock.start();
        const QDateTime moment = now.addSecs(10 * step++);
        const auto next = schedule.next(moment, asked);
        const auto question = next ? pool.draw(next->asked, random) : std::nullopt;
        slowestNextMs = std::max(slowestNextMs, double(clock.nsecsElapsed()) / 1e6);
        if (!question)
            return false;
        asked.append(next->asked);
        const bool right = question->rightSlot == random.draw(wm::SlotCount) + 1;
        return record({moment, player, next->asked,
                       question->answerIn(right ? question->rightSlot : 1),
                       wm::gradeOfChoice(right), 1800});
    });
    double slowestAppendMs = 0;
    const auto appendMs = medianMs(501, [&] {
        QElapsedTimer clock;
        clock.start();
        const bool written = record({now.addSecs(step++), player, asked.first(),
                                     asked.first().answer, wm::fsrs::Grade::Good, 1200});
        slowestAppendMs = std::max(slowestAppendMs, double(clock.nsecsElapsed()) / 1e6);
        return written;
    });
    std::optional<wm::ProgressFigures> figures;
    const auto progressMs = medianMs(11, [&] {
        figures = wm::progressOf(memory, player, now, {}, sides);
        const auto estimate = wm::estimateVocabulary(
            wm::vocabularyInputOf(memory, player, now, wm::settings::EnglishToRussian, sides));
        return estimate.outOf > 0;
    });
    if (!rebuildMs || !nextMs || !appendMs || !progressMs) {
        complain(QStringLiteral("the learning game could not be measured"));
        return false;
    }
    printCount("learning_review_file_bytes", QFileInfo(path).size());
    printFigure("learning_review_file_rebuild_ms_median", *rebuildMs, 1,
                "1,000,000 lines, target <= 300");
    printFigure("learning_schedule_setup_ms", setupMs, 1, "once a game, 100,000 entries");
    printFigure("learning_next_question_ms_median", *nextMs, 3, "target <= 1");
    printFigure("learning_next_question_slowest_ms", slowestNextMs, 3);
    printFigure("learning_answer_append_ms_median", *appendMs, 3, "target <= 1");
    printFigure("learning_answer_append_slowest_ms", slowestAppendMs, 3);
    printFigure("learning_progress_figures_ms_median", *progressMs, 1,
                "20,000 reviewed of 100,000");
    return true;
}

// "Учить слова" (F4) in a game of a million entries whose player has
// reviewed 20,000 words, through the session as the board starts it, after
// the start-up work the board does once it shows: from the key to the first
// question (target 30 ms) and the heap it holds on to (target 20 MB), the
// first F4 of the session and a later one; then each answer with its write
// into the review file, on the main thread (target 1 ms).
bool measureLearningStart(BenchFolders& folders)
{
    constexpr int Reviewed = 20'000;
    constexpr int Answers = 300;
    const QString game = QDir(folders.root.path()).filePath(QStringLiteral("learning-million"));
    const QDateTime now(QDate(2026, 6, 1), QTime(18, 0));
    const QString dictionary = generatedDictionaryText(MillionEntries, GeneratorSeed);
    const QString reviews =
        generatedReviews(dictionary.split(QStringLiteral("\r\n")), Reviewed, now);
    const QString player = QStringLiteral("Игрок 1");
    if (!makeWindowGame(folders, QStringLiteral("learning-million"), dictionary, 1, reviews))
        return false;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(game);
    wm::SettingsStore settings(QDir(game).filePath(QStringLiteral("config/Wordmill.reg")));
    wm::ClockSeededRandom random;
    wm::Session session(settings, random);
    bool sound = !session.loadWordsAtStart() && session.LoadPlayersInformation(now).done;
    session.state.PlayerName = player;
    session.state.DirectionTrans = wm::settings::RussianToEnglish;
    // What the board starts once it shows, waited for: the player presses F4
    // a few seconds after the start.
    const long residentBeforeWords = memoryFigureKiB(getpid(), "VmRSS");
    session.boardShown();
    session.startReadingReviews(now);
    sound = sound && session.answerMemory(now).countOf(player) == 2 * Reviewed;
    session.learningWords();
    const long wordsKiB = memoryFigureKiB(getpid(), "VmRSS") - residentBeforeWords;

    auto pressF4 = [&](double& ms, long long& heap) {
        const long long heapBefore = heapInUse();
        QElapsedTimer clock;
        clock.start();
        wm::Reports reports;
        auto source = session.learningGame({}, now, reports);
        const bool asks = !session.nothingToAsk(*source, now) &&
                          !session.beforeFirstQuestion(*source, now) &&
                          session.startGame(std::move(source), now).has_value();
        ms = double(clock.nsecsElapsed()) / 1e6;
        heap = heapInUse() - heapBefore;
        return asks && reports.isEmpty();
    };
    double firstMs = 0, laterMs = 0;
    long long firstHeap = 0, laterHeap = 0;
    sound = sound && pressF4(firstMs, firstHeap) && pressF4(laterMs, laterHeap);

    std::vector<double> answerMs, answerCpuMs;
    for (int answer = 0; sound && answer < Answers; ++answer) {
        const QDateTime moment = now.addSecs(3 * (answer + 1));
        const int slot = random.draw(wm::SlotCount) + 1;
        const double cpuBefore = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        const wm::AnswerOutcome outcome = session.typing()
                                              ? session.answer({0, QStringLiteral("word")}, moment)
                                              : session.answer({slot, std::nullopt}, moment);
        answerMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        answerCpuMs.push_back(threadCpuMs() - cpuBefore);
        sound = outcome.counted && outcome.reports.isEmpty() && outcome.next.has_value();
    }
    session.writeMistakesBookNow();
    QDir::setCurrent(previous);
    if (!sound) {
        complain(QStringLiteral("the learning game of a million entries could not be measured"));
        return false;
    }
    constexpr double MiB = 1024.0 * 1024.0;
    printFigure("learning_words_1m_resident_mb", double(wordsKiB) / 1024, 1,
                "the learning words split and ordered, and the review file read, from the start");
    printFigure("learning_f4_first_question_1m_ms", firstMs, 1, "target <= 30");
    printFigure("learning_f4_first_question_1m_heap_mb", double(firstHeap) / MiB, 1,
                "target <= 20");
    printFigure("learning_f4_again_first_question_1m_ms", laterMs, 1, "target <= 30");
    printFigure("learning_f4_again_first_question_1m_heap_mb", double(laterHeap) / MiB, 1,
                "target <= 20");
    printFigure("learning_answer_1m_ms_median", median(answerMs), 3, "target <= 1");
    printFigure("learning_answer_1m_ms_max", *std::max_element(answerMs.begin(), answerMs.end()), 3,
                "target <= 1");
    // The processor time of the main thread alone: what a busy machine's
    // other programs add to the wall clock is not the answer's.
    printFigure("learning_answer_1m_cpu_ms_max",
                *std::max_element(answerCpuMs.begin(), answerCpuMs.end()), 3, "target <= 1");
    return true;
}

// The record files beside the players file, as a file of years or one from
// elsewhere makes them: a player renamed in a review file of a million lines
// (two players, half each), and reading a placement record of 80,000 lines
// and a review file of 40,000 names that are no player's.
bool measureRecordFiles(BenchFolders& folders)
{
    constexpr int MillionLines = 1'000'000;
    constexpr int PlacementLines = 80'000;
    constexpr int StrangerLines = 40'000;
    const QDateTime now(QDate(2026, 6, 1), QTime(18, 0));
    const QString folder = QDir(folders.root.path()).filePath(QStringLiteral("records"));
    const QString reviews = QDir(folder).filePath(wm::ReviewsFileName);
    const QString strangers = QDir(folder).filePath(QStringLiteral("Strangers.ini"));
    const QString placement = QDir(folder).filePath(wm::PlacementFileName);
    const QStringList players{QStringLiteral("Игрок 1"), QStringLiteral("Игрок 2")};
    auto reviewAt = [&](int at, const QString& player) {
        const QString word = QStringLiteral("слово%1").arg(at % 20'000);
        return wm::reviewLine({now.addSecs(-at),
                               player,
                               {QStringLiteral("RU\\EN"), word, QStringLiteral("word")},
                               QStringLiteral("word"),
                               wm::fsrs::Grade::Good,
                               1500});
    };
    QString text;
    text.reserve(qsizetype(MillionLines) * 64);
    for (int at = MillionLines; at > 0; --at)
        text += reviewAt(at, players[at % 2]);
    QString strangersText;
    for (int at = StrangerLines; at > 0; --at)
        strangersText += reviewAt(at, QStringLiteral("Бывший игрок %1").arg(at));
    QString placementText;
    for (int at = 0; at < PlacementLines; ++at)
        placementText += QStringLiteral("Игрок %1|EN\\RU\r\n").arg(at);
    if (!QDir().mkpath(folder) || wm::writeCodedFile(reviews, text) ||
        wm::writeCodedFile(strangers, strangersText) ||
        wm::writeCodedFile(placement, placementText)) {
        complain(QStringLiteral("cannot write the record files"));
        return false;
    }
    text.clear();
    wm::ReviewLog file(reviews);
    wm::WordMemory memory = file.load(players, now).memory;
    int step = 0;
    const auto renameMs = medianMs(3, [&] {
        const QString from = players[1] + (step % 2 ? QStringLiteral(" (новый)") : QString());
        const QString to = players[1] + (step++ % 2 ? QString() : QStringLiteral(" (новый)"));
        return !file.renamePlayer(from, to, memory);
    });
    const auto strangersMs = medianMs(
        3, [&] { return wm::ReviewLog::readFile(strangers, players, now).damage.has_value(); });
    const auto placementMs = medianMs(3, [&] {
        wm::PlacementRecord record(placement);
        return !record.load() &&
               record.offered(QStringLiteral("Игрок 7"), QStringLiteral("EN\\RU"));
    });
    if (!renameMs || !strangersMs || !placementMs) {
        complain(QStringLiteral("the record files could not be measured"));
        return false;
    }
    printFigure("records_rename_1m_reviews_ms_median", *renameMs, 1, "goal <= 500");
    printFigure("records_read_40k_stranger_reviews_ms_median", *strangersMs, 1, "goal <= 50");
    printFigure("records_read_80k_placement_ms_median", *placementMs, 1, "goal <= 50");
    return true;
}

// ---------------------------------------------------------------------------
// The measurements, run in this order. Each prints its own figures and returns
// false when it could not measure. Further ones (translator lookup) go here.
struct Measurement {
    const char* name;
    bool (*run)(BenchFolders& folders);
};

constexpr Measurement Measurements[] = {
    {"startup", measureStartup},
    {"first_sound", measureFirstSound},
    {"first_word", measureFirstWord},
    {"transcriptions", measureTranscriptions},
    {"wordlist_memory", measureWordListMemory},
    {"questions", measureQuestionDrawing},
    {"players", measurePlayers},
    {"dictionary_tools", measureDictionaryTools},
    {"mistakes", measureMistakes},
    {"mistakes_strangers", measureStrangersBook},
    {"history", measureHistory},
    {"typed_answers", measureTypedAnswers},
    {"import", measureImport},
    {"dictd_crafted", measureCraftedDictd},
    {"my_dictionary", measureMyDictionarySearch},
    {"results_window", measureResultsWindow},
    {"learning", measureLearning},
    {"learning_speed", measureLearningSpeed},
    {"learning_start", measureLearningStart},
    {"progress_window", measureProgressWindow},
    {"progress_year", measureProgressOfAYear},
    {"fit", measureFit},
    {"records", measureRecordFiles},
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], wm::bench::JudgeChildMode) == 0) {
        QCoreApplication application(argc, argv);
        QList<wm::EntrySides> starter;
        wm::WordList words;
        if (!loadStarter(starter, words))
            return 1;
        return wm::bench::runJudgeChild(QCoreApplication::arguments().mid(2), starter);
    }
    if (argc > 1 && std::strcmp(argv[1], ChildResultsMode) == 0)
        return runWindowChild(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], ChildProgressMode) == 0)
        return runWindowChild(argc, argv, true);
    // The sound and the "Мой словарь" window need the windowing side of Qt,
    // which needs no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList wanted = QCoreApplication::arguments().mid(1);
    for (const QString& name : std::as_const(wanted)) {
        const bool known =
            std::any_of(std::begin(Measurements), std::end(Measurements),
                        [&](const Measurement& m) { return name == QLatin1String(m.name); });
        if (!known) {
            complain(QStringLiteral("no measurement called %1").arg(name));
            return 2;
        }
    }

    BenchFolders folders;
    if (!makeFolders(folders))
        return 1;
    int failures = 0;
    for (const Measurement& measurement : Measurements) {
        if (!wanted.isEmpty() && !wanted.contains(QLatin1String(measurement.name)))
            continue;
        if (!measurement.run(folders)) {
            complain(
                QStringLiteral("%1 could not be measured").arg(QLatin1String(measurement.name)));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
