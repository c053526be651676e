// Kind-1 room records: the room's dressing and terrain. A plain prop shows an animation of its
// own name; subtype "2" is a picture snapped to even pixels; subtype "a" is a numbered piece (walls,
// tiles, platforms, gadgets, hidden effects that act as hazards or triggers, a backdrop strip and
// obstacle boxes).

#include <cmath>
#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/property_lists.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/object_type_id.h"
#include "game/rooms/room_loading.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// Some columns change meaning with the record: the subtype cell is the animation name of a plain
// prop, the code cell is a frame number or a piece code, and the text cell is a number for a
// view-top ceiling but a token list for the triggers.
constexpr int kColX = 1, kColY = 2, kColWidth = 3, kColHeight = 4, kColAngle = 5, kColOpacity = 6, kColColour = 7,
              kColCode = 8, kColSubtype = 9, kColLayer = 11, kColText = 12;

// Picture codes up to this one are water sprites; the scenery sprites' frames follow them.
constexpr double kLastWaterFrame = 43;

// The piece codes.
enum PieceCode : int {
  // These numbers are matched against the code column of the room records, so renumbering an entry
  // would make existing records place a different piece.
  kWall = 1,
  kTileD = 2,
  kTileA = 3,
  kTileC = 4,
  kTileB = 5,
  kPlatform = 6,
  kSecretZone = 7,
  kCeilingProp = 8,
  kViewTopCeiling = 9,
  kWater = 10,
  kHazard = 11,
  kObstacle = 12,
  kPlaceGadget = 15,
  kTileDTurned = 16,
  kTileATurned = 17,
  kTileCTurned = 18,
  kTileBTurned = 19,
  kElevatorStop = 21,
  kLadder = 22,
  kTextTrigger = 23,
  kFlagTrigger = 24,
  kPiece57 = 25,
  kMapStrip = 26,
  kEnemyWall = 27,
};

// Frames the pieces show.
constexpr int kSecretZoneFrame = 10, kCeilingFrame = 34, kWaterFrame = 20, kPlaceGadgetFrame = 31;
constexpr int kHazardFrame = 107, kMarkerFrame = 23, kCeilingPropFrame = 7;
constexpr int kTurnedTileFrame = 2, kTurnedTileAFrame = 1;
// A view-top ceiling and a water body are 128 pixels tall; a ladder is 64 pixels wide.
constexpr float kCeilingHeight = 128, kWaterHeight = 128, kLadderWidth = 64;
// A view-top ceiling whose text is 1 is removed at once (its room has no ceiling then).
constexpr int kNoCeiling = 1;
// The map strip: a tile scale of 2, drawn 8 pixels up, 32 tall, at 60% opacity.
constexpr float kStripScale = 2, kStripOffsetY = -8;
constexpr int kStripHeight = 32;
constexpr uint8_t kStripAlpha = 153;
// Obstacle boxes placed by the room for the protagonist's code, and those only enemies meet, which
// wait aside until their owner places them.
constexpr double kEnemyOnlyWall = 66066;
constexpr double kParkedY = 0;

// The cell packs three bytes, lowest first: 33023 is 0x0080FF and gives the components 255, 128
// and 0. Alpha is not in the cell and comes from the caller.
Color colour_of(const RoomRecord& r, uint8_t alpha) {
  const int c = r.integer(kColColour);
  return make_color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, alpha);
}

// The size is passed in instead of being read here because pictures round theirs to even pixels
// while plain props use the columns as they are.
void dress(Sprite& o, const RoomRecord& r, float width, float height) {
  o.set_width(width);
  o.set_height(height);
  o.set_angle(static_cast<float>(r.number(kColAngle)));
  o.color = colour_of(r, alpha_from_percent(r.number(kColOpacity)));
}

void place_plain_prop(GameFrame& f, const RoomRecord& r) {
  Sprite* prop = place_sprite(f, type_id::RoomProp, r.integer(kColX), r.integer(kColY), r.at(kColLayer));
  // A number in the name column names the animation as the game prints the number.
  prop->set_animation(r.text(kColSubtype));
  // The frame is forced after the animation is set, since the code is a frame number within that
  // animation.
  prop->force_frame(r.integer(kColCode));
  dress(*prop, r, static_cast<float>(r.number(kColWidth)), static_cast<float>(r.number(kColHeight)));
}

