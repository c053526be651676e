#include "runtime/platform/platform.h"

#include <gtest/gtest.h>

namespace platform_test {

struct MouseCase {
  int window_x, window_y;
  PresentationRect image;
  int x, y;
};

TEST(MouseMapping, MapsWindowPointsIntoTheGameImage) {
  const MouseCase cases[] = {
      {960, 540, {0, 0, 1920, 1080}, 640, 360},
      {0, 0, {0, 0, 1280, 720}, 0, 0},
      {-1, -1, {0, 0, 1280, 720}, -1, -1},  // left of the image: negative
      {320, 0, {320, 0, 1920, 1080}, 0, 0},  // letterboxed: the image's left edge is 0
      {2240, 1080, {320, 0, 1920, 1080}, 1280, 720},
      {100, 100, {0, 0, 640, 360}, 200, 200},
      // Before the first present there is no image: 0,0 rather than a division by zero.
      {500, 300, {0, 0, 0, 0}, 0, 0},
      {500, 300, {10, 10, 0, 720}, 0, 0},
  };
  for (const MouseCase& c : cases) {
    int x = -99, y = -99;
    map_window_to_game(c.window_x, c.window_y, c.image, x, y);
    EXPECT_EQ(x, c.x) << c.window_x << "," << c.window_y << " in " << c.image.width;
    EXPECT_EQ(y, c.y) << c.window_x << "," << c.window_y << " in " << c.image.height;
  }
}

}  // namespace
