#pragma once

#include "game/GameVars.h"
#include "game/model/GameObject.h"

namespace game {

/// What the player owns, by catalogue group and id. It keeps ids and groups that the catalogue
/// does not know, and always holds the tap.
class OwnedItems {
public:
    using Group = ByName<GameObject>;

    /// What a new player has.
    OwnedItems();
    /// From a save or a server's reply. Whatever is not a record where one belongs is left out.
    explicit OwnedItems(const Map& stored);

    Map toMap() const;

    bool has(std::string_view group) const { return groups.contains(group); }
    /// Makes the group when it is missing.
    Group& operator[](const std::string& group) { return groups[group]; }
    /// Empty when it is missing.
    const Group& group(std::string_view name) const;
    GameObject* find(std::string_view group, std::string_view id);

    /// By achievement, the threshold of the last tier handed in.
    Map Achievement;

private:
    ByName<Group> groups;
    Map unknownGroups;
};

} // namespace game
