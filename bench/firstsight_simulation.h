#pragma once

#include "learning/fsrs.h"

#include <vector>

// What the first grade of a word answered right at first sight is worth:
// simulated learners meet one word whose rank makes it known before with a
// chance p, answer a four-choice question on it, and the scheduler grades a
// right answer with the grade tried, then asks the word on each of its due
// days for a month (right: Good, wrong: Again). The measure: the word's true
// chance of recall a week after the month, and the answers it took.
namespace wm::bench {

struct FirstSightFigures {
    double knownChance = 0;     // p
    double knownGivenRight = 0; // p / (p + (1 − p)/4)
    fsrs::Grade grade = fsrs::Grade::Good;
    double recallAfter = 0; // mean true recall on day 37, over the words answered right
    double answers = 0;     // mean answers on the word, the first included
};

FirstSightFigures simulateFirstSight(double knownChance, fsrs::Grade grade, int learners);

} // namespace wm::bench
