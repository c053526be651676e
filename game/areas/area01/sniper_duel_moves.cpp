// The sniper duel's moves: its awareness of the protagonist (the alert, the sight, the lines that
// go with it), the approach walk ("move2"), the level changes ("move": off the ledge, or out, turn,
// crouch and back up along the curve), the search walk ("move3") and the footsteps.

#include "game/areas/area01/sniper_duel.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace sniper_fight {
namespace {

// Values for "near", the distance at which the approach walk stops. sniper_approach_events writes
// them, the hiding one last, so that 112 wins over 640 when both apply.
constexpr double kNearFromBelow = 640, kNearHiding = 112;
constexpr double kReturnReach = 430;       // the sniper walks this far from "startx" before jumping back up
// Measured back from "startx" on the side the sniper comes from. With "startx" at 1000 and the
// sniper facing right, it takes off at 570, the curve's control point is at 616 and the landing at
// 680; the control point lies 400 above the ledge.
constexpr double kJumpControlX = 384, kJumpLandX = 320, kJumpRise = 400;
constexpr double kSearchReach = 192;
constexpr int kSearchMarkFrame = 26;
constexpr int kSteppedOutFrame = 5, kStoodUpFrame = 6, kJumpFrame = 9, kRiseFrame = 10;
constexpr int kFallFrame = 3, kCrouchLandFrame = 6;
constexpr float kWalkSpeed = 16, kCrouchSpeed = 20;
// A share of the flight, on the same 0 to 1 scale as "jump".
constexpr double kJumpFallAt = 0.4;
constexpr double kLandingShake = 7;

// --- awareness, approach and lines ---

void sniper_alert(GameFrame& f) {
  // The mark over the sniper's head belongs to a sniper that was searching. One whose state is
  // `lost` goes over to seeing without it.
  if (state_is(f, Key::seeyou, Sight::searching)) {
    if (FrameObject* npc = the_npc(f)) spawn_alert_mark(f, *npc);
  }
  set_state(f, Key::seeyou, Sight::sees);
}

// A shot of the protagonist's or a hit on the target alerts a sniper that does not see it.
void sniper_alert_check(GameFrame& f) {
  // Any value of "hit" but 0 counts, so a blocked blow, which makes it negative, gives the
  // protagonist away just as a real one does.
  const bool heard = value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::fire_now) > 0 || get(f, Key::hit) != 0;
  if (heard) sniper_alert(f);
}

// Whether the sniper can see the protagonist: one of its NPCs found it, or it stands on the ledge
// while the sniper is up there too.
bool sniper_sight_check(GameFrame& f) {
  bool seen = false;
  // Reads the NPCs the caller has selected, so it must be asked before that selection is narrowed.
  each_selected_npc(f, [&](FrameObject& o) { seen = seen || value(o, N::findplayer) == -2; });
  // The ledge rule looks at height alone, not at distance. "bottom2" at 0 means that
  // sniper_low_check has not found the sniper below the line.
  return seen || (protagonist(f).exact_y <= get(f, Key::starty2) && get(f, Key::bottom2) == 0);
}

void sniper_down_there_line(GameFrame& f) {
  // Comparing "near" for equality works because it is written from the same constant.
  // "youdownthere" then keeps the line from being said again while it stays 1.
  if (get(f, Key::youdownthere) == 0 && get(f, Key::near) == kNearHiding && get(f, Key::hiding) == 1) {
    set(f, Key::youdownthere, 1);
    make_bubble(f, Line::down_there);
  }
}

void sniper_question_mark(GameFrame& f) {
  if (FrameObject* npc = the_npc(f)) {
    // Uses the same effect as the alert, changed into the search's mark by its variable and a
    // forced frame.
    Sprite& mark = spawn_alert_mark(f, *npc);
    value(mark, E::variable) = 0;
    mark.force_frame(kSearchMarkFrame);
  }
  if (get(f, Key::klemmethide) >= 0) set(f, Key::klemmethide, -1);
}

// --- movement ---

