// House room "5+", scene 1: the helicopter ride that desert room 25+'s flight leads into. The
// helicopter tilts in through its control keys; the companion surfs behind it leaving a wake,
// jumps and sits; after the helicopter turns back the ride breaks into blasts and a barrage of
// explosions that pass the view, the props are shaken to set heights, and the picture fades to
// black before the room is loaded again.

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/player/player.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/log.h"

using HeliKey = helicopter::Key;
using namespace fight_keys::verbs;

namespace {

enum class RideStep : int {
  start = 0,
  surfer = 5,
  wake_from = 10,
  jump = 500,
  landed_by = 550,
  sits = 800,
  line_458 = 820,
  summon = 830,
  turns_back = 880,
  surprise = 950,
  wreck_from = 955,
  explosions_loud = 975,
  props_rest = 985,
  wreck_until = 995,
  line_461 = 995,
  black = 1100,
  fade = 1105,
  silence = 1250,
  explosions_until = 1255,
  done = 1450,
};

constexpr double kSurfer = 4;
constexpr int kTiltSteps = 24;  // the helicopter's tilt-in, one key step at a time
constexpr double kPropsLeft = 7072, kPropsRight = 7712;
constexpr double kWakeSpacing = 4, kBigEvery = 5, kSmallEvery = 3;
const Color kDust{254, 237, 186, 255};

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }


// How long the ride waits for the helicopter to tilt in before it starts without it, in ticks.
constexpr double kTiltTimeout = 600;

struct HeliRideState {
  double waited = 0;  // ticks the ride has waited for the tilt-in
};

// The helicopter keys come with the helicopter, which steps them back; a room without them (or
// without a helicopter that answers them) would never play the ride: it starts without the tilt-in.
bool tilted_in(GameFrame& f) {
  if (!has(f, HeliKey::heli_moveangle)) {
    log_write_string("Story scene: no helicopter keys in house 5+, the ride starts without its tilt-in\n");
    return true;
  }
  if (get(f, HeliKey::heli_gox) == 0 && get(f, HeliKey::heli_moveangle) >= kTiltSteps) return true;
  double& waited = f.state<HeliRideState>().waited;
  waited += frame_units();
  if (waited < kTiltTimeout) return false;
  log_write_string("Story scene: the helicopter never tilted in in house 5+, the ride starts without it\n");
  return true;
}

void bring_backdrops_forward(GameFrame& f) {
  for_each_instance(f, type_id::EndingBackdropA, [](FrameObject& b) { b.move_to_front(); });
}

void spawn_surfer(GameFrame& f) {
  const FrameObject& a = anchor(f);
  Sprite& pimbrel = new_sprite(f, type_id::N_Pimbrel, a.exact_x - 128, 656, level_layer::front);
  Sprite& d = new_sprite(f, type_id::Demo, a.exact_x - 128, 656, level_layer::sprites);
  value(d, alt::Demo::uid) = pimbrel.get_identity_value();
  value(d, alt::Demo::id) = kSurfer;
  text(d, alt::Demo::animation) = "Surf";
  value(d, alt::Demo::movex) = a.exact_x + 600;
  value(d, alt::Demo::speedx) = 450;
  bring_backdrops_forward(f);
}

void surf_wake(GameFrame& f, FrameObject& d) {
  double& spacing = value(anchor(f), alt::ViewAnchor::scene_timer2);
  if (spacing >= kWakeSpacing) {
    spacing -= kWakeSpacing;
    Sprite& wake = *make_effect(f, kParkedX, 0, level_layer::front);
    value(wake, alt::Effects::type) = effect_kind::burst_column;
    value(wake, alt::Effects::x) = d.exact_x - 32;
    value(wake, alt::Effects::y) = d.exact_y;
    value(wake, alt::Effects::variable3) = 0.6;
    wake.color = Color{kDust.r, kDust.g, kDust.b, wake.color.a};
    play_channel_sound_call(f, sound_id::slide, 0.6, d.exact_x, -2, sound_channel::from_number(46), {type_id::Demo});
    global_number(f, global_value::scratch_counter) += 1;
    bring_backdrops_forward(f);
  }
  if (value(d, alt::Demo::stopped) != 0) {
    scenes::pose(d, "Jump");
    scenes::jump_clock(f, as_number(RideStep::jump));
    play_sound_call(f, sound_id::leap, 0.9, d.exact_x, 0, {type_id::Demo});
  }
}

void surf_jump(GameFrame& f, FrameObject& d) {
  const double c = scenes::clock(f);
  const double rise = sin_deg((c - as_number(RideStep::jump)) * 2.5 + kQuarterTurn) * 1000 * dt();
  d.set_position(d.exact_x + dt() * 240, d.exact_y - rise);
  if (rise < 0) scenes::pose(d, "Fall");
  if (c - 410 >= 140) {
    d.set_y(336);
    scenes::pose(d, "Sit", 4, 4);
    value(d, alt::Demo::forceframe) = 4;
    scenes::jump_clock(f, as_number(RideStep::sits));
    play_sound_call(f, sound_id::grab, 1, d.exact_x, 0, {type_id::Demo});
  }
}

