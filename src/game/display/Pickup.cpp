/*
 * Carries an owed amount from where it was earned to its counter. split enters the debts in the
 * ledger and returns their tickets; launch puts a piece at its start and either flies it at once
 * or sends it through a throw, a bounce and a wait. Subclasses shape the flight in tweenToHud, and
 * flyThrough runs it and ends in arrive, where the debt is collected. arrive also raises the trip
 * count, which silences steps left over from the trip that has ended, since a piece is used again.
 */
#include "game/display/Pickup.h"

#include "game/TW.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Player.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtils.h"

#include <cmath>

namespace game {

namespace {

/// Pixels a second, along the straight line.
constexpr double FLIGHT_SPEED = 430;

/// Just above the open market, whether it is open or not.
double landingLine() {
    return TW::HUD_BOTTOM_Y - HudBottom::header_close_y_spacing - 8;
}

} // namespace

Pickup::Pickup(std::string_view texture, std::shared_ptr<NiceText> amountText)
    : GameImage(texture), nice_text(std::move(amountText)) {
    touched.listen({*this, &Pickup::onTouch});
}

std::vector<Ledger::Ticket> Pickup::split(Currency currency, double amount, int pieces) {
    std::vector<Ledger::Ticket> tickets;
    // Small amounts make fewer pieces: 3 split over 5 gives three pieces of 1, and 0 gives none.
    const double count = std::min<double>(amount, pieces);
    for (int piece = 1; piece <= count; ++piece) {
        // 10 over 4 pieces gives 2, 2, 2 and 4, so the tickets add up to the amount.
        const double remainder = piece == count ? roundHalfUp(std::fmod(amount, count)) : 0;
        tickets.push_back(Player::i().ledger.owe(currency, std::floor(amount / count) + remainder));
    }
    return tickets;
}

void Pickup::launch(const Cargo& newCargo) {
    cargo = newCargo;
    touchable = true;
    nice_text->visible = false;
    if (cargo.source.isRain) {
        moveTo(TWUtils::randLook(30, TW::STAGE_WIDTH - 30), -30);
    } else {
        const Point start = startAt(cargo.source);
        moveTo(start.x, start.y);
    }

    if (cargo.straight) {
        tweenToHud(0);
    } else {
        tweenToBottom();
    }
}

Point Pickup::startAt(const PickupSource& source) const {
    const Rect stage{0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)};
    const Point centre = source.origin.value_or(stage).center();
    return {roundHalfUp(centre.x), roundHalfUp(centre.y)};
}

Action Pickup::onThisTrip(std::function<void()> step) {
    // The count is captured now and compared when the step is due: a step made at count 3 does
    // nothing once arrive has moved it to 4.
    return {*this, [this, trip = trips, step = std::move(step)] {
                if (trip == trips) {
                    step();
                }
            }};
}

double Pickup::amount() const {
    const Ledger::Debt* debt = Player::i().ledger.find(cargo.ticket);
    // A ticket that the ledger no longer holds counts as 0.
    return debt != nullptr ? debt->amount : 0;
}

double Pickup::outwardX() const {
    return x > TW::STAGE_WIDTH / 2.0 ? x + 100 : x - 100;
}

double Pickup::flyThrough(Point control, double delay) {
    const DisplayObject& icon = counterIcon();
    // Timed along the straight line: 300 across and 400 down is 500 pixels, about 1.16 seconds,
    // however far the control point bends the path. The returned time leaves out the delay.
    const double distance = std::hypot(std::trunc(icon.x - x), std::trunc(icon.y - y));
    const double duration = std::trunc(distance) / FLIGHT_SPEED;
    // Drops a fall, a bounce or a flight still waiting, so that two tweens do not steer the piece
    // at once.
    tweens().cancelTweens(*this);
    tweens().tween(*this, duration,
                   {.x = icon.x - icon.width() / 2,
                    .y = icon.y - icon.height() / 2,
                    .control = control,
                    .delay = delay,
                    .ease = Ease::linear(),
                    .onComplete = {*this, &Pickup::arrive}});
    return duration;
}

void Pickup::showAmount(const std::string& text) {
    // Fading lowers the alpha but leaves the text visible, so until the trip ends a further call
    // keeps its wording and lets it rise on from where it is.
    if (!nice_text->visible) {
        nice_text->visible = true;
        nice_text->setText(text);
        nice_text->moveTo(roundHalfUp(x - nice_text->textWidth() / 2), y - 15);
    }
    nice_text->alpha = 1;
    tweens().cancelTweens(*nice_text);
    tweens().tween(*nice_text, 1, {.y = engine::by(-200), .ease = Ease::linear()});
    tweens().tween(*nice_text, 1, {.alpha = 0, .ease = Ease::expoIn()});
}

void Pickup::pulseIcon(double restScale) const {
    tweens().timeline(counterIcon(), {{0.1, {.scale = 1.5 * restScale}},
                                      {0.1, {.scale = restScale, .delay = 0.1}}});
}

void Pickup::tweenToBottom() {
    // One draw serves both: what is thrown further right is thrown higher.
    const double chance = TWUtils::randLook(0, 100) / 100.0;
    // A chance of 0 throws 150 to the left and 200 up, a chance of 1 throws 150 to the right and
    // 350 up. Rain gets no throw and falls straight down.
    const Point thrown = cargo.source.isRain ? Point()
                                             : Point{roundHalfUp(chance * 300) - 150,
                                                     roundHalfUp(chance * -150) - 200};
    tweens().tween(*this, 0.6,
                   {.x = x + thrown.x,
                    .y = landingLine(),
                    .control = Point{x + roundHalfUp(thrown.x / 2), y + thrown.y},
                    .ease = Ease::linear(),
                    .onComplete = {*this, [this, thrown] { bounce(thrown.x); }}});
}

void Pickup::bounce(double thrown) {
    // The hop also brings back a piece that has landed beside the screen.
    const double rightmost = TW::STAGE_WIDTH - width();
    // After a throw of 150, the hop peaks 15 further on and comes down 30 further on, unless the
    // screen's edges hold it back.
    const double top = roundHalfUp(x + 0.1 * thrown);
    const double topOnScreen = top > TW::STAGE_WIDTH + width() ? rightmost : std::max(top, 0.0);
    // The upper bound is kept at 0 or above, because std::clamp needs its bounds in order even if
    // the piece is wider than the stage.
    tweens().tween(*this, 0.25,
                   {.x = std::clamp(roundHalfUp(x + 0.2 * thrown), 0.0, std::max(rightmost, 0.0)),
                    .y = landingLine(),
                    .control = Point{topOnScreen, landingLine() - 25},
                    .ease = Ease::linear(),
                    .onComplete = {*this, [this] { tweenToHud(WAIT); }}});
}

void Pickup::arrive() {
    // Raised first, so that steps bound to this trip are already dead while the rest runs.
    ++trips;
    touchable = false;
    tweens().cancelTweens(*nice_text);
    nice_text->visible = false;
    Player::i().collect(cargo.ticket);
    GameSound::sfx("coin_beep");
    // Comes last, so that an override finds the trip closed: touch off, text hidden and the ticket
    // handed in.
    onArrival();
}

} // namespace game
