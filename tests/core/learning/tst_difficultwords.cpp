// Difficult words: when a word becomes one and is said so again, that it is
// asked typed, and the list of words set aside on disk.

#include "support/codedfiles.h"

#include "learning/difficultwords.h"
#include "text/cp1251.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;
using wm::test::plainFileOf;
using wm::test::writeFile;

namespace {

// The Cyrillic name ties the file tests to Windows-1251: the bytes they expect on disk are built
// with cp1251::encode.
const QString Anna = QStringLiteral("Анна");
const AskedEntry Cat{QStringLiteral("EN\\RU"), QStringLiteral("кот"), QStringLiteral("cat")};
// The bar separates fields in the set-aside file and the percent sign starts an escape, so this
// entry comes back whole only if both are escaped on writing.
const AskedEntry Odd{QStringLiteral("RU\\EN"), QStringLiteral("a|b"), QStringLiteral("50%")};

// Counts the day from a fixed base, so at(1, 18) is day 2461001 plus 1080 minutes. The casts keep
// the sum in 64 bits: that many days in milliseconds is about 2.1e14, far beyond a 32-bit int.
WallTime at(int day, int hour, int minute = 0)
{
    return (2461000 + qint64(day)) * MillisecondsADay + (qint64(hour) * 60 + minute) * 60'000;
}

// One answer: its day and time, "L" for the learning game or "F" for F2,
// "+" right or "-" missed; e.g. "3 18:00 L -".
struct Answer {
    WallTime time = 0;
    GameKind game = GameKind::Learning;
    bool right = false;
};

// Splits each line at its spaces and the clock at its colon, so "9 1:30 L -" becomes day 9, 1:30,
// learning game, missed. Nothing is checked: a line needs its four fields, a mark other than "L"
// gives GameKind::Random and one other than "+" a miss.
QList<Answer> answersOf(const QStringList& script)
{
    QList<Answer> answers;
    for (const QString& line : script) {
        const QStringList parts = line.split(u' ');
        const QStringList clock = parts[1].split(u':');
        answers.append({at(parts[0].toInt(), clock[0].toInt(), clock[1].toInt()),
                        parts[2] == u"L" ? GameKind::Learning : GameKind::Random,
                        parts[3] == u"+"});
    }
    return answers;
}

// The first sight, then a miss in the learning game on each of `days` days.
QStringList missedOnDays(int days)
{
    // The first sight is itself a miss here but is not counted, so days = 8 gives nine answers and
    // eight misses.
    QStringList script{QStringLiteral("0 18:00 L -")};
    for (int day = 1; day <= days; ++day)
        script << QStringLiteral("%1 18:00 L -").arg(day);
    return script;
}

} // namespace

// The counting tests work in memory; the set-aside tests write into one directory that lasts as
// long as the class, so each needs a file name of its own or it would read lines left by another.
class TestDifficultWords : public QObject {
    Q_OBJECT

  private slots:
    void missesMakeAWordDifficult_data();
    void missesMakeAWordDifficult();
    void difficultWordsAreTyped();
    void setAsideFollowsThePlayer();
    void setAsideReadsWhatIsSound();
    void setAsideChangeKeepsEveryLineItDoesNotOwn_data();
    void setAsideChangeKeepsEveryLineItDoesNotOwn();

