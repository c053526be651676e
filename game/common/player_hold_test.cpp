/*
 * Checks locking, the reset to neutral, throwing, freeing from walls and waking on a small level
 * built by HoldLevel. NPCs and gadgets are tied together by equal ids, and the results are read
 * from their values, sizes, positions and depth. Most tests call the bodies directly and so do not
 * depend on the function-groups flag; the last one goes through the gated functions and closes
 * that flag itself.
 */
#include "game/common/player_hold.h"

#include <gtest/gtest.h>

#include "game/common/room_exits.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace player_hold_test {

using level_test::LevelFixture;
using level_test::LevelStart;

namespace M = alt::Mother;
namespace N = alt::NPC;

// Holds the objects that the tested bodies use without a check. PlayerArm is placed for that
// reason alone, as no test reads it.
struct HoldLevel : LevelFixture {
  HoldLevel() : LevelFixture(LevelStart::bare) {
    mother = place(type_id::Mother, 300, 400);
    tavik = place(type_id::Tavik, 300, 400);
    controls = place(type_id::ControlState, 0, 0);
    place(type_id::PlayerArm, 300, 400);
    // Facing left makes the expected throw speeds negative, so a throw that ignored the facing
    // would show.
    m(M::direction) = -1;
    m(M::speed) = 50;
    m(M::move3) = 900;  // the fall value a thrown character takes
  }
  double& m(alt::ValueSlot slot) { return value(*mother, slot); }
  // The leading :: picks the free function, because the fixture has a value member of its own.
  static double& v(FrameObject* o, alt::ValueSlot slot) { return ::value(*o, slot); }
  Sprite* npc(double id, double liftable) {
    Sprite* n = place(type_id::NPC, 500, 400);
    v(n, N::id) = id;
    v(n, N::liftable) = liftable;
    v(n, N::decelerate) = 60;
    return n;
  }
  Sprite* gadget(double owner) {
    Sprite* g = place(type_id::Gadget, 500, 400);
    // Puts the gadget in front of Tavik, so that a later move behind him can be seen in the layer
    // positions.
    g->move_to_front();
    v(g, alt::Gadget::kind) = gadget_kind::bashable_rock;
    v(g, alt::Gadget::id) = owner;
    return g;
  }

  Sprite* mother;
  Sprite* tavik;
  Sprite* controls;
};

TEST(ProtagonistHold, ZeroAfterLockLeavesTheProtagonistFree) {
  HoldLevel level;
  level.call(lock_player);
  // Confirms that the lock took hold; otherwise the zeros checked after the reset would prove
  // nothing.
  EXPECT_EQ(level.m(M::stop), 1);
  level.m(M::move1) = special_state::carry;
  level.m(M::swim) = 1;
  level.m(M::multix) = 3;
  text(*level.mother, M::movetext) = "dash";
  level.v(level.tavik, alt::Tavik::red) = 20;
  level.m(M::movestate) = movestate::crouch;
  level.call(zero_player_state_body);
  for (alt::ValueSlot slot : {M::stop, M::anilock, M::dirlock, M::move1, M::swim}) EXPECT_EQ(level.m(slot), 0) << slot.index;
  EXPECT_EQ(level.m(M::multix), 1);
  EXPECT_EQ(text(*level.mother, M::movetext), "");
  EXPECT_EQ(level.v(level.tavik, alt::Tavik::red), 100);
  EXPECT_EQ(level.v(level.tavik, alt::Tavik::autoaim), 1);
  EXPECT_EQ(level.m(M::movestate), movestate::crouch);  // movestate 1 survives; any other becomes 0
  level.m(M::movestate) = movestate::ledge_climb;
  level.call(zero_player_state_body);
  EXPECT_EQ(level.m(M::movestate), movestate::normal);
}

TEST(ProtagonistHold, NothingCarriedLeavesCharactersAndGadgetsAlone) {
  HoldLevel level;
  Sprite* walker = level.npc(7, 0);
  Sprite* g = level.gadget(7);
  // The gadget does belong to the walker, but a liftable value of 0 keeps the walker out of the
  // carried step, so neither depth nor speed may change.
  const int depth = g->get_layer_position();
  level.call(zero_player_state_body);
  EXPECT_EQ(HoldLevel::v(walker, N::liftable), lift_state::not_liftable);
  EXPECT_EQ(HoldLevel::v(walker, N::speed), 0);
  EXPECT_EQ(HoldLevel::v(walker, N::decelerate), 60);
  EXPECT_EQ(g->get_layer_position(), depth);
}

