// The shield soldier (kind 19): crouches behind a big shield that turns blows from the front. It
// waits, notices the protagonist (whichever way it faces), stands up and guards: it keeps facing
// him, now and then hops one 64-pixel step forward, and now and then slams the shield down, which
// sends a ground wave along the floor toward him. Below 1000 health the shield breaks and the
// soldier is knocked out (soldier_knockout.cpp); at exactly 1000 it neither thinks nor breaks.
//
// Modes, in the body's value 1: waiting, standing up, guarding, wave attack, broken.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace H = alt::N_Shielder;
namespace R = alt::Randoms;

// A body goes through 0, 1 and 2 and then back and forth between 2 and 4; the break sends it to 99
// from whichever mode it is in. The numbers are what the body's value holds, so code that reads it
// depends on them.
enum class ShielderMode : int { waiting = 0, standing_up = 1, guarding = 2, wave_attack = 4, broken = 99 };

const std::string kWeaknesses = "1,1,1,1,1,1,90,1,1,1,2";
const std::string kWeakMulti = "0,1,0,1,-0.5";
const std::string kSpritesLayer = "Sprites", kFrontLayer = "Front";
const std::string kSlamPuff = "#Value2,10,!String,Blue Puff,#Value3,-90,#Value4,800,#Value5,256,#Value6,1.5";
const std::string kSlamFlash = "AnimFrame,12,Width*,0.7,Height*,0.7,#SubOpacity,700,Back";
const std::string kWaveList = "0,0,0,0,67";
constexpr double kHeight = 64, kSeatHeight = 72, kHealth = 1080;
// Health starts at 1080, so the shield takes 80 points of damage before the break comes within
// reach: 1000 still holds, 999 breaks.
constexpr double kShieldHolds = 1000, kInSight = -2;
constexpr double kWeakBehindLeft = 5;
// Spotting: within 128 up or down (centres) and 960 to the side; standing up from 25 ticks, on
// frame 3 of "Skip", guarding at its frame 6.
constexpr double kSightRise = 128, kSightReach = 960, kStandFrom = 25;
constexpr int kSkipFrom = 3, kSkipDone = 6;
// Guarding: rolls every half second; a step try at least every 50 ticks; the step of 64 pixels
// at 180 a second, arrived at 64, done at 80.
constexpr double kRollEvery = 0.5, kStepTryTicks = 50, kStep = 64, kProbeDown = 2, kStepRate = 180;
// Progress starts at 1, so at 180 a second the hop takes (64 - 1) / 180, about 0.35 seconds, and
// the landing up to 80 about 0.09 more.
constexpr double kStepArrived = 64, kStepDone = 80, kEdge = 64;
constexpr int kRolls = 3;
constexpr double kStepFrequency = 3, kLandFrequency = 2.2;
// The wave attack: frames 4 (the swing's sound), 5 (the slam), 8 (back to "Sit"), over at 545.
constexpr int kSwingFrame = 4, kSlamFrame = 5, kSitFrame = 8;
constexpr double kRaiseFrequency = 2.5, kSwingFrequency = 1, kSlamFrequency = 1.4, kSlamVolume = -4, kSlamShake = 8;
constexpr double kSitHeld = 500, kWaveEnd = 545, kSlamAhead = 48;
constexpr double kSlamWaveSpeed = 500, kWaveScale = 1.8, kWaveLife = 60, kWaveDamage = 15;
constexpr double kShieldTouchReach = 32, kShieldTouchDamage = 10;
constexpr int kShieldTouchBox = 8;
// The flung shield: 150 to 350 sideways, a gravity of 900 to 1199 up, spinning.
constexpr int kFlingRoll = 201, kFlingGravityRoll = 300;
constexpr double kFlingBase = 150, kFlingGravity = -900, kFlingSpin = 1200;

const SoldierKind kShielder{type_id::N_Shielder, H::step_timer, H::persistence_code, "shielder+"};

