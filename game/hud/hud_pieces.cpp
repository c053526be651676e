/*
 * Creates HudPieces, looks for them by kind and turns opacities into alpha bytes for the HUD's
 * groups. Both percent conversions end in clamp_alpha, so its limits hold for either order of
 * multiplying and dividing.
 */
#include "game/hud/hud_pieces.h"

#include "game/objects/factories.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/numbers.h"
#include "game/objects/alterable_names/interface.h"

namespace hud {

bool any_of_kind(GameFrame& f, double kind) {
  // Counts only among the pieces the caller left selected, so an earlier narrowing can make this
  // false.
  return count_where(f, type_id::HudPiece, SelectionStart::keep, [kind](FrameObject& o) { return is_kind(o, kind); }) >
         0;
}

Sprite& create_piece(GameFrame& f, double x, double y, int layer, double kind) {
  Sprite* piece = create_object_as<Sprite>(type_id::HudPiece, trunc_i32(x), trunc_i32(y));
  f.create_object(piece, layer);
  value(*piece, alt::HudPiece::kind) = kind;
  return *piece;
}

FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// The negated test also sends NaN to 0. Cutting at 255 before the cast keeps larger values from
// wrapping round in the byte; 127.5 becomes 127.
uint8_t clamp_alpha(double alpha) {
  const float a = static_cast<float>(alpha);
  if (!(a > 0.0f)) return 0;
  if (a >= 255.0f) return 255;
  return static_cast<uint8_t>(trunc_i32(a));
}

uint8_t alpha_from_percent(double percent) {
  return clamp_alpha(static_cast<double>(static_cast<float>(percent) / 100.0f * 255.0f));
}

uint8_t alpha_from_percent_product_first(double percent) {
  return clamp_alpha(static_cast<double>(255.0f * static_cast<float>(percent) / 100.0f));
}

void show_frame(FrameObject& o, const char* animation, double frame) {
  Sprite& s = sprite_of(o);
  s.set_animation(animation);
  s.force_frame(trunc_i32(frame));
}

int first_token_int(const std::string& text) { return string_to_int(get_token_default(text, 1)); }

}  // namespace hud
