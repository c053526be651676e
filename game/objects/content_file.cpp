/*
 * Turns a JSON text describing sprites and backdrops into a ContentFile indexed by object type,
 * refusing the text at the first fault with a message that says where it lies. Loading runs in two
 * stages: read_game_content parses and holds the result, then install_read_game_content looks at
 * the picture of each sprite's start frame and makes the content available through game_content().
 * Parsing fills nested vectors; build_tables then flattens them into pointer-linked animation
 * tables, and must run after the last change to them. Content put together in code goes through
 * define_sprite, define_backdrop and seal instead of the parser.
 */
#include "game/objects/content_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "game/objects/object_type_table.h"
#include "game/objects/sprite_animation_facts.h"
#include "runtime/platform/files.h"
#include "runtime/platform/images.h"
#include "runtime/platform/log.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/numbers.h"

using nlohmann::json;

namespace {

// A real content file is well under a megabyte per thousand frames; anything near this is not a
// content file, and parsing it would only pin memory.
constexpr int64_t kMaxContentFileBytes = 64 * 1024 * 1024;

// Sizes beyond this are not pictures the game could show.
constexpr int32_t kMaxObjectSize = 16384;
// Counts stored in 16-bit fields of the animation tables.
constexpr int32_t kMaxFrames = 65535;
constexpr int32_t kMaxAnimations = 65535;
constexpr int32_t kMaxDirections = 360;

// Folds only the letters A to Z; all other bytes, including those of accented UTF-8 letters, must
// match exactly. The result therefore does not depend on the locale.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char ca = a[i], cb = b[i];
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
  }
  return true;
}

std::string in_quotes(std::string_view s) {
  std::string out = "\"";
  out += s;
  out += '"';
  return out;
}

std::string number_text(double v) { return format_number(v); }

}  // namespace

// Reads a parsed document into a ContentFile, stopping at the first fault. Every message is built
// from the place the parser is at ("sprite Tavik: animation 3 "Jumping": direction 1") and the
// fault, after the file name.
class ContentParser {
 public:
  // Keeps references to both arguments, so they must outlive the parser. The file name must
  // already be set in the ContentFile, because fail() reads it for every message.
  ContentParser(ContentFile& out, std::string& error) : out_(out), error_(error) {}

  bool parse(const json& doc);

 private:
  // Returns false every time, so a bool method can report and leave in one statement. Methods
  // returning a pointer call it and then return null themselves. An empty `where` drops its colon
  // too, for faults of the document as a whole.
  bool fail(const std::string& where, const std::string& what) {
    error_ = "Content file " + out_.file_name_ + ": " + where + (where.empty() ? "" : ": ") + what;
    return false;
  }

  bool check_keys(const json& obj, std::initializer_list<const char*> allowed, const std::string& where);
  bool read_int(const json& obj, const char* key, int32_t min, int32_t max, const std::string& where,
                int32_t& out);
  bool read_float(const json& obj, const char* key, double min, double max_exclusive, const std::string& where,
                  float& out);

  // What every typed entry starts with: an object whose "name" is a type of the wanted class, each
  // type named once, and only the keys its kind allows. Returns the type's row and sets `where`
  // ("<kind> <type name>") for later messages; null once the error is written.
  const ObjectTypeRow* claim_entry(const json& entry, const std::string& entry_where, ObjectClass wanted,
                                   const char* class_name, const char* kind,
                                   std::initializer_list<const char*> keys, std::string& where);
  bool parse_sprite(const json& entry, const std::string& where);
  bool parse_animation(const json& entry, const std::string& where, ContentAnimation& out);
  bool parse_direction(const json& entry, const std::string& where, ContentDirection& out);
  bool parse_backdrop(const json& entry, const std::string& where);
  bool check_sprite_facts(int32_t id, const SpriteContent& sprite, const std::string& where);

  ContentFile& out_;
  std::string& error_;
};

// Expects a JSON object, which callers establish first. Refusing unknown keys turns a misspelt key
// into an error at that key instead of a setting silently ignored.
bool ContentParser::check_keys(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
  for (const auto& item : obj.items()) {
    bool known = false;
    for (const char* key : allowed) known = known || item.key() == key;
    if (!known) return fail(where, "unknown entry " + in_quotes(item.key()));
  }
  return true;
}

