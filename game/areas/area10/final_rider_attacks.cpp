// The rider's attacks: the dispatcher (turn first, then the drawn attack, then the events of the
// animation each display plays), the turn, the punch and the spin with its three endings and the
// charge it starts, and the frame events of "Attack" (the swing and the impact) and "Spin" (streaks,
// glows and bolts). The dive, the leg stomp and the button are in final_rider_leaps.cpp.

#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/areas/area10/final_rider_kit.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace rider_kit {

using final_boss_kit::key;
using final_boss_kit::set;
namespace N = alt::NPC;
namespace E = alt::Effects;

namespace {

// The punch's and the spin's clock marks ("cocka"): the hold on frame 9 lasts until the swing.
enum class BlowMark : int { swing = 100, spinning = 200, ended = 1000 };
// The spin's endings ("cockb2").
enum class SpinEnding : int { charged_punch = 0, stay_charged = 1, dive = 2 };
// "cockanim": the swing and impact guard of "Attack"; 5 and 6 a swing without an impact.
enum class SwingGuard : int { armed = 0, swung = 1, struck = 2, quiet = 5, quiet_swung = 6 };

constexpr double kPunchWindup = 40, kSpinWindup = 5, kChargeAt = 250, kHoldFrame = 9, kLastFrame = 11;
constexpr double kEndingAt[] = {300, 270, 250};
constexpr double kPauseAfter[] = {-30, -30, -60};
constexpr double kPunchPause = -30, kPunchPauseCharged = -60, kChargedPunchPause = -50;
constexpr double kWarnAhead = 120, kWarnAbove = 236, kWarnFrame = 33;
constexpr double kImpactAhead = 332, kHitAhead = 256, kHitAbove = 144, kHitWidth = 352, kHitHeight = 288, kHitDamage = 10;
constexpr double kPunchShake = 16;
constexpr double kStreakReach = 480, kBoltReach = 48, kGlowSize = 180, kChargeGlowReach = 112;
constexpr double kSpinStreakEvery = 0.07, kSpinGlowEvery = 0.2, kSpinBoltEvery = 0.2;

bool is(Hashtable& s, const char* k, int v) { return key(s, k) == v; }

void warn(GameFrame& f) {
  FrameObject* d = first_display(f);
  if (d == nullptr) return;
  Sprite* warning = make_effect(f, d->exact_x + body_direction(f) * kWarnAhead, d->exact_y - kWarnAbove, level_layer::collisions);
  if (warning == nullptr) return;
  value(*warning, E::type) = effect_kind::alert_mark;
  value(*warning, E::variable) = 1;
  warning->force_frame(trunc_i32(kWarnFrame));
}

void get_default(GameFrame& f) {
  each_display(f, [](Sprite& d) { d.set_animation("Default"); });
}

void run_final_rider_turn(GameFrame& f, Hashtable& s) {
  each_display(f, [&f](Sprite& d) {
    if (d.animation_is("Turn")) return;
    d.set_animation("Turn");
    d.restart_animation();
    play_sound_call(f, sound_id::gong, 0.7, d.exact_x, -4, {type_id::NPC, type_id::R_Oduzereze});
  });
  bool turned = false;
  each_display(f, [&turned](Sprite& d) {
    if (!d.animation_is("Turn") || d.get_frame() != 4) return;
    d.set_animation("Default");
    d.force_frame(trunc_i32(kHoldFrame));
    d.resume_animation();
    turned = true;
  });
  if (!turned) return;
  s.remove("cockturn");
  final_boss_kit::each_npc_of(f, npc_kind::final_rider, [](FrameObject& b) { value(b, N::direction) = -value(b, N::direction); });
}

void run_attack_punch(GameFrame& f, Hashtable& s) {
  if (key(s, "cocka") == 0) {
    warn(f);
    get_default(f);
    set(s, "cockact2", s.has("cockblue") ? kPunchPauseCharged : kPunchPause);
  }
  final_boss_kit::add(s, "cocka", frame_units());
  if (key(s, "cocka") < as_number(BlowMark::swing)) force_frame_on_displays(f, trunc_i32(kHoldFrame));
  if (key(s, "cocka") >= kPunchWindup && key(s, "cocka") < as_number(BlowMark::swing)) {
    set(s, "cocka", as_number(BlowMark::swing));
    play_from_start(f, "Attack");
  }
  bool done = false;
  each_display(f, [&done](Sprite& d) { done = done || d.get_frame() >= kLastFrame; });
  if (done) end_attack(f);
}

void start_blue_mode_effects(GameFrame& f) {
  flash_view(f, true);
  FrameObject* dp = first_display(f);
  if (dp == nullptr) return;
  Sprite& d = sprite_of(*dp);
  play_sound_call(f, sound_id::electric, 0.8, d.exact_x, -3, {type_id::NPC, type_id::R_Oduzereze});
  play_sound_call(f, sound_id::bounce, 1.75, d.exact_x, -5, {type_id::NPC, type_id::R_Oduzereze});
  const double a = random_int(360);
  spawn_glow(f, d.action_point_x(0) + cos_deg(a) * kChargeGlowReach, d.action_point_y(0) + sin_deg(a) * kChargeGlowReach, 800, 150, 350);
}

void end_spin(GameFrame& f, Hashtable& s, SpinEnding ending) {
  set(s, "cocka", as_number(BlowMark::ended));
  const int n = static_cast<int>(ending);
  if (ending == SpinEnding::charged_punch) {
    show_frame(f, "Attack", 5, true);
    set(s, "cockact2", kPauseAfter[n]);
    if (s.has("cockblue")) set(s, "cockact2", kChargedPunchPause);
    return;
  }
  if (ending == SpinEnding::dive) set(s, "cockanim", as_number(SwingGuard::quiet));
  play_from_start(f, "Stop Spin");
  set(s, "cockact2", kPauseAfter[n]);
}

void run_spin_timeline(GameFrame& f, Hashtable& s) {
  const double clock = key(s, "cocka");
  if (clock < as_number(BlowMark::swing)) force_frame_on_displays(f, trunc_i32(kHoldFrame));
  if (clock >= kSpinWindup && clock < as_number(BlowMark::swing)) {
    set(s, "cocka", as_number(BlowMark::swing));
    play_from_start(f, "Attack");
    if (is(s, "cockb2", 0)) warn(f);
  }
  if (key(s, "cocka") >= as_number(BlowMark::swing) && key(s, "cocka") < as_number(BlowMark::spinning) &&
      any_plays(f, "Attack", 4)) {
    set(s, "cocka", as_number(BlowMark::spinning));
    play_from_start(f, "Spin");
  }
  if (key(s, "cocka") >= kChargeAt && any_plays(f, "Spin") && !s.has("cockblue")) {
    s.set_int_if_absent("cockblue", 0);
    start_blue_mode_effects(f);
  }
  const int variant = trunc_i32(key(s, "cockb2"));
  if (variant >= 0 && variant <= 2 && key(s, "cocka") < as_number(BlowMark::ended) && key(s, "cocka") >= kEndingAt[variant]) {
    end_spin(f, s, static_cast<SpinEnding>(variant));
  }
  if (any_plays(f, "Stop Spin", 6)) {
    if (variant == as_number(SpinEnding::stay_charged)) end_attack(f);
    if (variant == as_number(SpinEnding::dive)) {
      f.params.count = 0;
      reset_rider_attack_keys(f);
      set(s, "cockb1", as_number(RiderAttack::dive));
      play_from_start(f, "Default");
    }
  }
  if (any_plays(f, "Attack", trunc_i32(kLastFrame))) end_attack(f);
}

void run_attack_spin(GameFrame& f, Hashtable& s) {
  if (key(s, "cocka") == 0) {
    get_default(f);
    if (is(s, "cockb2", as_number(SpinEnding::stay_charged)) && s.has("cockblue")) {
      f.params.count = 0;
      reset_rider_attack_keys(f);
      set(s, "cockb1", as_number(RiderAttack::punch));
    }
  }
  if (!is(s, "cockb1", as_number(RiderAttack::spin))) return;
  final_boss_kit::add(s, "cocka", frame_units());
  run_spin_timeline(f, s);
}

void strike_with_punch(GameFrame& f, Hashtable& s, const Sprite& d) {
  const double ix = d.exact_x + body_direction(f) * kImpactAhead;
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  sound_blow(f, ix, sound_id::heavy_slam, 0.95, kPunchShake);
  set(s, "cockanim", as_number(SwingGuard::struck));
  spawn_random_call(f, "Sprites", ix, key(s, "wfloor"), "#Value2,3", lists);
  if (FrameObject* body = first_body(f)) {
    const double dir = value(*body, N::direction);
    Sprite* hit = make_random(f, body->exact_x + dir * kHitAhead, body->exact_y - kHitAbove, level_layer::sprites);
    if (hit != nullptr) {
      hit->set_width(static_cast<float>(kHitWidth));
      hit->set_height(static_cast<float>(kHitHeight));
      value(*hit, alt::Randoms::HitBox::damage) = kHitDamage;
      value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
    }
  }
  spawn_blow_debris(f, ix, kPunchDebris, 2, 6);
  if (s.has("cockblue")) spend_charge_on_blow(f, ix, 3, 50);
}

void run_attack_frames(GameFrame& f, Hashtable& s) {
  each_display(f, [&](Sprite& d) {
    if (!d.animation_is("Attack")) return;
    const int frame = d.get_frame();
    if (frame == 6 && is(s, "cockanim", as_number(SwingGuard::armed))) {
      play_sound_call(f, sound_id::rider_jump, 1.0, d.exact_x, -2, {type_id::NPC, type_id::R_Oduzereze});
      set(s, "cockanim", as_number(SwingGuard::swung));
    } else if (frame == 6 && is(s, "cockanim", as_number(SwingGuard::quiet))) {
      play_sound_call(f, sound_id::rider_jump, 0.8, d.exact_x, -2, {type_id::NPC, type_id::R_Oduzereze});
      set(s, "cockanim", as_number(SwingGuard::quiet_swung));
      s.remove("cockblue");
    }
    if (frame == 7 && is(s, "cockanim", as_number(SwingGuard::swung))) strike_with_punch(f, s, d);
    if (frame >= 8) set(s, "cockanim", as_number(SwingGuard::armed));
  });
}

void spin_streak(GameFrame& f, const Sprite& d) {
  play_sound_call(f, sound_id::wrench_spin, (700 + random_int(401)) / 1000.0, d.exact_x, -2, {type_id::NPC, type_id::R_Oduzereze});
  const double a = random_int(360);
  Sprite* streak =
      make_effect(f, d.action_point_x(0) + cos_deg(a) * kStreakReach, d.action_point_y(0) + sin_deg(a) * kStreakReach, level_layer::front);
  if (streak == nullptr) return;
  streak->force_frame(16);
  streak->set_width(static_cast<float>(streak->get_width() * 2));
  value(*streak, E::resize) = -600;
  value(*streak, E::movespeed) = 1200 + random_int(200);
  value(*streak, E::movedir) = a - 180;
  streak->set_angle(static_cast<float>(a));
}

void spin_glow(GameFrame& f, const Sprite& d) {
  play_sound_call(f, sound_id::wrench_spin, (700 + random_int(401)) / 1000.0, d.exact_x, -2, {type_id::NPC, type_id::R_Oduzereze});
  spawn_glow(f, d.action_point_x(0), d.action_point_y(0), 500, 110, 700);
}

void spin_bolt(GameFrame& f, const Sprite& d) {
  const double a = random_int(360);
  spawn_effect_call(f, "Front", d.action_point_x(0) + cos_deg(a) * kBoltReach, d.action_point_y(0) + sin_deg(a) * kBoltReach,
                    concat_string_number("Animation,His Bolt,Width*,1,Height*,1,Angle,", a), {type_id::NPC, type_id::R_Oduzereze});
}

void run_spin_emitters(GameFrame& f) {
  FrameObject* dp = first_display(f);
  if (dp == nullptr || !sprite_of(*dp).animation_is("Spin")) return;
  FinalRiderTimers& timers = f.state<FinalRiderTimers>();
  const Sprite& d = sprite_of(*dp);
  if (timers.spin_streaks.due(f.total_time, kSpinStreakEvery)) spin_streak(f, d);
  if (timers.spin_glows.due(f.total_time, kSpinGlowEvery)) spin_glow(f, d);
  if (timers.spin_bolts.due(f.total_time, kSpinBoltEvery)) spin_bolt(f, d);
}

void run_final_rider_animation_events(GameFrame& f, Hashtable& s) {
  run_attack_frames(f, s);
  run_spin_emitters(f);
  run_stomp_frames(f);
  run_button_frames(f);
}

}  // namespace

