#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/rooms/room_test_support.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/platform.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace save_record_test {

using level_test::LevelFixture;
using level_test::LevelStart;

const LocalTime* five_past_nine() {
  static LocalTime t;
  t.hours = 9;
  t.minutes = 5;
  t.seconds = 7;
  return &t;
}

// The Level after its first pass with a known game to save: the protagonist, the location, the
// inventory, tweak, craft and map-grid tables, and a clock fixed at 9:05:07.
class SaveStage : public LevelFixture {
 public:
  SaveStage() : LevelFixture(LevelStart::game) {
    step();
    f.state<RoomsState>().local_time = five_past_nine;
    FrameObject& mother = first(type_id::Mother);
    mother.set_position(1216.5, 1312);
    value(mother, alt::Mother::character) = player_character::shotgun_companion;
    value(mother, alt::Mother::character2) = 0;
    value(mother, alt::Mother::direction) = -1;
    FrameObject& tavik = first(type_id::Tavik);
    value(tavik, alt::Tavik::idle) = 3;
    value(tavik, alt::Tavik::quadno) = 5;
    value(tavik, alt::Tavik::quadactive) = 0;
    value(first(type_id::PlayerArm), alt::PlayerArm::bullet_type) = 2;
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = "house";
    text(location, alt::LocationObject::room) = "30+";
    value(location, alt::LocationObject::map_x) = 4;
    value(location, alt::LocationObject::map_y) = 2;
    value(location, alt::LocationObject::minimap) = 0;
    FrameObject& anchor = first(type_id::ViewAnchor);
    value(anchor, alt::ViewAnchor::keys_held) = 2;
    text(anchor, alt::ViewAnchor::newsong) = "song";
    text(anchor, alt::ViewAnchor::autoplay) = "x";
    global(global_value::play_clock_seconds) = 1;
    global(global_value::play_clock_minutes) = 2;
    global(global_value::play_clock_hours) = 3;
    global(global_value::reset_value_34) = 4;
    global(global_value::reset_value_16) = 5;
    global(global_value::death_count) = 6;
    global_text(global_text::area_name_text) = "4150";
    global(global_value::scratch_offset) = 7;
    global(global_value::gunpower_value) = 8;
    global(global_value::cooldown_value) = 9;
    global(global_value::expertise) = 11;
    global(global_value::challenge_level) = 1;
    global(global_value::challenge_flag) = 0;
    global(global_value::view_zoom) = 1;
    story().remove("house_map");

    Array& inventory = table(type_id::InventoryTable);
    inventory.resize(inventory.size_x(), 3, 1);
    for (int r = 1; r <= 3; ++r) {
      inventory.set_int2(4, r, 1);
      inventory.set_int2(5, r, 2 * r - 1);
      inventory.set_int2(6, r, 2 * r);
    }
    Array& tweaks = table(type_id::TweakTable);
    tweaks.resize(tweaks.size_x(), 15, 1);
    for (int r = 1; r <= 15; ++r) {
      tweaks.set_int2(1, r, 0);
      tweaks.set_int2(4, r, 0);
    }
    for (int r = 2; r <= 14; ++r) tweaks.set_int2(1, r, 1);  // 13 of 26 levels
    tweaks.set_int2(4, 2, 1);
    Array& craft = table(type_id::CraftTable);
    craft.resize(craft.size_x(), 2, 1);
    for (int x = 1; x <= 5; ++x) craft.set_int2(x, 1, x + 1);
    craft.set_int2(1, 2, 0);
    Array& grid = table(type_id::MapGrid);
    grid.resize(2, 2, 1);
    grid.set_string2(1, 1, "a");
    grid.set_string2(2, 1, "b");
    grid.set_string2(1, 2, "c");
    grid.set_string2(2, 2, "d");
  }
  Array& table(int type) { return *f.first_data<Array>(type); }
  void save(double slot) { call([&] { save_game_call(f, slot); }); }
  int notices() {
    int n = 0;
    commit();
    for (FrameObject* o : all(type_id::HudPiece)) n += value(*o, alt::HudPiece::kind) == hud_piece_kind::checkpoint_notice && !o->is_destroyed();
    return n;
  }
};

