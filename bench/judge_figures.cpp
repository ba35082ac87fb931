/*
 * Plays simulated learners in child processes and prints, from the lines they send back, how much
 * each game teaches and whether the goals are met. printJudgeFigures makes a job of each set, game
 * and vocabulary, playAll runs the jobs as children, and runJudgeChild, in the child, writes one
 * line of text a learner. lineOf and judgedFrom are the two ends of that pipe and must change
 * together. The learners are then grouped by game and vocabulary, and the print functions only
 * read those groups. One failed child or unreadable line leaves the run without figures.
 */
#include "judge_figures.h"

#include "statistics.h"

#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <numeric>

namespace wm::bench {
namespace {

constexpr int OverPlacedBy = 500;
constexpr int ReviewCap = 200; // "Повторений в день", its default
constexpr int BusiestDayVocabulary = 2500;
constexpr int ChildTimeoutMs = 30 * 60 * 1000;

// ---- a learner's figures as one line of text, from the child to the bench ----

QString estimateFields(const std::optional<EstimateCheck>& check)
{
    // No estimate still fills four fields, so those after it keep their places; the -1 in the
    // second is what estimateFrom looks for.
    if (!check)
        return QStringLiteral("nan -1 -1 -1");
    return QStringLiteral("%1 %2 %3 %4")
        .arg(check->truth, 0, 'f', 2)
        .arg(check->words)
        .arg(check->low)
        .arg(check->high);
}

// judgedFrom reads these fields by position: thirteen plain figures at 0 to 12, three estimates of
// four fields at 13, 17 and 21, and the reviews due at 25, joined by commas. A value with a space
// in it would shift the ones after it.
QString lineOf(JudgedGame game, unsigned seed, const LearnerFigures& f)
{
    QStringList due;
    for (const int count : f.duePerDay)
        due << QString::number(count);
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 ")
               .arg(QLatin1String(nameOf(game)))
               .arg(f.vocabulary)
               .arg(seed)
               .arg(f.knownBefore)
               .arg(f.wordsGained, 0, 'f', 3)
               .arg(f.durableGained)
               .arg(f.firmlyKnownLastDay)
               .arg(f.answers)
               .arg(f.placedEdge)
               .arg(f.roundQuestions)
               .arg(f.firstDayQuestions)
               .arg(f.firstDayKnownBefore)
               .arg(f.dueBefore) +
           estimateFields(f.afterRound) + u' ' + estimateFields(f.afterDay3) + u' ' +
           estimateFields(f.afterDay10) + u' ' +
           (due.isEmpty() ? QStringLiteral("-") : due.join(u','));
}

std::optional<EstimateCheck> estimateFrom(const QStringList& fields, int at)
{
    if (fields[at + 1].toInt() < 0)
        return std::nullopt;
    return EstimateCheck{fields[at].toDouble(), fields[at + 1].toInt(), fields[at + 2].toInt(),
                         fields[at + 3].toInt()};
}

struct Judged {
    JudgedGame game;
    unsigned seed = 0;
    LearnerFigures figures;
};

std::optional<Judged> judgedFrom(const QString& line)
{
    const QStringList fields = line.split(u' ');
    // 13 + 3 × 4 + 1: a new figure in lineOf changes this count and the positions below.
    constexpr int Fields = 26;
    const auto game = judgedGameNamed(fields[0].toStdString());
    if (fields.size() != Fields || !game)
        return std::nullopt;
    Judged judged{*game, fields[2].toUInt(), {}};
    LearnerFigures& f = judged.figures;
    f.vocabulary = fields[1].toInt();
    f.knownBefore = fields[3].toInt();
    f.wordsGained = fields[4].toDouble();
    f.durableGained = fields[5].toInt();
    f.firmlyKnownLastDay = fields[6].toInt();
    f.answers = fields[7].toInt();
    f.placedEdge = fields[8].toInt();
    f.roundQuestions = fields[9].toInt();
    f.firstDayQuestions = fields[10].toInt();
    f.firstDayKnownBefore = fields[11].toInt();
    f.dueBefore = fields[12].toInt();
    f.afterRound = estimateFrom(fields, 13);
    f.afterDay3 = estimateFrom(fields, 17);
    f.afterDay10 = estimateFrom(fields, 21);
    // The dash keeps "no days" apart from one day with none due: splitting an empty text would
    // give one count, 0.
    if (fields[25] != QStringLiteral("-")) {
        for (const QString& count : fields[25].split(u','))
            f.duePerDay.push_back(count.toInt());
    }
    return judged;
}

// ---- printing -------------------------------------------------------------

void printFigure(const std::string& name, double value, int decimals, const std::string& goal = {},
                 std::optional<bool> met = {})
{
    std::printf("%s %.*f", name.c_str(), decimals, value);
    // A goal given without `met` prints as MISSED; a figure without a goal gets no brackets.
    if (!goal.empty())
        std::printf(" (goal %s: %s)", goal.c_str(), met.value_or(false) ? "met" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
}

template <typename Value>
std::vector<double> each(const std::vector<LearnerFigures>& learners, Value value)
{
    std::vector<double> values;
    for (const LearnerFigures& learner : learners)
        values.push_back(double(value(learner)));
    return values;
}

std::string nameAt(JudgedGame game, int vocabulary, const char* figure)
{
    return std::string("judge_") + nameOf(game) + "_K" + std::to_string(vocabulary) + "_" + figure;
}

using Learners = std::map<std::pair<JudgedGame, int>, std::vector<LearnerFigures>>;

double gainedOf(const Learners& learners, JudgedGame game, int vocabulary)
{
    const auto found = learners.find({game, vocabulary});
    return found == learners.end()
               ? 0
               : mean(each(found->second, [](const LearnerFigures& f) { return f.wordsGained; }));
}

void printGains(const Learners& learners)
{
    for (const auto& [key, group] : learners) {
        const auto [game, vocabulary] = key;
        const double gained = mean(each(group, [](const auto& f) { return f.wordsGained; }));
        const double answers = mean(each(group, [](const auto& f) { return f.answers; }));
        printFigure(nameAt(game, vocabulary, "words_gained"), gained, 1);
        printFigure(nameAt(game, vocabulary, "durable_words_gained"),
                    mean(each(group, [](const auto& f) { return f.durableGained; })), 1);
        printFigure(nameAt(game, vocabulary, "firmly_known_day30"),
                    mean(each(group, [](const auto& f) { return f.firmlyKnownLastDay; })), 1);
        // The ratio of the two means, not the mean of the learners' ratios: 3,000 answers for 150
        // words make 20. With nothing gained, or words lost, it prints as infinite.
        printFigure(nameAt(game, vocabulary, "answers_per_word_gained"),
                    gained > 0 ? answers / gained : std::numeric_limits<double>::infinity(), 2);
    }
}

void printComparisons(const Learners& learners)
{
    // The mean of the groups' means, so each vocabulary weighs the same however many learners it
    // had.
    auto averaged = [&](JudgedGame game) {
        std::vector<double> gains;
        for (const int vocabulary : JudgedVocabularies)
            gains.push_back(gainedOf(learners, game, vocabulary));
        return mean(gains);
    };
    // A game that gains no word against Leitner's none counts as gaining one.
    {
        const JudgedGame learning = JudgedGame::Learning;
        const std::string prefix = std::string("judge_") + nameOf(learning);
        for (const int vocabulary : JudgedVocabularies) {
            // With 120 words against 100 the ratio is 1.2 and the goal is met; against 0 the floor
            // of 1 makes it 120.
            const double ratio = gainedOf(learners, learning, vocabulary) /
                                 std::max(gainedOf(learners, JudgedGame::Leitner, vocabulary), 1.0);
            printFigure(prefix + "_vs_leitner_K" + std::to_string(vocabulary), ratio, 2, ">= 1.0",
                        ratio >= 1.0);
        }
        const double leitner = averaged(learning) / std::max(averaged(JudgedGame::Leitner), 1.0);
        printFigure(prefix + "_vs_leitner_averaged", leitner, 2, ">= 1.25", leitner >= 1.25);
        const double f2 = averaged(learning) / std::max(averaged(JudgedGame::F2), 1.0);
        printFigure(prefix + "_vs_f2_averaged", f2, 2, ">= 3", f2 >= 3);
        const double mistakes =
            averaged(learning) / std::max(averaged(JudgedGame::F2WithMistakes), 1.0);
        printFigure(prefix + "_vs_f2_mistakes_averaged", mistakes, 2);
        const double choices = averaged(JudgedGame::LearningChoicesOnly) / averaged(learning);
        printFigure("judge_learning_choices_vs_learning_averaged", choices, 2);
        // The memory fitted to each learner, against the defaults for good.
        for (const int vocabulary : {1000, 2500}) {
            const double fit =
                gainedOf(learners, learning, vocabulary) /
                std::max(gainedOf(learners, JudgedGame::LearningWithoutFit, vocabulary), 1.0);
            printFigure(prefix + "_fit_vs_nofit_K" + std::to_string(vocabulary), fit, 3, ">= 1.03",
                        fit >= 1.03);
        }
    }
}

// Over-placed learners in the worst set of 20.
int overPlacedInWorstSet(const std::vector<LearnerFigures>& group, int vocabulary)
{
    int worst = 0;
    // Each run of LearnersPerSet learners is one set, because printJudgeFigures queues set after
    // set and playAll reads the children in the order they were started. Learners in another order
    // would mix the sets.
    for (std::size_t from = 0; from < group.size(); from += LearnersPerSet) {
        int over = 0;
        // Only more than 500 above counts: at a vocabulary of 1000 an edge of 1500 does not, 1501
        // does. A negative edge does not count either.
        for (std::size_t at = from; at < std::min(group.size(), from + LearnersPerSet); ++at)
            over += group[at].placedEdge - vocabulary > OverPlacedBy ? 1 : 0;
        worst = std::max(worst, over);
    }
    return worst;
}

void printPlacement(JudgedGame game, int vocabulary, const std::vector<LearnerFigures>& group)
{
    // Negative edges are left out, and an edge too low weighs as much as one too high. When no
    // edge is left, the goal counts as missed.
    std::vector<double> errors;
    for (const LearnerFigures& f : group) {
        if (f.placedEdge >= 0)
            errors.push_back(std::abs(f.placedEdge - vocabulary));
    }
    const double error = median(errors);
    printFigure(nameAt(game, vocabulary, "placement_median_error"), error, 0, "<= 250",
                !errors.empty() && error <= 250);
    const int over = overPlacedInWorstSet(group, vocabulary);
    printFigure(nameAt(game, vocabulary, "placement_over_by_500_worst_set_of_20"), over, 0, "<= 1",
                over <= 1);
    printFigure(nameAt(game, vocabulary, "round_questions"),
                mean(each(group, [](const auto& f) { return f.roundQuestions; })), 1);
    // Each learner's share first, then the median: 6 words known before in 40 questions make 15,
    // just within the goal. A learner asked nothing on the first day counts as 0.
    std::vector<double> waste;
    for (const LearnerFigures& f : group)
        waste.push_back(f.firstDayQuestions ? 100.0 * f.firstDayKnownBefore / f.firstDayQuestions
                                            : 0);
    const double wasted = median(waste);
    printFigure(nameAt(game, vocabulary, "day1_known_before_per_100"), wasted, 1, "<= 15",
                wasted <= 15);
}

// `check` picks which of the learner's estimates to judge, so the same code serves each moment. An
// errorGoal of 0 prints the median error without a goal.
void printEstimate(JudgedGame game, int vocabulary, const std::vector<LearnerFigures>& group,
                   const char* moment, std::optional<EstimateCheck> LearnerFigures::*check,
                   int errorGoal)
{
    // Signed errors show a lean to one side, absolute ones the size of the miss: 200 too many and
    // 200 too few give a bias of 0 but a median error of 200.
    std::vector<double> errors, absolute;
    int covered = 0;
    for (const LearnerFigures& f : group) {
        const auto& estimate = f.*check;
        if (!estimate)
            continue;
        errors.push_back(estimate->words - estimate->truth);
        absolute.push_back(std::abs(errors.back()));
        covered += estimate->low <= estimate->truth && estimate->truth <= estimate->high ? 1 : 0;
    }
    // Nothing is printed when no learner had this estimate, which also keeps the coverage below
    // from dividing by zero.
    if (errors.empty())
        return;
    const std::string name = std::string("estimate_") + moment;
    const double bias = mean(errors);
    printFigure(nameAt(game, vocabulary, (name + "_bias").c_str()), bias, 0, "|bias| <= 100",
                std::abs(bias) <= 100);
    const double error = median(absolute);
    const std::string errorGoalText = "<= " + std::to_string(errorGoal);
    if (errorGoal > 0)
        printFigure(nameAt(game, vocabulary, (name + "_median_error").c_str()), error, 0,
                    errorGoalText, error <= errorGoal);
    else
        printFigure(nameAt(game, vocabulary, (name + "_median_error").c_str()), error, 0);
    // Too much coverage misses the goal as too little does: 18 of 20 make 90 and pass, 20 of 20
    // make 100 and do not, so ranges cannot pass just by being wide.
    const double coverage = 100.0 * covered / double(errors.size());
    printFigure(nameAt(game, vocabulary, (name + "_coverage_percent").c_str()), coverage, 0,
                "85..95", coverage >= 85 && coverage <= 95);
}

// Days above the cap, or above twice the mean of the week from them on (as
// the review load's test counts: one review over for rounding), in the
// learner's reviews due.
int unevenDays(const std::vector<int>& duePerDay)
{
    constexpr long Week = 7;
    int uneven = 0;
    for (long day = 0; day < long(duePerDay.size()); ++day) {
        const int due = duePerDay[std::size_t(day)];
        uneven += due > ReviewCap ? 1 : 0;
        // The last six days have no full week from them on and are held to the cap alone.
        if (day + Week > long(duePerDay.size()))
            continue;
        // The day is part of its own week: 70 followed by six days of 10 has a mean of 18.6, so
        // the limit is 38.1 and the day is uneven. Starting the sum at 0.0 keeps the division from
        // dropping the fraction.
        const double weekMean =
            std::accumulate(duePerDay.begin() + day, duePerDay.begin() + day + Week, 0.0) / Week;
        uneven += due > 2 * weekMean + 1 ? 1 : 0;
    }
    return uneven;
}

void printReviewLoad(JudgedGame game, const std::vector<LearnerFigures>& group)
{
    std::vector<double> busiest;
    int uneven = 0;
    for (const LearnerFigures& f : group) {
        if (f.duePerDay.empty())
            continue;
        busiest.push_back(*std::max_element(f.duePerDay.begin(), f.duePerDay.end()));
        uneven += unevenDays(f.duePerDay) > 0 ? 1 : 0;
    }
    if (busiest.empty())
        return;
    printFigure(nameAt(game, BusiestDayVocabulary, "busiest_day31_120_reviews_median"),
                median(busiest), 0);
    printFigure(nameAt(game, BusiestDayVocabulary, "busiest_day31_120_reviews_max"),
                *std::max_element(busiest.begin(), busiest.end()), 0,
                "<= " + std::to_string(ReviewCap),
                *std::max_element(busiest.begin(), busiest.end()) <= ReviewCap);
    printFigure(nameAt(game, BusiestDayVocabulary, "learners_with_a_day_over_cap_or_2x_week"),
                uneven, 0, "0", uneven == 0);
    // Taken over the whole group, with the learners skipped above for having no days listed.
    printFigure(nameAt(game, BusiestDayVocabulary, "due_before_day31_median"),
                median(each(group, [](const auto& f) { return f.dueBefore; })), 0);
}

void printLearningFigures(const Learners& learners)
{
    for (const auto& [key, group] : learners) {
        const auto [game, vocabulary] = key;
        if (game != JudgedGame::Learning)
            continue;
        printPlacement(game, vocabulary, group);
        printEstimate(game, vocabulary, group, "after_round", &LearnerFigures::afterRound, 300);
        printEstimate(game, vocabulary, group, "after_3_days", &LearnerFigures::afterDay3, 0);
        printEstimate(game, vocabulary, group, "after_10_days", &LearnerFigures::afterDay10, 150);
        if (vocabulary == BusiestDayVocabulary)
            printReviewLoad(game, group);
    }
}

// ---- the children -----------------------------------------------------------

struct Job {
    JudgedGame game;
    int vocabulary;
    unsigned firstSeed;
};

// Runs the jobs, `jobs` children at once; the learners they played, or none
// when one failed.
std::optional<std::vector<Judged>> playAll(const JudgeOptions& options, std::deque<Job> waiting)
{
    std::vector<Judged> judged;
    // Held by pointer because a QProcess can be neither copied nor moved, while the vector shifts
    // its elements. The front is the child started first.
    std::vector<std::unique_ptr<QProcess>> running;
    bool failed = false;
    auto start = [&](const Job& job) {
        auto child = std::make_unique<QProcess>();
        // A child's errors go straight to the bench's error output, so they do not mix with the
        // learner lines parsed below.
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // After the mode come the four arguments runJudgeChild takes, in its order: game,
        // vocabulary, first seed, count.
        child->start(options.program,
                     {QLatin1String(JudgeChildMode), QLatin1String(nameOf(job.game)),
                      QString::number(job.vocabulary), QString::number(job.firstSeed),
                      QString::number(LearnersPerSet)});
        running.push_back(std::move(child));
    };
    while (!waiting.empty() || !running.empty()) {
        // options.jobs must be at least 1: with 0 no child would start, and there would be no
        // front to wait for below.
        while (!waiting.empty() && int(running.size()) < options.jobs) {
            start(waiting.front());
            waiting.pop_front();
        }
        // Children are read in the order they started, not as they end, which keeps the learners
        // of a set together for overPlacedInWorstSet. A later child that ends early keeps its slot
        // until its turn.
        QProcess& first = *running.front();
        // A failure is only noted: the jobs left still run, and then the whole result is dropped.
        // The time-out counts from this wait, not from the child's start.
        if (!first.waitForFinished(ChildTimeoutMs) || first.exitCode() != 0)
            failed = true;
        for (const QByteArray& line : first.readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            if (auto learner = judgedFrom(QString::fromUtf8(line)))
                judged.push_back(std::move(*learner));
            else
                failed = true;
        }
        // Destroys the QProcess too, which kills a child still running after the time-out.
        running.erase(running.begin());
    }
    if (failed)
        return std::nullopt;
    return judged;
}

} // namespace

JudgeOptions judgeOptionsFromEnvironment(const QString& program)
{
    JudgeOptions options;
    options.program = program;
    const QString sets = qEnvironmentVariable("WORDMILL_JUDGE_SETS");
    if (!sets.isEmpty()) {
        // A given list replaces the default sets: "1,201" plays the sets from seeds 1 and 201.
        // Starts closer together than LearnersPerSet would play some seeds twice.
        options.setStarts.clear();
        for (const QString& start : sets.split(u',', Qt::SkipEmptyParts))
            options.setStarts.push_back(start.toUInt());
    }
    bool number = false;
    const int jobs = qEnvironmentVariableIntValue("WORDMILL_JUDGE_JOBS", &number);
    // Text that is no number, 0 and negative numbers leave the default count of children.
    if (number && jobs > 0)
        options.jobs = jobs;
    return options;
}

bool printJudgeFigures(const JudgeOptions& options)
{
    std::deque<Job> jobs;
    QStringList sets;
    for (const unsigned start : options.setStarts) {
        sets << QString::number(start);
        for (const JudgedGame game : JudgedGames) {
            for (const int vocabulary : JudgedVocabularies)
                jobs.push_back({game, vocabulary, start});
        }
    }
    std::printf("judge_sets %s (seeds from each, %d learners a set; WORDMILL_JUDGE_SETS)\n",
                qPrintable(sets.join(u',')), LearnersPerSet);
    std::printf("judge_learners_per_K %zu\n", options.setStarts.size() * LearnersPerSet);
    const auto judged = playAll(options, std::move(jobs));
    // No figures at all when something failed: means over the learners left would look like those
    // of a full run.
    if (!judged)
        return false;
    Learners learners;
    for (const Judged& learner : *judged)
        learners[{learner.game, learner.figures.vocabulary}].push_back(learner.figures);
    printGains(learners);
    printComparisons(learners);
    printLearningFigures(learners);
    return true;
}

// The exit code tells playAll how it went: 2 for arguments it cannot use, 1 when a learner could
// not play, 0 when each learner's line is out. Lines written before a 1 are dropped with the rest
// of the run.
int runJudgeChild(const QStringList& arguments, const QList<EntrySides>& starter)
{
    if (arguments.size() != 4)
        return 2;
    const auto game = judgedGameNamed(arguments[0].toStdString());
    if (!game)
        return 2;
    const int vocabulary = arguments[1].toInt();
    const unsigned firstSeed = arguments[2].toUInt();
    const int count = arguments[3].toInt();
    for (int learner = 0; learner < count; ++learner) {
        const unsigned seed = firstSeed + unsigned(learner);
        const auto figures = judgeLearner(*game, vocabulary, seed, starter);
        if (!figures) {
            std::fprintf(stderr, "wordmill_bench: learner %u could not play %s\n", seed,
                         nameOf(*game));
            return 1;
        }
        // Standard output must carry nothing else here: playAll takes each non-empty line as a
        // learner and fails the run on one it cannot read.
        std::printf("%s\n", lineOf(*game, seed, *figures).toUtf8().constData());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace wm::bench
