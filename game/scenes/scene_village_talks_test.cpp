/*
 * Plays three village scenes and their variants in room 11+ of "blocky", with the third SceneStage
 * argument choosing the scene. The tests step the room with update and update_until, then read the
 * outcome from the values of the objects in it: text ids, actors, the movement box, the camera.
 * Where a scene waits for the protagonist to walk or land, the test writes that state into the
 * movement box by hand, and the clock must stay at 0 until the state is right. The scenes that
 * give control back are recognised by npc_scenes falling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/wall_boxes.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"

namespace scene_village_talks_test {

using scenes_test::SceneStage;

// Keeps the order of level.all, and the tests compare the whole vector, so a missing, additional
// or reordered line fails them.
std::vector<double> texts(level_test::LevelFixture& level) {
  std::vector<double> ids;
  for (FrameObject* m : level.all(type_id::MenuElement)) ids.push_back(level.value(*m, alt::MenuElement::text_id));
  return ids;
}

// Returns null while no live actor has the id, which lets a wait poll for the companion's arrival.
// An actor whose destroy value is set but which is not yet destroyed is still found.
FrameObject* driver(level_test::LevelFixture& level, double id) {
  for (FrameObject* d : level.all(type_id::Demo)) {
    if (level.value(*d, alt::Demo::id) == id && !d->is_destroyed()) return d;
  }
  return nullptr;
}

// Both talks wait for the walk to their place, show their line, and give control back at 35.
TEST(VillageTalks, TalksWaitForTheWalkThenEnd) {
  // One talk: number picks the scene, villager is the type that must stand in the room, and
  // released_actor is the id of the actor whose animation the end must reset. An empty notice
  // means that the talk must leave no request behind.
  struct Case {
    double number;
    int villager;
    double text_id, released_actor;
    const char* notice;
  } cases[] = {{1, type_id::N_Drusanne, 47, 1, ""}, {2, type_id::N_Harrik, 93, 3, "5,1,101,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    SceneStage s("blocky", "11+", c.number);
    s.level.place(c.villager, 1500, 1000);
    Sprite* d = s.level.place(type_id::Demo, 1500, 1000);
    s.level.value(*d, alt::Demo::id) = c.released_actor;
    // "Wave" differs from the expected "Default", so the check at the end proves that the scene
    // reset it.
    s.level.text(*d, alt::Demo::animation) = "Wave";
    FrameObject& box = s.level.first(type_id::Mother);
    // Two updates in this state show that the clock is held, not just late by a frame, and that
    // the camera has not started to move.
    s.level.value(box, alt::Mother::move1) = special_state::walk_to_place;
    const double camera_x = s.level.first(type_id::Scroll).exact_x;
    s.update();
    s.update();
    EXPECT_EQ(s.clock(), 0);
    EXPECT_EQ(s.level.first(type_id::Scroll).exact_x, camera_x);
    s.level.value(box, alt::Mother::move1) = special_state::normal;
    s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 100);
    EXPECT_EQ(texts(s.level), (std::vector<double>{c.text_id}));
    EXPECT_EQ(s.level.text(*d, alt::Demo::animation), "Default");
    EXPECT_EQ(s.level.text(s.level.first(type_id::ControlState), alt::ControlState::notice_request), c.notice);
    EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::camera_mode), camera_control::follow);
  }
}

TEST(VillageTalks, NightTakesTheProtagonistAwayToHouse2) {
  SceneStage s("blocky", "11+", 3);
  // With the key gone beforehand, the last check shows that the scene does not set "night" itself.
  s.level.story().remove("night");
  s.update();
  ASSERT_EQ(s.level.all(type_id::Demo).size(), 6u);
  s.update_until([&] { return s.clock() >= 136; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{151, 155}));
  EXPECT_EQ(s.level.value(*driver(s.level, 11), alt::Demo::speedx), 400);
  // The drag keeps the box's x value 20 to the left of the villager: with the villager at 700 it
  // must be 680.
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::x),
            s.level.first(type_id::N_White).exact_x - 20);
  s.update_until([&] { return !s.request().empty(); }, 400);
  EXPECT_EQ(s.request(), "99,house,2+,1,0");
  EXPECT_FALSE(s.level.story().has("night"));
}

// The dust of the drag rises at the movement box itself, 16 to its left and 4 to 16 above it,
// wherever the box's "x" and "y" values are bound.
TEST(VillageTalks, NightDustRisesAtTheDraggedMovementBox) {
  SceneStage s("blocky", "11+", 3);
  s.update_until([&] { return s.clock() >= 131; });
  FrameObject& box = s.level.first(type_id::Mother);
  box.set_position(500, 900);
  // Set far from the real height of 900 on purpose. Dust placed by this value would appear near
  // 1300 and miss the range of 884 to 896 checked below.
  s.level.value(box, alt::Mother::y) = 1312;
  const size_t before = s.level.all(type_id::Effects).size();
  s.update_until([&] { return s.level.all(type_id::Effects).size() > before; }, 10);
  std::vector<FrameObject*> effects = s.level.all(type_id::Effects);
  ASSERT_GT(effects.size(), before);
  // The new effect is taken to be the last in the list, so the count must have grown before back()
  // is read.
  Sprite& dust = static_cast<Sprite&>(*effects.back());
  EXPECT_TRUE(dust.animation_is("Smoke 1"));
  ASSERT_NE(dust.layer, nullptr);
  EXPECT_EQ(dust.layer->index, level_layer::front);
  EXPECT_EQ(dust.exact_x, 500 - 16);
  EXPECT_LE(dust.exact_y, 900 - 4);
  EXPECT_GE(dust.exact_y, 900 - 16);
}

// The fall waits for the ground; the companion runs up, speaks, and joins. The landing puts up
// the three walls round the pit by their corners (the pictures hung as the game's content has them).
TEST(VillageTalks, FallInWaitsForTheGroundAndTheCompanionJoins) {
  SceneStage s("blocky", "11+", 4);
  area_test::GameHotSpots hot_spots;
  FrameObject& box = s.level.first(type_id::Mother);
  // A falling box must hold the clock at 0 while the protagonist shows "Falling".
  s.level.value(box, alt::Mother::air) = air_state::falling;
  s.update();
  s.update();
  EXPECT_EQ(s.clock(), 0);
  EXPECT_TRUE(s.hero().animation_is("Falling"));
  s.level.value(box, alt::Mother::air) = air_state::grounded;
  // Counted right before the landing update, so the three additional walls must come from that one
  // frame.
  const size_t walls = s.level.all(type_id::SolidWall).size();
  s.update();
  EXPECT_TRUE(s.hero().animation_is("Land"));
  EXPECT_EQ(s.level.all(type_id::SolidWall).size(), walls + 3);
  // Read as left, top, width and height, the boxes close into a pit: all end at 1104 (736 + 368,
  // 592 + 512, 1040 + 64), and the floor runs from 2432 to 2880, the outer sides of the two walls.
  for (const level_test::WallBox& w : {level_test::WallBox{2432, 736, 64, 368}, level_test::WallBox{2816, 592, 64, 512},
                                       level_test::WallBox{2432, 1040, 448, 64}}) {
    EXPECT_TRUE(level_test::wall_over(s.level, w));
  }
  s.update_until([&] { return driver(s.level, 25) != nullptr; }, 100);
  ASSERT_NE(driver(s.level, 25), nullptr);
  s.level.value(*driver(s.level, 25), alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(texts(s.level), (std::vector<double>{209}));
  s.update_until([&] { return s.clock() >= 81; });
  s.level.value(*driver(s.level, 25), alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(texts(s.level), (std::vector<double>{209, 211}));
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.value(box, alt::Mother::cutscene), 0);
}

// The skip gives control back with the companion's line; unlike the end, it leaves the camera's
// hand-over (ViewAnchor value 12) as it finds it.
TEST(VillageTalks, FallInSkipEndsAtOnce) {
  SceneStage s("blocky", "11+", 4);
  s.level.value(s.level.first(type_id::Mother), alt::Mother::air) = air_state::grounded;
  // Any value other than follow would do here: had the skip reset the camera as the end of a talk
  // does, the check for slide would fail.
  s.level.value(s.anchor(), alt::ViewAnchor::camera_mode) = camera_control::slide;
  s.update_until([&] { return s.clock() >= 30; });
  ASSERT_GE(s.level.all(type_id::HudPiece).size(), 1u);
  s.skip();
  EXPECT_EQ(texts(s.level), (std::vector<double>{211}));
  // The actor is still found because the skip marks it through its destroy value and leaves the
  // removal for later.
  EXPECT_EQ(s.level.value(*driver(s.level, 25), alt::Demo::destroy), 1);
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::camera_mode), camera_control::slide);
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::cutscene), 0);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
}

// A companion that the room lost does not hold the protagonist: the scene ends and says why.
TEST(VillageTalks, FallInEndsWithoutTheCompanion) {
  SceneStage s("blocky", "11+", 4);
  s.level.value(s.level.first(type_id::Mother), alt::Mother::air) = air_state::grounded;
  s.update_until([&] { return driver(s.level, 25) != nullptr; }, 100);
  ASSERT_NE(driver(s.level, 25), nullptr);
  driver(s.level, 25)->destroy();
  // Takes the companion out before the next update, so the scene meets a room without actor 25.
  s.level.f.flush_destroyed();
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 1000);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_NE(s.level.log().find("the companion (25)"), std::string::npos);
}

}  // namespace
