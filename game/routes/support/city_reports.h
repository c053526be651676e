#pragma once
// What the city creature's route runs (game/routes/city_creature_relaxed_won_test.cpp,
// game/routes/city_creature_won_test.cpp) share: a run from the room's start point with the fight
// traced (or, through SlotRoute, one continued from the walk's checkpoint), what they read from the log (the rider's box health in a report, one scene key from each
// state dump) and what a won fight shows in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"
#include "game/routes/support/route_script.h"

namespace demo_route::city_creature {

// The rider's box: its kind in the "npcs" list of a report, and its health at the fight's start.
inline constexpr int kRider = 6000;
inline constexpr double kRiderHealth = 5000;

// The head's box: its kind, and its health whole; 110 off it bring the head down, which makes it
// whole again at once.
inline constexpr int kHeadBox = 5998;
inline constexpr double kHeadWhole = 1110;

// The rider's box health in a report ("npcs 6000:3210@3917:592,..."); -1 without the box.
inline double rider_health(const Report& report) { return npc_health(report, kRider); }

// The passes at which a seed's punch shows in the reports of room 15: the rider's health falls at
// once by 35 % of its 5000, to no less than the 200 it cannot fall below.
inline std::vector<long> seed_punches(const std::map<long, Report>& reports) {
  constexpr double kSeedPunch = 0.35 * kRiderHealth, kPunchFloor = 200;
  std::vector<long> punches;
  double before = kRiderHealth;
  for (const auto& [pass, report] : reports) {
    const double health = rider_health(report);
    if (health < 0 || report.room() != "city 15+") continue;
    if (health > 0 && health < before && health <= std::max(before - kSeedPunch, kPunchFloor) + 1) punches.push_back(pass);
    before = health;
  }
  return punches;
}

// One scene key's number from each "state" dump of a log, in order (-1e9 where it is absent).
inline std::vector<double> scene_key_dumps(const std::string& log, const std::string& key) {
  std::vector<double> out;
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const std::string value = dumped_value(log, line, "scene variables", key);
    out.push_back(value.empty() ? -1e9 : std::atof(value.c_str()));
  }
  return out;
}

// The fight's trace from pass `from` to `to`: a report every 5 passes, the scene keys every
// `state_every` (a dump of the whole state costs a run more than its passes do).
inline std::string fight_trace(long from, long to, long state_every = 50) {
  std::string trace;
  for (long pass = from; pass < to; pass += 5) trace += std::to_string(pass) + " report\n";
  for (long pass = from; pass < to; pass += state_every) trace += std::to_string(pass) + " state\n";
  return trace;
}

// What a won fight shows, from its stops "fight", "beaten", "end_scene" and "street": the rider's
// 5000 at the start; four seeds punched in (35 % of its 5000 each, to no less than 200); the defeat;
// the beaten rider's box gone; the end scene (cutscene 2) firing the volley in room 15, where the
// tree now stands and a line calls out its quake (2780); and the street after it.
inline void expect_creature_beaten(const std::string& log, const std::map<long, Report>& seen, const RouteScript& r) {
  EXPECT_EQ(rider_health(at_stop(seen, r, "fight")), kRiderHealth);
  const std::vector<long> punches = seed_punches(seen);
  EXPECT_EQ(punches.size(), 4u) << testing::PrintToString(punches);
  const std::vector<double> seeded = scene_key_dumps(log, "mo_seeded");
  ASSERT_FALSE(seeded.empty());
  EXPECT_EQ(*std::max_element(seeded.begin(), seeded.end()), 4);
  const std::vector<double> behave = scene_key_dumps(log, "mo_behave");
  EXPECT_EQ(*std::max_element(behave.begin(), behave.end()), 61) << "the defeat runs";
  const Report beaten = at_stop(seen, r, "beaten");
  EXPECT_EQ(rider_health(beaten), -1) << "the beaten rider's box is gone: " << beaten.line();
  const std::vector<double> scene_no = scene_key_dumps(log, "cutscene_no"), volley = scene_key_dumps(log, "shoot1");
  bool volley_in_end_scene = false;
  for (size_t i = 0; i < scene_no.size(); ++i) volley_in_end_scene = volley_in_end_scene || (scene_no[i] == 2 && volley[i] > -1e9);
  EXPECT_TRUE(volley_in_end_scene);
  EXPECT_EQ(at_stop(seen, r, "end_scene").room(), "city 15+");
  EXPECT_EQ(texts_shown(seen, r.pass_of("beaten")).count(2780), 1u) << "the tree's quake";
  EXPECT_EQ(at_stop(seen, r, "street").room(), "city 26+") << "the end scene leads on to the street";
}

class CreatureRun : public SlotRoute {
 protected:
  // The route's own script, which starts the game at a start point, and `trace` (its reports and
  // dumps); the log comes back, the stops' pictures stay under `picture_prefix`.
  std::string play_from_point(const RouteScript& r, const std::string& trace, const std::string& picture_prefix) {
    std::ofstream(folder() / "route.txt") << r.text() + trace;
    std::string log;
    EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" +
                           std::to_string(r.now() + 5),
                       log, kRouteTimeLimit),
              0);
    const std::map<long, Report> at = reports(log);
    keep_stop_pictures(folder(), r, picture_prefix, &at);
    return log;
  }
};

}  // namespace demo_route::city_creature
