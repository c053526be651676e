#include "runtime/platform/window.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "runtime/platform/display.h"
#include "runtime/platform/log.h"

namespace {

constexpr const char* kWindowTitle = "Quorvane";

// Textures of any size exist from GL 2.0 on, and before that through the ARB extension. The
// images of the pack have arbitrary sizes, so a context without either cannot run the game.
bool context_has_npot_textures() {
  return epoxy_gl_version() >= 20 || epoxy_has_gl_extension("GL_ARB_texture_non_power_of_two");
}

}  // namespace

DisplayState& display_state() {
  static DisplayState state;
  return state;
}

void platform_create_display(bool fullscreen) {
  DisplayState& d = display_state();
  d.fullscreen = fullscreen;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  d.window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kGameWidth, kGameHeight, flags);
  if (!d.window) {
    log_write_cstring("Could not open window: ");
    log_write_cstring(SDL_GetError());
    log_write_char('\n');
    std::exit(1);
  }
  d.window_id = SDL_GetWindowID(d.window);
  d.creation_display = SDL_GetWindowDisplayIndex(d.window);

  // The compatibility profile first, then fallbacks; none: "Could not create D3D context", exit 1.
  d.gl_context = create_display_context(d.window);
  SDL_GL_MakeCurrent(d.window, d.gl_context);

  d.backbuffer_width = kGameWidth;
  d.backbuffer_height = kGameHeight;
  d.swap_interval = kSwapIntervalVsync;
  d.vsync_state = 1;
  // Drivers without swap control (the headless one) refuse; frames are then paced by the
  // limiter alone, which is what it is there for.
  SDL_GL_SetSwapInterval(d.swap_interval);

  if (!context_has_npot_textures()) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "D3D error", "NPOT textures not supported",
                             nullptr);
    std::exit(1);
  }

  // The cursor may have been hidden before the window existed.
  if (d.cursor_hidden) SDL_ShowCursor(0);
}

void platform_set_fullscreen(bool on) {
  DisplayState& d = display_state();
  log_write_cstring("set fullscreen: ");
  log_write_bool(on);
  log_write_char('\n');
  if (on != d.fullscreen) {
    d.fullscreen = on;
    d.reset_pending = true;
  }
}

void platform_set_vsync(bool on) {
  DisplayState& d = display_state();
  if (!d.window) return;
  const int wanted = on ? 1 : 0;
  if (wanted == d.vsync_state) return;
  d.vsync_state = wanted;
  d.reset_pending = true;
  d.swap_interval = on ? kSwapIntervalVsync : kSwapIntervalImmediate;
}

void platform_get_size(int& width, int& height) {
  const DisplayState& d = display_state();
  width = d.backbuffer_width;
  height = d.backbuffer_height;
}
