// The rider's attacks: the dispatcher (turn first, then the drawn attack, then the events of the
// animation each display plays), the turn, the punch and the spin with its three endings and the
// charge it starts, and the frame events of "Attack" (the swing and the impact) and "Spin" (streaks,
// glows and bolts); the dive, the leg stomp and the button.

#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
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
#include "game/objects/move_states.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using rider_kit::Key;
using namespace fight_keys::verbs;

namespace rider_kit {

namespace N = alt::NPC;
namespace E = alt::Effects;

namespace {

// The punch's and the spin's clock marks ("cocka"): the hold on frame 9 lasts until the swing.
enum class BlowMark : int { swing = 100, spinning = 200, ended = 1000 };
// The spin's endings ("cockb2").
enum class SpinEnding : int { charged_punch = 0, stay_charged = 1, dive = 2 };
// "cockanim": the swing and impact guard of "Attack"; 5 and 6 a swing without an impact.
enum class SwingGuard : int { armed = 0, swung = 1, struck = 2, quiet = 5, quiet_swung = 6 };

// The clock marks are thresholds in the unit that frame_units() adds to cocka, while kHoldFrame
// and kLastFrame are animation frames. kPunchWindup and kSpinWindup lie below BlowMark::swing
// (100) because the clock jumps to 100 as soon as it reaches them.
constexpr double kPunchWindup = 40, kSpinWindup = 5, kChargeAt = 250, kHoldFrame = 9, kLastFrame = 11;
// Indexed by SpinEnding, as is kPauseAfter: a charged punch leaves the spin at 300, staying
// charged at 270, the dive at 250. The dive's mark equals kChargeAt, so the charge has to be
// handled before the ending within a tick.
constexpr double kEndingAt[] = {300, 270, 250};
constexpr double kPauseAfter[] = {-30, -30, -60};
constexpr double kPunchPause = -30, kPunchPauseCharged = -60, kChargedPunchPause = -50;
constexpr double kWarnAhead = 120, kWarnAbove = 236, kWarnFrame = 33;
constexpr double kImpactAhead = 332, kHitAhead = 256, kHitAbove = 144, kHitWidth = 352, kHitHeight = 288, kHitDamage = 10;
constexpr double kPunchShake = 16;
constexpr double kStreakReach = 480, kBoltReach = 48, kGlowSize = 180, kChargeGlowReach = 112;
constexpr double kSpinStreakEvery = 0.07, kSpinGlowEvery = 0.2, kSpinBoltEvery = 0.2;

// Puts the alert mark 120 ahead of the first display in the body's facing and 236 above it. With
// no body the facing is 0, so the mark stands straight above the display.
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

// Runs each tick while cockturn is present. The first pass starts "Turn" and the gong; later
// passes wait for frame 4, then put the display back on the held frame of "Default". The body's
// direction flips only at that point, so whatever is aimed during the turn still uses the old
// facing.
void run_final_rider_turn(GameFrame& f) {
  each_display(f, [&f](Sprite& d) {
    if (d.animation_is("Turn")) return;
    d.set_animation("Turn");
    d.restart_animation();
    play_sound_call(f, sound_id::gong, 0.7, d.exact_x, -4, {type_id::NPC, type_id::R_Oduzereze});
  });
  // Collected in a flag so that the direction is negated once per finished turn, even if several
  // displays reach frame 4 in the same tick; two negations would cancel out.
  bool turned = false;
  each_display(f, [&turned](Sprite& d) {
    if (!d.animation_is("Turn") || d.get_frame() != 4) return;
    d.set_animation("Default");
    d.force_frame(trunc_i32(kHoldFrame));
    d.resume_animation();
    turned = true;
  });
  if (!turned) return;
  remove(f, Key::cockturn);
  final_boss_kit::each_npc_of(f, npc_kind::final_rider, [](FrameObject& b) { value(b, N::direction) = -value(b, N::direction); });
}

// Clock of the punch: at 0 it warns and picks the pause, up to 40 the displays are held on frame
// 9, then the clock jumps to 100 and "Attack" plays. Sound, hit box and debris are not made here
// but by run_attack_frames, which watches the frames of "Attack". The pause is chosen at the start
// because the impact removes cockblue.
void run_attack_punch(GameFrame& f) {
  if (get(f, Key::cocka) == 0) {
    warn(f);
    get_default(f);
    set(f, Key::cockact2, has(f, Key::cockblue) ? kPunchPauseCharged : kPunchPause);
  }
  final_boss_kit::add(f, Key::cocka, frame_units());
  if (get(f, Key::cocka) < as_number(BlowMark::swing)) force_frame_on_displays(f, trunc_i32(kHoldFrame));
  // The jump from 40 to 100 makes this a one-time step: at 100 neither the hold above nor this
  // test applies again, so "Attack" is not restarted on later ticks.
  if (get(f, Key::cocka) >= kPunchWindup && get(f, Key::cocka) < as_number(BlowMark::swing)) {
    set(f, Key::cocka, as_number(BlowMark::swing));
    play_from_start(f, "Attack");
  }
  bool done = false;
  // Only the frame number is tested, not the animation. That works because the hold keeps the
  // displays on frame 9, below 11, until "Attack" has been started from its beginning.
  each_display(f, [&done](Sprite& d) { done = done || d.get_frame() >= kLastFrame; });
  if (done) end_attack(f);
}

// One-time show for the moment cockblue is inserted: the stronger flash, two sounds and a glow at
// a random angle, 112 from the display's action point. The flash needs no display, the rest does.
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

// Moves the clock to 1000 first, which closes the ending test in run_spin_timeline, so an ending
// is entered once. A charged punch joins "Attack" at frame 5, just ahead of the swing on 6 and the
// impact on 7; the other two endings play "Stop Spin" and are finished from its frame 6.
void end_spin(GameFrame& f, SpinEnding ending) {
  set(f, Key::cocka, as_number(BlowMark::ended));
  const int n = static_cast<int>(ending);
  if (ending == SpinEnding::charged_punch) {
    show_frame(f, "Attack", 5, true);
    set(f, Key::cockact2, kPauseAfter[n]);
    // Replaces the -30 from the table by -50 when the charge is held. It is read now because the
    // impact two frames later spends the charge.
    if (has(f, Key::cockblue)) set(f, Key::cockact2, kChargedPunchPause);
    return;
  }
  if (ending == SpinEnding::dive) set(f, Key::cockanim, as_number(SwingGuard::quiet));
  play_from_start(f, "Stop Spin");
  set(f, Key::cockact2, kPauseAfter[n]);
}

// Walks the spin through its marks. Held on frame 9 until 5, the clock jumps to 100 and "Attack"
// starts as a wind-up; at its frame 4 the clock jumps to 200 and "Spin" starts; at 250 the charge
// comes; at 250, 270 or 300 the ending drawn in cockb2 follows. The wind-up is cut at frame 4,
// before the swing event on frame 6.
void run_spin_timeline(GameFrame& f) {
  const double clock = get(f, Key::cocka);
  if (clock < as_number(BlowMark::swing)) force_frame_on_displays(f, trunc_i32(kHoldFrame));
  if (clock >= kSpinWindup && clock < as_number(BlowMark::swing)) {
    set(f, Key::cocka, as_number(BlowMark::swing));
    play_from_start(f, "Attack");
    // Ending 0 is the charged punch, the one ending that lands a blow from this spin, so only that
    // one gets the alert mark.
    if (get(f, Key::cockb2) == 0) warn(f);
  }
  if (get(f, Key::cocka) >= as_number(BlowMark::swing) && get(f, Key::cocka) < as_number(BlowMark::spinning) &&
      any_plays(f, "Attack", 4)) {
    set(f, Key::cocka, as_number(BlowMark::spinning));
    play_from_start(f, "Spin");
  }
  // Must stay ahead of the ending test. For the dive both fall due at 250, and end_spin replaces
  // "Spin", after which this condition would fail and the rider would dive without the charge.
  // Inserting cockblue also keeps the effects from starting twice.
  if (get(f, Key::cocka) >= kChargeAt && any_plays(f, "Spin") && !has(f, Key::cockblue)) {
    insert(f, Key::cockblue, 0);
    start_blue_mode_effects(f);
  }
  const int variant = trunc_i32(get(f, Key::cockb2));
  // The range check on variant guards the index into kEndingAt and the cast to SpinEnding. A value
  // outside 0 to 2 leaves the rider spinning.
  if (variant >= 0 && variant <= 2 && get(f, Key::cocka) < as_number(BlowMark::ended) && get(f, Key::cocka) >= kEndingAt[variant]) {
    end_spin(f, static_cast<SpinEnding>(variant));
  }
  if (any_plays(f, "Stop Spin", 6)) {
    if (variant == as_number(SpinEnding::stay_charged)) end_attack(f);
    // Turns the spin into a dive without a pause. cockb1 is written after the reset, so the new
    // choice stands whatever the reset clears. The dispatcher tests for the dive after the spin,
    // so run_attack_dive is called in this same tick.
    if (variant == as_number(SpinEnding::dive)) {
      f.params.count = 0;
      reset_rider_attack_keys(f);
      set(f, Key::cockb1, as_number(RiderAttack::dive));
      play_from_start(f, "Default");
    }
  }
  // Reached by the charged punch, since the wind-up's "Attack" gives way to "Spin" at frame 4.
  if (any_plays(f, "Attack", trunc_i32(kLastFrame))) end_attack(f);
}

// On its first tick a spin that would only build up the charge is exchanged for a punch if the
// charge is already held. The dispatcher has passed its punch test by then, so the punch starts on
// the next tick.
void run_attack_spin(GameFrame& f) {
  if (get(f, Key::cocka) == 0) {
    get_default(f);
    if (get(f, Key::cockb2) == as_number(SpinEnding::stay_charged) && has(f, Key::cockblue)) {
      f.params.count = 0;
      reset_rider_attack_keys(f);
      set(f, Key::cockb1, as_number(RiderAttack::punch));
    }
  }
  // Leaves after such an exchange. Going on would advance cocka, which the punch shares, and the
  // punch would miss the set-up it does only while the clock is 0.
  if (get(f, Key::cockb1) != as_number(RiderAttack::spin)) return;
  final_boss_kit::add(f, Key::cocka, frame_units());
  run_spin_timeline(f);
}

// Runs once per swing, from frame 7 of "Attack". The sounds and debris centre on a point 332 ahead
// of the display, while the hit box is placed from the body, 256 ahead and 144 up, which is half
// its height of 288. A held charge is spent last, adding three waves.
void strike_with_punch(GameFrame& f, const Sprite& d) {
  const double ix = d.exact_x + body_direction(f) * kImpactAhead;
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  // The guard is set to struck right after the sounds, so that further ticks on frame 7 do not
  // strike again.
  sound_blow(f, ix, sound_id::heavy_slam, 0.95, kPunchShake);
  set(f, Key::cockanim, as_number(SwingGuard::struck));
  spawn_random_call(f, "Sprites", ix, get(f, final_boss_kit::Key::wfloor), "#Value2,3", lists);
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
  if (has(f, Key::cockblue)) spend_charge_on_blow(f, ix, 3, 50);
}

// An animation frame can last several ticks, so cockanim makes its events fire once: 0 becomes 1
// on frame 6, 1 becomes 2 on frame 7, and frame 8 or later sets it back to 0 for the next swing.
// The impact asks for 1, so it follows only a swing that was seen on frame 6.
void run_attack_frames(GameFrame& f) {
  each_display(f, [&](Sprite& d) {
    if (!d.animation_is("Attack")) return;
    const int frame = d.get_frame();
    if (frame == 6 && get(f, Key::cockanim) == as_number(SwingGuard::armed)) {
      play_sound_call(f, sound_id::rider_jump, 1.0, d.exact_x, -2, {type_id::NPC, type_id::R_Oduzereze});
      set(f, Key::cockanim, as_number(SwingGuard::swung));
    } else if (frame == 6 && get(f, Key::cockanim) == as_number(SwingGuard::quiet)) {
      // The quiet swing goes from 5 to 6 and drops the charge unspent. Since frame 7 strikes only
      // at guard 1, no hit box, debris or waves follow.
      play_sound_call(f, sound_id::rider_jump, 0.8, d.exact_x, -2, {type_id::NPC, type_id::R_Oduzereze});
      set(f, Key::cockanim, as_number(SwingGuard::quiet_swung));
      remove(f, Key::cockblue);
    }
    if (frame == 7 && get(f, Key::cockanim) == as_number(SwingGuard::swung)) strike_with_punch(f, d);
    if (frame >= 8) set(f, Key::cockanim, as_number(SwingGuard::armed));
  });
}

// Starts the streak 480 out from the action point at a random angle and sends it the opposite way,
// back towards the middle: at an angle of 30 its movedir is -150. The sound's frequency is drawn
// from 0.7 to 1.1 so that the quick repeats differ.
void spin_streak(GameFrame& f, const Sprite& d) {
  play_sound_call(f, sound_id::wrench_spin, (700 + random_int(401)) / 1000.0, d.exact_x, -2, {type_id::NPC, type_id::R_Oduzereze});
  const double a = random_int(360);
  Sprite* streak =
      make_effect(f, d.action_point_x(0) + cos_deg(a) * kStreakReach, d.action_point_y(0) + sin_deg(a) * kStreakReach, level_layer::front);
  if (streak == nullptr) return;
  streak->force_frame(16);
  // Doubles the width the sprite has once frame 16 is set, so the frame has to be forced first.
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
  // The list ends in the open key "Angle," and the drawn number is appended to it: an angle of 90
  // gives "...,Angle,90". A key added to this list must go before that one.
  spawn_effect_call(f, "Front", d.action_point_x(0) + cos_deg(a) * kBoltReach, d.action_point_y(0) + sin_deg(a) * kBoltReach,
                    concat_string_number("Animation,His Bolt,Width*,1,Height*,1,Angle,", a), {type_id::NPC, type_id::R_Oduzereze});
}

// Uses the first display only, so extra displays do not multiply the effects. Three separate
// timers keep the rates independent: at 0.07 against 0.2, nearly three streaks come for one glow
// or bolt. The timers are not polled while another animation plays.
void run_spin_emitters(GameFrame& f) {
  FrameObject* dp = first_display(f);
  if (dp == nullptr || !sprite_of(*dp).animation_is("Spin")) return;
  FinalRiderTimers& timers = f.state<FinalRiderTimers>();
  const Sprite& d = sprite_of(*dp);
  if (timers.spin_streaks.due(f.total_time, kSpinStreakEvery)) spin_streak(f, d);
  if (timers.spin_glows.due(f.total_time, kSpinGlowEvery)) spin_glow(f, d);
  if (timers.spin_bolts.due(f.total_time, kSpinBoltEvery)) spin_bolt(f, d);
}

// Called after the attacks whichever of them is running; each handler checks the animation name
// itself. Coming last, it sees the animations and guards that the attacks have set in this tick.
void run_final_rider_animation_events(GameFrame& f) {
  run_attack_frames(f);
  run_spin_emitters(f);
  run_stomp_frames(f);
  run_button_frames(f);
}

}  // namespace

bool is_display(const FrameObject& r) { return value(r, alt::R_Oduzereze::role) == 0; }

FrameObject* first_display(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::R_Oduzereze, [&found](FrameObject& r) {
    // The loop has no early exit, so the null test is what keeps the first match rather than the
    // last.
    if (found == nullptr && is_display(r)) found = &r;
  });
  return found;
}

