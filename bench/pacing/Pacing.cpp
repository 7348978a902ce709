// Plays the shipped game on a simulated phone as a steady player would, and prints how it paces:
// when the first deckhand and the first skill come, how long each level takes, where the run
// stalls, and the same for the runs after each prestige, with mana spent on powers in between.
// It ends with the goals of the pacing, judged on every seed.
//
//     tidewell-pacing [--seeds N] [--runs N] [--hours H] [--verbose 1]

#include "game/GameDriver.h"
#include "game/display/AlertPaper.h"
#include "game/display/Btn.h"
#include "game/display/Mana.h"
#include "game/display/hud/HudSkill.h"
#include "game/display/hud/HudStats.h"
#include "game/model/Boss.h"
#include "game/model/GameObject.h"
#include "game/model/Power.h"
#include "game/model/Rules.h"
#include "game/model/Skill.h"

#include <fmt/core.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace game::testing {
namespace {

constexpr double TAPS_PER_SECOND = 4;
constexpr double TAP = 1 / TAPS_PER_SECOND;
/// A run that has not gained a level for this long has stalled, and is ended by a prestige.
constexpr double STALL_SECONDS = 15 * 60;
/// An offer that the gold of this many seconds pays for is worth waiting for.
constexpr double SAVING_SECONDS = 45;
/// An offer that costs less than the gold of this many seconds is bought without weighing it, as
/// a player hires a new hand or levels a cheap one with small change.
constexpr double SMALL_CHANGE_SECONDS = 5;
/// Gold income is measured over this window.
constexpr double INCOME_WINDOW = 60;
/// The level that the first run should reach within 60 to 150 minutes, and later runs sooner.
constexpr int GOAL_LEVEL = 90;

bool verbose = false;

struct RunCurve {
    double firstHire = -1;
    double firstSkill = -1;
    /// The time at which each level was reached, from the start of the run.
    std::map<int, double> levels;
    /// The deckhands hired when each level was reached.
    std::map<int, int> heroesAt;
    int heroesHired = 0;
    /// The time at which the last deckhand of the roster was hired.
    double allHired = -1;
    double seconds = 0;
    bool stalled = false;
    int powers = 0;
    int powerLevels = 0;
    double allDamage = 1;

    int highest() const { return levels.rbegin()->first; }
    double reached(int level) const {
        const auto found = levels.lower_bound(level);
        return found == levels.end() ? -1 : found->second;
    }
    /// The longest level up to `upTo`, and which level it was.
    std::pair<int, double> slowest(int upTo) const {
        std::pair<int, double> worst{0, 0};
        double previous = 0;
        for (const auto& [level, at] : levels) {
            if (level > 1 && level <= upTo && at - previous > worst.second) {
                worst = {level, at - previous};
            }
            previous = at;
        }
        return worst;
    }
};

double factor(std::string_view name) {
    return Player::i().getMultiplier(name);
}

/// The damage figures that a player reads off the stats strip, without running skills.
struct Damage {
    double tapOwn = 0;   ///< one tap, without the share of the deckhands' damage
    double rps = 0;      ///< the deckhands' damage per second
    double crit = 1;     ///< the average factor of the critical hits
    double rpsWorth = 1; ///< what one point of deckhand damage adds, with the taps' share of it

    static Damage now() {
        Damage d;
        Player& player = Player::i();
        d.tapOwn =
            rules::tapDamage(player.tap().level()) * factor("tapDamage") * factor("allDamage");
        d.rps = player.rpsTotal() / Player::heroSpeed();
        const double chance = std::round((factor("criticalChance") - 1) * 100) / 100;
        d.crit = 1 + std::clamp(chance, 0.0, 1.0) * (factor("criticalDamage") - 1);
        d.rpsWorth = 1 + TAPS_PER_SECOND * d.crit * (factor("tapDPS") - 1);
        return d;
    }

    double taps() const { return tapOwn * crit * TAPS_PER_SECOND; }
    double total() const { return taps() + rps * rpsWorth; }
};

/// What the player could buy next from an entry, and what it would add to the damage per second.
struct Offer {
    GameObject* entry = nullptr;
    NextPurchase next;
    double price = 0;
    double gain = 0;

