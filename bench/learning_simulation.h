#pragma once

#include "game/quiz.h"
#include "learning/typedquestions.h"
#include "words/wordlist.h"

#include <QList>

#include <string>
#include <vector>

// A simulated learner plays the same number of answers a day through each
// source of questions; its true memory follows FSRS-6 with parameters of its
// own, which no scheduler sees. What each source leaves the learner knowing
// after the last day is the measure of how well it teaches.
namespace wm::bench {

struct SimulationSetup {
    int learners = 20;
    int days = 30;
    int answersPerDay = 100;
    int newWordsPerDay = 20; // the learning game's daily limit
    // With typed questions, a word is typed from this stability on.
    double typedFromStability = TypedFromStabilityDays;
};

// The medians over the learners of one source of questions.
struct SourceFigures {
    std::string name;
    double firmlyKnown = 0; // true chance of recall 0.9 or more after the last day
    double recalledSum = 0; // the true chances of recall, summed over the words
    double wordsSeen = 0;
    double oneKindShare = -1; // of the learning game's questions, when it has choices of its own
};

// Every source: the F2 game ("f2"), with the mistakes book ("f2_mistakes"),
// the learning game with four choices only ("learning"), with familiar words
// typed ("learning_typed", the default setting) and with every question typed
// ("learning_typed_always", the setting "всегда"), and Leitner boxes
// ("leitner").
std::vector<SourceFigures> simulateLearning(const QList<EntrySides>& starterWords,
                                            const WordList& words, const SimulationSetup& setup);
// The learning game with familiar words typed, alone.
SourceFigures simulateTypedLearning(const QList<EntrySides>& starterWords, const WordList& words,
                                    const SimulationSetup& setup);

} // namespace wm::bench
