// The rider's dive (three leaps up off the view and down onto the protagonist, each landing
// knocking him down when he stands on the floor), its leg stomp (sometimes with a feint, sending
// two runners along the floor) and its button (a ring of rocks, a falling object or a summoned
// enemy, or the final boss's last rise), with the frame events of "Stomp" and "Button".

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
#include "game/objects/move_states.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace rider_kit {

using final_boss_kit::add;
using final_boss_kit::key;
using final_boss_kit::set;
namespace N = alt::NPC;
namespace G = alt::Gadget;

namespace {

// The dive's clock marks ("cocka"): up until placed over the protagonist, a short hover, the fall
// until the floor, the landing, the next dive; after the third the attack ends.
enum class DiveMark : int { rise = 0, placed = 70, hover = 200, fall = 220, landed = 300, next = 320, done = 3000, over = 3020 };
// The leg stomp's and the button's clock marks.
enum class LegMark : int { stand = 10, lift = 50, leg_up = 1000, stomp_feint = 1035, release = 1070, let_go = 1500, effect = 1600,
                           // The clock jumps between these marks, so their gaps are not waiting
                           // times. The leg stomp goes from 50 straight to 1000, waits there until
                           // 1070, then jumps to 1500, and the sixth frame of "Stomp" sends it to
                           // 4000.
                           stamped = 4000, stand_up = 4040 };
// What the button does ("cockb2").
enum class ButtonEffect : int { rock_ring = 0, drop = 1, last_rise = 2 };
// The eight rocks at steps of 45 make a full turn, 0 to 315, so a change to one of these two
// numbers needs the other changed with it.
constexpr int kDives = 3, kSummonChoice = 4, kRocks = 8, kRockStep = 45;
constexpr double kRiseSpeed = 1600, kFallSpeed = 2000, kFallHarder = 500, kAboveView = 64, kLandShake = 30, kLandShakeSpeed = 11;
constexpr double kDiveWaveSpeed = -2000, kDiveWaveGravity = -800, kDiveWaveDirection = 650, kKnockDown = 350;
constexpr double kStompAhead = 70, kStompShake = 40, kRunnerApart = 64, kRunnerMark = -686;
constexpr float kLegSpeed = 14, kFeintSpeed = 12;
constexpr double kStandHold = 7, kLegHold = 4, kStandAgain = 8, kStandEnd = 12, kButtonPressed = 8;
constexpr double kEndPause = -30, kStompPause = -60;

// Takes in the first mark and leaves out the second, so windows that share a mark do not overlap:
// at 1500 the lift window is over and the effect window has begun.
bool at(double clock, LegMark from, LegMark to) { return clock >= as_number(from) && clock < as_number(to); }
double mark(DiveMark m) { return static_cast<int>(m); }
double mark(LegMark m) { return static_cast<int>(m); }

bool harder(GameFrame& f) { return story_number(f, HT_SLOT(), "dunmo_choice") == 1; }

// A drawn hop back at the protagonist after the attack, in the first two phases.
void redraw_jump(Hashtable& s) {
  // From the third phase on the key keeps the value it had.
  if (key(s, "cockphase") < as_number(RiderPhase::third)) set(s, "cockjump", -random_int(2));
}

// Does nothing to a protagonist who is off the ground or in a cutscene, so a jump at the right
// moment avoids it. The state and its number are written after the reset, so the reset cannot
// overwrite them.
void knock_down_protagonist(GameFrame& f) {
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr || value(*box, alt::Mother::air) != air_state::grounded || value(*box, alt::Mother::cutscene) == 1) return;
  f.params.count = 0;
  player::reset_and_lock_player(f);
  value(*box, alt::Mother::move1) = special_state::balancing;
  value(*box, alt::Mother::move3) = kKnockDown;
}

