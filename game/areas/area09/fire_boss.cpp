// The fire boss fight's root: the set-up, the behaviour, the moves, the bar, the death and the
// camera hold, in that order on every pass; and the keys the fight's files share.

#include <array>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/effects/projectile_kit.h"
#include "game/objects/kinds.h"

namespace fire_boss {

namespace {
constexpr float kHitBoxSide = 8;
constexpr double kBurnDamage = 7;
}  // namespace

const fight_keys::FightKey& key_entry(Key k) {
  static const std::array<fight_keys::FightKey, static_cast<size_t>(Key::key_count)> table = {{
      {"me-start", HashtableSlot::allocate()},     {"me-trail", HashtableSlot::allocate()},
      {"me-center", HashtableSlot::allocate()},    {"me-move1", HashtableSlot::allocate()},
      {"me-move2", HashtableSlot::allocate()},     {"me-move3", HashtableSlot::allocate()},
      {"me-move4", HashtableSlot::allocate()},     {"me-move5", HashtableSlot::allocate()},
      {"me-move6", HashtableSlot::allocate()},     {"me-ignited", HashtableSlot::allocate()},
      {"me-ignited2", HashtableSlot::allocate()},  {"me-ignitetime", HashtableSlot::allocate()},
      {"me-wasx", HashtableSlot::allocate()},      {"me-wasy", HashtableSlot::allocate()},
      {"me-gox", HashtableSlot::allocate()},       {"me-goy", HashtableSlot::allocate()},
      {"me-peakx", HashtableSlot::allocate()},     {"me-peaky", HashtableSlot::allocate()},
      {"me-lerp", HashtableSlot::allocate()},      {"el-move", HashtableSlot::allocate()},
      {"el-move2", HashtableSlot::allocate()},     {"me-landing", HashtableSlot::allocate()},
      {"me-behave1", HashtableSlot::allocate()},   {"me-behave2", HashtableSlot::allocate()},
      {"me-behave3", HashtableSlot::allocate()},   {"me-scroll", HashtableSlot::allocate()},
      {"me-wait", HashtableSlot::allocate()},      {"me-betweenattack", HashtableSlot::allocate()},
      {"me-makeignite", HashtableSlot::allocate()}, {"me-fellover", HashtableSlot::allocate()},
      {"me-grabber", HashtableSlot::allocate()},   {"me-movefloor", HashtableSlot::allocate()},
      {"me-followfloor", HashtableSlot::allocate()}, {"me-death", HashtableSlot::allocate()},
      {"me-death2", HashtableSlot::allocate()},    {"me-death3", HashtableSlot::allocate()},
      {"bezierx", HashtableSlot::allocate()},      {"beziery", HashtableSlot::allocate()},
  }};
  return table[static_cast<size_t>(k)];
}

bool is_boss(const FrameObject& n) {
  return !n.is_destroyed() && value(n, alt::NPC::type) == npc_kind::section_boss;
}
bool is_side_marker(const FrameObject& g) {
  return !g.is_destroyed() && value(g, alt::Gadget::kind) == gadget_kind::carrier_box;
}
bool is_body(const FrameObject& b) { return !b.is_destroyed() && value(b, alt::N_Bluvanek::role) == 0; }

bool boss_present(GameFrame& f) {
  bool box = false, body = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { box = box || is_boss(n); });
  for_each_instance(f, type_id::N_Bluvanek, [&](FrameObject& b) { body = body || is_body(b); });
  return box && body;
}

void reset_boss_moves(GameFrame& f) {
  f.params.count = 0;
  SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
  SelectionGuard bodies(f, type_id::N_Bluvanek, SelectionStart::select_all);
  if (!f.state<Area09State>().fire_boss) return;
  for (Key k : {Key::move1, Key::move2, Key::move3, Key::move4, Key::move5, Key::move6, Key::lerp, Key::trail}) {
    set(f, k, 0);
  }
}

void boss_sound(GameFrame& f, int sound, double frequency, double volume) {
  play_sound_call(f, sound_id::from_number(sound), frequency, boss_box(f).exact_x, volume, kBossLists);
}
void boss_random(GameFrame& f, const char* layer, double x, double y, std::string_view list) {
  spawn_random_call(f, layer, x, y, list, kBossLists);
}
void boss_effect(GameFrame& f, const char* layer, double x, double y, std::string_view list) {
  spawn_effect_call(f, layer, x, y, list, kBossLists);
}

void hit_protagonist(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  const double y = mother->exact_y - sprite_of(*mother).get_height() / 2;
  projectile::new_hit_box(f, std::trunc(mother->exact_x), std::trunc(y), level_layer::sprites, kHitBoxSide, kBurnDamage,
              hit_target::protagonist);
}

}  // namespace fire_boss

namespace {

using namespace fire_boss;

bool bar_piece(const FrameObject& p) {
  const double kind = value(p, alt::HudPiece::kind);
  return !p.is_destroyed() && kind >= hud_piece_kind::boss_bar_trail && kind <= 10;
}

// While "me-scroll" is 0 and no cutscene holds the protagonist, the camera glides to the arena's
// centre at y 376.
void hold_camera(GameFrame& f) {
  if (!has(f, Key::scroll)) return;
  set(f, Key::scroll, std::trunc(get(f, Key::scroll)));
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother != nullptr && value(*mother, alt::Mother::cutscene) == 1) return;
  if (get(f, Key::scroll) != 0) return;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) value(*anchor, alt::ViewAnchor::camera_mode) = 1;
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::slidex) = get(f, Key::center);
    value(*scroll, alt::Scroll::slidey) = 376;
  }
}

}  // namespace

void run_section9_fire_boss_group(GameFrame& f) {
  if (!has(f, Key::start)) start_fire_boss_fight(f);
  if (!has(f, Key::death) && boss_present(f) && has(f, Key::behave1)) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss,
              [&](InstanceList&) { select_fire_boss_behaviour(f); });
  }
  if (!has(f, Key::death) && boss_present(f)) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss, [&](InstanceList&) {
      SelectionGuard bodies(f, type_id::N_Bluvanek, SelectionStart::select_all);
      keep_selected(f.instances(type_id::N_Bluvanek), is_body);
      run_fire_boss_moves(f);
    });
  }
  if (get(f, Key::followfloor) > 0) follow_side_marker(f);
  run_fire_boss_effects(f);
  if (get(f, Key::el_move) > 0) {
    with_kept(f, type_id::Gadget, SelectionStart::select_all, is_side_marker, [&](InstanceList&) { move_side_markers(f); });
  }
  if (boss_present(f)) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss, [&](InstanceList&) {
      SelectionGuard bodies(f, type_id::N_Bluvanek, SelectionStart::select_all);
      keep_selected(f.instances(type_id::N_Bluvanek), is_body);
      fire_boss_hits_and_death(f);
    });
  }
  with_kept(f, type_id::N_Bluvanek, SelectionStart::select_all, is_body,
            [&](InstanceList&) { fire_boss_landing_animation(f); });
  run_fire_boss_afterimages(f);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, bar_piece,
            [&](InstanceList&) { copy_boss_health_to_bar(f); });
  if (has(f, Key::death)) with_kept(f, type_id::N_Bluvanek, SelectionStart::select_all, is_body, [&](InstanceList&) { fire_boss_death(f); });
  hold_camera(f);
}
