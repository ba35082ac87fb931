// The word tables shown beside English words: the tables' file read or
// refused.

#include "words/transcription.h"
#include "words/usageexamples.h"
#include "words/wordtable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;

// Checks the reader of tab-separated word tables against good and broken files. Each data row is
// written as raw bytes to a temporary file and read back: a good file must give the expected
// number of words, a bad one an error that names the path and the bad line. Two further tests
// cover a missing file and a table written by wordTableText.
class TestWordTables : public QObject {
    Q_OBJECT

  private slots:
    void readWordTable_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("badLine"); // 0: read whole
        QTest::addColumn<int>("words");
        const QByteArray heading = "Wordmill transcriptions 1\n";
        QTest::newRow("word with a blank") << heading + "cat\tkæt\nlook after\tlʊk\n" << 3 << 0;
        QTest::newRow("well formed") << heading + "cat\tk\xC3\xA6t\ndog\tdɔɡ\n" << 0 << 2;
        // chopped(1) takes the heading's own LF off so that CR LF can end it.
        QTest::newRow("CR LF, no last line end")
            << heading.chopped(1) + "\r\ncat\tkæt\r\ndog\tdɔɡ" << 0 << 2;
        QTest::newRow("heading only") << heading << 0 << 0;
        QTest::newRow("empty file") << QByteArray() << 1 << 0;
        QTest::newRow("another table")
            << QByteArray("Wordmill examples 1\ncat\tthe cat\n") << 1 << 0;
        QTest::newRow("no tab") << heading + "cat\tkæt\ndog dɔɡ\n" << 3 << 0;
        QTest::newRow("two tabs") << heading + "cat\tkæt\tx\n" << 2 << 0;
        QTest::newRow("upper-case word") << heading + "Cat\tkæt\n" << 2 << 0;
        QTest::newRow("broken UTF-8") << heading + "cat\tkæt\ndog\td\xC3\n" << 3 << 0;
        QTest::newRow("blank line inside") << heading + "cat\tkæt\n\ndog\tdɔɡ\n" << 3 << 0;
        // The length is given because the bytes start with NUL: without it QByteArray would stop
        // there and hold nothing, repeating the empty-file row.
        QTest::newRow("binary junk") << QByteArray("\x00\x01\x02\xFF", 4) << 1 << 0;
    }
    void readWordTable()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, badLine);
        QFETCH(int, words);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("transcriptions.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const auto table = wm::readWordTable(path, TranscriptionsHeading);
        QCOMPARE(bool(table), badLine == 0);
        if (table) {
            QCOMPARE(table->size(), words);
            return;
        }
        QVERIFY2(table.error().message.contains(path), qPrintable(table.error().message));
        QVERIFY2(table.error().message.contains(QStringLiteral("(строка %1)").arg(badLine)),
                 qPrintable(table.error().message));
    }

    void missingTableIsEmpty()
    {
        QTemporaryDir dir;
        const auto table =
            wm::readWordTable(dir.filePath(QStringLiteral("none.txt")), ExamplesHeading);
        QVERIFY(table);
        QVERIFY(table->isEmpty());
    }

    void tableWrittenReadsBack()
    {
        const WordTable written{{"cat", "the cat sat"}, {"dog", "a dog's life"}};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("examples.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(wordTableText(written, ExamplesHeading));
        file.close();
        const auto read = wm::readWordTable(path, ExamplesHeading);
        QVERIFY(read);
        QCOMPARE(*read, written);
        // The lookup finds dog from Dog with blanks around it, so neither the case nor the outer
        // blanks of the asked word matter.
        QCOMPARE(UsageExamples(*read).of(QStringLiteral(" Dog ")), QStringLiteral("a dog's life"));
    }
};

QTEST_GUILESS_MAIN(TestWordTables)
#include "tst_wordtable.moc"
