#pragma once

// Scripted players for the tests of the memory fit: reviews given by a
// player whose true memory is known.

#include "learning/fsrsfit.h"

#include <random>
#include <vector>

namespace wm::test {

using namespace wm::fsrs;

constexpr qint64 SomeJulianDay = 2461000;

inline WallTime at(int day, int hour, int minute = 0)
{
    return (SomeJulianDay + day) * MillisecondsADay + (qint64(hour) * 60 + minute) * 60'000;
}

inline Parameters scaled(std::initializer_list<std::pair<int, double>> factors)
{
    Parameters p = Parameters::defaults();
    for (const auto& [index, factor] : factors)
        p.w[std::size_t(index)] *= factor;
    return p;
}

// A player whose true memory follows `truth` (and `laterTruth` from review
// `changeAt` on): the words due by the game's default memory, then up to 15
// new ones, 50 answers on most days, each typed or chosen among four. A word
// is unknown at first sight; a right pick at first sight is a guess and is
// graded as a miss.
inline std::vector<FitReview> playedLog(const Parameters& truth, qsizetype count,
                                        AnswerFormat format, unsigned seed,
                                        const Parameters* laterTruth = nullptr,
                                        qsizetype changeAt = -1)
{
    struct Word {
        bool seen = false;
        MemoryState truth, kept;
        int lastDay = 0;
        int due = 0;
    };
    std::mt19937 random(seed);
    const auto chance = [&] { return std::uniform_real_distribution<double>(0, 1)(random); };
    std::vector<Word> words;
    std::vector<FitReview> log;
    for (int day = 0; qsizetype(log.size()) < count; ++day) {
        if (chance() < 0.2)
            continue;
        std::vector<qsizetype> asked;
        for (qsizetype k = 0; k < qsizetype(words.size()); ++k)
            if (words[std::size_t(k)].due <= day)
                asked.push_back(k);
        for (int added = 0; added < 15; ++added) {
            asked.push_back(qsizetype(words.size()));
            words.push_back({});
        }
        int answers = 0;
        for (qsizetype k : asked) {
            if (answers == 50 || qsizetype(log.size()) == count)
                break;
            const Parameters& p =
                laterTruth && qsizetype(log.size()) >= changeAt ? *laterTruth : truth;
            Word& word = words[std::size_t(k)];
            const bool first = !word.seen;
            word.seen = true;
            const bool recalled =
                !first && chance() < retrievability(day - word.lastDay, word.truth.stability, p);
            const bool right = recalled || (format == AnswerFormat::Choice && chance() < 0.25);
            const Grade grade = right && !first ? Grade::Good : Grade::Again;
            log.push_back({k, at(day, 18, answers++), grade, format});
            if (first) {
                word.truth = firstReview(Grade::Again, p);
                word.kept = firstReview(grade);
            } else {
                word.truth = review(word.truth, day - word.lastDay,
                                    recalled ? Grade::Good : Grade::Again, p);
                word.kept = review(word.kept, day - word.lastDay, grade);
            }
            word.lastDay = day;
            word.due = day + intervalDays(word.kept.stability);
        }
    }
    return log;
}

} // namespace wm::test
