// The rider's act scheduler and its jumps: between two attacks the rider waits out a pause (faster
// in the later phases), hops toward the protagonist now and then (at most twice), jumps back from
// a side wall, turns to face him, and draws its next attack by phase and health. Its jumps follow
// a quadratic curve and leave afterimages; the camera follows the fight.

#include <algorithm>
#include <cmath>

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
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace {

using final_boss_kit::each_npc_of;
using final_boss_kit::key;
using final_boss_kit::set;
using rider_kit::first_body;
using rider_kit::first_display;
using rider_kit::is_display;
namespace N = alt::NPC;

// The scheduler's step of the pause, "cockact3".
enum class ActStep : int { pausing = 0, ready = 1 };
// The roll at the end of a pause, "cockact4": 1 asks for a hop.
constexpr double kHopRoll = 1;
// The opening pause counts up to 50; the other pauses start below zero and end at 0, so kHopPause
// is how far back a hop sets the clock.
constexpr double kOpeningPause = 50, kHopPause = -20, kWallJumpFrom = -10, kWallReach = 300;
// Indexed by "cockphase", and a larger rate ends a pause sooner: from -20 it takes 20/70 of a unit
// of dt() in phase 0 but 20/45 in phase 3.
constexpr double kPauseRate[] = {70, 50, 55, 45};
constexpr double kTrailOn = 20, kHopRate = 1.0, kHopRateHard = 1.15, kWallJumpRate = 1.3;
constexpr int kMostHops = 2, kChargeEvery = 3;


// True when the facing points from the protagonist toward the rider: body at 500, protagonist at
// 300 and direction 1 give sign(200) = 1, so its back is turned.
bool faces_away(const FrameObject& body, const FrameObject& box) {
  return value(body, N::direction) == sign(body.exact_x - box.exact_x);
}

bool any_rock(GameFrame& f) {
  bool found = false;
  for_each_instance(f, type_id::Gadget, [&found](FrameObject& g) {
    found = found || (!g.is_destroyed() && value(g, alt::Gadget::kind) == gadget_kind::bashable_rock);
  });
  return found;
}

// Jumps to the centre of the arena when the rider stands at a side wall with the protagonist
// between him and it. With "wcenter" 1000, a body at 1300 facing right toward a protagonist at
// 1350 jumps; at 1299 it does not.
void jump_back_from_wall(GameFrame& f, Hashtable& s, FrameObject& body, const FrameObject& box) {
  const double clock = key(s, "cockact2"), cx = key(s, "wcenter"), d = value(body, N::direction);
  // Only the last 10 units of a pause qualify. A clock at exactly 0 is refused, so the update that
  // ends the pause and resets the clock starts no wall jump.
  if (clock < kWallJumpFrom || clock >= 0 || d != sign(box.exact_x - body.exact_x)) return;
  const bool at_wall = (d == 1 && body.exact_x >= cx + kWallReach) || (d == -1 && body.exact_x < cx - kWallReach);
  if (!at_wall) return;
  // Mode 1 works out its own control point, so the two peak arguments are just zeros.
  start_rider_jump(f, 1, kWallJumpRate, body.exact_x, body.exact_y, cx, key(s, "wfloor"), 0, 0);
  FrameObject* display = first_display(f);
  play_sound_call(f, sound_id::swing, 0.65, display != nullptr ? display->exact_x : 0, -5);
}

// The clock "cockact2" runs up from a negative value. The clamp on the phase keeps the index
// inside the four entries of kPauseRate.
void count_down_act_pause(GameFrame& f, Hashtable& s, FrameObject* body, const FrameObject& box) {
  const int phase = std::clamp(trunc_i32(key(s, "cockphase")), 0, 3);
  s.add_double("cockact2", dt() * kPauseRate[phase]);
  // Any overshoot is dropped, and the roll of 0..2 asks for a hop one time in three.
  if (key(s, "cockact2") >= 0) {
    set(s, "cockact3", as_number(ActStep::ready));
    set(s, "cockact2", 0);
    set(s, "cockact4", random_int(3));
  }
  if (key(s, "cockact2") <= 0 && key(s, "me-bezier") == 0 && body != nullptr) jump_back_from_wall(f, s, *body, box);
}

// The hop turns the rider's body toward the protagonist and starts from it (not from whatever NPC
// is first in the list); "dunmo_choice" 0 gives no jump.
void hop_at_protagonist(GameFrame& f, Hashtable& s, const FrameObject& box) {
  set(s, "jumpjumps", 0);
  set(s, "cockact2", kHopPause);
  set(s, "cockact3", as_number(ActStep::pausing));
  FrameObject* display = first_display(f);
  play_sound_call(f, sound_id::gong, 0.65, display != nullptr ? display->exact_x : 0, -5);
  FrameObject* body = first_body(f);
  // The request is already spent and the pause restarted by now, so without a body the scheduler
  // simply waits again instead of retrying each update.
  if (body == nullptr) return;
  value(*body, N::direction) = sign(box.exact_x - body->exact_x);
  const double choice = story_number(f, HT_SLOT(), "dunmo_choice");
  if (choice != -1 && choice != 1) return;
  start_rider_jump(f, 1, choice == 1 ? kHopRateHard : kHopRate, body->exact_x, body->exact_y, box.exact_x, key(s, "wfloor"), 0, 0);
}

// The checks run in order and each sees the phase the one before it wrote, so one heavy loss can
// cross several: at 200 of 1000 health, an opening phase goes straight to the last. The phase
// never moves back here.
void advance_final_rider_phase(Hashtable& s, const FrameObject& body) {
  const double health = value(body, N::health), most = value(body, N::maxhealth);
  // The chooser adds 1 to "cockjump" right after this, reaching the 3 that phase 1 waits for, so
  // the first attack of the phase is the button.
  if (key(s, "cockphase") == as_number(RiderPhase::opening) && health <= 0.8 * most) {
    set(s, "cockphase", as_number(RiderPhase::second));
    set(s, "cockjump", 2);
  }
  // A "cockjump" of 0 marks the one button attack still owed to the phase; the chooser raises it
  // to 1 once that is given. The last phase works the same way.
  if (key(s, "cockphase") == as_number(RiderPhase::second) && health <= 0.55 * most) {
    set(s, "cockphase", as_number(RiderPhase::third));
    set(s, "cockjump", 0);
  }
  if (key(s, "cockphase") == as_number(RiderPhase::third) && health <= 0.25 * most) {
    set(s, "cockphase", as_number(RiderPhase::last));
    set(s, "cockjump", 0);
  }
}

// Each call overwrites the one before, so the last choice made in an update wins. A nonzero
// "cockb1" then keeps the act cycle from running until it returns to 0.
void choose_attack(Hashtable& s, RiderAttack attack, double variant = 0) {
  set(s, "cockb1", static_cast<int>(attack));
  set(s, "cockb2", variant);
}

// A draw of 0..3: punch, spin 0, spin 1, leg stomp (the dive in phase 3).
void choose_by_draw(Hashtable& s, int draw, RiderAttack fourth) {
  if (draw == 0) choose_attack(s, RiderAttack::punch);
  if (draw == 1 || draw == 2) choose_attack(s, RiderAttack::spin, draw - 1);
  if (draw == 3) choose_attack(s, fourth);
  // Only the third phase (value 2) draws from five numbers and can reach 4.
  if (draw == 4) choose_attack(s, RiderAttack::dive);
}

// Call it after the draw, since the third uncharged choice replaces whatever was drawn. The test
// is for equality, so the spin is forced once, until a choice made while "cockblue" exists puts
// the count back to 0.
void count_charge(Hashtable& s) {
  s.add_double("cockcharge", 1);
  if (key(s, "cockcharge") == kChargeEvery) choose_attack(s, RiderAttack::spin, 1);
}

void clear_rocks_with_smoke(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&f](FrameObject& rock) {
    if (rock.is_destroyed() || value(rock, alt::Gadget::kind) != gadget_kind::bashable_rock) return;
    const int layer = rock.layer != nullptr ? rock.layer->index : level_layer::sprites;
    Sprite& smoke = new_sprite(f, type_id::Effects, rock.exact_x, rock.exact_y, layer);
    smoke.set_animation("Smoke 2");
    // The smoke takes its place, layer and depth from the rock, so the rock must be destroyed
    // last.
    smoke.move_behind(rock);
    rock.destroy();
  });
}

