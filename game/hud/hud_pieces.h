#pragma once
// What the HUD's groups share: finding HudPieces by kind, creating them, colours and opacity,
// and the view anchor every piece is placed from. Internal to game/hud.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"

namespace hud {

// Mother "cutscene": 1 while a cutscene holds the protagonist.
inline constexpr double kCutsceneRunning = 1;

inline bool is_kind(FrameObject& o, double kind) { return value(o, alt::HudPiece::kind) == kind; }

// The HudPieces of one kind among the caller's selection: fn(list) runs once with the list
// narrowed to them, when there is at least one. The caller's selection comes back afterwards.
template <class Fn>
int with_pieces(GameFrame& f, double kind, Fn fn) {
  return with_kept(f, type_id::HudPiece, SelectionStart::keep, [kind](FrameObject& o) { return is_kind(o, kind); },
                   fn);
}

// fn(piece) on each HudPiece of the kind among the caller's selection.
template <class Fn>
int for_each_piece(GameFrame& f, double kind, Fn fn) {
  return for_each_where(f, type_id::HudPiece, SelectionStart::keep,
                        [kind](FrameObject& o) { return is_kind(o, kind); }, fn);
}

// fn(piece) on each piece still selected in a narrowed list.
template <class Fn>
void each(InstanceList& list, Fn fn) {
  for_each_selected(list, [&](FrameObject* o) { fn(*o); });
}

bool any_of_kind(GameFrame& f, double kind);

// A new HudPiece of the kind at (x, y) on a layer; it joins its lists at the next commit.
Sprite& create_piece(GameFrame& f, double x, double y, int layer, double kind);

// The view anchor: the top-left corner of the visible play area.
FrameObject& anchor(GameFrame& f);

// Red, green and blue, the alpha kept.
inline void set_rgb(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }
// An opacity in percent as an alpha byte: the integer part of percent / 100 x 255, computed in
// single precision and kept within 0..255.
uint8_t alpha_from_percent(double percent);
// The same for a quotient the caller has formed already (alpha = x / 100 x 255 with x given).
uint8_t clamp_alpha(double alpha);
// An opacity in percent as an alpha byte the other way round: 255 x percent / 100 in single
// precision, truncated and kept within 0..255. On some values it is one step above
// alpha_from_percent (170 where that gives 169).
uint8_t alpha_from_percent_product_first(double percent);

// Whether a sprite shows: visible and placed on a shown layer.
inline bool is_shown(const FrameObject& o) { return (o.flags & kDrawableMask) == kDrawableBits; }

// Width and height in pixels (a negative width mirrors the sprite).
inline void set_width(FrameObject& o, double w) { sprite_of(o).set_width(static_cast<float>(w)); }
inline void set_height(FrameObject& o, double h) { sprite_of(o).set_height(static_cast<float>(h)); }
inline double width_of(FrameObject& o) { return sprite_of(o).get_width(); }
inline double height_of(FrameObject& o) { return sprite_of(o).get_height(); }

// A sprite's animation and frame (1-based), as the HUD sets them together.
void show_frame(FrameObject& o, const char* animation, double frame);

// The first comma token of a text, read as an integer.
int first_token_int(const std::string& text);

}  // namespace hud
