// Pixel read-back tests of the OpenGL renderer: numbers, not pictures. They run headless
// (SDL_VIDEODRIVER=offscreen gives a real GL context on Mesa llvmpipe).

#include "runtime/platform/display.h"
#include "runtime/platform/effects_test_support.h"
#include "runtime/platform/gl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "runtime/platform/effects.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/shader.h"
#include "tools/content/shader_writer.h"

namespace gl_renderer_test {

struct Rgba {
  int r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// A hidden window with a compatibility context, a GL renderer made active and initialised, and
// a 64x48 target pushed: what the game does at start, small.
class GlRendererTest : public ::testing::Test {
 protected:
  static constexpr int kW = 64;
  static constexpr int kH = 48;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, 320, 200, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = create_display_context(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    SDL_GL_MakeCurrent(window_, context_);

    set_shader_source([this](int index, std::vector<uint8_t>& vs, std::vector<uint8_t>& ps) {
      auto it = shaders_.find(index);
      if (it == shaders_.end()) return false;
      vs = passthrough_vertex_shader();
      ps = it->second;
      return true;
    });
    shaders_[kDefaultShaderPackIndex] = modulate_pixel_shader();

    gl_ = std::make_unique<GlRenderer>();
    scope_ = std::make_unique<ScopedRenderer>(*gl_);
    gl_->set_backbuffer_size(320, 200);
    gl_->set_render_target(nullptr);
    init_renderer();
    target_.create(kW, kH);
    target_.push();
    set_viewport(0, 0, kW, kH);
    clear_target(Color{0, 0, 0, 0});
  }

