/*
 * Forwards the callbacks of the start and level frames to free functions that do the work, after
 * casting Frame to GameFrame. The cast is unchecked, so these descriptors may run only on a
 * GameFrame. A static initialiser stores the two make functions in kit_hooks(), through which
 * GameFrame reaches them.
 */
#include "game/frames/frame_data.h"

#include "game/kit/game_frame.h"
#include "game/kit/kit_hooks.h"
#include "game/frames/level_event_tree.h"
#include "game/frames/level_start.h"
#include "game/title/title.h"

namespace {
// Only the frames object of the game runs these descriptors.
GameFrame& frames_object(Frame& frame) { return static_cast<GameFrame&>(frame); }
}  // namespace

void StartFrameData::on_start(Frame& frame) { start_on_start(frames_object(frame)); }
void StartFrameData::on_first_frame(Frame& frame) { start_on_start_events(frames_object(frame)); }
void StartFrameData::on_end(Frame& frame) { start_on_end(frames_object(frame)); }
void StartFrameData::handle_events(Frame& frame) { start_run_events(frames_object(frame)); }

void LevelFrameData::on_start(Frame& frame) { level_on_start(frames_object(frame)); }
void LevelFrameData::on_first_frame(Frame& frame) { level_on_start_events(frames_object(frame)); }
void LevelFrameData::handle_events(Frame& frame) { level_run_events(frames_object(frame)); }

// The static is built on the first call and shared by later ones, so callers must not delete it.
FrameData& make_start_frame_data() {
  static StartFrameData data;
  return data;
}

FrameData& make_level_frame_data() {
  static LevelFrameData data;
  return data;
}

// GameFrame (game/kit) chooses between these two.
[[maybe_unused]] const bool kDescriptorsHooked =
    (kit_hooks().start_frame_data = make_start_frame_data, kit_hooks().level_frame_data = make_level_frame_data, true);
