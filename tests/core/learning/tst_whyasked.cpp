// "Why this word": the reasons of "Итоги игры" and the notice of a difficult
// word, with the numerals' forms right.

#include "learning/whyasked.h"

#include <QTest>

using namespace wm;

// Checks the Russian texts that tell a player why a word was asked and when it comes next. Three
// of the tests are table-driven: QTest runs the slot ending in _data first, then the slot of the
// same name once per row, which fetches its columns by name and type. The reason is checked apart
// from its wording, so one table feeds whole WhyAsked values to the text and another derives them
// from a pick and a memory. All dates are fixed, so no result hangs on the system clock.
Q_DECLARE_METATYPE(wm::WhyAsked)
Q_DECLARE_METATYPE(wm::Pick)

class TestWhyAsked : public QObject {
    Q_OBJECT

  private slots:
    void numeralForms_data();
    void numeralForms();
    void texts_data();
    void texts();
    void reasonOfAQuestion_data();
    void reasonOfAQuestion();
    void difficultWordNotice();
};

// The form follows the last two digits, not just the last: 21 and 101 take "день", but 11 and 111
// take "дней"; 22 takes "дня", but 12 and 112 take "дней".
void TestWhyAsked::numeralForms_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("times");
    const auto row = [](int n, const char* days, const char* times) {
        QTest::addRow("%d", n) << n << QString::fromUtf8(days) << QString::fromUtf8(times);
    };
    row(0, "0 дней", "0 раз");
    row(1, "1 день", "1 раз");
    row(2, "2 дня", "2 раза");
    row(4, "4 дня", "4 раза");
    row(5, "5 дней", "5 раз");
    row(11, "11 дней", "11 раз");
    row(12, "12 дней", "12 раз");
    row(14, "14 дней", "14 раз");
    row(21, "21 день", "21 раз");
    row(22, "22 дня", "22 раза");
    row(25, "25 дней", "25 раз");
    row(101, "101 день", "101 раз");
    row(111, "111 дней", "111 раз");
    row(112, "112 дней", "112 раз");
    row(1000, "1000 дней", "1000 раз");
}

void TestWhyAsked::numeralForms()
{
    QFETCH(int, number);
    QFETCH(QString, days);
    QFETCH(QString, times);
    QCOMPARE(countedRussian(number, QStringLiteral("день"), QStringLiteral("дня"),
                            QStringLiteral("дней")),
             days);
    // The first and third forms are the same here, so only the "день" check above can tell them
    // apart.
    QCOMPARE(countedRussian(number, QStringLiteral("раз"), QStringLiteral("раза"),
                            QStringLiteral("раз")),
             times);
}

void TestWhyAsked::texts_data()
{
    QTest::addColumn<WhyAsked>("why");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QString>("text");
    using R = WhyAsked::Reason;
    // Today is 26.01.2026.
    QTest::newRow("new, due tomorrow")
        << WhyAsked{} << QDate(2026, 1, 27)
        << QStringLiteral("новое слово; следующее повторение завтра");
    // Recall is shown as a whole percent: 0.8712 gives 87.
    QTest::newRow("due, in 12 days")
        << WhyAsked{R::Due, 6, 0.8712} << QDate(2026, 2, 7)
        << QStringLiteral("повторение: с прошлого раза 6 дней, вспомнить было 87 %; "
                          "следующее повторение через 12 дней");
    QTest::newRow("due after 21 days, in 2 days")
        << WhyAsked{R::Due, 21, 0.5} << QDate(2026, 1, 28)
        << QStringLiteral("повторение: с прошлого раза 21 день, вспомнить было 50 %; "
                          "следующее повторение через 2 дня");
    // Zero days reads "меньше дня", and 0.996 rounds up to 100 %. 25.02 is 30 days ahead, still
    // told in days; the next row, at 31, gives the date.
    QTest::newRow("early, the same day")
        << WhyAsked{R::Early, 0, 0.996} << QDate(2026, 2, 25)
        << QStringLiteral("повторение раньше срока: с прошлого раза меньше дня, вспомнить было "
                          "100 %; следующее повторение через 30 дней");
    // A difficult word's text leaves out the days and the recall, though both are set here.
    QTest::newRow("difficult, beyond a month: the date")
        << WhyAsked{R::Difficult, 3, 0.3} << QDate(2026, 2, 26)
        << QStringLiteral("трудное слово; следующее повторение 26.02.2026");
    // A due date already past reads as today, not as a negative count of days.
    QTest::newRow("due today: a clock put back")
        << WhyAsked{R::Due, 1, 0.9} << QDate(2026, 1, 20)
        << QStringLiteral("повторение: с прошлого раза 1 день, вспомнить было 90 %; "
                          "следующее повторение сегодня");
}