// Every key of the record, and the slot file holding exactly the story flags.
TEST(SaveRecord, WritesTheRecordKeyByKeyAndTheSlotFile) {
  SaveStage level;
  level.story().set_string_if_absent("tweak_sales_2", "9,9,9,9,9,");  // row 2 has no stock now
  level.story().set_string_if_absent("globalobjectsz5", "old");         // a layer the grid lost
  level.story().set_int_if_absent("story_key", 1);                      // keys outside stay
  level.save(2);

  const std::vector<std::pair<std::string, std::string>> golden = {
      {"position", "1216.5,1312"}, {"character1", "1"},   {"character2", "0"},
      {"minimap", "0"},            {"folder", "house"},    {"file", "30+"},
      {"mapx", "4"},               {"mapy", "2"},          {"idle", "3"},
      {"gun_used", "2"},           {"facing", "-1"},       {"defense", "7"},
      {"gunpower", "8"},           {"cooldown", "9"},      {"expertise", "11"},
      {"deaths", "6"},             {"keys", "2"},          {"newsong", "song"},
      {"autoplay", "x"},           {"panwidth", "1"},      {"difficulty", "1"},
      {"relaxed", "0"},            {"status", "1,2,3,4,5,6,4150"},
      {"time", "09:05.07, "},      {"collectsize", "3,1+2,3+4,5+6"},
      {"collection", "1,1,1,0,0,0,0,0"},                   {"powerups", ""},
      {"tweakpercent", "50"},      {"quads", "5"},         {"tweak_own_2", "1"},
      {"tweak_equip_2", "1"},      {"tweak_own_15", "0"},  {"tweak_sales_1", "2,3,4,5,6,"},
      {"globalobjectsz1", "a\\b\\,c\\d\\,"},               {"story_key", "1"}};
  Hashtable& story = level.story();
  for (const auto& [key, expected] : golden) {
    EXPECT_TRUE(story.has(key)) << key;
    EXPECT_EQ(story.get_value(key).to_string(), expected) << key;
  }
  EXPECT_TRUE(story.get_value("position").is_text() && story.get_value("deaths").is_number());
  EXPECT_FALSE(story.has("tweak_sales_2"));
  EXPECT_FALSE(story.has("globalobjectsz5"));
  EXPECT_FALSE(story.has("house_map"));  // the room is not on the map

  EXPECT_EQ(level.files(), (std::vector<std::string>{"data/save2"}));
  EXPECT_EQ(level.global(global_value::save_slot), 2);
  EXPECT_EQ(level.f.state<RoomsState>().save_result, 1);
  Hashtable saved(0, 0, type_id::StoryFlags);
  ASSERT_TRUE(saved.load("./data/save2"));
  EXPECT_EQ(saved.size(), story.size());
  for (const auto& [key, v] : story.map()) {
    EXPECT_TRUE(saved.get_value(key).equals(v)) << key;
  }
}

// Slot 0 rewrites the record only; a positive slot writes "data\\save" and the slot's number (2.5
// as well), a negative one the checkpoint, which leaves save_slot at -1 and shows one notice while
// it shows; with the function groups off nothing is saved.
TEST(SaveRecord, SlotsAndCheckpoints) {
  SaveStage level;
  level.global(global_value::save_slot) = 3;
  level.save(0);  // the record only
  EXPECT_TRUE(level.story().has("position"));
  EXPECT_TRUE(level.files().empty());
  EXPECT_EQ(level.global(global_value::save_slot), 3);

  level.save(2.5);
  EXPECT_EQ(level.files(), (std::vector<std::string>{"data/save2.5"}));
  EXPECT_EQ(level.global(global_value::save_slot), 2.5);

  level.save(-2);
  EXPECT_EQ(level.files(), (std::vector<std::string>{"data/point", "data/save2.5"}));
  EXPECT_EQ(level.global(global_value::save_slot), -1);
  EXPECT_EQ(level.notices(), 1);
  level.save(-1);
  EXPECT_EQ(level.notices(), 1);  // one notice while it shows

  level.set_flag(level_flag::function_groups_active, false);
  level.save(5);
  EXPECT_EQ(level.files().size(), 2u);
}

