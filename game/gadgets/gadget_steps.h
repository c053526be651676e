#pragma once
// What the gadget files share: the kind test, tints that keep the alpha and the pieces a gadget
// finds by its identity.

#include "game/kit/event_kit.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/layer.h"
#include "game/objects/level_layers.h"
#include "game/world/enemies.h"
#include "game/gadgets/gadgets.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gadget_steps {

// The red of a still, a lamp or a breakable piece that its generator, door or elevator switched.
inline constexpr Color kSwitchedRed{255, 87, 87, 255};
inline constexpr Color kPlainWhite{255, 255, 255, 255};
// The glint frame of a gadget's sparkles (chests, key boxes).
inline constexpr int kGlintFrame = 8;
// How far below the protagonist's movement box a moving gadget looks for it standing on top.
inline constexpr double kStandProbe = 2;

// The set-up stage (value 2) of the gadgets that finish their own set-up: due once the generic
// set-up is done, then done.
inline constexpr double kSetUpDue = 2, kSetUpDone = 3;

// The middle of an object's collision box, each coordinate in single precision.
inline double box_centre_x(const FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::left)) + static_cast<float>(o.get_box_edge(BoxEdge::right))) / 2.0f;
}
inline double box_centre_y(const FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::top)) + static_cast<float>(o.get_box_edge(BoxEdge::bottom))) / 2.0f;
}
// Token n (from 1) of a gadget's parameter text, as an integer (absent: 0).
inline int param_token(const FrameObject& g, int n) {
  return string_to_int(get_token_default(text(g, alt::Gadget::params), n));
}

// The index of an object's layer (one that survived a frame change has none: the sprites').
inline int layer_of(const FrameObject& o) { return o.layer != nullptr ? o.layer->index : level_layer::sprites; }
inline bool is_kind(const FrameObject& g, int kind) { return value(g, alt::Gadget::kind) == kind; }
inline void tint(FrameObject& o, Color c) {
  o.color.r = c.r;
  o.color.g = c.g;
  o.color.b = c.b;
}
// -1, 0 or 1 by the sign of a sprite's width (a mirrored picture has a negative width).
inline double width_sign(const FrameObject& o) {
  const double w = static_cast<const Sprite&>(o).get_width();
  return w > 0 ? 1 : (w < 0 ? -1 : 0);
}
// The selected gadgets (the kind the root handed over) that pass `keep`, each.
template <class Keep, class Fn>
int each_gadget_where(GameFrame& f, Keep keep, Fn fn) {
  return for_each_where(f, type_id::Gadget, SelectionStart::keep, keep, fn);
}
// Marks the current room cell on the area map (LandmarkTable plane 2): a screen cleared of loot,
// or the room of a found schematic.
void mark_room_map_cell(GameFrame& f);

// The movement box, the protagonist's body.
inline FrameObject& movement_box(GameFrame& f) { return *first_of(f, type_id::Mother); }
// A run-time key made of a prefix and a number ("stopthepulley_3", "trilight2"), built in the
// gadgets' reused key buffer.
inline const std::string& numbered_key(GameFrame& f, const char* prefix, double number) {
  std::string& key = f.state<GadgetState>().key;
  key = prefix;
  std::string digits;
  key += number_to_string_into(number, digits);
  return key;
}
// Runs fn on every ObstacleBox whose value 0 is `id` (the boxes a gadget owns).
template <class Fn>
void for_each_box_of(GameFrame& f, double id, Fn fn) {
  for_each_of_kind(f, type_id::ObstacleBox, alt::ObstacleBox::link_id, id, fn);
}

}  // namespace gadget_steps
