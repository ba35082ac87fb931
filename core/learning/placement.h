#pragma once

#include "game/quiz.h"
#include "game/randomsource.h"
#include "learning/wordmemory.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The placement round: before a player's first learning game, a few questions
// across the frequency bands of the starter dictionary find where the
// player's knowledge thins out. The words of the bands the player clearly
// knows start as known, so nobody spends weeks on "you" and "be".
namespace wm {

inline constexpr int PlacementBands = 10;
inline constexpr int PlacementQuestionsPerBand = 3;

// The starter positions [from, to) of each band, equal parts of the list.
struct Band {
    qsizetype from = 0;
    qsizetype to = 0;
};
QList<Band> placementBands(qsizetype starterCount);

// Three entries of each band, drawn at random, asked in `direction`, the most
// frequent band first.
QList<AskedEntry> placementQuestions(const QList<EntrySides>& starterWords,
                                     const QString& direction, RandomSource& random);

struct PlacementAnswer {
    AskedEntry asked;
    bool right = false;
};

struct PlacementResult {
    // The starter positions [0, knownUpTo) start as known: every band up to
    // there had at least two of its three answers right.
    qsizetype knownUpTo = 0;
    bool operator==(const PlacementResult&) const = default;
};

PlacementResult judgePlacement(const QList<EntrySides>& starterWords,
                               const QList<PlacementAnswer>& answers);

// The reviews of the round, to be recorded in this order: first those that
// make the known words start as known - for each entry of the known bands
// that `player` has no memory of yet in `direction`, two Easy reviews eight
// days before `now` and at `now`, which leave it due in about two months -
// then each answer of the round at `now` (Good or Again). So a known word
// the round asked was met long ago, not today, and the day's new words are
// left for the learning game.
QList<Review> placementReviews(const PlacementResult& result, const QList<EntrySides>& starterWords,
                               const QList<PlacementAnswer>& answers, const WordMemory& memory,
                               const QString& player, const QString& direction,
                               const QDateTime& now);

} // namespace wm
