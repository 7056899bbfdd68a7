/*
 * Picks a back end at the first connection and keeps it, even when connecting fails.
 */
#include "desktop_media.h"

namespace quinzola {

bool DesktopBackend::Connect()
{
    if (chosen_ == nullptr) {
        chosen_ = canberra_.Connect() ? static_cast<CueBackend*>(&canberra_) : &mixer_;
        return chosen_ == &canberra_ || mixer_.Connect();
    }
    return chosen_->Connect();
}

}  // namespace quinzola