// Pictures snap to even pixels: 2 * floor(v / 2 + 0.5), the half in single precision.
int even(double v) {
  const float half = static_cast<float>(v) * 0.5f;
  // Halves round upwards: 7 gives 3.5, then 4, then 8, while -7 gives -3.5, then -3, then -6. An
  // even whole number comes back unchanged.
  return trunc_i32(2.0 * std::floor(half + 0.5f));
}

void place_picture_record(GameFrame& f, const RoomRecord& r) {
  const double code = r.at(kColCode).number();
  const int x = even(r.number(kColX)), y = even(r.number(kColY));
  Sprite* picture = nullptr;
  if (code <= kLastWaterFrame) {
    picture = place_sprite(f, type_id::WaterSprite, x, y, r.at(kColLayer));
    picture->force_frame(trunc_i32(code));
  }
  // This is a test of its own and not an else, so that a NaN code fails both comparisons and
  // reaches the null check below instead of becoming a scenery sprite.
  if (code > kLastWaterFrame) {
    picture = place_sprite(f, type_id::ScenerySprite, x, y, r.at(kColLayer));
    // Scenery frames start again from 1: code 44 shows frame 1 and code 50 frame 7.
    picture->force_frame(trunc_i32(code - kLastWaterFrame));
  }
  if (picture == nullptr) return;  // a code that is no number compares as neither (NaN)
  // The size is rounded like the position, so a picture 33 wide becomes 34 wide.
  dress(*picture, r, static_cast<float>(even(r.number(kColWidth))), static_cast<float>(even(r.number(kColHeight))));
}

// The layer comes from the record here; piece_on is the form for pieces whose layer is fixed by
// their code, whatever the record says.
Sprite* piece(GameFrame& f, const RoomRecord& r, int type) {
  return place_sprite(f, type, r.integer(kColX), r.integer(kColY), r.at(kColLayer));
}
Sprite* piece_on(GameFrame& f, const RoomRecord& r, int type, int layer) {
  return place_sprite(f, type, r.integer(kColX), r.integer(kColY), layer);
}
void size(Sprite& o, const RoomRecord& r) {
  o.set_width(static_cast<float>(r.number(kColWidth)));
  o.set_height(static_cast<float>(r.number(kColHeight)));
}
void size_and_turn(Sprite& o, const RoomRecord& r) {
  size(o, r);
  o.set_angle(static_cast<float>(r.number(kColAngle)));
}
void hide(Sprite& o) { o.set_visible(false); }

// The size is left to the caller, because some gadgets take only part of it from the record and
// use a fixed height for the rest.
Sprite* gadget(GameFrame& f, const RoomRecord& r, int kind, int frame) {
  Sprite* g = piece(f, r, type_id::Gadget);
  value(*g, alt::Gadget::kind) = kind;
  g->force_frame(frame);
  return g;
}

// A marker of the room's records (a hazard, a ladder, a trigger, an elevator stop), shown at its
// frame.
Sprite* marker_effect(GameFrame& f, const RoomRecord& r, int layer, int kind, int frame) {
  // Several markers share one frame, so the type value is what tells a ladder from a trigger or an
  // elevator stop.
  Sprite* e = piece_on(f, r, type_id::Effects, layer);
  value(*e, alt::Effects::type) = kind;
  e->force_frame(frame);
  return e;
}

// Unlike the plain tile rows, this forces a frame and applies the record's angle. The size columns
// are not used for either form.
void turned_tile(GameFrame& f, const RoomRecord& r, int type, int frame) {
  Sprite* tile = piece(f, r, type);
  tile->force_frame(frame);
  tile->set_angle(static_cast<float>(r.number(kColAngle)));
}

int token_int(const std::string& list, int n) { return string_to_int(get_token_default(list, n)); }

// A room's wall, with the place it was laid at.
Sprite* obstacle(GameFrame& f, const RoomRecord& r, double wall_id) {
  Sprite* box = piece(f, r, type_id::ObstacleBox);
  size_and_turn(*box, r);
  value(*box, alt::ObstacleBox::wall_id) = wall_id;
  // The home is taken from the position the box was just placed at. It has to be stored before the
  // box is moved, or an enemy wall would remember its parking place instead of its place in the
  // room.
  value(*box, alt::ObstacleBox::home_x) = box->exact_x;
  value(*box, alt::ObstacleBox::home_y) = box->exact_y;
  return box;
}

