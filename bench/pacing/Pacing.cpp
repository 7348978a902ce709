// Plays the shipped game on a simulated phone as a steady player would, and prints how it paces:
// when the first deckhand and the first skill come, how long each level takes, where the run
// stalls, and the same for the runs after each prestige.
//
//     tidewell-pacing [--seeds N] [--runs N] [--hours H]

#include "game/GameDriver.h"
#include "game/display/Btn.h"
#include "game/display/Mana.h"
#include "game/display/hud/HudSkill.h"
#include "game/display/hud/HudStats.h"
#include "game/model/Boss.h"
#include "game/model/GameObject.h"
#include "game/model/Skill.h"

#include <fmt/core.h>

#include <cstring>
#include <map>
#include <optional>

namespace game::testing {
namespace {

constexpr double TAPS_PER_SECOND = 4;
constexpr double TAP = 1 / TAPS_PER_SECOND;
/// A run that has not gained a level for this long has stalled, and is ended by a prestige.
constexpr double STALL_SECONDS = 15 * 60;

struct RunCurve {
    double firstHire = -1;
    double firstSkill = -1;
    /// The time at which each level was reached, from the start of the run.
    std::map<int, double> levels;
    int heroesHired = 0;
    /// By the time that the tenth level was reached.
    int heroesByLevel10 = 0;
    double seconds = 0;
};

/// What the player could buy next from an entry, and what it would add to the damage per second.
struct Offer {
    GameObject* entry = nullptr;
    NextPurchase next;
    double price = 0;
    double gain = 0;
};

/// Nothing when the entry offers nothing now, or may not be bought.
std::optional<Offer> offerOf(GameObject& entry, double dps) {
    if (entry.id == Skill::PRESTIGE || entry.lockedUntil() != 0 || entry.isMaxedOut()) {
        return std::nullopt;
    }
    Offer offer{.entry = &entry, .next = entry.getNextPurchase()};
    offer.price = offer.next.cost_actual;
    if (offer.price <= 0) {
        return std::nullopt;
    }
    const GameObject* owned = entry.obj();
    const int level = owned != nullptr ? owned->level() : 0;
    if (offer.next.is_upgrade) {
        // Upgrades multiply a deckhand's damage, or lift a factor of everything.
        offer.gain = std::max(entry.rps(), 0.05 * dps);
    } else if (entry.id == Skill::TAP) {
        offer.gain = (entry.rps(0, level + 1) - entry.rps()) * TAPS_PER_SECOND;
    } else if (entry.group == "Hero") {
        offer.gain = entry.rps(entry.nextLevelCost(level + 1), level + 1) -
                     (owned != nullptr ? entry.rps() : 0);
    } else {
        // A skill helps now and then; worth its first level, and later ones while they are cheap.
        offer.gain = level == 0 ? dps : 0.02 * dps;
    }
    return offer;
}

/// A steady player: taps four times a second, buys what adds the most damage for its price among
/// the tap, the deckhands and the skills, uses every skill when it is ready,
/// fights a boss again a minute after it got away, and spends no pearls.
class Bot {
public:
    explicit Bot(GameDriver& run) : run(run) {}

    RunCurve playRun(double limitSeconds) {
        RunCurve curve;
        double sinceLevel = 0;
        int level = run.player().level;
        curve.levels[level] = 0;
        double lastFight = 0;
        for (double t = 0; t < limitSeconds; t += TAP) {
            run.tapTarget();
            run.advance(TAP - sim::Driver::FRAME_SECONDS * 2);
            if (std::fmod(t, 1.0) < TAP) {
                buy(curve, t);
                useSkills();
            }
            if (run.game()._fightButton->touchable && t - lastFight > 60) {
                lastFight = t;
                Boss::clickedFightButton();
            }
            if (run.player().level != level) {
                level = run.player().level;
                curve.levels.emplace(level, t);
                sinceLevel = 0;
                if (level == 10) {
                    curve.heroesByLevel10 = hired();
                }
            } else if ((sinceLevel += TAP) > STALL_SECONDS) {
                curve.seconds = t;
                break;
            }
            curve.seconds = t;
        }
        curve.heroesHired = hired();
        return curve;
    }

