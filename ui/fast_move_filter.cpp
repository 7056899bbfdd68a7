// The fast-move filter.
#include "fast_move_filter.h"

namespace quinzola {

bool FastMoveFilter::CueSounds(bool step)
{
    // A walk sounds one step when the ball jumps.
    if (step && walking_ && options_.fastMoves) {
        return false;
    }
    walking_ = step;
    return true;
}

}  // namespace quinzola
