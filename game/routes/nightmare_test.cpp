// The nightmare (house 22+) on the game binary from a new game's walk, with the upgraded wrench its
// second stage needs: the town's walk (town_won_test.cpp) wins the island town, takes the
// laboratory's upgrade and saves at the sixth room's statue; this run continues that save with
// Relaxed taken on the loaded game's difficulty page (at the default difficulty the walker's
// touches and swipes wear him down in the first stage) and walks on through the villager's door
// 22 (x 1400), where the protagonist drops into the bed and the dream's walker comes. It walks its
// arena between the two walls of the dream's band, turning (and hopping back) at them, where
// before it walked out through the room's left edge and fell for good. The creature cannot be
// hurt: Z swung all the time hooks the nut that swings across the arena's middle, each hook
// charging the stalk; once the charge is full the walker breaks apart and the second stage, the
// flyer, comes. Its two stalks each carry a tesla coil, which zaps the protagonist while his
// overdrive is full: three wrench spins (the laboratory's wrench fills the overdrive while it
// whirls) bring it to its burst, and each zap charges the coil's stalk. The flyer's blows push him
// left: spun from x 450 the left coil charges its stalk, spun from the arena's right wall the right
// one; with both charges full the flyer falls and the third stage comes. There two cogs near the
// floor charge the stalks while wrench spins strike them: the left one from the arena's left wall,
// the right one from a few steps in from its right wall, the spin's reach. The fourth stage's
// crawler can be hurt: three wrench hits, 30 each, take the 80 that beat it, and the dream ends.
// (Start point 68 enters the same dream: room_edges_test.cpp, whole_view_and_words_test.cpp.)

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/upgrade_walk.h"

