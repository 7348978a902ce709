/*
 * Opens the game's popups by tapping the stage as a finger would and checks their texts, their
 * layout and what their buttons do. One fixture starts the game and offers taps, waits and
 * searches through display trees, and most of the others build on it for one popup each. Because a
 * tap goes to where a piece shows at that moment, a popup has to finish its slide before it is
 * tapped. Tests often write the player's data directly, and then call the refreshes that the game
 * itself would have made before they look at the screen.
 */
#include "GameDriver.h"
#include "LongRun.h"
#include "base/Numbers.h"
#include "game/display/BtnBuy.h"
#include "game/display/MarketItemHeroDetail.h"
#include "game/display/MarketItemPowerDetail.h"
#include "game/display/Palette.h"
#include "game/display/PrestigeDetail.h"
#include "game/display/hud/HudAchievements.h"
#include "game/display/hud/HudBottom.h"
#include "game/display/hud/HudSettings.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Power.h"
#include "game/model/Skill.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game::testing {
namespace {

// Walks the tree depth first, in the order of the children, and stops at a text without looking
// inside it. A piece that is neither a text nor a group adds nothing.
void collectTexts(const DisplayObject& piece, std::vector<std::string>& found) {
    if (const auto* text = dynamic_cast<const NiceText*>(&piece)) {
        found.push_back(text->getText());
        return;
    }
    if (const auto* group = dynamic_cast<const Sprite*>(&piece)) {
        for (const auto& child : group->children()) {
            collectTexts(*child, found);
        }
    }
}

/// Every text inside a piece, as it shows.
std::vector<std::string> textsIn(const DisplayObject& piece) {
    std::vector<std::string> found;
    collectTexts(piece, found);
    return found;
}

// The fragment must lie within a single text, as texts are not joined. Visibility is not looked
// at, so a hidden text counts too.
bool showsText(const DisplayObject& piece, std::string_view fragment) {
    const auto texts = textsIn(piece);
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.find(fragment) != std::string::npos;
    });
}

/// The popups on the alert layer, topmost last.
template <class Popup>
std::vector<std::shared_ptr<Popup>> popupsOf(const Game& game) {
    std::vector<std::shared_ptr<Popup>> found;
    for (const auto& child : game.alertLayer->children()) {
        // A popup that is disposed but still hangs on the layer is left out. The order of the
        // children is kept, and callers rely on it when they take the last one as the popup on
        // top.
        if (auto popup = std::dynamic_pointer_cast<Popup>(child); popup && !popup->isDisposed()) {
            found.push_back(popup);
        }
    }
    return found;
}

class PopupsTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    /// Taps the middle of a piece, as it shows on the stage.
    void tapOn(const DisplayObject& piece) {
        // The place is worked out once, just before the tap. A piece that is still sliding should
        // be settled first, or the tap may land beside it.
        const Rect place = piece.stageBounds();
        run.tapStage(place.center().x, place.center().y);
    }

    /// Lets a popup slide into place, or away.
    void settle() { run.advance(0.7); }

    bool toastShows(std::string_view fragment) const {
        // Toasts may stand on either of two layers, so both are searched.
        return showsText(*run.game().alertLayer, fragment) ||
               showsText(*run.game().textLayer, fragment);
    }

    void screenshot(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "tidewell-popups";
        std::filesystem::create_directories(folder);
        run.screenshot(folder / (name + ".png"));
    }

    GameDriver run;
};

// The settings popup

struct SettingCase {
    const char* name;
    int before;
    int taps;
    int after;
    const char* caption;
};

TEST_F(PopupsTest, ASettingIconAdvancesItsSettingAndRedrawsItsCaption) {
    // Music and sound step through 0 to 3 and start again at 0, so one tap on 3 gives 0. Alerts
    // know only 0 and 1: three taps from 0 go 1, 0, 1.
    const SettingCase cases[] = {
        {"music", 3, 1, 0, "Music:\nOff"},  {"music", 0, 2, 2, "Music:\nMedium"},
        {"sfx", 2, 1, 3, "Sound:\nHigh"},   {"alerts", 1, 1, 0, "Alerts:\nOff"},
        {"alerts", 0, 3, 1, "Alerts:\nOn"},
    };
    tapOn(*HudTop::i().settingsIcon);
    settle();
    HudSettings& popup = HudSettings::i();
    for (const SettingCase& each : cases) {
        SCOPED_TRACE(std::string(each.name) + " from " + std::to_string(each.before));
        run.player().settings[each.name] = each.before;
        // Redraws the icon after the direct write without moving the setting on. If it did
        // advance, music at 3 would stand at 0 before the tap and at 1 after it, not at the
        // expected 0.
        popup.toggle(each.name, false);
        GameImage& icon = each.name == std::string("music") ? *popup.music_img
                          : each.name == std::string("sfx") ? *popup.sfx_img
                                                            : *popup.alerts_img;
        for (int tap = 0; tap < each.taps; ++tap) {
            tapOn(icon);
        }
        EXPECT_EQ(run.player().setting(each.name), each.after);
        const NiceText& caption = each.name == std::string("music") ? *popup.music_text
                                  : each.name == std::string("sfx") ? *popup.sfx_text
                                                                    : *popup.alerts_text;
        EXPECT_EQ(caption.getText(), each.caption);
        // Green exactly when the setting is on. The cast is needed because the text field can only
        // be reached through a caption that is not const.
        EXPECT_EQ(const_cast<NiceText&>(caption).getTextField().color == palette::GREEN,
                  each.after > 0);
        EXPECT_EQ(icon.scaleX, 1) << "back to its size once released";
    }
}

