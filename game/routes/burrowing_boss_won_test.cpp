// The burrowing boss (desert 23+) won on the game binary with a player's keys, from start point 4
// at the default difficulty (the difficulty page's normal row), as a player starts it
// from the developer page: the point's game has the arm gun's standard shot chosen and its bomb
// (the house's item of room 32+) among the bullet kinds, and stands the protagonist at x 120.
// Right held from the room's first pass walks him in; past x 672 the room saves its checkpoint and
// the arrival scene walks him to x 900. Once the ally's first line shows, Return twice skips the
// scene: the first brings up the skip prompt, the second skips (a Return before that line does
// nothing, a third opens the pause menu). The boss bursts out of the sand and its bar shows its two
// pools: three points of 110 and the hit box's 850. While the boss burrows and surfaces the ally
// waits at the arena's edge and summons a charge; standing where the scene left him, the
// protagonist draws the boss onto it, the blast throws the boss up, and it lies stunned with its
// head out. Walked to within a throw of the head and facing it, he throws a bomb (V chooses it, C
// let go throws it) that lands on the head: a point of the first pool. The third point brings the
// collapse and the second form, whose hit box stands out of the sand for a while each time it
// comes up, on alternate sides of the arena: the gun's shots (V back to the standard shot) and the
// wrench wear its 850 down. Beaten, it burns and bursts, the fight's keys go, the protagonist is
// walked off and the room's closing scene brings the ally back with his health full; then he walks
// again, all in one load of the room. The generator starts again from the route's seed at a fixed
// pass of the Level, so the boss's wanderings, the knock-backs of its bombs and the stunned head's
// places come at the same passes every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/pictures.h"
#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"

