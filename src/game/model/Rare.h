#pragma once

#include "game/model/Wrangle.h"

namespace game {

/// The rare fish, which comes with a banner and pays tenfold.
class Rare : public Wrangle {
public:
    explicit Rare(std::string id) : Wrangle(std::move(id), "Rare") {}

    /// Rolls whether the next fish is the rare one.
    static bool isRare();

protected:
    void init() override;
    void initGold() override;
    void caught() override;
};

} // namespace game