Sprite& dust_blast(GameFrame& f, double x) {
  Sprite& r = *make_random(f, x, 656, level_layer::front);
  value(r, alt::Randoms::type) = random_type::generator;
  value(r, alt::Randoms::Generator::kind) = generator_kind::blue_blast;
  r.color = Color{kDust.r, kDust.g, kDust.b, r.color.a};
  return r;
}

void surfer_steps(GameFrame& f, FrameObject& d) {
  if (scenes::one_shot(f, as_number(RideStep::summon))) scenes::pose(d, "Summon", 3, 5);
  if (global_number(f, global_value::last_text_id) == 459) scenes::play_from_start(hero(f), "Arms Crossed");
  if (scenes::one_shot(f, as_number(RideStep::turns_back))) {
    set(f, HeliKey::heli_gox, 1);
    set(f, HeliKey::heli_movex, -1);
    set(f, HeliKey::heli_moveangle, get(f, HeliKey::heli_moveangle) - 1);
  }
  if (scenes::one_shot(f, as_number(RideStep::surprise))) {
    scenes::pose(d, "Surprise", 6, 6);
    value(d, alt::Demo::movex) = d.exact_x + 64;
    value(d, alt::Demo::speedx) = 100;
    scenes::play_from_start(hero(f), "Scared");
    play_sound_call(f, sound_id::boom, 0.4, 0, -12, {type_id::Demo});
    play_sound_call(f, sound_id::explosion, 0.5, 0, -12, {type_id::Demo});
    dust_blast(f, 7604);
    dust_blast(f, 7180);
    global_number(f, global_value::slow_motion_timer) = 50;
  }
}

bool ride_prop(FrameObject& p) { return p.exact_x >= kPropsLeft && p.exact_x < kPropsRight; }

// The props' heights by the frame each shows, lifted by `lift` pixels.
void lift_props(GameFrame& f, double lift) {
  for_each_where(f, type_id::RoomProp, SelectionStart::select_all, ride_prop, [&](FrameObject& p) {
    const int frame = sprite_of(p).get_frame();
    if (frame == 63 || frame == 64) p.set_y(336 - lift);
    if (frame == 47 || frame == 48) p.set_y(480 - lift);
    if (frame == 69) p.set_y(272 - lift);
  });
}

// The props come to rest: frames 63 and 64 at y 336, 47 and 48 at 480, 69 at 272.
void heli_ride_prop_heights(GameFrame& f) { lift_props(f, 0); }

// The helicopter's pieces turn towards -50 degrees while the props bob, then rest.
void heli_ride_props(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (value(p, alt::BossPart::Helicopter::part_role) != 0) return;
    double& angle = value(p, alt::BossPart::Helicopter::angle);
    angle = rotate_towards(angle, -50, angle_between(angle, -50) * dt() * 10);
  });
  const double c = scenes::clock(f);
  if (c < as_number(RideStep::props_rest)) {
    lift_props(f, sin_deg((c - as_number(RideStep::wreck_from)) * 3 + kQuarterTurn) * 64);
  } else {
    heli_ride_prop_heights(f);
  }
}

// An explosion passing the view from right to left, at a random point of it.
void passing_explosion(GameFrame& f, const char* animation) {
  const FrameObject& a = anchor(f);
  const double y = a.exact_y + random_int(trunc_i32(global_number(f, global_value::view_height)));
  const double x = a.exact_x + random_int(trunc_i32(global_number(f, global_value::view_width)));
  Sprite& e = *make_effect(f, x, y, level_layer::front);
  e.set_animation(animation);
  value(e, alt::Effects::movedir) = kHalfTurn;
  value(e, alt::Effects::movespeed) = random_int(201) + 600;
}

void heli_ride_explosion_pair(GameFrame& f) {
  passing_explosion(f, "Explosion 2");
  passing_explosion(f, "Explosion 2");
}

// The barrage: a rumble from tick 975 with every big explosion, at most one big (with its pair
// and a camera shake) and one small explosion an update.
void heli_ride_explosions(GameFrame& f) {
  FrameObject& a = anchor(f);
  double& big = value(a, alt::ViewAnchor::scene_counter);
  double& small = value(a, alt::ViewAnchor::scene_timer3);
  if (big >= kBigEvery && scenes::clock(f) >= as_number(RideStep::explosions_loud) && scenes::base_effects_on(f)) {
    play_sound_by_index(sound_id::big_explosion, sound_channel::enemy_burst, false);
    set_channel_volume(sound_channel::enemy_burst, -18 - scenes::effects_attenuation(f));
    set_channel_frequency(sound_channel::enemy_burst, 0.8 + random_int(300) / 1000.0);
    mark_channel(sound_channel::enemy_burst);
  }
  if (big >= kBigEvery) {
    big -= kBigEvery;
    passing_explosion(f, "Explosion 3");
    shake_view(f, 6);
    heli_ride_explosion_pair(f);
  }
  if (small >= kSmallEvery) {
    small -= kSmallEvery;
    passing_explosion(f, "Explosion 1");
  }
}