void landing_dust_and_thud(GameFrame& f, FrameObject& npc) {
  // The place is the NPC's own x and y values and not its sprite's, which the curve flight writes
  // separately.
  const double x = value(npc, N::x);
  spawn_random_call(f, "Sprites", x, value(npc, N::y) - 8, "#Value2,3,#Value5,1.4");
  sound(f, sound_id::crash, 1.3, x, 1);
  sound(f, sound_id::clink, 0.6, x, -4);
  shake_view(f, kLandingShake);
}

void sniper_start_walk_off(GameFrame& f, FrameObject& npc) {
  // A sniper that is already walking needs no stepping out. This test must come before the next
  // one, which sets "move2" to idle; in the other order a walking sniper would start walking and
  // play its step out as well.
  if (!state_is(f, Key::move2, Approach::walk)) {
    each_armour(f, [](Sprite& s) { show(s, "Outreach"); });
    each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
    sound(f, sound_id::armour_shift, 1.4, value(npc, N::x), -12);
  }
  if (state_is(f, Key::move2, Approach::walk)) {
    set_state(f, Key::move2, Approach::idle);
    // Goes past `step_out` straight to `walk`, so the wait for the Outreach frame in
    // sniper_move_events is left out.
    set_state(f, Key::move, LevelChange::walk);
  }
  // Decides which way the level change goes: 1 picks the return to the ledge, and the 0 that the
  // caller wrote just before picks the way down.
  if (value(npc, N::y) >= get(f, Key::starty)) set(f, Key::bottom, 1);
}

// From the ledge down: the walk off it ends in the fall, the fall in the crouch on landing, the
// crouch in standing up and turning.
void descent_walk(GameFrame& f) {
  // The ledge's end is known from the NPC's air state, not from a distance, so the walk lasts
  // until the sniper really falls.
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return value(o, N::air) == air_state::falling; },
            [&](InstanceList& falling) {
              set_state(f, Key::move, LevelChange::fall_or_turn);
              // `landed` is a passing state: it is above 0, so noises don't alert the sniper on
              // the way, and sniper_approach_events turns it into seeing or searching.
              set_state(f, Key::seeyou, Sight::landed);
              for_each_selected(falling, [](FrameObject& o) { value(o, N::moving) = 0; });
              each_armour(f, [](Sprite& s) { show_at_frame(s, "Fall", kFallFrame, true); });
            });
}

void descent_fall(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return value(o, N::air) == air_state::grounded; },
            [&](InstanceList& landed) {
              set_state(f, Key::move, LevelChange::crouch);
              for_each_selected(landed, [](FrameObject& o) { value(o, N::moving) = 0; });
              // The crouch starts at its landing frame, 6, and descent_crouch waits for frame 10
              // to stand up.
              each_armour(f, [](Sprite& s) { show_at_frame(s, "Crouch", kCrouchLandFrame, true); });
              landing_dust_and_thud(f, *first_selected(landed));
            });
}

void descent_crouch(GameFrame& f) {
  armour_where(f, [](FrameObject& o) { return shows(o, "Crouch", kRiseFrame); }, [&](Sprite& s) {
    set_state(f, Key::move, LevelChange::idle);
    // The sniper walked off facing away from "startx", so a turn is asked for. The turn steps run
    // before the descent in a pass, so it begins in the next one.
    set_state(f, Key::turn, Turn::requested);
    show(s, "Default");
  });
}

using DescentStep = void (*)(GameFrame&);
// `idle` and `step_out` have no row, since sniper_move_events deals with them itself for both
// directions.
constexpr StateStep<LevelChange, DescentStep> kTopDescent[] = {
    {LevelChange::walk, descent_walk},
    {LevelChange::fall_or_turn, descent_fall},
    {LevelChange::crouch, descent_crouch},
};

LevelChange level_change(GameFrame& f) { return fight_keys::state<LevelChange>(f, Key::move); }

void sniper_top_descent(GameFrame& f) {
  // The state is passed as a function and not as a value, so that each row is compared with what
  // the row before may have written.
  run_steps_in_order(kTopDescent, [&] { return level_change(f); }, f);
}

