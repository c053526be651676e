/*
 * Runs the gadgets' linked function groups directly, without the root's walk. Each test puts link
 * numbers or positions on a few gadgets, writes the value to search for into the scratch globals,
 * runs a group and reads back colours, marks or speeds. The scratch globals act as the call's
 * arguments, so they must be set before it, and they keep their values for the next call in the
 * same test.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/world/world.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gadget_links_test {

using gadget_test::Stage;

// Selects every Gadget whatever its kind, unlike Stage::group, so the called function has to pick
// out its own kinds.
void call_all(Stage& s, void (*fn)(GameFrame&)) {
  s.level.call([&] { call_group(s.level.f, fn, {type_id::Gadget}); });
}

TEST(GadgetLinks, StillsAndPiecesOfALinkTurnRedAndPiecesStopBreaking) {
  Stage s;
  Sprite* still = s.gadget(gadget_kind::pulley);
  Sprite* other = s.gadget(gadget_kind::pulley);
  Sprite* piece = s.gadget(gadget_kind::door_opener);
  s.v(still, alt::Gadget::Pulley::link) = 7;
  s.v(other, alt::Gadget::Pulley::link) = 8;
  s.v(piece, alt::Gadget::DoorOpener::elevator_number) = 7;
  // Not the 255 that kSwitchedRed holds, so a tint that copied the alpha too would show.
  piece->color.a = 90;
  s.level.global(global_value::scratch_counter) = 7;
  call_all(s, tint_linked_stills);
  call_all(s, switch_off_linked_pieces);
  EXPECT_EQ(still->color.g, 87);
  EXPECT_EQ(other->color.g, 255);
  EXPECT_EQ(piece->color.r, 255);
  EXPECT_EQ(piece->color.b, 87);
  EXPECT_EQ(piece->color.a, 90) << "alpha kept";
  EXPECT_EQ(s.v(piece, alt::Gadget::DoorOpener::marked), 1);
}

TEST(GadgetLinks, NothingHappensWhileAnyOfTheThreeGatesIsClosed) {
  for (int gate = 0; gate < 3; ++gate) {
    // A fresh stage per round reopens all the gates, so exactly one is closed each time. The link
    // matches the counter, which leaves the gate as the only reason for the still to stay white.
    Stage s;
    Sprite* still = s.gadget(gadget_kind::pulley);
    s.v(still, alt::Gadget::Pulley::link) = 3;
    s.level.global(global_value::scratch_counter) = 3;
    if (gate == 0) s.level.set_flag(level_flag::gameplay_group_list, false);
    if (gate == 1) s.level.set_flag(level_flag::world, false);
    if (gate == 2) s.level.f.state<WorldState>().world_gadgets_on = false;
    call_all(s, tint_linked_stills);
    EXPECT_EQ(still->color.g, 255) << "gate " << gate;
  }
}

TEST(GadgetLinks, APadlockMarksByTheProductOfItsSpotAndANutProbesExactly) {
  Stage s;
  Sprite* a = s.gadget(gadget_kind::pulley, 10, 60);
  Sprite* b = s.gadget(gadget_kind::door_opener, 20, 30);
  Sprite* c = s.gadget(gadget_kind::pulley, 21, 30);
  // Only the product is compared: 10 * 60 and 20 * 30 both give 600, so a and b are marked
  // although they stand apart, while 21 * 30 = 630 leaves c alone.
  s.level.global(global_value::scratch_counter) = 600;
  call_all(s, mark_gadgets_at_same_spot);
  EXPECT_EQ(s.v(a, alt::Gadget::Pulley::marked), 1);
  EXPECT_EQ(s.v(b, alt::Gadget::DoorOpener::marked), 1);
  EXPECT_EQ(s.v(c, alt::Gadget::Pulley::marked), 0);

  // The probe only ever clears this, so it starts at 1. The point (10, 61) misses the still at
  // (10, 60) by one pixel and must leave it set.
  s.level.global(global_value::scratch_state) = 1;
  s.level.global(global_value::scratch_angle) = 10;
  s.level.global(global_value::scratch_index) = 61;
  call_all(s, probe_still_at_point);
  EXPECT_EQ(s.level.global(global_value::scratch_state), 1) << "no still there: untouched";
  s.level.global(global_value::scratch_index) = 60;
  call_all(s, probe_still_at_point);
  EXPECT_EQ(s.level.global(global_value::scratch_state), 0);
}

TEST(GadgetLinks, APushedChainTakesTheDirectionExceptItsFixedBlocks) {
  namespace B = alt::Gadget::BlowBlock;
  Stage s;
  Sprite* free_block = s.gadget(gadget_kind::blow_block);
  Sprite* fixed = s.gadget(gadget_kind::blow_block);
  Sprite* fixed_same = s.gadget(gadget_kind::blow_block);
  Sprite* elsewhere = s.gadget(gadget_kind::blow_block);
  for (Sprite* b : {free_block, fixed, fixed_same, elsewhere}) {
    s.v(b, B::group) = 4;
    s.v(b, B::launch_speed) = 900;
  }
  // Overrides the 4 from the loop, so this block is in another chain and keeps speed 0 despite its
  // launch speed.
  s.v(elsewhere, B::group) = 5;
  // The last number is the block's fixed direction. A push of 90 differs from 270, so this block
  // stays at rest; the next one's 90 agrees and it launches at 900.
  s.level.text(*fixed, alt::Gadget::params) = "4,1,300,1,0,270";
  s.level.text(*fixed_same, alt::Gadget::params) = "4,1,300,1,0,90";
  s.level.global(global_value::scratch_counter) = 4;
  s.level.global(global_value::scratch_angle) = 90;
  call_all(s, steer_linked_blow_blocks);
  EXPECT_EQ(s.v(free_block, B::direction), 90);
  EXPECT_EQ(s.v(free_block, B::speed), 900);
  EXPECT_EQ(s.v(fixed, B::direction), 270);
  EXPECT_EQ(s.v(fixed, B::speed), 0);
  EXPECT_EQ(s.v(fixed_same, B::direction), 90);
  EXPECT_EQ(s.v(fixed_same, B::speed), 900) << "already on its fixed direction";
  EXPECT_EQ(s.v(elsewhere, B::speed), 0);
}

}  // namespace
