/*
 * Records what the application asks of the phone's services and holds on to its callbacks until a
 * test answers. Billing queues one callback per request and uses each once, while game services
 * and ads keep a single listener that can be raised repeatedly. Answers and events go through the
 * inbox, so the application's callback does not run inside the test's own call.
 */
#include "support/SimPhone.h"

#include "support/SimClock.h"

#include <stdexcept>

namespace sim {

namespace {

// Checks the handler at the time of the answer, so a mistake in a test throws where it was made
// and not later, when the inbox delivers.
template <class Answer>
void send(Inbox& inbox, std::function<void(Answer)> handler, Answer answer) {
    if (!handler) {
        throw std::logic_error("The application is not waiting for this answer");
    }
    inbox.post([handler = std::move(handler), answer = std::move(answer)] { handler(answer); });
}

// Gives an empty handler if none is waiting, which `send` then turns into an exception.
template <class Handler>
Handler takeOldest(std::deque<Handler>& waiting) {
    Handler oldest;
    if (!waiting.empty()) {
        oldest = std::move(waiting.front());
        waiting.pop_front();
    }
    return oldest;
}

} // namespace

void SimBilling::initialize(const std::string& key, const std::vector<std::string>& productIds,
                            std::function<void(int)> onResult) {
    calls.emplace_back("initialize");
    licenceKey = key;
    products = productIds;
    initializations.push_back(std::move(onResult));
}

void SimBilling::fetchPastPurchases(std::function<void(std::vector<base::Map>)> onResult) {
    calls.emplace_back("fetchPastPurchases");
    fetches.push_back(std::move(onResult));
}

void SimBilling::buy(const std::string& product, const std::string& payload,
                     std::function<void(Result)> onResult) {
    calls.push_back("buy " + product);
    developerPayload = payload;
    buys.push_back(std::move(onResult));
}

void SimBilling::answerInitialize(int status) {
    send(inbox, takeOldest(initializations), status);
}

void SimBilling::answerPastPurchases(std::vector<base::Map> purchases) {
    send(inbox, takeOldest(fetches), std::move(purchases));
}

void SimBilling::answerBuy(Result result) {
    send(inbox, takeOldest(buys), std::move(result));
}

void SimBilling::forgetApplication() {
    // The records in `calls` stay. Until the next run asks again, answering throws.
    initializations.clear();
    fetches.clear();
    buys.clear();
}

// The time is that of the clock's start, however far the clock has moved since. Order "7" gets the
// token "token-7".
base::Map SimBilling::purchase(const std::string& product, const std::string& orderId) {
    return {{"orderId", orderId},
            {"productId", product},
            {"purchaseState", 0},
            {"purchaseTime", SimClock::START_MS},
            {"purchaseToken", "token-" + orderId}};
}

void SimGameServices::initialize(const Options& given, std::function<void(Event)> onEvent) {
    calls.emplace_back("initialize");
    options = given;
    listener = std::move(onEvent);
}

void SimGameServices::setAchievementSteps(const std::string& achievementId, int count) {
    calls.push_back("setAchievementSteps " + achievementId);
    steps[achievementId] = count;
}

void SimGameServices::raise(Event event) {
    // The listener is copied into the inbox and stays in place for further events.
    send(inbox, listener, event);
}

void SimAds::initialize(const Options& given, std::function<void(Event)> onEvent) {
    calls.emplace_back("initialize");
    options = given;
    listener = std::move(onEvent);
}

void SimAds::raise(Event event) {
    send(inbox, listener, event);
    if (event == Event::Hidden) {
        // Posted after the event, and not reached if there is no listener, since `send` throws
        // first. The inbox gets a copy, so replacing `onHidden` later does not affect this call.
        inbox.post(onHidden);
    }
}

bool SimAttribution::initialize(const std::string& givenAccount, const std::string& givenKey) {
    calls.emplace_back("initialize");
    account = givenAccount;
    key = givenKey;
    return starts;
}

} // namespace sim
