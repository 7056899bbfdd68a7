/*
 * Tries the streams once, then keeps to one backend.
 */
#include "desktop_media.h"

namespace quinzola {

bool DesktopBackend::Connect()
{
    if (chosen_ == nullptr) {
        // The mixer stays chosen even if its own connect fails.
        chosen_ = streams_.Connect() ? static_cast<CueBackend*>(&streams_) : &mixer_;
        return chosen_ == &streams_ || mixer_.Connect();
    }
    return chosen_->Connect();
}

}  // namespace quinzola
