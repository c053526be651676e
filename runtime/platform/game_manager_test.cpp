#include "runtime/platform/game_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/testing/temp_folder.h"
#include "runtime/platform/controllers.h"
#include "runtime/platform/display.h"
#include "runtime/platform/log.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/window.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/object_pool.h"

namespace fs = std::filesystem;

namespace game_manager_test {

// Any type number: the manager finds the table through the frame.
constexpr int kSettingsType = 7;


TEST(FrameDeltaTime, FourPassesAtSixtyCarryTheJitterAndSumToFourPeriods) {
  const double epsilon = 9.999999717180685e-10;
  const double expected[4] = {1.0 / 60 + 0.00037, 1.0 / 60 + 0.00007, 1.0 / 60 - 0.00037,
                              1.0 / 60 - 0.00007};
  double sum = 0.0;
  for (int counter = 0; counter < 4; ++counter) {
    const double t = frame_delta_time(60, counter, 1.0f);
    EXPECT_DOUBLE_EQ(t, expected[counter] + epsilon) << "pass " << counter;
    EXPECT_EQ(frame_delta_time(60, counter + 4, 1.0f), t);  // the jitter rotates
    sum += t;
  }
  EXPECT_NEAR(sum, 4.0 / 60 + 4 * epsilon, 1e-15);
  EXPECT_DOUBLE_EQ(frame_delta_time(60, 0, 2.0f), (1.0 / 60 + 0.00037) * 2.0 + epsilon);
}

// A frame whose two descriptors write what they run into the log, so the order of handlers and
// log lines can be read from one place.
class RecordingData final : public FrameData {
 public:
  explicit RecordingData(int index) : index_(index) {}
  void on_start(Frame& f) override {
    f.current_frame_index = index_;
    note("start");
  }
  void on_first_frame(Frame&) override { note("first"); }
  void on_end(Frame&) override { note("end"); }
  void handle_events(Frame& f) override {
    note("events");
    if (request_frame >= 0) {
      f.pending_frame_index = request_frame;
      request_frame = -1;
    }
    if (end_game) f.end_flag = true;
  }
  void on_pre_update(Frame&) override { note("pre"); }

  int request_frame = -1;
  bool end_game = false;

