// The city creature's fight won on the game binary with scripted keys: four seeds planted in its
// rider, the defeat, the end scene (the tree and the volley) and the way on to the street. The run
// continues a slot saved in room 15 with the usurper bullet chosen, played in the relaxed mode (the
// difficulty page's first row, which a save marked relaxed brings up): the protagonist takes the
// creature's knocks without losing health, so the keys need only bring it to the head and under the
// rider. The fight draws random numbers, so the run starts the generator from a fixed seed, and the
// keys were measured on it.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/demo_route_slot_runs.h"
#include "game/demo_route_support.h"
#include "tools/content/text_forms.h"

namespace {

using namespace demo_route;

constexpr int kRider = 6000;
constexpr double kRiderHealth = 5000, kSeedPunch = 0.35 * kRiderHealth, kPunchFloor = 200;

// A game saved in room 15 by the door, the usurper bullet owned and chosen, in the relaxed mode.
std::string creature_slot() {
  return "folder=\"city\nfile=\"15+\nposition=\"3700,560\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,0,1,0,\ngun_used=3\n"
         "difficulty=0\nrelaxed=1\nlastsaveslot=1\nmapx=1\nmapy=1\nmapload=\"./data\\lvl\\house\\map.file\ntime=\"11:00.14, \n";
}

// The rider's box health in a report ("npcs 6000:3210@3917:592,..."); -1 without the box.
double rider_health(const Report& report) {
  const std::string list = "," + report.field("npcs");
  const size_t at = list.find("," + std::to_string(kRider) + ":");
  return at == std::string::npos ? -1 : std::atof(list.c_str() + at + 6);
}

// One scene key's number from each "state" dump of a log, in order (-1e9 where it is absent).
std::vector<double> scene_key_dumps(const std::string& log, const std::string& key) {
  std::vector<double> out;
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const std::string value = dumped_value(log, line, "scene variables", key);
    out.push_back(value.empty() ? -1e9 : std::atof(value.c_str()));
  }
  return out;
}

class DemoRouteCity : public game_binary::GameBinary {
 protected:
  // The slot continued from the title with the generator seeded; the log comes back.
  std::string play(const RouteScript& r, const std::string& trace) {
    EXPECT_TRUE(hashtable_from_key_text(creature_slot()).write((folder() / "data" / "save1").string()));
    std::ofstream(folder() / "route.txt") << continue_slot1_keys(kRouteSeed) << r.text() << trace;
    std::string log;
    EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" +
                           std::to_string(r.now() + 5),
                       log, kRouteTimeLimit),
              0);
    keep_stop_pictures(folder(), r, "city_");
    return log;
  }
};

// One walk up to the open head and the swings at it, 14 passes apart.
struct Approach {
  int key;
  long walk_at, walk_passes, swing_at;
  int swings;
};
// A seed: the head brought down by one or more approaches (its blasts throw the protagonist back
// between them), then the walk under the hanging rider and the usurper's beam aimed up at it (Up
// held, C charged for 50 passes and let go).
struct Seed {
  std::vector<Approach> approaches;
  long under_rider_at, under_rider_passes, usurp_at;
};

void plant(RouteScript& r, const Seed& seed) {
  for (const Approach& a : seed.approaches) {
    r.until(a.walk_at).hold(a.key, a.walk_passes);
    for (int i = 0; i < a.swings; ++i) r.until(a.swing_at + 14L * i).hold(kWrench, 3);
  }
  r.until(seed.under_rider_at).hold(kRight, seed.under_rider_passes);
  r.until(seed.usurp_at).down(kUp).wait(1).down(kShoot).wait(50).up(kShoot).wait(14).up(kUp);
}

