// One copy of the game at a time: the lock beside the players file.

#include "players/gamelock.h"
#include "text/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace wm;

namespace {

bool runningAsRoot()
{
    return geteuid() == 0;
}

// A lock file as QLockFile writes it.
QString lockText(qint64 pid, const QString& computer)
{
    return QStringLiteral("%1\nwordmill\n%2\n").arg(pid).arg(computer);
}

} // namespace

Q_DECLARE_METATYPE(wm::GameLock::Outcome)

// The lock in a temporary data folder, and a program folder beside it.
class TestGameLock : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString programFolder() const { return dir.filePath(QStringLiteral("program/")); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }
    QString data(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    void makeProgramFolderReadOnly()
    {
        QVERIFY(
            QFile::setPermissions(programFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

  private Q_SLOTS:
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(programFolder()));
    }
    void cleanup()
    {
        // Give back what a case took away, so the next one can clear the folder.
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        for (const QString& folder : {programFolder(), dataFolder()})
            QFile::setPermissions(folder, all);
    }

    // While one copy runs a second finds its lock, however long the first has
    // run; once the first ends the next start takes it.
    void aSecondCopyFindsTheFirst()
    {
        using Outcome = GameLock::Outcome;
        std::optional<GameLock> first(std::in_place, dataFolder());
        QVERIFY(QDir().mkpath(dataFolder()));
        QCOMPARE(first->take(), Outcome::Taken);
        QVERIFY(QFileInfo::exists(data(paths::LockFileName)));
        // Older than any time-out a lock might have.
        QFile lockFile(data(paths::LockFileName));
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                     QFileDevice::FileModificationTime));
        lockFile.close();
        GameLock second(dataFolder());
        QCOMPARE(second.take(), Outcome::HeldHere);
        first.reset();
        QVERIFY(!QFileInfo::exists(data(paths::LockFileName)));
        GameLock third(dataFolder());
        QCOMPARE(third.take(), Outcome::Taken);
    }

    // A copy that ends without removing its lock (a crash) leaves a stale
    // lock: the next start takes it over.
    void aLockLeftByACrashIsTakenOver()
    {
        QVERIFY(QDir().mkpath(dataFolder()));
        const pid_t crashed = fork();
        QVERIFY(crashed >= 0);
        if (crashed == 0) {
            GameLock lock(dataFolder());
            _exit(lock.take() == GameLock::Outcome::Taken ? 0 : 1); // no clean-up runs
        }
        int status = 0;
        QCOMPARE(waitpid(crashed, &status, 0), crashed);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFileInfo::exists(data(paths::LockFileName)));
        GameLock next(dataFolder());
        QCOMPARE(next.take(), GameLock::Outcome::Taken);
    }

    // What a start finds in the lock file, and what it makes of it. The
    // lock file is written as QLockFile writes it: process, program,
    // computer, a line each.
    void lockCases_data()
    {
        using Outcome = GameLock::Outcome;
        QTest::addColumn<QString>("found"); // "live": a copy holding the lock runs here
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<Outcome>("outcome");
        const pid_t gone = fork();
        if (gone == 0)
            _exit(0);
        waitpid(gone, nullptr, 0);
        const QString here = QSysInfo::machineHostName();
        QTest::newRow("another computer's")
            << lockText(4242, "a-stick-pc") << false << false << Outcome::HeldByAnotherComputer;
        QTest::newRow("this computer's, its copy gone")
            << lockText(gone, here) << false << false << Outcome::Taken;
        QTest::newRow("this computer's, its copy runs")
            << QStringLiteral("live") << false << false << Outcome::HeldHere;
        QTest::newRow("damaged") << QStringLiteral("garbage\n") << false << false << Outcome::Taken;
        QTest::newRow("empty") << QString() << false << false << Outcome::Taken;
        QTest::newRow("unreadable")
            << lockText(4242, "a-stick-pc") << false << true << Outcome::Taken;
        QTest::newRow("unreadable, in a folder that cannot be written")
            << lockText(4242, "a-stick-pc") << true << true << Outcome::Unusable;
        QTest::newRow("damaged, in a folder that cannot be written")
            << QStringLiteral("garbage\n") << true << false << Outcome::Unusable;
        QTest::newRow("another computer's, in a folder that cannot be written")
            << lockText(4242, "a-stick-pc") << true << false << Outcome::HeldByAnotherComputer;
    }
    void lockCases()
    {
        using Outcome = GameLock::Outcome;
        QFETCH(QString, found);
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, unreadable);
        QFETCH(Outcome, outcome);
        if ((readOnlyFolder || unreadable) && runningAsRoot())
            QSKIP("root reads and writes anything; the unprivileged run covers this");
        const QString lockPath = data(paths::LockFileName);
        QVERIFY(QDir().mkpath(dataFolder()));
        std::optional<GameLock> live;
        if (found == QStringLiteral("live")) {
            live.emplace(dataFolder());
            QCOMPARE(live->take(), Outcome::Taken);
        } else {
            write(lockPath, found.toUtf8());
        }
        if (unreadable)
            QVERIFY(QFile::setPermissions(lockPath, QFileDevice::WriteOwner));
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(dataFolder(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QDateTime written = QFileInfo(lockPath).lastModified();
        GameLock lock(dataFolder());
        QCOMPARE(lock.take(), outcome);
        if (outcome != Outcome::HeldByAnotherComputer) {
            QCOMPARE(QFileInfo::exists(lockPath), true);
            return;
        }
        // The player is told whose lock it is and since when, and may take
        // it over: where the folder cannot be written, the game cannot keep
        // its files.
        QCOMPARE(lock.holder(), QStringLiteral("a-stick-pc"));
        QCOMPARE(lock.heldSince(), written);
        QCOMPARE(lock.takeOver(), readOnlyFolder ? Outcome::Unusable : Outcome::Taken);
        if (readOnlyFolder)
            return;
        qint64 pid = 0;
        QString computer;
        QString program;
        QVERIFY(QLockFile(lockPath).getLockInfo(&pid, &computer, &program));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        QCOMPARE(computer, QSysInfo::machineHostName());
    }

    // Where no lock can be made the game goes on: it cannot write its files
    // there either, so a second copy could not harm them.
    void noLockInAFolderNobodyMayWrite()
    {
        if (runningAsRoot())
            QSKIP("root writes into any folder; the unprivileged run covers this");
        makeProgramFolderReadOnly();
        GameLock lock(programFolder());
        QCOMPARE(lock.take(), GameLock::Outcome::Unavailable);
    }
};

QTEST_GUILESS_MAIN(TestGameLock)
#include "tst_gamelock.moc"