  void TearDown() override {
    if (gl_) {
      target_.release();
      unload_all_shaders();
      scope_.reset();
      gl_.reset();
    }
    set_shader_source(nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Rgba pixel(int x, int y) {
    std::vector<uint8_t> p = gl_->read_pixels(x, y, 1, 1);
    return Rgba{p[0], p[1], p[2], p[3]};
  }

  int image(std::initializer_list<Rgba> pixels, int w, int h) {
    std::vector<uint8_t> bytes;
    for (const Rgba& c : pixels) {
      bytes.insert(bytes.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
    }
    const int slot = create_texture(bytes.data(), w, h);
    gl_->set_texture_filter(slot, TextureFilter::Point);
    return slot;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::map<int, std::vector<uint8_t>> shaders_;
  std::unique_ptr<GlRenderer> gl_;
  std::unique_ptr<ScopedRenderer> scope_;
  RenderTarget target_;
};

TEST_F(GlRendererTest, OnePixelRectangleCoversExactlyOnePixel) {
  draw_color_rect(5, 7, 6, 8, Color{255, 0, 0, 255}, gl_->white_texture_slot());
  const std::vector<uint8_t> all = gl_->read_pixels(0, 0, kW, kH);
  int covered = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (all[(y * kW + x) * 4] != 0) {
        ++covered;
        EXPECT_EQ(x, 5);
        EXPECT_EQ(y, 7);
      }
    }
  }
  EXPECT_EQ(covered, 1);
}

TEST_F(GlRendererTest, ImageRowsStayTheRightWayUpInTargetsAndCaptures) {
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
      white{255, 255, 255, 255};
  const int slot = image({red, green, blue, white}, 2, 2);
  draw_color_rect(10, 20, 12, 22, kWhite, slot);
  EXPECT_EQ(pixel(10, 20), red);
  EXPECT_EQ(pixel(11, 20), green);
  EXPECT_EQ(pixel(10, 21), blue);
  EXPECT_EQ(pixel(11, 21), white);

  // A capture of that spot, drawn elsewhere at twice the size, keeps top at top.
  const int capture = capture_screen_rect(10, 20, 12, 22);
  ASSERT_EQ(capture, gl_->capture_texture_slot());
  gl_->set_texture_filter(capture, TextureFilter::Point);
  draw_color_rect(30, 30, 34, 34, kWhite, capture);
  EXPECT_EQ(pixel(30, 30), red);
  EXPECT_EQ(pixel(33, 30), green);
  EXPECT_EQ(pixel(30, 33), blue);
  EXPECT_EQ(pixel(33, 33), white);

  // And a whole target drawn into another target.
  RenderTarget second;
  second.create(kW, kH);
  second.push();
  set_viewport(0, 0, kW, kH);
  clear_target(Color{0, 0, 0, 0});
  draw_color_rect(0, 0, kW, kH, kWhite, target_.texture_slot());
  EXPECT_EQ(pixel(10, 20), red);
  EXPECT_EQ(pixel(10, 21), blue);
  second.pop();
  second.release();
}


int blend_channel(double value) { return int(std::min(std::max(value, 0.0), 255.0) + 0.5); }

TEST_F(GlRendererTest, BlendModesGiveTheDeviceResults) {
  // Source (200, 100, 50) at alpha 128 over destination (100, 150, 200) at alpha 100.
  const Color src{200, 100, 50, 128};
  const double s[4] = {200, 100, 50, 128}, d[4] = {100, 150, 200, 100};
  const double sa = 128.0 / 255.0;
  struct Case {
    int effect;
    double r, g, b, a;  // expected
  };
  auto mix = [&](int i, double fs, double fd) { return s[i] * fs + d[i] * fd; };
  const Case cases[] = {
      // The fixed states add alpha; the default restored after an effect fades it.
      {0, mix(0, sa, 1 - sa), mix(1, sa, 1 - sa), mix(2, sa, 1 - sa), s[3] + d[3]},
      {32, mix(0, sa, 1), mix(1, sa, 1), mix(2, sa, 1), d[3]},  // additive
      {0, mix(0, sa, 1 - sa), mix(1, sa, 1 - sa), mix(2, sa, 1 - sa), s[3] + d[3] * (1 - sa)},
      {89, d[0] * s[0] / 255, d[1] * s[1] / 255, d[2] * s[2] / 255, d[3]},  // multiply
      {93, mix(0, 1, 1 - sa), mix(1, 1, 1 - sa), mix(2, 1, 1 - sa), s[3] + d[3] * (1 - sa)},
      {87, d[0] - s[0] * sa, d[1] - s[1] * sa, d[2] - s[2] * sa, d[3]},  // subtract
      {88, d[0] - s[0], d[1] - s[1], d[2] - s[2], d[3]},                 // subtract plain
      {20, d[0] * (1 - s[0] / 255), d[1] * (1 - s[1] / 255), d[2] * (1 - s[2] / 255), d[3]},
  };
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    gl_->set_current_effect(c.effect);
    apply_effect(c.effect, nullptr, 0, 0);
    // The destination first, drawn without blending, then the source with the effect's.
    const BlendState effect_blend = gl_->blend_state();
    gl_->set_alpha_blending(false);
    draw_texture_rect(x, 0, x + 1, 1, Color{100, 150, 200, 100}, gl_->white_texture_slot(), 0, 0,
                      1, 1);
    gl_->set_blend_state(effect_blend);
    draw_texture_rect(x, 0, x + 1, 1, src, gl_->white_texture_slot(), 0, 0, 1, 1);
    gl_->set_current_effect(0);
    const Rgba got = pixel(x, 0);
    EXPECT_NEAR(got.r, blend_channel(c.r), 1);
    EXPECT_NEAR(got.g, blend_channel(c.g), 1);
    EXPECT_NEAR(got.b, blend_channel(c.b), 1);
    EXPECT_NEAR(got.a, blend_channel(c.a), 1);
    ++x;
  }
}

TEST_F(GlRendererTest, ColourAndIntegerParametersReachTheShader) {
  // Effect 3 draws with shader 13 and uploads "color"; the shader shows it.
  std::string error;
  shaders_[13] = assemble_shader(
      "ps_2_0\n"
      "mov oC0, c1\n",
      {{"texture", ShaderInput::Kind::Sampler2D, 0},
       {"texture_size", ShaderInput::Kind::Float4, 0},
       {"color", ShaderInput::Kind::Float4, 1}},
      &error);
  ASSERT_FALSE(shaders_[13].empty()) << error;
  // Effect 90 draws with shader 25 and uploads "effect" as an integer; the shader shows
  // 0.5 + value / 10 in red.
  shaders_[25] = assemble_shader(
      "ps_2_0\n"
      "def c10, 0.1, 0.1, 0.1, 0\n"
      "def c11, 0.5, 0.5, 0.5, 1\n"
      "mad r0, c2, c10, c11\n"
      "mov oC0, r0\n",
      {{"texture", ShaderInput::Kind::Sampler2D, 0}, {"effect", ShaderInput::Kind::Float4, 2}},
      &error);
  ASSERT_FALSE(shaders_[25].empty()) << error;

  TestSubject red;
  red.values[85] = double(int32_t(0xFF0000FFu));  // bytes FF 00 00 FF: opaque red
  TestSubject blueish;
  blueish.values[85] = double(int32_t(0x80FF4020u));
  TestSubject up, down, absent;
  up.values[96] = 2.9;
  down.values[96] = -2.9;
  struct Case {
    int effect;
    const TestSubject* object;
    Rgba expected;
  };
  const Case cases[] = {
      {3, &red, {255, 0, 0, 255}},
      // Alpha 0x80 blends over the cleared (transparent black) target; alpha adds.
      {3, &blueish, {16, 32, 128, 128}},
      {90, &up, {178, 128, 128, 255}},   // 2.9 uploads 2
      {90, &down, {76, 128, 128, 255}},  // -2.9 uploads -2
      {90, &absent, {128, 128, 128, 255}},
  };
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(x);
    gl_->set_current_effect(c.effect);
    apply_effect(c.effect, c.object, 4, 4);
    draw_color_rect(x, 0, x + 1, 1, kWhite, gl_->white_texture_slot());
    gl_->set_current_effect(0);
    const Rgba got = pixel(x, 0);
    EXPECT_NEAR(got.r, c.expected.r, 1);
    EXPECT_NEAR(got.g, c.expected.g, 1);
    EXPECT_NEAR(got.b, c.expected.b, 1);
    EXPECT_NEAR(got.a, c.expected.a, 1);
    ++x;
  }
}

TEST_F(GlRendererTest, ConstantsSurviveShaderSwitches) {
  std::string error;
  shaders_[25] = assemble_shader("ps_2_0\nmov oC0, c5\n", {}, &error);
  ASSERT_FALSE(shaders_[25].empty()) << error;
  const float green[4] = {0, 1, 0, 1};
  gl_->set_pixel_constant(5, green);
  draw_color_rect(0, 0, 1, 1, kWhite, gl_->white_texture_slot());  // default shader
  shader_by_pack_index(25)->bind(nullptr, 0, 0);
  gl_->set_current_effect(90);
  draw_color_rect(1, 0, 2, 1, kWhite, gl_->white_texture_slot());
  gl_->set_current_effect(0);
  EXPECT_EQ(pixel(1, 0), (Rgba{0, 255, 0, 255}));
}

TEST_F(GlRendererTest, FilterAndWrapBelongToEachSlot) {
  const Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255};
  const int point_wrap = image({black, white}, 2, 1);
  gl_->set_texture_address_mode(point_wrap, TextureAddress::Wrap);
  const int point_clamp = image({black, white}, 2, 1);
  const int linear = image({black, white}, 2, 1);
  gl_->set_texture_filter(linear, TextureFilter::Linear);
  // Three quads in a row, each with its own slot's sampling.
  draw_texture_rect(0, 0, 8, 1, kWhite, point_wrap, 0, 0, 2, 1);
  draw_texture_rect(0, 1, 8, 2, kWhite, point_clamp, 0, 0, 2, 1);
  draw_texture_rect(0, 2, 8, 3, kWhite, linear, 0, 0, 1, 1);
  const int wrap_row[8] = {0, 0, 255, 255, 0, 0, 255, 255};
  const int clamp_row[8] = {0, 0, 255, 255, 255, 255, 255, 255};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(pixel(x, 0).r, wrap_row[x]) << x;
    EXPECT_EQ(pixel(x, 1).r, clamp_row[x]) << x;
  }
  // Linear: the ends hold the texels, the middle blends them.
  EXPECT_EQ(pixel(0, 2).r, 0);
  EXPECT_EQ(pixel(7, 2).r, 255);
  EXPECT_GT(pixel(4, 2).r, 60);
  EXPECT_LT(pixel(4, 2).r, 200);
}