void TestWhyAsked::texts()
{
    QFETCH(WhyAsked, why);
    QFETCH(QDate, due);
    QFETCH(QString, text);
    QCOMPARE(whyAskedText(why, QDate(2026, 1, 26), due), text);
}

void TestWhyAsked::reasonOfAQuestion_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<bool>("reviewed");
    QTest::addColumn<bool>("difficult");
    QTest::addColumn<int>("hoursLater"); // after the last review, 12.01.2026 at 23:30
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("days");
    using R = WhyAsked::Reason;
    QTest::newRow("new") << Pick::New << false << false << 0 << int(R::New) << 0;
    // 167 hours end on 19.01 at 22:30, an hour short of seven full days, yet seven learning days
    // on.
    QTest::newRow("due a week later") << Pick::Due << true << false << 167 << int(R::Due) << 7;
    // 20.01 at 1:30 is still the learning day of 19.01.
    QTest::newRow("the next night before 4:00")
        << Pick::Due << true << false << 170 << int(R::Due) << 7;
    // 173 hours end on 20.01 at 4:30, past the turn of the day, hence 8.
    QTest::newRow("the next night after 4:00")
        << Pick::Due << true << false << 173 << int(R::Due) << 8;
    QTest::newRow("weakest") << Pick::Weakest << true << false << 20 << int(R::Early) << 1;
    // Being difficult outweighs the pick: the same Pick::Due gives R::Due above.
    QTest::newRow("difficult") << Pick::Due << true << true << 167 << int(R::Difficult) << 7;
}

void TestWhyAsked::reasonOfAQuestion()
{
    QFETCH(Pick, pick);
    QFETCH(bool, reviewed);
    QFETCH(bool, difficult);
    QFETCH(int, hoursLater);
    QFETCH(int, reason);
    QFETCH(int, days);
    EntryMemory memory;
    // The 7 must match the one given to retrievability below.
    memory.state = {7, 5};
    memory.lastReview = wallTimeOf(QDateTime(QDate(2026, 1, 12), QTime(23, 30)));
    // Milliseconds, widened before multiplying: an int would overflow from 597 hours on.
    const WallTime asked = memory.lastReview + qint64(hoursLater) * 3'600'000;
    // A word never reviewed is passed as a null memory and must yield zero days and zero recall.
    const WhyAsked why = whyAskedOf(pick, reviewed ? &memory : nullptr, asked, difficult);
    QCOMPARE(int(why.reason), reason);
    QCOMPARE(why.daysSinceLast, days);
    // Recall runs on the hours elapsed, not on learning days: 167 hours count as about 6.96 days
    // here, while daysSinceLast is 7.
    const double recall = reviewed ? fsrs::retrievability(hoursLater / 24.0, 7) : 0;
    QVERIFY2(std::abs(why.recall - recall) < 1e-12, qPrintable(QString::number(why.recall)));
}

void TestWhyAsked::difficultWordNotice()
{
    // The wm:: is needed: inside this slot the plain name finds the slot itself, which takes no
    // argument.
    QCOMPARE(wm::difficultWordNotice(8),
             QStringLiteral("Трудное слово: 8 ошибок. Его можно отложить в «Мой прогресс»."));
    // 21 and 24 cover the other two forms of "ошибка"; the rest of the sentence is compared once,
    // above.
    QVERIFY(wm::difficultWordNotice(21).startsWith(QStringLiteral("Трудное слово: 21 ошибка.")));
    QVERIFY(wm::difficultWordNotice(24).startsWith(QStringLiteral("Трудное слово: 24 ошибки.")));
    QCOMPARE(wm::difficultWordMark(12), QStringLiteral("трудное слово, 12 ошибок"));
}

// Runs without a GUI. The .moc include below is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(TestWhyAsked)
#include "tst_whyasked.moc"