void sniper_turn_for_jump(GameFrame& f, FrameObject& npc) {
  each_armour(f, [](Sprite& s) { show(s, "Turn"); });
  sound(f, sound_id::armour_shift, 1.8, value(npc, N::x), -16);
  const double start = get(f, Key::startx);
  each_selected_npc(f, [&](FrameObject& o) {
    // The reach has been tested by the caller, so the sniper isn't at "startx" and the sign gives
    // a real direction.
    value(o, N::direction) = sign(start - value(o, N::x));
    // Puts the sniper at exactly the reach, whatever the last step overshot. With "startx" at 1000
    // and x at 1436 the direction is -1 and x becomes 1430, so the curve starts from a fixed
    // distance.
    value(o, N::x) = start - value(o, N::direction) * kReturnReach;
  });
}

void sniper_jump_flight(GameFrame& f, FrameObject& npc) {
  const double d = value(npc, N::direction);
  // "jump" is the position along the curve. It is held at 1 so that the point worked out below is
  // the landing point itself and not one beyond it.
  if (get(f, Key::jump) >= 1) {
    set(f, Key::jump, 1);
    // The state changes here, but the function goes on, because the last point of the curve still
    // has to be written.
    set_state(f, Key::move, LevelChange::landed);
    each_selected_npc(f, [](FrameObject& o) {
      // Ends the time in which the NPC was switched off for the flight by return_crouch.
      value(o, N::enabled) = 1;
      place_at(o, value(o, N::x), value(o, N::y));
    });
    each_armour(f, [](Sprite& s) { show_at_frame(s, "Crouch", kCrouchLandFrame, true); });
    landing_dust_and_thud(f, npc);
  }
  const double start = get(f, Key::startx), ledge = get(f, Key::starty2);
  // The curve runs from the take-off point that return_crouch saved, by the control point above
  // the ledge, to the landing point on it. Its result comes back in the keys "bezierx" and
  // "beziery", so it must be read after the call.
  compute_bezier_point_call(f, get(f, Key::jump), get(f, Key::jumpx1), get(f, Key::jumpy1), start - d * kJumpControlX,
                            ledge - kJumpRise, start - d * kJumpLandX, ledge, {type_id::NPC});
  const double bx = get(f, Key::bezierx), by = get(f, Key::beziery);
  each_selected_npc(f, [&](FrameObject& o) {
    value(o, N::x) = bx;
    value(o, N::y) = by;
    place_at(o, value(o, N::x), value(o, N::y));
  });
  if (get(f, Key::jump) >= kJumpFallAt) {
    // The test for "Jump" makes the change happen once, and in the landing pass it leaves the
    // crouch that was just started alone.
    armour_where(f, [](FrameObject& o) { return sprite_of(o).animation_is("Jump"); }, [](Sprite& s) { show(s, "Fall"); });
  }
}

// From below back up: the walk away stops when the protagonist comes down too, or turns at its
// reach; the turn ends in the crouch, the crouch in the jump, the flight along the curve in the
// landing on the ledge, and the landing in standing up.
void return_walk_stop(GameFrame& f, FrameObject&) {
  // With the protagonist below as well there is no reason to go up. Setting `idle` here also keeps
  // return_walk_turn, the second row for `walk`, from running in the same pass.
  if (!(protagonist(f).exact_y > get(f, Key::starty))) return;
  set_state(f, Key::move, LevelChange::idle);
  each_armour(f, [](Sprite& s) { show(s, "Default"); });
  each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
}

void return_walk_turn(GameFrame& f, FrameObject& npc) {
  // Counted to either side of "startx", since the sniper walks away on whichever side it stood.
  if (!(std::fabs(get(f, Key::startx) - value(npc, N::x)) >= kReturnReach)) return;
  set_state(f, Key::move, LevelChange::fall_or_turn);
  each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
  sniper_turn_for_jump(f, npc);
}

void return_turned(GameFrame& f, FrameObject& npc) {
  // The frame is tested without the animation's name, which works because the state is entered
  // with "Turn" started from its beginning.
  if (armour_where(f, [](FrameObject& o) { return shows_frame(o, kTurnedFrame); }, [](Sprite& s) {
        show(s, "Crouch");
        s.set_animation_speed(kCrouchSpeed);
      })) {
    set_state(f, Key::move, LevelChange::crouch);
    sound(f, sound_id::armour_shift, 1.2, value(npc, N::x), -16);
  }
}

