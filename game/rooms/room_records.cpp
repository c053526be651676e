// Room map records: the placement driver that walks RoomMap's record rows over a pass or two, the
// condition key that keeps or drops a record, the dispatch by record kind, and the kind-3 zones
// and doors.

#include <cmath>
#include <string>

#include "game/kit/event_kit.h"
#include "game/rooms/content_numbers.h"
#include "game/rooms/room_loading.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace L = alt::LocationObject;

// The columns of a record row.
constexpr int kColX = 1, kColY = 2, kColWidth = 3, kColHeight = 4, kColCode = 8, kColSubtype = 9, kColKind = 10,
              kColLayer = 11, kColText = 12, kColCondition = 13;
// Record kinds (column 10).
constexpr int kKindProp = 1, kKindEnemy = 2, kKindZoneDoor = 3;
// A kind-3 row makes a zone when column 8 is 1.
constexpr int kZoneFlag = 1;
constexpr double kPlacementDone = 2;
constexpr double kPlaceRow = 0, kSkipRow = 1;
// Condition keys shorter than this place the record always; a leading "-" inverts the test.
constexpr size_t kMinConditionLength = 2;

bool flag_set(Hashtable* story, const Value& key) { return story != nullptr && story->get_by_value_key(key).as_number() >= 1; }

// 0 places the row, 1 skips it, by its condition key against the story flags.
double condition_skip(GameFrame& f, const RoomRecord& r) {
  Hashtable* story = f.story_flags();
  const Value& condition = r.at(kColCondition);
  const std::string key = value_to_string(condition);
  double skip = kSkipRow;
  if (key.size() < kMinConditionLength) skip = kPlaceRow;
  if (flag_set(story, condition)) skip = kPlaceRow;
  if (!key.empty() && key[0] == '-') {
    skip = kPlaceRow;
    if (flag_set(story, condition)) skip = kSkipRow;
  }
  return skip;
}

void place_zone_record(GameFrame& f, const RoomRecord& r) {
  if (!r.at(kColCode).equals_int(kZoneFlag)) return;
  Sprite* zone = place_sprite(f, type_id::TriggerZone, r.integer(kColX), r.integer(kColY), level_layer::collisions);
  zone->set_width(static_cast<float>(r.number(kColWidth)));
  zone->set_height(static_cast<float>(r.number(kColHeight)));
  text(*zone, alt::TriggerZone::record) = r.text(kColText);
}

void place_door_record(GameFrame& f, const RoomRecord& r) {
  Sprite* door = place_sprite(f, type_id::Door, r.integer(kColX), r.integer(kColY), r.at(kColLayer));
  door->set_animation(r.text(kColCode));
  const std::string request = r.text(kColText);
  text(*door, alt::Door::request) = request;
  value(*door, alt::Door::door_number) = string_to_int(get_token_default(request, 1));
}

// Numbers of a record that no room comes near (content_numbers.h), each said in the log. A record
// placed that far off, or that large, is damage: it is left out (false), so nothing of the room
// stands where its edges and distances no longer fit an int. Fields of the text are only said;
// the code that reads them holds them to what it can use.
bool check_record_numbers(GameFrame& f, const RoomRecord& r) {
  bool placeable = true;
  for (int column : {kColX, kColY, kColWidth, kColHeight}) {
    const Value& cell = r.at(column);
    const double v = cell.as_number();
    if (!cell.is_number() || !beyond_content_range(v)) continue;
    log_record_problem(f, r, "column " + std::to_string(column) + " holds " + number_to_string(v) +
                                 ", beyond what a room can use; the record is left out");
    placeable = false;
  }
  const Value& text = r.at(kColText);
  if (!text.is_text()) return placeable;
  const std::string& fields = text.text_or_empty();
  int n = 1;
  for (size_t start = 0; start <= fields.size(); ++n) {
    size_t comma = fields.find(',', start);
    if (comma == std::string::npos) comma = fields.size();
    double v = 0;
    if (field_beyond_content_range(fields.substr(start, comma - start), v)) {
      log_record_problem(f, r, "text field " + std::to_string(n) + " holds " + number_to_string(v) +
                                   ", beyond what a room can use");
    }
    start = comma + 1;
  }
  return placeable;
}

// Places the record of the next row.
void place_room_record(GameFrame& f, const Array& map) {
  FrameObject& location = location_object(f);
  double& row = value(location, L::record_row);
  row += 1;
  const RoomRecord r{map, trunc_i32(row)};
  double& skip = value(location, L::record_skip);
  skip = condition_skip(f, r);
  // Rows after the room's last record row are no records, whatever the file holds there.
  const bool record_row = row <= value(location, L::last_record_row);
  if (skip == kPlaceRow && record_row && check_record_numbers(f, r)) {
    const Value& kind = r.at(kColKind);
    const Value& subtype = r.at(kColSubtype);
    if (kind.equals_int(kKindProp)) place_prop_record(f, r);
    if (kind.equals_int(kKindEnemy)) place_enemy_record(f, r);
    if (kind.equals_int(kKindZoneDoor)) place_zone_record(f, r);
    if (subtype.equals_string("1") && kind.equals_int(kKindZoneDoor)) place_named_object_record(f, r);
    if (subtype.equals_string("2") && kind.equals_int(kKindZoneDoor)) place_door_record(f, r);
  }
  // A header that promises more rows than the file holds ends with the file.
  if (row >= value(location, L::last_record_row) || row >= map.size_y()) {
    value(location, L::load_stage) = kPlacementDone;
  }
}

}  // namespace

const Value& RoomRecord::at(int column) const { return map.get2(column, row); }
double RoomRecord::number(int column) const { return at(column).as_number(); }
int RoomRecord::integer(int column) const { return trunc_i32(number(column)); }
std::string RoomRecord::text(int column) const { return value_to_string(at(column)); }

void log_record_problem(GameFrame& f, const RoomRecord& r, const std::string& what) {
  const FrameObject& location = location_object(f);
  log_write_string("Level file " + room_file_path(text(location, L::area), text(location, L::room)) + ", row " +
                   std::to_string(r.row) + ": " + what + "\n");
}

void place_room_objects(GameFrame& f) {
  const Array* map = f.first_data<Array>(type_id::RoomMap);
  if (map == nullptr || map->size_y() == 0) {
    value(location_object(f), L::load_stage) = kPlacementDone;
    return;
  }
  // Half the rows (rounded up) per pass, so a room is built over two passes.
  const int steps = trunc_i32(std::ceil(static_cast<float>(map->size_y()) * 0.5f));
  for (int i = 0; i < steps; ++i) place_room_record(f, *map);
}
