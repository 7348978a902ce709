#pragma once

#include "platform/System.h"

namespace desktop {

/// The languages are those of the locale variables, in their usual order of precedence.
class LinuxSystem final : public platform::System {
public:
    explicit LinuxSystem(std::string version) : version(std::move(version)) {}

    platform::SystemKind kind() const override { return platform::SystemKind::Desktop; }
    std::string description() const override;
    std::string language() const override;
    /// As tags like "pt-BR"; never empty.
    std::vector<std::string> preferredLanguages() const override;
    std::optional<std::string> appVersion() const override;
    /// Web addresses only: the desktop would as readily run a file.
    void openUrl(const std::string& url) override;

private:
    std::string version;
};

} // namespace desktop
