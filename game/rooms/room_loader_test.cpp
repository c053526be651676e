#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/rooms/room_test_support.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/tokens.h"
#include "tools/content/hashtable_writer.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace room_loader_test {

using namespace room_test;

// The first pass loads the start room, the next two place its six rows (half per pass), the
// fourth applies its zones, places the protagonist and ends the load; the fifth gives play back.
TEST(RoomLoader, LoadsTheStartRoomStageByStage) {
  RoomStage level;
  LevelFileWriter start = floor_room();
  start.add(prop("1", 3, 400, 300, 64, 32));
  start.add(zone(300, kFloorTop, 32, 32, "1"));
  start.add(enemy(3, 900, kFloorTop, -64, "7,8"));
  level.write(start, "29+");
  const int walls = level.live(type_id::SolidWall);

  level.step();
  EXPECT_EQ(level.stage(), 1);
  EXPECT_FALSE(level.flag(level_flag::gameplay_group_list));
  EXPECT_NE(level.log().find("): Load ./data\\lvl\\house\\29+.lvl"), std::string::npos);
  EXPECT_EQ(level.f.width, 1280);
  EXPECT_EQ(level.f.height, 720);
  EXPECT_EQ(level.value(level.location(), L::last_record_row), 6);
  EXPECT_EQ(level.text(level.location(), L::cell_list), "1+,");
  EXPECT_EQ(level.live_where(type_id::Effects, [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::room_cover; }).size(), 1u);

  level.step();
  EXPECT_EQ(level.stage(), 1);
  EXPECT_EQ(level.live(type_id::SolidWall), walls + 1);
  EXPECT_EQ(level.live(type_id::NPC), 0);
  level.step();
  EXPECT_EQ(level.stage(), 2);
  EXPECT_EQ(level.live(type_id::RoomProp), 5);  // the prop and the four borders
  ASSERT_EQ(level.live(type_id::NPC), 1);
  FrameObject& npc = level.first(type_id::NPC);
  EXPECT_EQ(level.value(npc, alt::NPC::type), npc_kind::first_area_walker);
  EXPECT_EQ(level.value(npc, alt::NPC::direction), -1);
  EXPECT_EQ(level.text(npc, alt::NPC::data), "7,8");

  level.step();
  EXPECT_TRUE(level.running());
  EXPECT_EQ(level.stage(), 0);
  FrameObject& mother = level.first(type_id::Mother);
  EXPECT_EQ(mother.exact_x, 300);
  EXPECT_EQ(mother.exact_y, kFloorTop);
  EXPECT_EQ(level.live(type_id::TriggerZone), 0);  // the start point is used up
  EXPECT_FALSE(level.flag(level_flag::gameplay_group_list));

  level.step();
  EXPECT_TRUE(level.flag(level_flag::gameplay_group_list));
  EXPECT_FALSE(level.flag(level_flag::room_loader));

  // With play given back the cover fades out and goes.
  auto covers = [&] {
    return level.live_where(type_id::Effects, [](FrameObject& o) {
      return value(o, alt::Effects::type) == effect_kind::room_cover;
    }).size();
  };
  for (int pass = 0; pass < 120 && covers() > 0; ++pass) level.step();
  EXPECT_EQ(covers(), 0u);
}

// The persistent gadgets of MapGrid come back in the pass that places the room's last rows, with
// the shared row counter walking the grid's rows and left on its last one.
TEST(RoomLoader, RespawnsPersistentGadgetsWithTheRowCounter) {
  RoomStage level;
  level.step();  // the start on the placeholder ground
  level.write(floor_room(), "77+");
  Array& grid = *level.f.first_data<Array>(type_id::MapGrid);
  const int row = grid.size_y();
  grid.set_double2(1, row, 7);
  grid.set_double2(2, row, 3);
  grid.set_double2(3, row, 200);
  grid.set_double2(4, row, 400);
  grid.set_string2(5, row, "house");
  grid.set_string2(6, row, "77+extra");
  level.text(level.location(), L::room_change_request) = "1,house,77+,1,1";
  level.value(level.location(), L::room_change_trigger) = 0;
  auto respawned = [&] {
    return level.live_where(type_id::Gadget, [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::elevator; });
  };
  for (int pass = 0; pass < 8 && respawned().empty(); ++pass) level.step();
  const std::vector<FrameObject*> gadgets = respawned();
  ASSERT_EQ(gadgets.size(), 1u);
  EXPECT_EQ(level.global(global_value::scratch_state), row);
  EXPECT_EQ(gadgets[0]->exact_x, 200);
  EXPECT_EQ(level.text(*gadgets[0], alt::Gadget::params), "7,3");
}

