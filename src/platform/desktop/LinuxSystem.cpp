/*
 * Describes the system from uname and the locale variables, and passes web addresses on to the
 * desktop. The game's language code is derived from the first of the preferred tags, which are
 * read from the environment anew at each call.
 */
#include "platform/desktop/LinuxSystem.h"

#include "base/Unicode.h"

#include <SDL_misc.h>
#include <fmt/core.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

namespace desktop {

namespace {

/// The value of the first of these environment variables that has one.
std::string firstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

} // namespace

std::string LinuxSystem::description() const {
    // Zeroed, so that a failing uname leaves empty names.
    utsname system{};
    uname(&system);
    return fmt::format("{} {}", system.sysname, system.release);
}

std::string LinuxSystem::language() const {
    const std::string tag = base::toLowerAscii(preferredLanguages().front());
    const std::vector<std::string_view> parts = base::split(tag, '-');
    const std::string_view code = parts[0];
    if (code == "zh") {
        // Only the second part decides: "zh-TW" gives "zh_hk", while "zh" and "zh-Hans-HK" give
        // "zh_cn".
        const std::string_view kind = parts.size() > 1 ? parts[1] : "";
        const bool isTraditional = kind == "hant" || kind == "hk" || kind == "tw" || kind == "mo";
        return isTraditional ? "zh_hk" : "zh_cn";
    }
    if (code == "ja") {
        return "jp";
    }
    return std::string(code == "fil" ? "tl" : code);
}

std::vector<std::string> LinuxSystem::preferredLanguages() const {
    // LANGUAGE may itself be a list parted by colons. "de:pt_BR" with a LANG of "de_DE.UTF-8"
    // gives "de", "pt-BR" and "de-DE".
    const std::string locales =
        firstSet({"LANGUAGE"}) + ":" + firstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
    std::vector<std::string> tags;
    for (const std::string_view locale : base::split(locales, ':')) {
        // Drops the encoding and the modifier, so "C.UTF-8" becomes "C" and is passed over below.
        std::string tag = base::replaceAll(locale.substr(0, locale.find_first_of(".@")), "_", "-");
        const bool namesLanguage = !tag.empty() && tag != "C" && tag != "POSIX";
        if (namesLanguage && std::find(tags.begin(), tags.end(), tag) == tags.end()) {
            tags.push_back(std::move(tag));
        }
    }
    // Keeps the list from being empty, which language() relies on when it takes the front.
    if (tags.empty()) {
        tags.emplace_back("en");
    }
    return tags;
}

std::optional<std::string> LinuxSystem::appVersion() const {
    return version.empty() ? std::nullopt : std::optional(version);
}

void LinuxSystem::openUrl(const std::string& url) {
    // The lower case serves the comparison alone, as the rest of an address may depend on its
    // case.
    const std::string lower = base::toLowerAscii(url);
    if (lower.starts_with("https://") || lower.starts_with("http://")) {
        // SDL hands it to xdg-open as one argument, and does not wait for the browser.
        SDL_OpenURL(url.c_str());
    }
}

} // namespace desktop
