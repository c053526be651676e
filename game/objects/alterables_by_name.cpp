/*
 * Writes one alterable value or string of an object when the slot is known only by a name in text,
 * as in a property list. Seven pairs of entry points, one taking text and one a number, each bind
 * a fixed set of name tables and pass it to the matching set_by_name overload. That lowers the
 * name, searches the value names, then the string names, and stores the argument, converted when
 * the slot is of the other kind. A name in neither table leaves the object unchanged and is
 * logged. The tables are constant data, checked at compile time against the slot constants of
 * alterable_names.h.
 */
#include "game/objects/alterables_by_name.h"

#include <span>
#include <string_view>

#include "game/objects/alterable_names.h"
#include "runtime/platform/log.h"
#include "runtime/scene/frame_object.h"
#include "runtime/scene/number_text.h"

namespace {

// Slot names in slot order; the enums of alterable_names.h follow the same order.
constexpr const char* kDemoValues[] = {
    "uid", "id", "direction", "movex", "speedx", "movey", "speedy", "animstart", "animend",
    "nextanim", "shake", "width", "height", "destroy", "forceframe", "forceframe2", "stopped",
    "variable", "staygrounded", "patrolrange", "patrolspeed", "movetime", "skip", "animspeed",
    "eyesfollow", "gravity", "fallspeed", "frametrigger", "frametriggerid", "frametriggerdone",
    "movex2", "shaketime",
};
constexpr const char* kDemoStrings[] = {"animation", "animwas", "patrol"};
// The digit in a name is not its slot: value1 stands at 4, but value4 stands at 9, after xy and
// set. A new name has to go where its slot constant points, since inserting one in the middle
// moves every later name to another slot.
constexpr const char* kRandomsValues[] = {
    "xgo", "ygo", "id", "type", "value1", "value2", "value3", "xy", "set", "value4", "value5",
    "grey", "value6", "directional", "value7", "damagetype", "water", "value8", "value9",
    "value10", "value11", "value12", "cutscenemade",
};
constexpr const char* kRandomsStrings[] = {"string", "string2"};
// The longest list, with 54 names. The setters use a found position as the index with no further
// range check, so no list may grow past alt::kSlotCount, 64.
constexpr const char* kMotherValues[] = {
    "id", "type", "set", "hooks", "stop", "speed", "speed2", "maxspeed", "maxfall", "x", "y",
    "air", "lockjump", "movestate", "autocrouch", "direction", "dirlock", "anilock", "multix",
    "multiy", "move1", "move2", "move3", "move4", "autoy", "freepos", "hurt", "invincible",
    "terrain", "slope", "cutscene", "correctx", "move5", "water", "swim", "maxswim", "swimangle",
    "multiswim", "swimangle2", "swimstart", "swimangle3", "character", "character2", "move6",
    "move7", "keepmusic", "liftbox", "jumped", "mousemoving", "animframe", "light", "stayroom",
    "willslope", "move8",
};
constexpr const char* kMotherStrings[] = {"movetext"};
constexpr const char* kNPCValues[] = {
    "set", "id", "type", "vulnerable", "health", "maxhealth", "speed", "speed2", "maxspeed",
    "maxfall", "width", "height", "x", "y", "decelerate", "gravity", "moving", "direction",
    "colliding", "enabled", "liftable", "stompable", "air", "variable", "invincible", "angle",
    "hurtful", "deathstyle", "seeme", "drop", "fall", "checkagainst", "weakangle", "hitplatform",
    "notenemy", "invincisound", "hardstomp", "hitby", "findplayer", "findinterval", "roller",
    "goodsight", "deathpause", "onscreen", "lastdamage", "cutscene", "stompedwait", "quads",
    "light", "usurper", "usurpy", "usurperlive",
};
constexpr const char* kNPCStrings[] = {"data", "weaknesses", "memory", "weakmulti", "startpos"};
constexpr const char* kEffectsValues[] = {
    "set", "type", "life", "x", "y", "movespeed", "movedir", "opacity", "subopacity", "resize",
    "animdestroy", "death", "angle", "variable", "variable2", "variable3", "variable4", "gravity",
    "variable5", "variable6", "damager", "cutscene", "slowdown", "variable7", "variable8",
    "cutscenemade", "dontdestroy", "fixheight", "fixwidth", "variable9",
};
constexpr const char* kEffectsStrings[] = {"string"};
constexpr const char* kTavikValues[] = {
    "land", "nowall", "noledge", "autoaim", "shooting", "dive", "kickback", "red", "green", "blue",
    "idle", "offy", "hanger", "save", "stilltalking", "movechanger", "hopdown", "swimboost",
    "swimanim", "air", "drown", "ability", "bounce", "alt", "swingx", "swingy", "tinttype",
    "tintspeed", "tintsine", "tintdivide", "offx", "airfire", "quad", "quadno", "quadreserve",
    "quadmax", "quadactive", "quadactivated", "gas", "dropledge", "inground", "stepp",
};
constexpr const char* kTavikStrings[] = {"interact"};
constexpr const char* kScrollValues[] = {
    "x", "y", "gox", "goy", "shake", "shakevel", "left", "right", "top", "bottom", "speed",
    "shakevel2", "xoff", "yoff", "mode", "modevar", "shaker", "forcex", "forcey", "shakerandx",
    "shakerandy", "skiproom", "4by3off", "xofftavik", "yofftavik", "slidex", "slidey", "shakedir",
    "xparallax", "yparallax", "skiproom2", "nosidecheck", "notfollowplayer", "skiproom3", "nonewy",
    "nonewx",
};

// A name added to or dropped from a table without the same change to its constants stops the build
// here. Equal counts do not prove equal order, which the named_at checks below sample.
static_assert(std::size(kDemoValues) == alt::Demo::kValueCount && std::size(kDemoStrings) == alt::Demo::kStringCount);
static_assert(std::size(kRandomsValues) == alt::Randoms::kValueCount &&
              std::size(kRandomsStrings) == alt::Randoms::kStringCount);
static_assert(std::size(kMotherValues) == alt::Mother::kValueCount &&
              std::size(kMotherStrings) == alt::Mother::kStringCount);
static_assert(std::size(kNPCValues) == alt::NPC::kValueCount && std::size(kNPCStrings) == alt::NPC::kStringCount);
static_assert(std::size(kEffectsValues) == alt::Effects::kValueCount &&
              std::size(kEffectsStrings) == alt::Effects::kStringCount);
static_assert(std::size(kTavikValues) == alt::Tavik::kValueCount &&
              std::size(kTavikStrings) == alt::Tavik::kStringCount);
// C++ has no zero-length arrays, so there is no string table for this type and its count is
// compared with 0 directly.
static_assert(std::size(kScrollValues) == alt::Scroll::kValueCount && alt::Scroll::kStringCount == 0);

// A property list names a slot by its place in these lists: each name stands at its slot's index.
constexpr bool named_at(const char* const* names, alt::ValueSlot slot, std::string_view name) {
  // The string_view makes this compare characters; two plain const char pointers would compare
  // addresses. In a static_assert, an index past the end of the table is a compile error too.
  return std::string_view(names[slot.index]) == name;
}
// Samples that catch a shifted list whose length still matches. For example, move1 must be at 20
// and multiswim at 37 in kMotherValues, so swapping two names in front of both would go unnoticed,
// but moving a name from before move1 to the end would not. The constant _4by3off has an
// underscore because an identifier cannot start with a digit; the name in the table has none.
static_assert(named_at(kEffectsValues, alt::Effects::opacity, "opacity") &&
              named_at(kNPCValues, alt::NPC::gravity, "gravity") &&
              named_at(kMotherValues, alt::Mother::multiswim, "multiswim") &&
              named_at(kMotherValues, alt::Mother::move1, "move1") &&
              named_at(kTavikValues, alt::Tavik::quadmax, "quadmax") &&
              named_at(kScrollValues, alt::Scroll::shakevel2, "shakevel2") &&
              named_at(kScrollValues, alt::Scroll::_4by3off, "4by3off") &&
              named_at(kRandomsValues, alt::Randoms::value2, "value2"));

// Groups the tables of one type so that a single pair of setters serves them all. The spans only
// view the arrays above, which have static storage and so outlive every use.
struct NamedSlots {
  const char* word;  // the type's name in messages
  std::span<const char* const> values;
  std::span<const char* const> strings;
};

constexpr NamedSlots kDemo{"Demo", kDemoValues, kDemoStrings};
constexpr NamedSlots kRandoms{"Randoms", kRandomsValues, kRandomsStrings};
constexpr NamedSlots kMother{"Mother", kMotherValues, kMotherStrings};
constexpr NamedSlots kNPC{"NPC", kNPCValues, kNPCStrings};
constexpr NamedSlots kEffects{"Effects", kEffectsValues, kEffectsStrings};
constexpr NamedSlots kTavik{"Tavik", kTavikValues, kTavikStrings};
// With an empty string span, slot_of returns -1 for any string name, so a lookup goes straight
// from the values to the log.
constexpr NamedSlots kScroll{"Scroll", kScrollValues, {}};

// Makes lookup ignore case, which works because the tables are written in lower case; a table name
// with a capital could never be found. Only A to Z change, independent of locale, so "MoveX"
// becomes "movex" while digits and other bytes stay.
std::string lower_copy(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Matches whole names, so "speed" does not find "speed2", and returns the first match. Since 0 is
// a valid slot, callers must test for >= 0, not for nonzero.
int slot_of(std::span<const char* const> names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (name == names[i]) return static_cast<int>(i);
  }
  return -1;
}

// A text read as a number: 0 when empty, else the number at its start (0 when there is none).
double text_to_number(const std::string& text) { return text.empty() ? 0.0 : parse_double(text); }

// Writes one line in pieces. The name appears in its lowered form, so it may differ in case from
// the spelling in the property list.
void log_unknown(const std::string& lowered, const char* word, const char* kind) {
  log_write_cstring("Could not find variable name ");
  log_write_string(lowered);
  log_write_cstring(" for obj ");
  log_write_cstring(word);
  log_write_cstring(" and type ");
  log_write_cstring(kind);
  log_write_char('\n');
}

// The object's alterables must exist, as they are dereferenced once a name matches. Values are
// searched first, so a name added to both lists of a type would hide the string slot.
void set_by_name(const NamedSlots& type, FrameObject* object, const std::string& name, const std::string& text) {
  const std::string lowered = lower_copy(name);
  if (int slot = slot_of(type.values, lowered); slot >= 0) {
    // Text that does not start with a number is stored as 0 rather than rejected. With the NPC
    // tables, "Health" and "50" put the number 50 in value slot 4, while "Data" and "50" keep the
    // text in string slot 0.
    object->alterables->values[static_cast<size_t>(slot)] = text_to_number(text);
  } else if (int slot = slot_of(type.strings, lowered); slot >= 0) {
    object->alterables->strings[static_cast<size_t>(slot)] = text;
  } else {
    // The kind logged is that of the argument passed in, not of a slot, since no slot was found.
    log_unknown(lowered, type.word, "String");
  }
}

// Chosen over the text overload by the type of the last argument. It uses the same search order,
// so a name reaches the same slot from either overload.
void set_by_name(const NamedSlots& type, FrameObject* object, const std::string& name, double number) {
  const std::string lowered = lower_copy(name);
  if (int slot = slot_of(type.values, lowered); slot >= 0) {
    object->alterables->values[static_cast<size_t>(slot)] = number;
  } else if (int slot = slot_of(type.strings, lowered); slot >= 0) {
    object->alterables->strings[static_cast<size_t>(slot)] = number_to_string(number);
  } else {
    log_unknown(lowered, type.word, "Value");
  }
}

}  // namespace

