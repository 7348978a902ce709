#pragma once

#include "game/GameVars.h"

namespace pugi {
class xml_document;
}

namespace game {

class GameObject;

/// The fixed content of the game, as "game_data.xml" gives it: entries by group and id. They live
/// as long as the game root that read them.
class Catalogue {
public:
    using Group = ByName<std::shared_ptr<GameObject>>;

    /// Adds the file's entries. Throws `base::Error` at the first bad one, keeping those before it.
    void read(const pugi::xml_document& document);

    /// Empty when there is no such group.
    const Group& group(std::string_view name) const;
    /// The group's entries as `order` lists them.
    std::vector<GameObject*> inOrder(std::string_view groupName) const;

    GameObject* find(std::string_view groupName, std::string_view id) const;
    /// In the group that the id's last two characters name.
    GameObject* find(std::string_view id) const;

    /// By group, its ids in file order. The market reorders the powers.
    ByName<std::vector<std::string>> order;

private:
    ByName<Group> groups;
    ByName<std::string> suffix_to_class;
};

} // namespace game
