/*
 * Sends game events through a tracker that exists only when both its address and its property are
 * configured. The constructor sets up the tracker and the attribution service before the first
 * checkRef, which needs both. checkRef also runs ahead of each event, so that campaign fields are
 * set before it is sent.
 */
#include "game/util/GA.h"

#include "game/GameVars.h"
#include "game/TW.h"
#include "game/util/TWUtils.h"
#include "platform/PhoneServices.h"

namespace game {

GA::GA() {
    const BuildSettings& settings = TW::settings();
    if (!settings.analyticsUrl.empty() && !settings.analyticsProperty.empty()) {
        tracker.emplace(settings.analyticsUrl, settings.analyticsProperty);
    }
    platform::Attribution* attribution = host().attribution;
    attributionStarted =
        attribution != nullptr &&
        attribution->initialize(settings.attributionAccount, settings.attributionKey);
    checkRef();
}

void GA::trackEvent(const std::string& category, const std::string& action,
                    const std::string& label, int value) {
    checkRef();
    if (tracker) {
        tracker->event(category, action, label, value);
    }
}

const std::string& GA::getReferrer() {
    // attributionStarted implies that the constructor found an attribution service.
    if (ref.empty() && attributionStarted) {
        ref = host().attribution->installReferrer();
    }
    return ref;
}

void GA::checkRef() {
    if (!tracker || !attributionStarted || !ref.empty() || TWUtils::isDesktop()) {
        return;
    }
    if (getReferrer().empty()) {
        // Makes ref non-empty, so later events skip the lookup.
        ref = "utm_source=N/A";
        return;
    }
    const ByName<std::string> campaignFields{{"utm_source", "cs"},
                                             {"utm_medium", "cm"},
                                             {"utm_term", "ck"},
                                             {"utm_content", "cc"},
                                             {"utm_campaign", "cn"}};
    // A referrer of utm_source=news&utm_medium=mail sets cs to news and cm to mail; other
    // parameters and empty values are passed over.
    for (const auto& [parameter, value] : base::decodeForm(ref).value_or(base::FormFields())) {
        const auto field = campaignFields.find(parameter);
        if (field != campaignFields.end() && !value.empty()) {
            tracker->set(field->second, value);
        }
    }
}

} // namespace game
