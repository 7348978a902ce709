#include "GameDriver.h"
#include "MarketTouches.h"
#include "platform/desktop/EncryptedStorage.h"
#include "support/FaultyDisk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using sim::FaultyDisk;
using Fault = FaultyDisk::Fault;
using Status = platform::Storage::Status;

constexpr const char* DEPUTY = "pip_he";

/// What a start makes of a record: what was on its way to a counter is in the balance.
struct Progress {
    double gold = 0;
    int pearls = 0;
    int level = 0;
    /// Its levels and upgrades: each purchase adds one.
    int deputyRank = 0;

    bool operator==(const Progress&) const = default;
};

Progress progressOf(const PlayerRecord& record) {
    const Map owed = record.ledger.toMap();
    const auto& hired = record.data.group("Hero");
    const auto deputy = hired.find(DEPUTY);
    return {.gold = record.gold_balance + owed.get("gold").toNumberOrZero(),
            .pearls = static_cast<int>(record.pearl_balance + owed.get("pearl").toNumberOrZero()),
            .level = record.level,
            .deputyRank =
                deputy != hired.end() ? deputy->second.level() + deputy->second.upgradeCount() : 0};
}

std::ostream& operator<<(std::ostream& out, const Progress& progress) {
    return out << "gold " << progress.gold << ", pearls " << progress.pearls << ", level "
               << progress.level << ", deckhand at " << progress.deputyRank;
}

int deputyRankIn(base::ByteSpan bytes) {
    const auto record = PlayerRecord::decode(bytes);
    return record ? progressOf(*record).deputyRank : -1;
}

/// The game's storage. It arms the disk's fault just as the save that holds a given level of the
/// deckhand begins, whatever else the game saves before that, and keeps what was last saved.
class SaveWatch final : public platform::Storage {
public:
    SaveWatch(platform::Storage& inner, FaultyDisk& disk) : inner(inner), disk(disk) {}

    Item read(const std::string& name) override { return inner.read(name); }
    bool setAside(const std::string& name) override { return inner.setAside(name); }

    bool write(const std::string& name, base::ByteSpan bytes) override {
        const bool isSave = name == TW::PLAYER_NS;
        if (isSave && armsAt != 0 && deputyRankIn(bytes) == armsAt) {
            armsAt = 0;
            disk.arm(fault, failAt, forGood);
        }
        if (isSave) {
            lastTried.assign(bytes.begin(), bytes.end());
        }
        const bool worked = inner.write(name, bytes);
        if (isSave && worked) {
            ++goodSaves;
            lastSaved.assign(bytes.begin(), bytes.end());
        }
        return worked;
    }

    void armAt(int deputyRank, Fault kind, int at, bool good) {
        armsAt = deputyRank;
        fault = kind;
        failAt = at;
        forGood = good;
    }

    int goodSaves = 0;
    base::Bytes lastSaved;
    /// Whether it worked or not.
    base::Bytes lastTried;

private:
    platform::Storage& inner;
    FaultyDisk& disk;
    int armsAt = 0;
    Fault fault = Fault::Refusal;
    int failAt = 0;
    bool forGood = false;
};

/// The game in mid-play, keeping its save through the desktop's storage on a disk in a scratch
/// folder that fails as a test says.
class SaveFaultTest : public ::testing::TestWithParam<Fault> {
protected:
    static fs::path makeScratch() {
        std::string pattern = fs::temp_directory_path() / "tidewell-faults-XXXXXX";
        return mkdtemp(pattern.data());
    }

    void SetUp() override {
        run.handStorage(&watch);
        run.start();
        run.restartWith([](Player& player) {
            player.level = player.level_max = 10;
            player.gold_balance = player.gold_total = 1e6;
            player.pearl_balance = player.pearl_total = 40;
            player.data["Hero"][DEPUTY] = GameObject({{"id", DEPUTY}, {"level", 15}});
            player.tap().fields["level"] = 40;
        });
        market.open("Hero");
    }

    void TearDown() override {
        killGame();
        fs::remove_all(scratch);
    }

    /// What a fresh storage over a sound disk finds there; it must be a whole record.
    base::Bytes onDisk() {
        desktop::Disk sound;
        desktop::EncryptedStorage fresh(sound, folder);
        auto [status, bytes] = fresh.read(TW::PLAYER_NS);
        EXPECT_EQ(status, Status::Found);
        EXPECT_TRUE(PlayerRecord::decode(bytes)) << "the save does not decode";
        return bytes;
    }

    Progress progressOnDisk() {
        const auto record = PlayerRecord::decode(onDisk());
        return record ? progressOf(*record) : Progress{};
    }

    int deputyRank() const { return progressOf(run.player()).deputyRank; }

    /// Buys the deckhand's next level through the market, with gold to spare. The purchase saves.
    void buyLevel() {
        market.giveGold(1e9);
        const int before = deputyRank();
        market.buy(DEPUTY);
        ASSERT_EQ(deputyRank(), before + 1) << "the purchase did not go through";
    }

    /// Taps the target four times a second until the condition holds; false after a minute.
    bool playUntil(const std::function<bool()>& condition) {
        for (int taps = 0; taps < 240; ++taps) {
            if (condition()) {
                return true;
            }
            run.tapTarget();
            run.advance(0.25 - 2 * sim::Driver::FRAME_SECONDS);
        }
        return condition();
    }

