// The fortress's story rooms: the meeting hall's state and its 36 soldiers in two ranks.

#include <gtest/gtest.h>

#include <map>

#include "game/areas/area07/fortress_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using fortress_test::Fortress;
namespace D = alt::Demo;

struct Hall : Fortress {
  Hall() {
    if (all(type_id::Scroll).empty()) place(type_id::Scroll, 640, 360);
    global(global_value::level_started) = 1;
  }
  std::map<double, FrameObject*> soldiers() {
    std::map<double, FrameObject*> by_id;
    for (FrameObject* d : all(type_id::Demo)) {
      if (value(*d, D::id) >= 40) by_id[value(*d, D::id)] = d;
    }
    return by_id;
  }
};

// State 1 fills the hall once: 36 soldiers (ids 40 to 75) in zig-zag pairs 72 px apart, facing the
// middle; the state moves to 2, and on the next update to 3, raising the front rank.
TEST(FortressStoryRooms, TheMeetingFillsTheHallWithTwoRanks) {
  Hall s;
  s.story().set_double_if_absent("veldrane_meeting", 1);
  run_fortress_room_42(s.f);
  s.commit();
  EXPECT_EQ(s.story().get_number("veldrane_meeting"), 2);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::move3), 1280);
  auto soldiers = s.soldiers();
  ASSERT_EQ(soldiers.size(), 36u);
  EXPECT_EQ(s.all(type_id::N_Soldier).size(), 36u);
  EXPECT_EQ(soldiers.begin()->first, 40);
  EXPECT_EQ(soldiers.rbegin()->first, 75);
  EXPECT_EQ(soldiers[40]->exact_x, 660);
  EXPECT_EQ(soldiers[40]->exact_y, 1368);
  EXPECT_EQ(soldiers[41]->exact_x, 696);
  EXPECT_EQ(soldiers[41]->exact_y, 1413);
  EXPECT_EQ(soldiers[42]->exact_x, 732) << "each row's first pair again without the offset";
  EXPECT_EQ(s.value(*soldiers[40], D::direction), 1);
  EXPECT_EQ(s.value(*soldiers[75], D::direction), -1);
  run_fortress_room_42(s.f);
  s.commit();
  EXPECT_EQ(s.story().get_number("veldrane_meeting"), 3);
  EXPECT_EQ(s.all(type_id::N_Soldier).size(), 36u) << "made once";
  // The march leaves soldiers 44, 54 and 64 behind; from state 10 on the room answers nothing.
  s.scene().set_double_if_absent("soldiers3", 0);
  run_fortress_room_42(s.f);
  int marching = 0;
  for (auto& [id, d] : s.soldiers()) marching += s.value(*d, D::movey) == 1100 ? 1 : 0;
  EXPECT_EQ(marching, 33);
  EXPECT_EQ(s.value(*s.soldiers()[54], D::movey), 0);
  s.story().set_double("veldrane_meeting", 10);
  s.scene().set_double_if_absent("soldiers", 0);
  run_fortress_room_42(s.f);
  EXPECT_TRUE(s.scene().has("soldiers"));
}

}  // namespace
