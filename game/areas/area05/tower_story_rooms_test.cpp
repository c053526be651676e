// The tower's story rooms: the prison, the door rooms, the crafter's and weapon rooms, the theater
// and the black tower, each run through the tower's room events with the keys its scenes would write.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area05/area05_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "tools/content/scene_file_writer.h"

namespace tower_story_rooms_test {

using area05_test::Room;
namespace D = alt::Demo;

// A room of the tower with the player's arm added, plus short ways to place props and actors,
// write story keys and read what the room asked for. The arm is placed for every test because some
// room events read its tool or set its bullet type.
struct StoryRoom : Room {
  explicit StoryRoom(const char* room, level_test::FixtureOptions options = {}) : Room(room, options) {
    place(type_id::PlayerArm, 0, 0);
    commit();
  }
  // Animation and frame together tell the props apart: in the prison "4" with frame 114 is a cell
  // and "4" with frame 74 a door.
  Sprite* prop(const char* animation, int frame, double x, double y) {
    Sprite* p = place(type_id::RoomProp, x, y);
    p->set_animation(animation);
    p->force_frame(frame);
    return p;
  }
  // The id is how the room events find an actor, so a test has to use the number its room looks
  // for.
  FrameObject* actor(double id, double x = 1000, double y = 512) {
    Sprite* d = place(type_id::Demo, x, y);
    value(*d, D::id) = id;
    return d;
  }
  // Runs one pass as the room's first, with the level not yet started, then marks it started.
  // Plain events() calls count as later passes, so a test of what happens on entry has to call
  // this before them.
  void first_pass() {
    global(global_value::level_started) = 0;
    events();
    global(global_value::level_started) = 1;
  }
  // The plain setter replaces a value only when the key exists, so the key is created first. Both
  // calls together give the key this value whether or not it was there.
  void put(const std::string& key, double v) {
    story().set_double_if_absent(key, v);
    story().set_double(key, v);
  }
  void put(const std::string& key, const std::string& v) {
    story().set_string_if_absent(key, v);
    story().set_string(key, v);
  }
  // Refers to the live text, which stays until something empties it. A test that wants to see
  // whether a second request comes has to clear it first.
  const std::string& request() { return text(first(type_id::Tavik), alt::Tavik::interact); }
  double cutscene() { return value(*mother, alt::Mother::cutscene); }
  // The third move value is a walk target only while he is in the walking state, so -1 stands for
  // not walking.
  double walk_target() {
    return value(*mother, alt::Mother::move1) == special_state::walk_to_place ? value(*mother, alt::Mother::move3) : -1;
  }
  // The flag means the world is running, hence the negation: holding the world clears it.
  void hold_world(bool held) { set_level_flag(f, level_flag::world, !held); }
};

// --- the prison ---

TEST(TowerPrison, TheFirstVisitTakesThePartyAndTheCellsOpenOnceHeIsDownOnTheirFloor) {
  StoryRoom r("5+");
  Sprite* cell = r.prop("4", 114, 2500, 300);
  Sprite* door = r.prop("4", 74, 2600, 256);
  door->set_height(16);
  r.place(type_id::SolidWall, 2880, 256);
  FrameObject* mate = r.actor(1);
  r.actor(2);
  r.actor(3);
  // The party, tools and bullets start filled so that the checks after the first pass can see them
  // being taken away.
  r.put("party", "4,2");
  r.put("tools", "1,0,0,0,");
  r.put("bullets", "1,1,0,0,");
  r.walk_to(1000);
  // This pass takes tower_start to 1. It stays there until he is down by the cells.
  r.first_pass();
  EXPECT_EQ(r.story().get_number("tower_start"), 1);
  EXPECT_EQ(r.story().get_string("party"), "");
  EXPECT_EQ(r.story().get_string("tools"), "0,0,0,0");
  EXPECT_EQ(r.story().get_string("bullets"), "0,0,0,0");
  EXPECT_EQ(r.cutscene(), 1) << "the opening scene";
  EXPECT_EQ(cell->layer->index, level_layer::front) << "the cells move to the front in the same pass";
  EXPECT_EQ(door->layer->index, level_layer::front);
  // Down on the cells' floor the state goes to 2 and, later in the same pass, the cells open.
  r.mother->set_position(2400, 400);
  r.events();
  EXPECT_EQ(r.story().get_number("tower_start"), 3);
  EXPECT_FALSE(r.story().has("objective")) << "replaced only once it exists";
  EXPECT_EQ(r.walls(), 0) << "the cell wall is gone";
  EXPECT_EQ(cell->layer->index, level_layer::back);
  EXPECT_EQ(r.text(*mate, D::animation), "Scared");
  EXPECT_EQ(r.effects_of(3), 2) << "one mark for each cellmate";
  // With the state at 3 the opening does not run again, so three more passes must add no marks.
  r.events(3);
  EXPECT_EQ(r.effects_of(3), 2) << "opened once";
}

TEST(TowerPrison, WithoutItsCellPropsThePrisonStaysShutAndSaysSoOnce) {
  StoryRoom r("5+");
  // The same spot opens the cells in the test above, so his position is not what keeps them shut
  // here.
  r.mother->set_position(2400, 400);
  r.events(5);
  EXPECT_EQ(r.story().get_number("tower_start"), 1);
  const std::string log = r.log();
  // The search starts again one character after the first match, so a message logged on each of
  // the five passes would be found a second time.
  const size_t first = log.find("no room prop");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("no room prop", first + 1), std::string::npos);
}

