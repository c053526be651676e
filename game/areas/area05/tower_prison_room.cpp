// Room "5+" of the tower, the prison where the tower's story begins. The first visit takes the
// party, tools and bullets and plays the opening scene; the prison's state "tower_start" then goes
// from 1 (cells shut) to 2 (the protagonist down on the cells' floor) to 3 (cells open, the
// cellmates scared), a cellmate has a line about seeds, the escape scene plays once room 19's key
// has been taken, and a scene's "buttkey" timer drops a key.

#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/home/home.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;

enum class PrisonState : int { closed = 1, on_cells_floor = 2, cells_open = 3 };

constexpr int kCellFrame = 114, kCellDoorFrame = 74, kWaterFrame = 27;
constexpr double kCellDoorHeight = 16, kCellDoorY = 256;
constexpr double kCellWallX = 2880, kCellWallY = 256;
constexpr double kFloorFromX = 2038, kFloorToX = 2824, kFloorAboveY = 520;
constexpr double kLookFromX = 2000, kLookAboveY = 112;
constexpr double kEscapeFromX = 990, kEscapeFromY = 174, kEscapeWalkTo = 2288;
constexpr double kScaredMarkAbove = 112, kScaredFrequency = 1.5;
constexpr double kSeedsLine = 1703, kSeedsItem = 8, kObjectiveCells = 1746, kObjectiveEscape = 1747;
constexpr double kKeyDropAt = 15;
constexpr const char* kSeedsRow = "5,1703,-140,-190,Yeska,1,2";
constexpr const char* kScaredMark = "#Type,3,AnimFrame,27";
// The dropped key: at (-200, 0) on the collision layer, its body made at (2128, 464), thrown up.
constexpr double kKeyX = -200, kKeyBodyX = 2128, kKeyBodyY = 464, kKeyThrow = -400;
constexpr SavedLists kPropsAndActors{type_id::RoomProp, type_id::Demo};

bool room_starting(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
bool prison_is(GameFrame& f, PrisonState s) { return state_is(story_table(f).get_number("tower_start"), s); }

bool cell_prop(FrameObject& o) { return sprite_of(o).animation_is("4"); }
bool cell(FrameObject& o) { return sprite_of(o).get_frame() == kCellFrame; }
bool cell_door(FrameObject& o) {
  Sprite& s = sprite_of(o);
  return s.get_frame() == kCellDoorFrame && s.height == kCellDoorHeight && o.exact_y == kCellDoorY;
}

// The cells and their doors move to `layer`.
void move_cells(GameFrame& f, int layer) {
  for_each_selected(f.instances(type_id::RoomProp), [&](FrameObject& o) {
    if (cell(o)) o.set_layer(layer);
  });
  for_each_selected(f.instances(type_id::RoomProp), [&](FrameObject& o) {
    if (cell_door(o)) o.set_layer(layer);
  });
}

void prison_intro_cells(GameFrame& f) {
  move_cells(f, level_layer::front);
  const FrameObject& m = protagonist(f);
  if (m.exact_x >= kFloorFromX && m.exact_x < kFloorToX && m.exact_y < kFloorAboveY) {
    story_table(f).set_double("tower_start", as_number(PrisonState::on_cells_floor));
    story_table(f).set_double(story_flag::objective, kObjectiveCells);
  }
}

void prison_open_cells(GameFrame& f) {
  move_cells(f, level_layer::back);
  for_each_instance(f, type_id::SolidWall, [](FrameObject& w) {
    if (w.exact_x == kCellWallX && w.exact_y == kCellWallY) w.destroy();
  });
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, D::id) > 2) return;
    text(d, D::animation) = "Scared";
    value(d, D::nextanim) = 0;
    spawn_effect_call(f, "Collisions", d.exact_x, d.exact_y - kScaredMarkAbove, kScaredMark, kPropsAndActors);
    play_channel_sound_call(f, sound_id::hurt, kScaredFrequency, 0, 0, sound_channel::rumble, kPropsAndActors);
  });
}

void to_back_of_layer_1(GameFrame& f, int type) {
  for_each_instance(f, type, [](FrameObject& o) { o.set_layer(level_layer::back); });
  for_each_instance(f, type, [](FrameObject& o) { o.move_to_back(); });
}

void prison_water_to_back(GameFrame& f) {
  for_each_instance(f, type_id::WaterSprite, [](FrameObject& o) {
    if (sprite_of(o).get_frame() == kWaterFrame) o.move_to_back();
  });
}

void prison_cellmates_look(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    const double id = value(d, D::id);
    if (id != 1 && id != 2) return;
    value(d, D::direction) = id == 1 ? -1 : 1;
    value(d, D::eyesfollow) = 0;
  });
}

void prison_cellmate_line(GameFrame& f) {
  if (value(*first_of(f, type_id::ControlState), alt::ControlState::inventory_row_count) != 1) return;
  with_kept(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, D::id) == 1; },
            [&](InstanceList&) {
              SelectionGuard zones(f, type_id::TriggerZone, SelectionStart::select_all);
              set_actor_trigger_string_call(f, kSeedsRow);
            });
}

