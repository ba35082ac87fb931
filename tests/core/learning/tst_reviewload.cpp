// The load of reviews: the fuzz range and the least loaded day, the spread of
// the round's known words, the daily cap, and months of them together.

#include "learning/fsrs.h"
#include "learning/reviewload.h"

#include <QTest>

#include <algorithm>
#include <numeric>
#include <span>

using namespace wm;

Q_DECLARE_METATYPE(DayRange)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<double>)

class TestReviewLoad : public QObject {
    Q_OBJECT
  private slots:
    void reviewsPerDaySetting_data();
    void reviewsPerDaySetting();
    void fuzzRange_data();
    void fuzzRange();
    void leastLoadedDay_data();
    void leastLoadedDay();
    void roundsKnownWordsAreSpread_data();
    void roundsKnownWordsAreSpread();
    void theLeastSureAreReviewedFirst();
    void todaysReviews_data();
    void todaysReviews();
    void monthsOfReviewsStayUnderTheCapWithoutAWall();
};

void TestReviewLoad::reviewsPerDaySetting_data()
{
    QTest::addColumn<long long>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("the default") << 200LL << 200;
    QTest::newRow("the fewest") << 10LL << 10;
    QTest::newRow("the most") << 9999LL << 9999;
    QTest::newRow("none") << 0LL << 200;
    QTest::newRow("too few") << 9LL << 200;
    QTest::newRow("too many") << 10000LL << 200;
    QTest::newRow("negative") << -1LL << 200;
    QTest::newRow("a DWORD's largest") << 4294967295LL << 200;
}

void TestReviewLoad::reviewsPerDaySetting()
{
    QFETCH(long long, stored);
    QFETCH(int, read);
    QCOMPARE(reviewsPerDayOf(stored), read);
}

void TestReviewLoad::fuzzRange_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<DayRange>("range");
    QTest::newRow("under a day") << 0.3 << DayRange{1, 1};
    QTest::newRow("two days: not moved") << 2.4 << DayRange{2, 2};
    QTest::newRow("five days: one either way") << 5.0 << DayRange{4, 6};
    QTest::newRow("ten days: two") << 10.0 << DayRange{8, 12};
    QTest::newRow("a month: three") << 30.0 << DayRange{27, 33};
    QTest::newRow("a hundred days: seven") << 100.0 << DayRange{93, 107};
}

void TestReviewLoad::fuzzRange()
{
    QFETCH(double, interval);
    QFETCH(DayRange, range);
    QCOMPARE(wm::fuzzRange(interval), range);
}

void TestReviewLoad::leastLoadedDay_data()
{
    QTest::addColumn<std::vector<int>>("due");
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("day");
    // Days 8..12 for ten days.
    QTest::newRow("nothing due: the interval itself") << std::vector<int>{} << 10.0 << 10;
    QTest::newRow("the interval's day full")
        << std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 9, 4, 5} << 10.0 << 11;
    QTest::newRow("equal loads: the nearest")
        << std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 9, 3, 3} << 10.0 << 9;
    QTest::newRow("equally near: the earlier")
        << std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 9, 2, 3} << 10.0 << 9;
    QTest::newRow("days past the counts are empty")
        << std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3} << 10.0 << 12;
}

void TestReviewLoad::leastLoadedDay()
{
    QFETCH(std::vector<int>, due);
    QFETCH(double, interval);
    QFETCH(int, day);
    QCOMPARE(wm::leastLoadedDay(due, wm::fuzzRange(interval), interval), day);
    std::vector<int> counted = due;
    QCOMPARE(balancedDueDay(counted, interval), day);
    QCOMPARE(counted[std::size_t(day)],
             std::size_t(day) < due.size() ? due[std::size_t(day)] + 1 : 1);
}

void TestReviewLoad::roundsKnownWordsAreSpread_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("reviewsPerDay");
    QTest::addColumn<int>("lastDay"); // the latest first review, at most
    // Four weeks at least, from the second week on, half the last four weeks'
    // taper, and the last day's fuzz.
    QTest::newRow("a beginner's 200") << 200 << 200 << 7 + 28 + 14 + 4;
    // A tenth of the cap a day: 20 a day for 135 days.
    QTest::newRow("an advanced learner's 2,700") << 2700 << 200 << 7 + 135 + 14 + 9;
    // The old fault: 20 a day up to day 88, then none.
    QTest::newRow("an intermediate's 1,623") << 1623 << 200 << 7 + 82 + 14 + 6;
    QTest::newRow("a cap of 50") << 2700 << 50 << 7 + 540 + 14 + 30;
}

void TestReviewLoad::roundsKnownWordsAreSpread()
{
    QFETCH(int, words);
    QFETCH(int, reviewsPerDay);
    QFETCH(int, lastDay);
    // A few of the game's own reviews due each day beside the round's.
    constexpr int Background = 3;
    std::vector<int> due(std::size_t(lastDay) + 7, Background);
    const std::vector<int> days =
        spreadFirstReviews(std::vector<double>(std::size_t(words), 0.999), due, reviewsPerDay);
    QCOMPARE(int(days.size()), words);
    QCOMPARE(std::accumulate(due.begin(), due.end(), 0), words + Background * (lastDay + 7));
    QVERIFY(*std::min_element(days.begin(), days.end()) >= 7);
    QVERIFY(*std::max_element(days.begin(), days.end()) <= lastDay);
    const int perDay = std::max(1, reviewsPerDay / 10);
    for (int count : due)
        QVERIFY2(count <= Background + perDay + 1, qPrintable(QString::number(count)));
    // The spread thins out instead of stopping dead: no day holds more than
    // twice the mean of the week from it on (one over for rounding).
    for (std::size_t day = 0; day + 7 <= due.size(); ++day) {
        const double weekMean =
            std::accumulate(due.begin() + long(day), due.begin() + long(day) + 7, 0.0) / 7;
        QVERIFY2(
            due[day] <= 2 * weekMean + 1,
            qPrintable(
                QStringLiteral("day %1: %2, the week %3").arg(day).arg(due[day]).arg(weekMean)));
    }
}

