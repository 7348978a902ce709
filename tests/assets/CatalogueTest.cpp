// Walks the shipped catalogue and the baked application folder: every texture (at both scales),
// sound, text, id and multiplier name that an entry or the game itself names must be there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Names = std::set<std::string>;

const std::vector<std::string> SCALES{"1x", "2x"};

/// What the application folder holds, as far as the catalogue is concerned.
struct Shipped {
    // load fills one set for each of SCALES, and Audit::texture relies on that: it looks the scale
    // up with at(), which throws if the scale is absent.
    std::map<std::string, Names> textures; // by scale
    Names sounds;                          // file names under audio/
    pugi::xml_document catalogue;
    json english;

    Shipped() = default;
    // pugi::xml_document cannot be copied, so the compiler gives no copy constructor for this
    // struct. reset() makes a deep copy of the tree, which lets a test change its own copy while
    // the original stays whole.
    Shipped(const Shipped& other)
        : textures(other.textures), sounds(other.sounds), english(other.english) {
        catalogue.reset(other.catalogue);
    }
};

// Gathers the names that a folder's pictures can be asked for by. An atlas XML gives the name of
// each texture in it, and a PNG without an XML beside it gives its own file name without the
// extension. A folder that does not exist gives an empty set, so its textures show up as problems
// of the audit and not as an exception.
Names textureNames(const fs::path& folder) {
    Names names;
    if (!fs::is_directory(folder))
        return names;
    for (const auto& file : fs::directory_iterator(folder)) {
        const fs::path& path = file.path();
        if (path.extension() == ".xml") {
            pugi::xml_document atlas;
            if (!atlas.load_file(path.c_str()))
                throw std::runtime_error("cannot read " + path.string());
            for (const pugi::xml_node texture : atlas.document_element().children("texture"))
                names.insert(texture.attribute("name").value());
        } else if (path.extension() == ".png" &&
                   !fs::exists(fs::path(path).replace_extension(".xml"))) {
            names.insert(path.stem().string()); // a picture of its own
        }
    }
    return names;
}

Shipped load(const fs::path& app) {
    Shipped shipped;
    for (const std::string& scale : SCALES) {
        Names& names = shipped.textures[scale];
        names = textureNames(app / "textures" / scale);
        // Textures of the preloader count as shipped too. A name found in both folders stays in
        // the set once.
        names.merge(textureNames(app / "preloader" / scale));
    }
    if (fs::is_directory(app / "audio"))
        for (const auto& file : fs::directory_iterator(app / "audio"))
            shipped.sounds.insert(file.path().filename().string());
    const fs::path catalogue = app / "data" / "game_data.xml";
    if (!shipped.catalogue.load_file(catalogue.c_str()))
        throw std::runtime_error("cannot read " + catalogue.string());
    // If the file cannot be opened, the stream gives no text and the parser throws, so a missing
    // translation stops the load just as a missing catalogue does.
    shipped.english = json::parse(std::ifstream(app / "data" / "i18n_en.json"));
    return shipped;
}

/// Splits a list at blanks, or at bars where its items hold blanks.
std::vector<std::string> split(const std::string& list) {
    // One bar anywhere switches the whole list to bars, so "Tap Damage|RPS" gives "Tap Damage" and
    // "RPS". A list with a single item that holds a blank would still be cut at the blank.
    const char separator = list.find('|') == std::string::npos ? ' ' : '|';
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t end; (end = list.find(separator, start)) != std::string::npos; start = end + 1)
        items.push_back(list.substr(start, end - start));
    // The last item has no separator after it, so the loop leaves it over. Two separators in a
    // row, or one at the end, would add an empty item, which is why the joined literals below hold
    // exactly one between items.
    items.push_back(list.substr(start));
    return items;
}

// What the game asks of the folder by name, outside the catalogue.
const std::vector<std::string> FIXED_TEXTURES =
    split("achievements-icon alert-paper anchor black btn-0000 btn-0001 btn-0002 btn-small-0000 "
          "btn-small-0001 btn-small-0002 button-2_2 button-2_75 button_normal circle-back clear "
          "clock close-x cloud container-bg dollars-small gauge gauge-bg gauge2 gauge2-bg glow "
          "gold gold_small gold_star hero icon logo mana-solo mana-solo-with-border miny_fish "
          "music notification paper pearl pearl-solo ripple0000 settings-icon sfx sticker "
          "swipes/1_0000 swipes/2_0000 swipes/3_0000 swipes/4_0000 treasure_chest white-block "
          "white_star world");
constexpr int METER_FRAMES = 100; // "circle-meter0000" to "circle-meter0099"