// Reads through double, so 16.0 passes as 16 while 16.5 is refused. Both bounds are inclusive, and
// every int32_t is exact in a double, so the comparisons lose nothing. `out` is written only on
// success.
bool ContentParser::read_int(const json& obj, const char* key, int32_t min, int32_t max, const std::string& where,
                             int32_t& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return fail(where, std::string("\"") + key + "\" is missing");
  if (!it->is_number()) return fail(where, std::string("\"") + key + "\" must be a number");
  const double v = it->get<double>();
  if (v != std::floor(v)) return fail(where, std::string("\"") + key + "\" must be a whole number");
  if (v < min || v > max) {
    return fail(where, std::string("\"") + key + "\" is " + number_text(v) + ", must be " + std::to_string(min) +
                           " to " + std::to_string(max));
  }
  out = trunc_i32(v);
  return true;
}

// The range is half open: with 0 and 360 an angle of 0 passes and 360 is refused, which keeps one
// direction from having two spellings. `out` keeps its old value on failure.
bool ContentParser::read_float(const json& obj, const char* key, double min, double max_exclusive,
                               const std::string& where, float& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return fail(where, std::string("\"") + key + "\" is missing");
  if (!it->is_number()) return fail(where, std::string("\"") + key + "\" must be a number");
  const double v = it->get<double>();
  // Written as a negated acceptance test so that a value that compares false with everything would
  // be refused too.
  if (!(v >= min && v < max_exclusive)) {
    return fail(where, std::string("\"") + key + "\" is " + number_text(v) + ", must be at least " +
                           number_text(min) + " and below " + number_text(max_exclusive));
  }
  out = static_cast<float>(v);
  return true;
}

// Goes from the outside in: top-level keys, format version, presence of both lists, the entries,
// and last the types that no entry claimed. The completeness check has to come last because it
// reads the present_ flags the entries set.
bool ContentParser::parse(const json& doc) {
  if (!doc.is_object()) return fail("", "the file must hold one JSON object");
  if (!check_keys(doc, {"format", "sprites", "backdrops"}, "")) return false;
  int32_t version = 0;
  if (!read_int(doc, "format", 0, 1 << 30, "", version)) return false;
  if (version != kContentFormatVersion) {
    return fail("", "\"format\" is " + std::to_string(version) + ", this game reads " +
                        std::to_string(kContentFormatVersion));
  }
  // Both keys are proved present here because the loops below use operator[] on a const document,
  // which may only be given a key that exists.
  for (const char* list : {"sprites", "backdrops"}) {
    auto it = doc.find(list);
    if (it == doc.end()) return fail("", std::string("\"") + list + "\" is missing");
    if (!it->is_array()) return fail("", std::string("\"") + list + "\" must be a list");
  }
  // The position, counted from 1, names the entry until its type name is known; after that
  // messages use the name.
  for (size_t i = 0; i < doc["sprites"].size(); ++i) {
    if (!parse_sprite(doc["sprites"][i], "sprite entry " + std::to_string(i + 1))) return false;
  }
  for (size_t i = 0; i < doc["backdrops"].size(); ++i) {
    if (!parse_backdrop(doc["backdrops"][i], "backdrop entry " + std::to_string(i + 1))) return false;
  }
  // Every type of both classes must be there: the factories cannot build one without its entry.
  for (const ObjectTypeRow& row : object_type_rows()) {
    const bool needs_entry =
        row.object_class == ObjectClass::sprite || row.object_class == ObjectClass::tiled_backdrop;
    if (needs_entry && !out_.present_[static_cast<size_t>(row.id)]) {
      const char* what = row.object_class == ObjectClass::sprite ? "sprite " : "backdrop ";
      return fail(what + std::string(row.name), "missing");
    }
  }
  return true;
}

// Matches case exactly and within one class, so the name of a backdrop type is not found when a
// sprite is wanted. Null means no such type.
static const ObjectTypeRow* find_type(const std::string& name, ObjectClass wanted) {
  for (const ObjectTypeRow& row : object_type_rows()) {
    if (row.object_class == wanted && name == row.name) return &row;
  }
  return nullptr;
}

