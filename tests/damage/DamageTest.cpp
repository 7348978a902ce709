// Every file of the application folder missing or spoilt in turn, under a player in mid-game: the
// game plays without what it lost, or stops with one clear line where it cannot play, and in
// neither case saves a record that has lost what the player had.
//
// By default a sample of every kind of file is tried; TIDEWELL_DAMAGE_ALL=1 tries every file in
// every way.
#include "GameDriver.h"
#include "MarketTouches.h"
#include "Spoiling.h"
#include "game/model/PlayerRecord.h"
#include "game/util/Language.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <set>

namespace game::testing {
namespace {

using damage::Spoil;
using Contents = sim::SimStorage::Contents;

// The player's place: the third round of the coral reef, whose fish and pictures are below.
constexpr int LEVEL = 57;
const std::string LOCATION_PICTURE = "coral_le.png";
const std::string FISH_ATLAS = "angel_fi";

/// The save of a player some hours in, made by the game itself.
const Contents& midGameSave() {
    static const Contents contents = [] {
        GameDriver run;
        run.start();
        run.restartWith([&](Player& player) {
            player.level = player.level_max = LEVEL;
            player.level_count = 3;
            player.gold_balance = 2.5e6;
            player.gold_total = 9.1e6;
            player.pearl_balance = 120;
            player.mana_balance = 15;
            const std::pair<const char*, int> deckhands[] = {
                {"pip_he", 30}, {"cook_he", 25}, {"bosun_he", 20}, {"navigator_he", 10}};
            for (const auto& [id, level] : deckhands) {
                player.data["Hero"][id] =
                    GameObject({{"id", id}, {"level", level}, {"upgrade_count", 2}});
            }
            const std::pair<const char*, int> skills[] = {{"0_sk", 40}, {"1_sk", 3}, {"2_sk", 1}};
            for (const auto& [id, level] : skills) {
                player.data["Skill"][id] = GameObject({{"id", id}, {"level", level}});
            }
            player.data["Power"]["1_po"] =
                GameObject({{"id", "1_po"}, {"level", 2}, {"created_at", 1}});
        });
        run.quit();
        return run.storage.contents;
    }();
    return contents;
}

PlayerRecord recordIn(const Contents& contents) {
    const auto item = contents.items.find(TW::PLAYER_NS);
    if (item == contents.items.end()) {
        throw std::runtime_error("no record was saved");
    }
    auto record = PlayerRecord::decode(item->second);
    if (!record) {
        throw std::runtime_error("the saved record cannot be read");
    }
    return *std::move(record);
}

/// What the player had and must still have: every item at its level or above, and every balance
/// and level no lower.
void expectKept(const PlayerRecord& before, const PlayerRecord& after) {
    EXPECT_GE(after.gold_balance, before.gold_balance);
    EXPECT_GE(after.pearl_balance, before.pearl_balance);
    EXPECT_GE(after.mana_balance, before.mana_balance);
    EXPECT_GE(after.level, before.level);
    EXPECT_GE(after.level_max, before.level_max);
    const Map had = before.data.toMap();
    const Map has = after.data.toMap();
    for (const auto& [group, items] : had) {
        for (const auto& [id, item] : items.entries()) {
            const Value& kept = has.get(group)[id];
            EXPECT_TRUE(kept.map() != nullptr) << group << " " << id << " is lost";
            EXPECT_GE(kept["level"].toNumberOrZero(), item["level"].toNumberOrZero())
                << group << " " << id;
        }
    }
}

enum class Kind { Catalogue, Language, Font, Preloader, Sound, Music, Texture, Other };

Kind kindOf(const std::string& path) {
    if (path == "data/game_data.xml") {
        return Kind::Catalogue;
    }
    if (path.starts_with("data/i18n_")) {
        return Kind::Language;
    }
    if (path.starts_with("fonts/")) {
        return Kind::Font;
    }
    if (path.starts_with("preloader/")) {
        return Kind::Preloader;
    }
    if (path.starts_with("audio/")) {
        return path.ends_with(".ogg") ? Kind::Music : Kind::Sound;
    }
    if (path.starts_with("textures/")) {
        return Kind::Texture;
    }
    return Kind::Other;
}

/// The language code of a table, "de" of "data/i18n_de.json".
std::string languageOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    return name.substr(std::string("i18n_").size());
}

/// The files tried by default: all that the game cannot do without or has one of, and a sample of
/// the pictures and sounds.
bool sampled(const std::string& path) {
    switch (kindOf(path)) {
    case Kind::Catalogue:
    case Kind::Language:
    case Kind::Preloader:
    case Kind::Music:
        return true;
    case Kind::Font:
        return path.starts_with("fonts/1x/") || path.starts_with("fonts/2x/Ubuntu.");
    case Kind::Sound:
        return path == "audio/swoosh1.wav";
    case Kind::Texture: {
        const std::string name = std::filesystem::path(path).filename().string();
        return name.starts_with("textures-0.") ||
               (path.starts_with("textures/1x/") &&
                (name == LOCATION_PICTURE || name.starts_with(FISH_ATLAS + ".")));
    }
    case Kind::Other:
        return false;
    }
    return false;
}

struct Case {
    std::string path;
    Spoil spoil;
};

std::string describe(const Case& tried) {
    return tried.path + " " + damage::nameOf(tried.spoil);
}

/// Every way for each file; by default each sampled file missing and spoilt, the ways taking
/// turns, except the catalogue, which is tried in every way.
std::vector<Case> casesOf(Kind kind) {
    std::vector<Case> cases;
    int turn = 0;
    for (const std::string& path : damage::shippedFiles()) {
        if (kindOf(path) != kind || !(damage::everything() || sampled(path))) {
            continue;
        }
        std::vector<Spoil> ways{Spoil::Empty, Spoil::Half, Spoil::Garbage};
        if (damage::canCut(path)) {
            ways.insert(ways.end(), {Spoil::Cut, Spoil::Tail});
        }
        cases.push_back({path, Spoil::Missing});
        if (damage::everything() || kind == Kind::Catalogue) {
            for (const Spoil way : ways) {
                cases.push_back({path, way});
            }
        } else {
            cases.push_back({path, ways[turn++ % ways.size()]});
        }
    }
    return cases;
}

/// What a run came to.
struct Outcome {
    /// Why the game stopped, or empty when it played.
    std::string stopped;
    Contents saved;
    /// The game's texts for the keys asked for, while it ran.
    std::map<std::string, std::string> texts;
    std::multiset<std::string> sounds;
};

/// Starts the game on a phone whose folder has the one file spoilt, with the mid-game save in its
/// storage, and plays a little: taps, the market, a trip away and back, and the end.
Outcome play(const Case& tried, const std::string& language, const std::vector<std::string>& keys) {
    const bool large = tried.path.find("/2x/") != std::string::npos;
    GameDriver run(sim::Device{.screen = large ? platform::PixelSize{1080, 1920}
                                               : platform::PixelSize{480, 800}});
    run.storage.contents = midGameSave();
    if (!language.empty()) {
        PlayerRecord record = recordIn(run.storage.contents);
        record.settings["lang"] = language;
        run.storage.contents.items[TW::PLAYER_NS] = record.encode();
    }
    const auto bytes = damage::spoiled(tried.path, damage::shippedBytes(tried.path), tried.spoil);
    if (bytes) {
        run.files.set(tried.path, *bytes);
        const Kind kind = kindOf(tried.path);
        if (kind == Kind::Sound || kind == Kind::Music) {
            // A real device refuses what it cannot decode.
            run.audio.undecodable.insert(tried.path);
        }
    } else {
        run.files.remove(tried.path);
    }

    Outcome outcome;
    try {
        run.start();
        run.draw();
        for (int tap = 0; tap < 8; ++tap) {
            run.tapTarget();
        }
        run.advance(3);
        MarketTouches(run).open("Hero");
        run.draw();
        for (const std::string& key : keys) {
            outcome.texts[key] = Language::resolve(key);
        }
        run.deactivate();
        run.advance(1);
        run.activate();
        run.advance(1);
        run.draw();
        run.quit();
    } catch (const std::exception& error) {
        outcome.stopped = error.what();
        if (outcome.stopped.empty()) {
            outcome.stopped = "(an exception without a message)";
        }
    }
    for (const auto& channel : run.audio.played) {
        outcome.sounds.insert(channel->path);
    }
    outcome.saved = run.storage.contents;
    return outcome;
}

nlohmann::ordered_json tableOf(const std::string& language) {
    return nlohmann::ordered_json::parse(damage::shippedBytes("data/i18n_" + language + ".json"));
}

std::string lastKeyOf(const std::string& language) {
    const auto table = tableOf(language);
    std::string last;
    for (const auto& [key, entry] : table.items()) {
        last = key;
    }
    return last;
}

/// Runs every case of the kind, and checks what each came to.
void tryEach(Kind kind) {
    const PlayerRecord before = recordIn(midGameSave());
    const std::vector<Case> cases = casesOf(kind);
    ASSERT_FALSE(cases.empty());
    const auto started = std::chrono::steady_clock::now();
    for (const Case& tried : cases) {
        SCOPED_TRACE(describe(tried));
        const std::string language =
            kind == Kind::Language ? languageOf(tried.path) : std::string();
        // A key near the start of every table, and the last of this one, which a cut takes away.
        const std::string first = "fightBoss";
        const std::string last = language.empty() ? "" : lastKeyOf(language);
        const Outcome outcome = play(tried, language, {first, last});

        if (kind == Kind::Catalogue) {
            // The game cannot play without all of it: it stops and says so, or plays on without
            // saving. Either way the save stays as it was.
            if (!outcome.stopped.empty()) {
                EXPECT_NE(outcome.stopped.find("game_data.xml"), std::string::npos)
                    << "stopped: \"" << outcome.stopped << "\"";
                EXPECT_EQ(outcome.stopped.find('\n'), std::string::npos) << outcome.stopped;
            }
            EXPECT_TRUE(outcome.saved == midGameSave()) << "the storage was written";
            continue;
        }
        // Everything else is one asset, and the game starts without it.
        EXPECT_EQ(outcome.stopped, "");
        if (!outcome.stopped.empty()) {
            continue;
        }
        expectKept(before, recordIn(outcome.saved));

        if (kind == Kind::Language) {
            // A text that the table does not have, or every text when the table cannot be read,
            // shows in English, and without that as its key.
            const bool whole = tried.spoil != Spoil::Cut && tried.spoil != Spoil::Tail;
            const std::string key = whole ? first : last;
            const std::string english = tableOf("en")[key]["message"].get<std::string>();
            EXPECT_EQ(outcome.texts.at(key), language == "en" ? key : english);
        }
        if (kind == Kind::Sound || kind == Kind::Music) {
            EXPECT_EQ(outcome.sounds.count(tried.path), 0U) << "it was played";
        }
        if (kind == Kind::Sound) {
            // The other sounds still play.
            EXPECT_GT(outcome.sounds.size(), 0U);
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("%zu cases in %.1f s\n", cases.size(), took.count());
}

TEST(Damage, CatalogueStopsTheGameAndLeavesTheSave) {
    tryEach(Kind::Catalogue);
}

TEST(Damage, LanguageTableGivesWayToEnglish) {
    tryEach(Kind::Language);
}

TEST(Damage, FontLeavesItsTextsOut) {
    tryEach(Kind::Font);
}

TEST(Damage, PreloaderPictureIsLeftOut) {
    tryEach(Kind::Preloader);
}

TEST(Damage, SoundIsSilence) {
    tryEach(Kind::Sound);
}

TEST(Damage, MusicIsSilence) {
    tryEach(Kind::Music);
}

TEST(Damage, PictureIsLeftOut) {
    tryEach(Kind::Texture);
}

TEST(Damage, OtherFilesAreNotNeeded) {
    if (!damage::everything()) {
        GTEST_SKIP() << "tried with TIDEWELL_DAMAGE_ALL=1";
    }
    tryEach(Kind::Other);
}

} // namespace
} // namespace game::testing

#ifdef __SANITIZE_ADDRESS__
/// The leak check at exit can trip over a thread's dynamic TLS block in this toolchain's
/// sanitizer runtime, and crash after every case has passed; the long run counts what stays alive.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