// Compared with whole file names, so the extension belongs to the name here, while the textures
// above go without one.
const std::vector<std::string> SOUNDS =
    split("swoosh1.wav swoosh2.wav swoosh3.wav swoosh4.wav swoosh5.wav swoosh6.wav click.wav "
          "sparkle.wav caught_fish1.wav caught_fish2.wav caught_fish3.wav caught_boss1.wav "
          "caught_boss2.wav sword_ching.wav eery.wav success_sfx1.wav success_sfx2.wav "
          "coin_beep.wav skill_click.wav skill_splash_big1.wav skill_wild_clone.wav "
          "red_salamander.ogg");

// Keys of the English text file. Many hold blanks, so this list needs bars, also at the end of
// each literal, or two keys would run together.
const std::vector<std::string> FIXED_KEYS =
    split("Alert_BOSS|Alert_FINAL|Alert_MEDIUM|Alert_SMALL|Alert_LITTLE|Alert_TINY|Alert_GOT AWAY|"
          "Alert_OUT OF TIME|Alert_NEW POWER|RARE|FISH|UNLOCKED|Alert_dont_have|"
          "Alert_salvage_reward|Alert_Salvage|Alert_previous_pearls|Alert_received_pearls|"
          "Alert_not_enough_pearls|Alert_click_prestige|Alert_mana_prestige|Alert_deckhands_fished|"
          "Alert_rating_thanks|Alert_gold_boost|Alert_loading_ad|Alert_no_ads|Alert_ad_failure|"
          "Alert_ad_quota|Alert_ad_rejected|Alert_ad_bonus|Alert_loading_wait|Alert_Cloud_Restore|"
          "Alert_Error_account|Alert_Corrupt|Not enough Gold.|Not enough Pearls.|Not enough Mana.|"
          "HudTop_level|HudTop_meter|fightBoss|leaveFight|Current RPS|Tap Damage|Hero RPS|RPS|DMG|"
          "Lv|Lv.|RPS (Reels Per Second)|All Damage (via Powers)|Buy Next Power|All Powers Aquired|"
          "Level Up|Maxed Out|powerDesc|PowerDetailNextLevel|pearlAmount|Donate|Use Perk|Watch Ad|"
          "PRESTIGE_UC|UnlockLvLEVEL|salvageFor|Sticker_NEW|Sticker_MOST_POPULAR|"
          "Sticker_BEST_VALUE|Settings|Music|Sound|Alerts|Cloud Backup|Language|News|Version|"
          "Deckhand Multipliers|Power Multipliers|sumOfDeckhands|allDamageFromPower-nice-name|"
          "You will keep|Pearls|Mana|Powers|Achievements");
// Each of these is in FIXED_KEYS as well, which covers their presence. This list adds the demand
// that their entry has "upperCase" set to "1".
const std::vector<std::string> UPPER_CASE_KEYS =
    split("Alert_BOSS|Alert_FINAL|Alert_MEDIUM|Alert_SMALL|Alert_LITTLE|Alert_TINY|Alert_GOT AWAY|"
          "Alert_OUT OF TIME|Alert_NEW POWER|RARE|FISH");

// Every multiplier that the game reads; "cooldown" and "duration" stand for one per skill.
const std::vector<std::string> MULTIPLIERS =
    split("tapDamage tapDPS allDamage allDamageFromPower allDamageFromPowerMult criticalChance "
          "criticalDamage bossDamage bossTime bossHealth bossGold goldAmount goldAmount10x "
          "goldAmountCollection deckhandGold fishGold rareGold rareChance fishPerStage upgradeCost "
          "bonusMana heroDamage cooldown duration");
// A skill may boost these for a while although upgradeTranslation need not list them. Upgrades and
// powers get no such exception.
const Names TEMPORARY_ONLY{"heroSpeed", "goldTap"};

// The ending that the ids of each group must have. Achievement is left out because its ending is
// read from the entries themselves and then compared with all of these, so a new suffix here must
// differ from that one as well.
const std::map<std::string, std::string> SUFFIXES{
    {"Langs", "_la"}, {"LangFormat", "_lf"}, {"Fish", "_fi"},  {"Rare", "_ra"},
    {"Boss", "_bo"},  {"Level", "_le"},      {"Hero", "_he"},  {"Skill", "_sk"},
    {"Power", "_po"}, {"Special", "_sp"},    {"Avatar", "_av"}};
// Position matters here: the first group of the catalogue must be Langs, the second LangFormat and
// so on. The number is how many distinct ids the group must have, and 0 leaves the size open.
const std::vector<std::pair<std::string, int>> LEADING_GROUPS{
    {"Langs", 18}, {"LangFormat", 12}, {"Fish", 16}, {"Rare", 1}, {"Boss", 6}, {"Level", 0}};
const std::vector<std::string> LANGUAGES =
    split("de en es hi it jp ko nl pl pt ru sv th tl tr vi zh_cn zh_hk");
