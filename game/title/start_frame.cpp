// The title frame's start, first-frame events, event list and end.

#include <string>

#include "game/dialogue/dialogue.h"
#include "game/common/event_helpers.h"
#include "game/kit/game_frame.h"
#include "game/objects/level_layers.h"
#include "game/menus/menus.h"
#include "game/objects/object_type_table.h"
#include "game/rooms/rooms.h"
#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/language.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr int kTitleWidth = 2560;
constexpr int kTitleHeight = 1440;
constexpr Color kTitleBackground{0, 0, 0, 255};

struct StartInitialObject {
  int type_id;
  int x, y;
  int layer;
  bool second_variant = false;
};

// The title's initial objects, in creation order. Those of layer 7 are the game-state tables,
// which live through frame changes and are made once per run.
constexpr StartInitialObject kStartInitialObjects[] = {
    {type_id::AreaTable, -320, 816, 0},
    {type_id::TextTestHelp, 176, 1200, 0},
    {type_id::Achievements, -288, 544, 0},
    {type_id::TitleWidget, 266, -94, 1},
    {type_id::PowerupNameList, -365, 255, 1},
    {type_id::SpareIdList, -368, 295, 1},
    {type_id::KeyItemIconList, -370, 336, 1},
    {type_id::ViewAnchor, 0, 0, 1},
    {type_id::PanelTemplate, -31, 11, 1},
    {type_id::DialogueText, -79, -74, 1},
    {type_id::ControlState, -143, 464, 1},
    {type_id::LocationObject, -131, 107, 1, true},
    {type_id::ControlsHelpText, 1312, -224, 1},
    {type_id::ViewEdgeLeft, -176, 0, 4},
    {type_id::ViewEdgeRight, -176, 48, 4},
    {type_id::ViewEdgeTop, -176, 96, 4},
    {type_id::ViewEdgeBottom, -176, 144, 4},
    {type_id::SkipHelpText, 960, -176, 4},
    {type_id::ControlsHelpText, 1312, 16, 4},
    {type_id::TitleTextA, 16, 736, 6},
    {type_id::TitleTextB, 144, 896, 6},
    {type_id::StoryFlags, -10281, -10180, 7},
    {type_id::AreaMap, -10290, -10179, 7},
    {type_id::RoomMap, -10290, -10179, 7},
    {type_id::DialogueTable, -10290, -10228, 7},
    {type_id::SaveSlotReader, -10290, -10228, 7},
    {type_id::InventoryTable, -10178, -10144, 7},
    {type_id::LandmarkTable, -10207, -10113, 7},
    {type_id::SceneVariables, -10181, -10085, 7},
    {type_id::Settings, -10308, -10108, 7},
    {type_id::EnemyMemory, -10300, -10107, 7},
    {type_id::SpareArrayB, -10427, -10157, 7},
    {type_id::RoomStateTable, -10299, -10262, 7},
    {type_id::ProgressTable, -10198, -9980, 7},
    {type_id::CutsceneTable, -10341, -10252, 7},
    {type_id::SceneFile, -10444, -10137, 7},
    {type_id::MapGrid, -10240, -9776, 7},
    {type_id::TweakTable, -10304, -9920, 7},
    {type_id::CraftTable, -10464, -9840, 7},
    {type_id::SaveSlotTable, -9728, -9936, 7},
    {type_id::MusicTable, -10160, -9888, 7},
    {type_id::CreditsTable, -10288, -10352, 7},
};

// Effects of the kind that falls away (7) go once they are this far below the view.
constexpr double kFallenDepth = 3000;

// The controls help number: 1280 over half the view width, minus one.
constexpr float kGameImageWidth = 1280.0f;

// The view shake of an impact: the display centre's y moves within 350..370.
constexpr double kDisplayCentreX = 640;
constexpr double kDisplayCentreY = 360;
constexpr double kShakeLow = 350;
constexpr int kShakeRange = 21;

void fill_with_zero(GameFrame& f, int type) {
  if (Array* table = f.first_data<Array>(type)) table->fill_number(0.0);
}

void clear_table(Hashtable* table) {
  if (table != nullptr) table->clear();
}

void set_text_number(FrameObject& o, double n) {
  static std::string number;
  static_cast<TextHolder&>(o).text = number_to_string_into(n, number);
}

