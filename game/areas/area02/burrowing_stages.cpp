// The burrowing boss's main group: the stage machine (the controller's `stage`, BurrowingStage),
// each stage a step on the stage clock `stage_timer`, and the bomb tip over the waiting ally.
// Stage 1 is the surfacing, stage 2 the burrow-and-surface cycle with its shots and hits.

#include <cmath>

#include "game/areas/area02/burrowing_boss.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace burrowing {

namespace {

namespace N = alt::NPC;

// --- stage 1: the surfacing ---
constexpr double kLeapHeight = 510;               // the body rises this far above its line
// The arc's angle is twice the clock plus a half turn, so 0 and 90 lie on the line and 45 is the
// peak; the last five ticks before 95 dip slightly below it.
constexpr double kArcEnd = 95;                    // the arc is drawn below this
// The clock jumps from 25 to 45, then from 75 to 95, so 40 ticks of the arc are never drawn.
constexpr double kFirstSkip = 25, kFirstSkipTo = 45, kSecondSkip = 75;
constexpr double kRiseHold = 20, kFallHold = 60;  // the hole's clock at the two skips
constexpr double kSurfaceEnd = 140, kStepWindow = 5;

// --- stage 2: the cycle (ticks of the stage clock) ---
constexpr double kSideCheck = 15, kSideCheckDone = 20;
// Both loop ends work below kHurt, so clock values of 400 and above, which belong to the hurt and
// the turn, are left alone.
constexpr double kLoopEnd = 65, kLoopEndHard = 50;
constexpr double kHurt = 400, kHurtEnd = 545, kRestartEnd = 600;
// The negative start delays the next side check: from -40 the clock needs 55 ticks to reach 15,
// from -20 it needs 35.
constexpr double kRestartAt = -40, kRestartAtHard = -20;
// Both values fall inside the hurt, which ends at 545: a skull bomb leaves 45 ticks of it, a heavy
// blast 75.
constexpr double kHitBySkull = 500, kHitByBox = 470;
constexpr double kTurn = 800, kTurnEnd = 830, kResurfaceEnd = 835, kCycleEnd = 875;
constexpr double kSideReach = 224, kHurtReach = 320, kBehind = 88;
// Six degrees a tick over the 30 ticks from kTurn to kTurnEnd make the half turn of one complete
// hop.
constexpr double kHopHeight = 180, kHopRate = 6;
constexpr double kResurfaceHold = 60;
// The shot clock ("shooting2") and the firing mouth ("shooting1").
constexpr double kShotDraw = 100, kShotFastJump = 50;
constexpr double kShotWrap = 400, kShotRestart = -75, kShotRestartHard = -50;
constexpr double kShotFire = 240, kShotRelease = 280;
constexpr double kMouthDown = -90, kMouthUp = 90, kMouthReach = -60;
constexpr int kFlashFrames = 4;
constexpr int kFirstMouth = 5, kSecondMouth = 6;

// --- the bomb tip ---
constexpr double kBombTip = 3606;
constexpr double kTipAbove = 180, kTipLeft = 64, kTipRight = 48;

double shot_clock(GameFrame& f) { return get(f, Key::shooting2); }
bool hard(GameFrame& f) { return global_number(f, global_value::challenge_level) >= 1; }

// The action is a plain function pointer, so a lambda passed here can't capture anything; a step
// that needs outside values must use with_controllers or for_each_where. The filter narrows the
// current selection instead of starting from all controllers.
template <class Keep>
void for_controllers(GameFrame& f, Keep keep, void (*fn)(FrameObject&)) {
  for_each_where(f, type_id::N_Controller, SelectionStart::keep, keep, fn);
}
// The same for a window of the shot clock, which runs through this update's advances.
bool shot_step_due(GameFrame& f, double clock, double from) {
  // The second test catches a step that one update's advances jump over: with 112 before and 121
  // now, the step at 115 is still due although its window ended at 120. A caller that must act
  // once moves the clock to the window's end, so the next update starts past the step.
  return clock >= from && (clock < from + kStepWindow || f.state<BurrowingState>().shot_clock_before < from);
}

// --- stage 1 ---

void surfacing_step(GameFrame& f) {
  // This entry runs while the clock is at or below zero. The clock is put at exactly 0 here and
  // advanced at the end of burrowing_boss_steps, so the next update no longer matches.
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) <= 0; }, [&](InstanceList& cs) {
    resets(f);
    for_each_selected(cs, [](FrameObject& c) {
      value(c, C::stage_timer) = 0;
      set_state(value(c, C::mode), HoleMode::leap);
    });
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_visible(true); });
  });
  with_controllers(f, stage_in(0, kArcEnd), [&](InstanceList&) {
    for_pieces(f, [](FrameObject& p) { return is_piece(p, piece::head); }, [](FrameObject& p, FrameObject& c) {
      // The sine is negative over the arc, and smaller y is higher. At clock 0 the head lies its
      // own height below base_y, at 45 it is 510 above that point, and at 90 it is back.
      p.set_y(kLeapHeight * sin_deg(2 * value(c, C::stage_timer) + kHalfTurn) + value(c, C::base_y) + sprite_of(p).get_height());
    });
  });
  // The arc above was already set from the old clock, so the jump shows on the next update: the
  // head goes from about 77 percent of its height at 25 straight to the peak region at 45.
  for_controllers(f, stage_in(kFirstSkip, kFirstSkipTo), [](FrameObject& c) {
    value(c, C::stage_timer) = kFirstSkipTo;
    value(c, C::mode_timer) = kRiseHold;
  });
  // The fall is cut at half height, since the sine is -0.5 at 75. Landing on 95 ends the arc, and
  // the hole's own clock is set in the same step to keep pace.
  for_controllers(f, stage_in(kSecondSkip, kArcEnd), [](FrameObject& c) {
    value(c, C::stage_timer) = kArcEnd;
    value(c, C::mode_timer) = kFallHold;
  });
  // Both conditions must meet: stage_aux has to be 1 while the clock is between 140 and 145.
  // Passing the window without it leaves the stage unchanged.
  for_controllers(f, [](FrameObject& c) { return value(c, C::stage_aux) == 1 && stage_window(kSurfaceEnd, kSurfaceEnd + kStepWindow)(c); },
                  [](FrameObject& c) {
                    // The clock and stage_aux are cleared along with the stage change because
                    // burrowing_boss_steps runs the burrowing stage right after this one, and that
                    // stage reads the same clock from its own start.
                    value(c, C::stage_timer) = 0;
                    value(c, C::stage_aux) = 0;
                    set_state(value(c, C::stage), BurrowingStage::burrowing);
                  });
}

