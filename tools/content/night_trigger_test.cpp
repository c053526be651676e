// The jumps room's night trigger (its flag trigger of "village17"), which sets the night before
// the village square's door 13: every way a player takes to that door passes through it.

#include <gtest/gtest.h>

#include <string>

#include "tools/content/demo_room_kit.h"
#include "tools/content/demo_rooms.h"

namespace night_trigger_test {

using namespace demo_rooms;

// A flag trigger fires while the protagonist's feet stand in its box, which is tested 48 pixels
// below its record: zone x <= feet x < zone x + width, zone y + 48 <= feet y < zone y + height + 48.
bool feet_inside(const LevelRecord& zone, double x, double y) {
  return zone.x <= x && x < zone.x + zone.width && zone.y + 48 <= y && y < zone.y + zone.height + 48;
}

const LevelRecord* night_trigger(const LevelFileWriter& room) {
  for (const LevelRecord& r : room.records()) {
    if (r.kind == 1 && !r.code.is_text() && r.code.number() == 24 && r.text.is_text() && r.text.text().rfind("village17,", 0) == 0) return &r;
  }
  return nullptr;
}

// Over the tall wall (its top at y 340), a jump with Right held carries him past x 1120 with his
// feet some 180 pixels above the wall's top and lands him by the door (x 1165): once the trigger
// took only his feet within 52 pixels of the floor and a 32-pixel strip of x, and such a way into
// the square found no night and no fight. On the floor at the door he stands in it too.
TEST(NightTrigger, EveryWayToTheSquaresDoorPassesThroughIt) {
  const LevelFileWriter jumps = tutorial_jumps_room();
  const LevelRecord* night = night_trigger(jumps);
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->text.text(), "village17,11");
  const double wall_top = kFloorTop - jumps_room::kWallHeight;
  for (double x : {jumps_room::kNight, jumps_room::kNight + 30, jumps_room::kSquare}) {
    for (double y = wall_top - 180; y <= kFloorTop; y += 20) {
      EXPECT_TRUE(feet_inside(*night, x, y)) << "feet at (" << x << ", " << y << ") pass by the trigger";
    }
  }
  for (double x = jumps_room::kSquare - 25; x <= jumps_room::kSquare + 25; x += 5) {
    EXPECT_TRUE(feet_inside(*night, x, kFloorTop)) << "standing at the door at x " << x;
  }
  // The doors left of it, the fighters' arena's and the credits', are walked to without it.
  for (double door : {jumps_room::kMassArena, jumps_room::kCredits}) EXPECT_FALSE(feet_inside(*night, door, kFloorTop)) << door;
}

}  // namespace night_trigger_test