TEST_F(GlRendererTest, CaptureCopiesTheClampedRectangleWithItsCoordinates) {
  for (int x = 0; x < 8; ++x) {
    draw_color_rect(x, 0, x + 1, kH, Color{uint8_t(10 + x * 20), 0, 0, 255},
                    gl_->white_texture_slot());
  }
  // Half outside on the left: the texture is the whole rectangle, its left part transparent.
  const int slot = capture_screen_rect(-4, 2, 6, 6);
  EXPECT_EQ(gl_->capture_width(), 10);
  EXPECT_EQ(gl_->capture_height(), 4);
  gl_->set_texture_filter(slot, TextureFilter::Point);
  gl_->set_alpha_blending(false);
  draw_color_rect(20, 10, 30, 14, kWhite, slot);
  gl_->set_alpha_blending(true);
  EXPECT_EQ(pixel(20, 10), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(23, 13), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(24, 10), (Rgba{10, 0, 0, 255}));
  EXPECT_EQ(pixel(29, 13), (Rgba{110, 0, 0, 255}));

  // With coordinates: only what lies on the target is captured.
  float uv[4];
  capture_screen_rect_uv(-4, 2, 6, 6, uv);
  EXPECT_EQ(gl_->capture_width(), 6);
  EXPECT_EQ(gl_->capture_height(), 4);
  EXPECT_FLOAT_EQ(uv[0], -4.0f / 6.0f);
  EXPECT_FLOAT_EQ(uv[1], 0.0f);
  EXPECT_FLOAT_EQ(uv[2], 10.0f / 6.0f);
  EXPECT_FLOAT_EQ(uv[3], 1.0f);
}