// --- stage 2: shots and hits ---

// A skull bomb of the boss's own (value 21 -1) that touches the hit box takes the cycle to its hurt.
// Whether the bomb struck the boss's hit box.
bool skull_bomb_check(GameFrame& f, FrameObject& b) {
  namespace X = alt::ExplosiveBody;
  // The bomb passed in only opens the check; the overlap below is tested over the whole list of
  // explosive bodies.
  if (value(b, X::value29) != 1 || value(b, X::value21) != -1 || !sprite_of(b).animation_is("Skullbomb")) return false;
  bool struck = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
    // A fresh selection for each NPC is needed because the overlap test narrows the list; without
    // it, bodies dropped for one NPC would be missing for the next.
    SelectionGuard bodies(f, type_id::ExplosiveBody, SelectionStart::select_all);
    InstanceList& list = f.instances(type_id::ExplosiveBody);
    if (keep_selected(list, [&](FrameObject& o) { return o.overlaps(npc); }) == 0) return;
    if (value(npc, N::type) != npc_kind::burrowing_hit_box) return;
    struck = true;
    // This reaches the controllers still selected by the caller, which are those below kHurt, so a
    // boss already hurt isn't set back.
    for_each_selected(f.instances(type_id::N_Controller), [](FrameObject& c) { value(c, C::stage_timer) = kHitBySkull; });
    // Every body touching the hit box is set off, not just the one that opened the check.
    for_each_selected(list, [](FrameObject& o) { value(o, X::detonate) = 1; });
  });
  return struck;
}