namespace burrowing_boss_won_test {

using namespace demo_route;

class DemoRouteBurrow : public SlotRoute {};

// The passes below are those of the run that found the keys, whose Level began on pass 297 and whose
// generator started again from the route's seed 23 passes in: a run's keys and checks move with its
// Level's first pass, and its generator starts again at the same pass of the Level.
constexpr long kFoundLevelFrom = 297, kSeededAfter = 23;
// The Level's pass by which the room's start point has placed the protagonist.
constexpr long kPlaced = 2;

constexpr int kSwitchBullet = SDLK_v;

// A key held from a pass for some passes, or a stop.
struct Step {
  long at;
  int key;
  long passes;
  const char* stop = nullptr;
};

// The run's keys and stops after the walk in, in pass order (Right is held from the Level's first
// pass, 297, to 420; the arrival scene holds him from about 375).
constexpr long kWalkUntil = 420;
std::vector<Step> fight_steps() {
  std::vector<Step> s = {
      {425, 0, 0, "at_the_door"},
      // The arrival scene skipped: its first line shows from about 453; the first Return brings up
      // the skip prompt, the second skips.
      {481, SDLK_RETURN, 2},
      {494, SDLK_RETURN, 2},
      {555, 0, 0, "burst_out"},
      {560, kSwitchBullet, 2},  // bombs chosen
      // First stun: the head lies at x 1125; walked to x 978 and a bomb thrown to the right.
      {1363, kRight, 53},
      {1438, kShoot, 6},
      {1445, 0, 0, "first_bomb"},
      // Second stun: the head at x 1080 (in the view while the ally calls for the bomb).
      {2491, kRight, 34},
      {2560, 0, 0, "head_out"},
      {2566, kShoot, 6},
      // Third stun: the head at x 836; a bomb of the boss's knocks him back to x 551 first.
      {3988, kRight, 8},
      {4054, kRight, 24},
      {4085, kShoot, 6},
      {4300, kSwitchBullet, 2},  // the standard shot again
      // The second form comes up at the right (its hit box at x 1392): shots from x 1257.
      {4320, kRight, 68},
      {4470, 0, 0, "second_form"},
  };
  for (long p = 4480; p < 4800; p += 6) s.push_back({p, kShoot, 2});
  // Then at the left (its hit box at x 656): the wrench from x 768.
  s.push_back({4800, kLeft, 62});
  for (long p = 4960; p < 5280; p += 8) s.push_back({p, kWrench, 3});
  // Then at the right again, till it falls.
  s.push_back({5300, kRight, 62});
  for (long p = 5420; p < 5760; p += 6) s.push_back({p, kShoot, 2});
  s.push_back({5800, 0, 0, "defeated"});
  // The closing scene's line read, then a walk to the left.
  s.push_back({6100, kJump, 2});
  s.push_back({6140, kJump, 2});
  s.push_back({6390, 0, 0, "scene_over"});
  s.push_back({6400, kLeft, 60});
  s.push_back({6490, 0, 0, "walks_again"});
  return s;
}

double bar(const Report& r) { return std::atof(r.field("boss_bar").c_str()); }

// The stunned head (the boss's piece numbered -1) in the run's one dump of every instance's
// values: its place and whether it is drawn; found false when absent.
struct DumpedHead {
  bool found = false, shown = false;
  double x = 0, y = 0;
};
DumpedHead head_in_dump(const std::string& log) {
  for (size_t at = log.find("Game state, instance 69."); at != std::string::npos;
       at = log.find("Game state, instance 69.", at + 1)) {
    const std::string line = log.substr(at, log.find('\n', at) - at) + " ";
    if (line.find(" v1=-1 ") == std::string::npos) continue;
    const auto number = [&](const std::string& name) { return std::atof(line.c_str() + line.find(" " + name + "=") + name.size() + 2); };
    return {true, (static_cast<long>(number("flags")) & 1) != 0, number("x"), number("y")};
  }
  return {};
}
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// The boss's hit box in a report ("555:850@1318:686"): its health and x; found false when absent.
struct HitBox {
  bool found = false;
  double health = 0, x = 0;
};
HitBox hit_box(const Report& r) {
  const std::optional<ReportedNpc> n = npc_in(r, 555);
  return n ? HitBox{true, n->health, n->x} : HitBox{};
}

// The story flags of the log's last state dump, as " key=value" words.
std::string last_story_flags(const std::string& log) {
  const size_t line = log.rfind("Game state, story flags:");
  if (line == std::string::npos) return std::string();
  return log.substr(line, log.find('\n', line) - line) + " ";
}

// The route table's row, at length. The ally waits at the arena's edge and summons the charge. The
// bomb is thrown from about 130 px so it comes down on the head. A start point's game comes with
// the standard shot chosen, so one V chooses the bombs and one more the standard shot again.
// Beaten, the boss burns and bursts and the protagonist is walked off before the closing scene.
// This run wins it in about 5,500 passes from the room's first.
TEST_F(DemoRouteBurrow, BombsOnTheStunnedHeadAndTheGunAndWrenchOnTheSecondFormBeatTheBurrowingBoss) {
  RouteScript r;
  start_at_point(r, 4);
  const long level_from = r.now() - kPointLevelPasses, shift = level_from - kFoundLevelFrom;
  std::ostringstream walk_and_watch;
  walk_and_watch << level_from + kSeededAfter << " seed " << kRouteSeed << "\n" << level_from + kPlaced << " report\n";
  walk_and_watch << 2560 + shift << " state values\n";
  walk_and_watch << level_from << " down " << kRight << "\n" << kWalkUntil + shift << " up " << kRight << "\n";
  for (long p = kFoundLevelFrom + kSeededAfter; p < 6600; p += 10) walk_and_watch << p + shift << " report\n";
  r.lines(walk_and_watch.str());
  for (const Step& s : fight_steps()) {
    r.until(s.at + shift);
    if (s.stop != nullptr) {
      r.stop(s.stop);
    } else {
      r.hold(s.key, s.passes);
    }
  }
  r.until(6600 + shift).state().wait(10);
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const Report door = at_stop(at, r, "at_the_door");
  ASSERT_EQ(door.room(), "desert 23+") << door.line() << "\n" << out;
  // The point's game: the standard shot chosen, the bomb among the bullet kinds, the protagonist
  // played, at the room's start point.
  const Report arrived = at.count(level_from + kPlaced) != 0 ? at.at(level_from + kPlaced) : Report();
  EXPECT_EQ(arrived.field("at"), "120,640") << arrived.line();
  EXPECT_EQ(arrived.field("bullets"), "1,1,0,0,") << arrived.line();
  EXPECT_EQ(arrived.field("bullet"), "1") << arrived.line();
  EXPECT_EQ(arrived.field("character"), "0") << arrived.line();

  const auto report_at = [&](long pass) { return at.count(pass + shift) != 0 ? at.at(pass + shift) : Report(); };
  // After one Return (which brings up the skip prompt) the scene plays on; the second skipped it,
  // and the fight plays with no pause menu open.
  const Report one_return = report_at(490);
  EXPECT_EQ(one_return.field("cutscene"), "1") << one_return.line();
  EXPECT_EQ(one_return.field("texts"), "308") << "the ally's first line: " << one_return.line();

  // The boss out of the sand, its bar showing both pools: three points of 110 and 850.
  const Report out_of_sand = at_stop(at, r, "burst_out");
  EXPECT_EQ(out_of_sand.field("cutscene"), "-1") << out_of_sand.line();
  EXPECT_EQ(out_of_sand.field("newpause"), "0") << out_of_sand.line();
  // V chose the bombs (the bullet kind 2), and again the standard shot for the second form.
  EXPECT_EQ(report_at(570).field("bullet"), "2") << report_at(570).line();
  EXPECT_EQ(report_at(4310).field("bullet"), "1") << report_at(4310).line();
  EXPECT_EQ(bar(out_of_sand), 3 * 110 + 850) << out_of_sand.line();
  EXPECT_EQ(hit_box(out_of_sand).health, 850) << out_of_sand.line();

  // Each point of the first pool goes while the boss lies stunned (its hit box put away at x -200),
  // one at a time; the hit box's health stays whole until the second form.
  std::vector<double> first_pool_bars;
  long stunned_from = -1, second_form_from = -1, defeated_at = -1;
  int stuns = 0;
  for (const auto& [pass, report] : at) {
    if (pass < r.pass_of("burst_out") || report.field("boss_bar") == "none") continue;
    const HitBox box = hit_box(report);
    if (box.found && box.x == -200 && stunned_from < 0) {
      stunned_from = pass;
      ++stuns;
    }
    if (box.found && box.x != -200) stunned_from = -1;
    const double b = bar(report);
    if (b >= 850 && (first_pool_bars.empty() || first_pool_bars.back() != b)) first_pool_bars.push_back(b);
    if (box.found && box.health < 850 && second_form_from < 0) second_form_from = pass;
    if (second_form_from > 0 && defeated_at < 0 && (!box.found || box.health <= 0)) defeated_at = pass;
  }
  EXPECT_EQ(first_pool_bars, (std::vector<double>{1180, 1070, 960, 850})) << "a point a stun";

  // While the ally calls for the bomb, the stunned head lies inside the view, drawn as the target
  // it is, where he walked up to it; nothing stands at the view's top over the arena, where the
  // fight's controller, drawn as a figure, showed its feet as if the boss stood above the view.
  const Report head_out = at_stop(at, r, "head_out");
  EXPECT_NE(head_out.field("texts").find("3606"), std::string::npos) << "the bomb's call: " << head_out.line();
  const DumpedHead head = head_in_dump(out);
  ASSERT_TRUE(head.found) << "no stunned head in the dump";
  EXPECT_TRUE(head.shown) << "the head is hidden";
  const double view_left = x_of(head_out) - head_out.view_x(), view_top = head_out.y() - head_out.view_y();
  const int head_x = static_cast<int>(head.x - view_left), head_y = static_cast<int>(head.y - view_top);
  ASSERT_TRUE(head_x >= 40 && head_y >= 40 && head_x + 40 <= kPictureWidth && head_y + 40 <= kPictureHeight)
      << "the head (" << head.x << ", " << head.y << ") is outside the view: " << head_out.line();
  EXPECT_LT(std::abs(head.x - x_of(head_out) - 130), 40) << "he stands about 130 px from the head: " << head_out.line();
  const Picture stunned(folder() / "head_out.png");
  ASSERT_TRUE(stunned.full_size());
  const auto target_yellow = [](int r, int g, int b) { return r > 230 && g > 200 && b < 80; };
  EXPECT_GT(stunned.share({head_x - 40, head_y - 40, head_x + 40, head_y + 40}, target_yellow), 0.01)
      << "the head's target at (" << head_x << ", " << head_y << ") in the view";
  // The controller's place, (1024, 32): above it only the sky (dark blue; a glow over it is light).
  const int top_x = static_cast<int>(1024 - view_left), sky_from = std::max(0, static_cast<int>(-view_top)) + 2;
  const auto not_sky = [](int r, int g, int b) { return (b < 60 && std::max(r, g) < 200) || r > b + 20; };
  EXPECT_LT(stunned.share({top_x - 40, sky_from, top_x + 40, static_cast<int>(32 - view_top)}, not_sky), 0.02)
      << "something stands at the view's top over the arena's middle";
  EXPECT_GE(stuns, 3) << "the ally's charge threw the boss up";
  ASSERT_GT(second_form_from, 0) << "the second form was never hurt";
  ASSERT_GT(defeated_at, second_form_from) << "the second form stood";

  // The second form's health falls to the shots (passes 4480 to 4800) and to the wrench (4960 to
  // 5280), each while its hit box stands out of the sand beside him.
  const auto bar_at = [&](long pass) { return bar(report_at(pass)); };
  EXPECT_EQ(bar_at(4470), 850) << report_at(4470).line();
  EXPECT_LE(bar_at(4740), 850 - 300) << "the shots: " << report_at(4740).line();
  EXPECT_LE(bar_at(5200), bar_at(4950) - 200) << "the wrench: " << report_at(5200).line();

  // Beaten: the protagonist is walked off, the closing scene shows its line and fills his health;
  // the fight's keys are gone and he walks again, in the one load of the room.
  bool walked_off = false, line_shown = false;
  for (const auto& [pass, report] : at) {
    if (pass < defeated_at) continue;
    if (report.field("move1") == "20" && report.field("cutscene") == "1") walked_off = true;
    if (report.field("texts").find("338") != std::string::npos) line_shown = true;
  }
  EXPECT_TRUE(walked_off) << "the walk-off";
  EXPECT_TRUE(line_shown) << "the closing scene's line";
  const Report over = at_stop(at, r, "scene_over"), walks = at_stop(at, r, "walks_again");
  EXPECT_EQ(over.field("health"), "100") << over.line();
  EXPECT_EQ(over.field("cutscene"), "-1") << "still held: " << over.line();
  EXPECT_EQ(over.field("boss_bar"), "none") << over.line();
  EXPECT_FALSE(hit_box(over).found) << over.line();
  EXPECT_LT(x_of(walks), x_of(over) - 300) << walks.line();
  const std::string flags = last_story_flags(out);
  for (const char* gone : {" tazoruk_hp=", " tazoruk_hp2=", " 101targeting=", " shooting2="}) {
    EXPECT_EQ(flags.find(gone), std::string::npos) << gone << " is left after the fight";
  }
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"desert 23+"}) << "the room loaded again";
}

}  // namespace
