// The display: the present rectangle, the letterboxed present read back from the back buffer,
// and the reset bookkeeping with its log lines.

#include "runtime/platform/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/platform/gl_renderer.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/window.h"
#include "tools/content/shader_writer.h"

namespace display_test {

// The scale is the smaller of w / 1280 and h / 720, and what is left over is split evenly. For
// 2560x1080 the ratios are 2 and 1.5, so the image is 1920x1080 with x = (2560 - 1920) / 2 = 320.
// 1000x1000 covers rounding: 720 * 0.78125 = 562.5 is cut to 562, and y is (1000 - 562) / 2 = 219.
TEST(PresentationRect, LargestCentredSixteenByNine) {
  struct Case {
    int w, h;
    PresentationRect expected;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},
      {2560, 1080, {320, 0, 1920, 1080}},
      {1280, 1024, {0, 152, 1280, 720}},
      {1920, 1200, {0, 60, 1920, 1080}},
      {1000, 1000, {0, 219, 1000, 562}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const PresentationRect r = presentation_rect_for(c.w, c.h);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

// The game's window and renderer, headless.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Every index gets the same simple pair, so the tests need no shader pack.
    set_shader_source([](int, std::vector<uint8_t>& vs, std::vector<uint8_t>& ps) {
      vs = passthrough_vertex_shader();
      ps = modulate_pixel_shader();
      return true;
    });
    // The order matters: the renderer needs the context made here, and init_renderer needs the
    // renderer.
    platform_create_display(false);
    init_display_renderer();
    init_renderer();
  }
  void TearDown() override {
    // The renderer goes while its context is still current; the context and the window follow, and
    // the state is cleared so that the next test starts from defaults.
    shutdown_display_renderer();
    unload_all_shaders();
    set_shader_source(nullptr);
    DisplayState& d = display_state();
    if (d.gl_context) SDL_GL_DeleteContext(d.gl_context);
    if (d.window) SDL_DestroyWindow(d.window);
    d = DisplayState{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // One pass whose log is returned.
  std::string pass_log() {
    testing::internal::CaptureStdout();
    platform_begin_draw();
    platform_swap_buffers();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(DisplayTest, GameImageIsPresentedLetterboxed) {
  SDL_SetWindowSize(display_state().window, 200, 200);
  // This pass applies the new window size, so the next one draws with the 200x200 rectangle
  // already in place.
  pass_log();
  platform_begin_draw();
  set_viewport(0, 0, kGameWidth, kGameHeight);
  clear_target(Color{255, 0, 0, 255});
  present_to_backbuffer();
  // 200x200: the image is 200x112 at y 44.
  const PresentationRect& r = display_state().presentation_rect;
  EXPECT_EQ(r.y, 44);
  EXPECT_EQ(r.height, 112);
  // One pixel wide and 200 high, four bytes a pixel. The bars are 44 rows at both ends (44 + 112 =
  // 156, 200 - 156 = 44), so the check holds whichever end the rows start from.
  const std::vector<uint8_t> column = display_renderer()->read_pixels(100, 0, 1, 200);
  for (int y = 0; y < 200; ++y) {
    const bool inside = y >= 44 && y < 156;
    EXPECT_EQ(column[y * 4], inside ? 255 : 0) << y;
    EXPECT_EQ(column[y * 4 + 3], 255) << y;
  }
  SDL_GL_SwapWindow(display_state().window);
}

TEST_F(DisplayTest, ResetsLogWhatTheyApply) {
  EXPECT_EQ(pass_log(), "");
  SDL_SetWindowSize(display_state().window, 640, 360);
  // The last number is the swap interval: 1 here, 0 once vertical sync is turned off below.
  EXPECT_EQ(pass_log(), "Backbuffer size: 0 640 360\nReset D3D device: 640 360 0 1\n");
  int w = 0, h = 0;
  platform_get_size(w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  // The game target keeps its size when the window shrinks; only the present scales.
  EXPECT_EQ(game_target().width(), kGameWidth);

  // Vertical sync already on: nothing. Off: one reset with interval 0.
  platform_set_vsync(true);
  EXPECT_EQ(pass_log(), "");
  platform_set_vsync(false);
  EXPECT_EQ(pass_log(), "Backbuffer size: 0 640 360\nReset D3D device: 640 360 0 0\n");

  // Full screen on and off again before a pass: the pass looks, and finds nothing to reset.
  testing::internal::CaptureStdout();
  platform_set_fullscreen(true);
  platform_set_fullscreen(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "set fullscreen: 1\nset fullscreen: 0\n");
  EXPECT_TRUE(display_state().reset_pending);
  // Only the size line appears, without a reset line, and the pending flag is still cleared.
  EXPECT_EQ(pass_log(), "Backbuffer size: 0 640 360\n");
  EXPECT_FALSE(display_state().reset_pending);
}

TEST_F(DisplayTest, DisplayScaleResizesByMultiplesOfHalfSize) {
  testing::internal::CaptureStdout();
  platform_set_display_scale(0);
  platform_set_display_scale(-3);
  platform_set_display_scale(2);  // already 1280x720
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  platform_set_display_scale(1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Set display scale: 1280,720 -> 640,360\n");
  int w = 0, h = 0;
  // The window is resized at once, with no drawing pass in between.
  SDL_GetWindowSize(display_state().window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
}

}  // namespace
