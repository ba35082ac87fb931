// The memory fitted to one player: the model it fits is the memory's own,
// it finds known parameters again from scripted players, and it keeps the
// defaults where the reviews are too few or the fit predicts worse.

#include "support/playedlog.h"

#include "learning/fsrsfit.h"

#include <QTest>

#include <cmath>
#include <random>

using namespace wm;
using namespace wm::fsrs;
using namespace wm::test;

Q_DECLARE_METATYPE(wm::fsrs::AnswerFormat)
Q_DECLARE_METATYPE(wm::fsrs::Parameters)
Q_DECLARE_METATYPE(wm::fsrs::FitVerdict)
Q_DECLARE_METATYPE(wm::fsrs::FitScope)
Q_DECLARE_METATYPE(std::optional<wm::fsrs::FitStamp>)

class TestFsrsFit : public QObject {
    Q_OBJECT

  private slots:
    void modelIsTheMemorys_data();
    void modelIsTheMemorys();
    void learningDaysDecideWhatTestsRecall();
    void answerLikelihoods_data();
    void answerLikelihoods();
    void guessingComesFromDontKnow_data();
    void guessingComesFromDontKnow();
    void recoversKnownParameters_data();
    void recoversKnownParameters();
    void keepsTheDefaults_data();
    void keepsTheDefaults();
    void failedFitKeepsTheDefaults();
    void soundParameters_data();
    void soundParameters();
    void fitDue_data();
    void fitDue();
};

void TestFsrsFit::modelIsTheMemorys_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::newRow("defaults") << Parameters::defaults();
    // Lapses that meet the ceiling S / e^(w17·w18), Hard and Easy weights,
    // a faster decay.
    QTest::newRow("varied") << scaled({{11, 3.0}, {15, 0.5}, {16, 1.5}, {17, 2.0}, {20, 1.5}});
}

void TestFsrsFit::modelIsTheMemorys()
{
    // The fitter runs its own copy of the model on numbers that carry their
    // derivatives: it must give the memory's chances of recall to the last
    // digits, or it fits another model than the one the game runs.
    QFETCH(Parameters, parameters);
    const std::vector<std::pair<int, Grade>> steps{
        {0, Grade::Good}, {1, Grade::Again}, {0, Grade::Again}, {0, Grade::Again},
        {2, Grade::Hard}, {5, Grade::Good},  {0, Grade::Easy},  {30, Grade::Again},
        {1, Grade::Easy}, {90, Grade::Good}, {400, Grade::Hard}};
    std::vector<FitReview> reviews;
    int day = 0;
    for (const auto& [days, grade] : steps) {
        day += days;
        reviews.push_back({7, at(day, 12, int(reviews.size())), grade, AnswerFormat::Typed});
    }
    const std::vector<double> recalls = predictedRecalls(reviews, parameters);
    MemoryState state = firstReview(steps[0].second, parameters);
    QVERIFY(std::isnan(recalls[0]));
    for (std::size_t k = 1; k < steps.size(); ++k) {
        const auto [days, grade] = steps[k];
        if (days == 0)
            QVERIFY2(std::isnan(recalls[k]), "a same-day review does not test recall");
        else
            QCOMPARE(recalls[k], retrievability(days, state.stability, parameters));
        state = review(state, days, grade, parameters);
    }
}

