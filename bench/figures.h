#pragma once

// How the bench programs print what they measure: a figure a line, "name
// value", with its goal or note in brackets.

#include <cstdio>

inline void printFigure(const char* name, double value, int decimals, const char* note = nullptr)
{
    std::printf("%s %.*f", name, decimals, value);
    if (note)
        std::printf(" (%s)", note);
    std::printf("\n");
    std::fflush(stdout);
}