    /// A toast that says that something is wrong with the save.
    bool alarmed() const {
        const auto shown = market.toasts();
        return std::ranges::any_of(shown, [](const std::string& text) {
            return text == "Cannot save data." ||
                   text.starts_with("Please kill app and try again.") ||
                   text.starts_with("Error Loading account.");
        });
    }

    bool setAsideAny() const {
        return std::ranges::any_of(fs::directory_iterator(folder), [](const auto& entry) {
            return entry.path().string().find(".aside-") != std::string::npos;
        });
    }

    /// Ends the game at once, as the system does, with nothing more reaching the disk.
    void killGame() {
        disk.arm(Fault::Refusal, 1, true);
        run.kill();
    }

    /// Starts the game on the disk as it is, and checks that it plays from `saved`.
    void startFrom(const Progress& saved) {
        run.launch();
        run.waitForGame();
        EXPECT_EQ(progressOf(run.player()), saved) << "the game did not start from its save";
        EXPECT_FALSE(alarmed());
        EXPECT_FALSE(setAsideAny());
        market.open("Hero");
    }

    /// A fault that the disk can no longer read through leaves the save alone for the whole run.
    void startUnreadable(const Progress& saved) {
        run.launch();
        run.waitForGame();
        EXPECT_TRUE(alarmed()) << "the player was not told that the save cannot be read";
        EXPECT_FALSE(setAsideAny());
        run.player().saveUser(true);
        run.advance(3);
        disk.repair();
        EXPECT_EQ(progressOnDisk(), saved) << "a run that could not read its save replaced it";
        killGame();
    }

    /// The fault strikes the save of a purchase, from its first operation that the fault reaches
    /// on, once and for good, until the save no longer goes that far.
    void survive(Fault fault) {
        for (const bool forGood : {false, true}) {
            for (int failAt = 1;; ++failAt) {
                SCOPED_TRACE(::testing::Message()
                             << "fault at " << failAt << (forGood ? ", for good" : ", once"));
                if (!strikeAndRecover(fault, failAt, forGood)) {
                    EXPECT_GT(failAt, 1) << "the fault never reached the save";
                    break;
                }
                strikeAndKill(fault, failAt, forGood);
                if (HasFailure()) {
                    return;
                }
            }
        }
    }

    /// False when the save was written whole, since it did not go as far as the fault.
    bool strikeAndRecover(Fault fault, int failAt, bool forGood) {
        const base::Bytes earlier = onDisk();
        watch.armAt(deputyRank() + 1, fault, failAt, forGood);
        buyLevel();
        const int bought = deputyRank();
        if (!disk.hasFailed()) {
            EXPECT_EQ(deputyRankIn(onDisk()), bought);
            return false;
        }
        // A fault after the rename leaves the new save in place, although unsure to last.
        const base::Bytes left = onDisk();
        EXPECT_TRUE(left == earlier || left == watch.lastTried)
            << "the failed save left neither the earlier one nor itself";
        EXPECT_FALSE(alarmed());
        if (forGood) {
            // The game goes on, and every save fails, until the disk is mended.
            run.advance(4);
            EXPECT_EQ(onDisk(), left);
            disk.repair();
        }
        const int saves = watch.goodSaves;
        EXPECT_TRUE(playUntil([&] { return watch.goodSaves > saves; }))
            << "nothing was saved after the fault had cleared";
        EXPECT_EQ(onDisk(), watch.lastSaved);
        EXPECT_EQ(deputyRankIn(onDisk()), bought) << "the next save lost the purchase";
        return true;
    }

    /// The same fault, and the game killed right after it.
    void strikeAndKill(Fault fault, int failAt, bool forGood) {
        const Progress earlier = progressOnDisk();
        watch.armAt(deputyRank() + 1, fault, failAt, forGood);
        buyLevel();
        EXPECT_TRUE(disk.hasFailed());
        killGame();
        const Progress saved = progressOnDisk();
        if (saved != earlier) {
            EXPECT_EQ(saved, progressOf(*PlayerRecord::decode(watch.lastTried)));
        }
        if (forGood) {
            // The disk is as the fault left it at the next start, too.
            disk.arm(fault, 0, true);
            if (fault == Fault::Refusal) {
                startUnreadable(saved);
            } else {
                startFrom(saved);
                run.advance(3);
                EXPECT_EQ(progressOnDisk(), saved);
                killGame();
            }
        }
        disk.repair();
        startFrom(saved);
    }

    fs::path scratch = makeScratch();
    fs::path folder = scratch / "tidewell";
    FaultyDisk disk;
    desktop::EncryptedStorage storage{disk, folder};
    SaveWatch watch{storage, disk};
    GameDriver run;
    MarketTouches market{run};
};

TEST_P(SaveFaultTest, TheEarlierSaveOutlastsAFaultAndTheNextGoodOneCatchesUp) {
    survive(GetParam());
}

std::string faultName(const ::testing::TestParamInfo<Fault>& info) {
    constexpr std::array NAMES{"Refusal", "FullDisk", "ShortWrite", "FailedRename"};
    return NAMES.at(static_cast<std::size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryFault, SaveFaultTest,
                         ::testing::Values(Fault::Refusal, Fault::FullDisk, Fault::ShortWrite,
                                           Fault::FailedRename),
                         faultName);

} // namespace
} // namespace game::testing