FrameObject* first_body(GameFrame& f) { return final_boss_kit::first_npc_of(f, npc_kind::final_rider); }

// Used as a factor on offsets ahead of the rider. Without a body it is 0, which puts those effects
// at the display's own x instead of failing.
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

// Shows the animation from a given frame. Without resume no resume call is made: the leg stomp
// uses that to stand on a frame until its own clock lets the animation go on.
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

// Lets the animation run up to the frame and pins it there; it must be called on each tick of the
// hold. A frame below 1 does nothing.
void hold_at(GameFrame& f, int frame) {
  each_display(f, [frame](Sprite& d) {
    if (frame >= 1 && d.get_frame() >= frame) d.force_frame(frame);
  });
}

// The frame test is "at or past", so a tick that skips the exact frame still counts. Callers
// therefore move their clock or change the animation to keep a step from repeating.
bool any_plays(GameFrame& f, const char* animation, int from_frame) {
  bool found = false;
  each_display(f, [&](Sprite& d) { found = found || (d.animation_is(animation) && d.get_frame() >= from_frame); });
  return found;
}

// Common end of the punch, the spin and the leg stomp. The parameter count is cleared first so
// that the reset is called without parameters left from earlier. A caller that wants a pause of
// its own writes cockact2 after this call, as the stomp does.
void end_attack(GameFrame& f) {
  f.params.count = 0;
  reset_rider_attack_keys(f);
  play_from_start(f, "Default");
}

