#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class SystemKind { Desktop, Android, Ios };

/// What the application can learn of, and ask of, the operating system.
class System {
public:
    virtual ~System() = default;

    virtual SystemKind kind() const = 0;
    /// The operating system's name and version.
    virtual std::string description() const = 0;
    /// The code of the system's language, as the catalogue spells it where it has that language.
    virtual std::string language() const = 0;
    virtual std::vector<std::string> preferredLanguages() const = 0;
    /// The version number of the application's package; nothing when it cannot be read.
    virtual std::optional<std::string> appVersion() const = 0;

    /// In the browser or the store.
    virtual void openUrl(const std::string& url) = 0;
};

} // namespace platform
