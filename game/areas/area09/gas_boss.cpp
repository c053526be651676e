// The gas boss's fight: a boss who fades in and out of sight, fills the room with poison gas and
// jumps between its four floors. The group starts the fight, runs the developer keys, the fading,
// the intro clock, the behaviour, the gas, the camera, the bystanders, keeps the body on the
// logic box, moves the boss along his jump, runs the defeat and feeds the boss bar; and the
// fight's three callable groups (reset, end of jump, jump) live here, with the behaviour's
// dispatch and the defeat.

#include <algorithm>
#include <array>
#include <string>

#include "game/areas/area09/gas_boss.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/player/movement_box.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace gas_boss {

namespace {
// Puffs show 48 above the body; the boss's drops leave his hands 20 above his feet.
constexpr double kPuffAbove = 48, kBombAbove = 20;
}  // namespace

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave1, "me-behave1"},
    {Key::start, "me-start"},
    {Key::center, "me-center"},
    {Key::scroll, "me-scroll"},
    {Key::move1, "me-move1"},
    {Key::move2, "me-move2"},
    {Key::move3, "me-move3"},
    {Key::move4, "me-move4"},
    {Key::move5, "me-move5"},
    {Key::move6, "me-move6"},
    {Key::from_x, "me-wasx"},
    {Key::from_y, "me-wasy"},
    {Key::to_x, "me-gox"},
    {Key::to_y, "me-goy"},
    {Key::peak_x, "me-peakx"},
    {Key::peak_y, "me-peaky"},
    {Key::along, "me-lerp"},
    {Key::leap_rate, "me-bezier"},
    {Key::invisible, "me-invisible"},
    {Key::opacity, "me-opacity"},
    {Key::opacity2, "me-opacity2"},
    {Key::floor, "me-floor"},
    {Key::floorx, "me-floorx"},
    {Key::transforming, "me-transforming"},
    {Key::totalgone, "me-totalgone"},
    {Key::phase, "me-phase"},
    {Key::gas, "me-gas"},
    {Key::gas2, "me-gas2"},
    {Key::gassed, "me-gassed"},
    {Key::starting, "me-starting"},
    {Key::behave2, "me-behave2"},
    {Key::behave3, "me-behave3"},
    {Key::nearby, "me-nearby"},
    {Key::placed, "me-placed"},
    {Key::death, "me-death"},
    {Key::death2, "me-death2"},
    {Key::death3, "me-death3"},
    {Key::point_x, "bezierx"},
    {Key::point_y, "beziery"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

FrameObject& boss(GameFrame& f) { return selected_or_first(f, type_id::NPC); }

double floor_y(GameFrame& f, double n) {
  const std::string& floors = f.scene_variables()->get_string_cached(HT_SLOT(), "me-floors");
  return string_to_int(get_token_default(floors, trunc_i32(n)));
}

void show_on_bodies(GameFrame& f, const char* animation) {
  each_body(f, [&](Sprite& b) {
    b.set_animation(animation);
    b.restart_animation();
  });
}

void reset_moves_all_selected(GameFrame& f) {
  SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
  gas_boss_reset_moves(f);
}

bool effect_exists(GameFrame& f, double kind) {
  bool found = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    found = found || (value(e, alt::Effects::type) == kind);
  });
  return found;
}

void transformation_puff(GameFrame& f, bool visible) {
  FrameObject* body = first_of(f, type_id::N_Trastel);
  if (body == nullptr) return;
  const char* list = visible ? "#Type,54,#Variable3,-1,Animation,Default2,AnimFrame,100,Back"
                             : "#Type,54,#Variable3,1,Animation,Default2,AnimFrame,100,Back";
  spawn_effect_call(f, "Text", body->exact_x, body->exact_y - kPuffAbove, property_text({list}), {type_id::NPC});
}

void drop_hand_bomb(GameFrame& f, double x, double y) {
  spawn_effect_call(f, "Sprites", x, y - kBombAbove, property_text({"#Type,-338,Animation,Handlebomb 2"}),
                    {type_id::NPC});
}

bool boss_in_wall(GameFrame& f) {
  return any_boss(f, [&](FrameObject& n) { return player::overlaps_solid(f, n); });
}

