#include "desktop_media.h"

namespace quinzola {

DesktopMedia::~DesktopMedia()
{
    if (preparing_.joinable()) {
        preparing_.join();
    }
}

MediaCommands& DesktopMedia::Chosen()
{
    const std::lock_guard lock(choosing_);
    if (chosen_ == nullptr) {
        chosen_ = canberra_.Ready() ? static_cast<MediaCommands*>(&canberra_) : &mixer_;
    }
    return *chosen_;
}

int DesktopMedia::Send(std::string_view command, std::string& reply)
{
    return Chosen().Send(command, reply);
}

void DesktopMedia::Prepare(const std::vector<std::string>& fileNames)
{
    if (preparing_.joinable()) {
        return;
    }
    preparing_ = std::thread([this, fileNames] { Chosen().Prepare(fileNames); });
}

}  // namespace quinzola
