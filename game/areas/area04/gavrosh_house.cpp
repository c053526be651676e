// Gavrosh's house and the cave below it: the arrival at the house (room 2), the house with its
// first visit, its explosion and the return to it (room 16), and the first scene in the cave, which
// ends a character switch (room 18). The scenes are scene files; they answer through the scene
// keys "explodehouse", "balls", "lo" and "banana".

#include "game/areas/area04/cave_rooms.h"

#include "game/areas/area04/pull_arena.h"
#include "game/areas/home/home_rooms.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr double kObjective = 1745;
constexpr double kWalkInFromX = 1664, kWalkInTo = 1344;
constexpr double kFromAboveY = 186;
constexpr double kBubbleX = 600, kBubbleY = 400;
constexpr int kHousePropFrame = 76;
constexpr double kHouseSmokeEvery = 0.25;

struct GavroshHouseState {
  EverySecondsMemo house_smoke{0};
};

void hold_protagonist(GameFrame& f) {
  f.params.count = 0;
  lock_player(f);
}
bool world_runs(GameFrame& f) { return level_flag_on(f, level_flag::world); }

void count_esquaval_bonifrey(Hashtable& story) {
  if (story.has("esquaval_bonifrey")) story.add_double("esquaval_bonifrey", 1);
  story.set_double_if_absent("esquaval_bonifrey", 1);
}

// The first visit: from above a speech bubble; from below the two actors of the house go.
void room16_first_entry(GameFrame& f, Hashtable& story) {
  if (protagonist(f).exact_y <= kFromAboveY) {
    Sprite& b = new_sprite(f, type_id::MenuElement, kBubbleX, kBubbleY, level_layer::text);
    value(b, alt::MenuElement::text_id) = cave_text::house_from_above;
    count_esquaval_bonifrey(story);
    return;
  }
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    const double id = value(d, alt::Demo::id);
    if (id == 1 || id == 2) value(d, alt::Demo::destroy) = 1;
  });
}

// The explosion scene: smoke rises behind the house's prop (RoomProp "1" at frame 76) every 0.25 s.
void room16_house_explosion(GameFrame& f, Hashtable& story) {
  if (home::room_starts(f)) {
    pause_channel(sound_channel::enemy_hit);
    pause_channel(sound_channel::pull_rise_growl);
    load_cutscene_scripts_call(f, "gavrosh_house_2");
    start_cutscene_call(f, 1);
    story.set_string(story_flag::party, "");
    hold_protagonist(f);
  }
  if (!f.state<GavroshHouseState>().house_smoke.due(f.total_time, kHouseSmokeEvery)) return;
  FrameObject* house = nullptr;
  for_each_instance(f, type_id::RoomProp, [&house](FrameObject& p) {
    const Sprite& s = sprite_of(p);
    if (house == nullptr && s.animation_is("1") && s.get_frame() == kHousePropFrame) house = &p;
  });
  if (house == nullptr) return;
  const int b = random_int(80);
  const int a = random_int(206);
  const int c = random_int(300);
  Sprite* smoke = make_effect(f, house->exact_x + 130 + a, house->exact_y + house->get_height() + 120 - b, level_layer::back);
  smoke->set_animation("Smoke 2");
  value(*smoke, alt::Effects::movespeed) = 100 + c;
  value(*smoke, alt::Effects::movedir) = -90;
  smoke->move_behind(*house);
}

// The end of the explosion: the scene state goes, the party changes and the return scene starts.
void room16_explosion_end(GameFrame& f, Hashtable& story) {
  Hashtable* scene = f.scene_variables();
  scene->clear();
  scene->set_double_if_absent("lo", 0);
  restore_full_health(f);
  f.state<Area04State>().pull_encounter = false;
  pause_all_channels();
  end_character_switch_call(f, 0);
  story.set_string(story_flag::party, "4");
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::offy) = 0;
  story.set_double_if_absent("yeskagavrosh", 1);
  story.set_double_if_absent("-yeskagavrosh", 1);
  load_cutscene_scripts_call(f, "gavroshhouse_return");
  start_cutscene_call(f, 1);
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.destroy(); });
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  destroy_effects_of_kind(f, effect_kind::pull_creature_part);
}

}  // namespace

void forest_room2_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (!story->has("gavrosh")) {
    save_game_call(f, -1);  // the checkpoint holds the keys as they were
    story->set_double(story_flag::objective, kObjective);
    story->set_double_if_absent("gavrosh", 0);
    story->set_double_if_absent("gavrosh_first", 1);
    story->set_double("night", 0);
    story->remove("backhome");
  }
  if (story->has("-gavrosh_brindox")) return;
  if (home::room_starts(f)) load_cutscene_scripts_call(f, "gavrosh_start");
  FrameObject& m = protagonist(f);
  if (m.exact_x < kWalkInFromX && world_runs(f)) {
    story->set_double_if_absent("-gavrosh_brindox", 1);
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    value(m, alt::Mother::move3) = kWalkInTo;
    start_cutscene_call(f, 1);
  }
}

void forest_room16_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  if (!story->has("-wuggelforest2")) {
    story->set_double_if_absent("-wuggelforest2", 1);
    story->set_double_if_absent("soldier+448+1120+wood+14+", 0);
    story->set_double_if_absent("soldier+1472+1280+wood+14+", 0);
    room16_first_entry(f, *story);
  }
  if (scene->has("explodehouse")) room16_house_explosion(f, *story);
  // The return scene starts here: it waits, with the clearing, until the world runs.
  if (scene->has("balls") && world_runs(f)) room16_explosion_end(f, *story);
  if (scene->has("lo")) {
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
      tavik->color.a = kOpaque;
      tavik->set_visible(true);
    }
  }
}

void forest_room18_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  if (!story->has("yeska_cave") && world_runs(f)) {
    story->set_double_if_absent("yeska_cave", 0);
    pause_all_channels();
    load_cutscene_scripts_call(f, "gavrosh_house_cave");
    start_cutscene_call(f, 1);
    hold_protagonist(f);
    restore_full_health(f);
  }
  if (scene->has("banana")) {
    end_character_switch_call(f, 1);
    value(protagonist(f), alt::Mother::character2) = 0;
    scene->remove("banana");
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.destroy(); });
  }
}
