// The server's requests, as its HTTP layer hands them to the operations: up to eight requests
// between zero bytes, each a query string and, after a line feed, a form body. A database in
// memory serves many inputs. Every reply is a JSON object, and only a fault of the database
// gives status 500.

#include "Fuzz.h"
#include "base/Json.h"
#include "base/Unicode.h"
#include "server/Api.h"

#include <optional>

namespace {

constexpr int MOST_REQUESTS = 8;
/// Making the tables costs more than the requests, so a database serves this many inputs.
constexpr int INPUTS_PER_DATABASE = 1000;

/// As the HTTP layer reads a query: the game's escaping, not a form's.
base::FormFields queryOf(std::string_view query) {
    base::FormFields fields;
    for (const std::string_view pair : base::split(query, '&')) {
        if (const std::size_t mark = pair.find('='); mark != std::string_view::npos) {
            fields.emplace_back(pair.substr(0, mark), base::unescapeText(pair.substr(mark + 1)));
        }
    }
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    static int inputs = 0;
    static std::optional<server::Api> api;
    if (inputs++ % INPUTS_PER_DATABASE == 0) {
        // SQLite keeps this one in memory, and apart from every other.
        api.reset();
        api.emplace(":memory:");
    }
    {
        for (int count = 0; count < MOST_REQUESTS && !input.empty(); ++count) {
            fuzz::Input request = [&] {
                const std::string_view text = input.until('\0');
                return fuzz::Input(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            }();
            const base::FormFields query = queryOf(request.until('\n'));
            const auto form = base::decodeForm(request.rest());
            if (!form) {
                continue;
            }
            const server::Api::Reply reply = api->handle(query, *form);
            fuzz::expect(reply.status == 200 || reply.status == 400, "a request is not answered");
            const auto body = base::parseJson(reply.body);
            fuzz::expect(body && body->map() != nullptr, "a reply is not a JSON object");
        }
    }
    return 0;
}
