// The silver creature's attacks. The flip: four somersaults in arcs over the floor, rings of
// blades and a hit on the protagonist when he is close, a shaking landing after each, then a
// stumble. The slash-down: the blade rises and is held while dust runs along
// the floor, swings, and slams at the creature's feet, sending goop both ways and shaking the view.

#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace E = alt::Effects;
namespace R = alt::Randoms;

// The slash-down's clock: held below 120, the slam at 200, over at 300.
constexpr double kHoldUntil = 120, kSlam = 200, kAttackOver = 300;
constexpr int kHoldFrame = 5, kSwingFrame = 6, kSlamFrame = 7, kMarkerFrame = 33;
constexpr double kDustPeriod = 0.1, kDustSpread = 80;
constexpr int kDustRange = 160;
// The blade's point, 64 pixels in front of the feet; the goop leaves it at 600 a second.
constexpr double kPointReach = 64, kGoopSpeed = 600, kGoopLife = 128, kGoopDamage = 10;
constexpr double kSlamFloorY = 568, kSparkLift = -1600;
constexpr int kSmokePuffs = 4, kDebrisPieces = 4;
constexpr double kSmokeSide = 32, kSmokeShift = 64, kSmokeSpeed = 400, kSmokeSlowdown = 1200;
constexpr double kDebrisSide = 96, kDebrisSpeed = -1400;


}  // namespace

// Both attacks call this in their opening update. The next wait is loaded now, but
// silver_choose_attack, which counts it down, runs only in the idle state, so the wait starts to
// drain once the attack has handed back to idle.
void silver_attack_interrupts_eye(GameFrame& f) {
  set_state(f, Key::behave, EyeCrawl::still);
  set(f, Key::add, 0);
  set(f, Key::random2, -100);
  set(f, Key::silverattack, next_attack_wait());
}

// The mark is created at the parked position and gets its coordinates as values. While the fight
// is before the eye-alone phase, silver_attach_effects runs after the attack step in the same
// update, rewrites those values from the creature's sprite and moves the mark there.
void silver_attack_marker(GameFrame& f) {
  FrameObject& b = silver_body(f);
  Sprite* mark = make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  value(*mark, E::type) = effect_kind::alert_mark;
  value(*mark, E::variable) = 1;
  value(*mark, E::x) = b.exact_x;
  value(*mark, E::y) = b.exact_y - sprite_of(b).get_height();
  mark->force_frame(kMarkerFrame);
}

namespace {

// Puffs 1 and 2 leave to the left, 3 and 4 to the right from 64 pixels further right.
void silver_smoke_direction(FrameObject& o, int n) {
  // The callers create the puffs 32 pixels left of their centre, so this shift puts 3 and 4 32
  // pixels right of it. With a centre of 500, two puffs start at 468 and two at 532.
  if (n >= 3) o.set_x(o.exact_x + kSmokeShift);
  // Puff 4 has no case here: it keeps the -10 the caller wrote, so the caller must set movedir
  // before this call. The four directions form mirrored pairs, -170 with -10 and -150 with -30.
  if (n == 1) value(o, E::movedir) = -170;
  if (n == 2) value(o, E::movedir) = -150;
  if (n == 3) value(o, E::movedir) = -30;
}

Sprite* silver_debris_piece(GameFrame& f, double y);
void floor_sparks(GameFrame& f, double lift, double dir1, double dir2);

// Runs once per slash-down, from the update that sees the slam frame. Goop, sounds and smoke are
// placed around the blade's point, while the debris and sparks are placed around the body.
void silver_slashdown_impact(GameFrame& f) {
  FrameObject& b = silver_body(f);
  // The facing is the one held since the attack began, because silverdirlock stops the group from
  // turning the body. A body at 500 facing -1 gives 436; a facing of 0 leaves the point at the
  // body itself.
  const double px = b.exact_x + value(b, alt::Demo::direction) * kPointReach, py = b.exact_y;
  // Both waves start from the same point, and the sign of the speed alone sends them opposite
  // ways.
  for (double speed : {kGoopSpeed, -kGoopSpeed}) {
    Sprite* goop = make_random(f, trunc_i32(px), trunc_i32(py), level_layer::back);
    value(*goop, R::type) = random_type::generator;
    value(*goop, R::Generator::kind) = generator_kind::fire_wave;
    value(*goop, R::Generator::FireWave::life) = kGoopLife;
    value(*goop, R::Generator::FireWave::damage) = kGoopDamage;
    text(*goop, R::string) = "0,0,0,0,67";
    value(*goop, R::Generator::FireWave::speed) = speed;
  }
  if (global_number(f, global_value::challenge_level) >= 1) {
    // The two draws sit in separate statements so that their order is fixed; inside one argument
    // list it would be unspecified. Draws of 50 and 120 give directions of 450 and -420, so one
    // spark goes each way at uneven strength.
    const int r1 = random_int(200);
    const int r2 = random_int(200);
    floor_sparks(f, kSparkLift, 500.0 - r1, -(300.0 + r2));
  }
  play_sound_call(f, sound_id::clink, 0.5, px, -4, {type_id::N_Silver});
  play_sound_call(f, sound_id::boom, 0.75, px, -3, {type_id::N_Silver});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, 16, 12);
  // The count starts at 1 because silver_smoke_direction picks the side and the angle by puff
  // number.
  for (int n = 1; n <= kSmokePuffs; ++n) {
    Sprite* puff = make_effect(f, trunc_i32(px - kSmokeSide), trunc_i32(b.exact_y), level_layer::sprites);
    puff->set_animation("Smoke 2");
    value(*puff, E::movespeed) = kSmokeSpeed;
    value(*puff, E::movedir) = -10;
    value(*puff, E::slowdown) = kSmokeSlowdown;
    puff->move_to_back();
    silver_smoke_direction(*puff, n);
  }
  for (int i = 0; i < kDebrisPieces; ++i) silver_debris_piece(f, b.exact_y)->move_to_back();
}

