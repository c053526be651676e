#pragma once
// What the beast's files share: the names the fight gives the slots of its parts, cores and
// effects, the scene keys, the parts of the caller's selection by id or kind, and its sounds.

#include <cmath>

#include "game/areas/area09/area09.h"
#include "game/kit/fight_keys.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

// The area-nine beast.
namespace alt::BossPart::Beast {
inline constexpr ValueSlot update_mark = BossPart::part_id;  // 1 = let the point update move this part
inline constexpr ValueSlot kind = BossPart::part_class;  // 1 hung on 13, 2 hand+arm, 4 pair 11/13, 0 others
inline constexpr ValueSlot pos_x = BossPart::point_x;  // current point x
inline constexpr ValueSlot pos_y = BossPart::point_y;  // current point y
inline constexpr ValueSlot offset_x = BossPart::offset_x;  // x added to attach position; detached: vx
inline constexpr ValueSlot offset_y = BossPart::offset_y;  // y added to attach position; detached: vy
inline constexpr ValueSlot target_x = BossPart::target_x;  // target x
inline constexpr ValueSlot target_y = BossPart::target_y;  // target y
inline constexpr ValueSlot attach_angle_add = BossPart::value9;  // angle added to the attach angle
inline constexpr ValueSlot angle_offset = BossPart::value10;  // angle offset (target = parent + 10 + 11)
inline constexpr ValueSlot angle_offset2 = BossPart::value11;  // second angle offset / extra angle
inline constexpr ValueSlot radius_add = BossPart::value12;  // distance added to attach radius
inline constexpr ValueSlot part_id = BossPart::value14;  // part id 1..15 (= frame shown)
inline constexpr ValueSlot attach_radius = BossPart::value15;  // distance from parent
inline constexpr ValueSlot twitch = BossPart::value16;  // twitch angle, decays 50 deg/s
inline constexpr ValueSlot attach_angle = BossPart::value17;  // attach angle relative to parent
inline constexpr ValueSlot parent_id = BossPart::value18;  // parent part id (6 body, 13)
inline constexpr ValueSlot attach_order = BossPart::value19;  // order 1..3 of parts hung on 13
inline constexpr ValueSlot pos_ease = BossPart::value20;  // position easing rate (0 at once)
inline constexpr ValueSlot angle_ease = BossPart::value21;  // angle easing rate (0 at once)
inline constexpr ValueSlot target_angle = BossPart::value22;  // target angle
inline constexpr ValueSlot phase_group = BossPart::value23;  // 1 body phase, 2 climbing, 0 detached
inline constexpr ValueSlot chain_index = BossPart::value24;  // climbing chain order (parts 11..15: 5..1)
}  // namespace alt::BossPart::Beast

// A core's sprite, a Gadget of kind beast_gadget::core (its other names are the family's).
namespace alt::Gadget::BeastCore {
inline constexpr ValueSlot pulse = Gadget::value11;  // degrees, 210 a second, below 360
inline constexpr ValueSlot push = Gadget::value12;  // x added to the orbit; core 2's exposure timer
}  // namespace alt::Gadget::BeastCore

// The fight's own effects.
namespace alt::Effects::BeastPillar {  // kind beast_effect::pillar
inline constexpr ValueSlot extension = Effects::variable;  // 0..1, 10 a second
inline constexpr ValueSlot countdown = Effects::variable2;  // ticks; 40 trembles white, 0 flies
inline constexpr ValueSlot launched = Effects::variable3;  // 1 once the launch shake has played
inline constexpr ValueSlot released = Effects::variable4;  // 1: the countdown runs
inline constexpr ValueSlot order = Effects::variable5;  // order in the rising attack; 1 flashes red
inline constexpr ValueSlot trail = Effects::variable6;  // trail clock in ticks
inline constexpr ValueSlot sweep = Effects::variable7;  // 1 for a sweep's pillar, 0 at launch
}  // namespace alt::Effects::BeastPillar
namespace alt::Effects::BeastGrowth {  // kind beast_effect::growth
inline constexpr ValueSlot growth = Effects::variable;  // 0..1, 3 a second
inline constexpr ValueSlot sway = Effects::variable2;  // degrees, 90 a second
inline constexpr ValueSlot width_factor = Effects::variable3;
}  // namespace alt::Effects::BeastGrowth
namespace alt::Effects::BeastFleck {  // kind beast_effect::fleck
inline constexpr ValueSlot drifting = Effects::variable;  // 0 flying out, 1 drifting
inline constexpr ValueSlot top_speed = Effects::variable2;
inline constexpr ValueSlot sway = Effects::variable3;  // degrees, 360 a second
}  // namespace alt::Effects::BeastFleck
namespace alt::Effects::BeastRain {  // the climbing fight's drops (effect_kind::swaying_drop)
inline constexpr ValueSlot from_storm = Effects::variable8;  // 1 for the storm's drops
}  // namespace alt::Effects::BeastRain

