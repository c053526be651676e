#include <gtest/gtest.h>

#include "runtime/scene/number_text.h"

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace padlocks_test {

using namespace player_test;
namespace G = alt::Gadget;

// The protagonist's head (48 above the feet) sits at (64, 320), in room 29+ of the area "wood".
class Padlocks : public Stage {
 public:
  Padlocks() {
    put(64, 368);
    tavik().set_position(64, 368);
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = "wood";
    text(location, alt::LocationObject::room) = "29+";
  }
  Sprite* gadget(double kind, double x, double y, double locked = 0) {
    Sprite* g = place(type_id::Gadget, x, y);
    g->set_position(x, y);
    value(*g, G::kind) = kind;
    value(*g, G::value12) = locked;
    return g;
  }
  double& keys() { return value(first(type_id::ViewAnchor), alt::ViewAnchor::keys_held); }
  void press(double hold = 1) { this->hold(alt::ControlState::hold_vertical) = hold; }
  void pass() { call(run_padlock_group); }
};

// A key opens the lock in reach: spent, remembered under the lock's id (64 x 320), the lock burst
// and gone, the press used up, the action frozen a moment, and the gadgets it locked freed.
TEST(PlayerPadlocks, AKeyOpensTheLockAndFreesItsGadgets) {
  Padlocks stage;
  Sprite* lock = stage.gadget(9, 64, 320);
  Sprite* bolt = stage.gadget(0, 64, 320, 1);
  Sprite* opener = stage.gadget(13, 320, 64, 1);  // another position with the same product
  Sprite* other = stage.gadget(13, 65, 320, 1);
  stage.keys() = 1;
  stage.press();
  stage.pass();
  EXPECT_EQ(stage.keys(), 0);
  EXPECT_TRUE(stage.story().has("lock+wood+29+20480"));
  EXPECT_TRUE(lock->flags & kFlagDestroyed);
  EXPECT_EQ(stage.hold(alt::ControlState::hold_vertical), 6000);
  EXPECT_EQ(stage.hold(alt::ControlState::Play::hold_interact), 6000);
  EXPECT_EQ(stage.global(global_value::hit_stop_timer), 8);
  EXPECT_EQ(stage.value(*bolt, G::value12), 0);
  EXPECT_EQ(stage.value(*opener, G::value12), 0);
  EXPECT_EQ(stage.value(*other, G::value12), 1);
  EXPECT_EQ(stage.plays_of(20), 1);
  EXPECT_EQ(stage.plays_of(13), 1);
  EXPECT_EQ(stage.created(type_id::Effects).size(), 1u + 3u + 5u);  // flash, sparks, debris
}

// A lock is known by the product of its exact x and y: at a fraction of a pixel, that of the
// fractions.
TEST(PlayerPadlocks, ALockAtAFractionOfAPixelIsRememberedByItsExactPosition) {
  Padlocks stage;
  stage.gadget(9, 64.75, 320.5);
  stage.keys() = 1;
  stage.press();
  stage.pass();
  EXPECT_TRUE(stage.story().has("lock+wood+29+" + number_to_string(320.5 * 64.75)));
  EXPECT_FALSE(stage.story().has("lock+wood+29+20480"));
}

TEST(PlayerPadlocks, NoLockOpensWithoutAKeyAFreshPressOrReach) {
  struct Case {
    const char* name;
    double keys, hold, lock_x;
  };
  const Case cases[] = {
      {"no key", 0, 1, 64}, {"held 10 ticks", 1, 10, 64}, {"out of reach", 1, 1, 64 + 49}};
  for (const Case& c : cases) {
    Padlocks stage;
    Sprite* lock = stage.gadget(9, c.lock_x, 320);
    stage.keys() = c.keys;
    stage.press(c.hold);
    stage.pass();
    EXPECT_FALSE(lock->flags & kFlagDestroyed) << c.name;
    EXPECT_EQ(stage.keys(), c.keys) << c.name;
  }
}

// Two locks in reach: each key opens one, in list order.
TEST(PlayerPadlocks, EachKeyOpensOneLock) {
  for (double keys : {1.0, 2.0}) {
    Padlocks stage;
    Sprite* first = stage.gadget(9, 64, 320);
    Sprite* second = stage.gadget(9, 70, 320);
    stage.keys() = keys;
    stage.press();
    stage.pass();
    EXPECT_TRUE(first->flags & kFlagDestroyed) << keys;
    EXPECT_EQ((second->flags & kFlagDestroyed) != 0, keys == 2) << keys;
    EXPECT_EQ(stage.keys(), 0) << keys;
  }
}

}  // namespace
