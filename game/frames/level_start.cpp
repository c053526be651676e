/*
 * Sets up the Level frame in two stages. The first stage sizes the frame, adds its layers, places
 * the objects of a fixed table on them, loads the group flags and resets state. The second stage
 * works on those objects: it clears texts and pending requests, loads or zeroes the data tables,
 * starts the fade and carries over the chosen story point. The second stage dereferences several
 * objects without a null check, so it has to run after the first.
 */
#include "game/frames/level_start.h"

#include <algorithm>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/frames/level_core_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/language.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/level.h"

// Each row gives type, x, y, layer index and the variant switch: ControlState goes to (144, -64)
// on layer 0 as its second variant. Rows are created from top to bottom. The rows for
// LocationObject, ControlState and ViewAnchor must stay, because the start events use these
// objects unchecked.
const std::array<LevelInitialObject, kLevelInitialObjectCount> kLevelInitialObjects = {{
    {type_id::DialogueText, -16, -128, 0, false},
    {type_id::ControlState, 144, -64, 0, true},
    {type_id::Gadget, -64, 16, 0, false},
    {type_id::RoomProp, 352, -160, 0, false},
    {type_id::LocationObject, 64, -64, 0, false},
    {type_id::SolidTileA, -208, -192, 0, false},
    {type_id::SolidTileD, -256, -144, 0, false},
    {type_id::SolidTileC, -176, -224, 0, false},
    {type_id::SolidTileB, -240, -224, 0, false},
    {type_id::HudPiece, 128, -208, 0, false},
    {type_id::SpareText, -96, 800, 0, false},
    {type_id::PanelTemplate, 16, -160, 1, false},
    {type_id::Mother, 816, -16, 2, false},
    {type_id::Tavik, 448, -64, 2, false},
    {type_id::NPC, 336, -48, 2, false},
    {type_id::PlayerArm, 608, -80, 2, false},
    {type_id::PlayerBody, 720, -128, 2, false},
    {type_id::SpareSpriteA, 912, -128, 2, false},
    {type_id::SpareSpriteB, 224, -64, 6, false},
    {type_id::Scroll, 48, -48, 6, false},
    {type_id::SolidWall, -96, -208, 6, false},
    {type_id::Platform, -64, -64, 6, false},
    {type_id::SolidSlab, -96, -160, 6, false},
    {type_id::ViewAnchor, 0, -96, 8, false},
    {type_id::ValueText, 16, 736, 8, false},
    {type_id::LevelText, 0, 16, 8, false},
    {type_id::ViewEdgeLeft, -112, 400, 9, false},
    {type_id::ViewEdgeRight, -112, 448, 9, false},
    {type_id::ViewEdgeTop, -112, 496, 9, false},
    {type_id::ViewEdgeBottom, -112, 544, 9, false},
    {type_id::SpareArray, -10144, -10208, 10, false},
}};

namespace {

constexpr Color kLevelBackground{0, 0, 0, 255};


// A null object is ignored. The cast is unchecked, so callers may pass only objects that really
// are TextHolders.
void clear_text(FrameObject* o) {
  if (o != nullptr) static_cast<TextHolder*>(o)->text.clear();
}

// Zeroes the table of the first instance of the type, and does nothing when there is none.
void fill_with_zero(GameFrame& f, int type) {
  if (Array* table = f.first_data<Array>(type)) table->fill_number(0.0);
}

}  // namespace

void level_on_start(GameFrame& f) {
  f.current_frame_index = kLevelFrameIndex;
  f.width = f.width2 = kViewWidth;
  f.height = f.height2 = kViewHeight;
  f.background_color = kLevelBackground;

  // Layers come before objects, since the rows below look them up by index, up to 10.
  for (const char* name : kLevelLayerNames) f.add_layer(name, 1.0, 1.0, true, false, false);

  for (const LevelInitialObject& o : kLevelInitialObjects) {
    FrameObject* object = create_object_of_type(o.type_id, o.x, o.y, o.second_variant);
    f.add_object(object, &f.layer(o.layer));
  }

  // Every flag is written, so none keeps its value from an earlier visit. The lowest hex digit of
  // the first packed word is A (binary 1010): flags 1 and 3 start set, 0 and 2 clear, so the
  // gameplay list begins switched off.
  for (int n = 0; n < level_flag::kCount; ++n) {
    f.group_flags.level[static_cast<size_t>(n)] = level_flag_set_at_start(n) ? 1 : 0;
  }
  f.reset_states();
  reset_default_objects(f);
  // A visit begins unstarted (the title leaves 1 behind); the room load that the rooms subsystem
  // brings clears it again for each room.
  global_number(f, global_value::level_started) = 0;
}

void level_on_start_events(GameFrame& f) {
  global_number(f, global_value::next_object_id) = 0.0;

  for_each_selected(f.instances(type_id::ValueText), [](FrameObject* o) { clear_text(o); });
  clear_text(f.first_data_instance(type_id::LevelText));

  // Channel 1 carries the sounds that must never be cut by an automatic channel choice.
  set_channel_locked(sound_channel::locked, true);

  // Emptying the request text keeps a room change left in it from being taken up by this visit.
  FrameObject* location = first_of(f, type_id::LocationObject);
  text(*location, alt::LocationObject::room_change_request).clear();
  value(*location, alt::LocationObject::minimap) = 1.0;

  // The file name depends on the language module, and the path is relative to the working
  // directory.
  if (Array* dialogue = f.first_data<Array>(type_id::DialogueTable)) dialogue->load("./" + dialogue_file_name());
  fill_with_zero(f, type_id::LandmarkTable);

  text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request).clear();
  text(*location, alt::LocationObject::place_request).clear();

  fill_with_zero(f, type_id::InventoryTable);
  fill_with_zero(f, type_id::MapGrid);

  first_time_fade(f);
  f.add_new_objects();

  // The developer mode and a start point's game take the story point the title chose.
  const double mode = global_number(f, global_value::debug_mode);
  // Both modes copy the story point, but only developer mode also records the frame size on the
  // view anchor below.
  const bool debug = mode == debug_mode_state::developer;
  if (debug || mode == debug_mode_state::start_point) {
    global_number(f, global_value::pending_story_point) = global_number(f, global_value::start_story_point);
  }
  f.add_new_objects();

  if (debug) {
    FrameObject* anchor = first_of(f, type_id::ViewAnchor);
    value(*anchor, alt::ViewAnchor::debug_width) = f.width;
    value(*anchor, alt::ViewAnchor::debug_height) = f.height;
  }
  f.add_new_objects();
}