TEST_F(GlRendererTest, OneDrawPerRunOfEqualQuadsWithTheSamePixels) {
  const int a = image({{255, 0, 0, 255}}, 1, 1);
  const int b = image({{0, 0, 255, 255}}, 1, 1);
  auto scene = [&](bool one_draw_per_quad) {
    clear_target(Color{0, 0, 0, 0});
    for (int i = 0; i < 40; ++i) {
      // Overlapping translucent quads: order within a draw must be kept.
      const int slot = i < 20 ? a : (i % 2 ? a : b);
      draw_color_rect(i % 10, i % 7, i % 10 + 12, i % 7 + 9, Color{255, 255, 255, 90}, slot);
      if (one_draw_per_quad) gl_->flush();
    }
    return gl_->read_pixels(0, 0, kW, kH);
  };
  const int64_t before = gl_->draw_calls();
  const std::vector<uint8_t> batched = scene(false);
  // 20 quads of one texture, then 20 alternating: 1 + 20 draws.
  EXPECT_EQ(gl_->draw_calls() - before, 21);
  EXPECT_EQ(batched, scene(true));
}

TEST_F(GlRendererTest, CaptureOutsideTheTargetGivesATransparentTexture) {
  float uv[4] = {9, 9, 9, 9};
  const int slot = capture_screen_rect_uv(100, 100, 110, 110, uv);
  EXPECT_EQ(slot, gl_->capture_texture_slot());
  EXPECT_EQ(uv[0], 0.0f);
  EXPECT_EQ(uv[1], 0.0f);
  EXPECT_EQ(uv[2], 1.0f);
  EXPECT_EQ(uv[3], 1.0f);
  EXPECT_EQ(gl_->capture_width(), 1);
  EXPECT_EQ(gl_->capture_height(), 1);
  draw_color_rect(0, 0, 4, 4, Color{255, 255, 255, 255}, gl_->white_texture_slot());
  gl_->set_alpha_blending(false);
  draw_color_rect(0, 0, 4, 4, kWhite, slot);
  EXPECT_EQ(pixel(2, 2), (Rgba{0, 0, 0, 0}));
}

TEST_F(GlRendererTest, BackgroundShaderSamplesWhatLiesBehindTheObject) {
  // Effect 84 binds shader 55, which reads the background; this one shows it unchanged.
  std::string error;
  shaders_[55] = assemble_shader(
      "ps_2_0\n"
      "dcl t1.xy\n"
      "dcl_2d s2\n"
      "texld r0, t1, s2\n"
      "mov oC0, r0\n",
      {{"texture", ShaderInput::Kind::Sampler2D, 0},
       {"background_texture", ShaderInput::Kind::Sampler2D, 2},
       {"backtex_offset", ShaderInput::Kind::Float4, 0}},
      &error);
  ASSERT_FALSE(shaders_[55].empty()) << error;
  for (int x = 0; x < 8; ++x) {
    draw_color_rect(x, 0, x + 1, 8, Color{uint8_t(20 * x), 100, 0, 255}, gl_->white_texture_slot());
  }
  TestSubject object;
  object.box = FrameBox{2, 0, 6, 8};
  gl_->set_current_effect(84);
  apply_effect(84, &object, 4, 8);
  gl_->set_alpha_blending(false);
  // Drawn elsewhere, the quad shows the captured background.
  draw_color_rect(20, 20, 24, 28, kWhite, gl_->white_texture_slot());
  gl_->set_current_effect(0);
  gl_->set_alpha_blending(true);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(20 + x, 23), (Rgba{20 * (x + 2), 100, 0, 255})) << x;
}

}  // namespace

