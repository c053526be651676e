#include <gtest/gtest.h>

#include "game/areas/area04/area04.h"
#include "runtime/platform/game_manager.h"
#include "game/world/section_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"

namespace {

using section_test::Section;
using section_test::v;

TEST(BladeMachine, CameraPansToTheMarkerWithinItsLimits) {
  Section s("sh_yorrendal", level_flag::blade_machine);
  FrameObject* marker = s.place(type_id::BossPart, 2000, 300);
  v(marker, alt::BossPart::part_class) = 6;
  FrameObject* camera = s.place(type_id::Scroll, 0, 0);
  v(camera, alt::Scroll::left) = 100;
  v(camera, alt::Scroll::right) = 800;
  v(camera, alt::Scroll::top) = 0;
  v(camera, alt::Scroll::bottom) = 720;
  game_manager().frame_time = 0.05;  // half way per pass
  s.call(section4_pan_scroll_to_point);
  EXPECT_EQ(v(camera, alt::Scroll::x), 1000);  // recorded before the clamp
  EXPECT_DOUBLE_EQ(camera->exact_x, 800);
  EXPECT_DOUBLE_EQ(camera->exact_y, 150);
  EXPECT_EQ(v(camera, alt::Scroll::skiproom), 1);
}

}  // namespace