// Ids without a group: it is enough that some group holds the id.
const std::vector<std::string> FIXED_IDS =
    split("admiral_ra miny_fi shipwreck_le 0_sk 3_sk 6_sk 7_sk 0_po 25_po skill_sp rain_sp ad_sp "
          "pearl1_sp pearl2_sp pearl3_sp pearl4_sp pearl5_sp male_av");
constexpr int UPGRADES = 7;
constexpr int LAST_LEVEL = 500;

// The size is compared first because the subtraction is unsigned and would wrap round for a text
// shorter than the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// True if the whole text, apart from blanks around it, is a number to strtod, and also if it is
// empty or blank. "12", " 7 " and "1e3" read as numbers, while "12_po" does not, since "_po" is
// left over.
bool readsAsNumber(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos)
        return true;
    const char* start = text.c_str() + first;
    char* end = nullptr;
    std::strtod(start, &end);
    return end != start && std::string(end).find_first_not_of(" \t\n\r") == std::string::npos;
}

/// The checks, each adding a line for what it finds wrong.
class Audit {
public:
    // Builds the index that the checks look ids up in. An id used twice in a group keeps just its
    // last entry here, and a group without entries gets no place at all. The stored nodes are
    // handles into the document of shipped, which must therefore outlive the audit and stay
    // unchanged during it.
    explicit Audit(const Shipped& shipped) : shipped(shipped) {
        for (const pugi::xml_node group : shipped.catalogue.document_element().children())
            for (const pugi::xml_node entry : group.children())
                groups[group.name()][entry.attribute("id").value()] = entry;
    }

    // The checks pass nothing to each other, so their order decides just the order of the report.
    // Problems pile up in the member, so a second call on the same object would report everything
    // twice.
    std::vector<std::string> run() {
        checkLayout();
        checkMultipliers();
        checkTargets();
        checkLocations();
        checkDeckhands();
        checkSkillsAndPowers();
        checkAchievements();
        checkPictures();
        checkTexts();
        for (const std::string& name : FIXED_TEXTURES)
            texture(name, "the game");
        for (int frame = 0; frame < METER_FRAMES; ++frame)
            texture(frameName("circle-meter", frame), "the skill meter");
        for (const std::string& sound : SOUNDS)
            if (!shipped.sounds.contains(sound))
                problem("no sound audio/" + sound);
        return problems;
    }

private:
    const Shipped& shipped;
    std::map<std::string, std::map<std::string, pugi::xml_node>> groups;
    std::vector<std::string> problems;

    void problem(const std::string& text) { problems.push_back(text); }

    // Pads the number to four digits: "circle-meter" and 7 give "circle-meter0007". Longer numbers
    // stay whole, and the size test keeps the unsigned subtraction from wrapping for them.
    static std::string frameName(const std::string& prefix, int frame) {
        const std::string number = std::to_string(frame);
        return prefix + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number;
    }

    // Names an entry by group and id, as in "Boss crab_bo". It takes the group from the parent
    // node, so it fits direct children of a group and not nodes deeper down. The breakage cases
    // below match this form.
    static std::string label(pugi::xml_node entry) {
        return std::string(entry.parent().name()) + " " + entry.attribute("id").value();
    }

    bool has(const std::string& group, const std::string& id) const {
        const auto found = groups.find(group);
        return found != groups.end() && found->second.contains(id);
    }

    // An unknown group gives a shared empty map, so callers can loop over the result without
    // asking first. Looking an id up with at() still needs has() before it.
    const std::map<std::string, pugi::xml_node>& group(const std::string& name) const {
        static const std::map<std::string, pugi::xml_node> none;
        const auto found = groups.find(name);
        return found == groups.end() ? none : found->second;
    }

    // Asks for the name at both scales, so one name can add two lines. The user goes into the
    // message to show who needs the texture.
    void texture(const std::string& name, const std::string& user) {
        for (const std::string& scale : SCALES)
            if (!shipped.textures.at(scale).contains(name))
                problem(scale + ": no texture " + name + " (" + user + ")");
    }

    // A key counts as present when its entry is an object whose "message" is a string with
    // something in it. The tests run from left to right, and each one makes the next safe to
    // evaluate.
    void key(const std::string& name, const std::string& user) {
        const auto found = shipped.english.find(name);
        if (found == shipped.english.end() || !found->is_object() || !found->contains("message") ||
            !(*found)["message"].is_string() || (*found)["message"].get<std::string>().empty())
            problem("no English text \"" + name + "\" (" + user + ")");
    }

    // An absent attribute reads as an empty string, so leaving out a required reference is
    // reported like a wrong one. For an optional attribute the caller must test that it exists
    // first.
    void reference(pugi::xml_node entry, const char* attribute, const std::string& group) {
        const std::string id = entry.attribute(attribute).value();
        if (!has(group, id))
            problem(label(entry) + ": " + attribute + " \"" + id + "\" is no " + group + " entry");
    }

