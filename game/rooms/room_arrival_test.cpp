#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/rooms/room_test_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace room_arrival_test {

using namespace room_test;

// An edge exit into map cell (exit_x, exit_y) with the protagonist at this offset in its screen.
void exit_to(RoomStage& level, double exit_x, double exit_y, double x_offset, double y_offset) {
  level.set_scene("exit_dir", 1);
  level.set_scene("exit_mapx", exit_x);
  level.set_scene("exit_mapy", exit_y);
  level.set_scene("exit_x_offset", x_offset);
  level.set_scene("exit_y_offset", y_offset);
  level.text(level.location(), L::room_change_request).clear();
  level.value(level.location(), L::room_change_trigger) = 0;
}

// The room table holds every level file of the area; the exit takes the last room that covers the
// cell, enters its variant when the story asks, and places the protagonist at the same spot of
// the edge; exit keys are gone afterwards.
TEST(RoomArrival, AnEdgeExitEntersTheRoomCoveringTheCell) {
  RoomStage level;
  level.write(floor_room(1), "29+");
  level.write(floor_room(10, "0+,31+,", 4), "40+");  // cell 31 from (10, 4): (11, 6)
  level.write(floor_room(10, "31+,", 4), "41+");
  level.write(floor_room(10, "31+,", 4), "41+2");
  level.load();

  struct Case {
    double variant;  // the story's variant key of "41+" (NaN: none)
    const char* room;
  };
  for (const Case& c : {Case{std::nan(""), "41+"}, Case{2, "41+2"}, Case{0, "41+"}, Case{-1, "41+"}}) {
    if (!std::isnan(c.variant)) level.set_story("house_41+", c.variant);
    exit_to(level, 11, 6, 30, 400);
    level.load();
    EXPECT_EQ(level.room(), c.room) << c.variant;
  }
  FrameObject& mother = level.first(type_id::Mother);
  // The x term is one cell less than the y term: (11 - 10 - 1) * 1280 + 30, (6 - 4) * 720 + 400.
  EXPECT_EQ(mother.exact_x, 30);
  EXPECT_EQ(mother.exact_y, 2 * 720 + 400);
  EXPECT_FALSE(level.scene().has("exit_dir"));
  EXPECT_FALSE(level.scene().has("exit_mapx"));
}

// No room covers the cell, or the room left lies off the map: back to the room left, at its safe
// position, with the message.
void expect_way_back(int left_map_x, double exit_x) {
  RoomStage level;
  level.write(floor_room(left_map_x), "29+");
  level.write(floor_room(1), "30+");  // covers cell (2, 1)
  level.load();
  level.set_scene("error_x", 321.7);
  level.set_scene("error_y", 500);
  exit_to(level, exit_x, 1, 10, 10);
  level.load();
  EXPECT_EQ(level.room(), "29+");
  auto* message = static_cast<TextHolder*>(level.f.first_data_instance(type_id::LevelText));
  EXPECT_EQ(message->text, "ERROR: OUT OF BOUNDS.\nReturned to previous room.");
  FrameObject& mother = level.first(type_id::Mother);
  EXPECT_EQ(mother.exact_x, 321);
  EXPECT_EQ(level.value(mother, alt::Mother::x), 321.7);
  EXPECT_EQ(level.value(level.location(), L::exit_result), 0);
}

TEST(RoomArrival, AnExitWhereNoRoomIsLeadsBack) { expect_way_back(1, 7); }

TEST(RoomArrival, AnExitFromARoomOffTheMapLeadsBack) { expect_way_back(0, 2); }

// The way back loads the room left once. Another way back from the room it loaded, with no door,
// death or scene request since, would load it again and again (a safe position the exit leaves
// from at once): it is refused with one line in the log, the room is not read again and play goes
// on at the safe position. A room that comes by a request lets the next way back load it again.
TEST(RoomArrival, AWayBackThatRepeatsItselfIsRefused) {
  RoomStage level;
  level.write(floor_room(1), "29+");
  level.write(floor_room(1), "30+");
  level.load();
  const std::string file = "house\\29+.lvl";
  level.set_scene("error_x", 321.7);
  level.set_scene("error_y", 500);
  exit_to(level, 7, 1, 10, 10);
  level.load();
  const size_t reads = level.log_count(file);
  const size_t entries = level.log_count("Intro cave:");
  EXPECT_EQ(level.log_count("Room change refused"), 0u) << level.log();

  FrameObject& mother = level.first(type_id::Mother);
  for (int again = 0; again < 2; ++again) {
    mother.set_position(-30, 500);
    level.set_scene("error_x", 400);
    exit_to(level, 7, 1, 10, 10);
    level.global(global_value::pause_menu_code) = pause_page::room_change;
    EXPECT_GT(level.load(), 0) << again;
    EXPECT_EQ(level.room(), "29+");
    EXPECT_EQ(level.log_count(file), reads) << again << ": the room was read again\n" << level.log();
    EXPECT_EQ(mother.exact_x, 400) << again;
    EXPECT_EQ(level.value(mother, alt::Mother::x), 400) << again;
    EXPECT_FALSE(level.scene().has("exit_dir")) << again;
    EXPECT_NE(level.global(global_value::pause_menu_code), pause_page::room_change) << again;
    // The room goes on as it ran: its entry steps (the start room looks for its opening scene)
    // do not run a second time over what they built, and the exits wait for the view (still
    // where he walked off) to come back to him.
    level.step();
    EXPECT_EQ(level.log_count("Intro cave:"), entries) << again << ": the refused return started the room over";
    EXPECT_FALSE(level.scene().has("exit_dir")) << again << ": left again from a view that had not come back";
  }
  EXPECT_EQ(level.log_count("Room change refused: house,29+ edge exit 1 to map cell 7,1 finds no room"), 1u) << level.log();

  ASSERT_GT(level.request("1,house,30+,1,1"), 0);
  ASSERT_GT(level.request("1,house,29+,1,1"), 0);
  const size_t before = level.log_count(file);
  exit_to(level, 7, 1, 10, 10);
  level.load();
  EXPECT_EQ(level.log_count(file), before + 1) << "a way back after a door loads the room";
  EXPECT_EQ(level.log_count("Room change refused"), 1u) << level.log();
}

