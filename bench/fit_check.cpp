// wordmill_fit_check: how well the memory fitted to a player predicts the
// player, on simulated learners whose true memory is known; and how fast the
// fit and the study figures are. Prints one figure a line with its goal.
//
// Each learner's true memory is FSRS-6 with the default parameters varied by
// up to ±20 % and words that differ in difficulty (as `wordmill_bench
// learning` has them). The learner plays most days: the words due (by the
// default memory, at a retention of 0.9), then new words. A word not
// recalled is answered "не знаю" seven times in ten, else guessed among four;
// a word the game takes as familiar is typed. The fit sees only what the
// review file holds: times, grades and how each answer was given.

#include "figures.h"
#include "statistics.h"

#include "learning/difficultwords.h"
#include "learning/fsrsfit.h"
#include "learning/reviewlog.h"
#include "learning/studystats.h"
#include "players/settingsstore.h"
#include "text/cp1251.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace wm;
using namespace wm::fsrs;

namespace {

using wm::bench::median;

constexpr double ParameterSpread = 0.2;
constexpr double DifficultySpread = 2.0;
constexpr double DontKnowShare = 0.7;
constexpr int Choices = 4;
constexpr int AnswersPerDay = 60;
constexpr int NewWordsPerDay = 20;
constexpr double PlaysOnADay = 0.8;
constexpr double TargetRetention = 0.9;
constexpr double TypedFromStability = 5.0; // as the learning game types familiar words
constexpr int SecondsPerAnswer = 10;
constexpr int SessionHour = 18;
constexpr qint64 FirstDay = 2461000; // a Julian day

struct Word {
    // The truth.
    bool seen = false;
    MemoryState truth;
    int lastDay = 0;
    double difficultyShift = 0;
    // What the game keeps, with the default parameters.
    MemoryState kept;
    int due = 0;
};

class Learner {
  public:
    explicit Learner(unsigned seed) : m_random(seed)
    {
        m_truth = Parameters::defaults();
        for (double& w : m_truth.w)
            w *= 1 + ParameterSpread * (2 * chance() - 1);
    }

    const Parameters& truth() const { return m_truth; }

    // What each review of the log really had in it: the learner's true
    // chance of recall, and whether it was typed.
    struct Truth {
        double recall = 0;
        bool typed = false;
    };
    const std::vector<Truth>& truths() const { return m_truths; }

    // Plays days until the log holds `count` reviews.
    void playUntil(std::vector<FitReview>& log, qsizetype count)
    {
        while (qsizetype(log.size()) < count) {
            if (chance() < PlaysOnADay)
                playDay(log, count);
            ++m_day;
        }
    }

  private:
    double chance() { return std::uniform_real_distribution<double>(0, 1)(m_random); }

    void playDay(std::vector<FitReview>& log, qsizetype count)
    {
        std::vector<qsizetype> due;
        for (qsizetype k = 0; k < qsizetype(m_words.size()); ++k)
            if (m_words[std::size_t(k)].due <= m_day)
                due.push_back(k);
        // The least likely to be recalled first, by what the game knows.
        std::sort(due.begin(), due.end(),
                  [&](qsizetype a, qsizetype b) { return keptRecall(a) < keptRecall(b); });
        int answers = 0;
        for (qsizetype k : due) {
            if (answers == AnswersPerDay || qsizetype(log.size()) == count)
                return;
            answer(k, answers++, log);
        }
        for (int added = 0; added < NewWordsPerDay && answers < AnswersPerDay; ++added) {
            if (qsizetype(log.size()) == count)
                return;
            Word word;
            word.difficultyShift = DifficultySpread * (2 * chance() - 1);
            m_words.push_back(word);
            answer(qsizetype(m_words.size()) - 1, answers++, log);
        }
    }

    double keptRecall(qsizetype k) const
    {
        const Word& word = m_words[std::size_t(k)];
        return retrievability(m_day - word.lastDay, word.kept.stability);
    }