bool in(const FrameObject& b, ShielderMode m) { return state_is(value(b, H::mode), m); }
void set_mode(FrameObject& b, ShielderMode m) { set_state(value(b, H::mode), m); }
bool shows(FrameObject& b, const char* animation) { return sprite_of(b).animation_is(animation); }
double toward_protagonist(GameFrame& f, const FrameObject& n) { return sign(protagonist(f).exact_x - n.exact_x); }
double middle_y(FrameObject& o) { return o.exact_y - sprite_of(o).get_height() / 2; }
template <class Fn>
void each_body(GameFrame& f, FrameObject& n, Fn fn) {
  for_each_soldier_body(f, type_id::N_Shielder, n, fn);
}
// The mode is tested as each body is reached, so a mode set by an earlier step of the pass counts
// for the calls after it.
template <class Fn>
void each_in(GameFrame& f, FrameObject& n, ShielderMode m, Fn fn) {
  each_body(f, n, [&](FrameObject& b) {
    if (in(b, m)) fn(b, sprite_of(b));
  });
}
void shield_sound(GameFrame& f, FrameObject& n, sound_id::SoundId sound, double frequency, double volume) {
  FrameObject* first = first_soldier_body(f, type_id::N_Shielder, n);
  soldier_sound(f, type_id::N_Shielder, sound, frequency, first != nullptr ? first->exact_x : n.exact_x, volume);
}

// --- set-up ---

void shielder_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = set_up_soldier(f, n, kShielder, {kHeight, kHealth, 0});
  value(n, N::hurtful) = 1;
  text(n, N::weaknesses) = kWeaknesses;
  value(n, N::weakangle) = 0;
  text(n, N::weakmulti) = kWeakMulti;
  Sprite& box = sprite_of(n);
  // Seated: standing on a floor, it starts crouched behind the shield.
  box.set_height(static_cast<float>(kSeatHeight));
  if (overlaps_wall(f, n)) body.set_animation("Sit");
  box.set_height(static_cast<float>(value(n, N::height)));
}

// --- waiting and standing up ---

void spot(GameFrame& f, FrameObject& n) {
  // Either sight or a hit raises the alert. Sight needs the four conditions together, with both
  // limits included, so middles at 400 and 528 still count; a hit, read from the hurt counter,
  // works at whatever distance. The waiting bodies then change to standing up with their timer at
  // 0, from which stand_up counts its delay.
  bool alert = false;
  FrameObject& m = protagonist(f);
  if (value(n, N::findplayer) == kInSight && value(n, N::air) == air_state::grounded &&
      std::abs(middle_y(m) - middle_y(n)) <= kSightRise && std::abs(n.exact_x - m.exact_x) <= kSightReach) {
    alert = true;
  }
  if (value(n, N::vulnerable) <= kSoldierHurtFrom) alert = true;
  if (!alert) return;
  value(n, N::findplayer) = 0;
  value(n, N::moving) = 0;
  each_in(f, n, ShielderMode::waiting, [](FrameObject& b, Sprite&) {
    set_mode(b, ShielderMode::standing_up);
    value(b, H::step_timer) = 0;
  });
  spawn_alert_mark(f, n);
}

// Waits 25 ticks and then plays "Skip" from frame 3. The animation name is tested so that the
// frame is forced once; forcing it again in later passes would hold the animation at 3, and frame
// 6, which starts guarding, would not come.
void stand_up(GameFrame& f, FrameObject& n) {
  value(n, N::direction) = toward_protagonist(f, n);
  const double ticks = frame_units();
  each_in(f, n, ShielderMode::standing_up, [&](FrameObject& b, Sprite& s) {
    value(b, H::step_timer) += ticks;
    if (value(b, H::step_timer) >= kStandFrom && !shows(b, "Skip")) {
      s.set_animation("Skip");
      s.force_frame(kSkipFrom);
      s.resume_animation();
    }
    if (value(b, H::step_timer) >= kStandFrom && s.get_frame() == kSkipDone) {
      set_mode(b, ShielderMode::guarding);
      // In guarding this timer holds the step roll, where 1 means a step, so the ticks counted
      // here have to go.
      value(b, H::step_timer) = 0;
      show_from_start(s, "Sit");
    }
  });
}

// --- guarding ---

double room_right_bound(GameFrame& f) {
  return value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_width_screens) *
             global_number(f, global_value::view_width) -
         kEdge;
}

// Expects guard to have moved the box 64 ahead and 2 down. A wall or platform touched there is the
// floor that allows the step; then, raised by 2 and back at full width, the box must hit no wall
// and lie within the room's edges, or the step is called off. At the end the box returns to where
// it stood, since the move itself is take_step's work. From x 300 with direction 1, the probe and
// the target are at 364.
void step_probe(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& box = sprite_of(n);
  if (overlaps_wall(f, n) || overlaps_platform(f, n)) {
    value(b, H::step_progress) = 1;
    value(b, H::step_target_x) = box.exact_x;
  }
  box.set_position(box.exact_x, box.exact_y - kProbeDown);
  box.set_width(static_cast<float>(value(n, N::width)));
  if (overlaps_wall(f, n)) value(b, H::step_progress) = 0;
  if (box.exact_x < kEdge || box.exact_x >= room_right_bound(f)) value(b, H::step_progress) = 0;
  box.set_position(box.exact_x - value(n, N::direction) * kStep, box.exact_y);
  box.set_width(static_cast<float>(value(n, N::width)));
}

