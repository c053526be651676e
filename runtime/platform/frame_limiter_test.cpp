#include "runtime/platform/frame_limiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace frame_limiter_test {

// A clock that moves only when told to: a sleep advances it by the time asked for plus a
// configurable overshoot, a yield by a small step.
class FakeClock final : public FrameClock {
 public:
  double now() override { return time; }
  void sleep(double seconds) override {
    if (seconds <= 0.0) {
      ++yields;
      time += yield_step;
    } else {
      sleeps.push_back(seconds);
      time += seconds + sleep_overshoot;
    }
  }

  double time = 100.0;
  double yield_step = 0.0005;
  double sleep_overshoot = 0.0;
  int yields = 0;
  std::vector<double> sleeps;
};

TEST(FrameLimiter, SleepsToFiveMillisecondsBeforeTheDeadlineThenYields) {
  FakeClock clock;
  FrameLimiter limiter(clock);
  limiter.reset_clock();
  limiter.set_rate(50);
  limiter.wait();  // first wait: the deadline is now, nothing to sleep
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(clock.yields, 0);

  clock.time += 0.002;  // the pass took 2 ms
  limiter.wait();
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_NEAR(clock.sleeps[0], 0.020 - 0.002 - 0.005, 1e-12);
  EXPECT_EQ(clock.yields, 10);  // 5 ms of 0.5 ms yields
  EXPECT_NEAR(limiter.last_frame_time, 0.020, 1e-9);
  EXPECT_NEAR(limiter.measured_rate, 50.0, 1e-6);
}

TEST(FrameLimiter, ALateFrameIsNotCaughtUp) {
  FakeClock clock;
  FrameLimiter limiter(clock);
  limiter.reset_clock();
  limiter.set_rate(60);
  limiter.wait();
  const double wake = limiter.last_wake;

  clock.time += 0.050;  // the pass overran by far
  limiter.wait();
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(clock.yields, 0);
  EXPECT_NEAR(limiter.last_frame_time, 0.050, 1e-9);
  // The next frame is timed from this wake-up, not from the missed deadline.
  EXPECT_DOUBLE_EQ(limiter.next_deadline, wake + 0.050 + 1.0 / 60);
}

TEST(FrameLimiter, ABackwardsClockGivesAMillisecondFrame) {
  FakeClock clock;
  FrameLimiter limiter(clock);
  limiter.set_rate(60);
  limiter.last_wake = 200.0;
  limiter.next_deadline = 50.0;
  limiter.wait();
  EXPECT_DOUBLE_EQ(limiter.last_frame_time, 0.001);
  EXPECT_DOUBLE_EQ(limiter.measured_rate, 1000.0);
}

// None of these may hang: a stuck clock, a clock that jumped back to a new origin, a damaged
// deadline and a limiter without a rate all end the wait promptly.
TEST(FrameLimiter, AWaitAlwaysEnds) {
  {
    FakeClock clock;  // yields do not move it
    clock.yield_step = 0.0;
    FrameLimiter limiter(clock);
    limiter.reset_clock();
    limiter.set_rate(60);
    limiter.wait();
    limiter.wait();
    EXPECT_GT(clock.yields, 0);
    EXPECT_LT(clock.yields, 100000);
  }
  {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.reset_clock();
    limiter.set_rate(60);
    clock.time = 1000.0;
    limiter.wait();
    clock.time = 0.0;  // the time origin was reset after the deadline was set
    limiter.wait();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_LE(clock.sleeps[0], 1.0 / 60);
  }
  {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.reset_clock();
    limiter.set_rate(60);
    limiter.next_deadline = clock.time + 1e9;  // a damaged deadline
    limiter.wait();
    EXPECT_LE(limiter.last_frame_time, 1.001);  // a second at most, and one yield step
  }
  for (int rate : {0, -1}) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.reset_clock();
    limiter.set_rate(rate);
    limiter.wait();
    limiter.wait();
    EXPECT_EQ(limiter.next_deadline, clock.time) << "rate " << rate;
    EXPECT_TRUE(clock.sleeps.empty()) << "rate " << rate;
    EXPECT_EQ(clock.yields, 0) << "rate " << rate;
  }
}

class FakeDisplay final : public PacingDisplay {
 public:
  bool has_window() override { return true; }
  int refresh_rate() override {
    ++refresh_reads;
    return refresh;
  }
  bool hidden_or_minimised() override { return minimised; }
  int vsync_state() override { return vsync; }
  void turn_off_vsync() override {
    ++vsync_turned_off;
    vsync = 0;
  }

  int refresh = 60;
  bool minimised = false;
  int vsync = 1;
  int refresh_reads = 0;
  int vsync_turned_off = 0;
};