void prison_escape_scene(GameFrame& f) {
  if (room_starting(f)) load_cutscene_scripts_call(f, "tower_freed");
  FrameObject& m = protagonist(f);
  // A scene cannot start while the world's events are held (a hit stop, the pause): the escape
  // waits for them rather than marking itself played.
  if (m.exact_x < kEscapeFromX || m.exact_y < kEscapeFromY || !level_flag_on(f, level_flag::world)) return;
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = kEscapeWalkTo;
  start_cutscene_call(f, 1);
  const GameTable s = story_table(f);
  s.set_double(story_flag::objective, kObjectiveEscape);
  s.set_string("map_icons", "tower+54+56+2");
  f.scene_variables()->set_double_if_absent("map_updated", 0);
  s.set_string(story_flag::party, "4,2");
  s.set_double_if_absent("towerprisonhelp", 1);
  s.set_double_if_absent("towercell_question", random_int(2));
  f.scene_variables()->set_double_if_absent("map_updated", 0);
}

void prison_key_drop(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  if (scene.get_number("buttkey") < kKeyDropAt || story_table(f).get_number("go_gavrosh") != 0) return;
  scene.remove("buttkey");
  Sprite& key = new_sprite(f, type_id::Gadget, kKeyX, 0, level_layer::collisions);
  value(key, alt::Gadget::kind) = gadget_kind::key;
  value(key, alt::Gadget::Key::body_x) = kKeyBodyX;
  value(key, alt::Gadget::Key::body_y) = kKeyBodyY;
  value(key, alt::Gadget::Key::start_speed2) = kKeyThrow;
  value(key, alt::Gadget::Key::record) = 1;
}

void prison_first_visit(GameFrame& f) {
  const GameTable s = story_table(f);
  s.set_double_if_absent("tower_start", as_number(PrisonState::closed));
  s.set_string(story_flag::party, "");
  s.set_string("bullets", "0,0,0,0");
  s.set_string("tools", "0,0,0,0");
  s.set_double("tremors_wait", 43200);
  s.set_double("tremors_last", 150);
  value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::tool) = 0;
  load_cutscene_scripts_call(f, "tower_begins");
  start_cutscene_call(f, 1);
  f.params.count = 0;
  lock_player(f);
}

// The cell steps need the cells' props; a room without them is logged once, as it never opens.
bool cells_exist(GameFrame& f) {
  const bool any = count_where(f, type_id::RoomProp, SelectionStart::select_all, cell_prop) > 0;
  bool& logged = f.state<Area05State>().prison_props_logged;
  if (!any && !logged) {
    logged = true;
    log_write_string("Tower prison: no room prop of animation \"4\"; the cells stay shut\n");
  }
  return any;
}

}  // namespace

void tower_prison_events(GameFrame& f) {
  const GameTable s = story_table(f);
  // The opening scene and the taking of the party wait for the world's events, so that the scene
  // is not lost to a hit stop or the pause while its key is written.
  if (!s.has("tower_start") && level_flag_on(f, level_flag::world)) prison_first_visit(f);
  if (prison_is(f, PrisonState::closed) && cells_exist(f)) {
    with_kept(f, type_id::RoomProp, SelectionStart::select_all, cell_prop, [&](InstanceList&) { prison_intro_cells(f); });
  }
  if (prison_is(f, PrisonState::on_cells_floor) && cells_exist(f) && !s.has("towerprisonhelp")) {
    s.set_double("tower_start", as_number(PrisonState::cells_open));
    with_kept(f, type_id::RoomProp, SelectionStart::select_all, cell_prop, [&](InstanceList&) { prison_open_cells(f); });
  }
  if (prison_is(f, PrisonState::cells_open) && !s.has("towerprisonhelp")) {
    to_back_of_layer_1(f, type_id::N_Yeska);
    to_back_of_layer_1(f, type_id::N_Harrik2);
    prison_water_to_back(f);
  }
  const FrameObject& m = protagonist(f);
  if (m.exact_x >= kLookFromX && m.exact_y < kLookAboveY) prison_cellmates_look(f);
  if (room_starting(f) && !s.has("-towerprisonkey")) {
    count_inventory_rows_call(f, kSeedsItem);
    prison_cellmate_line(f);
  }
  const bool seeds_line = count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& e) {
                            return value(e, alt::MenuElement::text_id) == kSeedsLine;
                          }) > 0;
  if (seeds_line) s.set_double_if_absent("towerprisonseeds", 1);
  if (s.has("-towerprisonkey") && !s.has("towerprisonhelp")) prison_escape_scene(f);
  Hashtable& scene = *f.scene_variables();
  if (scene.has("buttkey")) {
    scene.add_double("buttkey", frame_units());
    prison_key_drop(f);
  }
}