    // Gives null where the text is no JSON, which includes an absent attribute, since that reads
    // as an empty string. Callers must test the type before they use the result, and so usually
    // add a second problem of their own to the one reported here.
    json parsed(pugi::xml_node entry, const char* attribute, const std::string& user = "") {
        try {
            return json::parse(entry.attribute(attribute).value());
        } catch (const json::exception&) {
            problem((user.empty() ? label(entry) : user) + ": " + attribute + " is not JSON");
            return nullptr;
        }
    }

    void checkLayout() {
        std::vector<std::string> order;
        for (const pugi::xml_node group : shipped.catalogue.document_element().children())
            order.push_back(group.name());
        for (std::size_t i = 0; i < LEADING_GROUPS.size(); ++i) {
            const auto& [name, count] = LEADING_GROUPS[i];
            // Testing the length first lets a catalogue with too few groups be reported instead of
            // read past its end.
            if (i >= order.size() || order[i] != name)
                problem("the catalogue's group " + std::to_string(i + 1) + " is not " + name);
            // Counts distinct ids, since it counts the index: 18 languages of which two share an
            // id come out as 17.
            if (count && int(std::distance(group(name).begin(), group(name).end())) != count)
                problem(name + " has not " + std::to_string(count) + " entries");
        }
        // LANGUAGES has 18 codes and LEADING_GROUPS asks for 18 entries in Langs, so together they
        // rule out a language beyond the list. Adding one means changing both.
        for (const std::string& code : LANGUAGES)
            if (!has("Langs", code + "_la"))
                problem("no language " + code + "_la");
        for (const std::string& id : FIXED_IDS)
            if (std::none_of(groups.begin(), groups.end(),
                             [&](const auto& entry) { return entry.second.contains(id); }))
                problem("no entry " + id);

        std::string achievementSuffix;
        // Walks the document and not the index, because the index has already folded entries with
        // the same id into one.
        for (const pugi::xml_node group : shipped.catalogue.document_element().children()) {
            const std::string name = group.name();
            Names seen;
            for (const pugi::xml_node entry : group.children()) {
                const std::string id = entry.attribute("id").value();
                if (id.empty() || readsAsNumber(id))
                    problem(name + ": an entry has the id \"" + id + "\"");
                // seen starts afresh for each group, so two groups may use the same id.
                if (!seen.insert(id).second)
                    problem(label(entry) + ": the id is used twice");
                if (SUFFIXES.contains(name) && !endsWith(id, SUFFIXES.at(name)))
                    problem(label(entry) + ": the id does not end in " + SUFFIXES.at(name));
                if (name == "Achievement") {
                    // The first achievement sets the ending for the rest: "days_ac" makes it
                    // "_ac", and a later "days_ad" is reported. An id of three characters or fewer
                    // is compared whole.
                    const std::string suffix = id.size() > 3 ? id.substr(id.size() - 3) : id;
                    if (achievementSuffix.empty())
                        achievementSuffix = suffix;
                    if (suffix != achievementSuffix || suffix[0] != '_')
                        problem(label(entry) + ": the id does not end in " + achievementSuffix);
                }
                for (const pugi::xml_attribute attribute : entry.attributes()) {
                    const std::string value = attribute.value();
                    // A value that opens with a brace or a bracket is taken for JSON and must
                    // parse. "format" is exempt because there a brace can open a word to
                    // translate, as checkTexts reads it.
                    if (std::string(attribute.name()) != "format" && !value.empty() &&
                        (value[0] == '{' || value[0] == '['))
                        parsed(entry, attribute.name());
                }
            }
        }
        // Runs after the walk, when the achievements' ending is known. With "_he", for example, it
        // would clash with Hero.
        for (const auto& [name, suffix] : SUFFIXES)
            if (achievementSuffix == suffix)
                problem("the achievements share the suffix " + suffix + " with " + name);
    }

    bool multiplier(const std::string& name) const { return has("upgradeTranslation", name); }

    void checkMultipliers() {
        for (const std::string& name : MULTIPLIERS)
            if (!multiplier(name))
                problem("upgradeTranslation has no multiplier " + name);
        // Becomes true at the first power multiplier and stays so. In the order plain, power,
        // plain, the third entry is reported.
        bool powers = false;
        const pugi::xml_node table =
            shipped.catalogue.document_element().child("upgradeTranslation");
        // Goes through the table in document order; the index is sorted by id and could not show
        // which entry comes later.
        for (const pugi::xml_node entry : table.children()) {
            const bool power = std::string(entry.attribute("type").value()) == "power";
            if (powers && !power)
                problem(label(entry) + ": comes after the power multipliers");
            powers = powers || power;
            // value() gives an empty string for an absent attribute, so the first character can be
            // read either way.
            if (!*entry.attribute("nice_name").value())
                problem(label(entry) + ": no nice_name");
        }
    }

