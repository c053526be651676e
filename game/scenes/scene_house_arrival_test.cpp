#include <gtest/gtest.h>

#include <vector>

#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/hashtable.h"

namespace scene_house_arrival_test {

using scenes_test::SceneStage;

struct HouseArrival : SceneStage {
  HouseArrival() : SceneStage("house", "3+", 1) {}
  FrameObject* driver(double id) {
    for (FrameObject* d : level.all(type_id::Demo)) {
      if (level.value(*d, alt::Demo::id) == id) return d;
    }
    return nullptr;
  }
  // The text ids of the dialogue lines made so far, in order.
  std::vector<double> texts() {
    std::vector<double> ids;
    for (FrameObject* m : level.all(type_id::MenuElement)) ids.push_back(level.value(*m, alt::MenuElement::text_id));
    return ids;
  }
};

// The drivers are stopped by hand: the actor driver does not run here.
TEST(HouseArrival, VillagersArriveSpeakAndTheGameMovesToBlocky13) {
  HouseArrival s;
  s.update();
  ASSERT_EQ(s.level.all(type_id::Demo).size(), 3u);
  EXPECT_EQ(s.level.first(type_id::Scroll).exact_x, 640);
  EXPECT_EQ(s.level.value(*s.driver(1), alt::Demo::movex), 448);
  s.level.value(*s.driver(2), alt::Demo::speedx) = 0;
  s.update();
  EXPECT_GE(s.clock(), 150);
  EXPECT_EQ(s.level.text(*s.driver(2), alt::Demo::animation), "Default");
  EXPECT_EQ(s.level.text(*s.driver(1), alt::Demo::animation), "Walk");  // still walking
  s.update_until([&] { return s.clock() >= 195; });
  EXPECT_EQ(s.level.value(*s.driver(3), alt::Demo::movex), 653);
  s.level.value(*s.driver(3), alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(s.texts(), (std::vector<double>{238, 239}));
  s.update_until([&] { return s.clock() >= 616; });
  EXPECT_EQ(s.level.value(*s.driver(2), alt::Demo::speedx), 80);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 200);
  EXPECT_EQ(s.request(), "99,blocky,13+,1,1");
  EXPECT_EQ(s.level.value(*s.driver(1), alt::Demo::destroy), 1);
  EXPECT_FALSE(s.level.story().has("village17"));  // only the skip records it
}

// The first two walk off at 610 only with a driver 1 there: without one the clock is not moved
// on to 615, so the second does not set off in that update either.
TEST(HouseArrival, TheWalkOffAt610NeedsTheFirstVillager) {
  HouseArrival s;
  s.update();
  s.driver(1)->destroy();
  s.level.f.flush_destroyed();
  ASSERT_EQ(s.driver(1), nullptr);
  s.clock() = 610;
  s.update();
  EXPECT_LT(s.clock(), 615);
  EXPECT_NE(s.level.value(*s.driver(2), alt::Demo::movex), 653);
}

// The skip records the village's step 15 only where the key exists (the room's start has set it).
TEST(HouseArrival, SkipRecordsTheVillageStepWhereItsKeyExistsAndLeaves) {
  for (const bool keyed : {true, false}) {
    SCOPED_TRACE(keyed ? "key at 14" : "no key");
    HouseArrival s;
    if (keyed) s.level.story().set_double_if_absent("village17", 14);
    s.update();
    s.level.value(*s.driver(1), alt::Demo::speedx) = 0;
    s.update();
    ASSERT_GE(s.level.all(type_id::HudPiece).size(), 1u);
    s.skip();
    EXPECT_EQ(s.level.all(type_id::Demo).size(), 3u);  // the stage is not set up again
    EXPECT_EQ(s.request(), "99,blocky,13+,1,1");
    EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
    EXPECT_EQ(s.level.story().has("village17"), keyed);
    if (keyed) {
      EXPECT_EQ(s.level.story().get_number("village17"), 15);
    }
  }
}

}  // namespace