// A view held away from the room's side (the sniper duel's fence) puts its exit line inside the
// room, so the cell beyond is the room's own: the exit loads the room it leaves once, and the
// next such exit, with nothing between, is refused instead of loading it again and again.
TEST(RoomArrival, AnExitIntoTheRoomsOwnCellLoadsItOnceAndThenStays) {
  RoomStage level;
  level.write(floor_room(1), "29+");  // covers cell (2, 1)
  level.load();
  const std::string file = "house\\29+.lvl";
  const size_t first_reads = level.log_count(file);
  FrameObject& mother = level.first(type_id::Mother);
  for (int exit = 0; exit < 3; ++exit) {
    mother.set_position(-30, 500);
    level.set_scene("error_x", 400);
    level.set_scene("error_y", 500);
    exit_to(level, 2, 1, 10, 10);
    level.global(global_value::pause_menu_code) = pause_page::room_change;
    EXPECT_GT(level.load(), 0) << exit;
    EXPECT_EQ(level.room(), "29+") << exit;
    EXPECT_EQ(level.log_count(file), first_reads + 1) << exit << ": loaded again only by the first exit\n"
                                                            << level.log();
  }
  EXPECT_EQ(level.log_count("Room change refused: house,29+ edge exit 1 to map cell 2,1 is this room's own"), 1u)
      << level.log();
}

// A door request: the protagonist stands at the bottom middle of the door with the request's
// number, the door's sound plays at the effects volume; door 99 leaves the position to the room.
TEST(RoomArrival, ADoorRequestArrivesAtItsDoor) {
  RoomStage level;
  level.write(floor_room(), "29+");
  LevelFileWriter room = floor_room(2);
  room.add(door(700, 500, "1", "1,house,29+,1,1"));
  room.add(door(300, 500, "1", "2,house,29+,1,1"));
  level.write(room, "30+");
  level.load();
  level.set_scene("basefx_vol", 1);
  level.settings().set_int_if_absent("setting3", 4);
  level.settings().set_int("setting3", 4);

  level.request("2,house,30+,1,1");
  FrameObject& mother = level.first(type_id::Mother);
  FrameObject* door2 = level.live_where(type_id::Door, [](FrameObject& o) { return o.exact_x == 300; })[0];
  EXPECT_EQ(level.value(*door2, alt::Door::door_number), 2);
  EXPECT_EQ(mother.exact_x, (door2->get_box_edge(BoxEdge::left) + door2->get_box_edge(BoxEdge::right)) / 2.0);
  EXPECT_EQ(mother.exact_y, door2->get_box_edge(BoxEdge::bottom));
  ASSERT_FALSE(level.sounds().empty());
  EXPECT_EQ(level.sounds().back().sound, sound_id::door);
  EXPECT_NEAR(20 * std::log10(level.sounds().back().gain), -15, 1e-3);

  level.request("99,house,29+,1,0");
  mother.set_position(10, 20);
  level.request("99,house,30+,1,0");
  EXPECT_EQ(mother.exact_x, 10);
  EXPECT_EQ(level.value(level.location(), L::minimap), 0);
}

// The room exit group's request goes through the transition page: once the black screen covers
// the view the room on the right loads, and the cover lifts.
TEST(RoomArrival, WalkingOutOfTheRightEdgeLoadsTheNeighbour) {
  RoomStage level;
  LevelFileWriter start = floor_room(1);
  start.add(zone(1200, kFloorTop, 32, 32, "1"));
  level.write(start, "29+");
  level.write(floor_room(2), "30+");
  level.load();
  level.run(30, control_bit::right);
  for (int i = 0; i < 120 && level.room() != "30+"; ++i) level.step(control_bit::right);
  EXPECT_EQ(level.room(), "30+");
  level.load();
  EXPECT_LT(level.first(type_id::Mother).exact_x, 200);
  level.run(40);
  EXPECT_LE(level.global(global_value::pause_menu_code), pause_page::none) << "play is handed back";
}

}  // namespace
