#pragma once
// The thin band between the game manager and the operating system and SDL: process set-up, the
// event pump, the quit request, time and sleeping, the mouse in game coordinates, the cursor.
// Main thread only.

#include <cstdint>
#include <ctime>
#include <string>

class GameManager;

// The local-time record that event code reads field by field; the order is fixed.
struct LocalTime {
  int32_t seconds = 0;
  int32_t minutes = 0;
  int32_t hours = 0;
  int32_t day_of_month = 0;
  int32_t month = 0;             // 0-11
  int32_t years_since_1900 = 0;
  int32_t day_of_week = 0;
  int32_t day_of_year = 0;
};

// Where the game image lies inside the window, in window pixels, as the last present put it.
struct PresentationRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

constexpr int kGameWidth = 1280;
constexpr int kGameHeight = 720;

void platform_init();
// One run of the event pump: the pacing watchdog first, then every queued SDL event, fed into
// the game manager (keys, mouse buttons, Alt+Return, the quit request).
void platform_poll_events(GameManager& manager);
// The quit flag while a window exists; with no window there is nothing left to run, so true.
bool platform_should_quit();
// Forgets a quit request, for tests that run more than one main loop in one process.
void platform_cancel_quit();
void platform_exit();
// A start-up failure the player must see: logged after "Fatal: ", shown in a message box (when
// one can be shown), and the program ends with exit code 1.
[[noreturn]] void fail_start_up(const std::string& text);

double platform_get_time();  // seconds since platform_init, monotonic
int platform_get_unix_time();
const LocalTime* platform_get_local_time();
// The fields of a broken-down time.
LocalTime local_time_from(const std::tm& parts);
// seconds <= 0 yields the processor once; otherwise sleeps that long.
void platform_sleep(double seconds);

void platform_get_mouse_pos(int& x, int& y);
// The mapping behind platform_get_mouse_pos, from a window point into the 1280x720 game image.
// Before the first present the rectangle is empty and every point maps to 0,0.
void map_window_to_game(int window_x, int window_y, const PresentationRect& image, int& x, int& y);

void platform_hide_mouse();
void platform_show_mouse();

// The language detected at start-up. The Steam start-up stores it; without Steam it stays empty.
const std::string& platform_get_language();
void platform_set_language(const std::string& language);
