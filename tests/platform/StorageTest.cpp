/*
 * Exercises EncryptedStorage on real files in a scratch folder and checks the files it leaves as
 * well as what it returns. The fixture's storage works on an ordinary disk. For faults, a second
 * storage on a FaultyDisk shares the same folder, so the ordinary one can prepare the items and
 * read what a failed operation left behind. Other tests spoil, remove or lock the files between
 * two calls.
 */
#include "Fixtures.h"
#include "platform/desktop/EncryptedStorage.h"
#include "support/FaultyDisk.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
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

    // Turns the status into a word so that a test compares one string. An item with the text
    // "missing" or "damaged" could not be told from the status, so no test stores these words.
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
                // There is no upper limit: the count rises until an attempt ends before its fault
                // is reached. If an attempt has six operations that the fault can strike, this
                // runs from 1 to 7, and the seventh goes through undisturbed.
                for (int failAt = 1;; ++failAt) {
                    SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault) << " at "
                                                    << failAt << ", for good: " << forGood);
                    // The fixture's storage lives on while its folder vanishes, so it too has to
                    // cope with a key that is suddenly gone.
                    fs::remove_all(folder);
                    FaultyDisk faultyDisk(fault, failAt, forGood);
                    faultyDisk.writeLimit = 20;
                    EncryptedStorage faulty(faultyDisk, folder);
                    attempt(faulty, faultyDisk);
                    if (!faultyDisk.hasFailed()) {
                        // Guards against a sweep that tests nothing: a refusal must have struck at
                        // least four operations and each other fault at least one before an
                        // attempt goes through.
                        EXPECT_GT(failAt, fault == Fault::Refusal ? 4 : 1);
                        break;
                    }
                }
            }
        }
    }

    ScratchFolder scratch;
    // A folder that is not there at first, so the storage has to make it.
    fs::path folder = scratch.path / "save";
    Disk disk;
    EncryptedStorage storage{disk, folder};
};

TEST_F(StorageTest, KeepsItemsSecretAndInsideItsFolder) {
    EXPECT_EQ(read(storage), "missing");
    ASSERT_TRUE(write("forty pearls") && write("", "../key"));

    EncryptedStorage nextRun(disk, folder);
    EXPECT_EQ(read(nextRun), "forty pearls");
    // An item with an empty text is found, and is not the same as a missing one.
    EXPECT_EQ(read(nextRun, "../key"), "");
    EXPECT_EQ(scratch.read("save/player.item").find("pearls"), std::string::npos);
    // The only entry is "save": the item named "../key" has not climbed out of the folder, nor
    // replaced the key in it, as the read above shows.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path), {}), 1);
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path)) {
        // With the owner's bits masked out, whatever remains would be access for the group or for
        // others.
        EXPECT_EQ(entry.status().permissions() & ~fs::perms::owner_all, fs::perms::none) << entry;
    }
}

TEST_F(StorageTest, SeesAnyChangeToAnItemOrItsName) {
    ASSERT_TRUE(write("forty pearls"));
    const std::string whole = scratch.read("save/player.item");
    scratch.write("save/other.item", whole);
    // A perfect copy under another name must not open, so the name has to be part of what is
    // sealed.
    EXPECT_EQ(read(storage, "other"), "damaged");
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string flipped = whole;
        flipped[at] ^= 1;
        // Each byte in turn has a bit flipped, and the file is cut before it. The cut at 0 leaves
        // an empty file, which counts as damaged and not as missing.
        for (const std::string& spoilt : {flipped, whole.substr(0, at)}) {
            scratch.write("save/player.item", spoilt);
            EXPECT_EQ(read(storage), "damaged") << at;
        }
    }
}

/// The ways in which a key is lost for good: what it sealed can never be opened again.
void loseKey(ScratchFolder& scratch, const std::string& how) {
    std::string key = scratch.read("save/key");
    if (how == "deleted") {
        fs::remove(scratch.path / "save/key");
        return;
    }
    if (how == "emptied") {
        key.clear();
    } else {
        // One bit changes, in the first byte for "key changed" and in the last for "hash changed",
        // so the file keeps its length and only its content gives it away.
        key[how == "key changed" ? 0 : key.size() - 1] ^= 1;
    }
    scratch.write("save/key", key);
}

const std::array LOST_KEYS{"deleted", "emptied", "key changed", "hash changed"};

