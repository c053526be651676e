// The burrowing boss (desert 23+) won on the game binary with a player's keys, from a game saved
// at the room's door with the arm gun's standard shot and its bomb (the bomb is the house's item
// of room 32+; a player has both by the desert). Walking right plays the arrival scene, skipped
// with Return twice; the boss bursts out of the sand and its bar shows its two pools: three points
// of 110 and the hit box's 850. While the boss burrows and surfaces the ally waits at the arena's
// edge and summons a charge; standing where the scene left him, the protagonist draws the boss
// onto it, the blast throws the boss up, and it lies stunned with its head out. Walked to within
// a throw of the head and facing it, he throws a bomb (V chooses it, C let go throws it) that lands
// on the head: a point of the first pool. The third point brings the collapse and the second form,
// whose hit box stands out of the sand for a while each time it comes up, on alternate sides of
// the arena: the gun's shots (V back to the standard shot) and the wrench wear its 850 down.
// Beaten, it burns and bursts, the fight's keys go, the protagonist is walked off and the room's
// closing scene brings the ally back with his health full; then he walks again, all in one load of
// the room. The run starts from a fixed seed, so the boss's wanderings, the knock-backs of its
// bombs and the stunned head's places come at the same passes every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace burrowing_boss_won_test {

using namespace demo_route;

class DemoRouteBurrow : public SlotRoute {};

// A game saved at the arena's door, before the arrival scene has played ("village17" 27).
constexpr const char* kArenaDoorSlot =
    "folder=\"desert\nfile=\"23+\nposition=\"300,640\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,1,0,0,\ngun_used=1\n"
    "gotawrench=1\nvillage17=27\ndifficulty=0\nlastsaveslot=1\n";

constexpr int kSwitchBullet = SDLK_v;

// A key held from a pass for some passes, or a stop.
struct Step {
  long at;
  int key;
  long passes;
  const char* stop = nullptr;
};

// The run's keys and stops, in pass order (passes absolute, the continued game playing from 320).
std::vector<Step> fight_steps() {
  std::vector<Step> s = {
      {kContinuedPlayFrom, kRight, 100},
      {425, 0, 0, "at_the_door"},
      // The arrival scene skipped.
      {481, SDLK_RETURN, 2},
      {494, SDLK_RETURN, 2},
      {555, 0, 0, "burst_out"},
      {560, kSwitchBullet, 2},  // bombs chosen
      // First stun: the head lies at x 1125; walked to x 978 and a bomb thrown to the right.
      {1363, kRight, 53},
      {1438, kShoot, 6},
      {1445, 0, 0, "first_bomb"},
      // Second stun: the head at x 1080.
      {2491, kRight, 34},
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
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// The boss's hit box in a report ("555:850@1318:686"): its health and x; found false when absent.
struct HitBox {
  bool found = false;
  double health = 0, x = 0;
};
HitBox hit_box(const Report& r) {
  std::istringstream in(r.field("npcs"));
  for (std::string one; std::getline(in, one, ',');) {
    if (one.rfind("555:", 0) != 0) continue;
    const size_t at = one.find('@');
    return {true, std::atof(one.c_str() + 4), at == std::string::npos ? 0 : std::atof(one.c_str() + at + 1)};
  }
  return {};
}

// The story flags of the log's last state dump, as " key=value" words.
std::string last_story_flags(const std::string& log) {
  const size_t line = log.rfind("Game state, story flags:");
  if (line == std::string::npos) return std::string();
  return log.substr(line, log.find('\n', line) - line) + " ";
}

// The route table's row, at length. The ally waits at the arena's edge and summons the charge. The
// bomb is thrown from about 130 px so it comes down on the head. A start point's game comes with
// the standard shot chosen, so from start point 4 one V chooses the bombs and one more the standard
// shot again. Beaten, the boss burns and bursts and the protagonist is walked off before the
// closing scene. This run, from a game saved at the door with the gun's bomb, wins it in about
// 5,500 passes.
TEST_F(DemoRouteBurrow, BombsOnTheStunnedHeadAndTheGunAndWrenchOnTheSecondFormBeatTheBurrowingBoss) {
  RouteScript r;
  std::ostringstream watched;
  for (long p = kContinuedPlayFrom; p < 6600; p += 10) watched << p << " report\n";
  r.lines(watched.str());
  for (const Step& s : fight_steps()) {
    r.until(s.at);
    if (s.stop != nullptr) {
      r.stop(s.stop);
    } else {
      r.hold(s.key, s.passes);
    }
  }
  r.until(6600).state().wait(10);
  const std::string out = play(kArenaDoorSlot, r);
  const std::map<long, Report> at = reports(out);
  const Report door = at_stop(at, r, "at_the_door");
  ASSERT_EQ(door.room(), "desert 23+") << door.line() << "\n" << out;

  // The boss out of the sand, its bar showing both pools: three points of 110 and 850.
  const Report out_of_sand = at_stop(at, r, "burst_out");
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
  EXPECT_GE(stuns, 3) << "the ally's charge threw the boss up";
  ASSERT_GT(second_form_from, 0) << "the second form was never hurt";
  ASSERT_GT(defeated_at, second_form_from) << "the second form stood";

  // The second form's health falls to the shots (passes 4480 to 4800) and to the wrench (4960 to
  // 5280), each while its hit box stands out of the sand beside him.
  const auto bar_at = [&](long pass) { return bar(at.count(pass) != 0 ? at.at(pass) : Report()); };
  EXPECT_EQ(bar_at(4470), 850) << at.at(4470).line();
  EXPECT_LE(bar_at(4740), 850 - 300) << "the shots: " << at.at(4740).line();
  EXPECT_LE(bar_at(5200), bar_at(4950) - 200) << "the wrench: " << at.at(5200).line();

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
