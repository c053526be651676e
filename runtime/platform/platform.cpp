#include "runtime/platform/platform.h"

#include "runtime/platform/game_hooks.h"

#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "runtime/platform/display.h"
#include "runtime/platform/controllers.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "runtime/platform/window.h"
#include "runtime/scene/numbers.h"

namespace {

// The platform layer stands for the process: one quit flag, one clock origin, one language.
struct PlatformState {
  bool quit = false;
  timespec time_base{};
  LocalTime local_time;
  std::string language;
};

PlatformState& state() {
  static PlatformState s;
  return s;
}

constexpr int kSdlVerbose = SDL_LOG_PRIORITY_VERBOSE;
constexpr int kSdlWarning = SDL_LOG_PRIORITY_WARN;
constexpr SDL_Keycode kReturnKey = SDLK_RETURN;

// SDL calls this with no context of ours, so it can only be a plain function.
void sdl_log_output(void*, int category, SDL_LogPriority priority, const char* message) {
  log_write_cstring("SDL log (");
  log_write_int(category);
  log_write_cstring(", ");
  log_write_int(static_cast<int>(priority));
  log_write_cstring("): ");
  log_write_cstring(message);
  log_write_char('\n');
}

void set_sdl_log_priority() {
  int priority;
  if (std::getenv("MULVEX_SDL_DEBUG")) {
    priority = kSdlVerbose;
  } else if (std::getenv("MULVEX_SDL_LOG")) {
    priority = kSdlWarning;
  } else {
    return;
  }
  SDL_LogSetAllPriority(static_cast<SDL_LogPriority>(priority));
  SDL_LogSetOutputFunction(sdl_log_output, nullptr);
}

void log_size(const char* label, int width, int height) {
  log_write_cstring(label);
  log_write_int(width);
  log_write_cstring(" ");
  log_write_int(height);
  log_write_char('\n');
}

void handle_window_event(const SDL_WindowEvent& event) {
  if (event.windowID != display_state().window_id) return;
  // Only logged: the display notices a new size itself when it next draws.
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    log_size("Size changed: ", event.data1, event.data2);
  } else if (event.event == SDL_WINDOWEVENT_RESIZED) {
    log_size("Resized: ", event.data1, event.data2);
  }
}

void handle_key_event(GameManager& manager, const SDL_KeyboardEvent& event) {
  if (event.repeat) return;
  const bool down = event.type == SDL_KEYDOWN;
  // Alt+Return belongs to the window, not to the game: it never reaches the key list.
  if (down && event.keysym.sym == kReturnKey && (event.keysym.mod & KMOD_ALT)) {
    manager.set_fullscreen(!manager.fullscreen);
    return;
  }
  manager.on_key(event.keysym.sym, down);
}

}  // namespace

void platform_init() {
  // Windows needs DPI awareness and a 1 ms timer resolution here; Linux has neither to set.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
    log_write_cstring("SDL could not be initialized: ");
    log_write_cstring(SDL_GetError());
    log_write_char('\n');
    return;
  }
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  clock_gettime(CLOCK_MONOTONIC, &state().time_base);
  init_joysticks();
  set_sdl_log_priority();
}

void platform_poll_events(GameManager& manager) {
  manager.pacing.update(manager.limiter, system_pacing_display());

  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        log_write_cstring("SDL quit called");
        log_write_char('\n');
        state().quit = true;
        break;
      case SDL_WINDOWEVENT:
        handle_window_event(event.window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handle_key_event(manager, event.key);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        manager.on_mouse_button(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        joystick_button_event(event.jbutton.which, event.jbutton.button,
                              event.type == SDL_JOYBUTTONDOWN);
        break;
      case SDL_JOYDEVICEADDED:
        joystick_added(event.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        joystick_removed(event.jdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        controller_button_event(event.cbutton.which, event.cbutton.button,
                                event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      default:
        break;
    }
  }
}

bool platform_should_quit() {
  if (!display_state().window) return true;
  return state().quit;
}

void platform_cancel_quit() { state().quit = false; }

void platform_exit() {
  // GL objects go while their context still exists; static targets destroyed later find no
  // renderer and only leave the registry.
  shutdown_display_renderer();
  // Every pad is closed (controller, haptic device and joystick) before SDL goes.
  close_joysticks();
  SDL_Quit();
}

double platform_get_time() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const timespec& base = state().time_base;
  const int64_t nanoseconds =
      (static_cast<int64_t>(now.tv_sec) - base.tv_sec) * 1'000'000'000 + (now.tv_nsec - base.tv_nsec);
  return static_cast<double>(nanoseconds) / 1e9;
}

int platform_get_unix_time() { return static_cast<int>(std::time(nullptr)); }

LocalTime local_time_from(const std::tm& parts) {
  return LocalTime{parts.tm_sec, parts.tm_min,  parts.tm_hour, parts.tm_mday,
                   parts.tm_mon, parts.tm_year, parts.tm_wday, parts.tm_yday};
}

const LocalTime* platform_get_local_time() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  LocalTime& t = state().local_time;
  t = local_time_from(parts);
  return &t;
}

void platform_sleep(double seconds) {
  if (!(seconds > 0.0)) {
    sched_yield();
    return;
  }
  timespec wait{};
  // Whole seconds fit 32 bits for any wait the limiter asks for; a longer one is cut to that.
  wait.tv_sec = trunc_i32(std::min(seconds, 2147483647.0));
  wait.tv_nsec = trunc_i32((seconds - static_cast<double>(wait.tv_sec)) * 1e9);
  timespec remaining{};
  // A signal cuts the sleep short; sleep the rest so the limiter's margin still holds.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &wait, &remaining) == EINTR) wait = remaining;
}

void map_window_to_game(int window_x, int window_y, const PresentationRect& image, int& x, int& y) {
  // Before the first present there is no image to point into.
  if (image.width <= 0 || image.height <= 0) {
    x = 0;
    y = 0;
    return;
  }
  const float scale_x = static_cast<float>(kGameWidth) / static_cast<float>(image.width);
  const float scale_y = static_cast<float>(kGameHeight) / static_cast<float>(image.height);
  x = trunc_i32(static_cast<float>(window_x - image.x) * scale_x);
  y = trunc_i32(static_cast<float>(window_y - image.y) * scale_y);
}

void platform_get_mouse_pos(int& x, int& y) {
  int window_x = 0;
  int window_y = 0;
  SDL_GetMouseState(&window_x, &window_y);
  map_window_to_game(window_x, window_y, display_state().presentation_rect, x, y);
}

void platform_hide_mouse() {
  display_state().cursor_hidden = true;
  SDL_ShowCursor(0);
}

void platform_show_mouse() {
  display_state().cursor_hidden = false;
  SDL_ShowCursor(1);
}

const std::string& platform_get_language() { return state().language; }
void platform_set_language(const std::string& language) { state().language = language; }

void fail_start_up(const std::string& text) {
  log_write_string("Fatal: ");
  log_write_string(text);
  log_write_char('\n');
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvane", text.c_str(), nullptr);
  std::exit(1);
}

GameHooks& game_hooks() {
  static GameHooks hooks;
  return hooks;
}