// The punch's and the stomp's debris lie evenly about the impact; the dive's reach one pixel
// further to the left than to the right.
const BlowDebris kPunchDebris{32, 65, 100, 150, "Animation,Default2,AnimFrame,107,Opacity,50,#Opacity,50,#SubOpacity,25,#MoveDir,-90,#Gravity,",
                              32, 65, 1000};
// The chunk list of a BlowDebris has to end in "#Gravity,", because spawn_blow_debris appends the
// drawn gravity directly behind it.
const BlowDebris kDiveDebris{40, 80, 50, 50, "Animation,Default2,AnimFrame,107,Opacity,50,#Opacity,50,#SubOpacity,15,#MoveDir,-90,#Gravity,",
                             50, 100, 1600};
const BlowDebris kStompDebris{24, 49, 100, 150, "Animation,Default2,AnimFrame,107,Opacity,50,#Opacity,50,#SubOpacity,25,#MoveDir,-90,#Gravity,",
                              24, 49, 1000};

// Throws chunks and sparks up from the floor around the impact. The reach is subtracted and the
// draw added: the punch's 32 and 65 give offsets from -32 to 32, the dive's 40 and 80 give -40 to
// 39. Gravity is drawn from -500 down to -1299.
void spawn_blow_debris(GameFrame& f, double impact_x, const BlowDebris& debris, int chunks, int sparks) {
  Hashtable* s = f.scene_variables();
  const double floor = s != nullptr ? get(f, final_boss_kit::Key::wfloor) : 0;
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  for (int i = 0; i < chunks; ++i) {
    const double x = impact_x - debris.chunk_reach + random_int(debris.chunk_draw);
    const double y = floor + random_int(32);
    const int gravity = -500 - random_int(800);
    const int speed = debris.chunk_speed + random_int(debris.chunk_speed_spread);
    // With a gravity of -700 and a speed of 120 the list ends
    // "#Gravity,-700,Width*,0.5,Height*,0.5,#MoveSpeed,120".
    const std::string list = concat_string_number(concat_string_number(debris.chunk_list, gravity) + ",Width*,0.5,Height*,0.5,#MoveSpeed,", speed);
    spawn_effect_call(f, "Sprites", x, y, list, lists);
  }
  for (int i = 0; i < sparks; ++i) {
    const double x = impact_x - debris.spark_reach + random_int(debris.spark_draw);
    // Taking off half the spread centres the directions on 0: a spread of 1000 gives -500 to 499,
    // the dive's 1600 gives -800 to 799.
    const int direction = random_int(debris.spark_spread) - debris.spark_spread / 2;
    const int gravity = -500 - random_int(800);
    const std::string list =
        concat_string_number(concat_string_number("Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,", direction) + ",#Gravity,",
                             gravity);
    spawn_effect_call(f, "Sprites", x, floor, list, lists);
  }
}


