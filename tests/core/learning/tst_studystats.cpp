// "Мой прогресс" over the weeks, for scripted histories: days played and in a
// row, words learned, the weekly share of right answers, the calendar and the
// daily goal, across month ends and the 4:00 turn of the learning day.

#include "learning/studystats.h"

#include <QTest>

using namespace wm;

namespace {

QDateTime when(const QString& text)
{
    const QDateTime moment = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy H:mm"));
    Q_ASSERT(moment.isValid());
    return moment;
}

// Answers written "dd.MM.yyyy H:mm entry +|- [L|F|?]": right or missed, in the
// learning game (the default), in F2, or in a game not recorded.
std::vector<StudyAnswer> answersOf(const QStringList& script)
{
    std::vector<StudyAnswer> answers;
    for (const QString& line : script) {
        const QStringList parts = line.split(u' ');
        StudyAnswer answer;
        answer.time = wallTimeOf(when(parts[0] + u' ' + parts[1]));
        answer.entry = parts[2].toInt();
        answer.right = parts[3] == u"+";
        const QString game = parts.size() > 4 ? parts[4] : QStringLiteral("L");
        if (game == u"L")
            answer.game = GameKind::Learning;
        else if (game == u"F")
            answer.game = GameKind::Random;
        answers.push_back(answer);
    }
    return answers;
}

// One answer of entry 1 at 18:00 on each day from `first` for `count` days.
QStringList daily(QDate first, int count)
{
    QStringList script;
    for (int day = 0; day < count; ++day)
        script << first.addDays(day).toString(QStringLiteral("dd.MM.yyyy")) +
                      QStringLiteral(" 18:00 1 +");
    return script;
}

} // namespace

class TestStudyStats : public QObject {
    Q_OBJECT

  private slots:
    void daysPlayedAndInARow_data();
    void daysPlayedAndInARow();
    void wordsLearned();
    void weeklyShareOfTheLearningGame();
    void calendarAcrossMonthEnds();
    void calendarShades_data();
    void calendarShades();
    void dailyGoal_data();
    void dailyGoal();
    void answersTodayTurnAt4_data();
    void answersTodayTurnAt4();
};

void TestStudyStats::daysPlayedAndInARow_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("daysPlayed");
    QTest::addColumn<int>("inARow");
    QTest::addColumn<int>("today");
    const QStringList week = daily(QDate(2026, 1, 26), 7); // to Sunday 01.02
    QTest::newRow("a week ending today") << week << "01.02.2026 20:00" << 7 << 7 << 1;
    QTest::newRow("not yet today: the run ends yesterday")
        << week << "02.02.2026 10:00" << 7 << 7 << 0;
    QTest::newRow("a day missed: the run is over") << week << "03.02.2026 10:00" << 7 << 0 << 0;
    QTest::newRow("3:59 is still the day before") << week << "02.02.2026 3:59" << 7 << 7 << 1;
    QStringList gap = week;
    gap.removeAt(3); // no answer on 29.01
    QTest::newRow("a gap in the week") << gap << "01.02.2026 20:00" << 6 << 3 << 1;
    // Played only after midnight: each game counts for the evening before,
    // and 31.01 has none.
    QTest::newRow("games past midnight count for their evening")
        << QStringList{"29.01.2026 1:00 1 +", "30.01.2026 2:30 1 +", "31.01.2026 3:59 1 -",
                       "01.02.2026 18:00 1 +"}
        << "01.02.2026 20:00" << 4 << 1 << 1;
    QTest::newRow("across the month's end")
        << daily(QDate(2026, 2, 26), 5) << "02.03.2026 19:00" << 5 << 5 << 1;
    QTest::newRow("a clock put back: answers out of order")
        << QStringList{"30.01.2026 18:00 1 +", "28.01.2026 18:00 1 +", "29.01.2026 18:00 1 +",
                       "30.01.2026 19:00 1 +"}
        << "30.01.2026 20:00" << 3 << 3 << 2;
    QTest::newRow("no answers") << QStringList{} << "30.01.2026 20:00" << 0 << 0 << 0;
}

