/*
 * Sets up a fresh Stage, writes values straight into the movement box, sprites, level flags and
 * story or scene tables, then steps it and reads back what the pass left there. Since the pass
 * runs its parts in a fixed order, several expectations hold only because of what ran earlier or
 * later in the same step. The skip handover is also called directly, apart from the pass.
 */
#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace player_group_test {

using namespace player_test;

// The box is rounded once: a negative half lands one pixel to the left of where rounding it twice
// would put it (-10.5 at -10, not -9).
TEST(PlayerGroup, TheBoxStandsOnItsValuesRoundedHalfUp) {
  struct Case {
    double value;
    int placed;
  };
  // Half up means adding 0.5 and rounding down: 289.3 gives 289.8 and lands at 289, while -2.5
  // gives -2.0 and lands at -2.
  for (const Case& c :
       {Case{310.5, 311}, Case{310.49, 310}, Case{289.5, 290}, Case{289.3, 289}, Case{-10.5, -10}, Case{-2.5, -2}}) {
    Stage stage;
    stage.set_flag(level_flag::player_move, false);  // no movement: the values stay
    stage.m(M::x) = c.value;
    stage.m(M::y) = c.value;
    stage.step();
    EXPECT_EQ(stage.box().x, c.placed) << c.value;
    EXPECT_EQ(stage.box().y, c.placed) << c.value;
  }
}

TEST(PlayerGroup, BodyAndArmFollowTheSprite) {
  Stage stage;
  stage.put(300, 400);
  Sprite& t = stage.tavik();
  Sprite& body = player::player_body(stage.f);
  Sprite& arm = player::player_arm(stage.f);
  value(arm, alt::PlayerArm::arm_offset_x) = 6;
  value(arm, alt::PlayerArm::arm_offset_y) = -2;
  t.color.a = 45;
  stage.step();
  EXPECT_EQ(t.exact_x, stage.box().exact_x);
  EXPECT_EQ(t.exact_y, stage.box().exact_y - 2);
  EXPECT_EQ(body.exact_x, t.exact_x);
  EXPECT_EQ(body.exact_y, t.exact_y);
  EXPECT_EQ(arm.exact_x, t.exact_x + 6);
  // The arm hangs 48 above the sprite's feet and its own offset of -2 is added, so it ends 50
  // above them.
  EXPECT_EQ(arm.exact_y, t.exact_y - 48 - 2);
  EXPECT_EQ(arm.get_width(), 2 * arm.image_width());
  EXPECT_EQ(body.color.a, 44);  // 45 through a percentage, in single precision, truncated
  EXPECT_EQ(arm.color.a, 44);

  // freepos 1: the sprite stays where it is, the body and the arm still follow it.
  value(stage.box(), M::freepos) = 1;
  // With freepos set, both syncs of the pass are skipped, so this hand-set position survives. The
  // arm's offset of 6 is still in force, which puts it at 106.
  t.set_position(100, 100);
  stage.step();
  EXPECT_EQ(t.exact_x, 100);
  EXPECT_EQ(body.exact_x, 100);
  EXPECT_EQ(arm.exact_x, 106);
}

TEST(PlayerGroup, AnotherCharacterHidesTheProtagonistUnlessKept) {
  // Hiding depends on character2 being 0, but the shooting value is cleared either way.
  for (double keep : {0.0, 1.0}) {
    Stage stage;
    stage.m(M::character) = player_character::shotgun_companion;
    stage.m(M::character2) = keep;
    value(stage.tavik(), alt::Tavik::shooting) = 40;
    stage.tavik().set_visible(true);
    stage.step();
    EXPECT_EQ(stage.tavik().is_visible(), keep == 1) << keep;
    EXPECT_EQ(value(stage.tavik(), alt::Tavik::shooting), 0) << keep;
  }
}

