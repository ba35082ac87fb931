// The record of who has been offered the placement round: read as far as it
// is sound, following a player's rename or delete, never written over when
// it could not be read.

#include "game/quiz.h"
#include "learning/placementrecord.h"
#include "support/codedfiles.h"
#include "text/coding.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;
using wm::test::plainFileOf;
using wm::test::writeFile;

namespace {

const QString Anna = QStringLiteral("Анна");
const QString Boris = QStringLiteral("Boris");
const AskedEntry Cat{QStringLiteral("EN\\RU"), QStringLiteral("кот"), QStringLiteral("cat")};
const AskedEntry Dog{QStringLiteral("RU\\EN"), QStringLiteral("dog"), QStringLiteral("пёс")};

} // namespace

class TestPlacementRecord : public QObject {
    Q_OBJECT
  private slots:
    void placementRecordReadsWhatIsSound_data();
    void placementRecordReadsWhatIsSound();
    void placementChangeKeepsEveryLineItDoesNotOwn_data();
    void placementChangeKeepsEveryLineItDoesNotOwn();
    void placementRecordFollowsThePlayer();
    void unreadablePlacementRecordIsNeverWritten();

  private:
    QTemporaryDir m_dir;
    QString pathOf(const QString& name) const { return m_dir.filePath(name); }
};

void TestPlacementRecord::placementRecordReadsWhatIsSound_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("player"); // offered EN\RU; Boris is offered RU\EN
    const QByteArray both = cp1251::encode(QStringLiteral("Анна|EN\\RU\r\nBoris|RU\\EN\r\n"));
    QTest::newRow("written") << both << Anna;
    QTest::newRow("LF only, twice, no last line end")
        << cp1251::encode(QStringLiteral("Анна|EN\\RU\nBoris|RU\\EN\nАнна|EN\\RU")) << Anna;
    QTest::newRow("damaged lines left out")
        << cp1251::encode(QStringLiteral("Анна|EN\\RU\r\n|EN\\RU\r\nBoris\r\nBoris|de\r\n"
                                         "Bo%ris|EN\\RU\r\nBoris|RU\\EN\r\nBoris|EN\\"))
        << Anna;
    QTest::newRow("a name written escaped")
        << QByteArray("A%007Cnn|EN\\RU\r\nBoris|RU\\EN\r\n") << QStringLiteral("A|nn");
}

// What is read is offered; the text is kept as it stands, damage and all.
void TestPlacementRecord::placementRecordReadsWhatIsSound()
{
    QFETCH(QByteArray, plain);
    QFETCH(QString, player);
    const QString path = pathOf(QStringLiteral("Placement.ini"));
    writeFile(path, plain);
    PlacementRecord record(path);
    QCOMPARE(record.load(), std::nullopt);
    QVERIFY(record.offered(player, Cat.direction));
    QVERIFY(record.offered(Boris, Dog.direction));
    QVERIFY(!record.offered(Boris, Cat.direction));
    QVERIFY(!record.offered(player, Dog.direction));
    QCOMPARE(cp1251::encode(record.text()), plain);
}

void TestPlacementRecord::placementChangeKeepsEveryLineItDoesNotOwn_data()
{
    QTest::addColumn<QString>("newName"); // none: Anna is deleted
    QTest::addColumn<QString>("after");
    // Lines of a name that is no player's, damaged ones, one of Anna's with
    // LF only and a last line without its line end.
    const QString before = QStringLiteral("Анна|EN\\RU\r\nВера|EN\\RU\r\nBoris|de\r\n"
                                          "Анна|RU\\EN\ngarbage\r\nBoris|RU\\EN");
    QTest::newRow("rename") << QStringLiteral("Аня")
                            << QStringLiteral("Аня|EN\\RU\r\nВера|EN\\RU\r\nBoris|de\r\n"
                                              "Аня|RU\\EN\ngarbage\r\nBoris|RU\\EN");
    QTest::newRow("rename onto a name offered it: the lines join")
        << QStringLiteral("Вера")
        << QStringLiteral("Вера|EN\\RU\r\nBoris|de\r\nВера|RU\\EN\ngarbage\r\nBoris|RU\\EN");
    QTest::newRow("delete") << QString()
                            << QStringLiteral("Вера|EN\\RU\r\nBoris|de\r\ngarbage\r\nBoris|RU\\EN");
}

void TestPlacementRecord::placementChangeKeepsEveryLineItDoesNotOwn()
{
    QFETCH(QString, newName);
    QFETCH(QString, after);
    const QString before = QStringLiteral("Анна|EN\\RU\r\nВера|EN\\RU\r\nBoris|de\r\n"
                                          "Анна|RU\\EN\ngarbage\r\nBoris|RU\\EN");
    const QString path = pathOf(QStringLiteral("Placement kept.ini"));
    writeFile(path, cp1251::encode(before));
    PlacementRecord record(path);
    QCOMPARE(record.load(), std::nullopt);
    const Failure failure =
        newName.isEmpty() ? record.deletePlayer(Anna) : record.renamePlayer(Anna, newName);
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(plainFileOf(path), cp1251::encode(after));
    QCOMPARE(record.offered(newName, Dog.direction), !newName.isEmpty());
    QVERIFY(!record.offered(Anna, Cat.direction));
    // A line added later is a line of its own after the one cut short.
    QCOMPARE(record.markOffered(Boris, Cat.direction), std::nullopt);
    QCOMPARE(plainFileOf(path), cp1251::encode(after + QStringLiteral("\r\nBoris|EN\\RU\r\n")));
}

void TestPlacementRecord::placementRecordFollowsThePlayer()
{
    const QString path = pathOf(QStringLiteral("Placement follows.ini"));
    PlacementRecord record(path);
    QCOMPARE(record.load(), std::nullopt); // missing: nobody offered it
    QVERIFY(!record.offered(Anna, Cat.direction));
    QCOMPARE(record.markOffered(Anna, Cat.direction), std::nullopt);
    QCOMPARE(record.markOffered(QStringLiteral("A|b"), Dog.direction), std::nullopt);
    QCOMPARE(record.markOffered(Boris, Cat.direction), std::nullopt);
    QCOMPARE(plainFileOf(path),
             cp1251::encode(QStringLiteral("Анна|EN\\RU\r\nA%007Cb|RU\\EN\r\nBoris|EN\\RU\r\n")));
    // Renamed onto a name offered it already: the two lines join.
    QCOMPARE(record.renamePlayer(Boris, Anna), std::nullopt);
    QCOMPARE(record.deletePlayer(QStringLiteral("A|b")), std::nullopt);
    PlacementRecord again(path);
    QCOMPARE(again.load(), std::nullopt);
    QCOMPARE(again.text(), QStringLiteral("Анна|EN\\RU\r\n"));
    QVERIFY(again.offered(Anna, Cat.direction));
    QVERIFY(!again.offered(Anna, Dog.direction));
}

void TestPlacementRecord::unreadablePlacementRecordIsNeverWritten()
{
    // A folder where the file should be: it cannot be read, and the record
    // is kept in memory only.
    const QString path = pathOf(QStringLiteral("Placement folder.ini"));
    QVERIFY(QDir().mkpath(path));
    PlacementRecord record(path);
    const auto report = record.load();
    QVERIFY(report);
    QVERIFY(report->message.startsWith(
        QStringLiteral("Не удалось прочитать файл «Placement folder.ini»")));
    QCOMPARE(record.markOffered(Anna, Cat.direction), std::nullopt);
    QVERIFY(record.offered(Anna, Cat.direction));
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(TestPlacementRecord)
#include "tst_placementrecord.moc"