void body_behind_protagonist(GameFrame& f) {
  FrameObject* tavik = first_of(f, type_id::Tavik);
  each_body(f, [&](Sprite& b) {
    b.set_layer(level_layer::sprites);
    if (tavik != nullptr) b.move_behind(*tavik);
  });
}

namespace {

bool gas_boss_guard(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         veldraneb_section_on(f) && gas_boss_on(f);
}

}  // namespace

void gas_boss_reset_moves(GameFrame& f) {
  f.params.count = 0;
  if (!gas_boss_guard(f)) return;
  for (Key k : {Key::move1, Key::move2, Key::move3, Key::move4, Key::move5, Key::move6, Key::along}) set(f, k, 0);
  body_behind_protagonist(f);
}

void gas_boss_end_jump(GameFrame& f) {
  f.params.count = 0;
  if (!gas_boss_guard(f)) return;
  set(f, Key::along, 0);
  set(f, Key::leap_rate, 0);
  const double x = get(f, Key::from_x), y = get(f, Key::from_y);
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!is_boss(n)) return;
    value(n, N::x) = x;
    value(n, N::y) = y;
  });
}

void gas_boss_jump_call(GameFrame& f, curve_jump::Peak peak, double rate, const curve_jump::Path& path, bool to_front) {
  curve_jump::set_jump_params(f, peak, rate, path);
  set_param(f, 9, to_front ? 1.0 : 0.0);
  f.params.count = 9;
  SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
  if (!gas_boss_guard(f)) return;
  curve_jump::start<Key>(f, peak, rate, path);
  each_body(f, [](Sprite& b) {
    b.set_animation("Jump");
    b.restart_animation();
  });
  if (to_front) {
    each_body(f, [](Sprite& b) {
      b.set_layer(level_layer::text);
      b.move_to_back();
    });
  }
}

void jump_to(GameFrame& f, double x, double y) {
  const FrameObject& n = boss(f);
  gas_boss_jump_call(f, curve_jump::Peak::arched, 1, {.from_x = value(n, N::x), .from_y = value(n, N::y), .to_x = x, .to_y = y},
                     true);
}

void jump_to_next_floor(GameFrame& f) {
  constexpr double kLowestFloor = 1, kHighestFloor = 4;
  reset_moves_all_selected(f);
  set_behaviour(f, Behaviour::ground);
  set_state(f, Key::behave2, SubStep::start);
  set(f, Key::floorx, random_side());
  // There is no floor below the first or above the fourth: a floor 0 or 5 has no height in the
  // floors list, so he would jump to y 0 above the arena and the fight would never go on. From an
  // outer floor the step goes inward instead.
  const double floor = get(f, Key::floor);
  if (floor + get(f, Key::floorx) < kLowestFloor || floor + get(f, Key::floorx) > kHighestFloor) {
    set(f, Key::floorx, -get(f, Key::floorx));
  }
  set(f, Key::floor, std::clamp(floor + get(f, Key::floorx), kLowestFloor, kHighestFloor));
  jump_to(f, get(f, Key::center) - value(boss(f), N::direction) * kEdgeOut, floor_y(f, get(f, Key::floor)));
  set_state(f, Key::move1, GroundStep::landing);
}

}  // namespace gas_boss