    void checkTargets() {
        for (const char* name : {"Fish", "Rare", "Boss"})
            for (const auto& [id, entry] : group(name)) {
                texture(id + "/swimming_0000", label(entry));
                texture(id + "/scared_0000", label(entry));
                key(id, label(entry));
            }
    }

    void checkLocations() {
        // The level at which the next location must start. A location from 0 to 65 makes it 66, so
        // one that starts at 67 leaves a gap and one that starts at 65 overlaps, and both are
        // reported.
        double next = 0;
        const pugi::xml_node levels = shipped.catalogue.document_element().child("Level");
        if (std::string(levels.first_child().attribute("id").value()) != "shipwreck_le")
            problem("the first location is not shipwreck_le");
        for (const pugi::xml_node entry : levels.children()) {
            const std::string name = label(entry);
            // The fallback of -1 can't equal the first expected level, 0, so a first location
            // without "from" is reported instead of passing as 0.
            if (entry.attribute("from").as_double(-1) != next)
                problem(name + ": does not start at level " + std::to_string(int(next)));
            next = entry.attribute("to").as_double() + 1;
            reference(entry, "boss_id", "Boss");
            reference(entry, "mini_boss_id", "Boss");
            const json fish = parsed(entry, "fish_ids");
            if (!fish.is_object() || fish.empty())
                problem(name + ": no fish_ids");
            // The keys must count up from "0" without a gap. With keys "0" and "2" the size is 2,
            // so "0" and "1" are looked up and "1" is reported.
            for (std::size_t i = 0; fish.is_object() && i < fish.size(); ++i) {
                const auto found = fish.find(std::to_string(i));
                if (found == fish.end() || !found->is_string() ||
                    !has("Fish", found->get<std::string>()))
                    problem(name + ": fish_ids " + std::to_string(i) + " is no Fish entry");
            }
            std::string art = entry.attribute("id").value();
            // A location may borrow the art of another one. Just one step is allowed, so a lender
            // that borrows too is reported, and so is a location that names itself.
            if (entry.attribute("asset_override")) {
                reference(entry, "asset_override", "Level");
                art = entry.attribute("asset_override").value();
                if (has("Level", art) && group("Level").at(art).attribute("asset_override"))
                    problem(name + ": asset_override names a location that borrows in turn");
                // The lender has its textures and its text checked when the loop reaches it, so
                // the borrower needs no further test.
                continue;
            }
            texture(art, name);
            for (const char* row : {"1", "2"})
                texture(std::string("pier") + row + "_" + art, name);
            key(art, name);
        }
        // next is one past the last level covered: an end at 500 gives 501 and passes, an end at
        // 499 gives 500 and is reported.
        if (next <= LAST_LEVEL)
            problem("the locations end before level " + std::to_string(LAST_LEVEL));
    }

    void checkDeckhands() {
        Names numbers;
        for (const auto& [id, entry] : group("Hero")) {
            const std::string name = label(entry);
            const int number = entry.attribute("number").as_int();
            // An absent or unreadable number reads as 0 and fails the first test. insert() tells
            // whether the number is new, so of two deckhands with the same number the second one
            // is reported.
            if (number < 1 || !numbers.insert(std::to_string(number)).second)
                problem(name + ": no number of its own");
            // empty() asks whether the attribute is absent, not whether its value is blank. Both
            // sides are equal when both attributes are there or neither is.
            if (entry.attribute("left").empty() == entry.attribute("right").empty())
                problem(name + ": stands neither left nor right, or both");
            // The override swaps the two figure pictures. Badges, upgrades and texts still go by
            // the deckhand's own id.
            std::string art = id;
            if (entry.attribute("override_id")) {
                reference(entry, "override_id", "Hero");
                art = entry.attribute("override_id").value();
            }
            texture(art + "/waiting_0000", name);
            texture(art + "/pulling_0000", name);
            // From number 7 on, deckhands share one set of badges, "ancient_he_1" to
            // "ancient_he_7". Losing one of these pictures is therefore reported for each such
            // deckhand.
            const std::string badges = number >= 7 ? "ancient_he" : id;
            for (int badge = 1; badge <= UPGRADES; ++badge)
                texture(badges + "_" + std::to_string(badge), name);
            const json upgrades = parsed(entry, "upgrades");
            if (!upgrades.is_array() || upgrades.size() != UPGRADES)
                problem(name + ": has not " + std::to_string(UPGRADES) + " upgrades");
            // Falls back to an empty array, so that upgrades of another type, already reported
            // above, are not walked as if they were a list.
            for (const json& upgrade : upgrades.is_array() ? upgrades : json::array()) {
                const std::string type = upgrade.value("type", "");
                if (!multiplier(type))
                    problem(name + ": an upgrade raises the unknown multiplier \"" + type + "\"");
                // An upgrade without "value" reads as 0 and is caught here too.
                if (upgrade.value("value", 0.0) == 0)
                    problem(name + ": an upgrade has no value");
                key(upgrade.value("name", ""), name + "'s upgrade");
            }
        }
    }

