// The island's smaller story rooms: per room, the story value, keys and place that a pass turns
// into the next value, the scene requests and the objects made.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace story_rooms_test {

namespace M = alt::Mother;

struct StoryRoom : area03_test::IsleRoom {
  using IsleRoom::IsleRoom;
  void number(const char* key, double v) {
    story().set_double_if_absent(key, v);
    story().set_double(key, v);
  }
};

// (room, "vesh" before, place) -> "vesh" after, and whether the room's story scene starts.
TEST(IsleStoryRooms, TheStoryCounterMovesOnByRoomAndPlace) {
  struct Case {
    const char* room;
    double vesh;  // -1: absent
    double x, y;
    double after;
    bool scene;
  } cases[] = {
      {"6+", -1, 600, 300, 4, true},     // the walk-in, whatever came before
      {"6+", 3, 600, 300, 4, true},
      {"6+", 4, 600, 300, 4, false},
      {"7+", 5, 600, 300, 10, false},    // the arrival
      {"7+", 10, 400, 300, 11, true},    // the night walk
      {"7+", 10, 400, 412, 10, false},
      {"7+", 10, 561, 300, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.vesh) + " " + std::to_string(c.x));
    StoryRoom t(c.room);
    if (c.vesh >= 0) t.number("vesh", c.vesh);
    t.number("night", 0);
    t.mother->set_position(c.x, c.y);
    t.pass();
    EXPECT_EQ(t.story().get_number("vesh"), c.after);
    EXPECT_EQ(t.flag(level_flag::npc_scenes), c.scene);
  }
}

// Room 7's arrival: the checkpoint comes in the update that raises the story to 10 (before it),
// the party becomes "2", and the goo tremor comes once he is low enough.
TEST(IsleStoryRooms, Room7sArrivalSavesOnceThenPlaces) {
  StoryRoom t("7+");
  t.mother->set_position(600, 200);
  t.number("vesh", 9);
  t.story().set_string_if_absent("party", "3");
  t.pass();
  EXPECT_EQ(try_again_slot(t.f), -1);
  EXPECT_EQ(t.story().get_number("vesh"), 10);
  EXPECT_EQ(t.story().get_string("party"), "2");
  EXPECT_EQ(t.value(*t.mother, M::x), 832);
  EXPECT_EQ(t.value(*t.mother, M::water), 1);
  EXPECT_EQ(t.story().get_number("night"), 0) << "only an existing night flag is set";
  EXPECT_FALSE(t.story().has("vesh_shakes"));
  forget_run_save(t.f);
  t.global(global_value::save_slot) = 3;
  t.mother->set_position(700, 290);
  t.pass();
  EXPECT_EQ(try_again_slot(t.f), 3) << "no second checkpoint";
  EXPECT_EQ(t.story().get_number("vesh_shakes"), 1);
}

// Room 6's laboratory scene (postlab 3 -> 4) and room "33+"'s (2 -> 3) start their scripts once.
TEST(IsleStoryRooms, TheLaboratoryScenesAdvancePostlab) {
  StoryRoom t("6+");
  t.number("vesh", 5);
  t.number("postlab", 3);
  t.number("objective", 1);
  t.story().set_double_if_absent("lorcanzo1", 1);
  t.pass();
  EXPECT_EQ(t.story().get_number("postlab"), 4);
  EXPECT_EQ(t.story().get_number("objective"), 1739);
  EXPECT_FALSE(t.story().has("lorcanzo1"));
  EXPECT_EQ(t.story().get_number("odd_lorcanzo"), 1);
  EXPECT_EQ(t.all(type_id::N_Yeska).size(), 1u);
  StoryRoom r("33+", 0);
  r.number("postlab", 2);
  r.pass();
  EXPECT_EQ(r.story().get_number("postlab"), 3);
  EXPECT_EQ(r.value(*r.mother, M::move3), 6256);
}

// Room "34+": the conversation's prompt, once per step; 4154 only when the reward is known.
TEST(IsleStoryRooms, Room34OpensTheGotSomethingElsePrompt) {
  for (bool known : {false, true}) {
    level_test::LevelFixture t(level_test::LevelStart::game);  // with the crafting table
    t.global(global_value::dialogue_choice_result) = 1;
    t.story().set_double_if_absent("rsvp2", 2);
    t.story().set_double("rsvp2", 2);
    Array* craft = t.f.first_data<Array>(type_id::CraftTable);
    ASSERT_NE(craft, nullptr);
    craft->set_int2(craft_table_column::offered, 23, 0);
    craft->set_int2(craft_table_column::offered + 1, 23, known ? 1 : 0);
    t.call(section3_room34_events);
    EXPECT_EQ(t.story().get_number("rsvp2"), 3);
    EXPECT_EQ(t.scene().get_number("gotelse1"), 3708);
    EXPECT_EQ(t.scene().get_number("gotelse2"), known ? 4154 : 3704);
    EXPECT_EQ(t.scene().get_number("newpause"), pause_page::result_notice);
    EXPECT_EQ(craft->get2(craft_table_column::offered, 23).as_number(), known ? 0 : 1);
  }
}

