// The mass-attack fighters' actions: the calls through which every behaviour hops, puffs smoke,
// plays sounds and effects, resets the fighter and hurts the protagonist, with the Demo, NPC and
// N_Corner lists saved around each call.

#include <cmath>

#include "game/areas/extra/mass_fighter.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/common/small_function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "game/objects/object_types.h"

namespace mass_attack {

namespace {

namespace C = alt::N_Corner;
namespace D = alt::Demo;
namespace N = alt::NPC;

constexpr SavedLists kFighterLists = {type_id::Demo, type_id::NPC, type_id::N_Corner};
// Adds Effects to the saved lists. The with_effects arguments below pick this set, for a caller
// whose own Effects selection must survive the call.
constexpr SavedLists kFighterAndEffectLists = {type_id::Demo, type_id::NPC, type_id::Effects, type_id::N_Corner};

void fighter_smoke_group(GameFrame& f) { extra_demo_smoke(f); }

}  // namespace

FighterState Fighter::state() const { return state_in<FighterState>(v(corner, C::behaviour_state)); }

// Zero gives 0 and not a side, which face passes on as a direction.
double sign_of(double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }

// Needs a Mother in the level, as the result of first_of is dereferenced at once.
FrameObject& protagonist(GameFrame& f) { return *first_of(f, type_id::Mother); }

double protagonist_middle_y(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // y grows downwards and exact_y is at the feet, so half the height is taken off: feet at 592 and
  // a height of 96 give 544.
  return m.exact_y - sprite_of(m).get_height() * 0.5;
}

// The length of this update in steps: 1 when dt() is exactly one step, 2 when it is twice that. A
// counter advanced by it follows time, not the number of updates.
double ticks() { return kStepsPerSecond * dt(); }

// link_fighter sets the suffix to " B" for fighter 2 and to nothing otherwise, so "Land" becomes
// "Land B" for fighter 2. Callers pass the bare name.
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

// A target at 800 seen from 500 gives 1, and from 900 gives -1. Standing exactly on the target
// gives 0, so the earlier direction is not kept.
void face(Fighter& x, double target_x) { x.direction() = sign_of(target_x - x.body.exact_x); }

void face_protagonist(GameFrame& f, Fighter& x) { face(x, protagonist(f).exact_x); }

void face_centre(GameFrame& f, Fighter& x) { face(x, get(f, Key::ccenter)); }

// With enabled at 0, fighter_health_box_step moves the box to the body on each update. At 1 it
// works the other way round and the body follows the box.
void hold_box(Fighter& x) {
  v(x.box, N::moving) = 0;
  v(x.box, N::enabled) = 0;
}

// The control point comes last here, while compute_bezier_point_call takes it between start and
// end. The 9 must match the number of values in the list.
void arc_call(GameFrame& f, double id, double speed, double sx, double sy, double ex, double ey, double cx, double cy,
              double mode, SavedLists saved) {
  numbers_call(f, extra_room_event, saved, {id, speed, sx, sy, ex, ey, cx, cy, mode}, 9);
}

// The curve starts and ends on the floor, whatever the body's own y. `height` places the control
// point, not the peak, and a curve with one control point rises only half as far: floor 592 and
// height 200 put the control at 392 and the peak at 492.
void hop(GameFrame& f, Fighter& x, double speed, double end_x, double height) {
  const double floor = get(f, Key::cground), start_x = x.body.exact_x;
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

// Only places a box that carries the damage and its target; no health changes here. The position
// is cut to whole pixels, so 1600.7 becomes 1600.
void fighter_hit_box(GameFrame& f, double x, double y, double w, double h, double damage) {
  Sprite* hit = make_random(f, std::trunc(x), std::trunc(y), level_layer::sprites);
  hit->set_width(static_cast<float>(w));
  hit->set_height(static_cast<float>(h));
  v(*hit, alt::Randoms::HitBox::damage) = damage;
  v(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void hit_protagonist_middle(GameFrame& f, double damage) {
  FrameObject& m = protagonist(f);
  // Rounding to float comes before the cut to whole pixels and can change its result: 543.99999999
  // becomes 544 as a float and stays 544, where the double would be cut to 543.
  const double middle = static_cast<float>(m.exact_y - sprite_of(m).get_height() * 0.5);
  fighter_hit_box(f, m.exact_x, middle, 8, 8, damage);
}

Sprite& spawn_fighter_marker(GameFrame& f, Fighter& x) {
  Sprite& mark = spawn_alert_mark(f, x.body);
  v(mark, alt::Effects::movedir) = 0;
  return mark;
}

// The two moves are written after the state is zeroed and the player locked, so neither call can
// overwrite them. move1 holds the special state and move3 its length in ticks.
void stun_protagonist(GameFrame& f, double stun_ticks) {
  numbers_call(f, zero_player_state, kFighterLists, {}, 0);
  numbers_call(f, lock_player, kFighterLists, {}, 0);
  FrameObject& m = protagonist(f);
  v(m, alt::Mother::move1) = special_state::balancing;
  v(m, alt::Mother::move3) = stun_ticks;
}

}  // namespace mass_attack