// One row per piece code: what it places. Codes 13, 14 and 20 have no row and make nothing.
struct PieceRow {
  PieceCode code;
  // The rows are lambdas without captures, which convert to plain function pointers. A row
  // therefore gets everything it needs through these three arguments.
  void (*place)(GameFrame& f, const RoomRecord& r, const std::string& params);
};

constexpr PieceRow kPieceRows[] = {
    {kWall,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       Sprite* wall = piece(f, r, type_id::SolidWall);
       size_and_turn(*wall, r);
       hide(*wall);
     }},
    {kTileD, [](GameFrame& f, const RoomRecord& r, const std::string&) { piece(f, r, type_id::SolidTileD); }},
    {kTileA, [](GameFrame& f, const RoomRecord& r, const std::string&) { piece(f, r, type_id::SolidTileA); }},
    {kTileC, [](GameFrame& f, const RoomRecord& r, const std::string&) { piece(f, r, type_id::SolidTileC); }},
    {kTileB, [](GameFrame& f, const RoomRecord& r, const std::string&) { piece(f, r, type_id::SolidTileB); }},
    {kPlatform,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       // Only the width is taken from the record; the platform keeps its own height.
       piece(f, r, type_id::Platform)->set_width(static_cast<float>(r.number(kColWidth)));
     }},
    {kSecretZone,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       Sprite* g = gadget(f, r, gadget_kind::secret_zone, kSecretZoneFrame);
       size(*g, r);
       hide(*g);
     }},
    {kCeilingProp,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       Sprite* prop = piece(f, r, type_id::RoomProp);
       prop->set_animation("a");
       prop->force_frame(kCeilingPropFrame);
       size_and_turn(*prop, r);
       hide(*prop);
     }},
    {kViewTopCeiling,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       Sprite* g = gadget(f, r, gadget_kind::view_top_ceiling, kCeilingFrame);
       size(*g, r);
       // This has to follow size(), which has just set the height from the record; the fixed 128
       // replaces it.
       g->set_height(kCeilingHeight);
       hide(*g);
       // The text is cut to a whole number before the comparison, so 1.5 counts as 1 too. The
       // gadget is fully set up first and then destroyed.
       if (trunc_i32(r.number(kColText)) == kNoCeiling) g->destroy();
     }},
    {kWater,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       Sprite* g = gadget(f, r, gadget_kind::water, kWaterFrame);
       g->set_width(static_cast<float>(r.number(kColWidth)));
       g->set_height(kWaterHeight);
       hide(*g);
     }},
    {kHazard,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       Sprite* e = marker_effect(f, r, level_layer::collisions, effect_kind::hazard_piece, kHazardFrame);
       size(*e, r);
       hide(*e);
     }},
    {kObstacle, [](GameFrame& f, const RoomRecord& r, const std::string&) { obstacle(f, r, box_class::room_wall); }},
    {kPlaceGadget,
     [](GameFrame& f, const RoomRecord& r, const std::string& params) {
       Sprite* g = piece(f, r, type_id::Gadget);
       value(*g, alt::Gadget::kind) = gadget_kind::place_gadget;
       // The text is kept whole here, while the triggers below split theirs into tokens.
       text(*g, alt::Gadget::params) = params;
       g->force_frame(kPlaceGadgetFrame);
       size(*g, r);
       hide(*g);
     }},
    {kTileDTurned,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       turned_tile(f, r, type_id::SolidTileD, kTurnedTileFrame);
     }},
    {kTileATurned,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       // Tile A turns on frame 1, where the other three tiles use frame 2.
       turned_tile(f, r, type_id::SolidTileA, kTurnedTileAFrame);
     }},
    {kTileCTurned,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       turned_tile(f, r, type_id::SolidTileC, kTurnedTileFrame);
     }},
    {kTileBTurned,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       turned_tile(f, r, type_id::SolidTileB, kTurnedTileFrame);
     }},
    {kElevatorStop,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       Sprite* e = marker_effect(f, r, level_layer::collisions, effect_kind::elevator_stop_marker, kMarkerFrame);
       size(*e, r);
       hide(*e);
     }},
    {kLadder,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       // Ladders and triggers go to the back layer, while hazards and elevator stops go to the
       // collisions layer.
       Sprite* e = marker_effect(f, r, level_layer::back, effect_kind::ladder, kMarkerFrame);
       e->set_width(kLadderWidth);
       e->set_height(static_cast<float>(r.number(kColHeight)));
       hide(*e);
     }},
    {kTextTrigger,
     [](GameFrame& f, const RoomRecord& r, const std::string& params) {
       const FrameObject& location = location_object(f);
       // A trigger at x 100, y 200 in room "29+" of "blocky" has the key
       // "text_trigger+100+200+blocky+29+". Whatever stores the key has to build the same text,
       // position included.
       const std::string key = "text_trigger+" + r.text(kColX) + "+" + r.text(kColY) + "+" +
                               text(location, alt::LocationObject::area) + "+" +
                               text(location, alt::LocationObject::room);
       Hashtable* story = f.story_flags();
       // The presence of the key is what counts, not its value. Without story flags the trigger is
       // placed.
       if (story != nullptr && story->has(key)) return;
       Sprite* e = marker_effect(f, r, level_layer::back, effect_kind::text_trigger, kMarkerFrame);
       size(*e, r);
       value(*e, alt::Effects::variable) = token_int(params, 1);
       value(*e, alt::Effects::variable2) = token_int(params, 2);
       value(*e, alt::Effects::variable3) = token_int(params, 3);
       value(*e, alt::Effects::variable4) = token_int(params, 4);
       value(*e, alt::Effects::variable5) = token_int(params, 5);
       hide(*e);
     }},
    {kFlagTrigger,
     [](GameFrame& f, const RoomRecord& r, const std::string& params) {
       const std::string flag = get_token_default(params, 1);
       Hashtable* story = f.story_flags();
       // The flag name comes from the record and has no room in it, so once the flag is present
       // every trigger naming it is left out, in any room.
       if (story != nullptr && story->has(flag)) return;
       Sprite* e = marker_effect(f, r, level_layer::back, effect_kind::flag_trigger, kMarkerFrame);
       size(*e, r);
       text(*e, alt::Effects::string) = flag;
       value(*e, alt::Effects::variable) = token_int(params, 2);
       hide(*e);
     }},
    {kPiece57,
     [](GameFrame& f, const RoomRecord& r, const std::string& params) {
       Sprite* e = marker_effect(f, r, level_layer::back, effect_kind::room_piece_57, kMarkerFrame);
       size(*e, r);
       value(*e, alt::Effects::variable) = token_int(params, 1);
       hide(*e);
     }},
    {kMapStrip,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       FrameObject* made = create_object_of_type(type_id::MapBackdrop, r.integer(kColX), r.integer(kColY));
       // The backdrop is created first and then handed to the frame with its layer. The cast
       // relies on the MapBackdrop type being a TiledBackdrop.
       auto* strip = static_cast<TiledBackdrop*>(f.create_object(made, level_layer::back));
       strip->set_scale(kStripScale, kStripScale);
       strip->set_offset(0.0f, kStripOffsetY);
       strip->set_width(r.integer(kColWidth));
       strip->set_height(kStripHeight);
       // Only alpha is written; the other colour components stay as the object was created.
       strip->color.a = kStripAlpha;
     }},
    {kEnemyWall,
     [](GameFrame& f, const RoomRecord& r, const std::string&) {
       // The box is moved only after obstacle() has stored its home, so its place in the room can
       // still be read from home_x and home_y.
       obstacle(f, r, kEnemyOnlyWall)->set_position(kParkedX, kParkedY);
     }},
};

void place_piece_record(GameFrame& f, const RoomRecord& r) {
  // Codes compare numbers: a text cell, or a number with a fraction, is no code.
  const Value& code_cell = r.at(kColCode);
  const double code = code_cell.number();
  // Without the fraction test a code of 2.5 would be cut to 2 below and place a tile D.
  if (!code_cell.is_number() || code != std::trunc(code)) return;
  const std::string params = r.text(kColText);
  // The loop does not stop at a match, so each code must keep a single row; a second row with the
  // same code would place a second piece. A code without a row falls through and places nothing.
  for (const PieceRow& row : kPieceRows) {
    if (row.code == trunc_i32(code)) row.place(f, r, params);
  }
}

}  // namespace

void place_prop_record(GameFrame& f, const RoomRecord& r) {
  const Value& subtype = r.at(kColSubtype);
  // The three tests exclude each other, so one record takes exactly one path. Any subtype other
  // than "a" or "2" is taken as an animation name.
  if (!subtype.equals_string("a") && !subtype.equals_string("2")) place_plain_prop(f, r);
  if (subtype.equals_string("2")) place_picture_record(f, r);
  if (subtype.equals_string("a")) place_piece_record(f, r);
}
