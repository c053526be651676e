// The mass-attack boss's fighters: each one's update (tag play, facing, the health thresholds, its
// behaviour), the reset to idle, the behaviour choice and the tag's rotation; the actions every
// behaviour shares; and the turns: the tag-out retreat and return, the idle wander.

#include <algorithm>
#include <cmath>

#include "game/areas/extra/mass_fighter.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/common/small_function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "game/objects/object_types.h"
#include "runtime/scene/number_text.h"

namespace mass_attack {

namespace {

namespace N = alt::NPC;
namespace C = alt::N_Corner;
namespace D = alt::Demo;

// ctagout falling to -100 passes the tag. A protagonist within 140 pixels either side and no more
// than 48 above the body gets a sword swing whose step counter already stands at 12.
constexpr double kTagPassAt = -100, kCloseRange = 140, kCloseHeight = 48, kSwingAtOnce = 12;

// Needs a LocationObject in the scene, as the first one is read directly; fight_active asks only
// after its level flags and section state have passed.
bool in_rush_room(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  return text(location, alt::LocationObject::area) == "house" && text(location, alt::LocationObject::room) == "25+";
}

// Expects a fighter that fighter_reset has just cleared. The choices run from weakest to strongest
// and the last that applies wins: the roll, the protagonist close by, the protagonist stunned, the
// together attack falling due.
void pick_fighter_behaviour(GameFrame& f, Fighter& x) {
  const double roll = random_int(60);
  x.set_state(behaviour_from_roll(roll, x.state()));
  if (state_is(f, Key::ctogether2, Together::armed)) add(f, Key::ctogether, -1);
  if (get(f, Key::ctagout) > 0) add(f, Key::ctagout, -1);
  // ctagout has two phases. Above 0 it counts behaviours still to choose; on reaching 0 it becomes
  // a random -1 to -80, and from there fighter_behaviour runs it down by time to the pass at -100.
  if (get(f, Key::ctagout) == 0) add(f, Key::ctagout, -(random_int(80) + 1));
  FrameObject& mother = protagonist(f);
  const double px = mother.exact_x;
  const bool close = x.body.exact_x >= px - kCloseRange && x.body.exact_x <= px + kCloseRange;
  // y grows downwards, so this holds when the protagonist stands less than 48 above the body,
  // level with it or below it.
  if (close && mother.exact_y >= x.body.exact_y - kCloseHeight) {
    v(x.body, D::direction) = sign(px - x.body.exact_x);
    x.set_state(FighterState::sword_swing);
    v(x.corner, C::step_counter) = kSwingAtOnce;
  }
  // Holds at any distance. Unless the close-range case has already set the step counter to 12,
  // this swing starts from the 0 the reset left.
  if (v(mother, alt::Mother::move1) == special_state::balancing) {
    v(x.body, D::direction) = sign(px - x.body.exact_x);
    x.set_state(FighterState::sword_swing);
  }
  // arm_together_attack starts ctogether at 0 and the count above has just taken 1 off, so the
  // first choice after arming already gets here. The behaviour picked above is dropped and the
  // fighter stays idle.
  if (state_is(f, Key::ctogether2, Together::armed) && get(f, Key::ctogether) <= 0) {
    x.set_state(FighterState::idle);
    set_state(f, Key::ctogether2, Together::due);
  }
}

// The fighter holding the tag chains its behaviours without a pause.
void tagged_fighter_turn(GameFrame& f, Fighter& x) {
  // A wait left over from untagged play is cut to 0, while a negative timer is left alone and ends
  // the turn here.
  double& idle = v(x.corner, C::idle_timer);
  if (idle > 0) idle = 0;
  if (idle != 0) return;
  // The reset comes first because it zeroes the behaviour state and step counter; after the choice
  // it would wipe out both.
  fighter_reset(f, x.id());
  pick_fighter_behaviour(f, x);
}

// With nobody holding the tag, each fighter waits out its idle time, then rolls a behaviour.
void untagged_fighter_idle(GameFrame& f, Fighter& x) {
  double& idle = v(x.corner, C::idle_timer);
  // Stopping at exactly 0 lets the test for 0 below catch the end of the wait; a timer that
  // overshot would look like the busy mark of -1.
  if (idle > 0) idle = std::max(0.0, idle - 60 * dt());
  if (idle > 0) {
    // While the fighter idles, the step counter is the wander's clock: fighter_wander sets it
    // below 0 and decides again once it has climbed back to 0.
    v(x.corner, C::step_counter) += 60 * dt();
    fighter_wander(f, x);
  }
  if (idle != 0) return;
  fighter_reset(f, x.id());
  // -1 marks a fighter busy with a rolled behaviour, and the reset that closes the behaviour turns
  // it into a new wait. Set before the reset above, it would become that wait at once.
  idle = -1;
  const double roll = random_int(60);
  x.set_state(behaviour_from_roll(roll, x.state()));
}

// The new holder gets 2 to 8 behaviour choices before its own countdown starts. The tag goes 1, 2,
// then 3, which wraps to 1; 0 means nobody holds it, so callers must not rotate from 0.
void rotate_tag(GameFrame& f) {
  if (get(f, Key::ctagout) > kTagPassAt) return;
  set(f, Key::ctagout, random_int(7) + 2);
  add(f, Key::cbehave2, 1);
  if (get(f, Key::cbehave2) == 3) set(f, Key::cbehave2, 1);  // fighter ids, not a state
}

// Called on every update below the health mark, so it acts only from off; otherwise ctogether
// would be set back to 0 again and again and a due attack would return to armed.
void arm_together_attack(GameFrame& f) {
  if (!state_is(f, Key::ctogether2, Together::off)) return;
  set(f, Key::ctogether, 0);
  set_state(f, Key::ctogether2, Together::armed);
}

// The health mark of `share` of the pool above the floor.
double pool_mark(const FrameObject& box, double share) { return (v(box, N::maxhealth) - kHealthFloor) * share + kHealthFloor; }

using FighterStep = void (*)(GameFrame&, Fighter&);
// The idle state's step is the tag play above; each attack and turn has its own.
constexpr StateStep<FighterState, FighterStep> kBehaviourSteps[] = {
    {FighterState::idle, [](GameFrame&, Fighter&) {}},
    {FighterState::flip_dive, flip_dive_attack},
    {FighterState::vault_slam, vault_slam_attack},
    {FighterState::shockwave_slam, shockwave_slam_attack},
    {FighterState::sword_throw, sword_throw_attack},
    {FighterState::together, together_attack},
    {FighterState::sword_swing, sword_swing_attack},
    {FighterState::charged_swing, charged_swing_attack},
    {FighterState::tag_out, tag_out_retreat},
    {FighterState::tag_in, tag_in_return},
};

// One fighter's update. Tag changes are settled first, then the idle choice, facing, countdown and
// health marks, and last the step of whatever state results. The tag is read afresh each time
// because rotate_tag and the low health mark change it midway.
void fighter_behaviour(GameFrame& f, Fighter& x) {
  const bool fighting = state_is(f, Key::cbehave, Phase::fight);
  auto tag = [&] { return get(f, Key::cbehave2); };
  // Only an idle fighter is sent out, so one that loses the tag in the middle of an attack
  // finishes it first.
  if (fighting && tag() >= 1 && x.state() == FighterState::idle && x.id() != tag()) {
    v(x.corner, C::idle_timer) = 0;
    x.set_state(FighterState::tag_out);
  }
  if (fighting && tag() >= 1 && x.state() == FighterState::tag_out && x.id() == tag()) {
    // The retreat leaves the step counter at 2. Without the reset to 0, tag_in_return would skip
    // its take-off.
    fighter_reset(f, x.id());
    v(x.corner, C::idle_timer) = 0;
    x.set_state(FighterState::tag_in);
  }
  // With the tag gone for good, a waiting fighter comes back too, and both then fight by the
  // untagged rules.
  if (fighting && tag() == 0 && x.state() == FighterState::tag_out) {
    fighter_reset(f, x.id());
    v(x.corner, C::idle_timer) = 0;
    x.set_state(FighterState::tag_in);
  }
  if (fighting && tag() >= 1 && x.state() == FighterState::idle && x.id() == tag()) tagged_fighter_turn(f, x);
  if (fighting && tag() == 0 && x.state() == FighterState::idle) untagged_fighter_idle(f, x);
  if (fighting && v(x.corner, C::behaviour_state) <= 0 && v(x.box, N::moving) == 0) {
    v(x.body, D::direction) = sign(protagonist(f).exact_x - x.body.exact_x);
    v(x.box, N::direction) = v(x.body, D::direction);
  }
  // The countdown runs in each fighter's update, so two fighters updated together take it down
  // twice as fast. The test for a tag of 1 or more keeps rotate_tag from handing out a tag again
  // once it is 0.
  if (tag() >= 1 && get(f, Key::ctagout) < 0) {
    add(f, Key::ctagout, -60 * dt());
    rotate_tag(f);
  }
  // The marks are shares of the health above kHealthFloor: with a maxhealth of 1000 over the
  // floor, this one lies 600 above it and the next 200 above it.
  if (v(x.box, N::health) <= pool_mark(x.box, 0.6) && tag() >= 1) arm_together_attack(f);
  // Comes after the arming, so a blow that takes the health past both marks in one update still
  // ends with the together attack off.
  if (v(x.box, N::health) <= pool_mark(x.box, 0.2) && tag() >= 1) {
    set(f, Key::cbehave2, 0);  // no fighter tagged: an id, not a state
    set_state(f, Key::ctogether2, Together::off);
  }
  if (tag() == 0) set_state(f, Key::ctogether2, Together::off);
  // The state is read again here, so a behaviour or turn chosen above takes its first step in the
  // same update.
  run_state_step(kBehaviourSteps, x.state(), f, x);
  fighter_upkeep(f, x);
}

// Whether a copy of the fight runs, so that a reset acts.
bool fight_active(GameFrame& f) {
  // When any of these conditions fails, fighter_reset does nothing and the fighter keeps its state
  // and step.
  if (!level_flag_on(f, level_flag::function_groups_active) || !level_flag_on(f, level_flag::world)) return false;
  if (!f.state<ExtraSectionState>().mass_attack_boss) return false;
  return in_rush_room(f) || scene_number(f, "sh_extra") == 1;
}

}  // namespace

// Each ten of the roll is one attack: 0 to 9 the flip dive, 37 the sword throw (37 / 10 cut to 3),
// 50 to 59 the charged swing. A roll of 60 or more keeps the current state, and the clamp sends a
// negative one to the first entry.
FighterState behaviour_from_roll(double roll, FighterState current) {
  constexpr FighterState kByTens[] = {FighterState::flip_dive,   FighterState::vault_slam,  FighterState::shockwave_slam,
                                      FighterState::sword_throw, FighterState::sword_swing, FighterState::charged_swing};
  if (roll >= 60) return current;
  return kByTens[std::clamp(trunc_i32(roll / 10), 0, 5)];
}

// Joins the three objects by id: the Demo with the corner's actor_id and the NPC of the matching
// box kind. If either is absent the fighter skips its update. The Fighter only holds references,
// so it must not outlive this call.
void fighter_pair_select(GameFrame& f, FrameObject& fighter) {
  FrameObject* body = first_of_kind(f, type_id::Demo, D::id, v(fighter, C::actor_id));
  if (body == nullptr) return;
  FrameObject* box = first_of_kind(f, type_id::NPC, N::type, box_kind(v(fighter, C::actor_id)));
  if (box == nullptr) return;
  Fighter x{fighter, *body, *box};
  fighter_behaviour(f, x);
}

// Finds the objects by id, so it also works without a Fighter at hand. Arc values, direction and
// the box's moving flag are left as they are.
void fighter_reset(GameFrame& f, double id) {
  if (!fight_active(f)) return;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != id) return;
    for (alt::ValueSlot s : {C::behaviour_state, C::step_counter, C::together_side, C::emission_timer, C::afterimage_clock}) v(c, s) = 0;
    // Only the busy mark becomes a wait, of 10 to 39 sixtieths of a second. A timer at 0 stays 0,
    // which lets the tagged fighter choose again without a pause.
    if (v(c, C::idle_timer) == -1) v(c, C::idle_timer) = random_int(30) + 10;
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (v(n, N::type) != box_kind(id)) return;
    v(n, N::enabled) = 1;
    v(n, N::decelerate) = 5000;
  });
}