// Checks in the order that gives the best message: until the type is found faults are placed by
// `entry_where`, from then on by the new `where`. A null return means error_ is already filled, so
// callers just return false.
const ObjectTypeRow* ContentParser::claim_entry(const json& entry, const std::string& entry_where,
                                                ObjectClass wanted, const char* class_name, const char* kind,
                                                std::initializer_list<const char*> keys, std::string& where) {
  if (!entry.is_object()) {
    fail(entry_where, "must be an object");
    return nullptr;
  }
  auto name_it = entry.find("name");
  if (name_it == entry.end() || !name_it->is_string()) {
    fail(entry_where, "\"name\" must be a type name");
    return nullptr;
  }
  const std::string& name = name_it->get_ref<const std::string&>();
  const ObjectTypeRow* row = find_type(name, wanted);
  if (row == nullptr) {
    fail(entry_where, in_quotes(name) + " is not a " + class_name + " type");
    return nullptr;
  }
  where = std::string(kind) + " " + row->name;
  const size_t id = static_cast<size_t>(row->id);
  if (out_.present_[id]) {
    fail(where, "named twice");
    return nullptr;
  }
  // Claimed before the keys and contents are checked. That does no harm, as any later fault ends
  // the parse and parse_content_file discards the whole ContentFile.
  out_.present_[id] = true;
  return check_keys(entry, keys, where) ? row : nullptr;
}

// Fills the slot of one sprite type: size first, then the animations, then the rules specific to
// that type, which need the complete list of animations.
bool ContentParser::parse_sprite(const json& entry, const std::string& entry_where) {
  std::string where;
  const ObjectTypeRow* row = claim_entry(entry, entry_where, ObjectClass::sprite, "sprite", "sprite",
                                         {"name", "width", "height", "animations"}, where);
  if (row == nullptr) return false;
  const size_t id = static_cast<size_t>(row->id);

  // A reference into a vector that the constructor sized for all types and the parser does not
  // resize, so it stays valid while the entry is read.
  SpriteContent& sprite = out_.sprites_[id];
  const bool has_width = entry.contains("width"), has_height = entry.contains("height");
  // Types 2 and 233 place one size per frame; any size the file gave could only contradict one.
  const bool two_sizes = object_type_row_b(row->id) != nullptr && object_type_row_b(row->id)->width != row->width;
  // For a type with a fixed size the file may leave out either measure, but one it gives must
  // agree. With a row of 32 x 48, a lone width of 32 passes and a height of 40 is refused.
  if (row->has_fixed_size()) {
    if (two_sizes && (has_width || has_height)) return fail(where, "the game fixes its sizes; leave out its size");
    if (has_width && !read_int(entry, "width", 1, kMaxObjectSize, where, sprite.width)) return false;
    if (has_height && !read_int(entry, "height", 1, kMaxObjectSize, where, sprite.height)) return false;
    if ((has_width && sprite.width != row->width) || (has_height && sprite.height != row->height)) {
      return fail(where, "the size must be " + std::to_string(row->width) + " x " + std::to_string(row->height) +
                             " (the game fixes it)");
    }
    // Fills in whichever measure the file left out; one that was given already equals the row's.
    sprite.width = row->width;
    sprite.height = row->height;
  } else {
    if (!read_int(entry, "width", 1, kMaxObjectSize, where, sprite.width)) return false;
    if (!read_int(entry, "height", 1, kMaxObjectSize, where, sprite.height)) return false;
  }

  auto anims = entry.find("animations");
  if (anims == entry.end() || !anims->is_array()) return fail(where, "\"animations\" must be a list");
  if (anims->empty()) return fail(where, "needs at least one animation");
  if (anims->size() > static_cast<size_t>(kMaxAnimations)) return fail(where, "too many animations");
  // Sized before the loop so that each element can be filled in place through a reference without
  // the vector growing under it.
  sprite.animations.resize(anims->size());
  for (size_t i = 0; i < anims->size(); ++i) {
    std::string anim_where = where + ": animation " + std::to_string(i + 1);
    const json& a = (*anims)[i];
    // The name is only added to the message here; parse_animation does the real check. Hence the
    // type tests, as get_ref throws on a value that is not a string.
    if (a.is_object() && a.contains("name") && a["name"].is_string()) {
      anim_where += " " + in_quotes(a["name"].get_ref<const std::string&>());
    }
    if (!parse_animation(a, anim_where, sprite.animations[i])) return false;
  }
  return check_sprite_facts(row->id, sprite, where);
}