// The menu defaults, each inserted only when absent, in this order.
void insert_menu_defaults(GameFrame& f, const GameTable& scene) {
  insert(f, TitleKey::selection, 0);
  insert(f, TitleKey::selectionx, 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "menu", 0);
  insert(f, TitleKey::menu2, 0);
  insert(f, TitleKey::make_menu, 1);
  insert(f, TitleKey::slot, 0);
  insert(f, TitleKey::y, 0);
  insert(f, TitleKey::x, 0);
  insert(f, TitleKey::confirm, 0);
  insert(f, TitleKey::deny, 0);
  insert(f, TitleKey::menu4pos, 0);
  insert(f, TitleKey::slides, 4);
  insert(f, TitleKey::slidesx, 0);
  insert(f, TitleKey::slidesy, 0);
  insert(f, TitleKey::slidesx2, 0);
  insert(f, TitleKey::slidesy2, 0);
  insert(f, TitleKey::confirmdeny, 0);
}

void start_title_groups(GameFrame& f) {
  StartGroupFlags& flags = f.state<StartGroupFlags>();
  const GameTable scene = scene_table(f);
  // T1 .. T5: input, logos, title scene, death screen, title menu.
  if (settings_table(f).has_cached(HT_SLOT(), "controller") && !has(f, TitleKey::intro_skipped) &&
      flags.input_group_on != 0) {
    title_input_group(f);
  }
  if (flags.logos_group_on != 0) logos_group(f);
  if (flags.intro_state_group_on != 0) intro_state_group(f);
  if (flags.death_group_on != 0) death_screen_group(f);
  if (flags.title_menu_group_on != 0) title_menu_group(f);
  // T6 .. T11: widget fades, side prompts, the interface events, view bars and overlays.
  title_widget_fade_out_events(f);
  full_opacity_title_widgets(f);
  side_button_prompts(f);
  start_interface_events(f);
  start_view_bars(f);
  start_view_overlays(f);
  if (global_number(f, global_value::debug_mode) == 1) window_hotkeys(f);
  // T13, T14: the title's two copies of the menu group.
  if (!scene.has_cached(HT_SLOT(), "endpause") && scene.get_number_cached(HT_SLOT(), "menu") == 3) {
    menu_group_start(f);
  }
  if (scene.has_cached(HT_SLOT(), "endpause")) menu_group_start2(f);
  if (flags.textbox_group_on != 0) textbox_life_group_start(f);
  update_dialogue_portraits(f);
}

// One step of the event list, then the commit that lets the next step see what it made.
template <class Step>
void step(GameFrame& f, Step s) {
  s();
  f.add_new_objects();
}

