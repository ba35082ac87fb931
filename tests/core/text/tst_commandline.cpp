// What the command line asks: help, version, the game, or an argument that is
// none of the game's.

#include "text/commandline.h"

#include <QTest>

using namespace wm::commandline;

// Each table row pairs an argument list with the request and the unknown argument expected of it;
// the test hands the list straight to the reading function, so no process is started. Registering
// Request as a metatype lets it be a column of that table, and the macro has to stand outside any
// namespace with the full name.
Q_DECLARE_METATYPE(wm::commandline::Request)

class TestCommandLine : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void read_data()
    {
        // QFETCH finds a column by this name and needs the same type, so change both together.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("unknown");
        QTest::newRow("nothing: the game") << QStringList{} << Request::Play << QString();
        QTest::newRow("--help") << QStringList{"--help"} << Request::Help << QString();
        QTest::newRow("-h") << QStringList{"-h"} << Request::Help << QString();
        QTest::newRow("--version") << QStringList{"--version"} << Request::Version << QString();
        QTest::newRow("the first of help and version wins")
            << QStringList{"--version", "--help"} << Request::Version << QString();
        // Qt's own options are still in the arguments when help is answered.
        QTest::newRow("help after a Qt option")
            << QStringList{"-platform", "offscreen", "--help"} << Request::Help << QString();
        QTest::newRow("an unknown option")
            << QStringList{"--halp"} << Request::Unknown << QStringLiteral("--halp");
        QTest::newRow("a file") << QStringList{"game.wmg"} << Request::Unknown
                                << QStringLiteral("game.wmg");
        QTest::newRow("the first unknown is named")
            << QStringList{"-x", "-y"} << Request::Unknown << QStringLiteral("-x");
        // The argument counts as a whole: "--help=all" is not cut at the equals sign and comes
        // back complete.
        QTest::newRow("an option with a value is not help")
            << QStringList{"--help=all"} << Request::Unknown << QStringLiteral("--help=all");
        // Here unknown is empty just as for Play and Help, so only the request tells that an
        // argument was refused.
        QTest::newRow("an empty argument") << QStringList{""} << Request::Unknown << QString();
    }
    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(QString, unknown);
        // Qualified because inside the class plain read would find this test slot, which takes no
        // arguments.
        const Reading reading = wm::commandline::read(arguments);
        QCOMPARE(reading.request, request);
        QCOMPARE(reading.unknown, unknown);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