// Needs a non-empty name and at least one direction. Code further on, such as check_start_frames,
// indexes the chosen direction without testing for an empty list.
bool ContentParser::parse_animation(const json& entry, const std::string& where, ContentAnimation& out) {
  if (!entry.is_object()) return fail(where, "must be an object");
  if (!check_keys(entry, {"name", "directions"}, where)) return false;
  auto name = entry.find("name");
  if (name == entry.end() || !name->is_string()) return fail(where, "\"name\" must be a text");
  out.name = name->get<std::string>();
  if (out.name.empty()) return fail(where, "\"name\" is empty");
  auto dirs = entry.find("directions");
  if (dirs == entry.end() || !dirs->is_array()) return fail(where, "\"directions\" must be a list");
  if (dirs->empty()) return fail(where, "needs at least one direction");
  if (dirs->size() > static_cast<size_t>(kMaxDirections)) return fail(where, "too many directions");
  out.directions.resize(dirs->size());
  for (size_t i = 0; i < dirs->size(); ++i) {
    if (!parse_direction((*dirs)[i], where + ": direction " + std::to_string(i + 1), out.directions[i])) return false;
  }
  return true;
}

// Reads one direction with all five keys required. Angle, speed, loops and loop_back are held to
// ranges that fit their fields before they are narrowed.
bool ContentParser::parse_direction(const json& entry, const std::string& where, ContentDirection& out) {
  if (!entry.is_object()) return fail(where, "must be an object");
  if (!check_keys(entry, {"angle", "speed", "loops", "loop_back", "frames"}, where)) return false;
  if (!read_float(entry, "angle", 0.0, 360.0, where, out.angle)) return false;
  if (!read_float(entry, "speed", 0.0, 1e6, where, out.speed)) return false;
  int32_t loops = 0, loop_back = 0;
  // Read with the full 16-bit range first, so that a value such as 3 gets the message naming the
  // two permitted values rather than a range.
  if (!read_int(entry, "loops", 0, 65535, where, loops)) return false;
  if (loops != kLoopsOnce && loops != kLoopsForever) {
    return fail(where, "\"loops\" is " + std::to_string(loops) + ", must be 1 (play once) or 65535 (repeat)");
  }
  out.loops = static_cast<uint16_t>(loops);
  auto frames = entry.find("frames");
  if (frames == entry.end() || !frames->is_array()) return fail(where, "\"frames\" must be a list");
  if (frames->empty()) return fail(where, "needs at least one frame");
  if (frames->size() > static_cast<size_t>(kMaxFrames)) return fail(where, "too many frames");
  // Read after the frame list because its limit is the frame count. It is an index from 0: with 4
  // frames, 0 to 3 pass and 4 is refused.
  if (!read_int(entry, "loop_back", 0, 65535, where, loop_back)) return false;
  if (static_cast<size_t>(loop_back) >= frames->size()) {
    return fail(where, "\"loop_back\" is " + std::to_string(loop_back) + ", must be below the frame count " +
                           std::to_string(frames->size()));
  }
  out.loop_back = static_cast<uint16_t>(loop_back);
  out.frames.resize(frames->size());
  for (size_t i = 0; i < frames->size(); ++i) {
    const std::string frame_where = where + ": frame " + std::to_string(i + 1);
    const json& f = (*frames)[i];
    // A frame is an image handle (delay 1) or [image handle, delay].
    const json* image = &f;
    const json* delay = nullptr;
    // Both forms end up as two pointers: 12 gives an image and a null delay, while [12, 2.5] gives
    // image 12 and delay 2.5. An array of any other length is refused before its elements are
    // touched.
    if (f.is_array()) {
      if (f.size() != 2) return fail(frame_where, "must be an image handle or [image handle, delay]");
      image = &f[0];
      delay = &f[1];
    }
    // The number test must come first, since get<double>() throws on a text or a list.
    if (!image->is_number() || image->get<double>() != std::floor(image->get<double>())) {
      return fail(frame_where, "the image handle must be a whole number");
    }
    const double handle = image->get<double>();
    if (handle < 0 || handle >= kImageHandleCount) {
      return fail(frame_where, "image handle " + number_text(handle) + " is not below " +
                                   std::to_string(kImageHandleCount));
    }
    out.frames[i].image = static_cast<uint16_t>(trunc_i32(handle));
    // Without a delay in the file the frame keeps the value it was constructed with.
    if (delay != nullptr) {
      if (!delay->is_number() || !(delay->get<double>() >= 0.0) || !(delay->get<double>() < 1e6)) {
        return fail(frame_where, "the delay must be a number from 0");
      }
      out.frames[i].delay = static_cast<float>(delay->get<double>());
    }
  }
  return true;
}

