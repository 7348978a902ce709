#pragma once

#include "GameDriver.h"
#include "game/display/Btn.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Skill.h"
#include "game/model/Wrangle.h"

namespace game::testing {

/// A player at the driver's phone, who taps targets, buttons and market rows as a person would:
/// every action is a touch at the place where the piece shows.
class Angler {
public:
    explicit Angler(GameDriver& run) : run(run) {}

    /// Taps the middle of a piece of the stage.
    void tapOn(const DisplayObject& piece) {
        const Rect place = piece.stageBounds();
        run.tapStage(place.center().x, place.center().y);
    }

    static bool showing(const Btn& button) { return button.alpha > 0 && button.touchable; }

    /// Taps the target on the line until it is caught, and returns whether it was.
    bool catchTarget(int mostTaps = 3000) {
        const auto target = run.game().wrangle;
        for (int taps = 0; taps < mostTaps && target->alive; ++taps) {
            run.tapTarget();
        }
        return !target->alive;
    }

    /// Waits for the next target to stand ready on the line: a new one, or the caught one again.
    bool waitForNext(double limitSeconds = 5) {
        return run.advanceUntil(
            [&] { return run.game().wrangle->alive && run.game().wrangle->ready; }, limitSeconds);
    }

    /// Taps the stage where no coin falls and no button lies: the tap catcher strikes the target.
    void tapAside() { run.tapStage(100, TW::WRANGLE_Y - 80); }

    /// Waits until every coin under way has reached the counter.
    bool waitForCoins(double limitSeconds = 15) {
        return run.advanceUntil([&] { return run.game().goldPool.checked_out_count == 0; },
                                limitSeconds);
    }

    /// Opens the market on a tab, unless it shows already.
    void openMarket(const std::string& section) {
        HudBottom& market = HudBottom::i();
        if (market.currentSection == section && !market._is_down) {
            return;
        }
        tapOn(*market.btn_section.at(section));
        run.advance(1);
    }

    /// Drags the open market's list until that row's button shows in full.
    void scrollMarketTo(const std::string& id) {
        HudBottom& market = HudBottom::i();
        const Rect view = market.container->stageBounds();
        for (int drags = 0; drags < 20; ++drags) {
            const MarketItem* row = market.currentRow(id);
            if (row == nullptr) {
                return;
            }
            const Rect button = row->btn->stageBounds();
            if (button.y >= view.y && button.bottom() <= view.bottom()) {
                return;
            }
            const double step = button.y < view.y ? 60 : -60;
            const double middle = view.y + view.height / 2;
            run.drag(run.toScreen(240, middle), run.toScreen(240, middle + step), 0.3);
            run.advance(1);
        }
    }

    /// Taps the buy button of a row of the open market, as long as it can buy.
    int buyWhileAffordable(const std::string& section, const std::string& id, int most = 50) {
        openMarket(section);
        int bought = 0;
        for (; bought < most; ++bought) {
            MarketItem* row = HudBottom::i().currentRow(id);
            if (row == nullptr || row->btn->color() == MarketItem::BTN_GREY) {
                break;
            }
            scrollMarketTo(id);
            tapOn(*row->btn);
            run.advance(0.1);
        }
        return bought;
    }

    /// Does something, and counts the coins that it brings to the counter, each with its beep.
    int coinsPaidBy(const std::function<void()>& action) {
        const auto beeps = [&] {
            return std::ranges::count_if(run.audio.played, [](const auto& channel) {
                return channel->path.find("/coin_beep.") != std::string::npos;
            });
        };
        waitForCoins();
        const auto before = beeps();
        action();
        waitForCoins();
        return static_cast<int>(beeps() - before);
    }

private:
    GameDriver& run;
};

} // namespace game::testing