namespace {

using namespace gas_boss;
namespace M = alt::Mother;

constexpr double kBossX = 1280, kBossY = 448, kHealth = 1100, kBoxWidth = 22, kBoxHeight = 84;
const std::string kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
const std::string kWeakMulti = "0,-0.66,0,0,-0.66,0,0,0,0,0,0";
const std::string kFloors = "1184,832,640,448";
// The intro clock: the fading and the behaviour from 80, the gas from 150, the cough from 230,
// stopping at 240.
constexpr double kActsFrom = 80, kGasFrom = 150, kCoughFrom = 230, kIntroEnd = 240;
// The logic box's height while he lies after a knock-down.
constexpr double kLyingHeight = 48;
// The camera: 48 above the protagonist, kept 128 above the bottom and 64 below the top.
constexpr double kCameraAbove = 48, kBottomMargin = 128, kTopMargin = 64;
// The developer keys (left Shift held in debug mode), the puff 48 above the body.
constexpr int kShiftKey = 0x400000E1, kBombKey = 117;
constexpr int kJumpKey = 49, kPuffKey = 50, kMiddleKey = 51, kFloorKey = 52;
constexpr double kDebugGone = 200, kFloorSide = 144;

constexpr KeyDefault<Key> kStartKeys[] = {
    {Key::behave1, 0},  {Key::start, 0},    {Key::center, 1280}, {Key::scroll, 0},   {Key::move1, 0},
    {Key::move2, 0},    {Key::move3, 0},    {Key::move4, 0},     {Key::move5, 0},    {Key::move6, 0},
    {Key::from_x, 0},     {Key::from_y, 0},     {Key::to_x, 0},       {Key::to_y, 0},      {Key::peak_x, 0},
    {Key::peak_y, 0},    {Key::along, 0},     {Key::leap_rate, 0},    {Key::invisible, 0}, {Key::opacity, 100},
    {Key::opacity2, 100}, {Key::floor, 1},
};
constexpr KeyDefault<Key> kLaterKeys[] = {
    {Key::floorx, 1}, {Key::transforming, 0}, {Key::totalgone, 1100}, {Key::phase, 0}, {Key::gas, 0},
    {Key::gas2, 0},   {Key::gassed, 0},       {Key::starting, 0},
};

void start_gas_boss_fight(GameFrame& f) {
  Sprite& n = new_sprite(f, type_id::NPC, kBossX, kBossY, level_layer::collisions);
  value(n, N::type) = npc_kind::section_boss;
  value(n, N::enabled) = 0;
  value(n, N::deathstyle) = 2;
  value(n, N::maxspeed) = 600;
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = kHealth;
  value(n, N::decelerate) = 3000;
  value(n, N::width) = kBoxWidth;
  value(n, N::height) = kBoxHeight;
  value(n, N::direction) = 1;
  value(n, N::drop) = 0;
  value(n, N::usurper) = 0;
  value(n, N::quads) = 0;
  // The body follows the box's `x` and `y` from the next pass: they start where the box is.
  value(n, N::x) = n.exact_x;
  value(n, N::y) = n.exact_y;
  n.set_width(static_cast<float>(kBoxWidth));
  n.set_height(static_cast<float>(value(n, N::height)));
  text(n, N::weaknesses) = kWeaknesses;
  text(n, N::weakmulti) = kWeakMulti;
  Sprite& body = new_sprite(f, type_id::N_Trastel, trunc_i32(n.exact_x), trunc_i32(n.exact_y), level_layer::sprites);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) body.move_behind(*tavik);
  body.flags |= kFlagShaderOff;
  show_boss_health_bar_call(f, 1, 0);
  insert_all(f, kStartKeys);
  f.scene_variables()->set_string_if_absent_cached(HT_SLOT(), "me-floors", kFloors);
  insert_all(f, kLaterKeys);
}

void run_gas_boss_debug_keys(GameFrame& f) {
  if (is_key_pressed(kBombKey)) {
    drop_hand_bomb(f, f.get_mouse_x(), f.get_mouse_y() + kBombAbove);
  }
  if (!is_key_down(kShiftKey)) return;
  if (is_key_pressed(kJumpKey)) {
    const FrameObject& n = boss(f);
    const FrameObject& m = protagonist(f);
    gas_boss_jump_call(f, curve_jump::Peak::arched, 1,
                       {.from_x = n.exact_x, .from_y = n.exact_y, .to_x = m.exact_x, .to_y = m.exact_y}, true);
  }
  if (is_key_pressed(kPuffKey)) {
    gas_boss_reset_moves(f);
    set(f, Key::totalgone, kDebugGone);
    transformation_puff(f, get(f, Key::invisible) == 1);
  }
  if (is_key_pressed(kMiddleKey)) {
    gas_boss_reset_moves(f);
    set_behaviour(f, Behaviour::ground);
  }
  if (is_key_pressed(kFloorKey)) {
    gas_boss_reset_moves(f);
    set(f, Key::floor, 2);
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
      const double x = get(f, Key::center) - value(n, N::direction) * kFloorSide;
      n.set_position(x, floor_y(f, get(f, Key::floor)));
      value(n, N::x) = n.exact_x;
      value(n, N::y) = n.exact_y;
    });
  }
}

