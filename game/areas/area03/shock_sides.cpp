// The shock machine toward the arena's sides: while the core stands at home it marks the lit floor
// tile and runs the side clock that makes the arm on the played character's side attack; once hurt
// enough it drops goo on a clock; and in the first stage its core slides across to the far side
// whenever the side counter has built up, while its shocks can reach the pilot box.
//
// The goo drops of the side group wait for "sozak_hp" 600, which the fight never reaches (hits add
// 100 and the fight ends at "sozak_hp2"); the first stage's own clock is the one that drops them.

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/kit/fight_keys.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using fight_keys::add;
using fight_keys::get;
using fight_keys::set;
using shock_keys::Key;

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace E = alt::Effects;
namespace N = alt::NPC;

constexpr double kMarkerBelow = 8;
constexpr double kSideAttackFrom = 50, kSideAttackBelow = 800, kSideAttackRestart = 200;
constexpr double kDropFromHp = 600, kDropEvery = 200, kDropRestart = -200, kHardDropRestart = 150;
constexpr double kSideKickFrom = 250, kMachineHomeX = 1280, kLeftStop = 960, kRightStop = 1600;
constexpr double kSlideTurnRate = 600, kSlideRate = 1200, kStopSway = 50;
constexpr double kStageDropEvery = 100, kStageDropRestart = -100;
constexpr double kSlideSoundPitch = 0.4, kKickVolume = 0, kStopVolume = -2;

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
FrameObject* first_part(GameFrame& f, int part) { return shock_first_part(f, part); }
bool any_effect(GameFrame& f, int kind) {
  bool found = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { found = found || (!e.is_destroyed() && value(e, E::type) == kind); });
  return found;
}
int live_count(GameFrame& f, int type) {
  int n = 0;
  for_each_instance(f, type, [&](FrameObject& o) { n += o.is_destroyed() ? 0 : 1; });
  return n;
}
void drop_goo(GameFrame& f) {
  f.params.count = 0;
  shock_boss_goop_drop(f);
}

// The lit floor tile lets the core expose a lever, and the side group marks it once.
void shock_boss_place_floor_marker(GameFrame& f) {
  FrameObject* tile = nullptr;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (tile == nullptr && !p.is_destroyed() && sprite_of(p).animation_is("5") && sprite_of(p).get_frame() == shock_arena::tile_resting) tile = &p;
  });
  if (tile == nullptr) return;
  set(f, Key::noflash, 0);
  if (any_effect(f, isle_effect::target_marker)) return;
  const float x = (static_cast<float>(tile->get_box_edge(BoxEdge::left)) + static_cast<float>(tile->get_box_edge(BoxEdge::right))) / 2.0f;
  Sprite& marker = new_sprite(f, type_id::Effects, x, tile->exact_y + kMarkerBelow, level_layer::front);
  marker.set_visible(false);
  value(marker, E::type) = isle_effect::target_marker;
  scene(f).set_double_if_absent("flashtileage", 0);
}

// The arm on the played character's side attacks when idle and back at its height.
void shock_boss_request_side_attack(GameFrame& f) {
  const int arm_part = trunc_i32(value(mother(f), alt::Mother::character)) + shock_part::left_arm;
  FrameObject* arm = first_part(f, arm_part);
  if (arm == nullptr || value(*arm, P::arm_state) != 0 || arm->exact_y > value(*arm, P::home_y)) return;
  value(*arm, P::arm_state) = 1;
  set(f, Key::sidebehave, kSideAttackRestart);
}

void shock_boss_side_slide(GameFrame& f, FrameObject& core, double direction) {
  const double behave = get(f, Key::sidebehave);
  for (int part : {shock_part::rail_end_left, shock_part::rail_end_right}) {
    if (FrameObject* p = first_part(f, part)) value(*p, P::target_angle) -= behave * kSlideTurnRate * dt();
  }
  core.set_x(core.exact_x - direction * kSlideRate * dt());
  const bool stopped = direction > 0 ? core.exact_x <= kLeftStop : core.exact_x >= kRightStop;
  if (!stopped) return;
  set(f, Key::sidebehave, 0);
  core.set_x(direction > 0 ? kLeftStop : kRightStop);
  value(core, P::target_angle) = 0;
  value(core, P::shown_angle) = direction * kStopSway;
  play_sound_call(f, sound_id::clink, kSlideSoundPitch, core.exact_x, kStopVolume, {type_id::BossPart});
}

// A shock touching the pilot box is marked as a hit on it.
void shock_boss_mark_target_shock(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed() || value(e, E::type) != effect_kind::rocket_bomb) return;
    bool hit = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      hit = hit || (!n.is_destroyed() && value(n, N::type) == isle_box::pilot_box && n.overlaps(e));
    });
    if (hit) value(e, E::variable6) = 1;
  });
}

void shock_boss_stage1_reinforcements(GameFrame& f) {
  add(f, Key::coptrollers, frame_units());
  if (any_effect(f, effect_kind::hatching_spawner)) add(f, Key::coptrollers, -frame_units());
  if (get(f, Key::coptrollers) < kStageDropEvery) return;
  set(f, Key::coptrollers, kStageDropRestart);
  drop_goo(f);
}

}  // namespace

void shock_boss_side_events(GameFrame& f) {
  if (get(f, Key::inmiddle) == 1) shock_boss_place_floor_marker(f);
  if (get(f, Key::inmiddle) == 1) add(f, Key::sidebehave, frame_units());
  if (get(f, Key::inmiddle) != 1 && get(f, Key::shock) != 0) set(f, Key::sidebehave, 0);
  if (get(f, Key::shock) == 0) scene(f).set_double_if_absent("keeptheshock", 0);
  const double behave = get(f, Key::sidebehave);
  if (behave >= kSideAttackFrom && behave < kSideAttackBelow && fight_keys::state_is(f, Key::character, TagSwitch::off)) shock_boss_request_side_attack(f);
  const double challenge = global_number(f, global_value::challenge_level);
  const int bodies = live_count(f, type_id::FirstAreaEnemyBody);
  const bool normal = challenge == 0 && bodies == 0, harder = challenge > 0 && bodies <= 1;
  if (get(f, Key::hp) < kDropFromHp || !(normal || harder)) return;
  add(f, Key::coptrollers, frame_units());
  if (get(f, Key::coptrollers) < kDropEvery) return;
  set(f, Key::coptrollers, normal ? kDropRestart : kHardDropRestart);
  drop_goo(f);
}

void shock_boss_stage1_side_events(GameFrame& f) {
  FrameObject* core = first_part(f, shock_part::core);
  if (core != nullptr && get(f, Key::sides) >= kSideKickFrom && get(f, Key::sidebehave) == 0) {
    add(f, Key::sidebehave, sign(core->exact_x - kMachineHomeX));
    add(f, Key::sides, -kSideKickFrom);
    play_sound_call(f, sound_id::swing, kSlideSoundPitch, core->exact_x, kKickVolume, {type_id::BossPart});
  }
  if (core != nullptr && get(f, Key::sidebehave) > 0) shock_boss_side_slide(f, *core, 1);
  if (core != nullptr && get(f, Key::sidebehave) < 0) shock_boss_side_slide(f, *core, -1);
  shock_boss_mark_target_shock(f);
  shock_boss_stage1_reinforcements(f);
}
