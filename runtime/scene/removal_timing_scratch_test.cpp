// Scratch: not for the repository. Times destroying a crowd in one cell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "runtime/scene/frame.h"
#include "runtime/scene/sprite.h"

namespace {
class Room : public Frame {
 public:
  void set_frame_index(int) override {}
};
TEST(RemovalTimingScratch, Crowd) {
  // Each count is twice the one before, so a cost linear in the crowd shows as times that double,
  // and a quadratic one as times that grow fourfold.
  for (int count : {2500, 5000, 10000, 20000, 40000}) {
    Room room;
    room.width = 1280;
    room.height = 720;
    room.add_layer("layer", 1.0, 1.0, true);
    std::vector<Sprite*> crowd;
    for (int i = 0; i < count; ++i) {
      Sprite* s = new_sprite(600, 300, 1);
      room.add_object(s, &room.layer(0));
      crowd.push_back(s);
    }
    const auto t0 = std::chrono::steady_clock::now();
    // Building the crowd stays outside the timed span; the destroy calls and the flush after them
    // are both inside it.
    for (Sprite* s : crowd) s->destroy();
    room.flush_destroyed();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("TIMING %d objects: %.1f ms\n", count, ms);
    room.clear_instances();
  }
}
}  // namespace
