// The second fortress's rooms: which room string runs which group, the story rooms' triggers with
// their markers, objectives, parties and walks, the scenes' "goroom" targets, the rooms that clear
// the scene keys, the checkpoints, room 7's dying actor, and a placeholder scene through the engine.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/area09_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/rooms/rooms.h"
#include "tools/content/scene_file_writer.h"

namespace area09_room_events_test {

struct FortressRoom : area09_test::Fortress {
  explicit FortressRoom(const char* room, double started = 1, level_test::FixtureOptions options = {}) : Fortress(options) {
    location = place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    text(*location, alt::LocationObject::area) = "veldraneb";
    text(*location, alt::LocationObject::room) = room;
    global(global_value::level_started) = started;
    f.width = 12000;
  }
  void rooms(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(run_section9_room_events);
      commit();
    }
  }
  bool scene_started() { return scene().get_number("cutscene_no") == 1; }
  const std::string& request() { return text(*location, alt::LocationObject::room_change_request); }
  FrameObject* location = nullptr;
};

// The text before the first "+" picks rooms 1 and 3: "1", "1+" and "1+x" run room 1, "13+" and
// "+1" do not.
TEST(FortressRooms, RoomOneIsMatchedByItsFirstToken) {
  struct Case {
    const char* room;
    bool room1;
  };
  for (const Case& c : {Case{"1", true}, Case{"1+", true}, Case{"1+x", true}, Case{"13+", false}, Case{"+1", false}}) {
    FortressRoom level(c.room);
    level.story().set_double_if_absent("-black1beat", 1);
    level.rooms();
    EXPECT_EQ(level.story().get_number("-black1beat") == 2, c.room1) << c.room;
    EXPECT_EQ(level.story().get_string("map_icons") == "veldraneb+48+55+2", c.room1) << c.room;
  }
}

// Each story room's trigger plays its scene once, where the protagonist reaches it, and sets the
// marker, objective and party (inserted when the save has none yet) and the scripted walk.
TEST(FortressRooms, StoryScenesStartAtTheirTriggersWithTheirMarkers) {
  struct Case {
    const char* room;
    const char* given;  // a story flag the room waits for, at 1
    double x;           // the protagonist's x: on the trigger
    double past;        // and just past it
    const char* once;   // the flag that records the scene
    double once_value;
    const char* marker;
    double objective;
    const char* party;
    double walk;
  };
  const Case cases[] = {
      {"1+", "-orrunfeld", 3408, 3409, "-back_east", 1, "veldraneb+52+51+2", 3004, nullptr, 3344},
      {"3+", "-orrunfeld", 0, -1, "-splitup", 1, "veldraneb+50+53+2", -1, "3", 390},
      {"6+", nullptr, 1130, 1131, "-harrikgone", 1, "veldraneb+48+56+2", -1, nullptr, 1120},
      {"8+", "-harrikmachine", 0, -1, "-harrikmachine", 2, "veldraneb+51+50+2", 2589, "4,3,2", 320},
      {"12+", "-splitup", 480, 481, "-splitup", 2, "veldraneb+50+53+2", -1, "3", 460},
      {"19+", nullptr, 570, 569, "rocketcontrol", 1, nullptr, -1, nullptr, 900},
  };
  for (const Case& c : cases) {
    for (bool on_trigger : {false, true}) {
      if (!on_trigger && c.past < 0) continue;  // rooms without a trigger position
      FortressRoom level(c.room);
      if (c.given != nullptr) level.story().set_double_if_absent(c.given, 1);
      level.mother->set_position(on_trigger ? c.x : c.past, 500);
      level.rooms();
      const std::string what = std::string(c.room) + (on_trigger ? " on" : " past");
      EXPECT_EQ(level.scene_started(), on_trigger) << what;
      if (!on_trigger) continue;
      EXPECT_EQ(level.story().get_number(c.once), c.once_value) << what;
      if (c.marker != nullptr) {
        EXPECT_EQ(level.story().get_string("map_icons"), c.marker) << what;
        EXPECT_TRUE(level.scene().has("map_updated")) << what;
      }
      if (c.objective >= 0) { EXPECT_EQ(level.story().get_number("objective"), c.objective) << what; }
      if (c.party != nullptr) { EXPECT_EQ(level.story().get_string("party"), c.party) << what; }
      EXPECT_EQ(level.value(*level.mother, alt::Mother::move1), special_state::walk_to_place) << what;
      EXPECT_EQ(level.value(*level.mother, alt::Mother::move3), c.walk) << what;
      level.scene().remove("cutscene_no");
      level.rooms();
      EXPECT_FALSE(level.scene_started()) << what << ": the scene plays once";
    }
  }
}

