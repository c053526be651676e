// One frame step of a busy room: animated sprites spread over six layers of a large room, every
// object moving each step (so boxes and grid cells follow), and overlap tests between groups the
// way the event code pairs them (a few hit boxes against every enemy, enemies against the
// protagonist-sized box). Then the drawing of the same room into a recording renderer. The
// object count grows from a quiet room to a very crowded one to show how the cost scales.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/bench_smoke.h"
#include "runtime/platform/images.h"
#include "runtime/platform/recording_renderer.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/frame_draw.h"
#include "runtime/scene/frame_step.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr int kRoomWidth = 6400;
constexpr int kRoomHeight = 2160;
constexpr int kLayers = 6;
constexpr int kHitboxes = 24;
constexpr int kFirstImage = 12000;

const AnimationFrame kFrames[] = {
    {kFirstImage, 0.1f}, {kFirstImage + 1, 0.1f}, {kFirstImage + 2, 0.1f}, {kFirstImage + 3, 0.1f}};
const AnimationDirection kDirection{1.0f, 0.0f, 0, 0, 4, kFrames};
const Animation kAnimations[] = {{"Default", 1, &kDirection}};

class Room : public Frame {
 public:
  void set_frame_index(int) override {}
  void update_objects() override {
    for (Sprite* s : sprites) s->update_animation(1.0 / 60.0);
  }
  std::vector<Sprite*> sprites;
  std::vector<Sprite*> hitboxes;
  std::vector<double> vx;
};

class BusyEvents : public FrameData {
 public:
  void handle_events(Frame& frame) override {
    Room& room = static_cast<Room&>(frame);
    // Everything moves a little: positions, boxes and grid cells follow.
    for (size_t i = 0; i < room.sprites.size(); ++i) {
      Sprite* s = room.sprites[i];
      double nx = s->exact_x + room.vx[i];
      if (nx < 0 || nx > kRoomWidth) room.vx[i] = -room.vx[i], nx = s->exact_x + room.vx[i];
      s->set_position(nx, s->exact_y);
    }
    // Hit boxes against every enemy, and every enemy against the first hit box (the player).
    int hits = 0;
    for (Sprite* h : room.hitboxes) {
      for (Sprite* s : room.sprites) hits += h->overlaps(*s) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
};

struct BusyRoom {
  RecordingRenderer renderer;
  ScopedRenderer scope{renderer};
  Room room;
  BusyEvents events;

  explicit BusyRoom(int count) {
    renderer.init_renderer();
    // Four 48x48 frames with a solid disc, so pixel tests have work to do.
    for (int i = 0; i < 4; ++i) {
      Image* img = get_image_by_handle(kFirstImage + i);
      if (img->uploaded()) continue;
      img->width = 48;
      img->height = 48;
      img->hotspot_x = 24;
      img->hotspot_y = 48;
      img->pixels.reset(new uint8_t[48 * 48 * 4]());
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
          if ((x - 24) * (x - 24) + (y - 24) * (y - 24) < 20 * 20) img->pixels[(y * 48 + x) * 4 + 3] = 255;
      img->upload_texture();
    }
    room.width = kRoomWidth;
    room.height = kRoomHeight;
    for (int l = 0; l < kLayers; ++l) room.add_layer("layer", 1.0, 1.0, true);
    room.frame_data = &events;
    std::mt19937 rng(42);
    for (int i = 0; i < count + kHitboxes; ++i) {
      Sprite* s = new_sprite(int(rng() % kRoomWidth), int(rng() % kRoomHeight), 1);
      s->set_animation_table(kAnimations, 1);
      s->set_animation("Default");
      if (i % 7 == 0) s->set_width(72.0f);  // some scaled sprites take the transformed path
      if (i < kHitboxes) {
        s->set_collision_type(2);
        room.hitboxes.push_back(s);
      } else {
        room.sprites.push_back(s);
        room.vx.push_back(double(int(rng() % 7) - 3) * 0.7);
      }
      room.add_object(s, &room.layer(i % kLayers));
    }
    room.frame_counter = 1;  // a running frame: later steps
  }
  ~BusyRoom() { room.clear_instances(); }
};

void BM_FrameStep(benchmark::State& state) {
  BusyRoom busy(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(frame_step(busy.room, 1.0 / 60.0));
  state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_FrameStep)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_FrameDraw(benchmark::State& state) {
  BusyRoom busy(static_cast<int>(state.range(0)));
  FrameDrawer drawer;
  busy.room.view_left = 2000;
  busy.room.view_top = 700;
  busy.room.update_layer_scroll();
  for (auto _ : state) {
    drawer.draw(busy.room);
    state.PauseTiming();
    busy.renderer.clear_record();
    state.ResumeTiming();
  }
  state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_FrameDraw)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_smoke::main(argc, argv); }
