#pragma once

#include <array>

// The memory model: FSRS-6. Per word a learner has a stability S (days for
// the chance of recall to fall from 1 to 0.9) and a difficulty D (1..10, how
// hard it is to raise S); the chance of recall R falls with the days since
// the last review. Each review moves S and D by its grade.
namespace wm::fsrs {

// A quiz maps a wrong answer (or none) to Again and a right one to Good; a
// typed answer with a small slip is Hard.
enum class Grade { Again = 1, Hard, Good, Easy };

struct Parameters {
    std::array<double, 21> w{};
    // The medians of fits over the collections of about 10,000 learners.
    static const Parameters& defaults();
};

struct MemoryState {
    double stability = 0;
    double difficulty = 0;
    bool operator==(const MemoryState&) const = default;
};

// The chance of recall after `elapsedDays` with `stability`.
double retrievability(double elapsedDays, double stability,
                      const Parameters& parameters = Parameters::defaults());

// Stability after any review, as the reference keeps it: a word missed again
// and again in one day would otherwise sink towards zero, and every later
// interval would follow from that.
inline constexpr double MinStabilityDays = 0.001;

// The state after the first review of a word.
MemoryState firstReview(Grade grade, const Parameters& parameters = Parameters::defaults());

// The state after a review `elapsedDays` after the one that left `state`.
// Less than a day apart counts as a review on the same day.
MemoryState review(const MemoryState& state, double elapsedDays, Grade grade,
                   const Parameters& parameters = Parameters::defaults());

// Whole days until the chance of recall falls to `targetRetention`, at least 1.
int intervalDays(double stability, double targetRetention = 0.9,
                 const Parameters& parameters = Parameters::defaults());

} // namespace wm::fsrs