// A save that cannot be written is reported and changes neither the slot nor the screen.
TEST(SaveRecord, AFailedWriteKeepsTheSlotAndShowsNoNotice) {
  SaveStage level;
  level.global(global_value::save_slot) = 4;
  std::filesystem::create_directories("data/point");  // a folder where the file should go
  level.clear_log();
  level.save(-1);
  EXPECT_EQ(level.f.state<RoomsState>().save_result, 0);
  EXPECT_EQ(level.global(global_value::save_slot), 4);
  EXPECT_EQ(level.notices(), 0);
  EXPECT_NE(level.log().find("Could not save hashtable"), std::string::npos);
}

// The title frame's copy: its own gate, "quads" from the first protagonist sprite not in quad
// mode, and the notice on the title's layer.
TEST(SaveRecord, TheTitleFramesCopyDiffersInItsThreeSteps) {
  SaveStage level;
  level.f.group_flags.start_function_groups_active = 0;
  level.call([&] { save_game_start_call(level.f, -1); });
  EXPECT_TRUE(level.files().empty());

  level.f.group_flags.start_function_groups_active = 1;
  level.value(level.first(type_id::Tavik), alt::Tavik::quadactive) = 1;
  FrameObject* second = level.place(type_id::Tavik, 0, 0);
  level.value(*second, alt::Tavik::quadactive) = 0;
  level.value(*second, alt::Tavik::quadno) = 9;
  level.call([&] { save_game_start_call(level.f, -1); });
  EXPECT_EQ(level.story().get_number("quads"), 9);
  EXPECT_EQ(level.files(), (std::vector<std::string>{"data/point"}));
  ASSERT_EQ(level.notices(), 1);
  for (FrameObject* o : level.all(type_id::HudPiece)) {
    if (level.value(*o, alt::HudPiece::kind) == hud_piece_kind::checkpoint_notice) {
      EXPECT_EQ(o->layer, &level.f.layer(5));
    }
  }
}

// The record of a save made for a New Game+ is the new game's start.
TEST(SaveRecord, NewGamePlusStartsOverKeepingDifficultyStackSlotsAndTheSchematicMarker) {
  SaveStage level;
  Hashtable& story = level.story();
  level.global(global_value::challenge_flag) = 1;
  for (const auto& [key, slot] : {std::pair{"stackslot1", 0}, {"stackslot2", 75}, {"stackslot3", 50}}) {
    story.set_int_if_absent(key, slot);
    story.set_int(key, slot);
  }
  for (const char* key : {"schematic_a", "schematic_b", "schematic_c", "cutsc1"}) story.set_int_if_absent(key, 1);
  level.scene().set_int_if_absent("newgame+", 0);
  level.save(3);

  EXPECT_EQ(story.get_string("position"), "1216,1312");
  EXPECT_EQ(story.get_string("folder"), "house");
  EXPECT_EQ(story.get_string("file"), "29+");
  EXPECT_EQ(story.get_number("difficulty"), 1);
  EXPECT_EQ(story.get_number("relaxed"), 1);
  EXPECT_EQ(story.get_number("newgameplus"), 1);
  EXPECT_EQ(story.get_number("stackslotswas"), 3);
  EXPECT_EQ(story.get_number("stackslot1"), 1);   // clamped to 1 .. 50
  EXPECT_EQ(story.get_number("stackslot2"), 50);
  EXPECT_EQ(story.get_number("stackslot3"), 50);
  EXPECT_EQ(story.get_number("lastsaveslot"), 3);
  EXPECT_EQ(story.get_string("status"), "0,0,0,0,0,0,4150");
  EXPECT_EQ(story.get_string("collectsize"), "3");  // no per-row parts
  EXPECT_EQ(story.get_string("collection"), "1,1,1,0,0,0,0,0");
  EXPECT_EQ(story.get_number("schematic_house_30+_null"), 1);  // three keys, one marker
  EXPECT_EQ(story.get_number("tweakpercent"), 50);
  EXPECT_EQ(story.get_string("tweak_sales_1"), "2,3,4,5,6,");
  for (const char* gone : {"schematic_a", "cutsc1", "deaths", "time", "globalobjectsz1", "stackcharge2"}) {
    EXPECT_FALSE(story.has(gone)) << gone;
  }
  EXPECT_EQ(level.files(), (std::vector<std::string>{"data/save3"}));

  // The current place's own schematic key carries nothing.
  story.set_int_if_absent("schematic_house_30+", 1);
  story.set_int_if_absent("schematic_x", 1);
  level.save(3);
  EXPECT_FALSE(story.has("schematic_house_30+_null"));
}

