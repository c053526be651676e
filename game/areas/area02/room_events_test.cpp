// The desert's room dispatcher and story rooms, on a bare Level whose room string the test sets.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area02/area02.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace area02_room_events_test {

// Nothing else of the game runs between passes, so level_started keeps what the test last wrote,
// and a requested room change is recorded but not carried out.
struct Room : level_test::LevelFixture {
  // A level_started of 0 makes the next pass the room's start, where rooms place their actors; the
  // default 1 makes it an ordinary update.
  explicit Room(const char* room_string, double village17, double level_started = 1)
      : LevelFixture(level_test::LevelStart::bare) {
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = "desert";
    text(location, alt::LocationObject::room) = room_string;
    global(global_value::level_started) = level_started;
    mother = place(type_id::Mother, 100, 300);
    place(type_id::Tavik, 100, 300);
    story().set_double_if_absent("village17", village17);
  }
  // The commit after the dispatcher lets objects made in the pass join their type's list, so all()
  // counts them once pass() returns.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(run_section2_room_events);
      commit();
    }
  }
  double village17() { return story().get_number_cached(HT_SLOT(), "village17"); }
  int actors() { return static_cast<int>(all(type_id::Demo).size()); }
  Sprite* mother = nullptr;
};

// The room key picks the group: room 23 is read as a number, the others (the camp's among them)
// compared whole.
TEST(DesertRooms, DispatchesByTheWholeKeyButRoom23ByItsNumber) {
  // The plus sign tells the two readings apart: "23" and "023+" both read as 23 and get the
  // companion, while "18" is not "18+" and gets no soldiers. "2+3" must not collapse into 23.
  struct Case {
    const char* room;
    int companions;
    int soldiers;
  } cases[] = {{"23+", 1, 0}, {"23", 1, 0}, {"023+", 1, 0}, {"24+", 0, 0}, {"2+3", 0, 0}, {"18+", 0, 3}, {"18", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    // Story point 20 at a room start suits both rooms: it is below 28, where room 23 stops placing
    // its companion, and below 25, so the camp posts its three soldiers.
    Room t(c.room, 20, 0);
    t.pass();
    EXPECT_EQ(static_cast<int>(t.all(type_id::N_Pimbrel).size()), c.companions);
    EXPECT_EQ(static_cast<int>(t.all(type_id::N_Soldier).size()), c.soldiers);
  }
}

// The gate includes its edge: 671 leaves the story at 27, and 672 moves it to 28 in the same pass
// that starts the scene.
TEST(DesertRooms, Room23SavesAndOpensTheBurrowingFightOnceAtX672) {
  Room t("23+", 27);
  t.mother->set_position(671, 300);
  t.pass();
  EXPECT_EQ(t.village17(), 27);
  t.mother->set_position(672, 300);
  t.pass();
  EXPECT_EQ(t.village17(), 28);
  EXPECT_TRUE(t.flag(level_flag::npc_scenes));
  EXPECT_EQ(t.value(t.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step), 1);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::move3), 900);
  EXPECT_EQ(try_again_slot(t.f), -1);
}

// From 28 on, room 23 lays the mound over the fight's hole, settling it at y 544, and no companion.
TEST(DesertRooms, Room23ShowsTheMoundAfterTheFightAndTheCompanionBefore) {
  for (double v : {27.0, 28.0}) {
    SCOPED_TRACE(v);
    Room t("23+", v, 0);
    // At 900 the protagonist already stands past the fight's gate at 672, yet entering at 27 must
    // still give the companion and no mound.
    t.mother->set_position(900, 300);
    t.pass();
    t.global(global_value::level_started) = 1;
    std::vector<FrameObject*> mounds;
    for (FrameObject* e : t.all(type_id::Effects)) {
      if (t.value(*e, alt::Effects::type) == -777) mounds.push_back(e);
    }
    EXPECT_EQ(mounds.size(), v >= 28 ? 1u : 0u);
    EXPECT_EQ(t.all(type_id::N_Pimbrel).size(), v >= 28 ? 0u : 1u);
    if (mounds.empty()) continue;
    // Lifted to 400, the mound is 144 short of 544. One pass closes 10/60 of the gap, 24 pixels,
    // to 424; the gap shrinks by a share rather than a fixed step, hence the looser tolerance
    // after 120 more passes.
    mounds[0]->set_y(400);
    t.pass();
    EXPECT_NEAR(mounds[0]->exact_y, 400 + 144 * 10 / 60.0, 1e-9);
    t.pass(120);
    EXPECT_NEAR(mounds[0]->exact_y, 544, 1e-3);
  }
}

// Raising the story to 22 is what keeps the scene from starting again: a visit that begins at 22
// leaves both the number and the scene flag alone.
TEST(DesertRooms, TheWakeUpRunsOnceBelow22) {
  for (double v : {21.0, 22.0}) {
    SCOPED_TRACE(v);
    Room t("2+", v);
    t.pass();
    EXPECT_EQ(t.village17(), 22);
    EXPECT_EQ(t.flag(level_flag::npc_scenes), v < 22);
  }
}

TEST(DesertRooms, Room4ClearsHoppersOnlyAt28AndStartsItsSceneWhenFree) {
  for (double v : {28.0, 29.0}) {
    SCOPED_TRACE(v);
    Room t("4+", v);
    Sprite* hopper = t.place(type_id::NPC, 500, 300);
    t.value(*hopper, alt::NPC::type) = npc_kind::spit_hopper;
    t.mother->set_position(2180, 300);
    // Holding the protagonist separates the two effects: the hopper goes at 28 even while stop is
    // 1, but the story waits. Cleared to 0 at the same x of 2180, the next pass moves 28 to 29.
    t.value(*t.mother, alt::Mother::stop) = 1;
    t.pass();
    EXPECT_EQ(hopper->is_destroyed(), v == 28);
    EXPECT_EQ(t.village17(), v) << "held still, no story point";
    t.value(*t.mother, alt::Mother::stop) = 0;
    t.pass();
    EXPECT_EQ(t.village17(), v == 28 ? 29 : v);
  }
}

