#pragma once

#include "game/Prelude.h"

namespace game {

/// The few events that cross the whole game: "AwayFor", "LevelChanged" and "CostChanged". A
/// listener is silenced by the disposal of its owner.
struct TWEvent {
    using Handler = engine::Callback<const TWEvent&>;

    std::string type;
    Map data;

    /// Every listener of the type has run when this returns.
    static void dispatch(const std::string& type, Map data = {});
    static void listen(const std::string& type, Handler handler);
    /// Those held, of every type. The silenced ones go at the type's next `listen`.
    static std::size_t listenerCount();
};

} // namespace game