// The protagonist's bomb and heavy-blast hit boxes that touch the boss's hit box.
// Whether one of them did.
bool hit_box_check(GameFrame& f, FrameObject& box) {
  // The kinds are gathered over all touching hit boxes first and applied once afterwards, so the
  // order of the instances doesn't affect the result.
  bool hit = false, high = false, low = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    const double kind = value(r, alt::Randoms::HitBox::attack);
    if (value(r, alt::Randoms::type) != random_type::hitbox || kind < attack_kind::heavy_blast || kind > attack_kind::bomb || !r.overlaps(box)) return;
    hit = true;
    high = high || kind == attack_kind::bomb;
    low = low || kind == attack_kind::heavy_blast;
  });
  if (!hit) return false;
  // When both kinds touch in one update the heavy blast is written last, so the clock ends at 470
  // and the longer hurt is the one played.
  for_each_selected(f.instances(type_id::N_Controller), [&](FrameObject& c) {
    if (high) value(c, C::stage_timer) = kHitBySkull;
    if (low) value(c, C::stage_timer) = kHitByBox;
  });
  return true;
}

// Both shots leave from the mouth's action point 1. The piece number decides the kind: the first
// mouth releases a skull bomb, the other a thrown explosive that starts upward and travels in the
// boss's direction.
void fire(GameFrame& f, Sprite& mouth) {
  FrameObject* c = first_selected(f.instances(type_id::N_Controller));
  // Without a selected controller the shot goes out as if facing were 1.
  const double facing = c != nullptr ? value(*c, C::facing) : 1;
  if (is_piece(mouth, kFirstMouth)) {
    FrameObject* box = first_of(f, type_id::Mother);
    Sprite& bomb = new_sprite(f, type_id::NPC, mouth.action_point_x(1), mouth.action_point_y(1), level_layer::front);
    value(bomb, N::type) = npc_kind::skull_bomb;
    value(bomb, N::notenemy) = 1;
    // The fourth field is an angle derived from facing: 90 - 90 gives 0 for facing 1, and 90 + 90
    // gives 180 for facing -1. The sixth is the x of the first Mother object, or 0 if there is
    // none.
    text(bomb, N::data) = "0,8,900," + number_to_string(kHalfTurn / 2 - facing * kHalfTurn / 2) + ",500," +
                          number_to_string(box != nullptr ? box->exact_x : 0) + ",616,0,12";
  } else {
    Sprite& bomb = new_sprite(f, type_id::NPC, mouth.action_point_x(1), mouth.action_point_y(1), level_layer::sprites);
    value(bomb, N::type) = npc_kind::thrown_explosive;
    value(bomb, N::variable) = 3;
    value(bomb, N::speed2) = -200;
    value(bomb, N::air) = air_state::rising;
    text(bomb, N::data) = "10,100,1,7,59";
    value(bomb, N::direction) = facing;
  }
}