bool is_display(const FrameObject& r) { return !r.is_destroyed() && value(r, alt::R_Oduzereze::role) == 0; }

FrameObject* first_display(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::R_Oduzereze, [&found](FrameObject& r) {
    if (found == nullptr && is_display(r)) found = &r;
  });
  return found;
}

FrameObject* first_body(GameFrame& f) { return final_boss_kit::first_npc_of(f, npc_kind::final_rider); }

double body_direction(GameFrame& f) {
  FrameObject* body = first_body(f);
  return body != nullptr ? value(*body, N::direction) : 0;
}

double display_x(GameFrame& f) {
  FrameObject* d = first_display(f);
  return d != nullptr ? d->exact_x : 0;
}

void play_from_start(GameFrame& f, const char* animation) {
  each_display(f, [animation](Sprite& d) {
    d.set_animation(animation);
    d.restart_animation();
  });
}

void show_frame(GameFrame& f, const char* animation, int frame, bool resume) {
  each_display(f, [=](Sprite& d) {
    d.set_animation(animation);
    d.force_frame(frame);
    if (resume) d.resume_animation();
  });
}

void force_frame_on_displays(GameFrame& f, int frame) {
  each_display(f, [frame](Sprite& d) { d.force_frame(frame); });
}

void hold_at(GameFrame& f, int frame) {
  each_display(f, [frame](Sprite& d) {
    if (frame >= 1 && d.get_frame() >= frame) d.force_frame(frame);
  });
}