void start_event_list(GameFrame& f) {
  StartGroupFlags& flags = f.state<StartGroupFlags>();
  const GameTable scene = scene_table(f);
  double& restart = global_number(f, global_value::restart_request);
  double& debug = global_number(f, global_value::debug_mode);

  step(f, [&] { scene.remove("preventmusic"); });
  // The debug start: the very first pass of a visit goes straight to the Level.
  step(f, [&] {
    if (!has(f, TitleKey::title) && restart == 0 && debug == 1) {
      f.pending_frame_index = kLevelFrameIndex;
      scene.set_int_if_absent_cached(HT_SLOT(), "stop_nodebug", 0);
    }
  });
  step(f, [&] {
    if (restart == 1 && debug == 1) {
      debug = 0;
      restart = 2;
    }
  });
  step(f, [&] {
    if (!has(f, TitleKey::make_a_setting) && flags.control_group_on != 0) control_group_start(f);
  });
  step(f, [&] { load_and_apply_settings(f); });
  step(f, [&] {
    if (!scene.has_cached(HT_SLOT(), "stop_nodebug") && !has(f, TitleKey::title)) {
      insert_menu_defaults(f, scene);
      init_title_choice_lists(f);
    }
  });
  step(f, [&] { insert(f, TitleKey::title, 0); });
  step(f, [&] {
    if (has(f, TitleKey::playthedamnmusic)) {
      add(f, TitleKey::playthedamnmusic, frame_units());
      start_title_music(f);
    }
  });
  step(f, [&] {
    if (!scene.has_cached(HT_SLOT(), "stop_nodebug")) start_title_groups(f);
  });
  step(f, [&] {
    f.set_display_center_x(kDisplayCentreX);
    f.set_display_center_y(kDisplayCentreY);
    // In single precision; a zero view width gives the quiet NaN of a division by zero.
    const float half_width = static_cast<float>(title::view_width(f)) * 0.5f;
    const double help = static_cast<double>(static_cast<float>(divide_f32_or_nan(kGameImageWidth, half_width)) - 1.0f);
    for_each_instance(f, type_id::ControlsHelpText, [&](FrameObject* o) { set_text_number(*o, help); });
    for (int type : {type_id::ViewEdgeBottom, type_id::ViewEdgeLeft, type_id::ViewEdgeRight, type_id::ViewEdgeTop,
                     type_id::SkipHelpText, type_id::TitleTextA, type_id::TitleTextB}) {
      if (FrameObject* o = f.instances(type).first()) o->move_to_front();
    }
  });
  step(f, [&] {
    if (get(f, TitleKey::shakesing) > 0) {
      f.set_display_center_y(kShakeLow + random_int(kShakeRange));
    }
  });
  step(f, [&] {
    if (global_number(f, global_value::demo_mode) == 1) start_pad_glyphs(f);
  });
  step(f, [&] {
    // The demo page names the pad's buttons while a pad is in use; on the keyboard its prompts
    // keep the keys that confirm and go back there.
    if (get(f, TitleKey::menu2) == 2 && global_number(f, global_value::pad_is_xbox) == 1) {
      switch_keyboard_prompts_to_pad(f);
    }
  });
  step(f, [&] {
    if (flags.song_request_group_on != 0) update_song_request(f);
  });
  step(f, [&] {
    if (global_number(f, global_value::music_enabled) == 1 && f.group_flags.start_music_groups_active != 0) {
      start_music_group(f);
    }
  });
  step(f, [&] {
    if (f.group_flags.start_function_groups_active != 0) start_general_group(f);
  });
  step(f, [&] {
    if (!scene.has_cached(HT_SLOT(), "parameter")) init_property_list_keys(f);
  });
  step(f, [&] {
    if (flags.tremor_group_on != 0) init_tremor_keys(f);
  });
  step(f, [&] {
    if (is_key_pressed('j')) {
      double& kind = global_number(f, global_value::pad_prompt_kind);
      kind = 1 - kind;
    }
  });
  // The developer's line: the menu creation count, the settings flag and the key bindings.
  step(f, [&] {
    FrameObject* line = first_of(f, type_id::TitleTextA);
    if (line == nullptr) return;
    std::string& out = static_cast<TextHolder&>(*line).text;
    static std::string number;
    out = number_to_string_into(scene.get_number_cached(HT_SLOT(), "choicemenunew"), number);
    out += " --- ";
    out += number_to_string_into(get(f, TitleKey::make_a_setting), number);
    out += " --- ";
    out += settings_table(f).get_string_cached(HT_SLOT(), "controller");
  });
}

}  // namespace

void create_surviving_objects(GameFrame& frame) {
  for (int id = 0; id < kTypeListCount; ++id) {
    if (!object_type_row(id).survives_frame_change || !frame.create_once(id)) continue;
    FrameObject* object = create_object_of_type(id, 0, 0);
    if (object != nullptr) frame.add_object(object, &frame.layer(0));
  }
}

void start_on_start(GameFrame& frame) {
  frame.current_frame_index = kStartFrameIndex;
  frame.background_color = kTitleBackground;
  frame.width = frame.width2 = kTitleWidth;
  frame.height = frame.height2 = kTitleHeight;
  for (const char* name : kStartLayerNames) frame.add_layer(name, 1.0, 1.0, true, false, false);
  reset_default_objects(frame);

  for (const StartInitialObject& o : kStartInitialObjects) {
    // The game-state tables live through frame changes: a return to the title keeps the ones
    // the first visit made.
    if (object_type_row(o.type_id).survives_frame_change && !frame.create_once(o.type_id)) continue;
    FrameObject* object = create_object_of_type(o.type_id, o.x, o.y, o.second_variant);
    if (object != nullptr) frame.add_object(object, &frame.layer(o.layer));
  }
  // Any other data type that lives through frame changes (the shared text holders and arrays).
  create_surviving_objects(frame);

  frame.reset_states();
  frame.state<StartEventMarkers>() = StartEventMarkers{};
  frame.group_flags.start_function_groups_active = 1;
  frame.group_flags.start_music_groups_active = 1;
}