// The function called selects the tables; the object's own type is not checked. The same name can
// mean different slots: "direction" is value slot 2 here but 15 through the Mother functions, so
// the caller must pick the pair that fits the object.
void set_alterable_by_name_Demo_string(FrameObject* object, const std::string& name, const std::string& text) {
  set_by_name(kDemo, object, name, text);
}
void set_alterable_by_name_Demo_number(FrameObject* object, const std::string& name, double number) {
  set_by_name(kDemo, object, name, number);
}
void set_alterable_by_name_Randoms_string(FrameObject* object, const std::string& name, const std::string& text) {
  set_by_name(kRandoms, object, name, text);
}
void set_alterable_by_name_Randoms_number(FrameObject* object, const std::string& name, double number) {
  set_by_name(kRandoms, object, name, number);
}
void set_alterable_by_name_Mother_string(FrameObject* object, const std::string& name, const std::string& text) {
  set_by_name(kMother, object, name, text);
}
void set_alterable_by_name_Mother_number(FrameObject* object, const std::string& name, double number) {
  set_by_name(kMother, object, name, number);
}
void set_alterable_by_name_NPC_string(FrameObject* object, const std::string& name, const std::string& text) {
  set_by_name(kNPC, object, name, text);
}
void set_alterable_by_name_NPC_number(FrameObject* object, const std::string& name, double number) {
  set_by_name(kNPC, object, name, number);
}
void set_alterable_by_name_Effects_string(FrameObject* object, const std::string& name, const std::string& text) {
  set_by_name(kEffects, object, name, text);
}
void set_alterable_by_name_Effects_number(FrameObject* object, const std::string& name, double number) {
  set_by_name(kEffects, object, name, number);
}
void set_alterable_by_name_Tavik_string(FrameObject* object, const std::string& name, const std::string& text) {
  set_by_name(kTavik, object, name, text);
}
void set_alterable_by_name_Tavik_number(FrameObject* object, const std::string& name, double number) {
  set_by_name(kTavik, object, name, number);
}
// This type has no string slots, so the text is either converted to a number for a value slot or
// dropped with a log line.
void set_alterable_by_name_Scroll_string(FrameObject* object, const std::string& name, const std::string& text) {
  set_by_name(kScroll, object, name, text);
}
void set_alterable_by_name_Scroll_number(FrameObject* object, const std::string& name, double number) {
  set_by_name(kScroll, object, name, number);
}