 private:
  void note(const char* what) {
    log_write_cstring("<");
    log_write_cstring(what);
    log_write_int(index_);
    log_write_cstring(">");
  }
  int index_;
};

class RecordingFrame final : public Frame {
 public:
  void set_frame_index(int index) override {
    frame_data = (index == 0 || index == 1) ? &descriptors[index] : nullptr;
  }
  Hashtable* settings_table() override { return settings; }
  std::array<RecordingData, 2> descriptors{RecordingData(0), RecordingData(1)};
  Hashtable* settings = nullptr;
};

TEST(GameManager, AFrameChangeEndsTheOldFrameBeforeTheNewOneIsSelected) {
  RecordingFrame frame;
  GameManager manager;
  manager.frames = &frame;
  manager.limiter.set_rate(60);

  testing::internal::CaptureStdout();
  manager.set_frame(0);
  EXPECT_TRUE(manager.update_frame());
  EXPECT_TRUE(manager.update_frame());
  frame.descriptors[0].request_frame = 1;
  EXPECT_TRUE(manager.update_frame());
  // The change takes effect at the start of the next pass, before its frame time is fixed: the
  // new frame's first step has counter 0 and so the first jitter.
  EXPECT_EQ(frame.frame_counter, 3);
  EXPECT_TRUE(manager.update_frame());
  EXPECT_EQ(manager.frame_time, frame_delta_time(60, 0, 1.0f));
  EXPECT_EQ(frame.frame_counter, 1);
  frame.descriptors[1].end_game = true;
  EXPECT_FALSE(manager.update_frame());
  const std::string log = testing::internal::GetCapturedStdout();

  EXPECT_EQ(log,
            "Setting frame: 0\nFrame set\n"
            "<start0><first0><events0>"
            "<pre0><events0>"
            "<pre0><events0>"
            "<end0>Setting frame: 1\nFrame set\n<start1><first1><events1>"
            "<pre1><events1>");
}

// A save's time stamp: the machine's clock in a player's game; counted in passes, noon of
// 1 January 2000 and the passes since at 60 a second, on into the next day.
TEST(GameManager, CountedInPassesTheLocalTimeIsNoonAndThePassesSince) {
  GameManager manager;
  manager.limiter.set_rate(60);
  const LocalTime* clock = manager.local_time();
  const LocalTime* platform = platform_get_local_time();
  EXPECT_EQ(clock->years_since_1900, platform->years_since_1900) << "a player's game reads the clock";

  manager.time_in_passes = true;
  struct Case {
    int64_t passes;
    int hours, minutes, seconds, day_of_month;
  };
  for (const Case& c : {Case{0, 12, 0, 0, 1}, Case{59, 12, 0, 0, 1}, Case{60 * 3725, 13, 2, 5, 1},
                        Case{60 * 86400 + 61, 12, 0, 1, 2}}) {
    manager.passes_played = c.passes;
    const LocalTime& t = *manager.local_time();
    EXPECT_EQ(t.hours, c.hours) << c.passes;
    EXPECT_EQ(t.minutes, c.minutes) << c.passes;
    EXPECT_EQ(t.seconds, c.seconds) << c.passes;
    EXPECT_EQ(t.day_of_month, c.day_of_month) << c.passes;
    EXPECT_EQ(t.month, 0) << c.passes;
    EXPECT_EQ(t.years_since_1900, 100) << c.passes;
  }
}

TEST(GameManager, TheFirstFrameSelectionEndsNothing) {
  RecordingFrame frame;
  GameManager manager;
  manager.frames = &frame;
  testing::internal::CaptureStdout();
  manager.set_frame(0);
  manager.set_frame(1);  // nothing has started yet: still no frame running
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Setting frame: 0\nFrame set\nSetting frame: 1\nFrame set\n");
  EXPECT_EQ(frame.frame_data, &frame.descriptors[1]);
}

// Switching full screen keeps the choice in the settings table and its file, but only under a
// key the settings already hold.
TEST(GameManager, AFullScreenSwitchIsSavedOnlyUnderAnExistingSettingsKey) {
  TempWorkingFolder folder("qv_settings");
  fs::create_directories("data");

  RecordingFrame frame;
  Hashtable* settings = pool_new<Hashtable>(0, 0, kSettingsType);
  frame.settings = settings;
  GameManager manager;
  manager.frames = &frame;
  manager.display_created = true;  // the window exists; only the switch is under test

  testing::internal::CaptureStdout();
  manager.set_fullscreen(true);
  EXPECT_TRUE(manager.fullscreen);
  EXPECT_FALSE(settings->has("setting6"));
  EXPECT_TRUE(fs::exists("data/settings"));  // the table is saved either way

  settings->set_double_if_absent("setting6", 1.0);
  manager.set_fullscreen(false);
  EXPECT_EQ(settings->get_number("setting6"), 0.0);
  Hashtable reread(0, 0, kSettingsType);
  EXPECT_TRUE(reread.load("data\\settings"));
  EXPECT_EQ(reread.get_number("setting6"), 0.0);

  fs::remove("data/settings");
  manager.set_fullscreen(false);  // the state it is in: nothing happens, nothing is saved
  EXPECT_FALSE(fs::exists("data/settings"));
  testing::internal::GetCapturedStdout();

  pool_delete(settings);
  display_state() = DisplayState{};
}

// A clock that counts its readings, to tell whether the limiter's wait ran; sleeps and yields
// move it on so the wait ends.
class CountingClock final : public FrameClock {
 public:
  double now() override {
    ++reads;
    return time;
  }
  void sleep(double seconds) override { time += seconds > 0.0 ? seconds : 0.001; }
  double time = 0.0;
  int reads = 0;
};

void push_key(Uint32 type, SDL_Keycode key, Uint16 mod, Uint8 repeat) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

// The game's window, headless; torn down so that later tests of this binary start without one,
// and without the controller support that platform_init brings up (with it would stay every
// controller mapping a later test adds, turning that test's plain joystick into a controller).
class GameManagerWithWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    shutdown_display_renderer();
    DisplayState& d = display_state();
    if (d.gl_context) SDL_GL_DeleteContext(d.gl_context);
    if (d.window) SDL_DestroyWindow(d.window);
    d = DisplayState{};
    platform_cancel_quit();
    close_joysticks();
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

TEST_F(GameManagerWithWindow, AltReturnTogglesFullScreenAndQuitEndsThePassBeforeDrawing) {
  RecordingFrame frame;
  GameManager manager;
  manager.frames = &frame;
  CountingClock clock;
  manager.limiter = FrameLimiter(clock);
  manager.limiter.set_rate(60);

  platform_init();
  manager.set_fullscreen(false);
  ASSERT_NE(display_state().window, nullptr);
  EXPECT_TRUE(manager.display_created);
  EXPECT_FALSE(platform_should_quit());
  manager.set_frame(0);

  // Alt+Return toggles once per press: not on auto-repeat, and the key lists never see it.
  push_key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0);
  push_key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1);
  push_key(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 0);
  push_key(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1);
  push_key(SDL_KEYUP, SDLK_a, KMOD_NONE, 0);
  EXPECT_TRUE(manager.update());
  EXPECT_TRUE(manager.fullscreen);
  EXPECT_TRUE(display_state().fullscreen);
  EXPECT_EQ(manager.keys.count, 1);
  EXPECT_EQ(manager.keys.entries[0].code, SDLK_a);
  EXPECT_EQ(manager.keys.entries[0].state, KeyState::released);
  EXPECT_FALSE(manager.keys.is_down(SDLK_RETURN));
  // The key pressed during the step was the frame's last key; the step's end forgot it.
  EXPECT_EQ(frame.last_key, -1);

  // The same state again does nothing.
  manager.set_fullscreen(true);
  EXPECT_TRUE(manager.fullscreen);

  push_key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT, 0);
  EXPECT_TRUE(manager.update());
  EXPECT_FALSE(manager.fullscreen);
  EXPECT_EQ(frame.frame_counter, 2);

  // Quit: this pass still steps the frame, then ends before drawing and waiting.
  const int reads = clock.reads;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(manager.update());
  EXPECT_EQ(frame.frame_counter, 3);
  EXPECT_EQ(clock.reads, reads);
  EXPECT_TRUE(platform_should_quit());
}

}  // namespace
