#pragma once
// What the city creature's runs read back from the log (the rider's box health in a report, one
// scene key from each state dump) and what a won fight shows in them; the fight and the run that
// make them are city_creature_fight.h's and city_creature_run.h's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/city_creature_fight.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route::city_creature {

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

// The report of a live run's stop; an empty one without it.
inline Report creature_stop(const std::map<long, Report>& seen, const std::map<std::string, long>& stops, const std::string& name) {
  const auto pass = stops.find(name);
  if (pass == stops.end()) return Report();
  const auto found = seen.find(pass->second);
  return found == seen.end() ? Report() : found->second;
}

// What a won fight shows, from its stops "fight", "beaten", "end_scene" and "street": the rider's
// 5000 at the start; four seeds punched in (35 % of its 5000 each, to no less than 200) in the last
// try; the defeat; the beaten rider's box gone; the end scene (cutscene 2) firing the volley in room
// 15, where the tree now stands and a line calls out its quake (2780); and the street after it.
inline void expect_creature_beaten(const std::string& log, const std::map<long, Report>& seen, const std::map<std::string, long>& stops,
                                   long last_try_from) {
  EXPECT_EQ(rider_health(creature_stop(seen, stops, "fight")), kRiderHealth);
  std::map<long, Report> last_try(seen.lower_bound(last_try_from), seen.end());
  const std::vector<long> punches = seed_punches(last_try);
  EXPECT_EQ(punches.size(), 4u) << testing::PrintToString(punches);
  const std::vector<double> seeded = scene_key_dumps(log, "mo_seeded");
  ASSERT_FALSE(seeded.empty());
  EXPECT_EQ(*std::max_element(seeded.begin(), seeded.end()), 4);
  const std::vector<double> behave = scene_key_dumps(log, "mo_behave");
  EXPECT_EQ(*std::max_element(behave.begin(), behave.end()), 61) << "the defeat runs";
  const Report beaten = creature_stop(seen, stops, "beaten");
  EXPECT_EQ(rider_health(beaten), -1) << "the beaten rider's box is gone: " << beaten.line();
  const std::vector<double> scene_no = scene_key_dumps(log, "cutscene_no"), volley = scene_key_dumps(log, "shoot1");
  bool volley_in_end_scene = false;
  for (size_t i = 0; i < scene_no.size(); ++i) volley_in_end_scene = volley_in_end_scene || (scene_no[i] == 2 && volley[i] > -1e9);
  EXPECT_TRUE(volley_in_end_scene);
  EXPECT_EQ(creature_stop(seen, stops, "end_scene").room(), "city 15+");
  const auto beaten_pass = stops.find("beaten");
  ASSERT_NE(beaten_pass, stops.end());
  EXPECT_EQ(texts_shown(seen, beaten_pass->second).count(2780), 1u) << "the tree's quake";
  EXPECT_EQ(creature_stop(seen, stops, "street").room(), "city 26+") << "the end scene leads on to the street";
}

}  // namespace demo_route::city_creature
