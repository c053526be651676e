// The island town's room events: every pass, the room groups of the current room by its room
// string (a first-token test for rooms 1 to 6, the whole string for the others), plus the steps
// every island room runs. Each test stands alone: several groups can run in one pass, in this
// order, each seeing what the earlier ones wrote.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/home/home.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/level.h"
#include "game/world/world.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"

namespace {

constexpr double kCaughtYeska = 2, kObjectiveBefore = 1739, kObjectiveAfter = 1738;
constexpr int kFirstTownRoom = 2, kLastTownRoom = 5;
// The key rows the inventory count of room "15+" looks for.
constexpr double kKeyRows = 4;

// The name goes to the trace before the group runs, so a group that finds nothing to do is still
// listed.
void run_group(GameFrame& f, const char* name, void (*group)(GameFrame&)) {
  trace_world(f, name);
  group(f);
}

}  // namespace

void run_section3_room_events(GameFrame& f) {
  const std::string& room = text(*first_of(f, type_id::LocationObject), alt::LocationObject::room);
  // The first token is a copy, while room refers to the LocationObject's own text. "2+" gives "2"
  // and "20+" gives "20", so the short tests below do not mistake one for the other; a
  // whole-string test such as "7+" accepts nothing after the plus sign.
  const std::string first = get_token(room, 1, "+");
  const bool starting = global_number(f, global_value::level_started) == 0;
  Hashtable& story = *f.story_flags();
  if (starting && story.has("vesh_lightup")) run_group(f, "clear_lit_props_event", clear_lit_props_event);
  if (first == "1") run_group(f, "section3_room1_events", section3_room1_events);
  if (first == "3") run_group(f, "section3_room3_events", section3_room3_events);
  // Tested whichever room is current. Once the objective is 1738 the condition fails, so
  // objectives other than 1739 are left alone.
  if (story.get_number("caught_yeska") == kCaughtYeska && story.get_number(story_flag::objective) == kObjectiveBefore) {
    story.set_double(story_flag::objective, kObjectiveAfter);
  }
  if (first == "2") run_group(f, "section3_room2_events", section3_room2_events);
  if (first == "4") run_group(f, "section3_room4_events", section3_room4_events);
  if (first == "5") run_group(f, "section3_room5_events", section3_room5_events);
  // Rooms 2 to 5 get the shared town events after their own: "4+" gives 4, so room 4's group runs
  // first and the town group second. "20+" gives 20 and falls outside the range.
  const int number = string_to_int(first);
  if (number >= kFirstTownRoom && number <= kLastTownRoom) {
    run_group(f, "section3_town_rooms_events", section3_town_rooms_events);
  }
  if (room == "33+") run_group(f, "section3_room33_events", section3_room33_events);
  if (room == "34+") run_group(f, "section3_room34_events", section3_room34_events);
  if (first == "6") run_group(f, "section3_room6_events", section3_room6_events);
  if (room == "7+") run_group(f, "section3_room7_events", section3_room7_events);
  if (room == "8+") run_group(f, "section3_room8_events", section3_room8_events);
  if (room == "11+") run_group(f, "section3_room11_events", section3_room11_events);
  run_group(f, "section3_key_count_event", section3_key_count_event);
  if (story.has("yeskawaits")) run_group(f, "yeska_waits_events", yeska_waits_events);
  // The rows are counted before the start event, so it can work from this pass's count; the room's
  // regular events follow further down in the same pass.
  if (starting && room == "15+") {
    count_inventory_rows_call(f, kKeyRows);
    run_group(f, "section3_room15_start_event", section3_room15_start_event);
  }
  if (room == "13+") run_group(f, "section3_room13_events", section3_room13_events);
  if (room == "14+") run_group(f, "section3_room14_events", section3_room14_events);
  if (room == "15+") run_group(f, "section3_room15_events", section3_room15_events);
  if (room == "18+") run_group(f, "section3_room18_events", section3_room18_events);
  if (room == "20+") run_group(f, "section3_room20_events", section3_room20_events);
  if (room == "25+") run_group(f, "section3_room25_events", section3_room25_events);
  if (room == "27+") run_group(f, "section3_room27_events", section3_room27_events);
  if (room == "28+") run_group(f, "section3_room28_events", section3_room28_events);
  if (room == "29+") run_group(f, "section3_room29_events", section3_room29_events);
  if (room == "30+") run_group(f, "section3_room30_events", section3_room30_events);
  // Comes last, so a key that a room group has removed in this pass is no longer standing when the
  // log looks.
  log_unhandled_scene_states(f, room);
}