// Shared by the punch and the stomp: the caller picks the leading sound and the strength of the
// shake, while the crash and the egg_crack are the same for both. The dive's landing plays its own
// sounds.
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
  Sprite* wave = make_effect(f, x, (s != nullptr ? get(f, final_boss_kit::Key::wfloor) : 0) - 2, level_layer::sprites);
  if (wave == nullptr) return;
  wave->set_animation("His Saturn");
  value(*wave, E::type) = effect_kind::final_rider_shot;
  value(*wave, E::movespeed) = speed;
  value(*wave, E::gravity) = gravity;
  value(*wave, E::movedir) = direction;
}

// Each wave draws its own gravity and direction, and the facing mirrors the direction. The punch's
// base of 50 gives 50 to 274 for a facing of 1 and -274 to -50 for -1; the stomp's base of 250
// starts the range at 250.
void spawn_blow_waves(GameFrame& f, double impact_x, int waves, int direction_base) {
  constexpr double kWaveSpeed = -1500;
  for (int i = 0; i < waves; ++i) {
    const double gravity = -300 - random_int(1100);
    const double direction = (direction_base + random_int(225)) * body_direction(f);
    spawn_ground_wave(f, impact_x, kWaveSpeed, gravity, direction);
  }
}

// Lays a 1280 by 720 effect over the view anchor; without an anchor there is no flash. Gaining the
// charge flashes at opacity 50, spending it at 35.
void flash_view(GameFrame& f, bool charge_start) {
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  if (anchor == nullptr) return;
  spawn_effect_call(f, "Collisions", anchor->exact_x, anchor->exact_y,
                    charge_start ? "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,60"
                                 : "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,35,#Opacity,35,#SubOpacity,50",
                    {type_id::NPC, type_id::R_Oduzereze});
}

// Does not test for the charge itself, so callers check cockblue first. Removing the key here
// means one charge feeds one blow, and lets a later spin charge again.
void spend_charge_on_blow(GameFrame& f, double impact_x, int waves, int direction_base) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  remove(f, Key::cockblue);
  flash_view(f, false);
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  play_sound_call(f, sound_id::electric, 2.0, impact_x, -1, lists);
  spawn_blow_waves(f, impact_x, waves, direction_base);
  spawn_effect_call(f, "Sprites", impact_x, get(f, final_boss_kit::Key::wfloor), "AnimFrame,76,Width,320,Height,320,#Resize,-1500", lists);
}

}  // namespace rider_kit

