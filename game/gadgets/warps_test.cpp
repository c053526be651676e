/*
 * Sets up a warp sign and a dial, strikes the dial and checks the destination, the spin and the
 * click. The sign has to run before the dial in a pass, because the dial takes its first
 * destination from the counter in which the sign leaves its frame.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace warps_test {

using gadget_test::Stage;
namespace W = alt::Gadget::Warp;

struct WarpStage : Stage {
  explicit WarpStage(const char* warps, const char* area = "blocky") {
    // An existing entry would win over set_string_if_absent, so it is removed first.
    level.story().remove("warps");
    level.story().set_string_if_absent("warps", warps);
    global_cell_value(level.f, global_cell::scratch_list).set_string(area);
    // The sign keeps role 0, the sign's role; only the dial's is changed.
    sign = gadget(gadget_kind::warp);
    dial = gadget(gadget_kind::warp);
    v(dial, W::role) = 1;
    warps_pass();
  }
  void warps_pass() { group(warps_group, gadget_kind::warp); }
  void strike() {
    level.text(tavik(), alt::Tavik::interact) = "55198,roadblock";
    warps_pass();
  }
  Sprite* sign = nullptr;
  Sprite* dial = nullptr;
};

TEST(Warps, TheSignShowsTheAreaAndTheDialStartsThere) {
  WarpStage s("1,1,1,1,1,1,1,1", "tower");
  EXPECT_EQ(s.sign->get_frame(), 5);
  EXPECT_EQ(s.v(s.dial, W::destination), 5);
  EXPECT_EQ(s.v(s.dial, W::started), 1);
}

// The sign reads the area key that the room's place gadget leaves in the list register earlier in
// the same gadget pass, whatever the register held before.
TEST(Warps, TheSignReadsTheAreaThePlaceGadgetLeaves) {
  Stage s;
  global_cell_value(s.level.f, global_cell::scratch_list).set_string("blocky");
  Sprite* carrier = s.gadget(gadget_kind::place_gadget);
  s.level.text(*carrier, alt::Gadget::params) = "mountain,21";
  Sprite* sign = s.gadget(gadget_kind::warp);
  s.root();
  EXPECT_EQ(sign->get_frame(), 6);
  EXPECT_EQ(s.level.global(global_value::scratch_counter), 6);
}

TEST(Warps, AStrikeTurnsTheDialToTheNextUnlockedDestination) {
  struct Case {
    const char* warps;
    double from;
    double to;
  };
  for (const Case& c : {Case{"1,0,0,1", 1, 4}, Case{"1,0,0,1", 4, 1}, Case{"1,1,1", 2, 3},
                        Case{"0,0,0", 1, 2} /* seven steps round three locked ones */}) {
    // The constructor's pass has already started the dial, so the destination set next is not
    // overwritten by the sign's. From 4 in "1,0,0,1" a strike gives 5, which has no token, so the
    // skip makes it 6, past the four destinations, and it wraps to 1.
    WarpStage s(c.warps);
    s.v(s.dial, W::destination) = c.from;
    s.strike();
    EXPECT_EQ(s.v(s.dial, W::destination), c.to) << c.warps << " from " << c.from;
    EXPECT_EQ(s.level.text(s.tavik(), alt::Tavik::interact), "");
  }
}

TEST(Warps, TheDialSpinsAQuarterSecondClicksOnceAndShowsItsDestination) {
  WarpStage s("1,1,1");
  s.strike();
  // Counts from 1 because the strike has already run a pass, which took off the first 24 of 360
  // degrees.
  int passes = 1;
  while (s.sounds_of(14) == 0 && passes < 60) {
    s.warps_pass();
    ++passes;
  }
  EXPECT_NEAR(passes, 15, 1) << "360 degrees at 1440 a second";
  EXPECT_EQ(s.v(s.dial, W::spin), 0);
  // Shows that a dial at rest doesn't click again.
  s.warps_pass();
  EXPECT_EQ(s.sounds_of(14), 1);
  EXPECT_EQ(s.dial->get_frame(), 2);
}

TEST(Warps, OtherStrikeRequestsAreLeftAlone) {
  WarpStage s("1,1");
  s.level.text(s.tavik(), alt::Tavik::interact) = "55199,roadblock";
  s.warps_pass();
  EXPECT_EQ(s.level.text(s.tavik(), alt::Tavik::interact), "55199,roadblock");
  EXPECT_EQ(s.v(s.dial, W::destination), 1);
}

}  // namespace
