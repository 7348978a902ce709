/*
 * Runs a skill button as a small state machine whose state is not stored but worked out from the
 * clock: the start time in the player's record, plus the use time, plus the cooldown, cut time
 * into in use, charging and ready. A touch leads to start, which writes the start time, sets off
 * the effect and schedules stop; refresh then picks the phase, and its looks and meter rate change
 * just on entering a phase. Effects are undone in stop, which may be reached from several places
 * and acts once per start. Durations from the record are in seconds, while the clock, started_at
 * and msecs are in milliseconds.
 */
#include "game/display/hud/HudSkill.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/NiceText.h"
#include "game/model/Avatar.h"
#include "game/model/Hero.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"
#include "game/model/Wrangle.h"
#include "game/util/GameImage.h"
#include "game/util/GameMovieClip.h"
#include "game/util/GameSound.h"
#include "game/util/TWEvent.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

#include <cmath>

namespace game {

namespace {

// Ids that need code of their own in start or stop. A skill with another id still runs its clock,
// and its temporary factor if its catalogue entry has one.
constexpr const char* BIG_HIT = "1_sk";
constexpr const char* CLONE = "2_sk";
constexpr const char* HERO_SPEED = "4_sk";
constexpr const char* TAP_BOOST = "5_sk";

// A hundred frames make a frame number equal to a whole percent, which updateMeter relies on when
// it compares the two.
constexpr double METER_FRAMES = 100;
/// How far the player's figure steps aside for the clone.
constexpr double CLONE_STEP = 30;

/// The share, in whole percent rounded up, that a part is of a whole.
int percentOf(double part, double whole) {
    // Rounding up keeps a sliver of time visible: 2,500 ms of 30,000 is 8.33 percent and gives 9.
    return toInt32(std::ceil(part * 100 / whole));
}

} // namespace

HudSkill::HudSkill(std::string skillId) : id(std::move(skillId)) {
    init();
}

GameObject* HudSkill::player_obj() const {
    // Looked up at each call instead of being kept, because the record can go away while the
    // button exists.
    return Player::i().skill(id);
}

void HudSkill::init() {
    // Without a record the pieces below stay null; refresh makes the same test before it uses
    // them.
    if (player_obj() == nullptr) {
        return;
    }
    circle_back = add<GameImage>("circle-back", Rect{1, 1, 58, 58});
    circle_back->alpha = 0.9;
    circle_back->touchable = true;
    circle_back->touched.listen({*this, &HudSkill::onTouch});

    asset_img = add<GameImage>(id, Rect{5, 5, 50, 50});
    // The mask is sized by the icon's own bounds, not by its place in the button, so that the
    // circle lies over the icon.
    const Rect own = asset_img->localBounds();
    asset_img->mask = {.image = std::make_shared<GameImage>("circle-back", own)};

    circle_meter = add<GameMovieClip>("circle-meter");
    circle_meter->alpha = 0.8;
    circle_meter->loop = false;
    circle_meter->stop();
    // The clip advances by the frame clock, but stays stopped until updateFps gives it a rate for
    // the phase.
    frameClock().add(*circle_meter);

    countdown_text = add<NiceText>(
        0, 0, "00:00", 14, Font::HudTop,
        TextOptions{
            .align = TextAlign::Center, .centerVertically = true, .width = 60, .height = 55});
    countdown_text->touchable = false;

    TWEvent::listen("AwayFor", {*this, &HudSkill::onAwayFor});
    refresh();
}

void HudSkill::onTouch(TouchEvent& event) {
    if (event.began() == nullptr || status != READY) {
        return;
    }
    start();
    // Moves the status to USING at once, so a second touch fails the test above, and the clone's
    // pulls, which require USING, can go ahead.
    refresh();
}

// A ready button needs no polling, since onTouch refreshes it right after a start. The empty first
// status also counts as not ready.
void HudSkill::tick() {
    if (status != READY) {
        refresh();
    }
}

// With 30 s of use and 600 s of cooldown, 12 s after the start msecs is 18,000 and percent is 60.
// At 480 s, 150 s of cooldown remain, so percent is 100 - 25 = 75. A start time of 0 means not
// started and gives READY.
void HudSkill::refresh() {
    const GameObject* record = player_obj();
    if (record == nullptr) {
        return;
    }
    const double startedAt = record->number("started_at");
    const double now = TWUtils::mtime();
    const double lasting = 1000.0 * lastsFor();
    const double charging = 1000.0 * cooldown();

    if (startedAt != 0 && now < startedAt + lasting) {
        msecs = toInt32(startedAt + lasting - now);
        percent = percentOf(msecs, lasting);
        if (status != USING) {
            status = USING;
            setLooks(0x666666, 0x0FF000, 0.9, 0.66);
            // Must follow the new msecs, from which it takes the rate.
            updateFps(true);
        }
        updateMeter();
    } else if (startedAt != 0 && now < startedAt + lasting + charging) {
        msecs = toInt32(startedAt + lasting + charging - now);
        percent = 100 - percentOf(msecs, charging);
        if (status != CHARGING) {
            status = CHARGING;
            setLooks(0x444444, 0xFFFFFF, 0.9, 0.33);
            updateFps(false);
            // Repeated here because a button built during the cooldown has no delayed reset of its
            // own: those are set up in start.
            if (const std::string factor = tempMultiplier(); !factor.empty()) {
                Player::i().setTempMultiplier(factor, 0);
            }
        }
        updateMeter();
    } else if (status != READY) {
        status = READY;
        setLooks(0xFFFFFF, std::nullopt, 0, 0.9);
    }
}

// No meter colour keeps the previous one, which does not show at an alpha of 0. The countdown is
// either fully shown or hidden along with the meter.
void HudSkill::setLooks(Color back, std::optional<Color> meter, double shown, double icon) {
    circle_back->color = back;
    if (meter) {
        circle_meter->color = *meter;
    }
    circle_meter->alpha = shown;
    countdown_text->alpha = shown == 0 ? 0 : 1;
    asset_img->alpha = icon;
}

void HudSkill::updateFps(bool reversed) {
    // Spreads the hundred frames over the time left: 20 s give 5 frames a second. A phase joined
    // midway also begins at frame 0, and the updateMeter call that follows moves it to the right
    // frame.
    const double rate = METER_FRAMES / (msecs / 1000.0);
    // With msecs at 0 the rate is infinite, and the clip is left as it is.
    if (!(rate > 0) || !std::isfinite(rate)) {
        return;
    }
    circle_meter->fps = rate;
    // Reversing toggles the clip's order, so it is done just when the wanted direction differs
    // from the present one.
    if (reversed != is_reversed) {
        circle_meter->reverseFrames();
        is_reversed = reversed;
    }
    circle_meter->setCurrentFrame(0);
    circle_meter->play();
}

void HudSkill::updateMeter() {
    if (status == READY || msecs == 0 || msecs == last_msecs) {
        return;
    }
    // The playhead moves forward in both phases: with 60 percent of the use left it belongs at
    // frame 40 of the reversed clip.
    const int frame = status == CHARGING ? percent : 100 - percent;
    // A gap of up to 5 frames is left to the running clip, so it is not jerked at each tick. The
    // range test drops a frame past the clip's end.
    if (std::abs(frame - circle_meter->currentFrame()) > 5 && frame >= 0 &&
        frame < circle_meter->frameCount()) {
        circle_meter->setCurrentFrame(frame);
    }
    last_msecs = msecs;
    // Rounded up, so 1,200 ms reads as 2 seconds and the text does not show zero while time is
    // left.
    countdown_text->setText(TWUtils::secsToNice(toInt32(std::ceil(msecs / 1000.0))));
}

// Gives 0 once the record is gone, on which startClone gives up.
double HudSkill::value() const {
    const GameObject* record = player_obj();
    return record != nullptr ? record->rps() : 0;
}

int HudSkill::lastsFor() const {
    const GameObject* record = player_obj();
    return record != nullptr ? record->getLastsFor() : 0;
}

int HudSkill::cooldown() const {
    const GameObject* record = player_obj();
    return record != nullptr ? record->getCooldown() : 0;
}

std::string HudSkill::tempMultiplier() const {
    const GameObject* entry = Game::i().data.find("Skill", id);
    return entry != nullptr && entry->get("temp_multiplier") ? entry->text("type") : "";
}

// Does not check for READY itself; onTouch does that.
void HudSkill::start() {
    GameObject* record = player_obj();
    if (record == nullptr) {
        return;
    }
    Player& player = Player::i();
    const double lasting = lastsFor();

    // Arms stop again, which otherwise returns at once.
    is_stopped = false;
    record->fields["started_at"] = TWUtils::mtime();
    record->fields["used"] = record->number("used") + 1;
    player.count("skills_used_total");

    // A start replaces any earlier use that is still running, so that use's end must not cut
    // this one short.
    if (const std::string factor = tempMultiplier(); !factor.empty()) {
        // The value is a percentage: 50 sets a factor of 0.5.
        player.setTempMultiplier(factor, value() / 100);
        TWUtils::delayIt("HudSkill.start setTempMultiplier(" + factor + ", 0)",
                         {*this, [factor] { Player::i().setTempMultiplier(factor, 0); }}, lasting,
                         {.kill = true});
    }
    GameSound::sfx("skill_click");

    if (id == BIG_HIT) {
        startBigHit();
    } else if (id == CLONE) {
        startCloneEntrance();
    } else if (id == HERO_SPEED) {
        startHeroSpeed();
    }

    // Comes after the start time and the use count have changed, so the save holds both.
    player.saveUser();
    // The id in the name keeps one skill's start from replacing the pending stop of another.
    TWUtils::delayIt("HudSkill.start stop " + id, {*this, &HudSkill::stop}, lasting,
                     {.kill = true});
}

void HudSkill::startBigHit() {
    Avatar& figure = *Game::i().avatar;
    // Stays false until bigHit sets it again 0.9 s later.
    figure.ready = false;
    GameMovieClip& idle = *figure.waitingMC;
    // A turn of -360 looks the same as 0, so the reset does not show and lets the next use make a
    // full turn again.
    tweens().timeline(
        idle, {{0.5,
                {.y = figure.rest.y - 100,
                 .rotation = -360,
                 .ease = Ease::linear(),
                 .onComplete = {idle, [&idle] { idle.rotation = 0; }}}},
               {1.5, {.y = figure.rest.y, .delay = 0.3, .ease = Ease::elasticOut(1.8, 0.4)}}});
    GameSound::sfx("skill_splash_big1", 0.7);
    TWUtils::delayIt("HudSkill.start custom.. update rps, damage, show pulling, shake",
                     {*this, &HudSkill::bigHit}, 0.9);
}

void HudSkill::bigHit() {
    Game& game = Game::i();
    // Worked out when the blow lands, not at the touch. Without a target the damage is skipped,
    // but the figure still becomes ready and the number still flies.
    const double damage = rules::scaled(Player::i().dmgTotal(), value());
    if (game.wrangle) {
        game.wrangle->damage(damage, true);
    }
    game.avatar->ready = true;
    game.avatar->showPulling();

    const auto shown = game.textLayer->add<NiceText>(
        0, roundHalfUp(0.33 * TW::STAGE_HEIGHT), TWUtils::nf(damage), 60, Font::FlyingText,
        TextOptions{.color = 0xFF9321, .align = TextAlign::Center, .width = TW::STAGE_WIDTH});
    shown->z = 36;
    shown->touchable = false;
    shown->fly({.flying = 200, .flying_duration = 3});
    TWUtils::shakeCamera();
}

void HudSkill::startCloneEntrance() {
    Avatar& figure = *Game::i().avatar;
    if (!_obj.avatar) {
        const auto clone = _obj.avatar = add<Avatar>(Player::i().figureId());
        clone->touchable = false;
        clone->waitingMC->blendMode = engine::BlendMode::Erase;
        for (const auto& clip : clone->pullingMC) {
            clip->blendMode = engine::BlendMode::Erase;
        }
        for (const auto& clip : clone->swipeMC) {
            clip->blendMode = engine::BlendMode::Erase;
        }
        // Taken once, before the first step aside. Later uses may begin while the figure is still
        // on its way back, and must not take that place for its home.
        _obj.p = {figure.x, figure.y};
        _obj.p_clone = clone->localToGlobal(clone->rest);
        // Its resting x, in the button's own coordinates: mirrored, it stands left of the middle
        // of the stage and faces the player's figure.
        const double halfWidth = roundHalfUp(clone->pullingMC[0]->width() / 2);
        _obj.flip_x = TW::STAGE_WIDTH - halfWidth - 55;
    }

    Avatar& clone = *_obj.avatar;
    // An earlier use's pulls end here; this use's begin once the clone has arrived.
    TWUtils::removeDelayed("HudSkill.startClone showPulling");
    _obj.run_number = 0;
    // Otherwise the fade-out that stop began could work against the new entrance.
    tweens().cancelTweens(clone);
    // Assigned, not added, because p_clone was measured before the clone was first moved. If the
    // idle clips stand at 700 and 650, y becomes 50.
    clone.y = figure.localToGlobal(figure.rest).y - _obj.p_clone.y;
    clone.x = _obj.flip_x - 300;
    clone.scaleX = -1;
    clone.alpha = 0;

    GameSound::sfx("skill_wild_clone", 0.6);
    tweens().tween(figure, 0.6,
                   {.x = _obj.p.x + CLONE_STEP, .delay = 0.4, .ease = Ease::elasticOut(1, 0.5)});
    tweens().tween(clone, 0.6,
                   {.x = _obj.flip_x,
                    .alpha = 1,
                    .ease = Ease::linear(),
                    .onComplete = {*this, &HudSkill::startClone}});
}

// The value is pulls per second: 8 over 30 s gives an interval of 0.125 s and 240 pulls. The
// entrance takes 0.6 s, so the 240th would come at 30.475 s, after the scheduled stop. At 1 per
// second the 30th comes at 29.6 s and ends the use itself.
void HudSkill::startClone() {
    const double strength = value();
    if (!(strength > 0)) {
        return;
    }
    const double interval = 1 / strength;
    const int planned = toInt32(std::trunc(lastsFor() / interval));
    if (planned < 1) {
        return;
    }
    _obj.run_number = 0;
    showPulling(planned);
    TWUtils::delayIt("HudSkill.startClone showPulling",
                     {*this, [this, planned] { showPulling(planned); }}, interval,
                     {.repeat = planned, .kill = true});
}

void HudSkill::showPulling(int planned) {
    // A pull that comes due after the end makes sure that stop has run, and does nothing more.
    if (status != USING || is_stopped) {
        stop();
        _obj.run_number = 0;
        return;
    }
    _obj.avatar->showPulling();
    if (const auto& target = Game::i().wrangle) {
        target->damage(0, true);
    }
    if (++_obj.run_number >= planned) {
        _obj.run_number = 0;
        stop();
    }
}

void HudSkill::startHeroSpeed() {
    const double speed = value();
    // Reaches the heroes that are in the group at this moment; one added later does not get the
    // speed here.
    for (const auto& hero : Game::i().heroGroup->childrenOf<Hero>()) {
        hero->delayPull();
        hero->fps(speed);
    }
}

// Called by the delay from start and by the clone's pulls, whichever comes first; the flag turns
// later calls into nothing.
void HudSkill::stop() {
    if (is_stopped) {
        return;
    }
    is_stopped = true;
    // Clearing last_msecs lets the next updateMeter redraw. The status is left to refresh, which
    // reads it from the clock.
    msecs = last_msecs = percent = 0;

    Game& game = Game::i();
    if (id == CLONE && _obj.avatar) {
        tweens().tween(*_obj.avatar, 1, {.alpha = 0});
        tweens().tween(*game.avatar, 2, {.x = _obj.p.x, .ease = Ease::elasticOut(1.2, 0.5)});
    } else if (id == HERO_SPEED) {
        for (const auto& hero : game.heroGroup->childrenOf<Hero>()) {
            hero->delayPull();
            hero->fps();
            hero->blendMode = engine::BlendMode::Normal;
            hero->filter.reset();
        }
        Player::i().rpsTotal(true);
    } else if (id == TAP_BOOST) {
        Player::i().dmgTotal(true);
    }
    if (const std::string factor = tempMultiplier(); !factor.empty()) {
        Player::i().setTempMultiplier(factor, 0);
    }
}

void HudSkill::onAwayFor(const TWEvent& event) {
    const double away = event.data.get("secs").toNumberOrZero();
    GameObject* record = player_obj();
    if (status != USING || away == 0 || record == nullptr) {
        return;
    }
    record->fields["started_at"] = record->number("started_at") + away;
}

} // namespace game