TEST(TowerPrison, AHeldWorldDelaysTheOpeningSceneInsteadOfLosingIt) {
  StoryRoom r("5+");
  // While the world is held not even tower_start may be written, since a key set without its scene
  // would make the room skip the opening for good.
  r.hold_world(true);
  r.events(3);
  EXPECT_FALSE(r.story().has("tower_start"));
  r.hold_world(false);
  r.events();
  EXPECT_EQ(r.story().get_number("tower_start"), 1);
  EXPECT_EQ(r.cutscene(), 1);
}

TEST(TowerPrison, TheEscapeSceneFollowsTheKeyOnceAndTheScenesKeyDropWaitsForGavrosh) {
  StoryRoom r("5+");
  r.prop("4", 114, 2500, 300);
  // State 3 means the cells are already open, so the passes below go to the escape and not to the
  // opening scene.
  r.put("tower_start", 3.0);
  r.story().set_double_if_absent("-towerprisonkey", 1);
  r.put("party", "");
  r.mother->set_position(1200, 300);
  r.events();
  // The party taken on the first visit comes back with the same members, "4,2".
  EXPECT_EQ(r.story().get_string("party"), "4,2");
  EXPECT_EQ(r.walk_target(), 2288);
  EXPECT_TRUE(r.story().has("towerprisonhelp"));
  const double question = r.story().get_number("towercell_question");
  // Either answer is valid, so the test accepts both.
  EXPECT_TRUE(question == 0 || question == 1);
  EXPECT_EQ(r.cutscene(), 1);

  // The scene starts this counter at 0. It grows by one a pass while go_gavrosh is set, and the
  // key must not drop before that goes back to 0.
  r.scene().set_double_if_absent("buttkey", 0);
  r.put("go_gavrosh", 1.0);
  r.events(20);
  EXPECT_GE(r.scene().get_number("buttkey"), 20) << "counting while Gavrosh goes";
  EXPECT_TRUE(r.all(type_id::Gadget).empty());
  r.put("go_gavrosh", 0.0);
  r.events();
  // Removing the counter is what keeps the drop from happening again on the next pass.
  EXPECT_FALSE(r.scene().has("buttkey"));
  ASSERT_EQ(r.all(type_id::Gadget).size(), 1u);
  FrameObject& key = *r.all(type_id::Gadget)[0];
  EXPECT_EQ(r.value(key, alt::Gadget::kind), gadget_kind::key);
  EXPECT_EQ(r.value(key, alt::Gadget::Key::body_x), 2128);
  EXPECT_EQ(r.value(key, alt::Gadget::Key::start_speed2), -400);
}

