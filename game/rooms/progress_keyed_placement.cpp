// Progress-keyed placement: a room is rebuilt from its level file on every visit, so what the
// player has changed in it (a key taken, a lock opened, a chest emptied, a boulder blown up, a
// roadblock cleared, a battery inserted) is applied again here from the progress keys of the story
// flags: the object is left out or placed in its changed state.

#include "game/kit/event_kit.h"
#include "game/rooms/named_objects.h"
#include "game/rooms/progress_keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace G = alt::Gadget;
namespace col = named_column;
namespace gk = gadget_kind;

// Chest state (value 12): 0 closed, 1 opened; locked chests start at -1.
constexpr double kChestUnlocked = 0, kChestOpened = 1;
constexpr int kChestOpenFrame = 2, kChestClosedFrame = 1, kNumberedChestOpenFrame = 7, kOpenHatchFrame = 9;
// A battery socket with its battery in: charged to the full 3.
constexpr double kBatteryCharge = 3;
// The socket's bolt sits 18 pixels to the side it faces and 32 above.
constexpr double kSocketBoltSide = 18, kSocketBoltRise = 32;
constexpr int kBoulderFrame = 4, kBoulderBFrame = 17, kRedBlockFrame = 18;
// Red block records: 0 always placed, 1 placed until it is broken.
constexpr int kRedBlockAlways = 0, kRedBlockOnce = 1;

// Both names are read from the location object at the moment of the call, so it must already name
// the room being built; otherwise the keys would look up another room's progress.
const std::string& area_of(const NamedRecord& n) { return text(location_object(n.f), alt::LocationObject::area); }
const std::string& room_of(const NamedRecord& n) { return text(location_object(n.f), alt::LocationObject::room); }
std::string x_text(const NamedRecord& n) { return n.r.text(col::x); }
std::string y_text(const NamedRecord& n) { return n.r.text(col::y); }
std::string record_id(const NamedRecord& n) { return progress_record_id(n.column(col::x), n.column(col::y)); }

bool chest_opened(const NamedRecord& n) {
  return story_has(n.f, progress_key::chest(area_of(n), room_of(n), x_text(n), y_text(n)));
}

// The frame is the picture and value 12 the state. They have to change together, or an opened
// chest would look closed or a closed one count as opened.
void open_chest(Sprite& o, int frame) {
  o.force_frame(frame);
  value(o, G::value12) = kChestOpened;
}

// A record for which is(16) holds gets frame 17 instead of 4, and also value 12 set to 1 and its
// first token in value 18. Size, angle and box collision are set the same way for both kinds.
void create_boulder(const NamedRecord& n) {
  Sprite& o = *place_named(n, type_id::Gadget, level_layer::sprites);
  o.force_frame(n.is(16) ? kBoulderBFrame : kBoulderFrame);
  value(o, G::kind) = gk::bashable_rock;
  o.set_width(static_cast<float>(n.column(col::width)));
  o.set_height(static_cast<float>(n.column(col::height)));
  o.set_angle(static_cast<float>(n.column(col::angle)));
  o.set_collision_type(collision_type::box);
  if (n.is(16)) {
    value(o, G::value12) = 1;
    value(o, G::value18) = n.t(1);
  }
}

// Whether the record's id is one of the room's removed boulders. The list holds ids each followed
// by a comma; the scan runs every round.
bool match_removed_boulder(const NamedRecord& n, const std::string& list) {
  double round = 0;
  double matched = 0;
  // The id is compared as a number with the whole numbers read from the list, so only a whole
  // product can match: x 100 and y 50 give 5000, which the list "320,5000," matches in round 2.
  const double id = progress_record_product(n.column(col::x), n.column(col::y));
  // The last token is the empty text behind the final comma and is left uncounted: "320,5000," has
  // three tokens and needs two rounds. A result of 0 or less skips the loop, so nothing matches.
  const int rounds = count_tokens(list, ",") - 1;
  for (int i = 0; i < rounds; ++i) {
    round += 1;
    const int m = string_to_int(get_token(list, trunc_i32(round), ","));
    if (m == id) matched = 1;
  }
  return matched != 0;
}

// One key holds the removed boulders of the whole room. A boulder is left out only when the story
// flags exist, the room has a list and the list holds this record's id.
void place_boulder_unless_listed(const NamedRecord& n) {
  Hashtable* story = n.f.story_flags();
  const std::string key = progress_key::boulder_list(area_of(n), room_of(n));
  if (story == nullptr || !story->has(key)) {
    create_boulder(n);
    return;
  }
  // A number stored under the key reads as the empty list.
  if (!match_removed_boulder(n, story->get_value(key).as_string())) create_boulder(n);
}

}  // namespace

