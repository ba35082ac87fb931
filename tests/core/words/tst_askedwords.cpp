// What the games ask and how the user dictionary's changes are taken back:
// the list drawn from (the user dictionary alone, the main dictionary's
// entries left out), the file of entries left out, a main entry corrected,
// several entries deleted at once and the last import taken back.

#include "words/askedwords.h"
#include "text/cp1251.h"
#include "words/dictionary.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/userdictionary.h"
#include "support/wordlists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;
using namespace wm::test;

namespace {

// The plain text of a coded file, or a note that it is missing.
QString plainFile(const QString& path)
{
    if (!QFile::exists(path))
        return QStringLiteral("(missing)");
    const auto text = readCodedFile(path);
    return text ? *text : QStringLiteral("(unreadable)");
}

// A folder with a dictionary folder, the current directory while it lives.
struct Folder {
    Folder()
    {
        QDir::setCurrent(dir.path());
        QDir(dir.path()).mkpath(paths::DictionaryFolderName);
    }
    ~Folder() { QDir::setCurrent(previous); }
    QString previous = QDir::currentPath();
    QTemporaryDir dir;
};

} // namespace

class TestAskedWords : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void wordsToAsk_data()
    {
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<bool>("userOnly");
        QTest::addColumn<QStringList>("asked");
        // Two main entries, then two of the user dictionary.
        const QStringList all{QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                              QStringLiteral("кошка|cat"), QStringLiteral("пёс|dog")};
        QTest::newRow("everything") << QStringList() << false << all;
        QTest::newRow("a main entry left out; the same text of the user dictionary stays")
            << QStringList{QStringLiteral("пёс|dog")} << false
            << QStringList{QStringLiteral("кот|cat"), QStringLiteral("кошка|cat"),
                           QStringLiteral("пёс|dog")};
        QTest::newRow("a left-out entry no dictionary has any more")
            << QStringList{QStringLiteral("ёж|hedgehog")} << false << all;
        QTest::newRow("the user dictionary alone")
            << QStringList{QStringLiteral("пёс|dog")} << true
            << QStringList{QStringLiteral("кошка|cat"), QStringLiteral("пёс|dog")};
    }
    void wordsToAsk()
    {
        QFETCH(QStringList, skipped);
        QFETCH(bool, userOnly);
        QFETCH(QStringList, asked);
        const WordList all = wordList({QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                                       QStringLiteral("кошка|cat"), QStringLiteral("пёс|dog")});
        QCOMPARE(entriesOf(wm::wordsToAsk(all, 2, wordList(skipped), userOnly)), asked);
    }

    // The start-up read says how many entries came from main.txt.
    void theMainDictionarysShareOfTheWordList_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("user");
        QTest::addColumn<int>("mainEntries");
        QTest::newRow("both") << true << true << 2;
        QTest::newRow("the main dictionary alone") << true << false << 2;
        QTest::newRow("the user dictionary alone") << false << true << 0;
    }
    void theMainDictionarysShareOfTheWordList()
    {
        QFETCH(bool, main);
        QFETCH(bool, user);
        QFETCH(int, mainEntries);
        Folder folder;
        if (main)
            QVERIFY(
                !writeCodedFile(paths::MainDictionary, QStringLiteral("кот|cat\r\nпёс|dog\r\n")));
        if (user)
            QVERIFY(!writeCodedFile(paths::UserDictionary, QStringLiteral("сова|owl\r\n")));
        WordList words;
        qsizetype counted = -1;
        QVERIFY(!loadDictionaries(words, &counted));
        QCOMPARE(counted, qsizetype(mainEntries));
        DictionaryPreload preload;
        WordList preloaded;
        counted = -1;
        QVERIFY(!preload.take(preloaded, &counted));
        QCOMPARE(counted, qsizetype(mainEntries));
    }

    // Entries left out are appended, asked again by a rewrite without them,
    // and a torn last line of the file is no entry.
    void leavingEntriesOut()
    {
        Folder folder;
        QVERIFY(!skipEntry(QStringLiteral("кот|cat")));
        QVERIFY(!skipEntry(QStringLiteral("пёс|dog")));
        QCOMPARE(plainFile(paths::SkippedEntries), QStringLiteral("кот|cat\r\nпёс|dog\r\n"));
        QVERIFY(!unskipEntry(QStringLiteral("кот|cat")));
        QCOMPARE(plainFile(paths::SkippedEntries), QStringLiteral("пёс|dog\r\n"));

        QVERIFY(!appendCodedPiece(paths::SkippedEntries, QStringLiteral("ёж|hed")));
        const auto skipped = readSkippedEntries();
        QVERIFY(skipped);
        QCOMPARE(entriesOf(*skipped), QStringList{QStringLiteral("пёс|dog")});
    }

    void correctingAMainEntry()
    {
        Folder folder;
        QVERIFY(!writeCodedFile(paths::MainDictionary, QStringLiteral("утверждение|yes\r\n")));
        QVERIFY(!writeCodedFile(paths::UserDictionary, QStringLiteral("сова|owl\r\n")));
        QVERIFY(!correctMainEntry(QStringLiteral("утверждение|yes"),
                                  {QStringLiteral("да"), QStringLiteral("yes")}));
        QCOMPARE(plainFile(paths::UserDictionary), QStringLiteral("сова|owl\r\nда|yes\r\n"));
        QCOMPARE(plainFile(paths::SkippedEntries), QStringLiteral("утверждение|yes\r\n"));
        QCOMPARE(plainFile(paths::MainDictionary), QStringLiteral("утверждение|yes\r\n"));

        WordList words;
        qsizetype mainEntries = 0;
        QVERIFY(!loadDictionaries(words, &mainEntries));
        QCOMPARE(entriesOf(wm::wordsToAsk(words, mainEntries, *readSkippedEntries(), false)),
                 (QStringList{QStringLiteral("сова|owl"), QStringLiteral("да|yes")}));
    }

    void removingSeveralEntries()
    {
        Folder folder;
        QVERIFY(
            !writeCodedFile(paths::UserDictionary,
                            QStringLiteral("кот|cat\r\nпёс|dog\r\nёж|hedgehog\r\nсова|owl\r\n")));
        const auto entries = readUserDictionary();
        QVERIFY(entries);
        QVERIFY(!removeUserEntries(*entries, {0, 2, 3}));
        QCOMPARE(plainFile(paths::UserDictionary), QStringLiteral("пёс|dog\r\n"));
    }

    void undoingTheLastImport_data()
    {
        QTest::addColumn<QString>("before"); // the user dictionary
        QTest::addColumn<QString>("record"); // empty: never an import
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("takenOut");
        QTest::newRow("what the import added") << "кот|cat\r\nсова|owl\r\nпёс|dog\r\n"
                                               << "сова|owl\r\nпёс|dog\r\n"
                                               << "кот|cat\r\n"
                                               << 2;
        QTest::newRow("an entry there twice goes once, from the end")
            << "пёс|dog\r\nкот|cat\r\nпёс|dog\r\n"
            << "пёс|dog\r\n"
            << "пёс|dog\r\nкот|cat\r\n"
            << 1;
        QTest::newRow("entries deleted since are not missed") << "кот|cat\r\n"
                                                              << "пёс|dog\r\n"
                                                              << "кот|cat\r\n"
                                                              << 0;
        QTest::newRow("an entry corrected since stays") << "кот|cat\r\nсобака|dog\r\n"
                                                        << "пёс|dog\r\n"
                                                        << "кот|cat\r\nсобака|dog\r\n"
                                                        << 0;
        QTest::newRow("no import") << "кот|cat\r\n" << QString() << "кот|cat\r\n" << 0;
    }
    void undoingTheLastImport()
    {
        QFETCH(QString, before);
        QFETCH(QString, record);
        QFETCH(QString, after);
        QFETCH(int, takenOut);
        Folder folder;
        QVERIFY(!writeCodedFile(paths::UserDictionary, before));
        if (!record.isEmpty())
            QVERIFY(!writeCodedFile(paths::LastImport, record));
        const auto undone = undoLastImport();
        QVERIFY(undone);
        QCOMPARE(*undone, qsizetype(takenOut));
        QCOMPARE(plainFile(paths::UserDictionary), after);
        // Taken back once: nothing more to take back.
        QCOMPARE(readLastImport()->count(), qsizetype(0));
    }

    void recordingAnImportReplacesTheOneBefore()
    {
        Folder folder;
        QVERIFY(!recordLastImport({{QStringLiteral("кот"), QStringLiteral("cat")}}));
        QVERIFY(!recordLastImport({{QStringLiteral("пёс"), QStringLiteral("dog")},
                                   {QStringLiteral("сова"), QStringLiteral("owl")}}));
        QCOMPARE(plainFile(paths::LastImport), QStringLiteral("пёс|dog\r\nсова|owl\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestAskedWords)
#include "tst_askedwords.moc"
