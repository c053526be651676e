// The room-less Level's placeholder pickups and hazard show the item get, a key taken and a hit.

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/player/movement_box.h"
#include "runtime/platform/control_bindings.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace placeholder_pickups_test {

namespace M = alt::Mother;

class DemoPickups : public level_test::LevelFixture {
 public:
  DemoPickups() : LevelFixture(level_test::LevelStart::game) { step(); }
  double& m(alt::ValueSlot slot) { return value(player::movement_box(f), slot); }
  // Moves the player without walking: the position is written both to the box's own x and y values
  // and to the object itself, so the two agree before the next step.
  void stand_at(double x) {
    m(M::x) = x;
    m(M::y) = kViewHeight / 2.0;
    m(M::air) = air_state::grounded;
    player::movement_box(f).set_position(x, kViewHeight / 2.0);
  }
};

TEST(RoomsPlaceholderPickups, DownAtTheZonesTakesAnItemAndAKey) {
  struct Case {
    double x, state;
  };
  // 560 is the middle of the item zone (540 to 580) and 460 that of the key zone (440 to 480).
  // Each case builds its own level, so the first pickup cannot affect the second.
  for (const Case& c : {Case{560, 17}, Case{460, 31}}) {
    DemoPickups level;
    level.stand_at(c.x);
    level.step(control_bit::down);
    EXPECT_EQ(level.m(M::move1), c.state) << c.x;
  }
}

TEST(RoomsPlaceholderPickups, TheHazardHurts) {
  DemoPickups level;
  // The middle of the hazard prop, which spans 40 to 64; the step presses no control.
  level.stand_at(52);
  level.step();
  EXPECT_EQ(level.m(M::move1), special_state::hurt);
  EXPECT_LT(value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health), 100);
}

}  // namespace
