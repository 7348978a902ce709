#include "Fixtures.h"
#include "platform/desktop/EncryptedStorage.h"
#include "support/FaultyDisk.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Status = platform::Storage::Status;
using sim::FaultyDisk;
using Fault = FaultyDisk::Fault;

constexpr std::array ALL_FAULTS{Fault::Refusal, Fault::FullDisk, Fault::ShortWrite,
                                Fault::FailedRename};

class StorageTest : public testing::Test {
protected:
    bool write(const std::string& text, const std::string& name = "player") {
        return storage.write(name, base::toBytes(text));
    }

    static std::string read(platform::Storage& from, const std::string& name = "player") {
        const auto [status, bytes] = from.read(name);
        return status == Status::Found     ? std::string(base::asText(bytes))
               : status == Status::Missing ? "missing"
               : status == Status::Damaged ? "damaged"
                                           : "unreadable";
    }

    /// Tries something with each operation that a kind of fault reaches failing in turn, once and
    /// from then on, on an empty folder each time. The disk takes its writes in small pieces.
    void withEveryFault(std::span<const Fault> faults,
                        const std::function<void(EncryptedStorage&, FaultyDisk&)>& attempt) {
        for (const Fault fault : faults) {
            for (const bool forGood : {false, true}) {
                for (int failAt = 1;; ++failAt) {
                    SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault) << " at "
                                                    << failAt << ", for good: " << forGood);
                    fs::remove_all(folder);
                    FaultyDisk faultyDisk(fault, failAt, forGood);
                    faultyDisk.writeLimit = 20;
                    EncryptedStorage faulty(faultyDisk, folder);
                    attempt(faulty, faultyDisk);
                    if (!faultyDisk.hasFailed()) {
                        EXPECT_GT(failAt, fault == Fault::Refusal ? 4 : 1);
                        break;
                    }
                }
            }
        }
    }

    ScratchFolder scratch;
    fs::path folder = scratch.path / "save";
    Disk disk;
    EncryptedStorage storage{disk, folder};
};

TEST_F(StorageTest, KeepsItemsSecretAndInsideItsFolder) {
    EXPECT_EQ(read(storage), "missing");
    ASSERT_TRUE(write("forty pearls") && write("", "../key"));

    EncryptedStorage nextRun(disk, folder);
    EXPECT_EQ(read(nextRun), "forty pearls");
    EXPECT_EQ(read(nextRun, "../key"), "");
    EXPECT_EQ(scratch.read("save/player.item").find("pearls"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path), {}), 1);
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path)) {
        EXPECT_EQ(entry.status().permissions() & ~fs::perms::owner_all, fs::perms::none) << entry;
    }
}

TEST_F(StorageTest, SeesAnyChangeToAnItemOrItsName) {
    ASSERT_TRUE(write("forty pearls"));
    const std::string whole = scratch.read("save/player.item");
    scratch.write("save/other.item", whole);
    EXPECT_EQ(read(storage, "other"), "damaged");
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string flipped = whole;
        flipped[at] ^= 1;
        for (const std::string& spoilt : {flipped, whole.substr(0, at)}) {
            scratch.write("save/player.item", spoilt);
            EXPECT_EQ(read(storage), "damaged") << at;
        }
    }
}

TEST_F(StorageTest, ChangesNothingWhileItsKeyIsLost) {
    ASSERT_TRUE(write("old"));
    const std::string key = scratch.read("save/key");
    std::string flipped = key;
    flipped[0] ^= 1;
    for (const auto& lost : std::vector<std::optional<std::string>>{{}, "", flipped}) {
        lost ? scratch.write("save/key", *lost) : void(fs::remove(folder / "key"));
        EXPECT_EQ(read(storage), "unreadable");
        EXPECT_FALSE(write("new") || write("new", "other") || storage.setAside("player"));
        scratch.write("save/key", key);
        EXPECT_EQ(read(storage), "old");
    }
}

TEST_F(StorageTest, AWriteIsAllOrNothing) {
    for (const std::string before : {"missing", "old"}) {
        withEveryFault(ALL_FAULTS, [&](EncryptedStorage& faulty, FaultyDisk& faultyDisk) {
            ASSERT_TRUE(before == "missing" || write(before));
            const bool worked = faulty.write("player", base::toBytes("new"));
            EXPECT_NE(worked, faultyDisk.hasFailed());
            const std::string after = read(storage);
            EXPECT_TRUE(after == "new" || (!worked && after == before)) << after;

            scratch.write("save/player.item.draft", "left by a kill");
            EXPECT_TRUE(write("next"));
            EXPECT_EQ(read(storage), "next");
        });
    }
}

TEST_F(StorageTest, AFailedReadIsNeitherMissingNorDamaged) {
    withEveryFault(std::array{Fault::Refusal},
                   [&](EncryptedStorage& faulty, FaultyDisk& faultyDisk) {
                       ASSERT_TRUE(write("old"));
                       const std::string result = read(faulty);
                       EXPECT_EQ(result, faultyDisk.hasFailed() ? "unreadable" : "old");
                   });
}

TEST_F(StorageTest, SettingAsideLosesNothing) {
    const std::array faults{Fault::Refusal, Fault::FailedRename};
    withEveryFault(faults, [&](EncryptedStorage& faulty, FaultyDisk& /*faultyDisk*/) {
        ASSERT_TRUE(write("old"));
        scratch.write("save/player.item.aside-1", "earlier");
        const std::string sealed = scratch.read("save/player.item");
        const bool worked = faulty.setAside("player");
        EXPECT_EQ(read(storage), worked ? "missing" : "old");
        EXPECT_EQ(scratch.read("save/player.item.aside-1"), "earlier");
        EXPECT_EQ(scratch.read("save/player.item.aside-2"), worked ? sealed : "");
    });
}

} // namespace
} // namespace desktop
