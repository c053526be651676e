// The dream's ambience: short-lived effects drifting through the scene while a stage runs (dark
// streaks and grey leaves in stage 1, rising wisps and streaks in stage 2, small fading motes in
// stage 4). Each has its spawn timer ("nmeffect1" to "nmeffect3"): it climbs 60 a second inside
// its window and, once at 0, spawns one effect and drops by a random amount.

#include "game/areas/area10/dream_kit.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/level_layers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace E = alt::Effects;

constexpr double kWindowFrom = 40;
constexpr int kStreakDrop = 5, kStreakDropMin = 10, kLeafDrop = 10, kLeafDropMin = 10;
constexpr int kWispDrop = 5, kWispDropMin = 10, kBackWispDrop = 10, kBackWispDropMin = 15, kFarStreakDrop = 20, kFarStreakDropMin = 20;
constexpr int kMoteDrop = 25, kMoteDropMin = 10;
constexpr double kStreakRight = 640, kStreakBelow = 296, kStreakTall = 1.3, kStreakSpeed = 2500, kStreakDeath = 60;
constexpr int kStreakBand = 128, kStreakSpin = 500, kStreakSpinMin = 100, kStreakSpeedSpread = 800, kStreakFrame = 107;
// Alpha as a byte out of 255: 25 is about 10 %, 204 is 80 % and 153 is 60 %. The far streaks and
// motes use percentages instead and go through set_alpha_percent.
constexpr uint8_t kStreakAlpha = 25, kWispAlpha = 204, kBackWispAlpha = 153;
// Both margins serve twice: a leaf starts 16 outside the right or top edge, and
// run_stage1_ambience removes it 16 past the left or bottom edge.
constexpr double kLeafRight = 16, kLeafAbove = 16, kLeafSpeed = 1100, kLeafDirection = 150;
constexpr int kLeafAnimSpread = 5, kLeafAnimMin = 14, kLeafDirectionSpread = 21, kLeafSpeedSpread = 800;
constexpr double kWispBelow = 32, kBackWispAbove = 64, kWispTurn = 360, kWispRise = 800, kBackWispRise = 300, kWispTilt = 22;
constexpr int kWispTurnSpread = 360, kWispRiseSpread = 400, kWispFrame = 22, kBackWispFrame = 20;
constexpr double kFarStreakRight = 128, kFarStreakSpeed = 800, kFarStreakOpacity = 40;
// The band is both the spread of the starting height and the spread of the extra width, so
// changing it alters both.
constexpr int kFarStreakBand = 64, kFarStreakSpeedSpread = 800, kFarStreakOpacitySpread = 61, kFarStreakFrame = 24;
constexpr double kMoteAbove = 128, kMoteOpacity = 40, kMoteFade = 20, kMoteShrink = -2;
constexpr int kMoteSizes = 7, kMoteMin = 4, kMoteOpacitySpread = 11, kMoteFrame = 23;

double vw(GameFrame& f) { return global_number(f, global_value::view_width); }
double vh(GameFrame& f) { return global_number(f, global_value::view_height); }
// Dereferenced unchecked, so a ViewAnchor must exist whenever an ambience pass runs. Its position
// is the top left corner of the view.
FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Both ends are exclusive: at exactly `from` or at the outro nothing spawns and the timers stand
// still.
bool in_window(GameFrame& f, double from) {
  const double clock = dream_clock_now(f);
  return clock > from && clock < dream_clock::outro;
}

// A spawn timer that has reached 0: dropped by min + random(spread).
bool timer_due(Hashtable& s, const char* key, int spread, int min) {
  if (s.get_number(key) < 0) return false;
  // Subtracting rather than resetting carries any overshoot into the next wait. With min 10 and a
  // draw of 3, a timer at 0.5 falls to -12.5, and at 60 a second the next effect is due about 0.21
  // s later.
  s.sub_double(key, random_int(spread) + min);
  return true;
}

