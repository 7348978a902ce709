/*
 * Answers questions about the system from plain fields that a test may change at any time, and
 * collects the addresses it is asked to open instead of opening them.
 */
#pragma once

#include "platform/System.h"

namespace sim {

class SimSystem final : public platform::System {
public:
    // The kind is fixed here and private, whereas the description derived from it is only a
    // starting value: changing `name` later does not change `kind()`.
    explicit SimSystem(platform::SystemKind kind)
        : name(kind == platform::SystemKind::Android ? "Android 14"
               : kind == platform::SystemKind::Ios   ? "iOS 17"
                                                     : "Linux 6.1"),
          systemKind(kind) {}

    platform::SystemKind kind() const override { return systemKind; }
    std::string description() const override { return name; }
    std::string language() const override { return languageCode; }
    std::vector<std::string> preferredLanguages() const override { return languageTags; }
    std::optional<std::string> appVersion() const override { return version; }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }

    std::string name;
    std::string languageCode = "en";
    std::vector<std::string> languageTags{"en-US"};
    // Empty it to act as a system that cannot tell the version.
    std::optional<std::string> version = "1.0.0";

    std::vector<std::string> openedUrls;

private:
    platform::SystemKind systemKind;
};

} // namespace sim
