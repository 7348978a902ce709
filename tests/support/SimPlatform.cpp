/*
 * Joins the simulated devices into the one set of services that an application is handed, and cuts
 * the ties to an application that has ended. The devices share an inbox, which is why clearing it
 * drops the answers that are still under way from all of them.
 */
#include "support/SimPlatform.h"

#include "platform/desktop/PangoFont.h"

namespace sim {

namespace {

/// Finding the system's fonts is slow, so all platforms share the one.
platform::DeviceFont& sharedFont() {
    // Made on the first call and kept until the program ends, so it outlives each platform that
    // refers to it.
    static desktop::PangoFont font;
    return font;
}

} // namespace

SimPlatform::SimPlatform(const Device& device)
    : clock(device.seed), window(inbox, device.screen), system(device.kind) {
    handed.emplace(
        platform::Platform{window, clock, audio, network, storage, files, sharedFont(), system});
    if (device.kind != platform::SystemKind::Desktop) {
        handed->deviceInfo = &deviceInfo;
        handed->billing = &billing;
        handed->gameServices = &gameServices;
        handed->ads = &ads;
        handed->attribution = &attribution;
    }
}

void SimPlatform::handStorage(platform::Storage* other) {
    const platform::Platform& was = *handed;
    // The new value is complete before `emplace` destroys the old one, so reading from `was` in
    // its arguments is fine. The other storage still belongs to the caller.
    handed.emplace(platform::Platform{was.window, was.clock, was.audio, was.network,
                                      other != nullptr ? *other : storage, was.files, was.font,
                                      was.system, was.deviceInfo, was.billing, was.gameServices,
                                      was.ads, was.attribution});
}

void SimPlatform::forgetApplication() {
    // Messages in the inbox carry their own copies of the handlers, so emptying the services'
    // queues alone would still let old callbacks run.
    inbox.clear();
    audio.stopAll();
    billing.forgetApplication();
    gameServices.forgetApplication();
    ads.forgetApplication();
}

} // namespace sim
