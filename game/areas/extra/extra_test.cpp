#include "game/areas/extra/extra.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/frames/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"
#include "tools/content/content_file_writer.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(SkySprites, NightTintsAndWindowSwapsActOnTheCallersSelectionOnly) {
  LevelFixture level(LevelStart::game);
  level.step();
  Sprite* grey = level.place(type_id::RoomProp, 0, 0, 1);
  Sprite* blue = level.place(type_id::RoomProp, 0, 0, 1);
  Sprite* unselected = level.place(type_id::RoomProp, 0, 0, 1);
  // Props with the night sky's long animation "3" and its window animation "1".
  const uint16_t handle = static_cast<uint16_t>(placeholder_images().front().handle);
  static std::vector<AnimationFrame> frames(90, AnimationFrame{handle, 1.0f});
  static const AnimationDirection direction{1.0f, 0.0f, 0, 0, 90, frames.data()};
  static const Animation table[] = {{"3", 1, &direction}, {"1", 1, &direction}};
  Sprite* window = level.place(type_id::RoomProp, 0, 0, 1);
  for (Sprite* p : {grey, blue, unselected, window}) {
    p->set_animation_table(table, 2);
    p->set_animation("3");
  }
  grey->force_frame(15);
  blue->force_frame(42);
  unselected->force_frame(15);
  window->force_frame(30);
  grey->color.a = 100;

  InstanceList& props = level.f.instances(type_id::RoomProp);
  props.filter([&](FrameObject* o) { return o != unselected; });
  const int selected = props.selected_count();
  level.call(update_sky_sprites);
  EXPECT_EQ(props.selected_count(), selected);  // the caller's selection is back
  props.select_all();

  EXPECT_EQ(grey->color.r, 148);
  EXPECT_EQ(grey->color.b, 191);
  EXPECT_EQ(grey->color.a, 100);
  EXPECT_EQ(blue->color.g, 134);
  EXPECT_EQ(unselected->color.r, 255);
  EXPECT_EQ(window->get_animation_name(), "1");
  EXPECT_EQ(window->get_frame(), 85);
}

}  // namespace
