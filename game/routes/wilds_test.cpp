// The fights of the demo route's wilder rooms, on the game binary with a player's keys: the city
// room's usurper reached from a new game and the city creature's head and rider from start point
// 47 (the train ride is won from a new game's walk: walks_test.cpp). The game reports its state at
// the stops (the health and place of every NPC) and writes their pictures, which stay in the
// build folder (demo-route/). The fights draw random numbers: each run's generator starts from a fixed seed
// before its first pass, and its keys were found on it: the same keys meet the same fight.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"

namespace wilds_test {

using namespace demo_route;
namespace fs = std::filesystem;

// The first NPC of a kind in a report; found false when there is none.
struct Found {
  bool found = false;
  ReportedNpc npc;
};
Found npc_of_kind(const Report& report, int kind) {
  const std::optional<ReportedNpc> n = npc_in(report, kind);
  return n ? Found{true, *n} : Found{};
}

// The protagonist's x ("at x,y").
double x_of(const Report& report) { return std::atof(report.field("at").c_str()); }

// A picture of one flat colour packs into a few kilobytes; any scene of the game takes far more.
constexpr std::uintmax_t kFlatPictureBytes = 10000;

class DemoRouteWilds : public SlotRoute {
 protected:
  // Plays the script as it stands (it starts the game itself); the reports by pass.
  std::map<long, Report> play(const RouteScript& r) {
    std::ofstream(folder() / "route.txt") << r.text();
    return run(r);
  }

  // How often the log loaded the room ("city 15+").
  long loads_of(const std::string& room) const {
    long n = 0;
    for (const std::string& loaded : room_loads(log_)) n += loaded == room ? 1 : 0;
    return n;
  }

  const std::string& log() const { return log_; }

 private:
  // Runs the game on the run folder's route.txt to the script's end and keeps the stops' pictures.
  std::map<long, Report> run(const RouteScript& r) {
    const std::string quit = std::to_string(r.now() + 5);
    EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" + quit, log_,
                       kRouteTimeLimit),
              0)
        << log_;
    const fs::path pictures = test_paths::build_folder() / "demo-route";
    fs::create_directories(pictures);
    for (const auto& [name, pass] : r.stops()) {
      const fs::path png = folder() / (name + ".png");
      EXPECT_TRUE(fs::exists(png)) << name;
      if (!fs::exists(png)) continue;
      EXPECT_GT(fs::file_size(png), kFlatPictureBytes) << name << ": the picture is one flat colour";
      fs::copy_file(png, pictures / (name + ".png"), fs::copy_options::overwrite_existing);
    }
    return reports(log_);
  }

  std::string log_;
};

Report at(const std::map<long, Report>& reports, const RouteScript& r, const std::string& stop) {
  const auto found = reports.find(r.pass_of(stop));
  return found == reports.end() ? Report() : found->second;
}

// Starts from a new game: the wrench, the start room's door 1 (x 1000), the sixth room's door 2
// (x 1170) and the villager's door 10 (x 1080) to the city's room 15 ("city" "15+"), arrived at
// its door (x 3200) with the arm gun's standard shot alone. Its usurper bullet's item zone beside
// the door (Down at x 3330) adds the gun's third bullet kind, which the creature fight asks for.
// Walked on right past x 3648, he meets the creature: the meeting saves the checkpoint that the
// chained win (city_creature_won_test.cpp) continues, kept as kCityMeetingSave.
TEST_F(DemoRouteWilds, TheCityRoomHandsOverTheUsurperBeforeTheCreature) {
  RouteScript r;
  to_the_city_meeting(r);
  const auto reports = play(r);
  const Report door = at(reports, r, "city_door"), taken = at(reports, r, "usurper_taken");
  ASSERT_EQ(door.room(), "city 15+") << log();
  EXPECT_EQ(feet_x(door), kCityArrivalX) << door.line();
  EXPECT_EQ(door.field("bullets"), "1,0,0,0,");
  EXPECT_EQ(taken.field("bullets"), "1,0,1,0,") << taken.line();
  EXPECT_EQ(at(reports, r, "city_meeting").field("cutscene"), "1") << "the meeting's scene";
  EXPECT_EQ(loads_of("city 15+"), 1);
  keep_checkpoint(kCityMeetingSave);
}