    double worth() const { return gain / price; }
};

/// What a share of the whole damage, the gold or the boss fights is worth in damage per second.
double shareGain(const std::string& type, double value, const Damage& d) {
    const double all = d.total();
    if (type == "tapDamage") {
        return d.taps() * value / factor("tapDamage");
    }
    if (type == "allDamage") {
        return all * value / factor("allDamage");
    }
    if (type == "tapDPS") {
        return value * d.rps * TAPS_PER_SECOND * d.crit;
    }
    if (type == "criticalDamage") {
        const double chance = std::round((factor("criticalChance") - 1) * 100) / 100;
        return d.tapOwn * TAPS_PER_SECOND * chance * value;
    }
    if (type == "criticalChance") {
        return d.tapOwn * TAPS_PER_SECOND * value * (factor("criticalDamage") - 1);
    }
    // More gold buys more damage as surely as damage earns more gold; bosses pay most of a
    // level's gold and take about half of its time.
    if (type == "goldAmount") {
        return all * value / factor("goldAmount");
    }
    if (type == "bossGold") {
        return 0.8 * all * value / factor("bossGold");
    }
    if (type == "bossDamage") {
        return 0.4 * all * value / factor("bossDamage");
    }
    return 0;
}

/// The share of its time for which a skill works: it runs, then charges.
double dutyOf(const GameObject& entry) {
    const double lasts = std::max(entry.getLastsFor(), 1);
    return lasts / (lasts + std::max(entry.getCooldown(), 1));
}

/// The damage per second that a skill at a level adds, on average over its cycle.
double skillGain(const GameObject& entry, int level, const Damage& d, double goldRate) {
    const double value = entry.rps(0, level);
    const double duty = dutyOf(entry);
    const std::string type = entry.text("type");
    if (entry.id == "1_sk") {
        return value * d.tapOwn * d.crit / (entry.getLastsFor() + entry.getCooldown());
    }
    if (entry.id == "2_sk") {
        return value * d.tapOwn * d.crit * duty;
    }
    if (type == "heroSpeed") {
        return d.rps * d.rpsWorth * std::max(value / 100 - 1, 0.0) * duty;
    }
    if (type == "goldTap") {
        // Every tap throws the gold of the catch.
        const double fishGold = rules::gold(rules::health(Player::i().level), Player::i().level, 0,
                                            factor("goldAmount"));
        const double extra = TAPS_PER_SECOND * (1 + value / 100) * fishGold;
        return d.total() * extra / std::max(goldRate, 1.0) * duty;
    }
    if (type == "criticalChance") {
        return d.tapOwn * TAPS_PER_SECOND * (factor("criticalChance") * value / 100) *
               (factor("criticalDamage") - 1) * duty;
    }
    return shareGain(type, value / 100, d) * duty;
}

/// Nothing when the entry offers nothing now, or may not be bought.
std::optional<Offer> offerOf(GameObject& entry, const Damage& d, double goldRate) {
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
    // A deckhand's own factor from the upgrades bought, which the market's captions leave out.
    double own = 1;
    if (owned != nullptr && owned->upgradeCount() > 0) {
        const auto found = entry.hero_damage.find(owned->upgradeCount());
        own = found != entry.hero_damage.end() ? found->second : 1;
    }
    if (offer.next.is_upgrade) {
        const GameObject::Upgrade upgrade = entry.upgrades().at(owned->upgradeCount());
        offer.gain = upgrade.type == "heroDamage" ? owned->rps() * upgrade.value / own * d.rpsWorth
                                                  : shareGain(upgrade.type, upgrade.value, d);
    } else if (entry.id == Skill::TAP) {
        offer.gain = (rules::tapDamage(level + 1) - rules::tapDamage(level)) * factor("tapDamage") *
                     factor("allDamage") * d.crit * TAPS_PER_SECOND;
    } else if (entry.group == "Hero") {
        const double now = owned != nullptr ? entry.rps() : 0;
        offer.gain =
            (entry.rps(entry.nextLevelCost(level + 1), level + 1) - now) * own * d.rpsWorth;
    } else {
        offer.gain =
            skillGain(entry, level + 1, d, goldRate) - skillGain(entry, level, d, goldRate);
    }
    if (offer.gain <= 0) {
        return std::nullopt;
    }
    return offer;
}

/// A steady player: taps four times a second, buys what adds the most damage for its price among
/// the tap, the deckhands, their upgrades and the skills, uses every skill when it is ready,
/// fights a boss that it reckons it can beat, and spends its mana on powers and no pearls.
class Bot {
public:
    explicit Bot(GameDriver& run) : run(run) {}