    void checkSkillsAndPowers() {
        for (const auto& [id, entry] : group("Skill"))
            if (entry.attribute("temp_multiplier")) {
                const std::string type = entry.attribute("type").value();
                // Reached just for skills that have a temp_multiplier; the other skills may carry
                // any type.
                if (!multiplier(type) && !TEMPORARY_ONLY.contains(type))
                    problem(label(entry) + ": boosts the unknown multiplier \"" + type + "\"");
            }
        for (const auto& [id, entry] : group("Power")) {
            // Exempt from the rules for multipliers, so it may go without a type. FIXED_IDS still
            // demands that it exists.
            if (id == "0_po")
                continue;
            const std::string name = label(entry);
            const std::string type = entry.attribute("type").value();
            if (!multiplier(type))
                problem(name + ": raises the unknown multiplier \"" + type + "\"");
            if (type == "cooldown" || type == "duration") {
                reference(entry, "skill_id", "Skill");
                // The skill must have the attribute that the power changes: "cooldown" for a
                // cooldown power, "lasts_for" for a duration power.
                const char* needs = type == "cooldown" ? "cooldown" : "lasts_for";
                const std::string skill = entry.attribute("skill_id").value();
                // An unknown skill has been reported by reference() already. Without has() in
                // front, at() would throw for it and end the audit.
                if (has("Skill", skill) && !group("Skill").at(skill).attribute(needs))
                    problem(name + ": its skill has no " + needs);
            }
            const double step = entry.attribute("per_level").as_double();
            const double top = entry.attribute("max_level").as_double();
            // per_level is a percentage, added up over the levels. With -5 a top of 19 leaves a
            // factor of 0.05 and passes, while 20 leaves 0 and is reported. A missing max_level
            // reads as 0, so a lowering power without a limit is reported as well.
            if (step < 0 && (top <= 0 || 1 + step * top / 100 <= 0))
                problem(name + ": lowers " + type + " to zero or below");
        }
        if (has("Power", "25_po") &&
            std::string(group("Power").at("25_po").attribute("type").value()) !=
                "allDamageFromPowerMult")
            problem("Power 25_po does not raise allDamageFromPowerMult");
    }

    void checkAchievements() {
        for (const auto& [id, entry] : group("Achievement")) {
            const std::string name = label(entry);
            // Starts at 0, so the first threshold must be above 0, and each later one above the
            // one before. For 10, 50, 50 the third tier is reported, and a tier without an id
            // reads as 0 and fails too.
            double last = 0;
            int tiers = 0;
            for (const pugi::xml_node tier : entry.children("amount")) {
                ++tiers;
                const double threshold = tier.attribute("id").as_double();
                if (threshold <= last)
                    problem(name + ": its thresholds do not rise");
                last = threshold;
                // Passes the achievement's name along, because label() on a tier would show the
                // tier's parent tag and threshold and not the achievement.
                const json rewards = parsed(tier, "rewards", name);
                if (!rewards.is_object() || rewards.value("pearl", 0.0) <= 0)
                    problem(name + ": a tier pays no pearls");
            }
            if (!tiers)
                problem(name + ": no tiers");
            const std::string what = entry.attribute("calc_what").value();
            // An achievement with "rps" as its calc_special needs no calc_what; the others must
            // name one of the three ways to measure.
            if (std::string(entry.attribute("calc_special").value()) != "rps" && what != "value" &&
                what != "count" && what != "sum")
                problem(name + ": measures nothing");
            // Looks in the index, so a group that stands in the catalogue without entries does not
            // count.
            if (entry.attribute("calc_obj") &&
                !groups.contains(entry.attribute("calc_obj").value()))
                problem(name + ": calc_obj names no group");
        }
    }

    void checkPictures() {
        // Rows, buttons, banners and the achievements popup show an entry's `img`, else its id.
        for (const char* name : {"Hero", "Skill", "Power", "Special", "Achievement", "Avatar"})
            for (const auto& [id, entry] : group(name)) {
                if (id == "0_sk")
                    continue; // shows the player's figure
                const char* img = entry.attribute("img").value();
                // An img that is absent or empty falls back to the id.
                texture(*img ? img : id, label(entry));
            }
        // Avatars are drawn as figures too, so they need these frames besides the picture asked
        // for above.
        for (const auto& [id, entry] : group("Avatar")) {
            for (const char* motion : {"/waiting_0000", "/pulling1_0000", "/pulling2_0000"})
                texture(id + motion, label(entry));
        }
    }