namespace gl_renderer_test {

// The pixels a scene's quads made, as GL counts them, beside the target's pixels.
struct Drawn {
  std::vector<uint8_t> pixels;
  int64_t fragments = 0;
};

// A target large enough for a quad covered in part to be drawn through a scissor box.
class GlRendererCoverTest : public GlRendererTest {
 protected:
  static constexpr int kCW = 256;
  static constexpr int kCH = 160;

  void SetUp() override {
    GlRendererTest::SetUp();
    large_.create(kCW, kCH);
    large_.push();
    set_viewport(0, 0, kCW, kCH);
  }
  void TearDown() override {
    if (gl_) {
      large_.pop();
      large_.release();
    }
    GlRendererTest::TearDown();
  }

  // Draws the scene once as queued and once with every quad drawn at once (nothing queued
  // behind a later quad to be left out), each from a cleared target.
  std::pair<Drawn, Drawn> both_ways(const std::function<void(bool)>& scene) {
    auto draw = [&](bool one_at_a_time) {
      clear_target(Color{0, 0, 0, 0});
      gl_->count_draw_parts(true);
      gl_->begin_draw_part(DrawPart::Layer, 0);
      scene(one_at_a_time);
      Drawn d;
      for (const DrawPartCount& p : gl_->take_draw_part_counts()) d.fragments += p.fragments;
      gl_->count_draw_parts(false);
      d.pixels = gl_->read_pixels(0, 0, kCW, kCH);
      return d;
    };
    Drawn queued = draw(false);
    Drawn one_by_one = draw(true);
    return {queued, one_by_one};
  }

  RenderTarget large_;
};

// A quad under a later opaque one is left out, and one that a later opaque one covers in part
// is drawn only where it shows; whatever the later quad could let through (a translucent colour,
// a transparent texel, a blending that reads below, a shader that does more than texture times
// colour) leaves everything drawn. The pixels are the same either way.
TEST_F(GlRendererCoverTest, QuadsUnderALaterOpaqueQuadAreLeftOutWithTheSamePixels) {
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, see_through{0, 0, 255, 0};
  const int opaque = image({red, green, green, red}, 2, 2);
  const int holed = image({red, green, see_through, red}, 2, 2);
  const int other = image({green, green, green, red}, 2, 2);
  std::string error;
  shaders_[25] = assemble_shader("ps_2_0\nmov oC0, c5\n", {}, &error);
  ASSERT_FALSE(shaders_[25].empty()) << error;
  const float half_grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  gl_->set_pixel_constant(5, half_grey);
  BlendState additive;
  additive.dest = BlendFactor::One;
  struct Case {
    const char* what;
    int slot;
    uint8_t alpha;
    bool additive;
    bool own_shader;
    bool hides;
  };
  const Case cases[] = {
      {"opaque", opaque, 255, false, false, true},
      {"translucent colour", opaque, 254, false, false, false},
      {"a transparent texel", holed, 255, false, false, false},
      {"additive", opaque, 255, true, false, false},
      {"a shader of its own", opaque, 255, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto scene = [&](bool one_at_a_time) {
      auto done = [&] {
        if (one_at_a_time) gl_->flush();
      };
      // Under it: quads wholly under it, one it covers but for the bottom rows, one crossing its
      // edge, of other textures and translucent.
      draw_color_rect(10, 10, 200, 100, Color{255, 255, 255, 120}, other), done();
      draw_color_rect(0, 0, kCW, kCH, Color{255, 255, 255, 200}, other), done();
      draw_color_rect(12, 12, 160, 90, Color{200, 255, 255, 255}, opaque), done();
      draw_color_rect(120, 80, 250, 150, Color{255, 255, 255, 90}, gl_->white_texture_slot()), done();
      // The quad that may cover: the whole width, rows 0 to 120.
      if (c.additive) gl_->set_blend_state(additive);
      if (c.own_shader) {
        shader_by_pack_index(25)->bind(nullptr, 0, 0);
        gl_->set_current_effect(90);
      }
      draw_color_rect(0, 0, kCW, 120, Color{255, 255, 255, c.alpha}, c.slot), done();
      gl_->set_current_effect(0);
      gl_->set_blend_state(BlendState{});
      // Over it: a translucent quad, which hides nothing.
      draw_color_rect(20, 20, 30, 30, Color{255, 255, 255, 100}, other), done();
    };
    const auto [queued, one_by_one] = both_ways(scene);
    EXPECT_EQ(queued.pixels, one_by_one.pixels);
    if (c.hides) {
      // The whole quad's rows below the cover, the quad crossing its edge (whole: what it
      // would save is less than a draw of its own costs), the cover and the quad over it.
      EXPECT_EQ(queued.fragments, kCW * 40 + 130 * 70 + kCW * 120 + 100);
    } else {
      EXPECT_EQ(queued.fragments, one_by_one.fragments);
    }
  }
}

// An image opaque only in its bottom rows (a backdrop's ground) hides what lies under the pixels
// that sample those rows, point or linear filtered, and nothing above them.
TEST_F(GlRendererCoverTest, AnImagesOpaqueRowsHideWhatLiesUnderThem) {
  const Rgba clear{0, 0, 0, 0}, dim{0, 90, 0, 100}, ground{120, 60, 0, 255};
  // 1 x 8: three transparent or translucent rows, then five opaque ones.
  const int backdrop = image({clear, dim, clear, ground, ground, ground, ground, ground}, 1, 8);
  const int under = image({{0, 0, 255, 255}}, 1, 1);
  for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Linear}) {
    SCOPED_TRACE(int(filter));
    gl_->set_texture_filter(backdrop, filter);
    auto scene = [&](bool one_at_a_time) {
      // The whole target under the backdrop, drawn 20 times taller than its image: its opaque
      // rows cover rows 60 to 160, less a texel's 20 rows at the top (the bottom row, clamped,
      // is sampled below it too).
      draw_color_rect(0, 0, kCW, kCH, Color{255, 255, 255, 255}, under);
      if (one_at_a_time) gl_->flush();
      draw_color_rect(0, 0, kCW, kCH, kWhite, backdrop);
      if (one_at_a_time) gl_->flush();
    };
    const auto [queued, one_by_one] = both_ways(scene);
    EXPECT_EQ(queued.pixels, one_by_one.pixels);
    EXPECT_EQ(queued.fragments, kCW * 80 + kCW * kCH) << "the quad under it drawn above row 80 only";
  }
}

