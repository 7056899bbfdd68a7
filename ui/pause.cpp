// Blocking the one thread for the animations.
#include "pause.h"

#include <chrono>
#include <thread>

#include "display_flush.h"

namespace quinzola {

void Pause(std::uint32_t milliseconds)
{
    // The frame drawn before the pause must reach the screen now, not when the event loop next waits.
    FlushDisplay();
    // Sleeping to a steady deadline rather than spinning: nothing depends on a busy core.
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}

}  // namespace quinzola
