// Blocking the one thread for the animations' frame and step times.
#pragma once

#include <cstdint>

namespace quinzola {

// Returns after the given time, counted for the next frame of the same animation from the previous
// pause's end rather than from the call; no event is handled meanwhile, so input waits in the queue.
void Pause(std::uint32_t milliseconds);

// Work done every few milliseconds while a pause lasts (the screen reader's questions, which must not
// wait for the animation); nothing by default.
void AnswerWhilePaused(void (*answer)());

}  // namespace quinzola