// A scripted run that shows one pass in ten holds only the shown ones to the rate: an unshown
// pass neither sleeps nor yields, counts as on time for the watchdog, and the pass after it is
// timed from it, so that the next shown pass does not wait out the periods of the unshown.
TEST(FrameLimiter, AnUnshownPassDoesNotWaitAndCountsAsOnTime) {
  FakeClock clock;
  FrameLimiter limiter(clock);
  limiter.reset_clock();
  limiter.set_rate(60);
  limiter.wait();
  for (int pass = 0; pass < 9; ++pass) {
    clock.time += 0.002;
    limiter.pass_unshown();
  }
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(clock.yields, 0);
  EXPECT_NEAR(limiter.last_frame_time, 1.0 / 60, 1e-12);
  clock.time += 0.002;
  limiter.wait();
  EXPECT_TRUE(clock.sleeps.empty()) << "the shown pass waits for no period of the unshown ones";
  EXPECT_EQ(clock.yields, 0);

  FramePacing pacing;
  FakeDisplay display;
  for (int pass = 0; pass < 600; ++pass) {
    clock.time += 0.030;  // each pass takes longer than a period, but none of them is shown
    limiter.pass_unshown();
    pacing.update(limiter, display);
  }
  EXPECT_FALSE(pacing.given_up);
}

TEST(FramePacing, FollowsRefreshRatesAboveSixty) {
  const std::pair<int, int> cases[] = {{144, 144}, {61, 61}, {60, 60}, {50, 60}, {0, 60}};
  for (const auto& [refresh, rate] : cases) {
    FakeDisplay display;
    display.refresh = refresh;
    FrameLimiter limiter;
    FramePacing pacing;
    pacing.update(limiter, display);
    EXPECT_EQ(limiter.rate, rate) << "refresh " << refresh;
    // A scripted run keeps 60 on every display, so its passes step alike everywhere.
    pacing.follows_display = false;
    pacing.update(limiter, display);
    EXPECT_EQ(limiter.rate, 60) << "refresh " << refresh << ", not followed";
  }
}

// Runs the watchdog for `frames` passes whose frames each took `frame_time`.
void run_frames(FramePacing& pacing, FrameLimiter& limiter, FakeDisplay& display, int frames,
                double frame_time) {
  for (int i = 0; i < frames; ++i) {
    limiter.last_frame_time = frame_time;
    pacing.update(limiter, display);
  }
}

TEST(FramePacing, FramesWithinEightPercentNeverAccumulate) {
  FakeDisplay display;
  FrameLimiter limiter;
  FramePacing pacing;
  run_frames(pacing, limiter, display, 1000, 1.08 / 60);
  EXPECT_EQ(pacing.overrun_accumulator, 0.0);
  EXPECT_FALSE(pacing.given_up);
}

TEST(FramePacing, GivesUpAfterTwoSecondsOfOverrunThenTurnsVsyncOffOnce) {
  FakeDisplay display;
  display.refresh = 144;
  FrameLimiter limiter;
  FramePacing pacing;
  const double slow = 1.2 / 60;  // 20 % over even the 60 Hz period

  // At 144 Hz each slow frame adds 1/144 s; the 289th passes the 2 s mark.
  run_frames(pacing, limiter, display, 288, slow);
  EXPECT_FALSE(pacing.given_up);
  run_frames(pacing, limiter, display, 1, slow);
  EXPECT_TRUE(pacing.given_up);
  EXPECT_EQ(limiter.rate, 60);
  EXPECT_EQ(pacing.overrun_accumulator, 0.0);

  // Given up: the refresh rate is no longer read and the rate stays 60.
  const int reads = display.refresh_reads;
  run_frames(pacing, limiter, display, 120, slow);  // 120/60 = 2 s, not more
  EXPECT_EQ(display.refresh_reads, reads);
  EXPECT_EQ(limiter.rate, 60);
  EXPECT_EQ(display.vsync_turned_off, 0);
  run_frames(pacing, limiter, display, 1, slow);
  EXPECT_EQ(display.vsync_turned_off, 1);

  // Vertical sync is off already: further overrun changes nothing more.
  run_frames(pacing, limiter, display, 1000, slow);
  EXPECT_EQ(display.vsync_turned_off, 1);
}

TEST(FramePacing, GivesUpAfter121SlowFramesAtSixty) {
  FakeDisplay display;
  FrameLimiter limiter;
  FramePacing pacing;
  run_frames(pacing, limiter, display, 120, 1.2 / 60);
  EXPECT_FALSE(pacing.given_up);
  run_frames(pacing, limiter, display, 1, 1.2 / 60);
  EXPECT_TRUE(pacing.given_up);
}

TEST(FramePacing, GoodFramesPayBackAQuarterPeriod) {
  FakeDisplay display;
  FrameLimiter limiter;
  FramePacing pacing;
  run_frames(pacing, limiter, display, 4, 1.2 / 60);
  run_frames(pacing, limiter, display, 1, 1.0 / 60);
  EXPECT_NEAR(pacing.overrun_accumulator, 3.75 / 60, 1e-12);
  run_frames(pacing, limiter, display, 100, 1.0 / 60);
  EXPECT_EQ(pacing.overrun_accumulator, 0.0);
}

TEST(FramePacing, AMinimisedWindowLeavesTheAccumulatorAlone) {
  FakeDisplay display;
  FrameLimiter limiter;
  FramePacing pacing;
  run_frames(pacing, limiter, display, 10, 1.2 / 60);
  const double before = pacing.overrun_accumulator;
  display.minimised = true;
  run_frames(pacing, limiter, display, 500, 1.2 / 60);
  EXPECT_EQ(pacing.overrun_accumulator, before);
  EXPECT_FALSE(pacing.given_up);
}

}  // namespace