// --- the flip ---

constexpr double kFastFrom = 20, kFasterFrom = 40, kHitFrom = 50, kArcOver = 300, kClockHold = 200;
// These are values of silveradd, not time since the start: the clock waits near 200 until the
// fourth landing, then jumps to 300 for the stumble.
constexpr double kStumbleAt = 300, kResumeFrom = 350, kResumed = 360, kFlipOver = 380;
constexpr float kFlipSpeed = 10, kFlipFaster = 22, kFlipFastest = 35;
constexpr double kArcHeight = 300, kArcDrop = 32, kSpinRate = 90, kLanding = -180, kLandings = 4;
constexpr double kRingRise = 40, kContactReach = 120, kContactDamage = 20, kFloorLift = -1200,
                 kFloorSpeed = 600;
constexpr int kFlipRingFrame = 1, kStumbleFrame = 24, kFlipDebris = 6;
constexpr double kFlipSmokeSpeed = 800, kFlipSmokeSlowdown = 2000;

// The flip clears this on the creature's hit box when it starts and puts it back to 1 when the
// stumble begins, so an early exit from the flip must restore it too.
void set_silver_box_seeme(GameFrame& f, double seeme) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, alt::NPC::type) == mountain_boss_box::silver) value(n, alt::NPC::seeme) = seeme;
  });
}

void set_silver_speed(GameFrame& f, float speed) {
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& n) { sprite_of(n).set_animation_speed(speed); });
}

// Puff `n` (from 1) of the landing's smoke.
void silver_landing_smoke(GameFrame& f, int n) {
  // The height comes from the ground noted at the start of the flip, since the body's own y still
  // holds the previous update's arc position when the landing is handled.
  Sprite* puff = make_effect(f, trunc_i32(silver_body(f).exact_x - kSmokeSide), trunc_i32(get(f, Key::silver_ground_y)),
                             level_layer::sprites);
  puff->set_animation("Smoke 2");
  value(*puff, E::movespeed) = kFlipSmokeSpeed;
  value(*puff, E::movedir) = -10;
  value(*puff, E::slowdown) = kFlipSmokeSlowdown;
  silver_smoke_direction(*puff, n);
}

// Shared by the slam, which sends the returned piece to the back, and the flip, which leaves it in
// front. Draws of 96, 1, 300 and 700 give a piece at the body's x with frame 11, gravity -500 and
// movedir 200.
Sprite* silver_debris_piece(GameFrame& f, double y) {
  const int r1 = random_int(193), r2 = random_int(2), r3 = random_int(700), r4 = random_int(1000);
  Sprite* piece = make_effect(f, silver_body(f).exact_x - kDebrisSide + r1, y, level_layer::sprites);
  piece->force_frame(10 + r2);
  value(*piece, E::movespeed) = kDebrisSpeed;
  value(*piece, E::gravity) = -(200 + r3);
  value(*piece, E::movedir) = r4 - 500;
  return piece;
}

