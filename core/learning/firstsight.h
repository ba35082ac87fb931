#pragma once

#include "learning/fsrs.h"
#include "learning/vocabularycurve.h"

// What a word's first sight says of the player knowing it, and the first
// grade the memory model records for it.
//
// Before a word's first review the program has no memory of it, only the
// player's curve: p, the chance a player of this level knows a word of this
// rank. A right choice is then known with the chance p / (p + (1 − p)·g),
// g the chance of a right guess (1/4 for four choices, less beside
// "Не знаю"); "Не знаю" and a wrong answer say "not known"; a typed answer
// has no guessing and counts as given, as any review (right is Good).
//
// The grade of a right choice: the word is either known for long (stability a quarter of a
// year) or was just met (the stability of a first Again), with that chance.
// The first review should come when the chance of recall of that mixture
// falls to 0.9, the scheduler's target; the grade recorded is the one whose
// first stability is nearest that moment. So a beginner's lucky guess at rank
// 3,000 (known with 0.31) starts as just met (Again: asked the next day,
// where a first Good would have waited 2.3 days on a word never known), and
// an intermediate's right answer at rank 800 (0.97) counts as known (Easy:
// eight days). A grade, not a weighted stability, because the review file
// keeps grades: the memory rebuilt from it is the same whatever the curve
// says later.
namespace wm {

struct FirstSight {
    HowAnswered how = HowAnswered::Choice;
    // The grade of the answer as given: Again for wrong, none or "Не знаю",
    // Hard for a typed answer with a slip, Good for right.
    fsrs::Grade given = fsrs::Grade::Again;
    double knownChance = 0; // the curve's, at the word's rank, before this answer
    double guessChance = 0; // the curve's for `how` (VocabularyCurve::guessChance)
};

// The chance that the player knew the word, after the answer.
double knownAfter(const FirstSight& sight);

// The grade the memory records for the first sight.
fsrs::Grade firstSightGrade(const FirstSight& sight);

// A word known for long, for the mixture above: its stability in days.
inline constexpr double LongKnownStability = 90;

} // namespace wm
