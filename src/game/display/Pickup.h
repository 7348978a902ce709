#pragma once

#include "game/display/NiceText.h"
#include "game/model/Ledger.h"
#include "game/pool/Pools.h"

namespace game {

/// Where the pieces of a spawn come from: the middle of the screen, unless it says otherwise.
struct PickupSource {
    /// From that object as it is now.
    static PickupSource of(const DisplayObject& object) {
        return {.origin = object.stageBounds(), .place = Point{object.x, object.y}};
    }
    /// From above the top edge, straight down.
    static PickupSource rain() { return {.isRain = true}; }

    /// The object on the screen.
    std::optional<Rect> origin;
    /// The object's own x and y, in its parent.
    std::optional<Point> place;
    bool isRain = false;
};

/// A piece of a currency on its way to its counter in the HUD. It falls, bounces, lies for a while
/// and flies, or flies at once, and is paid into the balance when it arrives. Until then its amount
/// stands in the player's ledger. Pieces are pooled, each with its amount text.
class Pickup : public GameImage {
public:
    /// What a piece carries on one trip.
    struct Cargo {
        Ledger::Ticket ticket = 0;
        PickupSource source;
        /// Straight to the counter.
        bool straight = false;
    };

    /// Splits an amount into up to that many whole pieces, the remainder on the last, and enters
    /// them in the ledger.
    static std::vector<Ledger::Ticket> split(Currency currency, double amount, int pieces);

    virtual void launch(const Cargo& newCargo);

protected:
    static constexpr double WAIT = 3;

    Pickup(std::string_view texture, std::shared_ptr<NiceText> amountText);

    /// Where a piece from an object starts.
    virtual Point startAt(const PickupSource& source) const;
    /// The icon that it flies to.
    virtual DisplayObject& counterIcon() const = 0;
    /// Flies to the counter, now or after lying still.
    virtual void tweenToHud(double wait) = 0;
    virtual void onTouch(TouchEvent& event) = 0;
    virtual void onArrival() = 0;

    /// An action that belongs to this trip, and does nothing once it has ended.
    Action onThisTrip(std::function<void()> step);

    double amount() const;
    /// The x of a curve that swings outward before it turns to the counter.
    double outwardX() const;
    /// Starts the flight from where it is, and returns how long it will take.
    double flyThrough(Point control, double delay);
    /// Lets the text rise from the piece, or from where it has got to.
    void showAmount(const std::string& text);
    void pulseIcon(double restScale) const;

    Cargo cargo;
    std::shared_ptr<NiceText> nice_text;

private:
    void tweenToBottom();
    void bounce(double thrown);
    void arrive();

    int trips = 0;
};

} // namespace game