    RunCurve playRun(double limitSeconds) {
        RunCurve curve;
        double sinceLevel = 0;
        int level = run.player().level;
        curve.levels[level] = 0;
        curve.heroesAt[level] = hired();
        income.clear();
        lastFight = -1000;
        failedAt = 0;
        const int roster = static_cast<int>(run.game().data.inOrder("Hero").size());
        for (double t = 0; t < limitSeconds; t += TAP) {
            run.tapTarget();
            run.advance(TAP - sim::Driver::FRAME_SECONDS * 2);
            if (std::fmod(t, 1.0) < TAP) {
                income.emplace_back(t, run.player().gold_total);
                while (income.size() > 2 && t - income.front().first > INCOME_WINDOW) {
                    income.pop_front();
                }
                closePopups();
                buy(curve, t);
                useSkills();
                fightIfBeatable(t);
                if (curve.allHired < 0 && hired() == roster) {
                    curve.allHired = t;
                }
            }
            if (run.player().level != level) {
                level = run.player().level;
                curve.levels.emplace(level, t);
                curve.heroesAt.emplace(level, hired());
                sinceLevel = 0;
            } else if ((sinceLevel += TAP) > STALL_SECONDS) {
                curve.stalled = true;
                curve.seconds = t;
                break;
            }
            curve.seconds = t;
        }
        curve.heroesHired = hired();
        if (verbose) {
            describe();
        }
        return curve;
    }

    /// Ends the run for mana and spends it on powers. Zero when it would award nothing.
    double prestige(RunCurve& curve) {
        const double award = Mana::getManaTotal();
        if (award <= 0) {
            return 0;
        }
        GameObject order(Map{{"id", Skill::PRESTIGE}, {"prestige", award}});
        order.purchase();
        run.advance(3);
        run.waitForGame();
        run.advance(15);
        spendMana();
        curve.powers = static_cast<int>(run.player().owned("Power").size());
        curve.powerLevels = 0;
        for (const auto& owned : run.player().owned("Power")) {
            curve.powerLevels += owned.record.level();
        }
        curve.allDamage = factor("allDamage");
        return award;
    }

private:
    /// Shuts whatever popup covers the water, as the rating prompt of a new day does.
    void closePopups() {
        if (!run.game().alertLayer) {
            return;
        }
        const auto children = run.game().alertLayer->children();
        for (const auto& child : children) {
            if (auto popup = std::dynamic_pointer_cast<AlertPaper>(child);
                popup && popup->isOpen()) {
                if (verbose) {
                    fmt::print("    closed a popup\n");
                }
                // A touch on the backdrop, above the paper.
                run.tapStage(TW::STAGE_WIDTH / 2.0, 4);
                return;
            }
        }
    }

    /// Touches every skill button that is ready.
    void useSkills() {
        for (const auto& [id, button] : HudStats::i().hudSkills) {
            if (button->status == "READY") {
                const Rect place = button->stageBounds();
                run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
            }
        }
    }

    /// The game brings a boss only when three taps a second would beat it; the player taps four
    /// times and asks for it with the fight button once that will do. After a boss got away it
    /// waits until its damage has grown by a tenth, or two minutes.
    void fightIfBeatable(double t) {
        if (!run.game()._fightButton->touchable || t - lastFight < 5) {
            return;
        }
        const Damage d = Damage::now();
        const int level = run.player().level;
        const double health = rules::health(level, rules::bossMult(level)) * factor("bossHealth");
        const double seconds = std::floor(30 * factor("bossTime")) - 1;
        const double dealt = d.total() * factor("bossDamage") * seconds;
        const bool grown = dealt > 1.1 * failedAt || t - lastFight > 120;
        if (dealt >= health && grown) {
            lastFight = t;
            failedAt = dealt;
            Boss::clickedFightButton();
        }
    }

    int hired() { return static_cast<int>(run.player().owned("Hero").size()); }

    double goldRate() const {
        if (income.size() < 2) {
            return 0;
        }
        const double span = income.back().first - income.front().first;
        return span > 0 ? (income.back().second - income.front().second) / span : 0;
    }