// Picks by precedence: the plain draw first, then the overrides, each written over it. The phase
// is advanced before the draw, so a threshold crossed during the last attack already counts for
// this one.
void choose_final_rider_attack(GameFrame& f, Hashtable& s) {
  // Lets the rider turn once more before the attack after this one.
  s.remove("no_cockturn");
  set(s, "cockgrounded", 0);
  set(s, "cockact3", as_number(ActStep::pausing));
  f.params.count = 0;
  // Has to come before any choice, because it would wipe "cockb1" to "cockb3" again.
  reset_rider_attack_keys(f);
  if (FrameObject* body = first_body(f)) advance_final_rider_phase(s, *body);
  const bool charged = s.has("cockblue");
  if (charged) set(s, "cockcharge", 0);
  double draw = 0;
  const int phase = trunc_i32(key(s, "cockphase"));
  if (phase == 0 || phase == 1) {
    draw = random_int(4);
    choose_by_draw(s, trunc_i32(draw), RiderAttack::leg_stomp);
    s.add_double("cockjump", 1);
    // In phase 0 the count starts at 0 or -1, so the dive comes as the fourth or fifth choice.
    // Equality makes it happen once, as the count goes on past it.
    const double special = phase == 0 ? 4 : 3;
    if (key(s, "cockjump") == special && phase == 0) choose_attack(s, RiderAttack::dive);
    if (key(s, "cockjump") == special && phase == 1) {
      choose_attack(s, RiderAttack::button, 1);
      set(s, "cockb3", random_int(4));
    }
    // A special attack is left out of the charge count, so the forced spin cannot replace it.
    if (!charged && key(s, "cockjump") != special) count_charge(s);
  }
  if (phase == 2) {
    draw = random_int(5);
    if (any_rock(f)) draw = random_int(4);  // the dive is never drawn while rocks lie
    choose_by_draw(s, trunc_i32(draw), RiderAttack::leg_stomp);
    if (!charged) count_charge(s);
    // Placed after the charge count so that the button also overrides a forced spin.
    if (key(s, "cockjump") == 0) {
      s.add_double("cockjump", 1);
      choose_attack(s, RiderAttack::button, 0);
      const double choice = story_number(f, HT_SLOT(), "dunmo_choice");
      if (choice == -1) set(s, "cockb3", 1);
      if (choice == 1) set(s, "cockb3", 0);
    }
  }
  // No charge is counted in this phase, and the dive stands in for the leg stomp.
  if (phase == 3) {
    draw = random_int(4);
    choose_by_draw(s, trunc_i32(draw), RiderAttack::dive);
    if (key(s, "cockjump") == 0) {
      s.add_double("cockjump", 1);
      choose_attack(s, RiderAttack::button, 2);
      clear_rocks_with_smoke(f);
    }
  }
}