// fn with the NPC selection narrowed to the boss boxes; nothing runs without one.
template <class Fn>
void with_boss(GameFrame& f, Fn fn) {
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss, [&](InstanceList&) { fn(f); });
}
bool boss_exists(GameFrame& f) {
  bool found = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { found = found || is_boss(n); });
  return found;
}

void follow_logic_box(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::NPC);
  for_each_selected(boxes, [](FrameObject& n) {
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
    n.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  });
  int i = 0;
  each_body(f, [&](Sprite& b) {
    const FrameObject& n = *boxes.paired(i++);
    b.set_position(n.exact_x, n.exact_y);
    b.set_width(static_cast<float>(2.0 * b.image_width() * value(n, N::direction)));
  });
  const FrameObject& n = boss(f);
  if (!npc_hurt(n)) return;
  each_body(f, [&](Sprite& b) {
    jitter_body(b, n.exact_x, n.exact_y, kHurtShakeReach);
    b.color = Color{255, 0, 0, b.color.a};
  });
}

void update_gas_boss_body(GameFrame& f) {
  each_body(f, [](Sprite& b) { b.color = Color{255, 255, 255, b.color.a}; });
  FrameObject& n = boss(f);
  if (value(n, N::health) <= 0 && !has(f, Key::death)) {
    for (Key k : {Key::death, Key::death2, Key::death3}) insert(f, k, 0);
    change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
    begin_gas_boss_defeat(f);
  }
  if (value(n, N::health) > 0 && !has(f, Key::death)) follow_logic_box(f);
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& box) {
    sprite_of(box).set_height(static_cast<float>(value(box, N::height)));
  });
  if (behaviour_is(f, Behaviour::knocked_down) && get(f, Key::move2) >= 1) {
    for_each_selected(f.instances(type_id::NPC),
                      [](FrameObject& box) { sprite_of(box).set_height(static_cast<float>(kLyingHeight)); });
  }
}

void move_gas_boss_on_jump(GameFrame& f) {
  if (get(f, Key::along) == 1) {
    set(f, Key::along, 0);
    set(f, Key::leap_rate, 0);
    body_behind_protagonist(f);
  }
  if (get(f, Key::leap_rate) <= 0) return;
  add(f, Key::along, get(f, Key::leap_rate) * dt());
  if (get(f, Key::along) > 1) set(f, Key::along, 1);
  with_boss(f, [](GameFrame& g) {
    const curve_jump::Point point = curve_jump::point<Key>(g, {type_id::NPC});
    for_each_selected(g.instances(type_id::NPC), [&](FrameObject& n) {
      value(n, N::x) = point.x;
      value(n, N::y) = point.y;
    });
  });
}

void steer_camera(GameFrame& f) {
  if (get(f, Key::scroll) != 0) return;
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  FrameObject* scroll = first_of(f, type_id::Scroll);
  if (anchor == nullptr || scroll == nullptr) return;
  value(*anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(*scroll, alt::Scroll::slidex) = get(f, Key::center);
  double y = protagonist(f).exact_y - kCameraAbove;
  const double lowest = value(*scroll, alt::Scroll::bottom) - kBottomMargin;
  if (y > lowest) y = lowest;
  else y = std::max(y, value(*scroll, alt::Scroll::top) + kTopMargin);
  value(*scroll, alt::Scroll::slidey) = y;
}

void hide_defeated_body_shading(GameFrame& f) {
  each_body(f, [](Sprite& b) {
    b.flags |= kFlagShaderOff;
    b.color.a = 255;
    b.set_layer(level_layer::text);
  });
}

void for_each_bystander_box(GameFrame& f, void (*step)(GameFrame&, FrameObject&)) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (is_bystander_box(n)) step(f, n);
  });
}

}  // namespace

