// The game stopped dead at every frame near each thing that moves pearls, mana, orders or awards,
// and at every storage operation that follows it: the save always loads, and what the player holds
// afterwards is what they held before the moment or after it, never a mix, a loss or a double.

#include "GameDriver.h"
#include "LocalServer.h"
#include "MarketTouches.h"
#include "base/Base64.h"
#include "game/display/Btn.h"
#include "game/display/hud/HudAchievements.h"
#include "game/display/hud/HudTop.h"
#include "game/model/PlayerBackups.h"
#include "game/model/Power.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>

namespace game::testing {
namespace {

using sim::SimStorage;

/// What a kill must neither lose nor double. The gold and the level are left out where a crew
/// earns and catches by the second, as a run that was cut short has had more seconds or fewer.
struct Holdings {
    std::optional<double> gold;
    double chest = 0;
    int pearls = 0;
    int mana = 0;
    int level = 0;
    double prestiges = 0;
    double taps = 0;
    /// "Hero 2_he" and the like, by level.
    std::map<std::string, double> levels;
    /// By achievement, the last tier handed in.
    std::map<std::string, double> handedIn;
    std::set<std::string> orders;

    bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& held) {
    out << "{gold " << (held.gold ? std::to_string(*held.gold) : "-") << ", chest " << held.chest
        << ", pearls " << held.pearls << ", mana " << held.mana << ", level " << held.level
        << ", prestiges " << held.prestiges << ", taps " << held.taps << ",";
    for (const auto& [item, level] : held.levels) {
        out << ' ' << item << '=' << level;
    }
    for (const auto& [id, tier] : held.handedIn) {
        out << ' ' << id << "@" << tier;
    }
    for (const std::string& order : held.orders) {
        out << " order " << order;
    }
    return out << '}';
}

/// What the player holds once everything owed has arrived.
Holdings holdingsOf(Player& player, bool crewWorks) {
    Holdings held;
    if (!crewWorks) {
        held.gold = player.gold_balance;
        held.level = player.level;
    }
    held.chest = player.attached.get("passive_stats")["gold"].toNumberOrZero();
    held.pearls = player.pearl_balance;
    held.mana = player.mana_balance;
    held.prestiges = player.prestige_total;
    held.taps = player.tap_total;
    for (const char* group : {"Hero", "Skill", "Power"}) {
        for (const OwnedItem& item : player.owned(group)) {
            held.levels[std::string(group) + " " + item.entry.id] = item.record.level();
        }
    }
    for (const auto& [id, tier] : player.data.Achievement) {
        held.handedIn[id] = tier.toNumberOrZero();
    }
    for (const auto& [order, at] : player.purchase) {
        held.orders.insert(order);
    }
    return held;
}

class KillTest;

/// One moment of the scripted run.
struct Moment {
    const char* name;
    /// Brings the record to just before the moment, once.
    void (KillTest::*prepare)();
    /// Brings it about, with touches where the game has them.
    void (KillTest::*act)();
    /// A crew earns gold and catches fish by the second, so a run cut short holds less of both.
    bool crewWorks = false;
    /// Once it has begun, only the whole of it will do: the store charged for it.
    bool paidFor = false;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

class KillTest : public ::testing::TestWithParam<Moment> {
protected:
    KillTest() {
        run.network.serve([this](const platform::HttpPost& post) { return server.answer(post); });
    }

    void SetUp() override {
        run.start();
        ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
        startStore();
        (this->*GetParam().prepare)();
        if (run.isRunning()) {
            ASSERT_TRUE(run.player().saveUser(true));
            run.kill();
        }
        beforeAll = run.storage.contents;
        startMs = run.clock.nowMs();
    }

public:
    // The moments

    void richInGold() {
        run.restartWith([](Player& player) { player.gold_balance = 5e9; });
    }

    void hireADeckhand() {
        market.open("Hero");
        market.buy(run.game().data.inOrder("Hero").front()->id);
    }

    void upgradeTheTap() {
        market.open("Skill");
        market.buy("0_sk");
    }

    void richInMana() {
        run.restartWith([](Player& player) { player.mana_balance = 60; });
    }

    void buyAPower() {
        market.open("Power");
        market.buy(Power::NEXT);
    }

    /// Saved two hours ago with a crew's earnings on the record, and no crew to earn more.
    void awayWithEarnings() {
        ASSERT_TRUE(run.player().saveUser(true));
        run.kill();
        auto& stored = run.storage.contents.items.at(TW::PLAYER_NS);
        std::optional<PlayerRecord> record = PlayerRecord::decode(stored);
        ASSERT_TRUE(record);
        record->rps_total = 40;
        record->level = record->level_max = 12;
        record->last_save -= 2 * 3600;
        stored = record->encode();
    }