void TestReviewLoad::theLeastSureAreReviewedFirst()
{
    // Days 1..10 hold 30 reviews each already.
    std::vector<int> due(11, 30);
    due[0] = 0;
    std::vector<double> chances(100, 0.999);
    chances[40] = 0.95;
    chances[41] = 0.97;
    const std::vector<int> days = spreadFirstReviews(chances, due);
    QCOMPARE(*std::min_element(days.begin(), days.end()), days[40]);
    QVERIFY(days[40] <= days[41]);
    // The round's words go round the days already full, as far as their
    // fuzz reaches: days 7-10 take fewer than the empty days after them.
    const int onFullDays = std::accumulate(due.begin() + 7, due.begin() + 11, 0) - 4 * 30;
    const int onEmptyDays = std::accumulate(due.begin() + 11, due.begin() + 15, 0);
    QVERIFY2(onFullDays < onEmptyDays,
             qPrintable(QStringLiteral("%1 against %2").arg(onFullDays).arg(onEmptyDays)));
}

void TestReviewLoad::todaysReviews_data()
{
    QTest::addColumn<std::vector<double>>("recall");
    QTest::addColumn<int>("cap");
    QTest::addColumn<std::vector<int>>("asked");
    QTest::newRow("under the cap: all, the most forgotten first")
        << std::vector<double>{0.8, 0.3, 0.9} << 200 << std::vector<int>{1, 0, 2};
    QTest::newRow("over the cap: the most forgotten")
        << std::vector<double>{0.8, 0.3, 0.9, 0.1, 0.85} << 2 << std::vector<int>{3, 1};
    QTest::newRow("equal recall: in their order")
        << std::vector<double>{0.5, 0.5, 0.5} << 2 << std::vector<int>{0, 1};
    QTest::newRow("no cap left") << std::vector<double>{0.5} << 0 << std::vector<int>{};
    QTest::newRow("nothing due") << std::vector<double>{} << 200 << std::vector<int>{};
}

void TestReviewLoad::todaysReviews()
{
    QFETCH(std::vector<double>, recall);
    QFETCH(int, cap);
    QFETCH(std::vector<int>, asked);
    QCOMPARE(wm::todaysReviews(recall, cap), asked);
}

// An advanced learner's 2,700 known words from the round, then 20 new words
// a day, every review passed, for 120 days: no day asks more than the cap, and
// from day 31 on no day is due more than twice its week's mean.
void TestReviewLoad::monthsOfReviewsStayUnderTheCapWithoutAWall()
{
    struct Word {
        fsrs::MemoryState state;
        int lastDay = 0;
        int dueDay = 0;
    };
    constexpr int Days = 120;
    constexpr int Cap = DefaultReviewsPerDay;
    std::vector<Word> words;
    std::vector<int> duePerDay(36500); // by day since the round
    std::vector<int> first = spreadFirstReviews(std::vector<double>(2700, 0.999), duePerDay, Cap);
    for (int day : first)
        words.push_back({{double(day), 2.0}, 0, day});
    // The least loaded day of the interval's range, counted where it falls.
    const auto scheduleFrom = [&](int today, int interval) {
        const std::span<const int> ahead =
            std::span<const int>(duePerDay).subspan(std::size_t(today));
        const int day = today + wm::leastLoadedDay(ahead, wm::fuzzRange(interval), interval);
        ++duePerDay[std::size_t(day)];
        return day;
    };
    std::vector<int> dueOnDay(Days);
    for (int today = 0; today < Days; ++today) {
        for (int k = 0; k < 20; ++k) {
            const fsrs::MemoryState state = fsrs::firstReview(fsrs::Grade::Good);
            words.push_back(
                {state, today, scheduleFrom(today, fsrs::intervalDays(state.stability))});
        }
        std::vector<int> due;
        std::vector<double> recall;
        for (int w = 0; w < int(words.size()); ++w) {
            const Word& word = words[std::size_t(w)];
            if (word.dueDay <= today && word.lastDay < today) {
                due.push_back(w);
                recall.push_back(fsrs::retrievability(today - word.lastDay, word.state.stability));
            }
        }
        dueOnDay[std::size_t(today)] = int(due.size());
        const std::vector<int> asked = wm::todaysReviews(recall, Cap);
        QVERIFY(int(asked.size()) <= Cap);
        for (int k : asked) {
            Word& word = words[std::size_t(due[std::size_t(k)])];
            --duePerDay[std::size_t(word.dueDay)];
            word.state = fsrs::review(word.state, today - word.lastDay, fsrs::Grade::Good);
            word.lastDay = today;
            word.dueDay = scheduleFrom(today, fsrs::intervalDays(word.state.stability));
        }
    }
    for (int day = 31; day + 7 <= Days; ++day) {
        const double weekMean =
            std::accumulate(dueOnDay.begin() + day, dueOnDay.begin() + day + 7, 0.0) / 7;
        QVERIFY2(dueOnDay[std::size_t(day)] <= 2 * weekMean + 1,
                 qPrintable(QStringLiteral("day %1: %2, week's mean %3")
                                .arg(day)
                                .arg(dueOnDay[std::size_t(day)])
                                .arg(weekMean)));
        QVERIFY(dueOnDay[std::size_t(day)] <= Cap);
    }
}

QTEST_GUILESS_MAIN(TestReviewLoad)
#include "tst_reviewload.moc"
