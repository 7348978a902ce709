/*
 * Runs the prototype in a desktop window, building the application once the platform exists.
 */
#include "platform/desktop/Desktop.h"
#include "prototype/Scaffold_Mobile.h"

int main() {
    return desktop::run({.title = "Tidewell Prototype"}, [](const platform::Platform& platform) {
        return std::make_unique<prototype::Scaffold_Mobile>(platform);
    });
}