    void answer(qsizetype k, int answerOfDay, std::vector<FitReview>& log)
    {
        Word& word = m_words[std::size_t(k)];
        const bool typed = word.seen && word.kept.stability >= TypedFromStability;
        const double trueRecall =
            word.seen ? retrievability(m_day - word.lastDay, word.truth.stability, m_truth) : 0;
        m_truths.push_back({trueRecall, typed});
        const bool recalled = chance() < trueRecall;
        FitReview review;
        review.entry = k;
        review.time = (FirstDay + m_day) * MillisecondsADay +
                      (qint64(SessionHour) * 3600 + qint64(answerOfDay) * SecondsPerAnswer) * 1000;
        review.format = typed ? AnswerFormat::Typed : AnswerFormat::Choice;
        bool right = recalled;
        if (!recalled && !typed) {
            if (chance() < DontKnowShare)
                review.format = AnswerFormat::DontKnow;
            else
                right = std::uniform_int_distribution<int>(0, Choices - 1)(m_random) == 0;
        }
        // The first sight of a word the learner never knew: a lucky pick
        // says nothing of knowing it (the player's level makes it unlikely).
        review.grade = right && word.seen ? Grade::Good : Grade::Again;
        log.push_back(review);
        // The truth learns from what happened in the learner's head.
        const Grade inHead = recalled ? Grade::Good : Grade::Again;
        if (!word.seen) {
            word.truth = firstReview(Grade::Again, m_truth);
            word.truth.difficulty =
                std::clamp(word.truth.difficulty + word.difficultyShift, 1.0, 10.0);
            word.kept = firstReview(review.grade);
        } else {
            word.truth = fsrs::review(word.truth, m_day - word.lastDay, inHead, m_truth);
            word.kept = fsrs::review(word.kept, m_day - word.lastDay, review.grade);
        }
        word.seen = true;
        word.lastDay = m_day;
        word.due = m_day + intervalDays(word.kept.stability, TargetRetention);
    }