namespace beast {

namespace P = alt::BossPart::Beast;

// The fight's scene keys, each with its own cache slot (the text of each in the list of beast_boss.cpp).
enum class Key : int {
  // "me-behave1" the phase (BeastPhase), "me-behave2" the phase's clock, "me-start" set once the
  // fight has started.
  behave1, behave_clock, start,
  // "me-move1".."me-move4": the body phase's attack (BeastAttack) with its clock, count and side;
  // the other phases use them as their own scratch (the heart's pulse, the transition's start).
  move_step, move_clock, move_count, move_side,
  // The attack chooser's memory.
  less_repeat, force_adds, thorn_vary, pick_weak_ones,
  // The arena: its centre, the ground line and the view's scroll.
  center, ground, scroll,
  // The body's and the climbing body's homes, the hand's, the arms' slam latches (ArmSlam), the
  // goop's throb and the climbing speed.
  body_x, body_y, body2_x, body2_y, hand_x, hand_y, hand_sound1, hand_sound2, throb, climb_speed,
  // The ground boom's request and the cores that are gone ("me-deadcore1".."3", "me-deadall").
  boom, dead_core1, dead_core2, dead_core3, dead_all,
  // The animation: its state (BeastAnim), the state last started, its clock, the sways, the goop,
  // the twitch, the step within a state and the pose's easing; the hand's swing start.
  anim, anim_new, anim_add, anim_sine, anim_sine2, anim_goop, anim_twitch, anim_val, anim_lerp,
  from_x, from_y, from_a,
  // The thunder's countdown, the bar's maximum, the climbing body's request, the elevator's speed,
  // the fall's clock below the elevator, the rains, the ally's timer, the goop's mark, the closing
  // scene's start and the rush's end; "PreventMusic" is only removed.
  thundar, bossmax, brainslug, elevatin, ouchiez, hardrain, rainy, pimstuff, goopey, blackrush,
  bossrushend, prevent_music,
  // The drawn order of the attacks, a text ("me-string").
  attack_order,
  count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;


// "anim_add": the animation's clock in ticks, shared by the states of both bodies.
inline double anim_add(GameFrame& f) { return get(f, Key::anim_add); }

inline double part_id(const FrameObject& p) { return value(p, P::part_id); }

// Every selected BossPart with the id (or of the kind), in selection order.
template <class Fn>
void each_part(GameFrame& f, double id, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (part_id(p) == id) fn(p);
  });
}
template <class Fn>
void each_kind(GameFrame& f, double kind, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, P::kind) == kind) fn(p);
  });
}
template <class Fn>
void each_selected_part(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), fn);
}
// The first selected part with the id, or null.
inline FrameObject* first_part(GameFrame& f, double id) {
  FrameObject* found = nullptr;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (found == nullptr && part_id(p) == id) found = &p;
  });
  return found;
}
// The first part with the id among every BossPart, whatever is selected.
inline FrameObject* any_part(GameFrame& f, double id) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && part_id(p) == id) found = &p;
  });
  return found;
}

// The protagonist's movement box put at x, its position rounded to the pixel.
inline void hold_protagonist_x(FrameObject& mother, double x) {
  value(mother, alt::Mother::x) = x;
  mother.set_x(std::round(x));
}

inline void easing(FrameObject& p, double position, double angle) {
  value(p, P::pos_ease) = position;
  value(p, P::angle_ease) = angle;
}

// A sound of the fight, the BossParts saved and widened around the call.
inline constexpr auto sound = kind_sound<type_id::BossPart>;


// The pose reset with every BossPart selected.
void reset_pose(GameFrame& f);
// The knock-down of the slams: the protagonist reset and locked, then lying `hold` ticks.
void knock_down(GameFrame& f, double hold);
// Every 0.25 s a drop of goop rises from the first selected part with the id: x - 48 + random(97),
// y + top + random(spread), its speed drawn first (the climb's drool and the collapse's).
void climb_drool(GameFrame& f, double id, double top, int spread);
// "anim_sine" += dt x rate, less one full turn once it reaches it.
void sway(GameFrame& f, double rate);
// "anim_lerp" clamped to 1; true when it stands at exactly 1 after the clamp.
bool clamp_lerp(GameFrame& f);

}  // namespace beast