bool any_plays(GameFrame& f, const char* animation, int from_frame) {
  bool found = false;
  each_display(f, [&](Sprite& d) { found = found || (d.animation_is(animation) && d.get_frame() >= from_frame); });
  return found;
}

void end_attack(GameFrame& f) {
  f.params.count = 0;
  reset_rider_attack_keys(f);
  play_from_start(f, "Default");
}

// The punch's and the stomp's debris lie evenly about the impact; the dive's reach one pixel
// further to the left than to the right.
const BlowDebris kPunchDebris{32, 65, 100, 150, "Animation,Default2,AnimFrame,107,Opacity,50,#Opacity,50,#SubOpacity,25,#MoveDir,-90,#Gravity,",
                              32, 65, 1000};
const BlowDebris kDiveDebris{40, 80, 50, 50, "Animation,Default2,AnimFrame,107,Opacity,50,#Opacity,50,#SubOpacity,15,#MoveDir,-90,#Gravity,",
                             50, 100, 1600};
const BlowDebris kStompDebris{24, 49, 100, 150, "Animation,Default2,AnimFrame,107,Opacity,50,#Opacity,50,#SubOpacity,25,#MoveDir,-90,#Gravity,",
                              24, 49, 1000};

void spawn_blow_debris(GameFrame& f, double impact_x, const BlowDebris& debris, int chunks, int sparks) {
  Hashtable* s = f.scene_variables();
  const double floor = s != nullptr ? key(*s, "wfloor") : 0;
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  for (int i = 0; i < chunks; ++i) {
    const double x = impact_x - debris.chunk_reach + random_int(debris.chunk_draw);
    const double y = floor + random_int(32);
    const int gravity = -500 - random_int(800);
    const int speed = debris.chunk_speed + random_int(debris.chunk_speed_spread);
    const std::string list = concat_string_number(concat_string_number(debris.chunk_list, gravity) + ",Width*,0.5,Height*,0.5,#MoveSpeed,", speed);
    spawn_effect_call(f, "Sprites", x, y, list, lists);
  }
  for (int i = 0; i < sparks; ++i) {
    const double x = impact_x - debris.spark_reach + random_int(debris.spark_draw);
    const int direction = random_int(debris.spark_spread) - debris.spark_spread / 2;
    const int gravity = -500 - random_int(800);
    const std::string list =
        concat_string_number(concat_string_number("Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,", direction) + ",#Gravity,",
                             gravity);
    spawn_effect_call(f, "Sprites", x, floor, list, lists);
  }
}


