// The clock-seeded generator the game plays with.
#include "random_source.h"

namespace quinzola {

void ClockSeededRandom::SeedFromClock()
{
    engine_.seed(static_cast<std::minstd_rand::result_type>(clock_()));
}

int ClockSeededRandom::Next()
{
    // minstd_rand yields 1..2^31-2, always non-negative in an int.
    return static_cast<int>(engine_());
}

}  // namespace quinzola
