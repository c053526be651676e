// The Omega Eye's spin and motion: the spin eased to its target turns the three ring kinds, the
// hum loops on its channel while the eye spins, glow flies off a fast spin; the speed eased to its
// target moves the centre along "movedir", and each section keeps the eye within its limits.

#include "game/areas/area06/area06.h"

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"

namespace {

namespace O = alt::BossPart::Omega;

constexpr double kHumFrequencyScale = 800;
constexpr double kHumBaseDb = -10;
// Divides the eye's distance from the view's middle, so a larger value gives a weaker pan.
constexpr double kPanPixelsPerDb = 22;
constexpr double kGlowPeriodLow = 0.2, kGlowPeriodHigh = 0.15;
constexpr double kGlowSpin = 200;

// Eases `current` towards `target` by `accel` per second (the two tests of one update, each
// clamped at the target).
void ease(Hashtable& s, std::string_view current, std::string_view target, std::string_view accel) {
  // A step that overshoots is set to the target: 90 towards 100 with accel 1200 at 1/60 s gives
  // 110, then 100. Without the clamp the second test would pull the value back and it would swing
  // around the target. The accel must be positive.
  if (s.get_number(target) > s.get_number(current)) {
    s.add_double(current, s.get_number(accel) * dt());
    if (s.get_number(target) < s.get_number(current)) s.set_double(current, s.get_number(target));
  }
  // Reads the table again, so after a clamp above both values are equal and this half does
  // nothing.
  if (s.get_number(target) < s.get_number(current)) {
    s.add_double(current, -s.get_number(accel) * dt());
    if (s.get_number(target) > s.get_number(current)) s.set_double(current, s.get_number(target));
  }
}

// The rate is the angle for this one pass; callers have already multiplied by dt(). The angle adds
// up without being wrapped here.
void turn_ring(GameFrame& f, int kind, double rate) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, O::kind) == kind) value(p, O::ring_angle) += rate;
  });
}

void start_spin_hum(GameFrame& f) {
  const int channel = omega_ride::hum_channel;
  if (is_channel_playing(channel)) return;
  play_tuned_channel(f, sound_id::machine_blades, channel, true, -1, kHumBaseDb);
  // "trainy2" marks the hum as running: update_omega_spin tunes the channel only while the key
  // exists.
  f.scene_variables()->set_double_if_absent_cached(HT_SLOT(), "trainy2", 0);
}

void update_spin_hum(GameFrame& f, double frequency) {
  const int channel = omega_ride::hum_channel;
  for_each_where(f, type_id::BossPart, SelectionStart::select_all,
                 [](FrameObject& p) { return value(p, O::kind) == omega_ride::eye_kind; },
                 [&](FrameObject& eye, int i) {
                   // One channel serves the hum, so only the first selected eye sets its frequency
                   // and pan.
                   if (i != 0) return;
                   set_channel_frequency(channel, frequency);
                   FrameObject* edge = first_of(f, type_id::ViewEdgeLeft);
                   const double left = edge != nullptr ? edge->get_box_edge(BoxEdge::right) : 0;
                   // With the view's left edge at 1000, a width of 640 and zoom 1, an eye at 1540
                   // is 220 right of the middle and gets pan 10; left of the middle the pan is
                   // negative.
                   const float pan = static_cast<float>(
                       (eye.exact_x - left - global_number(f, global_value::view_width) * 0.5) / kPanPixelsPerDb /
                       global_number(f, global_value::view_zoom));
                   // A zoom of 0 makes the division infinite or not a number; the channel then
                   // keeps its last pan.
                   if (std::isfinite(pan)) set_channel_pan(channel, pan);
                 });
  Hashtable& s = *f.scene_variables();
  // The exact comparison works because ease sets the spin to its target and doesn't merely come
  // near it. Removing the key ends the tuning until start_spin_hum sets it again.
  if (s.get_number_cached(HT_SLOT(), "spin") == 0) {
    s.remove("trainy2");
    pause_channel(channel);
  }
}

// Each number is turned into text under its own index, 0 to 3, and the one width text serves both
// Width and Height.
const std::string& glow_list(GameFrame& f, double width, double angle, int spread, int opacity) {
  const std::string& w = ride_number_text(f, 0, width);
  return property_text({"Animation,Default2,AnimFrame,28,Filter,255,Width*,", w, ",Height*,", w, ",#Angle,",
                        ride_number_text(f, 1, angle), ",Angle,", ride_number_text(f, 2, spread), ",#Opacity,",
                        ride_number_text(f, 3, opacity), ",#SubOpacity,450"});
}

