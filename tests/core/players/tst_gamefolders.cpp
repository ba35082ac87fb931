// Where a game keeps its files: portable or installed, and the starter files
// an installed game copies into the user's data folder.

#include "players/gamefolders.h"
#include "text/paths.h"
#include "words/dictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace wm;
using gamefolders::GameFolders;

namespace {

// These names are relative, and the tests put the same name under the share, data and program
// folders, so a file and its copy are looked up by one constant.
const QString MainDictionary = QStringLiteral("словарь/main.txt");
// Seeding does not depend on this one: the test that seeds from the program folder never writes it
// and still expects success.
const QString Notice = QStringLiteral("словарь/COPYING.txt");
const QString Sound = QStringLiteral("sound/Yes.wav");
const QString ReadMe = QStringLiteral("ReadMe.htm");

// Root passes the permission checks that the read-only and unreadable cases rely on, so those
// cases skip when this is true. The effective id is asked for because file access goes by it.
bool runningAsRoot()
{
    return geteuid() == 0;
}

// Closes the messages about missing or unreadable starter files. Those messages are compared
// whole, so a change of wording in the game must be made here too.
const QString ReinstallHint =
    QStringLiteral("Словарь, звуки и справку можно вернуть, переустановив пакет wordmill.");

// What the user does to the copied main dictionary after the first start.
enum class UserChange { None, Edit, Delete };

// What stands in the way of filling the data folder; from UnreadableShareFolder
// on, only an ordinary user meets it.
enum class Problem {
    NoShareFolder,
    EmptyShareFolder,
    UnreadableShareFolder,
    UnreadableStarterFile,
    ReadOnlyHome,
    ReadOnlySoundFolder,
};

} // namespace

// Lets the enums be columns of a test table. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(UserChange)
Q_DECLARE_METATYPE(Problem)