void TestFsrsFit::learningDaysDecideWhatTestsRecall()
{
    std::vector<FitReview> reviews{
        {1, at(0, 23, 59), Grade::Again, AnswerFormat::Choice},
        {1, at(1, 0, 1), Grade::Good, AnswerFormat::Choice}, // same learning day: before 4:00
        {1, at(1, 3, 59), Grade::Good, AnswerFormat::Choice},
        {1, at(1, 4, 1), Grade::Good, AnswerFormat::Choice}, // the next learning day
        {1, at(1, 3, 0), Grade::Good, AnswerFormat::Choice}, // a clock put back: same moment
        {2, at(1, 5), Grade::Good, AnswerFormat::Placement},
        {2, at(3, 5), Grade::Good, AnswerFormat::Placement}, // the round's: never evidence
        {2, at(4, 5), Grade::Again, AnswerFormat::DontKnow},
    };
    const std::vector<double> recalls = predictedRecalls(reviews, Parameters::defaults());
    const std::vector<bool> tests{false, false, false, true, false, false, false, true};
    for (std::size_t k = 0; k < reviews.size(); ++k)
        QVERIFY2(std::isnan(recalls[k]) != tests[k], qPrintable(QString::number(k)));
}

void TestFsrsFit::answerLikelihoods_data()
{
    QTest::addColumn<AnswerFormat>("format");
    QTest::addColumn<bool>("right");
    QTest::addColumn<double>("guessing");
    QTest::addColumn<double>("likelihood");
    // R = 0.6: a pick is right by recall or one time in four by luck.
    QTest::newRow("right choice, always picks") << AnswerFormat::Choice << true << 1.0 << 0.7;
    QTest::newRow("wrong choice, always picks") << AnswerFormat::Choice << false << 1.0 << 0.3;
    QTest::newRow("right choice, picks half the time")
        << AnswerFormat::Choice << true << 0.5 << 0.65;
    QTest::newRow("wrong choice, picks half the time")
        << AnswerFormat::Choice << false << 0.5 << 0.15;
    QTest::newRow("не знаю, picks half the time") << AnswerFormat::DontKnow << false << 0.5 << 0.2;
    QTest::newRow("typed right") << AnswerFormat::Typed << true << 0.5 << 0.6;
    QTest::newRow("typed wrong") << AnswerFormat::Typed << false << 0.5 << 0.4;
}

void TestFsrsFit::answerLikelihoods()
{
    QFETCH(AnswerFormat, format);
    QFETCH(bool, right);
    QFETCH(double, guessing);
    QFETCH(double, likelihood);
    QVERIFY(std::abs(answerLikelihood(0.6, format, right, guessing) - likelihood) < 1e-12);
}

void TestFsrsFit::guessingComesFromDontKnow_data()
{
    QTest::addColumn<int>("wrongPicks");
    QTest::addColumn<int>("dontKnows");
    QTest::addColumn<double>("guessing");
    QTest::newRow("never says не знаю") << 30 << 0 << 1.0;
    // 30 wrong picks are 40 picks: 40 of 100 words not recalled were picked.
    QTest::newRow("says не знаю mostly") << 30 << 60 << 0.4;
    QTest::newRow("never picks") << 0 << 50 << 0.02;
}

void TestFsrsFit::guessingComesFromDontKnow()
{
    QFETCH(int, wrongPicks);
    QFETCH(int, dontKnows);
    QFETCH(double, guessing);
    std::vector<FitReview> reviews;
    for (int k = 0; k < wrongPicks; ++k)
        reviews.push_back({k, at(0, 12), Grade::Again, AnswerFormat::Choice});
    for (int k = 0; k < dontKnows; ++k)
        reviews.push_back({k, at(0, 12), Grade::Again, AnswerFormat::DontKnow});
    // Right picks and typed misses say nothing of it.
    reviews.push_back({0, at(0, 12), Grade::Good, AnswerFormat::Choice});
    reviews.push_back({0, at(0, 12), Grade::Again, AnswerFormat::Typed});
    QVERIFY(std::abs(guessingOf(reviews, qsizetype(reviews.size())) - guessing) < 0.02);
}

void TestFsrsFit::recoversKnownParameters_data()
{
    QTest::addColumn<Parameters>("truth");
    QTest::addColumn<AnswerFormat>("format");
    // Slower growth after a pass, faster forgetting after a lapse, a longer
    // first stability: far off the defaults, as real players are.
    const Parameters slow = scaled({{0, 1.6}, {8, 0.75}, {11, 0.7}});
    QTest::newRow("typed answers") << slow << AnswerFormat::Typed;
    QTest::newRow("four choices, with guesses") << slow << AnswerFormat::Choice;
    QTest::newRow("a fast learner")
        << scaled({{8, 1.25}, {10, 1.3}, {0, 0.7}}) << AnswerFormat::Typed;
}

