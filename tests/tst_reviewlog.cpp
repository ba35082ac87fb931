// The review file: its lines, read back equal, appended, damaged and foreign
// files, a line cut short, and renaming or deleting a player. Beside it, the
// record of who has been offered the placement round.

#include "coding.h"
#include "cp1251.h"
#include "placementrecord.h"
#include "reviewlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;
using fsrs::Grade;

namespace {

const QString Anna = QStringLiteral("Анна");
const QString Boris = QStringLiteral("Boris");
const QStringList Players{Anna, Boris};
const AskedEntry Cat{QStringLiteral("EN\\RU"), QStringLiteral("кот"), QStringLiteral("cat")};
const AskedEntry Dog{QStringLiteral("RU\\EN"), QStringLiteral("dog"), QStringLiteral("пёс")};
// The one-digit hour is deliberate for the tests: the file writes it without a leading zero, but
// minutes and seconds with one.
const QDateTime Start(QDate(2026, 12, 16), QTime(9, 5, 3));
// Ten days on, 26.12.2026, so that the whole history lies in the past and a line of December 2027
// in the future.
const QDateTime Now = Start.addDays(10);

Review reviewOf(const QString& player, const AskedEntry& asked, Grade grade, const QDateTime& time,
                const QString& answer = QStringLiteral("cat"))
{
    // The answer time is in milliseconds and the same throughout, as the tests that vary it write
    // their own lines or reviews.
    return {time, player, asked, answer, grade, 2140};
}

// A sound history: two players, both directions, a lapse.
QList<Review> history()
{
    // Times only rise, from Start to three days later, as in a file that grows by appending.
    // Boris's first review has an empty answer, which must survive as an empty field.
    return {reviewOf(Anna, Cat, Grade::Good, Start),
            reviewOf(Boris, Dog, Grade::Again, Start.addSecs(5), QString()),
            reviewOf(Anna, Cat, Grade::Again, Start.addDays(2), QStringLiteral("dog")),
            reviewOf(Anna, Dog, Grade::Good, Start.addDays(2).addSecs(7200)),
            reviewOf(Boris, Dog, Grade::Good, Start.addDays(3))};
}

// The yardstick for the reader: the same reviews applied one by one, in order and without a file.
// A memory read from a file must equal this one.
WordMemory memoryOf(const QList<Review>& reviews)
{
    WordMemory memory;
    for (const Review& review : reviews)
        memory.apply(review);
    return memory;
}

// Encoding loses nothing, because reviewLine has already turned characters outside Windows-1251
// into escapes.
QByteArray plainOf(const QList<Review>& reviews)
{
    QString text;
    for (const Review& review : reviews)
        text += reviewLine(review);
    return cp1251::encode(text);
}

ReadReviews readPlain(const QByteArray& plain, const QDateTime& now = Now)
{
    return readReviews(plain, Players, now, ReviewsFileName);
}

// Coding serves both ways: here it turns plain bytes into those of the file, and plainFileOf
// applies it again to get them back. The QFile closes on leaving, so the bytes are written out
// before a test loads the path.
void writeFile(const QString& path, const QByteArray& plain)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Coding(plain));
}

// A file that cannot be opened gives the same empty result as a file without lines. QVERIFY is no
// help here, since its bare return does not fit a function with a result.
QByteArray plainFileOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Coding(file.readAll()) : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(QList<Review>)

class TestReviewLog : public QObject {
    Q_OBJECT
  private slots:
    void lineIsWrittenInItsForm();
    void writtenReadsBackEqual_data();
    void writtenReadsBackEqual();
    void damagedLinesAreLeftOutAndReportedOnce_data();
    void damagedLinesAreLeftOutAndReportedOnce();
    void foreignFileIsNeverWritten();
    void appendCutsOffALineCutShort();
    void appendedFileLoadsAgainEqual();
    void renameAndDeleteRewriteTheFile();
    void failedAppendStillCounts();
    void placementRecordReadsWhatIsSound_data();
    void placementRecordReadsWhatIsSound();
    void placementRecordFollowsThePlayer();
    void unreadablePlacementRecordIsNeverWritten();

