/*
 * Reduces a list of figures to its mean or median, 0 for an empty list.
 */
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

// The bench's few statistics of its figures.
namespace wm::bench {

inline double mean(const std::vector<double>& values)
{
    return values.empty()
               ? 0
               : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Taken by value, so sorting leaves the caller's order alone.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // For 1, 2, 4, 9 `middle` is 2: (2 + 4) / 2 = 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace wm::bench
