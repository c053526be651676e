#pragma once
// One logic step per displayed frame: the limiter ends every pass by waiting for the next frame
// edge, and the pacing watchdog sets the rate from the display and backs off when the machine
// cannot keep up. Both reach time and the display through small interfaces so tests can drive
// them with a clock of their own.

#include <cstdint>

// Time for the limiter: seconds on a monotonic clock, and a sleep where 0 or less yields once.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double now() = 0;
  virtual void sleep(double seconds) = 0;
};

// platform_get_time and platform_sleep.
FrameClock& system_frame_clock();

class FrameLimiter {
 public:
  explicit FrameLimiter(FrameClock& clock = system_frame_clock()) : clock_(&clock) {}

  void reset_clock();
  void set_rate(int frames_per_second) { rate = frames_per_second; }
  // Sleeps until 5 ms before the deadline, yields the rest of the way, then times the next
  // frame from this wake-up: a late frame is never caught up by shortening the next.
  void wait();
  // A pass that shows nothing (a scripted run drawing one pass in n) has no picture to keep in
  // time: it does not wait, counts as on time, and the next pass is timed from it.
  void pass_unshown();

  int32_t rate = -1;
  double measured_rate = 0.0;
  double last_wake = 0.0;
  double next_deadline = 0.0;
  double last_frame_time = 0.0;

 private:
  FrameClock* clock_;
};

// What the watchdog needs of the display.
class PacingDisplay {
 public:
  virtual ~PacingDisplay() = default;
  virtual bool has_window() = 0;
  // Refresh rate of the display that holds the window; 0 when unknown.
  virtual int refresh_rate() = 0;
  virtual bool hidden_or_minimised() = 0;
  virtual int vsync_state() = 0;
  virtual void turn_off_vsync() = 0;
};

// The window's display through SDL and the display state.
PacingDisplay& system_pacing_display();

class FramePacing {
 public:
  // Once per pass, before the events are read.
  void update(FrameLimiter& limiter, PacingDisplay& display);

  double overrun_accumulator = 0.0;  // seconds of frame overrun not yet decayed
  bool given_up = false;             // 60 frames per second for the rest of the run
  // False keeps 60 frames per second whatever the display's rate (a scripted run: its passes
  // must step by the same period on every machine).
  bool follows_display = true;
};