// The key count waits one update after a key, then counts the keys held: fewer than three leave
// the map as it was.
TEST(IsleStoryRooms, TheKeyCountChecksOneUpdateAfterAKey) {
  StoryRoom t("a+");
  t.story().set_string_if_absent("map_icons", "x");
  t.scene().set_double_if_absent("got_vesh_key", 0);
  t.pass();
  EXPECT_EQ(t.scene().get_number("got_vesh_key"), 1);
  t.pass();
  EXPECT_FALSE(t.scene().has("got_vesh_key"));
  EXPECT_FALSE(t.scene().has("map_updated"));
  EXPECT_EQ(t.story().get_string("map_icons"), "x");
}

// While the companion waits the party names only those along, and only an existing party.
TEST(IsleStoryRooms, ThePartyWhileTheCompanionWaits) {
  struct Case {
    const char* room;
    bool beaten, party;
    const char* expected;
  } cases[] = {{"a+", false, true, ""}, {"a+", true, true, "3"}, {"35+", true, true, "2,3"}, {"a+", true, false, nullptr}};
  for (const Case& c : cases) {
    StoryRoom t(c.room);
    t.story().set_double_if_absent("yeskawaits", 1);
    if (c.beaten) t.story().set_double_if_absent("-black1beat", 1);
    if (c.party) t.story().set_string_if_absent("party", "2");
    t.pass();
    EXPECT_EQ(t.story().has("party"), c.expected != nullptr) << c.room;
    if (c.expected != nullptr) {
      EXPECT_EQ(t.story().get_string("party"), c.expected) << c.room;
    }
  }
}

}  // namespace

namespace story_rooms_test {

// The key rooms: (room, place) -> the key's flag and the scene; room 15 catches a fall strictly
// between x 2128 and 2512.
TEST(IsleKeyRooms, TheKeysTakeTheirFlagOnceAtTheirSpot) {
  struct Case {
    const char* room;
    double x, y;
    const char* key;
    bool taken;
  } cases[] = {{"15+", 2200, 1400, "veshkey3", true}, {"15+", 2146, 1400, "veshkey3", false},
               {"18+", 5645, 427, "veshkey2", true},  {"18+", 5645, 428, "veshkey2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.x));
    StoryRoom t(c.room);
    t.global(global_value::challenge_level) = 1;
    t.mother->set_position(c.x, c.y);
    t.pass();
    EXPECT_EQ(t.story().has(c.key), c.taken);
    EXPECT_EQ(t.flag(level_flag::npc_scenes), c.taken);
    EXPECT_NE(try_again_slot(t.f), -1) << "no checkpoint in a challenge";
  }
  for (double x : {2128.0, 2129.0}) {
    StoryRoom t("15+");
    t.mother->set_position(x, 2001);
    t.pass();
    EXPECT_EQ(t.mother->exact_x, x == 2128 ? 2128 : 960);
    EXPECT_EQ(t.mother->exact_y, 2001);
  }
}

// Room "30+": the arrival at 17 once, its draw only inserted; "endut" leaves for the boss room.
TEST(IsleKeyRooms, Room30sArrivalAndWayOn) {
  StoryRoom t("30+", 0);
  t.story().set_double_if_absent("vesh", 16);
  t.story().set_double_if_absent("vesh_yeska_impress", 7);
  t.story().set_string_if_absent("party", "2");
  t.mother->set_position(300, 721);
  t.pass();
  EXPECT_EQ(t.story().get_number("vesh"), 17);
  EXPECT_EQ(t.story().get_number("vesh_yeska_impress"), 7);
  EXPECT_EQ(t.story().get_string("party"), "");
  EXPECT_EQ(t.value(*t.mother, M::move3), 330);
  t.scene().set_double_if_absent("endut", 1);
  t.pass();
  EXPECT_FALSE(t.scene().has("endut"));
  EXPECT_EQ(t.text(t.first(type_id::LocationObject), alt::LocationObject::room_change_request), "99,vesh,29+,1,1");
}

}  // namespace

namespace story_rooms_test {

// Room 2: Mirrowen's counter, its map marker (inserted at 1 -> 2, only replaced later), the row at
// her zone, and no step while the protagonist reads a sign.
TEST(IsleMirrowenRoom, TheConversationStepsAndRows) {
  StoryRoom t("2+");
  t.story().set_double_if_absent("mirrowen", 1);
  Sprite* zone = t.place(type_id::TriggerZone, 576, 1920);
  t.value(*t.mother, alt::Mother::move1) = special_state::read_sign;
  t.pass();
  EXPECT_EQ(t.story().get_number("mirrowen"), 1);
  t.value(*t.mother, alt::Mother::move1) = special_state::normal;
  t.pass();
  EXPECT_EQ(t.story().get_number("mirrowen"), 2);
  EXPECT_EQ(t.story().get_string("map_wuspel"), "71,37,1");
  EXPECT_EQ(t.text(t.first(type_id::ControlState), alt::ControlState::notice_request), "5,3,569,0");
  EXPECT_EQ(t.text(*zone, alt::TriggerZone::record), "5,570,-160,-212,Mirrowen,5,1,20");
  t.story().set_double("mirrowen", 17);
  t.pass();
  EXPECT_EQ(t.story().get_number("mirrowen"), 18);
  EXPECT_EQ(t.story().get_string("map_wuspel"), "");
  EXPECT_EQ(t.story().get_number("-mirrowen2"), 1);
  t.pass();
  EXPECT_TRUE(zone->is_destroyed());
}

}  // namespace
