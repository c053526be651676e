// The burrowing boss (desert 23+) won on the game binary with a player's keys, from a new game's
// walk at the default difficulty (Normal). The boss comes while the desert's story counter
// "village17" is below 28, and desert 25+'s door sets it to 29 on a first visit (the helicopter's
// scenes, which fly him to the train): so the walk sets the desert's story at the soldier camp's
// door first, which puts it at 20, and it takes the fights room's bombs, which the stunned head
// takes and the walk's other ways do not bring. From a new game: the fights room's bombs (Down
// where he comes in takes and chooses them), its door 20 into the shock machine's hall, its door 19
// into White's room, its door 17 into the villager's room, left to its door 2 back into the sixth
// room, its door 1 back into the start room, right into the jumps room, over the block to door 14
// (the camp, whose door sets the story) and straight back, over the block again to door 12 into
// desert 25+ (no scene now), right to its door 13 into desert 4+, at once right to its door 15 (the
// spit hopper hops at him soon after he comes in) into desert 23+, and right past x 672: the room
// saves its checkpoint and the arrival scene walks him to x 900. The walk keeps that checkpoint
// (walk_save("burrow-arrival")); the run chained after it (CMakeLists.txt) continues it from the
// title, as a player who quit there does. Continued, the arrival scene plays again at once (the
// checkpoint is written before the scene moves the story on). Once the ally's first line shows,
// Return twice skips it: the first brings up the skip prompt, the second skips (a Return before
// that line does nothing). The boss bursts out of the sand and its bar shows its two pools: three
// points of 110 and the hit box's 850. While the boss burrows and surfaces the ally waits at the
// arena's edge and summons a charge; the blast throws the boss up, and it lies stunned with its
// head out. Walked to within a throw of the head and facing it, he throws a bomb (the bombs still
// chosen since the fights room; C let go throws it) that lands on the head: a point of the first
// pool. The third point brings the collapse and the second form, whose hit box stands out of the
// sand for a while each time it comes up, on alternate sides of the arena: the gun's shots (V back
// to the standard shot) and the wrench wear its 850 down. Beaten, it burns and bursts, the fight's
// keys go, the protagonist is walked off and the room's closing scene brings the ally back with
// his health full; then he walks again, all in one load of the room. A continued game's generator
// starts again from the route's seed at a fixed pass, so the boss's wanderings, the knock-backs of
// its bombs and the stunned head's places come at the same passes every time. Start point 4 stands
// a player at the room's door too (held_views_test.cpp and start_points_test.cpp enter it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/pictures.h"
#include "game/routes/support/slot_runs.h"

