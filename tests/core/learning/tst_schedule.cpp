// The learning game's schedule over simulated days: new words, reviews due,
// the weakest words, and the day that turns at 4:00.

#include "support/learningwords.h"

#include "learning/learningsource.h"
#include "learning/progress.h"
#include "learning/schedule.h"

#include <QTest>

using namespace wm;
using namespace wm::test::learner;
using fsrs::Grade;
using wm::test::numbered;

namespace {

// A player's days of learning games. Each day's answers are a string: "+"
// right, "-" wrong, one per question; what was asked comes back as words,
// "+о1" new, "*с1" due, "~о2" weakest, "none" when nothing was left to ask.
class Learner {
  public:
    Learner(QList<EntrySides> own, QList<EntrySides> starter, int newWordsPerDay)
        : m_own(std::move(own)), m_starter(std::move(starter)), m_newWordsPerDay(newWordsPerDay)
    {
    }

    // The day's schedule is built once, before its first answer, and each answer goes into
    // `memory` before the next question is chosen. The answers set the length of the game: an
    // empty string asks nothing and returns "", and "none" shows up only when an answer is left
    // over with no question for it.
    QString playDay(int day, const QString& answers)
    {
        QStringList picks;
        QList<AskedEntry> asked;
        LearningSchedule schedule(inputOn(day));
        for (qsizetype k = 0; k < answers.size(); ++k) {
            // One moment serves both the choice of the question and the record of its answer, so
            // the two can't fall on different sides of a day's turn.
            const QDateTime now = momentOf(day, k);
            const auto next = schedule.next(now, asked);
            if (!next) {
                picks << QStringLiteral("none");
                break;
            }
            const QChar mark = next->pick == Pick::New   ? u'+'
                               : next->pick == Pick::Due ? u'*'
                                                         : u'~';
            picks << mark + next->asked.question;
            asked << next->asked;
            memory.apply(
                {now, Anna, next->asked, QString(), gradeOfChoice(answers[k] == u'+'), 1000});
        }
        return picks.join(u' ');
    }

    // Reads `memory` and the public settings as they stand at the call, so after playDay(2, ...)
    // inputOn(2) describes day 2 with those answers counted. The values are matched by position
    // and must keep the order of ScheduleInput's fields.
    ScheduleInput inputOn(int day) const
    {
        return {memory,           Anna,          momentOf(day, 0), EnRu,  m_own, m_starter,
                m_newWordsPerDay, reviewsPerDay, starterFrom,      checks};
    }
    // Days count from 1 and questions from 0, ten seconds apart: day 2, question 3 is Start plus
    // one day and 30 seconds.
    static QDateTime momentOf(int day, qsizetype question)
    {
        return Start.addDays(day - 1).addSecs(10 * question);
    }

    // Carried from one playDay to the next, which is what makes reviews fall due on later days.
    // Tests may also put answers into it directly.
    WordMemory memory;
    int reviewsPerDay = DefaultReviewsPerDay;
    qsizetype starterFrom = 0;
    QList<AskedEntry> checks;

  private:
    QList<EntrySides> m_own;
    QList<EntrySides> m_starter;
    int m_newWordsPerDay;
};

} // namespace

// Qt Test runs the private slots in the order declared and takes the rows of a test from the slot
// of the same name with `_data` added, so such a pair has to be renamed together.
class TestLearning : public QObject {
    Q_OBJECT
  private slots:
    void capAndChecksOverDays_data();
    void capAndChecksOverDays();
    void scheduleOverDays_data();
    void scheduleOverDays();
    void dayDoneOnceTheDueAndTheNewWordsAreAnswered();
    void entryGoneFromTheDictionariesKeepsItsMemoryButIsNotAsked();
    void theDayOfTheScheduleAndFiguresTurnsAtFour_data();
    void theDayOfTheScheduleAndFiguresTurnsAtFour();
};

// "Повторений в день" and the new words where knowledge thins out, with a
// check of the level below: over days, as scheduleOverDays.
void TestLearning::capAndChecksOverDays_data()
{
    QTest::addColumn<int>("newWordsPerDay");
    QTest::addColumn<int>("reviewsPerDay");
    QTest::addColumn<int>("starterFrom");
    QTest::addColumn<QList<int>>("checks"); // starter positions
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("expected");
    // Six words due on day 3, three a day: the rest wait for day 4.
    QTest::newRow("the day's reviews stop at the cap")
        << 6 << 3 << 0 << QList<int>{} << QStringList{"++++++", "", "++++", "++++"}
        << QStringList{"+с1 +с2 +с3 +с4 +с5 +с6", "", "*с1 *с2 *с3 none", "*с4 *с5 *с6 none"};
    // Position 3 starts the new words at с4, and the checks at positions 1 and 0 put с2 first on
    // day 1 and с1 first on day 2. A check takes one of the day's three new words: с2, с4, с5.
    QTest::newRow("new words from where knowledge thins out, one check a day")
        << 3 << 200 << 3 << QList<int>{1, 0} << QStringList{"+++", "++"}
        << QStringList{"+с2 +с4 +с5", "+с1 +с6"};
}