// Works out the place from the target, not from the current x: with target 364, direction 1 and
// progress 32, the start is 300 and the box goes to 332. From 64 on it rests exactly at the
// target, so a long pass cannot carry it past. The animation tests make the sounds of the hop and
// the landing play once per step.
void take_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  Sprite& box = sprite_of(n);
  const double progress = value(b, H::step_progress);
  const double target = value(b, H::step_target_x);
  if (progress < kStepArrived) {
    const double start = target - value(n, N::direction) * kStep;
    const float ratio = static_cast<float>(progress) / static_cast<float>(kStep);
    box.set_x(start + (target - start) * static_cast<double>(ratio));
    value(n, N::x) = box.exact_x;
    if (!shows(b, "Skip")) {
      show_from_start(s, "Skip");
      shield_sound(f, n, sound_id::swing, kStepFrequency, 0);
    }
  } else {
    box.set_x(target);
    value(n, N::x) = target;
    if (!shows(b, "Sit")) {
      show_from_start(s, "Sit");
      shield_sound(f, n, sound_id::thump, kLandFrequency, 0);
    }
  }
  if (progress >= kStepDone) value(b, H::step_progress) = 0;
}

void guard(GameFrame& f, FrameObject& n) {
  Area03State& area = f.state<Area03State>();
  each_in(f, n, ShielderMode::guarding, [&](FrameObject& b, Sprite&) {
    // Facing is frozen while a step runs, because take_step measures the start back from the
    // target by the direction; a turn halfway would throw the box to the other side of the target.
    if (value(b, H::step_progress) == 0) value(n, N::direction) = toward_protagonist(f, n);
  });
  if (area.step_roll.due(f.total_time, kRollEvery)) {
    each_in(f, n, ShielderMode::guarding, [](FrameObject& b, Sprite&) { value(b, H::step_timer) = random_int(kRolls); });
  }
  const double ticks = frame_units();
  each_in(f, n, ShielderMode::guarding, [&](FrameObject& b, Sprite&) {
    value(b, H::probe_ticks) += ticks;
    // When the rolls miss, the step is forced here after 50 ticks. A try takes this count back to
    // 0 whether or not it finds room.
    if (value(b, H::probe_ticks) >= kStepTryTicks) value(b, H::step_timer) = 1;
  });
  each_in(f, n, ShielderMode::guarding, [&](FrameObject& b, Sprite&) {
    if (value(b, H::step_timer) != 1 || value(b, H::step_progress) != 0 || value(n, N::onscreen) != 1) return;
    Sprite& box = sprite_of(n);
    box.set_position(box.exact_x + value(n, N::direction) * kStep, box.exact_y + kProbeDown);
    box.set_width(static_cast<float>(kStep));
    value(b, H::probe_ticks) = 0;
    step_probe(f, n, b);
  });
  each_in(f, n, ShielderMode::guarding, [&](FrameObject& b, Sprite&) {
    if (value(b, H::step_progress) <= 0) return;
    value(b, H::step_progress) += kStepRate * dt();
    take_step(f, n, b);
  });
}

// A roll of 1 starts the attack. A 1 that comes up during a hop waits in the body until the hop is
// over, unless a newer roll replaces it; switching earlier would leave the soldier between two
// places, as take_step runs only in guarding.
void attack_roll(GameFrame& f, FrameObject& n) {
  Area03State& area = f.state<Area03State>();
  if (area.attack_roll.due(f.total_time, kRollEvery) && value(n, N::onscreen) == 1) {
    each_in(f, n, ShielderMode::guarding, [](FrameObject& b, Sprite&) { value(b, H::attack_roll) = random_int(kRolls); });
  }
  each_in(f, n, ShielderMode::guarding, [](FrameObject& b, Sprite&) {
    if (value(b, H::attack_roll) != 1 || value(b, H::step_progress) != 0) return;
    set_mode(b, ShielderMode::wave_attack);
    value(b, H::step_timer) = 0;
  });
}

// --- the wave attack ---

