// The city's rooms: which room string runs which group, the checkpoint of "27+", and room 15 with
// the room side of the creature encounter; the meeting's and the end's placeholder scenes through
// the engine.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area08/area08_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/rooms/rooms.h"
#include "tools/content/scene_file_writer.h"

namespace area08_room_events_test {

using level_test::LevelFixture;
using level_test::LevelStart;

struct CityRoom : area08_test::City {
  explicit CityRoom(const char* room, double started = 1) {
    FrameObject* location = place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    text(*location, alt::LocationObject::area) = "city";
    text(*location, alt::LocationObject::room) = room;
    global(global_value::level_started) = started;
  }
  void rooms(int n = 1) {
    for (int i = 0; i < n; ++i) {
      call(run_section8_room_events);
      commit();
    }
  }
};

// The room token before "+" picks the group: "4" and "4+" run the return scene, "40+" does not;
// "15" and "15+" both run room 15 (whose first pass builds the creature's two scene parts).
TEST(CityRooms, RoomsAreMatchedByTheirFirstToken) {
  struct Case {
    const char* room;
    bool room4, room15;
  };
  for (const Case& c : {Case{"4", true, false}, Case{"4+", true, false}, Case{"40+", false, false},
                        Case{"15", false, true}, Case{"15+", false, true}, Case{"150+", false, false}}) {
    CityRoom city(c.room, 0);
    city.story().set_double_if_absent("seen_orrunfeld", 1);
    city.mother->set_position(500, 500);
    city.rooms();
    EXPECT_EQ(city.story().get_number("seen_orrunfeld") == 30, c.room4) << c.room;
    EXPECT_EQ(city.parts(creature_part::scene) == 2, c.room15) << c.room;
  }
}

// The checkpoint of "27+" waits for the first pass after the room was entered.
TEST(CityRooms, Room27SavesItsCheckpointOnceTheRoomRuns) {
  CityRoom city("27+", 0);
  city.story().set_double_if_absent("seen_orrunfeld", 2);
  city.rooms();
  EXPECT_EQ(city.story().get_number("seen_orrunfeld"), 2);
  EXPECT_EQ(city.story().get_number("-mother2"), 1);
  city.global(global_value::level_started) = 1;
  city.rooms();
  EXPECT_EQ(city.story().get_number("seen_orrunfeld"), 20);
  EXPECT_EQ(try_again_slot(city.f), -1);
}

TEST(CityRooms, AGoroomIsServedOnce) {
  CityRoom city("16+");
  city.scene().set_double_if_absent("goroom", 0);
  city.rooms();
  FrameObject& location = city.first(type_id::LocationObject);
  EXPECT_EQ(city.text(location, alt::LocationObject::room_change_request), "1,city,27+,1,1,1");
  EXPECT_FALSE(city.scene().has("goroom"));
}

// The encounter starts once the protagonist is past x 3648, never on the room's first pass.
TEST(CityRoom15, TheEncounterStartsPastTheLineOnceTheRoomRuns) {
  CityRoom city("15+", 0);
  city.mother->set_position(3700, 500);
  city.rooms();
  EXPECT_FALSE(city.story().has("-mother"));
  city.global(global_value::level_started) = 1;
  city.rooms();
  EXPECT_EQ(city.story().get_number("-mother"), 1);
  EXPECT_EQ(city.story().get_number("objective"), 0);  // set, not inserted: an absent key stays absent
  EXPECT_EQ(city.value(*city.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(city.value(*city.mother, alt::Mother::move3), 3656);
}

// "oedipuss" hands the creature to the fight; "stones" below 1 raises it for its first attack once;
// "stones" at 1 or more only inserts the behaviour key.
TEST(CityRoom15, TheScenesKeysHandTheCreatureToTheFight) {
  CityRoom city("15+");
  Sprite* rider = city.place(type_id::N_Mother, 4600, 400);
  city.scene().set_double_if_absent("oedipuss", 0);
  city.rooms();
  EXPECT_TRUE(creature_fight_on(city.f));
  EXPECT_EQ(city.scene().get_number("leapers"), -330 + 1000.0 / 60);
  EXPECT_EQ(city.all(type_id::TintOverlay).size(), 1u);
  city.pass();  // the fight builds its body
  city.scene().set_double_if_absent("stones", 0);
  city.rooms();
  EXPECT_EQ(city.key("mo_mainx"), rider->exact_x);
  EXPECT_EQ(city.key("mo_ball"), 2);
  EXPECT_EQ(city.key("stones"), 1);
  city.rooms();
  EXPECT_FALSE(city.scene().has("stones"));
  EXPECT_TRUE(city.scene().has("mo_behave"));
}

// The volley's timers fire every 4, 10 and 16 ticks. With "shoot1" alone the absent "shoot2"
// reads 0 and is never lowered, so its shot plays in every pass until "shoot4": kept as the game
// has it.
TEST(CityRoom15, ASecondVolleyTimerThatIsAbsentFiresEveryPass) {
  level_test::FixtureOptions options;
  options.record_sounds = true;
  area08_test::City city(options);
  FrameObject* location = city.place(type_id::LocationObject, 0, 0, level_layer::non_layout);
  city.text(*location, alt::LocationObject::room) = "15+";
  city.scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
  city.scene().set_double_if_absent("shoot1", -3);
  for (int i = 0; i < 8; ++i) {
    city.call(run_section8_room_events);
    city.commit();
  }
  int second = 0, first = 0;
  // Recorded channels count from 0: the shots of channels 31 and 30.
  for (const level_test::PlayedSound& s : city.sounds()) {
    second += s.channel == 30 ? 1 : 0;
    first += s.channel == 29 ? 1 : 0;
  }
  EXPECT_EQ(second, 8);
  EXPECT_EQ(first, 2);
  EXPECT_FALSE(city.scene().has("shoot2"));
  city.scene().set_double_if_absent("shoot4", 0);
  city.call(run_section8_room_events);
  EXPECT_FALSE(city.scene().has("shoot1"));
}

// The meeting's placeholder scene writes the key that hands the creature to the fight.
TEST(CityRoom15, TheMeetingSceneWritesItsCues) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene meeting = cutscene_test::placeholder_named("city_mother");
  ASSERT_EQ(meeting.name, "city_mother");
  cutscene_test::start(level, placeholder_scene_file(meeting), cutscene_test::scene_name());
  cutscene_test::run(level, 200);
  EXPECT_TRUE(level.scene().has("oedipuss"));
  EXPECT_TRUE(level.scene().has("stones"));
}

// The end scene, played in room 15 after the defeat: the tree grows (its picture and its gadget),
// the volley's timers come and go, and the scene then leads on to the street: the arena's walls
// are still standing, so a scene that ended in the room would keep the protagonist there.
TEST(CityRoom15, TheEndSceneGrowsTheTreeAndLeadsOnToTheStreet) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene end = cutscene_test::placeholder_named("city_mother2");
  ASSERT_EQ(end.name, "city_mother2");
  cutscene_test::start(level, placeholder_scene_file(end), cutscene_test::scene_name());
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "city";
  level.text(location, alt::LocationObject::room) = "15+";
  level.text(location, alt::LocationObject::room_change_request) = "";
  bool volley = false;
  for (int pass = 0; pass < 400 && cutscene_test::running(level); ++pass) {
    cutscene_test::run(level);
    volley = volley || level.scene().has("shoot1");
    level.call(run_section8_room_events);
    level.commit();
  }
  EXPECT_FALSE(cutscene_test::running(level));
  int trees = 0, tree_gadgets = 0;
  for (FrameObject* e : level.all(type_id::Effects)) trees += sprite_of(*e).animation_is("Mother Tree") ? 1 : 0;
  for (FrameObject* g : level.all(type_id::Gadget)) tree_gadgets += level.value(*g, alt::Gadget::kind) == gadget_kind::swaying_trunk ? 1 : 0;
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(tree_gadgets, 1);
  EXPECT_TRUE(volley);
  EXPECT_FALSE(level.scene().has("shoot1")) << "the volley ends";
  EXPECT_FALSE(level.scene().has("tree_end"));
  EXPECT_EQ(level.text(location, alt::LocationObject::room_change_request), "99,city,26+,1,1");
}

}  // namespace
