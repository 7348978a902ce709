#pragma once

#include "platform/Network.h"
#include "platform/desktop/Descriptor.h"

#include <chrono>
#include <filesystem>
#include <set>

namespace desktop {

/// The machine's network interfaces but for the loopback, in the order of their system names.
std::vector<platform::NetworkInterface>
listAdapters(const std::filesystem::path& sysfsFolder = "/sys/class/net");

/// Notices when the machine joins or leaves a network.
class AdapterWatch {
public:
    AdapterWatch();

    /// True once for each change, after it has had a moment to settle. It never blocks.
    bool takeChange();

private:
    Descriptor notices;
    std::set<std::string> addresses;
    std::optional<std::chrono::steady_clock::time_point> settlesAt;
};

} // namespace desktop