void start(GameFrame& f) {
  f.state<HeliRideState>().waited = 0;
  show_skip_prompt(f);
  set(f, HeliKey::heli_mode2, 1000);  // the flight's clock here, not a state
  scenes::start_clock(f);
  scenes::say_at(f, 456, 0, 0, level_layer::text);
}

void end(GameFrame& f) {
  set_channel_locked(sound_channel::rumble, false);
  set_channel_locked(sound_channel::boss_pan, false);
  FrameObject& a = anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 0;
  scenes::jump_clock(f, 0);
  value(a, alt::ViewAnchor::scene_timer2) = 0;
  value(a, alt::ViewAnchor::scene_counter) = 0;
  value(a, alt::ViewAnchor::scene_timer3) = 0;
  if (Hashtable* scene = f.scene_variables()) scene->clear();
  set_level_flag(f, level_flag::helicopter_boss, false);
  set_level_flag(f, level_flag::npc_scenes, false);
  scenes::request_room(f, "99,house,5+,1,0");
}

}  // namespace

void house_room5_heli_ride(GameFrame& f) {
  FrameObject& a = anchor(f);
  if (scenes::clock(f) == as_number(RideStep::start) && get(f, HeliKey::heli_gox) == 0 &&
      get(f, HeliKey::heli_moveangle) < kTiltSteps) {
    set(f, HeliKey::heli_gox, 1);
    set(f, HeliKey::heli_movex, 1);
    set(f, HeliKey::heli_moveangle, get(f, HeliKey::heli_moveangle) + 1);
  }
  if (scenes::clock(f) == as_number(RideStep::start) &&
      value(scenes::movement_box(f), alt::Mother::move1) != special_state::walk_to_place) {
    value(scenes::movement_box(f), alt::Mother::direction) = -1;
    if (tilted_in(f)) start(f);
  }
  if (scenes::one_shot(f, as_number(RideStep::surfer))) spawn_surfer(f);
  FrameObject* d = scenes::actor(f, kSurfer);
  if (scenes::in_window(f, as_number(RideStep::wake_from), as_number(RideStep::jump))) {
    value(a, alt::ViewAnchor::scene_timer2) += frame_units();
    if (d != nullptr) surf_wake(f, *d);
  }
  if (scenes::in_window(f, as_number(RideStep::jump), as_number(RideStep::sits))) {
    value(a, alt::ViewAnchor::scene_timer2) += frame_units();
    if (d != nullptr) surf_jump(f, *d);
  }
  if (scenes::one_shot(f, as_number(RideStep::line_458))) scenes::say_at(f, 458, 0, 0, level_layer::text);
  for_each_instance(f, type_id::Effects, [](FrameObject& o) {
    if (value(o, alt::Effects::type) == effect_kind::burst_column) value(o, alt::Effects::x) -= dt() * 600;
  });
  if (d != nullptr) surfer_steps(f, *d);
  if (scenes::in_window(f, as_number(RideStep::wreck_from), as_number(RideStep::wreck_until))) heli_ride_props(f);
  if (scenes::in_window(f, as_number(RideStep::wreck_from), as_number(RideStep::explosions_until))) {
    value(a, alt::ViewAnchor::scene_counter) += frame_units();
    value(a, alt::ViewAnchor::scene_timer3) += frame_units();
    heli_ride_explosions(f);
  }
  if (scenes::one_shot(f, as_number(RideStep::line_461))) scenes::say_at(f, 461, 0, 0, level_layer::text);
  if (scenes::one_shot(f, as_number(RideStep::black))) {
    scenes::black_overlay(f, 0);
    scenes::remove_skip_prompt(f);
  }
  scenes::size_black_overlays(f, 1280, 720, as_number(RideStep::fade), 1);
  if (scenes::one_shot(f, as_number(RideStep::silence))) {
    pause_all_channels();
    play_sound_call(f, sound_id::boom, 0.4, 0, -8);
    play_sound_call(f, sound_id::explosion, 0.5, 0, -8);
  }
  scenes::advance_clock(f, true);
  if (scenes::skip_confirmed(f)) {
    scenes::jump_clock(f, as_number(RideStep::done));
    pause_all_channels();
  }
  if (scenes::clock(f) >= as_number(RideStep::done)) end(f);
}
