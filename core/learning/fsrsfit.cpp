#include "learning/fsrsfit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <unordered_map>

namespace wm::fsrs {
namespace {

// ---------------------------------------------------------------------------
// Numbers that carry their derivatives by every parameter along (forward-mode
// automatic differentiation): the model below runs on them to give the loss
// and its gradient in one pass, and on plain doubles to give the loss alone.

struct Dual {
    double value = 0;
    std::array<double, ParameterCount> d{};

    Dual() = default;
    Dual(double constant) : value(constant) {}
    // The parameter `index` itself: its derivative by itself is 1.
    static Dual variable(double value, int index)
    {
        Dual x(value);
        x.d[std::size_t(index)] = 1;
        return x;
    }
};

Dual operator+(Dual a, const Dual& b)
{
    a.value += b.value;
    for (std::size_t i = 0; i < a.d.size(); ++i)
        a.d[i] += b.d[i];
    return a;
}
Dual operator-(Dual a, const Dual& b)
{
    a.value -= b.value;
    for (std::size_t i = 0; i < a.d.size(); ++i)
        a.d[i] -= b.d[i];
    return a;
}
Dual operator-(Dual a)
{
    a.value = -a.value;
    for (double& d : a.d)
        d = -d;
    return a;
}
Dual operator*(const Dual& a, const Dual& b)
{
    Dual r(a.value * b.value);
    for (std::size_t i = 0; i < a.d.size(); ++i)
        r.d[i] = a.d[i] * b.value + a.value * b.d[i];
    return r;
}
Dual operator/(const Dual& a, const Dual& b)
{
    Dual r(a.value / b.value);
    for (std::size_t i = 0; i < a.d.size(); ++i)
        r.d[i] = (a.d[i] - r.value * b.d[i]) / b.value;
    return r;
}
Dual operator+(Dual a, double b)
{
    a.value += b;
    return a;
}
Dual operator+(double a, Dual b)
{
    return std::move(b) + a;
}
Dual operator-(Dual a, double b)
{
    a.value -= b;
    return a;
}
Dual operator-(double a, const Dual& b)
{
    return -b + a;
}
Dual operator*(Dual a, double b)
{
    a.value *= b;
    for (double& d : a.d)
        d *= b;
    return a;
}
Dual operator/(Dual a, double b)
{
    return std::move(a) * (1 / b);
}
Dual operator/(double a, const Dual& b)
{
    Dual r(a / b.value);
    const double scale = -r.value / b.value;
    for (std::size_t i = 0; i < b.d.size(); ++i)
        r.d[i] = scale * b.d[i];
    return r;
}

double expOf(double x)
{
    return std::exp(x);
}
Dual expOf(Dual x)
{
    x.value = std::exp(x.value);
    for (double& d : x.d)
        d *= x.value;
    return x;
}
double logOf(double x)
{
    return std::log(x);
}
Dual logOf(Dual x)
{
    for (double& d : x.d)
        d /= x.value;
    x.value = std::log(x.value);
    return x;
}
template <typename Number> Number powOf(const Number& base, const Number& exponent)
{
    return expOf(exponent * logOf(base));
}
double valueOf(double x)
{
    return x;
}
double valueOf(const Dual& x)
{
    return x.value;
}
// A value held at a bound no longer moves with the parameters.
template <typename Number> Number clampValue(const Number& x, double low, double high)
{
    return valueOf(x) < low ? Number(low) : valueOf(x) > high ? Number(high) : x;
}
template <typename Number> const Number& smallerOf(const Number& a, const Number& b)
{
    return valueOf(b) < valueOf(a) ? b : a;
}

// ---------------------------------------------------------------------------
// FSRS-6 as fsrs.cpp runs it (the same formulas, floors and clamps), over
// either kind of number. The tests hold the two to the same values.

constexpr double MinDifficulty = 1;
constexpr double MaxDifficulty = 10;
constexpr double TargetOfStability = 0.9;

double gradeValue(Grade grade)
{
    return double(static_cast<int>(grade));
}

template <typename Number> struct State {
    Number stability;
    Number difficulty;
};

template <typename Number> class Model {
  public:
    explicit Model(const std::array<Number, ParameterCount>& parameters)
        : w(parameters), decay(-w[20]), factor(expOf(std::log(TargetOfStability) / decay) - 1),
          easyDifficulty(initialDifficulty(Grade::Easy))
    {
    }

    Number recall(int days, const Number& stability) const
    {
        return expOf(decay * logOf(1 + factor * double(days) / stability));
    }

    State<Number> first(Grade grade) const
    {
        return {floorStability(w[std::size_t(static_cast<int>(grade) - 1)]),
                clampValue(initialDifficulty(grade), MinDifficulty, MaxDifficulty)};
    }

    State<Number> next(const State<Number>& s, int days, Grade grade) const
    {
        Number stability = days < 1                ? sameDay(s, grade)
                           : grade == Grade::Again ? lapse(s, recall(days, s.stability))
                                                   : pass(s, recall(days, s.stability), grade);
        return {floorStability(stability), nextDifficulty(s.difficulty, grade)};
    }

  private:
    // Unclamped, as the mean reversion needs it.
    Number initialDifficulty(Grade grade) const
    {
        return w[4] - expOf(w[5] * (gradeValue(grade) - 1)) + 1;
    }
    static Number floorStability(const Number& stability)
    {
        return valueOf(stability) < MinStabilityDays ? Number(MinStabilityDays) : stability;
    }
    Number nextDifficulty(const Number& d, Grade grade) const
    {
        const Number change = w[6] * -(gradeValue(grade) - 3);
        const Number damped = d + change * (MaxDifficulty - d) / 9;
        return clampValue(w[7] * easyDifficulty + (1 - w[7]) * damped, MinDifficulty,
                          MaxDifficulty);
    }
    Number pass(const State<Number>& s, const Number& r, Grade grade) const
    {
        Number growth = expOf(w[8]) * (11 - s.difficulty) * powOf(s.stability, -w[9]) *
                        (expOf(w[10] * (1 - r)) - 1);
        if (grade == Grade::Hard)
            growth = growth * w[15];
        if (grade == Grade::Easy)
            growth = growth * w[16];
        return s.stability * (1 + growth);
    }
    Number lapse(const State<Number>& s, const Number& r) const
    {
        const Number relearnt = w[11] * powOf(s.difficulty, -w[12]) *
                                (powOf(s.stability + 1, w[13]) - 1) * expOf(w[14] * (1 - r));
        const Number ceiling = s.stability / expOf(w[17] * w[18]);
        return smallerOf(relearnt, ceiling);
    }
    Number sameDay(const State<Number>& s, Grade grade) const
    {
        const Number changed = s.stability * expOf(w[17] * (gradeValue(grade) - 3 + w[18])) *
                               powOf(s.stability, -w[19]);
        return grade >= Grade::Good && valueOf(changed) < valueOf(s.stability) ? s.stability
                                                                               : changed;
    }

    const std::array<Number, ParameterCount>& w;
    Number decay;
    Number factor;
    Number easyDifficulty;
};

// ---------------------------------------------------------------------------
// The likelihood of an answer, from the chance of recall R. A four-choice
// question not recalled is answered "не знаю" or by a pick, right one time
// in four: right R + (1 - R)·g/4, wrong (1 - R)·g·3/4, "не знаю" (1 - R)·(1 - g),
// where g (guessing) is how often such a player picks. With g = 1 a right
// choice is R + (1 - R)/4. A typed answer is right with R.

constexpr double Choices = 4;
// As the reference keeps it: a certain prediction proven wrong costs no more
// than this.
constexpr double MinRecall = 0.0001;
constexpr double MaxRecall = 0.9999;

bool isRight(Grade grade)
{
    return grade != Grade::Again;
}

template <typename Number>
Number lossOf(const Number& predicted, AnswerFormat format, bool right, double guessing)
{
    const Number r = clampValue(predicted, MinRecall, MaxRecall);
    switch (format) {
    case AnswerFormat::Choice:
        return right ? -logOf(r + (1 - r) * (guessing / Choices))
                     : -logOf((1 - r) * (guessing * (Choices - 1) / Choices));
    case AnswerFormat::DontKnow:
        return -logOf((1 - r) * (1 - guessing));
    case AnswerFormat::Typed:
    case AnswerFormat::Placement:
        break;
    }
    return right ? -logOf(r) : -logOf(1 - r);
}

// ---------------------------------------------------------------------------
// The reviews as the model takes them: each entry's reviews in turn, with
// the whole learning days since the one before.

struct Step {
    qsizetype position = 0; // in the reviews given
    int days = -1;          // since the entry's last review; -1 for its first
    Grade grade = Grade::Again;
    AnswerFormat format = AnswerFormat::Choice;
    bool scored = false;  // tests recall: after the first, on a later day, not the placement's
    bool heldOut = false; // among the newest reviews
};

struct Sequences {
    std::vector<Step> steps;          // grouped by entry, each group in the order given
    std::vector<qsizetype> starts{0}; // group k is steps[starts[k], starts[k + 1])
    qsizetype entries() const { return qsizetype(starts.size()) - 1; }
};

Sequences sequencesOf(const std::vector<FitReview>& reviews, qsizetype heldOutStart)
{
    // Entries numbered in the order first met, and each one's reviews counted,
    // so that every review finds its place in one pass.
    std::unordered_map<qsizetype, qsizetype> groupOf;
    std::vector<qsizetype> groupOfReview(reviews.size());
    std::vector<qsizetype> counts;
    for (std::size_t at = 0; at < reviews.size(); ++at) {
        const auto [found, added] =
            groupOf.try_emplace(reviews[at].entry, qsizetype(counts.size()));
        if (added)
            counts.push_back(0);
        groupOfReview[at] = found->second;
        ++counts[std::size_t(found->second)];
    }
    Sequences sequences;
    sequences.starts.resize(counts.size() + 1);
    for (std::size_t group = 0; group < counts.size(); ++group)
        sequences.starts[group + 1] = sequences.starts[group] + counts[group];
    sequences.steps.resize(reviews.size());
    std::vector<qsizetype> filled(sequences.starts.begin(), sequences.starts.end() - 1);
    std::vector<WallTime> lastTime(counts.size());
    for (std::size_t at = 0; at < reviews.size(); ++at) {
        const FitReview& review = reviews[at];
        const std::size_t group = std::size_t(groupOfReview[at]);
        const bool first = filled[group] == sequences.starts[group];
        Step& step = sequences.steps[std::size_t(filled[group]++)];
        // A clock put back counts a review as given with the one before it,
        // as the memory does.
        const WallTime time = first ? review.time : std::max(review.time, lastTime[group]);
        step.position = qsizetype(at);
        step.days = first ? -1 : learningDaysBetween(lastTime[group], time);
        lastTime[group] = time;
        step.grade = review.grade;
        step.format = review.format;
        step.scored = !first && step.days >= 1 && review.format != AnswerFormat::Placement;
        step.heldOut = qsizetype(at) >= heldOutStart;
    }
    return sequences;
}

// Replays one entry's steps, calling `scored(step, recall)` for each step
// that tests recall, before the step moves the state. Stops at the first
// held-out step when `trainingOnly`.
template <typename Number, typename Scored>
void replay(const Model<Number>& model, const Sequences& sequences, qsizetype group,
            bool trainingOnly, Scored scored)
{
    const qsizetype begin = sequences.starts[std::size_t(group)];
    const qsizetype end = sequences.starts[std::size_t(group) + 1];
    State<Number> state = model.first(sequences.steps[std::size_t(begin)].grade);
    for (qsizetype at = begin + 1; at < end; ++at) {
        const Step& step = sequences.steps[std::size_t(at)];
        if (trainingOnly && step.heldOut)
            return;
        if (step.scored)
            scored(step, model.recall(step.days, state.stability));
        state = model.next(state, step.days, step.grade);
    }
}

LogLoss lossOver(const Sequences& sequences, const Parameters& parameters, bool heldOut,
                 double guessing)
{
    const Model<double> model(parameters.w);
    LogLoss loss;
    for (qsizetype group = 0; group < sequences.entries(); ++group)
        replay(model, sequences, group, !heldOut, [&](const Step& step, double recall) {
            if (step.heldOut != heldOut)
                return;
            loss.sum += lossOf(recall, step.format, isRight(step.grade), guessing);
            ++loss.reviews;
        });
    return loss;
}

qsizetype scoredCount(const Sequences& sequences, bool heldOut)
{
    return std::count_if(sequences.steps.begin(), sequences.steps.end(),
                         [&](const Step& step) { return step.scored && step.heldOut == heldOut; });
}

// ---------------------------------------------------------------------------
// The fit.

using Values = std::array<double, ParameterCount>;

// How far the parameters lie apart across learners (the reference fitter's
// figures): the pull towards the defaults gives way first where learners
// differ most.
constexpr Values Spread{6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,  0.12, 0.39, 0.18, 0.33,
                        0.3,  0.09, 0.16,  0.57,  0.25, 1.03, 0.31, 0.32, 0.14, 0.27};

// The pull towards the defaults over all the training reviews.
double pullOf(const Values& w, double weight)
{
    const Values& defaults = Parameters::defaults().w;
    double pull = 0;
    for (std::size_t i = 0; i < w.size(); ++i)
        pull += weight * std::pow((w[i] - defaults[i]) / Spread[i], 2);
    return pull;
}

// The decay (w20) stays the defaults': every chance of recall and interval
// the game works out from a word's stability follows one forgetting curve,
// whoever's memory it is, and the fitted S and D are fitted along it.
constexpr int DecayIndex = 20;

bool isFree(FitScope scope, int index)
{
    return (scope == FitScope::All && index != DecayIndex) ||
           (scope == FitScope::FirstStabilities && index < 4);
}

void keepInRanges(Values& w)
{
    const auto& ranges = parameterRanges();
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = std::clamp(w[i], ranges[i].low, ranges[i].high);
    // A better first answer never starts a word with less stability.
    for (std::size_t i = 1; i < 4; ++i)
        w[i] = std::max(w[i], w[i - 1]);
}

class Adam {
  public:
    void step(Values& w, const Values& gradient, double rate)
    {
        constexpr double Beta1 = 0.9;
        constexpr double Beta2 = 0.999;
        constexpr double Epsilon = 1e-8;
        ++m_steps;
        const double firstBias = 1 - std::pow(Beta1, m_steps);
        const double secondBias = 1 - std::pow(Beta2, m_steps);
        for (std::size_t i = 0; i < w.size(); ++i) {
            m_first[i] = Beta1 * m_first[i] + (1 - Beta1) * gradient[i];
            m_second[i] = Beta2 * m_second[i] + (1 - Beta2) * gradient[i] * gradient[i];
            w[i] -=
                rate * (m_first[i] / firstBias) / (std::sqrt(m_second[i] / secondBias) + Epsilon);
        }
    }

