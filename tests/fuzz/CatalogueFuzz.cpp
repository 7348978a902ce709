// The catalogue file: any XML read as the game reads its fixed content, then looked up as the
// game looks entries up. A bad entry may end the read, but what was read before it stays whole.

#include "Fuzz.h"
#include "base/Error.h"
#include "game/Catalogue.h"
#include "game/model/GameObject.h"

#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) {
        return 0;
    }
    game::Catalogue catalogue;
    try {
        catalogue.read(document);
    } catch (const base::Error&) {
    }

    for (const auto& [group, ids] : catalogue.order) {
        fuzz::expect(catalogue.inOrder(group).size() == ids.size(), "an ordered entry is missing");
        for (const std::string& id : ids) {
            const game::GameObject* entry = catalogue.find(group, id);
            fuzz::expect(entry != nullptr && entry->id == id, "an entry is not found by its id");
            entry->number("cost");
            entry->text("name");
            entry->toMap();
            if (const game::GameObject* bySuffix = catalogue.find(id)) {
                fuzz::expect(bySuffix->id == id, "a look-up by suffix finds another id");
            }
        }
    }
    return 0;
}