// Turns the arc angle in silveradd2 and handles a landing when it reaches -180. The caller has
// already taken off this update's frame units; from clock 40 a further 90 a second comes off here,
// so the later arcs are quicker.
void silver_flip_spin(GameFrame& f) {
  if (get(f, Key::silveradd) >= kFasterFrom) add(f, Key::silveradd2, -dt() * kSpinRate);
  if (get(f, Key::silveradd2) > kLanding) return;
  // Adding half a turn instead of writing 0 keeps the overshoot: -183 becomes -3, and the next arc
  // starts slightly advanced rather than losing those degrees.
  add(f, Key::silveradd2, kHalfTurn);
  // This count is what ends the flip: silver_flip_attack compares it with 4 later in the same
  // update.
  add(f, Key::silveradd3, 1);
  const double x = silver_body(f).exact_x;
  play_sound_call(f, sound_id::clink, 0.5, x, -4);
  play_sound_call(f, sound_id::boom, 0.75, x, -4);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, 10, 12);
  for (int n = 1; n <= kSmokePuffs; ++n) silver_landing_smoke(f, n);
  for (int i = 0; i < kFlipDebris; ++i) silver_debris_piece(f, get(f, Key::silver_ground_y));
}

// Two rings half a turn apart from `angle`, once the flip is fast.
void silver_flip_slash_rings(GameFrame& f, double angle) {
  const FrameObject& b = silver_body(f);
  play_sound_call(f, sound_id::gong, 0.9, b.exact_x, -9, {type_id::N_Silver});
  play_sound_call(f, sound_id::electric, 1.8, b.exact_x, -10, {type_id::N_Silver});
  // The sounds come before this test, so the slow opening turns are heard but throw no rings.
  if (get(f, Key::silveradd) < kFasterFrom) return;
  for (double a : {angle, angle + kHalfTurn}) {
    std::string list = "Animation,Default2,AnimFrame,39,Width*,0.8,Height*,0.8,#Opacity,200,#SubOpacity,600,"
                       "Filter,16621823,#Resize,120,Angle,";
    list += number_to_string(a);
    list += ",#Angle,1000,#Type,-52";
    spawn_effect_call_t17(f, "Sprites", silver_body(f).exact_x, silver_body(f).exact_y - kRingRise, list);
  }
}

// The sparks start at the fixed floor height of 568 under the body, not at silver_ground_y, which
// the slash-down never sets. The flip passes 600 and -600, the slam its two drawn directions.
void floor_sparks(GameFrame& f, double lift, double dir1, double dir2) {
  for (double dir : {dir1, dir2}) {
    Sprite* spark = make_effect(f, trunc_i32(silver_body(f).exact_x), trunc_i32(kSlamFloorY), level_layer::sprites);
    value(*spark, E::type) = effect_kind::bouncing_spark;
    value(*spark, E::variable) = lift;
    value(*spark, E::movedir) = dir;
    spark->set_visible(false);
  }
}

// Called on each update from the fourth landing until the keys are cleared. The three tests on the
// clock split it into the start of the stumble, the resumed animation and the return to idle.
void silver_flip_end(GameFrame& f) {
  // Raising the clock to 300 makes this block run once, and also closes the arc, spin and hit
  // steps, which need a clock below 300. No fifth landing can therefore be counted.
  if (get(f, Key::silveradd) < kStumbleAt) {
    set(f, Key::silveradd, kStumbleAt);
    spawn_effect_call(f, "Sprites", silver_body(f).exact_x, silver_body(f).exact_y - kRingRise,
                      "AnimFrame,7,Width*,0.6,Height*,0.6,#Opacity,200,#SubOpacity,600,Filter,16621823,#Resize,300");
    for_each_instance(f, type_id::N_Silver, [](FrameObject& n) {
      sprite_of(n).set_animation("Eye Stumble");
      sprite_of(n).force_frame(kStumbleFrame);
    });
    set(f, Key::silverdrag, 1);
    // The last arc position can lie up to 32 pixels below the ground line, so the body is put back
    // on the noted height for the stumble.
    const double ground = get(f, Key::silver_ground_y);
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) { d.set_y(ground); });
    set_silver_box_seeme(f, 1);
    if (global_number(f, global_value::challenge_level) >= 1) floor_sparks(f, kFloorLift, kFloorSpeed, -kFloorSpeed);
  }
  // Moving the clock from the 350 to 360 window straight to 360 keeps the animation from being
  // resumed again on the next update.
  if (get(f, Key::silveradd) >= kResumeFrom && get(f, Key::silveradd) < kResumed) {
    set(f, Key::silveradd, kResumed);
    for_each_instance(f, type_id::N_Silver, [](FrameObject& n) { sprite_of(n).resume_animation(); });
  }
  if (get(f, Key::silveradd) >= kFlipOver) {
    // Clearing silverbehave returns the creature to idle. The clock must be 0 for the next attack
    // to run its opening block, and a landing count left at 4 would end the next flip in its first
    // update.
    for (Key k : {Key::silverbehave, Key::silver_ground_y, Key::silveradd, Key::silveradd2, Key::silveradd3,
                  Key::silverdirlock}) {
      set(f, k, 0);
    }
  }
}