void run_final_rider_act_cycle(GameFrame& f, Hashtable& s) {
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr) return;
  FrameObject* body = first_body(f);
  // Reads the key anew on each call, because the countdown and the hop both change it within the
  // same update.
  const auto ready = [&s] { return key(s, "cockact3") == as_number(ActStep::ready); };
  if (!ready()) count_down_act_pause(f, s, body, *box);
  if (key(s, "jumpjumps") == 0 && ready() && key(s, "cockact4") == kHopRoll && key(s, "cockgrounded") < kMostHops &&
      key(s, "me-bezier") == 0 && !s.has("cockturn")) {
    set(s, "cockact4", 0);
    // While "cockrocks" exists the roll is used up without a hop, and the rider goes on to the
    // turn or the attack below in this same update.
    if (!s.has("cockrocks")) {
      set(s, "jumpjumps", 1);
      s.add_double("cockgrounded", 1);
    }
  }
  if (key(s, "jumpjumps") == 1) hop_at_protagonist(f, s, *box);
  // With both hops used, a roll of 1 would match neither the hop nor the attack branch and the
  // cycle would stall, so it is cleared.
  if (ready() && key(s, "cockact4") == kHopRoll && key(s, "cockgrounded") >= kMostHops) set(s, "cockact4", 0);
  if (ready() && key(s, "cockact4") != kHopRoll && key(s, "me-bezier") == 0 && !s.has("cockturn")) {
    // The mere existence of "cockturn" holds the choice back while the turn lasts. "no_cockturn"
    // stays until an attack is chosen, so he turns at most once per attack even if the protagonist
    // crosses over again.
    if (!s.has("no_cockturn") && body != nullptr && faces_away(*body, *box)) {
      s.set_int_if_absent("cockturn", 0);
      s.set_int_if_absent("no_cockturn", 0);
    }
    if (!s.has("cockturn")) choose_final_rider_attack(f, s);
  }
}

}  // namespace

// Keys that already exist keep their values, so a repeated call does not restart the fight's
// counters.
void init_final_rider_act_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  for (const char* k : {"cockact2", "cockact3", "cockact4", "cockphase", "cockcharge"}) s->set_int_if_absent(k, 0);
  s->set_int_if_absent("cockjump", -random_int(2));
  s->set_int_if_absent("cockscroll", 0);
  s->set_int_if_absent("cockgrounded", 0);
}

