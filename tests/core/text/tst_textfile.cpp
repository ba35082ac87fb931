// Reading and writing one-line coded files.

#include "text/coding.h"
#include "text/cp1251.h"
#include "text/error.h"
#include "text/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace wm;

namespace {
// Checks how files are read and written: the first line of a plain file, coded text rewritten and
// appended to, and writes that must be refused. The raw helpers writeBytes and readBytes go round
// the coded functions, so a test can set up or see exact bytes. Most tests share one temporary
// folder under different file names; the one on read-only folders makes its own, because it takes
// away the right to write there. The tests of refused writes skip themselves for root, whom
// permissions do not stop.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened looks like an empty one here, so this helper suits only
    // comparisons with content that is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
bool runningAsRoot()
{
    // The effective user id, not the real one, because file permissions are checked against it.
    return geteuid() == 0;
}
} // namespace

// dir lives as long as the test object, so files stay from one test to the next. A new test needs
// a file name of its own, or must overwrite what it finds, as firstLine does for each row.
class TestTextFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private Q_SLOTS:
    void firstLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("no line end") << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("LF") << QByteArray("ab\ncd") << QByteArray("ab");
        QTest::newRow("CR LF") << QByteArray("ab\r\ncd") << QByteArray("ab");
        // The byte 0x1A ends the line just as a line end does. The literal is in two parts because
        // c and d are hex digits and would be read as part of the \x1a escape.
        QTest::newRow("end mark") << QByteArray("ab\x1a"
                                                "cd")
                                  << QByteArray("ab");
        // A CR does not end a line, it is only left out: "ab", CR, "cd" is the one line "abcd".
        // The LF is what ends it.
        QTest::newRow("lone CR dropped") << QByteArray("ab\rcd") << QByteArray("abcd");
        QTest::newRow("CR CR LF") << QByteArray("ab\r\r\ncd") << QByteArray("ab");
        QTest::newRow("trailing CR") << QByteArray("ab\r") << QByteArray("ab");
        QTest::newRow("starts with LF") << QByteArray("\nab") << QByteArray();
    }
    void firstLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, line);
        // Each row goes through firstLineOf in memory and then through readFirstLine from disk, so
        // the two must agree.
        QCOMPARE(firstLineOf(content), line);
        const QString path = dir.filePath(QStringLiteral("line.txt"));
        writeBytes(path, content);
        const auto read = readFirstLine(path);
        QVERIFY(read);
        QCOMPARE(*read, line);
    }

    void firstLineAcrossReadChunks()
    {
        // A CR at the very end of the first 1 MiB chunk, its LF opening the next.
        QByteArray content(1 << 20, 'x');
        content[content.size() - 1] = '\r';
        content += "\nrest";
        const QString path = dir.filePath(QStringLiteral("big.txt"));
        writeBytes(path, content);
        const auto read = readFirstLine(path);
        QVERIFY(read);
        // 1048575 bytes: the chunk without its CR, which has to go even though the LF after it is
        // only seen with the next chunk.
        QCOMPARE(read->size(), (1 << 20) - 1);
    }

    void codedFileRoundTrip()
    {
        const QString path = dir.filePath(QStringLiteral("coded.txt"));
        const QString text = QStringLiteral("кот|cat\r\nпёс|dog\r\n");
        QVERIFY(!writeCodedFile(path, text));
        // Compared as raw bytes first: a round trip alone would also pass if writing and reading
        // were wrong in the same way.
        QCOMPARE(readBytes(path), Coding(cp1251::encode(text)));
        // The file is later read as one text, so the added piece has to fit the coding of what
        // stands before it.
        QVERIFY(!appendCodedPiece(path, QStringLiteral("ёж|hedgehog\r\n")));
        const auto read = readCodedFile(path);
        QVERIFY(read);
        QCOMPARE(*read, text + QStringLiteral("ёж|hedgehog\r\n"));
    }

    void appendCreatesAMissingFile()
    {
        const QString path = dir.filePath(QStringLiteral("new.txt"));
        QVERIFY(!appendCodedPiece(path, QStringLiteral("a|b\r\n")));
        QCOMPARE(*readCodedFile(path), QStringLiteral("a|b\r\n"));
    }

    void readingAMissingFileReportsFileNotFound()
    {
        const auto read = readFirstLine(dir.filePath(QStringLiteral("missing.txt")));
        QVERIFY(!read);
        QCOMPARE(read.error().message, QStringLiteral("File not found"));
    }

    void writingIntoAMissingFolderFails()
    {
        const auto failure =
            writeCodedFile(dir.filePath(QStringLiteral("no/such/file.txt")), QStringLiteral("x"));
        QVERIFY(failure);
        // A missing folder has a message of its own, unlike a missing file on reading, which gives
        // "File not found".
        QCOMPARE(failure->message, QStringLiteral("Invalid filename"));
    }

    void writingAReadOnlyFileIsRefusedAndKeepsIt()
    {
        if (runningAsRoot())
            QSKIP("root ignores file permissions; the unprivileged run covers this");
        const QString path = dir.filePath(QStringLiteral("readonly.txt"));
        QVERIFY(!writeCodedFile(path, QStringLiteral("old")));
        // The right to write is taken away only after the old text is in place.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        const auto failure = writeCodedFile(path, QStringLiteral("new"));
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("File access denied"));
        QCOMPARE(*readCodedFile(path), QStringLiteral("old"));
    }

    // A folder the user may not write: a writable file in it is rewritten in
    // place (no temporary file can be made there); what cannot be written
    // stays refused and untouched.
    void rewritingInAReadOnlyFolder_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("failure");
        // An empty failure text means that the write has to succeed.
        QTest::newRow("a writable file") << true << true << QString();
        QTest::newRow("a read-only file") << true << false << QStringLiteral("File access denied");
        QTest::newRow("no file yet") << false << true << QStringLiteral("File access denied");
    }
    void rewritingInAReadOnlyFolder()
    {
        QFETCH(bool, exists);
        QFETCH(bool, writable);
        QFETCH(QString, failure);
        if (runningAsRoot())
            QSKIP("root ignores file permissions; the unprivileged run covers this");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Players.ini"));
        // Longer than the new text on purpose: a rewrite in place that did not cut the file would
        // leave the end of this text behind the new one.
        const QString old = QStringLiteral("старый текст, и подлиннее нового\r\n");
        if (exists) {
            QVERIFY(!writeCodedFile(path, old));
            QFile::setPermissions(path, writable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 : QFileDevice::ReadOwner);
        }
        const auto folderPermissions = QFile::permissions(folder.path());
        // Reading and entering stay allowed, writing does not: files already in the folder can be
        // opened, but none can be made, renamed or removed.
        QVERIFY(
            QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const auto written = writeCodedFile(path, QStringLiteral("новый\r\n"));
        const auto read = readCodedFile(path);
        const auto leftPermissions = QFile::permissions(path);
        const QStringList entries = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        // All results are gathered above and the folder's permissions given back before the first
        // check. A failed check leaves the test at once, and the temporary folder could then not
        // be emptied.
        QFile::setPermissions(folder.path(), folderPermissions);
        QCOMPARE(written ? written->message : QString(), failure);
        if (!exists) {
            QVERIFY(entries.isEmpty());
            return;
        }
        QCOMPARE(*read, failure.isEmpty() ? QStringLiteral("новый\r\n") : old);
        // The file's own write permission has to come out as it went in: a refused write must not
        // unlock the file, and a rewrite must not lock it.
        QCOMPARE(leftPermissions & QFileDevice::WriteOwner,
                 writable ? QFileDevice::WriteOwner : QFileDevice::Permissions());
        // Hidden files are listed too, so a leftover temporary file would show.
        QCOMPARE(entries, QStringList{QStringLiteral("Players.ini")});
    }

    void fileAccessMakesAFileWritable()
    {
        const QString path = dir.filePath(QStringLiteral("locked.txt"));
        writeBytes(path, "x");
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        FileAccess(path);
        QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);
        FileAccess(dir.filePath(QStringLiteral("missing.txt"))); // nothing happens
        // A missing file must not be created by the call either.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
