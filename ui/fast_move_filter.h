// Fast moves, between the core and the view: a walk sounds its first step only, shows no step and keeps
// none of its pauses; everything else passes as it is.
#pragma once

#include "options.h"

namespace quinzola {

class FastMoveFilter {
public:
    explicit FastMoveFilter(const Options& options) : options_(options) {}

    // Between a walk's first step cue and the next request that is no part of a walk.
    bool Walking() const { return walking_; }
    // A cue is asked for: whether it sounds. Only a walk's later steps fall silent, with fast moves.
    bool CueSounds(bool step);
    // Any request that is no part of a walk ends it.
    void OtherRequest() { walking_ = false; }
    bool StepShown() const { return !options_.fastMoves; }
    bool PauseKept() const { return !(options_.fastMoves && walking_); }

private:
    const Options& options_;
    bool walking_ = false;
};

}  // namespace quinzola
