// Follow-ups of the named objects that need more than their code's row: frames chosen from the
// record's number, bars snapped to the 16-pixel grid, the extra exhaust effects, a gadget shown
// only while its map cell is empty, the help bubble, the blocker mini-boss's enemy box and the
// burst of gadget pieces.

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/rooms/named_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace G = alt::Gadget;
namespace E = alt::Effects;
namespace col = named_column;
namespace gk = gadget_kind;

// Bars snap their far end to the 16-pixel grid.
constexpr float kGridStep = 0.0625f;
constexpr double kGridPixels = 16;
// Save statues by column 12: 1 and 2 show frames 19 and 45; the others keep the placed frame 15.
constexpr int kStatueFrameOne = 19, kStatueFrameTwo = 45;
// Tesla coils show frame T4 + 41 when T4 is above 0.
constexpr int kCoilFrameBase = 41;
constexpr int kMapGatedFrame = 39, kHelpBubbleFrame = 10;
// Code 51's light is half as strong as its record says.
constexpr float kDimLight = 0.5f;
// The exhaust effects: the first is placed with its row (97), the follow-up adds 98 and 99, the
// third 16 pixels right of and 110 below the record.
constexpr int kSecondExhaustFrame = 50, kThirdExhaustFrame = 51;
constexpr double kThirdExhaustX = 16, kThirdExhaustY = 110;
// The blocker mini-boss's enemy box has no weakness to any of the eleven damage types.
constexpr const char* kNoWeaknesses = "0,0,0,0,0,0,0,0,0,0,0";

Sprite& exhaust(const NamedRecord& n, int x, int y, int layer, int frame, double number) {
  Sprite& o = *place_sprite(n.f, type_id::Effects, x, y, layer);
  value(o, E::type) = effect_kind::exhaust_bursts;
  o.set_animation("Default2");
  o.force_frame(frame);
  value(o, E::cutscene) = number;
  return o;
}

}  // namespace

double snapped_bar_angle(double width, double angle, double x, double y) {
  const double r = angle / kDegreesPerRadian;
  const double s = angle == 180 ? 0 : std::sin(r);
  const double c = angle == 90 || angle == 270 ? 0 : std::cos(r);
  const double ky = round_half_up(static_cast<float>(width * s) * kGridStep);
  const double kx = round_half_up(static_cast<float>(width * c) * kGridStep);
  // A damaged record's angle or width truncates to the int limit: the step is taken 64 bits wide.
  const int64_t dy = int64_t{trunc_i32(y + kGridPixels * ky)} - trunc_i32(y);
  const int64_t dx = int64_t{trunc_i32(x + kGridPixels * kx)} - trunc_i32(x);
  return round_half_up(std::atan2(double(dy), double(dx)) * kDegreesPerRadian);
}

void finish_kind10_gadget(const NamedRecord& n, Sprite& o) {
  if (n.n12() == 1) o.force_frame(kStatueFrameOne);
  if (n.n12() == 2) o.force_frame(kStatueFrameTwo);
}

void finish_kind17_gadget(const NamedRecord& n, Sprite& o) {
  if (n.in(19, 25)) value(o, G::value17) = 1;
  if (n.is(27)) {
    o.set_layer(level_layer::sprites);
    o.move_to_back();
    value(o, G::value17) = -1;
  }
}

void finish_bar(const NamedRecord& n, Sprite& o) {
  const bool blue = n.is(29);
  o.set_animation(blue ? "Blue Bar" : "Red Bar");
  value(o, G::value7) = blue ? 1 : -1;
  o.set_width(static_cast<float>(n.column(col::width)));
  o.set_angle(static_cast<float>(snapped_bar_angle(o.get_width(), n.column(col::angle), o.exact_x, o.exact_y)));
}

void finish_kind23_gadget(const NamedRecord& n, Sprite& o) {
  if (n.t(4) > 0) o.force_frame(saturate_i32(int64_t{n.t(4)} + kCoilFrameBase));
}

