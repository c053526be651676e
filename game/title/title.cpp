#include "game/title/title.h"

#include "game/frames/game_frame.h"
#include "game/frames/level_start.h"
#include "game/objects/factories.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"

// The title frame proper (logos, title screen, menus) comes with the title subsystem. Until then
// the frame is just enough to hand over to the Level: its size, its eight layers, its
// function-group bytes, the data objects that live through frame changes (made once per run), and
// a request for frame 1 on its first pass.

namespace {
constexpr int kTitleWidth = 2560;
constexpr int kTitleHeight = 1440;
constexpr int kTitleLayerCount = 8;
}  // namespace

void create_surviving_objects(GameFrame& frame) {
  for (int id = 0; id < kTypeListCount; ++id) {
    if (!object_type_row(id).survives_frame_change || !frame.create_once(id)) continue;
    FrameObject* object = create_object_of_type(id, 0, 0);
    if (object != nullptr) frame.add_object(object, &frame.layer(0));
  }
}

void start_on_start(GameFrame& frame) {
  frame.width = frame.width2 = kTitleWidth;
  frame.height = frame.height2 = kTitleHeight;
  for (int i = 0; i < kTitleLayerCount; ++i) frame.add_layer("", 1.0, 1.0, true);
  reset_default_objects(frame);
  create_surviving_objects(frame);
  frame.group_flags.start_function_groups_active = 1;
  frame.group_flags.start_music_groups_active = 1;
  frame.current_frame_index = kStartFrameIndex;
}

void start_on_start_events(GameFrame&) {}

void start_run_events(GameFrame& frame) { frame.pending_frame_index = kLevelFrameIndex; }

void start_on_end(GameFrame& frame) {
  FrameObject* anchor = frame.instances(type_id::ViewAnchor).first();
  if (anchor != nullptr) {
    value(*anchor, alt::ViewAnchor::scene_counter) = 0.0;
    value(*anchor, alt::ViewAnchor::scene_timer3) = 0.0;
  }
  frame.add_new_objects();
}
