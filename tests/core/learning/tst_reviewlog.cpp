// The review file: its lines, read back equal, appended, damaged and foreign
// files, a line cut short, and renaming or deleting a player.

#include "learning/reviewlog.h"
#include "support/codedfiles.h"
#include "text/coding.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;
using fsrs::Grade;
using wm::test::plainFileOf;
using wm::test::writeFile;

namespace {

// One name in Cyrillic and one in Latin letters, so that both kinds go through the cp1251 coding.
// A name outside Players counts as a stranger when a file is read.
const QString Anna = QStringLiteral("Анна");
const QString Boris = QStringLiteral("Boris");
const QStringList Players{Anna, Boris};
// The direction, the word asked and the answer wanted: Cat asks кот and wants cat.
const AskedEntry Cat{QStringLiteral("EN\\RU"), QStringLiteral("кот"), QStringLiteral("cat")};
const AskedEntry Dog{QStringLiteral("RU\\EN"), QStringLiteral("dog"), QStringLiteral("пёс")};
// The single-digit hour and minute show which of them is padded: the file has 9:05:03. Now lies
// ten days on, past the last review of history(), so none of those is dated in the future.
const QDateTime Start(QDate(2026, 12, 16), QTime(9, 5, 3));
const QDateTime Now = Start.addDays(10);

// The defaults fit Cat: the answer is the right one and took 2140 ms. How the answer was given is
// left at its default, which is written as the code c.
Review reviewOf(const QString& player, const AskedEntry& asked, Grade grade, const QDateTime& time,
                const QString& answer = QStringLiteral("cat"))
{
    return {time, player, asked, answer, grade, 2140};
}

// A sound history: two players, both directions, a lapse.
QList<Review> history()
{
    // The reviews are in order of time, and the tests slice them by position: the first two, the
    // third alone, the rest. Moving or adding one changes what those tests write. Anna's Cat is
    // passed, then failed two days later, which is the lapse.
    return {reviewOf(Anna, Cat, Grade::Good, Start),
            reviewOf(Boris, Dog, Grade::Again, Start.addSecs(5), QString()),
            reviewOf(Anna, Cat, Grade::Again, Start.addDays(2), QStringLiteral("dog")),
            reviewOf(Anna, Dog, Grade::Good, Start.addDays(2).addSecs(7200)),
            reviewOf(Boris, Dog, Grade::Good, Start.addDays(3))};
}

// The bytes the writer would put in a file for these reviews, one line after another. Characters
// cp1251 lacks are already escaped by reviewLine, so encoding the joined text loses nothing.
QByteArray plainOf(const QList<Review>& reviews)
{
    QString text;
    for (const Review& review : reviews)
        text += reviewLine(review);
    return cp1251::encode(text);
}

// Reads from bytes in memory, with no file involved. The file name passed along is only what a
// damage message calls the file.
ReadReviews readPlain(const QByteArray& plain, const QDateTime& now = Now)
{
    return readReviews(plain, Players, now, ReviewsFileName);
}

} // namespace

// Lets the data tables below hold these types as columns.
Q_DECLARE_METATYPE(QList<Review>)
Q_DECLARE_METATYPE(AnswerHow)

class TestReviewLog : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs the private slots as tests; one ending in _data fills the table for the slot it
    // is named after, which then runs once for each row.
    void lineIsWrittenInItsForm();
    void howTheAnswerWasGivenIsRead_data();
    void howTheAnswerWasGivenIsRead();
    void writtenReadsBackEqual_data();
    void writtenReadsBackEqual();
    void damagedLinesAreLeftOutAndReportedOnce_data();
    void damagedLinesAreLeftOutAndReportedOnce();
    void foreignFileIsNeverWritten();
    void appendCutsOffALineCutShort();
    void appendedFileLoadsAgainEqual();
    void renameAndDeleteRewriteTheFile();
    void aChangeKeepsEveryLineItDoesNotOwn_data();
    void aChangeKeepsEveryLineItDoesNotOwn();
    void renamedOntoANameWithLinesCountsThem();

  private:
    // One directory serves all the tests and goes away with the test object. Tests that write a
    // file therefore use a name of their own, so that none finds another's lines.
    QTemporaryDir m_dir;
    QString pathOf(const QString& name) const { return m_dir.filePath(name); }
};

