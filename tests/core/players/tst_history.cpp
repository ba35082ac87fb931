// A player's history: the chart's data and the CSV export.

#include "players/history.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;
using namespace wm::history;

namespace {

// The players text of one player whose five lists hold these values.
QString playerText(const QString& name, const QList<QStringList>& games)
{
    // Turns games into columns: one list each for date, right answers, wrong answers, score and
    // game time. Each value is followed by a bar, so two games with 12 and 7 right answers give
    // "12|7|".
    QStringList lists(5);
    for (const QStringList& game : games) {
        // A game may hold five values at most, one for each list. A shorter one would let the
        // values of later games slip into its place.
        for (qsizetype k = 0; k < game.size(); ++k)
            lists[k] += game[k] + u'|';
    }
    // All values go in with a single arg() call, so a percent sign with a digit inside a name is
    // not replaced in turn. Texts of several players can be joined end to end.
    return QStringLiteral(
               "$/$/$/$/"
               "$%1$\\$\\$\\$\\$\r\nDate:=%2\r\nYes:=%3\r\nNo:=%4\r\nОчки:=%5\r\nGameTime:=%6\r\n")
        .arg(name, lists[0], lists[1], lists[2], lists[3], lists[4]);
}

// A moment in December 2024, at midnight unless a time is given. Date-times compare as instants,
// so the expected values count the stored times as UTC.
QDateTime at(int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, 12, day), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

Q_DECLARE_METATYPE(ChartPoint)

class TestHistory : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void chart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<ChartPoint>>("games");
        QTest::addColumn<QList<int>>("skipped");
        // Rows count from 0. Row 2 has no readable date and row 5 no readable score, so both are
        // skipped. Rows 4 and 6 have a bad count of answers and stay, without a share of right
        // answers.
        const QString history =
            playerText("Анна", {
                                   {"14.12.2024 13:27:05", "12", "3", "900", "0:03:00"},
                                   {"10.12.2024 18:00:00", "0", "0", "0", "0:03:00"},
                                   {"garbage", "1", "1", "0", "0:03:00"},
                                   {"15.12.2024", "7", "9", "-200", "0:03:00"},
                                   {"16.12.2024 9:05:07", "x", "2", "-300", "0:03:00"},
                                   {"16.12.2024 9:05:07", "1", "1", "12x", "0:03:00"},
                                   {"16.12.2024 9:05:07", "3", "-1", "100", "0:03:00"},
                                   {"16.12.2024 9:05:07", "3", "1", "200", "0:03:00"},
                               });
        // Each point holds row, time, score and share of right answers: 12 right and 3 wrong give
        // 12 / 15 = 0.8, while 0 and 0 give none. Row 1 is older than row 0 and comes first; rows
        // 4, 6 and 7 share a time and keep their order. The other player in front must not shift
        // the row numbers.
        QTest::newRow("date order, unreadable games skipped")
            << playerText("Boris", {{"01.12.2024", "1", "1", "0", "0:03:00"}}) + history
            << QList<ChartPoint>{{1, at(10, 18), 0, std::nullopt},
                                 {0, at(14, 13, 27, 5), 900, 0.8},
                                 {3, at(15), -200, 7.0 / 16},
                                 {4, at(16, 9, 5, 7), -300, std::nullopt},
                                 {6, at(16, 9, 5, 7), 100, std::nullopt},
                                 {7, at(16, 9, 5, 7), 200, 0.75}}
            << QList<int>{2, 5};
        // The second game has a date and counts but no score, so it is skipped as row 1.
        QTest::newRow("a short last row")
            << QStringLiteral(
                   "$/$/$/$/$Анна$\\$\\$\\$\\$\r\nDate:=01.12.2024|02.12.2024|\r\nYes:=1|2|\r\n"
                   "No:=1|2|\r\nОчки:=100|\r\nGameTime:=0:03:00|0:03:00|\r\n")
            << QList<ChartPoint>{{0, at(1), 100, 0.5}} << QList<int>{1};
        QTest::newRow("no games") << playerText("Анна", {}) << QList<ChartPoint>{} << QList<int>{};
        // An unknown player gives the same empty chart as one without games.
        QTest::newRow("no such player")
            << playerText("Boris", {{"01.12.2024", "1", "1", "0", "0:03:00"}})
            << QList<ChartPoint>{} << QList<int>{};
    }
    void chart()
    {
        QFETCH(QString, text);
        QFETCH(QList<ChartPoint>, games);
        QFETCH(QList<int>, skipped);
        const Chart chart = chartOf(text, "Анна");
        QCOMPARE(chart.games, games);
        QCOMPARE(chart.skippedRows, skipped);
    }

    void csv_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QStringList>>("games");
        QTest::addColumn<QString>("csv");
        const QString header =
            QStringLiteral("Игрок;Дата;Правильно;Неправильно;Очки;Время игры\r\n");
        QTest::newRow("plain values, a negative score stays a number")
            << "Анна"
            << QList<QStringList>{{"14.12.2024 13:27:05", "12", "3", "900", "0:03:00"},
                                  {"15.12.2024", "7", "9", "-200", "0:05:00"}}
            << header + "Анна;14.12.2024 "
                        "13:27:05;12;3;900;0:03:00\r\nАнна;15.12.2024;7;9;-200;0:05:00\r\n";
        // A semicolon or quote puts the cell in quotes, and quotes inside it are doubled.
        QTest::newRow("a name with a semicolon and quotes")
            << "Иванов; \"Ваня\"" << QList<QStringList>{{"01.12.2024", "1", "0", "100", "0:03:00"}}
            << header + "\"Иванов; \"\"Ваня\"\"\";01.12.2024;1;0;100;0:03:00\r\n";
        // The comma is no separator here, so "1,5" stays bare. A cell that is a single quote
        // becomes four.
        QTest::newRow("values with semicolons, quotes and commas")
            << "Анна" << QList<QStringList>{{"14.12.2024; 13:27", "1\"", "\"", "1,5", "'0:03:00"}}
            << header + "Анна;\"14.12.2024; 13:27\";\"1\"\"\";\"\"\"\";1,5;'0:03:00\r\n";
        QTest::newRow("no games") << "Анна" << QList<QStringList>{} << header;
        const QList<QStringList> oneGame{{"01.12.2024", "1", "0", "100", "0:03:00"}};
        const QString gameCells = QStringLiteral(";01.12.2024;1;0;100;0:03:00\r\n");
        // A leading sign of a formula gets an apostrophe in front, and the cell is quoted even
        // when nothing else in it calls for that.
        QTest::newRow("a name a spreadsheet would run: =")
            << "=HYPERLINK(\"http://x\")" << oneGame
            << header + "\"'=HYPERLINK(\"\"http://x\"\")\"" + gameCells;
        QTest::newRow("a name a spreadsheet would run: +")
            << "+1+2" << oneGame << header + "\"'+1+2\"" + gameCells;
        QTest::newRow("a name a spreadsheet would run: -")
            << "-Аня" << oneGame << header + "\"'-Аня\"" + gameCells;
        QTest::newRow("a name a spreadsheet would run: @")
            << "@SUM(A1)" << oneGame << header + "\"'@SUM(A1)\"" + gameCells;
        // The minus alone does not decide: "-200" above is a whole number and stays as it is,
        // while this value is not.
        QTest::newRow("a stored value a spreadsheet would run")
            << "Анна" << QList<QStringList>{{"01.12.2024", "1", "0", "-1+cmd", "0:03:00"}}
            << header + "Анна;01.12.2024;1;0;\"'-1+cmd\";0:03:00\r\n";
        QTest::newRow("a sign inside a name is harmless")
            << "Анна-Мария" << oneGame << header + "Анна-Мария" + gameCells;
    }
    void csv()
    {
        QFETCH(QString, name);
        QFETCH(QList<QStringList>, games);
        QFETCH(QString, csv);
        // Another player's game comes first, so the export must pick rows by name.
        const QString text = playerText("Boris", {{"01.01.2024", "1", "1", "0", "0:03:00"}}) +
                             playerText(name, games);
        QCOMPARE(historyCsv(text, name), csv);
    }

    void csvOfAShortRowKeepsItsColumns()
    {
        const QString text =
            QStringLiteral("$/$/$/$/$Анна$\\$\\$\\$\\$\r\nDate:=01.12.2024|\r\nYes:=1|\r\n"
                           "No:=\r\nОчки:=\r\nGameTime:=\r\n");
        QCOMPARE(historyCsv(text, "Анна").split("\r\n").value(1),
                 QStringLiteral("Анна;01.12.2024;1;;;"));
    }

    void csvFileIsUtf8WithMark()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Анна.csv");
        const QString text =
            playerText("Анна", {{"14.12.2024 13:27:05", "12", "3", "900", "0:03:00"}});
        QVERIFY(!writeHistoryCsv(path, text, "Анна"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with the UTF-8 byte order mark. It is read without text mode, so the
        // line ends are compared byte for byte too.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + historyCsv(text, "Анна").toUtf8());
        // A missing folder is reported as a failure.
        QVERIFY(writeHistoryCsv(folder.filePath("нет такой папки/Анна.csv"), text, "Анна"));
    }

    void csvFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Cyrillic and blanks kept") << "Анна Петровна"
                                                  << "Анна Петровна.csv";
        QTest::newRow("folder separators") << "a/b\\c"
                                           << "a_b_c.csv";
        // Each refused character becomes one underscore, so the name keeps its length before the
        // extension.
        QTest::newRow("what Windows refuses") << "a:b*c?d\"e<f>g"
                                              << "a_b_c_d_e_f_g.csv";
        QTest::newRow("a tab") << "a\tb"
                               << "a_b.csv";
    }
    void csvFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        // Qualified because this slot has the same name and would hide the function.
        QCOMPARE(history::csvFileName(name), fileName);
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