namespace burrowing_boss_won_test {

using namespace demo_route;

class DemoRouteBurrow : public SlotRoute {};

constexpr const char* kArrivalSave = "burrow-arrival";
// The doors of the walk's rooms: the villager's door 2 and the sixth room's door 1 back; the
// camp's door 14 (its door trigger sets the desert's story), desert 25+'s door 13 and desert 4+'s
// door 15. Where each door's room stands him, and where the arena's checkpoint lies.
constexpr int kVillagersBack = 120, kSixthsBack = 120, kCampDoor = 630, kDesertDoor = 220, kDesert25Door = 1200,
              kDesert4Door = 300;
constexpr int kSixthArrival = 1170, kDesert25Arrival = 200, kDesert4Arrival = 120,
              kArenaArrival = 120, kArenaCheckpointX = 672;
// The desert's story counter the camp's door sets.
constexpr const char* kCampStory = "20";

// From a new game to desert 23+ past x 672, as the header says. Right held from the start room's
// door takes him into the jumps room, where he stops against the block (x 344): a jump while Right
// is still held carries him over it to x 548, and a second Right once he has landed takes him on to
// the camp's door; back from the camp he stands at its door, and Left with a jump clears the block
// again on the way to door 12.
RouteScript& walk_to_the_burrowing_arena(RouteScript& r) {
  to_villagers_room_with_the_bombs(r);
  r.hold(kLeft, passes_to_walk(kWithTheBombsAtTheVillager, kVillagersBack)).wait(30).tap(kDown).wait(kThroughADoor).stop("sixth");
  r.hold(kLeft, passes_to_walk(kSixthArrival, kSixthsBack)).wait(30).tap(kDown).wait(kThroughADoor).stop("start");
  r.hold_with(kRight, 300, kJump, 275, 14).wait(28).hold(kRight, passes_to_walk(548, kCampDoor)).wait(30).stop("camp_door");
  r.tap(kDown).wait(kThroughADoor).stop("camp").tap(kDown).wait(kThroughADoor).stop("back");
  r.hold_with(kLeft, passes_to_walk(kCampDoor, kDesertDoor), kJump, 14, 14).wait(30).stop("desert_door");
  r.tap(kDown).wait(kThroughADoor).stop("desert").dump_state();
  r.hold(kRight, passes_to_walk(kDesert25Arrival, kDesert25Door)).wait(30).tap(kDown).wait(50).stop("enemies");
  r.hold(kRight, passes_to_walk(kDesert4Arrival, kDesert4Door)).wait(5).tap(kDown).wait(kThroughADoor).stop("arena");
  return r.hold(kRight, passes_to_walk(kArenaArrival, 700)).wait(300).stop("arrival");
}

constexpr int kSwitchBullet = SDLK_v;

// A key held from a pass for some passes, or a stop.
struct Step {
  long at;
  int key;
  long passes;
  const char* stop = nullptr;
};

// The continued run's keys and stops, in pass order: its Level begins at pass 296, and the arrival
// scene has him from the first pass.
constexpr long kHeadOut = 3695;
std::vector<Step> fight_steps() {
  std::vector<Step> s = {
      // The arrival scene skipped: its first line shows from about 378; the first Return brings up
      // the skip prompt, the second skips.
      {425, SDLK_RETURN, 2},
      {438, SDLK_RETURN, 2},
      {560, 0, 0, "burst_out"},
      // First stun, a blow of the boss's having knocked him back to x 441: the head lies at x 993;
      // walked to x 817 and a bomb thrown to the right.
      {2222, kRight, 49},
      {2300, kShoot, 6},
      {2307, 0, 0, "first_bomb"},
      // Second stun: the head at x 1007 (in the view while the ally calls for the bomb), walked to
      // from x 511.
      {3625, kRight, 44},
      {kHeadOut, 0, 0, "head_out"},
      {3700, kShoot, 6},
      // Third stun: the head at x 811, walked to from x 389.
      {5020, kRight, 34},
      {5095, kShoot, 6},
      {5260, kSwitchBullet, 2},  // the standard shot
      // The second form comes up at the right (its hit box at x 1392): shots from x 1228.
      {5420, kRight, 75},
      {5525, 0, 0, "second_form"},
  };
  for (long p = 5530; p < 5770; p += 6) s.push_back({p, kShoot, 2});
  // Then at the left (its hit box at x 656): the wrench from x 739.
  s.push_back({5800, kLeft, 62});
  for (long p = 5975; p < 6210; p += 8) s.push_back({p, kWrench, 3});
  // Then at the right again, till it falls.
  s.push_back({6250, kRight, 62});
  for (long p = 6410; p < 6650; p += 6) s.push_back({p, kShoot, 2});
  s.push_back({6700, 0, 0, "defeated"});
  // The closing scene's line read, then a walk to the left.
  s.push_back({7200, kJump, 2});
  s.push_back({7240, kJump, 2});
  s.push_back({7490, 0, 0, "scene_over"});
  s.push_back({7500, kLeft, 60});
  s.push_back({7590, 0, 0, "walks_again"});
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

// The walk from a new game, as the header says: the bombs taken and chosen, the camp's door setting
// the desert's story at 20, desert 25+ entered with no scene, 4+ crossed before its hopper lands a
// blow, and 23+'s arrival scene on its checkpoint, which the chained run continues.
TEST_F(DemoRouteBurrow, FromANewGameTheBombsAndTheCampsDoorLeadToTheBurrowingBossesArrival) {
  RouteScript r;
  walk_to_the_burrowing_arena(r);
  const std::string out = play(r, "burrow-walk-");
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) { return at_stop(at, r, name); };
  const Report bombs = stop("bombs"), camp = stop("camp"), desert = stop("desert"), enemies = stop("enemies");
  const Report arena = stop("arena"), arrival = stop("arrival");
  ASSERT_EQ(bombs.room(), "house 32+") << bombs.line() << "\n" << out;
  EXPECT_EQ(bombs.field("bullets"), "1,1,0,0,") << bombs.line();
  EXPECT_EQ(camp.room(), "desert 18+") << camp.line();
  ASSERT_EQ(desert.room(), "desert 25+") << desert.line();
  EXPECT_EQ(desert.field("cutscene"), "-1") << "no helicopter scene: " << desert.line();
  EXPECT_EQ(dumped_value(out, out.find("Input script: pass " + std::to_string(r.pass_of("desert")) + " "), "story flags", "village17"),
            kCampStory)
      << "the camp's door set the desert's story";
  EXPECT_EQ(enemies.room(), "desert 4+") << enemies.line();
  ASSERT_EQ(arena.room(), "desert 23+") << arena.line();
  EXPECT_EQ(feet_x(arena), kArenaArrival) << arena.line();
  EXPECT_EQ(arena.field("health"), "100") << "through 4+ before the hopper's blow: " << arena.line();
  EXPECT_EQ(arrival.field("cutscene"), "1") << arrival.line();
  EXPECT_EQ(arrival.field("texts"), "308") << "the ally's first line: " << arrival.line();
  EXPECT_EQ(arrival.field("bullet"), "2") << "the bombs chosen: " << arrival.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 31+", "house 32+", "vesh 29+", "vesh 14+",
                                                        "house 40+", "house 34+", "house 29+", "house 30+", "desert 18+",
                                                        "house 30+", "desert 25+", "desert 4+", "desert 23+"}));
  keep_checkpoint(kArrivalSave);
}