void return_crouch(GameFrame& f, FrameObject& npc) {
  if (armour_where(f, [](FrameObject& o) { return shows_frame(o, kJumpFrame); }, [](Sprite& s) { show(s, "Jump"); })) {
    // The flight's row comes later in the table, so the first piece of the curve is already flown
    // in this pass, from the point saved here.
    set_state(f, Key::move, LevelChange::flight);
    set(f, Key::jumpx1, npc.exact_x);
    set(f, Key::jumpy1, npc.exact_y);
    // Switched off while the curve writes the NPC's place; sniper_jump_flight switches it on again
    // at the landing.
    each_selected_npc(f, [](FrameObject& o) { value(o, N::enabled) = 0; });
    sound(f, sound_id::swing, 0.75, value(npc, N::x), 0);
  }
}

void return_flight(GameFrame& f, FrameObject& npc) {
  // From 0 to 1 the flight lasts one unit of dt() time, and the armour changes from "Jump" to
  // "Fall" at 0.4 of it. It relies on "jump" being 0 at take-off, which return_landed sees to.
  add(f, Key::jump, dt());
  sniper_jump_flight(f, npc);
}

void return_landed(GameFrame& f, FrameObject&) {
  // "jump" stays at 1 until the sniper has stood up, so sniper_ledgehide_reset treats the landing
  // crouch as part of the jump.
  if (armour_where(f, [](FrameObject& o) { return shows(o, "Crouch", kRiseFrame); }, [](Sprite& s) { show(s, "Default"); })) {
    set(f, Key::jump, 0);
    set_state(f, Key::move, LevelChange::idle);
    set_state(f, Key::move2, Approach::idle);
    set(f, Key::shooting, 0);
    each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
  }
}

using ReturnStep = void (*)(GameFrame&, FrameObject& npc);
// `walk` has two rows and their order matters: giving up the return is tested before turning for
// the jump.
constexpr StateStep<LevelChange, ReturnStep> kBottomReturn[] = {
    {LevelChange::walk, return_walk_stop},     {LevelChange::walk, return_walk_turn},
    {LevelChange::fall_or_turn, return_turned}, {LevelChange::crouch, return_crouch},
    {LevelChange::flight, return_flight},       {LevelChange::landed, return_landed},
};

void sniper_bottom_return(GameFrame& f, FrameObject& npc) {
  run_steps_in_order(kBottomReturn, [&] { return level_change(f); }, f, npc);
}

// The approach walk ("move2"), one step a state, run in order: a sniper that sees the
// protagonist farther than "near" steps out and starts its walk in the same pass, and one that
// comes within "near" stops, stands up and says its line.
void approach_idle(GameFrame& f, FrameObject& m) {
  const double near = get(f, Key::near);
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [&](FrameObject& o) { return std::fabs(m.exact_x - value(o, N::x)) > near; },
            [&](InstanceList& far) {
              if (!state_is(f, Key::seeyou, Sight::sees)) return;
              set_state(f, Key::move2, Approach::step_out);
              set(f, Key::shooting, 0);
              sound(f, sound_id::armour_shift, 1.4, value(*first_selected(far), N::x), -12);
              each_armour(f, [](Sprite& s) { show(s, "Outreach"); });
            });
}

void approach_step_out(GameFrame& f, FrameObject&) {
  // The walk waits for the frame in which the leg is out, so the two animations join without a
  // jump.
  if (armour_where(f, [](FrameObject& o) { return shows(o, "Outreach", kSteppedOutFrame); }, [](Sprite& s) {
        show(s, "Walk");
        s.set_animation_speed(kWalkSpeed);
      })) {
    set_state(f, Key::move2, Approach::walk);
  }
}

