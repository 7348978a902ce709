/*
 * Lists the machine's network adapters from sysfs and notices when the IP addresses in use change.
 * The listing reads small text files in each adapter's folder. The watch is independent of it: a
 * netlink socket tells that something happened, and a fresh set of addresses is compared with the
 * last one to see whether it matters. A difference starts a settling time, and takeChange reports
 * once that has passed, so it has to be called regularly.
 */
#include "platform/desktop/Adapters.h"

#include "base/Unicode.h"

#include <ifaddrs.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netdb.h>

#include <array>
#include <fstream>
#include <memory>
#include <utility>

namespace desktop {

namespace fs = std::filesystem;

namespace {

/// Routes and name servers follow an address by a little.
constexpr std::chrono::seconds SETTLING_TIME(1);

std::string readText(const fs::path& path) {
    std::string text;
    std::getline(std::ifstream(path), text, '\0');
    // Without any other character find_last_not_of gives npos, and npos + 1 is 0, so a missing or
    // empty file reads as empty text.
    return text.substr(0, text.find_last_not_of('\n') + 1);
}

bool isOfType(const fs::path& adapter, int type) {
    return readText(adapter / "type") == std::to_string(type);
}

std::string displayName(const fs::path& adapter) {
    const std::string properties = readText(adapter / "uevent");
    // Wi-Fi adapters also have the Ethernet type and a device, so DEVTYPE has to be looked at
    // before the type.
    if (properties.find("DEVTYPE=wlan") != std::string::npos) {
        return "Wi-Fi";
    }
    if (properties.find("DEVTYPE=wwan") != std::string::npos) {
        return "Mobile";
    }
    // Bridges and tunnels are of the same type, and have no device behind them.
    std::error_code ignored;
    if (isOfType(adapter, ARPHRD_ETHER) && fs::exists(adapter / "device", ignored)) {
        return "Ethernet";
    }
    return adapter.filename();
}

std::string hardwareAddress(const fs::path& adapter) {
    constexpr std::string_view NONE = "00:00:00:00:00:00";
    const std::string address = readText(adapter / "address");
    // Addresses of another length, such as the longer ones of InfiniBand, give an empty text, as
    // does one of zeros.
    return address.size() == NONE.size() && address != NONE ? base::toUpper(address) : "";
}

std::set<std::string> addressesInUse() {
    std::set<std::string> addresses;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return addresses;
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        std::array<char, NI_MAXHOST> text{};
        // Entries that are neither IPv4 nor IPv6 make getnameinfo fail and are left out.
        if (entry->ifa_addr != nullptr && (entry->ifa_flags & IFF_RUNNING) != 0 &&
            getnameinfo(entry->ifa_addr, sizeof(sockaddr_in6), text.data(), text.size(), nullptr, 0,
                        NI_NUMERICHOST) == 0) {
            addresses.emplace(text.data());
        }
    }
    return addresses;
}

} // namespace

std::vector<platform::NetworkInterface> listAdapters(const fs::path& sysfsFolder) {
    std::error_code ignored;
    // The set sorts what the folder gives in no fixed order. A folder that cannot be opened gives
    // an empty list.
    const std::set<fs::path> adapters(fs::directory_iterator(sysfsFolder, ignored), {});
    std::vector<platform::NetworkInterface> list;
    for (const fs::path& adapter : adapters) {
        // The folder can hold plain files too, such as bonding_masters.
        if (fs::is_directory(adapter, ignored) && !isOfType(adapter, ARPHRD_LOOPBACK)) {
            list.push_back({displayName(adapter), hardwareAddress(adapter)});
        }
    }
    return list;
}

AdapterWatch::AdapterWatch()
    : notices(socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE)) {
    const sockaddr_nl topics{.nl_family = AF_NETLINK,
                             .nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR};
    // Subscribing comes before the first look: a change between the two would otherwise go
    // unnoticed.
    if (bind(notices.get(), reinterpret_cast<const sockaddr*>(&topics), sizeof topics) == 0) {
        addresses = addressesInUse();
    }
}

bool AdapterWatch::takeChange() {
    // Only that there was a notice counts. Most are about nothing, such as a lease renewed.
    bool wasNotified = false;
    char start = 0;
    // One byte is enough, as the rest of a message is dropped with it. The socket does not block,
    // so an empty queue ends the loop.
    while (recv(notices.get(), &start, 1, 0) > 0) {
        wasNotified = true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (wasNotified) {
        const std::set<std::string> before = std::exchange(addresses, addressesInUse());
        if (before != addresses) {
            // A further change starts the wait again: changes at 0 s and 0.6 s give a single true,
            // at 1.6 s or later.
            settlesAt = now + SETTLING_TIME;
        }
    }
    if (!settlesAt || now < *settlesAt) {
        return false;
    }
    settlesAt.reset();
    return true;
}

} // namespace desktop
