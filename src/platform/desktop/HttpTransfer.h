#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace desktop {

/// One request under way. It is part of a multi handle from its construction to its destruction.
class HttpTransfer {
public:
    static constexpr std::size_t MAX_REPLY_BYTES = std::size_t{4} << 20U;

    /// With a form it is a POST, without one a GET.
    HttpTransfer(CURLM* multi, const std::string& url, const std::optional<std::string>& form,
                 std::chrono::milliseconds idleTimeout);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    /// Tells every transfer of the multi handle that has come to its end.
    static void noteEnds(CURLM* multi);

    /// Whether it has ended, or has gone without data for too long.
    bool checkIsOver();
    /// The body, when the whole of it came with a status of success.
    std::optional<std::string> takeReply();

private:
    static std::size_t receive(char* data, std::size_t, std::size_t size, void* transfer) noexcept;

    CURLM* multi;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy;
    std::chrono::milliseconds idleTimeout;
    std::chrono::steady_clock::time_point lastData = std::chrono::steady_clock::now();
    curl_off_t bytesMoved = 0;
    std::optional<CURLcode> result;
    std::string body;
};

} // namespace desktop
