// The Omega ride won on the game binary with a player's keys, from the checkpoint the pit "mountain"
// "43+" saves on its first visit, as a walk from a new game reaches it (the villager's door 8, the
// mountain's door 12: route_doors_test.cpp keeps the save; CMakeLists.txt chains the two entries),
// continued from the title with the relaxed row picked on the loaded game's difficulty page, where
// the eye's bites, the goop and the eye's shots cost no health. The pit's floor carries him up
// while Pimbrel calls out (X moves each line on) and summons two waves of goop, which the wrench
// clears; at the top the pit drops him into the shaft "41+", whose floor carries him up again and
// walks him out into the machine room "42+": the chase, the eye rolling after him along his line
// while the view scrolls right, then the boat, whose fight with the eye Up held and the arm gun
// (C) win; the eye bursts and the boat flies off to the crash room "44+". The ride draws random
// numbers: the continued game's generator starts from the route's fixed seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"
#include "game/routes/support/point_runs.h"

namespace boat_chase_won_test {

using namespace demo_route;

// The eye's health box in a report's "npcs" list, and the goop of the pit's waves.
constexpr int kEyeBox = -80, kGoop = 6;
constexpr double kEyeHealth = 700, kFloorTop = 560, kViewHeight = 720;
// Passes counted from the continued Level's first pass and kPointLevelPasses more (where a start
// point's keys end, so a start point's run of the pit plays on the same passes): the pit's lines
// until the floor reaches the top, the wrench from just before the first wave, and the arm gun
// from the boat's fight on.
constexpr long kLinesUntil = 4500, kLineEvery = 90, kWrenchFrom = 2000, kSwings = 400, kSwingEvery = 8;
constexpr long kGunFrom = 14200, kShots = 700, kShotEvery = 9;

class DemoRouteBoatChaseWon : public SlotRoute {};

// The pit, continued from its first visit's checkpoint: the floor rises with Pimbrel on it, her
// lines show one by one (X moves each on) and the first wave's goop (kind 6) drops onto the floor;
// he faces right and swings the wrench all the time, and the goop that comes at him falls. Once
// both waves are gone the floor carries him to the top and the pit drops him into the shaft,
// whose floor carries him up to its exit; the exit's scene walks him out to the right into the
// machine room. There the chase: the view scrolls right and holds him 128 px inside its left
// edge, and the eye rolls after him with its middle inside the view. At the room's end the boat
// comes down onto the waves and he rides its deck, above the room's floor, under the eye (its box
// 700 on the bar, at y 160); Up held and C every nine passes bring the bar down to nothing, and
// the ride ends in the crash room.
TEST_F(DemoRouteBoatChaseWon, FromTheWalksPitCheckpointTheChaseLeadsToTheBoatAndTheArmGunWinsItsFight) {
  if (!std::filesystem::exists(walk_save(kPitArrivalSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder, on the passes the
    // door walk plays it.
    RouteScript walk;
    through_villagers_door(walk, villagers_room_door::kMountain).wait(kThroughADoor);
    walk.hold(kRight, passes_to_walk(120, 880)).wait(30).tap(kDown).wait(180);
    play(walk, "pit-walk-");
    keep_checkpoint(kPitArrivalSave);
  }
  RouteScript r;
  const long from = continued_level_from(LoadedRow::above) + kPointLevelPasses;
  r.until(from);
  for (long pass = from + 300; pass < from + kLinesUntil; pass += kLineEvery) {
    r.at(pass, "down " + std::to_string(kJump)).at(pass + 2, "up " + std::to_string(kJump));
  }
  r.stop("pit").until(from + kWrenchFrom).tap(kRight);
  for (long swing = 0; swing < kSwings; ++swing) r.tap(kWrench).wait(kSwingEvery - 3);
  r.until(from + 7000).stop("shaft");
  r.until(from + 11000).dump_state().stop("chase");
  r.until(from + kGunFrom).down(kUp);
  r.stop("boat");
  for (long shot = 0; shot < kShots; ++shot) r.tap(kShoot).wait(kShotEvery - 3);
  r.up(kUp);
  r.until(from + 19300).stop("crash");
  for (long pass = from; pass < r.now(); pass += 30) r.at(pass, "report");
  const std::string log = play_saved(walk_save(kPitArrivalSave), r, "boatchase-", LoadedRow::above);
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const char* name) { return at_stop(at, r, name); };

  const Report pit = stop("pit"), shaft = stop("shaft"), chase = stop("chase"), boat = stop("boat"), crash = stop("crash");
  ASSERT_TRUE(crash.found()) << log;
  EXPECT_EQ(pit.room(), "mountain 43+") << pit.line();
  EXPECT_EQ(dumped_value(log, log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row picked";

  // The pit's lines, its waves of goop and their end; the protagonist's health all along.
  std::vector<std::string> lines_seen;
  bool goop = false;
  long fight_from = 0, won_at = 0;
  double before = kEyeHealth;
  for (const auto& [pass, report] : at) {
    if (report.room() == "mountain 43+") {
      const std::string texts = report.field("texts");
      for (const char* line : {"1874", "1875", "1876", "1877", "1878"}) {
        if (texts.find(line) != std::string::npos && std::find(lines_seen.begin(), lines_seen.end(), line) == lines_seen.end()) {
          lines_seen.emplace_back(line);
        }
      }
      goop = goop || npc_in(report, kGoop).has_value();
    }
    if (report.room() != "mountain 42+") continue;
    const double eye = npc_health(report, kEyeBox);
    if (eye > 0 && fight_from == 0) fight_from = pass;
    if (eye > 0) {
      EXPECT_LE(eye, before) << report.line();
      before = eye;
    }
    if (eye > 0 && report.field("boss_bar") != "none") {
      EXPECT_EQ(std::atof(report.field("boss_bar").c_str()), eye) << report.line();
      EXPECT_LT(report.y(), kFloorTop - 50) << "on the boat's deck: " << report.line();
    }
    if (fight_from != 0 && eye < 0 && won_at == 0) won_at = pass;
  }
  EXPECT_EQ(lines_seen, (std::vector<std::string>{"1874", "1875", "1876", "1877", "1878"})) << "Pimbrel's lines in turn";
  EXPECT_TRUE(goop) << "the waves' goop on the pit's floor";

  EXPECT_EQ(shaft.room(), "mountain 41+") << shaft.line();
  EXPECT_LT(shaft.y(), 2784) << "the shaft's floor carries him up: " << shaft.line();

  EXPECT_EQ(chase.room(), "mountain 42+") << chase.line();
  EXPECT_NEAR(chase.view_x(), 128, 8) << "held inside the scrolling view's left edge: " << chase.line();
  EXPECT_EQ(last_scene_key(log, "section"), 3) << "the chase";
  const double eye_in_view = last_scene_key(log, "o_y") - (chase.y() - chase.view_y());
  EXPECT_GE(eye_in_view, 0) << "the eye's middle inside the view";
  EXPECT_LT(eye_in_view, kViewHeight) << "the eye's middle inside the view";

  EXPECT_EQ(boat.field("boss_bar"), "700") << boat.line();
  const std::optional<ReportedNpc> eye = npc_in(boat, kEyeBox);
  ASSERT_TRUE(eye.has_value()) << boat.line();
  EXPECT_EQ(eye->y, 160) << "the eye risen to the fight: " << boat.line();
  EXPECT_NE(fight_from, 0) << "the eye's fight";
  EXPECT_NE(won_at, 0) << "the eye's box gone: the fight won";
  EXPECT_LE(before, kEyeHealth / 10) << "the bar worn down to its end before the box went";

  EXPECT_EQ(crash.room(), "mountain 44+") << crash.line();
  EXPECT_EQ(std::atof(crash.field("health").c_str()), 100) << "the relaxed mode keeps his health";
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"mountain 43+", "mountain 41+", "mountain 42+", "mountain 44+"}))
      << "a room loaded again";
}

}  // namespace boat_chase_won_test