// --- the actions ---
//
// The mass-attack fighters' actions: the calls through which every behaviour hops, puffs smoke,
// plays sounds and effects, resets the fighter and hurts the protagonist, with the Demo, NPC and
// N_Corner lists saved around each call.


namespace {

namespace C = alt::N_Corner;
namespace D = alt::Demo;
namespace N = alt::NPC;

constexpr SavedLists kFighterLists = {type_id::Demo, type_id::NPC, type_id::N_Corner};
constexpr SavedLists kFighterAndEffectLists = {type_id::Demo, type_id::NPC, type_id::Effects, type_id::N_Corner};

void fighter_smoke_group(GameFrame& f) { extra_demo_smoke(f); }

}  // namespace

FighterState Fighter::state() const { return state_in<FighterState>(v(corner, C::behaviour_state)); }

double protagonist_middle_y(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // The 0.5 keeps the sum in double precision. A middle a hair under 560 must stay under it,
  // because fighter_hit_box cuts the fraction and places the box at 559.
  return m.exact_y - sprite_of(m).get_height() * 0.5;
}

// With the suffix " B", the base "Throw" gives "Throw B".
std::string fighter_animation(const FrameObject& corner, const char* base) { return base + text(corner, C::anim_suffix); }

bool shows(FrameObject& corner, const char* base) { return sprite_of(corner).animation_is(fighter_animation(corner, base)); }