// A scene is not started, nor recorded as played, while the world is held (a hit stop, the pause).
TEST(FortressRooms, AHeldWorldKeepsTheSceneForLater) {
  FortressRoom level("6+");
  level.mother->set_position(1000, 500);
  set_level_flag(level.f, level_flag::world, false);
  level.rooms();
  EXPECT_FALSE(level.story().has("-harrikgone"));
  set_level_flag(level.f, level_flag::world, true);
  level.rooms();
  EXPECT_TRUE(level.scene_started());
  EXPECT_EQ(level.story().get_number("-harrikgone"), 1);
}

// Room 8 without "-harrikmachine" loads its scene on the first pass and never starts it.
TEST(FortressRooms, RoomEightWaitsForTheMachine) {
  FortressRoom level("8+", 0);
  level.rooms();
  level.global(global_value::level_started) = 1;
  level.rooms(3);
  EXPECT_FALSE(level.scene_started());
  EXPECT_FALSE(level.story().has("harrikmachine_"));
}

// The scenes' "goroom" leads on; room 13 keeps the protagonist in the room over the change and
// room 19 ends the character switch first.
TEST(FortressRooms, GoroomLeadsToTheNextRoom) {
  struct Case {
    const char* room;
    const char* request;
  };
  for (const Case& c : {Case{"12+", "1,veldraneb,13+,1,1,1"}, Case{"13+", "1,veldraneb,14+,1,1,1"}, Case{"19+", "1,veldraneb,20+,1,1,1"},
                        Case{"7+", "1,veldrane,9+,1,1,1"}}) {
    FortressRoom level(c.room);
    level.story().set_double_if_absent("rocketcontrol", 1);
    level.scene().set_double_if_absent("goroom", 0);
    level.rooms();
    EXPECT_EQ(level.request(), c.request) << c.room;
    EXPECT_EQ(level.value(*level.location, alt::LocationObject::room_change_trigger), 0) << c.room;
    EXPECT_FALSE(level.scene().has("goroom")) << c.room;
    if (std::string(c.room) == "13+") { EXPECT_EQ(level.value(*level.mother, alt::Mother::stayroom), 1); }
  }
  FortressRoom entering("12+", 0);  // a leftover "goroom" is dropped as room 12 starts
  entering.scene().set_double_if_absent("goroom", 0);
  const std::string before = entering.request();
  entering.rooms();
  EXPECT_EQ(entering.request(), before);
  EXPECT_FALSE(entering.scene().has("goroom"));
}

// Rooms 13 and 14 clear the scene keys as they start, then start their scenes; room 14 empties
// the marker and the party, inserting them when absent, once per save.
TEST(FortressRooms, Rooms13And14StartFromClearedSceneKeys) {
  for (const char* room : {"13+", "14+"}) {
    FortressRoom level(room, 0);
    level.scene().set_double_if_absent("leftover", 1);
    level.value(*level.mother, alt::Mother::stayroom) = 5;
    level.rooms();
    EXPECT_FALSE(level.scene().has("leftover")) << room;
    EXPECT_TRUE(level.scene_started()) << room;
    EXPECT_EQ(level.value(*level.mother, alt::Mother::stayroom), std::string(room) == "13+" ? 1 : 0) << room;
  }
  FortressRoom level("14+", 0);
  level.rooms();
  EXPECT_TRUE(level.story().has("map_icons"));
  EXPECT_EQ(level.story().get_string("party"), "");
  EXPECT_EQ(level.story().get_number("-leave_east"), 1);
  level.scene().set_double_if_absent("leftover", 1);
  level.rooms();
  EXPECT_TRUE(level.scene().has("leftover")) << "the second visit clears nothing";
}

// The checkpoint rooms save once, when their flag stands at 1; room 30 caps its soldiers.
TEST(FortressRooms, CheckpointsSaveOnceAndRoom30CapsItsSoldiers) {
  struct Case {
    const char* room;
    const char* flag;
    double given;
    bool saves;
  };
  for (const Case& c : {Case{"24+", "tavikpuzcheck1", 1, true}, Case{"24+", "tavikpuzcheck1", 2, false},
                        Case{"29+", "harrikcheck1", 1, true}, Case{"30+", "harrikcheck2", 1, true}}) {
    FortressRoom level(c.room);
    level.global(global_value::save_slot) = 3;
    level.story().set_double_if_absent(c.flag, c.given);
    level.rooms();
    EXPECT_EQ(level.story().get_number(c.flag), 2) << c.room;
    EXPECT_EQ(try_again_slot(level.f), c.saves ? -1 : 3) << c.room;
  }
  FortressRoom level("30+");
  Sprite* strong = level.npc(npc_kind::soldier, 100, 100);
  Sprite* exact = level.npc(npc_kind::soldier, 200, 100);
  Sprite* other = level.npc(npc_kind::soldier + 1, 300, 100);
  level.value(*strong, alt::NPC::health) = 2000;
  level.value(*exact, alt::NPC::health) = 1010;
  level.value(*other, alt::NPC::health) = 2000;
  level.rooms();
  EXPECT_EQ(level.value(*strong, alt::NPC::health), 1010);
  EXPECT_EQ(level.value(*exact, alt::NPC::health), 1010);
  EXPECT_EQ(level.value(*other, alt::NPC::health), 2000);
}