TEST_F(PopupsTest, MusicTurnedOffFallsSilentAtOnce) {
    const auto music = [&] {
        // Searches from the newest sound back, so a track that was started again is found before
        // its earlier channel. A null result means that it has not been played at all.
        for (auto each = run.audio.played.rbegin(); each != run.audio.played.rend(); ++each) {
            if ((*each)->path.find("red_salamander") != std::string::npos) {
                return *each;
            }
        }
        return std::shared_ptr<sim::SimChannel>();
    };
    ASSERT_TRUE(music());
    run.player().settings["music"] = 3;
    tapOn(*HudTop::i().settingsIcon);
    settle();
    tapOn(*HudSettings::i().music_img);
    EXPECT_EQ(music()->volume, 0);
    // The setting goes from 0 to 1, its lowest audible step, which plays at a quarter of full
    // volume.
    tapOn(*HudSettings::i().music_img);
    EXPECT_EQ(music()->volume, 0.25);
}

TEST_F(PopupsTest, EveryCaptionIsFittedIntoItsBoxCentredUnderItsIcon) {
    tapOn(*HudTop::i().settingsIcon);
    settle();
    HudSettings& popup = HudSettings::i();
    const std::pair<GameImage*, NiceText*> icons[] = {
        {popup.music_img.get(), popup.music_text.get()},
        {popup.sfx_img.get(), popup.sfx_text.get()},
        {popup.alerts_img.get(), popup.alerts_text.get()},
        {popup.cloud_img.get(), popup.cloud_text.get()},
        {popup.i18n_img.get(), popup.i18n_text.get()},
    };
    for (const auto& [icon, caption] : icons) {
        SCOPED_TRACE(caption->getText());
        const engine::TextView& box = caption->getTextField();
        EXPECT_EQ(box.boxWidth, 113);
        EXPECT_EQ(box.boxHeight, 32);
        // Half of the box's 113 px is 56.5, so the middle of the box may lie at most a pixel from
        // the middle of the icon.
        EXPECT_NEAR(caption->x + 113 / 2.0, icon->bounds().center().x, 1);
    }
}

class NewsTest : public ::testing::Test {
protected:
    /// Starts the game against a server whose launch reply may bring news.
    void launch(bool newsAtLaunch) {
        // The server must be in place before the start, as the game sends its launch request while
        // starting. The flag is captured by value because the handler is still called after this
        // method has returned.
        run.network.serve([=](const platform::HttpPost& post) -> std::optional<std::string> {
            if (post.url.find("what=onLoad") != std::string::npos && newsAtLaunch) {
                return R"({"gotNews": {"news": "Nets mended.\nA new pier!"}})";
            }
            if (post.url.find("what=news") != std::string::npos) {
                return R"({"news": "Storm warning."})";
            }
            return "{}";
        });
        run.start();
    }

    int newsRequests() const {
        // Counts only requests for news alone. News that comes with the launch reply does not add
        // to it.
        return static_cast<int>(std::count_if(
            run.network.posts.begin(), run.network.posts.end(), [](const platform::HttpPost& post) {
                return post.url.find("what=news") != std::string::npos;
            }));
    }

    void open() {
        const Rect place = HudTop::i().settingsIcon->stageBounds();
        run.tapStage(place.center().x, place.center().y);
        run.advance(0.7);
    }

    // Closes the popup with its own button and opens it again, with time for both slides. The
    // tests need this because the age of the news is looked at on opening.
    void reopen() {
        const Rect place = HudSettings::i().close_btn->stageBounds();
        run.tapStage(place.center().x, place.center().y);
        run.advance(0.7);
        open();
    }

    const std::string& news() const { return HudSettings::i().news_text->getText(); }

    GameDriver run;
};

TEST_F(NewsTest, NewsThatComesWhileThePopupIsOpenFillsIn) {
    launch(false);
    open();
    EXPECT_NE(news().find("Loading..."), std::string::npos);
    EXPECT_NE(news().find("Version: "), std::string::npos);
    EXPECT_EQ(newsRequests(), 0) << "the first opening asks for nothing";

    // Measured while the placeholder still shows, so the growth below comes from the news alone.
    // Line breaks in the news are turned into markup before it is shown.
    const double paperBefore = HudSettings::i().paper->height();
    HudSettings::onGotNews(
        R"({"news": "Nets mended.\nA new pier!\nAnd a longer line of news that wraps."})");
    EXPECT_NE(news().find("Nets mended.<br>A new pier!"), std::string::npos);
    EXPECT_NE(news().find("User ID: NaN"), std::string::npos) << "the server gave no id";
    EXPECT_EQ(news().find("Loading..."), std::string::npos);
    EXPECT_GT(HudSettings::i().paper->height(), paperBefore) << "the paper grows with the news";

    // A server without news sends an empty one.
    HudSettings::onGotNews(R"({"news": ""})");
    // Empty news removes the heading as well, but the lines about the game below it must stay.
    EXPECT_EQ(news().find("NEWS"), std::string::npos) << news();
    EXPECT_NE(news().find("Version: "), std::string::npos);
}

TEST_F(NewsTest, NewsIsAskedForAgainOnlyWhenItIsOverFiveMinutesOld) {
    launch(true);
    ASSERT_TRUE(run.game().vars.news_object);
    open();
    EXPECT_NE(news().find("Nets mended."), std::string::npos) << "the news of the launch";

    // The limit is 300 s. One second less sends no request, and one second more, below, sends
    // exactly one.
    run.game().vars.got_news_at = TWUtils::time() - 299;
    reopen();
    EXPECT_EQ(newsRequests(), 0);

    run.game().vars.got_news_at = TWUtils::time() - 301;
    reopen();
    EXPECT_EQ(newsRequests(), 1);
    ASSERT_TRUE(
        run.advanceUntil([&] { return news().find("Storm warning.") != std::string::npos; }, 5));

    // A reply that is not news leaves the news as it was, and is not asked for again at once.
    run.game().vars.got_news_at = TWUtils::time() - 301;
    // The news was 301 s old, yet the reopening below asks for nothing. So even an unreadable
    // reply renews the time of the last answer, which keeps a failing server from being asked at
    // each opening.
    HudSettings::onGotNews("this is not JSON");
    EXPECT_NE(news().find("Storm warning."), std::string::npos);
    reopen();
    EXPECT_EQ(newsRequests(), 1);
}