// Every landing throws debris and tries the knock-down, but the two ground waves need the charge.
// Its key is removed at once, so one charge pays for one pair of waves, sent left and right from
// the body.
void spawn_dive_impact(GameFrame& f, Hashtable& s, double impact_x) {
  spawn_blow_debris(f, impact_x, kDiveDebris, 3, 6);
  if (s.has("cockblue")) {
    s.remove("cockblue");
    const double bx = first_body(f) != nullptr ? first_body(f)->exact_x : impact_x;
    play_sound_call(f, sound_id::electric, 2.0, bx, -1, {type_id::NPC, type_id::R_Oduzereze});
    for (const double side : {-1.0, 1.0}) spawn_ground_wave(f, bx, kDiveWaveSpeed, kDiveWaveGravity, side * kDiveWaveDirection);
  }
  knock_down_protagonist(f);
}

// Runs right after the fall has moved the body, and adds the extra speed of the harder choice
// before it tests the floor. With dt() at 1/60 a body 20 above the floor falls about 33, ends 13
// below it and is put back on it. Moving the clock to the landing mark closes the fall window, so
// the impact comes once per dive.
void land_dive(GameFrame& f, Hashtable& s) {
  const double floor = key(s, "wfloor");
  bool landed = false;
  final_boss_kit::each_npc_of(f, npc_kind::final_rider, [&](FrameObject& b) {
    if (harder(f)) value(b, N::y) += dt() * kFallHarder;
    if (value(b, N::y) < floor) return;
    value(b, N::y) = floor;
    landed = true;
  });
  // Still in the air: the clock runs on and the next update tests again.
  if (!landed) return;
  set(s, "cocktrail", 0);
  set(s, "cocka", mark(DiveMark::landed));
  play_from_start(f, "Land");
  shake_view(f, kLandShake, kLandShakeSpeed);
  FrameObject* d = first_display(f);
  if (d == nullptr) return;
  const SavedLists lists{type_id::NPC, type_id::R_Oduzereze};
  spawn_random_call(f, "Sprites", d->exact_x, d->exact_y, "#Value2,3", lists);
  play_sound_call(f, sound_id::boom, (110 + random_int(11)) / 100.0, d->exact_x, -2, lists);
  play_sound_call(f, sound_id::heavy_stomp, (110 + random_int(11)) / 100.0, d->exact_x, 0, lists);
  spawn_dive_impact(f, s, d->exact_x);
}

// One dive, driven by the clock. The body rises until 70, is placed above the view and the clock
// jumps to 200; nothing moves it until 220, then it falls until land_dive sets 300. At 320 the
// clock returns to 0 and the dive is counted, which makes run_attack_dive start the next one.
void run_dive_cycle(GameFrame& f, Hashtable& s) {
  if (key(s, "cocka") < mark(DiveMark::hover)) {
    final_boss_kit::each_npc_of(f, npc_kind::final_rider, [](FrameObject& b) { value(b, N::y) -= dt() * kRiseSpeed; });
    // The harder choice cuts the rise short at 60. Moving the clock to 70 here lets the placing
    // below happen in this same update.
    if (harder(f) && key(s, "cocka") >= 60) set(s, "cocka", mark(DiveMark::placed));
    FrameObject* box = first_of(f, type_id::Mother);
    FrameObject* anchor = first_of(f, type_id::ViewAnchor);
    // Without the protagonist's box or the view anchor there is no placing: the body goes on
    // rising until the clock reaches 200 by itself, then falls where it is.
    if (key(s, "cocka") >= mark(DiveMark::placed) && box != nullptr && anchor != nullptr) {
      set(s, "cocka", mark(DiveMark::hover));
      // The protagonist's place is read once per dive, before the hover, so the fall does not
      // follow him if he walks away.
      final_boss_kit::each_npc_of(f, npc_kind::final_rider, [&](FrameObject& b) {
        value(b, N::x) = box->exact_x;
        value(b, N::y) = anchor->exact_y - kAboveView;
      });
    }
  }
  if (key(s, "cocka") >= mark(DiveMark::fall) && key(s, "cocka") < mark(DiveMark::landed)) {
    final_boss_kit::each_npc_of(f, npc_kind::final_rider, [](FrameObject& b) { value(b, N::y) += dt() * kFallSpeed; });
    land_dive(f, s);
  }
  if (key(s, "cocka") >= mark(DiveMark::next)) {
    set(s, "cocka", 0);
    add(s, "cockb3", 1);
  }
}

