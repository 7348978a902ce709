/*
 * Keeps one signal for each event type in a shared map, which dispatching, listening and counting
 * all go through. The first use of a type creates its signal, even when that is a dispatch nobody
 * listens to.
 */
#include "game/util/TWEvent.h"

#include "game/Singleton.h"

#include <map>

namespace game {

namespace {

struct Listeners : engine::Owner, Singleton<Listeners> {
    std::map<std::string, engine::Signal<const TWEvent&>> byType;
};

} // namespace

void TWEvent::dispatch(const std::string& type, Map data) {
    Listeners::i().byType[type].send({type, std::move(data)});
}

void TWEvent::listen(const std::string& type, Handler handler) {
    Listeners::i().byType[type].listen(std::move(handler));
}

std::size_t TWEvent::listenerCount() {
    std::size_t count = 0;
    for (const auto& [type, listeners] : Listeners::i().byType) {
        count += listeners.size();
    }
    return count;
}

} // namespace game
