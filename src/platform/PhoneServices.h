#pragma once

#include "base/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The services that only phones have. Their answers arrive between frames, never from inside the
/// call that asked.
namespace platform {

class DeviceInfo {
public:
    struct Description {
        std::string brand;
        std::string model;
        int apiLevel = 0;
    };

    virtual ~DeviceInfo() = default;

    /// Nothing when the service fails.
    virtual std::optional<Description> describe() const = 0;
};

/// The store's billing for consumable products. It delivers completed purchases only, each as a
/// record with at least `orderId`, `productId`, `purchaseState`, `purchaseTime` and
/// `purchaseToken`.
class Billing {
public:
    enum class Message { None, ItemAlreadyOwned, ItemNotFound, Other };

    struct Result {
        Message message = Message::None;
        std::optional<base::Map> purchase;
    };

    virtual ~Billing() = default;

    /// A status of 0 means that billing did not start.
    virtual void initialize(const std::string& licenceKey, const std::vector<std::string>& products,
                            std::function<void(int status)> onResult) = 0;
    virtual void fetchPastPurchases(std::function<void(std::vector<base::Map>)> onResult) = 0;
    virtual void clearCache() = 0;
    virtual void buy(const std::string& product, const std::string& developerPayload,
                     std::function<void(Result)> onResult) = 0;
    virtual void consume(const std::string& product) = 0;
};

/// Sign-in and incremental achievements.
class GameServices {
public:
    struct Options {
        bool savedGames = false;
        bool turnBasedMultiplayer = false;
        bool signInAtStart = false;
        int maxSignInAttempts = 0;
        bool popups = false;

        bool operator==(const Options&) const = default;
    };

    enum class Event { SignedIn, SignInFailed, SignedOut, DataLoaded };

    virtual ~GameServices() = default;

    virtual void initialize(const Options& options, std::function<void(Event)> onEvent) = 0;
    virtual std::string playerDisplayName() const = 0;
    virtual void setAchievementSteps(const std::string& achievementId, int steps) = 0;
    virtual void showAchievements() = 0;
};

/// The advertising network's rewarded videos.
class Ads {
public:
    struct Options {
        std::string sdkKey;
        bool verboseLogging = false;
        std::string userName;
    };

    enum class Event {
        Loaded,
        LoadFailedNoFill,
        LoadFailed,
        Displayed,
        Hidden,
        Clicked,
        VideoBegan,
        VideoEnded,
        RewardValidated,
        RewardOverQuota,
        RewardRejected,
        RewardDeclined,
        RewardFailed,
    };

    virtual ~Ads() = default;

    /// The three load events are those of rewarded videos. When an ad has been hidden, the
    /// platform activates the application, whether or not it deactivated it for the ad.
    virtual void initialize(const Options& options, std::function<void(Event)> onEvent) = 0;
    virtual void preloadRewardedVideo() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void loadAndShowInterstitial() = 0;
};

/// Tells where an installation came from.
class Attribution {
public:
    virtual ~Attribution() = default;

    /// False when the service cannot be started.
    virtual bool initialize(const std::string& account, const std::string& key) = 0;
    /// As a URL query; empty when the device has none.
    virtual std::string installReferrer() const = 0;
};

} // namespace platform