    void checkTexts() {
        for (const char* name : {"Hero", "Skill", "Power", "Special", "Achievement", "Avatar"})
            for (const auto& [id, entry] : group(name)) {
                key(id, label(entry));
                // A power's desc does not ask for a text of its own, except for 0_po. In the other
                // groups the mere presence of the attribute calls for the "-desc" key.
                if (entry.attribute("desc") && (std::string(name) != "Power" || id == "0_po"))
                    key(id + "-desc", label(entry));
                if (entry.attribute("desc2"))
                    key(id + "-desc2", label(entry));
            }
        for (const auto& [id, entry] : group("upgradeTranslation")) {
            key(id, label(entry));
            // A missing key falls back to an empty object, so it is reported here as well as by
            // key(). An entry that is no object skips this test, since value() would throw on it.
            const json& text = shipped.english.value(id, json::object());
            if (text.is_object() &&
                text.value("message", "").find("$AMOUNT$%") == std::string::npos)
                problem("the English text \"" + id + "\" has no $AMOUNT$%");
        }
        for (const std::string& name : FIXED_KEYS)
            key(name, "the game");
        for (const std::string& name : UPPER_CASE_KEYS) {
            const json& text = shipped.english.value(name, json::object());
            if (text.is_object() && text.value("upperCase", "") != "1")
                problem("the English text \"" + name + "\" is not in capitals");
        }
        // A word in braces is translated in turn, in a format as in a text.
        const std::regex word(R"(\{([^}]+)\})");
        // Looks up what stands between the braces, so "{Unlock Upgrade}" asks for the key "Unlock
        // Upgrade". The four words left out need no text. The iterator points into text, which
        // must live until the loop ends; a temporary made for the call does.
        const auto words = [&](const std::string& text, const std::string& user) {
            for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
                 it != std::sregex_iterator(); ++it) {
                const std::string found = (*it)[1];
                if (found != "br" && found != "blue" && found != "orange" && found != "amount")
                    key(found, user);
            }
        };
        for (const auto& [id, entry] : group("LangFormat"))
            words(entry.attribute("format").value(), label(entry));
        // Goes through all English texts, including those that no check asks for by name. Entries
        // without a string message are skipped, as there is nothing to search.
        for (const auto& [name, text] : shipped.english.items())
            if (text.is_object() && text.contains("message") && text["message"].is_string())
                words(text["message"].get<std::string>(), "the English text \"" + name + "\"");
    }
};

// Makes a new Audit for each call, so the index fits the folder as it is now and the list of
// problems starts empty.
std::vector<std::string> audit(const Shipped& shipped) {
    return Audit(shipped).run();
}

// Loads the folder once, at the first call, and shares it between the tests. It is handed out as
// const, so a test that wants to change something must copy it.
const Shipped& app() {
    static const Shipped shipped = load(TIDEWELL_APP_DIR);
    return shipped;
}

TEST(Catalogue, ShipsEverythingThatItAndTheGameName) {
    // Collects the whole list before it fails, so that one run shows all the problems.
    std::vector<std::string> found = audit(app());
    std::string report;
    for (const std::string& line : found)
        report += "\n  " + line;
    EXPECT_TRUE(found.empty()) << found.size() << " problems:" << report;
}

// Gives a null node if the group or the id is not there. Changes to a null node do nothing, so
// such a case would leave the copy whole and fail for want of its message.
pugi::xml_node entry(Shipped& shipped, const char* group, const char* id) {
    return shipped.catalogue.document_element().child(group).find_child_by_attribute("id", id);
}

// Changes an attribute that is already there. It does not add one, as setting a value on an absent
// attribute has no effect.
void setAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    node.attribute(name).set_value(value.c_str());
}

// Each case takes one thing away from the real folder, and the audit must name it.
struct Breakage {
    // Also gives the test its name, with all but letters and digits dropped, so two cases must
    // differ in more than blanks and punctuation.
    const char* what;
    std::function<void(Shipped&)> apply;
    // Part of one expected problem. It must match the wording in Audit, so a changed message there
    // needs a change here.
    const char* reported;
};

class CatalogueAudit : public testing::TestWithParam<Breakage> {};

TEST_P(CatalogueAudit, NamesWhatIsMissing) {
    Shipped broken = app();
    GetParam().apply(broken);
    // Asks for one matching line and lets others stand beside it, because one change can break
    // several rules: without bossTime both the list of multipliers and a power that uses it
    // complain.
    EXPECT_THAT(audit(broken), testing::Contains(testing::HasSubstr(GetParam().reported)));
}