void TestReviewLog::lineIsWrittenInItsForm()
{
    // Nine fields: time, player, direction, word, answer wanted, answer given, grade as a number,
    // milliseconds and how it was given. The hour has no leading zero, and the line ends in CR LF.
    QCOMPARE(reviewLine(reviewOf(Anna, Cat, Grade::Good, Start)),
             QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140|c\r\n"));
    // Values that cannot be written as they stand. The bar and the percent sign become %007C and
    // %0025, since they mark fields and escapes; α is not in cp1251 and becomes %03B1; CR and LF
    // would end the line. An unknown direction is written as RU\EN, -5 ms as 0, and an empty
    // answer leaves its field empty between two bars.
    Review odd{QDateTime(QDate(2027, 1, 5), QTime(23, 0, 59)),
               QStringLiteral("a|b"),
               {QStringLiteral("??"), QStringLiteral("50%"), QStringLiteral("α\r\n")},
               QString(),
               Grade::Easy,
               -5};
    QCOMPARE(
        reviewLine(odd),
        QStringLiteral("05.01.2027 23:00:59|a%007Cb|RU\\EN|50%0025|%03B1%000D%000A||4|0|c\r\n"));
}

// The last field, how the answer was given: every code read back, and an
// older line or a code this version does not know read as a choice.
void TestReviewLog::howTheAnswerWasGivenIsRead_data()
{
    QTest::addColumn<QString>("ending"); // what follows the answer's milliseconds
    QTest::addColumn<AnswerHow>("how");
    QTest::addColumn<int>("reviews");
    QTest::addColumn<int>("dueInDays");
    // Only eight fields, ending with the milliseconds. A first review graded 3 is due two days
    // later.
    QTest::newRow("older line") << QString() << AnswerHow::Choice << 1 << 2;
    QTest::newRow("choice") << QStringLiteral("|c") << AnswerHow::Choice << 1 << 2;
    QTest::newRow("typed") << QStringLiteral("|t") << AnswerHow::Typed << 1 << 2;
    QTest::newRow("не знаю") << QStringLiteral("|n") << AnswerHow::DontKnow << 1 << 2;
    QTest::newRow("placement") << QStringLiteral("|p") << AnswerHow::Placement << 1 << 2;
    // A word counted known is no review, so the count stays 0, and it falls due after the days
    // named in the code instead of after the scheduler's interval.
    QTest::newRow("known, 30 days") << QStringLiteral("|k30") << AnswerHow::Known << 0 << 30;
    QTest::newRow("unknown code") << QStringLiteral("|x") << AnswerHow::Choice << 1 << 2;
    QTest::newRow("empty code") << QStringLiteral("|") << AnswerHow::Choice << 1 << 2;
    // The days after k must be there, be above 0, have no leading zero and stay within a limit
    // that 4000 exceeds. Otherwise the code reads as a choice and the line still counts as a
    // review.
    QTest::newRow("known, no days") << QStringLiteral("|k") << AnswerHow::Choice << 1 << 2;
    QTest::newRow("known, 0 days") << QStringLiteral("|k0") << AnswerHow::Choice << 1 << 2;
    QTest::newRow("known, leading zero") << QStringLiteral("|k07") << AnswerHow::Choice << 1 << 2;
    QTest::newRow("known, 11 years") << QStringLiteral("|k4000") << AnswerHow::Choice << 1 << 2;
}

void TestReviewLog::howTheAnswerWasGivenIsRead()
{
    QFETCH(QString, ending);
    QFETCH(AnswerHow, how);
    QFETCH(int, reviews);
    QFETCH(int, dueInDays);
    // The ending goes directly after 2140, so an empty one gives the eight-field line and "|k30"
    // adds a ninth field.
    const QString line = QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140%1\r\n");
    const ReadReviews read = readPlain(cp1251::encode(line.arg(ending)));
    // An unknown or malformed code is not damage: the review is kept and nothing is reported.
    QVERIFY(!read.damage);
    const EntryMemory* cat = read.memory.find(Anna, Cat);
    QVERIFY(cat);
    QCOMPARE(cat->firstHow, how);
    QCOMPARE(cat->reviews, reviews);
    // The days are counted from the learning day the review belongs to, not from its exact time.
    QCOMPARE(cat->due, learningDay(Start).addDays(dueInDays));
    // Every row has grade 3, so the code alone decides here: a word counted known or answered with
    // "не знаю" is not a first right answer, whatever its grade.
    QCOMPARE(cat->firstRight, how != AnswerHow::Known && how != AnswerHow::DontKnow);
}

void TestReviewLog::writtenReadsBackEqual_data()
{
    QTest::addColumn<QList<Review>>("reviews");
    QTest::newRow("a history") << history();
    // The answer is text that looks like an escape. Its percent sign is escaped in turn, giving
    // %00250041, so it must read back as the five characters %0041 and not as the letter A.
    const AskedEntry odd{QStringLiteral("EN\\RU"), QStringLiteral("a|b%c\tα"),
                         QStringLiteral("%0041")};
    QTest::newRow("escapes everywhere")
        << QList<Review>{reviewOf(QStringLiteral("%|\x01ω"), odd, Grade::Hard, Start, odd.answer)};
    // The longest answer time accepted, exactly one day in milliseconds; one more is damage, as a
    // row of the damaged lines shows.
    QTest::newRow("midnight and a long answer time") << QList<Review>{
        {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), Anna, Cat, QString(), Grade::Easy, 86'400'000}};
    QTest::newRow("empty words") << QList<Review>{
        reviewOf(Anna, {Cat.direction, {}, {}}, Grade::Again, Start, {})};
    // Each way of answering; a word counted known, then answered.
    QList<Review> ways;
    // Each review falls a day after the one before, so the word is first counted known and then
    // answered in the four other ways.
    int step = 0;
    for (AnswerHow how : {AnswerHow::Known, AnswerHow::Choice, AnswerHow::Typed,
                          AnswerHow::DontKnow, AnswerHow::Placement}) {
        Review review = reviewOf(Anna, Cat, Grade::Good, Start.addDays(step++));
        review.how = how;
        // Only a known word carries days.
        review.knownDays = how == AnswerHow::Known ? 45 : 0;
        ways << review;
    }
    QTest::newRow("every way of answering") << ways;
}

