// The blocker of the first fortress's arena "veldrane" "33+" won on the game binary with a
// player's keys, at the normal difficulty, from a new game. A start point's story is past this
// fight (from point 43 on the arena stays empty), so the run takes the new game's way: the wrench
// in the start room, doors on through the sixth room and the villager's room to the city's room
// "15+", where the usurper's zone by the door hands over the third bullet kind and chooses it, then
// back to the villager's room and its door to the fortress "31+", and a run right with three jumps
// over its soldiers to its door into the arena (walk_to_the_arena). What a player sees there: the
// scene walks him to the gate; a jump left over the pit (its spikes line both its ends) brings the
// blocker in, its bar at 550; a jump back right, and the blocker walking at him drops into the pit
// against its left end, onto the spikes: 90 off the bar. Crouched at the pit's edge, a charged
// usurper shot (C held, let go) swaps him with the blocker once its hurt stagger is over: he lands
// in the middle of the pit, clear of the spikes, and the blocker on the floor he stood on walks at
// him and drops in against the other end, 90 off again; he jumps out to that side's floor and
// swaps again. Seven drops empty the bar; the defeat plays, control comes back, the game saves a
// checkpoint and the fight is over: he walks out by the arena's door to the fortress. Two shorter
// runs take the same way: the fortress's right side holds him (its door is the way in), and a long
// jump left at the second drop stays inside the arena's held view, the fight on.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace blocker_won_test {

using namespace demo_route;

class DemoRouteBlocker : public SlotRoute {};

// From a new game to the fortress "31+": in the start room the wrench (Down at its zone), then
// Down at each door on the way: the start room's at x 1000, the sixth room's at x 1170, the
// villager's room's door 10 at x 1080 to the city's "15+" (x 3200); Down at the usurper's zone
// (x 3330), whose ceremony chooses it; back left to the city's door and the villager's room's
// door 9 at x 280 to "31+" (x 120).
void walk_to_the_fortress(RouteScript& r) {
  start_new_game(r);
  r.wait(150).stop("blocker_opening").hold(kRight, 50).wait(5).tap(kDown).wait(360);
  const auto through_door = [&r](int key, long passes) { r.hold(key, passes).wait(5).hold(kDown, 3).wait(100); };
  through_door(kRight, 91);
  through_door(kRight, 136);
  through_door(kRight, 124);
  r.stop("blocker_city");
  through_door(kRight, 17);
  r.wait(180).stop("blocker_usurper");
  through_door(kLeft, 17);
  through_door(kLeft, 104);
  r.stop("blocker_fortress");
}

// On from there to the arena's door: right, jumping its soldiers, to its door 10 (x 1180), where a
// soldier's blow may land. The arena's fight draws random numbers, so 71 passes after the last
// Down (as the arena's scene walks him in from its door at x 3000) the generator starts again from
// the route's seed: the pass it does so is returned, and the fight's keys count from it.
long walk_to_the_arena(RouteScript& r) {
  walk_to_the_fortress(r);
  const long from = r.now();
  r.down(kRight);
  for (long jump = 0; jump < 3; ++jump) r.until(from + 33 + 60 * jump).hold(kJump, 20);
  r.until(from + 205).up(kRight).wait(3);
  const long seed = r.now() + 71;
  r.hold(kDown, 3).until(seed).seed_at(seed);
  return seed;
}

constexpr int kBlocker = 624;

// The health of the NPC of `kind` in a report ("npcs 623:10@1641:560,624:460@1592:560"), and its
// feet's y; -1 without it.
double npc_field(const Report& r, int kind, bool y) {
  const std::optional<ReportedNpc> n = npc_in(r, kind);
  if (!n) return -1;
  return y ? n->y : n->health;
}

// Out of the pit to the floor on the side `key` points to, a short jump, then a step back to face
// the pit.
void jump_out(RouteScript& r, int key, int back) {
  r.down(key).down(kJump).wait(8).up(key).wait(6).up(kJump).wait(40).tap(back);
}

// Crouched, the usurper charged and let go at `release`, then up again.
void swap_at(RouteScript& r, long release) {
  r.until(release - 58).down(kDown).wait(3).down(kShoot).until(release).up(kShoot).wait(30).up(kDown);
}

