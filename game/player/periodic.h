#pragma once
// The protagonist's events that run every so many seconds of frame time.

#include "game/kit/event_kit.h"

namespace player {

// Keeps the frame time of its last run; due once that time plus the period is reached. It then
// keeps that time plus the period, or the current time when it was more than 0.02 s late, so a late
// clock does not fire in bursts. A clock that never ran is due at once.
struct Periodic {
  static constexpr double kLateBy = 0.02;
  double last = kNumberMemoReset;

  bool due(double now, double period) {
    const double at = last + period;
    if (now < at) return false;
    last = now - at > kLateBy ? now : at;
    return true;
  }
};

}  // namespace player