TEST(PlayerGroup, ToolAndBulletNotOwnedAreDeselected) {
  struct Case {
    const char* tools;
    double move1;
    bool wrench_byte;
  };
  // Tool 1 survives only while its token is not "0". Once deselected, the wrench flag drops in the
  // normal state (move1 0) but stays up in another state such as 9.
  for (const Case& c : {Case{"1,0,0,0,", 0, true}, Case{"0,0,0,0,", 0, false}, Case{"0,0,0,0,", 9, true}}) {
    Stage stage;
    stage.story().set_string("tools", c.tools);
    stage.story().set_string("bullets", "0,0,0,0,");
    value(stage.arm(), alt::PlayerArm::tool) = 1;
    value(stage.arm(), alt::PlayerArm::bullet_type) = 1;
    stage.m(M::move1) = c.move1;
    stage.step();
    EXPECT_EQ(value(stage.arm(), alt::PlayerArm::tool), c.tools[0] == '1' ? 1 : 0) << c.tools;
    EXPECT_EQ(value(stage.arm(), alt::PlayerArm::bullet_type), 0) << c.tools;
    EXPECT_EQ(stage.flag(level_flag::wrench_tool), c.wrench_byte) << c.tools << " " << c.move1;
  }
}

TEST(PlayerGroup, ASceneSkippedIntoThisRoomGoesOnFromItsClock) {
  for (double clock : {0.0, 120.0}) {
    Stage stage;
    stage.story().set_double_if_absent("skipped_to_room", clock);
    stage.scene().set_double_if_absent("cutscene", 1);
    // Called directly because a full step would go on to run the cutscene group, which could
    // change the clock just written.
    stage.call(apply_skipped_to_room);
    EXPECT_FALSE(stage.story().has("skipped_to_room")) << clock;
    EXPECT_EQ(stage.scene().get_number("cutscene"), clock == 0 ? 1 : 120) << clock;
    EXPECT_EQ(stage.m(M::stop), clock == 0 ? 0 : 1) << clock;  // a scene going on holds the protagonist
  }
}

// The handover waits for the room to have started, then the supergroup makes it in its pass.
TEST(PlayerGroup, TheSkipHandoverWaitsForTheRoomToStart) {
  Stage stage;
  // The key's presence triggers the handover, not its value, so a clock of 0 is still consumed.
  stage.story().set_double_if_absent("skipped_to_room", 0);
  stage.global(global_value::level_started) = 0;
  stage.step();
  EXPECT_TRUE(stage.story().has("skipped_to_room"));
  stage.global(global_value::level_started) = 1;
  stage.step();
  EXPECT_FALSE(stage.story().has("skipped_to_room"));
}

TEST(PlayerGroup, OnePassFlagsAndTheStoryScenesFlag) {
  Stage stage;
  stage.scene().set_double_if_absent("detonatored", 1);
  stage.scene().set_double_if_absent("birdstomp", 1);
  value(stage.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step) = 1;
  // The pass tests this flag before the view anchor's scene_step raises it, so the story scenes
  // start on the following pass.
  stage.set_flag(level_flag::npc_scenes, false);
  stage.step();
  EXPECT_FALSE(stage.scene().has("detonatored"));
  EXPECT_FALSE(stage.scene().has("birdstomp"));
  EXPECT_TRUE(stage.flag(level_flag::npc_scenes));
}

TEST(PlayerGroup, PlatformsRideOnTheirGadgetDuringAGroundPound) {
  Stage stage;
  Sprite* gadget = stage.place(type_id::Gadget, 400, 300);
  value(*gadget, alt::Gadget::kind) = gadget_kind::box_body;
  // The link must be nonzero, since a gadget with id 0 moves no platform. Platform 7 goes to the
  // gadget's left edge and top; platform 8 stays put.
  value(*gadget, alt::Gadget::id) = 7;
  Sprite* linked = stage.platform(0, 0, 64);
  Sprite* other = stage.platform(0, 0, 64);
  const double other_x = other->exact_x;
  value(*linked, alt::Platform::link_id) = 7;
  value(*other, alt::Platform::link_id) = 8;
  stage.m(M::move1) = special_state::ground_pound;
  stage.step();
  EXPECT_EQ(linked->exact_x, gadget->exact_x - gadget->get_width() * 0.5);
  EXPECT_EQ(linked->exact_y, gadget->exact_y - gadget->get_height());
  EXPECT_EQ(other->exact_x, other_x);
}

}  // namespace