// From the arena's scene to the first swap, the passes counted from the seed's: the scene walks
// him to the gate (x 1920) and hands back at 180: a running jump left over the pit lands him past
// x 1452, 780 px from the blocker, which comes in. Back over the pit before its walk-in ends, to
// the floor right of the pit, facing left (where `then` adds its reports); crouched, the usurper
// charging, he waits: it walks at him and drops in against the pit's left end; its hurt stagger is
// over by 880, when the charged shot swaps them.
template <class Then>
void to_the_first_swap(RouteScript& r, long seed, Then then) {
  r.until(seed + 180).down(kLeft).wait(30).hold(kJump, 20).wait(30).up(kLeft).wait(10).stop("blocker_entrance");
  r.wait(19).down(kRight).wait(14).hold(kJump, 20).wait(30).up(kRight).wait(10).hold(kLeft, 12).wait(10);
  then();
  r.down(kDown).wait(3).down(kShoot).until(seed + 880).up(kShoot).wait(30).up(kDown);
}

// The drops after the first swap, each against one end, and the release of the swap after it: the
// passes of the seeded run, counted from the seed's.
constexpr long kDrops[][2] = {{1345, 1485}, {1905, 2045}, {2470, 2610}, {2805, 2945}, {3140, 3280}};

// The route table's row, at length. The blocker drops onto the spikes at the end it comes from; its
// shield keeps shots off its front. After a swap it walks at the protagonist from his old place.
TEST_F(DemoRouteBlocker, SevenDropsOntoThePitsSpikesBeatItAndTheArenaSaves) {
  RouteScript r;
  const long seed = walk_to_the_arena(r);
  // The passes below count from the seed's.
  const auto from_seed = [seed](long pass) { return seed + pass; };
  r.until(from_seed(-1)).stop("blocker_arrival");
  to_the_first_swap(r, seed, [&r, from_seed] { watch(r, from_seed(4280) - r.now(), 30); });
  r.until(from_seed(930)).stop("blocker_first_swap");
  // Each drop against one end: out of the pit on the other side, and the swap once the blocker
  // can be caught again.
  bool left = true;
  for (const auto& [drop, release] : kDrops) {
    r.until(from_seed(drop + 30));
    jump_out(r, left ? kLeft : kRight, left ? kRight : kLeft);
    left = !left;
    swap_at(r, from_seed(release));
  }
  // The seventh drop (about 3475) empties the bar; the defeat runs 810 ticks after its hit stop.
  r.until(from_seed(4280)).dump_state().stop("blocker_won");
  // Out of the pit and right to the arena's door (x 3000): Down there leads back to the fortress.
  r.down(kRight).hold(kJump, 20).wait(149).up(kRight).wait(5).hold(kDown, 3).wait(150).stop("blocker_way_back");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  auto stop = [&](const char* name) { return at_stop(at, r, std::string("blocker_") + name); };
  EXPECT_EQ(stop("city").room(), "city 15+") << stop("city").line();
  EXPECT_EQ(stop("usurper").field("bullet"), "3") << "the usurper's zone chooses it: " << stop("usurper").line();
  EXPECT_EQ(stop("fortress").room(), "veldrane 31+") << stop("fortress").line();
  ASSERT_EQ(stop("arrival").room(), "veldrane 33+") << stop("arrival").line() << "\n" << out;
  EXPECT_GT(feet_x(stop("arrival")), 2800) << "walked in from the arena's door (x 3000): " << stop("arrival").line();
  const Report entrance = stop("entrance"), swapped = stop("first_swap"), won = stop("won");
  EXPECT_EQ(entrance.field("boss_bar"), "550") << entrance.line();
  // The first swap: he stands in the pit where the blocker lay (its floor at y 560), the blocker
  // on the floor (y 448) right of the pit where he stood.
  EXPECT_EQ(swapped.y(), 560) << swapped.line();
  EXPECT_EQ(npc_field(swapped, kBlocker, true), 448) << swapped.line();
  // Only the spikes hurt it: its bar falls 90 a drop, through 460 ... 10, and he keeps his health.
  std::vector<double> seen;
  for (const auto& [pass, report] : at) {
    if (pass <= r.pass_of("blocker_entrance") || pass >= r.pass_of("blocker_won")) continue;
    const double health = npc_field(report, kBlocker, false);
    if (health < 0) continue;
    EXPECT_EQ(static_cast<long>(550 - health) % 90, 0) << "90 a drop: " << report.line();
    if (seen.empty() || health != seen.back()) seen.push_back(health);
    EXPECT_GT(std::atof(report.field("health").c_str()), 50) << report.line();
  }
  EXPECT_EQ(seen, (std::vector<double>{550, 460, 370, 280, 190, 100, 10}));
  // Beaten: the bar and the blocker gone, control back, the fight's keys cleared, a checkpoint.
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_EQ(npc_field(won, kBlocker, false), -1) << won.line();
  EXPECT_EQ(won.field("cutscene"), "-1") << won.line();
  const size_t dump = out.rfind("Game state, scene variables:");
  ASSERT_NE(dump, std::string::npos);
  EXPECT_EQ(dumped_value(out, dump, "scene variables", "behave"), "") << "the fight's keys are cleared";
  EXPECT_TRUE(std::filesystem::exists(folder() / "data" / "point")) << "the defeat saves a checkpoint";
  const Report back = stop("way_back");
  EXPECT_EQ(back.room(), "veldrane 31+") << "its door leads out: " << back.line();
  const std::vector<std::string> rooms = room_loads(out);
  EXPECT_EQ(std::vector<std::string>(rooms.end() - std::min<size_t>(rooms.size(), 3), rooms.end()),
            (std::vector<std::string>{"veldrane 31+", "veldrane 33+", "veldrane 31+"}))
      << "the arena loaded again: " << testing::PrintToString(rooms);
}

