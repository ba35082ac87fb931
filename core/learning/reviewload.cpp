#include "learning/reviewload.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wm {
namespace {

// Under this an interval is not moved: a day either way is a large share.
constexpr double ShortestFuzzed = 2.5;
struct FuzzStretch {
    double from;
    double to;
    double share;
};
constexpr FuzzStretch FuzzStretches[] = {{2.5, 7, 0.15}, {7, 20, 0.10}, {20, 1e9, 0.05}};

// The round's known words: first reviewed from the second week (the first
// goes to new words), over four weeks at least, taking at most this share
// of a day's reviews.
constexpr int FirstSpreadDay = 7;
constexpr int ShortestSpreadDays = 28;
constexpr int SpreadShareOfCap = 10;
// ... and thinning out to none over the last four weeks (longer than the
// fuzz that evens neighbouring days reaches): a spread that stops
// dead leaves a day of twenty beside a week of four.
constexpr double TaperDays = 28;

// The day, from the spread's first, by which `share` of the words are
// reviewed: evenly over a stretch as long as `evenDays` less half the taper,
// then ever fewer a day over the taper (the area under it is half its
// length, so the spread averages `evenDays`' rate).
double spreadDayAt(double share, double evenDays)
{
    const double flat = evenDays - TaperDays / 2;
    const double reached = share * evenDays;
    if (reached <= flat)
        return reached;
    // Into the taper by x days: x − x²/(2T) of it reviewed.
    const double rest = std::min(reached - flat, TaperDays / 2);
    return flat + TaperDays * (1 - std::sqrt(1 - 2 * rest / TaperDays));
}

int dayCount(long long days)
{
    return int(std::clamp<long long>(days, 0, 1'000'000));
}

} // namespace

DayRange fuzzRange(double intervalDays)
{
    const double interval = std::max(intervalDays, 1.0);
    if (interval < ShortestFuzzed) {
        const int day = dayCount(std::llround(interval));
        return {day, day};
    }
    double delta = 1;
    for (const FuzzStretch& stretch : FuzzStretches)
        delta += stretch.share * std::max(std::min(interval, stretch.to) - stretch.from, 0.0);
    const int first = std::max(1, dayCount(std::llround(interval - delta)));
    return {first, std::max(first, dayCount(std::llround(interval + delta)))};
}

int leastLoadedDay(std::span<const int> duePerDay, DayRange range, double intervalDays)
{
    const auto loadOf = [&](int day) {
        return std::size_t(day) < duePerDay.size() ? duePerDay[std::size_t(day)] : 0;
    };
    int best = range.first;
    for (int day = range.first + 1; day <= range.last; ++day) {
        const bool fewer = loadOf(day) < loadOf(best);
        const bool nearer = loadOf(day) == loadOf(best) &&
                            std::abs(day - intervalDays) < std::abs(best - intervalDays);
        if (fewer || nearer)
            best = day;
    }
    return best;
}

namespace {

int countDue(std::vector<int>& duePerDay, int day)
{
    if (std::size_t(day) >= duePerDay.size())
        duePerDay.resize(std::size_t(day) + 1);
    ++duePerDay[std::size_t(day)];
    return day;
}

} // namespace

int balancedDueDay(std::vector<int>& duePerDay, double intervalDays)
{
    return countDue(duePerDay, leastLoadedDay(duePerDay, fuzzRange(intervalDays), intervalDays));
}

std::vector<int> spreadFirstReviews(std::span<const double> knownChance,
                                    std::vector<int>& duePerDay, int reviewsPerDay)
{
    const int words = int(knownChance.size());
    std::vector<int> days(knownChance.size());
    if (words == 0)
        return days;
    // The least sure are reviewed first: among them are the words the round
    // took for known and the player does not know. Of words equally sure, the
    // rarer first.
    std::vector<int> order(knownChance.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const double ca = knownChance[std::size_t(a)];
        const double cb = knownChance[std::size_t(b)];
        return ca != cb ? ca < cb : a > b;
    });
    const int perDay = std::max(1, reviewsPerDay / SpreadShareOfCap);
    const double spreadDays = std::max(ShortestSpreadDays, (words + perDay - 1) / perDay);
    for (int k = 0; k < words; ++k) {
        const double target = FirstSpreadDay + spreadDayAt((k + 0.5) / words, spreadDays);
        DayRange range = fuzzRange(target);
        range.first = std::max(range.first, FirstSpreadDay);
        range.last = std::max(range.last, range.first);
        days[std::size_t(order[std::size_t(k)])] =
            countDue(duePerDay, leastLoadedDay(duePerDay, range, target));
    }
    return days;
}

std::vector<int> todaysReviews(std::span<const double> recallNow, int reviewsPerDay)
{
    std::vector<int> order(recallNow.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return recallNow[std::size_t(a)] < recallNow[std::size_t(b)];
    });
    order.resize(std::min(order.size(), std::size_t(std::max(reviewsPerDay, 0))));
    return order;
}

} // namespace wm