void sound_blow(GameFrame& f, double impact_x, sound_id::SoundId sound, double frequency, double shake) {
  constexpr double kBlowShakeSpeed = 12;
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  play_sound_call(f, sound, frequency, impact_x, -5, lists);
  play_sound_call(f, sound_id::crash, 0.7, impact_x, 0, lists);
  play_sound_call(f, sound_id::egg_crack, 0.7, impact_x, -3, lists);
  shake_view(f, shake, kBlowShakeSpeed);
}

void spawn_glow(GameFrame& f, double x, double y, double resize, double opacity, double subopacity) {
  constexpr int kGlowFrame = 7;
  Sprite* glow = make_effect(f, x, y, level_layer::front);
  if (glow == nullptr) return;
  glow->force_frame(kGlowFrame);
  glow->set_width(static_cast<float>(kGlowSize));
  glow->set_height(static_cast<float>(kGlowSize));
  value(*glow, E::resize) = resize;
  value(*glow, E::opacity) = opacity;
  value(*glow, E::subopacity) = subopacity;
}

void spawn_ground_wave(GameFrame& f, double x, double speed, double gravity, double direction) {
  Hashtable* s = f.scene_variables();
  Sprite* wave = make_effect(f, x, (s != nullptr ? key(*s, "wfloor") : 0) - 2, level_layer::sprites);
  if (wave == nullptr) return;
  wave->set_animation("His Saturn");
  value(*wave, E::type) = effect_kind::final_rider_shot;
  value(*wave, E::movespeed) = speed;
  value(*wave, E::gravity) = gravity;
  value(*wave, E::movedir) = direction;
}