  private:
    Values m_first{};
    Values m_second{};
    int m_steps = 0;
};

// Adam over batches of entries, the learning rate falling along a cosine
// from its start to nothing; each batch carries its share of the pull.
// After each epoch the values are weighed on all the training reviews, and
// the best are the fit: the defaults if none beat them.
class Training {
  public:
    Training(const Sequences& sequences, FitScope scope, double guessing, qsizetype reviews,
             const FitOptions& options)
        : m_sequences(sequences), m_scope(scope), m_guessing(guessing), m_reviews(reviews),
          m_options(options), m_steps(double(options.epochs * (reviews / options.batchReviews + 1)))
    {
        for (qsizetype group = 0; group < sequences.entries(); ++group)
            if (sequences.starts[std::size_t(group) + 1] - sequences.starts[std::size_t(group)] > 1)
                m_order.push_back(group);
    }

    // The best values, or nothing when a step went where the numbers no
    // longer hold.
    std::optional<Values> run()
    {
        Values best = m_w;
        double bestObjective = objectiveOf(m_w);
        std::mt19937 shuffle(2023); // the same fit for the same reviews
        for (int epoch = 0; epoch < m_options.epochs; ++epoch) {
            std::shuffle(m_order.begin(), m_order.end(), shuffle);
            for (qsizetype group : m_order) {
                addGradientOf(group);
                if (m_inBatch >= m_options.batchReviews)
                    step();
            }
            if (m_inBatch > 0)
                step();
            if (!std::all_of(m_w.begin(), m_w.end(), [](double x) { return std::isfinite(x); }))
                return std::nullopt;
            const double reached = objectiveOf(m_w);
            if (reached < bestObjective) {
                bestObjective = reached;
                best = m_w;
            }
        }
        return best;
    }

