// The cave under Gavrosh's house, rooms 18 to 23: the rumble of rooms 18, 19 and 22, the cave
// story's scenes of rooms 20 and 22, and the soldier fight of room 23 ("cavestory" counts the
// story on: 0 and "-cavestory" in room 20, 2 in room 22, 3 in room 23, 4 in the arena, room 24).
//
// A room that starts its scene and writes its once-per-save step in the same pass does both only
// while the world runs: a scene asked for during a hit stop does not start, and the step would
// keep it from ever starting again.

#include "game/areas/area04/cave_rooms.h"

#include "game/areas/area04/pull_arena.h"
#include "game/areas/home/home_rooms.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

void restore_full_health(GameFrame& f) {
  constexpr double kFullHealth = 100;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) value(*anchor, alt::ViewAnchor::health) = kFullHealth;
}

bool cave_first_entry(GameFrame& f, bool& due, bool wanted) {
  if (home::room_starts(f)) due = wanted;
  if (!due || !level_flag_on(f, level_flag::world)) return false;
  due = false;
  return true;
}

namespace {

// The cave rooms' keys in the scene variables: the rumble's clock, the soldiers' fight's clock, and
// the mark that the cave's story has started on this visit.
enum class Key : int { rumble, fightor, cavestory_started, count };
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::rumble, "rumble"},
    {Key::fightor, "fightor"},
    {Key::cavestory_started, "-cavestory"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

constexpr double kFloorLine = 528;
const char* const kCaveWeaknesses = "0,0,0,1,3,1";
const char* const kRoadblock = "9999,roadblock";

// The cave rooms' timers and pending first entries.
struct CaveRoomsState {
  EverySecondsMemo fight_shake{0};
  bool room22_due = false;
  bool room23_due = false;
};

double cave_story(GameFrame& f) { return story_has(f, "cavestory") ? f.story_flags()->get_number("cavestory") : 0; }
bool menu_open(GameFrame& f) { return global_number(f, global_value::pause_menu_code) != pause_page::none; }

// The cave's soldiers take hits from the wrench and the companion's shots only.
void cave_soldier_weaknesses(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    const double kind = value(n, alt::NPC::type);
    if (kind == npc_kind::soldier || kind == npc_kind::shield_soldier) text(n, alt::NPC::weakmulti) = kCaveWeaknesses;
  });
}

// While the rumble is in its shaking stretch the floor props jump up to 5 px.
void cave_rumble_jitter(GameFrame& f) {
  const double rumble = get(f, Key::rumble);
  if (rumble < 240 || rumble >= 350) return;
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (pull::is_floor_tile(p)) p.set_y(p.exact_y - random_int(6));
  });
}

// An enemy soldier where an actor stood: `roller` -1 for an actor shot, -2 for one left at the end.
void soldier_at(GameFrame& f, const FrameObject& actor, double roller) {
  Sprite& n = new_sprite(f, type_id::NPC, actor.exact_x, actor.exact_y, level_layer::collisions);
  value(n, alt::NPC::type) = npc_kind::soldier;
  value(n, alt::NPC::roller) = roller;
}

void release_protagonist(GameFrame& f) {
  remove(f, Key::fightor);
  f.params.count = 0;
  zero_player_state(f);
  unlock_player(f);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) text(*tavik, alt::Tavik::interact) = kRoadblock;
}

void cave_soldier_fight_start(GameFrame& f) {
  if (get(f, Key::fightor) < 10) {
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
      value(y, alt::N_Yeska::aim_angle) = 180;
      value(y, alt::N_Yeska::keep_aim) = 180;
    });
    set(f, Key::fightor, 10);
  }
}

// The n-th soldier playing "Flip" turns while it drives the actor at list position n (mod the
// actors) + 1.
void turn_soldiers(GameFrame& f) {
  InstanceList& actors = f.instances(type_id::Demo);
  if (actors.empty()) return;
  int n = 0;
  for_each_instance(f, type_id::N_Soldier, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    if (!s.animation_is("Flip")) return;
    const FrameObject& actor = *actors.instance(n++ % actors.size());
    if (s.get_identity_value() != value(actor, alt::Demo::uid)) return;
    s.set_angle(static_cast<float>(s.get_angle() - 3 * dt()));
    s.force_frame(1);
    s.stop_animation();
  });
}

// A shot that touches actors makes one enemy at the first of them and marks them all gone; each
// shot acts once.
void cave_soldier_hit(GameFrame& f, FrameObject& shot) {
  if (value(shot, alt::Effects::variable6) != 0) return;
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& a) {
    if (!a.overlaps(shot)) return;
    if (first == nullptr) first = &a;
    value(a, alt::Demo::destroy) = 1;
  });
  if (first == nullptr) return;
  value(shot, alt::Effects::variable6) = 1;
  soldier_at(f, *first, -1);
}

void cave_soldier_shot_check(GameFrame& f) {
  auto is_shot = [](const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::rocket_bomb; };
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_shot(e) || value(e, alt::Effects::subopacity) != 0) return;
    value(e, alt::Effects::subopacity) = 1;
    value(e, alt::Effects::movespeed) = static_cast<double>(static_cast<float>(value(e, alt::Effects::movespeed)) * 0.5f);
  });
  // The test runs once per actor; a shot that hit is marked, so one round gives the same result.
  if (f.instances(type_id::Demo).empty()) return;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_shot(e)) cave_soldier_hit(f, e);
  });
}

