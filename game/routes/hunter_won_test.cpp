// The hunter's clearing (wood 42+) won on the game binary with a player's keys, continued from the
// checkpoint that the walk from a new game saved at the hunter's scene (route_doors_test.cpp keeps
// it; CMakeLists.txt chains the two entries): its first walk out of the companion's reach, a
// blast it hears from afar brings the next one near her, her shotgun takes the hunter to its
// second mode, the two characters change places in the grass, the protagonist's shot from the
// front lays its arm out towards him, and her blast in its back ends it; its closing scene lifts
// the screen's black cover and opens the way on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace hunter_won_test {

using namespace demo_route;

class DemoRouteHunterBeaten : public DoorWalkRoute {};

// The hunter's health and place in the report's npcs ("-74:330@2552:400"); absent: -1000.
constexpr double kNoHunter = -1000;
double hunter_field(const Report& report, bool place) {
  const std::optional<ReportedNpc> n = npc_in(report, -74);
  if (!n) return kNoHunter;
  return place ? n->x : n->health;
}
double hunter_health(const Report& report) { return hunter_field(report, false); }
double hunter_x(const Report& report) { return hunter_field(report, true); }
double x_of(const Report& report) { return std::atof(report.field("at").c_str()); }

// A scene key of the state written in the pass after a stop (the stop's picture is captured
// first): "" when the log has none.
std::string scene_key_after(const std::string& log, const std::string& stop, const std::string& key) {
  return dumped_value(log, log.find("captured " + stop + ".png"), "scene variables", key);
}

// The companion's stance: she turns with a tap of the direction, aims (C) and fires (C), and the
// stance runs out before the next.
RouteScript& shotgun(RouteScript& r, int facing) { return r.hold(facing, 3).tap(kShoot).wait(10).tap(kShoot).wait(70); }

// The grass of the clearing a character hides in: the patch at x 900, the deep grass at x 2000
// and the patch at x 2900, each 192 px wide.
struct Patch {
  double from, to;
};
constexpr Patch kLeftGrass{804, 996}, kDeepGrass{1904, 2096}, kRightGrass{2804, 2996};
bool in(const Patch& patch, double x) { return x >= patch.from && x <= patch.to; }
// The walk point between the deep grass and the grass at x 2900, and how far from its middle the
// hunter walks about it (put within 96 px, it turns back past the grass's ends).
constexpr double kMiddleWalkPoint = 2500, kAboutAWalkPoint = 250;

