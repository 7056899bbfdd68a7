// Blocking the one thread for the animations.
#include "pause.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "display_flush.h"

namespace quinzola {

namespace {

void (*Answer)() = [] {};

}  // namespace

void AnswerWhilePaused(void (*answer)()) { Answer = answer; }

void Pause(std::uint32_t milliseconds)
{
    using Clock = std::chrono::steady_clock;
    // The frames of one animation (pauses of one length, each asked for before the last one's length has
    // passed again) are paced from the previous deadline, so the time a large window takes to draw a
    // frame does not add up over the frames.
    static Clock::time_point lastDeadline;
    static std::uint32_t lastLength = 0;
    // The frame drawn before the pause must reach the screen now, not when the event loop next waits.
    FlushDisplay();
    const Clock::time_point now = Clock::now();
    const auto length = std::chrono::milliseconds(milliseconds);
    Clock::time_point deadline = now + length;
    if (milliseconds == lastLength && now < lastDeadline + length) {
        deadline = lastDeadline + length;
    }
    lastDeadline = deadline;
    lastLength = milliseconds;
    // Sleeping to a steady deadline rather than spinning, in short slices so a screen reader asking about
    // what it was just told is answered during the animation rather than after it.
    constexpr auto Slice = std::chrono::milliseconds(2);
    for (Clock::time_point wake = now; wake < deadline; wake = Clock::now()) {
        Answer();
        std::this_thread::sleep_until(std::min(deadline, wake + Slice));
    }
}

}  // namespace quinzola