// Poses both mouths on every update, then narrows the list to the firing one for the flashes and
// the shot. The angles and radii written here are what section2_place_segment reads when it places
// these pieces.
void mouth_group(GameFrame& f, InstanceList& mouths) {
  // A shooting1 of 0 or 1 selects piece 5 or 6. The idle value -1 gives 4, which matches neither
  // mouth, so both take the idle pose and the function returns early.
  const double firing = get(f, Key::shooting1) + kFirstMouth;
  for_each_selected(mouths, [](FrameObject& m) {
    value(m, P::orbit_angle) = 0;
    value(m, P::orbit_radius) = 0;
  });
  for_each_selected(mouths, [&](FrameObject& m) {
    const bool fires = piece_of(m) == firing;
    value(m, P::orbit_angle) = fires ? kMouthDown : kMouthUp;
    // The first mouth keeps the zero radius set above; the second alone is also drawn in by 60
    // when it fires.
    if (is_piece(m, kSecondMouth)) value(m, P::orbit_radius) = fires ? kMouthReach : 0;
  });
  if (keep_selected(mouths, [&](FrameObject& m) { return piece_of(m) == firing; }) == 0) return;
  // The clock is read once, so every step below is judged by the same value even though the steps
  // write shooting2. After a large advance two flashes can therefore both run in one update.
  const double clock = shot_clock(f);
  // The warning: the mouth's frames flash by four, one step per window.
  struct Flash {
    double at;
    int by;
  };
  // The offsets alternate and add up to zero, so after all four flashes the mouth is back on the
  // frame it began with. Changing one offset alone would leave it on a wrong frame for the shot.
  for (const Flash& w : {Flash{115, kFlashFrames}, Flash{125, -kFlashFrames}, Flash{135, kFlashFrames}, Flash{145, -kFlashFrames}}) {
    if (shot_step_due(f, clock, w.at)) {
      set(f, Key::shooting2, w.at + kStepWindow);
      for_each_selected(mouths, [&](FrameObject& m) { sprite_of(m).force_frame(sprite_of(m).get_frame() + w.by); });
    }
  }
  // The early return above guarantees at least one selected mouth, so the pointer can be
  // dereferenced.
  Sprite& mouth = sprite_of(*first_selected(mouths));
  if (shot_step_due(f, clock, kShotFire)) {
    play_sound_call(f, sound_id::clank, 1.5, mouth.exact_x, 1, {type_id::BossPart, type_id::N_Controller});
    set(f, Key::shooting2, kShotFire + kStepWindow);
    Sprite& puff = *make_random(f, mouth.action_point_x(1), mouth.action_point_y(1), level_layer::sprites);
    value(puff, alt::Randoms::type) = random_type::generator;
    value(puff, alt::Randoms::value2) = generator_kind::spark_ring;
    value(puff, alt::Randoms::grey) = 1;
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) shake_view(*scroll, 10);
    fire(f, mouth);
  }
  // Setting shooting1 to -1 after the shot lets the next update return the mouth to its idle pose;
  // the clock runs on to the wrap at 400.
  if (shot_step_due(f, clock, kShotRelease)) {
    set(f, Key::shooting2, kShotRelease + kStepWindow);
    set(f, Key::shooting1, -1);
  }
}

// --- stage 2: the cycle ---


// At 15: a dive toward the centre while the boss is on its own side, else a sway.
void side_check(GameFrame& f) {
  FrameObject* head = first_piece(f, piece::head);
  if (head == nullptr) return;
  const double centre = arena_centre(f);
  const double x = head->exact_x;
  for (const double facing : {-1.0, 1.0}) {
    // With the centre at 1000, a boss facing -1 dives from x 776 upward, and one facing 1 dives up
    // to x 1224. Beyond that it would be leaving the middle, so it sways instead.
    const bool toward = facing < 0 ? x >= centre - kSideReach : x <= centre + kSideReach;
    with_controllers(f, [facing](FrameObject& c) { return value(c, C::facing) == facing; }, [&](InstanceList& cs) {
      if (toward) {
        for_each_selected(cs, [](FrameObject& c) {
          set_state(value(c, C::mode), HoleMode::dive);
          value(c, C::dive_kind) = 1;
        });
        // This leaves the lambda, not side_check; the loop still goes on to the other facing.
        return;
      }
      // Controllers already swaying are dropped, so resets and the change of mode happen on
      // entering the sway and not at every check.
      if (keep_selected(cs, [](FrameObject& c) { return !state_is(value(c, C::mode), HoleMode::sway); }) == 0) return;
      resets(f);
      for_each_selected(cs, [](FrameObject& c) { set_state(value(c, C::mode), HoleMode::sway); });
    });
  }
}

// Limits the head on one side per facing, the side behind the boss, and forces both mouths to
// fixed frames. It runs on each update of the hurt, so later movement is clamped again.
void hurt_keep_in(GameFrame& f) {
  const double centre = arena_centre(f);
  for (const double facing : {-1.0, 1.0}) {
    if (count_where(f, type_id::N_Controller, SelectionStart::keep, [facing](FrameObject& c) { return value(c, C::facing) == facing; }) == 0) continue;
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, piece::head); }, [&](FrameObject& h) {
      // With the centre at 1000, a head at 1350 facing -1 is put back to 1320; y is untouched.
      if (facing < 0 && h.exact_x > centre + kHurtReach) h.set_position(centre + kHurtReach, h.exact_y);
      if (facing > 0 && h.exact_x < centre - kHurtReach) h.set_position(centre - kHurtReach, h.exact_y);
    });
  }
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, kFirstMouth); },
                 [](FrameObject& p) { sprite_of(p).force_frame(3); });
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, kSecondMouth); },
                 [](FrameObject& p) { sprite_of(p).force_frame(4); });
}

