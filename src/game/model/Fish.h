#pragma once

#include "game/model/Wrangle.h"

namespace game {

/// An ordinary fish of the current location.
class Fish : public Wrangle {
public:
    explicit Fish(std::string id) : Wrangle(std::move(id), "Fish") {}

protected:
    void initGold() override;
    void caught() override;
};

} // namespace game
