// The burrowing boss (desert 23+) won on the game binary as a player wins it, from a new game's
// walk at the default difficulty (Normal), in one run. The boss comes while the desert's story
// counter "village17" is below 28, and desert 25+'s door sets it to 29 on a first visit (the
// helicopter's scenes, which fly him to the train): so the walk sets the desert's story at the
// soldier camp's door first, which puts it at 20, and it takes the fights room's bombs, which the
// stunned head takes and the walk's other ways do not bring. From a new game: the fights room's
// bombs (Down where he comes in takes and chooses them), its door 20 into the shock machine's hall,
// its door 19 into White's room, its door 17 into the villager's room, left to its door 2 back
// into the sixth room, its door 1 back into the start room, right into the jumps room, over the
// block to door 14 (the camp, whose door sets the story) and straight back, over the block again
// to door 12 into desert 25+ (no scene now), right to its door 13 into desert 4+, at once right to
// its door 15 (the spit hopper hops at him soon after he comes in) into desert 23+. There the
// fight is played through the lockstep channel by the burrowing boss's player
// (support/fights/burrowing_fight.h): right past x 672, where the room saves its checkpoint (a death's
// Try Again comes back to it) and the arrival scene walks him to x 900; two Returns once its first
// line shows skip it; the boss bursts out of the sand, its bar showing its two pools (three points
// of 110 and the hit box's 850). He keeps away from the boss's body and steps aside now and then
// (its skull bombs come down where he stood); as the ally summons its charge he goes over to the
// far side of where it lies (by the boss while it is under the sand, or at once when it sways at a
// side of the arena, where it comes no nearer), so that the boss, coming after him, passes over it
// and the blast throws it up; it lies stunned with its head out, and a bomb thrown from about
// 130 px (C let go) lands on the head: a point of the first pool (the head's target, pale under
// the blast's dust, is looked for in the pictures of the first bombs). The third brings the
// collapse and the second form, worn down by shots (V back to the standard shot) from about 260 px
// while it stands out of the sand. Beaten, it burns and bursts, the fight's keys go, the protagonist is walked off and the
// room's closing scene brings the ally back with his health full; then he walks again, in one load
// of the room (again only after a death's Try Again). Start point 4 stands a player at the room's
// door too (held_views_test.cpp and start_points_test.cpp enter it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/burrowing_fight.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/slot_runs.h"

namespace burrowing_boss_won_test {

using namespace demo_route;

class DemoRouteBurrow : public SlotRoute {};

// The doors of the walk's rooms: the villager's door 2 and the sixth room's door 1 back; the
// camp's door 14 (its door trigger sets the desert's story), desert 25+'s door 13 and desert 4+'s
// door 15. Where each door's room stands him, and where the arena's checkpoint lies.
constexpr int kVillagersBack = 120, kSixthsBack = 120, kCampDoor = 630, kDesertDoor = 220, kDesert25Door = 1200,
              kDesert4Door = 300;
constexpr int kSixthArrival = 1170, kDesert25Arrival = 200, kDesert4Arrival = 120,
              kArenaArrival = 120, kArenaCheckpointX = 672;
// The desert's story counter the camp's door sets.
constexpr const char* kCampStory = "20";

// From a new game to desert 23+ at its door (x 120), as the header says. Right held from the start room's
// door takes him into the jumps room, where he stops against the block (x 344): a jump while Right
// is still held carries him over it to x 548, and a second Right once he has landed takes him on to
// the camp's door; back from the camp he stands at its door, and Left with a jump clears the block
// again on the way to door 12.
RouteScript& walk_to_the_burrowing_arena(RouteScript& r) {
  to_villagers_room_with_the_bombs(r);
  through_door_at(r, kWithTheBombsAtTheVillager, kVillagersBack).stop("sixth");
  through_door_at(r, kSixthArrival, kSixthsBack).stop("start");
  r.hold_with(kRight, 300, kJump, 275, 14).wait(28).hold(kRight, passes_to_walk(548, kCampDoor)).wait(30).stop("camp_door");
  r.tap(kDown).wait(kThroughADoor).stop("camp").tap(kDown).wait(kThroughADoor).stop("back");
  r.hold_with(kLeft, passes_to_walk(kCampDoor, kDesertDoor), kJump, 14, 14).wait(30).stop("desert_door");
  r.tap(kDown).wait(kThroughADoor).stop("desert").dump_state();
  r.hold(kRight, passes_to_walk(kDesert25Arrival, kDesert25Door)).wait(30).tap(kDown).wait(50).stop("enemies");
  return through_door_at(r, kDesert4Arrival, kDesert4Door, 5).stop("arena");
}

double bar(const Report& r) { return std::atof(r.field("boss_bar").c_str()); }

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
// blow; then in 23+ the fight, won.
TEST_F(DemoRouteBurrow, FromANewGameTheBombsAndTheCampsDoorLeadToTheBurrowingBossWhichBombsOnItsHeadAndShotsBeat) {
  RouteScript r;
  walk_to_the_burrowing_arena(r);
  BurrowingBossPlayer player(r.now());
  FirstRegionFightThenLeft wrapper(player, 10, 60, "walks_again");  // free again, Left for 60 passes
  const LiveRun::Result run = play_live(r, wrapper, r.now() + 30000, "burrow-");
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) { return at_stop(at, r, name); };
  const auto live = [&](const char* name) { return live_stop(run, at, name); };
  const Report bombs = stop("bombs"), camp = stop("camp"), desert = stop("desert"), enemies = stop("enemies");
  const Report arena = stop("arena"), arrival = live("arrival");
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
  // Past the checkpoint at x 672, the arrival scene: the ally's first line, the bombs chosen.
  ASSERT_TRUE(arrival.found()) << "no arrival scene";
  EXPECT_EQ(arrival.field("cutscene"), "1") << arrival.line();
  EXPECT_GE(feet_x(arrival), kArenaCheckpointX) << arrival.line();
  EXPECT_EQ(arrival.field("bullet"), "2") << "the bombs chosen: " << arrival.line();
  const size_t arrived = out.find("Input script: pass " + std::to_string(r.pass_of("arena")) + " ");
  EXPECT_NE(out.find("Save ./data\\point", arrived), std::string::npos) << "no checkpoint at the arrival";