// An installation in a temporary folder: the program folder of an installed
// game, its share folder with the starter files, and a user's data folder.
class TestGameFolders : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Taken once, when the test object is made and before any case changes the working folder.
    // cleanup() goes back to it.
    QString previous = QDir::currentPath();

    QString path(const QString& name) const { return dir.filePath(name); }
    // Ends with a slash, unlike the share and data folders, so names are appended to it directly.
    // The folder that settle() returns keeps the same form, which is why the tests compare it with
    // dataFolder() plus a slash.
    QString programFolder() const { return path(QStringLiteral("usr/bin/")); }
    QString shareFolder() const { return path(QStringLiteral("usr/share/wordmill")); }
    QString dataFolder() const { return path(QStringLiteral("home/.local/share/Wordmill")); }
    QString shared(const QString& name) const { return shareFolder() + QLatin1Char('/') + name; }
    QString data(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }

    // Makes the missing parent folders and replaces an existing file. A parent that cannot be made
    // shows up as a failed open. The checks normally return from this helper only: the case is
    // marked as failed, but its caller runs on.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // The marker tells a file that cannot be opened from an empty one. Two missing files compare
    // equal, so comparing two reads proves a copy only where the source is known to exist.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Can be called again over an earlier installation: only the dictionary's bytes vary, so a
    // second call with other bytes acts as an upgrade of the dictionary alone.
    void installStarterFiles(const QByteArray& mainDictionary)
    {
        write(shared(MainDictionary), mainDictionary);
        write(shared(Notice), "the dictionary's licence");
        write(shared(Sound), "RIFF....WAVE");
        write(shared(ReadMe), "<html>help</html>");
    }

    // Call this after the case has put its files into the folder, since nothing can be added
    // afterwards. The execute bit stays so that the files inside can still be reached.
    void makeProgramFolderReadOnly()
    {
        QVERIFY(
            QFile::setPermissions(programFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    // Despite the name, this also serves the portable case. Which way settle() decides depends on
    // what the case did to the folders beforehand.
    GameFolders settleInstalled()
    {
        return gamefolders::settle(programFolder(), shareFolder(), dataFolder());
    }

    // Builds on the bare program folder that init() leaves. Files are written before permissions
    // are taken away, because the helper could not write them afterwards.
    void arrange(Problem problem)
    {
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        switch (problem) {
        case Problem::NoShareFolder:
            break;
        case Problem::EmptyShareFolder:
            QVERIFY(QDir().mkpath(shareFolder()));
            break;
        case Problem::UnreadableShareFolder:
            installStarterFiles("starter");
            // The starter files are there but cannot be reached through the locked folder, and the
            // expected message is the same as for a missing one.
            QVERIFY(QFile::setPermissions(shareFolder(), {}));
            break;
        case Problem::UnreadableStarterFile:
            installStarterFiles("starter");
            // Just the sound is locked, so the case can also check that the dictionary is still
            // copied.
            QVERIFY(QFile::setPermissions(shared(Sound), {}));
            break;
        // No starter files are installed here either, yet the expected message is about the data
        // folder: failing to create it is reported ahead of the missing files.
        case Problem::ReadOnlyHome:
            QVERIFY(QDir().mkpath(path(QStringLiteral("home"))));
            QVERIFY(QFile::setPermissions(path(QStringLiteral("home")), readOnly));
            break;
        case Problem::ReadOnlySoundFolder:
            installStarterFiles("starter");
            // The target folder exists beforehand without write permission, so the sound cannot be
            // created in it while the dictionary, which goes to another folder, still can.
            QVERIFY(QDir().mkpath(data(QStringLiteral("sound"))));
            QVERIFY(QFile::setPermissions(data(QStringLiteral("sound")), readOnly));
            break;
        }
    }

  private Q_SLOTS:
    // Runs before each table row, so no row sees another's files. The temporary folder itself is
    // removed too; mkpath() brings it back, and it must exist again before it can become the
    // working folder.
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(programFolder()));
        QDir::setCurrent(dir.path());
    }
    // Runs after a failed or skipped row as well, so a case needs no clean-up of its own when it
    // returns early.
    void cleanup()
    {
        QDir::setCurrent(previous);
        // Give back what a case took away, so the next one can clear the folder.
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        // Outer folders come before what lies in them: the sound file below cannot be reached
        // until the share folder is open again. Results are ignored because many of these paths do
        // not exist in a given case.
        for (const QString& folder : {programFolder(), path(QStringLiteral("home")), shareFolder(),
                                      dataFolder(), data(QStringLiteral("sound"))})
            QFile::setPermissions(folder, all);
        QFile::setPermissions(shared(Sound), all);
    }

    void portableOrInstalledFromTheProgramFolder_data()
    {
        QTest::addColumn<bool>("dictionaryFolder");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("starterFilesBeside");
        QTest::addColumn<bool>("portable");
        // A writable program folder counts as portable even without a dictionary folder, unless
        // starter files lie in the share folder. A dictionary folder does not make a read-only one
        // portable.
        QTest::newRow("game folder with its dictionary folder") << true << true << false << true;
        QTest::newRow("a copied game folder without one") << false << true << false << true;
        QTest::newRow("read-only, as /usr/bin") << false << false << false << false;
        QTest::newRow("read-only copy of a game folder") << true << false << false << false;
        QTest::newRow("installed under the home, starter files beside")
            << false << true << true << false;
    }
    void portableOrInstalledFromTheProgramFolder()
    {
        QFETCH(bool, dictionaryFolder);
        QFETCH(bool, writable);
        QFETCH(bool, starterFilesBeside);
        QFETCH(bool, portable);
        // The skip applies just to the read-only rows, so root still runs the three writable ones.
        if (!writable && runningAsRoot())
            QSKIP("root writes into any folder; the unprivileged run covers this");
        if (dictionaryFolder)
            QVERIFY(QDir(programFolder()).mkdir(paths::DictionaryFolderName));
        if (starterFilesBeside)
            installStarterFiles("starter");
        if (!writable)
            makeProgramFolderReadOnly();
        QCOMPARE(gamefolders::isPortable(programFolder(), shareFolder()), portable);
    }

    // Without a share folder an installed game seeds its data folder from the
    // program's own folder: its starter files, never a player's files or the
    // program.
    void withoutAShareFolderTheProgramFolderSeeds_data()
    {
        // Says whether the program folder holds the main dictionary and, with that, whether
        // seeding should succeed.
        QTest::addColumn<bool>("starterDictionary");
        QTest::newRow("a game folder") << true;
        QTest::newRow("a program folder without a dictionary") << false;
    }
    void withoutAShareFolderTheProgramFolderSeeds()
    {
        QFETCH(bool, starterDictionary);
        const QString program = programFolder();
        if (starterDictionary)
            write(program + MainDictionary, "starter words");
        // Sound and help are there in both rows, so the second row shows that they do not count as
        // starter files without the main dictionary.
        write(program + Sound, "RIFF....WAVE");
        write(program + ReadMe, "<html>help</html>");
        write(program + QStringLiteral("словарь/User.txt"), "own words");
        write(program + paths::PlayersFile, "players");
        write(program + QStringLiteral("wordmill"), "ELF");

        // The result converts to true when something went wrong, so "!problem" means success here
        // and in the other cases.
        const Failure problem =
            gamefolders::seedDataFolder(shareFolder(), dataFolder(), programFolder());

        QCOMPARE(!problem, starterDictionary);
        if (!starterDictionary) {
            QVERIFY(problem->message.startsWith(QStringLiteral("Не найдены начальные файлы игры")));
            return;
        }
        // The licence notice is not compared because this case never wrote it, and two missing
        // files would compare equal.
        for (const QString& name : {MainDictionary, Sound, ReadMe})
            QCOMPARE(read(data(name)), read(program + name));
        for (const QString& name :
             {QStringLiteral("словарь/User.txt"), paths::PlayersFile, QStringLiteral("wordmill")})
            QVERIFY2(!QFileInfo::exists(data(name)), qPrintable(name));
    }

    void anInstalledGameWithoutAShareFolderUsesItsDataFolder()
    {
        if (runningAsRoot())
            QSKIP("root writes into any folder; the unprivileged run covers this");
        write(programFolder() + MainDictionary, "starter words");
        // Without this the program folder would count as portable, and settle() would leave the
        // data folder alone.
        makeProgramFolderReadOnly();
        const GameFolders folders = settleInstalled();
        QVERIFY(!folders.problem);
        QCOMPARE(folders.programFolder, dataFolder() + QLatin1Char('/'));
        QCOMPARE(read(data(MainDictionary)), QByteArray("starter words"));
        QCOMPARE(gamefolders::playersFolder(programFolder(), shareFolder(), dataFolder()),
                 dataFolder());
    }

    // A copied game keeps its folders, with or without its dictionary folder
    // (the first start makes that one), and never reads a data folder.
    void portableGameKeepsItsFoldersAndTouchesNoDataFolder_data()
    {
        QTest::addColumn<bool>("dictionaryFolder");
        QTest::newRow("with its dictionary folder") << true;
        QTest::newRow("without one") << false;
    }
    void portableGameKeepsItsFoldersAndTouchesNoDataFolder()
    {
        QFETCH(bool, dictionaryFolder);
        if (dictionaryFolder)
            QVERIFY(QDir(programFolder()).mkdir(paths::DictionaryFolderName));
        // A third folder, neither program nor data folder, so the checks can tell which one the
        // game picks.
        const QString startedFrom = path(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(startedFrom));
        QDir::setCurrent(startedFrom);

        const GameFolders folders = settleInstalled();

        QCOMPARE(folders.programFolder, programFolder());
        QVERIFY(!folders.problem);
        QCOMPARE(QDir::currentPath(), startedFrom);
        QVERIFY(!QFileInfo::exists(dataFolder()));
        // The players of a portable game belong to the folder it was started from, not to its
        // program folder.
        QCOMPARE(gamefolders::playersFolder(programFolder(), shareFolder(), dataFolder()),
                 startedFrom);
    }

    void installedGameUsesTheDataFolderFromAnyFolder_data()
    {
        QTest::addColumn<QString>("startedFrom");
        QTest::newRow("the home folder") << QStringLiteral("home");
        QTest::newRow("the program folder") << QStringLiteral("usr/bin");
        // With an empty name path() gives the temporary folder itself.
        QTest::newRow("the root of the installation") << QString();
    }
    void installedGameUsesTheDataFolderFromAnyFolder()
    {
        QFETCH(QString, startedFrom);
        installStarterFiles("starter");
        QVERIFY(QDir().mkpath(path(startedFrom)));
        QDir::setCurrent(path(startedFrom));

        const GameFolders folders = settleInstalled();

        QVERIFY2(!folders.problem,
                 qPrintable(folders.problem ? folders.problem->message : QString()));
        QCOMPARE(folders.programFolder, dataFolder() + QLatin1Char('/'));
        // settle() also moves the process into the data folder. findDictionaries() is given no
        // folder, so its result depends on what settle() left behind.
        QCOMPARE(QDir::currentPath(), dataFolder());
        for (const QString& name : {MainDictionary, Notice, Sound, ReadMe})
            QCOMPARE(read(data(name)), read(shared(name)));
        QCOMPARE(findDictionaries(), DictionariesFound::Main);
        QVERIFY(!QFileInfo::exists(path(startedFrom) + QLatin1Char('/') + paths::PlayersFile));
    }

    void theUsersFilesStayAcrossStarts()
    {
        installStarterFiles("starter");
        settleInstalled();
        write(data(paths::PlayersFile), "players");
        write(data(QStringLiteral("словарь/User.txt")), "own words");
        // Differs from the starter sound, so a second copy over it would be noticed.
        write(data(Sound), "a sound of my own");

        settleInstalled();

        QCOMPARE(read(data(paths::PlayersFile)), QByteArray("players"));
        QCOMPARE(read(data(QStringLiteral("словарь/User.txt"))), QByteArray("own words"));
        QCOMPARE(read(data(Sound)), QByteArray("a sound of my own"));
    }

    // Each version of the starter dictionary in turn is installed and the game
    // started; the user may change the copy after the first start.
    void starterDictionaryAcrossUpgrades_data()
    {
        // A null array means that no file is there before the first start; the test asks isNull(),
        // so an empty but non-null array would write an empty file.
        QTest::addColumn<QByteArray>("userFileBeforeFirstStart");
        QTest::addColumn<UserChange>("change");
        QTest::addColumn<QByteArrayList>("versions");
        QTest::addColumn<QByteArray>("expected");
        const QByteArrayList upgrades{"v1", "v2", "v3"};
        QTest::newRow("first start copies it")
            << QByteArray() << UserChange::None << QByteArrayList{"v1"} << QByteArray("v1");
        QTest::newRow("a file there before the first start stays")
            << QByteArray("own") << UserChange::None << upgrades << QByteArray("own");
        QTest::newRow("an unchanged copy follows each upgrade")
            << QByteArray() << UserChange::None << upgrades << QByteArray("v3");
        QTest::newRow("a changed copy survives each upgrade")
            << QByteArray() << UserChange::Edit << upgrades << QByteArray("edited");
        // The same version twice: the copy has to come back without an upgrade to prompt it.
        QTest::newRow("a deleted copy comes back")
            << QByteArray() << UserChange::Delete << QByteArrayList{"v1", "v1"} << QByteArray("v1");
        QTest::newRow("a deleted copy comes back as the newer one")
            << QByteArray() << UserChange::Delete << upgrades << QByteArray("v3");
    }
    void starterDictionaryAcrossUpgrades()
    {
        QFETCH(QByteArray, userFileBeforeFirstStart);
        QFETCH(UserChange, change);
        QFETCH(QByteArrayList, versions);
        QFETCH(QByteArray, expected);
        if (!userFileBeforeFirstStart.isNull())
            write(data(MainDictionary), userFileBeforeFirstStart);
        // The user's change happens once, after the first seeding. With v1, v2 and v3 and an edit,
        // the first pass copies v1 and replaces it by "edited", and the two later passes must
        // leave that alone.
        for (qsizetype start = 0; start < versions.size(); ++start) {
            installStarterFiles(versions[start]);
            QVERIFY(!gamefolders::seedDataFolder(shareFolder(), dataFolder()));
            if (start == 0 && change == UserChange::Edit)
                write(data(MainDictionary), "edited");
            if (start == 0 && change == UserChange::Delete)
                QVERIFY(QFile::remove(data(MainDictionary)));
        }
        QCOMPARE(read(data(MainDictionary)), expected);
    }

    void theUserDataFolderIsUnderTheHomesDataFolder()
    {
        const QByteArray home = qgetenv("HOME");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", dir.path().toUtf8());
        // XDG_DATA_HOME takes precedence over the folder under HOME, so a value from the tester's
        // session would decide the result.
        qunsetenv("XDG_DATA_HOME");
        const QString folder = gamefolders::userDataFolder();
        // The environment is put back before the comparison, because a failed check returns at
        // once and later cases would run with the changed values.
        qputenv("HOME", home);
        // A null value means the variable was not set, and then it stays unset.
        if (!dataHome.isNull())
            qputenv("XDG_DATA_HOME", dataHome);
        QCOMPARE(folder, dir.path() + QStringLiteral("/.local/share/Wordmill"));
    }

    // The game goes on after each problem, in the data folder, with a message
    // that says what is wrong.
    void problemsGiveAClearMessage_data()
    {
        // The messages hold %share and %data in place of the folders; the test fills in the real
        // paths before comparing.
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dictionaryCopied");
        const QString noStarterFiles =
            QStringLiteral("Не найдены начальные файлы игры в папке %share.\r\n") + ReinstallHint;
        QTest::newRow("no share folder") << Problem::NoShareFolder << noStarterFiles << false;
        QTest::newRow("an empty share folder")
            << Problem::EmptyShareFolder << noStarterFiles << false;
        QTest::newRow("an unreadable share folder")
            << Problem::UnreadableShareFolder << noStarterFiles << false;
        QTest::newRow("an unreadable starter file")
            << Problem::UnreadableStarterFile
            << QStringLiteral(
                   "Не удаётся прочитать начальный файл игры %share/sound/Yes.wav.\r\n") +
                   ReinstallHint
            << true;
        QTest::newRow("a home that cannot be written")
            << Problem::ReadOnlyHome
            << QStringLiteral(
                   "Не удаётся создать папку %data для словарей, игроков и сохранённых игр.")
            << false;
        QTest::newRow("a folder in the data folder that cannot be written")
            << Problem::ReadOnlySoundFolder
            << QStringLiteral("Не удаётся записать файл %data/sound/Yes.wav: File access denied.")
            << true;
    }
    void problemsGiveAClearMessage()
    {
        QFETCH(Problem, problem);
        QFETCH(QString, message);
        QFETCH(bool, dictionaryCopied);
        // An installed game, whose program folder nobody but root may write.
        if (runningAsRoot())
            QSKIP("root reads and writes any file; the unprivileged run covers this");
        // A writable program folder without starter files beside it would be taken as portable,
        // and none of these problems would come up.
        makeProgramFolderReadOnly();
        arrange(problem);

        const GameFolders folders = settleInstalled();

        QVERIFY(folders.problem);
        message.replace(QStringLiteral("%share"), shareFolder())
            .replace(QStringLiteral("%data"), dataFolder());
        QCOMPARE(folders.problem->message, message);
        // The data folder is named even where it could not be created.
        QCOMPARE(folders.programFolder, dataFolder() + QLatin1Char('/'));
        QCOMPARE(QFileInfo::exists(data(MainDictionary)), dictionaryCopied);
    }
};

// Runs the slots with a core application and no GUI, so no display is needed. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGameFolders)
#include "tst_gamefolders.moc"
