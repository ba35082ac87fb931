#pragma once

#include "players/settingsstore.h"

#include <span>
#include <vector>

// How many reviews each day holds: no day far above its neighbours, and no
// day above what the player has said to do ("Повторений в день").
//
// - A review's next due day moves within a small range around its interval
//   (the best flashcard program's fuzz) to the day of that range with the
//   fewest reviews due, as its load balancer does.
// - The words the placement round counts as known are not due all on one
//   day: their first reviews are spread evenly from the second week on, the
//   least sure first, at most a tenth of the daily cap a day, thinning out
//   over the last four weeks so no day stands far above the week after it.
// - Of the reviews due, a day takes at most the cap, the most forgotten
//   first; the rest wait for the days after.
namespace wm {

// "Повторений в день" (DefaultReviewsPerDay, reviewsPerDayOf) is a setting
// of the player's store: players/settingsstore.h.

// Days from today, both ends included.
struct DayRange {
    int first = 0;
    int last = 0;
    bool operator==(const DayRange&) const = default;
};

// The days an interval of `intervalDays` may fall on without changing what
// it means: none under 2.5 days; then a day plus 15 % of the days up to a
// week, 10 % up to 20 days and 5 % beyond.
DayRange fuzzRange(double intervalDays);

// The day of `range` with the fewest reviews due (`duePerDay[d]`: due `d`
// days from today; days past its end hold none), the nearest to
// `intervalDays` of those, then the earlier.
int leastLoadedDay(std::span<const int> duePerDay, DayRange range, double intervalDays);

// The due day, in days from today, of a review whose interval is
// `intervalDays`: the least loaded day of its fuzz range. Counts it in
// `duePerDay` (grown as needed).
int balancedDueDay(std::vector<int>& duePerDay, double intervalDays);

// The day of the first review, in days from today, of each word the round
// counts as known (`knownChance[k]`: how likely the round makes word k
// known), counted in `duePerDay` (the reviews due already; grown as needed).
std::vector<int> spreadFirstReviews(std::span<const double> knownChance,
                                    std::vector<int>& duePerDay,
                                    int reviewsPerDay = DefaultReviewsPerDay);

// Which of the reviews due today are asked today, given each one's chance
// of recall now: at most `reviewsPerDay`, the most forgotten first. Their
// indexes, in the order to ask them.
std::vector<int> todaysReviews(std::span<const double> recallNow,
                               int reviewsPerDay = DefaultReviewsPerDay);

} // namespace wm
