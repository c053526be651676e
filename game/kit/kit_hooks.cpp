#include "game/kit/kit_hooks.h"

#include "game/kit/game_frame.h"

namespace {

// The defaults: a service whose subsystem has not filled its hook does nothing.
void nothing(GameFrame&) {}

FrameData& unbound_start_frame() {
  static FrameData data("START");
  return data;
}

FrameData& unbound_level_frame() {
  static FrameData data("Level");
  return data;
}

}  // namespace

KitHooks& kit_hooks() {
  static KitHooks hooks{
      .start_frame_data = unbound_start_frame,
      .level_frame_data = unbound_level_frame,
      .change_music_body = nothing,
      .restart_music_slot_body = nothing,
      .save_game = nothing,
      .drop_quads_body = nothing,
      .show_speech_bubble = nothing,
      .start_game_from_title = nothing,
  };
  return hooks;
}
