#pragma once
// Area 9's leaps along a curve: a body goes from where it stands over a peak to where it lands, the
// fight's keys `from_x`/`from_y` ("me-wasx/wasy"), `peak_x`/`peak_y` ("me-peakx/peaky", the
// curve's control point) and `to_x`/`to_y` ("me-gox/goy") holding the path while `along`
// ("me-lerp") runs from 0 to 1 at `leap_rate` ("me-bezier") a second; the Level's curve group
// leaves the point there in `point_x`/`point_y` ("me-bezierx/beziery"). The brawler, the gas boss
// and the fire boss each keep the path in their own keys, by those names; the arithmetic of its
// peak, its start and the reading of its point are here, in the precision each fight's numbers
// have always had.

#include <algorithm>

#include "game/kit/fight_keys.h"
#include "game/world/world_call_wrappers.h"

namespace curve_jump {

struct Path {
  double from_x = 0, from_y = 0;
  double to_x = 0, to_y = 0;
  double peak_x = 0, peak_y = 0;
};

// How a leap's peak is found: given by the caller, or worked out as an arch.
enum class Peak { given = 0, arched = 1 };

// An arched leap rises this far above the lower of its ends (the larger y).
constexpr double kArchRise = 500;

// Halfway between two x's, the sum in double.
inline double midway(double a, double b) { return (a + b) * 0.5; }
// Halfway, the sum rounded to single precision first (the fire boss's leaps).
inline double midway_single_sum(double a, double b) {
  return static_cast<double>(static_cast<float>(a + b)) * 0.5;
}
// Halfway, each end rounded to single precision and the half taken there (the arenas' jumps).
inline double midway_single_ends(double a, double b) {
  return static_cast<double>((static_cast<float>(a) + static_cast<float>(b)) * 0.5f);
}

// The arch's peak: halfway across, kArchRise above the lower end.
inline Path arched(Path p) {
  p.peak_x = midway_single_ends(p.from_x, p.to_x);
  p.peak_y = std::max(p.to_y, p.from_y) - kArchRise;
  return p;
}

// The path into a fight's keys: its ends first, then its peak.
template <class K>
void set_ends(GameFrame& f, const Path& p) {
  fight_keys::set(f, K::from_x, p.from_x);
  fight_keys::set(f, K::from_y, p.from_y);
  fight_keys::set(f, K::to_x, p.to_x);
  fight_keys::set(f, K::to_y, p.to_y);
}
template <class K>
void set_peak(GameFrame& f, const Path& p) {
  fight_keys::set(f, K::peak_x, p.peak_x);
  fight_keys::set(f, K::peak_y, p.peak_y);
}

// A jump call's parameters: P1 the peak's kind, P2 the rate, P3 to P8 the path's ends and its peak
// (as the caller gives it); the call's count is 8.
inline void set_jump_params(GameFrame& f, Peak peak, double rate, const Path& p) {
  const double numbers[] = {static_cast<double>(peak), rate, p.from_x, p.from_y, p.to_x, p.to_y, p.peak_x, p.peak_y};
  for (int k = 1; k <= 8; ++k) set_param(f, k, numbers[k - 1]);
  f.params.count = 8;
}

// A leap starts: "me-lerp" from 0 at `rate` a second, along the path's ends over its peak, given
// or arched.
template <class K>
void start(GameFrame& f, Peak peak, double rate, const Path& p) {
  fight_keys::set(f, K::along, 0);
  fight_keys::set(f, K::leap_rate, rate);
  set_ends<K>(f, p);
  set_peak<K>(f, peak == Peak::arched ? arched(p) : p);
}

// Where the leap is at "me-lerp": the Level's curve group works the point out into the fight's
// "me-bezierx/beziery", keeping the selections of the lists `saved`.
struct Point {
  double x = 0, y = 0;
};
template <class K>
Point point(GameFrame& f, SavedLists saved = {}) {
  using fight_keys::get;
  compute_bezier_point_call(f, get(f, K::along), get(f, K::from_x), get(f, K::from_y), get(f, K::peak_x), get(f, K::peak_y),
                            get(f, K::to_x), get(f, K::to_y), saved);
  return {get(f, K::point_x), get(f, K::point_y)};
}

}  // namespace curve_jump