void slam(GameFrame& f, FrameObject& n) {
  // The direction sets both the side of the slam and the way the wave runs: at x 600 with
  // direction -1 the slam is at 552 and the wave gets a speed of -500.
  const double x = n.exact_x + value(n, N::direction) * kSlamAhead, y = n.exact_y;
  shield_sound(f, n, sound_id::explosion, kSlamFrequency, kSlamVolume);
  shake_view(f, kSlamShake);
  spawn_random_call(f, kFrontLayer, x, y, kSlamPuff, {type_id::NPC, type_id::N_Shielder});
  spawn_effect_call(f, kSpritesLayer, x, y, kSlamFlash, {type_id::NPC, type_id::N_Shielder});
  Sprite& wave = *make_random(f, x, y, level_layer::sprites);
  value(wave, R::type) = random_type::generator;
  value(wave, R::value2) = generator_kind::fire_wave;
  value(wave, R::value3) = value(n, N::direction) * kSlamWaveSpeed;
  value(wave, R::value5) = kWaveScale;
  value(wave, R::value6) = kWaveLife;
  value(wave, R::value7) = kWaveDamage;
  text(wave, R::string) = kWaveList;
}

// Timer 0 marks the first pass and starts the "Throw" swing; the ticks added at the end keep that
// from repeating. The facing stays as it was until the timer is at 500, so the slam goes the way
// the swing began. On frame 8 the timer jumps to 500, which leaves 45 ticks of sitting and turning
// before guarding returns.
void wave_attack(GameFrame& f, FrameObject& n) {
  Area03State& area = f.state<Area03State>();
  each_in(f, n, ShielderMode::wave_attack, [&](FrameObject& b, Sprite& s) {
    if (value(b, H::step_timer) != 0) return;
    show_from_start(s, "Throw");
    shield_sound(f, n, sound_id::leap, kRaiseFrequency, 0);
  });
  bool on4 = false, on5 = false;
  each_in(f, n, ShielderMode::wave_attack, [&](FrameObject& b, Sprite& s) {
    on4 = on4 || (!shows(b, "Sit") && s.get_frame() == kSwingFrame);
    on5 = on5 || (!shows(b, "Sit") && s.get_frame() == kSlamFrame);
  });
  // The flags stay set for as long as the frame is shown, so the sound here and the slam below
  // also go through a check against the frame counter, which keeps them from repeating in each of
  // those passes.
  if (on4 && area.wave_frame4.starts_run(f.frame_counter)) {
    shield_sound(f, n, sound_id::swing, kSwingFrequency, 0);
  }
  if (on5 && area.wave_frame5.starts_run(f.frame_counter)) slam(f, n);
  const double ticks = frame_units();
  each_in(f, n, ShielderMode::wave_attack, [&](FrameObject& b, Sprite& s) {
    if (!shows(b, "Sit") && s.get_frame() == kSitFrame) {
      show_from_start(s, "Sit");
      value(b, H::step_timer) = kSitHeld;
    }
    if (value(b, H::step_timer) >= kSitHeld) value(n, N::direction) = toward_protagonist(f, n);
    if (value(b, H::step_timer) >= kWaveEnd) {
      set_mode(b, ShielderMode::guarding);
      value(b, H::step_timer) = 0;
      // The roll that led here is still 1; left in place, it would start another attack as soon as
      // guarding resumed.
      value(b, H::attack_roll) = 0;
    }
    value(b, H::step_timer) += ticks;
  });
}

// Asks for the modes anew before each call, in the order a body passes through them, so a change
// can be acted on in the same pass: a body that attack_roll moves to the wave attack begins its
// swing at once.
void mode_dispatch(GameFrame& f, FrameObject& n) {
  auto any_in = [&](ShielderMode m) {
    bool any = false;
    each_in(f, n, m, [&](FrameObject&, Sprite&) { any = true; });
    return any;
  };
  if (any_in(ShielderMode::waiting)) spot(f, n);
  if (any_in(ShielderMode::standing_up)) stand_up(f, n);
  if (any_in(ShielderMode::guarding)) guard(f, n);
  if (any_in(ShielderMode::guarding)) attack_roll(f, n);
  if (any_in(ShielderMode::wave_attack)) wave_attack(f, n);
}

// --- hurt, break and knockout ---

void shielder_hurt_and_break(GameFrame& f, FrameObject& n) {
  soldier_hurt_shake(f, n, type_id::N_Shielder);
  if (value(n, N::health) >= kShieldHolds || value(n, N::vulnerable) == 0) return;
  // The break runs once: it takes the hurt counter to 0.
  value(n, N::vulnerable) = 0;
  soldier_defeat_reward(f, n, type_id::N_Shielder);
  each_body(f, n, [](FrameObject& b) { set_mode(b, ShielderMode::broken); });
  value(n, N::direction) = toward_protagonist(f, n);
  each_body(f, n, [](FrameObject& b) { value(b, H::step_timer) = 0; });
}

