#pragma once

#include "platform/Platform.h"
#include "support/SimAudio.h"
#include "support/SimClock.h"
#include "support/SimFiles.h"
#include "support/SimNetwork.h"
#include "support/SimPhone.h"
#include "support/SimStorage.h"
#include "support/SimSystem.h"
#include "support/SimWindow.h"

#include <optional>

namespace sim {

struct Device {
    platform::SystemKind kind = platform::SystemKind::Desktop;
    platform::PixelSize screen{480, 800};
    std::uint64_t seed = 1;
};

/// A whole device that a test can set up and look into. It outlasts the runs of an application.
class SimPlatform {
public:
    explicit SimPlatform(const Device& device = {});
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    /// What an application is handed. The phone's services are in it on a phone only.
    const platform::Platform& services() const { return *handed; }
    /// From the next launch on, the application keeps its items in that storage, such as a real one
    /// in a scratch folder, in place of `storage`. Null hands it `storage` again.
    void handStorage(platform::Storage* other);

    /// Drops every answer and callback meant for an application that has gone.
    void forgetApplication();

    Inbox inbox;
    SimClock clock;
    SimWindow window;
    SimAudio audio{inbox};
    SimNetwork network{inbox};
    SimStorage storage;
    SimFiles files;
    SimSystem system;

    SimDeviceInfo deviceInfo;
    SimBilling billing{inbox};
    SimGameServices gameServices{inbox};
    SimAds ads{inbox};
    SimAttribution attribution;

private:
    std::optional<platform::Platform> handed;
};

} // namespace sim