TEST(ProtagonistHold, CarriedCharacterIsThrownByTheHeldDirection) {
  struct Case {
    double vertical, speed, speed2;
  };
  // Facing left (-1), running at 50.
  for (Case c : {Case{0, -400 + 50, -1}, Case{-1, -300, -800}, Case{1, -200, -200}}) {
    HoldLevel level;
    level.v(level.controls, alt::ControlState::hold_vertical) = c.vertical;
    Sprite* carried = level.npc(7, 3);
    Sprite* g = level.gadget(7);
    // Its owner 8 does not match the only selected NPC, 7, so it has to stay in front of Tavik.
    Sprite* stranger = level.gadget(8);
    level.call(zero_player_state_body);
    EXPECT_EQ(HoldLevel::v(carried, N::liftable), lift_state::thrown) << c.vertical;
    EXPECT_EQ(HoldLevel::v(carried, N::speed), c.speed) << c.vertical;
    EXPECT_EQ(HoldLevel::v(carried, N::speed2), c.speed2) << c.vertical;
    EXPECT_EQ(HoldLevel::v(carried, N::gravity), 900) << c.vertical;
    EXPECT_EQ(HoldLevel::v(carried, N::decelerate), 10) << c.vertical;
    EXPECT_EQ(HoldLevel::v(carried, N::direction), -1) << c.vertical;
    EXPECT_EQ(HoldLevel::v(carried, N::checkagainst), 1) << c.vertical;
    EXPECT_LT(g->get_layer_position(), level.tavik->get_layer_position()) << c.vertical;
    EXPECT_GT(stranger->get_layer_position(), level.tavik->get_layer_position()) << c.vertical;
    // Although the steps narrowed both selections, the guards have restored them: one NPC and both
    // gadgets, the stranger included.
    EXPECT_EQ(level.f.instances(type_id::NPC).selected_count(), 1);
    EXPECT_EQ(level.f.instances(type_id::Gadget).selected_count(), 2);
  }
}

TEST(ProtagonistHold, CharacterHeldInAWallIsPushedOutAtMost97Pixels) {
  // The walls are placed 32 pixels apart from the top of the box. Two reach about 64 pixels down,
  // which 97 tries can clear; six reach about 192, which they cannot.
  for (int walls : {2, 6}) {
    HoldLevel level;
    Sprite* held = level.npc(7, 99);
    held->set_position(300, 400);
    // 11 and 22 match no position in the test, so it is plain whether the body stored a new place
    // or kept the old one.
    HoldLevel::v(held, N::x) = 11;
    HoldLevel::v(held, N::y) = 22;
    // The walls stack down from the top of its box, which stands on its feet at y 400.
    const int top = held->get_box_edge(BoxEdge::top);
    for (int i = 0; i < walls; ++i) level.place(type_id::SolidWall, 300, top + 32 * i);
    // The NPC has to start inside a wall, since the body leaves one that already stands free where
    // it is.
    ASSERT_FALSE(level.call(overlaps_no_solid, *held));
    level.call(move_gadgets_behind_protagonist_body);
    if (walls == 2) {
      EXPECT_TRUE(level.call(overlaps_no_solid, *held));
      EXPECT_LE(held->exact_y - 400, 97);
      EXPECT_EQ(HoldLevel::v(held, N::x), held->exact_x);
      EXPECT_EQ(HoldLevel::v(held, N::y), held->exact_y);
    } else {
      EXPECT_EQ(held->exact_y, 400 + 97);  // every try spent, still inside: home kept
      EXPECT_EQ(HoldLevel::v(held, N::y), 22);
    }
  }
}

TEST(ProtagonistHold, StunnedCharacterWakesAndAZeroSizeKeepsItsGadget) {
  HoldLevel level;
  Sprite* stunned = level.npc(7, 0);
  // 2 is the lowest value that counts as stunned; the second half of the test uses 3 to cover a
  // higher one.
  HoldLevel::v(stunned, N::stompable) = 2;
  HoldLevel::v(stunned, N::width) = 0;  // no full size to scale the gadget by
  HoldLevel::v(stunned, N::height) = 64;
  Sprite* g = level.gadget(7);
  const int width = g->width, height = g->height;
  level.call(zero_player_state_body);
  EXPECT_EQ(HoldLevel::v(stunned, N::stompable), 1);
  EXPECT_EQ(HoldLevel::v(stunned, N::enabled), 1);
  EXPECT_EQ(g->width, width);
  EXPECT_EQ(g->height, height);

  // The NPC gets its full 64 by 64 back before its gadget is measured against it, so the share is
  // 1 and the gadget becomes twice its image size.
  HoldLevel sized;
  Sprite* npc = sized.npc(7, 0);
  HoldLevel::v(npc, N::stompable) = 3;
  HoldLevel::v(npc, N::width) = 64;
  HoldLevel::v(npc, N::height) = 64;
  Sprite* owned = sized.gadget(7);
  sized.call(zero_player_state_body);
  EXPECT_EQ(owned->width, owned->image_width() * 2);
  EXPECT_EQ(owned->height, owned->image_height() * 2);
}

TEST(ProtagonistHold, ClosedGateMakesEveryCallANoOp) {
  HoldLevel level;
  set_level_flag(level.f, level_flag::function_groups_active, false);
  Sprite* held = level.npc(7, 99);
  // With an open gate this would throw the NPC upward with a speed2 of -800, so the 0 checked
  // below shows that the body did not run.
  level.v(level.controls, alt::ControlState::hold_vertical) = -1;
  FrameObject* location = level.place(type_id::LocationObject, 0, 0);
  level.text(*location, alt::LocationObject::area) = "house";
  level.value(*location, alt::LocationObject::minimap) = 1;  // the room takes part in the map
  level.call(lock_player);
  level.call(move_gadgets_behind_protagonist);
  level.call(mark_room_mapped);
  EXPECT_EQ(level.m(M::stop), 0);
  EXPECT_EQ(HoldLevel::v(held, N::speed2), 0);
  EXPECT_FALSE(level.story().has("house_map"));

  // The same call now writes the key, which proves that the closed gate, and not the setup of the
  // room, kept it out before.
  set_level_flag(level.f, level_flag::function_groups_active, true);
  level.call(mark_room_mapped);
  EXPECT_TRUE(level.story().has("house_map"));
}

}  // namespace