// The protagonist behind the boss: it turns, with a hop, toward him.
void turn_check(GameFrame& f) {
  FrameObject* head = first_piece(f, piece::head);
  FrameObject* hero = first_of(f, type_id::Tavik);
  if (head == nullptr || hero == nullptr) return;
  for (const double facing : {-1.0, 1.0}) {
    // There is a margin of 88 before the boss reacts: facing -1 with the head at 500, it turns
    // once the protagonist is past 588.
    const bool behind = facing < 0 ? hero->exact_x > head->exact_x + kBehind : hero->exact_x < head->exact_x - kBehind;
    if (!behind) continue;
    // Flipping the facing can't trigger a second flip in the next pass of the loop, because the
    // protagonist can't be more than 88 to both sides of the head at once.
    with_controllers(f, [facing](FrameObject& c) { return value(c, C::facing) == facing; }, [&](InstanceList& cs) {
      resets_turning_first(f);
      for_each_selected(cs, [facing](FrameObject& c) {
        set_state(value(c, C::mode), HoleMode::spin);
        value(c, C::facing) = -facing;
        // At 800 the clock is out of the range below kHurt, so side checks, hits and further turns
        // are all suspended until the cycle starts again.
        value(c, C::stage_timer) = kTurn;
      });
      set(f, Key::shooting1, -1);
      set(f, Key::shooting2, 0);
    });
  }
}

void add_shot_ticks(GameFrame& f) { add(f, Key::shooting2, frame_units()); }

