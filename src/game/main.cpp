/*
 * Hands the desktop runner a title, a version, a save flag and a factory that builds the game once
 * a platform is there.
 */
#include "Configured.h"
#include "game/TW.h"
#include "platform/desktop/Desktop.h"

int main() {
    return desktop::run({.title = "Tidewell", .version = TIDEWELL_VERSION, .keepsSave = true},
                        [](const platform::Platform& platform) {
                            return std::make_unique<game::TW>(platform, configuredSettings());
                        });
}