    std::mt19937 m_random;
    Parameters m_truth;
    std::vector<Word> m_words;
    std::vector<Truth> m_truths;
    int m_day = 0;
};

// The log loss of a model over reviews [from, to): as the answers fell
// ("sampled"), and as the learner's true chances expect it ("expected"),
// which does not ride on a few lucky answers.
struct Loss {
    double sampled = 0;
    double expected = 0;
};

Loss lossOver(const std::vector<FitReview>& log, const std::vector<Learner::Truth>& truths,
              const Parameters& parameters, qsizetype from, qsizetype to, double guessing)
{
    const std::vector<double> recalls = predictedRecalls(log, parameters);
    Loss loss;
    int count = 0;
    for (qsizetype at = from; at < to; ++at) {
        const double r = recalls[std::size_t(at)];
        if (std::isnan(r))
            continue;
        const FitReview& review = log[std::size_t(at)];
        const auto cost = [&](AnswerFormat format, bool right) {
            return -std::log(answerLikelihood(r, format, right, guessing));
        };
        loss.sampled += cost(review.format, review.grade != Grade::Again);
        const double t = truths[std::size_t(at)].recall;
        if (truths[std::size_t(at)].typed) {
            loss.expected +=
                t * cost(AnswerFormat::Typed, true) + (1 - t) * cost(AnswerFormat::Typed, false);
        } else {
            const double picks = (1 - t) * (1 - DontKnowShare);
            loss.expected += (t + picks / Choices) * cost(AnswerFormat::Choice, true) +
                             picks * (Choices - 1) / Choices * cost(AnswerFormat::Choice, false) +
                             (1 - t) * DontKnowShare * cost(AnswerFormat::DontKnow, false);
        }
        ++count;
    }
    loss.sampled /= count;
    loss.expected /= count;
    return loss;
}

struct Models {
    Loss defaults, fit, truth;
};

struct LearnerFigures {
    Models heldOut; // the newest fifth of the reviews the fit was given
    Models future;  // as many reviews again, played after the fit
    FitVerdict verdict = FitVerdict::TooFewReviews;
    double fitMs = 0;
};

LearnerFigures measureLearner(unsigned seed, qsizetype reviews)
{
    Learner learner(seed);
    std::vector<FitReview> log;
    learner.playUntil(log, reviews);
    QElapsedTimer timer;
    timer.start();
    const FitResult fit = fitParameters(log);
    LearnerFigures figures;
    figures.fitMs = double(timer.nsecsElapsed()) / 1e6;
    figures.verdict = fit.verdict;
    const qsizetype heldOut = heldOutFrom(reviews);
    const double guessing = guessingOf(log, heldOut);
    learner.playUntil(log, 2 * reviews);
    const auto models = [&](qsizetype from, qsizetype to) {
        return Models{lossOver(log, learner.truths(), Parameters::defaults(), from, to, guessing),
                      lossOver(log, learner.truths(), fit.parameters, from, to, guessing),
                      lossOver(log, learner.truths(), learner.truth(), from, to, guessing)};
    };
    figures.heldOut = models(heldOut, reviews);
    figures.future = models(reviews, 2 * reviews);
    return figures;
}

// The share of the gap between the defaults and the truth that the fit
// closes, over the learners: pooled (what the fit gains over what the truth
// would, summed), which weighs each learner by what there is to gain; and
// the median of each learner's share, of all and of those whose defaults
// miss the truth by 0.001 or more (a share of a gap near nothing is noise).
class GapFigures {
  public:
    explicit GapFigures(bool expected) : m_expected(expected) {}
    void add(const Models& m)
    {
        const double defaults = of(m.defaults), fit = of(m.fit), truth = of(m.truth);
        const double share = (defaults - fit) / (defaults - truth);
        m_shares.push_back(share);
        if (defaults - truth >= MeaningfulGap)
            m_sharesOfRealGaps.push_back(share);
        m_gap += defaults - truth;
        m_gained += defaults - fit;
        m_worse += fit > defaults + 1e-12 ? 1 : 0;
        m_defaults.push_back(defaults);
        m_fit.push_back(fit);
        m_truth.push_back(truth);
    }
    void print(const std::string& prefix, const char* shareGoal, const char* worseGoal) const
    {
        const auto name = [&](const char* figure) { return (prefix + figure); };
        printFigure(name("logloss_defaults_median").c_str(), median(m_defaults), 4);
        printFigure(name("logloss_fit_median").c_str(), median(m_fit), 4);
        printFigure(name("logloss_truth_median").c_str(), median(m_truth), 4);
        printFigure(name("gap_closed_pooled").c_str(), m_gained / m_gap, 2, shareGoal);
        printFigure(name("gap_closed_median").c_str(), median(m_shares), 2);
        printFigure(name("gap_closed_median_of_real_gaps").c_str(), median(m_sharesOfRealGaps), 2);
        printFigure(name("real_gaps").c_str(), double(m_sharesOfRealGaps.size()), 0);
        printFigure(name("learners_worse_than_defaults").c_str(), m_worse, 0, worseGoal);
    }

