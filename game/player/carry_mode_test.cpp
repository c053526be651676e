#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/player.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace carry_mode_test {

namespace M = alt::Mother;
namespace C = alt::ControlState;

// A bare Level with the carried ally waiting at a carry spot, the protagonist standing on it.
struct CarryStage : level_test::LevelFixture {
  CarryStage() : LevelFixture(level_test::LevelStart::bare) {
    story().set_string_if_absent("carry_pimbrel", "600,500,1,4+");
    box = place(type_id::Mother, 0, 0);
    tavik = place(type_id::Tavik, 0, 0);
    controls = place(type_id::ControlState, 0, 0, level_layer::non_layout);
    spot = place(type_id::TriggerZone, 600, 440, level_layer::collisions);
    value(*spot, alt::TriggerZone::kind) = trigger_zone_kind::carry_spot;
    spot->set_width(64);
    spot->set_height(64);
    ally = place(type_id::Demo, 600, 500, level_layer::collisions);
    value(*ally, alt::Demo::id) = 1;
    stand(centre());
  }
  double centre() { return (spot->get_box_edge(BoxEdge::left) + spot->get_box_edge(BoxEdge::right)) / 2.0; }
  void stand(double x, double dy = 0) { box->set_position(x, spot->get_box_edge(BoxEdge::bottom) + dy); }
  void press(double down, double interact = 0) {
    value(*controls, C::hold_vertical) = down;
    value(*controls, C::Play::hold_interact) = interact;
  }
  void carry() { call(carry_mode_group); }
  double& m(alt::ValueSlot slot) { return value(*box, slot); }
  // Lifted and carrying: the lift's frame 4 reached.
  void lift() {
    press(1);
    carry();
    tavik->force_frame(4);
    press(0);
    carry();
  }
  Sprite* box = nullptr;
  Sprite* tavik = nullptr;
  Sprite* spot = nullptr;
  Sprite* ally = nullptr;
  FrameObject* controls = nullptr;
};

// A lift takes a fresh press (0 < timer < 500, down or interact) while standing still exactly on the
// spot's bottom line within its width.
TEST(CarryMode, TheLiftNeedsAFreshPressStandingOnTheSpot) {
  struct Case {
    double down, interact, dx, dy, air, stop;
    bool lifts;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, false},  {1, 0, 0, 0, 0, 0, true},   {499, 0, 0, 0, 0, 0, true},
      {500, 0, 0, 0, 0, 0, false}, {0, 7, 0, 0, 0, 0, true},  {1, 0, 0, -1, 0, 0, false},
      {1, 0, 32, 0, 0, 0, true},   {1, 0, 33, 0, 0, 0, false}, {1, 0, 0, 0, 1, 0, false},
      {1, 0, 0, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    CarryStage s;
    s.stand(s.centre() + c.dx, c.dy);
    s.m(M::air) = c.air;
    s.m(M::stop) = c.stop;
    s.press(c.down, c.interact);
    s.carry();
    const bool lifted = s.m(M::move1) == special_state::carry_ally;
    EXPECT_EQ(lifted, c.lifts) << c.down << " " << c.interact << " " << c.dx << " " << c.dy << " " << c.air;
    if (!lifted) continue;
    EXPECT_TRUE(s.tavik->animation_is("Moon Lift"));
    EXPECT_EQ(value(*s.controls, C::hold_vertical), 500);
    EXPECT_EQ(value(*s.controls, C::Play::hold_interact), 500);
    EXPECT_EQ(s.m(M::stop), 1);
  }
}

// The spot and the waiting ally are seen by the lift's rule even when something destroyed them
// earlier in the same pass: the runtime takes them away only at its end.
TEST(CarryMode, ASpotAndAnAllyDestroyedEarlierInThePassStillLift) {
  for (bool spot_destroyed : {false, true}) {
    CarryStage s;
    (spot_destroyed ? s.spot : s.ally)->destroy();
    s.press(1);
    s.carry();
    EXPECT_EQ(s.m(M::move1), special_state::carry_ally) << spot_destroyed;
  }
}

// While lifting, presses are ignored; from frame 4 of the lift he is carried, and a press on the
// ground puts him down (crouching, the press used up), never in the air.
TEST(CarryMode, CarryingStartsAtTheLiftsFourthFrameAndPutsDownOnlyOnTheGround) {
  CarryStage s;
  s.press(1);
  s.carry();
  s.press(2);
  s.carry();
  EXPECT_EQ(s.m(M::move3), 0);
  EXPECT_EQ(s.m(M::move1), special_state::carry_ally);
  s.tavik->force_frame(4);
  s.press(0);
  s.carry();
  EXPECT_EQ(s.m(M::move3), 1);
  EXPECT_EQ(s.m(M::anilock), 1);
  EXPECT_EQ(s.m(M::stop), 0);
  EXPECT_TRUE(s.tavik->animation_is("Moon Idle"));
  s.m(M::air) = air_state::rising;
  s.press(3);
  s.carry();
  EXPECT_EQ(s.m(M::move1), special_state::carry_ally);
  s.m(M::air) = air_state::grounded;
  s.carry();
  EXPECT_EQ(s.m(M::move1), special_state::normal);
  EXPECT_EQ(s.m(M::movestate), movestate::crouch);
  EXPECT_TRUE(s.tavik->animation_is("Crouch Down"));
  EXPECT_EQ(s.tavik->get_frame(), 4);
  EXPECT_EQ(value(*s.controls, C::hold_vertical), 500);
}

// The carrying animations: idle or walking on the ground by the horizontal hold, jumping or falling
// in the air by the vertical speed.
TEST(CarryMode, TheMoonAnimationsFollowTheMovement) {
  struct Case {
    double horizontal, air, speed2;
    const char* animation;
  };
  for (const Case& c : {Case{0, 0, 0, "Moon Idle"}, Case{5, 0, 0, "Moon Walk"}, Case{-5, 0, 0, "Moon Walk"},
                        Case{0, 1, -300, "Moon Jump"}, Case{0, 2, 200, "Moon Fall"}}) {
    CarryStage s;
    s.lift();
    value(*s.controls, C::hold_horizontal) = c.horizontal;
    s.m(M::air) = c.air;
    s.m(M::speed2) = c.speed2;
    s.carry();
    EXPECT_TRUE(s.tavik->animation_is(c.animation)) << c.animation;
  }
}

}  // namespace