// Holds a parsed sprite to what the game's code expects of its type. Frame counts of indexed
// animations are checked for every type; after that one branch applies: the protagonist, the
// effects, types without a default animation, or the general rule that "Default" must exist.
bool ContentParser::check_sprite_facts(int32_t id, const SpriteContent& sprite, const std::string& where) {
  // Demands the same names in the same order and number, with exact case. This is stricter than
  // `find` below, which ignores case.
  auto expect_names = [&](std::span<const char* const> names) {
    if (sprite.animations.size() != names.size()) {
      return fail(where, "has " + std::to_string(sprite.animations.size()) + " animations, the game uses " +
                             std::to_string(names.size()));
    }
    for (size_t i = 0; i < names.size(); ++i) {
      if (sprite.animations[i].name != names[i]) {
        return fail(where + ": animation " + std::to_string(i + 1) + " " + in_quotes(sprite.animations[i].name),
                    "must be " + in_quotes(names[i]));
      }
    }
    return true;
  };
  // Returns the first match in file order, or null. The pointer leads into sprite.animations.
  auto find = [&](std::string_view name) -> const ContentAnimation* {
    for (const ContentAnimation& a : sprite.animations) {
      if (equals_ignoring_case(a.name, name)) return &a;
    }
    return nullptr;
  };

  for (const IndexedAnimation& indexed : indexed_animations()) {
    if (indexed.type_id != id) continue;
    const ContentAnimation* a = find(indexed.name);
    if (a == nullptr) return fail(where, std::string("has no animation ") + in_quotes(indexed.name));
    for (const ContentDirection& d : a->directions) {
      // Tested in each direction, so one short direction is enough to refuse the file. If 8 frames
      // are needed, directions of 8 and 6 frames fail.
      if (static_cast<int32_t>(d.frames.size()) < indexed.frames) {
        return fail(where + ": animation " + in_quotes(indexed.name),
                    "needs at least " + std::to_string(indexed.frames) + " frames in every direction");
      }
    }
  }

  if (id == type_id::Tavik) {
    // Has to precede the loops below: it settles which animations exist, so the timing lookup can
    // count on them.
    if (!expect_names(tavik_animation_names())) return false;
    for (size_t i = 0; i < sprite.animations.size(); ++i) {
      const ContentAnimation& a = sprite.animations[i];
      if (a.directions.size() != 1 || a.directions[0].angle != 0.0f) {
        return fail(where + ": animation " + std::to_string(i + 1) + " " + in_quotes(a.name),
                    "must have one direction, at angle 0");
      }
    }
    for (const AnimationTiming& t : tavik_animation_timings()) {
      // Each timing name has to be among tavik_animation_names(), matched above, for this lookup
      // to find it. The single direction taken next was established by the loop before.
      const ContentAnimation* a = find(t.name);
      const ContentDirection& d = a->directions[0];
      // All four are compared exactly, the speed as a float, so the file must give the very timing
      // the table lists.
      if (static_cast<int32_t>(d.frames.size()) != t.frames || d.speed != t.speed || d.loops != t.loops ||
          d.loop_back != t.loop_back) {
        return fail(where + ": animation " + in_quotes(t.name),
                    "must have " + std::to_string(t.frames) + " frames, speed " + number_text(t.speed) + ", loops " +
                        std::to_string(t.loops) + " and loop_back " + std::to_string(t.loop_back));
      }
    }
    return true;
  }
  if (id == type_id::Effects) return expect_names(effects_animation_names());

  for (const FirstAnimation& f : types_without_default()) {
    if (f.type_id != id) continue;
    // Position matters here, not mere presence: start_frame_of stays on the first animation when
    // no name matches the type's start animation.
    if (sprite.animations[0].name != f.name) {
      return fail(where + ": animation 1 " + in_quotes(sprite.animations[0].name), "must be " + in_quotes(f.name));
    }
    // The start animation is the first only while no animation answers to the name asked for.
    for (const char* asked : {"Default", object_type_row(id).start_animation}) {
      if (find(asked) != nullptr) return fail(where, std::string("must have no animation ") + in_quotes(asked));
    }
    return true;
  }
  // A type listed here that passes goes on to the general test below, which it then meets as well.
  for (int32_t only : types_with_only_default()) {
    if (only == id && (sprite.animations.size() != 1 || sprite.animations[0].name != "Default")) {
      return fail(where, "must have exactly one animation, \"Default\"");
    }
  }
  if (find("Default") == nullptr) return fail(where, "has no animation \"Default\"");
  return true;
}

