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

using SecondsClock = std::int64_t (*)();

std::int64_t SystemSeconds();

class ClockSeededRandom final : public RandomSource {
public:
    explicit ClockSeededRandom(SecondsClock clock = &SystemSeconds) : clock_(clock) {}
    void SeedFromClock() override;
    int Next() override;

private:
    SecondsClock clock_;
    std::minstd_rand engine_{};
};

}  // namespace quinzola
