/*
 * Checks when the protagonist crouches, stays down and stands up again, using small stages
 * advanced by simulated updates. Each test places the box, sets holds or story values, steps with
 * a set of controls, and then reads the posture, box height and animation. Table and loop cases
 * build a new stage per round, so a hold or roulette value from one case can't reach the next.
 */
#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace crouching_test {

using namespace player_test;

constexpr double kTop = kFloorTop;

class Floor : public FloorStage {
 public:
  double height() { return box().get_height(); }
};

TEST(PlayerCrouch, DownCrouchesAndOnlyHeadroomStandsUp) {
  Floor stage;
  // The roof spans 80 to 48 pixels above the floor. Standing up tests the crouched box shifted up
  // by its own height, so under this roof the probe hits it.
  stage.solid(500, kTop - 80, 200, 32);  // a roof 48 pixels above the floor from x 500
  stage.m(M::speed) = 400;
  stage.step(bit::down);
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_EQ(stage.height(), 48);
  EXPECT_TRUE(stage.tavik().animation_is("Crouch Down"));
  EXPECT_LE(stage.m(M::speed), 230);  // slowed to the crouching walk

  stage.step();  // released with room above
  EXPECT_EQ(stage.m(M::movestate), movestate::normal);
  EXPECT_EQ(stage.height(), 96);
  EXPECT_TRUE(stage.tavik().animation_is("Stand"));

  stage.step(bit::down);
  stage.put(600, kTop);  // crawled under the roof
  // No press is held here, so the stand-up is tried in each update and refused by the roof; it
  // succeeds later without a new press.
  stage.run(3);          // released under it: still crouching
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_EQ(stage.height(), 48);
  stage.put(300, kTop);  // out from under it
  stage.step();
  EXPECT_EQ(stage.m(M::movestate), movestate::normal);
}

TEST(PlayerCrouch, ACrouchInTheAirEndsWhereThereIsRoom) {
  Stage stage;
  stage.put(300, 300, 2);
  stage.m(M::movestate) = movestate::crouch;
  // Down stays held, which rules out the ordinary stand-up on release; only the rule for crouches
  // in the air can end this one.
  stage.step(bit::down);
  EXPECT_EQ(stage.m(M::movestate), movestate::normal);
}

// Pushed against a wall whose opening at the floor is 50 pixels high, the protagonist crouches
// into it without a press of down; a 40-pixel opening is too low even for a crouch.
TEST(PlayerCrouch, PushedIntoALowOpeningItCrawlsIn) {
  // A crouched box is 48 high: it fits under 50 but overlaps the wall at 40, where the probe
  // restores the standing height.
  for (double opening : {50.0, 40.0}) {
    Floor stage;
    stage.solid(600, kTop - opening - 100, 200, 100);
    stage.put(570, kTop);
    stage.run(12, bit::right);
    EXPECT_EQ(stage.m(M::movestate), opening == 50 ? 1 : 0) << opening;
    if (opening == 50) {
      // 584 is where a box 16 pixels wide on each side touches the wall at 600, so anything beyond
      // it is inside.
      EXPECT_GT(stage.m(M::x), 600 - 16) << "inside the opening";
      EXPECT_TRUE(stage.tavik().animation_is("Crouch Down") || stage.tavik().animation_is("Crawl"));
    } else {
      EXPECT_EQ(stage.m(M::x), 600 - 16) << "stopped at the wall";
    }
  }
}

TEST(PlayerCrouch, WhatStartsACrouch) {
  struct Case {
    const char* name;
    int controls;
    bool crouches;
  };
  const Case cases[] = {
      {"down", bit::down, true},
      {"the interact control", bit::button_200, true},
      {"down held for 100 seconds", bit::down, false},
      {"down with a menu's arrow shown", bit::down, false},
      {"nothing, in roulette type 1", 0, true},
  };
  for (const Case& c : cases) {
    Floor stage;
    const std::string name = c.name;
    // One more update brings the hold to the limit of 6000, and a crouch starts only below it.
    if (name == "down held for 100 seconds") stage.hold(alt::ControlState::hold_vertical) = 5999;
    if (name == "down with a menu's arrow shown") {
      Sprite* arrow = stage.place(type_id::HudPiece, 0, 0, 8);
      arrow->set_animation("Arrow");
      stage.value(*arrow, alt::HudPiece::kind) = hud_piece_kind::prompt_arrow;
      // The arrow blocks the press only while this value is neither 0 nor 3.
      stage.value(*arrow, alt::HudPiece::value10) = 1;
    }
    if (name == "nothing, in roulette type 1") {
      stage.story().set_double_if_absent("roulette_mode", 1);
      stage.story().set_double_if_absent("roulette_type", 1);
  stage.story().set_double_if_absent("roulette_time", 60);  // no spin meanwhile
    }
    stage.step(c.controls);
    EXPECT_EQ(stage.m(M::movestate), c.crouches ? 1 : 0) << c.name;
  }
}

// An existing crouch outlasts the limit on the hold that starts one; roulette type 1 never lets
// the protagonist stand.
TEST(PlayerCrouch, ALongHoldKeepsACrouchAndRouletteTypeOneNeverStands) {
  Floor stage;
  stage.step(bit::down);
  // Beyond the starting limit, yet standing up needs the hold to be at zero or less.
  stage.hold(alt::ControlState::hold_vertical) = 7000;
  stage.step(bit::down);
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);

  stage.story().set_double_if_absent("roulette_mode", 1);
  stage.story().set_double_if_absent("roulette_type", 1);
  stage.story().set_double_if_absent("roulette_time", 60);  // no spin meanwhile
  stage.run(5);
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
}

TEST(PlayerCrouch, TheMeditationItemMeditatesAndStaysSo) {
  Floor stage;
  stage.stack_slots({14});
  stage.step(bit::down);
  EXPECT_TRUE(stage.tavik().animation_is("Meditate"));
  // Meditate is among the animations a continuing crouch leaves alone, so further updates don't
  // replace it with Crouch Down.
  stage.run(10, bit::down);
  EXPECT_TRUE(stage.tavik().animation_is("Meditate"));
}

TEST(PlayerCrouch, TheCompanionsShowTheirOwnCrouch) {
  for (int character : {1, 2}) {
    Floor stage;
    Sprite* body = stage.place(character == 1 ? type_id::N_Yeska : type_id::N_Harrik3, 300, kTop);
    stage.value(*body, alt::N_Yeska::active_form) = 1;
    stage.m(M::character) = character;
    stage.step(bit::down);
    EXPECT_EQ(stage.m(M::movestate), movestate::crouch) << character;
    // Starting a crouch plays nothing for the sword ally; its animation comes from the
    // keep-crouching step in the same update.
    EXPECT_TRUE(body->animation_is(character == 1 ? "Crouch" : "Sword Crouch")) << character;
    stage.step();
    EXPECT_TRUE(body->animation_is(character == 1 ? "Stand" : "Sword Stand")) << character;
  }
}

}  // namespace
