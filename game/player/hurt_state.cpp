// The hurt state (special state 9): the protagonist is locked, knocked up and back away from the
// facing, kept inside the view, and released on landing, as soon as the fall gets fast, or in
// water after a fixed time. A damaging hit also freezes the action a few ticks after it.

#include "game/common/player_hold.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

// The hit stop comes 3 ticks after a damaging hit; a shielded hit starts past it.
constexpr double kHitStopTick = 3;
constexpr double kPastHitStop = 15;
constexpr double kHitStopLength = 5;
// The knock-back: backwards along the ground, up off it (half as high from a crouch).
constexpr double kPushBack = 300;
constexpr double kKnockUp = -400;
constexpr double kKnockUpCrouching = -200;
// In water: a turn about and a swim away, released after this many ticks.
constexpr double kTurnAbout = 180;
constexpr double kSwimAway = 200;
constexpr double kSwimAwayBoost = 300;
constexpr double kWaterHurtLength = 40;
// Falling faster than this ends the state in the falling pose.
constexpr double kFastFall = 600;
// The view keeps the box this far inside its left and right edges, and below its top.
constexpr double kViewSideMargin = 12;
constexpr double kViewTopMargin = 80;
// The tint and flash counter once the state ends (the invincibility runs on).
constexpr double kTintRestored = 100;
constexpr int kFallingPoseFrame = 4;
constexpr uint8_t kUntinted = 255;

void clamp_to_view(GameFrame& f) {
  Sprite& box = movement_box(f);
  const FrameObject& edge = *first_of(f, type_id::ViewEdgeLeft);
  const double vx = value(edge, alt::ViewEdgeLeft::view_left);
  const double vy = value(edge, alt::ViewEdgeLeft::view_top);
  const double view_width = global_number(f, global_value::view_width);
  if (box.exact_y < vy + kViewTopMargin) {
    box.set_y(vy + kViewTopMargin);
    value(box, M::y) = vy + kViewTopMargin;
  }
  if (box.exact_x < vx + kViewSideMargin) {
    box.set_x(vx + kViewSideMargin);
    value(box, M::x) = vx + kViewSideMargin;
  }
  if (box.exact_x >= vx + view_width - kViewSideMargin) {
    box.set_x(vx + view_width - kViewSideMargin);
    value(box, M::x) = vx + view_width - kViewSideMargin;
  }
}

void start_hurt_knockback(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  if (Hashtable* story = f.story_flags(); story != nullptr && story->has_cached(HT_SLOT(), story_flag::bossrush)) {
    story->set_double_if_absent_cached(HT_SLOT(), "rushnohits", 1);
  }
  const double character = v(M::character);
  if (character == player_character::protagonist) play_animation(tavik(f), "Hurt");
  if (character == player_character::shotgun_companion) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& y) { play_animation(y, "Hurt"); });
  }
  if (character == player_character::sword_ally) {
    for_each_active_form(f, type_id::N_Harrik3, [](Sprite& h) { play_animation(h, "Fall"); });
  }
  if (v(M::water) == 0) {
    v(M::speed2) = kKnockUp;
    v(M::lockjump) = 1;
    if (v(M::movestate) == movestate::crouch) v(M::speed2) = kKnockUpCrouching;
    v(M::air) = air_state::rising;
  }
  if (v(M::water) == 1) {
    v(M::swimangle) -= kTurnAbout;
    v(M::swimangle2) = v(M::swimangle);
    v(M::swimangle3) = v(M::swimangle);
    v(M::swim) = kSwimAway;
    value(tavik(f), T::swimboost) = kSwimAwayBoost;
  }
}

// The state ends: the player has the protagonist back, with the tint restored.
void release_from_hurt(GameFrame& f) {
  unlock_player_now(f);
  Sprite& box = movement_box(f);
  value(box, M::move1) = special_state::normal;
  value(box, M::move2) = 0;
  Sprite& t = tavik(f);
  value(t, T::green) = kTintRestored;
  value(t, T::blue) = kTintRestored;
}

void show_falling_after_hurt(GameFrame& f) {
  const double character = value(movement_box(f), M::character);
  if (character == player_character::protagonist) {
    Sprite& t = tavik(f);
    t.set_animation("Falling");
    t.force_frame(kFallingPoseFrame);
    t.resume_animation();
    t.set_visible(true);
  }
  if (character == player_character::shotgun_companion) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& y) {
      play_animation(y, "Shotgun Fall");
      y.set_visible(true);
    });
  }
}

void end_hurt_state_on_land(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(box, M::speed2) > kFastFall) {
    release_from_hurt(f);
    value(box, M::move5) = 0;
    show_falling_after_hurt(f);
  }
  if (value(box, M::air) == air_state::grounded) {
    release_from_hurt(f);
    value(box, M::speed2) = 0;
    tavik(f).set_visible(true);
  }
}

}  // namespace

void hurt_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  Sprite& t = tavik(f);

  // The hit stop of a damaging hit, with the sprites shown plainly through it.
  if (v(M::move5) >= kHitStopTick && v(M::move5) < kPastHitStop) {
    v(M::move5) = kPastHitStop;
    global_number(f, global_value::hit_stop_timer) = kHitStopLength;
    auto plain = [](FrameObject& o) {
      o.color.a = 255;
      set_colour_keeping_alpha(o, kUntinted, kUntinted, kUntinted);
    };
    plain(t);
    for_each_instance(f, type_id::N_Yeska, plain);
    for_each_instance(f, type_id::N_Harrik3, plain);
  }
  if (v(M::water) == 0) {
    v(M::speed) = -kPushBack * v(M::direction);
    clamp_to_view(f);
  }
  if (v(M::move2) == 0) {
    v(M::lockjump) = 1;
    value(t, T::land) = 1;
    start_hurt_knockback(f);
  }
  if (v(M::water) == 0) end_hurt_state_on_land(f);
  if (v(M::water) == 1 && v(M::move2) >= kWaterHurtLength) {
    release_from_hurt(f);
    v(M::move5) = 0;
    play_animation(t, "Tread Water");
    t.set_visible(true);
  }
}
