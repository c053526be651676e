#pragma once
// The object-type table: one fixed row of construction settings per object type. A type adds no
// behaviour of its own to its class; everything its constructor does follows from its row and,
// for sprites and tiled backdrops, from the content file (animation tables, sizes, images).

#include <cstdint>
#include <span>

#include "game/objects/object_groups.h"
#include "game/objects/object_types.h"

// The seven classes an object type can be built as; `none` marks the eight types that are never
// created and exist only as (always empty) instance lists.
enum class ObjectClass : uint8_t {
  none,
  sprite,
  tiled_backdrop,
  nine_slice,
  text_holder,
  array,
  hashtable,
  steam_object,
};

// How a sprite type takes part in overlap tests.
enum class CollisionKind : uint8_t {
  none,          // object flag 0x2000: never overlaps anything
  bounding_box,  // the box alone decides
  single_point,  // a one-pixel box at the position
  image_mask,    // the class default: pixel tests against the frame image
};

// Sprite flags a type sets at construction (the sprite's own flag word).
constexpr uint32_t kSpriteFlagDirectionFollowsAngle = 0x2;
constexpr uint32_t kSpriteFlagNoRotation = 0x80;

// Object flags a type constructor adds to the base flags.
constexpr uint32_t kObjectFlagSurvivesFrameChange = 0x40;
constexpr uint32_t kObjectFlagNoCollision = 0x2000;

struct RowColour {
  uint8_t r, g, b, a;
  friend constexpr bool operator==(const RowColour&, const RowColour&) = default;
};
constexpr RowColour kOpaqueWhite{255, 255, 255, 255};

// One initial shader parameter. A colour parameter is set one component at a time (red, green,
// blue; alpha forced to 255) through the object's colour-parameter setter; the others are stored
// as numbers.
struct ShaderParameterInit {
  int32_t key;
  bool is_colour;
  double number;
  RowColour colour;
};

struct ShaderInit {
  int32_t effect;
  std::span<const ShaderParameterInit> parameters;  // in the order they are set
};

// One alterable that starts other than 0 or empty.
enum class AlterableKind : uint8_t { value, string, value_cell };
struct AlterableInit {
  AlterableKind kind;
  int32_t slot;
  double number;     // value slots
  const char* text;  // string slots and value cells (a value cell with a text holds that text)
};

struct ArraySizes {
  int32_t x, y, z;
  // The array holds no storage of its own: its contents come from an array file when loaded, so
  // it starts with sizes 0, 0, 0 whatever its row says.
  bool cache_bound;
};

struct NineSliceInit {
  uint16_t image;
  int32_t width, height;
  int32_t left, right, top, bottom;
};

struct ObjectTypeRow {
  int32_t id = 0;
  const char* name = "";
  ObjectClass object_class = ObjectClass::none;
  const int32_t* groups = nullptr;  // ascending group ids ended by 0; null when in no group
  bool survives_frame_change = false;

  // Sprites.
  CollisionKind collision = CollisionKind::image_mask;
  bool hidden = false;
  uint32_t sprite_flags = 0;
  const char* start_animation = "Default";
  int32_t start_frame = 1;  // 1-based

  // Sprites, tiled backdrops and the nine-slice: the size in pixels when the game fixes it;
  // 0 x 0 when the content file gives it.
  int32_t width = 0;
  int32_t height = 0;

  RowColour colour = kOpaqueWhite;
  const ShaderInit* shader = nullptr;  // sprites and tiled backdrops
  std::span<const AlterableInit> alterables;

  const char* text = nullptr;           // text holders
  ArraySizes array{};                   // arrays
  const NineSliceInit* nine_slice = nullptr;

  constexpr bool has_fixed_size() const { return width != 0 || height != 0; }
};

// The row of type id 0..268. Types 2 and 233 have a second row (see below); this is the row their
// plain factory uses.
const ObjectTypeRow& object_type_row(int32_t id);

// The second rows: `ControlState` as the Level frame places it (78 x 118) and `LocationObject` as
// the START frame places it (area key "vesh", room key "3+"). Null for every other id.
const ObjectTypeRow* object_type_row_b(int32_t id);

// The whole table in id order (269 rows).
std::span<const ObjectTypeRow> object_type_rows();

// The text of `AreaTable` (type 93): 40 areas, each a heading line and a data line, "\r\n" between
// lines; the data line of area n is line 2n.
const char* area_table_text();