// Rows are placed half a file per pass, and only up to the header's last record row R - 2.
TEST(RoomLoader, PlacesHalfTheRowsPerPassAndStopsAtTheLastRecordRow) {
  RoomStage level;
  LevelFileWriter nine_rows = floor_room();
  for (int i = 1; i <= 6; ++i) nine_rows.add(prop("1", i, 100.0 * i, 300, 32, 32));
  level.write(nine_rows, "29+");  // rows 3 .. 9
  level.step();
  level.step();
  EXPECT_EQ(level.live(type_id::RoomProp), 4 + 4);  // rows 3 .. 7: the floor and four props
  EXPECT_EQ(level.stage(), 1);
  level.step();
  EXPECT_EQ(level.live(type_id::RoomProp), 4 + 6);
  EXPECT_EQ(level.stage(), 2);
}

TEST(RoomLoader, RowsAfterTheLastRecordRowAreNoRecords) {
  RoomStage level;
  LevelFileWriter nine_rows = floor_room();
  for (int i = 1; i <= 6; ++i) nine_rows.add(prop("1", i, 100.0 * i, 300, 32, 32));
  ArrayFileWriter file = nine_rows.to_array();
  file.set_integer(1, 1, 1, 6);  // the last record row is 4
  level.write(LevelFileWriter({}), "29+");  // makes the folder
  ASSERT_TRUE(file.write("./data/lvl/house/29+.lvl"));
  level.step();
  level.step();
  EXPECT_EQ(level.stage(), 2);
  EXPECT_EQ(level.live(type_id::RoomProp), 4 + 1);
}

// One table of condition keys: what each form places against the story flags.
TEST(RoomLoader, ConditionKeysKeepOrDropRecords) {
  struct Case {
    LevelCell key;
    bool placed;
  };
  const Case cases[] = {
      {"", true},           {"x", true},        {"-", true},         {"flag_on", true},   {"FLAG_ON", true},
      {"flag_zero", false}, {"absent", false},  {"-absent", true},   {"-flag_on", true},  {"-dash_on", false},
      {"flag_text", true},  {12, false},        {5, true},
  };
  RoomStage level;
  level.set_story("flag_on", 1);
  level.set_story("flag_zero", 0);
  level.set_story("-dash_on", 2);
  level.story().set_string_if_absent("flag_text", "3");
  LevelFileWriter room = floor_room();
  int i = 0;
  for (const Case& c : cases) {
    LevelRecord r = prop("1", 1, 10.0 * ++i, 300, 8, 8);
    r.condition = c.key;
    room.add(r);
  }
  level.write(room, "29+");
  level.load();
  i = 0;
  for (const Case& c : cases) {
    const double x = 10.0 * ++i;
    const bool placed = !level.live_where(type_id::RoomProp, [&](FrameObject& o) { return o.exact_x == x; }).empty();
    EXPECT_EQ(placed, c.placed) << "key " << (c.key.is_text() ? c.key.text() : std::to_string(c.key.number()));
  }
}

// A room that cannot be loaded is not loaded: play stays where it was, and the reason is logged.
TEST(RoomLoader, AMissingOrRefusedRoomKeepsTheRoomItHas) {
  RoomStage level;
  LevelFileWriter start = floor_room();
  start.add(prop("1", 3, 400, 300, 64, 32));
  level.write(start, "29+");
  ASSERT_EQ(level.load(), 3);
  level.set_scene("error_x", 300);
  level.set_scene("error_y", kFloorTop);

  struct Case {
    const char* request;
    const char* logged;
  };
  for (const Case& c : {Case{"1,house,40+,1,1", "Could not load data.array ./data\\lvl\\house\\40+.lvl"},
                        Case{"1,..,29+,1,1", "Refused room name: \"..\", \"29+\""},
                        Case{"1,house,..\\..\\x,1,1", "Refused room name"}}) {
    level.clear_log();
    EXPECT_EQ(level.request(c.request), 1) << c.request;
    EXPECT_NE(level.log().find(c.logged), std::string::npos) << level.log();
    EXPECT_NE(level.log().find("; staying in house,29+"), std::string::npos);
    EXPECT_EQ(level.area(), "house");
    EXPECT_EQ(level.room(), "29+");
    EXPECT_EQ(level.live(type_id::RoomProp), 5);  // the room was not cleared
    EXPECT_EQ(level.global(global_value::level_started), 1) << "the room would run its entry steps again";
    EXPECT_EQ(level.first(type_id::Mother).exact_x, 300);
  }
  EXPECT_EQ(level.f.first_data<Array>(type_id::RoomMap)->size_y(), 4);  // its map read back
}

