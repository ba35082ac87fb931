// Whole-file rewrites survive a killed writer and a full disk: the file is
// always the old text or the new one, never a mix or a cut.

#include "support/filesizelimit.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/textfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <unistd.h>

using namespace wm;
using wm::test::FileSizeLimit;

namespace {

// The program plays two roles: started with this argument it rewrites one file over and over,
// otherwise it runs the tests. The kill test starts the program again as such a writer, waits for
// its first output, kills it after a random delay and compares the file with the two versions the
// writer puts down by turns. The other tests make space run out, through a file size limit or a
// small tmpfs, and check that the write reports it and the old text is still there.
const char* const RewriteLoop = "--rewrite-loop";

// Two versions of a file, the child writes them by turns.
QString version(const QString& kind, int which)
{
    // 300 records make this text far longer than the game's, so a rewrite has more to write. In
    // both kinds the two versions differ only in the digit after Yes, so the texts are equally
    // long and have to be told apart by content.
    if (kind == QStringLiteral("players")) {
        QString text;
        for (int player = 0; player < 300; ++player)
            text += QStringLiteral("$/$/$/$/$Игрок%1$\\$\\$\\$\\$\r\nDate:=14.12.2024 "
                                   "13:27:05|\r\nYes:=%2|\r\nNo:=3|\r\n"
                                   "Очки:=900|\r\nGameTime:=0:03:00|\r\n")
                        .arg(player)
                        .arg(which);
        return text;
    }
    return QStringLiteral(
               "Date:=14.12.2024 "
               "13:27:05\r\nYes:=%1\r\nNo:=3\r\nОчки:=-100\r\nGameTime:=0:03:00\r\n"
               "GameTimePoz:=0:01:30\r\nPlayerName:=Борис\r\nQuestion:=кот\r\nAnswer1:=A.   dog\r\n"
               "Answer2:=B.   cat\r\nAnswer3:=C.   fox\r\nAnswer4:=D.   "
               "hedgehog\r\nRealButton:=2\r\n"
               "DirectionTrans:=RU\\EN\r\n")
        .arg(which);
}

QByteArray codedBytes(const QString& text)
{
    // What writeCodedFile has to leave on disk: the text as Windows-1251 bytes, then put through
    // Coding. The tests compare raw bytes with this, so they do not lean on the reading code.
    return Coding(cp1251::encode(text));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The marker matches no expected content, so a file that has vanished fails the comparison and
    // is not taken for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The child: rewrites the file with one version, then the other, for ever.
int rewriteLoop(const QString& kind, const QString& path)
{
    // Both texts are built before the signal, so that nearly all the time after it is spent
    // writing.
    const QString texts[2] = {version(kind, 0), version(kind, 1)};
    // Tell the test the rewriting starts now, so its kill lands in the loop.
    std::fputs("writing\n", stdout);
    // Output to a pipe is buffered: without the flush the line would stay in this process and the
    // parent's wait for it would run out.
    std::fflush(stdout);
    // The exclusive or flips turn between 0 and 1. A true result of writeCodedFile is a failure,
    // and that alone ends the loop, with exit code 1.
    for (int turn = 0;; turn ^= 1) {
        if (writeCodedFile(path, texts[turn]))
            return 1;
    }
}

// How long to wait, at most, before a kill, in microseconds: a few rewrites'
// time, so kills land at every point of the loop however slow this machine
// (or a sanitized build) writes, and the writer gets to finish some rewrites.
quint32 killDelayRange(const QString& path, const QString& text)
{
    constexpr int Rewrites = 20;
    QElapsedTimer timer;
    timer.start();
    // These rewrites all write the text the file already holds, so measuring leaves its content as
    // the test set it up.
    for (int rewrite = 0; rewrite < Rewrites; ++rewrite)
        writeCodedFile(path, text);
    const qint64 oneRewrite = timer.nsecsElapsed() / 1000 / Rewrites;
    // Both numbers are microseconds. If the 20 rewrites take 100 ms, one takes 5000 and the range
    // is 20000; below 2000 for one rewrite the floor of 8000 holds.
    return static_cast<quint32>(qMax<qint64>(8000, 4 * oneRewrite));
}

} // namespace

// Each test makes a temporary folder of its own, so no file is carried from one test or row to the
// next.
class TestCrashSafety : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void killedWriterLeavesOldOrNew_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("players file") << QStringLiteral("players") << QStringLiteral("Players.ini");
        QTest::newRow("game file") << QStringLiteral("game") << QStringLiteral("game.wmg");
    }
    void killedWriterLeavesOldOrNew()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        const QByteArray versions[2] = {codedBytes(version(kind, 0)), codedBytes(version(kind, 1))};
        // Version 0 is in place before the first writer starts, so a kill that comes before any
        // rewrite is done still finds a whole text.
        QVERIFY(!writeCodedFile(path, version(kind, 0)));
        // The seed is fixed, so the draws repeat from run to run; the delays made from them still
        // depend on the measured range.
        QRandomGenerator random(20241214);
        const quint32 longestDelay = killDelayRange(path, version(kind, 0));
        constexpr int KillPoints = 500;
        int sawNew = 0;
        // The file is not reset between passes: what one killed writer leaves is the old text for
        // the next.
        for (int kill = 0; kill < KillPoints; ++kill) {
            QProcess writer;
            // Three arguments after the program's name make argc 4, which sends main into
            // rewriteLoop.
            writer.start(QCoreApplication::applicationFilePath(),
                         {QString::fromLatin1(RewriteLoop), kind, path});
            // Waits for the line the child prints before its loop. Without this, the delay would
            // also cover the start of the process, and many kills would come before any writing.
            QVERIFY(writer.waitForReadyRead(10000));
            QThread::usleep(random.bounded(0u, longestDelay));
            writer.kill();
            // The child has to be gone before the file is read, or it could still change it.
            writer.waitForFinished();
            const QByteArray bytes = fileBytes(path);
            QVERIFY2(
                bytes == versions[0] || bytes == versions[1],
                qPrintable(QStringLiteral("kill %1 left %2 bytes").arg(kill).arg(bytes.size())));
            // Adds 1 when version 1 is on disk. The test itself writes only version 0, so version
            // 1 can come only from a child.
            sawNew += bytes == versions[1];
        }
        QVERIFY(sawNew > 0); // the writer did get to write between the kills
    }

    void aFullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("players file") << QStringLiteral("players");
        QTest::newRow("game file") << QStringLiteral("game");
    }
    void aFullDiskKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        QVERIFY(!writeCodedFile(path, QStringLiteral("old text\r\n")));
        Failure failure;
        {
            // The old text is 10 bytes and was written before the limit; the new one is far over
            // 16. The limit object lives only in this block, so the checks run after it is gone.
            const FileSizeLimit full(16);
            failure = writeCodedFile(path, version(kind, 1));
        }
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("Disk full"));
        QCOMPARE(*readCodedFile(path), QStringLiteral("old text\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("file")});
    }

    // Files that must agree are all rewritten or none is: one too large for
    // the disk keeps the others as they were, whichever order they come in.
    void aFullDiskKeepsEveryFileOfAChange_data()
    {
        QTest::addColumn<bool>("largeFirst");
        QTest::newRow("the large file first") << true;
        QTest::newRow("the large file last") << false;
    }
    void aFullDiskKeepsEveryFileOfAChange()
    {
        QFETCH(bool, largeFirst);
        QTemporaryDir dir;
        const QStringList names{QStringLiteral("Players.ini"), QStringLiteral("Reviews.ini"),
                                QStringLiteral("Mistakes.ini")};
        QList<WholeFile> files;
        for (const QString& name : names) {
            const QString path = dir.filePath(name);
            QVERIFY(!writeCodedFile(path, QStringLiteral("old text\r\n")));
            // The file at index 1 gets 4096 bytes, far over the limit of 64 below; the other two
            // get 8 and would fit on their own.
            files.append({path, QByteArray(name == names[1] ? 4096 : 8, 'x')});
        }
        // Without the swap the large file stays between the small ones, so one small file comes
        // before it and one after.
        if (largeFirst)
            std::swap(files[0], files[1]);
        Failure failure;
        {
            const FileSizeLimit full(64);
            failure = writeWholeFiles(files);
        }
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("Disk full"));
        // The small files count as well: they would have fitted, yet must still hold the old text
        // because the large one failed.
        for (const QString& name : names)
            QCOMPARE(*readCodedFile(dir.filePath(name)), QStringLiteral("old text\r\n"));
        // Hidden entries are counted too, so a temporary file left behind under a dotted name
        // would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), names.size());
        // With room, every file is rewritten.
        QCOMPARE(writeWholeFiles(files), std::nullopt);
        // writeWholeFiles puts the bytes down as given, so they are compared raw, without
        // decoding.
        for (const WholeFile& file : files)
            QCOMPARE(fileBytes(file.path), file.bytes);
    }

    void aFullFileSystem()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root; the size limit case covers the rest");
        QTemporaryDir dir;
        const QString mountPoint = dir.filePath(QStringLiteral("small"));
        QDir().mkpath(mountPoint);
        // The result is not 0 when mount refuses and also when it cannot be started, so both cases
        // end in the skip.
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=128k"), QStringLiteral("tmpfs"), mountPoint}) !=
            0)
            QSKIP("this machine does not let the test mount a file system");
        const QString path = mountPoint + QStringLiteral("/Players.ini");
        QVERIFY(!writeCodedFile(path, QStringLiteral("old text\r\n")));
        {
            QFile filler(mountPoint + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            // Fills the file system in 4 KiB steps until one fails. QFile buffers what it is
            // given, so without the flush a write could report success with nothing yet on the
            // disk.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        const auto failure = writeCodedFile(path, version(QStringLiteral("players"), 1));
        // The content is read and the file system unmounted before the checks below, because a
        // failed check leaves the test at once and would leave the mount behind.
        const QByteArray left = fileBytes(path);
        QProcess::execute(QStringLiteral("umount"), {mountPoint});
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("Disk full"));
        QCOMPARE(left, codedBytes(QStringLiteral("old text\r\n")));
    }
};

int main(int argc, char* argv[])
{
    // Tested before Qt Test sees the arguments, since it would not know this one. The four are the
    // program, the flag, the kind and the path.
    if (argc == 4 && qstrcmp(argv[1], RewriteLoop) == 0)
        return rewriteLoop(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // The kill test needs this object: applicationFilePath gives the path of the program it starts
    // again.
    QCoreApplication application(argc, argv);
    TestCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
