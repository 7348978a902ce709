#pragma once

#include "GameDriver.h"

namespace fuzz {

/// The shipped game on a simulated phone, started at the first call and kept for the whole run,
/// since a start costs as much as thousands of inputs. Its server answers every request with
/// `reply`.
/// No amount of the record is NaN, and its level is a level.
void expectSane(const game::PlayerRecord& record);

class GameFixture {
public:
    static GameFixture& get();

    /// Counts an input, and starts the game anew after many, so that what inputs leave behind
    /// (toasts, popups, pickups) does not pile up.
    void next();

    /// That the stored record decodes, is sane, and encodes as the same bytes.
    void expectSaved() const;

    game::testing::GameDriver driver;
    std::string reply = "{}";

private:
    GameFixture();

    int inputs = 0;
    /// What the phone held after the first start.
    sim::SimStorage::Contents fresh;
};

} // namespace fuzz
