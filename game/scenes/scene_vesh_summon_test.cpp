#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/scenes_test_support.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace scene_vesh_summon_test {

using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;


// Rows run by room and selector; a room or selector without a row runs nothing, and room 1+ keeps
// the story counter "dunmo" whatever the selector.
TEST(VeshRoomScenes, RowsByRoomAndSelector) {
  struct Case {
    const char* room;
    double selector;
    bool runs;
  };
  for (const Case& c : {Case{"2+", 1, false}, Case{"4+", 2, false}, Case{"4+", 1, true}, Case{"25+", 2, true},
                        Case{"14+", 1, true}, Case{"1+", 0, false}}) {
    SceneStage s("vesh", c.room, c.selector);
    s.level.story().remove("dunmo");
    s.update();
    EXPECT_EQ(s.clock() > 0, c.runs) << c.room << " " << c.selector;
    EXPECT_EQ(s.level.story().has("dunmo"), std::string(c.room) == "1+") << c.room;
  }
}

// The summon: every actor sits, sparks rise from the summoner, the burst rises with three puffs of
// smoke, one line, the fade, and the hand-over to room 3+ with the player still held.
TEST(VeshSummon, SparksBurstLineAndHandOver) {
  SceneStage s("vesh", "1+", 2);
  FrameObject& summoner = place_actor(s.level, type_id::N_Pimbrel, 640, 576, 3);
  s.update();
  s.update_until([&] { return s.clock() >= 206; });
  EXPECT_EQ(s.level.text(summoner, alt::Demo::animation), "Shirt Sit Summon");
  static_cast<Sprite&>(s.level.first(type_id::N_Pimbrel)).set_animation("Shirt Sit Summon");
  const size_t before = s.level.all(type_id::Effects).size();
  s.update_until([&] { return s.clock() >= 349; });
  // 100 ticks at one spark every 9: eleven sparks.
  EXPECT_EQ(s.level.all(type_id::Effects).size() - before, 11u);
  s.update_until([&] { return s.clock() >= 356; });
  int bursts = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) bursts += s.level.value(*e, alt::Effects::type) == scene_kind::summon_burst;
  EXPECT_EQ(bursts, 1);
  s.update_until([&] { return s.selector() == 0; }, 600);
  EXPECT_EQ(texts(s.level), (std::vector<double>{628}));
  EXPECT_EQ(s.request(), "99,vesh,3+,1,1");
  EXPECT_TRUE(s.level.flag(level_flag::npc_scenes));
}

// The skip goes on to room 7+ and sets the town's progress only where it is recorded; a skip in
// the update of the normal end still wins.
TEST(VeshSummon, SkipGoesToRoomSeven) {
  for (bool recorded : {false, true}) {
    SceneStage s("vesh", "1+", 2);
    if (recorded) s.level.story().set_double_if_absent("vesh", 3);
    else s.level.story().remove("vesh");
    s.update_until([&] { return s.clock() >= 799; });
    s.skip();
    EXPECT_EQ(s.request(), "99,vesh,7+,1,1");
    EXPECT_EQ(s.level.story().has("vesh"), recorded);
    if (recorded) { EXPECT_EQ(s.level.story().get_number("vesh"), 9); }
    EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
    EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::cutscene), 0);
  }
}

}  // namespace