void spawn_stage1_streak(GameFrame& f) {
  Sprite& e = *make_effect(f, vw(f) + kStreakRight, vh(f) + kStreakBelow + random_int(kStreakBand), level_layer::front);
  e.set_animation("Default2");
  e.force_frame(kStreakFrame);
  e.set_height(static_cast<float>(vh(f) * kStreakTall));
  // Keeps the image's proportions, so it must follow set_height: a 100 x 312 sprite made 624 tall
  // becomes 200 wide. The test avoids a division by zero.
  if (e.image_height() != 0) e.set_width(static_cast<float>(e.get_width() * e.get_height() / e.image_height()));
  value(e, E::angle) = -kStreakSpinMin - random_int(kStreakSpin);
  value(e, E::movedir) = 180;
  value(e, E::movespeed) = kStreakSpeed + random_int(kStreakSpeedSpread);
  // The stage 1 pass removes only leaves by position, so a streak's end is left to this value.
  value(e, E::death) = kStreakDeath;
  e.color.a = kStreakAlpha;
}

void spawn_grey_leaf(GameFrame& f) {
  Sprite& e = *make_effect(f, vw(f) + kLeafRight, vh(f) + random_int(trunc_i32(vh(f))), level_layer::front);
  e.set_animation("Grey Leaf");
  e.set_animation_speed(static_cast<float>(random_int(kLeafAnimSpread) + kLeafAnimMin));
  value(e, E::movedir) = kLeafDirection + random_int(kLeafDirectionSpread);
  value(e, E::movespeed) = kLeafSpeed + random_int(kLeafSpeedSpread);
  // A draw of 1 moves the leaf from the right edge to a random place just above the view. This
  // start follows the anchor, while the first one is a fixed scene position.
  const double top = random_int(2);
  if (top == 1) {
    FrameObject& a = anchor(f);
    e.set_position(a.exact_x + random_int(trunc_i32(vw(f))), a.exact_y - kLeafAbove);
  }
}

// Sets up what run_stage2_ambience moves each pass: `variable` is the x it sways around,
// `variable3` the sway in degrees a second and `variable4` the rise in pixels a second.
void spawn_wisp(GameFrame& f, int layer, double y, int frame, double rise, uint8_t alpha) {
  const int x = random_int(trunc_i32(vw(f)));
  Sprite& e = *make_effect(f, x, y, layer);
  value(e, E::type) = effect_kind::dream_wisp;
  e.set_animation("Default3");
  e.force_frame(frame + random_int(2));
  const double half = vw(f) / 2;
  const int side = x < half ? 1 : (x > half ? -1 : 0);
  // Twice the image's width, negative in the right half so that wisps there are mirrored: in a
  // view 640 wide, x 100 gives a positive width and x 500 a negative one.
  e.set_width(static_cast<float>(e.image_width() * side * 2));
  value(e, E::variable) = x;
  value(e, E::variable3) = kWispTurn + random_int(kWispTurnSpread);
  value(e, E::variable4) = rise + random_int(kWispRiseSpread);
  e.color.a = alpha;
}

void spawn_far_streak(GameFrame& f) {
  Sprite& e = *make_effect(f, vw(f) + kFarStreakRight, vh(f) + random_int(kFarStreakBand), level_layer::far);
  value(e, E::type) = effect_kind::dream_streak;
  e.set_animation("Default3");
  e.force_frame(kFarStreakFrame);
  e.set_width(static_cast<float>(e.get_width() + random_int(kFarStreakBand)));
  value(e, E::movedir) = 180;
  value(e, E::movespeed) = kFarStreakSpeed + random_int(kFarStreakSpeedSpread);
  set_alpha_percent(e, kFarStreakOpacity + random_int(kFarStreakOpacitySpread));
  e.move_to_back();
}

}  // namespace

