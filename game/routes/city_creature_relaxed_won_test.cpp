// The city creature's fight won on the game binary with a player's keys, from start point 47 (the
// city's room "15+", by its door at x 3200) with the relaxed row picked on the difficulty page,
// where the creature's knocks cost no health: a walk right to the usurper's zone (x 3330), whose
// Down hands it over and chooses it, then on right past x 3648, where the meeting's scene starts
// the fight; four seeds planted in its rider, the defeat, the end scene (the tree and the volley)
// and the way on to the street. The fight draws random numbers: the run's generator starts from
// the route's fixed seed, and the keys were found on it by playing the fight through. A second
// run wins it the same way from the checkpoint the walk from a new game saves at the meeting
// (wilds_test.cpp), with Relaxed taken on the loaded game's difficulty page.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/city_reports.h"
#include "game/routes/support/door_walk.h"
#include "game/routes/support/route_script.h"

namespace city_creature_relaxed_won_test {

using namespace demo_route;
using namespace city_creature;

class DemoRouteCity : public CreatureRun {};

// The pass the fight's keys count from: the scene has handed back by then.
constexpr long kFightFrom = 1030;

// A key held from a pass of the fight for some passes.
struct Press {
  long at;
  int key;
  long passes;
};

// One seed's keys. For each, the creature opens its head to vomit (the yellow target, right of its
// body here): the protagonist strikes the head box until 110 have brought it down (30 a swing; what
// it took stays for its next vomit), then walks under the rider, which hangs some 130 px behind the
// fallen head, and aims the usurper's beam up at it (Up held, C charged for 50 passes and let go).
const std::vector<Press> kSeeds[] = {
    // The first vomit opens the head right of its body, the protagonist in front of it: left to just
    // behind the head, turn, three swings (the blasts fly forward, past him); at the second vomit
    // the head opens right of him: he turns and swings once more, and it falls. Left under the
    // hanging rider, Up held and the usurper's beam charged and let go: the companion punches.
    {
      {1196, kLeft, 16}, {1213, kRight, 1}, {1216, kWrench, 3}, {1230, kWrench, 3}, {1244, kWrench, 3},
      {1258, kWrench, 3}, {1806, kRight, 1}, {1808, kWrench, 3}, {1822, kWrench, 3}, {1836, kWrench, 3},
      {1870, kLeft, 8}, {1885, kUp, 65}, {1886, kShoot, 50}
    },
    // Walking left just before the fourth vomit, a goop knocks him back in front of the head: two
    // swings land; at the next vomit a walk up to it and one more, and it falls; he waits out the
    // hold the fall puts on him and walks on left under the rider.
    {
      {4560, kLeft, 92}, {4676, kRight, 1}, {4678, kWrench, 3}, {4692, kWrench, 3}, {4706, kWrench, 3},
      {4720, kWrench, 3}, {4734, kWrench, 3}, {5268, kLeft, 23}, {5292, kWrench, 3}, {5306, kWrench, 3},
      {5320, kWrench, 3}, {5360, kLeft, 38}, {5402, kUp, 65}, {5403, kShoot, 50}
    },
    // Far right when it settles for its next vomit: a long walk left to just behind where the head
    // opens, swings until it falls, a step left under the rider.
    {
      {8560, kLeft, 151}, {8712, kRight, 1}, {8714, kWrench, 3}, {8728, kWrench, 3}, {8742, kWrench, 3},
      {8756, kWrench, 3}, {8770, kWrench, 3}, {8835, kLeft, 12}, {8850, kUp, 65}, {8851, kShoot, 50}
    },
    // The same from the right wall: the walk, swings through the head's recoils, the step under the
    // rider and the fourth seed, which leaves the rider its last 200 and beats the creature.
    {
      {11330, kLeft, 139}, {11471, kRight, 1}, {11473, kWrench, 3}, {11487, kWrench, 3}, {11501, kWrench, 3},
      {11515, kWrench, 3}, {11529, kWrench, 3}, {11543, kWrench, 3}, {11570, kWrench, 3}, {11584, kWrench, 3},
      {11625, kLeft, 18}, {11645, kUp, 65}, {11645, kWrench, 3}, {11646, kShoot, 50}, {11659, kWrench, 3}
    },
};

// Four vomits, four heads brought down, four riders caught and punched: each punch takes 35 % of
// the rider's 5000 (its health cap falls by a quarter a seed, and the goop heals it up to the cap
// in between), the fourth leaves it the 200 it cannot fall below, and the creature is beaten. The
// defeat's end plays the end scene, which grows the tree, fires the volley and leads on to the
// street.
//
// The route table's row, at length. The usurper's zone chooses the bullet itself, so no V is
// needed. The head's hit box hangs under its yellow target, 48 px back toward the body, and bobs
// with the head: the swings here land from 40 to 110 px short of the target on the body's side
// (the first, third and fourth seeds: a walk in under the head, a tap toward it, Z every 14
// passes) and, after the second seed's goop knock, from within 45 px in front of it. In front of
// the head a swing lands only from within about 55 px of the target (none from 90 px), and there
// its blasts throw you back after the first. What the head took stays for its next vomit. The usurper's beam swaps the protagonist with the rider; each seed
// takes 35 % of its 5000, and the goop heals it up to a cap that falls by a quarter a seed. With
// one seed in, every attack from its fourth on is a vomit; with two or more, every second one. The
// arena's walls keep you in room 15 until the end scene, which grows the tree and fires the volley.
// Relaxed is the difficulty page's first row after choosing the point (a knock costs no health):
// standing just behind the open head (between it and the body, facing the head), its blasts fly
// forward, past you; from start point 47 a run won it so in about three and a half minutes.
TEST_F(DemoRouteCity, TheCreatureFallsToFourSeedsAndTheEndSceneLeadsOn) {
  RouteScript r;
  start_at_point(r, 47, Difficulty::relaxed);
  // The usurper's zone's ceremony is over by 800; a report just before then.
  constexpr long kUsurperChosen = 799;
  r.stop("arrived").hold(kRight, 17).wait(5).hold(kDown, 3).until(kUsurperChosen);
  r.at(kUsurperChosen, "report").until(800).hold(kRight, 50).until(kFightFrom).stop("fight");
  std::string keys;
  for (const std::vector<Press>& seed : kSeeds) {
    for (const Press& p : seed) {
      keys += std::to_string(kFightFrom + p.at) + " down " + std::to_string(p.key) + "\n" +
              std::to_string(kFightFrom + p.at + p.passes) + " up " + std::to_string(p.key) + "\n";
    }
  }
  r.lines(keys);
  r.until(kFightFrom + 11950).stop("beaten");
  r.until(kFightFrom + 12400).stop("end_scene");
  r.until(kFightFrom + 12700).stop("street");
  const std::string log = play_from_point(r, fight_trace(kFightFrom, r.now(), 100), "city_");
  const std::map<long, Report> seen = reports(log);

  EXPECT_EQ(at_stop(seen, r, "arrived").field("at"), "3200,592") << "by the room's door";
  ASSERT_EQ(seen.count(kUsurperChosen), 1u) << log;
  EXPECT_EQ(seen.at(kUsurperChosen).field("bullet"), "3") << "the zone's Down chooses the usurper";
  ASSERT_EQ(at_stop(seen, r, "fight").room(), "city 15+") << log;
  EXPECT_EQ(dumped_value(log, log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row";
  expect_creature_beaten(log, seen, r);
  EXPECT_EQ(at_stop(seen, r, "beaten").field("health"), "100");
  // What the head took stays for its next vomit: the first vomit's three swings leave its box at
  // 1020, parked out of reach until the next vomit opens the head, whose first swing brings it
  // down; its box is whole again that moment, and the rider's seed follows within seven seconds
  // (a vomit comes far less often).
  long three_swings = -1, next_change = -1;
  double changed_to = 0;
  for (const auto& [pass, report] : seen) {
    const double head = npc_health(report, kHeadBox);
    if (three_swings < 0 && head == kHeadWhole - 90) three_swings = pass;
    if (three_swings >= 0 && head > 0 && head != kHeadWhole - 90) {
      next_change = pass;
      changed_to = head;
      break;
    }
  }
  ASSERT_GE(three_swings, 0) << "three swings never left the head at 1020";
  ASSERT_GE(next_change, 0);
  EXPECT_EQ(changed_to, kHeadWhole) << "the fourth swing brought the head down at " << next_change;
  EXPECT_GT(next_change - three_swings, 300) << "kept until the next vomit";
  const std::vector<long> punches = seed_punches(seen);
  ASSERT_FALSE(punches.empty());
  EXPECT_GT(punches.front(), next_change) << "the seed follows the head's fall";
  EXPECT_LT(punches.front() - next_change, 400) << "the head was whole again without falling: no seed followed";
}

// The walk's checkpoint: the meeting's save on the walk from a new game (the usurper taken at its
// zone, then right past x 3648: wilds_test.cpp keeps it), continued from the title with the row
// above the slot's own, Relaxed, taken on the loaded game's difficulty page. The scene plays again
// from the meeting spot (x 3656) and hands the fight over some 165 passes on. The keys count from
// the pass the continued game plays. The story the walk leaves differs from the start point's
// (no bombs, the scene's clock started at the room's load), so the creature moves otherwise and
// the start point's keys do not hold; these were found on this save. Each vomit opens the head
// before its body: a walk in to 45-75 px behind the head box, a tap toward it, Z every 14 passes;
// here what the head took does not stay from one vomit to the next (the first vomit leaves it at
// 1020 and the next opens it whole), so each fall takes four swings in one vomit. Then a walk on
// under the hanging rider, Up held and C charged for 50 passes: the beam swaps him with it and the
// companion, run up from the arena's left, punches the seed in.
const Press kWalkKeys[] = {
    {1440, kRight, 156}, {1601, kLeft, 1}, {1604, kWrench, 3}, {1618, kWrench, 3}, {1632, kWrench, 3},
    {1646, kWrench, 3}, {1660, kWrench, 3}, {1674, kWrench, 3}, {1688, kWrench, 3}, {1702, kWrench, 3},
    {1716, kWrench, 3}, {1730, kWrench, 3}, {1744, kWrench, 3}, {1758, kWrench, 3}, {1772, kWrench, 3},
    {1786, kWrench, 3}, {1800, kWrench, 3}, {1814, kWrench, 3}, {1828, kWrench, 3}, {1842, kWrench, 3},
    {1856, kWrench, 3}, {1870, kWrench, 3}, {1884, kWrench, 3}, {1898, kWrench, 3}, {2335, kRight, 40},
    {2380, kLeft, 1}, {2383, kWrench, 3}, {2397, kWrench, 3}, {2411, kWrench, 3}, {2425, kWrench, 3},
    {2439, kWrench, 3}, {2480, kRight, 15}, {2499, kUp, 65}, {2500, kShoot, 50}, {5775, kRight, 122},
    {5902, kLeft, 1}, {5905, kWrench, 3}, {5919, kWrench, 3}, {5933, kWrench, 3}, {5947, kWrench, 3},
    {5961, kWrench, 3}, {5975, kWrench, 3}, {6042, kRight, 15}, {6061, kUp, 65}, {6062, kShoot, 50},
    {8703, kRight, 7}, {8715, kLeft, 1}, {8718, kWrench, 3}, {8732, kWrench, 3}, {8746, kWrench, 3},
    {8760, kWrench, 3}, {8774, kWrench, 3}, {8820, kRight, 18}, {8842, kUp, 65}, {8843, kShoot, 50},
    {10930, kRight, 120}, {11055, kLeft, 1}, {11058, kWrench, 3}, {11072, kWrench, 3}, {11086, kWrench, 3},
    {11100, kWrench, 3}, {11114, kWrench, 3}, {11160, kRight, 18}, {11182, kUp, 65}, {11183, kShoot, 50},
};

TEST_F(DemoRouteCity, FromTheWalksCheckpointTheCreatureFallsAtRelaxed) {
  if (!std::filesystem::exists(walk_save(kCityMeetingSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    play(to_the_city_meeting(walk), "city-walk-");
    keep_checkpoint(kCityMeetingSave);
  }
  RouteScript r;
  const long from = kContinuedPlayFrom;
  r.until(from + 10).stop("walk_meeting");
  std::string keys;
  for (const Press& p : kWalkKeys) {
    keys += std::to_string(from + p.at) + " down " + std::to_string(p.key) + "\n" + std::to_string(from + p.at + p.passes) +
            " up " + std::to_string(p.key) + "\n";
  }
  r.lines(keys);
  r.until(from + 180).stop("fight");
  r.until(from + 11500).stop("beaten");
  r.until(from + 11900).stop("end_scene");
  r.until(from + 12200).stop("street");
  r.lines(fight_trace(from + 180, r.now(), 100));
  const std::string log = play_saved(walk_save(kCityMeetingSave), r, "city-walk-", LoadedRow::above);
  const std::map<long, Report> seen = reports(log);

  const Report meeting = at_stop(seen, r, "walk_meeting");
  ASSERT_EQ(meeting.room(), "city 15+") << log;
  EXPECT_EQ(meeting.field("cutscene"), "1") << "the meeting's scene again: " << meeting.line();
  EXPECT_EQ(meeting.field("bullet"), "3") << "the usurper the walk chose at its zone";
  EXPECT_EQ(dumped_value(log, log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row";
  expect_creature_beaten(log, seen, r);
  EXPECT_EQ(at_stop(seen, r, "beaten").field("health"), "100");
  const std::vector<std::string> rooms = room_loads(log);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "city 15+"), 1) << testing::PrintToString(rooms);
}

}  // namespace city_creature_relaxed_won_test