void TestStudyStats::daysPlayedAndInARow()
{
    QFETCH(QStringList, script);
    QFETCH(QString, now);
    QFETCH(int, daysPlayed);
    QFETCH(int, inARow);
    QFETCH(int, today);
    const StudyFigures figures = studyFiguresOf(answersOf(script), when(now));
    QCOMPARE(figures.daysPlayed, daysPlayed);
    QCOMPARE(figures.daysInARow, inARow);
    QCOMPARE(figures.answersToday, today);
    QCOMPARE(figures.answers, int(script.size()));
}

void TestStudyStats::wordsLearned()
{
    // Today is Wednesday 04.02.2026: this week began on 02.02, the last on 26.01.
    const StudyFigures figures = studyFiguresOf(
        answersOf({
            "27.01.2026 18:00 1 -", "28.01.2026 18:00 1 +", // learned last week
            "28.01.2026 18:00 2 +", "28.01.2026 19:00 2 +", // right twice on its first day: not yet
            "01.02.2026 23:00 3 -", "02.02.2026 2:00 3 +",  // the same learning day: not yet
            "02.02.2026 18:00 3 +",                         // the next one: learned this week
            "03.02.2026 18:00 2 +",                         // learned this week
            "03.02.2026 18:00 4 +", "04.02.2026 18:00 4 - F", // missed the day after
            "04.02.2026 19:00 4 + F",                         // then right in F2: learned
            "04.02.2026 19:00 5 +",                           // first seen today
            "03.02.2026 18:00 1 +",                           // learned before: once only
        }),
        when("04.02.2026 20:00"));
    QCOMPARE(figures.wordsLearnedLastWeek, 1);
    QCOMPARE(figures.wordsLearnedThisWeek, 3);
    QCOMPARE(figures.answersThisWeek, 7);
}

void TestStudyStats::weeklyShareOfTheLearningGame()
{
    const StudyFigures figures =
        studyFiguresOf(answersOf({
                           "27.01.2026 18:00 1 +", "27.01.2026 18:01 2 -", "27.01.2026 18:02 3 +",
                           "27.01.2026 18:03 4 - F", // F2 answers are not the learning game's
                           "28.01.2026 18:00 5 + ?", // a game not recorded counts
                           "02.02.2026 3:00 6 -",    // Sunday's learning day, the week before
                           "02.02.2026 18:00 7 +",   // this week
                           "10.11.2025 18:00 8 +",   // before the 12 weeks shown
                       }),
                       when("04.02.2026 20:00"));
    const WeekOfAnswers& last = figures.learningWeeks[CalendarWeeks - 2];
    QCOMPARE(last.monday, QDate(2026, 1, 26));
    QCOMPARE(last.answers, 5);
    QCOMPARE(last.right, 3);
    QCOMPARE(last.rightShare(), 0.6);
    const WeekOfAnswers& now = figures.learningWeeks[CalendarWeeks - 1];
    QCOMPARE(now.monday, QDate(2026, 2, 2));
    QCOMPARE(now.answers, 1);
    QCOMPARE(now.rightShare(), 1.0);
    QCOMPARE(figures.learningWeeks[0].monday, QDate(2025, 11, 17));
    QCOMPARE(figures.learningWeeks[0].answers, 0);
    QCOMPARE(figures.learningWeeks[0].rightShare(), 0.0);
}