void burrowing_step(GameFrame& f) {
  const auto moving = [](FrameObject& c) { return value(c, C::stage_timer) < kHurt; };
  // This must be stored before the first advance, since shot_step_due compares against it to find
  // steps jumped over during this update.
  f.state<BurrowingState>().shot_clock_before = shot_clock(f);
  // While the boss is moving, the shot clock normally gains two frame units an update: one here
  // and one further down. Crossing 100 can add a third: at one unit, 98 becomes 99, 100, then 101.
  if (count_where(f, type_id::N_Controller, SelectionStart::keep, moving) > 0) add_shot_ticks(f);
  with_controllers(f, stage_window(kSideCheck, kSideCheckDone), [&](InstanceList& cs) {
    // Moving the clock to the end of the window first makes the check happen once per loop, even
    // when an update covers less than five ticks.
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kSideCheckDone; });
    side_check(f);
  });
  // The harder loop comes first and ends at 50, so the limit of 65 below has nothing left to do at
  // that level.
  if (hard(f)) for_controllers(f, stage_in(kLoopEndHard, kHurt), [](FrameObject& c) { value(c, C::stage_timer) = 0; });
  for_controllers(f, stage_in(kLoopEnd, kHurt), [](FrameObject& c) { value(c, C::stage_timer) = 0; });
  bool hit = false;
  with_controllers(f, moving, [&](InstanceList&) {
    // The check stands before the || so it is called for every bomb; with the operands swapped,
    // the first hit would skip the rest and their detonation.
    for_each_numbered(f, type_id::ExplosiveBody, [&](FrameObject& b) { hit = skull_bomb_check(f, b) || hit; });
  });
  // The range is tested anew, so a controller that a skull bomb has just sent to 500 is no longer
  // open to the hit boxes in the same update.
  with_controllers(f, moving, [&](InstanceList&) {
    for_each_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& o) { return value(o, N::type) == npc_kind::burrowing_hit_box; },
                   [&](FrameObject& box) { hit = hit_box_check(f, box) || hit; });
  });
  if (hit) resets(f);
  // A hit starts the dive, with the shot clock stopped and no mouth firing.
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode) == 0 && value(c, C::stage_timer) >= kHurt && value(c, C::stage_timer) < kHurtEnd; },
                   [&](InstanceList& cs) {
                     // The dive is marked -1 here, against 1 for the dive from side_check. The
                     // mode 0 condition above keeps a hole that is already busy from being started
                     // again.
                     for_each_selected(cs, [](FrameObject& c) {
                       set_state(value(c, C::mode), HoleMode::dive);
                       value(c, C::dive_kind) = -1;
                     });
                     set(f, Key::shooting2, 0);
                     set(f, Key::shooting1, -1);
                   });
  with_controllers(f, stage_in(kHurt, kHurtEnd), [&](InstanceList&) { hurt_keep_in(f); });
  // The restart waits for mode 0 as well as for the clock, so it doesn't cut off a mode that is
  // still running.
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode) == 0 && value(c, C::stage_timer) >= kHurtEnd && value(c, C::stage_timer) < kRestartEnd; },
                   [&](InstanceList& cs) {
                     resets(f);
                     const double restart = hard(f) ? kRestartAtHard : kRestartAt;
                     for_each_selected(cs, [restart](FrameObject& c) { value(c, C::stage_timer) = restart; });
                   });
  if (get(f, Key::shooting2) < kShotDraw && count_where(f, type_id::N_Controller, SelectionStart::keep, moving) > 0) {
    add_shot_ticks(f);
    // At a raised challenge level the second half of the wait is skipped: at 50 the clock goes
    // straight to 100, where a mouth is drawn.
    if (global_number(f, global_value::challenge_level) > 0 && shot_clock(f) >= kShotFastJump) set(f, Key::shooting2, kShotDraw);
  }
  if (shot_clock(f) >= kShotDraw) add_shot_ticks(f);
  // The draw doesn't move the clock, so an update that is still inside 100 to 105 draws again; the
  // last draw stands, well before the first flash at 115.
  if (shot_step_due(f, shot_clock(f), kShotDraw)) set(f, Key::shooting1, random_int(2));
  // The mouths are handled after the draw, so a newly chosen mouth takes its pose in the same
  // update.
  with_kept(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return piece_of(p) >= kFirstMouth && piece_of(p) <= kSecondMouth; },
            [&](InstanceList& mouths) { mouth_group(f, mouths); });
  // The wrap comes after the mouths have used the clock. From -75 there are 175 ticks to the next
  // draw; from -50 there are 100 until the jump at 50.
  if (shot_clock(f) >= kShotWrap) set(f, Key::shooting2, global_number(f, global_value::challenge_level) > 0 ? kShotRestartHard : kShotRestart);
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode) <= 1 && value(c, C::stage_timer) < kHurt; }, [&](InstanceList&) { turn_check(f); });
  with_controllers(f, stage_in(kTurn, kTurnEnd), [&](InstanceList&) {
    for_pieces(f, [](FrameObject& p) { return is_piece(p, piece::head); }, [](FrameObject& p, FrameObject& c) {
      // The hop starts on base_y at 800, is 180 above it at 815 and comes back down to it at 830.
      p.set_y(kHopHeight * sin_deg(kHopRate * (value(c, C::stage_timer) - kTurn) + kHalfTurn) + value(c, C::base_y));
    });
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, kFirstMouth); },
                   [](FrameObject& p) { sprite_of(p).force_frame(3); });
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, kSecondMouth); },
                   [](FrameObject& p) { sprite_of(p).force_frame(4); });
  });
  with_controllers(f, stage_window(kTurnEnd, kResurfaceEnd), [&](InstanceList& cs) {
    // Jumping to 835 takes the clock out of this window, so the reset and the new leap happen
    // once; 40 ticks then remain until the cycle ends.
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kResurfaceEnd; });
    resets(f);
    for_pieces(f, [](FrameObject&) { return true; }, [](FrameObject& p, FrameObject& c) { p.set_y(value(c, C::base_y)); });
    for_each_selected(cs, [](FrameObject& c) {
      set_state(value(c, C::mode), HoleMode::leap);
      value(c, C::mode_timer) = kResurfaceHold;
    });
    // Clearing planted releases the first two pieces: section2_place_segment sets their target_x
    // again, and burrowing_ground_line stops holding them on the ground line.
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return piece_of(p) >= 1 && piece_of(p) <= 2; },
                   [](FrameObject& p) { value(p, P::planted) = 0; });
  });
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) >= kCycleEnd; }, [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = 0; });
    resets(f);
  });
}


