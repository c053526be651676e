// The track spinner (kind 21): a large spinning hazard that runs along a track of waypoint gadgets,
// speeding up to its top speed, turning at each waypoint and, where a waypoint is marked and its
// switch says so, turning back along the track and spinning the other way. It puffs smoke and
// rumbles as fast as it spins and hurts the protagonist by touch. Its NPC box moves; its body, a
// ForestEnemyBodyC, trails a little behind the box and turns by its own spin.
//
// The NPC's `data`: token 2 the track, 3 the top speed, 4 the spin rate, 5 the reversal switch, 6
// the acceleration. The level validator checks that all are there and that the track's waypoints
// are numbered without gaps (tools/content).

#include <cmath>
#include <string>

#include "game/areas/area04/area04.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace S = alt::ForestEnemyBodyC;
namespace W = alt::Gadget::Waypoint;

const std::string kWeaknesses = "0,0,0,0,0,0,0,0,0,0,1";
constexpr double kSize = 280, kHealth = 100, kQuads = 10;
constexpr int kSetUpFrame = 2, kBoxFrame = 3;
// The rumble: 1 dB quieter per 45 pixels from the view's middle, never louder than -15 dB.
constexpr double kRumbleFalloff = 45, kLoudest = -15;
// A puff and a rumble per 12 units of spin; the spin's ease towards its rate, 3 a second.
constexpr double kPuffUnits = 12, kSpinToPuff = 1.5, kSpinEase = 3;
constexpr double kChallengeTopSpeed = 1.2;
// The body's lag behind the box: closer the faster it goes.
constexpr double kLagDivisor = 25;
constexpr double kContactRange = 460;

bool waypoint_of(const FrameObject& g, double track) {
  return value(g, alt::Gadget::kind) == gadget_kind::waypoint && value(g, W::path_id) == track;
}

constexpr auto play = kind_sound<type_id::NPC, type_id::ForestEnemyBodyC>;

// --- set-up ---

int data_token(const FrameObject& n, int k) { return string_to_int(get_token_default(text(n, N::data), k)); }

void spinner_setup(GameFrame& f, FrameObject& n) {
  Sprite& body = make_owner_body(f, n, type_id::ForestEnemyBodyC, value(n, N::x), value(n, N::y), level_layer::sprites);
  Sprite& box = sprite_of(n);
  box.force_frame(kSetUpFrame);
  box.force_frame(kBoxFrame);
  value(n, N::maxhealth) = kHealth;
  value(n, N::quads) = kQuads;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::vulnerable) = 1;
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  box.set_width(static_cast<float>(kSize));
  box.set_height(static_cast<float>(kSize));
  text(n, N::weaknesses) = kWeaknesses;
  box.set_collision_type(collision_type::per_pixel);
  value(body, S::display_x) = n.exact_x;
  value(body, S::display_y) = n.exact_y;
  value(body, S::track_id) = data_token(n, 2);
  value(body, S::top_speed) = data_token(n, 3);
  value(body, S::target_spin_rate) = data_token(n, 4);
  value(body, S::reversal_switch) = data_token(n, 5);
  value(body, S::acceleration) = data_token(n, 6);
  value(body, S::step_direction) = 1;
  body.move_behind(*first_of(f, type_id::Tavik));
}

// --- the motion ---

void smoke(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(b, S::smoke_counter) += static_cast<float>(std::abs(value(b, S::spin_rate)) / kSpinToPuff) * dt();
  if (value(b, S::rumble_volume) > kLoudest) value(b, S::rumble_volume) = kLoudest;
  if (value(b, S::smoke_counter) < kPuffUnits) return;
  value(b, S::smoke_counter) -= kPuffUnits;
  play(f, sound_id::fireball_landing, static_cast<float>((random_int(200) + 400) / 1000.0), n.exact_x,
       value(b, S::rumble_volume));
  const double size = static_cast<float>((random_int(400) + 600) / 1000.0);
  const double sy = b.exact_y - 12 + random_int(25);
  const double sx = b.exact_x - 12 + random_int(25);
  const std::string scale = number_to_string(size);
  spawn_effect_call(f, "Front", sx, sy, property_text({"Animation,Smoke 1,Width*,", scale, ",Height*,", scale}),
                    {type_id::NPC, type_id::ForestEnemyBodyC});
}

// The new target: heading to it, the overshoot carried on towards it, the distance left and its
// reversal mark.
void aim_at_waypoint(FrameObject& n, FrameObject& b, const FrameObject& w) {
  const double heading = std::atan2(trunc_i32(w.exact_y) - trunc_i32(value(n, N::y)),
                                    trunc_i32(w.exact_x) - trunc_i32(value(n, N::x))) * kDegreesPerRadian;
  value(b, S::heading) = heading;
  value(n, N::x) -= value(b, S::distance_left) * cos_deg(heading);
  value(n, N::y) -= value(b, S::distance_left) * sin_deg(heading);
  value(b, S::distance_left) = std::hypot(w.exact_x - value(n, N::x), w.exact_y - value(n, N::y));
  value(b, S::reversal_marked) = value(w, W::reverse);
}

