// The boss rush through the demo's rooms, as the content tool writes them: the default course
// ("2,1") from the hub (house "50+") to the bridge (blocky "5+") and the village square (blocky
// "12+"), each fight's end back to the hub, and the results screen after the last. The hit stop
// a fight's end starts ends with its room, so the hub's first update sees its room start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/extra/extra.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"

namespace boss_rush_demo_test {

std::string where(level_test::LevelFixture& level) {
  FrameObject& location = level.first(type_id::LocationObject);
  return level.text(location, alt::LocationObject::area) + " " + level.text(location, alt::LocationObject::room);
}

// Passes until the protagonist is somewhere else than `room` (at most `limit`).
bool leave(level_test::LevelFixture& level, const std::string& room, int limit) {
  for (int i = 0; i < limit && where(level) == room; ++i) level.step();
  return where(level) != room;
}

// The transition page's black blades standing in the room.
int blades(level_test::LevelFixture& level) {
  int n = 0;
  for (FrameObject* e : level.all(type_id::Effects)) {
    const double mark = level.value(*e, alt::Effects::cutscene);
    n += !e->is_destroyed() && mark >= effect_mark::transition_blade_2 && mark <= effect_mark::transition_blade_0;
  }
  return n;
}

TEST(BossRushDemoRooms, TheDefaultCourseRunsThroughTheDemoRoomsToTheResults) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.story().set_double_if_absent("bossrush", 0);  // as the title's boss-rush page leaves it
  level.global(global_value::boss_rush_state) = boss_rush_course::none;
  area_test::enter_demo_room(level, "1,house,50+,1,1,1", 30);
  ASSERT_EQ(where(level), "house 50+");
  std::vector<std::string> rooms;
  for (int fight = 1; fight <= 2; ++fight) {
    ASSERT_TRUE(leave(level, "house 50+", 60 * 10)) << "fight " << fight;
    rooms.push_back(where(level));
    level.run(30);
    ASSERT_EQ(where(level), rooms.back()) << "the boss's room keeps the protagonist until the fight ends";
    bool own_group = true;
    ASSERT_TRUE(level.call([&](GameFrame& f) { return end_fight_for_boss_rush(f, own_group, false); }));
    EXPECT_EQ(level.global(global_value::hit_stop_timer), 100) << "the fight's end freezes its room";
    // The hand-over asks for the hub behind the transition page: the room changes only once its
    // three blades have closed over the view (28 passes), not on the next pass.
    int covered_at = -1, left_at = -1;
    for (int pass = 1; pass <= 60 * 10 && left_at < 0; ++pass) {
      level.step();
      if (covered_at < 0 && blades(level) == 3) covered_at = pass;
      if (where(level) != rooms.back()) left_at = pass;
    }
    ASSERT_EQ(where(level), "house 50+") << "back to the hub after fight " << fight;
    EXPECT_GT(covered_at, 0) << "the blades close before the room changes, fight " << fight;
    EXPECT_GE(left_at - covered_at, 28) << "fight " << fight;
  }
  EXPECT_EQ(rooms, (std::vector<std::string>{"blocky 5+", "blocky 12+"}));
  level.run(10);
  EXPECT_EQ(level.story().get_number("bossrush"), 3);
  EXPECT_GE(level.story().get_number("bossrush_go"), 2) << "the results screen runs";
  EXPECT_EQ(where(level), "house 50+");
}

}  // namespace
