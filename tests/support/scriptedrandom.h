#pragma once

#include "game/randomsource.h"

#include <deque>

namespace wm::test {

// Gives the scripted draws in order; once they run out, counts up from 0.
class ScriptedRandom final : public RandomSource {
  public:
    std::deque<int> draws;
    int next = 0;
    int draw(int range) override
    {
        int value = next++;
        if (!draws.empty()) {
            value = draws.front();
            draws.pop_front();
        }
        return value % range;
    }
};

} // namespace wm::test