void TestStudyStats::calendarAcrossMonthEnds()
{
    QStringList script{"17.11.2025 18:00 1 +", "30.11.2025 23:59 1 +", "01.12.2025 3:00 1 +",
                       "01.12.2025 4:00 1 +",  "31.12.2025 18:00 1 +", "01.01.2026 18:00 1 +",
                       "01.01.2026 18:05 2 -", "04.02.2026 19:00 1 +", "16.11.2025 18:00 1 +"};
    const StudyFigures figures = studyFiguresOf(answersOf(script), when("04.02.2026 20:00"));
    QCOMPARE(figures.calendarStart, QDate(2025, 11, 17)); // a Monday, 11 weeks before this one
    const auto cell = [&](QDate day) {
        return figures.calendar[std::size_t(figures.calendarStart.daysTo(day))];
    };
    QCOMPARE(cell(QDate(2025, 11, 17)), 1);
    QCOMPARE(cell(QDate(2025, 11, 30)), 2); // 1.12 at 3:00 is still 30.11's
    QCOMPARE(cell(QDate(2025, 12, 1)), 1);
    QCOMPARE(cell(QDate(2025, 12, 31)), 1);
    QCOMPARE(cell(QDate(2026, 1, 1)), 2);
    QCOMPARE(cell(QDate(2026, 1, 2)), 0);
    QCOMPARE(cell(QDate(2026, 2, 4)), 1);
    QCOMPARE(cell(QDate(2026, 2, 5)), NotYet);
    QCOMPARE(figures.calendar.back(), NotYet); // Sunday 08.02
    int shown = 0;
    for (int answers : figures.calendar)
        shown += std::max(answers, 0);
    QCOMPARE(shown, int(script.size()) - 1); // 16.11 is before the calendar
}

void TestStudyStats::calendarShades_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("busiest");
    QTest::addColumn<int>("shade");
    QTest::newRow("none") << 0 << 100 << 0;
    QTest::newRow("one of a hundred") << 1 << 100 << 1;
    QTest::newRow("a quarter") << 25 << 100 << 1;
    QTest::newRow("just over a quarter") << 26 << 100 << 2;
    QTest::newRow("three quarters") << 75 << 100 << 3;
    QTest::newRow("the busiest") << 100 << 100 << 4;
    QTest::newRow("a day with a few answers only") << 3 << 3 << 4;
    QTest::newRow("nothing at all shown") << 0 << 0 << 0;
}

void TestStudyStats::calendarShades()
{
    QFETCH(int, answers);
    QFETCH(int, busiest);
    QFETCH(int, shade);
    QCOMPARE(calendarShade(answers, busiest), shade);
}

void TestStudyStats::dailyGoal_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("goal");
    QTest::addColumn<bool>("met");
    QTest::addColumn<bool>("justMet");
    QTest::newRow("off") << 0 << 500 << NoDailyGoal << false << false;
    QTest::newRow("not yet") << 10 << 49 << 50 << false << false;
    QTest::newRow("met by this game") << 10 << 50 << 50 << true << true;
    QTest::newRow("met before: not said again") << 50 << 90 << 50 << true << false;
}

void TestStudyStats::dailyGoal()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, goal);
    QFETCH(bool, met);
    QFETCH(bool, justMet);
    QCOMPARE(dailyGoalMet(after, goal), met);
    QCOMPARE(dailyGoalJustMet(before, after, goal), justMet);
}

// The day's answers for the goal: an evening's game past midnight is the
// evening's; the placement round's known words are no answers.
void TestStudyStats::answersTodayTurnAt4_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("answers");
    QTest::newRow("past midnight, the evening's") << "02.03.2026 1:30" << 3;
    QTest::newRow("after 4:00, a new day") << "02.03.2026 4:30" << 0;
    QTest::newRow("the evening itself") << "01.03.2026 23:30" << 2;
}

void TestStudyStats::answersTodayTurnAt4()
{
    QFETCH(QString, now);
    QFETCH(int, answers);
    AnswerHistory history;
    const auto add = [&](const QString& time, fsrs::AnswerFormat format) {
        history.push_back({0, wallTimeOf(when(time)), fsrs::Grade::Good, format});
    };
    add("28.02.2026 20:00", fsrs::AnswerFormat::Choice);
    add("01.03.2026 20:00", fsrs::AnswerFormat::Choice);
    add("01.03.2026 20:00", fsrs::AnswerFormat::Placement);
    add("01.03.2026 23:00", fsrs::AnswerFormat::Typed);
    if (when(now) > when("02.03.2026 0:00"))
        add("02.03.2026 0:30", fsrs::AnswerFormat::Choice);
    QCOMPARE(answersToday(history, when(now)), answers);
    QCOMPARE(dailyGoalMetText(21), QStringLiteral("Цель на день выполнена: 21 ответ!"));
}

QTEST_GUILESS_MAIN(TestStudyStats)
#include "tst_studystats.moc"
