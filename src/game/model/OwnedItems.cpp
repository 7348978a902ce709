/*
 * Turns the stored map of possessions into records by group and id, and back again. Groups it does
 * not recognise are carried through untouched, so that loading and saving loses none of them. Both
 * constructors end by making sure of the tap, on which Player::tap relies.
 */
#include "game/model/OwnedItems.h"

#include "game/model/Skill.h"

namespace game {

// Delegates to the loading constructor, so a new player gets the tap by the same path as a stored
// one.
OwnedItems::OwnedItems()
    : OwnedItems({{"Avatar", Map{{"male_av", Map()}}},
                  {"Hero", Map()},
                  {"Power", Map()},
                  {"Special", Map()}}) {}

OwnedItems::OwnedItems(const Map& stored) {
    for (const auto& [name, items] : stored) {
        if (name == "Achievement") {
            Achievement = items.entries();
        } else if (name == "Avatar" || name == "Skill" || name == "Hero" || name == "Power" ||
                   name == "Special") {
            // Creates the group even when it has no items, so has() finds it and toMap writes it.
            Group& records = groups[name];
            for (const auto& [id, item] : items.entries()) {
                if (const Map* fields = item.map()) {
                    // Everything finds a record by the id that it is filed under.
                    (records[id] = GameObject(*fields)).id = id;
                }
            }
        } else {
            unknownGroups[name] = items;
        }
    }

    GameObject& tap = groups["Skill"][Skill::TAP];
    tap.id = Skill::TAP;
    // Only a level of 0 is raised; a stored tap keeps its level and its other fields.
    if (tap.level() == 0) {
        tap.fields["level"] = 1;
    }
}

Map OwnedItems::toMap() const {
    Map stored = unknownGroups;
    for (const auto& [name, records] : groups) {
        Map& items = stored[name].ensureMap();
        for (const auto& [id, record] : records) {
            items[id] = record.toMap();
        }
    }
    stored["Achievement"] = Achievement;
    return stored;
}

const OwnedItems::Group& OwnedItems::group(std::string_view name) const {
    // A shared empty group lets a const lookup return a reference without adding the missing name.
    static const Group none;
    const auto found = groups.find(name);
    return found == groups.end() ? none : found->second;
}

GameObject* OwnedItems::find(std::string_view group, std::string_view id) {
    const auto records = groups.find(group);
    if (records == groups.end()) {
        return nullptr;
    }
    const auto found = records->second.find(id);
    return found == records->second.end() ? nullptr : &found->second;
}

} // namespace game