// --- the door rooms ---

TEST(TowerDoorRooms, Door253OpensFromTheSecondPassAfter175TicksWithItsGuardAndMarkGone) {
  StoryRoom r("10+");
  FrameObject* guard = r.actor(1);
  r.place(type_id::SolidWall, 896, 300);
  r.first_pass();
  EXPECT_FALSE(r.story().has("253+roadblock")) << "never in the first pass";
  // The second pass starts the door's clock, sends the guard walking at 300 and puts the mark up.
  r.events();
  EXPECT_TRUE(r.story().has("-253door"));
  EXPECT_EQ(r.value(*guard, D::speedx), 300);
  EXPECT_EQ(r.effects_of(tower::door_marker), 1);
  // The guard is moved by hand to show that the mark follows him: with his feet at 500 it has to
  // be at 452.
  guard->set_position(700, 500);
  r.events();
  for (FrameObject* e : r.all(type_id::Effects)) {
    if (r.value(*e, alt::Effects::type) == tower::door_marker) { EXPECT_EQ(e->exact_y, 452) << "48 pixels over the guard"; }
  }
  // The pass that started the clock, the one that moved the mark and these 172 make 174, one short
  // of the 175 the door needs. The next pass sends the request.
  r.events(172);
  EXPECT_EQ(r.request(), "");
  r.events();
  EXPECT_EQ(r.request(), "253,roadblock");
  EXPECT_EQ(r.value(*guard, D::destroy), 1);
  EXPECT_EQ(r.effects_of(tower::door_marker), 0);
  EXPECT_EQ(r.walls(), 0);
  // The clock is removed with the opening, so the request is not sent again.
  EXPECT_FALSE(r.scene().has("253open"));
}

TEST(TowerDoorRooms, AHurtSoldierOpensDoor252OnceAndTheSoldiersHealthIsCapped) {
  StoryRoom r("10+");
  // This key says that door 253 is already open, which lets the room go on to door 252.
  r.story().set_double_if_absent("253+roadblock", 0);
  r.put("guideflies", 1.0);
  Sprite* strong = r.npc(npc_kind::tower_elite, 500, 512, 7);
  Sprite* weak = r.npc(npc_kind::tower_elite, 600, 512, 8);
  // The two values tell a cap from a deduction: 1160 comes down to 1010, while 900 is under the
  // cap and has to stay as it is.
  r.value(*strong, alt::NPC::health) = 1160;
  r.value(*weak, alt::NPC::health) = 900;
  Sprite* body = r.place(type_id::N_Elite, 600, 512);
  r.events();
  EXPECT_EQ(r.value(*strong, alt::NPC::health), 1010);
  EXPECT_EQ(r.value(*weak, alt::NPC::health), 900);
  EXPECT_EQ(r.request(), "");
  // The hurt animation on the soldier's body is the cue, and it stays set for the next pass too.
  // Only the room's own record of the opened door prevents a second request.
  body->set_animation("Hurt");
  r.events();
  EXPECT_EQ(r.request(), "252,roadblock");
  EXPECT_EQ(r.story().get_number("guideflies"), 2);
  r.text(r.first(type_id::Tavik), alt::Tavik::interact) = "";
  r.events();
  EXPECT_EQ(r.request(), "") << "once";
}

TEST(TowerDoorRooms, TheWatchmansFlyByIsMarkedInRoom10AndRoom9SendsHimUpAfterItsActor) {
  StoryRoom r("10+");
  r.story().set_double_if_absent("253+roadblock", 0);
  r.value(r.first(type_id::PlayerArm), alt::PlayerArm::tool) = 1;
  r.walk_to(1400);
  r.events();
  EXPECT_TRUE(r.story().has("watchman1"));
  EXPECT_EQ(r.scene().get_number("silverdash_x2"), 2345);

  // Room 10 leaves watchman1 behind for room 9; here the test writes it by hand, as this is a
  // separate level.
  StoryRoom nine("9+");
  nine.story().set_double_if_absent("watchman1", 1);
  FrameObject* a = nine.actor(40);
  // The actor gets 150 passes. After 149 nothing may have changed except that watchman1 has been
  // used up, and the next pass removes the actor and lays the dash path.
  nine.events(149);
  EXPECT_FALSE(nine.story().has("watchman1"));
  EXPECT_FALSE(nine.scene().has("silverdash_x1"));
  nine.events();
  EXPECT_EQ(nine.value(*a, D::destroy), 1);
  EXPECT_EQ(nine.scene().get_number("silverdash_x1"), 688);
  EXPECT_EQ(nine.scene().get_number("silverdash_y2"), 40);
}

