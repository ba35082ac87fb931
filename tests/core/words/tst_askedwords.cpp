// What the games ask: the list drawn from (the user dictionary alone, the
// main dictionary's entries left out), the file of entries left out, and a
// main entry corrected.

#include "support/dictionaryfolder.h"
#include "support/wordlists.h"
#include "text/cp1251.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/askedwords.h"
#include "words/dictionary.h"
#include "words/userdictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;
using namespace wm::test;

// Checks which entries the games draw from and how the entries left out are kept. wordsToAsk works
// on a list in memory that holds the main dictionary's entries first and the user's after them;
// skipEntry, unskipEntry and correctMainEntry change files. The last test joins the two sides: it
// corrects an entry on disk, loads the dictionaries and checks the list that comes out.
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
        // An entry left out may since have gone from the dictionaries; it then matches nothing and
        // the list stays whole.
        QTest::newRow("a left-out entry no dictionary has any more")
            << QStringList{QStringLiteral("ёж|hedgehog")} << false << all;
        // Leaving out touches main entries only, so the user's own "пёс|dog" is still asked.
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
        // The 2 is the number of main entries at the front of the list. The two "пёс|dog" have the
        // same text, so only this border tells them apart.
        QCOMPARE(entriesOf(wm::wordsToAsk(all, 2, wordList(skipped), userOnly)), asked);
    }

    // Entries left out are appended, asked again by a rewrite without them,
    // and a torn last line of the file is no entry.
    void leavingEntriesOut()
    {
        // Held in a variable for the whole test; as a temporary it would be gone before the first
        // file call.
        DictionaryFolder folder;
        QVERIFY(!skipEntry(QStringLiteral("кот|cat")));
        QVERIFY(!skipEntry(QStringLiteral("пёс|dog")));
        QCOMPARE(plainFile(paths::SkippedEntries), QStringLiteral("кот|cat\r\nпёс|dog\r\n"));
        QVERIFY(!unskipEntry(QStringLiteral("кот|cat")));
        QCOMPARE(plainFile(paths::SkippedEntries), QStringLiteral("пёс|dog\r\n"));

        // With no line end, this stands for an append broken off halfway: reading must drop it and
        // keep the whole lines before it.
        QVERIFY(!appendCodedPiece(paths::SkippedEntries, QStringLiteral("ёж|hed")));
        const auto skipped = readSkippedEntries();
        QVERIFY(skipped);
        QCOMPARE(entriesOf(*skipped), QStringList{QStringLiteral("пёс|dog")});
    }

    void correctingAMainEntry()
    {
        DictionaryFolder folder;
        QVERIFY(!writeCodedFile(paths::MainDictionary, QStringLiteral("утверждение|yes\r\n")));
        QVERIFY(!writeCodedFile(paths::UserDictionary, QStringLiteral("сова|owl\r\n")));
        QVERIFY(!correctMainEntry(QStringLiteral("утверждение|yes"),
                                  {QStringLiteral("да"), QStringLiteral("yes")}));
        // A correction touches two files: the new pair goes to the end of the user dictionary, and
        // the old one is listed as left out. The main dictionary itself stays as it was.
        QCOMPARE(plainFile(paths::UserDictionary), QStringLiteral("сова|owl\r\nда|yes\r\n"));
        QCOMPARE(plainFile(paths::SkippedEntries), QStringLiteral("утверждение|yes\r\n"));
        QCOMPARE(plainFile(paths::MainDictionary), QStringLiteral("утверждение|yes\r\n"));

        WordList words;
        // Receives the number of main entries loaded, which wordsToAsk needs as the border between
        // the two dictionaries.
        qsizetype mainEntries = 0;
        QVERIFY(!loadDictionaries(words, &mainEntries));
        // Loaded are "утверждение|yes" from the main dictionary, then "сова|owl" and "да|yes" from
        // the user's. The border is 1, and the one main entry is left out, so the two others
        // remain. The parentheses round the expected list keep its comma from splitting the
        // macro's arguments.
        QCOMPARE(entriesOf(wm::wordsToAsk(words, mainEntries, *readSkippedEntries(), false)),
                 (QStringList{QStringLiteral("сова|owl"), QStringLiteral("да|yes")}));
    }
};

QTEST_GUILESS_MAIN(TestAskedWords)
#include "tst_askedwords.moc"