// With facing -1 and rolls of 50 for the side and 99 for the gravity, the shield gets -200
// sideways, a gravity of -999 and a spin of -1200. The gravity is rolled before the side; swapping
// the two would change what a fixed random sequence gives.
void fling_shield(GameFrame& f, FrameObject& n) {
  const double facing = value(n, N::direction);
  const int gravity = trunc_i32(kFlingGravity) - random_int(kFlingGravityRoll);
  const double side = (kFlingBase + random_int(kFlingRoll)) * facing;
  std::string facing_text, side_text, gravity_text, spin_text;
  number_to_string_into(facing, facing_text);
  number_to_string_into(side, side_text);
  number_to_string_into(gravity, gravity_text);
  number_to_string_into(facing * kFlingSpin, spin_text);
  spawn_effect_call(f, kSpritesLayer, n.exact_x, middle_y(n),
                    property_text({"Animation,Default2,AnimFrame,11,Width*,", facing_text, ",#MoveDir,", side_text,
                                   ",#Gravity,", gravity_text,
                                   ",#MoveSpeed,-3200,#Opacity,400,#SubOpacity,500,Back,#Angle,", spin_text}),
                    {type_id::NPC, type_id::N_Shielder});
}

// The knockout begins while stompable is 1 and the slide runs while it is 0; the value is read
// again after the start. Used-up health ends the soldier in between, with a return so that a
// destroyed one is not slid or landed.
void shielder_broken(GameFrame& f, FrameObject& n) {
  bool broken = false;
  each_in(f, n, ShielderMode::broken, [&](FrameObject&, Sprite&) { broken = true; });
  if (!broken) return;
  mark_enemy_memory(f, n);
  if (value(n, N::stompable) == 1) {
    start_soldier_knockout(f, n, kShielder);
    value(n, N::hurtful) = 0;
    fling_shield(f, n);
    write_soldier_records(f, n, kShielder);
  }
  if (value(n, N::health) <= 0) {
    destroy_soldier(f, n, type_id::N_Shielder);
    return;
  }
  if (value(n, N::stompable) == 0) slide_and_land_soldier(f, n, kShielder);
}

// The order matters: the modes settle the facing before the weak side is worked out from it, the
// bodies are put in place after the NPC has moved, and the break is checked before the knockout
// loop, so a shield broken in this pass can be flung in it.
void shielder_main_group(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, shielder_setup);
  for_each_selected(npcs, [&](FrameObject& n) {
    if (value(n, N::stompable) == 1 && value(n, N::health) > kShieldHolds) mode_dispatch(f, n);
  });
  // The shield rule: hits count only from behind.
  for_each_selected(npcs, [](FrameObject& n) { value(n, N::weakangle) = kWeakBehindLeft; });
  npc_set_weak_angle_facing(f);
  for_each_selected(npcs, [&](FrameObject& n) {
    npc_contact_hit_box(f, n, protagonist_in_side_reach(f, n, kShieldTouchReach), kShieldTouchBox, kShieldTouchDamage);
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    // A direction of 0 would reduce the step, the slam's reach and the wave's speed to nothing, so
    // it becomes 1.
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
    place_soldier_bodies(f, n, type_id::N_Shielder);
    shielder_hurt_and_break(f, n);
    // Fallen out of the room (a soldier standing in the room is above this line).
    if (soldier_fell_out(f, n)) destroy_soldier(f, n, type_id::N_Shielder);
  });
  for_each_selected(npcs, [&](FrameObject& n) { shielder_broken(f, n); });
  // A ground wave (effect kind 13) that starts touching one of these shield soldiers is marked: a
  // wave keeps the contact in its mark word while it touches one, so a lasting touch counts once.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::rocket_bomb) return;
    bool touching = false;
    for_each_selected(npcs, [&](FrameObject& n) { touching = touching || e.overlaps(n); });
    const bool touched = (e.contact_marks & contact_mark::shielder_wave) != 0;
    if (touching && !touched) value(e, alt::Effects::variable6) = 1;
    if (touching) {
      e.contact_marks |= contact_mark::shielder_wave;
    } else {
      e.contact_marks &= ~contact_mark::shielder_wave;
    }
  });
}

}  // namespace

// With the kind switched off nothing in the group runs: new soldiers are not set up, and placed
// ones get no step from here.
void shielder_events(GameFrame& f) {
  if (area03_kind_on(f, npc_kind::shield_soldier)) shielder_main_group(f);
}
