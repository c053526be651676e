/*
 * Steps the gas boss's fight and its room through counted passes, then checks the scene keys, the
 * boss box's values and the body. GasFight has already run one pass when a test body begins, so
 * pass counts start from one. Tests of the running behaviour move the intro clock to its end,
 * write a health, hit or key value, and run the pass that must react to it. The room tests call
 * the room's events directly, putting in a cue key and checking what it leaves behind.
 * Table-driven tests build a new fixture for each case, because scene keys and story flags would
 * carry over.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/area09_test_support.h"
#include "game/areas/area09/gas_boss_test_support.h"
#include "game/areas/area09/gas_boss.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace gas_boss_test {

using area09_test::Fortress;
namespace N = alt::NPC;

using gas_boss_test::GasFight;

TEST(GasBoss, TheFirstPassMakesOneBossAndBodyWithTheKeysAndTheIntroOnlyStands) {
  GasFight g;
  ASSERT_NE(g.boss(), nullptr);
  ASSERT_NE(g.trastel(), nullptr);
  EXPECT_EQ(g.boss()->exact_x, 1280);
  EXPECT_EQ(g.boss()->exact_y, 448);
  EXPECT_EQ(g.value(*g.boss(), N::health), 1100);
  EXPECT_EQ(g.text(*g.boss(), N::weakmulti), "0,-0.66,0,0,-0.66,0,0,0,0,0,0");
  EXPECT_EQ(g.key("me-center"), 1280);
  EXPECT_EQ(g.key("me-totalgone"), 1100);
  EXPECT_EQ(g.key("me-opacity"), 100);
  EXPECT_EQ(g.key("me-floor"), 1);
  EXPECT_EQ(g.scene().get_string("me-floors"), "1184,832,640,448");
  // The intro clock counts to 80 before the behaviour starts; nothing more is made meanwhile.
  g.pass(78);
  EXPECT_EQ(g.live(type_id::NPC, npc_kind::section_boss), 1);
  EXPECT_EQ(g.all(type_id::N_Trastel).size(), 1u);
  EXPECT_FALSE(g.scene().has("me-behave2"));
  EXPECT_EQ(g.key("me-behave1"), 0);
  // With the fixture's own pass this makes 82 passes, just beyond the clock's 80.
  g.pass(3);
  EXPECT_TRUE(g.scene().has("me-behave2"));
  EXPECT_EQ(g.key("me-behave1"), static_cast<int>(gas_boss::Behaviour::ground));
  g.pass(200);
  // By now 282 passes have run, so the clock must stop at 240 instead of counting on; past_intro()
  // writes this same end value.
  EXPECT_EQ(g.key("me-starting"), 240);
}

TEST(GasBoss, AJumpOfRateTwoEndsOnItsPointInHalfASecondAndClearsOnTheNextPass) {
  GasFight g;
  // Without this key the behaviour cannot change his position, so the end point checked below is
  // the jump's alone.
  g.scene().remove("me-behave1");  // only the jump moves him
  g.call([](GameFrame& f) { gas_boss::gas_boss_jump_call(f, curve_jump::Peak::given, 2,
                                 {.from_x = 1280, .from_y = 448, .to_x = 1600, .to_y = 832, .peak_x = 1400, .peak_y = 200}, true); });
  EXPECT_EQ(g.trastel()->layer->index, level_layer::text);
  // Thirty steps of 2/60 sum to a hair under 1 in doubles: the end comes on the 30th or 31st pass.
  int passes = 0;
  // The cap of 40 ends the loop if the jump never finishes; the range check after it then fails
  // instead of the test hanging.
  while (g.key("me-lerp") < 1 && passes < 40) {
    g.pass();
    ++passes;
  }
  EXPECT_GE(passes, 30);
  EXPECT_LE(passes, 31);
  EXPECT_EQ(g.value(*g.boss(), N::x), 1600);
  EXPECT_EQ(g.value(*g.boss(), N::y), 832);
  // The finished jump keeps its keys for one pass, so code running in that pass can still see it
  // at 1; the next pass clears them and puts the body back on the sprite layer.
  g.pass();
  EXPECT_EQ(g.key("me-lerp"), 0);
  EXPECT_EQ(g.key("me-bezier"), 0);
  EXPECT_EQ(g.trastel()->layer->index, level_layer::sprites);
  EXPECT_EQ(g.trastel()->exact_x, 1600);
}

TEST(GasBoss, ModeOneWorksOutTheControlPointAndTheCallsDoNothingWithoutTheirGroup) {
  GasFight g;
  g.call([](GameFrame& f) { gas_boss::gas_boss_jump_call(f, curve_jump::Peak::arched, 1, {.from_x = 1000, .from_y = 1184, .to_x = 1560, .to_y = 832},
                                 false); });
  // The control point's x is halfway between the ends: (1000 + 1560) / 2 = 1280.
  EXPECT_EQ(g.key("me-peakx"), 1280);
  EXPECT_EQ(g.key("me-peaky"), 684);
  EXPECT_EQ(g.trastel()->layer->index, level_layer::sprites);
  set_gas_boss_on(g.f, false);
  g.call([](GameFrame& f) { gas_boss::gas_boss_jump_call(f, curve_jump::Peak::arched, 1, {.to_x = 400, .to_y = 400}, false); });
  // The refused call asked for 400, so the 1560 left by the first call shows that no key was
  // written.
  EXPECT_EQ(g.key("me-gox"), 1560);
}

TEST(GasBoss, ThePhaseRisesThroughEveryThresholdPassed) {
  struct Case {
    double health, phase;
  };
  // Each threshold belongs to the higher phase: 936 is still phase 0 and 935 is phase 1. The last
  // cases fall from 1100 straight to 330 or 1, so a single pass must climb all three phases.
  for (const Case& c : {Case{936, 0}, Case{935, 1}, Case{661, 1}, Case{660, 2}, Case{331, 2}, Case{330, 3}, Case{1, 3}}) {
    GasFight g;
    g.past_intro();
    g.set_health(c.health);
    g.pass();
    EXPECT_EQ(g.key("me-phase"), c.phase) << c.health;
  }
}

TEST(GasBoss, TheBehaviourStartsOnTheGroundAndGivesEveryBystanderAboveTheFloorOneHitBox) {
  GasFight g;
  Sprite* high = g.place(type_id::N_Usselt, 900, 832);
  // y grows downwards, so 1194 lies below the lowest floor line at 1184 and this bystander must
  // get no hit box.
  g.place(type_id::N_Usselt, 1500, 1194);
  g.past_intro();
  // A value left over from elsewhere must not survive: the first behaviour pass overwrites it with
  // the ground behaviour.
  g.set_key("me-behave1", 3);
  g.pass();
  EXPECT_EQ(g.key("me-behave1"), static_cast<int>(gas_boss::Behaviour::ground));
  ASSERT_EQ(g.live(type_id::NPC, npc_kind::revived_boss), 1);
  FrameObject* hit_box = g.box(npc_kind::revived_boss);
  // The hit box carries its bystander's identity value, which ties it to the one at 832 and not
  // the one at 1500.
  EXPECT_EQ(g.value(*hit_box, N::variable), high->get_identity_value());
  EXPECT_EQ(hit_box->exact_x, 900);
  // Further passes must not make a second box for the same bystander.
  g.pass(5);
  EXPECT_EQ(g.live(type_id::NPC, npc_kind::revived_boss), 1);
}

TEST(GasBoss, AHitEndsTheFloorTimeAndTheRunUpJumpsToAMiddleFloorEdge) {
  GasFight g;
  g.boss()->set_position(1280, 1184);
  // The box's position is held twice, as the object's own and as the values x and y, so both are
  // moved; x is already 1280 from the start.
  g.value(*g.boss(), N::y) = 1184;
  g.past_intro();
  g.pass();  // the walk starts and the time on the floor is drawn
  EXPECT_GE(g.key("me-move5"), 199);
  // A negative value here stands for a hit just taken; it cuts short a floor time of at least 199
  // and starts the run-up in the next pass.
  g.value(*g.boss(), N::vulnerable) = -10;
  g.pass();
  EXPECT_EQ(g.key("me-move1"), 1);
  g.value(*g.boss(), N::vulnerable) = 0;
  // Taken before the run-up ends, because he turns round as he jumps and the target lies on the
  // side he ran towards.
  const double direction = g.value(*g.boss(), N::direction);
  // The run-up at 800 pixels a second reaches 400 from the centre within 31 passes.
  for (int i = 0; i < 40 && g.key("me-move1") == 1; ++i) g.pass();
  ASSERT_EQ(g.key("me-move1"), 2);
  const double floor = g.key("me-floor");
  EXPECT_TRUE(floor == 2 || floor == 3);
  EXPECT_EQ(g.value(*g.boss(), N::direction), -direction);
  // With direction 1 the target is 1280 + 480 = 1760, with -1 it is 800. The heights are the
  // second and third entries of "me-floors".
  EXPECT_EQ(g.key("me-gox"), 1280 + direction * 480);
  EXPECT_EQ(g.key("me-goy"), floor == 2 ? 832 : 640);
  // Landed, he pauses on the middle floor before its routine takes over.
  g.pass(62);
  EXPECT_EQ(g.boss()->exact_y, g.key("me-goy"));
  EXPECT_EQ(g.key("me-behave1"), static_cast<int>(gas_boss::Behaviour::ground));
}

TEST(GasBoss, TheCameraFollowsThePlayerWithinTheRoomsLimits) {
  struct Case {
    double mother_y, slidey;
  };
  // In the open the view sits 48 above the player: 700 gives 652. At 1300 it is held at the bottom
  // limit less 128, 1200 - 128 = 1072, and at 50 at the top limit plus 64, 100 + 64 = 164.
  for (const Case& c : {Case{700, 652}, Case{1300, 1072}, Case{50, 164}}) {
    GasFight g;
    FrameObject* scroll = &g.first(type_id::Scroll);
    g.value(*scroll, alt::Scroll::top) = 100;
    g.value(*scroll, alt::Scroll::bottom) = 1200;
    g.mother->set_position(600, c.mother_y);
    g.pass();
    // The player stands at x 600, yet the view stays on the room's centre line; only the height
    // follows.
    EXPECT_EQ(g.value(*scroll, alt::Scroll::slidex), 1280);
    EXPECT_EQ(g.value(*scroll, alt::Scroll::slidey), c.slidey) << c.mother_y;
  }
}

// The gas room with its arrival scene played: only the cue keys act.
struct GasRoom : Fortress {
  GasRoom() {
    story().set_int_if_absent("-trastel", 1);
    place(type_id::ViewAnchor, 0, 0);
    place(type_id::Tavik, 0, 0);
  }
  void room() { call(area9_gas_challenge_room_events); }
  int walls() {
    int n = 0;
    // Destroyed boxes are skipped, so a wall stops counting as soon as it is marked, without a
    // commit first.
    for (FrameObject* b : all(type_id::ObstacleBox)) n += !b->is_destroyed() && value(*b, alt::ObstacleBox::wall_id) == -923;
    return n;
  }
};

TEST(GasBossRoom, StartitWallsTheRoomAndStartsTheFightAndGasClearsTheWall) {
  GasRoom r;
  r.scene().set_int_if_absent("startit", 1);
  r.room();
  r.commit();
  EXPECT_TRUE(gas_boss_on(r.f));
  EXPECT_FALSE(r.scene().has("startit"));
  EXPECT_EQ(r.key("challenge_gas"), 0);
  EXPECT_EQ(r.walls(), 1);
  r.scene().set_int_if_absent("gas", 1);
  r.room();
  EXPECT_EQ(r.walls(), 0);
  EXPECT_FALSE(r.scene().has("gas"));
}

TEST(GasBossRoom, TheCheckpointKeySavesOnceAfterTenTicks) {
  GasRoom r;
  r.scene().set_int_if_absent("checkingpoint", 0);
  // The key starts at 0 and must outlast nine ticks; the tenth removes it, so the save cannot
  // repeat.
  for (int i = 0; i < 9; ++i) r.room();
  EXPECT_TRUE(r.scene().has("checkingpoint"));
  r.room();
  EXPECT_FALSE(r.scene().has("checkingpoint"));
}

TEST(GasBossRoom, TheClosingSceneSkipsByWhetherABystanderWasShot) {
  struct Case {
    bool shot;
    double clock, after;
  };
  // With a bystander shot the clock skips to 410, otherwise to 430. A clock at 310 or 320 is still
  // too early and stays, and one already at the target is not moved again.
  for (const Case& c : {Case{true, 311, 410}, Case{true, 410, 410}, Case{true, 310, 310}, Case{false, 331, 430},
                        Case{false, 430, 430}, Case{false, 320, 320}}) {
    GasRoom r;
    if (c.shot) r.story().set_int_if_absent("shot_a_usselt", 1);
    r.scene().set_int_if_absent("beattrastel", 1);
    r.set_key("cutscene", c.clock);
    r.room();
    EXPECT_EQ(r.key("cutscene"), c.after) << c.shot << " " << c.clock;
  }
}

}  // namespace
