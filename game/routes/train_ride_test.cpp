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
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/areas/area02/area02.h"
#include "game/areas/area04/blade_machine.h"
#include "game/areas/area07/area07.h"
#include "game/objects/kinds.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/shaft_walk.h"
#include "game/routes/support/shock_keys.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/storm_beast.h"
#include "game/routes/support/storm_brawler_keys.h"
#include "runtime/scene/hashtable.h"

namespace train_ride_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteTrainRide : public SlotRoute {};

double health(const Report& r) { return std::atof(r.field("health").c_str()); }

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// Where the desert's scenes land the protagonist on the train's roof, and the arena's right side
// the walk right ends at; the helicopter's bar: three hits of 100. On its arms the wreck's hit box
// has 1400, on the bar at 100 times that, and a shot takes 10.
constexpr int kRoofX = 400, kArenaSide = 3830;
constexpr double kHelicopterBar = 300, kStruckBackHit = 100, kWreckHealth = 1400, kWreckShot = 10, kWreckBarScale = 100;
// The ride's story scene after the wreck burns (its lines wait for X), the room entered again at
// the train's far end (x 9200) for the flight's scene, which hands over to the island.
constexpr int kFlightX = 9200;
constexpr int kRideEndLines[] = {456, 458, 461}, kFlightLines[] = {462, 467, 468};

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
  const long scenes = r.now();
  for (int line = 0; line < 9; ++line) r.until(scenes + 60 + 60 * line).tap(SDLK_RETURN);
  r.until(scenes + 800).stop("roof");
  r.hold(kRight, passes_to_walk(kRoofX, kArenaSide)).wait(300).stop("ride");
  r.hold(kLeft, 1);
  const long swings = r.now();
  watch(r, 3200, 50);
  while (r.now() < swings + 3200) r.hold(kWrench, 3).wait(3);
  r.stop("carried_off");
  const long off = r.now();
  // On to the arena, then up to the wreck: a jump every 40 passes, shots at its top.
  watch(r, 2800, 10);
  r.hold(kRight, 200);
  const long jumps_from = off + 380, jumps_to = jumps_from + 2440;
  for (long jump = jumps_from; jump < jumps_to; jump += 40) {
    r.until(jump).hold(kLeft, 8);
    r.until(jump + 10).down(kJump);
    for (long shot : {14, 20, 26}) r.until(jump + shot).hold(kShoot, 2);
    r.until(jump + 30).up(kJump);
    r.until(jump + 32).hold(kShoot, 2);
    if (jump == jumps_from + 120) r.until(jump + 38).stop("wreck_stands");
  }
  r.until(jumps_to + 40).stop("wreck_beaten");
  // The story scene's lines and the flight's, each moved on by X.
  const long lines_from = r.now();
  watch(r, 3100, 25);
  while (r.now() < lines_from + 2950) r.until(r.now() + 58).tap(kJump);
  r.until(lines_from + 3100).stop("island");
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report desert = at_stop(at, r, "desert"), roof = at_stop(at, r, "roof"), ride = at_stop(at, r, "ride");
  const Report carried = at_stop(at, r, "carried_off");
  ASSERT_EQ(desert.room(), "desert 25+") << desert.line() << "\n" << out;
  EXPECT_EQ(desert.field("cutscene"), "1") << "its scene takes him in hand: " << desert.line();
  ASSERT_EQ(roof.room(), "house 5+") << roof.line();
  EXPECT_EQ(feet_x(roof), kRoofX) << roof.line();
  EXPECT_EQ(roof.field("newpause"), "0") << "no Return left over for the pause: " << roof.line();
  EXPECT_TRUE(npc_in(ride, npc_kind::helicopter_rider).has_value()) << "Grask: " << ride.line();
  // The bar falls a hit at a time, 100 each, to empty at the third.
  std::vector<double> bars;
  for (const auto& [pass, report] : at) {
    if (pass <= swings || pass >= off || report.field("boss_bar") == "none") continue;
    const double bar = number(report, "boss_bar");
    if (bars.empty() || bars.back() != bar) bars.push_back(bar);
  }
  EXPECT_EQ(bars, (std::vector<double>{kHelicopterBar, kHelicopterBar - kStruckBackHit, kHelicopterBar - 2 * kStruckBackHit, 0}));
  EXPECT_EQ(carried.field("boss_bar"), "none") << "the third hit: " << carried.line();
  EXPECT_FALSE(npc_in(carried, npc_kind::helicopter_rider).has_value()) << "Grask is carried off: " << carried.line();

  // The wreck: its hit box whole at 1400 when it stands, 10 off a shot, the bar 100 times it; he
  // keeps his health to the end.
  const Report stands = at_stop(at, r, "wreck_stands"), beaten = at_stop(at, r, "wreck_beaten");
  // While it drops the bar reads the first phase's box (its 10 left, 1000); the landing readies
  // the 1400.
  std::vector<double> wreck;
  for (const auto& [pass, report] : at) {
    if (pass < off || pass > r.pass_of("wreck_beaten")) continue;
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
  EXPECT_LE(wreck.back(), 0) << "the shots empty its bar";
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
  const std::set<int> shown = texts_shown(at, lines_from);
  for (const int line : kRideEndLines) EXPECT_EQ(shown.count(line), 1u) << "the ride's story scene: text " << line;
  for (const int line : kFlightLines) EXPECT_EQ(shown.count(line), 1u) << "the flight's scene: text " << line;
  bool flight = false;
  for (const auto& [pass, report] : at) flight = flight || (pass > lines_from && report.room() == "house 5+" && feet_x(report) == kFlightX);
  EXPECT_TRUE(flight) << "the room entered again at the train's far end";
  const Report island = at_stop(at, r, "island");
  EXPECT_EQ(island.room(), "vesh 1+") << island.line();
  EXPECT_EQ(island.field("health"), "100") << island.line();
  EXPECT_EQ(island.field("bullets"), "1,0,0,0,") << "the walk has the standard shot alone, no bombs: " << island.line();
  // The ride's room twice: the story scene's end enters it again for the flight.
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "desert 25+", "house 5+", "house 5+", "vesh 1+"}));
}

}  // namespace train_ride_test
