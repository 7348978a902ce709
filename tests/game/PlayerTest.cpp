/*
 * Runs the whole game inside a GameDriver, with simulated storage, clock and system, and checks
 * what a player's record looks like after starts, saves, quits and spells in the background. A
 * test seeds the storage with encoded bytes before the start, plays through the live player, then
 * looks at the stored bytes, the write count or the toasts. Time moves only as the driver's clock
 * is advanced, so delays such as the 2 s before a save can be checked to a fraction of a second. A
 * second group, with the market open, follows a gold change on to the colour of a row and its
 * label.
 */
#include "GameDriver.h"
#include "MarketTouches.h"
#include "base/Amf3.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Rules.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

/// The toasts on the screen whose text holds the words.
int toastsSaying(GameDriver& run, std::string_view words) {
    int count = 0;
    for (const auto& toast : run.game().alertLayer->childrenOf<NiceText>()) {
        count += toast->getText().find(words) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Decodes what lies in storage rather than asking the live player, so a check sees what the next
// start would load. Without an item the lookup throws, and so does a record that does not decode:
// either way the test fails instead of comparing against a blank record.
PlayerRecord stored(GameDriver& run) {
    auto record = PlayerRecord::decode(run.storage.contents.items.at(TW::PLAYER_NS));
    if (!record) {
        throw std::runtime_error("the stored record does not decode");
    }
    return *record;
}

// Call this before the start: the game loads the item while it starts, and a save made later
// replaces what was put here.
void store(GameDriver& run, const PlayerRecord& record) {
    run.storage.contents.items[TW::PLAYER_NS] = record.encode();
}

/// A record saved a while ago by a player who has hired the first deckhand.
PlayerRecord deckhandOwner(int savedSecondsAgo) {
    PlayerRecord record;
    record.level = 3;
    record.level_count = 2;
    // The record counts in whole seconds while the clock's start is in milliseconds, hence the
    // division. With 60 given, the save lies one minute before the moment at which the simulated
    // clock begins.
    record.last_save = static_cast<int>(sim::SimClock::START_MS / 1000) - savedSecondsAgo;
    record.data["Hero"]["pip_he"] = GameObject({{"id", "pip_he"}, {"level", 25}});
    return record;
}

TEST(PlayerTest, AFirstStartMakesANewPlayer) {
    GameDriver run;
    run.start();
    const Player& player = run.player();
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(player.level_count, 0);
    EXPECT_EQ(player.gold_balance, 0);
    EXPECT_EQ(player.pearl_balance, 0);
    EXPECT_EQ(player.mana_balance, 0);
    EXPECT_EQ(player.avatar_id, "male_av");
    EXPECT_EQ(run.player().skill("0_sk")->level(), 1);
    EXPECT_EQ(player.settings.get("music"), Value(1));
    EXPECT_EQ(player.settings.get("sfx"), Value(1));
    EXPECT_EQ(player.settings.get("alerts"), Value(1));
    EXPECT_EQ(player.settings.get("lang"), Value("en"));
    // The count tells how a start went: it stays 0 when no save was found, and the tests below see
    // 1 when a save was found, even one that could not be used.
    EXPECT_EQ(player.get_count, 0);
    EXPECT_EQ(player.days_seen, 1);
    EXPECT_EQ(player.device.get("brand"), Value("Desktop"));
    EXPECT_EQ(toastsSaying(run, "Error"), 0);
}

TEST(PlayerTest, AnEmptyItemIsNoSave) {
    GameDriver run;
    // The key is there but holds no bytes. That must count as a first start, not as a broken save,
    // so neither the corrupt mark nor an error toast may appear.
    run.storage.contents.items[TW::PLAYER_NS] = {};
    run.start();
    EXPECT_EQ(run.player().get_count, 0);
    EXPECT_FALSE(run.player().attached.contains("corrupt_at"));
    EXPECT_EQ(toastsSaying(run, "Error"), 0);
}

// Bytes that do not decode are kept aside, and the run writes nothing.
TEST(PlayerTest, ABrokenSaveIsKeptAsideAndTheRunWritesNothing) {
    // This encodes without trouble but under another type name, so it tests the check on the type
    // and not the decoder. The level of 40 must not leak into the player, who is expected at level
    // 1.
    Map notAPlayer{{"level", 40}};
    notAPlayer.typeName = "GameObject";
    struct Case {
        const char* name;
        base::Bytes bytes;
        bool damaged;
    };
    const Case cases[]{
        {"garbage", base::toBytes("\x0a\x0b\x01"), false},
        {"another type", base::encodeAmf3(notAPlayer), false},
        {"damaged", deckhandOwner(60).encode(), true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        GameDriver run;
        run.storage.contents.items[TW::PLAYER_NS] = each.bytes;
        if (each.damaged) {
            run.storage.contents.damaged.insert(TW::PLAYER_NS);
        }
        run.start();

        EXPECT_FALSE(run.storage.contents.items.contains(TW::PLAYER_NS));
        // The save is moved and not copied: gone from the items, and held exactly once among those
        // set aside with its bytes unchanged.
        ASSERT_EQ(run.storage.contents.setAside.count(TW::PLAYER_NS), 1U);
        EXPECT_EQ(run.storage.contents.setAside.find(TW::PLAYER_NS)->second, each.bytes);
        EXPECT_EQ(toastsSaying(run, "Error Loading account"), 1);
        EXPECT_EQ(run.player().get_count, 1);
        EXPECT_EQ(run.player().level, 1);

        // Counted after the start, so that what follows is measured alone: a forced save, a credit
        // with more than the 2 s its delayed save would need, and a restart. None of them may add
        // a write.
        const int writes = run.storage.writeCount;
        EXPECT_FALSE(run.player().saveUser(true));
        EXPECT_EQ(toastsSaying(run, "Cannot save data"), 1);
        run.player().addGold(5);
        run.advance(3);
        run.restart();
        run.waitForGame();
        EXPECT_EQ(run.storage.writeCount, writes);

        // The next start is a new player, who can save.
        EXPECT_FALSE(run.player().attached.contains("corrupt_at"));
        EXPECT_EQ(run.player().get_count, 0);
        EXPECT_EQ(toastsSaying(run, "Error"), 0);
        EXPECT_TRUE(run.player().saveUser(true));
        // The new player's save goes under the usual key and leaves the copy set aside alone.
        EXPECT_EQ(run.storage.contents.setAside.count(TW::PLAYER_NS), 1U);
    }
}

TEST(PlayerTest, ASaveThatCannotBeReadStaysWhereItIs) {
    GameDriver run;
    PlayerRecord record;
    record.level = 9;
    store(run, record);
    const base::Bytes bytes = record.encode();
    // Here the bytes are sound and only the reading fails, so a later start may succeed. That is
    // why this save stays under its key, where undecodable bytes would be set aside.
    run.storage.failsReads = true;
    run.start();

    // A mark other than 0 makes this run refuse saves. Without it the blank player of this run
    // would overwrite the level 9 record at the first credit or at the quit.
    EXPECT_NE(run.player().number("corrupt_at"), 0);
    EXPECT_FALSE(run.player().saveUser(true));
    run.player().addGold(5);
    run.advance(3);
    run.quit();
    EXPECT_EQ(run.storage.contents.items.at(TW::PLAYER_NS), bytes);
    EXPECT_TRUE(run.storage.contents.setAside.empty());

    run.storage.failsReads = false;
    run.start();
    EXPECT_EQ(run.player().level, 9);
    EXPECT_FALSE(run.player().attached.contains("corrupt_at"));
}

// What a lost key sealed can never be opened again: the save goes the way of a broken one, and the
// start after that is a new player who keeps what they play.
TEST(PlayerTest, ASaveWhoseKeyIsLostIsKeptAsideAndTheStartAfterSavesAgain) {
    GameDriver run;
    store(run, deckhandOwner(60));
    run.start();
    run.quit();
    // Taken after a full run and its quit, because the save made on quitting replaces the bytes
    // that were stored at first. These are the ones that must turn up set aside.
    const base::Bytes lost = run.storage.contents.items.at(TW::PLAYER_NS);
    run.storage.loseKey();

    run.start();
    EXPECT_EQ(toastsSaying(run, "Error Loading account"), 1);
    EXPECT_EQ(run.player().level, 1);
    run.player().addGold(5);
    // Three seconds are enough for the delayed save of the credit, and the quit is another
    // occasion to save. The missing item below shows that both were refused.
    run.advance(3);
    run.quit();
    EXPECT_FALSE(run.storage.contents.items.contains(TW::PLAYER_NS));
    ASSERT_EQ(run.storage.contents.setAside.count(TW::PLAYER_NS), 1U);
    EXPECT_EQ(run.storage.contents.setAside.find(TW::PLAYER_NS)->second, lost);

    run.start();
    EXPECT_EQ(toastsSaying(run, "Error"), 0);
    EXPECT_EQ(run.player().get_count, 0);
    EXPECT_EQ(run.player().level, 1);
    run.player().addGold(7);
    run.advance(3);
    run.quit();

    run.start();
    EXPECT_EQ(run.player().get_count, 1);
    EXPECT_EQ(run.player().gold_balance, 7);
    EXPECT_FALSE(run.player().attached.contains("corrupt_at"));
}

TEST(PlayerTest, AStoredCorruptMarkIsDropped) {
    GameDriver run;
    PlayerRecord record;
    // The mark belongs to one run only. If a stored one were taken over at loading, a perfectly
    // readable record would never be saved again.
    record.attached["corrupt_at"] = 1'700'000'000;
    store(run, record);
    run.start();
    EXPECT_EQ(run.player().number("corrupt_at"), 0);
    EXPECT_EQ(run.player().get_count, 1);
    EXPECT_TRUE(run.player().saveUser(true));
}

TEST(PlayerTest, UnforcedSavesWriteOnceASecondAlsoAfterTheClockWasSetBack) {
    GameDriver run;
    run.start();
    Player& player = run.player();
    // Moves the clock on by a second, so that a save made during the start cannot hold back the
    // first unforced one.
    run.advance(1);
    const int writes = run.storage.writeCount;
    EXPECT_TRUE(player.saveUser());
    EXPECT_FALSE(player.saveUser());
    EXPECT_TRUE(player.saveUser(true));
    // Three calls but two writes: the second came within the same second as the first and was
    // refused, while the forced one ignores that limit.
    EXPECT_EQ(run.storage.writeCount, writes + 2);

    // The last save now lies an hour in the future. A plain test for one second passed would see
    // about -3600 and refuse saves for the next hour, so a clock that went back must count as a
    // save being due.
    run.clock.advance(-3600);
    EXPECT_TRUE(player.saveUser());
    EXPECT_FALSE(player.saveUser());
    EXPECT_EQ(stored(run).last_save, TWUtils::time());
    EXPECT_EQ(run.storage.writeCount, writes + 3);
}

TEST(PlayerTest, NothingIsWrittenWhileInactive) {
    GameDriver run;
    run.start();
    run.deactivate();
    const int writes = run.storage.writeCount;
    EXPECT_FALSE(run.player().saveUser(true));
    EXPECT_EQ(run.storage.writeCount, writes);
}

TEST(PlayerTest, AQuitInOrderSavesAlsoWhenMinimised) {
    GameDriver run;
    run.start();
    // Set directly and not through addGold, which would start a delayed save of its own. The 77
    // can reach the storage only through the save made on quitting.
    run.player().gold_balance = 77;
    run.quit();
    EXPECT_EQ(stored(run).gold_balance, 77);

    run.start();
    run.player().gold_balance = 88;
    // While minimised even a forced save is refused, as the test before this one shows, yet an
    // orderly quit must still store the 88.
    run.deactivate();
    run.quit();
    EXPECT_EQ(stored(run).gold_balance, 88);

    // A restored backup waits for the next start, and must not be overwritten.
    run.start();
    // With this variable set the quit writes nothing, so the 99 is lost and the 88 of the run
    // before still stands.
    run.game().vars.change_to_waiting_to_reload = Value("restored");
    run.player().gold_balance = 99;
    run.quit();
    EXPECT_EQ(stored(run).gold_balance, 88);
}

TEST(PlayerTest, AQuitWhileMinimisedCountsTheTimeAwayFirst) {
    GameDriver run;
    store(run, deckhandOwner(10));
    run.start();
    // Sets the time of the last save to this moment, so the absence is counted from here and not
    // from the 10 s before the start.
    ASSERT_TRUE(run.player().saveUser(true));
    run.deactivate();
    run.clock.advance(600);
    // Read after the 600 s have passed. A stored time equal to it shows that the record was
    // written at the quit and not when the game was minimised.
    const int now = TWUtils::time();
    run.quit();
    const PlayerRecord saved = stored(run);
    EXPECT_EQ(saved.last_save, now);
    EXPECT_GT(saved.attached.get("passive_stats")["gold"].toNumber(), 0);
    EXPECT_EQ(saved.attached.get("passive_stats")["secs"], Value(600));
}

// While saves are refused, each activation pays only the time since the one before.
TEST(PlayerTest, NoSecondAwayIsPaidTwice) {
    GameDriver run;
    store(run, deckhandOwner(10));
    run.start();
    ASSERT_TRUE(run.player().saveUser(true));
    // Refuses the saves, so the time of the last written save cannot serve as the start of the
    // next absence.
    run.game().vars.change_to_waiting_to_reload = Value("restored");
    for (int absence = 0; absence < 2; ++absence) {
        run.deactivate();
        run.clock.advance(3600);
        run.activate();
        run.advance(0.1);
    }
    // Two absences of 3600 s make 7200. Were the second one counted from the last written save, it
    // would pay both hours again and the sum would be near 10800. The tolerance covers the short
    // steps between them.
    EXPECT_NEAR(run.player().attached.get("passive_stats")["secs"].toNumber(), 7200, 1);
}

TEST(PlayerTest, GoldThatKeepsComingIsSavedEveryHalfMinute) {
    GameDriver run;
    run.start();
    Player& player = run.player();
    // The credits come 1.5 s apart, and each starts the 2 s wait afresh, so over these 75 s the
    // usual save would never come. The limit of about half a minute has to force it.
    for (int credit = 0; credit < 50; ++credit) {
        player.addGold(1);
        run.advance(1.5);
        EXPECT_LE(TWUtils::time() - stored(run).last_save, 31) << "at credit " << credit;
    }

    // Once the gold stops, the usual save comes 2 s after the last credit.
    const int writes = run.storage.writeCount;
    player.addGold(1);
    run.advance(0.2);
    player.addGold(1);
    run.advance(0.2);
    player.addGold(1);
    // The third credit is the one that counts: 1.9 s after it nothing is written, 2.1 s after it
    // there is exactly one write. The balance is the 50 credits of the loop plus these three.
    run.advance(1.9);
    EXPECT_EQ(run.storage.writeCount, writes);
    run.advance(0.2);
    EXPECT_EQ(run.storage.writeCount, writes + 1);
    EXPECT_EQ(stored(run).gold_balance, 53);
}

/// The deckhand tab open on a new game, whose first deckhand the gold does not yet pay for.
class PlayerGoldInTheMarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        market.open("Hero");
        // Gives the tab time to open and its rows to settle. The grey button is the starting point
        // that the tests below rely on.
        run.advance(3);
        ASSERT_EQ(colour(), MarketItem::BTN_GREY);
    }

    PriceButton::Color colour() const { return market.row("pip_he").btn->color(); }
    static bool labelled() { return Game::i().vars.sticker.contains("pip_he"); }

    Player& player() const { return run.player(); }

    GameDriver run;
    // Must stay below the driver: members are built in the order of their declaration, and this
    // one is built from it.
    MarketTouches market{run};
};

TEST_F(PlayerGoldInTheMarketTest, ChangesRefreshTheRowsAndTheirLabelsOnceTheyPause) {
    // Three credits within 0.4 s: the row follows 0.5 s after the last, its label 1 s after it.
    for (int credit = 0; credit < 3; ++credit) {
        player().addGold(10);
        // No time passes after the third credit, so the steps below count from it: still grey at
        // 0.45 s, blue without a label at 0.55 s, labelled at 1.05 s.
        run.advance(credit < 2 ? 0.2 : 0);
    }
    run.advance(0.45);
    EXPECT_EQ(colour(), MarketItem::BTN_GREY);
    run.advance(0.1);
    EXPECT_EQ(colour(), MarketItem::BTN_BLUE);
    EXPECT_FALSE(labelled());
    run.advance(0.5);
    EXPECT_TRUE(labelled());

    // Two spends 0.1 s apart: each is looked at 0.3 s later, and the row 0.5 s after the second.
    player().subtractGold(5);
    run.advance(0.1);
    player().subtractGold(20);
    run.advance(0.15);
    EXPECT_TRUE(labelled());
    run.advance(0.1);
    EXPECT_FALSE(labelled()) << "the first spend's own check";
    run.advance(0.2);
    EXPECT_EQ(colour(), MarketItem::BTN_BLUE);
    run.advance(0.1);
    EXPECT_EQ(colour(), MarketItem::BTN_GREY);
}

TEST_F(PlayerGoldInTheMarketTest, GoldThatKeepsComingStillLightsTheRowsItPaysFor) {
    // Coins every 0.2 s, as a crew that catches without a pause throws them: the row and its
    // label follow within a second or so.
    player().addGold(1000);
    // Each of the eight credits comes well within the 0.5 s that a row waits for a pause. If
    // credits could put the refresh off without end, the button would still be grey after these
    // 1.6 s.
    for (int credit = 0; credit < 8; ++credit) {
        run.advance(0.2);
        player().addGold(1);
    }
    EXPECT_EQ(colour(), MarketItem::BTN_BLUE);
    EXPECT_TRUE(labelled());

    // A tap on it buys while the coins still come.
    market.buy("pip_he");
    EXPECT_NE(player().hero("pip_he"), nullptr);
}

TEST(PlayerTest, TheLanguageIsTheChosenOneOrTheSystemsWhenTheCatalogueHasIt) {
    struct Case {
        const char* chosen;
        const char* system;
        const char* expected;
    };
    // A stored choice the catalogue lacks gives English, even where the system's language is one
    // it has. Without a choice the system's code must match exactly: zh_cn is found, but zh-CN and
    // DE are not.
    const Case cases[]{{"de", "sv", "de"},       {"xx", "sv", "en"},
                       {nullptr, "sv", "sv"},    {nullptr, "zh_cn", "zh_cn"},
                       {nullptr, "zh-CN", "en"}, {nullptr, "DE", "en"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.expected);
        GameDriver run;
        run.system.languageCode = each.system;
        if (each.chosen != nullptr) {
            PlayerRecord record;
            record.settings["lang"] = each.chosen;
            store(run, record);
        }
        run.start();
        EXPECT_EQ(run.game().lang, each.expected);
        // The language settled on is also written to the settings, so the unknown choice xx is
        // replaced there by en.
        EXPECT_EQ(run.player().settings.get("lang"), Value(each.expected));
    }
}

TEST(PlayerTest, AKnownDeviceKeepsItsDescription) {
    GameDriver run;
    PlayerRecord record;
    record.device = Map{{"brand", "Tidewell Phone"}, {"model", "T1"}};
    store(run, record);
    run.start();
    EXPECT_EQ(run.player().device, (Map{{"brand", "Tidewell Phone"}, {"model", "T1"}}));
}

TEST(PlayerTest, BalancesAreCutWrappedAndKeptFinite) {
    GameDriver run;
    run.start();
    Player& player = run.player();
    player.pearl_balance = 10;
    player.pearl_total = 5;
    // The fraction is cut before it is added: 2.7 counts as 2, which takes the balance from 10 to
    // 12 and the total from 5 to 7.
    player.addPearl(2.7);
    EXPECT_EQ(player.pearl_balance, 12);
    EXPECT_EQ(player.pearl_total, 7);

    player.mana_balance = std::numeric_limits<int>::max();
    // Mana is a whole number that wraps on overflow: one more than the greatest int gives the
    // least.
    player.addMana(1);
    EXPECT_EQ(player.mana_balance, std::numeric_limits<int>::min());

    player.addGold(5);
    // Gold may go below zero: 5 - 12 = -7. The total counts what came in and not what was spent,
    // so it stays at 5.
    player.subtractGold(12);
    EXPECT_EQ(player.gold_balance, -7);
    EXPECT_EQ(player.gold_total, 5);
    EXPECT_EQ(HudTop::i()._gold_balanceText->getText(), "-7");

    player.gold_balance = std::numeric_limits<double>::max();
    // The plain sum would be infinity. It is held at the greatest finite double, which can still
    // be stored and read back, as the check after the 3 s shows.
    player.addGold(std::numeric_limits<double>::max());
    EXPECT_EQ(player.gold_balance, std::numeric_limits<double>::max());
    EXPECT_EQ(player.gold_total, std::numeric_limits<double>::max());
    run.advance(3);
    EXPECT_EQ(stored(run).gold_balance, std::numeric_limits<double>::max());

    const double health = rules::health(std::numeric_limits<int>::max(), rules::FINAL_BOSS);
    EXPECT_EQ(health, std::numeric_limits<double>::max());
    EXPECT_EQ(rules::gold(health, std::numeric_limits<int>::max(), rules::FINAL_BOSS, 1e300),
              std::numeric_limits<double>::max());
}

// The record is blank until the game root has loaded it, and a quit while the game still loads
// must not put that blank in the save's place.
TEST(PlayerTest, AQuitWhileTheGameLoadsLeavesTheSave) {
    GameDriver run;
    store(run, deckhandOwner(60));
    const base::Bytes saved = run.storage.contents.items.at(TW::PLAYER_NS);
    run.launch();
    // Makes sure that the quit really comes in the middle of loading. Were the game ready by now,
    // the test would pass without having tried anything.
    ASSERT_FALSE(Game::exists() && Game::i().wrangle) << "still loading";
    run.quit();
    EXPECT_EQ(run.storage.contents.items.at(TW::PLAYER_NS), saved);

    run.start();
    EXPECT_EQ(run.player().level, 3);
    EXPECT_NE(run.player().hero("pip_he"), nullptr);
}

// A run that cannot save says so when a save is due, not at every coin once the save is late.
TEST(PlayerTest, GoldThatKeepsComingInACorruptRunAsksToSaveEveryHalfMinute) {
    GameDriver run;
    run.storage.contents.items[TW::PLAYER_NS] = base::toBytes("\x0a\x0b\x01");
    run.start();
    // Lets the toasts of the start go before any are counted.
    run.advance(10);
    int mostShown = 0;
    int seen = 0;
    for (int credit = 0; credit < 60; ++credit) {
        run.player().addGold(1);
        run.advance(1.5);
        const int shown = toastsSaying(run, "Cannot save data");
        mostShown = std::max(mostShown, shown);
        // Adds up sightings and not toasts: one toast may be seen after several credits. The sum
        // only proves that one was shown at all, while the largest single count proves that they
        // never pile up.
        seen += shown;
    }
    EXPECT_GT(seen, 0) << "the late saves were asked for";
    EXPECT_LE(mostShown, 1);
}

} // namespace
} // namespace game::testing