// cockb1 is read anew for each test, so an attack that writes another choice hands over within the
// tick if the new one is tested further down, and on the next tick if it is tested higher up. The
// turn comes first so that the attacks see the new facing in the tick it ends.
void run_final_rider_attacks(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  if (has(f, Key::cockturn)) rider_kit::run_final_rider_turn(f);
  if (get(f, Key::cockb1) == as_number(RiderAttack::punch)) rider_kit::run_attack_punch(f);
  if (get(f, Key::cockb1) == as_number(RiderAttack::spin)) rider_kit::run_attack_spin(f);
  if (get(f, Key::cockb1) == as_number(RiderAttack::dive)) rider_kit::run_attack_dive(f);
  if (get(f, Key::cockb1) == as_number(RiderAttack::leg_stomp)) rider_kit::run_attack_leg_stomp(f);
  if (get(f, Key::cockb1) == as_number(RiderAttack::button)) rider_kit::run_attack_button(f);
  rider_kit::run_final_rider_animation_events(f);
}

// The rider's dive (three leaps up off the view and down onto the protagonist, each landing
// knocking him down when he stands on the floor), its leg stomp (sometimes with a feint, sending
// two runners along the floor) and its button (a ring of rocks, a falling object or a summoned
// enemy, or the final boss's last rise), with the frame events of "Stomp" and "Button".
namespace rider_kit {

namespace N = alt::NPC;
namespace G = alt::Gadget;

namespace {

// The dive's clock marks ("cocka"): up until placed over the protagonist, a short hover, the fall
// until the floor, the landing, the next dive; after the third the attack ends.
enum class DiveMark : int { rise = 0, placed = 70, hover = 200, fall = 220, landed = 300, next = 320, done = 3000, over = 3020 };
// The leg stomp's and the button's clock marks.
enum class LegMark : int { stand = 10, lift = 50, leg_up = 1000, stomp_feint = 1035, release = 1070, let_go = 1500, effect = 1600,
                           stamped = 4000, stand_up = 4040 };
// What the button does ("cockb2").
enum class ButtonEffect : int { rock_ring = 0, drop = 1, last_rise = 2 };
// Eight rocks at steps of 45 make a full circle of 360. kSummonChoice is the value just past the
// four entries of kDrops, numbered 0 to 3.
constexpr int kDives = 3, kSummonChoice = 4, kRocks = 8, kRockStep = 45;
constexpr double kRiseSpeed = 1600, kFallSpeed = 2000, kFallHarder = 500, kAboveView = 64, kLandShake = 30, kLandShakeSpeed = 11;
constexpr double kDiveWaveSpeed = -2000, kDiveWaveGravity = -800, kDiveWaveDirection = 650, kKnockDown = 350;
constexpr double kStompAhead = 70, kStompShake = 40, kRunnerApart = 64, kRunnerMark = -686;
constexpr float kLegSpeed = 14, kFeintSpeed = 12;
constexpr double kStandHold = 7, kLegHold = 4, kStandAgain = 8, kStandEnd = 12, kButtonPressed = 8;
constexpr double kEndPause = -30, kStompPause = -60;

// Half-open: a clock standing exactly on a mark belongs to the stage that begins there, so setting
// the clock to a mark leaves the stage before it.
bool at(double clock, LegMark from, LegMark to) { return clock >= as_number(from) && clock < as_number(to); }

bool harder(GameFrame& f) { return story_number(f, HT_SLOT(), story_flag::dunmo_choice) == 1; }

// A drawn hop back at the protagonist after the attack, in the first two phases.
void redraw_jump(GameFrame& f) {
  // Gives 0 or -1 with equal chance; from the third phase on cockjump is left as it is.
  if (get(f, Key::cockphase) < as_number(RiderPhase::third)) set(f, Key::cockjump, -random_int(2));
}

// Acts only on a protagonist who is grounded and not in a cutscene, so a jump at the moment of
// landing avoids it. The moves are written after the reset so that it cannot undo them.
void knock_down_protagonist(GameFrame& f) {
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr || value(*box, alt::Mother::air) != air_state::grounded || value(*box, alt::Mother::cutscene) == 1) return;
  f.params.count = 0;
  player::reset_and_lock_player(f);
  value(*box, alt::Mother::move1) = special_state::balancing;
  value(*box, alt::Mother::move3) = kKnockDown;
}

// A held charge is spent on two waves in opposite directions, 650 and -650, starting at the body's
// x, or at the impact if there is no body. The knock-down is tried with or without the charge.
void spawn_dive_impact(GameFrame& f, double impact_x) {
  spawn_blow_debris(f, impact_x, kDiveDebris, 3, 6);
  if (has(f, Key::cockblue)) {
    remove(f, Key::cockblue);
    const double bx = first_body(f) != nullptr ? first_body(f)->exact_x : impact_x;
    play_sound_call(f, sound_id::electric, 2.0, bx, -1, {type_id::NPC, type_id::R_Oduzereze});
    for (const double side : {-1.0, 1.0}) spawn_ground_wave(f, bx, kDiveWaveSpeed, kDiveWaveGravity, side * kDiveWaveDirection);
  }
  knock_down_protagonist(f);
}

// Called on each tick of the fall. y grows downwards, so a body at or past the floor has landed
// and is set exactly on it, undoing the overshoot of a long tick. The clock then goes to 300,
// outside the fall's range, so the landing effects come once.
void land_dive(GameFrame& f) {
  const double floor = get(f, final_boss_kit::Key::wfloor);
  bool landed = false;
  final_boss_kit::each_npc_of(f, npc_kind::final_rider, [&](FrameObject& b) {
    // Comes on top of the 2000 already applied by run_dive_cycle, so the harder fall is 2500, and
    // before the floor test, so the landing is judged on the full step.
    if (harder(f)) value(b, N::y) += dt() * kFallHarder;
    if (value(b, N::y) < floor) return;
    value(b, N::y) = floor;
    landed = true;
  });
  if (!landed) return;
  set(f, Key::cocktrail, 0);
  set(f, Key::cocka, as_number(DiveMark::landed));
  play_from_start(f, "Land");
  shake_view(f, kLandShake, kLandShakeSpeed);
  FrameObject* d = first_display(f);
  if (d == nullptr) return;
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  spawn_random_call(f, "Sprites", d->exact_x, d->exact_y, "#Value2,3", lists);
  play_sound_call(f, sound_id::boom, (110 + random_int(11)) / 100.0, d->exact_x, -2, lists);
  play_sound_call(f, sound_id::heavy_stomp, (110 + random_int(11)) / 100.0, d->exact_x, 0, lists);
  spawn_dive_impact(f, d->exact_x);
}

// One leap: the body rises until 70, is placed above the view and the clock jumps to 200; it
// hovers until 220, falls until land_dive sets 300, and at 320 the clock returns to 0 with cockb3
// counting the leap. The protagonist's x is taken once, at the placing, so he can still walk out
// from under the fall.
void run_dive_cycle(GameFrame& f) {
  if (get(f, Key::cocka) < as_number(DiveMark::hover)) {
    final_boss_kit::each_npc_of(f, npc_kind::final_rider, [](FrameObject& b) { value(b, N::y) -= dt() * kRiseSpeed; });
    // In the harder case the rise ends at 60 instead of 70.
    if (harder(f) && get(f, Key::cocka) >= 60) set(f, Key::cocka, as_number(DiveMark::placed));
    FrameObject* box = first_of(f, type_id::Mother);
    FrameObject* anchor = first_of(f, type_id::ViewAnchor);
    // Placing needs both the protagonist and the view anchor; while either is absent the rise goes
    // on and the test is repeated on the next tick.
    if (get(f, Key::cocka) >= as_number(DiveMark::placed) && box != nullptr && anchor != nullptr) {
      set(f, Key::cocka, as_number(DiveMark::hover));
      final_boss_kit::each_npc_of(f, npc_kind::final_rider, [&](FrameObject& b) {
        value(b, N::x) = box->exact_x;
        value(b, N::y) = anchor->exact_y - kAboveView;
      });
    }
  }
  if (get(f, Key::cocka) >= as_number(DiveMark::fall) && get(f, Key::cocka) < as_number(DiveMark::landed)) {
    final_boss_kit::each_npc_of(f, npc_kind::final_rider, [](FrameObject& b) { value(b, N::y) += dt() * kFallSpeed; });
    land_dive(f);
  }
  if (get(f, Key::cocka) >= as_number(DiveMark::next)) {
    set(f, Key::cocka, 0);
    add(f, Key::cockb3, 1);
  }
}

// cockb2 decides: 0 stomps for real, 1 is the feint, which lets "Leg Up" run on from frame 5. When
// that reaches frame 9, run_attack_leg_stomp sets the leg back up and clears cockb2, so the next
// release is a real stomp.
void release_leg(GameFrame& f) {
  set(f, Key::cocka, as_number(LegMark::let_go));
  if (get(f, Key::cockb2) == 0) {
    play_from_start(f, "Stomp");
    return;
  }
  each_display(f, [](Sprite& d) {
    d.set_animation("Leg Up");
    d.force_frame(5);
    d.set_animation_speed(kLegSpeed);
    d.resume_animation();
  });
}

// Jumps from 50 to 1000 to start "Leg Up" once, then holds the leg on frame 4 until 1070. After a
// feint the clock resumes at 1035, so the second wait is 35 units instead of 70. The hold comes
// before the release, which would otherwise have its frame 5 forced back to 4.
void raise_leg(GameFrame& f) {
  if (get(f, Key::cocka) < as_number(LegMark::leg_up)) {
    set(f, Key::cocka, as_number(LegMark::leg_up));
    play_from_start(f, "Leg Up");
  }
  if (get(f, Key::cocka) < as_number(LegMark::let_go)) hold_at(f, trunc_i32(kLegHold));
  if (get(f, Key::cocka) >= as_number(LegMark::release)) release_leg(f);
}

void spawn_runner(GameFrame& f, double impact_x, double side) {
  Sprite& runner = new_sprite(f, type_id::NPC, impact_x + side * kRunnerApart, get(f, final_boss_kit::Key::wfloor) - 1, level_layer::collisions);
  value(runner, N::type) = npc_kind::marker_41;
  value(runner, N::maxspeed) = kRunnerMark;
  value(runner, N::notenemy) = 1;
  value(runner, N::direction) = side;
}

// Runs once per "Stomp": cockanim is set to 1 here and cleared by run_stomp_frames from frame 5
// on.
void stomp_on_floor(GameFrame& f, const Sprite& d) {
  const double ix = d.exact_x + body_direction(f) * kStompAhead;
  sound_blow(f, ix, sound_id::big_explosion, 0.65, kStompShake);
  set(f, Key::cockanim, 1);
  // A reference into the global numbers: the side is stored there while each runner is made, and
  // -1 is what remains afterwards.
  double& side = global_number(f, global_value::scratch_angle);
  side = 1;
  spawn_runner(f, ix, side);
  side = -1;
  spawn_runner(f, ix, side);
  spawn_blow_debris(f, ix, kStompDebris, 2, 4);
  if (has(f, Key::cockblue)) spend_charge_on_blow(f, ix, 2, 250);
}

// Makes the eight rocks at the mouse position with a width of 0; value13 gives them their places
// around the ring, 0, 45 and so on up to 315. A cockb3 of 1 marks the whole ring, not a single
// rock.
void spawn_rock_ring(GameFrame& f) {
  const bool marked = get(f, Key::cockb3) == 1;
  for (int i = 0; i < kRocks; ++i) {
    Sprite& rock = new_sprite(f, type_id::Gadget, f.get_mouse_x(), f.get_mouse_y(), level_layer::sprites);
    value(rock, G::kind) = gadget_kind::bashable_rock;
    value(rock, G::value16) = 1;
    value(rock, G::value13) = i * kRockStep;
    rock.force_frame(4);
    rock.set_width(0);
    if (!marked) continue;
    value(rock, G::value12) = 1;
    rock.force_frame(17);
  }
}

// cockb3 picks the row of kDrops. A weight or height of 0 means the field is not written or the
// object not moved. Choice 1, for example, sets value10 to 0, value18 to 0.75 and value13 to 20,
// and lifts the object 480 above its start 8 over the floor.
void drop_falling_object(GameFrame& f, double x) {
  struct Drop {
    double fuse, weight, kind, up;
  };
  constexpr Drop kDrops[] = {{1, 0.75, 1, 0}, {0, 0.75, 20, 480}, {1, 0, 7, 128}, {1, 0, 4, 256}};
  const int choice = trunc_i32(get(f, Key::cockb3));
  Sprite& drop = new_sprite(f, type_id::Gadget, x, get(f, final_boss_kit::Key::wfloor) - 8, level_layer::sprites);
  value(drop, G::kind) = gadget_kind::alien_controller;
  value(drop, G::value21) = 1;
  drop.set_visible(false);
  // Keeps the index inside kDrops; the object made above then stays, with none of the row's values
  // applied.
  if (choice < 0 || choice > 3) return;
  const Drop& d = kDrops[choice];
  value(drop, G::value10) = d.fuse;
  if (d.weight != 0) value(drop, G::value18) = d.weight;
  value(drop, G::value13) = d.kind;
  if (d.up != 0) drop.set_position(drop.exact_x, drop.exact_y - d.up);
}

void summon_enemy(GameFrame& f, double x) {
  constexpr double kSpeed = 500, kHealth = 200;
  Sprite& enemy = new_sprite(f, type_id::NPC, x, get(f, final_boss_kit::Key::wfloor), level_layer::collisions);
  value(enemy, N::type) = npc_kind::enemy_controller;
  value(enemy, N::maxspeed) = kSpeed;
  value(enemy, N::maxhealth) = kHealth;
}

// cockb2 picks the effect, and cockb3 means something different for each: the marking of the ring,
// or which object falls. Objects and enemies appear halfway between rider and protagonist: at 1000
// and 600 that is 800. The last rise is triggered only while the final boss is in that state.
void trigger_button_effect(GameFrame& f) {
  FrameObject* box = first_of(f, type_id::Mother);
  double x = (display_x(f) + (box != nullptr ? box->exact_x : 0)) / 2;
  const int effect = trunc_i32(get(f, Key::cockb2));
  if (effect == as_number(ButtonEffect::rock_ring)) {
    x = 0;
    play_sound_call(f, sound_id::pillar_hum, 2.0, display_x(f), -2, {type_id::NPC, type_id::R_Oduzereze});
    insert(f, Key::cockrocks, 0);
    spawn_rock_ring(f);
  }
  if (effect == as_number(ButtonEffect::drop) && get(f, Key::cockb3) != kSummonChoice) drop_falling_object(f, x);
  if (effect == as_number(ButtonEffect::drop) && get(f, Key::cockb3) == kSummonChoice) summon_enemy(f, x);
  if (effect == as_number(ButtonEffect::last_rise) && get(f, final_boss_kit::Key::wanim) == as_number(FinalBossState::last_rise)) {
    set(f, final_boss_kit::Key::wanim_add, 4001);
  }
}

}  // namespace

