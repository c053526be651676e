#include "runtime/platform/display.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "runtime/platform/gl_renderer.h"
#include "runtime/platform/log.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/window.h"
#include "runtime/scene/numbers.h"

namespace {

struct DeviceState {
  std::unique_ptr<GlRenderer> renderer;
  RenderTarget game_target;
  AppliedDisplay applied;
};

// Never destroyed: at exit the GL context may already be gone, so the renderer is given back by
// platform_exit (shutdown_display_renderer) and never by a static destructor.
DeviceState& device() {
  static DeviceState& state = *new DeviceState;
  return state;
}

struct ContextAttempt {
  int profile_mask;  // 0: let the driver choose
  int major;         // 0: any version
  int minor;
};

// The compatibility profile runs the fixed-function-era state the game's drawing relies on and
// the GLSL MojoShader emits; some drivers only hand out a context when no profile is asked for,
// and old ones only 2.1.
constexpr ContextAttempt kContextAttempts[] = {
    {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 0, 0},
    {0, 0, 0},
    {0, 2, 1},
};

int swap_interval_of(const DisplayState& d) { return d.swap_interval; }

// Keeps every library loaded so far (the GL driver among them) loaded until the process ends.
// SDL unloads the driver when it quits; memory the driver still holds then looks leaked to the
// leak checker of our test builds, with no library to name. Nothing here is ever reloaded, so
// keeping them costs nothing.
void pin_loaded_libraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0] == '/') {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

}  // namespace

SDL_GLContext create_display_context(SDL_Window* window) {
  for (const ContextAttempt& a : kContextAttempts) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (a.profile_mask) SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile_mask);
    if (a.major) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    }
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
      pin_loaded_libraries();
      return context;
    }
  }
  log_write_cstring("Could not create D3D context");
  log_write_char('\n');
  std::exit(1);
}

void init_display_renderer() {
  DeviceState& dev = device();
  DisplayState& d = display_state();
  dev.renderer = std::make_unique<GlRenderer>();
  set_active_renderer(dev.renderer.get());
  dev.renderer->set_backbuffer_size(d.backbuffer_width, d.backbuffer_height);
  dev.renderer->set_render_target(nullptr);
  // The game target takes slot 1 before the renderer's own textures: white 0, capture 2.
  dev.game_target.create(kGameWidth, kGameHeight);
  dev.applied = AppliedDisplay{d.fullscreen, d.backbuffer_width, d.backbuffer_height,
                               swap_interval_of(d)};
}

GlRenderer* display_renderer() { return device().renderer.get(); }

void shutdown_display_renderer() {
  DeviceState& dev = device();
  if (!dev.renderer) return;
  dev.game_target.release();
  if (has_renderer() && &renderer() == dev.renderer.get()) set_active_renderer(nullptr);
  dev.renderer.reset();
  dev.applied = AppliedDisplay{};
}

RenderTarget& game_target() { return device().game_target; }

const AppliedDisplay& applied_display() { return device().applied; }

void reset_d3d_device(bool force) {
  DisplayState& d = display_state();
  DeviceState& dev = device();
  if (!d.window) return;
  SDL_SetWindowFullscreen(d.window, d.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);

  int w = 0;
  int h = 0;
  SDL_DisplayMode mode{};
  const int display_index = SDL_GetWindowDisplayIndex(d.window);
  if (d.fullscreen && display_index >= 0 && SDL_GetCurrentDisplayMode(display_index, &mode) == 0) {
    w = mode.w;
    h = mode.h;
  } else {
    SDL_GetWindowSize(d.window, &w, &h);
  }
  log_write_cstring("Backbuffer size: ");
  log_write_bool(d.fullscreen);
  log_write_char(' ');
  log_write_int(w);
  log_write_char(' ');
  log_write_int(h);
  log_write_char('\n');

  const int interval = swap_interval_of(d);
  if (!force && dev.applied.fullscreen == d.fullscreen && dev.applied.width == w &&
      dev.applied.height == h && dev.applied.interval == interval) {
    return;
  }
  log_write_cstring("Reset D3D device: ");
  log_write_int(w);
  log_write_char(' ');
  log_write_int(h);
  log_write_char(' ');
  log_write_bool(d.fullscreen);
  log_write_char(' ');
  log_write_int(interval == kSwapIntervalVsync ? 1 : 0);
  log_write_char('\n');

  d.backbuffer_width = w;
  d.backbuffer_height = h;
  // Full screen is always the desktop kind: GL has no exclusive mode to switch to, and the
  // desktop window already covers the display at its own refresh rate.
  if (dev.renderer) dev.renderer->release_device_resources();
  const bool was_fullscreen = dev.applied.fullscreen;
  dev.applied = AppliedDisplay{d.fullscreen, w, h, interval};
  // Drivers without swap control (the headless one) refuse; the frame limiter paces then.
  SDL_GL_SetSwapInterval(interval);
  if (dev.renderer) {
    dev.renderer->set_backbuffer_size(w, h);
    dev.renderer->set_render_target(nullptr);
    dev.renderer->restore_device_resources();
  }
  if (!d.fullscreen && was_fullscreen) {
    const int centred = int(SDL_WINDOWPOS_CENTERED_DISPLAY(display_index < 0 ? 0 : display_index));
    SDL_SetWindowPosition(d.window, centred, centred);
  }
}

