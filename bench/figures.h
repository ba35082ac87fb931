#pragma once

// How the bench programs print what they measure: a figure a line, "name
// value", with its goal or note in brackets.

#include <algorithm>
#include <cstdio>
#include <vector>

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline void printFigure(const char* name, double value, int decimals, const char* note = nullptr)
{
    std::printf("%s %.*f", name, decimals, value);
    if (note)
        std::printf(" (%s)", note);
    std::printf("\n");
    std::fflush(stdout);
}
