#pragma once
// The one game manager: start-up, the main loop (one pass per displayed frame, all on the main
// thread) and the only place where a frame change takes effect. It owns the global values, the
// frame limiter, the display flags, the frame delta time and the key and mouse-button lists, and
// it drives the frames object.

#include <cstdint>
#include <memory>

#include "runtime/platform/frame_limiter.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/platform.h"

class Frame;

// The file whose presence selects Japanese text and controls.
inline constexpr const char* kJapaneseMarkerPath = "./data/isjpn";

class GameManager {
 public:
  // Start-up with the frames object, ending with frame 0 selected.
  void init(Frame& frames_object);
  // One pass of the main loop; false ends the loop.
  bool update();
  // The frame-change check, the frame delta time and one frame step; false when the frame ended
  // the game.
  bool update_frame();
  // Leaves the running frame and selects frame index (0 "START", 1 "Level").
  void set_frame(int index);
  // The first call creates the display; later calls switch full screen and remember the choice
  // in the settings.
  void set_fullscreen(bool on);
  void reset_globals();
  void on_key(int code, bool down);
  void on_mouse_button(int button, bool down);
  // A scripted run: from now on the time a pass stands for is counted in passes, never read from
  // a clock, so that the same keys play the same game on any machine at any load. The passes
  // step at 60 a second whatever the display's rate, the sound advances by one pass's share each
  // pass (clock_audio_by_passes), so what the logic reads of the channels follows the passes, the
  // random generator starts from 0 instead of the clock's seconds, and a save's time stamp is
  // counted in passes (local_time). A player's game keeps all of them on the real clock.
  void count_time_in_passes();
  // The local time a save records: the machine's clock in a player's game; counted in passes, a
  // fixed noon (1 January 2000, 12:00:00) and the passes played since at the limiter's rate.
  const LocalTime* local_time();
  // Draws and presents the pass; false when the game leaves it unshown (a scripted run that
  // draws one pass in n), which then need not wait for the display's rate.
  bool draw();

  Frame* frames = nullptr;  // the frames object; the manager needs only its Frame side
  std::unique_ptr<GlobalValues> globals;
  FrameLimiter limiter;
  bool display_created = false;
  bool fullscreen = false;
  int32_t mouse_x = 0;  // in 1280x720 game pixels, refreshed every pass
  int32_t mouse_y = 0;
  double frame_time = 0.0;  // seconds; event-code timers add 60 times this per pass
  float time_scale = 1.0f;  // event code writes 2 and 4 to run faster
  KeyList keys;
  KeyList mouse_buttons;

  FramePacing pacing;
  bool japanese_marker = false;  // whether ./data/isjpn existed at start-up
  uint32_t random_seed = 0;      // the event code's random generator
  bool time_in_passes = false;   // count_time_in_passes was called
  int64_t passes_played = 0;     // passes stepped since start-up

 private:
  // "setting6" of the first settings table, saved to the settings file.
  void remember_fullscreen_choice(bool on);

  LocalTime pass_time_;  // what local_time() gives when time is counted in passes
};

// The game has one manager; event code reaches it (the keys, the frame time, the random seed)
// through this rather than through a parameter on every one of its thousands of groups.
GameManager& game_manager();

// The frame delta time of one pass: the limiter's period with a four-step jitter, scaled. The
// last term is 1e-9 as a float, widened: the game has always added exactly this.
double frame_delta_time(int rate, int frame_counter, float time_scale);
