#pragma once
// Where a test's walls stand: a wall (SolidWall) that is not destroyed and whose collision box is
// exactly the box given by its top-left corner, width and height.

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/frame_object.h"

namespace level_test {

struct WallBox {
  int left, top, width, height;
};

inline ::testing::AssertionResult wall_over(LevelFixture& level, const WallBox& w) {
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "no wall over " << w.left << "," << w.top << " " << w.width << "x" << w.height << "; the walls:";
  for (FrameObject* o : level.all(type_id::SolidWall)) {
    if (o->is_destroyed()) continue;
    const int left = o->get_box_edge(BoxEdge::left), top = o->get_box_edge(BoxEdge::top);
    const int width = o->get_box_edge(BoxEdge::right) - left, height = o->get_box_edge(BoxEdge::bottom) - top;
    if (left == w.left && top == w.top && width == w.width && height == w.height) return ::testing::AssertionSuccess();
    failure << " " << left << "," << top << " " << width << "x" << height;
  }
  return failure;
}

}  // namespace level_test