void place_boulder(const NamedRecord& n) { place_boulder_unless_listed(n); }
void place_boulder_b(const NamedRecord& n) { place_boulder_unless_listed(n); }

void place_red_block(const NamedRecord& n) {
  const int kind = n.t(1);
  // Any other kind places nothing. Kind 0 is placed without asking the story flags, so a flag
  // stored for its position cannot remove it.
  if (kind != kRedBlockAlways && kind != kRedBlockOnce) return;
  if (kind == kRedBlockOnce && story_has(n.f, progress_key::red_block(area_of(n), room_of(n), x_text(n), y_text(n)))) {
    return;
  }
  Sprite& o = *place_named(n, type_id::Gadget, level_layer::front);
  o.force_frame(kRedBlockFrame);
  value(o, G::kind) = gk::red_block;
  o.move_to_back();
  // A block that is placed always keeps the constructor's "0" as its text.
  if (kind == kRedBlockOnce) text(o, G::params) = n.text;
}

bool key_not_taken(const NamedRecord& n) { return !story_has(n.f, progress_key::key(area_of(n), room_of(n), record_id(n))); }
bool lock_not_opened(const NamedRecord& n) {
  return !story_has(n.f, progress_key::lock(area_of(n), room_of(n), record_id(n)));
}
bool box_key_not_taken(const NamedRecord& n) {
  return !story_has(n.f, progress_key::box_key(area_of(n), room_of(n), x_text(n), y_text(n)));
}
// This key carries no position, so once it is set the answer is false for every schematic record
// of the room.
bool schematic_not_taken(const NamedRecord& n) {
  return !story_has(n.f, progress_key::schematic(area_of(n), room_of(n)));
}
// With story flags, the record's number has to equal sannivet_banner while sannivet_nobanner is 0:
// a stored 2 shows banner 2 and no other. Without story flags only number 0 is shown.
bool banner_shown(const NamedRecord& n) {
  Hashtable* story = n.f.story_flags();
  if (story == nullptr) return n.n12() == 0;
  return story->get_number_cached(HT_SLOT(), "sannivet_banner") == n.n12() &&
         story->get_number_cached(HT_SLOT(), "sannivet_nobanner") == 0;
}

// The object is kept and marked through value 11. The key holds just the first token, so
// roadblocks with the same token share their state, whatever their room.
void finish_roadblock(const NamedRecord& n, Sprite& o) {
  if (story_has(n.f, progress_key::roadblock(n.token(1)))) value(o, G::value11) = 1;
}

void finish_chest(const NamedRecord& n, Sprite& o) {
  if (chest_opened(n)) open_chest(o, kChestOpenFrame);
}

void finish_locked_chest(const NamedRecord& n, Sprite& o) {
  // Unlocking is applied before opening. For a chest with both keys, value 12 goes to 0 and then
  // 1, the frame to 1 and then 2; in the reverse order it would come back closed.
  if (story_has(n.f, progress_key::chest_unlock(area_of(n), room_of(n), x_text(n), y_text(n)))) {
    o.force_frame(kChestClosedFrame);
    value(o, G::value12) = kChestUnlocked;
  }
  finish_chest(n, o);
}

void finish_lamp_chest(const NamedRecord& n, Sprite& o) {
  if (!chest_opened(n)) return;
  // The animation is switched before the frame is forced, so that frame 2 is meant for "Chest" and
  // not for the animation the object was placed with.
  o.set_animation("Chest");
  open_chest(o, kChestOpenFrame);
  if (Hashtable* scene = n.f.scene_variables()) scene->set_int_if_absent("disable_bulbchest_" + n.token(2), 0);
}

void finish_numbered_chest(const NamedRecord& n, Sprite& o) {
  if (chest_opened(n)) open_chest(o, kNumberedChestOpenFrame);
}

// A locked wheel comes back at its maximum angle on the side it locked on: the record keeps the
// sign of the angle it locked at.
void finish_wheel(const NamedRecord& n, Sprite& o) {
  const std::string key = progress_key::wheel(n.token(1));
  if (!story_has(n.f, key)) return;
  value(o, G::Wheel::locked) = 1;
  // Token 5 is the maximum angle: a stored -1 with a maximum of 90 gives -90.
  value(o, G::Wheel::angle) = n.f.story_flags()->get_number(key) * n.t(5);
}

void finish_hatch(const NamedRecord& n, Sprite& o) {
  if (!story_has(n.f, progress_key::hatch(n.token(1)))) return;
  o.force_frame(kOpenHatchFrame);
  value(o, G::value9) = 1;
}