void TestLearning::capAndChecksOverDays()
{
    QFETCH(int, newWordsPerDay);
    QFETCH(int, reviewsPerDay);
    QFETCH(int, starterFrom);
    QFETCH(QList<int>, checks);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expected);
    const QList<EntrySides> starter = numbered(QStringLiteral("с"), QStringLiteral("st"), 6);
    Learner learner({}, starter, newWordsPerDay);
    // Set before the first playDay, because inputOn hands these fields to the schedule of each
    // day.
    learner.reviewsPerDay = reviewsPerDay;
    learner.starterFrom = starterFrom;
    for (int at : checks)
        learner.checks << AskedEntry{EnRu, starter[at].russian, starter[at].english};
    // Days share one learner, so a day's expected words depend on the answers of the days before.
    // The first mismatch ends the row.
    for (qsizetype day = 0; day < answers.size(); ++day)
        QCOMPARE(learner.playDay(int(day + 1), answers[day]), expected[day]);
}

void TestLearning::scheduleOverDays_data()
{
    QTest::addColumn<int>("ownWords");
    QTest::addColumn<int>("newWordsPerDay");
    QTest::addColumn<QStringList>("answers"); // a day each
    QTest::addColumn<QStringList>("expected");
    // Four new words a day alternate between the lists. On day 2 only о3 is left of the three own
    // words, so starter words fill the other three places.
    QTest::newRow("own and starter words in turn, then the weakest")
        << 3 << 4 << QStringList{"++++++", "+++++"}
        << QStringList{"+о1 +с1 +о2 +с2 ~о1 ~с1", "+о3 +с3 +с4 +с5 ~о2"};
    QTest::newRow("a missed word first the next day")
        << 2 << 3 << QStringList{"+-+", "++"} << QStringList{"+о1 +с1 +о2", "*с1 +с2"};
    // Both words were answered right on day 1, о1 ten seconds before с1, and о1 comes back first.
    // The third answer gets a new starter word, the one own word being used up.
    QTest::newRow("due words, least likely recalled first")
        << 1 << 2 << QStringList{"++", "", "+++"} << QStringList{"+о1 +с1", "", "*о1 *с1 +с2"};
    QTest::newRow("no own words") << 0 << 2 << QStringList{"+++"} << QStringList{"+с1 +с2 ~с1"};
    // Two own words exist, but with no new words allowed and nothing in memory there is nothing to
    // review or repeat either.
    QTest::newRow("reviews only") << 2 << 0 << QStringList{"+"} << QStringList{"none"};
    // With nothing else left, the answers go to more new words.
    QTest::newRow("never the same word twice running")
        << 1 << 1 << QStringList{"-+"} << QStringList{"+о1 +с1"};
}

void TestLearning::scheduleOverDays()
{
    QFETCH(int, ownWords);
    QFETCH(int, newWordsPerDay);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expected);
    // The prefixes are Cyrillic letters, as in the expected strings; Latin look-alikes would not
    // compare equal. Eight starter words are more than any row uses up.
    Learner learner(numbered(QStringLiteral("о"), QStringLiteral("own"), ownWords),
                    numbered(QStringLiteral("с"), QStringLiteral("st"), 8), newWordsPerDay);
    for (qsizetype day = 0; day < answers.size(); ++day)
        QCOMPARE(learner.playDay(int(day + 1), answers[day]), expected[day]);
}

// Six words in all, four new ones a day. Day 1 brings in о1, с1, о2 and с2 and misses the first
// two, so day 2 owes two reviews and then the last two words.
void TestLearning::dayDoneOnceTheDueAndTheNewWordsAreAnswered()
{
    Learner learner(numbered(QStringLiteral("о"), QStringLiteral("own"), 2),
                    numbered(QStringLiteral("с"), QStringLiteral("st"), 4), 4);
    learner.playDay(1, QStringLiteral("--++"));
    QCOMPARE(newWordsIntroducedOn(learner.memory, Anna, Start.date()), 4);
    QVERIFY(!dayDoneAt(learner.inputOn(2)));
    QCOMPARE(learner.playDay(2, QStringLiteral("++")), QStringLiteral("*о1 *с1"));
    QVERIFY(!dayDoneAt(learner.inputOn(2))); // two new words are left
    // Answering a due word again does not count as introducing it.
    QCOMPARE(newWordsIntroducedOn(learner.memory, Anna, Start.date().addDays(1)), 0);
    // A second game on the same day builds a new schedule, which knows of the first game only
    // through `memory`: о1 and с1 are not due again.
    QCOMPARE(learner.playDay(2, QStringLiteral("++")), QStringLiteral("+с3 +с4"));
    // Done with two new words out of the four allowed, since the dictionaries have no more.
    QVERIFY(dayDoneAt(learner.inputOn(2)));
}

