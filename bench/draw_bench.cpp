// A busy room drawn through the GL renderer: thousands of sprites over several layers into the
// 1280x720 game target, one translucent layer composited through an off-screen target, then the
// scaled present. Reports milliseconds per frame. Headless (SDL_VIDEODRIVER=offscreen), so on a
// machine without GPU this measures Mesa llvmpipe, the case the batching is for.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/bench_smoke.h"
#include "runtime/platform/gl_renderer.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/shader.h"
#include "tools/content/shader_writer.h"

namespace {

constexpr int kGameW = 1280;
constexpr int kGameH = 720;

struct Sprite {
  int x, y, size, slot;
  Color color;
};

struct Room {
  std::vector<std::vector<Sprite>> layers;
};

// Deterministic layout: per layer a run of tiles of one image (the scenery), then objects whose
// images change every few sprites (enemies, effects, particles), as a depth-sorted layer gives.
Room make_room(const std::vector<int>& slots, int sprites) {
  Room room;
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 214013u + 2531011u;
    return int((seed >> 16) % uint32_t(n));
  };
  const int layers = 6;
  room.layers.resize(layers);
  for (int l = 0; l < layers; ++l) {
    const int count = sprites / layers;
    for (int i = 0; i < count; ++i) {
      Sprite s;
      const bool tile = i < count / 2;
      s.size = tile ? 32 : 32 + next(33);
      s.x = tile ? (i * 32) % kGameW : next(kGameW);
      s.y = tile ? ((i * 32) / kGameW) * 32 % kGameH : next(kGameH);
      s.slot = tile ? slots[l % slots.size()] : slots[(i / 4 + l) % slots.size()];
      s.color = Color{255, 255, 255, uint8_t(tile ? 255 : 200)};
      room.layers[l].push_back(s);
    }
  }
  return room;
}

class Headless {
 public:
  Headless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    window_ = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = SDL_GL_CreateContext(window_);
    SDL_GL_MakeCurrent(window_, context_);
    set_shader_source([](int, std::vector<uint8_t>& vs, std::vector<uint8_t>& ps) {
      vs = passthrough_vertex_shader();
      ps = modulate_pixel_shader();
      return true;
    });
    renderer_ = std::make_unique<GlRenderer>();
    set_active_renderer(renderer_.get());
    renderer_->set_backbuffer_size(1920, 1080);
    renderer_->set_render_target(nullptr);
    game_.create(kGameW, kGameH);
    layer_.create(kGameW, kGameH);
    init_renderer();
    for (int i = 0; i < 8; ++i) {
      std::vector<uint8_t> pixels(64 * 64 * 4);
      for (size_t p = 0; p < pixels.size(); p += 4) {
        pixels[p] = uint8_t(i * 30), pixels[p + 1] = uint8_t(p), pixels[p + 2] = 200;
        pixels[p + 3] = (p / 4) % 7 ? 255 : 0;
      }
      const int slot = create_texture(pixels.data(), 64, 64);
      renderer_->set_texture_filter(slot, TextureFilter::Point);
      slots_.push_back(slot);
    }
  }
  ~Headless() {
    game_.release();
    layer_.release();
    set_active_renderer(nullptr);
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // One pass as the game draws it. `per_quad` flushes after every quad: one draw call each.
  void frame(const Room& room, bool per_quad) {
    GlRenderer& r = *renderer_;
    game_.push();
    set_viewport(0, 0, kGameW, kGameH);
    clear_target(Color{40, 40, 60, 255});
    for (size_t l = 0; l < room.layers.size(); ++l) {
      const bool offscreen = l == 3;  // a translucent layer goes through its own target
      if (offscreen) {
        layer_.push();
        clear_target(Color{255, 255, 255, 0});
      }
      set_draw_offset(-int(l) * 3, 0);
      for (const Sprite& s : room.layers[l]) {
        draw_color_rect(s.x, s.y, s.x + s.size, s.y + s.size, s.color, s.slot);
        if (per_quad) r.flush();
      }
      set_draw_offset(0, 0);
      if (offscreen) {
        layer_.pop();
        draw_texture_rect(0, 0, kGameW, kGameH, Color{255, 255, 255, 128}, layer_.texture_slot(),
                          0, 0, 1, 1);
      }
    }
    game_.pop();
    set_viewport(0, 0, 1920, 1080);
    r.set_alpha_blending(false);
    draw_color_rect(0, 0, 1920, 1080, kWhite, game_.texture_slot());
    r.set_alpha_blending(true);
    // Wait for the pixels, as the swap would.
    r.read_pixels(0, 0, 1, 1);
  }

  GlRenderer& renderer() { return *renderer_; }
  const std::vector<int>& slots() const { return slots_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  RenderTarget game_;
  RenderTarget layer_;
  std::vector<int> slots_;
};

Headless& headless() {
  static Headless h;
  return h;
}

void run(benchmark::State& state, bool per_quad) {
  Headless& h = headless();
  const Room room = make_room(h.slots(), int(state.range(0)));
  h.frame(room, per_quad);  // warm
  const int64_t calls_before = h.renderer().draw_calls();
  for (auto _ : state) h.frame(room, per_quad);
  state.counters["draws_per_frame"] =
      double(h.renderer().draw_calls() - calls_before) / double(state.iterations());
}

// Sparks and debris: thousands of small quads of one image, where the cost per draw call shows.
void particles(benchmark::State& state, bool per_quad) {
  Headless& h = headless();
  Room room;
  room.layers.resize(1);
  for (int i = 0; i < state.range(0); ++i) {
    room.layers[0].push_back(Sprite{(i * 37) % kGameW, (i * 53) % kGameH, 8, h.slots()[0],
                                    Color{255, 200, 100, 220}});
  }
  h.frame(room, per_quad);
  const int64_t calls_before = h.renderer().draw_calls();
  for (auto _ : state) h.frame(room, per_quad);
  state.counters["draws_per_frame"] =
      double(h.renderer().draw_calls() - calls_before) / double(state.iterations());
}

void BM_ParticlesBatched(benchmark::State& state) { particles(state, false); }
void BM_ParticlesOneDrawPerQuad(benchmark::State& state) { particles(state, true); }
void BM_BusyRoomBatched(benchmark::State& state) { run(state, false); }
void BM_BusyRoomOneDrawPerQuad(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_BusyRoomBatched)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyRoomOneDrawPerQuad)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParticlesBatched)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParticlesOneDrawPerQuad)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench_smoke::main(argc, argv); }
