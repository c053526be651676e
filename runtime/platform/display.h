#pragma once
// The device side of the display: the GL context with its fallbacks, the renderer and the
// 1280x720 game target, the "reset" that applies a changed window size, full-screen state or
// vertical sync at the start of a drawing pass, and the present that scales the game image to the
// largest centred 16:9 rectangle of the window with black bars around it.
//
// The window itself and the requests (platform_set_fullscreen, platform_set_vsync) live in
// window.h. The game was written for a Direct3D 9 device; its log lines ("Reset D3D device: ")
// and bookkeeping stay, what a reset does is what OpenGL needs: desktop full screen, the swap
// interval and the drawable size. Main thread only.

#include <SDL.h>

#include "runtime/platform/platform.h"

class GlRenderer;
class RenderTarget;

// What the last completed reset applied.
struct AppliedDisplay {
  bool fullscreen = false;
  int width = 0;
  int height = 0;
  int interval = -1;
};

// Makes the window's GL context: a compatibility profile first, then what the driver offers
// without asking for a profile, then a plain 2.1 context. None: logs "Could not create D3D
// context" and exits with code 1.
SDL_GLContext create_display_context(SDL_Window* window);

// Once, after the window and its context exist: the GL renderer (made active) and the game
// target. The caller then runs init_renderer.
void init_display_renderer();
GlRenderer* display_renderer();
// Gives back the game target and the renderer (tests; the game keeps them until exit).
void shutdown_display_renderer();
RenderTarget& game_target();

// Applies the requested window state; `force` resets even when nothing changed.
void reset_d3d_device(bool force);
const AppliedDisplay& applied_display();

// A drawing pass: begin (reset if needed, bind the game target), draw, swap (present).
void platform_begin_draw();
void platform_swap_buffers();
// The first half of the swap: the game image drawn scaled into the back buffer, bars cleared.
void present_to_backbuffer();

// Resizes the window to n times 640x360; nothing for n <= 0 or when it already has that size.
void platform_set_display_scale(int n);

// Where the 1280x720 image lies in a back buffer of this size: unscaled at 1280x720, otherwise
// scaled by the smaller of the two ratios (single precision) and centred.
PresentationRect presentation_rect_for(int backbuffer_width, int backbuffer_height);
