// The fights of the demo route's wilder rooms, on the game binary with a player's keys: the city
// room's usurper reached from a new game, the city creature's head and rider from start point 47,
// and the train ride's helicopter from start point 5. The game reports its state at the stops (the
// health and place of every NPC) and writes their pictures, which stay in the build folder
// (demo-route/). The fights draw random numbers: each run's generator starts from a fixed seed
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

  // A scene key's number from a "state" dump of the log (its scene variables line): the first
  // dump after the report of pass `from` (the title's dumps of a start point's keys come before
  // it), or the one `later` dumps after that.
  double scene_key(const std::string& key, long from, int later = 0) const {
    const std::string marker = "Game state, scene variables:";
    const size_t reported = log_.find("Input script: pass " + std::to_string(from) + " ");
    size_t line = reported == std::string::npos ? reported : log_.find(marker, reported);
    for (int i = 0; i < later && line != std::string::npos; ++i) line = log_.find(marker, line + 1);
    if (line == std::string::npos) return -1e9;
    const size_t end = log_.find('\n', line);
    const size_t at = log_.find(" " + key + "=", line);
    if (at == std::string::npos || at > end) return -1e9;
    return std::atof(log_.c_str() + at + key.size() + 2);
  }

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

// The train ride (house "5+"), from start point 5 (the desert's room "25+"): Return skips each of
// its scenes (the helicopter scene, the capture and the flight), which land the protagonist on the
// train's roof at x 400. Walking right past x 3392 sends Grask ahead, and his second bomb brings
// the helicopter in. Standing by the arena's right side and
// swinging the wrench without pause strikes back every bomb he throws: one that flies at the
// hovering helicopter's body is a hit ("heli_hp" 1 of its 3) with its reaction (mode 4, Grask
// worried). Three hits end the first phase: the helicopter carries Grask off and flies out, its
// bar goes, and the room's step moves on to the arena beyond ("event" 3). Past x 4800 it crashes
// and stands on its arms, its hit box's 1400 on the bar; the protagonist is kept in front of the
// wreck, where a shot from the floor flies under the box: walking up to it, jumping and firing at
// the top of each jump wears it away, 10 a shot. Beaten, it burns, the bar goes and the room's
// story scene follows ("event" 5) while the protagonist walks off to the right. The fight's passes
// count from the walk's end (kRide, 1440 passes into the run).
TEST_F(DemoRouteWilds, TheTrainRideHelicopterIsBeatenByStruckBackBombsThenShotsAtItsBody) {
  constexpr int kGrask = -88, kHelicopter = -89;
  // The first Return once the point's scene has begun, one every second to the last scene's.
  constexpr long kFirstReturn = 437, kReturns = 9, kOnTheRoof = 1000, kRoofX = 400;
  // The walk from the roof's x 400 to the arena's right side (x 3830) ends at kRide; the fight's
  // passes below are counted from 400 passes before it.
  constexpr long kRide = 1440, s = kRide - 400;
  RouteScript r;
  start_at_point(r, 5);
  for (long i = 0; i < kReturns; ++i) r.until(kFirstReturn + 60 * i).tap(SDLK_RETURN);
  r.until(kOnTheRoof).stop("on_the_roof").hold(kRight, kRide - kOnTheRoof - 1);
  r.until(s + 325).stop("train_ride");
  // Facing Grask, the wrench swung all the time.
  r.until(s + 600).hold(kLeft, 1);
  for (long swing = 604; swing < 4080; swing += 6) {
    r.until(s + swing).hold(kWrench, 3);
    if (swing == 1018) r.until(s + 1020).stop("helicopter_hovers");
    if (swing == 1894) r.until(s + 1900).stop("helicopter_hit");
  }
  r.until(s + 4299).stop("helicopter_gone");
  // On to the arena, then up to the wreck, a jump and four shots at its top, every 40 passes.
  r.hold(kRight, 200);
  for (long jump = 4680; jump < 7120; jump += 40) {
    r.until(s + jump).hold(kLeft, 8);
    r.until(s + jump + 10).down(kJump);
    for (long shot : {14, 20, 26}) r.until(s + jump + shot).hold(kShoot, 2);
    r.until(s + jump + 30).up(kJump);
    r.until(s + jump + 32).hold(kShoot, 2);
    if (jump == 4800) r.until(s + jump + 38).stop("helicopter_stands");
  }
  r.until(s + 7160).stop("helicopter_beaten");
  // The scene keys while the first hit's reaction plays, once the first phase is over, and at
  // the end.
  for (long dump : {1700, 4299, 7160}) r.at(s + dump, "state");
  const auto reports = play(r);

  const Report roof = at(reports, r, "on_the_roof");
  EXPECT_EQ(roof.room(), "house 5+") << roof.line();
  EXPECT_EQ(feet_x(roof), kRoofX) << roof.line();
  const Report ride = at(reports, r, "train_ride"), hovers = at(reports, r, "helicopter_hovers");
  const long ride_from = r.pass_of("train_ride");
  ASSERT_EQ(ride.room(), "house 5+") << log();
  EXPECT_TRUE(npc_of_kind(ride, kGrask).found) << ride.line();
  const Found helicopter = npc_of_kind(hovers, kHelicopter);
  ASSERT_TRUE(helicopter.found) << "the helicopter has come in: " << hovers.line();
  EXPECT_LT(helicopter.npc.y, 300) << "it hovers over the arena";
  EXPECT_EQ(hovers.field("boss_bar"), "300") << "three hits to go, 100 each: " << hovers.line();
  EXPECT_EQ(scene_key("heli_hp", ride_from), 1) << "one bomb struck back reached the helicopter";
  EXPECT_EQ(scene_key("heli_mode", ride_from), 4) << "its hit reaction";
  EXPECT_EQ(scene_key("grask_mode", ride_from), 4) << "Grask worries";
  EXPECT_EQ(at(reports, r, "helicopter_hit").field("boss_bar"), "200") << at(reports, r, "helicopter_hit").line();

  const Report gone = at(reports, r, "helicopter_gone");
  EXPECT_EQ(scene_key("heli_hp", ride_from, 1), 3) << "three bombs struck back";
  EXPECT_EQ(scene_key("heli_mode", ride_from, 1), 11) << "the first phase is over";
  EXPECT_EQ(scene_key("event", ride_from, 1), 3) << "the room moves on to the arena";
  EXPECT_EQ(gone.field("boss_bar"), "none") << gone.line();
  EXPECT_FALSE(npc_of_kind(gone, kGrask).found) << "Grask is carried off: " << gone.line();

  const Report stands = at(reports, r, "helicopter_stands"), beaten = at(reports, r, "helicopter_beaten");
  const Found hit_box = npc_of_kind(stands, kHelicopter);
  ASSERT_TRUE(hit_box.found) << stands.line();
  EXPECT_LT(hit_box.npc.health, 1400) << "the shots from the top of a jump reach it: " << stands.line();
  EXPECT_EQ(stands.field("boss_bar"), std::to_string(static_cast<int>(hit_box.npc.health) * 100)) << stands.line();
  // The HUD stands inside the view through the wreck fight: its origin 54 below the view's top,
  // the gun icon 20 above that; no piece of it reaches the view's top rows (the gun icon's panel
  // stood from above the top down past the bar, half off the view).
  const Picture wreck(folder() / "helicopter_stands.png");
  ASSERT_TRUE(wreck.full_size());
  EXPECT_EQ(wreck.share({0, 0, kPictureWidth / 2, 4}, [](int r, int g, int b) { return r == 190 && g == 200 && b == 250; }), 0)
      << "a HUD piece's panel crosses the view's top edge";
  EXPECT_GT(wreck.share({280, 12, 340, 56}, [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; }), 0.2)
      << "the gun icon's badge shows beside the bar's end";
  EXPECT_EQ(scene_key("heli_mode", ride_from, 2), 15) << "beaten, it burns";
  EXPECT_EQ(scene_key("event", ride_from, 2), 5) << "the room's story scene follows the fight";
  EXPECT_FALSE(npc_of_kind(beaten, kHelicopter).found) << beaten.line();
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_GT(x_of(beaten), x_of(stands)) << "the protagonist walks off to the right: " << beaten.line();
  EXPECT_EQ(loads_of("house 5+"), 1) << "the room loads once";
}

}  // namespace wilds_test