void platform_begin_draw() {
  DisplayState& d = display_state();
  if (d.window && !d.fullscreen) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(d.window, &w, &h);
    if (w != d.backbuffer_width || h != d.backbuffer_height) d.reset_pending = true;
  }
  if (d.reset_pending) {
    reset_d3d_device(false);
    d.reset_pending = false;
  }
  if (GlRenderer* r = display_renderer()) {
    r->set_render_target(nullptr);
    device().game_target.push();
  }
}

PresentationRect presentation_rect_for(int backbuffer_width, int backbuffer_height) {
  int w = kGameWidth;
  int h = kGameHeight;
  if (backbuffer_width != kGameWidth || backbuffer_height != kGameHeight) {
    const float s = std::min(float(backbuffer_height) / float(kGameHeight),
                             float(backbuffer_width) / float(kGameWidth));
    w = trunc_i32(s * float(kGameWidth));
    h = trunc_i32(s * float(kGameHeight));
  }
  return PresentationRect{(backbuffer_width - w) / 2, (backbuffer_height - h) / 2, w, h};
}

void platform_swap_buffers() {
  DisplayState& d = display_state();
  if (!display_renderer()) return;
  present_to_backbuffer();
  // Swapping cannot fail in SDL 2 the way the device's present could, so there is no failed-
  // present reset to run here.
  if (d.window) SDL_GL_SwapWindow(d.window);
}

void present_to_backbuffer() {
  DisplayState& d = display_state();
  GlRenderer* r = display_renderer();
  if (!r) return;
  const int W = d.backbuffer_width;
  const int H = d.backbuffer_height;
  // The mouse mapping works in window units, which is what the back-buffer size counts.
  d.presentation_rect = presentation_rect_for(W, H);
  // On high-density displays the drawable has more pixels than the window has units; the image
  // is placed by the same rule in the drawable's own pixels.
  int dw = W;
  int dh = H;
  if (d.window) SDL_GL_GetDrawableSize(d.window, &dw, &dh);
  if (dw <= 0 || dh <= 0) dw = W, dh = H;
  const PresentationRect rect = (dw == W && dh == H) ? d.presentation_rect
                                                     : presentation_rect_for(dw, dh);
  r->set_backbuffer_size(dw, dh);

  device().game_target.pop();
  r->begin_draw_part(DrawPart::Present, 0);
  r->set_viewport(0, 0, dw, dh);
  r->set_draw_offset(0, 0);
  if (rect.width != dw || rect.height != dh) r->clear(kOpaqueBlack);
  RenderTarget& image = device().game_target;
  r->set_alpha_blending(false);
  if (rect.width == image.width() && rect.height == image.height()) {
    // Unscaled, the image is copied rather than drawn: the same pixels, and under the software
    // rasteriser a copy costs a fraction of the 921,600 pixels' drawing. The texture is bound
    // as the drawing would bind it, so the next pass starts from the same sampler state.
    r->bind_texture(image.texture_slot());
    if (!r->copy_target_to(image, rect.x, rect.y)) {
      r->draw_color_rect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, kWhite, image.texture_slot());
    }
  } else {
    r->draw_color_rect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, kWhite, image.texture_slot());
  }
  r->set_alpha_blending(true);
  r->flush();
}

void platform_set_display_scale(int n) {
  DisplayState& d = display_state();
  // Zero and negative factors would ask for an empty or negative window.
  if (n <= 0 || !d.window) return;
  const int new_w = n * 640;
  const int new_h = n * 360;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(d.window, &w, &h);
  if (w == new_w && h == new_h) return;
  log_write_cstring("Set display scale: ");
  log_write_int(w);
  log_write_char(',');
  log_write_int(h);
  log_write_cstring(" -> ");
  log_write_int(new_w);
  log_write_char(',');
  log_write_int(new_h);
  log_write_char('\n');
  SDL_SetWindowSize(d.window, new_w, new_h);
  const int display_index = SDL_GetWindowDisplayIndex(d.window);
  const int centred = int(SDL_WINDOWPOS_CENTERED_DISPLAY(display_index < 0 ? 0 : display_index));
  SDL_SetWindowPosition(d.window, centred, centred);
}