void start_on_start_events(GameFrame& f) {
  StartGroupFlags& flags = f.state<StartGroupFlags>();
  global_number(f, global_value::scratch_counter) = 0;
  global_cell_value(f, global_cell::scratch_list2) = Value(std::string("0,0,0"));
  global_number(f, global_value::level_started) = 1;
  flags.intro_state_group_on = 1;
  flags.death_group_on = 0;
  flags.logos_group_on = 0;
  flags.title_menu_group_on = 1;
  for_each_instance(f, type_id::ControlsHelpText, [](FrameObject* o) { o->move_to_front(); });
  Sprite* preview = title::make_sprite(f, type_id::SlidePreview, 952, 440, start_layer::layer_4);
  preview->color.a = 0;
  double& restart = global_number(f, global_value::restart_request);
  if (restart <= 0) {
    global_number(f, global_value::restart_slot) = 0;
    forget_run_save(f);  // a fresh title: no run to return to
  }
  f.add_new_objects();

  clear_table(f.story_flags());
  clear_table(f.scene_variables());
  clear_table(f.enemy_memory());
  for (int type : {type_id::AreaMap, type_id::RoomMap, type_id::DialogueTable, type_id::InventoryTable,
                   type_id::CutsceneTable, type_id::SceneFile, type_id::TweakTable, type_id::CraftTable,
                   type_id::MapGrid}) {
    fill_with_zero(f, type);
  }
  if (Array* inventory = f.first_data<Array>(type_id::InventoryTable)) inventory->resize(9, 1, 1);
  for (global_value::Index n :
       {global_value::death_count, global_value::reset_value_16, global_value::hit_stop_timer,
        global_value::pause_menu_code, global_value::dialogue_choice_result, global_value::reset_value_34,
        global_value::scratch_offset, global_value::gunpower_value, global_value::overlay_visibility,
        global_value::debug_toggle_5}) {
    global_number(f, n) = 0;
  }
  fill_with_zero(f, type_id::LandmarkTable);
  fill_with_zero(f, type_id::ProgressTable);
  FrameObject& anchor = title::anchor(f);
  value(anchor, alt::ViewAnchor::scene_counter) = 0;
  value(anchor, alt::ViewAnchor::scene_timer3) = 0;
  clear_table(f.save_slot_reader());
  clear_table(f.settings());
  FrameObject& control = *first_of(f, type_id::ControlState);
  value(control, alt::ControlState::value11) = 0;
  value(control, alt::ControlState::value13) = 0;
  value(control, alt::ControlState::value14) = 0;
  fill_with_zero(f, type_id::RoomStateTable);
  insert(f, TitleKey::skippinahead, 0);
  const double debug = global_number(f, global_value::debug_mode);
  if (restart < 1) {
    fill_with_zero(f, type_id::MusicTable);
    global_number(f, global_value::boss_rush_state) = boss_rush_course::none;
  }
  if (debug > 0) fill_with_zero(f, type_id::MusicTable);
  if (debug == 0) global_number(f, global_value::music_enabled) = 1;
  if (global_number(f, global_value::restart_param) == 0) {
    global_number(f, global_value::play_clock_hours) = 0;
    global_number(f, global_value::play_clock_minutes) = 0;
    global_number(f, global_value::play_clock_seconds) = 0;
    global_number(f, global_value::play_clock_fraction) = 0;
  }
  f.add_new_objects();

  if (Array* dialogue = f.first_data<Array>(type_id::DialogueTable)) dialogue->load(app_path() + dialogue_file_name());
  f.add_new_objects();
  value(anchor, alt::ViewAnchor::scene_counter) = 0;
  value(anchor, alt::ViewAnchor::scene_timer3) = 0;

  // The debug restart: back into the Level with the save slot in restart_slot.
  if (debug == 1 && global_number(f, global_value::restart_slot) != 0) {
    global_number(f, global_value::restart_param) = 0;
    restart = 0;
    f.pending_frame_index = kLevelFrameIndex;
  }
}

void start_run_events(GameFrame& f) {
  start_event_list(f);
  // Falling effects are gone once they are far below the view (the anchor's whole-pixel y).
  const double limit = title::anchor(f).y + title::view_height(f) + kFallenDepth;
  for_each_instance(f, type_id::Effects, [&](FrameObject* o) {
    if (value(*o, alt::Effects::type) == effect_kind::leaf_debris && o->exact_y >= limit) o->destroy();
  });
}

void start_on_end(GameFrame& frame) {
  FrameObject* anchor = frame.instances(type_id::ViewAnchor).first();
  if (anchor != nullptr) {
    value(*anchor, alt::ViewAnchor::scene_counter) = 0.0;
    value(*anchor, alt::ViewAnchor::scene_timer3) = 0.0;
  }
  frame.add_new_objects();
}