// The checkpoint the clearing saved as the walk came up its slope, continued from the title at the
// default difficulty: the hunter's scene plays again, and the hunt begins about 100 passes in with
// the hunter walking in from the left. He walks back to the grass at x 900 and crouches, Z there
// hands the keys to the companion (the scene left her at x 3136), who walks to the deep grass and
// crouches: with both hidden the hunter is put at a walk point chosen at random, here x 3400,
// beyond him and out of her shotgun's reach. A blast from the deep grass, and a crouch at once, is
// a noise it comes to look for and loses; it then walks at the walk point nearest her, x 2500.
// Standing up to fire at it alerts it, and a blast within the second it stays weak lays its arm
// bare (330 has room for two of her 80s before it recovers); hidden again, she waits for its next
// walk, at x 1500 on her other side, and a third blast takes it below 35 % of its 330, its second
// mode. There the hunter is hurt only in its back, while its arm is out after a hit it turned away,
// and it then faces the character it is after. Handing the keys back from a body taken over takes
// that body away, and a switch with no body there makes one where the protagonist stands, which
// stays where it is left when the keys come back: so she hands them back (her body goes), takes
// them again (a new body beside him), walks to the deep grass and crouches, hands them back there,
// and he walks on to the grass at x 2900. With both hidden the hunter walks the walk point between
// them; once it has come within his shot's reach (324 px) he stands up, turns to it and fires: it
// hears him and turns his shot away, which lays its arm out towards him. He crouches, Z hands the
// keys to her body in the deep grass, and her blast in its back, twice the damage of her 80 in this
// mode, empties the bar. The screen fades, the hunter's closing scene lifts the black, the keys
// are back with the protagonist and the way on opens on a checkpoint; he walks on. Nobody is
// caught, and the clearing loads once.
//
// The route table's row, at length. Besides while it walks, the hunter is hurt in the second after
// it is alerted and while its arm is out after a hit. The wrench passes through it, and a shot from
// a hidden character is heard and then lost, for it gives up at once: hence standing up to fire.
// The arm gun's shot (10) reaches 324 px; the companion's shotgun blast flies across the view. In
// its second mode it turns away every hit while it walks, but a hit it turns away lays its arm out
// towards the one it is after, and while the arm is out a hit in its back does double. The walk
// points come at random until the hunter has heard or seen either of them, and then the one
// nearest the character played, never the same twice running: the passes below hold for the
// random draws of this walk's checkpoint.
TEST_F(DemoRouteHunterBeaten, FromTheWalksCheckpointABlastInItsBackWhileItsArmIsOutEndsTheHunt) {
  if (!std::filesystem::exists(walk_save(kHunterSceneSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    walk(forest_to_the_hunters_scene());
    keep_checkpoint(kHunterSceneSave);
  }
  RouteScript r;
  const long from = kContinuedPlayFrom;
  r.until(from + 20).stop("scene_again");
  r.until(from + 142).stop("hunt");
  r.hold(kLeft, 295).down(kDown).wait(15).tap(kWrench).wait(6).up(kDown).wait(4);
  r.hold(kLeft, 148).down(kDown).wait(20).stop("both_hidden").until(from + 680).stop("far_walk").up(kDown).wait(2);
  shotgun(r, kRight).stop("heard").down(kDown).until(from + 1000).stop("near_walk").up(kDown).wait(2);
  shotgun(r, kRight).stop("first_blast");
  shotgun(r, kRight).down(kDown).stop("second_blast").until(from + 1445).stop("second_walk").up(kDown).wait(2);
  shotgun(r, kLeft).stop("third_blast");
  shotgun(r, kLeft).down(kDown).until(from + 1715).stop("second_mode");
  r.tap(kWrench).wait(40).stop("keys_back");
  r.tap(kWrench).wait(10).stop("new_body");
  r.up(kDown).hold(kRight, 145).down(kDown).wait(30).stop("her_in_deep_grass");
  r.tap(kWrench).wait(30).stop("keys_back_again");
  r.up(kDown).hold(kRight, 100).down(kDown).wait(10).stop("him_in_grass").dump_state();
  r.wait(85).up(kDown).wait(1).tap(kLeft).tap(kShoot).wait(3).stop("shot_from_the_front").dump_state();
  r.wait(8).down(kDown).wait(10).tap(kWrench).wait(8).stop("her_again").dump_state().up(kDown).wait(2);
  r.hold(kRight, 3).tap(kShoot).wait(10).tap(kShoot).wait(22).stop("blast_in_its_back");
  r.wait(130).stop("closing_scene");
  r.wait(110).stop("way_on");
  r.hold(kLeft, 30).stop("walks_on");
  const std::string log = play_saved(walk_save(kHunterSceneSave), r, "hunter-beaten-");
  const std::map<long, Report> reports = demo_route::reports(log);
  const auto stop = [&](const std::string& name) { return at_stop(reports, r, name); };
  const auto key = [&](const std::string& name, const std::string& k) { return scene_key_after(log, name, k); };

  const Report mode = stop("second_mode"), back = stop("keys_back"), made = stop("new_body"),
               deep = stop("her_in_deep_grass"), again = stop("keys_back_again"), grass = stop("him_in_grass"),
               front = stop("shot_from_the_front"), her = stop("her_again"), blast = stop("blast_in_its_back"),
               scene = stop("closing_scene"), way_on = stop("way_on"), walks = stop("walks_on");
  const Report scene_again = stop("scene_again"), hunt = stop("hunt"), both = stop("both_hidden"), far = stop("far_walk"),
               heard = stop("heard"), near = stop("near_walk"), first = stop("first_blast"), second = stop("second_blast"),
               next_walk = stop("second_walk"), third = stop("third_blast");
  const std::vector<Report> all = {scene_again, hunt, both, far, heard, near, first, second, next_walk, third, mode,
                                   back, made, deep, again, grass, front, her, blast, scene, way_on, walks};
  for (const Report& report : all) ASSERT_TRUE(report.found()) << log;

  // The walk's checkpoint plays the hunter's scene again, and the hunt begins.
  EXPECT_EQ(scene_again.field("cutscene"), "1") << scene_again.line();
  EXPECT_EQ(hunt.field("boss_bar"), "330") << hunt.line();
  EXPECT_EQ(hunter_health(hunt), 330) << hunt.line();
  // Both hidden, the hunter walks at x 3400, beyond him; her blast from the deep grass falls short
  // of it, and it then walks at x 2500, the walk point nearest her.
  EXPECT_EQ(both.field("character"), "1") << both.line();
  EXPECT_TRUE(in(kDeepGrass, x_of(both))) << both.line();
  EXPECT_GT(hunter_x(far), kRightGrass.to) << far.line();
  EXPECT_EQ(hunter_health(heard), 330) << heard.line();
  EXPECT_LT(std::abs(hunter_x(near) - kMiddleWalkPoint), kAboutAWalkPoint) << near.line();
  // Two blasts at that walk, the next walk on her other side, and a third blast: its second mode.
  EXPECT_EQ(hunter_health(first), 250) << first.line();
  EXPECT_EQ(hunter_health(second), 170) << second.line();
  EXPECT_LT(hunter_x(next_walk), x_of(next_walk)) << "its next walk point lies on her other side: " << next_walk.line();
  EXPECT_EQ(hunter_health(third), 90) << third.line();
  EXPECT_EQ(hunter_health(mode), 90) << "hit from the front in its second mode, it shrugs off the rest: " << mode.line();
  EXPECT_NE(mode.field("texts").find("2145"), std::string::npos) << "its second mode's line: " << mode.line();
  // The keys go back to the protagonist in the grass at x 900, and the next switch makes her body
  // where he stands; she walks it to the deep grass, and the keys come back to him there.
  EXPECT_EQ(back.field("character"), "0") << back.line();
  EXPECT_TRUE(in(kLeftGrass, x_of(back))) << back.line();
  EXPECT_EQ(made.field("character"), "1") << made.line();
  EXPECT_EQ(x_of(made), x_of(back)) << "her new body stands where he is: " << made.line();
  EXPECT_EQ(deep.field("character"), "1") << deep.line();
  EXPECT_TRUE(in(kDeepGrass, x_of(deep))) << deep.line();
  EXPECT_EQ(again.field("character"), "0") << again.line();
  EXPECT_EQ(x_of(again), x_of(deep)) << again.line();
  for (const Report& hidden : {deep, again, grass}) EXPECT_EQ(hidden.field("movestate"), "1") << "crouched: " << hidden.line();
  // Both hide fully: he in the grass at x 2900, she in the deep grass.
  EXPECT_EQ(grass.field("character"), "0") << grass.line();
  EXPECT_TRUE(in(kRightGrass, x_of(grass))) << grass.line();
  EXPECT_EQ(key("him_in_grass", "hidetavik"), "1");
  EXPECT_EQ(key("him_in_grass", "hideyeska"), "2");
  // The hunter walks between them; his shot is heard, and it turns it away unhurt.
  EXPECT_GT(hunter_x(front), kDeepGrass.to) << front.line();
  EXPECT_LT(hunter_x(front), x_of(front)) << front.line();
  EXPECT_EQ(hunter_health(front), 90) << front.line();
  EXPECT_EQ(key("shot_from_the_front", "behave"), "2") << "alerted";
  EXPECT_EQ(key("shot_from_the_front", "whonoised"), "0") << "after the protagonist";
  // Her body stayed in the deep grass and takes the keys; the hunter stands with its arm out.
  EXPECT_EQ(her.field("character"), "1") << her.line();
  EXPECT_EQ(x_of(her), x_of(deep)) << "her body waited in the deep grass: " << her.line();
  EXPECT_EQ(hunter_x(her), hunter_x(front)) << her.line();
  EXPECT_EQ(key("her_again", "behave"), "4") << "its arm out";
  EXPECT_EQ(key("her_again", "whonoised"), "0") << "it still faces the protagonist";
  // Her blast in its back: twice her 80 empties its 90.
  EXPECT_EQ(hunter_health(blast), 90 - 2 * 80) << blast.line();
  EXPECT_EQ(blast.field("boss_bar"), "-70") << blast.line();
  // The fade, then the closing scene with the keys back with the protagonist; then the player is
  // free in the clearing, its black cover lifted, and walks on.
  EXPECT_EQ(scene.field("cutscene"), "1") << scene.line();
  for (const Report& after : {scene, way_on, walks}) {
    EXPECT_EQ(after.field("character"), "0") << after.line();
    EXPECT_EQ(hunter_health(after), kNoHunter) << after.line();
  }
  EXPECT_EQ(way_on.field("cutscene"), "-1") << way_on.line();
  EXPECT_EQ(way_on.field("move1"), "0") << way_on.line();
  EXPECT_LT(x_of(walks), x_of(way_on) - 100) << walks.line();
  EXPECT_LT(black_share(folder() / "way_on.png"), 0.5) << "the closing scene lifts the hunt's black cover";
  for (const Report& report : all) {
    EXPECT_EQ(report.room(), "wood 42+") << report.line();
    EXPECT_EQ(report.field("health"), "100") << "not caught: " << report.line();
    EXPECT_NE(report.field("move1"), "41") << "not caught: " << report.line();
  }
  // The closing scene is the hunter's, and the way on opens on a checkpoint that keeps it open.
  const size_t blasted = log.find("captured blast_in_its_back.png");
  ASSERT_NE(blasted, std::string::npos);
  const size_t closing = log.find("Load ./data\\scene\\ashboss2", blasted);
  EXPECT_NE(closing, std::string::npos) << "the hunter's closing scene";
  EXPECT_NE(log.find("Save ./data\\point", closing), std::string::npos) << "no checkpoint after the hunt";
  Hashtable point(0, 0, type_id::StoryFlags);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_number("into_veldrane"), 1);
  EXPECT_EQ(point.get_number("-enter_veldrane"), 1);
  EXPECT_EQ(point.get_string("map_icons"), "mountain+63+39+2");
  EXPECT_EQ(point.get_number("objective"), 2179);
  EXPECT_EQ(point.get_string("party"), "2");
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"wood 42+"}) << "the clearing loaded again";
}

}  // namespace