TEST_F(StorageTest, WhatALostKeySealedIsDamagedAndTheNextWriteMakesANewKey) {
    for (const std::string how : LOST_KEYS) {
        SCOPED_TRACE(how);
        fs::remove_all(folder);
        // Two items under the same key: one is set aside before the next write, the other is
        // simply written over.
        ASSERT_TRUE(write("old") && write("old", "other"));
        loseKey(scratch, how);
        const std::string lostKey = scratch.read("save/key");
        const std::string sealed = scratch.read("save/player.item");
        EXPECT_EQ(read(storage), "damaged");

        EXPECT_TRUE(storage.setAside("player"));
        EXPECT_EQ(read(storage), "missing");
        // Setting aside needs no key that opens the item: the sealed bytes move as they are.
        EXPECT_EQ(scratch.read("save/player.item.aside-1"), sealed);
        ASSERT_TRUE(write("new"));
        EXPECT_EQ(read(storage), "new");
        // Sealed under the lost key, it cannot stand in the way of the new one.
        EXPECT_EQ(read(storage, "other"), "damaged");
        EXPECT_TRUE(write("newer", "other"));
        EXPECT_EQ(fs::exists(folder / "key.aside-1"), how != "deleted");
        // The old key is kept as well. When it was deleted there is nothing to keep, and both
        // sides are empty.
        EXPECT_EQ(scratch.read("save/key.aside-1"), lostKey);

        EncryptedStorage nextRun(disk, folder);
        EXPECT_EQ(read(nextRun), "new");
        EXPECT_EQ(read(nextRun, "other"), "newer");
    }
}

/// A disk on which the key cannot be opened, for as long as `error` is set.
class KeyRefusingDisk final : public Disk {
public:
    int error = 0;

private:
    int open(const Path& path, int flags) override {
        // Only the key is refused; items still open, so any failure in the test comes from the key
        // alone.
        if (error != 0 && path.filename() == "key") {
            errno = error;
            return -1;
        }
        return Disk::open(path, flags);
    }
};

TEST_F(StorageTest, AKeyThatCannotBeReadThisTimeChangesNothing) {
    ASSERT_TRUE(write("old"));
    const std::string key = scratch.read("save/key");
    const std::string sealed = scratch.read("save/player.item");
    KeyRefusingDisk refusing;
    EncryptedStorage refused(refusing, folder);
    // Neither error says that the key is gone. Taking it for lost and making a new one would turn
    // every item sealed under the old key into a damaged one.
    for (const int error : {EACCES, EIO}) {
        SCOPED_TRACE(error);
        refusing.error = error;
        EXPECT_EQ(read(refused), "unreadable");
        EXPECT_FALSE(refused.write("player", base::toBytes("new")));
        EXPECT_FALSE(refused.write("other", base::toBytes("new")));
        EXPECT_FALSE(refused.setAside("player"));
        EXPECT_EQ(scratch.read("save/key"), key);
        EXPECT_EQ(scratch.read("save/player.item"), sealed);
        // The key and the one item: no draft, nothing set aside and no "other".
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);

        refusing.error = 0;
        // The same storage object works again at once, so it must not remember the failure but try
        // the key anew.
        EXPECT_EQ(read(refused), "old");
    }
    EXPECT_TRUE(refused.write("player", base::toBytes("new")));
    EXPECT_EQ(read(storage), "new");
}

TEST_F(StorageTest, AWriteIsAllOrNothing) {
    for (const std::string before : {"missing", "old", "damaged"}) {
        withEveryFault(ALL_FAULTS, [&](EncryptedStorage& faulty, FaultyDisk& faultyDisk) {
            ASSERT_TRUE(before == "missing" || write("old"));
            if (before == "damaged") {
                loseKey(scratch, "key changed");
            }
            const bool worked = faulty.write("player", base::toBytes("new"));
            // Setting the spoilt key aside may go on without the folder's sync, as any move does.
            EXPECT_TRUE(worked ? before == "damaged" || !faultyDisk.hasFailed()
                               : faultyDisk.hasFailed());
            const std::string after = read(storage);
            // After a reported failure the new text may be there all the same, since the fault can
            // strike when the file is already in place. Anything other than the old state or the
            // new text would be half a write.
            EXPECT_TRUE(after == "new" || (!worked && after == before)) << after;

            // A draft that an interrupted write left behind must not block the next write or end
            // up in the item.
            scratch.write("save/player.item.draft", "left by a kill");
            EXPECT_TRUE(write("next"));
            EXPECT_EQ(read(storage), "next");
        });
    }
}

TEST_F(StorageTest, AFailedReadIsNeitherMissingNorDamaged) {
    // Reading neither writes nor renames, so only a refusal can strike it. A fault that never
    // struck would fail the check at the end of withEveryFault.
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
        // The first number is taken, so the item has to go to aside-2 and leave the earlier file
        // as it was.
        scratch.write("save/player.item.aside-1", "earlier");
        const std::string sealed = scratch.read("save/player.item");
        const bool worked = faulty.setAside("player");
        // If the move fails, the item is still in its place and readable.
        EXPECT_EQ(read(storage), worked ? "missing" : "old");
        EXPECT_EQ(scratch.read("save/player.item.aside-1"), "earlier");
        EXPECT_EQ(scratch.read("save/player.item.aside-2"), worked ? sealed : "");
    });
}

} // namespace
} // namespace desktop