void run_section9_gas_boss_group(GameFrame& f) {
  if (!has(f, Key::start)) start_gas_boss_fight(f);
  if (global_number(f, global_value::debug_mode) == 1 && boss_exists(f)) with_boss(f, run_gas_boss_debug_keys);
  if (get(f, Key::starting) >= kActsFrom) update_gas_boss_fading(f);
  if (get(f, Key::starting) < kIntroEnd) add(f, Key::starting, frame_units());
  if (!has(f, Key::death) && boss_exists(f) && has(f, Key::behave1) && get(f, Key::starting) >= kActsFrom) {
    with_boss(f, run_gas_boss_behaviour);
  }
  if (get(f, Key::starting) >= kGasFrom) run_gas_boss_poison_gas(f);
  if (has(f, Key::scroll) && value(protagonist(f), M::cutscene) != 1) steer_camera(f);
  for_each_bystander_box(f, update_bystander);
  if (has(f, Key::start) && get(f, Key::starting) >= kCoughFrom) {
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
      if (value(*tavik, alt::Tavik::idle) != 4) value(*tavik, alt::Tavik::idle) = 5;
    }
  }
  if (boss_exists(f)) with_boss(f, update_gas_boss_body);
  for_each_bystander_box(f, update_bystander_body);
  if (get(f, Key::leap_rate) > 0 && get(f, Key::transforming) == 0) move_gas_boss_on_jump(f);
  if (has(f, Key::death)) {
    hide_defeated_body_shading(f);
    if (get(f, Key::death) == as_number(Defeat::running)) {
      add(f, Key::death2, frame_units());
      run_gas_boss_defeat(f);
    }
  }
  // A fight that ended in this pass leaves no key of its own behind, not even the bar's.
  if (!gas_boss_on(f)) return;
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, is_boss_bar_piece, [&](InstanceList&) {
    update_boss_health_bar(f);
  });
}

// The gas boss's behaviour: its start (the bystanders' hit boxes made once), the dispatch of its
// states and rolls in their fixed order, and the phase raised as his health falls.

namespace gas_boss {

namespace {

// Bystanders at or below this y (the floor under the arena) get no hit box.
constexpr double kLowestBystander = 1194;
// The actors the room placed for its opening scene, removed when the behaviour starts.
constexpr double kLastSceneActor = 7;
// The phases' thresholds, as shares of the boss's maximum health.
constexpr double kPhaseShares[] = {0.85, 0.6, 0.3};

void create_bystander_hit_boxes(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) <= kLastSceneActor) d.destroy();
  });
  for_each_instance(f, type_id::N_Usselt, [&](FrameObject& u) {
    if (u.exact_y >= kLowestBystander) return;
    Sprite& n = new_sprite(f, type_id::NPC, trunc_i32(u.exact_x), trunc_i32(u.exact_y), level_layer::collisions);
    value(n, N::type) = npc_kind::revived_boss;
    // The bystander's body follows the box's `x` and `y`: they start where the box is.
    value(n, N::x) = n.exact_x;
    value(n, N::y) = n.exact_y;
    text(n, N::weakmulti) = "0,0,0,3,0,3,0,1,1,1,0";
    value(n, N::variable) = u.get_identity_value();
    value(n, N::enabled) = 1;
    value(n, N::direction) = 1;
    value(n, N::deathstyle) = 2;
    value(n, N::maxspeed) = 50;
    value(n, N::maxhealth) = 1100;
    value(n, N::decelerate) = 4000;
    value(n, N::health) = 1100;
    value(n, N::width) = 32;
    value(n, N::height) = 96;
    n.set_width(32);
    n.set_height(96);
    value(n, N::usurper) = 1;
    value(n, N::usurperlive) = 1;
    text(n, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  });
}

bool on_a_floor(GameFrame& f) {
  return behaviour_is(f, Behaviour::ground) || behaviour_is(f, Behaviour::middle_floors);
}

void count_down_cool_down(GameFrame& f) {
  if (get(f, Key::nearby) >= 0 || behaviour_is(f, Behaviour::holding) || behaviour_is(f, Behaviour::unreached)) return;
  add(f, Key::nearby, frame_units());
  if (get(f, Key::nearby) > 0) set(f, Key::nearby, 0);
}

void run_hand_bombs(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::Effects::type) == gas_boss_effect::hand_bomb; },
      [&](InstanceList& bombs) {
        for_each_selected(bombs, [&](FrameObject& bomb) {
          value(bomb, alt::Effects::variable) += frame_units();
          value(bomb, alt::Effects::variable3) += frame_units();
          gas_boss_hand_bomb(f, bomb);
        });
      });
}

bool emp_exists(GameFrame& f) {
  bool found = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    found = found || (value(e, alt::Effects::type) == gas_boss_effect::emp);
  });
  return found;
}