TEST_F(NewsTest, TheCloudIconAsksForThePlayersBackups) {
    launch(false);
    // Gives the player an id before the popup opens; a new game played against this server has
    // none.
    run.player().id = 42;
    open();
    const Rect place = HudSettings::i().cloud_img->stageBounds();
    run.tapStage(place.center().x, place.center().y);
    run.advance(0.1);
    EXPECT_TRUE(showsText(*run.game().alertLayer, "Please Wait..."));
    const auto backups = std::count_if(
        run.network.posts.begin(), run.network.posts.end(), [](const platform::HttpPost& post) {
            return post.url.find("what=getBackup") != std::string::npos;
        });
    EXPECT_EQ(backups, 1);
}

TEST_F(PopupsTest, TheLanguagePickerListsEveryLanguageInColumnsOfSix) {
    tapOn(*HudTop::i().settingsIcon);
    settle();
    tapOn(*HudSettings::i().i18n_img);
    settle();
    // This handle turns false once the popup is disposed, which the end of the test uses to see
    // that choosing a language closed it.
    const auto picker = run.game().vars.ap;
    ASSERT_TRUE(picker);
    const auto buttons = picker->sub_container->childrenOf<Btn>();
    ASSERT_EQ(buttons.size(), 18U);
    std::map<double, int> columns;
    for (const auto& button : buttons) {
        // Groups the buttons by their left edge. The 18 of them must fall into three columns of
        // six, 140 px apart, and the lowest must end by 410 px.
        ++columns[button->x];
        EXPECT_LE(button->y + button->height(), 410);
    }
    EXPECT_EQ(columns, (std::map<double, int>{{30, 6}, {170, 6}, {310, 6}}));
    EXPECT_EQ(buttons.front()->text->getText(), "✓ English");

    const auto german = std::find_if(buttons.begin(), buttons.end(), [](const auto& button) {
        return button->text->getText() == "Deutsch";
    });
    ASSERT_NE(german, buttons.end());
    tapOn(*(*german)->btn);
    settle();
    EXPECT_EQ(run.game().lang, "de");
    EXPECT_FALSE(picker) << "closed and disposed";
    // The settings popup was open beneath the picker all along. Its texts must change in place,
    // without being closed and opened again.
    EXPECT_EQ(HudSettings::i().i18n_text->getText(), "Sprache:\nDeutsch");
    EXPECT_TRUE(showsText(HudSettings::i(), "Optionen"));
}

TEST_F(PopupsTest, ThePaperIsThirtyFivePixelsTallerThanItsContentAndAtLeast300) {
    // The content starts with the close button, 15 px down the paper.
    const std::pair<double, double> bottomToPaper[] = {{100, 300}, {500, 520}};
    for (const auto& [bottom, height] : bottomToPaper) {
        const auto popup = AlertPaper::open<AlertPaper>();
        popup->sub_container->add<GameImage>("black", Rect{50, 100, 10, bottom - 100});
        popup->initComplete();
        EXPECT_EQ(popup->paper->height(), height) << bottom;
        // The paper stands in the middle of the stage's height, rounded to a whole pixel.
        EXPECT_EQ(popup->paper_y, std::round((TW::STAGE_HEIGHT - height) / 2));
        popup->close();
        settle();
    }
}

// The achievements popup

class AchievementsTest : public PopupsTest {
protected:
    AchievementItem& row(std::string_view id) {
        for (const auto& [position, item] : HudAchievements::i().items) {
            if (item->asset.id == id) {
                return *item;
            }
        }
        // Throws because a reference has to be returned: a wrong id ends the test with a message
        // instead of going on with nothing.
        throw std::runtime_error("no row");
    }

    void open() {
        tapOn(*HudTop::i().achievementsIcon);
        settle();
    }
};

TEST_F(AchievementsTest, HandingATierInMovesItsRowOnAndThePearlsArriveLater) {
    // More than the first tier's 100 but far from the second's 1000. The meter therefore shows
    // 100/100, held at the tier's goal, and 150/1K once the tier has been handed in.
    run.player().fish_caught_total = 150;
    open();
    AchievementItem& fish = row("fish_ac");
    EXPECT_EQ(fish.img_text->getText(), "#1 / 5");
    EXPECT_EQ(fish.meter->textName->getText(), "100/100");
    EXPECT_TRUE(fish.btn->btn->touchable);
    EXPECT_EQ(fish.btn->text->getText(), "5 Pearls");

    AchievementItem& rare = row("rare_ac");
    EXPECT_EQ(rare.img_text->getText(), "#1 / 5");
    EXPECT_EQ(rare.meter->textName->getText(), "0/3");
    EXPECT_FALSE(rare.btn->btn->touchable) << "grey until the first tier is reached";

    const int pearls = run.player().pearl_balance;
    tapOn(*fish.btn->btn);
    EXPECT_EQ(fish.img_text->getText(), "#2 / 5");
    EXPECT_EQ(fish.meter->textName->getText(), "150/1K");
    EXPECT_FALSE(fish.btn->btn->touchable);
    EXPECT_EQ(fish.btn->text->getText(), "10 Pearls");
    EXPECT_EQ(run.player().pearl_balance, pearls) << "not before they arrive";
    // The row moves on with the tap, but the 5 pearls reach the balance only after a while, so
    // this waits up to 5 s for them.
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().pearl_balance == pearls + 5; }, 5));
    EXPECT_EQ(HudAchievements::i().handInCount(), 0);

    // Closed, its rows take no touches; opened again, they show the figures of the moment.
    tapOn(*HudAchievements::i().close_btn);
    settle();
    EXPECT_FALSE(fish.touchable);
    // Changed while the popup is closed, so the row can only learn of it on opening. The 4 caught
    // are shown as 3/3, again held at the goal.
    run.player().rare_caught_total = 4;
    open();
    EXPECT_TRUE(fish.touchable);
    EXPECT_TRUE(rare.btn->btn->touchable);
    EXPECT_EQ(rare.meter->textName->getText(), "3/3");
}