  private:
    QString pathOf(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestDifficultWords::missesMakeAWordDifficult_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("notices"); // per answer: "." none, "D" difficult now, "R" reminded
    QTest::addColumn<int>("misses");
    QTest::newRow("eight misses after the first sight")
        << missedOnDays(8) << QStringLiteral("........D") << 8;
    // Seventeen answers give seventeen marks; since the first is the uncounted sight, the marks at
    // indexes 8, 12 and 16 belong to misses 8, 12 and 16.
    QTest::newRow("reminded after 12 and 16")
        << missedOnDays(16) << QStringLiteral("........D...R...R") << 16;
    QTest::newRow("seven misses: not yet") << missedOnDays(7) << QStringLiteral("........") << 7;
    QStringList twiceADay = missedOnDays(7);
    // Index 2 is just after the 18:00 miss of day 1, which keeps the script in time order.
    twiceADay.insert(2, QStringLiteral("1 19:00 L -"));
    QTest::newRow("two misses on one day count once")
        << twiceADay << QStringLiteral(".........") << 7;
    // The miss at 23:30 on day 8 is the eighth. Those at 1:30 and 3:59 still belong to that
    // learning day and add nothing; 4:01 falls in the next one and makes nine, which is too early
    // for a reminder.
    QStringList acrossMidnight = missedOnDays(7);
    acrossMidnight << QStringLiteral("8 23:30 L -") << QStringLiteral("9 1:30 L -")
                   << QStringLiteral("9 3:59 L -") << QStringLiteral("9 4:01 L -");
    QTest::newRow("a night's play is one learning day")
        << acrossMidnight << QStringLiteral("........D...") << 9;
    QStringList inOtherGames = missedOnDays(7);
    inOtherGames << QStringLiteral("8 18:00 F -") << QStringLiteral("9 18:00 F -");
    QTest::newRow("misses in other games do not count")
        << inOtherGames << QStringLiteral("..........") << 7;
    // Four misses, two right answers and four more misses: the count goes on from 4 to 8 instead
    // of starting again.
    QStringList rightBetween = missedOnDays(4);
    rightBetween << QStringLiteral("5 18:00 L +") << QStringLiteral("6 18:00 L +");
    for (int day = 7; day <= 10; ++day)
        rightBetween << QStringLiteral("%1 18:00 L -").arg(day);
    QTest::newRow("right answers between do not wipe the misses")
        << rightBetween << QStringLiteral("..........D") << 8;
    // mid(1) drops the missed first sight, and the F2 answer takes its place. The word has then
    // been seen, so the very first miss in the learning game counts.
    QTest::newRow("first seen in F2, then missed in the learning game")
        << (QStringList{QStringLiteral("0 12:00 F +")} + missedOnDays(8).mid(1))
        << QStringLiteral("........D") << 8;
}

void TestDifficultWords::missesMakeAWordDifficult()
{
    QFETCH(QStringList, script);
    QFETCH(QString, notices);
    QFETCH(int, misses);
    DifficultWords words;
    QString said;
    for (const Answer& answer : answersOf(script)) {
        const DifficultNotice notice = words.answered(Cat, answer.game, answer.right, answer.time);
        said += notice == DifficultNotice::BecameDifficult  ? u'D'
                : notice == DifficultNotice::StillDifficult ? u'R'
                                                            : u'.';
    }
    QCOMPARE(said, notices);
    QCOMPARE(words.missesOf(Cat), misses);
    // The list must agree with the count: the word is in it from eight misses on, whatever notice
    // the last answer gave.
    QCOMPARE(words.difficult(), misses >= 8 ? QList<AskedEntry>{Cat} : QList<AskedEntry>{});
    QCOMPARE(words.missesOf(Odd), 0);
}

// Seven and eight are the two sides of the threshold, the same one at which answered() reports
// BecameDifficult.
void TestDifficultWords::difficultWordsAreTyped()
{
    QVERIFY(!asksTypedAsDifficult(0));
    QVERIFY(!asksTypedAsDifficult(7));
    QVERIFY(asksTypedAsDifficult(8));
    QVERIFY(asksTypedAsDifficult(40));
}

void TestDifficultWords::setAsideFollowsThePlayer()
{
    const QString path = pathOf(QStringLiteral("SetAside.ini"));
    SetAsideWords words(path);
    QCOMPARE(words.load(), std::nullopt); // missing: nothing set aside
    QCOMPARE(words.setAside(Anna, Cat), std::nullopt);
    QCOMPARE(words.setAside(Anna, Odd), std::nullopt);
    QCOMPARE(words.setAside(Anna, Cat), std::nullopt); // once is enough
    // Cat was set aside twice but has one line. The bar is written as %007C and the percent sign
    // as %0025, while the backslash of the direction stays as it is.
    QCOMPARE(plainFileOf(path), cp1251::encode(QStringLiteral(
                                    "Анна|EN\\RU|кот|cat\r\nАнна|RU\\EN|a%007Cb|50%0025\r\n")));
    // A second object has only the disk to go by, so what it knows was really written and
    // unescaped.
    SetAsideWords again(path);
    QCOMPARE(again.load(), std::nullopt);
    QCOMPARE(again.wordsOf(Anna), (QList<AskedEntry>{Cat, Odd}));
    QVERIFY(again.isSetAside(Anna, Odd));
    QVERIFY(!again.isSetAside(QStringLiteral("Boris"), Odd));
    // Brought back, it is asked again.
    QCOMPARE(again.bringBack(Anna, Cat), std::nullopt);
    QVERIFY(!again.isSetAside(Anna, Cat));
    QCOMPARE(plainFileOf(path), cp1251::encode(QStringLiteral("Анна|RU\\EN|a%007Cb|50%0025\r\n")));
}

void TestDifficultWords::setAsideReadsWhatIsSound()
{
    const QString path = pathOf(QStringLiteral("SetAside damaged.ini"));
    const QByteArray plain = cp1251::encode(
        QStringLiteral("Анна|EN\\RU|кот|cat\r\nАнна|DE\\RU|Hund|собака\r\nАнна|EN\\RU|кот\r\n"
                       "Анна|EN\\RU|пёс|dog|extra\r\nАнна|EN\\RU|%ZZ|x\r\nBoris|RU\\EN|dog|пёс"));
    writeFile(path, plain);
    SetAsideWords words(path);
    const auto report = words.load();
    QVERIFY(report);
    QVERIFY2(report->message.contains(QStringLiteral("испорчены строки 2, 3, 4, 5")),
             qPrintable(report->message));
    QCOMPARE(words.wordsOf(Anna), QList<AskedEntry>{Cat});
    QCOMPARE(words.wordsOf(QStringLiteral("Boris")).size(), 1);
    // Setting another word aside keeps every line as it stands.
    QCOMPARE(words.setAside(Anna, Odd), std::nullopt);
    // The old last line had no line end, so one is added before the new line; otherwise the two
    // would run together.
    QCOMPARE(plainFileOf(path),
             plain + cp1251::encode(QStringLiteral("\r\nАнна|RU\\EN|a%007Cb|50%0025\r\n")));

    // A folder where the file should be: kept in memory only.
    const QString folder = pathOf(QStringLiteral("SetAside folder.ini"));
    QVERIFY(QDir().mkpath(folder));
    SetAsideWords unread(folder);
    QVERIFY(unread.load());
    // No failure is returned although nothing reaches the disk: the trouble was already reported
    // by load().
    QCOMPARE(unread.setAside(Anna, Cat), std::nullopt);
    QVERIFY(unread.isSetAside(Anna, Cat));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestDifficultWords::setAsideChangeKeepsEveryLineItDoesNotOwn_data()
{
    QTest::addColumn<QString>("newName"); // empty: Anna is deleted
    QTest::addColumn<QString>("after");
    QTest::newRow("rename") << QStringLiteral("Аня")
                            << QStringLiteral("Аня|EN\\RU|кот|cat\nВера|EN\\RU|кот|cat\r\n"
                                              "garbage\r\nАня|RU\\EN|dog|пёс");
    // Anna's first line would repeat the one Вера has, so it goes together with its line end; her
    // other line takes the new name where it stands.
    QTest::newRow("rename onto a name with the same word set aside")
        << QStringLiteral("Вера")
        << QStringLiteral("Вера|EN\\RU|кот|cat\r\ngarbage\r\nВера|RU\\EN|dog|пёс");
    QTest::newRow("delete") << QString() << QStringLiteral("Вера|EN\\RU|кот|cat\r\ngarbage\r\n");
}

void TestDifficultWords::setAsideChangeKeepsEveryLineItDoesNotOwn()
{
    QFETCH(QString, newName);
    QFETCH(QString, after);
    const QString path = pathOf(QStringLiteral("SetAside %1.ini").arg(QTest::currentDataTag()));
    // The first line ends in LF, the last has no end at all, and the expected texts keep both as
    // they are.
    writeFile(path, cp1251::encode(QStringLiteral("Анна|EN\\RU|кот|cat\nВера|EN\\RU|кот|cat\r\n"
                                                  "garbage\r\nАнна|RU\\EN|dog|пёс")));
    SetAsideWords words(path);
    // The garbage line must be reported, and must still be there after the change.
    QVERIFY(words.load());
    const Failure failure =
        newName.isEmpty() ? words.deletePlayer(Anna) : words.renamePlayer(Anna, newName);
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(cp1251::decode(plainFileOf(path)), after);
    QVERIFY(words.wordsOf(Anna).isEmpty());
    // Two words under either name: Аня takes over both of Anna's, Вера has her own cat and gains
    // the dog.
    if (!newName.isEmpty())
        QCOMPARE(words.wordsOf(newName).size(), 2);
}

QTEST_GUILESS_MAIN(TestDifficultWords)
#include "tst_difficultwords.moc"