// The floor states, in the dispatch's order: a wait that ends on the ground runs the ground's step
// in the same pass, and so on.
using FloorStep = void (*)(GameFrame&);
constexpr StateStep<Behaviour, FloorStep> kFloorStates[] = {
    {Behaviour::wait, gas_boss_wait},
    {Behaviour::ground, gas_boss_ground},
    {Behaviour::middle_floors, gas_boss_middle_floors},
};

void dispatch_gas_boss_states(GameFrame& f) {
  run_steps_in_order(kFloorStates, [&f] { return fight_keys::state<Behaviour>(f, Key::behave1); }, f);
  count_down_cool_down(f);
  if (on_a_floor(f)) gas_boss_grab_roll(f);
  if (behaviour_is(f, Behaviour::holding)) gas_boss_holding(f);
  if (get(f, Key::phase) >= as_number(Phase::emps) && on_a_floor(f)) gas_boss_emp_roll(f);
  if (get(f, Key::phase) >= as_number(Phase::druvix) && on_a_floor(f)) gas_boss_druvix_roll(f);
  if (!behaviour_is(f, Behaviour::wait) && !behaviour_is(f, Behaviour::knocked_down)) {
    add(f, Key::totalgone, -frame_units());
    gas_boss_visibility(f);
  }
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    if (value(n, N::hitby) != 0) value(n, N::hitby) = 0;
  });
  // A fade-out allows one reposition: it is over once he fades in again or is visible.
  if (has(f, Key::placed) && (get(f, Key::opacity2) > 0 || get(f, Key::invisible) == 0)) remove(f, Key::placed);
  if (on_a_floor(f)) gas_boss_reposition(f);
  if (get(f, Key::leap_rate) == 0) gas_boss_knock_down_test(f);
  if (behaviour_is(f, Behaviour::knocked_down)) gas_boss_knocked_down(f);
  run_hand_bombs(f);
  if (emp_exists(f)) gas_boss_emp_landing(f);
}

}  // namespace

void update_gas_boss_phase(GameFrame& f) {
  const FrameObject& n = boss(f);
  for (int phase = 1; phase <= 3; ++phase) {
    if (get(f, Key::phase) < phase && value(n, N::health) <= kPhaseShares[phase - 1] * value(n, N::maxhealth)) {
      set(f, Key::phase, phase);
    }
  }
}

void run_gas_boss_behaviour(GameFrame& f) {
  if (!has(f, Key::behave2)) {
    for (Key k : {Key::behave2, Key::behave3, Key::nearby}) insert(f, k, 0);
    set_behaviour(f, Behaviour::ground);
    create_bystander_hit_boxes(f);
  }
  if (get(f, Key::transforming) == 0) dispatch_gas_boss_states(f);
  update_gas_boss_phase(f);
}

}  // namespace gas_boss

// The gas boss's defeat, about ten and a half seconds: a white flash and his "Defeat" pose, blue
// puffs streaming off him, his last line over his head, his body sinking out of sight, a shake with
// 30 quads for the protagonist, a fade to black, and at last the fight removed with "endit" left
// for the room (in the boss rush, the way back to the hub instead).

namespace gas_boss {

namespace {

namespace E = alt::Effects;

// The defeat clock "me-death2" in ticks: the line at 100 (jumping to 200), the sinking from 320
// to 470, the shake and quads at 500 (jumping to 650), the black cover at 760 (to 800), the end at
// 920. The puffs stream until 600.
constexpr double kLineFrom = 100, kLineTo = 200, kSinkFrom = 320, kSinkTo = 470, kDropFrom = 500, kDropTo = 650;
constexpr double kPuffsUntil = 600, kCoverFrom = 760, kCoverTo = 800, kEnd = 920;
constexpr double kSlowMotion = 80, kSinkRate = 8, kDropShake = 7;
constexpr double kPuffPeriod = 0.1, kPuffSpread = 25, kDefeatPuffAbove = 40;
constexpr int kPuffRange = 51;
constexpr double kLineLeft = 64, kLineAbove = 160;
constexpr double kParked = -64;

bool of_kind(const FrameObject& e, double kind) { return value(e, E::type) == kind; }

void destroy_effects(GameFrame& f, double kind) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!of_kind(e, kind)) return;
    if (kind == effect_kind::creature_apparition) e.set_position(0, 0);
    e.destroy();
  });
}