void approach_walk(GameFrame& f, FrameObject& m) {
  // Written in each pass because sniper_approach_events clears `moving` at its start; setting it
  // once would move the sniper for one pass.
  each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 1; });
  // A protagonist hanging from the ledge near the sniper's start keeps a sniper below walking.
  const bool hanging_near = get(f, Key::bottom) == 1 && value(m, M::movestate) == movestate::ledge_hang &&
                            std::fabs(get(f, Key::startx) - m.exact_x) <= kNear;
  const double near = get(f, Key::near);
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [&](FrameObject& o) { return std::fabs(m.exact_x - value(o, N::x)) <= near; },
            [&](InstanceList&) {
              // A sniper that no longer sees the protagonist isn't stopped by being close and
              // walks on.
              if (hanging_near || !state_is(f, Key::seeyou, Sight::sees)) return;
              set_state(f, Key::move2, Approach::stop);
              // The step out is shown again from frame 4, and approach_stop waits for frame 6
              // before the sniper stands.
              each_armour(f, [](Sprite& s) { show_at_frame(s, "Outreach", kTurnedFrame, true); });
            });
}

void approach_stop(GameFrame& f, FrameObject&) {
  if (armour_where(f, [](FrameObject& o) { return shows_frame(o, kStoodUpFrame); }, [](Sprite& s) { show(s, "Default"); })) {
    set_state(f, Key::move2, Approach::idle);
    // The line comes after "move2" is idle, so it is said by a sniper that has come to a stop.
    sniper_down_there_line(f);
  }
}

using ApproachStep = void (*)(GameFrame&, FrameObject& protagonist);
constexpr StateStep<Approach, ApproachStep> kApproachSteps[] = {
    {Approach::idle, approach_idle},
    {Approach::step_out, approach_step_out},
    {Approach::walk, approach_walk},
    {Approach::stop, approach_stop},
};

// A footstep on one of the walk's step frames, once per run of passes that show it.
void footstep(GameFrame& f, PassMemo& memo, int frame, double pitch) {
  InstanceList& walking = f.instances(type_id::N_HazardArmor);
  bool shown = false;
  // Takes the armour the caller selected and doesn't select any itself.
  for_each_selected(walking, [&](FrameObject& o) { shown = shown || shows_frame(o, frame); });
  // The memo is asked just while the frame shows, so a frame held for several passes sounds once
  // and sounds again the next time round.
  if (!shown || !memo.starts_run(f.frame_counter)) return;
  FrameObject* first = first_selected(walking);
  sound(f, sound_id::ignition, pitch, first != nullptr ? first->exact_x : 0, -4);
}

// The turn ("turn"): a still sniper that sees the protagonist behind it asks for one; the request
// stops it and turns it round at once, and the turn ends when the armour shows its turned frame.
void turn_when_behind(GameFrame& f, FrameObject& npc) {
  // Asking for an idle "move" keeps a turn from breaking into a level change, during which the
  // sniper faces away on purpose.
  if (state_is(f, Key::move, LevelChange::idle) && state_is(f, Key::seeyou, Sight::sees) &&
      sign(protagonist(f).exact_x - value(npc, N::x)) != value(npc, N::direction)) {
    set_state(f, Key::turn, Turn::requested);
  }
}

void turn_start(GameFrame& f, FrameObject& npc) {
  // A turn breaks off the approach and the shot; both have to begin anew in the new direction.
  set_state(f, Key::move2, Approach::idle);
  set(f, Key::shooting, 0);
  set_state(f, Key::turn, Turn::turning);
  each_selected_npc(f, [](FrameObject& o) {
    value(o, N::moving) = 0;
    // The direction changes at the start of the turn, not at its end, so tests of what lies in
    // front already use the new side while the animation plays.
    value(o, N::direction) = -value(o, N::direction);
  });
  each_armour(f, [](Sprite& s) { show(s, "Turn"); });
  sound(f, sound_id::armour_shift, 1.8, value(npc, N::x), -16);
}

void turn_end(GameFrame& f, FrameObject&) {
  // "Turn" was started from its beginning, so its turned frame has to be reached before the state
  // goes back to idle and level changes are allowed again.
  if (armour_where(f, [](FrameObject& o) { return shows_frame(o, kTurnedFrame); }, [](Sprite& s) { show(s, "Default"); })) {
    set_state(f, Key::turn, Turn::idle);
  }
}