// "swingdom" lives only in room 16: removed on the first pass anywhere else.
TEST(FortressRooms, TheSwingKeyIsDroppedOutsideTheRide) {
  for (const char* room : {"16+", "15+"}) {
    FortressRoom level(room);
    level.scene().set_double_if_absent("swingdom", 0);
    level.rooms();
    EXPECT_EQ(level.scene().has("swingdom"), std::string(room) == "16+") << room;
  }
}

// Room 1: lines 2922 .. 2968 shake the view, but 2963, which moves actor 50 instead.
TEST(FortressRooms, RoomOnesLinesShakeTheViewOrMoveTheCat) {
  struct Case {
    double line;
    bool shakes, moves;
  };
  for (const Case& c : {Case{2921, false, false}, Case{2922, true, false}, Case{2963, false, true}, Case{2968, true, false},
                        Case{2969, false, false}}) {
    FortressRoom level("1+");
    level.story().set_double_if_absent("-back_east", 1);
    FrameObject* cat = level.place(type_id::Demo, 100, 100);
    level.value(*cat, alt::Demo::id) = 50;
    level.global(global_value::last_text_id) = c.line;
    level.rooms();
    EXPECT_EQ(level.value(level.first(type_id::Scroll), alt::Scroll::shake) == 5, c.shakes) << c.line;
    EXPECT_EQ(cat->exact_x == 3492 && cat->exact_y == 576, c.moves) << c.line;
  }
}

// Room 1's first pass: the west train goes once it is gone from the story, the machine's cars
// until the machine was found.
TEST(FortressRooms, RoomOneClearsTheTrainsTheStoryHasNot) {
  FortressRoom level("1+", 0);
  level.story().set_double_if_absent("no_west_train", 1);
  level.story().set_double_if_absent("-back_east", 1);
  FrameObject* zone = level.place(type_id::TriggerZone, 1000, 100);
  level.text(*zone, alt::TriggerZone::record) = "18,0,0";
  FrameObject* sign = level.place(type_id::TriggerZone, 1000, 100);
  level.text(*sign, alt::TriggerZone::record) = "5,0,0";
  Sprite* west = level.gadget(gadget_kind::train_car, 1000, 100);
  Sprite* east = level.gadget(gadget_kind::train_door, 3000, 100);
  Sprite* other = level.gadget(gadget_kind::carrier_box, 1000, 100);
  level.rooms();
  EXPECT_TRUE(zone->is_destroyed());
  EXPECT_FALSE(sign->is_destroyed());
  EXPECT_TRUE(west->is_destroyed());
  EXPECT_TRUE(east->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());
}

struct GreyRoom : FortressRoom {
  GreyRoom() : FortressRoom("7+", 1, sounds_on()) { scene().set_double_if_absent("basefx_vol", 1); }
  static level_test::FixtureOptions sounds_on() {
    level_test::FixtureOptions o;
    o.record_sounds = true;
    return o;
  }
};

// Room 7: the dying actor sounds once per run of passes on frame 17; frame 26 sounds twice and
// sends actor 4 away.
TEST(FortressRoom7, TheDyingActorSoundsOncePerFrameReached) {
  GreyRoom level;
  Sprite* grey = level.place(type_id::N_Grey, 600, 400);
  Sprite* second = level.place(type_id::N_Grey, 700, 400);
  grey->set_animation("Dying");
  second->set_animation("Dying");
  grey->force_frame(17);
  level.rooms(3);
  EXPECT_EQ(level.sounds().size(), 1u);
  grey->force_frame(18);
  second->force_frame(17);
  level.rooms();  // the next pass: the run goes on
  EXPECT_EQ(level.sounds().size(), 1u);
  second->force_frame(18);
  level.rooms();
  second->force_frame(17);
  level.rooms();  // a later pass: a new run
  EXPECT_EQ(level.sounds().size(), 2u);
  FrameObject* four = level.place(type_id::Demo, 0, 0);
  level.value(*four, alt::Demo::id) = 4;
  grey->force_frame(26);
  level.rooms(2);
  ASSERT_EQ(level.sounds().size(), 4u);
  EXPECT_EQ(level.sounds()[2].sound, sound_id::thump);
  EXPECT_EQ(level.sounds()[3].sound, sound_id::crumble);
  EXPECT_EQ(level.value(*four, alt::Demo::destroy), 1);
}