void TestLearning::entryGoneFromTheDictionariesKeepsItsMemoryButIsNotAsked()
{
    Learner learner({}, numbered(QStringLiteral("с"), QStringLiteral("st"), 2), 2);
    const AskedEntry gone{EnRu, QStringLiteral("старое"), QStringLiteral("old")};
    // Missed 30 days before and in neither word list. The third answer of the game goes to с1 as
    // the weakest word, not to this one.
    learner.memory.apply({Start.addDays(-30), Anna, gone, QString(), Grade::Again, 1000});
    QCOMPARE(learner.playDay(1, QStringLiteral("+++")), QStringLiteral("+с1 +с2 ~с1"));
    QVERIFY(learner.memory.find(Anna, gone));
}

// A late session: at 23:50 two new words, the day's limit, both missed.
// Until 4:00 it is still that day: its new words are used and the missed
// ones are due the next day; from 4:00 they are due and new words come again.
void TestLearning::theDayOfTheScheduleAndFiguresTurnsAtFour_data()
{
    QTest::addColumn<QTime>("time"); // on the day after the session
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("dueToday");
    QTest::addColumn<int>("newWordsToday");
    QTest::addColumn<QString>("nextReviews");
    const QString tomorrow = QStringLiteral("Следующие повторения: завтра, слов: 2");
    const QString today = QStringLiteral("Сегодня ещё ждут повторения слов: 2");
    QTest::newRow("0:10, past midnight") << QTime(0, 10) << "~с1" << 0 << 2 << tomorrow;
    // This row and the next are a minute apart on either side of the turn. At 3:59 the calendar
    // already says 1 April, yet the reviews are still announced for tomorrow.
    QTest::newRow("3:59") << QTime(3, 59) << "~с1" << 0 << 2 << tomorrow;
    QTest::newRow("4:00, the next day") << QTime(4, 0) << "*с1" << 2 << 0 << today;
    QTest::newRow("noon") << QTime(12, 0) << "*с1" << 2 << 0 << today;
}

void TestLearning::theDayOfTheScheduleAndFiguresTurnsAtFour()
{
    QFETCH(QTime, time);
    QFETCH(QString, asked);
    QFETCH(int, dueToday);
    QFETCH(int, newWordsToday);
    QFETCH(QString, nextReviews);
    // Six words leave four unseen after the session, so a missing new word before 4:00 comes from
    // the day's limit and not from an empty list.
    const QList<EntrySides> starter = numbered(QStringLiteral("с"), QStringLiteral("st"), 6);
    constexpr int NewWordsPerDay = 2;
    WordMemory memory;
    const QDateTime session(QDate(2026, 3, 31), QTime(23, 50));
    for (int k = 0; k < NewWordsPerDay; ++k)
        memory.apply({session.addSecs(10 * k),
                      Anna,
                      {EnRu, starter[k].russian, starter[k].english},
                      QString(),
                      Grade::Again,
                      1000});
    const QDateTime now(session.date().addDays(1), time);
    const auto next = nextScheduled({memory, Anna, now, EnRu, {}, starter, NewWordsPerDay}, {});
    // Has to come before `next` is dereferenced: a failed QVERIFY leaves the test.
    QVERIFY(next);
    const QChar mark = next->pick == Pick::New ? u'+' : next->pick == Pick::Due ? u'*' : u'~';
    QCOMPARE(mark + next->asked.question, asked);
    // The schedule, the progress figures, the count of new words and the text are each asked about
    // the same `now`, so one of them turning its day at midnight would fail the early rows.
    QCOMPARE(progressOf(memory, Anna, now, EnRu, starter).dueToday, dueToday);
    QCOMPARE(newWordsIntroducedOn(memory, Anna, learningDay(now)), newWordsToday);
    QCOMPARE(nextReviewsText(memory, Anna, now, EnRu, {{}, starter}), nextReviews);
}

QTEST_GUILESS_MAIN(TestLearning)
#include "tst_schedule.moc"