// Simpler than a sprite: one image and a size, all required. Unlike for sprites, the type's row is
// not consulted for a fixed size.
bool ContentParser::parse_backdrop(const json& entry, const std::string& entry_where) {
  std::string where;
  const ObjectTypeRow* row = claim_entry(entry, entry_where, ObjectClass::tiled_backdrop, "tiled-backdrop",
                                         "backdrop", {"name", "image", "width", "height"}, where);
  if (row == nullptr) return false;
  const size_t id = static_cast<size_t>(row->id);
  BackdropContent& backdrop = out_.backdrops_[id];
  int32_t image = 0;
  if (!read_int(entry, "image", 0, kImageHandleCount - 1, where, image)) return false;
  backdrop.image = static_cast<uint16_t>(image);
  if (!read_int(entry, "width", 1, kMaxObjectSize, where, backdrop.width)) return false;
  return read_int(entry, "height", 1, kMaxObjectSize, where, backdrop.height);
}

// One slot per type in each vector, so a type id serves directly as index and no later insertion
// moves an entry.
ContentFile::ContentFile()
    : sprites_(kObjectTypeCount), backdrops_(kObjectTypeCount), present_(kObjectTypeCount, false) {}

// Null for an id out of range, a type of another class, or a type without content. The class test
// is needed because present_ is shared: a defined backdrop has its flag set while its sprite slot
// is empty.
const SpriteContent* ContentFile::sprite(int32_t type_id) const {
  if (type_id < 0 || type_id >= kObjectTypeCount) return nullptr;
  if (object_type_row(type_id).object_class != ObjectClass::sprite || !present_[static_cast<size_t>(type_id)]) {
    return nullptr;
  }
  return &sprites_[static_cast<size_t>(type_id)];
}

// The counterpart of sprite(), with the same null results for tiled backdrops.
const BackdropContent* ContentFile::backdrop(int32_t type_id) const {
  if (type_id < 0 || type_id >= kObjectTypeCount) return nullptr;
  if (object_type_row(type_id).object_class != ObjectClass::tiled_backdrop ||
      !present_[static_cast<size_t>(type_id)]) {
    return nullptr;
  }
  return &backdrops_[static_cast<size_t>(type_id)];
}

// Flattens each sprite into three arrays: animations point to their first direction, directions to
// their first frame. Two animations with 1 and 2 directions of 3 frames each give 2, 3 and 9 rows,
// and the second animation points to direction row 1. Repeated calls rebuild from scratch.
void ContentFile::build_tables() {
  for (SpriteContent& sprite : sprites_) {
    size_t directions = 0, frames = 0;
    for (const ContentAnimation& a : sprite.animations) {
      directions += a.directions.size();
      for (const ContentDirection& d : a.directions) frames += d.frames.size();
    }
    // Sized once up front: the pointers taken below must never move.
    sprite.table.clear();
    sprite.table.reserve(sprite.animations.size());
    sprite.table_directions.clear();
    sprite.table_directions.reserve(directions);
    sprite.table_frames.clear();
    sprite.table_frames.reserve(frames);
    for (const ContentAnimation& a : sprite.animations) {
      // Taken before the directions are added: the current end of the array is where this
      // animation's first direction will land. first_frame below works the same way.
      const AnimationDirection* first_direction = sprite.table_directions.data() + sprite.table_directions.size();
      for (const ContentDirection& d : a.directions) {
        const AnimationFrame* first_frame = sprite.table_frames.data() + sprite.table_frames.size();
        for (const ContentFrame& f : d.frames) sprite.table_frames.push_back({f.image, f.delay});
        sprite.table_directions.push_back(
            {d.speed, d.angle, d.loops, d.loop_back, static_cast<int>(d.frames.size()), first_frame});
      }
      // The row borrows the characters of a.name, so renaming or destroying the animation
      // afterwards leaves the table with a stale pointer until build_tables runs again.
      sprite.table.push_back({a.name.c_str(), static_cast<int>(a.directions.size()), first_direction});
    }
  }
}

