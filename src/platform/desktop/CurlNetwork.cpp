/*
 * Carries HTTP requests from the main thread to a worker that drives curl, and brings the replies
 * back. A request gets an id under which its handler stays in a map of the main thread, while the
 * request itself goes through a locked queue and the bell wakes the worker. The worker turns it
 * into a transfer, and once that is over queues a reply with the same id. Handlers run when the
 * main thread calls deliver, so replies wait until then.
 */
#include "platform/desktop/CurlNetwork.h"

#include "platform/desktop/Adapters.h"
#include "platform/desktop/HttpTransfer.h"

#include <sys/eventfd.h>

#include <utility>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// This limits the time without any data moving, not the whole length of a probe.
constexpr milliseconds PROBE_TIMEOUT(5000);
constexpr milliseconds CLOSING_GRACE(300);
/// How long the worker sleeps with and without requests whose timeouts it has to watch.
constexpr int BUSY_WAIT_MS = 50;
constexpr int IDLE_WAIT_MS = 60'000;

/// The library and its multi handle.
struct Curl {
    Curl() = default;
    Curl(const Curl&) = delete;
    Curl& operator=(const Curl&) = delete;

    ~Curl() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    CURLM* multi = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? curl_multi_init() : nullptr;
};

} // namespace

CurlNetwork::CurlNetwork() : bell(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CurlNetwork::~CurlNetwork() {
    if (worker.joinable()) {
        // Set before the bell rings, so that the woken worker sees it.
        closing = true;
        eventfd_write(bell.get(), 1);
        worker.join();
    }
}

void CurlNetwork::post(platform::HttpPost request, ReplyHandler onReply) {
    send({.url = std::move(request.url),
          .form = base::encodeForm(request.form),
          .idleTimeout = milliseconds(request.idleTimeoutMs)},
         std::move(onReply));
}

void CurlNetwork::probe(const std::string& url, std::function<void(bool)> onStatus) {
    // A body means that a 2xx reply arrived whole, even if the body is empty.
    send({.url = url, .idleTimeout = PROBE_TIMEOUT},
         [onStatus = std::move(onStatus)](const auto& body) { onStatus(body.has_value()); });
}

std::vector<platform::NetworkInterface> CurlNetwork::interfaces() const {
    return listAdapters();
}

template <class Item>
std::vector<Item> CurlNetwork::takeAll(std::vector<Item>& queue) {
    const std::scoped_lock lock(mutex);
    // The lock is held just for the swap, so handlers and transfers start without it.
    return std::exchange(queue, {});
}

void CurlNetwork::deliver() {
    for (Reply& reply : takeAll(replies)) {
        // The handler leaves the map before it runs, as it may send a new request and so change
        // the map.
        if (const auto handler = handlers.extract(reply.id); handler.mapped()) {
            handler.mapped()(std::move(reply.body));
        }
    }
}

void CurlNetwork::send(Request request, ReplyHandler onReply) {
    request.id = ++lastId;
    handlers.emplace(request.id, std::move(onReply));
    {
        const std::scoped_lock lock(mutex);
        requests.push_back(std::move(request));
    }
    // The bell keeps its count, so a ring before the thread has started is not lost.
    eventfd_write(bell.get(), 1);
    if (!worker.joinable()) {
        worker = std::thread(&CurlNetwork::work, this);
    }
}

void CurlNetwork::work() {
    const Curl curl;
    // Declared after curl, and so destroyed first: transfers must leave the multi handle before it
    // is cleaned up.
    std::map<Id, HttpTransfer> transfers;
    std::optional<Clock::time_point> closeBy;
    while (true) {
        if (closing && !closeBy) {
            closeBy = Clock::now() + CLOSING_GRACE;
        }
        for (const Request& request : takeAll(requests)) {
            // Built in place, because curl holds a pointer to the transfer. Neither the map nor
            // extract moves it.
            transfers.try_emplace(request.id, curl.multi, request.url, request.form,
                                  request.idleTimeout);
        }

        int running = 0;
        curl_multi_perform(curl.multi, &running);
        HttpTransfer::noteEnds(curl.multi);
        for (auto entry = transfers.begin(); entry != transfers.end();) {
            // The iterator moves on first, since extracting the entry would invalidate it.
            if (auto& [id, transfer] = *entry++; transfer.checkIsOver()) {
                const auto over = transfers.extract(id);
                const std::scoped_lock lock(mutex);
                replies.push_back({over.key(), over.mapped().takeReply()});
            }
        }
        // Without transfers the worker ends at once; otherwise it goes on for up to 300 ms.
        if (closeBy && (transfers.empty() || Clock::now() >= *closeBy)) {
            return;
        }

        curl_waitfd ring{.fd = bell.get(), .events = CURL_WAIT_POLLIN};
        curl_multi_poll(curl.multi, &ring, 1, transfers.empty() ? IDLE_WAIT_MS : BUSY_WAIT_MS,
                        nullptr);
        eventfd_t rings = 0;
        // Resets the bell before the queue is taken. A request is queued before its ring, so no
        // ring cleared here can hide one.
        eventfd_read(bell.get(), &rings);
    }
}

} // namespace desktop
