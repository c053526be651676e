// The jumps room's night trigger (its flag trigger of "village17"), which sets the night at the
// village square's door 13: every way a player takes into the square passes through it.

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

// A door answers Down while the feet stand within its picture's width / 2.5 of its middle (the
// placeholder picture of a door is 64 pixels wide).
constexpr double kDoorReach = 64 / 2.5;

// Every way into the square stands at door 13 on the floor: walked there, or come down there from
// a leap off the tall wall, which once passed over a strip of trigger short of the door in the air
// and found the square by day, with no fight. The way on east over the wall comes down past the
// door's reach (walked off the wall's top with Right held, the protagonist touches the floor some 35
// pixels right of the door, his feet some 30 pixels above the floor over its reach) and takes no
// night.
TEST(NightTrigger, EveryWayIntoTheSquaresDoorStandsInIt) {
  const LevelFileWriter jumps = tutorial_jumps_room();
  const LevelRecord* night = night_trigger(jumps);
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->text.text(), "village17,11");
  for (double x = jumps_room::kSquare - kDoorReach + 0.5; x < jumps_room::kSquare + kDoorReach; x += 5) {
    EXPECT_TRUE(feet_inside(*night, x, kFloorTop)) << "standing at the door at x " << x;
  }
  EXPECT_FALSE(feet_inside(*night, jumps_room::kSquare + kDoorReach + 8, kFloorTop)) << "landed past the door going east";
  EXPECT_FALSE(feet_inside(*night, jumps_room::kSquare + 18, kFloorTop - 31)) << "in the air over the door";
  // The doors left of it, the fighters' arena's and the credits', are walked to without it.
  for (double door : {jumps_room::kMassArena, jumps_room::kCredits}) EXPECT_FALSE(feet_inside(*night, door, kFloorTop)) << door;
}

}  // namespace night_trigger_test
