#pragma once
// Named objects: the kind-3 records of subtype "1", whose code (column 8) picks a gadget, an
// effect or another object. named_objects.cpp builds each code's object from the record;
// progress_keyed_placement.cpp leaves out or changes the objects the player has already changed
// (by the progress keys of the story flags, progress_keys.h); named_object_followups.cpp finishes
// the few codes that need more than their row.

#include <string>

#include "game/rooms/room_loading.h"

class FrameObject;
class GameFrame;
class Sprite;

// The record being placed and the quantities its code reads from it.
struct NamedRecord {
  GameFrame& f;
  const RoomRecord& r;
  double code;  // column 8, its raw number (a text reads 0)
  int x, y;     // columns 1 and 2 truncated toward zero: the creation position
  std::string text;  // column 12 as text (a number gives the empty text)

  NamedRecord(GameFrame& frame, const RoomRecord& record);

  double column(int c) const { return r.number(c); }
  // The n-th comma token of the text (1-based; missing gives ""), as text, integer and decimal.
  std::string token(int n) const;
  int t(int n) const;
  double d(int n) const;
  // Column 12 as a number (a text is parsed), truncated.
  int n12() const;
  // The layer of column 11 (a text names a layer, a number is an index).
  const Value& layer() const;
  bool is(double c) const { return code == c; }
  bool in(double low, double high) const { return code >= low && code <= high; }
};

// Record columns the placement reads.
namespace named_column {
inline constexpr int x = 1, y = 2, width = 3, height = 4, angle = 5, opacity = 6, layer = 11, text = 12;
}

// A new sprite of the type at the record's position.
Sprite* place_named(const NamedRecord& n, int type, int layer);
Sprite* place_named_on_record_layer(const NamedRecord& n, int type);

// --- progress-keyed placement (progress_keyed_placement.cpp) ---

// Record routines: they read the record and create what the progress keys allow.
void place_boulder(const NamedRecord& n);
void place_boulder_b(const NamedRecord& n);
void place_red_block(const NamedRecord& n);
// The guards of codes 10, 11, 74, 96 and 97-99: whether the object is placed.
bool key_not_taken(const NamedRecord& n);
bool lock_not_opened(const NamedRecord& n);
bool box_key_not_taken(const NamedRecord& n);
bool schematic_not_taken(const NamedRecord& n);
bool banner_shown(const NamedRecord& n);
// Object routines: the object just created, changed by its progress key.
void finish_roadblock(const NamedRecord& n, Sprite& o);
void finish_chest(const NamedRecord& n, Sprite& o);
void finish_locked_chest(const NamedRecord& n, Sprite& o);
void finish_lamp_chest(const NamedRecord& n, Sprite& o);
void finish_numbered_chest(const NamedRecord& n, Sprite& o);
void finish_wheel(const NamedRecord& n, Sprite& o);
void finish_hatch(const NamedRecord& n, Sprite& o);
void finish_elecvator(const NamedRecord& n, Sprite& o);
void finish_battery_socket(const NamedRecord& n, Sprite& o);
void finish_pulley(const NamedRecord& n, Sprite& o);

// --- follow-ups of special objects (named_object_followups.cpp) ---

void place_map_gated_gadget(const NamedRecord& n);
void place_kind53_gadget(const NamedRecord& n);
void finish_kind10_gadget(const NamedRecord& n, Sprite& o);
void finish_kind17_gadget(const NamedRecord& n, Sprite& o);
void finish_bar(const NamedRecord& n, Sprite& o);
void finish_kind23_gadget(const NamedRecord& n, Sprite& o);
void finish_subtractive_effect(const NamedRecord& n, Sprite& o);
void add_kind51_effects(const NamedRecord& n);
void finish_decompression_gadget(const NamedRecord& n, Sprite& o);
void finish_banner_flag(const NamedRecord& n, Sprite& o);
void add_blocker_npc(const NamedRecord& n);
// spawn_t223_objects with its parameters: P1 count, P2 layer (a text names it), P3 x, P4 y, T5 the
// pieces' animation, P6 and P7; count 7.
void spawn_t223_objects_call(GameFrame& f, double count, const Value& layer, double x, double y,
                             const std::string& animation, double p6, double p7);

// The snapped angle of a bar of displayed width `width` at `angle` degrees whose start is at
// (x, y): it points at the 16-pixel grid point nearest the end the record's angle reaches.
double snapped_bar_angle(double width, double angle, double x, double y);