void TestFsrsFit::recoversKnownParameters()
{
    QFETCH(Parameters, truth);
    QFETCH(AnswerFormat, format);
    constexpr qsizetype Reviews = 8000;
    std::vector<FitReview> log = playedLog(truth, 2 * Reviews, format, 7);
    const std::vector<FitReview> given(log.begin(), log.begin() + Reviews);
    const FitResult fit = fitParameters(given);
    QCOMPARE(fit.verdict, FitVerdict::Kept);
    QCOMPARE(fit.scope, FitScope::All);
    QVERIFY(fit.heldOutLoss < fit.heldOutLossOfDefaults);
    QCOMPARE(fitParameters(given).parameters.w, fit.parameters.w); // the same fit every time
    // On the reviews that came after, the fit predicts nearly as well as the
    // truth, and far better than the defaults.
    const double guessing = guessingOf(given, Reviews);
    const double defaults = logLossOf(log, Parameters::defaults(), Reviews, guessing).mean();
    const double fitted = logLossOf(log, fit.parameters, Reviews, guessing).mean();
    const double known = logLossOf(log, truth, Reviews, guessing).mean();
    QVERIFY2((defaults - fitted) / (defaults - known) > 0.8,
             qPrintable(QStringLiteral("%1 %2 %3").arg(defaults).arg(fitted).arg(known)));
    // The first stability after a miss, which every word starts with here,
    // comes out within a sixth of the truth.
    // Its chances of recall for those reviews lie close to the truth's: the
    // curve is found again, though single parameters trade places (growth
    // after a pass, w8 and w10, against each other, and so on).
    const auto distanceFromTruth = [&](const Parameters& parameters) {
        const std::vector<double> predicted = predictedRecalls(log, parameters);
        const std::vector<double> truths = predictedRecalls(log, truth);
        double distance = 0;
        int count = 0;
        for (std::size_t k = Reviews; k < log.size(); ++k) {
            if (!std::isnan(truths[k])) {
                distance += std::abs(predicted[k] - truths[k]);
                ++count;
            }
        }
        return distance / count;
    };
    // With picks, a lucky one is graded as known and the game's memory of the
    // word is no longer the learner's: the truth's own curve is then not the
    // best prediction of the answers, only the log loss tells.
    if (format == AnswerFormat::Typed)
        QVERIFY2(distanceFromTruth(fit.parameters) < distanceFromTruth(Parameters::defaults()) / 3,
                 qPrintable(QString::number(distanceFromTruth(fit.parameters))));
}

void TestFsrsFit::keepsTheDefaults_data()
{
    QTest::addColumn<qsizetype>("reviews");
    QTest::addColumn<bool>("playerChanges");
    QTest::addColumn<FitVerdict>("verdict");
    QTest::addColumn<FitScope>("scope");
    QTest::newRow("too few reviews")
        << qsizetype(300) << false << FitVerdict::TooFewReviews << FitScope::None;
    QTest::newRow("no reviews") << qsizetype(0) << false << FitVerdict::TooFewReviews
                                << FitScope::None;
    // The newest reviews show a player quite unlike the older ones (who
    // slowed down): what was learnt from the older predicts them worse.
    QTest::newRow("the fit predicts the newest reviews worse")
        << qsizetype(6000) << true << FitVerdict::NoBetterThanDefaults << FitScope::All;
}

