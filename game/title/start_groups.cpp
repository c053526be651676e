// The title frame's twins of the Level's always-on groups (controls, text boxes, the general
// group) and its stubs of the function groups the menus call.

#include <cctype>

#include "game/dialogue/dialogue.h"
#include "game/kit/function_groups.h"
#include "game/common/control_state.h"
#include "game/rooms/settings_music.h"
#include "game/dialogue/text_boxes.h"
#include "game/rooms/rooms.h"
#include "game/title/title_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

bool start_functions_on(const GameFrame& f) { return f.group_flags.start_function_groups_active != 0; }

bool start_layout_on(GameFrame& f) {
  return !scene_table(f).has_cached(HT_SLOT(), "stop_nodebug") && f.state<StartGroupFlags>().textbox_group_on != 0;
}

// The title has no Mother; its portraits are shown again only by a Mother outside a cutscene.
bool start_shows_portraits(GameFrame& f) {
  return count_where(f, type_id::Mother, SelectionStart::select_all,
                     [](FrameObject& o) { return value(o, alt::Mother::cutscene) == 0; }) > 0;
}

const TextboxFrame kStartTextboxes{start_layout_on, start_shows_portraits};

// The location's cell and the cell handled last: two values no real cell has, which make the map
// icons be drawn again.
constexpr double kForcedCell = 1000;
constexpr double kForcedHandledCell = 1001;

// The debug bubble's markup: its look, then the test marker, then the key in quotes.
constexpr const char* kBubbleMarkup = "{bub05}{lock}{font02}{skip1000}{life015}{dye01}TEST (ignore){dye00} // \"";

}  // namespace

// The Level's control group serves both frames: its hold timers are the title's routine too.
void control_group_start(GameFrame& f) { control_settings_group(f); }

void textbox_life_group_start(GameFrame& f) { textbox_group(f, kStartTextboxes); }

void layout_textbox_portrait_start(GameFrame& f) {
  if (start_layout_on(f)) layout_textbox_portrait(f);
}

void start_general_group(GameFrame& f) {
  const GameTable scene = scene_table(f);
  if (scene.has_cached(HT_SLOT(), "make_checkpoint")) {
    scene.remove("make_checkpoint");
    save_game_start_call(f, kCheckpointSlot);
    global_number(f, global_value::save_slot) = kCheckpointSlot;
  }
  // A map-icon list that differs from the one last seen asks the location for a refresh. The title
  // has no "map_icons2" (its scene table was cleared), so once a loaded save has icons the request
  // stands on every pass; the title's location object goes with the frame.
  const std::string& icons = story_table(f).get_string_cached(HT_SLOT(), "map_icons");
  if (icons != scene.get_string_cached(HT_SLOT(), "map_icons2")) {
    if (scene.has_cached(HT_SLOT(), "map_icons2")) scene.set_string("map_icons2", std::string(icons));
    FrameObject& location = *first_of(f, type_id::LocationObject);
    cell(location, alt::LocationObject::current_cell) = Value(kForcedCell);
    value(location, alt::LocationObject::last_cell) = kForcedHandledCell;
  }
  if (Hashtable *s = f.scene_variables(), *settings = f.settings(); s != nullptr && settings != nullptr) {
    copy_effects_volume(*s, *settings);
  }
}

void count_stack_slot_item_start(GameFrame& f) {
  if (start_functions_on(f)) count_stack_slot_item_body(f);
}

void show_speech_bubble_start(GameFrame& f) {
  if (start_functions_on(f)) show_speech_bubble_start_body(f);
}

void show_speech_bubble_start_body(GameFrame& f) {
  if (global_number(f, global_value::debug_mode) != 1 || global_number(f, global_value::room_events_enabled) != 1) {
    return;
  }
  // Keys are stored lower-cased: two keys that differ only in case share one bubble.
  const std::string given = text_param(f, 1);
  std::string key = given;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const GameTable scene = scene_table(f);
  if (scene.has(key)) return;
  Sprite* bubble = create_object_as<Sprite>(type_id::MenuElement, 0, 0);
  f.create_object(bubble, start_layer::top);
  FrameObject& anchor = title::anchor(f);
  std::string& source = text(anchor, alt::ViewAnchor::dialogue_text);
  source = kBubbleMarkup;
  source += key;
  source += '"';
  const int count = f.params.count;
  f.params.count = 0;
  skip_text_start(f);
  f.params.count = count;
  set_text_param(f, 1, given);
  text(*bubble, alt::MenuElement::text) = text(anchor, alt::ViewAnchor::dialogue_text_processed);
  scene.set_int_if_absent(key, 0);
}