void run_attack_dive(GameFrame& f) {
  // Checked ahead of the set-up, so that after the third leap the clock goes to 3000 instead of
  // starting a fourth jump. The attack then closes at 3020.
  if (get(f, Key::cocka) == 0 && get(f, Key::cockb3) == kDives) set(f, Key::cocka, as_number(DiveMark::done));
  if (get(f, Key::cocka) == 0) {
    play_from_start(f, "Jump");
    play_sound_call(f, sound_id::rider_jump, 0.55, display_x(f), -3, {type_id::NPC, type_id::R_Oduzereze});
    if (get(f, Key::cocktrail) == 0) set(f, Key::cocktrail, 20);
  }
  // The clock stands still during a turn and while "Land" plays, so the 20 units between landing
  // and the next leap count only after the landing animation has given way.
  if (!has(f, Key::cockturn) && !any_plays(f, "Land")) add(f, Key::cocka, frame_units());
  if (get(f, Key::cocka) < as_number(DiveMark::done)) run_dive_cycle(f);
  if (get(f, Key::cocka) >= as_number(DiveMark::over)) {
    f.params.count = 0;
    reset_rider_attack_keys(f);
    redraw_jump(f);
    set(f, Key::cockact2, kEndPause);
  }
}

// "Stand" is held on frame 7 from 10 on, the leg goes up at 50, and raise_leg takes over until the
// release at 1500. Frame 6 of "Stomp" sets 4000, the rider stands on frame 8 until 4040, and frame
// 12 of "Stand" ends the attack. cockb2 is drawn as 0 or 1, so about half the stomps begin with a
// feint.
void run_attack_leg_stomp(GameFrame& f) {
  if (get(f, Key::cocka) == 0) {
    play_from_start(f, "Stand");
    set(f, Key::cockb2, random_int(2));
  }
  add(f, Key::cocka, frame_units());
  if (at(get(f, Key::cocka), LegMark::stand, LegMark::leg_up)) hold_at(f, trunc_i32(kStandHold));
  if (at(get(f, Key::cocka), LegMark::lift, LegMark::let_go)) raise_leg(f);
  // Ends the feint by going back to 1035, below the release at 1070, with the leg on frame 1
  // again. Clearing cockb2 allows one feint per attack.
  each_display(f, [&f](Sprite& d) {
    if (!d.animation_is("Leg Up") || d.get_frame() < 9 || get(f, Key::cockb2) != 1) return;
    set(f, Key::cocka, as_number(LegMark::stomp_feint));
    d.force_frame(1);
    d.resume_animation();
    d.set_animation_speed(kFeintSpeed);
    set(f, Key::cockb2, 0);
  });
  if (any_plays(f, "Stomp", 6) && get(f, Key::cocka) < as_number(LegMark::stamped)) {
    set(f, Key::cocka, as_number(LegMark::stamped));
    show_frame(f, "Stand", trunc_i32(kStandAgain), false);
  }
  // Read after the jump to 4000, so the hold on frame 8 applies in the same tick in which "Stand"
  // is shown.
  const double clock = get(f, Key::cocka);
  each_display(f, [clock](Sprite& d) {
    if (!d.animation_is("Stand")) return;
    if (at(clock, LegMark::stamped, LegMark::stand_up)) d.force_frame(trunc_i32(kStandAgain));
    if (clock < as_number(LegMark::stand_up)) return;
    d.resume_animation();
    d.set_animation_speed(kLegSpeed);
  });
  // The earlier hold keeps "Stand" on frame 7, so frame 12 is reached only after the stomp.
  if (any_plays(f, "Stand", trunc_i32(kStandEnd))) {
    end_attack(f);
    set(f, Key::cockact2, kStompPause);
  }
}

