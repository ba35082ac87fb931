// The fitted memory in the running game's records: a fit runs on its worker
// once a player's reviews are enough and it is due, goes into Memory.ini and
// into the memory at once, follows a rename and a delete; and the memory
// counts every review with the parameters it is given.

#include "support/playedlog.h"
#include "support/tempgamefolder.h"

#include "learning/answerrecords.h"
#include "learning/fittedparameters.h"
#include "learning/reviewlog.h"
#include "players/playerchange.h"
#include "text/coding.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QTest>

#include <cmath>

using namespace wm;
using namespace wm::test;

namespace {

const QString Anna = QStringLiteral("Анна");
const QString Boris = QStringLiteral("Boris");
const QString EnRu = QStringLiteral("EN\\RU");

AskedEntry wordOf(qsizetype entry)
{
    return {EnRu, QStringLiteral("слово %1").arg(entry), QStringLiteral("word %1").arg(entry)};
}

// The reviews of a scripted player as the game keeps them.
QList<Review> reviewsOf(const QString& player, const std::vector<FitReview>& log)
{
    QList<Review> reviews;
    for (const FitReview& r : log)
        reviews.append({dateTimeOf(r.time), player, wordOf(r.entry), QString(), r.grade, 1500});
    return reviews;
}

void writeReviews(const QList<Review>& reviews)
{
    QString text;
    for (const Review& review : reviews)
        text += reviewLine(review);
    QVERIFY(!writeCodedFile(ReviewsFileName, text));
}

// A player who forgets faster than the defaults say: the fit has something
// to find.
const Parameters Forgetful = scaled({{0, 0.3}, {1, 0.3}, {2, 0.3}, {3, 0.3}});

// The day after the log's last review, at noon.
QDateTime dayAfter(const std::vector<FitReview>& log)
{
    return QDateTime(learningDayOf(log.back().time).addDays(1), QTime(12, 0));
}

} // namespace

class TestMemoryFits : public QObject {
    Q_OBJECT
  private slots:
    // Set before or after the reviews, the parameters count every review, as
    // a fold of the reviews with them does.
    void theMemoryCountsWithItsParameters_data()
    {
        QTest::addColumn<bool>("setFirst");
        QTest::newRow("set before the reviews") << true;
        QTest::newRow("set after: counted again") << false;
    }
    void theMemoryCountsWithItsParameters()
    {
        QFETCH(bool, setFirst);
        const auto log = playedLog(Forgetful, 400, AnswerFormat::Choice, 3);
        const QList<Review> reviews = reviewsOf(Anna, log);
        WordMemory memory;
        if (setFirst)
            memory.useParameters(Anna, EnRu, Forgetful);
        for (const Review& review : reviews)
            memory.apply(review);
        if (!setFirst)
            memory.useParameters(Anna, EnRu, Forgetful);
        QCOMPARE(memory.historyOf(Anna, EnRu).size(), log.size());
        for (qsizetype entry = 0; entry < 30; ++entry) {
            // The entry's reviews folded by hand with the parameters.
            std::optional<MemoryState> state;
            WallTime last = 0;
            for (const FitReview& r : log)
                if (r.entry == entry) {
                    state = state ? review(*state, learningDaysBetween(last, r.time), r.grade,
                                           Forgetful)
                                  : firstReview(r.grade, Forgetful);
                    last = r.time;
                }
            const EntryMemory* kept = memory.find(Anna, wordOf(entry));
            QVERIFY(kept && state);
            QCOMPARE(kept->state, *state);
        }
    }

