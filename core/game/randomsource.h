#pragma once

// Uniform draws for the quiz. The game asks for every draw separately; tests
// give a scripted source.
namespace wm {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0 .. range-1 (range >= 1).
    virtual int draw(int range) = 0;
};

// Seeds a fresh generator from the high-resolution clock before every draw, so
// draws that follow each other quickly still differ.
class ClockSeededRandom final : public RandomSource {
  public:
    int draw(int range) override;
};

} // namespace wm
