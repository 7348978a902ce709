#pragma once

#include "game/Prelude.h"

#include <concepts>
#include <exception>

/// The client of the game server. A request is sent at once and never repeated. While the server
/// has not been found reachable, all but "e", "getId" and "loading" are dropped.
namespace game::Net {

struct Options {
    /// The body. The player's id is added when it has none.
    Map data;
    /// Given the reply; null when that is not JSON.
    engine::Callback<const Value&> callback;
    /// Called instead when the request is dropped or fails.
    Action onFailure;
};

/// `what` is the operation and `what2` a free text that goes with it.
void request(std::string_view what, Options options = {}, std::string_view what2 = {});

/// Tells the server's operator of something that happened.
void notice(std::string_view message, Map data = {});
/// Tells the operator of a failure, and of the class and method that caught it.
void report(std::string_view place, const std::exception& error);

/// Runs a step that the game can go on without, and reports its failure. Returns whether it ran
/// to its end.
template <std::invocable Step>
bool guard(std::string_view place, const Step& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        report(place, error);
        return false;
    }
}

/// A part of a reply as its handler takes it: a map as it is, a text read as JSON.
Value parsed(const Value& part);

/// The address of an operation, without the rest of the query.
std::string address(std::string_view what);

} // namespace game::Net
