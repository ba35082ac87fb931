// The user dictionary's rewrites: entries added, one corrected or deleted, several
// deleted at once, and the last import recorded and taken back. A rewrite that
// cannot be made leaves the file as it was.

#include "support/dictionaryfolder.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/userdictionary.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace wm;
using namespace wm::test;

namespace {

// Checks the calls that rewrite the user dictionary and the record of the last import, by
// comparing the decoded files with the text expected after each call. Removing and rewriting work
// on entries read beforehand with readUserDictionary and on positions in that list, so the read
// has to come first. Undoing an import brings two files together, the dictionary and the record at
// paths::LastImport. A DictionaryFolder in each test holds the files and has to outlive the calls
// made on them.
QByteArray windows1251(const QString& text)
{
    return cp1251::encode(text);
}

} // namespace

class TestUserDictionary : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The positions all refer to the list as it was read and do not shift as entries go: without
    // 0, 2 and 3 only пёс|dog, at 1, is left.
    void removingSeveralEntries()
    {
        DictionaryFolder folder;
        QVERIFY(
            !writeCodedFile(paths::UserDictionary,
                            QStringLiteral("кот|cat\r\nпёс|dog\r\nёж|hedgehog\r\nсова|owl\r\n")));
        const auto entries = readUserDictionary();
        QVERIFY(entries);
        QVERIFY(!removeUserEntries(*entries, {0, 2, 3}));
        QCOMPARE(plainFile(paths::UserDictionary), QStringLiteral("пёс|dog\r\n"));
    }

    // The record lists what the import added. Each recorded entry is taken out at most once, and
    // the count tells how many were really found in the dictionary.
    void undoingTheLastImport_data()
    {
        QTest::addColumn<QString>("before"); // the user dictionary
        QTest::addColumn<QString>("record"); // empty: never an import
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("takenOut");
        // Qt Test makes a QString from a char literal streamed into a row, reading it as UTF-8, so
        // the literals fit the QString columns.
        QTest::newRow("what the import added") << "кот|cat\r\nсова|owl\r\nпёс|dog\r\n"
                                               << "сова|owl\r\nпёс|dog\r\n"
                                               << "кот|cat\r\n"
                                               << 2;
        // The first пёс|dog was there before the import put a second one at the end, so the later
        // copy goes and the user's own keeps its place.
        QTest::newRow("an entry there twice goes once, from the end")
            << "пёс|dog\r\nкот|cat\r\nпёс|dog\r\n"
            << "пёс|dog\r\n"
            << "пёс|dog\r\nкот|cat\r\n"
            << 1;
        QTest::newRow("entries deleted since are not missed") << "кот|cat\r\n"
                                                              << "пёс|dog\r\n"
                                                              << "кот|cat\r\n"
                                                              << 0;
        // The English side still matches the record, but entries are compared whole, so the
        // corrected one is not taken out.
        QTest::newRow("an entry corrected since stays") << "кот|cat\r\nсобака|dog\r\n"
                                                        << "пёс|dog\r\n"
                                                        << "кот|cat\r\nсобака|dog\r\n"
                                                        << 0;
        // No record file is written for this row; undoing then succeeds with 0 and is no failure.
        QTest::newRow("no import") << "кот|cat\r\n" << QString() << "кот|cat\r\n" << 0;
    }
    void undoingTheLastImport()
    {
        QFETCH(QString, before);
        QFETCH(QString, record);
        QFETCH(QString, after);
        QFETCH(int, takenOut);
        DictionaryFolder folder;
        QVERIFY(!writeCodedFile(paths::UserDictionary, before));
        if (!record.isEmpty())
            QVERIFY(!writeCodedFile(paths::LastImport, record));
        const auto undone = undoLastImport();
        // A failed undo gives no value at all, which is different from a count of 0.
        QVERIFY(undone);
        QCOMPARE(*undone, qsizetype(takenOut));
        QCOMPARE(plainFile(paths::UserDictionary), after);
        // Taken back once: nothing more to take back.
        QCOMPARE(readLastImport()->count(), qsizetype(0));
    }

    // The second record must replace the first. If кот|cat were still in it, undoing would also
    // take out the entry of an earlier import.
    void recordingAnImportReplacesTheOneBefore()
    {
        DictionaryFolder folder;
        QVERIFY(!recordLastImport({{QStringLiteral("кот"), QStringLiteral("cat")}}));
        QVERIFY(!recordLastImport({{QStringLiteral("пёс"), QStringLiteral("dog")},
                                   {QStringLiteral("сова"), QStringLiteral("owl")}}));
        QCOMPARE(plainFile(paths::LastImport), QStringLiteral("пёс|dog\r\nсова|owl\r\n"));
    }

    void addingEntries_data()
    {
        QTest::addColumn<QByteArray>("before"); // plain text; "(missing)" for no file
        QTest::addColumn<QByteArray>("after");
        // The rows are UTF-8; addingEntries recodes them to Windows-1251 before they are written
        // as a coded file.
        const QByteArray added = QStringLiteral("кошка|cat\r\nпёс|dog\r\n").toUtf8();
        QTest::newRow("no user dictionary yet") << QByteArray("(missing)") << added;
        QTest::newRow("behind the entries")
            << QByteArray("a|b\r\n") << QByteArray("a|b\r\n" + added);
        // If the tail were kept, the first new entry would run into it and become "tailкошка|cat".
        QTest::newRow("a tail that is no entry is dropped")
            << QByteArray("a|b\r\ntail") << QByteArray("a|b\r\n" + added);
    }
    void addingEntries()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        DictionaryFolder folder;
        // The marker leaves the file out altogether, which is not the same case as an empty file.
        if (before != "(missing)")
            QVERIFY(!writeWholeFile(paths::UserDictionary,
                                    Coding(windows1251(QString::fromUtf8(before)))));
        QVERIFY(
            !addUserEntries(entriesOf({QStringLiteral("кошка|cat"), QStringLiteral("пёс|dog")})));
        QCOMPARE(cp1251::decode(userDictionaryPlain()), QString::fromUtf8(after));
    }

    // The three rows cover the first, a middle and the last entry; the entries around the changed
    // one must keep their order and line ends.
    void rewritingOneEntry_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("replacement"); // empty: deleted
        QTest::addColumn<QString>("after");
        QTest::newRow("first corrected") << 0 << QStringLiteral("кошка|cat")
                                         << QStringLiteral("кошка|cat\r\nпёс|dog\r\nлиса|fox\r\n");
        QTest::newRow("middle deleted")
            << 1 << QString() << QStringLiteral("кот|cat\r\nлиса|fox\r\n");
        QTest::newRow("last deleted") << 2 << QString() << QStringLiteral("кот|cat\r\nпёс|dog\r\n");
    }
    void rewritingOneEntry()
    {
        QFETCH(int, position);
        QFETCH(QString, replacement);
        QFETCH(QString, after);
        DictionaryFolder folder;
        QVERIFY(!writeCodedFile(paths::UserDictionary,
                                QStringLiteral("кот|cat\r\nпёс|dog\r\nлиса|fox\r\n")));
        const auto entries = readUserDictionary();
        QVERIFY(entries);
        // No value means delete, a value means replace. entriesOf gives a list, so a list of one
        // is made and its entry copied out before the list is gone.
        const std::optional<Entry> changed =
            replacement.isEmpty() ? std::nullopt : std::optional(entriesOf({replacement}).front());
        QVERIFY(!rewriteUserEntry(*entries, position, changed));
        QCOMPARE(cp1251::decode(userDictionaryPlain()), after);
    }

    // An addition that cannot be made leaves what was there: never a file that
    // holds only the new entries, nor a stray temporary file.
    void aFailedAdditionLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("old"); // empty: no user dictionary yet
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QFile::Permissions>("filePermissions");
        // With no old file the file permissions go unused here; it is the folder that refuses.
        QTest::newRow("a folder that refuses a new file")
            << QString() << false << QFile::Permissions();
        // The file may be written but not read, so an addition that passed over the failed read
        // could replace the old entries with the new one alone.
        QTest::newRow("a dictionary that cannot be read")
            << QStringLiteral("кот|cat\r\n") << true << QFile::Permissions(QFile::WriteOwner);
    }
    void aFailedAdditionLeavesTheOldFile()
    {
        QFETCH(QString, old);
        QFETCH(bool, folderWritable);
        QFETCH(QFile::Permissions, filePermissions);
        // Permissions do not hold root back, so the additions would succeed and no failure would
        // be there to check.
        if (::geteuid() == 0)
            QSKIP("root may read and write anywhere; the run as an ordinary user checks this");
        DictionaryFolder folder;
        const QString dictionaryFolder = folder.dir.filePath(paths::DictionaryFolderName);
        const QString userFile = folder.dir.filePath(paths::UserDictionary);
        const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        if (!old.isEmpty()) {
            QVERIFY(!writeCodedFile(paths::UserDictionary, old));
            // Set only after the old content is written, as the helper could otherwise meet the
            // restricted file itself.
            QFile::setPermissions(userFile, filePermissions);
        }
        // Without the write bit no file can be made in the folder. The execute bit stays, so names
        // inside it can still be reached.
        if (!folderWritable)
            QFile::setPermissions(dictionaryFolder, QFile::ReadOwner | QFile::ExeOwner);
        const auto failure = addUserEntries(entriesOf({QStringLiteral("пёс|dog")}));
        // Permissions go back before the first check: a failed QVERIFY returns at once, and the
        // folder must be writable for its files to be removed. Reading the dictionary back below
        // needs them as well.
        QFile::setPermissions(dictionaryFolder, writable);
        QFile::setPermissions(userFile, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(failure);
        // userDictionaryPlain gives "(missing)" when there is no file, so the first row also
        // proves that none was made.
        QCOMPARE(cp1251::decode(userDictionaryPlain()),
                 old.isEmpty() ? QStringLiteral("(missing)") : old);
        // Hidden files are listed too, so a temporary file whose name begins with a dot would show
        // up here.
        QCOMPARE(QDir(dictionaryFolder).entryList(QDir::Files | QDir::Hidden),
                 old.isEmpty() ? QStringList() : QStringList{QStringLiteral("User.txt")});
    }
};

QTEST_GUILESS_MAIN(TestUserDictionary)
#include "tst_userdictionary.moc"