void spawn_spin_glow(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  Hashtable& s = *f.scene_variables();
  const double x = s.get_number_cached(HT_SLOT(), "o_x"), y = s.get_number_cached(HT_SLOT(), "o_y");
  // The timer is asked before the section is compared, so it is consulted in every section, and
  // the section only decides whether a glow appears.
  if (area.glow_low.due(f.total_time, kGlowPeriodLow) &&
      s.get_number_cached(HT_SLOT(), "section") <= as_number(RideSection::climb_high)) {
    const int r1 = 100 + random_int(100);
    const int r2 = 225 + random_int(180);
    const int r3 = random_int(300);
    // The angle is based on the target "spinspeed", not the eased spin: at 300 it runs from 200 to
    // about 500. The last two arguments are spread and opacity, hence r2 before r1.
    spawn_effect_call(f, "Front", x, y, glow_list(f, 3.2, s.get_number_cached(HT_SLOT(), "spinspeed") - 100 + r3, r2, r1));
  }
  if (area.glow_high.due(f.total_time, kGlowPeriodHigh) &&
      s.get_number_cached(HT_SLOT(), "section") >= as_number(RideSection::chase)) {
    const int r1 = 100 + random_int(100);
    const int r2 = 315 + random_int(360);
    const int r3 = random_int(360);
    spawn_effect_call(f, "Front", x, y, glow_list(f, 1.65, r3, r2, r1));
  }
}

void apply_section_bounds(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  // Without an anchor the view counts as standing at 0,0, and the limits that depend on it become
  // fixed ones.
  const double va_x = anchor != nullptr ? anchor->exact_x : 0, va_y = anchor != nullptr ? anchor->exact_y : 0;
  const double sec = s.get_number_cached(HT_SLOT(), "section");
  const double dir = s.get_number_cached(HT_SLOT(), "movedir");
  // A limit is tested only while "movedir" equals its direction exactly, so an eye moving at
  // another angle passes through here unchanged.
  if (sec == 1 && dir == kQuarterTurn) {
    if (s.get_number_cached(HT_SLOT(), "behave2") == as_number(FloorRise::standing) && s.get_number_cached(HT_SLOT(), "o_y") > 1274) {
      s.set_int_cached(HT_SLOT(), "o_y", 1274);
    }
    // Against a rising floor the eye isn't set to the limit but pushed up at 800 a second, about
    // 13 per pass at 60 passes a second. With the anchor at y 200 this begins below 1180.
    if (s.get_number_cached(HT_SLOT(), "behave2") == as_number(FloorRise::rising) && s.get_number_cached(HT_SLOT(), "o_y") > va_y + 980) {
      s.add_double_cached(HT_SLOT(), "o_y", -800 * dt());
    }
  }
  if (sec == 1 && dir == -kQuarterTurn && s.get_number_cached(HT_SLOT(), "o_y") < 798) {
    s.set_int_cached(HT_SLOT(), "o_y", 798);
  }
  if (sec == 2 && dir == kQuarterTurn && s.get_number_cached(HT_SLOT(), "o_y") > va_y + 1030) {
    s.add_double_cached(HT_SLOT(), "o_y", -800 * dt());
  }
  // The left limit moves with the view: an anchor at x 1000 keeps the eye's centre at 1064 or
  // more.
  if (sec == 3 && dir == kHalfTurn && va_x + 64 > s.get_number_cached(HT_SLOT(), "o_x")) {
    s.set_double_cached(HT_SLOT(), "o_x", va_x + 64);
  }
}

}  // namespace

void update_omega_spin(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  // Eased first, so the rings, the hum and the glow all use this pass's spin.
  ease(s, "spin", "spinspeed", "spinaccel");
  const double spin = s.get_number_cached(HT_SLOT(), "spin");
  // At a spin of 120 the rings turn by 120, -90 and 60 a second, the second one against the
  // others.
  turn_ring(f, 1, spin * dt());
  turn_ring(f, 2, -(spin * dt() * 0.75));
  turn_ring(f, 3, spin * dt() * 0.5);
  if (spin != 0 && s.get_number_cached(HT_SLOT(), "basefx_vol") > 0) start_spin_hum(f);
  // Tests the key and not the volume, so a hum already started is still tuned, and paused at spin
  // 0, after "basefx_vol" drops to 0.
  if (s.has_cached(HT_SLOT(), "trainy2")) {
    // The sign is dropped, so both directions sound alike: a spin of 400 or -400 gives 0.5.
    update_spin_hum(f, static_cast<float>(std::fabs(spin) / kHumFrequencyScale));
  }
  if (std::fabs(s.get_number_cached(HT_SLOT(), "spin")) > kGlowSpin) spawn_spin_glow(f);
}

void update_omega_motion(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  ease(s, "move", "movespeed", "moveaccel");
  const double move = s.get_number_cached(HT_SLOT(), "move");
  // An eye at rest returns before the section limits, so they act only on passes in which it
  // moves.
  if (move == 0) return;
  s.add_double_cached(HT_SLOT(), "o_x", move * cos_deg(s.get_number_cached(HT_SLOT(), "movedir")) * dt());
  s.add_double_cached(HT_SLOT(), "o_y",
                      s.get_number_cached(HT_SLOT(), "move") * sin_deg(s.get_number_cached(HT_SLOT(), "movedir")) * dt());
  // Must follow both position steps, so that an overshoot is dealt with in the same pass.
  apply_section_bounds(f);
}
