// Room "27+", the lunch room: its parallax layer, the ally's whispered remark and the lunch scene
// (which draws the ally's "lunchroom_pimbrel" once). Room "31+", the sword boss's room: its
// parallax layer, the arrival's checkpoint and scene beside the ally, "gorwin" that starts the
// fight, the boss rush's skip of the arrival and its hand-on, the end of the orange clouds, the
// way home, and the snow whose layer shows "snowshow" and whose wind drifts the protagonist.

#include <algorithm>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/areas/extra/extra.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace area09_rooms;
namespace M = alt::Mother;

constexpr int kWhisperLine = 3059;
constexpr double kWhisperX = 270, kWhisperY = 652, kLunchFromX = 400, kLunchFromY = 824, kLunchWalkTo = 570;
constexpr float kParallaxRate = 1.23f, kLunchParallax = 630, kSwordParallax = 900;
constexpr int kLunchParallaxFrame = 11, kSwordParallaxFrame = 19;
// The boss rush: the arrival's scene skipped between 1 and 445, the hand-on after 130.
constexpr double kArrivalSkippedAfter = 1, kRushBefore = 445, kRushHandOnAfter = 130, kArrivalSkipTo = 99999;
constexpr double kNoSnow = -100, kWindSpeed = 50;
// The checkpoint's cells of the map array.
constexpr double kMapCellA = 62, kMapCellB = 63, kMapFlag = 55;


void place_parallax(GameFrame& f, int frame, float offset, bool behind_strait) {
  const float edge = static_cast<float>(first_of(f, type_id::ViewEdgeLeft)->exact_x);
  const double x = static_cast<double>(edge / kParallaxRate + offset);
  InstanceList& strait = f.instances(type_id::StraitBackdropA);
  int k = 0;
  for_each_instance(f, type_id::ScenerySprite, [&](FrameObject& o) {
    if (sprite_of(o).get_frame() != frame) return;
    o.set_position(x, o.exact_y);
    if (behind_strait && strait.size() > 0) o.move_behind(*strait.instance(k % strait.size()));
    ++k;
  });
}

void lunch_room_arrival(GameFrame& f) {
  if (entering(f)) load_cutscene_scripts_call(f, "eastcon_lunchroom");
  FrameObject& m = protagonist(f);
  if (m.exact_x < kLunchFromX || m.exact_y < kLunchFromY) return;
  start_cutscene_call_flag(f, 1, 0);
  story_table(f).set_int_if_absent_cached(HT_SLOT(), "lunchroom_pimbrel", random_int(2));
  story_table(f).set_int_if_absent_cached(HT_SLOT(), "-pimbrelwhisper2", 1);
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = kLunchWalkTo;
}

void put_protagonist_at_ally(GameFrame& f) {
  if (f.instances(type_id::N_Harrik3).empty()) return;
  const FrameObject& ally = *first_of(f, type_id::N_Harrik3);
  FrameObject& m = protagonist(f);
  m.set_position(ally.exact_x, ally.exact_y);
  value(m, M::x) = m.exact_x;
  value(m, M::y) = m.exact_y;
}

void sword_boss_room_arrival(GameFrame& f) {
  if (!entering(f)) return;
  save_game_call(f, -1);
  set_array_cell_flag_call(f, kMapCellA, kMapFlag);
  set_array_cell_flag_call(f, kMapCellB, kMapFlag);
  load_cutscene_scripts_call2(f, "eastcon_gorwin", "eastcon_gorwin2");
  start_cutscene_call_flag(f, 1, 0);
  story_table(f).set_int_if_absent_cached(HT_SLOT(), "-gorwin", 1);
  story_table(f).remove("harrikcheck1");
  story_table(f).remove("harrikcheck2");
  for_each_instance(f, type_id::N_Harrik3, [](FrameObject& a) { sprite_of(a).set_animation("Sword Idle"); });
  put_protagonist_at_ally(f);
  if (!story_has(f, HT_SLOT(), story_flag::bossrush)) value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
}