    // Too few reviews: no fit. Enough: the fit runs on its worker, is kept
    // in Memory.ini with its day and reviews, and the memory runs with it; a
    // fit of the same day does not run again.
    void aFitRunsWhenDue_data()
    {
        QTest::addColumn<int>("reviews");
        QTest::addColumn<bool>("fittedToday"); // Memory.ini has today's fit already
        QTest::addColumn<bool>("kept");
        QTest::newRow("too few reviews") << 300 << false << false;
        QTest::newRow("enough reviews") << 3000 << false << true;
        QTest::newRow("fitted today already") << 3000 << true << false;
    }
    void aFitRunsWhenDue()
    {
        QFETCH(int, reviews);
        QFETCH(bool, fittedToday);
        QFETCH(bool, kept);
        TempGameFolder folder;
        const auto log = playedLog(Forgetful, reviews, AnswerFormat::Choice, 5);
        writeReviews(reviewsOf(Anna, log));
        const QDateTime now = dayAfter(log);
        const QString earlier =
            fittedLine(Anna, EnRu, {{learningDay(now), qsizetype(reviews)}, std::nullopt});
        if (fittedToday)
            QVERIFY(!writeCodedFile(FittedParametersFileName, earlier + QStringLiteral("\r\n")));
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, now).isEmpty());
        records.memory(now);
        QCOMPARE(records.fits().running(), reviews >= fsrs::ReviewsBeforeFirstFit && !fittedToday);
        records.finishFits();
        QVERIFY(records.takeReports().isEmpty());
        const WordMemory& memory = records.memory(now);
        FittedParametersFile file(FittedParametersFileName);
        QVERIFY(!file.load());
        const auto fit = file.fitOf(Anna, EnRu);
        QCOMPARE(fit.has_value(), reviews >= fsrs::ReviewsBeforeFirstFit);
        QCOMPARE(fit && fit->parameters.has_value(), kept);
        if (fit)
            QCOMPARE(fit->stamp, (FitStamp{learningDay(now), qsizetype(reviews)}));
        QCOMPARE(memory.parametersOf(Anna, EnRu).w,
                 (kept ? *fit->parameters : Parameters::defaults()).w);
    }

    // An absurd fit in Memory.ini is reported once and the defaults serve;
    // the next fit takes its place.
    void anAbsurdFitServesTheDefaults()
    {
        TempGameFolder folder;
        const auto log = playedLog(Forgetful, 3000, AnswerFormat::Choice, 9);
        writeReviews(reviewsOf(Anna, log));
        const QDateTime now = dayAfter(log);
        Parameters absurd = Forgetful;
        absurd.w[4] = std::nan("");
        FittedMemory fit{{learningDay(now).addDays(-3), 2000}, absurd};
        QVERIFY(!writeCodedFile(FittedParametersFileName,
                                fittedLine(Anna, EnRu, fit) + QStringLiteral("\r\n")));
        AnswerRecords records;
        QCOMPARE(records.loadFor({Anna}, now).size(), 1);
        QCOMPARE(records.memory(now).parametersOf(Anna, EnRu).w, Parameters::defaults().w);
        QVERIFY(records.fits().running());
        records.finishFits();
        FittedParametersFile file(FittedParametersFileName);
        QVERIFY(!file.load());
        QCOMPARE(file.fitOf(Anna, EnRu)->stamp, (FitStamp{learningDay(now), 3000}));
    }

    // The fit is the player's: it goes with a rename and a delete, and a
    // renamed player's memory still runs with it.
    void theFitFollowsThePlayer()
    {
        TempGameFolder folder;
        const auto log = playedLog(Forgetful, 3000, AnswerFormat::Choice, 7);
        writeReviews(reviewsOf(Anna, log));
        const QDateTime now = dayAfter(log);
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, now).isEmpty());
        records.memory(now);
        records.finishFits();
        const Parameters fitted = records.memory(now).parametersOf(Anna, EnRu);
        QVERIFY(fitted.w != Parameters::defaults().w);

        QCOMPARE(records.changePlayer({Anna, Boris}, codedFile(paths::PlayersFile, QString()), now),
                 std::nullopt);
        QCOMPARE(records.memory(now).parametersOf(Boris, EnRu).w, fitted.w);
        FittedParametersFile file(FittedParametersFileName);
        QVERIFY(!file.load());
        QVERIFY(!file.fitOf(Anna, EnRu));
        QCOMPARE(file.fitOf(Boris, EnRu)->parameters->w, fitted.w);

        QCOMPARE(records.changePlayer({Boris, std::nullopt},
                                      codedFile(paths::PlayersFile, QString()), now),
                 std::nullopt);
        QVERIFY(!file.load());
        QVERIFY(!file.fitOf(Boris, EnRu));
    }

    // A word missed on its 8th learning day becomes difficult, said once; a
    // miss in another game, or a second one the same day, does not count.
    void missesMakeAWordDifficult_data()
    {
        QTest::addColumn<QList<int>>("missDays"); // learning days of the misses
        QTest::addColumn<int>("randomGameDay");   // a miss in the F2 game, -1 for none
        QTest::addColumn<int>("noticeAt");        // the miss that is told, -1 for none
        QTest::newRow("8 days") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << -1 << 7;
        QTest::newRow("7 days") << QList<int>{1, 2, 3, 4, 5, 6, 7} << -1 << -1;
        QTest::newRow("twice a day counts once")
            << QList<int>{1, 2, 3, 3, 4, 5, 6, 7, 8} << -1 << 8;
        QTest::newRow("a miss in the F2 game does not count")
            << QList<int>{1, 2, 3, 4, 5, 6, 7} << 9 << -1;
    }
    void missesMakeAWordDifficult()
    {
        QFETCH(QList<int>, missDays);
        QFETCH(int, randomGameDay);
        QFETCH(int, noticeAt);
        TempGameFolder folder;
        const QDateTime start(QDate(2026, 5, 1), QTime(19, 0));
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, start).isEmpty());
        const AskedEntry word = wordOf(1);
        records.record(Anna, {word, word.answer, true}, start, {}, GameKind::Learning);
        const auto miss = [&](int day, GameKind game) {
            records.record(Anna, {word, QStringLiteral("кот"), false},
                           start.addDays(day).addSecs(records.memory(start).countOf(Anna)), {},
                           game);
            return records.lastNotice();
        };
        for (qsizetype k = 0; k < missDays.size(); ++k)
            QCOMPARE(miss(missDays[k], GameKind::Learning),
                     k == noticeAt ? DifficultNotice::BecameDifficult : DifficultNotice::None);
        if (randomGameDay >= 0)
            QCOMPARE(miss(randomGameDay, GameKind::Random), DifficultNotice::None);
        const bool difficult = noticeAt >= 0;
        QCOMPARE(isDifficult(records.difficultWordsOf(Anna, start).missesOf(word)), difficult);
    }
};

QTEST_GUILESS_MAIN(TestMemoryFits)
#include "tst_memoryfits.moc"