  // The boss out of the sand, its bar showing both pools: three points of 110 and 850.
  const Report out_of_sand = live("burst_out");
  ASSERT_TRUE(out_of_sand.found()) << "the boss never burst out";
  EXPECT_EQ(out_of_sand.field("cutscene"), "-1") << out_of_sand.line();
  EXPECT_EQ(out_of_sand.field("newpause"), "0") << "no pause menu open: " << out_of_sand.line();
  EXPECT_EQ(bar(out_of_sand), 3 * 110 + 850) << out_of_sand.line();
  EXPECT_EQ(hit_box(out_of_sand).health, 850) << out_of_sand.line();
  // A point of the first pool a stun; then the second form's 850 worn down to nothing.
  // (After a death's Try Again the fight starts again with its bar full: the last try's bar.)
  const std::vector<double>& all_bars = player.bars_seen;
  const auto last_try = std::find(all_bars.rbegin(), all_bars.rend(), 3 * 110 + 850.0);
  const std::vector<double> bars(last_try == all_bars.rend() ? all_bars.begin() : last_try.base() - 1, all_bars.end());
  std::vector<double> first_pool;
  for (double b : bars) {
    if (b >= 850 && (first_pool.empty() || first_pool.back() != b)) first_pool.push_back(b);
  }
  EXPECT_EQ(first_pool, (std::vector<double>{1180, 1070, 960, 850})) << "a point a stun";
  EXPECT_GE(player.stuns_seen, 3) << "the ally's charge threw the boss up";
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.back(), 0) << ::testing::PrintToString(bars);
  ASSERT_GT(player.second_form, 0) << "the second form was never reached";

  // At the first bomb the stunned head lies inside the view, drawn as the target it is, while the
  // ally calls for the bomb; nothing stands at the view's top over the arena, where the fight's
  // controller, drawn as a figure, showed its feet as if the boss stood above the view.
  const Report head_out = live("first_bomb");
  ASSERT_TRUE(head_out.found()) << "no bomb thrown";
  EXPECT_NE(head_out.field("texts").find("3606"), std::string::npos) << "the bomb's call: " << head_out.line();
  const double view_left = x_of(head_out) - head_out.view_x(), view_top = head_out.y() - head_out.view_y();
  const int head_x = static_cast<int>(player.head_x - view_left), head_y = static_cast<int>(player.head_y - view_top);
  ASSERT_TRUE(head_x >= 80 && head_y >= 40 && head_x + 80 <= kPictureWidth && head_y + 100 <= kPictureHeight)
      << "the head (" << player.head_x << ", " << player.head_y << ") is outside the view: " << head_out.line();
  EXPECT_LT(std::abs(std::abs(player.head_x - x_of(head_out)) - 130), 40) << "he stands about 130 px from the head: " << head_out.line();
  const Picture stunned(folder() / "first_bomb.png");
  ASSERT_TRUE(stunned.full_size());
  // (Yellow under the blast's dust, which pales it; so thick at some throws that the target all
  // but fades into it, so the head is looked for at each bomb pictured, and shows at one.)
  const auto target_yellow = [](int r, int g, int b) { return r > 200 && g > 170 && b < 140 && r - b > 90; };
  double target_seen = 0;
  std::string targets;
  for (size_t k = 0; k < std::min<size_t>(player.heads_at_bombs.size(), BurrowingBossPlayer::kBombsPictured); ++k) {
    const std::string name = k == 0 ? "first_bomb" : "bomb_" + std::to_string(k + 1);
    const Report at_bomb = live(name.c_str());
    const Picture picture(folder() / (name + ".png"));
    if (!at_bomb.found() || !picture.full_size()) continue;
    const int x = static_cast<int>(player.heads_at_bombs[k].first - (x_of(at_bomb) - at_bomb.view_x()));
    const int y = static_cast<int>(player.heads_at_bombs[k].second - (at_bomb.y() - at_bomb.view_y()));
    const double share = picture.share({x - 80, y - 40, x + 80, y + 100}, target_yellow);
    target_seen = std::max(target_seen, share);
    targets += " " + name + " (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(share);
  }
  EXPECT_GT(target_seen, 0.01) << "the head's target in the view at a bomb:" << targets;
  const int top_x = static_cast<int>(1024 - view_left), sky_from = std::max(0, static_cast<int>(-view_top)) + 2;
  const auto not_sky = [](int r, int g, int b) { return (b < 60 && std::max(r, g) < 200) || r > b + 20; };
  EXPECT_LT(stunned.share({top_x - 40, sky_from, top_x + 40, static_cast<int>(32 - view_top)}, not_sky), 0.02)
      << "something stands at the view's top over the arena's middle";

  // Beaten: the protagonist is walked off, the closing scene shows its line and fills his health;
  // the fight's keys are gone and he walks again.
  const Report defeated = live("burrow_defeated"), over = live("burrow_free"), walks = live("walks_again");
  ASSERT_TRUE(defeated.found() && over.found() && walks.found()) << "no defeat or no closing scene; deaths " << player.tries().deaths();
  bool walked_off = false, line_shown = false;
  for (const auto& [pass, report] : at) {
    if (pass < run.stops.at("burrow_defeated")) continue;
    if (report.field("move1") == "20" && report.in_scene()) walked_off = true;
    if (report.field("texts").find("338") != std::string::npos) line_shown = true;
  }
  EXPECT_TRUE(walked_off || player.closing > 0) << "the walk-off";
  EXPECT_TRUE(line_shown || player.closing > 0) << "the closing scene's line";
  EXPECT_EQ(over.field("health"), "100") << over.line();
  EXPECT_EQ(over.field("cutscene"), "-1") << "still held: " << over.line();
  EXPECT_EQ(over.field("boss_bar"), "none") << over.line();
  EXPECT_FALSE(hit_box(over).found) << over.line();
  EXPECT_LT(x_of(walks), x_of(over) - 300) << walks.line();
  const std::string flags = last_story_flags(out);
  for (const char* gone : {" tazoruk_hp=", " tazoruk_hp2=", " 101targeting=", " shooting2="}) {
    EXPECT_EQ(flags.find(gone), std::string::npos) << gone << " is left after the fight";
  }
  EXPECT_LT(player.tries().deaths(), Tries::kTries);
  std::vector<std::string> rooms = {"house 29+", "house 30+", "house 31+", "house 32+", "vesh 29+", "vesh 14+", "house 40+", "house 34+",
                                    "house 29+", "house 30+", "desert 18+", "house 30+", "desert 25+", "desert 4+", "desert 23+"};
  for (int death = 0; death < player.tries().deaths(); ++death) rooms.push_back("desert 23+");
  EXPECT_EQ(room_loads(out), rooms);
}

}  // namespace
