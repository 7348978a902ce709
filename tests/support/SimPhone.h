#pragma once

#include "platform/PhoneServices.h"
#include "support/Inbox.h"

#include <deque>

/// The phone's services. Each notes its calls in `calls`, as the function's name followed by its
/// product or id, and keeps the application waiting until the test gives an answer. That arrives
/// before the next frame. Answering what nobody asked throws.
namespace sim {

class SimDeviceInfo final : public platform::DeviceInfo {
public:
    std::optional<Description> describe() const override { return description; }

    std::optional<Description> description = Description{"Harbour", "Skiff 2", 34};
};

class SimBilling final : public platform::Billing {
public:
    explicit SimBilling(Inbox& inbox) : inbox(inbox) {}

    void initialize(const std::string& key, const std::vector<std::string>& productIds,
                    std::function<void(int)> onResult) override;
    void fetchPastPurchases(std::function<void(std::vector<base::Map>)> onResult) override;
    void clearCache() override { calls.emplace_back("clearCache"); }
    void buy(const std::string& product, const std::string& payload,
             std::function<void(Result)> onResult) override;
    void consume(const std::string& product) override { calls.push_back("consume " + product); }

    // Each answers the oldest call of its kind that is still waiting.
    void answerInitialize(int status = 1);
    void answerPastPurchases(std::vector<base::Map> purchases = {});
    void answerBuy(Result result);
    void forgetApplication();

    /// The record of a completed purchase.
    static base::Map purchase(const std::string& product, const std::string& orderId);

    std::vector<std::string> calls;
    std::string licenceKey;
    std::vector<std::string> products;
    /// Of the latest purchase.
    std::string developerPayload;

private:
    Inbox& inbox;
    std::deque<std::function<void(int)>> initializations;
    std::deque<std::function<void(std::vector<base::Map>)>> fetches;
    std::deque<std::function<void(Result)>> buys;
};

class SimGameServices final : public platform::GameServices {
public:
    explicit SimGameServices(Inbox& inbox) : inbox(inbox) {}

    void initialize(const Options& given, std::function<void(Event)> onEvent) override;
    std::string playerDisplayName() const override { return displayName; }
    void setAchievementSteps(const std::string& achievementId, int count) override;
    void showAchievements() override { calls.emplace_back("showAchievements"); }

    void raise(Event event);
    void forgetApplication() { listener = nullptr; }

    std::string displayName = "Marina";

    std::vector<std::string> calls;
    Options options;
    /// The latest steps of each achievement.
    std::map<std::string, int> steps;

private:
    Inbox& inbox;
    std::function<void(Event)> listener;
};

class SimAds final : public platform::Ads {
public:
    explicit SimAds(Inbox& inbox) : inbox(inbox) {}

    void initialize(const Options& given, std::function<void(Event)> onEvent) override;
    void preloadRewardedVideo() override { calls.emplace_back("preloadRewardedVideo"); }
    void showRewardedVideo() override { calls.emplace_back("showRewardedVideo"); }
    void loadAndShowInterstitial() override { calls.emplace_back("loadAndShowInterstitial"); }

    void raise(Event event);
    void forgetApplication() { listener = nullptr; }

    std::vector<std::string> calls;
    Options options;

    /// For the driver, which activates the application.
    std::function<void()> onHidden = [] {};

private:
    Inbox& inbox;
    std::function<void(Event)> listener;
};

class SimAttribution final : public platform::Attribution {
public:
    bool initialize(const std::string& givenAccount, const std::string& givenKey) override;
    std::string installReferrer() const override { return referrer; }

    bool starts = true;
    std::string referrer;

    std::vector<std::string> calls;
    std::string account;
    std::string key;
};

} // namespace sim