TEST_F(AchievementsTest, TheLastTierStaysShownAndCannotBeHandedInTwice) {
    run.player().data["Achievement"]["fish_ac"] = GameObject({{"id", "fish_ac"}});
    run.player().fish_caught_total = 1e6;
    GameObject& entry = *Game::getAsset("fish_ac");
    for (int tier = 0; tier < 5; ++tier) {
        // Hands in all five tiers through the entry itself, without the popup. The million caught
        // lies well above the last goal of 100K, so each purchase has to succeed.
        ASSERT_TRUE(entry.purchase());
    }
    open();
    EXPECT_EQ(row("fish_ac").img_text->getText(), "#5 / 5");
    EXPECT_EQ(row("fish_ac").meter->textName->getText(), "100K/100K");
    EXPECT_FALSE(row("fish_ac").btn->btn->touchable);
}

TEST_F(AchievementsTest, TheCountForTheBadgeIsKeptForATenthOfASecond) {
    HudAchievements& popup = HudAchievements::i();
    EXPECT_EQ(popup.handInCount(), 0);
    run.player().fish_caught_total = 150;
    EXPECT_EQ(popup.handInCount(), 1) << "a count of 0 is made afresh";
    run.player().rare_caught_total = 5;
    // The rare fish has reached its tier as well, which makes two, but a count above 0 is reused
    // for 0.1 s. After 0.12 s it is made afresh and gives 2. A count of 0 is not kept, or the
    // first tier would show late.
    EXPECT_EQ(popup.handInCount(), 1);
    run.advance(0.12);
    EXPECT_EQ(popup.handInCount(), 2);
}

TEST(PopupsOnDevicesTest, OnlyAndroidOffersTheGamesServiceAchievements) {
    for (const auto kind : {platform::SystemKind::Desktop, platform::SystemKind::Android,
                            platform::SystemKind::Ios}) {
        // Each system gets a driver of its own, which is quit before the next is built, as the
        // popups are reached through one shared instance.
        GameDriver run({.kind = kind});
        run.start();
        HudAchievements::i().open();
        run.advance(0.7);
        EXPECT_EQ(showsText(HudAchievements::i(), "Google?"),
                  kind == platform::SystemKind::Android);
        run.quit();
    }
}

// The prestige popup

struct PrestigeCase {
    int level;
    /// Reached between the popup's opening and the fourth tap.
    int levelAtLastTap;
    /// Of the power that raises the prestige award; 0 for none.
    int bonusPowerLevel;
    // The column of values as it stands when the popup opens, with the total on its last line.
    const char* values;
    // The mana that arrives in the end. It can differ from the total shown if the level changes
    // while the popup is open.
    double award;
};

class PrestigeTest : public PopupsTest {
protected:
    void openFromTheMarket() {
        tapOn(*HudBottom::i().btn_section.at("Skill")->btn);
        settle();
        MarketItem* prestige = HudBottom::i().currentRow(Skill::PRESTIGE);
        ASSERT_NE(prestige, nullptr);
        // The last row.
        engine::ScrollContainer& list = *HudBottom::i().container;
        // Scrolls to the end first, because the tap goes to the place of the button on the stage
        // and has to find it inside the list's view.
        list.setVerticalScrollPosition(list.maxVerticalScrollPosition());
        settle();
        tapOn(*prestige->btn->face);
        settle();
    }

    // Gives the topmost prestige popup, or null when none is open. It is looked up at each call,
    // since one popup may be replaced by another between two taps.
    std::shared_ptr<PrestigeDetail> popup() const {
        const auto open = popupsOf<PrestigeDetail>(run.game());
        return open.empty() ? nullptr : open.back();
    }

    // A popup must be open, as the result of popup() is used unchecked. Labels are compared whole
    // and in English.
    Btn& button(const std::string& label) const {
        for (const auto& each : popup()->sub_container->childrenOf<Btn>()) {
            if (each->text->getText() == label) {
                return *each;
            }
        }
        throw std::runtime_error("no button " + label);
    }
};

TEST_F(PrestigeTest, TheAwardShowsInPartsAndTheFourthTapHandsItOver) {
    // The parts add up to 1 + 2 + 3 = 6, and the power adds 3 to make 9. In the last case the
    // level rises to 120 after the popup has opened: it still shows 6 but pays 14, so the award is
    // worked out at the fourth tap.
    const PrestigeCase cases[] = {
        {100, 100, 0, "1\n2\n3\n6", 6},
        {100, 100, 10, "1\n2\n3\n6 (+3 from Power)", 9},
        {100, 120, 0, "1\n2\n3\n6", 14},
    };
    for (const PrestigeCase& each : cases) {
        SCOPED_TRACE(each.values);
        Player& player = run.player();
        player.level = each.level;
        player.data["Hero"]["pip_he"] = GameObject({{"id", "pip_he"}, {"level", 1500}});
        if (each.bonusPowerLevel > 0) {
            player.data["Power"]["31_po"] =
                GameObject({{"id", "31_po"}, {"level", each.bonusPowerLevel}, {"created_at", 1}});
        }
        // The level and the power were written straight into the player's data, so the values
        // derived from them have to be rebuilt by hand.
        player.rebuildMultipliers();
        const double mana = player.mana_balance;
        const double prestiges = player.prestige_total;

        openFromTheMarket();
        ASSERT_TRUE(popup());
        EXPECT_TRUE(showsText(*popup(), each.values));
        EXPECT_TRUE(showsText(*popup(), "You will keep:"));
        player.level = each.levelAtLastTap;
        for (const char* more : {"3", "2", "1"}) {
            tapOn(*button("Prestige!").btn);
            EXPECT_TRUE(toastShows(std::string("Click ") + more + " times to Prestige."));
        }
        EXPECT_EQ(run.player().prestige_total, prestiges);
        tapOn(*button("Prestige!").btn);
        // From here on the player is fetched again through the driver and not through the
        // reference above, because the prestige starts the game over.
        EXPECT_EQ(run.player().prestige_total, prestiges + 1);
        run.waitForGame();
        EXPECT_EQ(run.player().level, 1);
        EXPECT_TRUE(
            run.advanceUntil([&] { return run.player().mana_balance == mana + each.award; }, 20));
    }
}