namespace nightmare_test {

using namespace demo_route;

class DemoRouteNightmare : public SlotRoute {};

// The dream's arena: the inner faces of its walls.
constexpr double kArenaLeft = 288, kArenaRight = 1024;

// The x of the dream creature in a report ("npcs 43:1080@896:1376"); -1 without it.
double creature_x(const Report& r) {
  const std::optional<ReportedNpc> creature = npc_in(r, npc_kind::dream_creature);
  return creature ? creature->x : -1;
}

// The dream's keys at a state dump: its stage ("nmset", none once the dream is over) and its two
// stalks' charges ("lerp_stalk1", "lerp_stalk2": 1 full).
struct DreamKeys {
  long pass;
  std::string stage, stalk1, stalk2;
  bool both_full() const { return stalk1 == "1" && stalk2 == "1"; }
};

// The keys of the dumps a run took every `every` passes from `from` to `to`, each found by the
// report of its pass.
std::vector<DreamKeys> dream_keys(const std::string& out, long from, long to, long every) {
  std::vector<DreamKeys> keys;
  for (long pass = from; pass <= to; pass += every) {
    const size_t at = out.find("Input script: pass " + std::to_string(pass) + " ");
    keys.push_back({pass, dumped_value(out, at, "scene variables", "nmset"), dumped_value(out, at, "scene variables", "lerp_stalk1"),
                    dumped_value(out, at, "scene variables", "lerp_stalk2")});
  }
  return keys;
}

// The pass of the first dump from `after` on whose keys `holds`; -1 without one.
template <class Holds>
long first_dump(const std::vector<DreamKeys>& keys, long after, Holds holds) {
  for (const DreamKeys& k : keys) {
    if (k.pass >= after && holds(k)) return k.pass;
  }
  return -1;
}

// Three wrench spins, a few passes apart, then a wait while the overdrive lasts.
void three_spins(RouteScript& r) {
  for (int spin = 0; spin < 3; ++spin) r.hold(kWrench, 48).wait(spin < 2 ? 4 : 0);
  r.wait(250);
}

// The second stage's keys from arrival + kSecondStageFrom: three times Left to the arena's left
// wall, a walk right to x 450 (under the left stalk's coil) and three spins; then nine times Right
// to the arena's right wall (the right stalk's coil in reach) and three spins: the right coil zaps
// him less often (the flyer's blows throw him off), and a charge short of full drains.
constexpr long kSecondStageFrom = 4450;
constexpr int kAtLeftWall = 304, kUnderLeftCoil = 450;
void charge_the_coils(RouteScript& r) {
  for (int cycle = 0; cycle < 3; ++cycle) {
    r.hold(kLeft, 60).wait(5).hold(kRight, passes_to_walk(kAtLeftWall, kUnderLeftCoil)).wait(30);
    three_spins(r);
  }
  for (int cycle = 0; cycle < 9; ++cycle) {
    r.hold(kRight, 90).wait(30);
    three_spins(r);
  }
}

// Wrench spins, one after another, for `passes`.
void spin_for(RouteScript& r, long passes) {
  const long from = r.now();
  while (r.now() < from + passes) r.hold(kWrench, 48).wait(4);
}

// The third stage's keys: Left to the arena's left wall and a step right, spins at the left cog;
// then ten times Right to the right wall, a few steps back and spins at the right cog (its blows
// throw the protagonist back to the wall, out of the spin's reach).
constexpr int kAtLeftCog = 360;
// The crawler's health as it comes, the damage that beats it, and a wrench hit.
constexpr double kCrawlerHealth = 1080, kCrawlerFallsAt = 80, kWrenchHit = 30;
void charge_the_cogs(RouteScript& r) {
  r.hold(kLeft, 110).wait(5).hold(kRight, passes_to_walk(kAtLeftWall, kAtLeftCog)).wait(10);
  spin_for(r, 700);
  for (int cycle = 0; cycle < 10; ++cycle) {
    r.hold(kRight, 110).wait(5).hold(kLeft, 15).wait(5);
    spin_for(r, 150);
  }
}

// The fourth stage's keys: the cogs' keys leave him near the arena's right wall, where the crawler
// fades in (about x 890) and crawls left; a walk left ahead of it, a turn to face it, and the
// wrench swung all the time as it comes: three hits (its crawl reaching x 448 would end the dream
// too, with no hit).
constexpr long kFourthStageFrom = 15300;
void meet_the_crawler(RouteScript& r, long until) {
  r.wait(10).hold(kLeft, 25).wait(5).hold(kRight, 1).wait(5);
  while (r.now() < until) r.tap(kWrench).wait(5);
}

TEST_F(DemoRouteNightmare, FromTheTownsUpgradeTheDreamsFourStagesFallToTheNutTheCoilsTheCogsAndTheWrench) {
  if (!std::filesystem::exists(walk_save(kUpgradeStatueSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    town_walk_to_the_statue(walk);
    play(walk, "nightmare-walk-");
    keep_checkpoint(kUpgradeStatueSave);
  }
  constexpr long kSwingUntil = 4000, kSecondStageBy = 4400, kThirdStageBy = 11300, kDreamOverBy = 16500;
  constexpr long kReportEvery = 50, kStateEvery = 150;
  RouteScript r;
  r.until(kContinuedPlayFrom - 1).stop("continued");
  from_the_statue_through_villagers_door(r, villagers_room_door::kNightmare).wait(kThroughADoor);
  // The generator starts again from the route's seed as the dream begins, so that the walk's
  // draws do not reach it.
  const long arrival = r.now();
  seed_again(r).stop("arrival").at(arrival, "state");
  for (long pass = arrival + kReportEvery; pass < arrival + kSecondStageBy; pass += kReportEvery) {
    r.lines(std::to_string(pass) + " report\n");
  }
  // A state dump, and the report a dump is found by, every kStateEvery passes to the dream's end.
  for (long pass = arrival + kStateEvery; pass <= arrival + kDreamOverBy; pass += kStateEvery) {
    r.lines(std::to_string(pass) + " state\n");
    if (pass >= arrival + kSecondStageBy) r.lines(std::to_string(pass) + " report\n");
  }
  while (r.now() < arrival + kSwingUntil) r.tap(kWrench).wait(5);
  r.until(arrival + kSecondStageBy).stop("second_stage");
  r.until(arrival + kSecondStageFrom);
  charge_the_coils(r);
  r.until(arrival + kThirdStageBy - 1).stop("third_stage");
  charge_the_cogs(r);
  while (r.now() < arrival + kFourthStageFrom) r.tap(kWrench).wait(5);
  // The crawler's health between the dumps' reports, while it takes the wrench.
  for (long pass = arrival + kFourthStageFrom; pass < arrival + kDreamOverBy; pass += 10) {
    if ((pass - arrival) % kStateEvery != 0) r.at(pass, "report");
  }
  meet_the_crawler(r, arrival + kDreamOverBy - 400);
  r.until(arrival + kDreamOverBy).stop("dream_over");
  const std::string out = play_saved(walk_save(kUpgradeStatueSave), r, "nightmare-", LoadedRow::above);
  const std::map<long, Report> at = reports(out);

  ASSERT_EQ(at_stop(at, r, "continued").room(), "house 34+") << out;
  ASSERT_EQ(at_stop(at, r, "arrival").room(), "house 22+") << out;
  // The walk's save carries the laboratory's wrench. (The relaxed mode the loaded game's page took
  // shows in the story only once a save writes it, and the dream saves nothing: its health kept
  // through the walker's touches shows it below.)
  const size_t arrived = out.find("Input script: pass " + std::to_string(arrival) + " ");
  EXPECT_EQ(dumped_value(out, arrived, "story flags", "wrenchplus"), "2") << "the upgraded wrench";
  const std::vector<DreamKeys> keys = dream_keys(out, arrival + kStateEvery, arrival + kDreamOverBy, kStateEvery);
  const long charged_at = first_dump(keys, arrival, [](const DreamKeys& k) { return k.stalk1 == "1"; });
  const long second_stage_at = first_dump(keys, arrival, [](const DreamKeys& k) { return k.stage == "2"; });
  ASSERT_GT(charged_at, 0) << "the nut's hooks fill the stalk's charge\n" << out;
  EXPECT_GT(second_stage_at, charged_at) << "the second stage comes after the charge";

  // Through the first stage the walker stays between the walls, on the dream's floor.
  int seen = 0;
  for (auto it = at.lower_bound(arrival); it != at.end() && it->first < charged_at; ++it) {
    const double x = creature_x(it->second);
    if (x < 0) continue;
    ++seen;
    EXPECT_TRUE(x >= kArenaLeft && x <= kArenaRight) << "the walker inside its arena: " << it->second.line();
    EXPECT_EQ(it->second.room(), "house 22+") << it->second.line();
  }
  EXPECT_GT(seen, 20) << "the walker was there";
  const Report second = at_stop(at, r, "second_stage");
  EXPECT_GT(creature_x(second), 0) << "the second stage's creature: " << second.line();
  EXPECT_EQ(second.field("health"), "100") << "the relaxed mode: " << second.line();

  // The coils' zaps fill both stalks' charges in the second stage, and the third stage follows.
  const long both_charged_at = first_dump(keys, second_stage_at, [](const DreamKeys& k) { return k.stage == "2" && k.both_full(); });
  const long third_stage_at = first_dump(keys, second_stage_at, [](const DreamKeys& k) { return k.stage == "3"; });
  ASSERT_GT(both_charged_at, 0) << "the coils' zaps fill both stalks";
  EXPECT_GT(third_stage_at, both_charged_at) << "the third stage comes after both charges";
  EXPECT_EQ(at_stop(at, r, "third_stage").room(), "house 22+") << at_stop(at, r, "third_stage").line();

  // The cogs' spins fill both stalks in the third stage; in the fourth the crawler takes the
  // wrench, 30 a hit off its 1080, and falls once it has lost 80 (three hits); the dream then ends
  // (its scene keys go) with its closing scene, whose words of Dunmo's have lines of their own.
  const long cogs_charged_at = first_dump(keys, third_stage_at, [](const DreamKeys& k) { return k.stage == "3" && k.both_full(); });
  const long fourth_stage_at = first_dump(keys, third_stage_at, [](const DreamKeys& k) { return k.stage == "4"; });
  const long dream_over_at = first_dump(keys, fourth_stage_at, [](const DreamKeys& k) { return k.stage.empty(); });
  ASSERT_GT(cogs_charged_at, 0) << "the cogs' spins fill both stalks";
  EXPECT_GT(fourth_stage_at, cogs_charged_at) << "the fourth stage comes after both charges";
  EXPECT_GT(dream_over_at, fourth_stage_at) << "the dream ends after the fourth stage";
  std::vector<double> crawler;
  for (const auto& [pass, report] : at) {
    const double health = npc_health(report, npc_kind::dream_creature);
    if (pass > fourth_stage_at && health > 0 && (crawler.empty() || crawler.back() != health)) crawler.push_back(health);
  }
  ASSERT_FALSE(crawler.empty()) << "the fourth stage's crawler";
  EXPECT_EQ(crawler.front(), kCrawlerHealth) << "whole as it comes";
  EXPECT_LE(crawler.back(), kCrawlerHealth - kCrawlerFallsAt) << "hurt by 80 or more before it falls";
  EXPECT_EQ(std::fmod(kCrawlerHealth - crawler.back(), kWrenchHit), 0) << "30 a wrench hit";
  const Report over = at_stop(at, r, "dream_over");
  EXPECT_EQ(over.room(), "house 22+") << over.line();
  EXPECT_EQ(over.field("cutscene"), "1") << "the closing scene: " << over.line();
}

}  // namespace nightmare_test