void show(Fighter& x, const char* base, bool restart) {
  x.sprite().set_animation(fighter_animation(x.corner, base));
  if (restart) x.sprite().restart_animation();
}

void hold_frame(Fighter& x, int n, bool resume) {
  x.sprite().force_frame(n);
  if (resume) x.sprite().resume_animation();
}

void face(Fighter& x, double target_x) { x.direction() = sign(target_x - x.body.exact_x); }

void face_protagonist(GameFrame& f, Fighter& x) { face(x, protagonist(f).exact_x); }

void face_centre(GameFrame& f, Fighter& x) { face(x, get(f, Key::ccenter)); }

// fighter_reset sets enabled back to 1, so a behaviour that holds the box has to end in the reset.
// It does not restore moving, which fighter_wander sets again.
void hold_box(Fighter& x) {
  v(x.box, N::moving) = 0;
  v(x.box, N::enabled) = 0;
}

void arc_call(GameFrame& f, double id, double speed, double sx, double sy, double ex, double ey, double cx, double cy,
              double mode, SavedLists saved) {
  // The numbers go over by position, so their order and the count of 9 have to stay in step with
  // what extra_room_event reads.
  numbers_call(f, extra_room_event, saved, {id, speed, sx, sy, ex, ey, cx, cy, mode}, 9);
}