  private:
    // One folder serves all the tests and its files stay until the end, so each test takes a file
    // name of its own.
    QTemporaryDir m_dir;
    QString pathOf(const QString& name) const { return m_dir.filePath(name); }
};

void TestReviewLog::lineIsWrittenInItsForm()
{
    QCOMPARE(reviewLine(reviewOf(Anna, Cat, Grade::Good, Start)),
             QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"));
    // Each field takes a different way out. A bar, a percent sign, a control character or a letter
    // outside Windows-1251 becomes % and four hex digits: "|" is %007C, "α" is %03B1. The unknown
    // direction is written as RU\EN, the empty answer as nothing between two bars, and the
    // negative time as 0.
    Review odd{QDateTime(QDate(2027, 1, 5), QTime(23, 0, 59)),
               QStringLiteral("a|b"),
               {QStringLiteral("??"), QStringLiteral("50%"), QStringLiteral("α\r\n")},
               QString(),
               Grade::Easy,
               -5};
    QCOMPARE(reviewLine(odd),
             QStringLiteral("05.01.2027 23:00:59|a%007Cb|RU\\EN|50%0025|%03B1%000D%000A||4|0\r\n"));
}

void TestReviewLog::writtenReadsBackEqual_data()
{
    QTest::addColumn<QList<Review>>("reviews");
    QTest::newRow("a history") << history();
    // The answer looks like an escape for "A". Its percent sign is written as %0025, giving
    // %00250041, so it must come back as the text "%0041" and not as a letter.
    const AskedEntry odd{QStringLiteral("EN\\RU"), QStringLiteral("a|b%c\tα"),
                         QStringLiteral("%0041")};
    QTest::newRow("escapes everywhere")
        << QList<Review>{reviewOf(QStringLiteral("%|\x01ω"), odd, Grade::Hard, Start, odd.answer)};
    // 86,400,000 ms is exactly one day, the longest answer time accepted; the damaged lines below
    // include one a millisecond longer.
    QTest::newRow("midnight and a long answer time") << QList<Review>{
        {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), Anna, Cat, QString(), Grade::Easy, 86'400'000}};
    QTest::newRow("empty words") << QList<Review>{
        reviewOf(Anna, {Cat.direction, {}, {}}, Grade::Again, Start, {})};
}

void TestReviewLog::writtenReadsBackEqual()
{
    QFETCH(QList<Review>, reviews);
    // A name missing from the list would be reported as a stranger's, so the players of the
    // reviews are added. Names given twice do no harm.
    QStringList players = Players;
    for (const Review& review : reviews)
        players << review.player;
    const ReadReviews read = readReviews(plainOf(reviews), players, Now, ReviewsFileName);
    QCOMPARE(read.damage, std::nullopt);
    QVERIFY(read.readable);
    QVERIFY(!read.tornTail);
    QVERIFY(read.memory == memoryOf(reviews));
}

