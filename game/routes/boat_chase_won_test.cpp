// The Omega ride won on the game binary from a new game at Normal, played by what the screen shows
// (support/fights/mountain_ride.h), within three tries. A try holds 100 health and a bite of the
// eye costs 10 × 0.85 = 8.5. In the chase the eye bites whenever his middle (48 px above his feet,
// at y 512) is within 280 px of its centre, which rolls at y 377, and it rolls right after him at
// up to 350 px/s (160 px/s²); a bite throws it back only 320 px, so with nothing to knock it away
// the chase's 65 s cost some 19 bites. A bomb of the arm gun (the fights room's, taken first: Down
// where he comes in) is a thrown explosive whose body, while its fuse burns, knocks the eye back
// (350 px/s, braking at 400) once it lies within 350 px of its centre, and the gun has cooled 67
// passes after a throw: he keeps to the view's right wall and throws one back each time the eye is
// drawn within 640 px of him. In the pit and the shaft the eye rises under the floor and bites once
// his middle is within 510 px of its centre, and a blast within 500 px of it knocks it down: he
// stands over its rings and throws a bomb straight up each time the gun has cooled, so that one
// lies at his feet, nearer the eye than he is, as it comes up. Once knocked in the pit the eye is
// held at y 1274, which its floor comes within reach of as the goop comes: from then on he stands
// 400 px to its right and rolls each bomb back along the floor over it. He steps out from under
// the goop globs that fall; on the boat (the standard shot chosen again) from under the bombs the
// eye throws, which fall straight down where it threw them, but never past the hull's drawn ends
// (the deck holds him up to 25 px past its drawn stern, in the air).
// A death's Try Again starts again at the pit's or the machine room's checkpoint.
// The villager's door 8 leads to the mountain's room "5+", whose door 12 (x 880) leads into the
// pit "43+": its floor carries him up while Pimbrel calls out (X moves each line on once read) and
// summons two waves of goop, which the wrench clears; at the top the pit drops him into the shaft
// "41+", whose floor carries him up again and walks him out into the machine room "42+": the
// chase, the eye rolling after him along his line while the view scrolls right, then the boat,
// whose fight with the eye Up held and the arm gun (C) win; the eye bursts and the boat flies off
// to the crash room "44+". The pit's and the shaft's floors and the boat are drawn under his feet.
// Whatever the run's seed (QUORVANE_ROUTE_SEED), in one run: the checks of the machine room's
// fight read its last try.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/routes/support/fights/mountain_ride.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/slot_runs.h"