void hop(GameFrame& f, Fighter& x, double speed, double end_x, double height) {
  const double floor = get(f, Key::cground), start_x = x.body.exact_x;
  // Both ends lie on the floor whatever the body's height. From 1000 to 1400 with the floor at 592
  // and a height of 300, the control point is (1200, 292).
  arc_call(f, x.id(), speed, start_x, floor, end_x, floor, (start_x + end_x) / 2, floor - height, 1);
}

void reset_fighter(GameFrame& f, double id) { fighter_reset(f, id); }

void fighter_smoke(GameFrame& f, double id, bool with_effects) {
  numbers_call(f, fighter_smoke_group, with_effects ? kFighterAndEffectLists : kFighterLists, {id}, 1);
}

void fighter_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume, bool with_effects) {
  play_sound_call(f, sound, frequency, x, volume, with_effects ? kFighterAndEffectLists : kFighterLists);
}

void fighter_channel_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                           sound_channel::SoundChannel channel) {
  play_channel_sound_call(f, sound, frequency, x, volume, channel, kFighterLists);
}

void fighter_effect(GameFrame& f, const std::string& layer, double x, double y, const std::string& list, bool with_effects) {
  spawn_effect_call(f, layer, x, y, list, with_effects ? kFighterAndEffectLists : kFighterLists);
}