// A save holds a place in the room it names: a protagonist stranded outside the loaded room is
// saved at his last safe place there, or at the nearest place inside the room without one (the
// one-screen room is 1280 by 720), and the log says so; one inside is saved where he stands.
TEST(SaveRecord, APlaceOutsideTheRoomIsSavedAsTheLastSafePlaceInIt) {
  struct Case {
    double x, y;
    const char* safe;  // "error_x,error_y", or empty for none
    const char* saved;
  };
  const Case cases[] = {
      {-100, 0, "300,560", "300,560"},
      {-100, 0, "", "0,0"},
      {1500, 900, "-50,560", "1280,720"},  // a safe place outside as well is no use
      {500, 400, "300,560", "500,400"},
  };
  for (const Case& c : cases) {
    room_test::RoomStage level;
    level.write(room_test::floor_room(), "29+");
    ASSERT_GT(level.load(), 0);
    const std::string safe = c.safe;
    level.scene().remove("error_x");
    level.scene().remove("error_y");
    if (!safe.empty()) {
      level.set_scene("error_x", std::stod(safe.substr(0, safe.find(','))));
      level.set_scene("error_y", std::stod(safe.substr(safe.find(',') + 1)));
    }
    level.first(type_id::Mother).set_position(c.x, c.y);
    level.clear_log();
    level.call([&] { save_game_call(level.f, -1); });
    Hashtable saved(0, 0, type_id::StoryFlags);
    ASSERT_TRUE(saved.load("./data/point"));
    EXPECT_EQ(saved.get_string("position"), c.saved) << c.x << "," << c.y;
    const bool outside = c.x < 0 || c.x > 1280 || c.y < 0 || c.y > 720;
    EXPECT_EQ(level.log().find(std::string("outside the room; the save holds ") + c.saved) != std::string::npos, outside)
        << level.log();
  }
}

// A save the room loader refuses (it cannot be read) is taken once, by the death screen it sends
// the game back to: that screen offers the saved games, and the next death offers Try Again.
TEST(SaveRecord, AnUnreadableSaveIsTakenOnceByTheDeathScreen) {
  room_test::RoomStage level;
  level.write(room_test::floor_room(), "29+");
  ASSERT_GT(level.load(), 0);
  EXPECT_FALSE(take_unreadable_save(level.f)) << "no save refused yet";
  std::ofstream("./data/save2", std::ios::binary) << "MAP1.0 not a save";
  level.global(global_value::restart_slot) = 2;
  value(level.location(), alt::LocationObject::room_change_trigger) = 0;
  level.step();
  ASSERT_NE(level.log().find("Save file ./data\\save2 cannot be read"), std::string::npos) << level.log();
  EXPECT_TRUE(take_unreadable_save(level.f));
  EXPECT_FALSE(take_unreadable_save(level.f)) << "taken once";
}

}  // namespace