// From start point 47 (the city's room "15+", by its door at x 3200, at the default difficulty):
// a walk right to the usurper's zone (x 3330), whose Down hands the bullet over and chooses it,
// then on right past x 3648, where the meeting hands the creature to its fight: the rider's box
// (kind 6000, 5000 health, which the boss bar shows), the body box and the head box (1110). Only
// the head box, open while the creature vomits, takes the wrench; at 1000 or less the head goes
// down and the rider hangs from it, 100 above the head. Caught by the usurp beam (the usurper
// bullet charged, aimed up at the rider), the rider falls to the ground, the shotgun companion
// runs up and punches a seed in, which costs the rider 35 % of its 5000.
TEST_F(DemoRouteWilds, TheCityCreatureTakesTheWrenchOnItsOpenHeadAndTheSeedOnItsRider) {
  constexpr int kRider = 6000, kHead = 5998, kBody = 5997;
  RouteScript r;
  start_at_point(r, 47);
  r.stop("arrived").hold(kRight, 17).wait(5).hold(kDown, 3).until(800).hold(kRight, 50);
  r.until(1100).stop("creature_fight");
  // The creature's knocks have pushed the protagonist to x 4827 when the first vomit opens the
  // head just left of him: a step to it and swings until its blasts throw him back; a walk back
  // and swings until it collapses.
  r.until(2226).hold(kLeft, 4);
  for (long swing = 2233; swing < 2286; swing += 14) {
    r.until(swing).hold(kWrench, 3);
    if (swing == 2247) r.until(2255).stop("head_hit");
  }
  r.until(2312).hold(kLeft, 20);
  for (long swing = 2336; swing < 2370; swing += 14) r.until(swing).hold(kWrench, 3);
  r.until(2380).stop("head_down");
  // The fall holds him a moment; then left under the rider, aim up and let the charged usurper go.
  r.until(2400).hold(kLeft, 40);
  r.until(2450).down(kUp).wait(1).down(kShoot).wait(50).up(kShoot);
  r.until(2515).up(kUp);
  r.until(2580).stop("rider_caught");
  r.until(2660).stop("seed");
  const auto reports = play(r);

  const Report fight = at(reports, r, "creature_fight");
  ASSERT_EQ(fight.room(), "city 15+") << log();
  for (const auto& [kind, health] : {std::pair{kRider, 5000.0}, {kBody, 1500.0}, {kHead, 1110.0}}) {
    const Found box = npc_of_kind(fight, kind);
    ASSERT_TRUE(box.found) << kind << ": " << fight.line();
    EXPECT_EQ(box.npc.health, health) << kind;
  }

  // Head down: the head box is whole again and the rider's box hangs above the collapsed head.
  const Report down = at(reports, r, "head_down");
  const Found head = npc_of_kind(down, kHead), rider = npc_of_kind(down, kRider);
  ASSERT_TRUE(head.found && rider.found) << down.line();
  EXPECT_EQ(head.npc.health, 1110);
  EXPECT_EQ(head.npc.x, -250) << "the head closes again";
  EXPECT_LT(rider.npc.y, 440) << "the rider hangs from the head";
  const Report hit = at(reports, r, "head_hit");
  const Found hurt = npc_of_kind(hit, kHead);
  ASSERT_TRUE(hurt.found) << hit.line();
  EXPECT_LT(hurt.npc.health, 1110) << "the wrench hurts the open head";
  EXPECT_GT(hurt.npc.health, 1000);
  EXPECT_GT(hurt.npc.x, 0) << "the open head's box has left its parking place";
  // The open head shows where its box is (50 pixels below the head's place): the picture's target
  // stands round the box's middle, in the view where the report puts the box.
  const Picture opened(folder() / "head_hit.png");
  ASSERT_TRUE(opened.full_size());
  const double view_left = x_of(hit) - hit.view_x(), view_top = hit.y() - hit.view_y();
  const int box_x = static_cast<int>(hurt.npc.x - view_left), box_y = static_cast<int>(hurt.npc.y - view_top);
  const auto target_yellow = [](int r, int g, int b) { return r > 230 && g > 200 && b < 80; };
  ASSERT_TRUE(box_x >= 40 && box_y >= 40 && box_x + 40 <= kPictureWidth && box_y + 40 <= kPictureHeight) << hit.line();
  EXPECT_GT(opened.share({box_x - 40, box_y - 40, box_x + 40, box_y + 40}, target_yellow), 0.05)
      << "the head's target stands at its box (" << box_x << ", " << box_y << " in the view)";

  const Report caught = at(reports, r, "rider_caught"), seeded = at(reports, r, "seed");
  const Found fallen = npc_of_kind(caught, kRider), punched = npc_of_kind(seeded, kRider);
  ASSERT_TRUE(fallen.found && punched.found) << caught.line() << "\n" << seeded.line();
  EXPECT_EQ(fallen.npc.y, 592) << "the caught rider lies on the ground";
  EXPECT_LE(punched.npc.health, fallen.npc.health - 0.35 * 5000) << "the seed's punch";
  EXPECT_GE(punched.npc.health, 200);
  EXPECT_NEAR(x_of(caught), rider.npc.x, 2) << "the beam's swap puts the protagonist where the rider hung";
  EXPECT_EQ(loads_of("city 15+"), 1) << "the room loads once";
}

}  // namespace wilds_test
