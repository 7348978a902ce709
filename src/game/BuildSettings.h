#pragma once

#include <string>

namespace game {

/// What a build decides about the world outside the game. `main` takes these from CMake's cache
/// variables; the README lists them.
struct BuildSettings {
    /// Host and port of the game server.
    std::string server;

    /// Without both there is no analytics tracker.
    std::string analyticsUrl;
    std::string analyticsProperty;

    std::string adSdkKey;
    std::string storeLicenceKey;
    std::string attributionAccount;
    std::string attributionKey;

    /// The makings of the store pages that the rating prompt opens.
    std::string packageId;
    std::string androidStoreHost;
    std::string appStoreId;
    std::string appStoreHost;
};

} // namespace game