// The same new game's way to the fortress "31+", whose right side has no way on: its door 10 (x 1180)
// is the way into the arena. Run right with the three jumps over its soldiers and on past the door,
// Right held into the side: the room's side holds him, the arena is not entered (entered by running
// off that side, the arena's scene walked him into the blocker, which stands between its left end
// and the gate, and held him there for good).
TEST_F(DemoRouteBlocker, TheFortresssRightSideIsNoWayIntoTheArena) {
  RouteScript r;
  walk_to_the_fortress(r);
  const long from = r.now();
  r.down(kRight);
  for (long jump = 0; jump < 3; ++jump) r.until(from + 33 + 60 * jump).hold(kJump, 20);
  watch(r, 400);
  r.until(from + 400).up(kRight).stop("at_the_side");
  const std::string out = play(r, "side_");
  const std::map<long, Report> at = reports(out);
  ASSERT_EQ(at_stop(at, r, "blocker_fortress").room(), "veldrane 31+") << out;
  for (const auto& [pass, report] : at) {
    if (pass < r.pass_of("blocker_fortress")) continue;
    EXPECT_EQ(report.room(), "veldrane 31+") << "the fortress's side is no way on: " << report.line();
    EXPECT_LE(feet_x(report), 1280) << report.line();
  }
  EXPECT_EQ(room_loads(out).back(), "veldrane 31+") << testing::PrintToString(room_loads(out));
}

// The row's fight to its second drop (against the pit's right end, the bar at 370), then out of the
// pit to the left with Left held through the whole jump and on: the held view's left side (x 1280,
// the arena's floor going on left of it) holds him inside the view, and the arena is not loaded
// again with the fight gone (it was, from a landing at about x 1276, on the view's side).
TEST_F(DemoRouteBlocker, TheArenasHeldViewKeepsTheFightOnALongJumpLeft) {
  RouteScript r;
  const long seed = walk_to_the_arena(r);
  to_the_first_swap(r, seed, [] {});
  r.until(seed + kDrops[0][0] + 30).stop("second_drop").down(kLeft).hold(kJump, 20);
  watch(r, 200);
  r.wait(200).stop("against_the_view").up(kLeft);
  const std::string out = play(r, "held_");
  const std::map<long, Report> at = reports(out);
  const Report in = at_stop(at, r, "second_drop"), held = at_stop(at, r, "against_the_view");
  ASSERT_EQ(in.room(), "veldrane 33+") << in.line() << "\n" << out;
  ASSERT_EQ(in.field("boss_bar"), "370") << "two drops: " << in.line();
  expect_kept_in_view(at, r.pass_of("second_drop"), "veldrane 33+");
  EXPECT_NE(held.field("boss_bar"), "none") << "the fight goes on: " << held.line();
  EXPECT_LT(feet_x(held), 1400) << "at the view's side: " << held.line();
  const std::vector<std::string> rooms = room_loads(out);
  EXPECT_EQ(rooms.back(), "veldrane 33+") << testing::PrintToString(rooms);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "veldrane 33+"), 1) << "the arena loaded again: " << testing::PrintToString(rooms);
}

}  // namespace blocker_won_test