void TestReviewLog::writtenReadsBackEqual()
{
    QFETCH(QList<Review>, reviews);
    // The rows may use names outside Players, and a stranger's lines would be left out and
    // reported as damage. Adding a name twice does no harm.
    QStringList players = Players;
    for (const Review& review : reviews)
        players << review.player;
    // The memory read from the text is compared with one built straight from the reviews, so a
    // field that changes on its way through the file shows up if the memory depends on it.
    const ReadReviews read = readReviews(plainOf(reviews), players, Now, ReviewsFileName);
    QCOMPARE(read.damage, std::nullopt);
    QVERIFY(read.readable);
    QVERIFY(!read.tornTail);
    QVERIFY(read.memory == WordMemory::of(reviews));
}

void TestReviewLog::damagedLinesAreLeftOutAndReportedOnce_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("report");
    const QString line2 = QStringLiteral("испорчена строка 2");
    // Takes the line as text and encodes it as the file would hold it. Most rows use the
    // eight-field form, which is sound in itself, so that the one fault named is what gets the
    // line refused.
    auto row = [](const char* name, const QString& line, const QString& report) {
        QTest::newRow(name) << cp1251::encode(line) << report;
    };
    row("not a review", QStringLiteral("hello\r\n"), line2);
    row("a field missing", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|3|2140\r\n"),
        line2);
    row("a field too many",
        QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140|c|1\r\n"), line2);
    row("no such day", QStringLiteral("31.02.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"),
        line2);
    // Only the writer's own form is accepted: the writer puts 9, never 09. The same rule refuses
    // an escape for a letter cp1251 has, such as %043A for к, further down.
    row("hour with a zero",
        QStringLiteral("16.12.2026 09:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"), line2);
    row("hour 24", QStringLiteral("16.12.2026 24:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"), line2);
    row("grade 5", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|5|2140\r\n"), line2);
    row("grade 0", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|0|2140\r\n"), line2);
    row("negative time", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|-1\r\n"),
        line2);
    row("answer over a day",
        QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|86400001\r\n"), line2);
    row("unknown direction",
        QStringLiteral("16.12.2026 9:05:03|Анна|DE\\RU|кот|cat|cat|3|2140\r\n"), line2);
    // An escape is a percent sign and four hex digits; here only one digit follows.
    row("broken escape", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|к%0|cat|cat|3|2140\r\n"),
        line2);
    row("escape not needed",
        QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|%043A|cat|cat|3|2140\r\n"), line2);
    row("lone LF", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\n"), line2);
    row("control byte", QStringLiteral("16.12.2026 9:05:03|Анна|EN\\RU|к\x1aт|cat|cat|3|2140\r\n"),
        line2);
    // Sound in form but dated after Now, so it is left out under a message of its own. The
    // stranger's line below is treated likewise, and its message gives the name.
    row("in the future", QStringLiteral("16.12.2027 9:05:03|Анна|EN\\RU|кот|cat|cat|3|2140\r\n"),
        QStringLiteral("строка 2 датирована будущим временем"));
    row("a stranger", QStringLiteral("16.12.2026 9:05:03|Вера|EN\\RU|кот|cat|cat|3|2140\r\n"),
        QStringLiteral("есть ответы имён, которых нет среди игроков: «Вера»"));
    // Given as bytes, not through row. Unlike a last line cut short, a run this long counts as
    // damage.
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
    // Without a line end, whatever followed would belong to the bad line. Nothing is put after it
    // then, and only the first review is expected to count.
    const QByteArray rest = badLine.endsWith('\n') ? plainOf(reviews.sliced(1)) : QByteArray();
    const QList<Review> sound = badLine.endsWith('\n') ? reviews : reviews.first(1);
    const ReadReviews read = readPlain(first + badLine + rest);
    QVERIFY(read.readable);
    QVERIFY(read.memory == WordMemory::of(sound));
    QVERIFY(read.damage);
    QVERIFY2(read.damage->message.contains(report), qPrintable(read.damage->message));
    QVERIFY(read.damage->message.startsWith(QStringLiteral("Файл ответов «Reviews.ini»: ")));
}

void TestReviewLog::foreignFileIsNeverWritten()
{
    const QString path = pathOf(QStringLiteral("foreign.ini"));
    const QByteArray foreign = "[Settings]\r\nSound=1\r\n";
    writeFile(path, foreign);
    ReviewLog file(path);
    // Not const, because deletePlayer takes the memory by reference to change it. The report below
    // refers into this object as well.
    ReadReviews read = file.load(Players, Now);
    const auto& report = read.damage;
    QVERIFY(report && report->message.contains(QStringLiteral("не похож на файл ответов")));
    // Both calls return no failure although the file stays as it was, so a caller cannot take
    // std::nullopt as proof that something was written.
    QCOMPARE(file.append({reviewOf(Anna, Cat, Grade::Good, Now)}), std::nullopt);
    QCOMPARE(file.deletePlayer(Anna, read.memory), std::nullopt);
    QCOMPARE(plainFileOf(path), foreign);
}

void TestReviewLog::appendCutsOffALineCutShort()
{
    const QString path = pathOf(QStringLiteral("torn.ini"));
    const QList<Review> reviews = history();
    const QByteArray whole = plainOf(reviews.first(2));
    // Cuts "|2140|c" and the CR LF off the third line, which then ends after its grade.
    writeFile(path, whole + plainOf(reviews.sliced(2, 1)).chopped(9));
    ReviewLog file(path);
    const ReadReviews read = file.load(Players, Now);
    QCOMPARE(read.damage, std::nullopt); // a torn last line is no damage
    QVERIFY(read.memory == WordMemory::of(reviews.first(2)));
    QCOMPARE(file.append({reviews[3]}), std::nullopt);
    // The new line takes the place of the torn one. Put after it instead, it would run on from the
    // fragment and both would be lost as one damaged line.
    QCOMPARE(plainFileOf(path), whole + plainOf(reviews.sliced(3, 1)));
}

void TestReviewLog::appendedFileLoadsAgainEqual()
{
    const QString path = pathOf(QStringLiteral("appended.ini"));
    ReviewLog file(path);
    // A missing file is an empty history, not damage; the first append creates it.
    QCOMPARE(file.load(Players, Now).damage, std::nullopt); // no file yet
    const QList<Review> reviews = history();
    // Three appends of one review and one of two must leave the same bytes as writing all five at
    // once.
    for (const Review& review : reviews.first(3))
        QCOMPARE(file.append({review}), std::nullopt);
    QCOMPARE(file.append(reviews.sliced(3)), std::nullopt);
    // Read again, the file makes the memory its reviews make.
    QCOMPARE(ReviewLog::readFile(path, Players, Now).soundBytes, plainOf(reviews).size());
    // A second log reads the file afresh, so nothing the first one holds can stand in for what is
    // on disk.
    ReviewLog again(path);
    const ReadReviews read = again.load(Players, Now);
    QCOMPARE(read.damage, std::nullopt);
    QVERIFY(read.memory == WordMemory::of(reviews));
    QCOMPARE(plainFileOf(path), plainOf(reviews));
}

void TestReviewLog::renameAndDeleteRewriteTheFile()
{
    const QString path = pathOf(QStringLiteral("renamed.ini"));
    const QList<Review> reviews = history();
    const QByteArray damaged = "garbage\r\n";
    // The damaged line sits between sound ones, to show that a rewrite keeps it and its place.
    writeFile(path, plainOf(reviews.first(2)) + damaged + plainOf(reviews.sliced(2)));
    ReviewLog file(path);
    ReadReviews read = file.load(Players, Now);
    QVERIFY(read.damage); // the damaged line, reported once
    // Refers into the result of the load. Renames and deletes change this memory along with the
    // file, and the checks below rely on that without loading again.
    WordMemory& memory = read.memory;
    // Anna joins Boris: her reviews go under his name, in the order given.
    QCOMPARE(file.renamePlayer(Anna, Boris, memory), std::nullopt);
    QList<Review> renamed = reviews;
    for (Review& review : renamed)
        review.player = Boris;
    QCOMPARE(plainFileOf(path), plainOf(renamed.first(2)) + damaged + plainOf(renamed.sliced(2)));
    QVERIFY(memory == WordMemory::of(renamed));
    // A name new to the file is a player from now on.
    QCOMPARE(file.renamePlayer(Boris, QStringLiteral("Вера"), memory), std::nullopt);
    QCOMPARE(memory.players(), QStringList{QStringLiteral("Вера")});
    QCOMPARE(file.deletePlayer(QStringLiteral("Вера"), memory), std::nullopt);
    // With the last player gone the file stays, holding the one line that belonged to nobody.
    QCOMPARE(plainFileOf(path), damaged);
    QCOMPARE(memory.players(), QStringList());
}

void TestReviewLog::aChangeKeepsEveryLineItDoesNotOwn_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("newName"); // none: a delete
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QString vera = QStringLiteral("Вера"); // no player
    const QString anya = QStringLiteral("Аня");
    // Loading leaves such lines out of the memory, but they are still their player's, and a rename
    // or delete must reach them in the file.
    const QDateTime future = Now.addDays(40); // a clock that was ahead
    auto line = [](const QString& player, const QDateTime& time) {
        return plainOf({reviewOf(player, Cat, Grade::Good, time)});
    };
    // Every kind of line a player's change must not touch, and Anna's own,
    // dated before and after the moment of reading.
    const QByteArray others = line(Boris, future) + line(vera, Start) + "garbage\r\n" +
                              line(Anna, Start).replace("\r\n", "\n") + // no CR: damaged
                              line(Anna, Start).replace("|3|", "|5|");  // a grade of 5
    // Boris's line without its last seven bytes, so it ends inside the milliseconds. A rewrite
    // keeps this tail as it is, even when Boris himself is renamed.
    const QByteArray torn = line(Boris, Start).chopped(7);
    const QByteArray before = line(Anna, Start) + others + line(Anna, future) + torn;
    // Two of Anna's four lines change, the sound one and the future one. The one without CR and
    // the one with grade 5 are not as the writer writes them and keep her old name.
    QTest::newRow("rename") << Anna << anya << before
                            << line(anya, Start) + others + line(anya, future) + torn;
    QTest::newRow("delete") << Anna << QString() << before << others + torn;
    // Boris's future line is the first of the others, so it is replaced by the renamed one and the
    // rest of them follow from where it ended.
    QTest::newRow("rename of a player whose lines are all in the future")
        << Boris << anya << before
        << line(Anna, Start) + line(anya, future) + others.sliced(line(Boris, future).size()) +
               line(Anna, future) + torn;
    QTest::newRow("delete of a name no line has") << anya << QString() << before << before;
}

// A rename or delete changes only the player's lines as the writer writes
// them; every other line stays byte for byte: a clock that was ahead, a
// players file brought back and damage never cost another player a review.
void TestReviewLog::aChangeKeepsEveryLineItDoesNotOwn()
{
    QFETCH(QString, player);
    QFETCH(QString, newName);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = pathOf(QStringLiteral("kept.ini"));
    // Each row writes the same file anew, since the row before left it changed.
    writeFile(path, before);
    ReviewLog file(path);
    WordMemory held = file.load(Players, Now).memory;
    // A copy from before the change, because the call below alters held; the other players'
    // entries are compared against it.
    const WordMemory memory = held;
    const Failure failure = newName.isEmpty() ? file.deletePlayer(player, held)
                                              : file.renamePlayer(player, newName, held);
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(plainFileOf(path), after);
    // The others' memory is as it was, and appending after the rewrite
    // still cuts the torn line off.
    for (const QString& other : Players)
        if (other != player)
            QVERIFY(held.entriesOf(other) == memory.entriesOf(other));
    const Review next = reviewOf(Boris, Dog, Grade::Good, Now);
    QCOMPARE(file.append({next}), std::nullopt);
    QVERIFY(plainFileOf(path).endsWith(plainOf({next})));
}

// Lines of a name that was no player's count once a player takes the name,
// in their place in the file.
void TestReviewLog::renamedOntoANameWithLinesCountsThem()
{
    const QString vera = QStringLiteral("Вера");
    // Anna's review lies between Вера's two. Each review builds on the state the one before left,
    // so joining them in any other order would give a different memory.
    const QList<Review> reviews{reviewOf(vera, Cat, Grade::Again, Start),
                                reviewOf(Anna, Cat, Grade::Good, Start.addDays(1)),
                                reviewOf(vera, Cat, Grade::Good, Start.addDays(2))};
    const QString path = pathOf(QStringLiteral("joined.ini"));
    writeFile(path, plainOf(reviews));
    ReviewLog file(path);
    // Вера's two lines are left out here, so the memory holds only Anna's review. Changing the
    // name in memory would not be enough for the rename: the lines already under the new name have
    // to be counted from the file.
    ReadReviews read = file.load(Players, Now);
    QVERIFY(read.damage); // Вера is no player
    QCOMPARE(file.renamePlayer(Anna, vera, read.memory), std::nullopt);
    QList<Review> joined = reviews;
    joined[1].player = vera;
    QVERIFY(read.memory == WordMemory::of(joined));
    QCOMPARE(plainFileOf(path), plainOf(joined));
}

// Runs the tests with a core application and no GUI. The class with Q_OBJECT is defined in this
// source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestReviewLog)
#include "tst_reviewlog.moc"