using TurnStep = void (*)(GameFrame&, FrameObject& npc);
// The idle row comes before the request's row, so a turn asked for by turn_when_behind starts in
// the same pass.
constexpr StateStep<Turn, TurnStep> kTurnSteps[] = {
    {Turn::idle, turn_when_behind},
    {Turn::requested, turn_start},
    {Turn::turning, turn_end},
};

}  // namespace

void sniper_low_check(GameFrame& f) {
  const double line = get(f, Key::starty);
  // Sets the key and doesn't clear it, so "bottom2" stays 1 when the sniper leaves the low ground
  // until something else resets it.
  if (count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& o) { return duel_npc(o) && o.exact_y > line; }) > 0) {
    set(f, Key::bottom2, 1);
  }
}

void sniper_ledgehide_reset(GameFrame& f) {
  if (count_where(f, type_id::NPC, SelectionStart::keep,
                  [](FrameObject& o) { return duel_npc(o) && value(o, N::air) != air_state::grounded; }) > 0) {
    set(f, Key::ledgehide, 0);
  }
  // The flight back up is placed by the curve with the NPC switched off, so it is recognised by
  // its own key and not left to the air state.
  if (get(f, Key::jump) != 0) set(f, Key::ledgehide, 0);
}

void sniper_footsteps(GameFrame& f) {
  // Each step frame has a memo of its own, so the two steps of a walk don't silence each other,
  // and a slightly different pitch tells them apart.
  footstep(f, memo(f).step_five, kSteppedOutFrame, 1.85);
  footstep(f, memo(f).step_ten, kRiseFrame, 1.65);
}

}  // namespace sniper_fight

using namespace sniper_fight;

void sniper_move_events(GameFrame& f) {
  FrameObject* npc = the_npc(f);
  if (npc == nullptr) return;
  FrameObject& m = protagonist(f);
  // Noise matters just to a sniper that doesn't see the protagonist, whether it is `lost` or
  // `searching`.
  if (get(f, Key::seeyou) <= 0) sniper_alert_check(f);
  // Turns come first, and the level change below needs "turn" to be idle, so a turn that begins
  // here holds the change back until it is over.
  run_steps_in_order(kTurnSteps, [&] { return fight_keys::state<Turn>(f, Key::turn); }, f, *npc);
  const double line = get(f, Key::starty);
  // The two stand on different sides of the line. With "starty" at 500, a protagonist at 620 gives
  // 1 and a sniper at 400 gives -1, so the sniper sets out.
  if (sign(m.exact_y - line) != sign(value(*npc, N::y) - line) && state_is(f, Key::move, LevelChange::idle) &&
      state_is(f, Key::turn, Turn::idle) && state_is(f, Key::seeyou, Sight::sees)) {
    set_state(f, Key::move, LevelChange::step_out);
    set(f, Key::shooting, 0);
    set(f, Key::bottom, 0);
    // Either way the sniper first leaves "startx" behind: from the ledge to walk off it, from
    // below to gain room for the jump.
    const double away = sign(value(*npc, N::x) - get(f, Key::startx));
    set(f, Key::movedir, away);
    each_selected_npc(f, [&](FrameObject& o) { value(o, N::direction) = away; });
    // Called after "bottom" was set to 0, because it writes 1 for a sniper below. It may also move
    // the state straight to `walk`, and then the block below is passed over.
    sniper_start_walk_off(f, *npc);
  }
  if (state_is(f, Key::move, LevelChange::step_out)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Outreach", kSteppedOutFrame); }, [](Sprite& s) {
          show(s, "Walk");
          s.set_animation_speed(kWalkSpeed);
        })) {
      set_state(f, Key::move, LevelChange::walk);
      each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 1; });
    }
  }
  // "bottom" keeps its value through the whole change, so a sniper that has crossed the line
  // halfway still follows the steps it began with.
  if (get(f, Key::bottom) == 0) sniper_top_descent(f);
  if (get(f, Key::bottom) == 1) sniper_bottom_return(f, *npc);
}