void TestReviewLog::damagedLinesAreLeftOutAndReportedOnce_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("report");
    const QString line2 = QStringLiteral("испорчена строка 2");
    auto row = [](const char* name, const QString& line, const QString& report) {
        QTest::newRow(name) << cp1251::encode(line) << report;
    };
    row("not a review", QStringLiteral("hello\r\n"), line2);
    row("a field missing", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|3|2140\r\n"),
        line2);
    row("a field too many",
        QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140|1\r\n"), line2);
    row("no such day", QStringLiteral("31.02.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"),
        line2);
    // A line counts only in the form reviewLine would write. The hour 09 means the same as 9, yet
    // it is refused, and so are a needless escape and a lone LF further down.
    row("hour with a zero",
        QStringLiteral("16.12.2026 09:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"), line2);
    row("hour 24", QStringLiteral("16.12.2026 24:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"), line2);
    row("grade 5", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|5|2140\r\n"), line2);
    row("grade 0", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|0|2140\r\n"), line2);
    row("negative time", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|-1\r\n"),
        line2);
    row("answer over a day",
        QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|86400001\r\n"), line2);
    // Reading is stricter than writing here: reviewLine turns an unknown direction into RU\EN, but
    // in a file it spoils the line.
    row("unknown direction",
        QStringLiteral("16.12.2026 9:05:03|Анна|DE\\RU|кот|cat|cat|3|2140\r\n"), line2);
    row("broken escape", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|к%0|cat|cat|3|2140\r\n"),
        line2);
    // %043A is "к", which Windows-1251 can hold, so the writer would never have escaped it.
    row("escape not needed",
        QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|%043A|cat|cat|3|2140\r\n"), line2);
    row("lone LF", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\n"), line2);
    row("control byte", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|к\x1aт|cat|cat|3|2140\r\n"),
        line2);
    // The line is well formed, but later than Now. It is left out of the memory all the same, with
    // a report of its own kind.
    row("in the future", QStringLiteral("16.12.2027 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"),
        QStringLiteral("строка 2 датирована будущим временем"));
    // Sound but for a name that no player has; the report gives the name instead of a line number.
    row("a stranger", QStringLiteral("16.12.2026 9:05:03|Вера|EN\\RU|кот|cat|cat|3|2140\r\n"),
        QStringLiteral("есть ответы имён, которых нет среди игроков: «Вера»"));
    // Unlike a short unfinished last line, which passes for one cut short and is not reported,
    // 70,000 bytes without an end count as damage.
    QTest::newRow("a long run without a line end")
        << QByteArray(70'000, 'x') << QStringLiteral("испорчена строка 2");
}

void TestReviewLog::damagedLinesAreLeftOutAndReportedOnce()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, report);
    const QList<Review> reviews = history();
    // The bad line sits second; the sound lines around it still count.
    const QByteArray first = plainOf(reviews.first(1));
    // Without a line end the next sound line would run into the bad one, so nothing is put after
    // it and only the first review is expected to count.
    const QByteArray rest = badLine.endsWith('\n') ? plainOf(reviews.sliced(1)) : QByteArray();
    const QList<Review> sound = badLine.endsWith('\n') ? reviews : reviews.first(1);
    const ReadReviews read = readPlain(first + badLine + rest);
    QVERIFY(read.readable);
    QVERIFY(read.memory == memoryOf(sound));
    QVERIFY(read.damage);
    QVERIFY2(read.damage->message.contains(report), qPrintable(read.damage->message));
    QVERIFY(read.damage->message.startsWith(QStringLiteral("Файл ответов «Reviews.ini»: ")));
}

void TestReviewLog::foreignFileIsNeverWritten()
{
    const QString path = pathOf(QStringLiteral("foreign.ini"));
    const QByteArray foreign = "[Settings]\r\nSound=1\r\n";
    writeFile(path, foreign);
    ReviewLogFile file(path);
    const auto report = file.load(Players, Now);
    QVERIFY(report && report->message.contains(QStringLiteral("не похож на файл ответов")));
    // No error comes back although nothing is written: load has reported the file once, and after
    // that the reviews live in memory alone. The deletion below behaves the same, and the bytes on
    // disk stay as they were.
    QCOMPARE(file.append(reviewOf(Anna, Cat, Grade::Good, Now)), std::nullopt);
    QVERIFY(file.memory().find(Anna, Cat));
    QCOMPARE(file.deletePlayer(Anna), std::nullopt);
    QCOMPARE(plainFileOf(path), foreign);
}

void TestReviewLog::appendCutsOffALineCutShort()
{
    const QString path = pathOf(QStringLiteral("torn.ini"));
    const QList<Review> reviews = history();
    const QByteArray whole = plainOf(reviews.first(2));
    // The last nine bytes of the third line are "|1|2140" and its CR LF, so it breaks off after
    // the answer, without grade, time or line end.
    writeFile(path, whole + plainOf(reviews.sliced(2, 1)).chopped(9));
    ReviewLogFile file(path);
    QCOMPARE(file.load(Players, Now), std::nullopt); // a torn last line is no damage
    QVERIFY(file.memory() == memoryOf(reviews.first(2)));
    // The append must first drop the unfinished line, or the new one would be glued to it and both
    // would be lost. The cut review itself is not recovered: the file ends up with reviews 0, 1
    // and 3.
    QCOMPARE(file.append(reviews[3]), std::nullopt);
    QCOMPARE(plainFileOf(path), whole + plainOf(reviews.sliced(3, 1)));
}

void TestReviewLog::appendedFileLoadsAgainEqual()
{
    const QString path = pathOf(QStringLiteral("appended.ini"));
    ReviewLogFile file(path);
    QCOMPARE(file.load(Players, Now), std::nullopt); // no file yet
    const QList<Review> reviews = history();
    for (const Review& review : reviews.first(3))
        QCOMPARE(file.append(review), std::nullopt);
    // Appending in one go must give the same bytes as appending one at a time, so the file is
    // compared with the whole history at the end.
    QCOMPARE(file.appendAll(reviews.sliced(3)), std::nullopt);
    QVERIFY(file.memory() == memoryOf(reviews));
    // A second object knows only what is on disk, so its equal memory shows that nothing was held
    // back in the first.
    ReviewLogFile again(path);
    QCOMPARE(again.load(Players, Now), std::nullopt);
    QVERIFY(again.memory() == file.memory());
    QCOMPARE(plainFileOf(path), plainOf(reviews));
}

void TestReviewLog::renameAndDeleteRewriteTheFile()
{
    const QString path = pathOf(QStringLiteral("renamed.ini"));
    const QList<Review> reviews = history();
    const QByteArray damaged = "garbage\r\n";
    writeFile(path, plainOf(reviews.first(2)) + damaged + plainOf(reviews.sliced(2)));
    ReviewLogFile file(path);
    QVERIFY(file.load(Players, Now)); // the damaged line, reported once
    // Anna joins Boris: her reviews go under his name, in the order given.
    QCOMPARE(file.renamePlayer(Anna, Boris), std::nullopt);
    // The expected file has the same five reviews in their old order and no garbage line, for a
    // rewrite keeps only what was read as sound. The memory is joined too: the word "dog" now has
    // three reviews under Boris, two of his own and one of Anna's.
    QList<Review> renamed = reviews;
    for (Review& review : renamed)
        review.player = Boris;
    QCOMPARE(plainFileOf(path), plainOf(renamed));
    QVERIFY(file.memory() == memoryOf(renamed));
    // A name new to the file is a player from now on.
    QCOMPARE(file.renamePlayer(Boris, QStringLiteral("Вера")), std::nullopt);
    QCOMPARE(file.memory().players(), QStringList{QStringLiteral("Вера")});
    // With its last player gone the file holds no lines.
    QCOMPARE(file.deletePlayer(QStringLiteral("Вера")), std::nullopt);
    QCOMPARE(plainFileOf(path), QByteArray());
    QCOMPARE(file.memory().players(), QStringList());
}

void TestReviewLog::failedAppendStillCounts()
{
    const QString path = pathOf(QStringLiteral("folder.ini"));
    ReviewLogFile file(path);
    // The load comes before the folder is made: it finds no file, which is no error, and so leaves
    // writing allowed. The append is then really tried and fails.
    QCOMPARE(file.load(Players, Now), std::nullopt);
    // A folder where the file should be: the write fails.
    QVERIFY(QDir().mkpath(path));
    // The error is returned, yet the review is in the memory, so the player's progress in this
    // session does not depend on the disk.
    QVERIFY(file.append(reviewOf(Anna, Cat, Grade::Good, Now)));
    QVERIFY(file.memory().find(Anna, Cat));
}

void TestReviewLog::placementRecordReadsWhatIsSound_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("read"); // what the record holds, as it writes it
    const QString both = QStringLiteral("Анна|EN\\RU\r\nBoris|RU\\EN\r\n");
    QTest::newRow("written") << cp1251::encode(both) << both;
    // Repeats fall away and the first mention keeps its place. The text comes out with CR LF
    // whatever line ends were read.
    QTest::newRow("LF only, twice, no last line end")
        << cp1251::encode(QStringLiteral("Анна|EN\\RU\nBoris|RU\\EN\nАнна|EN\\RU")) << both;
    // The bad lines have, in turn, no name, no direction, an unknown direction, a broken escape
    // and a direction cut short.
    QTest::newRow("damaged lines left out")
        << cp1251::encode(QStringLiteral("Анна|EN\\RU\r\n|EN\\RU\r\nBoris\r\nBoris|de\r\n"
                                         "Bo%ris|RU\\EN\r\nBoris|RU\\EN\r\nBoris|RU\\"))
        << both;
    QTest::newRow("a name written escaped")
        << QByteArray("A%007Cnn|EN\\RU\r\n") << QStringLiteral("A%007Cnn|EN\\RU\r\n");
}

void TestReviewLog::placementRecordReadsWhatIsSound()
{
    QFETCH(QByteArray, plain);
    QFETCH(QString, read);
    const QString path = pathOf(QStringLiteral("Placement.ini"));
    writeFile(path, plain);
    PlacementRecord record(path);
    // Damaged lines are dropped without a report here, unlike in the review file.
    QCOMPARE(record.load(), std::nullopt);
    QCOMPARE(record.text(), read);
}

void TestReviewLog::placementRecordFollowsThePlayer()
{
    const QString path = pathOf(QStringLiteral("Placement follows.ini"));
    PlacementRecord record(path);
    QCOMPARE(record.load(), std::nullopt); // missing: nobody offered it
    QVERIFY(!record.offered(Anna, Cat.direction));
    // Each mark is written at once, in the order made, and the name with the bar is escaped in the
    // file while callers go on using it as it is.
    QCOMPARE(record.markOffered(Anna, Cat.direction), std::nullopt);
    QCOMPARE(record.markOffered(QStringLiteral("A|b"), Dog.direction), std::nullopt);
    QCOMPARE(record.markOffered(Boris, Cat.direction), std::nullopt);
    QCOMPARE(plainFileOf(path), cp1251::encode(QStringLiteral(
                                    "Анна|EN\\RU\r\nA%007Cb|RU\\EN\r\nBoris|EN\\RU\r\n")));
    // Renamed onto a name offered it already: the two lines join.
    QCOMPARE(record.renamePlayer(Boris, Anna), std::nullopt);
    QCOMPARE(record.deletePlayer(QStringLiteral("A|b")), std::nullopt);
    PlacementRecord again(path);
    QCOMPARE(again.load(), std::nullopt);
    QCOMPARE(again.text(), QStringLiteral("Анна|EN\\RU\r\n"));
    QVERIFY(again.offered(Anna, Cat.direction));
    // An offer counts for one direction only.
    QVERIFY(!again.offered(Anna, Dog.direction));
}

void TestReviewLog::unreadablePlacementRecordIsNeverWritten()
{
    // A folder where the file should be: it cannot be read, and the record
    // is kept in memory only.
    const QString path = pathOf(QStringLiteral("Placement folder.ini"));
    QVERIFY(QDir().mkpath(path));
    PlacementRecord record(path);
    const auto report = record.load();
    QVERIFY(report);
    QVERIFY(report->message.startsWith(QStringLiteral("Не удалось прочитать файл «Placement folder.ini»")));
    // The failure was reported by load, so marking returns no error and leaves the path alone; the
    // mark still holds in memory.
    QCOMPARE(record.markOffered(Anna, Cat.direction), std::nullopt);
    QVERIFY(record.offered(Anna, Cat.direction));
    QVERIFY(QFileInfo(path).isDir());
}

// These tests need no windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestReviewLog)
#include "tst_reviewlog.moc"
