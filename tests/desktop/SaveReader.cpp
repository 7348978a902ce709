// Prints what a save folder holds of the player, for the tests that kill the game and look at what
// it left. Usage: tidewell-save-reader <folder>
//
// One line: "missing", or the record's counters as "<name> <value>" pairs. An item that cannot be
// read or decoded, or a record set aside as damaged, is an exit code of 1.

#include "game/TW.h"
#include "game/model/PlayerRecord.h"
#include "platform/desktop/EncryptedStorage.h"

#include <fmt/core.h>

#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: {} <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; entry != end;
         entry.increment(error)) {
        if (entry->path().string().find(".aside-") != std::string::npos) {
            fmt::print("set aside: {}\n", entry->path().filename().string());
            return 1;
        }
    }

    desktop::Disk disk;
    desktop::EncryptedStorage storage(disk, folder);
    using Status = platform::Storage::Status;
    const auto [status, bytes] = storage.read(game::TW::PLAYER_NS);
    // The game starts anew on an empty item, too.
    if (status == Status::Missing || (status == Status::Found && bytes.empty())) {
        fmt::print("missing\n");
        return 0;
    }
    if (status != Status::Found) {
        fmt::print("{}\n", status == Status::Damaged ? "damaged" : "unreadable");
        return 1;
    }
    const auto record = game::PlayerRecord::decode(bytes);
    if (!record) {
        fmt::print("not a record\n");
        return 1;
    }
    // Totals only rise, whatever is spent.
    fmt::print("gold_total {} tap_total {} fish_caught_total {} level_max {} get_count {}\n",
               record->gold_total, record->tap_total, record->fish_caught_total, record->level_max,
               record->get_count);
    return 0;
}