// A room whose events hold him for their scene and clear its keys as they ask for the next room
// (the reforestation's way on) leave his release to the next room's arrival; when that room does
// not load, he is given back where he is.
TEST(RoomLoader, AHoldWithNoSceneLeftIsReleasedWhenItsRoomDoesNotLoad) {
  RoomStage level;
  level.write(floor_room(), "29+");
  ASSERT_EQ(level.load(), 3);
  FrameObject& mother = level.first(type_id::Mother);
  lock_player(level.f);
  value(mother, alt::Mother::cutscene) = 1;
  EXPECT_EQ(level.request("99,blocky,3+,1,1,1"), 1);
  EXPECT_NE(value(mother, alt::Mother::cutscene), 1) << "held for good";
  EXPECT_EQ(value(mother, alt::Mother::stop), 0);
  EXPECT_EQ(level.room(), "29+");
}

// A continued save whose room does not load (the file missing, or refused: a count of 2^31) falls
// back to the room-less Level, a place the player did not choose: a checkpoint written there (the
// start room's opening scene writes one) would cost him his own. The checkpoint file stays as it
// was until a room loads; then checkpoints are written again.
TEST(RoomLoader, AContinuedSaveWhoseRoomDoesNotLoadKeepsTheCheckpoint) {
  struct Case {
    const char* room;
    std::string file;  // the room file's bytes; empty for no file
  };
  const Case cases[] = {{"40+", ""}, {"41+", std::string("ARR1.0") + std::string("\x00\x00\x00\x80", 4)}};
  for (const Case& c : cases) {
    RoomStage level;
    if (!c.file.empty()) {
      std::filesystem::create_directories("./data/lvl/house");
      std::ofstream(std::string("./data/lvl/house/") + c.room + ".lvl", std::ios::binary) << c.file;
    }
    HashtableFileWriter checkpoint;
    checkpoint.add_text("folder", "house");
    checkpoint.add_text("file", "32+");
    ASSERT_TRUE(checkpoint.write("./data/point"));
    HashtableFileWriter save;
    save.add_text("folder", "house");
    save.add_text("file", c.room);
    save.add_text("position", "500,400");
    ASSERT_TRUE(save.write("./data/save1"));
    level.global(global_value::restart_slot) = 1;
    ASSERT_GT(level.load(), 0) << c.room;
    EXPECT_NE(level.log().find("; the checkpoint data\\point is kept until a room loads"), std::string::npos) << level.log();

    level.clear_log();
    level.call([&] { save_game_call(level.f, -1); });
    EXPECT_EQ(level.f.state<RoomsState>().save_result, 0) << c.room;
    EXPECT_NE(level.log().find("Checkpoint not written: the saved game's room did not load"), std::string::npos);
    Hashtable kept(0, 0, type_id::StoryFlags);
    ASSERT_TRUE(kept.load("./data/point"));
    EXPECT_EQ(kept.get_string("file"), "32+") << c.room;

    // A room the player walks into lifts the hold.
    level.write(floor_room(2), "30+");
    ASSERT_GT(level.request("1,house,30+,1,1"), 0);
    level.call([&] { save_game_call(level.f, -1); });
    EXPECT_EQ(level.f.state<RoomsState>().save_result, 1) << c.room;
    ASSERT_TRUE(kept.load("./data/point"));
    EXPECT_EQ(kept.get_string("file"), "30+") << c.room;
  }
}

// Without a room file the first visit plays on the room-less Level's placeholder ground at once.
TEST(RoomLoader, AVisitWithoutAnyRoomFilePlaysOnThePlaceholderGround) {
  RoomStage level;
  level.step();
  EXPECT_TRUE(level.running());
  EXPECT_TRUE(level.flag(level_flag::gameplay_group_list));
  EXPECT_NE(level.log().find("Could not load data.array ./data\\lvl\\house\\29+.lvl"), std::string::npos);
  EXPECT_GT(level.live(type_id::SolidWall), 0);
  EXPECT_EQ(level.first(type_id::Mother).exact_y, 360);
}