// Shares the stomp's marks: "Stand" is held on frame 7, at 50 the clock jumps to 1000 and "Button"
// plays, and its frame 8 sets 1500 and returns to "Stand". Enemies summoned earlier are removed
// before the new press, so they do not add up.
void run_attack_button(GameFrame& f) {
  if (get(f, Key::cocka) == 0) {
    play_from_start(f, "Stand");
    each_display(f, [](Sprite& d) { d.set_animation_speed(kLegSpeed); });
  }
  add(f, Key::cocka, frame_units());
  if (at(get(f, Key::cocka), LegMark::stand, LegMark::leg_up)) hold_at(f, trunc_i32(kStandHold));
  if (at(get(f, Key::cocka), LegMark::lift, LegMark::let_go)) {
    if (get(f, Key::cocka) < as_number(LegMark::leg_up)) {
      f.params.count = 0;
      kill_summoned_enemies(f);
      set(f, Key::cocka, as_number(LegMark::leg_up));
      play_from_start(f, "Button");
    }
    if (get(f, Key::cocka) >= as_number(LegMark::leg_up) && any_plays(f, "Button", trunc_i32(kButtonPressed))) {
      set(f, Key::cocka, as_number(LegMark::let_go));
      show_frame(f, "Stand", trunc_i32(kStandAgain), true);
    }
  }
  // Entered in the same tick that sets 1500; the jump to 1600 before the call makes the effect
  // happen once per press.
  if (at(get(f, Key::cocka), LegMark::let_go, LegMark::effect)) {
    set(f, Key::cocka, as_number(LegMark::effect));
    trigger_button_effect(f);
  }
  if (any_plays(f, "Stand", trunc_i32(kStandEnd))) {
    f.params.count = 0;
    reset_rider_attack_keys(f);
    set(f, Key::jumpjumps, 1);
    play_from_start(f, "Default");
    redraw_jump(f);
  }
}