// Moving the clock to 1500 leaves the window in which raise_leg is called, so the leg is no longer
// held. With "cockb2" at 0 the stomp starts; otherwise "Leg Up" plays on from frame 5 as the
// feint, and run_attack_leg_stomp catches it at frame 9.
void release_leg(GameFrame& f, Hashtable& s) {
  set(s, "cocka", mark(LegMark::let_go));
  if (key(s, "cockb2") == 0) {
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

// Called on each update from 50 up to 1500. The first call moves the clock to 1000, so "Leg Up" is
// not started again, and the leg is held at frame 4 until the clock reaches 1070.
void raise_leg(GameFrame& f, Hashtable& s) {
  if (key(s, "cocka") < mark(LegMark::leg_up)) {
    set(s, "cocka", mark(LegMark::leg_up));
    play_from_start(f, "Leg Up");
  }
  if (key(s, "cocka") < mark(LegMark::let_go)) hold_at(f, trunc_i32(kLegHold));
  if (key(s, "cocka") >= mark(LegMark::release)) release_leg(f, s);
}

// The side serves as both offset and direction, so the two runners start apart and move away from
// each other.
void spawn_runner(GameFrame& f, Hashtable& s, double impact_x, double side) {
  Sprite& runner = new_sprite(f, type_id::NPC, impact_x + side * kRunnerApart, key(s, "wfloor") - 1, level_layer::collisions);
  value(runner, N::type) = npc_kind::marker_41;
  value(runner, N::maxspeed) = kRunnerMark;
  value(runner, N::notenemy) = 1;
  value(runner, N::direction) = side;
}

// The impact lies 70 ahead of the display. Facing left at 900 it is at 830, with one runner at 894
// going right and one at 766 going left. Setting "cockanim" keeps run_stomp_frames from repeating
// the blow while frame 4 lasts.
void stomp_on_floor(GameFrame& f, Hashtable& s, const Sprite& d) {
  const double ix = d.exact_x + body_direction(f) * kStompAhead;
  sound_blow(f, ix, sound_id::big_explosion, 0.65, kStompShake);
  set(s, "cockanim", 1);
  // This is a reference to a shared global number, which is left at -1 afterwards.
  double& side = global_number(f, global_value::scratch_angle);
  side = 1;
  spawn_runner(f, s, ix, side);
  side = -1;
  spawn_runner(f, s, ix, side);
  spawn_blow_debris(f, ix, kStompDebris, 2, 4);
  if (s.has("cockblue")) spend_charge_on_blow(f, ix, 2, 250);
}

// Each rock gets its own angle, and zero width hides it at first. When "cockb3" is 1 all eight are
// marked and show frame 17 instead of 4.
void spawn_rock_ring(GameFrame& f, Hashtable& s) {
  const bool marked = key(s, "cockb3") == 1;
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

void drop_falling_object(GameFrame& f, Hashtable& s, double x) {
  struct Drop {
    double fuse, weight, kind, up;
  };
  // Picked by "cockb3", 0 to 3. A zero in the second or last column leaves that value or the
  // height alone. Choice 1 starts 8 above the floor and is lifted by 480, so it ends 488 above it.
  constexpr Drop kDrops[] = {{1, 0.75, 1, 0}, {0, 0.75, 20, 480}, {1, 0, 7, 128}, {1, 0, 4, 256}};
  const int choice = trunc_i32(key(s, "cockb3"));
  Sprite& drop = new_sprite(f, type_id::Gadget, x, key(s, "wfloor") - 8, level_layer::sprites);
  value(drop, G::kind) = gadget_kind::alien_controller;
  value(drop, G::value21) = 1;
  drop.set_visible(false);
  // Checked before the table is read; outside 0 to 3 the hidden object stays with just the values
  // set so far.
  if (choice < 0 || choice > 3) return;
  const Drop& d = kDrops[choice];
  value(drop, G::value10) = d.fuse;
  if (d.weight != 0) value(drop, G::value18) = d.weight;
  value(drop, G::value13) = d.kind;
  if (d.up != 0) drop.set_position(drop.exact_x, drop.exact_y - d.up);
}

void summon_enemy(GameFrame& f, Hashtable& s, double x) {
  constexpr double kSpeed = 500, kHealth = 200;
  Sprite& enemy = new_sprite(f, type_id::NPC, x, key(s, "wfloor"), level_layer::collisions);
  value(enemy, N::type) = npc_kind::enemy_controller;
  value(enemy, N::maxspeed) = kSpeed;
  value(enemy, N::maxhealth) = kHealth;
}

void trigger_button_effect(GameFrame& f, Hashtable& s) {
  FrameObject* box = first_of(f, type_id::Mother);
  // Halfway between rider and protagonist: 1200 and 800 give 1000. Without a protagonist's box his
  // place counts as 0.
  double x = (display_x(f) + (box != nullptr ? box->exact_x : 0)) / 2;
  const int effect = trunc_i32(key(s, "cockb2"));
  if (effect == as_number(ButtonEffect::rock_ring)) {
    x = 0;
    play_sound_call(f, sound_id::pillar_hum, 2.0, display_x(f), -2, {type_id::NPC, type_id::R_Oduzereze});
    s.set_int_if_absent("cockrocks", 0);
    spawn_rock_ring(f, s);
  }
  if (effect == as_number(ButtonEffect::drop) && key(s, "cockb3") != kSummonChoice) drop_falling_object(f, s, x);
  if (effect == as_number(ButtonEffect::drop) && key(s, "cockb3") == kSummonChoice) summon_enemy(f, s, x);
  // The press does nothing here unless the final boss is already in the state for its last rise.
  if (effect == as_number(ButtonEffect::last_rise) && key(s, "wanim") == as_number(FinalBossState::last_rise)) {
    set(s, "wanim_add", 4001);
  }
}

}  // namespace

void run_attack_dive(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  // Must come before the start below: after the third dive the clock is 0 again, and moving it to
  // 3000 prevents a fourth jump. The 20 units up to 3020 are a rest before the attack ends.
  if (key(s, "cocka") == 0 && key(s, "cockb3") == kDives) set(s, "cocka", mark(DiveMark::done));
  if (key(s, "cocka") == 0) {
    play_from_start(f, "Jump");
    play_sound_call(f, sound_id::rider_jump, 0.55, display_x(f), -3, {type_id::NPC, type_id::R_Oduzereze});
    if (key(s, "cocktrail") == 0) set(s, "cocktrail", 20);
  }
  // The clock stands still during a turn and while "Land" plays, so the length of that animation
  // is added to the wait between dives.
  if (!s.has("cockturn") && !any_plays(f, "Land")) add(s, "cocka", frame_units());
  if (key(s, "cocka") < mark(DiveMark::done)) run_dive_cycle(f, s);
  if (key(s, "cocka") >= mark(DiveMark::over)) {
    f.params.count = 0;
    // The reset comes first, so the hop and the pause written after it are kept for the next act.
    reset_rider_attack_keys(f);
    redraw_jump(s);
    set(s, "cockact2", kEndPause);
  }
}

// The stand is held at frame 7, the leg goes up, and "Stomp" follows directly or after one feint.
// "Stand" then returns at frame 8 and its frame 12 ends the attack; the early hold at 7 keeps that
// end from being reached too soon.
void run_attack_leg_stomp(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (key(s, "cocka") == 0) {
    play_from_start(f, "Stand");
    set(s, "cockb2", random_int(2));
  }
  add(s, "cocka", frame_units());
  if (at(key(s, "cocka"), LegMark::stand, LegMark::leg_up)) hold_at(f, trunc_i32(kStandHold));
  if (at(key(s, "cocka"), LegMark::lift, LegMark::let_go)) raise_leg(f, s);
  // The end of the feint: the clock goes back to 1035 and "Leg Up" to frame 1, so the leg is held
  // for another 35 units. Clearing "cockb2" makes the next release a real stomp, so there is one
  // feint at most.
  each_display(f, [&s](Sprite& d) {
    if (!d.animation_is("Leg Up") || d.get_frame() < 9 || key(s, "cockb2") != 1) return;
    set(s, "cocka", mark(LegMark::stomp_feint));
    d.force_frame(1);
    d.resume_animation();
    d.set_animation_speed(kFeintSpeed);
    set(s, "cockb2", 0);
  });
  if (any_plays(f, "Stomp", 6) && key(s, "cocka") < mark(LegMark::stamped)) {
    set(s, "cocka", mark(LegMark::stamped));
    show_frame(f, "Stand", trunc_i32(kStandAgain), false);
  }
  // Read after the jumps above, so the hold at frame 8 begins in the same update as the stamp. It
  // lasts 40 units, then the stand plays on.
  const double clock = key(s, "cocka");
  each_display(f, [clock](Sprite& d) {
    if (!d.animation_is("Stand")) return;
    if (at(clock, LegMark::stamped, LegMark::stand_up)) d.force_frame(trunc_i32(kStandAgain));
    if (clock < mark(LegMark::stand_up)) return;
    d.resume_animation();
    d.set_animation_speed(kLegSpeed);
  });
  if (any_plays(f, "Stand", trunc_i32(kStandEnd))) {
    end_attack(f);
    set(s, "cockact2", kStompPause);
  }
}

// Shares the leg stomp's marks. At 50 the clock jumps to 1000 and "Button" starts; its frame 8
// sets 1500, and the effect follows in the same update.
void run_attack_button(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (key(s, "cocka") == 0) {
    play_from_start(f, "Stand");
    each_display(f, [](Sprite& d) { d.set_animation_speed(kLegSpeed); });
  }
  add(s, "cocka", frame_units());
  if (at(key(s, "cocka"), LegMark::stand, LegMark::leg_up)) hold_at(f, trunc_i32(kStandHold));
  if (at(key(s, "cocka"), LegMark::lift, LegMark::let_go)) {
    if (key(s, "cocka") < mark(LegMark::leg_up)) {
      f.params.count = 0;
      // Enemies from an earlier press go before this one can summon another, so they do not add
      // up.
      kill_summoned_enemies(f);
      set(s, "cocka", mark(LegMark::leg_up));
      play_from_start(f, "Button");
    }
    if (key(s, "cocka") >= mark(LegMark::leg_up) && any_plays(f, "Button", trunc_i32(kButtonPressed))) {
      set(s, "cocka", mark(LegMark::let_go));
      show_frame(f, "Stand", trunc_i32(kStandAgain), true);
    }
  }
  // The clock moves to 1600 before the effect runs, which closes this window and gives one effect
  // per press.
  if (at(key(s, "cocka"), LegMark::let_go, LegMark::effect)) {
    set(s, "cocka", mark(LegMark::effect));
    trigger_button_effect(f, s);
  }
  if (any_plays(f, "Stand", trunc_i32(kStandEnd))) {
    f.params.count = 0;
    reset_rider_attack_keys(f);
    set(s, "jumpjumps", 1);
    play_from_start(f, "Default");
    redraw_jump(s);
  }
}

// A frame can last several updates, so "cockanim" lets frame 4 strike once and is cleared from
// frame 5 on for the next stomp. The key is shared by all displays, so a second one on the same
// frame adds no second blow.
void run_stomp_frames(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  each_display(f, [&](Sprite& d) {
    if (!d.animation_is("Stomp")) return;
    if (d.get_frame() == 4 && key(s, "cockanim") == 0) stomp_on_floor(f, s, d);
    if (d.get_frame() >= 5) set(s, "cockanim", 0);
  });
}

// Uses the same "cockanim" key as the stomp, here for the two sounds of frame 3, and clears it
// from frame 4 on.
void run_button_frames(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  each_display(f, [&](Sprite& d) {
    if (!d.animation_is("Button")) return;
    if (d.get_frame() == 3 && key(s, "cockanim") == 0) {
      play_sound_call(f, sound_id::burst, 2.0, d.exact_x, 0, {type_id::NPC, type_id::R_Oduzereze});
      play_sound_call(f, sound_id::hiss, 0.85, d.exact_x, 0, {type_id::NPC, type_id::R_Oduzereze});
      set(s, "cockanim", 1);
    }
    if (d.get_frame() >= 4) set(s, "cockanim", 0);
  });
}

}  // namespace rider_kit