// Exact matching suits a frame that should trigger something; at-or-past matching suits a hold,
// where the animation may have stepped beyond the wanted frame between two updates. The frame is
// read before fn runs, so fn may force another one.
template <class Fn>
void each_silver_on(GameFrame& f, int frame, bool at_or_past, Fn fn) {
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& s) {
    const int shown = sprite_of(s).get_frame();
    if (at_or_past ? shown >= frame : shown == frame) fn(sprite_of(s));
  });
}

}  // namespace

// The flip is driven by three keys: silveradd is the clock, silveradd2 the arc angle from 0 down
// to -180, and silveradd3 the number of landings. The steps below run in order within one update,
// and later ones rely on values the earlier ones just changed.
void silver_flip_attack(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  if (get(f, Key::silveradd) == 0) {
    // Leaving 0 here keeps the opening block from running again and lets the steps that test for a
    // clock above 0 begin in this same update.
    add(f, Key::silveradd, 1);
    set(f, Key::silverdirlock, 1);
    set(f, Key::silver_ground_y, first_of(f, type_id::N_Silver)->exact_y);
    set(f, Key::silverdrag, 0);
    silver_attack_interrupts_eye(f);
    for_each_instance(f, type_id::N_Silver, [](FrameObject& n) {
      sprite_of(n).set_animation("Eye Flip");
      sprite_of(n).restart_animation();
      sprite_of(n).set_animation_speed(kFlipSpeed);
    });
    silver_attack_marker(f);
    set_silver_box_seeme(f, 0);
  }
  // From 40 up this test holds as well, and the later call wins: speed 10 below 20, 22 from there,
  // 35 from 40.
  if (get(f, Key::silveradd) >= kFastFrom) set_silver_speed(f, kFlipFaster);
  if (get(f, Key::silveradd) >= kFasterFrom) {
    set_silver_speed(f, kFlipFastest);
    // The -100 written to random2 at the start is lifted here, between 40 and 50, long before the
    // flip ends; the slash-down lifts it only at its end.
    if (get(f, Key::silveradd) < kHitFrom && area.flip_eye_free.starts_run(f.frame_counter)) set(f, Key::random2, 0);
  }
  const double clock = get(f, Key::silveradd);
  if (clock > 0 && clock < kArcOver) {
    add(f, Key::silveradd2, -frame_units());
    silver_flip_spin(f);
  }
  if (get(f, Key::silveradd) > 0 && get(f, Key::silveradd) < kArcOver) {
    // The sine is negative over the whole arc, which raises the body. At -90 it stands 300 - 32 =
    // 268 pixels above the ground line; at 0 and at -180 it is 32 below it, so the wrap at a
    // landing causes no jump.
    const double y = get(f, Key::silver_ground_y) + sin_deg(get(f, Key::silveradd2)) * kArcHeight + kArcDrop;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) { d.set_y(y); });
  }
  // The clock stops once it reaches 200, which keeps it inside the arc and hit ranges for as long
  // as the four landings take.
  if (get(f, Key::silveradd) > 0 && get(f, Key::silveradd) < kClockHold) {
    add(f, Key::silveradd, frame_units());
  }
  const double ring_angle = random_int(kFullTurn);  // drawn every update
  bool on_ring_frame = false;
  each_silver_on(f, kFlipRingFrame, false, [&](Sprite&) { on_ring_frame = true; });
  if (on_ring_frame && area.flip_rings.starts_run(f.frame_counter)) silver_flip_slash_rings(f, ring_angle);
  if (get(f, Key::silveradd) >= kHitFrom && get(f, Key::silveradd) < kArcOver) {
    const auto [cx, cy] = protagonist_centre(f);
    // The distance runs from a point 40 pixels above the body's position to the protagonist's
    // centre. Offsets of 60 and 60 give about 85, within the reach of 120. However many bodies are
    // close, one hurt box is made per update.
    const bool close = count_where(f, type_id::Demo, SelectionStart::select_all, [&, cx = cx, cy = cy](FrameObject& d) {
                         return std::hypot(d.exact_x - cx, d.exact_y - kRingRise - cy) <= kContactReach;
                       }) > 0;
    if (close) spawn_protagonist_hurt_box(f, kContactDamage);
  }
  if (get(f, Key::silveradd3) == kLandings) {
    add(f, Key::silveradd, frame_units());
    silver_flip_end(f);
  }
}

