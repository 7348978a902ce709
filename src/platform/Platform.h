#pragma once

namespace platform {

class Ads;
class Attribution;
class Audio;
class Billing;
class Clock;
class DeviceFont;
class DeviceInfo;
class Files;
class GameServices;
class Network;
class Storage;
class System;
class Window;

/// Everything outside the application. A `main` puts one together and hands it over; the services
/// outlive the application.
struct Platform {
    Window& window;
    Clock& clock;
    Audio& audio;
    Network& network;
    Storage& storage;
    Files& files;
    DeviceFont& font;
    System& system;

    // Null where the platform lacks them, as the desktop does.
    DeviceInfo* deviceInfo = nullptr;
    Billing* billing = nullptr;
    GameServices* gameServices = nullptr;
    Ads* ads = nullptr;
    Attribution* attribution = nullptr;
};

} // namespace platform