TEST_F(PrestigeTest, ThePictureKeepsItsSizeAndTheButtonsStandAtAThirdAndTwoThirds) {
    openFromTheMarket();
    ASSERT_TRUE(popup());
    Sprite& content = *popup()->sub_container;
    // The picture, under the title.
    const double ownWidth = GameImage(run.player().figureId()).width();
    int pictures = 0;
    for (const auto& image : content.childrenOf<GameImage>()) {
        if (image->x == 40) {
            EXPECT_EQ(image->width(), ownWidth);
            ++pictures;
        }
    }
    // Makes sure that the loop did meet the picture. Had none stood at x = 40, its width would
    // never have been compared.
    EXPECT_EQ(pictures, 1);
    for (const auto& text : content.childrenOf<NiceText>()) {
        if (text->getText() == "Mana") {
            EXPECT_EQ(text->x, 0);
            EXPECT_EQ(text->getTextField().boxWidth, popup()->paper->width());
        }
    }
    const double width = content.width();
    EXPECT_NEAR(button("No Thanks").bounds().center().x, 0.33 * width, 0.5);
    EXPECT_NEAR(button("Prestige!").bounds().center().x, 0.66 * width, 0.5);
}

TEST_F(PrestigeTest, AnAwardOfNothingOpensTheConfirmationAgain) {
    // A new game at level 1 has nothing to award. The fourth tap then must not prestige: the popup
    // is replaced by another one, and the total stays at 0.
    openFromTheMarket();
    const auto first = popup();
    ASSERT_TRUE(first);
    for (int tap = 0; tap < 4; ++tap) {
        tapOn(*button("Prestige!").btn);
    }
    settle();
    EXPECT_TRUE(first->isDisposed());
    ASSERT_TRUE(popup());
    EXPECT_NE(popup(), first);
    EXPECT_EQ(run.player().prestige_total, 0);

    // The new one counts from the start, and "No Thanks" lets it go.
    tapOn(*button("Prestige!").btn);
    // The three left after this tap show that the taps given to the first popup were not carried
    // over.
    EXPECT_TRUE(toastShows("Click 3 times to Prestige."));
    tapOn(*button("No Thanks").btn);
    settle();
    EXPECT_FALSE(popup());
}

// The detail popups

class DetailTest : public PopupsTest {
protected:
    void openSection(const std::string& section) {
        tapOn(*HudBottom::i().btn_section.at(section)->btn);
        settle();
    }

    template <class Popup>
    std::shared_ptr<Popup> openDetail(std::string_view id) {
        MarketItem* row = HudBottom::i().currentRow(id);
        // A fatal assertion cannot be used here, as it returns without a value and this method has
        // one to return. So the failure is noted first, and null is handed back below for the
        // caller to assert on.
        EXPECT_NE(row, nullptr);
        if (row == nullptr) {
            return nullptr;
        }
        tapOn(*row->img);
        settle();
        const auto open = popupsOf<Popup>(run.game());
        return open.empty() ? nullptr : open.back();
    }

    void ownPower(const std::string& id, int level) {
        run.player().data["Power"][id] =
            GameObject({{"id", id}, {"level", level}, {"created_at", 1}});
        // The power was written directly into the player's data, so the order of the powers and
        // the rows of the section are brought up to date here. Without that there may be no row
        // for openDetail to tap.
        Power::reorder();
        HudBottom::i().initMarketItem("Power");
    }

    /// The detail of a power owned at that level, opened from its row.
    std::shared_ptr<MarketItemPowerDetail> openPowerDetail(const std::string& id, int level) {
        ownPower(id, level);
        openSection("Power");
        return openDetail<MarketItemPowerDetail>(id);
    }

    // Picks out the captions of upgrades not yet reached, in the order of the display tree, so the
    // callers can compare whole lists. It knows them by their English first word.
    static std::vector<std::string> lockedLevels(const DisplayObject& popup) {
        std::vector<std::string> found;
        for (const std::string& text : textsIn(popup)) {
            if (text.starts_with("Unlock")) {
                found.push_back(text);
            }
        }
        return found;
    }
};

TEST_F(DetailTest, ADeckhandShowsWhichUpgradesItHasAndWhenTheOthersUnlock) {
    openSection("Hero");
    const auto unhired = openDetail<MarketItemHeroDetail>("pip_he");
    ASSERT_TRUE(unhired);
    EXPECT_TRUE(showsText(*unhired, "Lv. 0"));
    EXPECT_TRUE(showsText(*unhired, "RPS: +0"));
    EXPECT_EQ(lockedLevels(*unhired),
              (std::vector<std::string>{"Unlock\nLv.10", "Unlock\nLv.25", "Unlock\nLv.50",
                                        "Unlock\nLv.100", "Unlock\nLv.200", "Unlock\nLv.400",
                                        "Unlock\nLv.800"}));
    tapOn(*unhired->close_btn);
    settle();
    EXPECT_TRUE(unhired->isDisposed());

    run.player().data["Hero"]["pip_he"] =
        GameObject({{"id", "pip_he"}, {"level", 60}, {"upgrade_count", 3}});
    const auto hired = openDetail<MarketItemHeroDetail>("pip_he");
    ASSERT_TRUE(hired);
    EXPECT_TRUE(showsText(*hired, "Lv. 60"));
    const double rps = run.player().hero("pip_he")->rps();
    EXPECT_GT(rps, 0);
    EXPECT_TRUE(showsText(*hired, "RPS: +" + TWUtils::nf(rps)));
    // With three upgrades taken, the captions for levels 10, 25 and 50 are gone, and the four from
    // 100 up remain.
    EXPECT_EQ(lockedLevels(*hired), (std::vector<std::string>{"Unlock\nLv.100", "Unlock\nLv.200",
                                                              "Unlock\nLv.400", "Unlock\nLv.800"}));
    EXPECT_FALSE(showsText(*hired, "`")) << "every upgrade's name and effect are translated";
    EXPECT_FALSE(showsText(*hired, "$AMOUNT$"));
}