// The entering pass itself moves 26 to 27, so a later visit finds 27 and places neither the two
// actors nor the story key.
TEST(DesertRooms, Room24SetsUpItsSoldiersAt26AndOneSpeaksOnce) {
  for (double v : {26.0, 27.0}) {
    SCOPED_TRACE(v);
    Room t("24+", v, 0);
    t.pass();
    t.global(global_value::level_started) = 1;
    EXPECT_EQ(t.actors(), v == 26 ? 2 : 0);
    EXPECT_EQ(t.village17(), 27);
    EXPECT_EQ(t.story().has("esquaval_bonifrey"), v == 26);
    // Thirty further updates give a line spoken on every update the chance to pile up; exactly one
    // box with text 367 shows it is not repeated.
    t.pass(30);
    int lines = 0;
    for (FrameObject* m : t.all(type_id::MenuElement)) lines += t.value(*m, alt::MenuElement::text_id) == 367 ? 1 : 0;
    EXPECT_EQ(lines, v == 26 ? 1 : 0);
  }
}

// Room 22 takes down, as it is entered, every open text box (a positive id), numbered as a menu
// slot or not; a released box starts closing (life 10, two glyphs left, no follow-up text). Room 17
// does the same every update.
TEST(DesertRooms, Rooms22And17TakeDownEveryOpenTextBox) {
  namespace M = alt::MenuElement;
  struct Case {
    const char* room;
    double level_started;
    bool released;
  } cases[] = {{"22+", 0, true}, {"22+", 1, false}, {"17+", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + (c.level_started == 0 ? " entered" : " later"));
    Room t(c.room, 40, c.level_started);
    Sprite* lone = t.place(type_id::MenuElement, 200, 200);
    t.value(*lone, M::element_id) = 3;
    t.value(*lone, M::next_text_id) = 120;
    Sprite* numbered = t.place(type_id::MenuElement, 200, 260);
    t.value(*numbered, M::element_id) = 4;
    t.value(*numbered, M::slot_number) = 1;
    Sprite* menu_role = t.place(type_id::MenuElement, 200, 320);
    // A negative element id marks a menu's own element. It shares slot number 1 with the numbered
    // box, so only the id's sign can spare it.
    t.value(*menu_role, M::element_id) = -2;
    t.value(*menu_role, M::slot_number) = 1;
    t.pass();
    for (Sprite* box : {lone, numbered}) {
      EXPECT_EQ(t.value(*box, M::life), c.released ? 10 : 0);
      EXPECT_EQ(t.value(*box, M::glyph_counter), c.released ? 2 : 0);
    }
    EXPECT_EQ(t.value(*lone, M::next_text_id), c.released ? 0 : 120);
    EXPECT_EQ(t.value(*menu_role, M::life), 0) << "a menu role is no text box";
  }
}

// Room 17 sends the protagonist to room 25 once; room 25 sets its opening up, and back in room
// 17 the beat is recorded and the protagonist placed.
TEST(DesertRooms, TheBackRoomBeatRunsOnce) {
  Room t("17+", 26);
  t.pass();
  EXPECT_EQ(t.text(t.first(type_id::LocationObject), alt::LocationObject::room_change_request), "99,desert,25+,1,1");
  // The test carries out the requested change by hand: it writes the new room string and sets
  // level_started to 0, so the next pass is room 25's start.
  t.text(t.first(type_id::LocationObject), alt::LocationObject::room) = "25+";
  t.global(global_value::level_started) = 0;
  t.pass();
  EXPECT_EQ(t.story().get_number_cached(HT_SLOT(), "chrome_first"), 0);
  EXPECT_EQ(t.mother->exact_x, 1232);
  t.text(t.first(type_id::LocationObject), alt::LocationObject::room) = "17+";
  t.global(global_value::level_started) = 1;
  t.pass();
  EXPECT_EQ(t.story().get_number_cached(HT_SLOT(), "chrome_first"), 1);
  EXPECT_EQ(t.mother->exact_x, 2400);
  EXPECT_TRUE(t.scene().has("make_checkpoint"));
}

TEST(DesertRooms, Room25StartsTheHelicopterSceneOncePastX72At29) {
  Room t("25+", 29);
  // The value the back room beat leaves behind, so room 25 is past its opening when the helicopter
  // scene is tried.
  t.story().set_double_if_absent("chrome_first", 1);
  t.mother->set_position(73, 300);
  t.pass();
  EXPECT_EQ(t.village17(), 30);
  EXPECT_EQ(t.value(t.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step), 2);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::move3), 128);
}

TEST(DesertRooms, Room27NamesThePartyOnlyWhenItIsRecorded) {
  Room t("27+", 30);
  t.story().set_double_if_absent("yeskawaits", 1);
  t.pass();
  EXPECT_FALSE(t.story().has("party"));
  // The first pass must not create the key; once it exists as "1", the next pass, with
  // "-black1beat" also set, rewrites it to "2,3".
  t.story().set_string_if_absent("party", "1");
  t.story().set_double_if_absent("-black1beat", 1);
  t.pass();
  EXPECT_EQ(t.story().get_string_cached(HT_SLOT(), "party"), "2,3");
}

}  // namespace