// Marks the type as present and hands out its slot to fill. The id is not checked, so it must lie
// within 0 to kObjectTypeCount - 1, and seal() must follow once the slots are filled.
SpriteContent& ContentFile::define_sprite(int32_t type_id) {
  present_[static_cast<size_t>(type_id)] = true;
  return sprites_[static_cast<size_t>(type_id)];
}

BackdropContent& ContentFile::define_backdrop(int32_t type_id) {
  present_[static_cast<size_t>(type_id)] = true;
  return backdrops_[static_cast<size_t>(type_id)];
}

// Ends the building of content in code: records the name used in messages and builds the tables.
// None of the parser's checks run here.
void ContentFile::seal(const std::string& file_name) {
  file_name_ = file_name;
  build_tables();
}

// Returns the finished content, or null with `error` set. A partly filled ContentFile never leaves
// this function.
std::unique_ptr<ContentFile> parse_content_file(std::string_view text, const std::string& file_name,
                                                std::string& error) {
  auto content = std::make_unique<ContentFile>();
  content->file_name_ = file_name;
  // The parser reports syntax errors by exception; it stays inside this function.
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    error = "Content file " + file_name + ": not valid JSON: " + e.what();
    return nullptr;
  }
  ContentParser parser(*content, error);
  if (!parser.parse(doc)) return nullptr;
  // Only now is every vector at its final size, so the tables can take pointers into them.
  content->build_tables();
  return content;
}

// Loads the whole file into memory and parses it. Each failure, from opening to parsing, gives
// null and a message that names the path.
std::unique_ptr<ContentFile> read_content_file(const std::string& path, std::string& error) {
  FileHandle file(path, "r");
  if (!file.is_open()) {
    error = "Content file " + path + ": cannot be opened (" + system_reason(file.error) + ")";
    return nullptr;
  }
  const int64_t size = file.get_size();
  // Tested before the buffer is allocated: a negative size would become a huge unsigned one in the
  // cast below.
  if (size < 0 || size > kMaxContentFileBytes) {
    error = "Content file " + path + ": size " + std::to_string(size) + " is not that of a content file";
    return nullptr;
  }
  std::string text(static_cast<size_t>(size), '\0');
  // A short read counts as failure, as the rest of the buffer would still be zero bytes.
  if (file.read(text.data(), text.size()) != text.size()) {
    error = "Content file " + path + ": could not be read";
    return nullptr;
  }
  return parse_content_file(text, path, error);
}

// Picks the animation, direction and frame a new sprite of this type begins with, all as indexes
// from 0. It copes with empty lists by returning what it has chosen so far, so it can also be used
// on content built in code.
StartFrame start_frame_of(const SpriteContent& sprite, int32_t type_id) {
  StartFrame start;
  const ObjectTypeRow& row = object_type_row(type_id);
  for (size_t i = 0; i < sprite.animations.size(); ++i) {
    if (equals_ignoring_case(sprite.animations[i].name, row.start_animation)) {
      start.animation = static_cast<int32_t>(i);
      break;
    }
  }
  if (sprite.animations.empty()) return start;
  const ContentAnimation& anim = sprite.animations[static_cast<size_t>(start.animation)];
  // The direction nearest a new sprite's angle 0; the earlier one on a tie.
  float best = 0.0f;
  for (size_t i = 0; i < anim.directions.size(); ++i) {
    const float distance = std::fabs(anim.directions[i].angle);
    // The first direction is taken unconditionally, so the initial 0 in `best` never competes.
    // With angles 180, 90 and 90 the second wins, as the third is not smaller.
    if (i == 0 || distance < best) {
      best = distance;
      start.direction = static_cast<int32_t>(i);
    }
  }
  if (anim.directions.empty()) return start;
  const int32_t count = static_cast<int32_t>(anim.directions[static_cast<size_t>(start.direction)].frames.size());
  // The row counts frames from 1. A start frame of 5 in a direction of 3 frames becomes 4 and is
  // clamped to 2; a 0 becomes -1 and is clamped to 0.
  start.frame = std::clamp(row.start_frame - 1, 0, count > 0 ? count - 1 : 0);
  return start;
}