// A death's Try Again plays the checkpoint the run made, kept in memory, whatever data\\point holds
// by then (here another game's); a save the run keeps no copy of and that cannot be read (junk)
// plays no story: the game goes back to the death screen, which offers the saved games.
TEST(RoomLoader, TryAgainPlaysTheRunsCheckpointAndAnUnreadableSaveGoesBackToTheDeathScreen) {
  RoomStage level;
  level.write(floor_room(), "29+");
  level.write(floor_room(2), "30+");
  ASSERT_GT(level.request("1,house,30+,1,1"), 0);
  level.call([&] { save_game_call(level.f, kCheckpointSlot); });
  ASSERT_EQ(level.f.state<RoomsState>().save_result, 1);
  HashtableFileWriter other;
  other.add_text("folder", "house");
  other.add_text("file", "29+");
  ASSERT_TRUE(other.write("./data/point"));
  level.global(global_value::restart_slot) = try_again_slot(level.f);
  EXPECT_EQ(level.global(global_value::restart_slot), kCheckpointSlot);
  value(level.location(), alt::LocationObject::room_change_trigger) = 0;
  ASSERT_GT(level.load(), 0);
  EXPECT_EQ(level.room(), "30+") << level.log();

  forget_run_save(level.f);
  std::ofstream("./data/save2", std::ios::binary) << "MAP1.0 not a save";
  level.clear_log();
  level.global(global_value::restart_slot) = 2;
  value(level.location(), alt::LocationObject::room_change_trigger) = 0;
  level.step();
  EXPECT_NE(level.log().find("Save file ./data\\save2 cannot be read: back to the death screen, which offers the saved games"),
            std::string::npos)
      << level.log();
  EXPECT_EQ(level.room(), "30+") << "no room of an empty story";
  EXPECT_EQ(level.global(global_value::restart_request), 1);
  EXPECT_TRUE(level.f.state<RunSave>().unreadable);
  level.step();
  EXPECT_EQ(level.frame_changes().back(), kStartFrameIndex);
}

// Loading save slot 3: the save's keys merge at stage 0, its area and room load, the protagonist
// stands at the saved position facing the saved way, and the next change reads no save again.
TEST(RoomLoader, LoadsTheRoomOfASaveSlot) {
  RoomStage level;
  level.write(floor_room(), "29+");
  level.write(floor_room(2), "30+");
  HashtableFileWriter save;
  save.add_text("folder", "house");
  save.add_text("file", "30+");
  save.add_text("position", "500,400");
  save.add_number("facing", -1);
  save.add_number("defense", 7);
  ASSERT_TRUE(save.write("./data/save3"));
  level.story().set_int_if_absent("areacheck", 1);
  level.global(global_value::restart_slot) = 3;

  EXPECT_EQ(level.load(), 3);
  EXPECT_EQ(level.room(), "30+");
  FrameObject& mother = level.first(type_id::Mother);
  EXPECT_EQ(mother.exact_x, 500);
  EXPECT_EQ(mother.exact_y, 400);
  EXPECT_EQ(level.value(mother, alt::Mother::direction), -1);
  EXPECT_EQ(level.global(global_value::scratch_offset), 7);
  EXPECT_FALSE(level.story().has("areacheck"));
  EXPECT_FALSE(level.scene().has("loadedsomething"));
  EXPECT_EQ(level.global(global_value::restart_slot), 0);

  level.clear_log();
  level.request("99,house,29+,1,0");
  EXPECT_EQ(level.room(), "29+");
  EXPECT_EQ(level.log().find("data\\save"), std::string::npos);

  // A save whose folder is no area key is refused.
  HashtableFileWriter bad;
  bad.add_text("folder", "../../etc");
  bad.add_text("file", "passwd");
  ASSERT_TRUE(bad.write("./data/save4"));
  level.global(global_value::restart_slot) = 4;
  level.clear_log();
  level.request("");
  EXPECT_NE(level.log().find("Refused room name"), std::string::npos);
  EXPECT_EQ(level.room(), "29+");
}

// A save puts the protagonist at the whole numbers of its place and faces him as its record says,
// over the room's start point: the New Game+ record's start (1216,1312, no facing) in a room one
// screen high faces him 0, and a place just above the room's top stays there.
TEST(RoomLoader, ASavePlacesHimAtItsPlaceWithItsFacing) {
  struct Case {
    const char* position;
    bool has_facing;
    double x, y, direction;
  };
  for (const Case& c : {Case{"1216,1312", false, 1216, 1312, 0}, Case{"500,-40", true, 500, -40, -1}}) {
    SCOPED_TRACE(c.position);
    RoomStage level;
    LevelFileWriter start = floor_room();
    start.add(zone(300, kFloorTop, 32, 32, "1"));
    level.write(start, "29+");
    HashtableFileWriter save;
    save.add_text("folder", "house");
    save.add_text("file", "29+");
    save.add_text("position", c.position);
    if (c.has_facing) save.add_number("facing", -1);
    ASSERT_TRUE(save.write("./data/save2"));
    level.value(level.first(type_id::Mother), alt::Mother::direction) = 1;
    level.global(global_value::restart_slot) = 2;
    level.load();
    ASSERT_EQ(level.room(), "29+");
    FrameObject& mother = level.first(type_id::Mother);
    EXPECT_EQ(mother.exact_x, c.x);
    EXPECT_EQ(mother.exact_y, c.y);
    EXPECT_EQ(level.value(mother, alt::Mother::direction), c.direction);
  }
}