// --- the crafter's and weapon rooms ---

TEST(TowerCrafterRooms, TheCrafterIsFreedThenTheWrenchElectrifiedAfterTheItemsPose) {
  StoryRoom r("20+");
  // Values the room only replaces must exist beforehand, which is why even the empty map_icons is
  // written.
  r.put("guideflies", 9.0);
  r.put("wrenchplus", 1.0);
  r.put("map_icons", "");
  r.story().set_double_if_absent("-tower_crafter", 1);
  r.events();
  EXPECT_EQ(r.story().get_number("-tower_crafter"), 2);
  EXPECT_EQ(r.walk_target(), 1888);
  EXPECT_TRUE(r.story().has("trigger_silver3"));
  EXPECT_EQ(r.story().get_number("guideflies"), 10);

  // The fractions show how the zone's place is made: 1500.7 becomes 1500 and is not rounded up to
  // 1501.
  r.mother->set_position(1500.7, 480.9);
  r.scene().set_double_if_absent("elecwrench", 1);
  // In this state the room places the zone and writes towerkeys at once, but -tower_crafter stays
  // at 2 until he is back to normal. Moving on earlier would change the wrench while the item is
  // still being shown.
  r.value(*r.mother, alt::Mother::move1) = special_state::item_get;
  r.events();
  ASSERT_EQ(r.all(type_id::TriggerZone).size(), 1u);
  FrameObject& zone = *r.all(type_id::TriggerZone)[0];
  EXPECT_EQ(zone.exact_x, 1500) << "cut towards zero";
  EXPECT_EQ(r.text(zone, alt::TriggerZone::record), "4,3,3588");
  EXPECT_TRUE(r.story().has("towerkeys"));
  EXPECT_EQ(r.story().get_number("-tower_crafter"), 2) << "waits while the item is shown";
  r.value(*r.mother, alt::Mother::move1) = special_state::normal;
  r.events();
  EXPECT_EQ(r.story().get_number("-tower_crafter"), 3);
  EXPECT_EQ(r.story().get_number("wrenchplus"), 3);
  EXPECT_EQ(r.story().get_string("map_icons"), "tower+50+50+2,tower+53+47+2,tower+52+45+2");
}

TEST(TowerCrafterRooms, GuideProgressInTheArgumentAndBulletsRooms) {
  struct Case {
    const char* room;
    double before;
    bool alter;
    double after;
  };
  // Progress moves only from the expected step, so it never goes back or skips. In room 13, 6.5
  // becomes 7 but 6 stays, and 7 becomes 8 only with alterflies set. In room 16, 3 becomes 5 while
  // 6, already further on, is left alone.
  for (const Case& c : {Case{"13+", 6.5, false, 7}, Case{"13+", 6, false, 6}, Case{"13+", 7, false, 7},
                        Case{"13+", 7, true, 8}, Case{"16+", 3, false, 5}, Case{"16+", 6, false, 6}}) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.before));
    StoryRoom r(c.room);
    r.put("guideflies", c.before);
    if (c.alter) r.story().set_double_if_absent("alterflies", 1);
    r.events();
    EXPECT_EQ(r.story().get_number("guideflies"), c.after);
  }
}