void run_stage1_ambience(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  if (in_window(f, kWindowFrom)) {
    s->add_double("nmeffect1", frame_units());
    if (timer_due(*s, "nmeffect1", kStreakDrop, kStreakDropMin)) spawn_stage1_streak(f);
  }
  if (in_window(f, kWindowFrom)) {
    s->add_double("nmeffect2", frame_units());
    if (timer_due(*s, "nmeffect2", kLeafDrop, kLeafDropMin)) spawn_grey_leaf(f);
  }
  // Outside the window test, so leaves still in flight are removed after spawning has stopped.
  // Leaves drift left and down, so only those two edges are checked.
  FrameObject& a = anchor(f);
  const double left = a.exact_x - kLeafRight, bottom = a.exact_y + kLeafAbove + vh(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!sprite_of(e).animation_is("Grey Leaf")) return;
    if (e.exact_x < left || e.exact_y > bottom) e.destroy();
  });
}

void run_stage2_ambience(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  if (in_window(f, kWindowFrom)) {
    for (const char* key : {"nmeffect1", "nmeffect2", "nmeffect3"}) s->add_double(key, frame_units());
    if (timer_due(*s, "nmeffect1", kWispDrop, kWispDropMin)) {
      // With the anchor at y = vh, 2 * vh is the bottom edge and the wisp starts 32 below it. In a
      // view 480 high it then climbs 544 pixels to its removal line, about 0.68 s at a rise of
      // 800.
      spawn_wisp(f, level_layer::collisions, 2 * vh(f) + kWispBelow, kWispFrame, kWispRise, kWispAlpha);
    }
    if (timer_due(*s, "nmeffect2", kBackWispDrop, kBackWispDropMin)) {
      spawn_wisp(f, level_layer::far, 2 * vh(f) - kBackWispAbove, kBackWispFrame, kBackWispRise, kBackWispAlpha);
    }
    if (timer_due(*s, "nmeffect3", kFarStreakDrop, kFarStreakDropMin)) spawn_far_streak(f);
  }
  FrameObject& a = anchor(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed()) return;
    if (value(e, E::type) == effect_kind::dream_wisp) {
      // `variable2` is the sway's phase in degrees; at 360 a second the wisp swings once from side
      // to side and back each second.
      value(e, E::variable2) += value(e, E::variable3) * dt();
      const double sway = value(e, E::variable2);
      e.set_position(value(e, E::variable) + sprite_of(e).image_width() * sin_deg(sway), e.exact_y - value(e, E::variable4) * dt());
      // A quarter turn behind the sway, so the wisp is upright at either end of its swing (phase
      // 90 gives sin 0) and tilts the full 22 degrees as it crosses the middle (phase 180).
      sprite_of(e).set_angle(static_cast<float>(kWispTilt * sin_deg(sway - 90)));
      if (e.exact_y < a.exact_y - kWispBelow) e.destroy();
    }
    // Waits for a full sprite width beyond the left edge, since the streaks differ in width.
    if (value(e, E::type) == effect_kind::dream_streak && e.exact_x < a.exact_x - sprite_of(e).get_width()) e.destroy();
  });
}

// Tests and drops the timer but neither advances it nor checks the window, so "nmeffect1" has to
// be climbed before this call. Stages 1 and 2 use the same key for their own effects.
void spawn_stage4_mote(GameFrame& f) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr || !timer_due(*s, "nmeffect1", kMoteDrop, kMoteDropMin)) return;
  // The view must be more than 128 high for this range to be positive; it keeps motes out of the
  // lowest 128 pixels.
  const int y = random_int(trunc_i32(vh(f) - kMoteAbove));
  const int x = random_int(trunc_i32(vw(f)));
  Sprite& e = *make_effect(f, x, vh(f) + y, level_layer::far);
  e.force_frame(kMoteFrame);
  // Steps of two from 4: a draw of 3 gives a width of 10, and a 32 x 16 image then gets a height
  // of 5.
  const double width = random_int(kMoteSizes) * 2 + kMoteMin;
  e.set_width(static_cast<float>(width));
  if (e.image_width() != 0) e.set_height(static_cast<float>(e.image_height() * width / e.image_width()));
  value(e, E::resize) = kMoteShrink;
  value(e, E::opacity) = kMoteOpacity - random_int(kMoteOpacitySpread);
  value(e, E::subopacity) = kMoteFade;
  // Applied at once, so the mote starts at its drawn opacity instead of fully opaque.
  set_alpha_percent(e, value(e, E::opacity));
}