TEST_F(DetailTest, SalvageTakesFourTapsAndRefundsTheMana) {
    run.player().pearl_balance = 1000;
    const auto popup = openPowerDetail("1_po", 3);
    ASSERT_TRUE(popup);
    GameObject& entry = *Game::getAsset("1_po");
    // Both figures are read while the power is still owned: the price is paid in pearls, the
    // refund comes in mana.
    const double price = entry.powerSalvageCost();
    const double refund = entry.powerCostTotal();
    EXPECT_EQ(popup->salvage_btn->btnCostText->getText(), base::numberText(price));
    EXPECT_NE(popup->salvage_btn->btnText->getText().find(base::numberText(refund)),
              std::string::npos);
    EXPECT_TRUE(showsText(*popup, "Lv. 3"));
    EXPECT_TRUE(showsText(*popup, "Max Lv. 12"));

    for (const char* more : {"3", "2", "1"}) {
        tapOn(*popup->salvage_btn->btn);
        EXPECT_TRUE(toastShows(std::string("Click ") + more + " more times to Salvage."));
    }
    EXPECT_TRUE(run.player().power("1_po"));
    // Read just before the last tap. The power and the pearls go at once, while the mana arrives
    // later and is waited for below.
    const int mana = run.player().mana_balance;
    tapOn(*popup->salvage_btn->btn);
    EXPECT_FALSE(run.player().power("1_po"));
    EXPECT_EQ(run.player().pearl_balance, 1000 - price);
    settle();
    EXPECT_TRUE(popup->isDisposed());
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().mana_balance == mana + refund; }, 10));
}

TEST_F(DetailTest, RefusedSalvageTapsCountTowardsTheFour) {
    run.player().pearl_balance = 0;
    const auto popup = openPowerDetail("1_po", 2);
    ASSERT_TRUE(popup);
    // These taps are refused for want of pearls, yet they count. Once there are 1000 pearls, the
    // next tap is the fourth and salvages without another warning.
    for (int tap = 0; tap < 3; ++tap) {
        tapOn(*popup->salvage_btn->btn);
        EXPECT_TRUE(toastShows("Not enough Pearls."));
    }
    EXPECT_TRUE(run.player().power("1_po"));
    run.player().pearl_balance = 1000;
    tapOn(*popup->salvage_btn->btn);
    EXPECT_FALSE(run.player().power("1_po"));
}

TEST_F(DetailTest, APowerWithoutAHighestLevelSaysSo) {
    const auto popup = openPowerDetail("31_po", 1);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(showsText(*popup, "Max Lv. N/A"));
    EXPECT_FALSE(showsText(*popup, "`"));
    // Neither a backtick nor a dollar sign may be left over, as either would mean a text without
    // its translation or a placeholder without its value.
    EXPECT_FALSE(showsText(*popup, "$"));
}

// The level and the highest level stand 30 px right of the description, clear of the close button
// and inside the paper: in some languages the description shrinks to leave them the room.
TEST_F(DetailTest, APowersLevelsStandBesideItsDescriptionAndInsideThePaper) {
    // Tries each language with each power, apart from the entry skipped below, since how far a
    // description reaches depends on both.
    for (const auto& [languageId, language] : run.game().data.group("Langs")) {
        Language::updatedLanguage(*language);
        for (const auto& [id, power] : run.game().data.group("Power")) {
            if (id == Power::NEXT) {
                continue;
            }
            run.player().data["Power"][id] =
                GameObject({{"id", id}, {"level", 2}, {"created_at", 1}});
            const auto popup = AlertPaper::open<MarketItemPowerDetail>(*power);
            // The name, the description, the level and the highest level.
            const auto texts = popup->sub_container->childrenOf<NiceText>();
            // The texts are known by their position alone. If the popup adds its texts in another
            // order, the indices below have to follow.
            ASSERT_GE(texts.size(), 4U);
            const NiceText& description = *texts[1];
            const NiceText& level = *texts[2];
            NiceText& highest = *texts[3];
            const std::string what = languageId + " " + id;

            // Uses the width of the text as drawn and not that of its box. For a description at x
            // = 100 that is 200 px wide, the level would stand at 330.
            EXPECT_EQ(level.x, description.x + description.textWidth() + 30) << what;
            EXPECT_EQ(highest.x, level.x) << what;
            EXPECT_LE(level.x + level.textWidth(), popup->close_btn->x) << what;
            EXPECT_LE(highest.x + highest.textWidth(), popup->paper->x + popup->paper->width() - 15)
                << what;
            EXPECT_EQ(highest.getTextField().boxWidth, 130) << what;
            EXPECT_EQ(highest.getTextField().boxHeight, 30) << what;
            // In English the description has to keep its designed size, so a layout that simply
            // shrinks all of them would fail.
            if (languageId == "en_la") {
                EXPECT_EQ(description.fontSize(), description.designedFontSize()) << what;
            }
            popup->dispose();
            // Each pass closes its popup and takes the power away again, so the next one is
            // measured with the same player as the first.
            run.player().data["Power"].erase(id);
        }
    }
}

TEST_F(DetailTest, ABuyButtonCallsOnTouchDownWhateverItsColour) {
    int calls = 0;
    // A new game cannot pay for this deckhand, which makes the button grey. The action must be
    // called all the same.
    GameObject& costly = *Game::getAsset("pelican_he");
    const auto button = run.game().alertLayer->add<BtnBuy>(
        costly, Action{run.game(), [&calls] { ++calls; }}, "Buy");
    button->moveTo(100, 300);
    run.frame();
    EXPECT_EQ(button->color(), MarketItem::BTN_GREY);
    EXPECT_EQ(button->btnText->getText(), "Buy");

    // The point lies 60 px right of and 25 px below the button's corner. The call is counted
    // before the finger is lifted, so it belongs to the touch and not to the release, and the 1 px
    // shift lasts only as long as the press.
    const sim::Spot spot = run.toScreen(160, 325);
    run.touchDown(spot.x, spot.y);
    run.frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(button->x, 101) << "pressed";
    run.touchUp(spot.x, spot.y);
    run.frame();
    EXPECT_EQ(button->x, 100);
}

