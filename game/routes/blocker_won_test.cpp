// The blocker of the first fortress's arena "veldrane" "33+" won on the game binary with a
// player's keys, in the default difficulty, from a slot at the arena's door with the usurper
// chosen. What a player sees: the scene walks him to the gate; a jump left over the pit (its
// spikes line both its ends) brings the blocker in, its bar at 550; a jump back right, and the
// blocker walking at him drops into the pit against its left end, onto the spikes: 90 off the
// bar. Crouched at the pit's edge, a charged usurper shot (C held, let go) swaps him with the
// blocker once its hurt stagger is over: he lands in the middle of the pit, clear of the spikes,
// and the blocker on the floor he stood on walks at him and drops in against the other end, 90
// off again; he jumps out to that side's floor and swaps again. Seven drops empty the bar; the
// defeat plays, control comes back, the game saves a checkpoint and the fight is over: he walks
// out by the arena's door to the fortress. The arena loads once.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace blocker_won_test {

using namespace demo_route;

class DemoRouteBlocker : public SlotRoute {};

// A game saved at the arena's door (x 3000) with the three bullet kinds owned and the usurper (the
// third) chosen, in the default difficulty.
constexpr const char* kArenaDoorSlot =
    "folder=\"veldrane\nfile=\"33+\nposition=\"3000,448\nfacing=-1\ntools=\"1,0,0,0,\nbullets=\"1,1,1,0,\ngun_used=3\n"
    "gotawrench=1\ndifficulty=0\nlastsaveslot=1\n";

constexpr const char* kBlocker = "624";

// The health of the NPC of `kind` in a report ("npcs 623:10@1641:560,624:460@1592:560"), and its
// feet's y; -1 without it.
double npc_field(const Report& r, const std::string& kind, bool y) {
  std::istringstream in(r.field("npcs"));
  for (std::string one; std::getline(in, one, ',');) {
    if (one.rfind(kind + ":", 0) != 0) continue;
    if (!y) return std::atof(one.c_str() + kind.size() + 1);
    return std::atof(one.c_str() + one.rfind(':') + 1);
  }
  return -1;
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

TEST_F(DemoRouteBlocker, SevenDropsOntoThePitsSpikesBeatItAndTheArenaSaves) {
  RouteScript r;
  r.wait(kContinuedPlayFrom - 1).stop("blocker_arrival");
  // The scene walks him to the gate (x 1920) and hands back at pass 500: a running jump left over
  // the pit lands him past x 1452, 780 px from the blocker, which comes in.
  r.until(500).down(kLeft).wait(30).hold(kJump, 20).wait(30).up(kLeft).wait(10).stop("blocker_entrance");
  // Back over the pit before its walk-in ends, to the floor right of the pit, facing left.
  r.wait(19).down(kRight).wait(14).hold(kJump, 20).wait(30).up(kRight).wait(10).hold(kLeft, 12).wait(10);
  watch(r, 4600 - r.now(), 30);
  // Crouched, the usurper charging, he waits: it walks at him and drops in against the pit's left
  // end; its hurt stagger is over by 1200.
  r.down(kDown).wait(3).down(kShoot).until(1200).up(kShoot).wait(30).up(kDown);
  r.until(1250).stop("blocker_first_swap");
  // Each drop against one end: out of the pit on the other side, and the swap once the blocker
  // can be caught again. The passes are those of the seeded run: the drop, then the release.
  const long drops[][2] = {{1665, 1805}, {2225, 2365}, {2790, 2930}, {3125, 3265}, {3460, 3600}};
  bool left = true;
  for (const auto& [drop, release] : drops) {
    r.until(drop + 30);
    jump_out(r, left ? kLeft : kRight, left ? kRight : kLeft);
    left = !left;
    swap_at(r, release);
  }
  // The seventh drop (about pass 3795) empties the bar; the defeat runs 810 ticks after its hit stop.
  r.until(4600).dump_state().stop("blocker_won");
  // Out of the pit and right to the arena's door (x 3000): Down there leads back to the fortress.
  r.down(kRight).hold(kJump, 20).wait(149).up(kRight).wait(5).hold(kDown, 3).wait(150).stop("blocker_way_back");
  const std::string out = play(kArenaDoorSlot, r);
  const std::map<long, Report> at = reports(out);
  auto stop = [&](const char* name) { return at_stop(at, r, std::string("blocker_") + name); };
  ASSERT_EQ(stop("arrival").room(), "veldrane 33+") << stop("arrival").line() << "\n" << out;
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
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"veldrane 33+", "veldrane 31+"})) << "the arena loaded again";
}

}  // namespace