void place_map_gated_gadget(const NamedRecord& n) {
  const Array* grid = n.f.first_data<Array>(type_id::MapGrid);
  // A cell outside the grid reads 0, and so does a missing grid.
  const double cell = grid != nullptr ? grid->get3(1, n.t(1), 1).as_number() : 0;
  if (trunc_i32(cell) != 0) return;
  Sprite& o = *place_named(n, type_id::Gadget, level_layer::back);
  value(o, G::kind) = gk::elevator;
  text(o, G::params) = n.text;
  o.force_frame(kMapGatedFrame);
}

void finish_subtractive_effect(const NamedRecord& n, Sprite& o) {
  if (n.is(51)) {
    value(o, E::opacity) = static_cast<float>(n.column(col::opacity)) * kDimLight;
    set_alpha_percent(o, value(o, E::opacity));
    o.force_frame(1);
  }
  o.set_width(static_cast<float>(n.column(col::width)));
  o.set_height(static_cast<float>(n.column(col::height)));
  o.set_angle(static_cast<float>(n.column(col::angle)));
  value(o, E::variable6) = n.column(col::height);
}

void add_kind51_effects(const NamedRecord& n) {
  exhaust(n, n.x, n.y, level_layer::back, kSecondExhaustFrame, effect_mark::exhaust_front);
  Sprite& third = exhaust(n, trunc_i32(n.column(col::x) + kThirdExhaustX), trunc_i32(n.column(col::y) + kThirdExhaustY),
                          level_layer::front, kThirdExhaustFrame, effect_mark::third_piece);
  third.set_width(0.0f);
}

void finish_decompression_gadget(const NamedRecord& n, Sprite& o) {
  Hashtable* scene = n.f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "decompression")) o.destroy();
}

// The help bubble is for players who have not said they know the game: it is placed while the
// player's expertise (saved as "expertise") is 0, not whatever a scratch value last held.
void place_kind53_gadget(const NamedRecord& n) {
  if (global_number(n.f, global_value::expertise) != 0) return;
  Sprite& o = *place_named_on_record_layer(n, type_id::Gadget);
  value(o, G::kind) = gk::help_bubble;
  o.force_frame(kHelpBubbleFrame);
  value(o, G::HelpBubble::zone_width) = n.column(col::width);
  value(o, G::HelpBubble::zone_height) = n.column(col::height);
  value(o, G::value9) = n.t(1);
  value(o, G::value10) = n.t(2);
  value(o, G::value11) = n.t(3);
  value(o, G::value12) = n.t(4);
  text(o, G::params) = n.text;
  o.set_visible(false);
}

void finish_banner_flag(const NamedRecord& n, Sprite& o) {
  if (n.is(98)) {
    o.set_animation("Flag");
    o.set_width(static_cast<float>(2 * o.image_width()));
  }
  if (n.is(99)) o.set_visible(false);
}

void add_blocker_npc(const NamedRecord& n) {
  Sprite& npc = *place_named(n, type_id::NPC, level_layer::sprites);
  value(npc, alt::NPC::type) = npc_kind::blocker;
  value(npc, alt::NPC::width) = n.column(col::width);
  value(npc, alt::NPC::height) = n.column(col::height);
  npc.set_width(static_cast<float>(value(npc, alt::NPC::width)));
  npc.set_height(static_cast<float>(value(npc, alt::NPC::height)));
  value(npc, alt::NPC::usurper) = 0;
  text(npc, alt::NPC::weaknesses) = kNoWeaknesses;
}

void spawn_t223_objects_call(GameFrame& f, double count, const Value& layer, double x, double y,
                             const std::string& animation, double p6, double p7) {
  set_param(f, 1, count);
  set_param(f, 2, layer.is_text() ? f.get_layer_index_value(layer) : layer.number());
  set_param(f, 3, x);
  set_param(f, 4, y);
  set_text_param(f, 5, animation);
  set_param(f, 6, p6);
  set_param(f, 7, p7);
  f.params.count = 7;
  call_group(f, spawn_gadget_pieces, {});
}
