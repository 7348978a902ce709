/*
 * Wraps one curl request, from its options to its reply. The constructor adds it to a multi
 * handle, which the owner drives; noteEnds then hands curl's results to the transfers they belong
 * to. After that checkIsOver tells whether a transfer has a result or has been idle for too long,
 * and takeReply gives the body. Curl holds a pointer to the object, so it must not move while it
 * exists.
 */
#include "platform/desktop/HttpTransfer.h"

#include "base/Unicode.h"

#include <utility>

namespace desktop {

namespace {

bool isLoopback(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK) {
        return false;
    }
    const std::string host = base::toLowerAscii(text);
    curl_free(text);
    // A name such as "127.example.com" also starts with "127." but can be any machine.
    const bool isNumeric = host.find_first_not_of("0123456789.") == std::string::npos;
    return host == "localhost" || host == "[::1]" || (isNumeric && host.starts_with("127."));
}

} // namespace

HttpTransfer::HttpTransfer(CURLM* multi, const std::string& url,
                           const std::optional<std::string>& form,
                           std::chrono::milliseconds idleTimeout)
    : multi(multi), easy(curl_easy_init(), curl_easy_cleanup), idleTimeout(idleTimeout) {
    // The option function is variadic and converts nothing, so numbers have to be passed as long.
    const auto set = [this](CURLoption option, auto value) {
        curl_easy_setopt(easy.get(), option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise giving up on a request waits for its name look-up, and holds up all the others.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_WRITEFUNCTION, &receive);
    if (isLoopback(url)) {
        set(CURLOPT_PROXY, "");
    }
    // Curl copies the form, so the caller's string may go once this returns. With a form the
    // request is a POST, without one a GET.
    if (form) {
        set(CURLOPT_COPYPOSTFIELDS, form->c_str());
    }
    if (curl_multi_add_handle(multi, easy.get()) != CURLM_OK) {
        // Curl will never report an end for this one, so it gets its result here and is over at
        // the first check.
        result = CURLE_FAILED_INIT;
    }
}

HttpTransfer::~HttpTransfer() {
    // Has to come before the easy handle is cleaned up, which happens when the members are
    // destroyed.
    curl_multi_remove_handle(multi, easy.get());
}

void HttpTransfer::noteEnds(CURLM* multi) {
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        static_cast<HttpTransfer*>(transfer)->result = message->data.result;
    }
}

// Idleness is measured from call to call, so this must be called regularly. Any change in the
// bytes sent or received starts the timeout anew: with 5 s, a reply that brings some data every 4
// s is never cut off.
bool HttpTransfer::checkIsOver() {
    curl_off_t sent = 0;
    long headerBytes = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(easy.get(), CURLINFO_HEADER_SIZE, &headerBytes);
    const curl_off_t moved = sent + headerBytes + std::ssize(body);
    const auto now = std::chrono::steady_clock::now();
    if (std::exchange(bytesMoved, moved) != moved) {
        lastData = now;
    }
    return result || now - lastData >= idleTimeout;
}

// Moves the body out, so it works once. Curl also counts a 404 as a success, hence the check of
// the status: 204 / 100 is 2 and passes, 301 does not. An idle transfer has no result and gives
// nothing.
std::optional<std::string> HttpTransfer::takeReply() {
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return result == CURLE_OK && status / 100 == 2 ? std::optional(std::move(body)) : std::nullopt;
}

std::size_t HttpTransfer::receive(char* data, std::size_t /*one*/, std::size_t size,
                                  void* transfer) noexcept {
    std::string& body = static_cast<HttpTransfer*>(transfer)->body;
    // Subtracting avoids the overflow that a sum could have; the body never exceeds the limit. The
    // error makes curl end the transfer, so too large a reply is dropped whole.
    if (size > MAX_REPLY_BYTES - body.size()) {
        return CURL_WRITEFUNC_ERROR;
    }
    body.append(data, size);
    return size;
}

} // namespace desktop
