// Level files: the paths of room and area map files, the names allowed into them, the room-change
// request and the area map loads. Format: docs/level-files.md.

#include <cctype>
#include <string>

#include "game/kit/event_kit.h"
#include "game/common/player_hold.h"
#include "game/kit/property_lists.h"
#include "game/objects/factories.h"
#include "game/rooms/room_loading.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace {

// Relative to app_path(); the trailing separator lets an area key be appended directly.
constexpr const char* kLevelFolder = "data\\lvl\\";
// Longer than any area key or room name of the game, short enough to keep paths sane.
constexpr size_t kMaxLevelNameLength = 64;

// The fields of a room-change request.
constexpr int kRequestArea = 2;
constexpr int kRequestRoom = 3;
// Read two ways below: as an integer for the location's minimap value, and as text compared with
// "0" to decide on a map load.
constexpr int kRequestMinimap = 5;

}  // namespace

// Accepts 1 to 64 characters from letters, digits, '+', '-' and '_'. Dots, slashes and colons are
// refused, so an accepted name stays a single path component: "cave_2" passes, "..\cave" fails at
// its first character.
bool level_name_is_safe(std::string_view name) {
  if (name.empty() || name.size() > kMaxLevelNameLength) return false;
  for (char c : name) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    const bool allowed = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

std::string area_folder_path(const std::string& area) { return app_path() + kLevelFolder + area + "\\"; }

std::string room_file_path(const std::string& area, const std::string& room) {
  return area_folder_path(area) + room + ".lvl";
}

std::string area_map_path(const std::string& area) { return area_folder_path(area) + "map.file"; }

// Precondition: the frame holds a LocationObject, since the result is dereferenced at once.
FrameObject& location_object(GameFrame& f) { return *first_of(f, type_id::LocationObject); }

// Returns the path in every case, even when there is no AreaMap or the key is refused, so the
// result does not tell whether a file was loaded.
std::string load_area_map(GameFrame& f, const std::string& area) {
  const std::string path = area_map_path(area);
  Array* map = f.first_data<Array>(type_id::AreaMap);
  if (map == nullptr) return path;
  if (!level_name_is_safe(area)) {
    log_write_string("Refused area key for the area map: \"" + area + "\"\n");
    // Zeroing the cells keeps the previous area's map from lingering under the refused key.
    map->fill_number(0);
    return path;
  }
  map->load(path);
  return path;
}

// The story flag "area_room" selects a variant: a value of 2 turns "hall" into "hall2". A missing
// flag, or a value that truncates to 0 or less (0.5, -1), keeps the plain name.
std::string room_variant(GameFrame& f, const std::string& area, const std::string& room) {
  Hashtable* story = f.story_flags();
  const std::string key = area + "_" + room;
  if (story == nullptr || !story->has(key)) return room;
  const Value& variant = story->get_value(key);
  if (trunc_i32(variant.as_number()) <= 0) return room;
  return room + value_to_string(variant);
}

void apply_room_change_request(GameFrame& f) {
  FrameObject& location = location_object(f);
  const std::string request = text(location, alt::LocationObject::room_change_request);
  const std::string area = get_token_default(request, kRequestArea);
  if (area != text(location, alt::LocationObject::area)) {
    // The old area's visited rooms are recorded before the area key changes.
    f.params.count = 0;
    mark_room_mapped(f);
  }
  text(location, alt::LocationObject::area) = area;
  text(location, alt::LocationObject::room) = get_token_default(request, kRequestRoom);
  value(location, alt::LocationObject::minimap) = string_to_int(get_token_default(request, kRequestMinimap));
  load_area_map(f, area);
  // Comes last because the flag lookup needs the new area and the plain room name stored above.
  text(location, alt::LocationObject::room) = room_variant(f, area, text(location, alt::LocationObject::room));
}

// Loads the current area's map unless a pending request carries "0" in its minimap field.
void load_area_map_on_area_change(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  FrameObject& location = location_object(f);
  // Makes the key exist even when the load below is skipped; an earlier path is kept.
  story->set_string_if_absent_cached(HT_SLOT(), "mapload", std::string());
  const std::string& request = text(location, alt::LocationObject::room_change_request);
  if (request.empty() || get_token_default(request, kRequestMinimap) != "0") {
    story->set_string_cached(HT_SLOT(), "mapload", load_area_map(f, text(location, alt::LocationObject::area)));
  }
}

// The cast is unchecked, so type must be one whose created object is a Sprite.
Sprite* place_sprite(GameFrame& f, int type, int x, int y, int layer) {
  return static_cast<Sprite*>(f.create_object(create_object_of_type(type, x, y), layer));
}

Sprite* place_sprite(GameFrame& f, int type, int x, int y, const Value& layer) {
  return static_cast<Sprite*>(f.create_object_layer_value(create_object_of_type(type, x, y), layer));
}

void set_alpha_percent(FrameObject& o, double percent) { o.color.a = alpha_from_percent(percent); }