    void collectTheChest() {
        ASSERT_GT(HudTop::i().passiveGoldIcon->alpha, 0);
        market.tapCentre(*HudTop::i().passiveGoldIcon);
    }

    void manyCatches() {
        run.restartWith([](Player& player) { player.fish_caught_total = 150; });
    }

    void handInAnAchievement() {
        market.tapCentre(*HudTop::i().achievementsIcon);
        run.advance(0.8);
        HudAchievements& popup = HudAchievements::i();
        ASSERT_TRUE(popup.isOpen());
        for (const auto& [place, item] : popup.items) {
            if (item->asset.id == "fish_ac") {
                popup.scroll_container->setVerticalScrollPosition(
                    std::min(item->y, popup.scroll_container->maxVerticalScrollPosition()));
                popup.scroll_container->validate();
                run.advance(0.3);
                market.tapCentre(*item->btn);
                return;
            }
        }
        FAIL() << "no row for fish_ac";
    }

    void onAPhone() {}

    void buyAPearlPack() {
        Game::getAsset("pearl3_sp")->purchase();
        run.frame();
        const base::Map order = sim::SimBilling::purchase("pearl3_sp", "GPA.77");
        run.billing.answerBuy({.purchase = order});
        storeOrders.push_back(order);
    }

    void ownPowers() {
        run.restartWith([](Player& player) {
            player.pearl_balance = 500;
            player.mana_balance = 3;
            for (const auto& [id, level] : {std::pair{"1_po", 3}, {"2_po", 1}}) {
                player.data["Power"][id] =
                    GameObject({{"id", id}, {"level", level}, {"created_at", 1}});
            }
        });
    }

    void salvageAPower() { market.salvageByHand("1_po"); }

    /// Level 150 with a crew of two thousand levels, for an award of both kinds.
    void farAlong() {
        run.restartWith([](Player& player) {
            player.level = 150;
            player.level_max = 150;
            player.pearl_balance = 20;
            player.mana_balance = 5;
            for (const char* id : {"pip_he", "cook_he"}) {
                player.data["Hero"][id] =
                    GameObject({{"id", id}, {"level", 1000}, {"upgrade_count", 3}});
            }
        });
    }

    void prestige() { market.prestigeByHand(); }

    /// A backup on the server that differs from the record in all that a kill must keep whole.
    void backedUp() {
        PlayerRecord backup = run.player();
        backup.pearl_balance = 321;
        backup.mana_balance = 12;
        backup.tap_total = 4321;
        backup.level = backup.level_max = 40;
        backup.data.Achievement["fish_ac"] = 100;
        server.database().run(
            "INSERT INTO backups (player_id, taps, backup) VALUES (?, ?, ?)",
            {run.player().id, backup.tap_total, base::encodeBase64(backup.encode())});
    }

    void restoreTheBackup() {
        Player::changeTo(run.player().id);
        ASSERT_TRUE(run.advanceUntil([&] { return static_cast<bool>(run.game().vars.ap); }));
        run.advance(1);
        const auto* popup = dynamic_cast<CloudBackups*>(run.game().vars.ap.get());
        ASSERT_NE(popup, nullptr);
        const auto buttons = popup->sub_container->childrenOf<Btn>();
        ASSERT_FALSE(buttons.empty());
        for (int tap = 0; tap < 4; ++tap) {
            market.tapCentre(*buttons.front());
            run.advance(0.1);
        }
    }

protected:
    // The harness

    void startStore() {
        run.billing.answerInitialize();
        run.frame();
        // The store reports every order that it has taken, at every start.
        run.billing.answerPastPurchases(storeOrders);
        run.frame();
    }

    /// Starts from the stored record of before the moment, at the same time and with the same
    /// luck each time, and waits until all that it is owed has arrived.
    void startFromTheTop() {
        if (run.isRunning()) {
            run.kill();
        }
        run.storage.contents = beforeAll;
        run.clock.setNowMs(startMs);
        run.clock.setSeed(7);
        storeOrders.clear();
        launch();
    }

    /// Launches on whatever the storage holds, and lets the record settle.
    void launch() {
        run.start();
        startStore();
        settle();
    }

    void settle() {
        run.advanceUntil(
            [&] {
                const Ledger& owed = run.player().ledger;
                return owed.toMap().empty() && owed.prestigeAward == 0 && !prestigeUnderWay();
            },
            20);
        run.advance(1.5);
    }

