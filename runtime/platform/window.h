#pragma once
// The game's one window and its OpenGL context (compatibility profile, functions through
// libepoxy). Creating them is here; the display layer builds resets and the scaled present on
// top of this state.

#include <SDL.h>

#include <cstdint>

#include "runtime/platform/platform.h"

// Present intervals, named after what the swap does.
constexpr int kSwapIntervalVsync = 1;
constexpr int kSwapIntervalImmediate = 0;

struct DisplayState {
  SDL_Window* window = nullptr;
  uint32_t window_id = 0;  // the event pump handles window events of this id only
  SDL_GLContext gl_context = nullptr;
  int creation_display = -1;  // SDL display index of the window when the context was made
  bool fullscreen = false;    // requested full-screen state
  bool cursor_hidden = false;
  bool reset_pending = false;  // the next drawing pass applies changed settings first
  int vsync_state = -2;        // 1 on, 0 off; -2 until the window exists
  int swap_interval = kSwapIntervalVsync;
  int backbuffer_width = 0;
  int backbuffer_height = 0;
  PresentationRect presentation_rect;  // written by the present, read by the mouse mapping
};

// The program has one window; the SDL event pump and the display code both reach it here.
DisplayState& display_state();

// Creates the window (1280x720, centred, resizable; desktop full screen when asked) and its GL
// context. No window: logs "Could not open window: " and exits with 1. No context: logs
// "Could not create D3D context" (the game's own line, kept for whoever reads the logs) and
// exits with 1. A context without textures of any size: message box, exit 1.
void platform_create_display(bool fullscreen);

// Requests; the next drawing pass applies them.
void platform_set_fullscreen(bool on);
void platform_set_vsync(bool on);

// The back-buffer size; a pass draws nothing while either is 0 or less.
void platform_get_size(int& width, int& height);