// Frame 4 may last several ticks, so the stomp waits for cockanim 0 and sets it to 1; frame 5 or
// later clears it. The key is the same one that guards the swing of "Attack", so it must be back
// at 0 before another animation relies on it.
void run_stomp_frames(GameFrame& f) {
  each_display(f, [&](Sprite& d) {
    if (!d.animation_is("Stomp")) return;
    if (d.get_frame() == 4 && get(f, Key::cockanim) == 0) stomp_on_floor(f, d);
    if (d.get_frame() >= 5) set(f, Key::cockanim, 0);
  });
}

// The same one-time guard for the button's two sounds: they play on frame 3, and frame 4 or later
// clears it. The effect itself follows later, from the clock in run_attack_button.
void run_button_frames(GameFrame& f) {
  each_display(f, [&](Sprite& d) {
    if (!d.animation_is("Button")) return;
    if (d.get_frame() == 3 && get(f, Key::cockanim) == 0) {
      play_sound_call(f, sound_id::burst, 2.0, d.exact_x, 0, {type_id::NPC, type_id::R_Oduzereze});
      play_sound_call(f, sound_id::hiss, 0.85, d.exact_x, 0, {type_id::NPC, type_id::R_Oduzereze});
      set(f, Key::cockanim, 1);
    }
    if (d.get_frame() >= 4) set(f, Key::cockanim, 0);
  });
}

}  // namespace rider_kit