namespace boat_chase_won_test {

using namespace demo_route;

// The eye's health box in a report's "npcs" list, and the goop of the pit's waves.
constexpr int kEyeBox = -80, kGoop = 6;
constexpr double kEyeHealth = 700, kFloorTop = 560, kViewHeight = 720;
// The ride takes some 18,000 passes from the pit's door, and a try again up to 15,000 more.
constexpr long kRide = 40000;

class DemoRouteBoatChaseWon : public SlotRoute {};

// The way: the fights room's bombs taken and chosen (stop "bombs", the HUD's shot 2), back to the
// villager's room and through its door 8. The pit: the floor rises with Pimbrel on it, her lines
// show (X moves each on) and the first wave's goop (kind 6) drops onto the floor; he faces the
// goop that comes at him and swings the wrench, and it falls, and throws his bombs up over the
// rising eye. Once both waves are gone the floor carries him to the top and the pit drops him into
// the shaft, whose floor carries him up to its exit; the exit's scene walks him out to the right
// into the machine room. There the chase: the view scrolls right and holds him from 128 px inside
// its left edge to its right wall, and the eye rolls after him with its middle inside the view. At
// the room's end the boat comes down onto the waves and he rides its deck, above the room's floor,
// under the eye (its box 700 on the bar, at y 160); Up held and C every nine passes bring the bar
// down to nothing, and the ride ends in the crash room.
TEST_F(DemoRouteBoatChaseWon, FromANewGameThePitTheShaftAndTheChaseLeadToTheBoatWhoseFightTheArmGunWins) {
  RouteScript r;
  to_the_pit_with_the_bombs(r);
  const long from = r.now();
  watch(r, kRide, 30);
  RidePlayer player(from, from + kRide);
  const LiveRun::Result run = play_live(r, player, from + kRide + 10, "boatchase-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) { return live_stop(run, at, name); };

  const Report door = at_stop(at, r, "pit_door"), pit = stop("pit"), shaft = stop("shaft"), chase = stop("chase"),
               boat = stop("boat"), crash = stop("crash");
  EXPECT_EQ(at_stop(at, r, "bombs").field("bullet"), "2") << "the bombs chosen: " << at_stop(at, r, "bombs").line();
  EXPECT_EQ(door.room(), "mountain 5+") << door.line();
  std::printf("The Omega ride: %d deaths, the last try's lowest health %.2f, %d bombs thrown\n", player.tries().deaths(),
              player.lowest_health(), player.bombs_thrown());
  ASSERT_TRUE(crash.found()) << run.log.substr(run.log.size() - 4000);
  EXPECT_LT(player.tries().deaths(), Tries::kTries);
  EXPECT_EQ(pit.room(), kPitRoom) << pit.line();
  EXPECT_NE(state_dumped_at(run.log, player.pit_look(), "story flags", "relaxed"), "1") << "the default row: Normal";

  // The pit's lines, its waves of goop and their end.
  std::vector<std::string> lines_seen;
  bool goop = false;
  long fight_from = 0, won_at = 0;
  double before = kEyeHealth;
  for (const auto& [pass, report] : at) {
    if (report.room() == kPitRoom) {
      const std::string texts = report.field("texts");
      for (const char* line : {"1874", "1875", "1876", "1877", "1878"}) {
        if (texts.find(line) != std::string::npos && std::find(lines_seen.begin(), lines_seen.end(), line) == lines_seen.end()) {
          lines_seen.emplace_back(line);
        }
      }
      goop = goop || npc_in(report, kGoop).has_value();
    }
    if (report.room() != kMachineRoom || pass < player.last_try_from()) continue;
    const double eye = npc_health(report, kEyeBox);
    if (eye > 0 && fight_from == 0) fight_from = pass;
    if (eye > 0) {
      EXPECT_LE(eye, before) << report.line();
      before = eye;
    }
    if (eye > 0 && report.field("boss_bar") != "none" && report.field("cutscene") == "-1") {
      EXPECT_EQ(std::atof(report.field("boss_bar").c_str()), eye) << report.line();
      EXPECT_LT(report.y(), kFloorTop - 50) << "on the boat's deck: " << report.line();
    }
    if (fight_from != 0 && eye < 0 && won_at == 0) won_at = pass;
  }
  EXPECT_EQ(lines_seen, (std::vector<std::string>{"1874", "1875", "1876", "1877", "1878"})) << "Pimbrel's lines in turn";
  EXPECT_GT(player.lines_moved_on(), 0);
  EXPECT_TRUE(goop) << "the waves' goop on the pit's floor";

  EXPECT_EQ(shaft.room(), kShaftRoom) << shaft.line();
  EXPECT_LT(shaft.y(), 2784) << "the shaft's floor carries him up: " << shaft.line();

  EXPECT_EQ(chase.room(), kMachineRoom) << chase.line();
  // The scrolling view holds him from 128 px inside its left edge to its right wall.
  EXPECT_GE(chase.view_x(), 120) << "held inside the scrolling view: " << chase.line();
  EXPECT_LE(chase.view_x(), kViewWidth) << "held inside the scrolling view: " << chase.line();
  EXPECT_EQ(state_dumped_at(run.log, player.chase_look(), "scene variables", "section"), "3") << "the chase";
  const double eye_y = std::atof(state_dumped_at(run.log, player.chase_look(), "scene variables", "o_y").c_str());
  const double eye_in_view = eye_y - (chase.y() - chase.view_y());
  EXPECT_GE(eye_in_view, 0) << "the eye's middle inside the view";
  EXPECT_LT(eye_in_view, kViewHeight) << "the eye's middle inside the view";

  EXPECT_EQ(boat.field("boss_bar"), "700") << boat.line();
  const std::optional<ReportedNpc> eye = npc_in(boat, kEyeBox);
  ASSERT_TRUE(eye.has_value()) << boat.line();
  EXPECT_NE(fight_from, 0) << "the eye's fight";
  EXPECT_NE(won_at, 0) << "the eye's box gone: the fight won";
  EXPECT_LE(before, kEyeHealth / 10) << "the bar worn down to its end before the box went";

  // What he stands on is drawn: the pit's and the shaft's stone floor, the boat's wooden hull.
  const Picture pit_picture(folder() / "pit.png");
  EXPECT_GT(share_under_feet(pit_picture, pit, is_stone), 0.5) << "the pit's floor under his feet: " << pit.line();
  // The best share of a run of looks, each in its room, and their lines for the failure's text.
  const auto best_look = [&](int looks, const auto& name_of, const std::string& room, const auto& share) {
    double best = 0;
    std::string lines;
    for (int look = 0; look < looks; ++look) {
      const std::string name = name_of(look);
      const Report seen = live_stop(run, at, name);
      EXPECT_EQ(seen.room(), room) << name << ": " << seen.line();
      if (seen.room() != room) continue;
      best = std::max(best, share(Picture(folder() / (name + ".png")), seen));
      lines += "\n" + seen.line();
    }
    return std::make_pair(best, lines);
  };
  // In the shaft the bombs he throws up land and burst at his feet: at one look of its four at
  // least the floor shows under them.
  const auto [best_shaft, shaft_lines] = best_look(RidePlayer::kShaftLooks, RidePlayer::shaft_stop, kShaftRoom,
                                                   [](const Picture& p, const Report& r) { return share_under_feet(p, r, is_stone); });
  EXPECT_GT(best_shaft, 0.5) << "the shaft's floor under his feet:" << shaft_lines;
  // The deck rocks with the boat's swing, tilted under him at one look or another: at one look of
  // the three at least, each taken while he stands well inside the drawn hull's ends, it lies under
  // his feet: drawn in most of the band's columns.
  const auto [best_deck, deck_lines] =
      best_look(RidePlayer::kOnDeckLooks, RidePlayer::on_deck_stop, kMachineRoom,
                [](const Picture& p, const Report& r) { return share_of_columns_under_feet(p, r, is_wood); });
  EXPECT_GT(best_deck, 0.5) << "the boat's deck under his feet:" << deck_lines;
  // The checkpoints a death (at the default difficulty) goes back to: the pit's arrival, and the
  // machine room's arrival before the chase and the boat.
  EXPECT_TRUE(checkpoint_saved_between(run.log, at, r.pass_of("pit_door"), player.pit_look()))
      << "the pit's arrival saves";
  EXPECT_TRUE(checkpoint_saved_between(run.log, at, player.first_pass_in(kMachineRoom) - 30, player.chase_look()))
      << "the machine room's arrival saves";
  EXPECT_EQ(crash.room(), kCrashRoom) << crash.line();
  EXPECT_GT(std::atof(crash.field("health").c_str()), 0) << crash.line();
  // The rooms loaded, each once but for a death's Try Again, which loads the room it died in again.
  std::vector<std::string> loads = room_loads(run.log);
  loads.erase(std::unique(loads.begin(), loads.end()), loads.end());
  std::vector<std::string> wanted = kWithTheBombsToTheStormFortress;
  wanted.insert(wanted.end(), {"mountain 5+", kPitRoom, kShaftRoom, kMachineRoom, kCrashRoom});
  EXPECT_EQ(loads, wanted) << "a room loaded again";
  EXPECT_EQ(room_loads(run.log).size(), wanted.size() + static_cast<size_t>(player.tries().deaths()))
      << "a room loaded again but by a Try Again";
}

}  // namespace boat_chase_won_test