    static bool prestigeUnderWay() { return !Game::exists() || !Game::i().wrangle; }

    Holdings held() { return holdingsOf(run.player(), GetParam().crewWorks); }

    void act() { (this->*GetParam().act)(); }

    /// Starts again after a kill or a quit, and checks what the storage gave back.
    Holdings afterTheKill(const std::string& when) {
        EXPECT_TRUE(run.storage.contents.setAside.empty()) << when << ": the save was set aside";
        EXPECT_TRUE(run.storage.contents.items.contains(TW::PLAYER_NS)) << when;
        launch();
        EXPECT_FALSE(run.player().attached.get("corrupt_at")) << when << ": the record is spoilt";
        return held();
    }

    void expectOneOf(const Holdings& found, const std::string& when) {
        EXPECT_TRUE(found == after || (found == before && !GetParam().paidFor))
            << "killed " << when << "\n  found  " << found << "\n  before " << before
            << "\n  after  " << after;
    }

    GameDriver run{{.kind = platform::SystemKind::Android}};
    MarketTouches market{run};
    LocalServer server{"kills"};

    SimStorage::Contents beforeAll;
    double startMs = 0;
    std::vector<base::Map> storeOrders;
    Holdings before;
    Holdings after;
};

/// How long after the moment its effects go on: rains, fades and saves.
constexpr double AFTERMATH_SECONDS = 16;
/// Every frame of the first second and a half, then every tenth.
std::vector<int> killFrames() {
    std::vector<int> frames;
    for (int frame = 0; frame < AFTERMATH_SECONDS * 60; frame += frame < 90 ? 1 : 10) {
        frames.push_back(frame);
    }
    return frames;
}

TEST_P(KillTest, NothingIsLostOrDoubledWhereverTheGameDies) {
    // Uncut, for what the player held before and after.
    startFromTheTop();
    before = held();
    std::vector<SimStorage::Operation> operations;
    run.storage.onOperation = [&](SimStorage::Operation operation, const std::string&) {
        operations.push_back(operation);
    };
    act();
    run.advance(AFTERMATH_SECONDS);
    run.storage.onOperation = nullptr;
    // A restored backup takes effect at the next start.
    run.quit();
    after = afterTheKill("after quitting in order");
    ASSERT_NE(before, after) << "the moment changed nothing";
    ASSERT_FALSE(operations.empty());

    for (const int frames : killFrames()) {
        startFromTheTop();
        act();
        for (int frame = 0; frame < frames; ++frame) {
            run.frame();
        }
        run.kill();
        const std::string when = std::to_string(frames) + " frames after";
        expectOneOf(afterTheKill(when), when);
    }

    // Dead just before each storage operation of the moment and its aftermath: it never takes
    // effect.
    for (std::size_t stop = 0; stop < operations.size(); ++stop) {
        startFromTheTop();
        std::optional<SimStorage::Contents> left;
        std::size_t count = 0;
        run.storage.onOperation = [&](SimStorage::Operation, const std::string&) {
            if (count++ == stop && !left) {
                left = run.storage.contents;
            }
        };
        act();
        run.advanceUntil([&] { return left.has_value(); }, AFTERMATH_SECONDS + 5);
        run.storage.onOperation = nullptr;
        run.kill();
        if (left) {
            run.storage.contents = *left;
        }
        const std::string when = "before storage operation " + std::to_string(stop + 1) + " of " +
                                 std::to_string(operations.size());
        expectOneOf(afterTheKill(when), when);
    }
}

const Moment MOMENTS[] = {
    {"HireADeckhand", &KillTest::richInGold, &KillTest::hireADeckhand, true},
    {"UpgradeTheTap", &KillTest::richInGold, &KillTest::upgradeTheTap},
    {"BuyAPower", &KillTest::richInMana, &KillTest::buyAPower},
    {"CollectTheChest", &KillTest::awayWithEarnings, &KillTest::collectTheChest},
    {"HandInAnAchievement", &KillTest::manyCatches, &KillTest::handInAnAchievement},
    {"BuyAPearlPack", &KillTest::onAPhone, &KillTest::buyAPearlPack, false, true},
    {"SalvageAPower", &KillTest::ownPowers, &KillTest::salvageAPower},
    {"Prestige", &KillTest::farAlong, &KillTest::prestige, true},
    {"RestoreABackup", &KillTest::backedUp, &KillTest::restoreTheBackup},
};

INSTANTIATE_TEST_SUITE_P(Moments, KillTest, ::testing::ValuesIn(MOMENTS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