void sword_boss_room_snow(GameFrame& f) {
  if (story_has(f, HT_SLOT(), story_flag::snow2)) story_table(f).remove(story_flag::snow2);
  const GameTable s = scene_table(f);
  s.set_double_if_absent_cached(HT_SLOT(), "snowshow", kNoSnow);
  const double snow = s.get_number_cached(HT_SLOT(), "snowshow");
  const float a = static_cast<float>(snow) / 100.0f * 255.0f;
  const auto alpha = static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, 255));
  for_each_instance(f, type_id::SnowLayerB, [&](FrameObject& o) { o.color.a = alpha; });
  FrameObject& m = protagonist(f);
  if (snow > 0 && value(m, M::cutscene) != 1 && value(m, M::move1) != special_state::carry_ally) {
    value(m, M::x) += story_table(f).get_number_cached(HT_SLOT(), story_flag::snowdir) * dt() * kWindSpeed;
  }
}

}  // namespace

void area9_lunch_room_events(GameFrame& f) {
  place_parallax(f, kLunchParallaxFrame, kLunchParallax, false);
  const GameTable flags = story_table(f);
  const bool scene_played = flags.has_cached(HT_SLOT(), "-pimbrelwhisper2");
  if (!scene_played && flags.has_cached(HT_SLOT(), "pimbrelwhisper") && flags.get_number_cached(HT_SLOT(), "pimbrelwhisper") == 0) {
    flags.add_double_cached(HT_SLOT(), "pimbrelwhisper", 1);
    Sprite& box = new_sprite(f, type_id::MenuElement, kWhisperX, kWhisperY, level_layer::text);
    value(box, alt::MenuElement::text_id) = kWhisperLine;
  }
  if (!scene_played) lunch_room_arrival(f);
  if (scene_table(f).has_cached(HT_SLOT(), "goroom")) {
    scene_table(f).remove("goroom");
    end_character_switch_call(f, 2);
    scenes::request_room(f, "1,veldraneb,28+,1,1,1");
  }
}

void area9_sword_boss_room_events(GameFrame& f) {
  place_parallax(f, kSwordParallaxFrame, kSwordParallax, true);
  if (!story_has(f, HT_SLOT(), "-gorwin")) sword_boss_room_arrival(f);
  const GameTable s = scene_table(f);
  FrameObject& m = protagonist(f);
  const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush) && value(m, M::cutscene) == 1;
  const double clock = get(f, CutsceneKey::cutscene);
  // The boss rush's hand-on goes through the rush's one hand-over (the fight's byte off, the hit
  // stop, the count, the transition keys and the hub's request). This room alone keeps "skippo2"
  // (inserted where the others remove it), so its blades close around the view's centre.
  if (rush && clock > kRushHandOnAfter && s.has_cached(HT_SLOT(), "vuskrush") &&
      end_fight_for_boss_rush(f, f.state<Area09State>().sword_boss, false)) {
    insert(f, CutsceneKey::skippo2, 0);
    remove(f, CutsceneKey::cutscene);
    put_protagonist_at_ally(f);
  }
  const double clock_now = get(f, CutsceneKey::cutscene);
  if (rush && clock_now > kArrivalSkippedAfter && clock_now < kRushBefore && !s.has_cached(HT_SLOT(), "vuskrush")) {
    set(f, CutsceneKey::cutscene, kArrivalSkipTo);
    set(f, CutsceneKey::cutscene_skip, kArrivalSkipTo - 1);
    insert(f, CutsceneKey::stoptext, 1);
    set(f, CutsceneKey::stoptext, 1);
    s.set_int_if_absent_cached(HT_SLOT(), "vuskrush", 0);
    value(m, M::direction) = 1;
  }
  if (s.has_cached(HT_SLOT(), "gorwin")) {
    s.remove("gorwin");
    f.state<Area09State>().sword_boss = true;
  }
  if (s.has_cached(HT_SLOT(), "stoporangeclouds")) {
    for_each_instance(f, type_id::SnowLayerA, [](FrameObject& o) { o.destroy(); });
  }
  if (s.has_cached(HT_SLOT(), "goroom")) {
    s.remove("goroom");
    set_array_cell_flag_call(f, kMapCellA, kMapFlag);
    set_array_cell_flag_call(f, kMapCellB, kMapFlag);
    end_character_switch_call(f, 0);
    scenes::request_room(f, "1,house,10+,1,0,1");
  }
  sword_boss_room_snow(f);
}
