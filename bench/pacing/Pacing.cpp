// Plays the shipped game on a simulated phone as a steady player would, and prints how it paces:
// when the first deckhand and the first skill come, how long each level takes, where the run
// stalls, and the same for the runs after each prestige.
//
//     tidewell-pacing [--seeds N] [--runs N] [--hours H]

#include "game/GameDriver.h"
#include "game/display/Btn.h"
#include "game/display/Mana.h"
#include "game/model/Boss.h"
#include "game/model/GameObject.h"
#include "game/model/Skill.h"

#include <fmt/core.h>

#include <cstring>
#include <map>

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

/// What the player could buy next, and what it costs in gold; 0 when it cannot be bought now.
double affordablePrice(GameObject& entry) {
    if (entry.id == Skill::PRESTIGE || entry.lockedUntil() != 0) {
        return 0;
    }
    const NextPurchase next = entry.getNextPurchase();
    if (next.cost_actual <= 0 || !entry.canBuy({.next = &next}).empty()) {
        return 0;
    }
    return next.cost_actual;
}

/// A steady player: taps four times a second, always buys the cheapest thing that it can afford
/// among the tap, the deckhands and the skills (upgrades first), fights a boss again once it has
/// grown stronger, and spends no pearls.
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

    /// Ends the run for mana and waits for the next one.
    void prestige() {
        GameObject order(Map{{"id", Skill::PRESTIGE}, {"prestige", Mana::getManaTotal()}});
        order.purchase();
        run.advance(3);
        run.waitForGame();
        run.advance(15);
    }

private:
    int hired() { return static_cast<int>(run.player().owned("Hero").size()); }

    void buy(RunCurve& curve, double t) {
        for (int purchases = 0; purchases < 20; ++purchases) {
            GameObject* cheapest = nullptr;
            double lowest = 0;
            for (const char* group : {"Skill", "Hero"}) {
                for (GameObject* entry : run.game().data.inOrder(group)) {
                    const double price = affordablePrice(*entry);
                    if (price > 0 && (cheapest == nullptr || price < lowest)) {
                        cheapest = entry;
                        lowest = price;
                    }
                }
            }
            if (cheapest == nullptr) {
                return;
            }
            const bool owned = cheapest->obj() != nullptr;
            const bool upgrade = cheapest->getNextPurchase().is_upgrade;
            if (!cheapest->purchase(upgrade)) {
                return;
            }
            if (!owned && cheapest->group == "Hero" && curve.firstHire < 0) {
                curve.firstHire = t;
            }
            if (!owned && cheapest->group == "Skill" && curve.firstSkill < 0) {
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
            if (number < runs) {
                bot.prestige();
            }
        }
    }
    return 0;
}
