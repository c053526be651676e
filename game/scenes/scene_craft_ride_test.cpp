/*
 * Drives the two scenes of room "blocky" 13+ through SceneStage and checks their results: hanging
 * actors, standing texts, the camera, story keys and the room asked for next. A test builds its
 * own stage, edits the story where it needs to before the first update, then runs until the clock
 * reaches a value or level_flag::npc_scenes drops, which marks the scene's end. The skip test does
 * not wait: it skips after one update and reads the request at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/hashtable.h"

namespace scene_craft_ride_test {

using scenes_test::SceneStage;

// Ids keep the order level.all gives, so comparing with a one-element list checks the count as
// well as the id.
std::vector<double> texts(level_test::LevelFixture& level) {
  std::vector<double> ids;
  for (FrameObject* m : level.all(type_id::MenuElement)) ids.push_back(level.value(*m, alt::MenuElement::text_id));
  return ids;
}

TEST(CraftRide, VillagersHangFromTheCraftAndTheRideEndsInHouse3) {
  SceneStage s("blocky", "13+", 1);
  s.update();
  s.update();
  ASSERT_EQ(s.level.all(type_id::BossPart).size(), 2u);
  FrameObject* hook = nullptr;
  for (FrameObject* p : s.level.all(type_id::BossPart)) {
    if (s.level.value(*p, alt::BossPart::part_class) == 1) hook = p;
  }
  ASSERT_NE(hook, nullptr);
  FrameObject& ibbet = s.level.first(type_id::N_Ibbet);
  // 57.29577951308232 is 180/pi, so this turns degrees into radians: a hook at angle 237 gives 90
  // degrees, which puts the villager 280 along y with no x offset.
  const double a = (hook->get_angle() - 147) / 57.29577951308232;
  EXPECT_NEAR(ibbet.exact_x, hook->exact_x + 280 * std::cos(a), 1);
  EXPECT_NEAR(ibbet.exact_y, hook->exact_y + 280 * std::sin(a), 1);
  const double camera_x = s.level.first(type_id::Scroll).exact_x;
  s.update_until([&] { return s.clock() >= 446; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{236}));
  EXPECT_GT(s.level.first(type_id::Scroll).exact_x, camera_x);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 200);
  EXPECT_EQ(s.request(), "99,house,3+,1,0");
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
  EXPECT_EQ(texts(s.level).size(), 1u);
}

// The skip asks for the room again and records the village's step 15, only where the key exists
// (the room starts the ride at 13 to 15).
TEST(CraftRide, SkipRecordsTheVillageStepWhereItsKeyExists) {
  for (const bool keyed : {true, false}) {
    SCOPED_TRACE(keyed ? "key at 14" : "no key");
    SceneStage s("blocky", "13+", 1);
    s.level.story().remove("village17");
    // The removal above lets this write take effect whatever the stage put there. In the other
    // pass the key stays absent, and the skip must not create it.
    if (keyed) s.level.story().set_double_if_absent("village17", 14);
    s.update();
    s.skip();
    EXPECT_EQ(s.request(), "99,blocky,13+,1,1");
    EXPECT_EQ(s.level.story().has("village17"), keyed);
    if (keyed) {
      EXPECT_EQ(s.level.story().get_number("village17"), 15);
    }
    EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  }
}

TEST(CraftRide, FallIntoTheWaterThenTheDesert) {
  SceneStage s("blocky", "13+", 2);
  s.level.story().remove("night");
  s.update_until([&] { return s.clock() >= 66; });
  EXPECT_EQ(s.level.all(type_id::Randoms).size(), 2u);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::x), 16);
  EXPECT_FALSE(static_cast<Sprite&>(s.level.first(type_id::N_Yeska)).is_visible());
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 700);
  EXPECT_EQ(s.request(), "99,desert,2+,1,1");
  EXPECT_FALSE(s.level.story().has("night"));
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::cutscene), 1);  // for the next room
}

}  // namespace