// Pictures of every popup, early in a run and late with huge numbers, to be looked at:
// --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'. They go to the temporary folder.
class PicturesTest : public DetailTest {
protected:
    void shootEveryPopup(const std::string& stem) {
        // Lets the popup slide in, takes the picture, then closes it and waits, so the next popup
        // starts from an empty stage or from the one beneath.
        const auto shoot = [&](const std::string& name, AlertPaper& popup) {
            settle();
            screenshot(stem + "-" + name);
            tapOn(*popup.close_btn);
            settle();
        };
        tapOn(*HudTop::i().settingsIcon);
        settle();
        tapOn(*HudSettings::i().i18n_img);
        // The picker lies over the settings popup. It is shot and closed first, which leaves the
        // settings open for the next picture.
        shoot("languages", *run.game().vars.ap);
        shoot("settings", HudSettings::i());
        tapOn(*HudTop::i().achievementsIcon);
        HudAchievements::i().scroll_container->setVerticalScrollPosition(0);
        shoot("achievements", HudAchievements::i());
        HudAchievements::i().open();
        // A position far beyond the length of the list, meant to bring its end into view.
        HudAchievements::i().scroll_container->setVerticalScrollPosition(1e6);
        shoot("achievements-end", HudAchievements::i());
        shoot("prestige", *AlertPaper::open<PrestigeDetail>());
        shoot("deckhand", *AlertPaper::open<MarketItemHeroDetail>(*Game::getAsset("pip_he")));
        shoot("ancient", *AlertPaper::open<MarketItemHeroDetail>(*Game::getAsset("otter_he")));
        for (const char* power : {"1_po", "31_po"}) {
            // Only a power that is missing is added, so in the late pictures the levels of the
            // long run are not overwritten with 1.
            if (run.player().power(power) == nullptr) {
                ownPower(power, 1);
            }
            shoot(power, *AlertPaper::open<MarketItemPowerDetail>(*Game::getAsset(power)));
        }
    }
};

TEST_F(PicturesTest, DISABLED_EarlyAndLate) {
    shootEveryPopup("early");

    fillLongRun(run);
    Player& player = run.player();
    // The long run is filled in behind the game's back. The multipliers, the order of the powers
    // and their rows have to be brought up to date before anything is opened.
    player.rebuildMultipliers();
    Power::reorder();
    HudBottom::i().initMarketItem("Power");
    HudSettings::onGotNews(Value(Map{
        {"news", "The autumn regatta starts on Friday.\nTwo new deckhands are on their way, and "
                 "the lighthouse keeper has found a map that nobody can read."}}));
    shootEveryPopup("late");

    Language::updatedLanguage(*Game::getAsset("de_la"));
    run.advance(3);
    shootEveryPopup("german");
}

// A name takes the room up to the close button: one that fits there keeps its size, and a longer
// one shrinks to end before the button.
TEST_F(DetailTest, ANameTakesTheRoomUpToTheCloseButton) {
    struct Case {
        const char* language;
        const char* deckhand;
        bool fits;
    };
    // The last two cases share a language and differ only in the name, so it is the length that
    // decides whether the text shrinks.
    const Case cases[] = {
        {"nl_la", "moon_he", true}, {"tl_la", "mermaid_he", true}, {"tl_la", "cook_he", false}};
    for (const auto& [language, deckhand, fits] : cases) {
        Language::updatedLanguage(*Game::getAsset(language));
        const auto popup = AlertPaper::open<MarketItemHeroDetail>(*Game::getAsset(deckhand));
        // The name is the first text that the popup adds.
        const NiceText& name = *popup->sub_container->childrenOf<NiceText>().front();
        const std::string what = std::string(language) + " " + deckhand + " " + name.getText();
        EXPECT_LT(name.x + name.textWidth(), popup->close_btn->x) << what;
        if (fits) {
            EXPECT_EQ(name.fontSize(), name.designedFontSize()) << what;
        } else {
            EXPECT_LT(name.fontSize(), name.designedFontSize()) << what;
        }
        popup->dispose();
    }
}

// The settings popup fits its paper once more 0.2 s after its first opening, and a re-opening fits
// it after its slide has begun: either way the paper stops where it belongs, at once.
TEST_F(PopupsTest, TheSettingsPaperIsFittedAgainOnceItsSlideHasBegun) {
    tapOn(*HudTop::i().settingsIcon);
    HudSettings& popup = HudSettings::i();
    run.advance(0.1);
    // Halfway to the fitting the paper must still be more than 10 px from its place. Otherwise the
    // next check would pass even if nothing had been fitted.
    EXPECT_GT(std::abs(popup.container->y - popup.paper_y), 10) << "still sliding";
    run.advance(0.1);
    EXPECT_EQ(popup.container->y, popup.paper_y) << "fitted 0.2 s after the opening";

    tapOn(*popup.close_btn);
    settle();
    tapOn(*HudTop::i().settingsIcon);
    // No time is advanced after this tap, so the paper has to be in place already and the popup
    // ready for touches.
    EXPECT_EQ(popup.container->y, popup.paper_y) << "fitted after the slide began";
    EXPECT_TRUE(popup.music_img->touchable);
}

// A hand-in right after a count, within the count's tenth of a second, still takes its tier off
// the badge.
TEST_F(AchievementsTest, AHandInRightAfterACountTakesTheTierOffTheBadge) {
    run.player().fish_caught_total = 150;
    open();
    const NiceText& badge = *HudTop::i().achievementsIconText;
    run.player().saveUser(true);
    // Shows that a count of 1 has been made and reached the badge, which is the value that could
    // wrongly be reused below.
    ASSERT_EQ(badge.getText(), "1");
    // Calls the row's handler directly, since a tap would let frames pass. No time goes by after
    // the count, so a reused one would still say 1.
    AchievementItem::onClickedBtn(row("fish_ac"));
    EXPECT_EQ(badge.alpha, 0);
    EXPECT_EQ(HudAchievements::i().handInCount(), 0);
}