TEST(TowerCrafterRooms, TheBulletsComeBackWithTheItemAndItsPropsVanish) {
  StoryRoom r("16+");
  r.put("bullets", "0,0,0,0");
  Sprite* item = r.place(type_id::Effects, 900, 500);
  r.value(*item, alt::Effects::type) = effect_kind::pulsing_glow;
  // Two props with the same look at different heights separate the two stages: the pickup takes
  // the one on his line at 512, and the item pose takes the one at 300 as well.
  Sprite* level_prop = r.prop("8", 94, 900, 512);
  Sprite* other_prop = r.prop("8", 94, 900, 300);
  r.value(*r.mother, alt::Mother::move1) = special_state::key_pickup;
  r.events();
  EXPECT_FALSE(other_prop->is_destroyed()) << "state 31 takes only the props on his line";
  EXPECT_TRUE(level_prop->is_destroyed());
  EXPECT_FALSE(item->is_destroyed());
  r.value(*r.mother, alt::Mother::move1) = special_state::item_get;
  r.events();
  EXPECT_TRUE(item->is_destroyed());
  EXPECT_TRUE(other_prop->is_destroyed());
  EXPECT_EQ(r.story().get_string("bullets"), "1,1,0,0,");
  // This test never writes guideflies, and reading an absent key gives 0.
  EXPECT_EQ(r.story().get_number("guideflies"), 0) << "replaced only when present";
  EXPECT_EQ(r.value(r.first(type_id::PlayerArm), alt::PlayerArm::bullet_type), 1);
}

// --- the theater ---

TEST(TowerTheater, ThePlayersFadeInBlackThenBrightenAndTheClockEndsAt200) {
  struct Case {
    double clock;  // before this pass's tick
    uint8_t alpha, tint;
    bool removed;
  };
  // The clock ticks before it is used. 49 becomes 50, half of the 100 ticks of fading in, so alpha
  // is 255 * 50 / 100 = 127 after the cut. 149 becomes 150, halfway through brightening, so the
  // tint is 127. At -5 it is still below zero and the player stays invisible; at 199 it reaches
  // 200 and the key is removed.
  for (const Case& c : {Case{-5, 0, 0, false}, Case{49, 127, 0, false}, Case{99, 255, 0, false},
                        Case{149, 255, 127, false}, Case{199, 255, 255, true}}) {
    SCOPED_TRACE(c.clock);
    StoryRoom r("17+");
    Sprite* player = r.place(type_id::N_HazardArmor, 800, 1000);
    r.scene().set_double_if_absent("oedipus", c.clock);
    r.events();
    EXPECT_EQ(player->color.a, c.alpha);
    EXPECT_EQ(player->color.r, c.tint);
    EXPECT_EQ(player->color.b, c.tint);
    EXPECT_EQ(r.scene().has("oedipus"), !c.removed);
  }
}

TEST(TowerTheater, EachVisitSetsTheStageAndTheScenesFlagStartsThePlay) {
  StoryRoom r("17+");
  r.first_pass();
  EXPECT_EQ(r.effects_of(tower::theater_prop), 1);
  r.events();
  EXPECT_EQ(r.effects_of(tower::theater_prop), 1) << "on the first pass only";
  // The scene leaves 1 and the room answers with 2, so the play starts once and not on every pass.
  r.story().set_double_if_absent("tower_theater", 1);
  r.events();
  EXPECT_EQ(r.story().get_number("tower_theater"), 2);
  EXPECT_EQ(r.cutscene(), 1);
}

// --- the black tower ---

