// The one source of chance in the game, reseeded from the clock at every new game; tests put a script in its place.
#pragma once

#include <cstdint>
#include <random>

namespace quinzola {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seeds from the current time in seconds.
    virtual void SeedFromClock() = 0;
    // A non-negative number; callers reduce it modulo 9 or 7.
    virtual int Next() = 0;
};

// The current time in whole seconds; the program passes the system's, tests a fixed one.
using SecondsClock = std::int64_t (*)();

class ClockSeededRandom final : public RandomSource {
public:
    explicit ClockSeededRandom(SecondsClock clock) : clock_(clock) {}
    void SeedFromClock() override;
    int Next() override;

private:
    SecondsClock clock_;
    std::minstd_rand engine_{};
};

}  // namespace quinzola