// Continued from the walk's checkpoint: the route table's row, at length. The ally waits at the
// arena's edge and summons the charge. The bomb is thrown from about 130 px so it comes down on the
// head. The walk's game has the bombs chosen since the fights room, so the first V comes after the
// third bomb, for the standard shot. Beaten, the boss burns and bursts and the protagonist is
// walked off before the closing scene. This run wins it with 26.9 of his 100 health left.
TEST_F(DemoRouteBurrow, FromTheWalksCheckpointBombsOnTheStunnedHeadAndTheGunAndWrenchOnTheSecondFormWin) {
  if (!std::filesystem::exists(walk_save(kArrivalSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    walk_to_the_burrowing_arena(walk);
    play(walk, "burrow-walk-");
    keep_checkpoint(kArrivalSave);
  }
  RouteScript r;
  std::ostringstream watch;
  watch << kHeadOut << " state values\n";
  for (long p = kContinuedPlayFrom; p < 7700; p += 10) watch << p << " report\n";
  r.lines(watch.str());
  r.until(kContinuedPlayFrom).stop("continued");
  for (const Step& s : fight_steps()) {
    r.until(s.at);
    if (s.stop != nullptr) {
      r.stop(s.stop);
    } else {
      r.hold(s.key, s.passes);
    }
  }
  r.until(7700).state().wait(10);
  const std::string out = play_saved(walk_save(kArrivalSave), r, "burrow-");
  const std::map<long, Report> at = reports(out);
  const Report continued = at_stop(at, r, "continued");
  ASSERT_EQ(continued.room(), "desert 23+") << continued.line() << "\n" << out;
  // The walk's game: past the checkpoint, held by the arrival scene, the bombs chosen.
  EXPECT_GE(feet_x(continued), kArenaCheckpointX) << continued.line();
  EXPECT_EQ(continued.field("cutscene"), "1") << continued.line();
  EXPECT_EQ(continued.field("bullets"), "1,1,0,0,") << continued.line();
  EXPECT_EQ(continued.field("bullet"), "2") << continued.line();
  EXPECT_EQ(continued.field("health"), "100") << continued.line();

  const auto report_at = [&](long pass) { return at.count(pass) != 0 ? at.at(pass) : Report(); };
  // After one Return (which brings up the skip prompt) the scene plays on; the second skipped it,
  // and the fight plays with no pause menu open.
  const Report one_return = report_at(430);
  EXPECT_EQ(one_return.field("cutscene"), "1") << one_return.line();
  EXPECT_EQ(one_return.field("texts"), "308") << "the ally's first line: " << one_return.line();

  // The boss out of the sand, its bar showing both pools: three points of 110 and 850.
  const Report out_of_sand = at_stop(at, r, "burst_out");
  EXPECT_EQ(out_of_sand.field("cutscene"), "-1") << out_of_sand.line();
  EXPECT_EQ(out_of_sand.field("newpause"), "0") << out_of_sand.line();
  // The bombs (the bullet kind 2) still chosen, and V the standard shot for the second form.
  EXPECT_EQ(out_of_sand.field("bullet"), "2") << out_of_sand.line();
  EXPECT_EQ(report_at(5270).field("bullet"), "1") << report_at(5270).line();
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

  // The second form's health falls to the shots (passes 5530 to 5770) and to the wrench (5975 to
  // 6210), each while its hit box stands out of the sand beside him.
  const auto bar_at = [&](long pass) { return bar(report_at(pass)); };
  EXPECT_EQ(bar_at(5520), 850) << report_at(5520).line();
  EXPECT_LE(bar_at(5770), 850 - 250) << "the shots: " << report_at(5770).line();
  EXPECT_LE(bar_at(6210), bar_at(5960) - 200) << "the wrench: " << report_at(6210).line();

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