  private:
    double objectiveOf(const Values& w) const
    {
        return lossOver(m_sequences, Parameters{w}, false, m_guessing).sum +
               pullOf(w, m_options.pullTowardsDefaults);
    }

    // The loss of one entry's training reviews, by every free parameter.
    void addGradientOf(qsizetype group)
    {
        std::array<Dual, ParameterCount> variables;
        for (int i = 0; i < ParameterCount; ++i)
            variables[std::size_t(i)] = isFree(m_scope, i) ? Dual::variable(m_w[std::size_t(i)], i)
                                                           : Dual(m_w[std::size_t(i)]);
        const Model<Dual> model(variables);
        replay(model, m_sequences, group, true, [&](const Step& s, const Dual& recall) {
            const Dual loss = lossOf(recall, s.format, isRight(s.grade), m_guessing);
            for (std::size_t i = 0; i < m_gradient.size(); ++i)
                m_gradient[i] += loss.d[i];
            ++m_inBatch;
        });
    }

    void step()
    {
        const Values& defaults = Parameters::defaults().w;
        const double share = double(m_inBatch) / double(m_reviews);
        for (std::size_t i = 0; i < m_w.size(); ++i) {
            m_gradient[i] += m_options.pullTowardsDefaults * share * 2 * (m_w[i] - defaults[i]) /
                             (Spread[i] * Spread[i]);
            if (!isFree(m_scope, int(i)))
                m_gradient[i] = 0;
        }
        const double done = std::min(m_stepsTaken / m_steps, 1.0);
        m_adam.step(m_w, m_gradient,
                    m_options.learningRate * 0.5 * (1 + std::cos(std::numbers::pi * done)));
        keepInRanges(m_w);
        ++m_stepsTaken;
        m_gradient = {};
        m_inBatch = 0;
    }