// A capture reads what lies on the target when it is taken, so what a later opaque quad covers
// is drawn first; another target's quads are not hidden by this one's.
TEST_F(GlRendererTest, ACaptureAndAnotherTargetSeeWhatALaterCoverHides) {
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  const int red_image = image({red}, 1, 1);
  const int blue_image = image({blue}, 1, 1);
  RenderTarget other;
  other.create(kW, kH);
  draw_color_rect(0, 0, kW, kH, kWhite, red_image);
  other.push();
  clear_target(Color{0, 0, 0, 0});
  draw_color_rect(0, 0, 8, 8, kWhite, red_image);
  other.pop();
  const int captured = capture_screen_rect(0, 0, 8, 8);
  draw_color_rect(0, 0, kW, kH, kWhite, blue_image);
  gl_->set_texture_filter(captured, TextureFilter::Point);
  draw_color_rect(10, 10, 18, 18, kWhite, captured);
  EXPECT_EQ(pixel(12, 12), red);
  EXPECT_EQ(pixel(30, 30), blue);
  other.push();
  EXPECT_EQ(pixel(4, 4), red);
  other.pop();
  other.release();
}

// The unscaled present copies the game image: the back buffer gets what drawing the image there
// unblended gives.
TEST_F(GlRendererTest, ATargetCopiedGivesThePixelsOfItsUnblendedDrawing) {
  for (int i = 0; i < 12; ++i) {
    draw_color_rect(i * 5, i * 3, i * 5 + 9, i * 3 + 14, Color{uint8_t(i * 20), 80, 200, uint8_t(60 + i * 15)},
                    gl_->white_texture_slot());
  }
  target_.pop();
  auto back_buffer = [&](bool copied) {
    set_viewport(0, 0, 320, 200);
    clear_target(Color{0, 0, 0, 255});
    gl_->set_alpha_blending(false);
    if (copied) {
      EXPECT_TRUE(gl_->copy_target_to(target_, 30, 50));
    } else {
      draw_color_rect(30, 50, 30 + kW, 50 + kH, kWhite, target_.texture_slot());
    }
    gl_->set_alpha_blending(true);
    return gl_->read_pixels(0, 0, 320, 200);
  };
  const std::vector<uint8_t> drawn = back_buffer(false);
  EXPECT_EQ(back_buffer(true), drawn);
  const size_t inside = (size_t(60) * 320 + 40) * 4;  // (40, 60) of the back buffer
  EXPECT_NE(drawn[inside] + drawn[inside + 1] + drawn[inside + 2], 0) << "the image reached the back buffer";
  target_.push();
}

}  // namespace gl_renderer_test