// A scripted restart (LocationObject string 13) is taken at stage 0 of the next load.
TEST(RoomLoader, AScriptedRestartNamesTheRoom) {
  RoomStage level;
  level.write(floor_room(), "29+");
  level.write(floor_room(2), "30+");
  level.load();
  level.story().set_string_if_absent("mapload", "");
  level.text(level.location(), L::place_request) = "house,30+";
  level.value(level.location(), L::room_change_trigger) = 0;
  level.load();
  EXPECT_EQ(level.room(), "30+");
  EXPECT_TRUE(level.text(level.location(), L::place_request).empty());
  EXPECT_EQ(level.story().get_string("mapload"), "./data\\lvl\\house\\map.file");
  EXPECT_EQ(level.global(global_value::restart_slot), -10);  // the Level core sets it back
}

// What survives a room change: marked effects, the played companion, parked solids; the rest of
// the room goes.
TEST(RoomLoader, ClearsTheOldRoomButKeepsWhatOutlivesIt) {
  RoomStage level;
  level.write(floor_room(), "29+");
  level.write(floor_room(2), "30+");
  level.load();
  FrameObject* kept_effect = level.place(type_id::Effects, 10, 10);
  level.value(*kept_effect, alt::Effects::dontdestroy) = 1;
  FrameObject* lost_effect = level.place(type_id::Effects, 10, 10);
  FrameObject* companion = level.place(type_id::N_Yeska, 10, 10);
  level.value(*companion, alt::N_Yeska::active_form) = 1;
  FrameObject* other_body = level.place(type_id::N_Yeska, 10, 10);
  FrameObject* parked = level.place(type_id::SolidWall, 100, -100, 6);
  FrameObject* parked_far = level.place(type_id::SolidWall, 2000, -100, 6);
  FrameObject* kept_random = level.place(type_id::Randoms, 10, 10);
  level.value(*kept_random, alt::Randoms::type) = random_type::kept;
  level.text(level.location(), L::room_change_request) = "1,house,30+,1,1";
  level.value(level.location(), L::room_change_trigger) = 0;
  level.step();
  EXPECT_FALSE(kept_effect->is_destroyed());
  EXPECT_TRUE(lost_effect->is_destroyed());
  EXPECT_FALSE(companion->is_destroyed());
  EXPECT_TRUE(other_body->is_destroyed());
  EXPECT_FALSE(parked->is_destroyed());
  EXPECT_TRUE(parked_far->is_destroyed());
  EXPECT_FALSE(kept_random->is_destroyed());
  EXPECT_EQ(level.first(type_id::Tavik).color.a, 0);
}

// A request into another area records the old area's map marks once, and the first room of the new
// area shows the new area's marks.
TEST(RoomLoader, AnAreaChangeTakesTheNewAreasMapMarks) {
  RoomStage level;
  level.write(floor_room(), "29+");
  level.write(floor_room(), "1+", "desert");
  level.story().set_string_if_absent("desert_map", "3+4+2,");
  level.load();
  Array* marks = level.f.first_data<Array>(type_id::LandmarkTable);
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->get2(1, 101).as_string(), "house");
  level.request("1,desert,1+,1,1");
  EXPECT_EQ(marks->get2(1, 101).as_string(), "desert");
  EXPECT_EQ(marks->get3(3, 4, 1).as_number(), 1);
  EXPECT_EQ(marks->get3(3, 4, 2).as_number(), 2);
  EXPECT_TRUE(level.story().has("house_map"));  // recorded as the area changed
  // The save rebuilds the area's text from the landmarks its map lists.
  Array* map = level.f.first_data<Array>(type_id::AreaMap);
  if (map->size_y() < 101) map->resize(100, 101, 1);
  map->set_string2(1, 101, "3+4");
  level.call([&] { save_game_call(level.f, 1); });
  EXPECT_EQ(level.story().get_string("desert_map"), "3+4+2,");
}

}  // namespace