void waypoint_reached(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double track = value(b, S::track_id);
  bool snapped = false;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& w) {
    if (snapped || !waypoint_of(w, track) || value(w, W::index) != value(b, S::target_index)) return;
    value(n, N::x) = w.exact_x;
    value(n, N::y) = w.exact_y;
    snapped = true;
  });
  if (value(b, S::reversal_marked) == 1 && value(b, S::reversal_switch) == 1) {
    value(b, S::reversal_marked) = 0;
    value(b, S::step_direction) = -value(b, S::step_direction);
    value(b, S::target_spin_rate) = -value(b, S::target_spin_rate);
  }
  value(b, S::target_index) += value(b, S::step_direction);
  // The indices run 0 .. the count, one more than there are waypoints; an index with no waypoint
  // leaves the heading as it was and is passed over on the next pass.
  if (value(b, S::target_index) == -1) value(b, S::target_index) = value(b, S::waypoint_count);
  if (value(b, S::target_index) > value(b, S::waypoint_count)) value(b, S::target_index) = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& w) {
    if (waypoint_of(w, track) && value(w, W::index) == value(b, S::target_index)) aim_at_waypoint(n, b, w);
  });
}

void spinner_motion(GameFrame& f, FrameObject& n, FrameObject& b) {
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double mid_x = view.exact_x + global_number(f, global_value::screen_width) * 0.5;
  const double mid_y = view.exact_y + global_number(f, global_value::screen_height) * 0.5;
  value(b, S::rumble_volume) = -static_cast<float>(std::hypot(n.exact_x - mid_x, n.exact_y - mid_y) / kRumbleFalloff);
  smoke(f, n, b);
  if (value(b, S::waypoints_counted) == 0) {
    value(b, S::waypoints_counted) = 1;
    const double track = value(b, S::track_id);
    for_each_instance(f, type_id::Gadget, [&](FrameObject& w) {
      if (waypoint_of(w, track)) value(b, S::waypoint_count) += 1;
    });
  }
  value(b, S::speed) += value(b, S::acceleration) * dt();
  const double top = value(b, S::top_speed);
  if (global_number(f, global_value::challenge_level) == 0 && value(b, S::speed) > top) value(b, S::speed) = top;
  if (global_number(f, global_value::challenge_level) > 0 && value(b, S::speed) > top * kChallengeTopSpeed) {
    value(b, S::speed) = top * kChallengeTopSpeed;
  }
  const double speed = value(b, S::speed);
  value(n, N::x) += speed * cos_deg(value(b, S::heading)) * dt();
  value(n, N::y) += speed * sin_deg(value(b, S::heading)) * dt();
  value(b, S::distance_left) -= speed * dt();
  if (value(b, S::distance_left) <= 0) {
    const double track = value(b, S::track_id);
    if (count_where(f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& w) { return waypoint_of(w, track); }) > 0) {
      waypoint_reached(f, n, b);
    }
  }
  value(b, S::spin_rate) += (value(b, S::target_spin_rate) - value(b, S::spin_rate)) * dt() * kSpinEase;
  value(b, S::spin_angle) += value(b, S::spin_rate) * dt();
}

// --- the box and the body ---

void place_spinner(GameFrame& f, FrameObject& n) {
  const double id = value(n, N::id);
  bool placed = false;
  for_each_instance(f, type_id::ForestEnemyBodyC, [&](FrameObject& b) {
    if (value(b, S::npc_id) != id) return;
    Sprite& s = sprite_of(b);
    if (!placed) {
      place_at(n, value(n, N::x), value(n, N::y));
      sprite_of(n).set_angle(s.get_angle());
      placed = true;
    }
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
    tint_body(b, kOpaque, kOpaque, kOpaque);
    const float lag = static_cast<float>(value(b, S::speed) / kLagDivisor);
    value(b, S::display_x) += (n.exact_x - value(b, S::display_x)) * lag * dt();
    value(b, S::display_y) += (n.exact_y - value(b, S::display_y)) * lag * dt();
    place_at(b, value(b, S::display_x), value(b, S::display_y));
    s.set_angle(static_cast<float>(value(b, S::spin_angle)));
    s.set_width(static_cast<float>(s.image_width() * 2.0));
    s.set_height(static_cast<float>(s.image_height() * 2.0));
    const double rx = round_half_up(value(n, N::x)), ry = round_half_up(value(n, N::y));
    const double v = value(n, N::vulnerable);
    if (npc_hurt(n)) shake_body_red(b, rx, ry);
    if (v <= kNpcDying) {
      shake_body_white(b, rx, ry);
      b.set_layer(level_layer::collisions);
      b.move_to_front();
    }
    if (v <= kNpcDead) b.destroy();
  });
}

}  // namespace

void forest_kind21_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    set_state(value(n, N::set), NpcSetup::set_up);
    spinner_setup(g, n);
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (value(n, N::health) <= 0) return;
    const double id = value(n, N::id);
    for_each_instance(f, type_id::ForestEnemyBodyC, [&](FrameObject& b) {
      if (value(b, S::npc_id) == id) spinner_motion(f, n, b);
    });
  });
  // A rocket bomb that touches a spinner is marked for its own code to act on.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::rocket_bomb) return;
    bool touches = false;
    for_each_selected(npcs, [&](FrameObject& n) { touches = touches || e.overlaps(n); });
    if (touches) value(e, alt::Effects::variable6) = 1;
  });
  for_each_selected(npcs, [&](FrameObject& n) { place_spinner(f, n); });
  FrameObject& m = protagonist(f);
  const double cx = m.exact_x, cy = m.exact_y - sprite_of(m).get_height() * 0.5;
  for_each_selected(npcs, [&](FrameObject& n) {
    if (std::hypot(n.exact_x - cx, n.exact_y - cy) > kContactRange) return;
    if (value(m, alt::Mother::invincible) > 0 || value(n, N::hurtful) != 1 || value(n, N::stompable) > 1 ||
        value(n, N::health) <= 0 || !n.overlaps(m)) {
      return;
    }
    protagonist_contact_box(f, kTouchDamage);
  });
}
