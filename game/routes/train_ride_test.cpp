// A player's walk from a new game to a fight that a start point also opens, on the game binary
// with a player's keys: the fight starts from the story the walk leaves, not from the one a
// start point writes. Each stop's picture stays in the build folder (demo-route/walks-*.png).
//
//   train ride  the jumps room's door 12 (x 220) into the desert's room 25+, whose scenes Return
//           skips, onto the train's roof (house 5+), right to the arena's side: Grask and the
//           helicopter, whose three hits the bombs the wrench strikes back take; on to its wreck,
//           won by shots from the top of each jump, then the ride's story scene and the flight to
//           the island (vesh 1+), their lines moved on by X
//
// White's fight (white_won_test.cpp) leads on to the same hall, but by then the island's story
// is past the machine (it comes before White's scene): the hall stands beaten there.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/areas/area02/area02.h"
#include "game/objects/kinds.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace train_ride_test {

using namespace demo_route;

class DemoRouteTrainRide : public SlotRoute {};

double health(const Report& r) { return std::atof(r.field("health").c_str()); }

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// Where the desert's scenes land the protagonist on the train's roof, and the arena's right side
// the walk right ends at; the helicopter's bar: three hits of 100. On its arms the wreck's hit box
// has 1400, on the bar at 100 times that, and a shot takes 10.
constexpr int kRoofX = 400, kArenaSide = 3830, kCrash = 5120;
constexpr double kHelicopterBar = 300, kStruckBackHit = 100, kWreckHealth = 1400, kWreckShot = 10, kWreckBarScale = 100;
// The ride's story scene after the wreck burns (its lines wait for X), the room entered again at
// the train's far end (x 9200) for the flight's scene, which hands over to the island.
constexpr int kFlightX = 9200;
constexpr int kRideEndLines[] = {456, 458, 461}, kFlightLines[] = {462, 467, 468};


// The ride played by what the screen shows (the helicopter's and the wreck's attacks come from the
// random generator): the desert's scenes skipped by Return about once a
// second while a scene shows its lines; on the roof, right to the arena's side (x 3830); once the
// helicopter's bar shows, facing Grask (Left tapped) and the wrench swung all the time (Z every six
// passes), which strikes his bombs back; the bar gone, right for 200 passes; once the wreck stands
// on its arms with its bar up, a jump every 40 passes facing it (Left for 8 passes first) with
// shots at the top; then X about once a second while the story scenes show their lines, until the
// island. A report every 10 passes while the bars are up, for the test's own checks.
struct TrainRidePlayer : LivePlayer {
  explicit TrainRidePlayer(long walked_in) : from(walked_in) {}
  long from;  // the pass the walk has him in desert 25+, held by its first scene
  Tries tries;
  long roof = -1, at_side = -1, swings = -1, off = -1, wreck = -1, stands = -1, beaten = -1, island = -1;
  long on_train = -1, on_island = -1, next_key = 0, next_report = 0;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (tries.on_death_screen(s, h)) {
      if (tries.out_of_tries()) h.finish();
      return h.wait(5);
    }
    if (!s.in_play()) return h.wait(3);
    const bool held = s.in_scene();
    if (island >= 0) return h.finish();
    if (s.room() == "vesh 1+") {
      // A picture two seconds in, once the fade is over.
      if (on_island < 0) {
        on_island = s.pass();
        h.release_all();
        return h.wait(120);
      }
      island = s.pass();
      h.stop("island");
      return h.wait(5);
    }
    if (s.room() == "desert 25+") {
      // Its scenes, each skipped: Return about once a second while one shows its lines.
      if (held && !s.texts().empty() && s.pass() >= next_key) {
        h.tap(SDLK_RETURN);
        next_key = s.pass() + 60;
      }
      return h.wait(5);
    }
    if (s.room() != "house 5+") return h.wait(5);
    if (roof < 0) {
      if (on_train < 0) on_train = s.pass();
      if (held || s.pass() < on_train + 60) return h.wait(5);
      roof = s.pass();
      h.stop("roof");
      return h.wait(2);
    }
    const double bar = s.boss_bar();
    if ((swings >= 0 && off < 0) || wreck >= 0) {
      if (s.pass() >= next_report) {
        h.report();
        next_report = s.pass() + (beaten < 0 ? 10 : 25);
      }
    }
    if (at_side < 0) {
      if (!walk_to(s, h, kArenaSide, 6)) return h.wait(2);
      at_side = s.pass();
      return h.wait(2);
    }
    if (swings < 0) {
      // Grask comes, and his second bomb brings the helicopter in, its bar up.
      if (bar <= 0) return h.wait(3);
      swings = s.pass();
      h.stop("ride");
      h.tap(kLeft, 1);
      return h.wait(3);
    }
    if (off < 0) {
      if (bar >= 0) {
        if (s.pass() >= next_key) {
          h.tap(kWrench, 3);
          next_key = s.pass() + 6;
        }
        return h.wait(1);
      }
      off = s.pass();
      h.release_all();
      h.stop("carried_off");
      return h.wait(2);
    }
    if (wreck < 0) {
      // On right past x 4800, where it crashes (the arena's side lets him go on once the helicopter
      // is gone); up on its arms, its box's 1400 on the bar.
      if (s.x() < kCrash) h.press(kRight);
      if (bar < kWreckHealth * kWreckBarScale) return h.wait(3);
      h.release(kRight);
      wreck = s.pass();
      next_key = s.pass();
    }
    if (beaten < 0) {
      if (bar < 0 && held) {
        beaten = s.pass();
        h.release_all();
        h.stop("wreck_beaten");
        next_key = s.pass() + 60;
        return h.wait(5);
      }
      if (stands < 0 && bar > 0 && bar <= (kWreckHealth - 3 * kWreckShot) * kWreckBarScale) {
        stands = s.pass();
        h.stop("wreck_stands");
      }
      // A jump every 40 passes: Left for 8 (facing it), X held 20 from 10, shots at its top.
      const long into = (s.pass() - wreck) % 40;
      if (into == 0) h.press(kLeft);
      if (into == 8) h.release(kLeft);
      if (into == 10) h.press(kJump);
      if (into == 14 || into == 20 || into == 26 || into == 32) h.tap(kShoot, 2);
      if (into == 30) h.release(kJump);
      return h.wait(1);
    }
    // The ride's story scene and the flight's: X about once a second while a line shows.
    if (held && !s.texts().empty() && s.pass() >= next_key) {
      h.tap(kJump);
      next_key = s.pass() + 58;
    }
    h.wait(std::min(5L, std::max(1L, next_report - s.pass())));
  }
};