TEST(BlackTower, ThePassageRelaxesTheGuardsSaysTheGuardsLineOncePerStopAndClimbs) {
  StoryRoom r("22+");
  FrameObject* guard = r.actor(6);
  FrameObject* sitter = r.actor(4);
  r.mother->set_position(1800, 1500);  // on the passage, below the climb
  r.events();
  EXPECT_EQ(r.story().get_number("towerpassdialogue"), 1);
  // Counts the live text elements that show the guard's line. Earlier ones stay up, so the count
  // grows by one with each new stop.
  auto lines = [&] {
    int n = 0;
    for (FrameObject* e : r.all(type_id::MenuElement)) n += !e->is_destroyed() && r.value(*e, alt::MenuElement::text_id) == 1517;
    return n;
  };
  r.value(*guard, D::stopped) = 1;
  r.events(5);
  EXPECT_EQ(lines(), 1) << "once while he stands";
  // The guard has to be seen walking for a pass, otherwise the next stop looks like the same one
  // and brings no new line.
  r.value(*guard, D::stopped) = 0;
  r.events();
  r.value(*guard, D::stopped) = 1;
  r.events();
  EXPECT_EQ(lines(), 2) << "again at his next stop";
  // The line having been shown last takes the dialogue from 1 to 2. The climb to y 1200 then takes
  // it to 3, sends the guard away and changes the sitter's pose.
  r.global(global_value::last_text_id) = 1517;
  r.events();
  EXPECT_EQ(r.story().get_number("towerpassdialogue"), 2);
  r.global(global_value::last_text_id) = 0;
  r.mother->set_position(1800, 1200);
  r.events();
  EXPECT_EQ(r.story().get_number("towerpassdialogue"), 3);
  EXPECT_EQ(r.text(*sitter, D::animation), "Sit Ache");
  EXPECT_EQ(r.value(*guard, D::destroy), 1);
}

TEST(BlackTower, TheDoorsOpenOnceForTheGuardAndCloseWhileHisLineRuns) {
  StoryRoom r("22+");
  Sprite* door = r.gadget(gadget_kind::roadblock, 1200, 1500);
  // The first part of the params is the door's number, and the request has to name the same one.
  r.text(*door, alt::Gadget::params) = "81354,1,2";
  r.actor(6, 1150, 1500);
  r.mother->set_position(1800, 1500);
  r.events();
  EXPECT_EQ(r.request(), "81354,roadblock");
  r.text(r.first(type_id::Tavik), alt::Tavik::interact) = "";
  r.events();
  EXPECT_EQ(r.request(), "") << "one request while the marker stands";
  // The door is opened by hand here. With the dialogue at 2 the room has to shut it again, with
  // the speed reversed to -100.
  r.value(*door, alt::Gadget::Roadblock::open_state) = 1;
  r.put("towerpassdialogue", 2.0);
  r.events();
  EXPECT_EQ(r.value(*door, alt::Gadget::Roadblock::open_state), 0);
  EXPECT_EQ(r.value(*door, alt::Gadget::Roadblock::speed), -100);
}

TEST(BlackTower, TheScenesCuesAreAnsweredOnceAndTheLeaveAsksForRoom18) {
  StoryRoom r("22+", {.record_sounds = true});
  r.scene().set_double_if_absent("basefx_vol", 1);
  // 5 is past the whole passage dialogue, so the guard's part of the room does not interfere with
  // the scene.
  r.put("towerpassdialogue", 5.0);
  r.story().set_double_if_absent("towerprisonseeds", 1);
  r.story().set_double_if_absent("blacktower", 1);
  r.walk_to(1800);
  r.events();
  EXPECT_EQ(r.story().get_number("blacktower"), 2);
  EXPECT_EQ(r.walk_target(), 1984);
  // Each cue is a scene key that one pass answers and removes. The second pass checks that no
  // sound follows once the key is gone; the keys starting with "demo_" must have added exactly
  // one.
  for (const char* key : {"demo_7_0", "demo_8_0", "demo_8_1", "demo_4_0", "opensdoors", "tosender"}) {
    SCOPED_TRACE(key);
    r.scene().set_double_if_absent(key, 1);
    const size_t before = r.sounds().size();
    r.events();
    EXPECT_FALSE(r.scene().has(key)) << "answered and removed";
    const size_t after = r.sounds().size();
    r.events();
    EXPECT_EQ(r.sounds().size(), after) << "once";
    if (std::string(key).rfind("demo_", 0) == 0) { EXPECT_EQ(after, before + 1); }
  }
  EXPECT_EQ(r.request(), "81355,roadblock");
  // Walking back to 1600 is what takes blacktower from 2 to 3 and sets the scroll.
  r.walk_to(1600);
  r.events();
  EXPECT_EQ(r.story().get_number("blacktower"), 3);
  EXPECT_EQ(r.value(r.first(type_id::Scroll), alt::Scroll::slidex), 1120);

  r.place(type_id::MapGrid, 0, 0, level_layer::non_layout);
  r.scene().set_double_if_absent("leave", 1);
  r.events();
  EXPECT_EQ(r.text(*r.location, alt::LocationObject::room_change_request), "99,tower,18+,1,1");
  EXPECT_FALSE(r.scene().has("leave"));
}