void fighter_hit_box(GameFrame& f, double x, double y, double w, double h, double damage) {
  Sprite* hit = make_random(f, std::trunc(x), std::trunc(y), level_layer::sprites);
  hit->set_width(static_cast<float>(w));
  hit->set_height(static_cast<float>(h));
  v(*hit, alt::Randoms::HitBox::damage) = damage;
  v(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void hit_protagonist_middle(GameFrame& f, double damage) {
  fighter_hit_box(f, protagonist(f).exact_x, protagonist_middle_y(f), 8, 8, damage);
}

Sprite& spawn_fighter_marker(GameFrame& f, Fighter& x) {
  Sprite& mark = spawn_alert_mark(f, x.body);
  v(mark, alt::Effects::movedir) = 0;
  return mark;
}

void stun_protagonist(GameFrame& f, double stun_ticks) {
  // Both group calls come before the moves are written, so the stun is what stands afterwards. The
  // same move1 value makes pick_fighter_behaviour choose a sword swing.
  numbers_call(f, zero_player_state, kFighterLists, {}, 0);
  numbers_call(f, lock_player, kFighterLists, {}, 0);
  FrameObject& m = protagonist(f);
  v(m, alt::Mother::move1) = special_state::balancing;
  v(m, alt::Mother::move3) = stun_ticks;
}

// --- the turns ---
//
// The mass-attack fighters' turns: the fighter without the tag leaps to its side into the
// background and waits there out of reach; when the tag comes back (or is gone for good) it jumps
// up in place and comes down into the fight again. While nobody holds the tag an idle fighter
// wanders about between its attacks.


namespace {

namespace C = alt::N_Corner;
namespace N = alt::NPC;

constexpr double kRetreatFromCentre = 320, kRetreatHeight = 650, kRetreatSpeed = 1.15, kDimmedBy = 64;

void grey(Fighter& x, double level) {
  // The clamp comes before the narrowing to a byte: an arc progress of 1.1 on the way back gives
  // 261, which would wrap round to a nearly black 5.
  const auto g = static_cast<uint8_t>(std::clamp(trunc_i32(level), 0, 255));
  x.corner.color = Color{g, g, g, x.corner.color.a};
}

// Both turns read step 1 with an arc speed of 0 as the landing, so the hop is launched before the
// step moves on.
void up_and_away(GameFrame& f, Fighter& x, double end_x) {
  hop(f, x, kRetreatSpeed, end_x, kRetreatHeight);
  fighter_sound(f, sound_id::energy_end, 1.1, x.body.exact_x, -8);
  x.step() += 1;
}

}  // namespace

// Step 0 takes off, step 1 is the flight and step 2 the landing and the wait. It never resets
// itself; fighter_behaviour ends the wait by switching the state to tag_in.
void tag_out_retreat(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    x.direction() = 1;
    hold_box(x);
    // The list stays cleared through the whole wait, until tag_in_return writes kFighterWeaknesses
    // back on landing.
    text(x.box, N::weaknesses).clear();
    show(x, "Flip", true);
    x.corner.set_layer(level_layer::back);
    if (x.id() == 2) x.direction() = -1;
    const double body_id = v(x.body, alt::Demo::id);
    // Body 1 goes 320 left of the centre and body 2 320 right: with the centre at 1600, to 1280
    // and 1920.
    up_and_away(f, x, get(f, Key::ccenter) - kRetreatFromCentre + (body_id - 1) * 2 * kRetreatFromCentre);
  }
  // Darkens from 255 towards 191 as the progress goes from 0 to 1; tag_in_return starts from that
  // 191 and brightens back to 255.
  if (x.arc_speed() != 0) grey(x, 255 - x.arc_progress() * kDimmedBy);
  if (x.step() == 1 && x.arc_speed() == 0) {
    x.step() = 2;
    show(x, "Slam", false);
    x.sprite().force_frame(5);
    v(x.corner, C::landed) = 0;
    x.sprite().resume_animation();
  }
  // Testing for past 8 rather than for 9 itself catches the pose even if an update skips a frame.
  // Speed 0 then holds it there for the wait.
  if (shows(x.corner, "Slam") && frame(x) > 8) {
    x.sprite().force_frame(9);
    x.sprite().set_animation_speed(0);
    v(x.corner, C::hidden_waiting) = 1;
  }
}

// Undoes the retreat: layer, grey, waiting flag and weaknesses. It has to start at step 0, and the
// box stays disabled until the closing reset.
void tag_in_return(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    hold_box(x);
    x.afterimages() = kAfterimagesOn;
    show(x, "Flip", true);
    x.corner.set_layer(level_layer::sprites);
    if (FrameObject* shown = first_of(f, type_id::Tavik)) x.corner.move_behind(*shown);
    v(x.corner, C::hidden_waiting) = 0;
    up_and_away(f, x, x.body.exact_x);
  }
  if (x.arc_speed() != 0) grey(x, 191 + x.arc_progress() * kDimmedBy);
  if (x.step() == 1 && x.arc_speed() == 0) {
    x.step() = 2;
    v(x.corner, C::landed) = 0;
    static const char* const kPoses[] = {"Moon1", "Moon2", "Moon3"};
    show(x, kPoses[random_int(3)], false);
    static const std::string kReturnFlash = "AnimFrame,5,#Angle,1000,#Resize,1200,#Opacity,110,#SubOpacity,600,Back";
    fighter_effect(f, "Sprites", x.body.exact_x, x.body.exact_y - 48, kReturnFlash);
    x.sprite().restart_animation();
    x.direction() = 1;
    fighter_smoke(f, x.id());
    text(x.box, N::weaknesses) = kFighterWeaknesses;
  }
  // Step 2, set on landing, doubles as the start of a clock that holds the landing pose until 90.
  // The idle timer is 0 by then, so after the reset the fighter can choose a behaviour on its next
  // update.
  if (x.step() >= 2) x.step() += frame_units();
  if (x.step() >= 90) {
    show(x, "Action Idle", true);
    face_centre(f, x);
    reset_fighter(f, x.id());
  }
}

