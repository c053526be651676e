// Room "17+", where the fire fighter is met: a parallax layer, the arrival scene "eastcon_bluvanek"
// once per save with its checkpoint, the fight's byte kept on until that scene has started (and in
// debug mode on C), and the scene's three cues: "bluv_appear" drops him in with the dive,
// "bluv_appear2" makes the scene's two actors, "bluv_end" hands him the fight, closes the arena's
// gates and shows his bar. In the boss rush the scene is shortened.

#include <SDL_keycode.h>

#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/fire_boss.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"

namespace {

namespace G = alt::Gadget;

constexpr int kParallaxFrame = 11;
constexpr float kParallaxRate = 1.23f, kParallaxLeft = 630;
constexpr double kArrivalX = 672, kWalkToX = 832, kRushViewX = 1280;
constexpr double kSkipFrom = 160, kSkipTo = 230;
constexpr double kGateDown = 384, kGateSpeed = 1600;
constexpr double kCompanionActor = 2;

bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }

void move_parallax(GameFrame& f) {
  const float left = static_cast<float>(first_of(f, type_id::ViewEdgeLeft)->exact_x);
  const float x = left / kParallaxRate + kParallaxLeft;
  for_each_instance(f, type_id::ScenerySprite, [&](FrameObject& s) {
    if (sprite_of(s).get_frame() == kParallaxFrame) s.set_x(static_cast<double>(x));
  });
}

void shorten_for_the_rush(GameFrame& f, FrameObject& mother) {
  if (!boss_rush(f) || value(mother, alt::Mother::cutscene) != 1) return;
  const double clock = get(f, CutsceneKey::cutscene);
  if (clock <= kSkipFrom || clock >= kSkipTo) return;
  set(f, CutsceneKey::cutscene, kSkipTo);
  set(f, CutsceneKey::cutscene_skip, kSkipTo);
  value(mother, alt::Mother::direction) = 1;
}

void fire_boss_room_arrival(GameFrame& f, FrameObject& mother) {
  if (area09_rooms::entering(f)) {
    load_cutscene_scripts_call(f, "eastcon_bluvanek");
    if (!boss_rush(f)) {
      f.scene_variables()->clear();
    } else {
      mother.set_x(kWalkToX);
      value(mother, alt::Mother::direction) = 1;
      value(mother, alt::Mother::x) = mother.exact_x;
      if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
        scroll->set_x(kRushViewX);
        for (alt::ValueSlot slot : {alt::Scroll::x, alt::Scroll::gox, alt::Scroll::forcex}) value(*scroll, slot) = scroll->exact_x;
      }
    }
  }
  // The scene is recorded as played only once it can start (not in a hit stop or the pause).
  if (mother.exact_x < kArrivalX || !cutscene_can_start(f)) return;
  scenes::checkpoint(f);
  start_cutscene_call_flag(f, 1, 0);
  f.story_flags()->set_int_if_absent_cached(HT_SLOT(), "-bluvanek", 1);
  value(mother, alt::Mother::move1) = special_state::walk_to_place;
  value(mother, alt::Mother::move3) = kWalkToX;
  if (global_number(f, global_value::challenge_level) != 1) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  }
}

bool take_cue(Hashtable& scene, HashtableSlot slot, LiteralKey key) {
  if (!scene.has_cached(slot, key)) return false;
  scene.remove(key.view());
  return true;
}

void drop_the_boss_in(GameFrame& f) {
  using namespace fire_boss;
  FrameObject* body = first_of(f, type_id::N_Bluvanek);
  play_sound_call(f, sound_id::pillar_start, 1, body != nullptr ? body->exact_x : 0, 0);
  // The dive from its hover, as his entrance: straight down onto the marker on his side.
  for (auto [k, v] : {std::pair{Key::trail, 1.0}, {Key::to_x, 1.0}, {Key::from_y, 576.0}, {Key::move1, 5.0},
                      {Key::move2, 2.0}, {Key::move3, 80.0}, {Key::move4, 2.0}}) {
    set(f, k, v);
  }
}

void make_the_actors(GameFrame& f) {
  FrameObject* body = first_of(f, type_id::N_Bluvanek);
  FrameObject* companion = first_of(f, type_id::N_Yeska);
  if (body != nullptr) {
    Sprite& boss = new_sprite(f, type_id::Demo, body->exact_x, body->exact_y, level_layer::collisions);
    value(boss, alt::Demo::id) = fire_boss::kBossActor;
    value(boss, alt::Demo::uid) = body->get_identity_value();
  }
  if (companion != nullptr) {
    Sprite& actor = new_sprite(f, type_id::Demo, companion->exact_x, companion->exact_y, level_layer::collisions);
    value(actor, alt::Demo::id) = kCompanionActor;
  }
}

bool is_gate(const FrameObject& g) { return value(g, G::kind) == gadget_kind::roadblock; }

void set_gate_y(FrameObject& g, double y) {
  g.set_y(y);
  value(g, G::value5) = g.exact_y;
  value(g, G::value9) = g.exact_y;
}

void close_the_arena(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::uid) = 0; });
  using namespace fire_boss;
  insert(f, Key::scroll, 0);
  insert(f, Key::behave1, as_number(Behaviour::opening));
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_gate(g) && g.exact_y < kGateDown) set_gate_y(g, g.exact_y + dt() * kGateSpeed);
  });
  const int down = count_where(f, type_id::Gadget, SelectionStart::select_all,
                               [](const FrameObject& g) { return is_gate(g) && g.exact_y >= kGateDown; });
  // A room without gates would wait for them for ever: the fight's bar comes at once.
  const bool gateless = count_where(f, type_id::Gadget, SelectionStart::select_all, is_gate) == 0;
  if (gateless) log_write_string("Fire boss room: no arena gate to close\n");
  if (down == 0 && !gateless) return;
  scene.remove("bluv_end");
  show_boss_health_bar_call(f, 0, 0, {type_id::Gadget});
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_gate(g) && g.exact_y >= kGateDown) set_gate_y(g, kGateDown);
  });
  play_sound_call(f, sound_id::crash, 1.2, 0, 0, {type_id::Gadget});
}

void fire_boss_scene_keys(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  if (take_cue(scene, HT_SLOT(), "bluv_appear")) drop_the_boss_in(f);
  if (take_cue(scene, HT_SLOT(), "bluv_appear2")) make_the_actors(f);
  if (scene.has_cached(HT_SLOT(), "bluv_end")) close_the_arena(f);
}

}  // namespace

void area9_fire_boss_room_events(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  FrameObject& mother = *first_of(f, type_id::Mother);
  move_parallax(f);
  shorten_for_the_rush(f, mother);
  if (!story_has(f, HT_SLOT(), "-bluvanek")) {
    a.fire_boss = true;
    fire_boss_room_arrival(f, mother);
  }
  fire_boss_scene_keys(f);
  if (global_number(f, global_value::debug_mode) == 1 && is_key_pressed(SDLK_c)) a.fire_boss = true;
}
