// The "Skip" prompt that scenes and cutscenes show when they may be skipped: a HUD piece that
// starts beyond the right edge of the view; the HUD slides it in and reports the skip.

#include "game/hud/hud.h"
#include "game/objects/factories.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// The prompt starts this far right of the view and this far above its bottom edge.
constexpr double kRightOfView = 150;
constexpr double kAboveBottom = 24;

}  // namespace

void show_skip_prompt(GameFrame& f) {
  if (!level_flag_on(f, level_flag::gameplay_group_list) || scene_has(f, HT_SLOT(), "anusanusanus") ||
      !hud_flag_on(f)) {
    return;
  }
  if (story_has(f, HT_SLOT(), story_flag::bossrush) || scene_has(f, HT_SLOT(), "preventing_finalskip")) return;
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const int x = trunc_i32(global_number(f, global_value::view_width) + anchor.x + kRightOfView);
  const int y = trunc_i32(global_number(f, global_value::view_height) + anchor.y - kAboveBottom);
  Sprite* prompt = create_object_as<Sprite>(type_id::HudPiece, x, y);
  if (prompt == nullptr) return;
  f.create_object(prompt, level_layer::top);
  prompt->set_animation("Skip");
  value(*prompt, alt::HudPiece::value10) = global_number(f, global_value::screen_width);
  value(*prompt, alt::HudPiece::kind) = hud_piece_kind::skip_prompt;
}
