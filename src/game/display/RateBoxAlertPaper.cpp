/*
 * Decides when to ask for a rating, shows the question and keeps the answer among the player's
 * attached values. checkIfShouldRateAndPopup reads those values before it opens the sheet;
 * clickedNo counts a refusal, and clickedRate opens the store and records the rating. clickedRate
 * also raises a flag in the game's vars, which checkIfClickedRate turns into a single thank-you
 * later.
 */
#include "game/display/RateBoxAlertPaper.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/Btn.h"
#include "game/display/Palette.h"
#include "game/model/Player.h"
#include "game/util/TWUtils.h"
#include "platform/System.h"

namespace game {

namespace {

constexpr int DAY = 86400;
constexpr double BUTTON_WIDTH = 180;
constexpr double BUTTON_HEIGHT = 50;
constexpr Color RATE_FACE = 0x3CB500;
constexpr Color NO_FACE = 0x8A8A8A;

} // namespace

void RateBoxAlertPaper::checkIfShouldRateAndPopup() {
    Player& player = Player::i();
    const Map& attached = player.attached;
    Game& game = Game::i();
    const int now = TWUtils::time();
    // One reason is enough to stay quiet: rated already, refused twice, asked before in this
    // game's vars, too few days, or asked less than a day ago. A prompt at second 1000 allows the
    // next from second 87400.
    if (attached.get("rated_us") || attached.get("rate_no").toNumber() >= 2 ||
        game.vars.rate_box != 0 || player.days_seen < 2 ||
        attached.get("rate_last").toNumber() > now - DAY) {
        return;
    }
    game.vars.rate_box = now;
    // Noted when the sheet opens, not when it is answered, so a sheet left unanswered also holds
    // back the next one.
    player.attached["rate_last"] = now;
    open<RateBoxAlertPaper>();
}

void RateBoxAlertPaper::checkIfClickedRate() {
    if (!Game::exists()) {
        return;
    }
    // Reads and clears the flag in one step, so that the next activation does not thank again.
    if (std::exchange(Game::i().vars.clickedRate, false)) {
        NiceText::alert(ToastMessage{.id = "Alert_rating_thanks"}, ToastStyle::Green);
    }
}

std::string RateBoxAlertPaper::storeAddress() {
    const BuildSettings& settings = TW::settings();
    // Android gets a link for its store app, a desktop the web page of the Android store, and
    // whatever is left the App Store's review page.
    if (TWUtils::isAndroid()) {
        return "market://details?id=" + settings.packageId + "&reviewId=0";
    }
    if (TWUtils::isDesktop()) {
        return "https://" + settings.androidStoreHost +
               "/store/apps/details?id=" + settings.packageId + "&hl=en";
    }
    return "https://" + settings.appStoreHost +
           "/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
           "?onlyLatestVersion=false&type=Purple+Software&id=" +
           settings.appStoreId;
}

void RateBoxAlertPaper::build() {
    auto text = std::make_shared<NiceText>(
        30, 60, "Like Tidewell?\nPlease rate us 5 stars!", 30, Font::MarketItem,
        TextOptions{.i18n_id = TextId::translated(), .color = palette::DARK_GREY, .width = 420});
    sub_container->addChild(text);

    const double top = text->y + text->textHeight() + 50;
    sub_container->addChild(
        std::make_shared<Btn>(Rect{30, top, BUTTON_WIDTH, BUTTON_HEIGHT}, "Rate",
                              Action{*this, &RateBoxAlertPaper::clickedRate},
                              BtnOptions{.from = RATE_FACE, .i18n_id = TextId::translated()}));
    // Runs from 270 to 450, which is also where the text above ends (30 + 420).
    sub_container->addChild(
        std::make_shared<Btn>(Rect{30 + BUTTON_WIDTH + 60, top, BUTTON_WIDTH, BUTTON_HEIGHT},
                              "No Thanks", Action{*this, &RateBoxAlertPaper::clickedNo},
                              BtnOptions{.from = NO_FACE, .i18n_id = TextId::translated()}));
    initComplete();
}

void RateBoxAlertPaper::clickedNo() {
    Player& player = Player::i();
    // The second refusal brings the count to 2, at which the check stops asking for good.
    player.attached["rate_no"] = player.attached.get("rate_no").toNumber() + 1;
    player.saveUser();
    close();
}

void RateBoxAlertPaper::clickedRate() {
    host().system.openUrl(storeAddress());
    Player& player = Player::i();
    // The time serves as the mark that a rating was given. It ends the prompts by itself, so the
    // refusal count and the last date can go.
    player.attached["rated_us"] = TWUtils::time();
    player.attached.erase("rate_no");
    player.attached.erase("rate_last");
    player.saveUser();
    Game::i().vars.clickedRate = true;
    close();
}

} // namespace game
