/*
 * Draws each number from a generator that lives only for that call, so no state carries over.
 */
#include "game/randomsource.h"

#include <chrono>
#include <random>

namespace wm {

int ClockSeededRandom::draw(int range)
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937 generator(static_cast<std::uint32_t>(ticks));
    return std::uniform_int_distribution<int>(0, range - 1)(generator);
}

} // namespace wm