    /// Ends the run for mana and waits for the next one. False when it would award nothing.
    bool prestige() {
        const double award = Mana::getManaTotal();
        if (award <= 0) {
            return false;
        }
        fmt::print("  prestige for {} mana\n", award);
        GameObject order(Map{{"id", Skill::PRESTIGE}, {"prestige", award}});
        order.purchase();
        run.advance(3);
        run.waitForGame();
        run.advance(15);
        return true;
    }

private:
    /// Touches every skill button that is ready.
    void useSkills() {
        for (const auto& [id, button] : HudStats::i().hudSkills) {
            if (button->status == "READY") {
                const Rect place = button->stageBounds();
                run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
            }
        }
    }

    int hired() { return static_cast<int>(run.player().owned("Hero").size()); }

    /// Buys what adds the most damage for its price, while that is affordable or nearly so: a
    /// far better offer is saved up for.
    void buy(RunCurve& curve, double t) {
        for (int purchases = 0; purchases < 50; ++purchases) {
            const double dps = run.player().dmgTotal() * TAPS_PER_SECOND + run.player().rpsTotal();
            const double gold = run.player().gold_balance;
            std::optional<Offer> best;
            std::optional<Offer> bestAffordable;
            for (const char* group : {"Skill", "Hero"}) {
                for (GameObject* entry : run.game().data.inOrder(group)) {
                    const auto offer = offerOf(*entry, std::max(dps, 1.0));
                    if (!offer) {
                        continue;
                    }
                    const double worth = offer->gain / offer->price;
                    if (!best || worth > best->gain / best->price) {
                        best = offer;
                    }
                    if (offer->price <= gold &&
                        (!bestAffordable || worth > bestAffordable->gain / bestAffordable->price)) {
                        bestAffordable = offer;
                    }
                }
            }
            if (!bestAffordable ||
                bestAffordable->gain / bestAffordable->price < 0.5 * best->gain / best->price) {
                return;
            }
            GameObject& entry = *bestAffordable->entry;
            const bool owned = entry.obj() != nullptr;
            if (!entry.purchase(bestAffordable->next.is_upgrade)) {
                return;
            }
            if (!owned && entry.group == "Hero" && curve.firstHire < 0) {
                curve.firstHire = t;
            }
            if (!owned && entry.group == "Skill" && curve.firstSkill < 0) {
                curve.firstSkill = t;
            }
        }
    }

    GameDriver& run;
};

std::string minutes(double seconds) {
    return seconds < 0 ? "never" : fmt::format("{:.1f} min", seconds / 60);
}

void print(int seed, int runNumber, const RunCurve& curve) {
    fmt::print("seed {} run {}: first deckhand {}, first skill {}, {} deckhands ({} by level 10)\n",
               seed, runNumber, minutes(curve.firstHire), minutes(curve.firstSkill),
               curve.heroesHired, curve.heroesByLevel10);
    double slowest = 0;
    int slowestLevel = 0;
    double previous = 0;
    for (const auto& [level, reached] : curve.levels) {
        if (level > 1 && level <= 90 && reached - previous > slowest) {
            slowest = reached - previous;
            slowestLevel = level;
        }
        previous = reached;
        if (level % 10 == 0) {
            fmt::print("  level {:4} at {}\n", level, minutes(reached));
        }
    }
    fmt::print("  highest level {} after {}; slowest level up to 90: {} ({})\n",
               curve.levels.rbegin()->first, minutes(curve.seconds), slowestLevel,
               minutes(slowest));
}

} // namespace
} // namespace game::testing

int main(int argc, char** argv) {
    int seeds = 3;
    int runs = 2;
    double hours = 4;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seeds") == 0) {
            seeds = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--hours") == 0) {
            hours = std::atof(argv[i + 1]);
        }
    }
    using namespace game::testing;
    for (int seed = 1; seed <= seeds; ++seed) {
        GameDriver run({.seed = static_cast<std::uint64_t>(seed)});
        run.start();
        Bot bot(run);
        for (int number = 1; number <= runs; ++number) {
            print(seed, number, bot.playRun(hours * 3600));
            if (number < runs && !bot.prestige()) {
                fmt::print("  a prestige would award nothing\n");
                break;
            }
        }
    }
    return 0;
}
