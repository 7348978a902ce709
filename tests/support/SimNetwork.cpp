/*
 * Records each request, decides its outcome at once from the current state, and leaves the
 * callback to the inbox, to be delivered after the latency.
 */
#include "support/SimNetwork.h"

namespace sim {

void SimNetwork::post(platform::HttpPost request, ReplyHandler onReply) {
    posts.push_back(request);
    std::optional<std::string> reply = reachable && handler ? handler(request) : std::nullopt;
    const double timeout = request.idleTimeoutMs / 1000.0;
    // The handler has already run, so its effects stand even though the reply is lost. With a
    // latency of 5 and an idle timeout of 3000 ms, the caller gets nothing after 3 seconds.
    if (latencySeconds > timeout) {
        reply.reset();
    }
    if (onReply) {
        inbox.post([onReply = std::move(onReply), reply = std::move(reply)] { onReply(reply); },
                   std::min(latencySeconds, timeout));
    }
}

void SimNetwork::probe(const std::string& url, std::function<void(bool)> onStatus) {
    probes.push_back(url);
    // The status is the one at the time of asking; a change of `reachable` while the answer is
    // under way does not alter it.
    inbox.post([onStatus = std::move(onStatus), status = reachable] { onStatus(status); },
               latencySeconds);
}

void SimNetwork::serve(Handler server) {
    handler = std::move(server);
    reachable = true;
}

} // namespace sim