    /// Buys what adds the most damage for its price, while that is affordable; an offer that is
    /// better still and soon paid for is saved up for.
    void buy(RunCurve& curve, double t) {
        const double rate = goldRate();
        for (int purchases = 0; purchases < 50; ++purchases) {
            const Damage d = Damage::now();
            const double gold = run.player().gold_balance;
            std::optional<Offer> best;
            std::optional<Offer> cheap;
            for (const char* group : {"Skill", "Hero"}) {
                for (GameObject* entry : run.game().data.inOrder(group)) {
                    const auto offer = offerOf(*entry, d, rate);
                    if (!offer || (offer->price > gold + rate * SAVING_SECONDS)) {
                        continue;
                    }
                    if (!best || offer->worth() > best->worth()) {
                        best = offer;
                    }
                    if (offer->price <= std::min(gold, rate * SMALL_CHANGE_SECONDS) &&
                        (!cheap || offer->worth() > cheap->worth())) {
                        cheap = offer;
                    }
                }
            }
            if (best && best->price > gold) {
                best = cheap;
            }
            if (!best) {
                return;
            }
            GameObject& entry = *best->entry;
            const bool owned = entry.obj() != nullptr;
            if (!entry.purchase(best->next.is_upgrade)) {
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

    /// New powers while they cost no more than a level of an owned one, else the level that adds
    /// the most damage for its mana.
    void spendMana() {
        for (int purchases = 0; purchases < 500; ++purchases) {
            const double mana = run.player().mana_balance;
            GameObject* chosen = nullptr;
            double bestWorth = 0;
            const double strength = factor("allDamageFromPowerMult");
            const double shares = factor("allDamageFromPower");
            for (GameObject* entry : run.game().data.inOrder("Power")) {
                const bool owned = run.player().power(entry->id) != nullptr;
                if ((entry->id != Power::NEXT && !owned) || entry->isMaxedOut() ||
                    !entry->canBuy().empty()) {
                    continue;
                }
                const double price = entry->powerCost();
                if (price <= 0 || price > mana) {
                    continue;
                }
                double gain = 0;
                if (entry->id == Power::NEXT) {
                    gain = 60 * strength;
                } else if (entry->text("type") == "allDamageFromPowerMult") {
                    gain = (shares - 1) * 100 * entry->number("per_level") / 100 / strength;
                } else {
                    gain = entry->number("adpl") * strength;
                    const std::string type = entry->text("type");
                    if (type == "allDamage") {
                        gain += entry->number("per_level");
                    } else if (type == "tapDamage" || type == "goldAmount" || type == "fishGold" ||
                               type == "bossGold") {
                        gain += entry->number("per_level") / 3;
                    }
                }
                if (gain / price > bestWorth) {
                    bestWorth = gain / price;
                    chosen = entry;
                }
            }
            if (chosen == nullptr || !chosen->purchase()) {
                return;
            }
            run.advance(1.5);
        }
    }

    /// The crew and tap at the end of a run.
    void describe() {
        fmt::print("    tap level {}, tap {:.3g}, rps {:.3g}, gold/s {:.3g}, allDamage {:.3g}\n",
                   run.player().tap().level(), Damage::now().tapOwn, Damage::now().rps, goldRate(),
                   factor("allDamage"));
        for (GameObject* entry : run.game().data.inOrder("Hero")) {
            if (const GameObject* owned = entry->obj()) {
                fmt::print("    {:14} level {:4} upgrades {} rps {:.3g}\n", entry->id,
                           owned->level(), owned->upgradeCount(), owned->rps());
            }
        }
    }

    GameDriver& run;
    std::deque<std::pair<double, double>> income;
    double lastFight = -1000;
    double failedAt = 0;
};

std::string minutes(double seconds) {
    return seconds < 0 ? "never" : fmt::format("{:.1f} min", seconds / 60);
}

void print(int seed, int runNumber, const RunCurve& curve) {
    fmt::print("seed {} run {}: first deckhand {}, first skill {}, level {} at {}, {} deckhands "
               "({} by level 10, {} by level {})\n",
               seed, runNumber, minutes(curve.firstHire), minutes(curve.firstSkill), GOAL_LEVEL,
               minutes(curve.reached(GOAL_LEVEL)), curve.heroesHired,
               curve.heroesAt.lower_bound(10) != curve.heroesAt.end()
                   ? curve.heroesAt.lower_bound(10)->second
                   : curve.heroesHired,
               curve.heroesAt.lower_bound(GOAL_LEVEL) != curve.heroesAt.end()
                   ? curve.heroesAt.lower_bound(GOAL_LEVEL)->second
                   : curve.heroesHired,
               GOAL_LEVEL);
    for (const auto& [level, reached] : curve.levels) {
        if (level % 10 == 0) {
            fmt::print("  level {:4} at {:>10}  {:2} deckhands\n", level, minutes(reached),
                       curve.heroesAt.at(level));
        }
    }
    const auto [slowLevel, slowTime] = curve.slowest(GOAL_LEVEL);
    fmt::print("  {} at level {} after {}; all deckhands {}; slowest level up to {}: {} ({})\n",
               curve.stalled ? "stalled" : "stopped", curve.highest(), minutes(curve.seconds),
               minutes(curve.allHired), GOAL_LEVEL, slowLevel, minutes(slowTime));
}

/// The goals of the pacing, each judged on one seed's runs.
void judge(int seed, const std::vector<RunCurve>& runs, int roster) {
    const RunCurve& first = runs.front();
    auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    fmt::print("seed {} goals:\n", seed);
    fmt::print("  first deckhand within 5 min ({}), first skill within 15 min ({}): {}\n",
               minutes(first.firstHire), minutes(first.firstSkill),
               verdict(first.firstHire >= 0 && first.firstHire <= 300 && first.firstSkill >= 0 &&
                       first.firstSkill <= 900));
    const double at90 = first.reached(GOAL_LEVEL);
    const auto [slowLevel, slowTime] = first.slowest(GOAL_LEVEL);
    fmt::print("  level {} after 60 to 150 min ({}), no level before it over 15 min ({} at "
               "level {}): {}\n",
               GOAL_LEVEL, minutes(at90), minutes(slowTime), slowLevel,
               verdict(at90 >= 3600 && at90 <= 9000 && slowTime <= 900));
    fmt::print("  first run stalls between levels 95 and 130 ({} at {}): {}\n",
               first.stalled ? "stalled" : "still climbing", first.highest(),
               verdict(first.stalled && first.highest() >= 95 && first.highest() <= 130));
    if (runs.size() > 1) {
        const double second = runs[1].reached(GOAL_LEVEL);
        fmt::print("  second run reaches level {} in two thirds of the time or less ({}, {:.0f} "
                   "%): {}\n",
                   GOAL_LEVEL, minutes(second), at90 > 0 ? 100 * second / at90 : 0.0,
                   verdict(second >= 0 && at90 > 0 && second <= at90 * 2 / 3));
    }
    int allBy = 0;
    for (std::size_t i = 0; i < runs.size() && allBy == 0; ++i) {
        if (runs[i].heroesHired == roster) {
            allBy = static_cast<int>(i) + 1;
        }
    }
    fmt::print("  all {} deckhands hired by the tenth run ({}): {}\n", roster,
               allBy != 0 ? fmt::format("in run {}", allBy)
                          : fmt::format("not in {} runs", runs.size()),
               allBy != 0 && allBy <= 10 ? "met"
               : runs.size() < 10        ? "not judged (fewer than ten runs)"
                                         : "MISSED");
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
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            game::testing::verbose = std::atoi(argv[i + 1]) != 0;
        }
    }
    using namespace game::testing;
    for (int seed = 1; seed <= seeds; ++seed) {
        GameDriver run({.seed = static_cast<std::uint64_t>(seed)});
        run.start();
        Bot bot(run);
        std::vector<RunCurve> curves;
        const int roster = static_cast<int>(run.game().data.inOrder("Hero").size());
        for (int number = 1; number <= runs; ++number) {
            curves.push_back(bot.playRun(hours * 3600));
            print(seed, number, curves.back());
            if (number == runs) {
                break;
            }
            const double award = bot.prestige(curves.back());
            if (award <= 0) {
                fmt::print("  a prestige would award nothing\n");
                break;
            }
            fmt::print(
                "  prestige for {} mana; {} powers of {} levels in all, all damage x{:.2f}\n",
                award, curves.back().powers, curves.back().powerLevels, curves.back().allDamage);
        }
        judge(seed, curves, roster);
    }
    return 0;
}