void cave_soldier_fight(GameFrame& f) {
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { sprite_of(y).set_animation_speed(8); });
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::direction) = -1;
  if (f.state<CaveRoomsState>().fight_shake.due(f.total_time, 0.3)) shake_view(f, 4);
  if (value(m, alt::Mother::cutscene) != 1 && value(m, alt::Mother::move1) != special_state::shotgun_aim) {
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { sprite_of(y).set_animation("Aim"); });
    value(m, alt::Mother::move1) = special_state::shotgun_aim;
    cave_soldier_fight_start(f);
  }
  turn_soldiers(f);
  if (!menu_open(f) && get(f, Key::fightor) >= 10) add(f, Key::fightor, frame_units());
  cave_soldier_shot_check(f);
  if (get(f, Key::fightor) >= 600) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& a) {
      value(a, alt::Demo::destroy) = 1;
      soldier_at(f, a, -2);
      release_protagonist(f);
    });
  }
  if (f.instances(type_id::Demo).empty()) release_protagonist(f);
}

void speech_bubble(GameFrame& f, double x, double y, double text_id) {
  Sprite& b = new_sprite(f, type_id::MenuElement, x, y, level_layer::text);
  value(b, alt::MenuElement::text_id) = text_id;
}

}  // namespace

void cave_rumble_events(GameFrame& f) {
  if (home::room_starts(f) && !story_has(f, "yeskagavrosh")) insert(f, Key::rumble, 0);
  if (menu_open(f) || value(protagonist(f), alt::Mother::cutscene) == 1 || !has(f, Key::rumble)) return;
  add(f, Key::rumble, frame_units());
  if (get(f, Key::rumble) >= 230 && get(f, Key::rumble) < 240) {
    add(f, Key::rumble, 10);
    shake_view(f, 10);
    play_sound_call(f, sound_id::boom, (250 + random_int(100)) / 1000.0, 0, -7);
  }
  const double view_height = global_number(f, global_value::view_height);
  bool props = false;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (!pull::is_floor_tile(p)) return;
    props = true;
    // Back to the floor line of its screen row (a view without height leaves it be).
    if (view_height > 0) p.set_y(trunc_i32(p.exact_y / view_height) * view_height + kFloorLine);
  });
  if (props) cave_rumble_jitter(f);
  if (get(f, Key::rumble) >= 500) add(f, Key::rumble, -500);
}

void forest_room20_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (home::room_starts(f) && !story->has("-cavestory")) load_cutscene_scripts_call2(f, "yeska_cave1", "yeska_cave2");
  FrameObject& m = protagonist(f);
  const bool world = level_flag_on(f, level_flag::world);
  // Walking left: the first scene from x 1996, the second from 1856 (both on one pass when the
  // protagonist comes in from the right beyond both).
  struct Scene {
    double from_x;
    const char* once;
    double once_value, number, walk_to;
  };
  constexpr Scene kScenes[] = {{1996, "cavestory", 0, 1, 1964}, {1856, "-cavestory", 1, 2, 1786}};
  for (const Scene& s : kScenes) {
    if (m.exact_x > s.from_x || story->has(s.once) || !world) continue;
    f.params.count = 0;
    call_group(f, release_menu_elements, {});
    story->set_double_if_absent(s.once, s.once_value);
    start_cutscene_call(f, s.number);
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    value(m, alt::Mother::move3) = s.walk_to;
  }
  const bool shot_fired = count_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) {
                            return value(e, alt::Effects::type) == effect_kind::rocket_bomb;
                          }) > 0;
  if (!story->has("-cavestory") && !has(f, Key::cavestory_started) && shot_fired) {
    insert(f, Key::cavestory_started, 0);
    speech_bubble(f, 1, 0, cave_text::first_shot);
  }
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  SelectionGuard guard(f, type_id::Demo, SelectionStart::select_all);
  if (anchor == nullptr || keep_selected(f.instances(type_id::Demo), [](FrameObject& d) { return pull::is_body(d); }) == 0) return;
  int i = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& b) {
    if (value(b, alt::MenuElement::text_id) != cave_text::first_shot) return;
    FrameObject* actor = partner(f, type_id::Demo, i++);
    value(b, alt::MenuElement::offset_x) = actor->exact_x - anchor->exact_x + 80;
    value(b, alt::MenuElement::offset_y) = actor->exact_y - anchor->exact_y - 64;
  });
}

void forest_room22_events(GameFrame& f) {
  cave_soldier_weaknesses(f);
  const double story = cave_story(f);
  const bool wanted = story_has(f, "cavestory") && story < 2;
  if (!cave_first_entry(f, f.state<CaveRoomsState>().room22_due, wanted)) return;
  load_cutscene_scripts_call(f, "yeska_cave3");
  start_cutscene_call(f, 1);
  f.story_flags()->set_double("cavestory", 2);
  insert(f, Key::rumble, 0);
}

void forest_room23_events(GameFrame& f) {
  cave_soldier_weaknesses(f);
  const double story = cave_story(f);
  if (cave_first_entry(f, f.state<CaveRoomsState>().room23_due, story > 0 && story < 3)) {
    load_cutscene_scripts_call(f, "yeska_cave4");
    start_cutscene_call(f, 1);
    f.story_flags()->set_double("cavestory", 3);
    remove(f, Key::rumble);
    if (global_number(f, global_value::challenge_level) == 0) restore_full_health(f);
  }
  if (has(f, Key::fightor)) cave_soldier_fight(f);
}