using StageStep = void (*)(GameFrame&);
// A new stage needs an entry here and also a run_stage call in burrowing_boss_steps, which names
// each stage it runs.
constexpr StateStep<BurrowingStage, StageStep> kStageSteps[] = {
    {BurrowingStage::surfacing, surfacing_step},   {BurrowingStage::burrowing, burrowing_step},
    {BurrowingStage::stunned, burrowing_stunned_step}, {BurrowingStage::eruptions, burrowing_eruptions_step},
    {BurrowingStage::second_form, burrowing_second_form_step}, {BurrowingStage::defeat, burrowing_defeat_step},
};

void run_stage(GameFrame& f, BurrowingStage s) {
  with_controllers(f, [s](FrameObject& c) { return state_is(value(c, C::stage), s); }, [&](InstanceList&) { run_state_step(kStageSteps, s, f); });
}

// The bomb tip's label over the waiting ally, kept inside the view.
void place_bomb_tip(GameFrame& f) {
  namespace M = alt::MenuElement;
  // Both lists are narrowed below, so the guard covers both types.
  SelectionGuard guard(f, {type_id::NPC, type_id::MenuElement}, SelectionStart::select_all);
  InstanceList& allies = f.instances(type_id::NPC);
  InstanceList& labels = f.instances(type_id::MenuElement);
  if (keep_selected(allies, [](FrameObject& o) { return value(o, N::type) == npc_kind::waiting_ally; }) == 0) return;
  if (keep_selected(labels, [](FrameObject& m) { return value(m, M::text_id) == kBombTip; }) == 0) return;
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  const double left = anchor != nullptr ? anchor->exact_x : 0;
  const double top = anchor != nullptr ? anchor->exact_y : 0;
  const double view_width = global_number(f, global_value::view_width);
  for_each_selected(labels, [&](FrameObject& m, int k) {
    // Labels and allies are matched by index through paired, which relies on the allies list being
    // non-empty, as checked above.
    FrameObject& ally = *allies.paired(k);
    // Offsets are relative to the view: an ally at x 1000, a label 200 wide and a view starting at
    // 600 give 1000 - 100 - 600 = 300.
    value(m, M::offset_x) = ally.exact_x - value(m, M::width) * 0.5 - left;
    value(m, M::offset_y) = ally.exact_y - kTipAbove - value(m, M::cursor_y) - top;
  });
  for_each_selected(labels, [](FrameObject& m) {
    if (value(m, M::offset_x) < kTipLeft) value(m, M::offset_x) = kTipLeft;
  });
  // The right limit is applied last, so it wins when a label is too wide for both margins: with a
  // view of 640 and a width of 560 the offset ends at 32, not 64.
  for_each_selected(labels, [&](FrameObject& m) {
    if (value(m, M::offset_x) > view_width - value(m, M::width) - kTipRight) value(m, M::offset_x) = view_width - value(m, M::width) - kTipRight;
  });
}

}  // namespace

void burrowing_boss_steps(GameFrame& f) {
  run_stage(f, BurrowingStage::surfacing);
  run_stage(f, BurrowingStage::burrowing);
  // The key is dropped as soon as one selected controller is outside the stunned stage. This comes
  // after the first two stages, so a change of stage they make already counts.
  if (has(f, Key::pimbrelbombtip) &&
      count_where(f, type_id::N_Controller, SelectionStart::keep, [](FrameObject& c) { return !state_is(value(c, C::stage), BurrowingStage::stunned); }) > 0) {
    remove(f, Key::pimbrelbombtip);
  }
  place_bomb_tip(f);
  for (BurrowingStage s : {BurrowingStage::stunned, BurrowingStage::eruptions, BurrowingStage::second_form, BurrowingStage::defeat}) run_stage(f, s);
  // The clock advances last, for every selected controller whatever its stage, so all steps of one
  // update work from the same tick and a clock set to a window's end moves on past it.
  for_each_selected(f.instances(type_id::N_Controller), [](FrameObject& c) { value(c, C::stage_timer) += frame_units(); });
}

}  // namespace burrowing