  private:
    static constexpr double MeaningfulGap = 0.001;
    double of(const Loss& loss) const { return m_expected ? loss.expected : loss.sampled; }
    bool m_expected;
    std::vector<double> m_shares, m_sharesOfRealGaps, m_defaults, m_fit, m_truth;
    double m_gap = 0, m_gained = 0;
    int m_worse = 0;
};

void measureAt(qsizetype reviews, int learners, const char* shareGoal)
{
    GapFigures heldOutExpected(true), heldOutSampled(false), futureExpected(true);
    std::vector<double> ms;
    int kept = 0, failed = 0;
    for (int k = 0; k < learners; ++k) {
        const LearnerFigures f = measureLearner(unsigned(5000 + k), reviews);
        heldOutExpected.add(f.heldOut);
        heldOutSampled.add(f.heldOut);
        futureExpected.add(f.future);
        ms.push_back(f.fitMs);
        kept += f.verdict == FitVerdict::Kept ? 1 : 0;
        failed += f.verdict == FitVerdict::Failed ? 1 : 0;
    }
    const std::string at = "fit_" + std::to_string(reviews) + "_";
    printFigure((at + "learners").c_str(), learners, 0, "goal >= 20");
    heldOutExpected.print(at + "heldout_expected_", shareGoal, nullptr);
    heldOutSampled.print(at + "heldout_sampled_", nullptr, "goal 0");
    futureExpected.print(at + "future_expected_", nullptr, nullptr);
    printFigure((at + "kept").c_str(), kept, 0);
    printFigure((at + "failed").c_str(), failed, 0);
    printFigure((at + "ms_median").c_str(), median(ms), 1);
    printFigure((at + "ms_per_10000_reviews").c_str(), median(ms) * 10000.0 / double(reviews), 1,
                "goal <= 250");
}

// "Мой прогресс" over a year of daily play: 100 answers a day, 20 of them
// new words, read from the review file into the memory and its history, then
// the weekly figures and the difficult words counted as the window counts
// them.
void measureAYearOfProgress()
{
    constexpr int Days = 365;
    constexpr int AnswersADay = 100;
    constexpr int NewADay = 20;
    const QString player = QStringLiteral("Анна");
    std::mt19937 random(11);
    QByteArray plain;
    int words = 0;
    const QDateTime first(QDate(2025, 6, 2), QTime(18, 0));
    for (int day = 0; day < Days; ++day) {
        for (int k = 0; k < AnswersADay; ++k) {
            const bool isNew = k < NewADay || words == 0;
            const int word =
                isNew ? words++ : std::uniform_int_distribution<int>(0, words - 1)(random);
            Review review{first.addDays(day).addSecs(qint64(k) * SecondsPerAnswer),
                          player,
                          {settings::EnglishToRussian, QStringLiteral("слово%1").arg(word),
                           QStringLiteral("word%1").arg(word)},
                          QString(),
                          (k % 4) ? Grade::Good : Grade::Again,
                          2000};
            plain += cp1251::encode(reviewLine(review));
        }
    }
    const QDateTime now = first.addDays(Days - 1).addSecs(3 * 3600);
    std::vector<double> ms;
    StudyFigures figures;
    qsizetype difficultWords = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ReadReviews read = readReviews(plain, {player}, now, ReviewsFileName);
        const AnswerHistory history = read.memory.wholeHistoryOf(player);
        figures = studyFiguresOf(studyAnswersOf(history), now);
        DifficultWords difficult;
        for (const fsrs::FitReview& review : history)
            difficult.answered(read.memory.entryAt(player, review.entry), std::nullopt,
                               review.grade != Grade::Again, review.time);
        difficultWords = difficult.difficult().size();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    printFigure("progress_year_answers", figures.answers, 0);
    printFigure("progress_year_days_in_a_row", figures.daysInARow, 0);
    printFigure("progress_year_difficult_words", double(difficultWords), 0);
    printFigure("progress_year_ms_median", median(ms), 1, "goal <= 150");
}

} // namespace

// wordmill_fit_check [learners [reviews...]]: 40 learners at 1,000 and
// 10,000 reviews unless told.
int main(int argc, char** argv)
{
    const int learners = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    if (argc > 2) {
        for (int at = 2; at < argc; ++at)
            measureAt(std::max(10, std::atoi(argv[at])), learners, nullptr);
        return 0;
    }
    measureAYearOfProgress();
    measureAt(1000, learners, "goal >= 0.60");
    measureAt(10000, learners, "goal >= 0.90");
    return 0;
}