// From a new game through the jumps room's door 12 (x 220) into the desert's room 25+, whose
// helicopter scene, capture and flight take the protagonist in hand: Return about once a second
// from its first line skips them, and the flight lands him on the train's roof (house 5+) at
// x 400, as from start point 5. Right to the arena's side, past x 3392: Grask comes, and his second
// bomb brings the helicopter in, its bar at 300. Facing him, the wrench swung all the time strikes
// his bombs back: each one that reaches the hovering helicopter takes 100, and the third sends
// it off with him, its bar gone. On right past x 4800 it crashes and gets up on its arms, its hit
// box's 1400 on the bar; a shot from the floor flies under it, so he keeps in front of it, jumps
// and fires at the top of each jump, 10 a shot, until it burns and he is walked off to the right.
// The ride's story scene follows, its lines moved on by X; the room is entered again at the
// train's far end for the flight's scene, which lands him on the island (vesh 1+), where the
// island's own scenes take over. The story has moved past the desert's fights: the burrowing boss
// (desert 23+) comes only while "village17" is below 28, and the ride leaves it at 31.
TEST_F(DemoRouteTrainRide, TheJumpsRoomsDesertDoorLeadsToTheTrainRideWonByStruckBackBombsAndShotsAtTheWreck) {
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kDesert).wait(20).tap(kDown).wait(kThroughADoor).stop("desert");
  TrainRidePlayer player(r.now());
  const LiveRun::Result run = play_live(r, player, r.now() + 14000, "walks-");
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const char* name) { return live_stop(run, at, name); };
  const Report desert = at_stop(at, r, "desert"), roof = stop("roof"), ride = stop("ride"), carried = stop("carried_off");
  ASSERT_EQ(desert.room(), "desert 25+") << desert.line() << "\n" << out;
  EXPECT_EQ(desert.field("cutscene"), "1") << "its scene takes him in hand: " << desert.line();
  ASSERT_EQ(roof.room(), "house 5+") << roof.line();
  EXPECT_EQ(feet_x(roof), kRoofX) << roof.line();
  EXPECT_EQ(roof.field("newpause"), "0") << "no Return left over for the pause: " << roof.line();
  ASSERT_TRUE(ride.found() && carried.found()) << "the helicopter never came or never went; deaths " << player.tries.deaths();
  EXPECT_TRUE(npc_in(ride, npc_kind::helicopter_rider).has_value()) << "Grask: " << ride.line();
  // The bar falls a hit at a time, 100 each, to empty at the third.
  std::vector<double> bars;
  for (const auto& [pass, report] : at) {
    if (pass <= player.swings || pass >= player.off || report.field("boss_bar") == "none") continue;
    const double bar = number(report, "boss_bar");
    if (bars.empty() || bars.back() != bar) bars.push_back(bar);
  }
  EXPECT_EQ(bars, (std::vector<double>{kHelicopterBar, kHelicopterBar - kStruckBackHit, kHelicopterBar - 2 * kStruckBackHit, 0}));
  EXPECT_NE(carried.field("boss_bar"), "300") << "the third hit: " << carried.line();
  EXPECT_FALSE(npc_in(stop("wreck_stands"), npc_kind::helicopter_rider).has_value()) << "Grask is carried off";

  // The wreck: its hit box whole at 1400 when it stands, 10 off a shot, the bar 100 times it; he
  // keeps his health to the end.
  const Report stands = stop("wreck_stands"), beaten = stop("wreck_beaten");
  ASSERT_TRUE(stands.found() && beaten.found()) << "the wreck never stood or never burnt; deaths " << player.tries.deaths();
  // While it drops the bar reads the first phase's box (its 10 left, 1000); the landing readies
  // the 1400.
  std::vector<double> wreck;
  for (const auto& [pass, report] : at) {
    if (pass < player.off || pass > player.beaten) continue;
    const std::optional<ReportedNpc> box = npc_in(report, npc_kind::helicopter_body);
    if (!box || report.field("boss_bar") == "none") continue;
    EXPECT_EQ(number(report, "boss_bar"), box->health * kWreckBarScale) << report.line();
    EXPECT_GT(number(report, "health"), 0) << report.line();
    if (box->health == kWreckHealth && wreck.empty()) wreck.push_back(box->health);
    if (!wreck.empty() && wreck.back() != box->health) wreck.push_back(box->health);
  }
  ASSERT_FALSE(wreck.empty()) << "the wreck never stood with its 1400";
  for (size_t i = 1; i < wreck.size(); ++i) {
    EXPECT_NEAR(std::fmod(wreck[i - 1] - wreck[i], kWreckShot), 0, 1e-9) << "10 a shot: " << wreck[i - 1] << " to " << wreck[i];
  }
  EXPECT_LE(wreck.back(), kWreckShot) << "the shots empty its bar";
  const std::optional<ReportedNpc> standing = npc_in(stands, npc_kind::helicopter_body);
  ASSERT_TRUE(standing.has_value()) << stands.line();
  EXPECT_LT(standing->health, kWreckHealth) << "the shots from the top of a jump reach it: " << stands.line();
  // The HUD stands inside the view through the wreck fight: no piece of it reaches the view's top
  // rows, and the gun icon's badge shows beside the bar's end.
  const Picture wreck_picture(folder() / "wreck_stands.png");
  ASSERT_TRUE(wreck_picture.full_size());
  EXPECT_EQ(wreck_picture.share({0, 0, kPictureWidth / 2, 4}, [](int r, int g, int b) { return r == 190 && g == 200 && b == 250; }), 0)
      << "a HUD piece's panel crosses the view's top edge";
  EXPECT_GT(wreck_picture.share({280, 12, 340, 56}, [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; }), 0.2)
      << "the gun icon's badge shows beside the bar's end";
  EXPECT_FALSE(npc_in(beaten, npc_kind::helicopter_body).has_value()) << beaten.line();
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_EQ(beaten.field("cutscene"), "1") << "the story scene has him: " << beaten.line();
  EXPECT_GT(feet_x(beaten), feet_x(stands)) << "he is walked off to the right: " << beaten.line();

  // What follows: the ride's story scene, the flight from the train's far end, the island.
  const std::set<int> shown = texts_shown(at, player.beaten);
  for (const int line : kRideEndLines) EXPECT_EQ(shown.count(line), 1u) << "the ride's story scene: text " << line;
  for (const int line : kFlightLines) EXPECT_EQ(shown.count(line), 1u) << "the flight's scene: text " << line;
  bool flight = false;
  for (const auto& [pass, report] : at) flight = flight || (pass > player.beaten && report.room() == "house 5+" && feet_x(report) == kFlightX);
  EXPECT_TRUE(flight) << "the room entered again at the train's far end";
  const Report island = stop("island");
  EXPECT_EQ(island.room(), "vesh 1+") << island.line();
  EXPECT_EQ(island.field("health"), "100") << island.line();
  EXPECT_EQ(island.field("bullets"), "1,0,0,0,") << "the walk has the standard shot alone, no bombs: " << island.line();
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  // The ride's room twice: the story scene's end enters it again for the flight.
  if (player.tries.deaths() == 0) {
    EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "desert 25+", "house 5+", "house 5+", "vesh 1+"}));
  }
}

}  // namespace train_ride_test