TEST(BlackTower, TheSecondScenesDashPlacesItsActorAndTheBoxFollowsItUntilTheLeave) {
  StoryRoom r("22+");
  r.put("towerpassdialogue", 5.0);
  r.story().set_double_if_absent("blacktower2", 1);
  FrameObject* dashed = r.actor(13, 100, 100);
  r.events();
  EXPECT_EQ(r.story().get_number("blacktower2"), 2);
  EXPECT_EQ(r.walk_target(), 672);
  r.scene().set_double_if_absent("silverho", 1);
  r.events();
  EXPECT_EQ(r.scene().get_number("silverdash_x1"), 1920);
  // This cue comes before the dash has ended, so the room must keep it and try again on later
  // passes.
  r.scene().set_double_if_absent("silverho2", 1);
  r.events();
  EXPECT_TRUE(r.scene().has("silverho2")) << "waits for the dash's end";
  // The end of the dash is cut to a whole pixel: 1500.8 puts the actor at 1500, not 1501.
  r.scene().set_double_if_absent("silverdash_donex", 1500.8);
  r.events();
  EXPECT_EQ(dashed->exact_x, 1500);
  EXPECT_EQ(dashed->exact_y, 1952);
  EXPECT_EQ(r.story().get_number("blacktower2"), 3);
  // From state 3 on, the protagonist's box is kept 72 pixels left of the actor, at 1428, and level
  // with him.
  r.events();
  EXPECT_EQ(r.value(*r.mother, alt::Mother::x), 1500 - 72);
  EXPECT_EQ(r.value(*r.mother, alt::Mother::y), 1952);
}

// The second scene's placeholder, through the engine beside the room: the room answers its cues as
// they arrive, the watchman's dash path is laid and the last cue leaves for the elevator.
TEST(BlackTower, TheSecondScenesPlaceholderDashesTheWatchmanAndLeavesForTheElevator) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  FrameObject& location = level.first(type_id::LocationObject);
  // Area and room are written straight into the location, so the room events act as if room 22 had
  // been entered.
  level.text(location, alt::LocationObject::area) = "tower";
  level.text(location, alt::LocationObject::room) = "22+";
  // At 2 the room takes the second scene as already begun and does not start one of its own beside
  // the placeholder.
  level.story().set_double_if_absent("blacktower2", 2);
  const PlaceholderScene second = cutscene_test::placeholder_named("tower_black2");
  ASSERT_EQ(second.name, "tower_black2");
  cutscene_test::start(level, placeholder_scene_file(second), cutscene_test::scene_name());
  // Taken as a reference, so the loop sees the request as soon as the room writes it.
  const std::string& request = level.text(location, alt::LocationObject::room_change_request);
  for (int i = 0; i < 300 && request != "99,tower,18+,1,1"; ++i) {
    // The scene runs first and writes its cues, then the room answers them in the same turn. The
    // bound of 300 turns ends the loop if the last cue never comes.
    cutscene_test::run(level);
    level.call(run_section5_room_events);
    level.commit();
  }
  EXPECT_EQ(request, "99,tower,18+,1,1");
  EXPECT_EQ(level.scene().get_number("silverdash_x1"), 1920);
  for (const char* cue : {"demo_4_1", "silverho", "leave"}) EXPECT_FALSE(level.scene().has(cue)) << cue;
  // The scene's end of the dash, silverdash_donex, is not written in this run, so the cue is still
  // waiting when the room leaves.
  EXPECT_TRUE(level.scene().has("silverho2")) << "waits for the dash's end";
}

}  // namespace
