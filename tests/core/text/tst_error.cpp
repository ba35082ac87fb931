// The error values of file access and the text of the standard error report.

#include "text/error.h"

#include <QTest>

using namespace wm;

// Checks the message ioError gives for an error code and the full stop standardReportText puts
// after a message. Both are table tests: a _data slot lists the rows, and the slot it is named
// after runs once for each.
class TestError : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void ioErrorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("2") << 2 << QStringLiteral("File not found");
        QTest::newRow("3") << 3 << QStringLiteral("Invalid filename");
        QTest::newRow("4") << 4 << QStringLiteral("Too many open files");
        QTest::newRow("5") << 5 << QStringLiteral("File access denied");
        QTest::newRow("100") << 100 << QStringLiteral("Read beyond end of file");
        QTest::newRow("101") << 101 << QStringLiteral("Disk full");
        QTest::newRow("106") << 106 << QStringLiteral("Invalid numeric input");
        // Code 32 stands for the codes without a text of their own: the number itself goes into a
        // general message.
        QTest::newRow("other") << 32 << QStringLiteral("I/O error 32");
    }
    void ioErrorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(ioError(code).message, text);
    }

    void reportAddsAFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("report");
        QTest::newRow("letter") << QStringLiteral("Disk full") << QStringLiteral("Disk full.");
        QTest::newRow("quote") << QStringLiteral("'x' is not a valid time")
                               << QStringLiteral("'x' is not a valid time.");
        QTest::newRow("digit") << QStringLiteral("I/O error 32") << QStringLiteral("I/O error 32.");
        // A message that already ends in a full stop or an exclamation mark is left alone, so none
        // ends in two marks.
        QTest::newRow("full stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
        QTest::newRow("bang") << QStringLiteral("Stop!") << QStringLiteral("Stop!");
        // Nothing in, nothing out: an empty message must not become a lone full stop.
        QTest::newRow("empty") << QString() << QString();
    }
    void reportAddsAFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, report);
        QCOMPARE(standardReportText(message), report);
    }
};

QTEST_GUILESS_MAIN(TestError)
#include "tst_error.moc"
