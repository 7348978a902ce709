#pragma once

#include "game/display/Messages.h"

#include <map>

namespace game {

class AlertPaper;
class Sticker;
class Wrangle;

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

/// The scratch state of one game root. A rebuild starts with a new one.
struct GameVars {
    struct PooledTarget {
        std::string id;
        /// When it was last taken, in seconds.
        int time = 0;
        std::shared_ptr<Wrangle> wrangle;
    };

    struct HeldToast {
        std::string message;
        ToastStyle style;
        ToastOptions options;
    };

    /// By name, the delayed call last scheduled under it.
    ByName<engine::Animator::Id> delayed_calls;
    engine::Animator::Id mana_refresh = 0;

    /// The last deactivation in milliseconds, and the last activation in seconds.
    std::optional<double> left_at;
    int activated_at = 0;

    /// The run has been given up for a prestige, and its scene only waits to be rebuilt.
    bool run_ended = false;
    /// The catalogue was read only in part. Whatever is worked out from it must not be saved.
    bool catalogue_broken = false;

    // Requests that are out.
    bool net_gettingId = false;
    bool net_onLoad = false;
    bool net_updating = false;
    /// The id of a cloud backup that has been restored and waits for the next start.
    std::optional<Value> change_to_waiting_to_reload;
    /// The last list popup opened: the cloud backups or the languages.
    Ref<AlertPaper> ap;

    ByName<double> multipliers;
    ByName<double> temp_multipliers;

    /// Every live translatable text listens, and is sent a change of language.
    engine::Signal<> i18n;

    /// When the last toast ends, in seconds.
    double NiceText_done_at = 0;
    /// The toasts raised before the alert layer existed.
    std::vector<HeldToast> alert_queue;

    int rate_box = 0;
    bool clickedRate = false;

    /// The store product being bought.
    std::string payment;
    /// A video's reward has been validated, and is granted when the video closes.
    bool ad_rewarded = false;

    int got_news_at = 0;
    Value news_object;

    /// The lower edge of the market list's view when its rows were last faded.
    std::optional<double> HudBottom_last;

    std::vector<PooledTarget> WranglePool;
    /// By level.
    std::map<int, double> base_gold;

    /// The labels of market rows by catalogue id, and of tabs by group.
    ByName<std::shared_ptr<Sticker>> sticker;
    ByName<std::shared_ptr<Sticker>> sticker_HudBottom;
};

} // namespace game
