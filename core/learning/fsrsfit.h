#pragma once

#include "learning/fsrs.h"
#include "learning/learningday.h"

#include <QDate>

#include <array>
#include <optional>
#include <vector>

// The memory model fitted to one player: from the player's own reviews in
// one direction, the FSRS-6 parameters that predict them best.
//
//   reviews (time, entry, grade, how answered)
//     -> each entry's reviews replayed through the model, whole learning days
//        between them (learningday.h), as the memory counts them
//     -> log loss of every review after an entry's first, on a later day
//     -> Adam over the older 80 %, pulled towards the defaults; the epoch that
//        did best on those reviews (the defaults if none beat them)
//     -> kept only when it predicts the newest 20 % better than the defaults
//
// A right four-choice answer is right by recall or by a guess, so it says
// less than a typed one; "не знаю" is a miss with no guess in it. The fit
// runs on a worker thread: it touches nothing but its input.
namespace wm::fsrs {

inline constexpr int ParameterCount = 21;

// How an answer was given, which decides what its right or wrong tells.
enum class AnswerFormat {
    Choice,    // one of four: a player who does not recall may still pick the right one
    Typed,     // typed: right only by recall
    DontKnow,  // "не знаю": not recalled, and no guess
    Placement, // set by the placement round without a question: history, never evidence
};

// One review of a player in one direction. Reviews come in the order they
// were given; `entry` is the same number for every review of one entry.
struct FitReview {
    qsizetype entry = 0;
    WallTime time = 0;
    Grade grade = Grade::Again;
    AnswerFormat format = AnswerFormat::Choice;
};

// Where a fitted parameter is kept: the ranges of the reference fitter.
struct ParameterRange {
    double low = 0;
    double high = 0;
};
const std::array<ParameterRange, ParameterCount>& parameterRanges();
// Every value finite and within its range, and the first stabilities in the
// order of their grades: what the memory may be run with.
bool areSound(const Parameters& parameters);

// What the reviews are enough for, counted in reviews that test recall (after
// an entry's first, on a later day) of the older part. With fewer, a fit
// mostly learns the noise of the few; the first stabilities (w0..w3) come
// first, as they decide a young collection's intervals. A player of about
// 800 reviews in all has the 500 that all the parameters need.
enum class FitScope { None, FirstStabilities, All };
inline constexpr qsizetype ScoredForFirstStabilities = 300;
inline constexpr qsizetype ScoredForAllParameters = 500;
FitScope fitScopeFor(qsizetype scored);

// The reference fitter's Adam (learning rate 0.04 falling along a cosine,
// batches of 512 reviews), with more epochs, which a worker thread affords
// (about 0.1 s for 10,000 reviews), and a pull five times the reference's:
// its spreads are those of fitted values across many kinds of collections,
// and with them a fit of 1,000 reviews gained a third of what it could on
// simulated players, against three fifths with this pull (`wordmill_fit_check`).
struct FitOptions {
    int epochs = 20;
    double learningRate = 0.04;
    qsizetype batchReviews = 512;
    double pullTowardsDefaults = 5; // the weight of the pull, per parameter spread squared
    double heldOutShare = 0.2;      // the newest reviews, left out to judge the fit
};

enum class FitVerdict {
    TooFewReviews,
    Kept,                 // better than the defaults on the newest reviews
    NoBetterThanDefaults, // the defaults serve
    Failed,               // did not converge, or gave values outside the ranges
};

struct FitResult {
    Parameters parameters = Parameters::defaults(); // the defaults unless kept
    FitVerdict verdict = FitVerdict::TooFewReviews;
    FitScope scope = FitScope::None;
    qsizetype trainingReviews = 0; // scored, of the older part
    qsizetype heldOutReviews = 0;  // scored, of the newest part
    double heldOutLoss = 0;        // mean log loss of the fit on the newest part
    double heldOutLossOfDefaults = 0;
    double answersWithoutRecall = 1; // see guessingOf()
};

// Fits the model to `reviews`, all of one player in one direction.
FitResult fitParameters(const std::vector<FitReview>& reviews, const FitOptions& options = {});

// How often a player who does not recall a four-choice word picks an
// answer rather than "не знаю", from the reviews before `end`: wrong picks
// against "не знаю" tell it whatever the chance of recall, since both come
// only from words not recalled. 1 for a player who never says "не знаю".
double guessingOf(const std::vector<FitReview>& reviews, qsizetype end);

// The chance the model gives an answer, from the chance of recall.
double answerLikelihood(double recall, AnswerFormat format, bool right, double guessing);

// The model's chance of recall before each review, NaN for one that does not
// test recall (an entry's first, one on the same day, the placement's).
std::vector<double> predictedRecalls(const std::vector<FitReview>& reviews,
                                     const Parameters& parameters);

// The log loss of the reviews from position `from` on, each entry's earlier
// reviews replayed as its history; `guessing` as guessingOf() gives it.
struct LogLoss {
    double sum = 0;
    qsizetype reviews = 0;
    double mean() const { return reviews ? sum / double(reviews) : 0; }
};
LogLoss logLossOf(const std::vector<FitReview>& reviews, const Parameters& parameters,
                  qsizetype from, double guessing);

// Where the newest reviews begin: the share held out of `count` reviews.
qsizetype heldOutFrom(qsizetype count, double heldOutShare = FitOptions().heldOutShare);

// When a player's memory was last fitted: the learning day and how many
// reviews of the direction there were.
struct FitStamp {
    QDate day;
    qsizetype reviews = 0;
    bool operator==(const FitStamp&) const = default;
};
// Fit now? At most once a learning day, once there are enough reviews for
// the first stabilities, and again only when they have grown by a tenth since
// the last fit. `reviews`: the player's reviews in the direction.
inline constexpr qsizetype ReviewsBeforeFirstFit = 500;
bool fitDue(const std::optional<FitStamp>& last, QDate today, qsizetype reviews);

} // namespace wm::fsrs
