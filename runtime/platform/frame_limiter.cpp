#include "runtime/platform/frame_limiter.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/platform/log.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/window.h"

namespace {

// The sleep hands over to the yield loop this long before the deadline: sleeps overshoot by up
// to a scheduler tick, yields do not.
constexpr double kSleepMargin = 0.005;
// A clock that ran backwards still gives the game a plausible frame time.
constexpr double kBackwardsFrameTime = 0.001;
// The monotonic clock moves by nanoseconds between two yields; this many yields without any
// movement means the clock is stuck and the wait gives up.
constexpr int kMaxStalledYields = 1000;
// The slowest rate the game sets is 60 frames per second; a deadline further away than this is a
// damaged state, and the game must not stop on it.
constexpr double kLongestWait = 1.0;

constexpr int kFloorRate = 60;
// Refresh rates up to 60 Hz give the floor; anything faster is followed.
constexpr int kFirstFollowedRate = 61;
// A frame counts as overrun when it took more than 8 % longer than its period...
constexpr double kOverrunRatio = 1.08;
// ...a frame on time pays back a quarter of a period...
constexpr double kDecayPerGoodFrame = 0.25;
// ...and two seconds of accumulated overrun make the watchdog back off one step.
constexpr double kGiveUpOverrun = 2.0;

class SystemFrameClock final : public FrameClock {
 public:
  double now() override { return platform_get_time(); }
  void sleep(double seconds) override { platform_sleep(seconds); }
};

class SystemPacingDisplay final : public PacingDisplay {
 public:
  bool has_window() override { return display_state().window != nullptr; }
  int refresh_rate() override {
    SDL_Window* window = display_state().window;
    if (!window) return 0;
    const int index = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode{};
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
    return mode.refresh_rate;
  }
  bool hidden_or_minimised() override {
    SDL_Window* window = display_state().window;
    if (!window) return false;
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  }
  int vsync_state() override { return display_state().vsync_state; }
  void turn_off_vsync() override { platform_set_vsync(false); }
};

}  // namespace

FrameClock& system_frame_clock() {
  static SystemFrameClock clock;
  return clock;
}

PacingDisplay& system_pacing_display() {
  static SystemPacingDisplay display;
  return display;
}

void FrameLimiter::reset_clock() {
  const double now = clock_->now();
  last_wake = now;
  next_deadline = now;
}

void FrameLimiter::wait() {
  double now = clock_->now();
  // A clock that went back (a new time origin) would leave the deadline far ahead of it: what
  // is left to wait is never more than the period the deadline was set with.
  if (now < last_wake) next_deadline = now + std::max(next_deadline - last_wake, 0.0);
  next_deadline = std::min(next_deadline, now + kLongestWait);
  const double remaining = std::max(next_deadline - now, 0.0) - kSleepMargin;
  if (remaining > 0.0) clock_->sleep(remaining);

  now = clock_->now();
  // A clock that stands still under yields must not hold the game forever.
  int stalled_yields = 0;
  while (now < next_deadline && stalled_yields < kMaxStalledYields) {
    clock_->sleep(0.0);
    const double later = clock_->now();
    stalled_yields = later > now ? 0 : stalled_yields + 1;
    now = later;
  }

  last_frame_time = now - last_wake;
  last_wake = now;
  // No rate yet (or a nonsensical one) sets no deadline, rather than one at infinity.
  next_deadline = rate > 0 ? now + 1.0 / rate : now;
  if (last_frame_time < 0.0) last_frame_time = kBackwardsFrameTime;
  measured_rate = 1.0 / last_frame_time;
}

void FrameLimiter::pass_unshown() {
  const double now = clock_->now();
  last_frame_time = rate > 0 ? 1.0 / rate : 0.0;
  measured_rate = rate > 0 ? rate : 0.0;
  last_wake = now;
  next_deadline = now;
}

void FramePacing::update(FrameLimiter& limiter, PacingDisplay& display) {
  if (!given_up) {
    const int refresh = follows_display ? display.refresh_rate() : 0;
    limiter.set_rate(refresh >= kFirstFollowedRate ? refresh : kFloorRate);
  }
  if (display.hidden_or_minimised()) return;

  const double period = 1.0 / limiter.rate;
  if (limiter.last_frame_time / period > kOverrunRatio) {
    overrun_accumulator += period;
  } else {
    overrun_accumulator = std::max(0.0, overrun_accumulator - kDecayPerGoodFrame * period);
    return;
  }
  if (overrun_accumulator <= kGiveUpOverrun) return;

  overrun_accumulator = 0.0;
  if (!given_up) {
    log_write_cstring("Disable max fps, too slow\n");
    given_up = true;
    limiter.set_rate(kFloorRate);
    return;
  }
  if (display.vsync_state() == 1) {
    log_write_cstring("Swap interval causing slowdown, turning off vsync");
    log_write_char('\n');
    if (display.has_window()) display.turn_off_vsync();
  }
}
