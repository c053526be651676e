/*
 * Drives the brawler fight pass by pass on a small stage and checks the keys and object values it
 * leaves behind. Most tests call start to get the boss into the room, then overwrite single keys
 * or values to reach the state they need, and run passes until a key changes. That order matters,
 * because the set-up creates the boss and writes the first values of the keys. Many expectations
 * are pass counts, so they pin the fight's clocks as well as its results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area09/brawler_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"

namespace brawler_fight_test {

using area09_test::Fortress;
using area09_test::Shaft;
namespace N = alt::NPC;

TEST(BrawlerFight, SetUpDiffersBetweenTheTwoFightsAndReplacesTheRoomsSprite) {
  struct Case {
    bool second;
    double health, center, floor, floorx, targetdist;
  };
  for (const Case& c : {Case{false, 750, 992, 1, 1, 400}, Case{true, 500, 3200, 3, 0, 300}}) {
    Shaft level(1000, 576);
    level.place(type_id::N_Black2, 40, 40);  // a second placed sprite goes too
    // Has to be there before the first pass: the set-up reads it then and does not run again.
    if (c.second) level.set_key("secondfight", 1);
    level.pass();
    Sprite* boss = level.boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(level.value(*boss, N::health), c.health) << c.second;
    EXPECT_EQ(level.value(*boss, N::maxhealth), c.health);
    EXPECT_EQ(level.value(*boss, N::quads), 30);
    EXPECT_EQ(level.text(*boss, N::weakmulti), "0,0,0,0,0,0,0,0,0,0,-0.2");
    EXPECT_EQ(level.key("me-center"), c.center);
    EXPECT_EQ(level.key("me-floor"), c.floor);
    EXPECT_EQ(level.key("me-floorx"), c.floorx);
    EXPECT_EQ(level.key("me-targetdist"), c.targetdist);
    EXPECT_EQ(level.scene().get_string("me-floors"), "512,1232,1952");
    EXPECT_EQ(level.scene().has("me-seeds2"), c.second);
    int sprites = 0;
    // Destroyed sprites may still be listed, so only living ones count toward the single body.
    for (FrameObject* b : level.all(type_id::N_Black2)) sprites += b->is_destroyed() ? 0 : 1;
    EXPECT_EQ(sprites, 1);
    // The body stands where the stage's own character stood, not at 40, 40 where the extra one was
    // placed.
    EXPECT_EQ(level.sprite()->exact_x, 1000);
    EXPECT_EQ(level.sprite()->exact_y, 576);
    // Set up once: a second pass keeps one boss.
    level.pass();
    int bosses = 0;
    for (FrameObject* n : level.all(type_id::NPC)) bosses += level.value(*n, N::type) == npc_kind::section_boss;
    EXPECT_EQ(bosses, 1);
  }
}

TEST(BrawlerFight, ChaseStopsAtTheTargetDistanceAndWalksAgainOnlyBeyondIt) {
  struct Case {
    double boss_x, mother_y;
    double moving_before, moving_after, direction;
  };
  // The protagonist at x 700 on the boss's storey (350 stops him), or below him (70).
  for (const Case& c : {Case{1000, 512, 1, 0, -1}, Case{1100, 512, 0, 0, 0}, Case{1200, 512, 0, 1, -1},
                        Case{800, 900, 1, 1, 0}, Case{760, 900, 1, 0, -1}}) {
    Shaft level(c.boss_x, 512, 700, c.mother_y);
    level.start(c.boss_x, 512);
    level.value(*level.boss(), N::moving) = c.moving_before;
    level.value(*level.boss(), N::direction) = 0;
    level.pass();
    EXPECT_EQ(level.value(*level.boss(), N::moving), c.moving_after) << c.boss_x << " " << c.mother_y;
    EXPECT_EQ(level.value(*level.boss(), N::direction), c.direction == 0 ? 1 : c.direction) << c.boss_x;
  }
}

TEST(BrawlerFight, ChaseClockChoosesTheMoveInTheSameUpdate) {
  struct Case {
    bool second, ladder, onscreen, panel;
    int passes_to_choose;  // 0: no choice within a second
  };
  // The boss is 300 from the protagonist, near enough to choose. The first fight takes 40 passes
  // and the second 30; an off-screen boss or a protagonist under a panel leaves the choice unmade
  // for all 60.
  for (const Case& c : {Case{false, false, true, false, 40}, Case{true, false, true, false, 30},
                        Case{false, true, true, false, 40}, Case{false, false, false, false, 0},
                        Case{false, false, true, true, 0}}) {
    Shaft level(1000, 512, 700, 512);
    if (c.second) level.set_key("secondfight", 1);
    level.start(1000, 512);
    if (c.second) level.stand(1000, 512);
    level.value(*level.boss(), N::onscreen) = c.onscreen ? 1 : 0;
    if (c.ladder) level.value(*level.mother, alt::Mother::move1) = special_state::ladder;
    if (c.panel) {
      Sprite* p = level.place(type_id::Gadget, 700, 300);
      level.value(*p, alt::Gadget::kind) = gadget_kind::knock_loose_block;
      level.value(*p, alt::Gadget::FloorPanel::below_panel) = 1;
    }
    int chosen = 0;
    // The loop ends on the choosing pass itself, so the checks below see the state that pass left.
    for (int i = 1; i <= 60 && chosen == 0; ++i) {
      level.pass();
      if (level.key("me-behave1") == 3) chosen = i;
    }
    EXPECT_EQ(chosen, c.passes_to_choose) << c.second << c.ladder << c.onscreen << c.panel;
    if (chosen == 0) continue;
    const double move = level.key("me-move1");
    // Any of the three moves is accepted here; with the protagonist on a ladder only move 1 is.
    EXPECT_TRUE(move == 1 || move == 3 || move == 4) << move;
    if (c.ladder) { EXPECT_EQ(move, 1); }
    EXPECT_EQ(level.value(*level.boss(), N::moving), 0);
  }
}

TEST(BrawlerFight, StoreyComesFromTheBossesHeightAndAnotherStoreyLeadsToAJump) {
  struct Case {
    double boss_y, mother_y, floor, floorx;
  };
  // Storeys 1, 2 and 3 lie at y 512, 1232 and 1952. me-floorx gives only the side: the boss on 3
  // with the protagonist on 1 is two storeys apart and still gives 1, while a boss above him gives
  // -1.
  for (const Case& c : {Case{512, 1232, 1, -1}, Case{1232, 1232, 2, 0}, Case{1952, 512, 3, 1}, Case{1952, 1232, 3, 1}}) {
    Shaft level(992, c.boss_y, 992, c.mother_y);
    level.start(992, c.boss_y);
    level.pass();
    EXPECT_EQ(level.key("me-floor"), c.floor) << c.boss_y;
    EXPECT_EQ(level.key("me-floorx"), c.floorx) << c.boss_y;
    int changed = 0;
    // Counting starts at 2 because the first pass has already run above. On the same storey no
    // change may come within the 30 passes, so changed stays 0.
    for (int i = 2; i <= 30 && changed == 0; ++i) {
      level.pass();
      if (level.key("me-behave1") == 1) changed = i;
    }
    EXPECT_EQ(changed, c.floorx == 0 ? 0 : 15) << c.boss_y;
  }
}

TEST(BrawlerFight, StoreyJumpGoesOneStoreyTowardTheProtagonistAndLands) {
  // The boss on storey 3, the protagonist two storeys up: the jump goes to storey 2 only.
  Shaft level(1500, 1952, 1500, 512);
  level.start(1500, 1952);
  // One counter bounds all the waiting loops of this test, so a jump that never comes fails the
  // checks instead of hanging.
  int passes = 0;
  while (level.key("me-behave1") != 1 && passes++ < 30) level.pass();
  ASSERT_EQ(level.key("me-behave1"), 1);
  level.pass();  // at the opening: up from storey 3 at 1120
  EXPECT_EQ(level.value(*level.boss(), N::x), 1120);
  EXPECT_EQ(level.value(*level.boss(), N::direction), 1);
  while (level.key("me-bezier") == 0 && passes++ < 60) level.pass();
  EXPECT_EQ(level.key("me-bezier"), 0.9);
  EXPECT_EQ(level.key("me-goy"), 1232);
  // y grows downward, so the peak at 752 lies 480 above the landing storey's 1232.
  EXPECT_EQ(level.key("me-peaky"), 1952 - 1200);
  EXPECT_EQ(level.value(*level.boss(), N::enabled), 0);
  // The progress grows with real time: a second at 0.9 a second leaves it below 1.
  level.pass(54);
  // The pass that set the rate already took one step, so 54 more make 55, and 0.9 * 55 / 60 is
  // 0.825.
  EXPECT_NEAR(level.key("me-lerp"), 0.9 * 55 / 60.0, 1e-9);
  while (level.key("me-lerp") < 1 && passes++ < 200) level.pass();
  EXPECT_EQ(level.value(*level.boss(), N::y), 1232);
  level.pass();  // the landing plays, then the jump ends
  EXPECT_TRUE(level.sprite()->animation_is("Fury Land"));
  EXPECT_EQ(level.key("me-bezier"), 0);
  EXPECT_EQ(level.value(*level.boss(), N::enabled), 1);
  EXPECT_EQ(level.value(level.first(type_id::Scroll), alt::Scroll::shake), 5);
  // The landing pose is held until the clock reaches 40, then the animation runs on to frame 6.
  level.sprite()->force_frame(5);
  level.pass();
  EXPECT_EQ(level.sprite()->get_frame(), 4);
  for (int i = 0; i < 30 && level.sprite()->get_frame() != 5; ++i) level.pass();
  EXPECT_EQ(level.key("me-behave2"), 40);
  EXPECT_EQ(level.key("me-behave1"), 1);
  // Reaching frame 6 is what ends the storey change, and me-behave1 goes back to the chase's 0.
  level.sprite()->force_frame(6);
  level.pass();
  EXPECT_EQ(level.key("me-behave1"), 0);
}

TEST(BrawlerFight, FloorRipNeedsTheProtagonistUnderAPanelWhileTheBossIsAbove) {
  // The boss on a raised panel of the protagonist's storey, above him.
  Shaft level(1000, 400, 1000, 512);
  level.start(1000, 400);
  Sprite* panel = level.place(type_id::Gadget, 1000, 400);
  level.value(*panel, alt::Gadget::kind) = gadget_kind::knock_loose_block;
  // Written after start, since the set-up puts in me-floorx 1 and 0 for the other two.
  level.set_key("me-floorx", 0);
  level.set_key("me-abovetavik", 1);
  level.set_key("me-ripfloor", -10);
  level.pass();
  // Nothing reports the protagonist below: a negative clock is left alone.
  EXPECT_EQ(level.key("me-ripfloor"), -10);
  level.set_key("me-ripfloor", 0);
  // With the report in place the clock counts up from 0, and the rip starts on pass 20.
  level.value(*panel, alt::Gadget::FloorPanel::below_panel) = 1;
  int ripped = 0;
  for (int i = 1; i <= 40 && ripped == 0; ++i) {
    level.pass();
    if (level.key("me-move1") == 2) ripped = i;
  }
  EXPECT_EQ(ripped, 20);
  EXPECT_EQ(level.key("me-behave1"), 3);
  // The rip leaves the clock somewhere above -50 and not above 0, so the check takes a range and
  // no exact value.
  EXPECT_LE(level.key("me-ripfloor"), 0);
  EXPECT_GT(level.key("me-ripfloor"), -50);
}

TEST(BrawlerFight, HealthFloorHoldsUntilFullOfSeedsButOneHitToZeroStillKills) {
  struct Case {
    bool seedfull;
    double hit_to;  // the boss's health after one hit from 750
    bool dies;
    double left;
  };
  // A drop to 150 is lifted back to 200 unless me-seedfull is there, which lets the 150 stand. A
  // drop to 0 is not lifted in either case and starts the death.
  for (const Case& c : {Case{false, 150, false, 200}, Case{true, 150, false, 150}, Case{false, 0, true, 0},
                        Case{true, 0, true, 0}}) {
    Shaft level(1000, 576);
    level.start(1000, 576);
    if (c.seedfull) level.set_key("me-seedfull", 1);
    level.value(*level.boss(), N::health) = c.hit_to;
    level.pass();
    EXPECT_EQ(level.scene().has("me-death"), c.dies) << c.seedfull << " " << c.hit_to;
    EXPECT_EQ(level.value(*level.boss(), N::health), c.left) << c.seedfull << " " << c.hit_to;
  }
}

TEST(BrawlerFight, DeathWaitsForTheLandingThenWipesTheFightOrMovesTheRushOn) {
  for (bool rush : {false, true}) {
    Shaft level(1000, 576, 950, 576);
    // The scene actor placed below becomes the ally at this sprite's position, so both are needed.
    Sprite* ally = level.place(type_id::N_Pimbrel, 600, 576);
    (void)ally;
    Sprite* actor = level.place(type_id::Demo, 600, 576);
    level.value(*actor, alt::Demo::id) = 1;
    if (rush) level.story().set_double_if_absent("bossrush", 2);
    level.start(1000, 576);
    level.f.flush_destroyed();  // the actor the ally came from gone, as at the game's next pass
    EXPECT_EQ(level.allies(), 1);
    EXPECT_TRUE(level.scene().has("pimbrelbang"));
    level.set_key("me-seedfull", 1);
    // In the air when the boss falls, so the death sequence has something to wait for.
    level.value(*level.mother, alt::Mother::air) = air_state::rising;
    level.value(*level.boss(), N::health) = -5;
    level.pass();
    EXPECT_EQ(level.key("me-death"), 0);
    EXPECT_EQ(level.allies(), 0);  // the ally goes in the update the boss falls
    // Pushed back 160 from the boss, facing him.
    EXPECT_EQ(level.value(*level.mother, alt::Mother::x), 1000 - 160);
    EXPECT_EQ(level.mother->exact_x, 1000 - 160);
    EXPECT_TRUE(level.sprite()->animation_is("Fury Hurt"));
    level.pass(10);
    EXPECT_EQ(level.key("me-death"), 0);  // still in the air
    level.value(*level.mother, alt::Mother::air) = air_state::grounded;
    level.pass();
    EXPECT_EQ(level.key("me-death"), 2);
    // After the landing pass the fight stays on for 98 more passes, or 48 in a rush, and the next
    // pass switches it off.
    level.pass(rush ? 48 : 98);
    EXPECT_TRUE(brawler_boss_on(level.f));
    level.pass();
    EXPECT_FALSE(brawler_boss_on(level.f));
    if (rush) {
      EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
      EXPECT_EQ(level.story().get_number("bossrush"), 3);
    } else {
      // With me-start gone, a fight switched on again would go through its whole set-up anew.
      EXPECT_FALSE(level.scene().has("me-start"));
      EXPECT_EQ(level.key("makedark"), 1);
      EXPECT_TRUE(level.scene().has("blackbodydead"));
    }
  }
}

TEST(BrawlerFight, PunchLetsGoAtItsNinthFrameUnlessTheBossHoldsHim) {
  // Move 7 is the boss's hold: the protagonist's stop value stays 1 through the ninth frame, while
  // with move 0 the same frame clears it.
  for (double move : {0.0, 7.0}) {
    Shaft level(1000, 576);
    level.start(1000, 576);
    level.set_key("me-behave1", 3);
    level.set_key("me-move1", move);
    Sprite& tavik = static_cast<Sprite&>(level.first(type_id::Tavik));
    tavik.set_animation("Punch");
    tavik.force_frame(9);
    level.value(*level.mother, alt::Mother::stop) = 1;
    level.pass();
    EXPECT_EQ(level.value(*level.mother, alt::Mother::stop), move == 7 ? 1 : 0) << move;
  }
}

}  // namespace