// The labels are right-aligned in their column, and the values and their icons stand right of it.
TEST_F(PrestigeTest, TheAwardValuesStandClearOfTheirLabels) {
    run.player().level = 100;
    run.player().data["Hero"]["pip_he"] = GameObject({{"id", "pip_he"}, {"level", 1500}});
    openFromTheMarket();
    ASSERT_TRUE(popup());
    Sprite& content = *popup()->sub_container;
    std::shared_ptr<NiceText> labels;
    for (const auto& text : content.childrenOf<NiceText>()) {
        if (text->getText().starts_with("Deckhand levels bonus:")) {
            labels = text;
        }
    }
    ASSERT_TRUE(labels);
    // Takes the right edge of the drawn text inside its box, because right-aligned labels may
    // leave the left part of the box empty.
    const double labelsRight = labels->x + labels->getTextField().textBounds().right();
    int beside = 0;
    for (const auto& text : content.childrenOf<NiceText>()) {
        // The column of values is known by standing at the same height as the labels. The count of
        // 1 after the loop shows that it was really found.
        if (text != labels && text->y == labels->y) {
            EXPECT_GE(text->x + text->getTextField().textBounds().x, labelsRight + 20);
            ++beside;
        }
    }
    EXPECT_EQ(beside, 1);
    for (const auto& icon : content.childrenOf<GameImage>()) {
        // Only icons that begin between the top and the bottom of the labels belong to the award.
        // Other pictures in the popup may stand further left.
        if (icon->y >= labels->y && icon->y < labels->y + labels->textHeight()) {
            EXPECT_GE(icon->x, labelsRight);
        }
    }
}

// A level in the millions and a mana power make an award of ten figures and its bonus; fitted into
// its box, it shrinks rather than run past the paper, and its lines stay level with the labels'.
TEST_F(PrestigeTest, AHugeAwardStaysOnThePaper) {
    run.player().level = 3'000'000;
    run.player().data["Power"]["31_po"] =
        GameObject({{"id", "31_po"}, {"level", 10}, {"created_at", 1}});
    run.player().rebuildMultipliers();
    openFromTheMarket();
    ASSERT_TRUE(popup());
    // Taken in stage coordinates, as is the edge of the text below, so that scaling or shifting of
    // the layers between them does not distort the comparison.
    const Rect paper = popup()->paper->stageBounds();
    double labelsHeight = 0;
    for (const auto& text : popup()->sub_container->childrenOf<NiceText>()) {
        if (text->getText().starts_with("Deckhand levels bonus:")) {
            labelsHeight = text->textHeight();
        }
    }
    bool shown = false;
    for (const auto& text : popup()->sub_container->childrenOf<NiceText>()) {
        const std::string& lines = text->getText();
        if (lines.find("from Power") == std::string::npos) {
            continue;
        }
        shown = true;
        // Checks the premise: the last line has to be long, at least 29 characters after its line
        // break, or the text would fit without shrinking and prove nothing.
        ASSERT_GE(lines.size() - lines.rfind('\n'), 30U) << lines;
        engine::TextView& field = text->getTextField();
        EXPECT_LE(field.stageTransform().apply(field.textBounds()).right(), paper.right()) << lines;
        // The two columns line up only if they are equally tall. Were the values made smaller as a
        // whole, each line would drift further from its label.
        EXPECT_NEAR(text->textHeight(), labelsHeight, 2) << lines;
    }
    EXPECT_TRUE(shown);
}

/// One finger lets go of the close button as another touches the button, in the same frame.
void closeWhileTapping(GameDriver& run, const AlertPaper& popup, const DisplayObject& button) {
    const Point closing = popup.close_btn->stageBounds().center();
    const Point tapping = button.stageBounds().center();
    const sim::Spot close = run.toScreen(closing.x, closing.y);
    const sim::Spot tap = run.toScreen(tapping.x, tapping.y);
    // Finger 1 presses the close button and gets a frame of its own, so the press is registered.
    // Its release and the other finger's touch then fall into one frame, which is the moment the
    // callers want to test. Both places are worked out beforehand, while the popup stands still.
    run.touchDown(close.x, close.y, 1);
    run.frame();
    run.touchUp(close.x, close.y, 1);
    run.touchDown(tap.x, tap.y);
    run.frame();
}

// A confirming tap that comes as the popup is closed, by another finger, does nothing.
TEST_F(PrestigeTest, ATapAsThePopupClosesDoesNotPrestige) {
    run.player().level = 100;
    run.player().data["Hero"]["pip_he"] = GameObject({{"id", "pip_he"}, {"level", 1500}});
    openFromTheMarket();
    ASSERT_TRUE(popup());
    // Three taps use up the warnings, so the tap made while closing would be the one that
    // confirms.
    for (int tap = 0; tap < 3; ++tap) {
        tapOn(*button("Prestige!").btn);
    }
    closeWhileTapping(run, *popup(), *button("Prestige!").btn);
    settle();
    // Had the tap counted, the prestige would have raised the total and put the level back to 1. A
    // popup that is gone without a successor also shows that no new confirmation was opened.
    EXPECT_FALSE(popup());
    EXPECT_EQ(run.player().prestige_total, 0);
    EXPECT_EQ(run.player().level, 100);
}

TEST_F(DetailTest, ASalvageTapAsThePopupClosesDoesNothing) {
    run.player().pearl_balance = 1000;
    const auto popup = openPowerDetail("1_po", 3);
    ASSERT_TRUE(popup);
    for (int tap = 0; tap < 3; ++tap) {
        tapOn(*popup->salvage_btn->btn);
    }
    closeWhileTapping(run, *popup, *popup->salvage_btn->btn);
    settle();
    EXPECT_TRUE(popup->isDisposed());
    // The tap would have been the fourth, with pearls enough to pay. The power still being there
    // and the full 1000 pearls show that the popup took no order once it was closing.
    EXPECT_NE(run.player().power("1_po"), nullptr);
    EXPECT_EQ(run.player().pearl_balance, 1000);
}

} // namespace
} // namespace game::testing