// The cases name real entries of the shipped catalogue. When one of those is renamed or takes
// other values, its case has to follow.
const Breakage BREAKAGES[] = {
    {"a boss's scared picture at 2x",
     [](Shipped& s) { s.textures["2x"].erase("crab_bo/scared_0000"); },
     "2x: no texture crab_bo/scared_0000 (Boss crab_bo)"},
    {"a pier at 1x", [](Shipped& s) { s.textures["1x"].erase("pier2_coral_le"); },
     "1x: no texture pier2_coral_le (Level coral_le)"},
    {"a shared badge", [](Shipped& s) { s.textures["2x"].erase("ancient_he_4"); },
     "2x: no texture ancient_he_4 (Hero otter_he)"},
    {"an achievement's icon", [](Shipped& s) { s.textures["1x"].erase("days_ac"); },
     "1x: no texture days_ac"},
    {"a frame of the skill meter", [](Shipped& s) { s.textures["1x"].erase("circle-meter0099"); },
     "1x: no texture circle-meter0099"},
    {"the logo", [](Shipped& s) { s.textures["2x"].erase("logo"); }, "2x: no texture logo"},
    {"a swoosh", [](Shipped& s) { s.sounds.erase("swoosh4.wav"); }, "no sound audio/swoosh4.wav"},
    {"the music", [](Shipped& s) { s.sounds.erase("red_salamander.ogg"); },
     "no sound audio/red_salamander.ogg"},
    {"a description", [](Shipped& s) { s.english.erase("rain_sp-desc"); },
     "no English text \"rain_sp-desc\" (Special rain_sp)"},
    {"an upgrade's name", [](Shipped& s) { s.english.erase("Tide Crystal"); },
     "no English text \"Tide Crystal\""},
    {"a word of a format", [](Shipped& s) { s.english.erase("Unlock Upgrade"); },
     "no English text \"Unlock Upgrade\" (LangFormat Unlock_Upgrade_NAME_lf)"},
    {"a banner word", [](Shipped& s) { s.english["Alert_TINY"].erase("upperCase"); },
     "\"Alert_TINY\" is not in capitals"},
    {"a location's boss",
     [](Shipped& s) { setAttribute(entry(s, "Level", "coral_le"), "boss_id", "nobody_bo"); },
     "Level coral_le: boss_id \"nobody_bo\" is no Boss entry"},
    {"a location's fish",
     [](Shipped& s) {
         // Two fish with the key "1" left out, so the gap itself is what gets reported.
         setAttribute(entry(s, "Level", "coral_le"), "fish_ids", R"({"0":"angel_fi","2":"x"})");
     },
     "Level coral_le: fish_ids 1 is no Fish entry"},
    {"a power's skill",
     [](Shipped& s) { setAttribute(entry(s, "Power", "1_po"), "skill_id", "9_sk"); },
     "Power 1_po: skill_id \"9_sk\" is no Skill entry"},
    {"an id's suffix", [](Shipped& s) { setAttribute(entry(s, "Fish", "eel_fi"), "id", "eel_fo"); },
     "Fish eel_fo: the id does not end in _fi"},
    {"a multiplier name",
     [](Shipped& s) {
         // The 9 is the length of "tapDamage". The replacement keeps the JSON valid, so the fault
         // lies in the name alone. If the deckhand had no such upgrade, find() would give npos and
         // replace() would throw.
         const pugi::xml_node pip = entry(s, "Hero", "pip_he");
         std::string upgrades = pip.attribute("upgrades").value();
         upgrades.replace(upgrades.find("tapDamage"), 9, "tapDamages");
         setAttribute(pip, "upgrades", upgrades);
     },
     "Hero pip_he: an upgrade raises the unknown multiplier \"tapDamages\""},
    {"a multiplier of the table",
     [](Shipped& s) {
         // Takes the entry out of the document before the audit builds its index, so the power
         // that raises it no longer finds it.
         pugi::xml_node table = s.catalogue.document_element().child("upgradeTranslation");
         table.remove_child(table.find_child_by_attribute("id", "bossTime"));
     },
     "Power 18_po: raises the unknown multiplier \"bossTime\""},
    {"a limit on a lowering power",
     [](Shipped& s) { entry(s, "Power", "19_po").remove_attribute("max_level"); },
     "Power 19_po: lowers bossHealth to zero or below"},
    {"a stretch of levels",
     [](Shipped& s) { setAttribute(entry(s, "Level", "glacier3_le"), "from", "67"); },
     "Level glacier3_le: does not start at level 66"},
};

INSTANTIATE_TEST_SUITE_P(Breakages, CatalogueAudit, testing::ValuesIn(BREAKAGES),
                         [](const testing::TestParamInfo<Breakage>& info) {
                             // GoogleTest does not allow blanks or punctuation in these names, so
                             // "a pier at 1x" becomes "apierat1x". The cast is needed because
                             // isalnum is undefined for negative values, which a plain char can
                             // have.
                             std::string name;
                             for (const char c : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