void finish_elecvator(const NamedRecord& n, Sprite& o) {
  if (story_has(n.f, progress_key::elevator(n.token(2)))) value(o, G::value19) = 1;
}

void finish_battery_socket(const NamedRecord& n, Sprite& o) {
  // This depends on the record alone, whether or not the battery is in.
  if (n.t(2) > 0 && n.code > 0) value(o, G::value14) = 1;
  if (story_has(n.f, progress_key::battery(n.token(2), area_of(n), room_of(n)))) {
    value(o, G::value12) = 1;
    value(o, G::value13) = 1;
    value(o, G::value15) = 1;
    value(o, G::value16) = kBatteryCharge;
  }
  // Only the sign of the width counts. With x 200, y 100 and width -40 the bolt goes to 182, 68;
  // width 0 leaves it at x 200.
  const double side = n.column(col::width) > 0 ? 1 : n.column(col::width) < 0 ? -1 : 0;
  Sprite& bolt = *place_sprite(n.f, type_id::Gadget, trunc_i32(n.column(col::x) + kSocketBoltSide * side),
                               trunc_i32(n.column(col::y) - kSocketBoltRise), level_layer::sprites);
  value(bolt, G::WrenchPoint::bolt_id) = n.t(1);
  value(bolt, G::WrenchPoint::battery_bolt) = 1;
  bolt.move_to_back();
}

void finish_pulley(const NamedRecord& n, Sprite& o) {
  if (story_has(n.f, progress_key::pulley(n.token(1), area_of(n), room_of(n)))) value(o, G::value18) = 1;
}

// --- the key forms ---

double progress_record_product(double x, double y) { return y * x; }
std::string progress_record_id(double x, double y) { return number_to_string(progress_record_product(x, y)); }
std::string progress_room_number(const std::string& room) { return get_token(room, 1, "+"); }

namespace progress_key {
namespace {
// Area "blocky", room "29+", x "100" and y "50" give "chest+blocky+29+100+50" for a chest. The
// room is cut to its number because its own "+" would double the separator.
std::string at_place(const char* word, const std::string& area, const std::string& room, const std::string& x,
                     const std::string& y) {
  return std::string(word) + "+" + area + "+" + progress_room_number(room) + "+" + x + "+" + y;
}
}  // namespace

// No separator stands before the id, since the room string brings its own: "blocky", "29+" and
// "5000" give "key+blocky+29+5000".
std::string key(const std::string& area, const std::string& room, const std::string& id) {
  return "key+" + area + "+" + room + id;
}
std::string lock(const std::string& area, const std::string& room, const std::string& id) {
  return "lock+" + area + "+" + room + id;
}
std::string box_key(const std::string& area, const std::string& room, const std::string& x, const std::string& y) {
  return at_place("boxkey", area, room, x, y);
}
std::string chest(const std::string& area, const std::string& room, const std::string& x, const std::string& y) {
  return at_place("chest", area, room, x, y);
}
std::string chest_unlock(const std::string& area, const std::string& room, const std::string& x,
                         const std::string& y) {
  return at_place("chestunlock", area, room, x, y);
}
std::string boulder_list(const std::string& area, const std::string& room) { return "boulders+" + area + "+" + room; }
// The whole room string goes in, so "29+" leaves two plus signs before x:
// "redblock+blocky+29++100+50". Changing the form would stop keys already stored from matching.
std::string red_block(const std::string& area, const std::string& room, const std::string& x, const std::string& y) {
  return "redblock+" + area + "+" + room + "+" + x + "+" + y;
}
std::string schematic(const std::string& area, const std::string& room) { return "schematic_" + area + "_" + room; }
std::string roadblock(const std::string& t1) { return t1 + "+roadblock"; }
std::string wheel(const std::string& t1) { return t1 + "+wheel"; }
std::string blow_door(const std::string& area, const std::string& room, const std::string& group,
                      const std::string& sub) {
  return area + "+" + progress_room_number(room) + "+" + blow_door_unscoped(group, sub);
}
std::string blow_door_unscoped(const std::string& group, const std::string& sub) { return group + "-" + sub + "-blowdoor"; }
std::string hatch(const std::string& t1) { return t1 + "+lakehatch"; }
std::string elevator(const std::string& t2) { return t2 + "+elecvator"; }
std::string battery(const std::string& t2, const std::string& area, const std::string& room) {
  return t2 + "+battery+" + area + "+" + room;
}
std::string pulley(const std::string& t1, const std::string& area, const std::string& room) {
  return t1 + "+" + area + "+" + room + "pulley";
}
}  // namespace progress_key