void run_final_rider_acts(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  if (sp == nullptr) return;
  Hashtable& s = *sp;
  if (key(s, "cockact1") == 0) {
    // This first wait runs on frame_units(), not on dt() times a phase rate as later pauses do.
    s.add_double("cockact2", frame_units());
    if (key(s, "cockact2") >= kOpeningPause) {
      set(s, "cockact1", 1);
      set(s, "cockact2", 0);
    }
  }
  // Pauses stand still during an attack or a jump; the -20 set by a hop therefore starts counting
  // only after the landing.
  if (key(s, "cockact1") == 1 && key(s, "cockb1") == as_number(RiderAttack::none) && key(s, "me-bezier") == 0) {
    run_final_rider_act_cycle(f, s);
  }
}

// "me-bezier" is both the sign that a jump runs and its speed, and "me-lerp" is the progress from
// 0 to 1. At speed 1.3 and a dt() of 0.1, the eighth step gives 1.04, held to 1; the next update
// does the landing.
void run_final_rider_jump(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  if (sp == nullptr) return;
  Hashtable& s = *sp;
  FrameObject* display = first_display(f);
  if (display == nullptr || key(s, "me-bezier") <= 0) return;
  if (key(s, "me-lerp") == 1) {
    for (const char* k : {"me-lerp", "me-bezier", "cocktrail"}) set(s, k, 0);
    for_each_instance(f, type_id::R_Oduzereze, [](FrameObject& r) {
      if (!is_display(r)) return;
      sprite_of(r).set_animation("Land");
      sprite_of(r).restart_animation();
    });
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
      value(*scroll, alt::Scroll::shake) = 10;
      value(*scroll, alt::Scroll::shakevel) = 8;
    }
    spawn_random_call(f, "Sprites", display->exact_x, display->exact_y, "#Value2,3");
    play_sound_call(f, sound_id::heavy_stomp, (110 + random_int(11)) / 100.0, display->exact_x, 0);
    global_number(f, global_value::scratch_index) = -1;
  }
  if (key(s, "me-bezier") <= 0) return;
  s.add_double("me-lerp", key(s, "me-bezier") * dt());
  if (key(s, "cocktrail") == 0) set(s, "cocktrail", kTrailOn);
  // The landing test above compares with exactly 1, so progress must not pass it. It also puts the
  // last step right on the end point.
  if (key(s, "me-lerp") > 1) set(s, "me-lerp", 1);
  // The point comes back through the keys "bezierx" and "beziery", which must be read after this
  // call.
  compute_bezier_point_call(f, key(s, "me-lerp"), key(s, "me-wasx"), key(s, "me-wasy"), key(s, "me-peakx"), key(s, "me-peaky"),
                            key(s, "me-gox"), key(s, "me-goy"));
  const double x = key(s, "bezierx"), y = key(s, "beziery");
  for_each_instance(f, type_id::R_Oduzereze, [x, y](FrameObject& r) {
    if (is_display(r)) r.set_position(x, y);
  });
  // The body is moved through its own x and y values to the same point, so that it stays with the
  // display.
  each_npc_of(f, npc_kind::final_rider, [x, y](FrameObject& n) {
    value(n, N::x) = x;
    value(n, N::y) = y;
  });
}

void run_final_rider_scroll(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  FrameObject* body = first_body(f);
  if (sp == nullptr || body == nullptr || f.instances(type_id::Mother).empty()) return;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) value(*anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject* scroll = first_of(f, type_id::Scroll);
  if (scroll == nullptr) return;
  const double cx = key(*sp, "wcenter");
  const double px = first_of(f, type_id::Mother)->exact_x;
  double& slide = value(*scroll, alt::Scroll::slidex);
  // Aims at the midpoint of rider and protagonist, such as 1100 for 1200 and 1000, kept within
  // reach of the arena's centre.
  slide = std::clamp((body->exact_x + px) / 2, cx - kFightCameraCentreReach, cx + kFightCameraCentreReach);
  // These two checks come after the clamp and may exceed it: keeping the protagonist in view
  // matters more than the midpoint or the centre. They measure from where the scroll object is
  // now, not from the new target.
  if (px >= scroll->exact_x + kFightCameraViewReach) slide = px - kFightCameraViewReach;
  if (px <= scroll->exact_x - kFightCameraViewReach) slide = px + kFightCameraViewReach;
}