// Makes sure that each sprite's start frame has a picture with a size. The callback supplies the
// sizes, which keeps this function independent of how images are loaded. Every sprite present must
// have at least one animation, direction and frame, because they are indexed directly.
bool check_start_frames(const ContentFile& content, const std::function<ContentImageSize(uint16_t)>& image_size,
                        std::string& error) {
  for (const ObjectTypeRow& row : object_type_rows()) {
    const SpriteContent* sprite = content.sprite(row.id);
    // Also skips rows of other classes, for which sprite() returns null.
    if (sprite == nullptr) continue;
    const StartFrame start = start_frame_of(*sprite, row.id);
    const ContentAnimation& anim = sprite->animations[static_cast<size_t>(start.animation)];
    const ContentFrame& frame =
        anim.directions[static_cast<size_t>(start.direction)].frames[static_cast<size_t>(start.frame)];
    const ContentImageSize size = image_size(frame.image);
    // Comes before the size test so that a picture that failed to load is reported as such and not
    // as one with a bad size.
    if (!size.unreadable.empty()) {
      // Only a pack that cannot be read is damaged: one that ran the machine out of memory is
      // whole, and restoring it would not help.
      error = "The asset pack " + size.unreadable + " (image " + std::to_string(frame.image) + ", the start frame of sprite " +
              row.name + ").\n" +
              (size.out_of_memory ? "There is not enough memory to load the game's pictures: close other programs, or give the "
                                    "game more memory, and start it again."
                                  : "The file is damaged: restore Assets.dat from the game's installation.");
      return false;
    }
    if (size.width <= 0 || size.height <= 0) {
      error = "Content file " + content.file_name() + ": sprite " + row.name + ": animation " +
              std::to_string(start.animation + 1) + " " + in_quotes(anim.name) + ": direction " +
              std::to_string(start.direction + 1) + ": frame " + std::to_string(start.frame + 1) + ": image " +
              std::to_string(frame.image) + " has size " + std::to_string(size.width) + " x " +
              std::to_string(size.height) + "; a start frame needs a picture";
      // The hint about the pack is added only when the callback named one.
      if (!size.pack.empty()) {
        error += " (" + size.pack + " gives none there: if the content file is the game's own, the pack is damaged: restore " +
                 "Assets.dat from the game's installation)";
      }
      return false;
    }
  }
  return true;
}

namespace {
// A static inside a function is created on first use, so the content can be reached whatever the
// order in which global objects are initialised.
std::unique_ptr<ContentFile>& installed_content() {
  static std::unique_ptr<ContentFile> content;
  return content;
}
}  // namespace

// Replaces and destroys any content installed earlier, which invalidates pointers obtained from it
// through game_content(). Passing null uninstalls it.
void install_game_content(std::unique_ptr<ContentFile> content) { installed_content() = std::move(content); }

// Null until content has been installed. The caller does not own the result.
const ContentFile* game_content() { return installed_content().get(); }

namespace {
// The content read before the preload, waiting for the images to be checked against.
std::unique_ptr<ContentFile>& read_content() {
  static std::unique_ptr<ContentFile> content;
  return content;
}
}  // namespace

// First stage: parses the file but leaves game_content() as it was. A failure also drops content
// held from an earlier read, since the null result is stored.
bool read_game_content(std::string& reason) {
  read_content() = read_content_file(kContentFilePath, reason);
  return read_content() != nullptr;
}

// Second stage, to be called after read_game_content has succeeded. If a start frame is refused,
// the content stays held and nothing is installed, so the call can be repeated.
bool install_read_game_content(std::string& reason) {
  if (read_content() == nullptr) {
    reason = std::string("Content file ") + kContentFilePath + ": not read";
    return false;
  }
  const auto image_size = [](uint16_t handle) {
    const Image* image = load_image_by_handle(handle);
    // An empty load_error means the image loaded: `unreadable` stays empty and the pack's path
    // goes along in case the size is no good. On failure the path becomes part of `unreadable`
    // instead.
    if (image->load_error.empty()) return ContentImageSize{image->width, image->height, {}, false, asset_pack().path()};
    return ContentImageSize{image->width, image->height, asset_pack().path() + ": " + image->load_error,
                            image->load_error == kImageOutOfMemory};
  };
  if (!check_start_frames(*read_content(), image_size, reason)) return false;
  // The move leaves the holder null, so a second call without another read reports "not read".
  install_game_content(std::move(read_content()));
  return true;
}

// Runs both stages in one go, for callers with nothing to do between them. The second stage is
// skipped if the first fails, so `reason` holds the message of the stage that failed, and it is
// logged.
bool load_game_content() {
  std::string reason;
  if (read_game_content(reason) && install_read_game_content(reason)) return true;
  log_write_string(reason);
  log_write_char('\n');
  return false;
}