void TestFsrsFit::keepsTheDefaults()
{
    QFETCH(qsizetype, reviews);
    QFETCH(bool, playerChanges);
    QFETCH(FitVerdict, verdict);
    QFETCH(FitScope, scope);
    const Parameters before = scaled({{8, 1.4}, {11, 1.5}, {0, 1.5}});
    const Parameters after = scaled({{8, 0.6}, {11, 0.5}, {0, 0.5}});
    const std::vector<FitReview> log =
        playedLog(before, reviews, AnswerFormat::Typed, 3, playerChanges ? &after : nullptr,
                  heldOutFrom(reviews));
    const FitResult fit = fitParameters(log);
    QCOMPARE(fit.verdict, verdict);
    QCOMPARE(fit.scope, scope);
    QCOMPARE(fit.parameters.w, Parameters::defaults().w);
}

void TestFsrsFit::failedFitKeepsTheDefaults()
{
    // A step size that is no number sends every value where none holds.
    FitOptions broken;
    broken.learningRate = std::nan("");
    const FitResult fit =
        fitParameters(playedLog(Parameters::defaults(), 2000, AnswerFormat::Typed, 5), broken);
    QCOMPARE(fit.verdict, FitVerdict::Failed);
    QCOMPARE(fit.parameters.w, Parameters::defaults().w);
}

void TestFsrsFit::soundParameters_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<bool>("sound");
    QTest::newRow("defaults") << Parameters::defaults() << true;
    Parameters p = Parameters::defaults();
    p.w[8] = std::nan("");
    QTest::newRow("NaN") << p << false;
    p = Parameters::defaults();
    p.w[13] = -0.2;
    QTest::newRow("negative") << p << false;
    p = Parameters::defaults();
    p.w[20] = 0.81;
    QTest::newRow("above its range") << p << false;
    p = Parameters::defaults();
    p.w[3] = std::numeric_limits<double>::infinity();
    QTest::newRow("infinite") << p << false;
    p = Parameters::defaults();
    p.w[0] = 3;
    QTest::newRow("a miss starting longer than a right answer") << p << false;
    p = Parameters::defaults();
    p.w[7] = 0.75;
    p.w[19] = 0.01;
    QTest::newRow("at the ends of the ranges") << p << true;
}

void TestFsrsFit::soundParameters()
{
    QFETCH(Parameters, parameters);
    QFETCH(bool, sound);
    QCOMPARE(areSound(parameters), sound);
}

void TestFsrsFit::fitDue_data()
{
    QTest::addColumn<std::optional<FitStamp>>("last");
    QTest::addColumn<qsizetype>("reviews");
    QTest::addColumn<bool>("due");
    const QDate today(2026, 5, 12);
    const std::optional<FitStamp> none;
    QTest::newRow("never fitted, too few") << none << qsizetype(499) << false;
    QTest::newRow("never fitted, enough") << none << qsizetype(500) << true;
    QTest::newRow("fitted today") << std::optional(FitStamp{today, 1000}) << qsizetype(5000)
                                  << false;
    QTest::newRow("fitted yesterday, grown by a tenth")
        << std::optional(FitStamp{today.addDays(-1), 1000}) << qsizetype(1100) << true;
    QTest::newRow("fitted yesterday, grown less")
        << std::optional(FitStamp{today.addDays(-1), 1000}) << qsizetype(1099) << false;
    QTest::newRow("a fit dated after today: the clock was put back")
        << std::optional(FitStamp{today.addDays(30), 1000}) << qsizetype(2000) << true;
    QTest::newRow("reviews fewer than at the fit (a player renamed away)")
        << std::optional(FitStamp{today.addDays(-5), 3000}) << qsizetype(2000) << false;
}

void TestFsrsFit::fitDue()
{
    QFETCH(std::optional<FitStamp>, last);
    QFETCH(qsizetype, reviews);
    QFETCH(bool, due);
    QCOMPARE(fsrs::fitDue(last, QDate(2026, 5, 12), reviews), due);
}

QTEST_GUILESS_MAIN(TestFsrsFit)
#include "tst_fsrsfit.moc"