void spawn_blow_waves(GameFrame& f, double impact_x, int waves, int direction_base) {
  constexpr double kWaveSpeed = -1500;
  for (int i = 0; i < waves; ++i) {
    const double gravity = -300 - random_int(1100);
    const double direction = (direction_base + random_int(225)) * body_direction(f);
    spawn_ground_wave(f, impact_x, kWaveSpeed, gravity, direction);
  }
}

void flash_view(GameFrame& f, bool charge_start) {
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  if (anchor == nullptr) return;
  spawn_effect_call(f, "Collisions", anchor->exact_x, anchor->exact_y,
                    charge_start ? "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,60"
                                 : "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,35,#Opacity,35,#SubOpacity,50",
                    {type_id::NPC, type_id::R_Oduzereze});
}

void spend_charge_on_blow(GameFrame& f, double impact_x, int waves, int direction_base) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  s->remove("cockblue");
  flash_view(f, false);
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  play_sound_call(f, sound_id::electric, 2.0, impact_x, -1, lists);
  spawn_blow_waves(f, impact_x, waves, direction_base);
  spawn_effect_call(f, "Sprites", impact_x, key(*s, "wfloor"), "AnimFrame,76,Width,320,Height,320,#Resize,-1500", lists);
}

}  // namespace rider_kit

void run_final_rider_attacks(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  if (sp == nullptr) return;
  Hashtable& s = *sp;
  using rider_kit::key;
  if (s.has("cockturn")) rider_kit::run_final_rider_turn(f, s);
  if (key(s, "cockb1") == as_number(RiderAttack::punch)) rider_kit::run_attack_punch(f, s);
  if (key(s, "cockb1") == as_number(RiderAttack::spin)) rider_kit::run_attack_spin(f, s);
  if (key(s, "cockb1") == as_number(RiderAttack::dive)) rider_kit::run_attack_dive(f);
  if (key(s, "cockb1") == as_number(RiderAttack::leg_stomp)) rider_kit::run_attack_leg_stomp(f);
  if (key(s, "cockb1") == as_number(RiderAttack::button)) rider_kit::run_attack_button(f);
  rider_kit::run_final_rider_animation_events(f, s);
}