void sniper_approach_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (get(f, Key::bottom2) == 1) set(f, Key::near, kNearFromBelow);
  // Clears the walk unless the search clock is running. approach_walk sets `moving` again in each
  // pass, while the search sets it once and would be stopped by this.
  if (get(f, Key::move3) == 0) each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
  // Comes after the rule for "bottom2" so that a hiding protagonist lets the sniper come much
  // closer.
  if (get(f, Key::hiding) == 1) set(f, Key::near, kNearHiding);
  // The three tests settle `landed` in order: hiding or not hanging from the ledge makes the
  // sniper search, and just a protagonist who hangs there in the open is seen at once.
  if (state_is(f, Key::seeyou, Sight::landed) && get(f, Key::hiding) == 1) set_state(f, Key::seeyou, Sight::searching);
  if (state_is(f, Key::seeyou, Sight::landed) && value(m, M::movestate) != movestate::ledge_hang) {
    set_state(f, Key::seeyou, Sight::searching);
  }
  if (state_is(f, Key::seeyou, Sight::landed)) set_state(f, Key::seeyou, Sight::sees);
  // Worked out before the NPCs are narrowed below, since the sight check looks at the selected
  // ones.
  const bool in_sight = sniper_sight_check(f);
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [&](FrameObject& o) { return sign(m.exact_x - value(o, N::x)) == value(o, N::direction); },
            [&](InstanceList&) {
              if (in_sight && get(f, Key::seeyou) <= 0 && get(f, Key::hiding) == 0) sniper_alert(f);
            });
  run_steps_in_order(kApproachSteps, [&] { return fight_keys::state<Approach>(f, Key::move2); }, f, m);
}

void sniper_search_walk(GameFrame& f) {
  FrameObject* npc = the_npc(f);
  if (npc == nullptr) return;
  // The clock runs below 50 and from 62 on. Between them it stands still, so the marks 60 and 61
  // can be compared exactly and last as long as their animation or walk does.
  if (get(f, Key::move3) < as_number(Search::count_until)) add(f, Key::move3, frame_units());
  if (get(f, Key::move3) >= as_number(Search::turn_again)) add(f, Key::move3, frame_units());
  // Counting up from 0, the wait ends at 35 and the clock is put on 60, whatever fraction
  // frame_units() added.
  if (get(f, Key::move3) >= as_number(Search::step_out_from) && get(f, Key::move3) < as_number(Search::step_out)) {
    set(f, Key::move3, as_number(Search::step_out));
    sound(f, sound_id::armour_shift, 1.4, value(*npc, N::x), -12);
    each_armour(f, [](Sprite& s) { show(s, "Outreach"); });
  }
  if (key_is(f, Key::move3, Search::step_out)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Outreach", kSteppedOutFrame); }, [](Sprite& s) {
          show(s, "Walk");
          s.set_animation_speed(kWalkSpeed);
        })) {
      set(f, Key::move3, as_number(Search::walk));
      // Set once for the walk; it lasts because sniper_approach_events doesn't clear `moving`
      // while "move3" isn't 0.
      each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 1; });
    }
  }
  if (key_is(f, Key::move3, Search::walk)) {
    const double start = get(f, Key::startx);
    with_kept(f, type_id::NPC, SelectionStart::keep,
              [&](FrameObject& o) { return std::fabs(start - value(o, N::x)) <= kSearchReach; },
              [&](InstanceList& home) {
                set(f, Key::move3, as_number(Search::found));
                each_armour(f, [](Sprite& s) { show(s, "Default"); });
                // Having arrived, the sniper looks round, and the clock goes on from 100 by the
                // second rule at the top.
                set_state(f, Key::turn, Turn::requested);
                for_each_selected(home, [](FrameObject& o) { value(o, N::moving) = 0; });
                sniper_question_mark(f);
              });
  }
  // From 100 the next turn comes after 120 units. The clock then goes back to 62, so the later
  // turns come after 158 units each, as long as the search lasts.
  if (get(f, Key::move3) >= as_number(Search::turn_every)) {
    set(f, Key::move3, as_number(Search::turn_again));
    set_state(f, Key::turn, Turn::requested);
  }
}