// The clock and the animation steer each other: the clock decides how long the blade is held,
// while the slam waits for its frame and then sets the clock.
void silver_slashdown_attack(GameFrame& f) {
  if (get(f, Key::silveradd) == 0) {
    add(f, Key::silveradd, 1);
    set(f, Key::silverdirlock, 1);
    set(f, Key::silverdrag, 1);
    silver_attack_interrupts_eye(f);
    for_each_instance(f, type_id::N_Silver, [](FrameObject& n) {
      sprite_of(n).set_animation("Eye Slashdown");
      sprite_of(n).restart_animation();
    });
    silver_attack_marker(f);
  }
  if (get(f, Key::silveradd) < kHoldUntil) {
    each_silver_on(f, kHoldFrame, true, [&](Sprite& n) {
      // The last line of this function advances the clock too, so with one sprite held it runs at
      // double rate. The hold is thus shorter than the difference to 120 suggests.
      add(f, Key::silveradd, frame_units());
      n.force_frame(kHoldFrame);
    });
  }
  if (get(f, Key::silveradd) < kHoldUntil && f.state<Area06State>().slashdown_dust.due(f.total_time, kDustPeriod)) {
    const FrameObject& b = silver_body(f);
    spawn_effect_call(f, "Sprites", b.exact_x - kDustSpread + random_int(kDustRange), b.exact_y,
                      "AnimFrame,57,#FixWidth,80,Height*,0.2,#Resize,-400,Filter,16621823");
  }
  if (get(f, Key::silveradd) >= kHoldUntil) {
    // Forcing frame 6 takes the sprite off the frame tested here, so the swing and its sound are
    // released once.
    each_silver_on(f, kHoldFrame, false, [&](Sprite& n) {
      add(f, Key::silveradd, frame_units());
      n.force_frame(kSwingFrame);
      n.resume_animation();
      play_sound_call(f, sound_id::gong, 0.7, silver_body(f).exact_x, -3, {type_id::N_Silver});
    });
  }
  if (get(f, Key::silveradd) < kSlam) {
    bool slammed = false;
    // Setting the clock to 200 shuts the surrounding test. The sprite is sent back to frame 6 and
    // will show frame 7 again, and without that jump the second showing would slam again.
    each_silver_on(f, kSlamFrame, false, [&](Sprite& n) {
      set(f, Key::silveradd, kSlam);
      n.force_frame(kSwingFrame);
      n.resume_animation();
      slammed = true;
    });
    // The impact is kept outside the loop so that several sprites on the slam frame still cause a
    // single one.
    if (slammed) {
      play_sound_call(f, sound_id::gong, 0.7, silver_body(f).exact_x, -3, {type_id::N_Silver});
      silver_slashdown_impact(f);
    }
  }
  if (get(f, Key::silveradd) >= kAttackOver) {
    for (Key k : {Key::silverbehave, Key::silveradd, Key::silverdirlock, Key::random2}) set(f, k, 0);
  }
  // This comes after the clearing above and skips a clock of 0; otherwise the next attack would
  // find the clock already running and miss its opening block.
  if (get(f, Key::silveradd) > 0) add(f, Key::silveradd, frame_units());
}
