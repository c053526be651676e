// The room-less Level's placeholder ground shows what the protagonist can do: a wall to grab and
// climb, a low roof to crawl under, a pool to swim in.

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "runtime/platform/control_bindings.h"
#include "game/objects/alterable_names/player_objects.h"

namespace demo_ground_test {

namespace M = alt::Mother;
namespace bit = control_bit;

class DemoGround : public level_test::LevelFixture {
 public:
  DemoGround() : LevelFixture(level_test::LevelStart::game) { step(); }
  double& m(alt::ValueSlot slot) { return value(player::movement_box(f), slot); }
  void put(double x, double y, double air) {
    m(M::x) = x;
    m(M::y) = y;
    m(M::air) = air;
    m(M::speed2) = 0;
    player::movement_box(f).set_position(x, y);
  }
  template <class Done>
  bool reaches(Done done, int limit, int controls = 0) {
    for (int i = 0; i < limit; ++i) {
      step(controls);
      if (done()) return true;
    }
    return false;
  }
};

TEST(PlayerDemoGround, TheWallsTopIsALedge) {
  DemoGround level;
  level.put(240, 260, 2);  // beside the wall's right face, the head above its top
  level.m(M::direction) = -1;
  EXPECT_TRUE(level.reaches([&] { return level.m(M::movestate) == movestate::ledge_hang; }, 60, bit::left));
}

TEST(PlayerDemoGround, TheLowRoofIsCrawledUnder) {
  DemoGround level;
  EXPECT_TRUE(level.reaches([&] { return level.m(M::movestate) == movestate::crouch && level.m(M::x) > 720; }, 60, bit::right));
}

TEST(PlayerDemoGround, ThePoolIsSwumIn) {
  DemoGround level;
  level.put(1100, 300, 2);  // above the pool
  EXPECT_TRUE(level.reaches([&] { return level.m(M::water) == 1; }, 60));
  level.run(120, bit::up);  // up to the surface: the head is held there, treading
  EXPECT_NEAR(level.m(M::y), 380 + 96, 4);
  EXPECT_EQ(level.m(M::movestate), movestate::crouch);
}

}  // namespace
