// Dictionary files and the word list.

#include "support/dictionaryfolder.h"
#include "support/wordlists.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/dictionary.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;
using wm::test::DictionaryFolder;

// Checks that coded dictionary files become the right entries of a WordList, first through Decoder
// on one file, then through the start-up calls loadDictionaries and DictionaryPreload. A slot
// whose name ends in _data runs before its partner and fills the rows that QFETCH reads by column
// name. Tests of single files write into the one temporary folder this object holds. The start-up
// tests work on the names in paths::, which follow the process's current folder, so they move that
// folder and cleanup puts it back.
class TestDictionary : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Taken when the object is built, before a test moves the current folder, so cleanup has a
    // place to return to.
    QString previous = QDir::currentPath();

    // Codes the text into one fixed file name, so a second call replaces the file made by the
    // first.
    QString dictionaryWith(const QString& plainText)
    {
        const QString path = dir.filePath(QStringLiteral("dictionary.txt"));
        // QVERIFY leaves its function with a bare return, which a function returning QString does
        // not allow, so the lambda gives it a void function to leave. A failed write marks the
        // test as failed, but the path is still returned.
        [&] { QVERIFY(!writeCodedFile(path, plainText)); }();
        return path;
    }

  private Q_SLOTS:
    // Qt Test calls this after each test and each data row, failed ones too. A test that moved
    // into its own QTemporaryDir has deleted that folder by then, so the next one would otherwise
    // start in a folder that is gone.
    void cleanup() { QDir::setCurrent(previous); }

    // An entry counts only once its CR LF is there. Text behind the last CR LF is dropped:
    // "кот|cat\r\nпёс|dog" gives one entry, and a text without CR LF gives none. The bar plays no
    // part in the splitting.
    void entriesOfAPlainText_data()
    {
        QTest::addColumn<QString>("plainText");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("two entries")
            << QStringLiteral("кот|cat\r\nпёс|dog\r\n")
            << QStringList{QStringLiteral("кот|cat"), QStringLiteral("пёс|dog")};
        QTest::newRow("no final line end")
            << QStringLiteral("кот|cat\r\nпёс|dog") << QStringList{QStringLiteral("кот|cat")};
        QTest::newRow("two empty entries")
            << QStringLiteral("\r\n\r\n") << QStringList{QString(), QString()};
        QTest::newRow("no bar") << QStringLiteral("просто строка\r\n")
                                << QStringList{QStringLiteral("просто строка")};
        QTest::newRow("lone LF stays inside")
            << QStringLiteral("a\nb|c\r\n") << QStringList{QStringLiteral("a\nb|c")};
        QTest::newRow("lone CR stays inside")
            << QStringLiteral("a\rb|c\r\n") << QStringList{QStringLiteral("a\rb|c")};
        QTest::newRow("empty text") << QString() << QStringList{};
        QTest::newRow("no line end at all") << QStringLiteral("кот|cat") << QStringList{};
    }
    void entriesOfAPlainText()
    {
        QFETCH(QString, plainText);
        QFETCH(QStringList, entries);
        WordList words;
        QVERIFY(!Decoder(dictionaryWith(plainText), words));
        // Compared before the loop, which indexes the word list by the expected number of entries.
        QCOMPARE(words.count(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            QCOMPARE(words.entry(i), entries[i]);
        // Built from the entries and not from plainText, because an unfinished last line is
        // missing from the word list's text.
        QString text;
        for (const QString& entry : entries)
            text += entry + QStringLiteral("\r\n");
        QCOMPARE(words.text(), text);
    }

    // Line ends are found a block of bytes at a time: a CR LF at any place in
    // a block, or split across two, ends an entry; a lone CR or LF there
    // does not. Compared with splitting the text the plain way.
    void entriesAtEveryPlaceInABlock()
    {
        // Each step moves the line ends on by a few bytes; by length 34 they have passed the edges
        // of blocks of 16 and of 32 bytes.
        for (int length = 0; length <= 34; ++length) {
            QStringList entries;
            // Entry 2 ends in a lone CR, so the text has CR CR LF there: the first CR belongs to
            // the entry, the second begins the line end. With length 0 the four entries are "",
            // "я", "яя\r" and "яяя".
            for (int i = 0; i < 4; ++i)
                entries << QString(length + i, QChar(u'я')) +
                               (i == 2 ? QStringLiteral("\r") : QString());
            // The lone LF comes right behind the CR LF of the entry before, and has to stay as
            // this entry's first character.
            entries << QStringLiteral("\n") + QString(length, QChar(u'b'));
            // join puts CR LF between the entries only; the one added here finishes the fifth.
            const QString text = entries.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            WordList words;
            // With one entry already in the list, the new ones start at position 1, which is why
            // the loop below compares entry(i + 1).
            words.append(QStringLiteral("first"));
            // The bytes are Windows-1251, one for each character, so lengths in characters are
            // also distances in bytes.
            words.appendEntries(cp1251::encode(text));
            QCOMPARE(words.count(), entries.size() + 1);
            for (qsizetype i = 0; i < entries.size(); ++i)
                QCOMPARE(words.entry(i + 1), entries[i]);
            QCOMPARE(words.text(), QStringLiteral("first\r\n") + text);
        }
    }

    // Decoding neither clears the list nor drops duplicates: the same file read twice leaves two
    // equal entries.
    void decoderAppends()
    {
        WordList words;
        const QString path = dictionaryWith(QStringLiteral("кот|cat\r\n"));
        QVERIFY(!Decoder(path, words));
        QVERIFY(!Decoder(path, words));
        QCOMPARE(words.count(), 2);
        QCOMPARE(words.text(), QStringLiteral("кот|cat\r\nкот|cat\r\n"));
        words.append(QStringLiteral("ёж|hedgehog"));
        QCOMPARE(words.entry(2), QStringLiteral("ёж|hedgehog"));
        words.clear();
        QCOMPARE(words.count(), 0);
        QCOMPARE(words.text(), QString());
    }

    void garbageLoadsByTheFormatsRules_data()
    {
        QTest::addColumn<QByteArray>("fileBytes");
        // The fixed seed gives the same noise on each run, so a failure can be repeated.
        QRandomGenerator random(2024);
        // The bytes may start uninitialized because the loop below sets each one before the array
        // is used.
        QByteArray noise(200'000, Qt::Uninitialized);
        for (char& byte : noise)
            byte = char(random.bounded(256));
        QTest::newRow("binary noise") << noise;
        QTest::newRow("empty file") << QByteArray();
        // These bytes skip Coding, so the decoder makes other text of them; the row asks only that
        // they load and that the lengths agree.
        QTest::newRow("plain text, not coded") << QByteArray("кот|cat\r\nпёс|dog\r\n");
        QTest::newRow("coded, without any CR LF") << Coding(QByteArray(100'000, 'a'));
        // The entry takes 12 bytes, 5 + 1 + 4 and the CR LF, so the text is 52.8 million bytes
        // long.
        QTest::newRow("50 MB of entries")
            << Coding(cp1251::encode(QStringLiteral("слово|word\r\n")).repeated(4'400'000));
    }
    void garbageLoadsByTheFormatsRules()
    {
        QFETCH(QByteArray, fileBytes);
        const QString path = dir.filePath(QStringLiteral("garbage.txt"));
        QFile file(path);
        // Written directly, since writeCodedFile would code the bytes first.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileBytes);
        // Closing flushes the buffered bytes; Decoder opens the file by its path and must find
        // them there.
        file.close();
        WordList words;
        QVERIFY(!Decoder(path, words));
        // Whatever the bytes, the word list's text is its entries joined by CR LF.
        qsizetype length = 0;
        // Each entry adds its characters and 2 for its CR LF, the last one included. An empty file
        // gives 0 on both sides.
        for (qsizetype i = 0; i < words.count(); ++i)
            length += words.entry(i).size() + 2;
        QCOMPARE(words.text().size(), length);
    }

    void unreadableDictionaryIsAnError()
    {
        WordList words;
        const auto failure = Decoder(dir.filePath(QStringLiteral("missing.txt")), words);
        // Ends the test if there is no failure, as the next line dereferences it.
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("File not found"));
    }

    // Main stands for the main dictionary with or without the user's, so the first two rows differ
    // only in their entries. With both files there, the main dictionary's entries come first.
    void startUpFindsTheDictionaries_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("user");
        QTest::addColumn<int>("found");
        QTest::addColumn<QStringList>("entries");
        const QString mainEntry = QStringLiteral("кот|cat");
        const QString userEntry = QStringLiteral("ёж|hedgehog");
        QTest::newRow("both") << true << true << int(DictionariesFound::Main)
                              << QStringList{mainEntry, userEntry};
        QTest::newRow("main only")
            << true << false << int(DictionariesFound::Main) << QStringList{mainEntry};
        QTest::newRow("user only")
            << false << true << int(DictionariesFound::UserOnly) << QStringList{userEntry};
        QTest::newRow("none") << false << false << int(DictionariesFound::None) << QStringList{};
    }
    void startUpFindsTheDictionaries()
    {
        QFETCH(bool, main);
        QFETCH(bool, user);
        QFETCH(int, found);
        QFETCH(QStringList, entries);
        QTemporaryDir current;
        QDir::setCurrent(current.path());
        // Made for the row "none" too, where the folder is there but empty.
        QDir().mkdir(paths::DictionaryFolderName);
        if (main)
            QVERIFY(!writeCodedFile(paths::MainDictionary, QStringLiteral("кот|cat\r\n")));
        if (user)
            QVERIFY(!writeCodedFile(paths::UserDictionary, QStringLiteral("ёж|hedgehog\r\n")));
        QCOMPARE(int(findDictionaries()), found);
        WordList words;
        // A missing dictionary is no failure here, unlike a direct call of Decoder: the row "none"
        // succeeds with no entries.
        QVERIFY(!loadDictionaries(words));
        QCOMPARE(words.count(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            QCOMPARE(words.entry(i), entries[i]);

        // Read ahead on a worker thread: the same words, after those the list held.
        WordList readAhead;
        readAhead.append(QStringLiteral("пёс|dog"));
        QVERIFY(!DictionaryPreload().take(readAhead));
        QCOMPARE(readAhead.text(), QStringLiteral("пёс|dog\r\n") + words.text());
    }

    // The folder must follow the argument and not the current folder; two separate temporary
    // folders tell these apart.
    void dictionaryFolderIsMadeInTheProgramFolder()
    {
        QTemporaryDir program;
        QTemporaryDir current;
        QDir::setCurrent(current.path());
        ensureDictionaryFolder(program.path() + QLatin1Char('/'));
        QVERIFY(QDir(program.filePath(paths::DictionaryFolderName)).exists());
        QVERIFY(!QDir(current.filePath(paths::DictionaryFolderName)).exists());
    }

    // The start-up read says how many entries came from main.txt.
    void theMainDictionarysShareOfTheWordList_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("user");
        QTest::addColumn<int>("mainEntries");
        // The main dictionary gets two entries and the user's one, so a count of the whole list,
        // 3, would not pass for 2.
        QTest::newRow("both") << true << true << 2;
        QTest::newRow("the main dictionary alone") << true << false << 2;
        QTest::newRow("the user dictionary alone") << false << true << 0;
    }
    void theMainDictionarysShareOfTheWordList()
    {
        QFETCH(bool, main);
        QFETCH(bool, user);
        QFETCH(int, mainEntries);
        DictionaryFolder folder;
        if (main)
            QVERIFY(
                !writeCodedFile(paths::MainDictionary, QStringLiteral("кот|cat\r\nпёс|dog\r\n")));
        if (user)
            QVERIFY(!writeCodedFile(paths::UserDictionary, QStringLiteral("сова|owl\r\n")));
        WordList words;
        // No real count is -1, so a call that leaves the variable alone fails even in the row that
        // expects 0.
        qsizetype counted = -1;
        QVERIFY(!loadDictionaries(words, &counted));
        QCOMPARE(counted, qsizetype(mainEntries));
        DictionaryPreload preload;
        WordList preloaded;
        // Reset, or the value left by loadDictionaries would pass for one written by take.
        counted = -1;
        QVERIFY(!preload.take(preloaded, &counted));
        QCOMPARE(counted, qsizetype(mainEntries));
    }

    // The start-up waits only for the files' read: what it failed at comes
    // before the words, which are decoded later, as far as the read went.
    void thePreloadsReadComesBeforeItsWords_data()
    {
        QTest::addColumn<QString>("unreadable"); // empty: both read
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("mainEntries");
        const QStringList both{QStringLiteral("кот|cat"), QStringLiteral("сова|owl")};
        QTest::newRow("both read") << QString() << both << 1;
        // The user dictionary can be read in this row, yet none of its words are expected: the
        // read stops at the first failure.
        QTest::newRow("the main dictionary unreadable")
            << paths::MainDictionary << QStringList() << 0;
        QTest::newRow("the user dictionary unreadable")
            << paths::UserDictionary << QStringList{QStringLiteral("кот|cat")} << 1;
    }
    void thePreloadsReadComesBeforeItsWords()
    {
        QFETCH(QString, unreadable);
        QFETCH(QStringList, words);
        QFETCH(int, mainEntries);
        DictionaryFolder folder;
        QVERIFY(!writeCodedFile(paths::MainDictionary, QStringLiteral("кот|cat\r\n")));
        QVERIFY(!writeCodedFile(paths::UserDictionary, QStringLiteral("сова|owl\r\n")));
        if (!unreadable.isEmpty()) {
            QFile::setPermissions(unreadable, {});
            // Opening the file shows whether the permissions took effect; if it still opens, the
            // row has no failed read to test.
            if (QFile(unreadable).open(QIODevice::ReadOnly))
                QSKIP("root reads any file; the unprivileged run covers this");
        }
        DictionaryPreload preload;
        // A value here is a failure, so there must be one exactly when the row names an unreadable
        // file.
        QCOMPARE(preload.waitForRead().has_value(), !unreadable.isEmpty());
        preload.decodeNow();
        WordList taken;
        qsizetype counted = -1;
        // take reports the failure again and still hands over the words and the count from before
        // it.
        QCOMPARE(preload.take(taken, &counted).has_value(), !unreadable.isEmpty());
        QCOMPARE(test::entriesOf(taken), words);
        QCOMPARE(counted, qsizetype(mainEntries));
    }

    // A start that ends before the words were taken ends at once: the words
    // are never decoded.
    void aPreloadNeverTakenEnds()
    {
        DictionaryFolder folder;
        QVERIFY(!writeCodedFile(paths::MainDictionary, QStringLiteral("кот|cat\r\n")));
        // Goes out of scope with neither decodeNow nor take called, so its destructor has to cope
        // with words still waiting.
        DictionaryPreload preload;
        QCOMPARE(preload.waitForRead(), std::nullopt);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include below is
// needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
