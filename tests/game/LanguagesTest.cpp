#include "GameDriver.h"
#include "LongRun.h"
#include "MarketTouches.h"
#include "base/Base64.h"
#include "base/Unicode.h"
#include "engine/text/TextField.h"
#include "game/Root.h"
#include "game/display/MarketItemHeroDetail.h"
#include "game/display/MarketItemPowerDetail.h"
#include "game/display/PrestigeDetail.h"
#include "game/display/RateBoxAlertPaper.h"
#include "game/display/hud/HudAchievements.h"
#include "game/display/hud/HudSettings.h"
#include "game/display/hud/HudSkill.h"
#include "game/display/hud/HudStats.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Level.h"
#include "game/model/PlayerBackups.h"
#include "game/model/Power.h"
#include "game/model/Wrangle.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace game::testing {
namespace {

const std::vector<std::string> LANGUAGES{"de", "en", "es", "hi", "it",    "jp",
                                         "ko", "nl", "pl", "pt", "ru",    "sv",
                                         "th", "tl", "tr", "vi", "zh_cn", "zh_hk"};

/// In logical pixels, of which the stage is 480 across: the least that fitting may take a text to.
/// The game's smallest design, the unlock level on a market row's badges, is 8 and only to be
/// glanced at; on a phone 65 mm across a capital of 9 pixels is under a millimetre high.
constexpr double SMALLEST_SIZE = 9;
/// Measures are whole pixels, and placing rounds.
constexpr double SLACK = 1;

struct Fault {
    std::string screen;
    std::string text;
    std::string what;
};

std::string quoted(const std::string& text) {
    return "\"" + base::replaceAll(text, "\n", "\\n") + "\"";
}

std::string sizeText(const Rect& rect) {
    return std::to_string(toInt32(std::round(rect.width))) + "x" +
           std::to_string(toInt32(std::round(rect.height))) + " at " +
           std::to_string(toInt32(std::round(rect.x))) + "," +
           std::to_string(toInt32(std::round(rect.y)));
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

Rect stage() {
    return {0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)};
}

/// Empty when they do not meet.
Rect intersection(const Rect& one, const Rect& other) {
    const double left = std::max(one.x, other.x);
    const double top = std::max(one.y, other.y);
    const double right = std::min(one.x + one.width, other.x + other.width);
    const double bottom = std::min(one.y + one.height, other.y + other.height);
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

bool overlaps(const Rect& one, const Rect& other) {
    return one.x < other.x + other.width && other.x < one.x + one.width &&
           one.y < other.y + other.height && other.y < one.y + one.height;
}

/// Looks at every text that shows, as a translator would, and notes what is wrong with it.
class TextInspector {
public:
    explicit TextInspector(Game& game) {
        const Translations::Table& english = game.i18n.table("en");
        const std::regex mark(R"(\$([A-Za-z_0-9]+)\$)");
        const auto collect = [&](const std::string& text) {
            for (auto each = std::sregex_iterator(text.begin(), text.end(), mark);
                 each != std::sregex_iterator(); ++each) {
                const std::string name = (*each)[1];
                // A name that is a word of the tables, such as RPS, may show as itself.
                if (name.size() >= 3 && !english.contains(name) &&
                    std::ranges::all_of(
                        name, [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; })) {
                    placeholderNames.insert(name);
                }
            }
        };
        for (const auto& [key, text] : english) {
            collect(text);
        }
        for (const GameObject* format : game.data.inOrder("LangFormat")) {
            collect(format->text("format"));
        }
        // A banner frames its first line with tildes on purpose.
        for (const std::string word : {"TINY", "LITTLE", "SMALL", "MEDIUM", "FINAL", "RARE"}) {
            framedWords.insert(word);
            framedWords.insert(Language::resolve(word == "RARE" ? word : "Alert_" + word));
        }
    }

    /// Every text of the game root that is not hidden.
    void inspect(const std::string& screen) {
        this->screen = screen;
        walk(Game::i(), std::nullopt);
    }

    std::vector<Fault> faults;

private:
    void walk(const DisplayObject& object, const std::optional<Rect>& window) {
        if (!object.visible || object.alpha <= 0) {
            return;
        }
        if (const auto* text = dynamic_cast<const NiceText*>(&object)) {
            // A banner's line is only looked at where it holds, not while it slides.
            if (text->parent() != Game::i().textLayer.get() || text->x == 0) {
                check(*text, window);
            }
            return;
        }
        const auto* group = dynamic_cast<const Sprite*>(&object);
        if (group == nullptr) {
            return;
        }
        std::optional<Rect> inner = window;
        if (const auto* scroll = dynamic_cast<const engine::ScrollContainer*>(&object)) {
            inner = intersection(scroll->stageBounds(), window.value_or(stage()));
        }
        for (const auto& child : group->children()) {
            walk(*child, inner);
        }
    }

    void check(const NiceText& piece, const std::optional<Rect>& window) {
        auto& text = const_cast<NiceText&>(piece);
        const engine::TextView& field = text.getTextField();
        const std::string& shown = field.text;
        if (shown.empty()) {
            return;
        }

        const engine::Transform toStage = field.stageTransform();
        const Rect bounds = toStage.apply(field.textBounds());
        // Texts scrolled out of their window are not seen; those at its edge are cut by it.
        if (window && !overlaps(*window, bounds)) {
            return;
        }

        if (const int missing = field.measure().missingGlyphs; missing > 0) {
            note(shown, std::to_string(missing) + " glyphs missing from the font");
        }
        if (shown.find('`') != std::string::npos) {
            note(shown, "a word that the table lacks, between back-quotes");
        }
        if (hasFallbackTilde(shown)) {
            note(shown, "a fallback between tildes");
        }
        static const std::regex leftover(R"(\$[A-Za-z_0-9]+\$|\{[A-Za-z][^{}]*\})");
        if (std::smatch found; std::regex_search(shown, found, leftover)) {
            note(shown, "an unfilled mark " + found.str());
        }
        if (const auto bare = barePlaceholder(shown)) {
            note(shown, "a placeholder's bare name " + *bare);
        }
        if (dynamic_cast<const engine::TextField*>(&field) != nullptr &&
            shown.find('<') != std::string::npos) {
            note(shown, "markup in a bitmap font, which shows it as text");
        }

        const Rect box = toStage.apply(field.localBounds());
        const Rect inBox = field.textBounds();
        const bool wide =
            field.boxWidth && (inBox.x < -SLACK || inBox.x + inBox.width > *field.boxWidth + SLACK);
        const bool tall = field.boxHeight &&
                          (inBox.y < -SLACK || inBox.y + inBox.height > *field.boxHeight + SLACK);
        if (wide || tall) {
            note(shown, "leaves its box: " + sizeText(bounds) + " in " + sizeText(box));
        }
        if (window ? (bounds.x < window->x - SLACK ||
                      bounds.x + bounds.width > window->x + window->width + SLACK)
                   : !contains(stage(), bounds)) {
            note(shown, std::string("leaves the ") + (window ? "list" : "stage") + ": " +
                            sizeText(bounds));
        }

        // A text is shrunk by its font size or by its own scale; what holds it may pulse.
        const double scale = std::sqrt(std::abs(text.scaleX * text.scaleY));
        const double size = field.fontSize * scale;
        if (size < SMALLEST_SIZE && size < text.designedFontSize() - 0.1) {
            note(shown, "shrunk to " + fmt::format("{:.1f}", size) + " px from " +
                            fmt::format("{}", text.designedFontSize()));
        }
    }

    bool hasFallbackTilde(const std::string& text) const {
        // A translated banner line stands between blanks.
        const std::string shown(StringUtil::trim(text));
        if (shown.size() > 2 && shown.front() == '~' && shown.back() == '~' &&
            framedWords.contains(shown.substr(1, shown.size() - 2))) {
            return false;
        }
        return shown.find('~') != std::string::npos;
    }

    /// A placeholder without a value shows its name; a text in Latin capitals may hold it as a
    /// word.
    std::optional<std::string> barePlaceholder(const std::string& shown) const {
        if (base::toUpper(shown, "en") == shown && base::toLowerAscii(shown) != shown) {
            return std::nullopt;
        }
        for (const std::string& name : placeholderNames) {
            for (std::size_t at = shown.find(name); at != std::string::npos;
                 at = shown.find(name, at + 1)) {
                const auto isWordChar = [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                };
                const std::size_t end = at + name.size();
                if ((at == 0 || !isWordChar(shown[at - 1])) &&
                    (end == shown.size() || !isWordChar(shown[end]))) {
                    return name;
                }
            }
        }
        return std::nullopt;
    }

    void note(const std::string& shown, const std::string& what) {
        if (seen.insert(shown + "\n" + what).second) {
            faults.push_back({screen, shown, what});
        }
    }

    std::string screen;
    std::set<std::string> placeholderNames;
    std::set<std::string> framedWords;
    std::set<std::string> seen;
};

/// A player who has played long, in a game started anew from that record.
void playLong(GameDriver& run) {
    fillLongRun(run);
    run.player().saveUser(true);
    run.restart();
    run.waitForGame();
    HudSettings::onGotNews(Value(Map{
        {"news", "The autumn regatta starts on Friday.\nTwo new deckhands are on their way."}}));
}

/// A sample for each placeholder of the toasts, as wide as the game gives them.
Value sampleFor(const std::string& name) {
    static const ByName<Value> samples{
        {"COSTS", TWUtils::nf(3.3e95)},
        {"HAVE", TWUtils::nf(1.2e94)},
        {"N", 3},
        {"MORE", 3},
        {"PEARLS", 987654},
        {"MANA", 123456},
        {"GOLD", "+" + TWUtils::nf(3.3e95)},
        {"HRS", TWUtils::niceTime(86'399, {.depth = 1, .shortNames = true})},
        {"ENDS_IN", TWUtils::niceTime(14'399)},
        {"AGO", "2 hours ago"},
        {"LEVEL", 4321},
    };
    const auto found = samples.find(name);
    if (found != samples.end()) {
        return found->second;
    }
    return name == "NAME" ? Value(Game::getAsset("31_po")->nameI18n()) : Value(name);
}

/// Walks the game as a player does: the main screen, every tab of the market, every popup, and
/// the toasts and banners. At every screen it hands over to `look`.
class Tour {
public:
    Tour(GameDriver& run, std::function<void(const std::string&)> look)
        : run(run), market(run), look(std::move(look)) {}

    /// Looks again while each toast shows, not only once when they have all been raised.
    bool followToasts = false;

    void screens(const std::string& stage) {
        run.advance(1);
        look("main screen (" + stage + ")");
        play(stage);
        bossFight(stage);
        tabs(stage);
        popups(stage);
    }

    void messages() {
        toasts();
        banners();
    }

private:
    void tabs(const std::string& stage) {
        for (const MarketSection& section : HudBottom::sections) {
            market.open(section.name);
            scrollThrough(*HudBottom::i().container,
                          std::string("tab ") + section.name + " (" + stage + ")");
        }
        market.toggleClosed();
    }

    /// Taps that fly damage numbers, every skill set going, and gold enough for a few rows and
    /// their labels.
    void play(const std::string& stage) {
        for (int tap = 0; tap < 5; ++tap) {
            run.tapTarget();
        }
        for (const auto& [id, button] : HudStats::i().hudSkills) {
            const Point middle = button->localToGlobal({30, 30});
            run.tapStage(middle.x, middle.y);
        }
        run.advance(0.2);
        look("playing (" + stage + ")");
        market.giveGold(std::max(run.player().gold_balance, 5000.0));
        run.advance(1.5);
    }

    /// A boss on the line, with its countdown and the button that leaves it; then, left, the
    /// button that calls it back.
    void bossFight(const std::string& stage) {
        run.player().level_count = Level::fishPerLevel();
        Wrangle::loadWrangle(true);
        run.advance(1);
        look("boss fight (" + stage + ")");
        market.tapCentre(*run.game()._fightLeaveButton);
        run.advance(1);
        look("boss left (" + stage + ")");
    }

    void popups(const std::string& stage) {
        const std::string suffix = " (" + stage + ")";
        market.tapCentre(*HudTop::i().settingsIcon);
        run.advance(0.7);
        look("settings" + suffix);
        market.tapCentre(*HudSettings::i().i18n_img);
        run.advance(0.7);
        look("language picker" + suffix);
        close(*run.game().vars.ap);
        close(HudSettings::i());

        PlayerRecord older;
        older.level = 4321;
        const std::string backup = base::encodeBase64(older.encode());
        CloudBackups::onChangeToGotBackups(
            Map{{"9", Map{{"id", 9}, {"created_ago", "2 hours ago"}, {"backup", backup}}},
                {"8", Map{{"id", 8}, {"created_ago", "3 days ago"}, {"backup", backup}}}});
        run.advance(0.7);
        look("cloud backups" + suffix);
        close(*run.game().vars.ap);

        market.tapCentre(*HudTop::i().achievementsIcon);
        run.advance(0.7);
        scrollThrough(*HudAchievements::i().scroll_container, "achievements" + suffix);
        close(HudAchievements::i());

        show("prestige" + suffix, *AlertPaper::open<PrestigeDetail>());
        show("rating" + suffix, *AlertPaper::open<RateBoxAlertPaper>());
        for (GameObject* deckhand : run.game().data.inOrder("Hero")) {
            show("deckhand " + deckhand->id + suffix,
                 *AlertPaper::open<MarketItemHeroDetail>(*deckhand));
        }
        for (const auto& [id, power] : run.game().data.group("Power")) {
            if (run.player().power(id) != nullptr) {
                show("power " + id + suffix, *AlertPaper::open<MarketItemPowerDetail>(*power));
            }
        }
    }

    /// Every toast of the tables, with values in its placeholders, and a refusal.
    void toasts() {
        static const std::regex mark(R"(\$([A-Za-z_0-9]+)\$)");
        const auto& english = run.game().i18n.table("en");
        for (const auto& [key, text] : english) {
            if (!key.starts_with("Alert_") || base::toUpper(text, "en") == text) {
                continue;
            }
            Map keys;
            for (auto each = std::sregex_iterator(text.begin(), text.end(), mark);
                 each != std::sregex_iterator(); ++each) {
                const std::string name = (*each)[1];
                keys[name] = sampleFor(name);
            }
            NiceText::alert(ToastMessage{.id = key, .keys = keys});
        }
        run.player().gold_balance = 0;
        NiceText::alert(Game::getAsset("pelican_he")->canBuy({.alert = true}));
        Language::updatedLanguage(*Game::getAsset(run.game().lang + "_la"));
        run.advance(0.1);
        look("toasts");
        // They show one after another.
        while (followToasts && run.game().vars.NiceText_done_at > TWUtils::time()) {
            run.advance(2);
            look("toasts");
        }
    }

    /// Every banner that the game raises, once with every location's and every power's name.
    void banners() {
        const std::string& language = run.game().lang;
        for (const char* title : {"TINY", "LITTLE", "SMALL", "MEDIUM", "FINAL"}) {
            NiceText::fancyTwoLine({.line_one = {title}, .line_one_tildes = true});
        }
        NiceText::fancyTwoLine(
            {.line_one = {"GOT AWAY"}, .line_two = {"OUT OF TIME", 30}, .height = 80});
        NiceText::fancyTwoLine({.line_one = {"{RARE}", 0.2, true},
                                .line_two = {"{FISH}", 0.25, true},
                                .line_one_tildes = true,
                                .speed = 0.5});
        NiceText::fancyTwoLine({.line_one = {"{Prestige}", -0.5, true},
                                .line_two = {"#" + base::numberText(123456), -0.4},
                                .duration = 2});
        for (const GameObject* location : run.game().data.inOrder("Level")) {
            // A location that borrows another's looks enters without a banner.
            if (!location->get("asset_override")) {
                NiceText::fancyTwoLine({
                    .line_one = {"{UNLOCKED}", 0.5, true},
                    .line_two = {base::toUpper(location->nameI18n(), language), 0.5, true},
                    .duration = 2,
                });
            }
        }
        for (const auto& [id, power] : run.game().data.group("Power")) {
            NiceText::fancyTwoLine({
                .line_one = {"NEW POWER", -0.45},
                .line_two = {base::toUpper(power->nameI18n(), language), -0.6, language != "en"},
                .duration = 2,
            });
        }
        // The lines have slid into place, and hold.
        run.advance(0.85);
        look("banners");
        run.advance(3);
    }

    /// A page at a time, as a finger would, so that the list shows the rows that come into view.
    void scrollThrough(engine::ScrollContainer& list, const std::string& screen) {
        const double page = list.height() - 40;
        for (double position = 0;; position += page) {
            list.scrollToPosition(std::min(position, list.maxVerticalScrollPosition()), 0.1);
            run.advance(0.5);
            look(screen);
            if (position >= list.maxVerticalScrollPosition()) {
                break;
            }
        }
    }

    void show(const std::string& screen, AlertPaper& popup) {
        run.advance(0.7);
        look(screen);
        close(popup);
    }

    void close(AlertPaper& popup) {
        market.tapCentre(*popup.close_btn);
        run.advance(0.7);
    }

    GameDriver& run;
    MarketTouches market;
    std::function<void(const std::string&)> look;
};

/// Starts the game in a language, as after a switch and a restart.
void startIn(GameDriver& run, const std::string& language) {
    run.start();
    Language::updatedLanguage(*Game::getAsset(language + "_la"));
    run.restart();
    run.waitForGame();
}

/// What the file lacks or has lost against the English one: a key, or a placeholder or curly word
/// that its text must keep.
std::vector<std::string> tableFaults(const std::string& language, const Value& file) {
    static const std::regex mark(R"(\$[A-Za-z_0-9]+\$|\{[^{}]+\})");
    const auto marksOf = [](const std::string& text) {
        std::multiset<std::string> found;
        for (auto each = std::sregex_iterator(text.begin(), text.end(), mark);
             each != std::sregex_iterator(); ++each) {
            found.insert(each->str());
        }
        return found;
    };
    std::vector<std::string> faults;
    const Value english = *Root::assets().getJson("i18n_en");
    for (const auto& [key, entry] : english.entries()) {
        const std::string* text = file[key]["message"].text();
        if (text == nullptr) {
            faults.push_back("[" + language + "] not in the file: " + quoted(key));
        } else if (marksOf(*text) != marksOf(entry["message"].toText())) {
            faults.push_back("[" + language + "] " + quoted(key) + ": " + quoted(*text) +
                             " does not keep the marks of " + quoted(entry["message"].toText()));
        }
    }
    return faults;
}

class LanguagesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguagesTest, EveryTextIsWholeAndFits) {
    const std::string language = GetParam();
    GameDriver run;
    run.start();
    ASSERT_NE(Game::getAsset(language + "_la"), nullptr) << "the picker offers it";
    const auto file = Root::assets().getJson("i18n_" + language);
    if (!file) {
        FAIL() << "[" << language << "] i18n_" << language << ".json is missing: not translated";
    }

    const std::vector<std::string> inTheFile = tableFaults(language, *file);
    run.quit();

    startIn(run, language);
    ASSERT_EQ(run.game().lang, language);
    TextInspector inspector(run.game());
    Tour tour(run, [&](const std::string& screen) { inspector.inspect(screen); });
    tour.screens("early");
    playLong(run);
    tour.screens("late");
    tour.messages();

    std::string report;
    for (const std::string& line : inTheFile) {
        report += line + "\n";
    }
    for (const Fault& fault : inspector.faults) {
        report += "[" + language + "] " + fault.screen + ": " + quoted(fault.text) + " " +
                  fault.what + "\n";
    }
    EXPECT_TRUE(report.empty()) << inTheFile.size() + inspector.faults.size() << " faults\n"
                                << report;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguagesTest, ::testing::ValuesIn(LANGUAGES),
                         [](const auto& info) { return info.param; });

// Pictures of every screen in the languages of other scripts and lengths, to be looked at:
// --gtest_also_run_disabled_tests --gtest_filter='*LanguagePictures*'. They go to the temporary
// folder.
class LanguagePicturesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguagePicturesTest, DISABLED_EveryScreen) {
    const std::string language = GetParam();
    GameDriver run({.screen = {720, 1280}});
    startIn(run, language);
    const auto folder = std::filesystem::temp_directory_path() / "tidewell-languages";
    std::filesystem::create_directories(folder);
    std::set<std::string> taken;
    Tour tour(run, [&](const std::string& screen) {
        std::string stem = language + "-" + screen;
        stem = base::replaceAll(base::replaceAll(stem, " (", "-"), ")", "");
        std::ranges::replace_if(
            stem, [](char c) { return !std::isalnum(c) && c != '-'; }, '_');
        std::string name = stem;
        for (int more = 2; !taken.insert(name).second; ++more) {
            name = stem + "-" + std::to_string(more);
        }
        run.screenshot(folder / (name + ".png"));
    });
    tour.followToasts = true;
    tour.screens("early");
    playLong(run);
    tour.screens("late");
    tour.messages();
}

INSTANTIATE_TEST_SUITE_P(Scripts, LanguagePicturesTest,
                         ::testing::Values("de", "ru", "hi", "th", "jp"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace game::testing
