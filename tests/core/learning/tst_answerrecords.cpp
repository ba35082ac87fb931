// What is kept of every counted answer: the mistakes book, the review file and
// the placement record read and written together, with what they could not
// read or write given back to be reported once, where it arose.

#include "support/tempgamefolder.h"

#include "game/gamelog.h"
#include "game/typedanswer.h"
#include "learning/answerrecords.h"
#include "learning/reviewlog.h"
#include "text/coding.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QDir>
#include <QTest>

using namespace wm;
using namespace wm::test;

namespace {

const QString Anna = QStringLiteral("Anna");
const AskedEntry Fox{QStringLiteral("RU\\EN"), QStringLiteral("fox"), QStringLiteral("лиса")};

// An answer to the fox, right or wrong.
AnsweredQuestion answerToFox(bool right)
{
    return {Fox, right ? Fox.answer : QStringLiteral("кот"), right};
}

// Where a record file should be, a folder: it cannot be read.
void makeUnreadable(const QString& name)
{
    QVERIFY(QDir().mkdir(name));
}

QStringList messagesOf(const Reports& reports)
{
    QStringList messages;
    for (const Error& report : reports)
        messages << report.message;
    return messages;
}

} // namespace

class TestAnswerRecords : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The mistakes book's report comes before the placement record's, then
    // the fitted memory's and the words set aside's; the read goes on past
    // each.
    void whatTheReadsCouldNotUse_data()
    {
        QTest::addColumn<QStringList>("unreadable");
        QTest::addColumn<QStringList>("reported"); // the files named, in order
        QTest::newRow("both sound") << QStringList() << QStringList();
        QTest::newRow("the mistakes book")
            << QStringList{paths::MistakesFile} << QStringList{paths::MistakesFile};
        QTest::newRow("the placement record")
            << QStringList{PlacementFileName} << QStringList{PlacementFileName};
        QTest::newRow("both") << QStringList{PlacementFileName, paths::MistakesFile}
                              << QStringList{paths::MistakesFile, PlacementFileName};
        QTest::newRow("the fitted memory")
            << QStringList{FittedParametersFileName} << QStringList{FittedParametersFileName};
        QTest::newRow("the words set aside")
            << QStringList{SetAsideFileName} << QStringList{SetAsideFileName};
    }
    void whatTheReadsCouldNotUse()
    {
        QFETCH(QStringList, unreadable);
        QFETCH(QStringList, reported);
        TempGameFolder folder;
        for (const QString& name : unreadable)
            makeUnreadable(name);
        AnswerRecords records;
        const QStringList messages = messagesOf(records.loadFor({Anna}, TestMoment));
        QCOMPARE(messages.size(), reported.size());
        for (qsizetype k = 0; k < reported.size(); ++k)
            QVERIFY2(messages[k].contains(u'«' + reported[k] + u'»'), qPrintable(messages[k]));
        // Read once: the players known again read nothing again.
        QCOMPARE(records.loadFor({Anna}, TestMoment), Reports());
        QVERIFY(records.takeReports().isEmpty());
    }

    // The review file's damage waits until its read is taken, then is given
    // once; the answers count all the same.
    void theReviewReadsDamageIsGivenOnce()
    {
        TempGameFolder folder;
        QVERIFY(!writeCodedFile(ReviewsFileName, QStringLiteral("garbage\r\n")));
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, TestMoment).isEmpty());
        records.startReadingReviews(TestMoment);
        QVERIFY(records.memory(TestMoment).countOf(Anna) == 0);
        const Reports reports = records.takeReports();
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.front().message.contains(QStringLiteral("«Reviews.ini»")),
                 qPrintable(reports.front().message));
        records.record(Anna, answerToFox(true), TestMoment);
        QVERIFY(records.memory(TestMoment).find(Anna, Fox));
        QVERIFY(records.takeReports().isEmpty());
    }

    // A file that cannot be written is reported at the first answer only;
    // the answers still count in what the game holds.
    void aWriteThatFailsIsReportedOnce()
    {
        TempGameFolder folder;
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, TestMoment).isEmpty());
        QVERIFY(records.memory(TestMoment).countOf(Anna) == 0);
        makeUnreadable(ReviewsFileName);
        records.record(Anna, answerToFox(false), TestMoment);
        QCOMPARE(records.takeReports().size(), 1);
        records.record(Anna, answerToFox(true), TestMoment.addSecs(5));
        records.flushMistakesBook();
        QVERIFY(records.takeReports().isEmpty());
        QCOMPARE(records.memory(TestMoment).find(Anna, Fox)->reviews, 2);
        QCOMPARE(records.mistakesBook().entriesOf(Anna).size(), 1);
    }

    // A review file the program did not write is reported and never written,
    // not even by a player's delete; the answers count all the same.
    void aForeignReviewFileIsNeverWritten()
    {
        TempGameFolder folder;
        const QByteArray foreign = "[Settings]\r\nSound=1\r\n";
        QVERIFY(!writeWholeFile(ReviewsFileName, Coding(foreign)));
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, TestMoment).isEmpty());
        records.memory(TestMoment);
        const Reports reports = records.takeReports();
        QVERIFY(reports.size() == 1 &&
                reports.front().message.contains(QStringLiteral("не похож на файл ответов")));
        records.record(Anna, answerToFox(true), TestMoment);
        QVERIFY(records.takeReports().isEmpty());
        QVERIFY(records.memory(TestMoment).find(Anna, Fox));
        QCOMPARE(records.changePlayer({Anna, std::nullopt},
                                      codedFile(paths::PlayersFile, QString()), TestMoment),
                 std::nullopt);
        QFile file(ReviewsFileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(Coding(file.readAll()), foreign);
    }

    // The review counts though its line could not be written.
    void failedAppendStillCounts()
    {
        TempGameFolder folder;
        AnswerRecords records;
        QCOMPARE(records.loadFor({Anna}, TestMoment), Reports());
        records.memory(TestMoment);
        // A folder where the file should be: the write fails.
        QVERIFY(QDir().mkpath(ReviewsFileName));
        records.record(Anna, answerToFox(true), TestMoment);
        QVERIFY(!records.takeReports().isEmpty());
        QVERIFY(records.memory(TestMoment).find(Anna, Fox));
    }

    // Before the players are known nothing is recorded: the files would
    // not know whose answers they hold.
    void nothingIsKeptBeforeThePlayersAreKnown()
    {
        TempGameFolder folder;
        AnswerRecords records;
        records.record(Anna, answerToFox(false), TestMoment);
        records.flushMistakesBook();
        QVERIFY(!QFile::exists(ReviewsFileName));
        QVERIFY(!QFile::exists(paths::MistakesFile));
        QVERIFY(records.takeReports().isEmpty());
    }

    // What the review file keeps of a typed answer: its grade, and the text
    // only when Windows-1251 can hold it.
    void reviewOfATypedAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("kept");
        auto row = [](const char* name, const QString& typed, fsrs::Grade grade,
                      const QString& kept) { QTest::newRow(name) << typed << int(grade) << kept; };
        row("exact is Good", "лиса", fsrs::Grade::Good, "лиса");
        row("typo is Hard", "лсиа", fsrs::Grade::Hard, "лсиа");
        row("wrong is Again", "кот", fsrs::Grade::Again, "кот");
        row("empty is Again", "", fsrs::Grade::Again, "");
        row("text the file cannot hold is not kept", "лиса✓", fsrs::Grade::Again, "");
    }
    void reviewOfATypedAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(int, grade);
        QFETCH(QString, kept);
        TempGameFolder folder;
        const AskedEntry asked{QStringLiteral("RU\\EN"), QStringLiteral("fox"),
                               QStringLiteral("лиса")};
        Reports reports;
        {
            AnswerRecords records;
            reports = records.loadFor({Anna}, TestMoment);
            records.startReadingReviews(TestMoment);
            GameLog log;
            records.record(Anna,
                           log.recordTyped(asked, typed::judgeTypedAnswer(typed, asked.answer)),
                           TestMoment);
            reports += records.takeReports();
        }
        const auto text = readCodedFile(ReviewsFileName);
        QVERIFY(text);
        const QStringList fields = text->trimmed().split(u'|');
        QCOMPARE(fields.size(), 9);
        QCOMPARE(fields[8], QStringLiteral("t"));
        QCOMPARE(fields[5], kept);
        QCOMPARE(fields[6].toInt(), grade);
        QVERIFY(reports.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAnswerRecords)
#include "tst_answerrecords.moc"