// The scene and its backdrop come on the first visit only.
TEST(FortressRoom7, TheSceneAndItsBackdropComeOnce) {
  for (bool seen : {false, true}) {
    FortressRoom level("7+", 0);
    if (seen) level.story().set_double_if_absent("-harrik_grey", 1);
    level.rooms();
    EXPECT_EQ(level.scene_started(), !seen);
    EXPECT_EQ(level.all(type_id::VillageBackdropC).size(), seen ? 0u : 1u);
    EXPECT_EQ(level.story().get_number("-harrik_grey"), 1);
  }
}

// Room 13's placeholder scene leads on to room 14 through the engine.
TEST(FortressRooms, TheTrioSceneAsksToLeave) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene trio = cutscene_test::placeholder_named("eastcon_trio");
  ASSERT_EQ(trio.name, "eastcon_trio");
  cutscene_test::start(level, placeholder_scene_file(trio), cutscene_test::scene_name());
  cutscene_test::run(level, 70);
  EXPECT_TRUE(level.scene().has("goroom"));
}

// Room "31+": "gorwin" starts the sword fight, the snow layer shows "snowshow", the wind drifts
// the protagonist only outside scenes and carries, and "goroom" leads home.
TEST(FortressRooms, TheSwordRoomStartsItsFightShowsItsSnowAndLeadsHome) {
  FortressRoom level("31+");
  level.story().set_int_if_absent("-gorwin", 1);
  level.story().set_int_if_absent("snowdir", -1);
  FrameObject* snow = level.place(type_id::SnowLayerB, 0, 0);
  level.scene().set_double_if_absent("gorwin", 0);
  level.rooms();
  EXPECT_TRUE(level.f.state<Area09State>().sword_boss);
  EXPECT_FALSE(level.scene().has("gorwin"));
  EXPECT_EQ(level.scene().get_number("snowshow"), -100);
  struct Case {
    double snow;
    int alpha;
    double cutscene, move1;
    bool drifts;
  };
  for (const Case& c : {Case{-100, 0, 0, 0, false}, Case{50, 127, 0, 0, true}, Case{200, 255, 1, 0, false}, Case{50, 127, 0, 52, false}}) {
    level.scene().set_double("snowshow", c.snow);
    level.value(*level.mother, alt::Mother::cutscene) = c.cutscene;
    level.value(*level.mother, alt::Mother::move1) = c.move1;
    level.value(*level.mother, alt::Mother::x) = 500;
    level.rooms();
    EXPECT_EQ(snow->color.a, c.alpha) << c.snow;
    EXPECT_DOUBLE_EQ(level.value(*level.mother, alt::Mother::x), c.drifts ? 500 - 50.0 / 60 : 500) << c.snow;
  }
  level.scene().set_double_if_absent("goroom", 0);
  level.rooms();
  EXPECT_EQ(level.request(), "1,house,10+,1,0,1");
}

// The boss rush skips the sword room's arrival scene, then hands on to the next fight.
TEST(FortressRooms, TheBossRushSkipsTheSwordRoomsSceneAndHandsOn) {
  FortressRoom level("31+");
  level.value(*level.location, alt::LocationObject::room_change_trigger) = -1;  // the room runs
  level.story().set_int_if_absent("-gorwin", 1);
  level.story().set_int_if_absent("bossrush", 2);
  level.value(*level.mother, alt::Mother::cutscene) = 1;
  level.scene().set_double_if_absent("cutscene", 50);
  level.scene().set_double_if_absent("skippo2", 0);
  level.rooms();
  EXPECT_EQ(level.scene().get_number("cutscene"), 99999);
  EXPECT_TRUE(level.scene().has("vuskrush"));
  level.f.state<Area09State>().sword_boss = true;
  level.rooms();
  EXPECT_FALSE(level.f.state<Area09State>().sword_boss);
  EXPECT_EQ(level.story().get_number("bossrush"), 3);
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 100);
  EXPECT_FALSE(level.scene().has("cutscene"));
  EXPECT_EQ(level.request(), "1,house,50+,1,1,1");
  EXPECT_EQ(level.value(*level.location, alt::LocationObject::room_change_trigger), -1)
      << "the transition page changes the room once its blades have closed";
  EXPECT_TRUE(level.scene().has("skippo2")) << "this hand-on inserts it";
}

}  // namespace