// Four vomits, four open heads brought down, four riders caught and punched: each punch takes 35 %
// of the rider's 5000 (its health cap falls by a quarter a seed, and the goop heals it up to the
// cap in between), the fourth leaves it the 200 it cannot fall below, and the creature is beaten.
// The defeat's end plays the end scene, which grows the tree, fires the volley and leads on to the
// street.
TEST_F(DemoRouteCity, TheCreatureFallsToFourSeedsAndTheEndSceneLeadsOn) {
  RouteScript r;
  r.until(420).stop("fight");
  // The first vomit opens the head just left of the protagonist, pushed to x 3845; the second at
  // x 4214 (the rider hangs at 4342), the third at 4277 (rider at 4437), the fourth at 4537
  // (rider at 4702). What the head took before a blast threw the protagonist back stays for the
  // next approach, in the same vomit or the next one.
  const Seed seeds[] = {
      {{{kLeft, 1985, 1, 1988, 7}}, 2100, 12, 2115},
      {{{kRight, 4700, 130, 4845, 24}, {kRight, 5390, 40, 5478, 1}}, 5500, 47, 5550},
      {{{kRight, 7910, 93, 8033, 2}, {kRight, 8100, 25, 8128, 4}}, 8185, 44, 8232},
      {{{kRight, 11380, 126, 11508, 4}, {kRight, 11597, 20, 11620, 4}}, 11680, 49, 11732},
  };
  for (const Seed& seed : seeds) plant(r, seed);
  r.until(12000).stop("beaten");
  r.until(12450).stop("end_scene");
  r.until(12900).stop("street");
  // The fight's trace: a report every 5 passes, the scene keys every 50.
  std::string trace;
  for (long pass = 420; pass < r.now(); pass += 5) trace += std::to_string(pass) + " report\n";
  for (long pass = 420; pass < r.now(); pass += 50) trace += std::to_string(pass) + " state\n";
  const std::string log = play(r, trace);
  const std::map<long, Report> seen = reports(log);

  const Report fight = at_stop(seen, r, "fight");
  ASSERT_EQ(fight.room(), "city 15+") << log;
  EXPECT_EQ(rider_health(fight), kRiderHealth);
  // The punches: the rider's health falls by 35 % of its 5000 at once (to no less than 200), four
  // times; the defeat then empties it.
  std::vector<long> punches;
  double before = kRiderHealth;
  for (const auto& [pass, report] : seen) {
    const double health = rider_health(report);
    if (health < 0 || report.room() != "city 15+") continue;
    if (health > 0 && health < before && health <= std::max(before - kSeedPunch, kPunchFloor) + 1) punches.push_back(pass);
    before = health;
  }
  EXPECT_EQ(punches.size(), 4u) << testing::PrintToString(punches);
  const std::vector<double> seeded = scene_key_dumps(log, "mo_seeded");
  ASSERT_FALSE(seeded.empty());
  EXPECT_EQ(*std::max_element(seeded.begin(), seeded.end()), 4);
  const std::vector<double> behave = scene_key_dumps(log, "mo_behave");
  EXPECT_EQ(*std::max_element(behave.begin(), behave.end()), 61) << "the defeat runs";

  const Report beaten = at_stop(seen, r, "beaten");
  EXPECT_EQ(rider_health(beaten), -1) << "the beaten rider's box is gone: " << beaten.line();
  EXPECT_EQ(beaten.field("health"), "100");
  // The end scene (cutscene 2) fires the volley in the room where the tree now stands.
  const std::vector<double> scene_no = scene_key_dumps(log, "cutscene_no"), volley = scene_key_dumps(log, "shoot1");
  bool volley_in_end_scene = false;
  for (size_t i = 0; i < scene_no.size(); ++i) volley_in_end_scene = volley_in_end_scene || (scene_no[i] == 2 && volley[i] > -1e9);
  EXPECT_TRUE(volley_in_end_scene);
  EXPECT_EQ(at_stop(seen, r, "end_scene").room(), "city 15+");
  EXPECT_EQ(at_stop(seen, r, "street").room(), "city 26+") << "the end scene leads on to the street";
}

}  // namespace