void full_screen_cover(GameFrame& f, const char* list) {
  FrameObject* view = first_of(f, type_id::ViewAnchor);
  if (view == nullptr) return;
  spawn_effect_call(f, "HUD", view->exact_x, view->exact_y, list, {type_id::NPC});
}

void blue_puff(GameFrame& f, const Sprite& b) {
  if (!f.state<Area09State>().defeat_puff.due(f.total_time, kPuffPeriod) || get(f, Key::death2) >= kPuffsUntil) return;
  const int h = trunc_i32(b.get_height());
  const double y = b.exact_y - kDefeatPuffAbove - (h > 0 ? random_int(h) : 0);
  const double x = b.exact_x - kPuffSpread + random_int(kPuffRange);
  spawn_effect_call(f, "Collisions", x, y, property_text({"Animation,Blue Puff"}), {type_id::NPC});
}

void end_fight(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!is_bystander_box(n)) return;
    const double identity = value(n, N::variable);
    for_each_instance(f, type_id::N_Usselt, [&](FrameObject& u) {
      if (u.get_identity_value() == identity) u.destroy();
    });
    n.destroy();
  });
  f.scene_variables()->clear();
  each_body(f, [](Sprite& b) { b.destroy(); });
  if (end_fight_for_boss_rush(f, level_flag::second_fortress_boss)) return;
  f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "endit", 0);
  set_gas_boss_on(f, false);
}

}  // namespace

void begin_gas_boss_defeat(GameFrame& f) {
  reset_moves_all_selected(f);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0, {type_id::NPC});
  full_screen_cover(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,150,#SubOpacity,400");
  global_number(f, global_value::slow_motion_timer) = kSlowMotion;
  each_body(f, [](Sprite& b) {
    b.set_animation("Defeat");
    b.restart_animation();
    b.set_layer(level_layer::text);
  });
  for (double kind : {static_cast<double>(gas_boss_effect::hand_bomb), static_cast<double>(gas_boss_effect::emp),
                      static_cast<double>(effect_kind::vortex), static_cast<double>(effect_kind::creature_apparition),
                      static_cast<double>(effect_kind::inert_24)}) {
    destroy_effects(f, kind);
  }
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::electric_trap) return;
    g.destroy();
    g.set_position(kParked, kParked);
  });
}

void run_gas_boss_defeat(GameFrame& f) {
  for (double kind : {static_cast<double>(effect_kind::creature_apparition),
                      static_cast<double>(gas_boss_effect::hand_bomb), static_cast<double>(gas_boss_effect::emp)}) {
    destroy_effects(f, kind);
  }
  FrameObject* first = first_of(f, type_id::N_Trastel);
  if (first != nullptr) blue_puff(f, sprite_of(*first));
  const auto d = [&f] { return get(f, Key::death2); };
  if (d() >= kLineFrom && d() < kLineTo) {
    set(f, Key::death2, kLineTo);
    if (first != nullptr) {
      Sprite& line = new_sprite(f, type_id::MenuElement, first->exact_x - kLineLeft, first->exact_y - kLineAbove,
                                level_layer::text);
      value(line, alt::MenuElement::text_id) = gas_boss_line::defeat;
    }
  }
  if (d() >= kSinkFrom && d() < kSinkTo) {
    const double sink = (d() - kSinkFrom) * dt() * kSinkRate;
    each_body(f, [&](Sprite& b) { b.set_position(b.exact_x, b.exact_y + sink); });
  }
  if (d() >= kDropFrom && d() < kPuffsUntil) {
    shake_view(f, kDropShake);
    play_sound_call(f, sound_id::boom, 1.25, first != nullptr ? first->exact_x : 0, 0, {type_id::NPC});
    set(f, Key::death2, kDropTo);
    const Sprite& m = sprite_of(protagonist(f));
    drop_quads_call(f, m.exact_x, m.exact_y - m.get_height() / 2, quad_reward::story_end, {type_id::NPC});
    each_body(f, [](Sprite& b) { b.set_visible(false); });
  }
  if (d() >= kCoverFrom && d() < kCoverTo) {
    set(f, Key::death2, kCoverTo);
    full_screen_cover(
        f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,0,Opacity,0,#Opacity,0,#SubOpacity,-100,#Cutscene,1");
  }
  if (d() >= kEnd) end_fight(f);
}

}  // namespace gas_boss