void fighter_wander(GameFrame&, Fighter& x) {
  if (x.step() >= 0 && !x.sprite().animation_is("Land")) {
    // Of the four rolls, 0 stands still and 1 to 3 run. Only 0 and 1 draw a new direction, left or
    // right, so 2 and 3 run on the way the box already points.
    const double roll = random_int(4);
    // The next decision is 10 to 39 sixtieths of a second away, as untagged_fighter_idle counts
    // this back up to 0.
    x.step() = -random_int(30) - 10;
    v(x.box, N::moving) = std::clamp(roll, 0.0, 1.0);
    if (roll <= 1) {
      x.direction() = random_int(2) * 2 - 1;
      v(x.box, N::direction) = x.direction();
    }
  }
  // Sends the box away from the side it touched and drops its speed, so it doesn't keep pushing
  // into the obstacle. This follows the roll and so overrides a direction just drawn.
  if (v(x.box, N::colliding) != 0) {
    v(x.box, N::direction) = -v(x.box, N::colliding);
    x.direction() = v(x.box, N::direction);
    v(x.box, N::speed) = 0;
  }
  if (v(x.box, N::moving) == 1) {
    x.direction() = v(x.box, N::direction);
    v(x.box, N::decelerate) = 5000;
  }
}

}  // namespace mass_attack