    const Sequences& m_sequences;
    const FitScope m_scope;
    const double m_guessing;
    const qsizetype m_reviews; // scored training reviews
    const FitOptions& m_options;
    const double m_steps;           // in all, for the cosine
    std::vector<qsizetype> m_order; // the entries with reviews after their first
    Values m_w = Parameters::defaults().w;
    Adam m_adam;
    double m_stepsTaken = 0;
    Values m_gradient{};
    qsizetype m_inBatch = 0;
};

} // namespace

const std::array<ParameterRange, ParameterCount>& parameterRanges()
{
    // S in days at least as the memory keeps it and at most 100 days for a
    // first answer; D 1..10; w19 above zero, since every same-day review is
    // counted as such.
    static const std::array<ParameterRange, ParameterCount> ranges{{
        {MinStabilityDays, 100},
        {MinStabilityDays, 100},
        {MinStabilityDays, 100},
        {MinStabilityDays, 100},
        {1, 10},
        {0.001, 4},
        {0.001, 4},
        {0.001, 0.75},
        {0, 4.5},
        {0, 0.8},
        {0.001, 3.5},
        {0.001, 5},
        {0.001, 0.25},
        {0.001, 0.9},
        {0, 4},
        {0, 1},
        {1, 6},
        {0, 2},
        {0, 2},
        {0.01, 0.8},
        {0.1, 0.8},
    }};
    return ranges;
}

bool areSound(const Parameters& parameters)
{
    const auto& ranges = parameterRanges();
    for (std::size_t i = 0; i < parameters.w.size(); ++i) {
        const double w = parameters.w[i];
        if (!std::isfinite(w) || w < ranges[i].low || w > ranges[i].high)
            return false;
    }
    return std::is_sorted(parameters.w.begin(), parameters.w.begin() + 4);
}

FitScope fitScopeFor(qsizetype scored)
{
    return scored >= ScoredForAllParameters      ? FitScope::All
           : scored >= ScoredForFirstStabilities ? FitScope::FirstStabilities
                                                 : FitScope::None;
}

qsizetype heldOutFrom(qsizetype count, double heldOutShare)
{
    return count - qsizetype(std::llround(double(count) * heldOutShare));
}

double guessingOf(const std::vector<FitReview>& reviews, qsizetype end)
{
    // Every pick is wrong three times in four: the wrong ones tell how many
    // picks there were. As if one more pick and a hundredth of a "не знаю"
    // had been seen, so that neither answer is ruled out.
    double wrongPicks = 0;
    double dontKnows = 0;
    for (qsizetype at = 0; at < std::min(end, qsizetype(reviews.size())); ++at) {
        const FitReview& review = reviews[std::size_t(at)];
        if (review.format == AnswerFormat::Choice && !isRight(review.grade))
            ++wrongPicks;
        else if (review.format == AnswerFormat::DontKnow)
            ++dontKnows;
    }
    const double picks = wrongPicks * Choices / (Choices - 1) + 1;
    return picks / (picks + dontKnows + 0.01);
}

double answerLikelihood(double recall, AnswerFormat format, bool right, double guessing)
{
    return std::exp(-lossOf(recall, format, right, guessing));
}

std::vector<double> predictedRecalls(const std::vector<FitReview>& reviews,
                                     const Parameters& parameters)
{
    const Sequences sequences = sequencesOf(reviews, qsizetype(reviews.size()));
    const Model<double> model(parameters.w);
    std::vector<double> recalls(reviews.size(), std::numeric_limits<double>::quiet_NaN());
    for (qsizetype group = 0; group < sequences.entries(); ++group)
        replay(model, sequences, group, false, [&](const Step& step, double recall) {
            recalls[std::size_t(step.position)] = recall;
        });
    return recalls;
}

LogLoss logLossOf(const std::vector<FitReview>& reviews, const Parameters& parameters,
                  qsizetype from, double guessing)
{
    return lossOver(sequencesOf(reviews, from), parameters, true, guessing);
}

FitResult fitParameters(const std::vector<FitReview>& reviews, const FitOptions& options)
{
    const qsizetype cut = heldOutFrom(qsizetype(reviews.size()), options.heldOutShare);
    const Sequences sequences = sequencesOf(reviews, cut);
    FitResult result;
    result.trainingReviews = scoredCount(sequences, false);
    result.heldOutReviews = scoredCount(sequences, true);
    result.scope = fitScopeFor(result.trainingReviews);
    result.answersWithoutRecall = guessingOf(reviews, cut);
    if (result.scope == FitScope::None || result.heldOutReviews == 0) {
        result.scope = FitScope::None;
        return result;
    }
    const double guessing = result.answersWithoutRecall;
    const Parameters& defaults = Parameters::defaults();
    const auto trained =
        Training(sequences, result.scope, guessing, result.trainingReviews, options).run();
    // A step that went where the numbers no longer hold, or values the memory
    // must not run with: the fit failed. (A run that never beat the defaults
    // gives them back, and they predict no better than themselves.)
    if (!trained || !areSound(Parameters{*trained})) {
        result.verdict = FitVerdict::Failed;
        return result;
    }
    const Parameters fitted{*trained};
    result.heldOutLoss = lossOver(sequences, fitted, true, guessing).mean();
    result.heldOutLossOfDefaults = lossOver(sequences, defaults, true, guessing).mean();
    if (!(result.heldOutLoss < result.heldOutLossOfDefaults)) {
        result.verdict = FitVerdict::NoBetterThanDefaults;
        return result;
    }
    result.verdict = FitVerdict::Kept;
    result.parameters = fitted;
    return result;
}

bool fitDue(const std::optional<FitStamp>& last, QDate today, qsizetype reviews)
{
    constexpr double Growth = 1.1;
    if (reviews < ReviewsBeforeFirstFit)
        return false;
    if (!last)
        return true;
    // A clock put back to before the last fit does not stop fits for good.
    return last->day != today && double(reviews) >= double(last->reviews) * Growth;
}

} // namespace wm::fsrs
