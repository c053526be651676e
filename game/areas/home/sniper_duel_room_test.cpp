/*
 * Drives home room "6+" through home_room_6_events and checks what each update leaves in the
 * level: its objects, the scene and story tables, and the room change request. Most tests use
 * DuelRoom, which holds a bare level at its entry update. A test writes a scene key, runs passes
 * and reads the result, so the order of key writes and passes is part of what it checks. The last
 * test takes a started game instead and lets a cutscene write the keys, calling the room's events
 * by hand between stretches of the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area01/sniper_duel.h"
#include "game/areas/home/home.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"
#include "tools/content/scene_file_writer.h"

namespace sniper_duel_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;

// Room "6+" on a bare Level, on its first update, with the meeting due.
struct DuelRoom {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  Sprite* mother = level.place(type_id::Mother, 200, 1800);

  DuelRoom() {
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = "6+";
    // With level_started at 0 a pass counts as the room's entry. The value stays 0 until a test
    // raises it, so tests of later behaviour set it to 1 after their first pass.
    level.global(global_value::level_started) = 0;
    set_level_flag(level.f, level_flag::world, true);
    level.story().set_double_if_absent("sumira_out", 1);
  }
  // Calls home_room_6_events directly instead of going through the dispatch by room name, and
  // commits after each call so that the next pass and the checks see the settled level.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      level.call(home_room_6_events);
      level.commit();
    }
  }
  // Counts instances that are not destroyed and whose mark equals the given kind. The mark is
  // N::type for NPCs and wall_id for anything else, so the second branch fits obstacle boxes and
  // no further types.
  int live(int type, double kind) {
    int count = 0;
    for (FrameObject* o : level.all(type)) {
      const double mark = type == type_id::NPC ? value(*o, N::type) : value(*o, alt::ObstacleBox::wall_id);
      count += !o->is_destroyed() && mark == kind ? 1 : 0;
    }
    return count;
  }
};

TEST(SniperDuelRoom, TheEntryBuildsTheTargetOnce) {
  DuelRoom r;
  // level_started is still 0 in each of the three passes, so the entry runs three times. A count
  // of one afterwards shows that building the target is guarded against repeats.
  r.pass(3);
  ASSERT_EQ(r.live(type_id::ObstacleBox, sniper_duel::target_box), 1);
  ASSERT_EQ(r.live(type_id::NPC, npc_kind::duel_target), 1);
  EXPECT_EQ(r.level.all(type_id::N_Yeska).size(), 1u);
  for (FrameObject* o : r.level.all(type_id::ObstacleBox)) {
    EXPECT_EQ(o->exact_x, 1852);
    EXPECT_EQ(o->exact_y, 1300);
    EXPECT_EQ(static_cast<Sprite*>(o)->get_width(), 140);
  }
  for (FrameObject* o : r.level.all(type_id::NPC)) {
    // The target stands at 1922, half of the box's 140 width from its x, and at 1424, its own
    // height of 124 below the box's y.
    EXPECT_EQ(o->exact_x, 1852 + 70);
    EXPECT_EQ(o->exact_y, 1300 + 124);
    EXPECT_EQ(r.level.value(*o, N::height), 124);
  }
}

TEST(SniperDuelRoom, TheMeetingStartsWhenTheProtagonistWalksIn) {
  DuelRoom r;
  r.pass();
  r.level.global(global_value::level_started) = 1;
  // 1247 and 1248 sit on either side of the limit: the meeting must not start one pixel short, and
  // must start at 1248 itself.
  r.mother->set_position(1247, 1800);
  r.pass();
  EXPECT_FALSE(r.level.story().has("-alien_fight"));
  r.mother->set_position(1248, 1800);
  r.pass();
  EXPECT_EQ(r.level.story().get_number("-alien_fight"), 1);
  EXPECT_EQ(r.level.story().get_number("sumira_out"), 5);
  EXPECT_EQ(try_again_slot(r.level.f), -1);
  EXPECT_EQ(r.level.value(*r.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(r.level.value(*r.mother, alt::Mother::move3), 1374);
}

// "close3" switches the duel on from a fresh start (an earlier duel's keys go); "close5" switches
// it off, takes the sniper away and puts the actors back.
TEST(SniperDuelRoom, TheScenesTriggersSwitchTheDuel) {
  DuelRoom r;
  r.pass();
  r.level.global(global_value::level_started) = 1;
  r.level.scene().set_double_if_absent("var1", 0);
  r.level.scene().set_double_if_absent("hitleft", 12);
  r.level.scene().set_double_if_absent("close3", 0);
  r.pass();
  EXPECT_TRUE(sniper_duel_on(r.level.f));
  EXPECT_FALSE(r.level.scene().has("close3"));
  EXPECT_FALSE(r.level.scene().has("var1"));
  EXPECT_FALSE(r.level.scene().has("hitleft"));

  // These three objects are set up while the duel is already on. The actor waits at 1900 so that
  // its move to 1840 shows, and the armour starts on the front layer so that its return to the
  // sprites layer shows.
  Sprite* sniper = r.level.place(type_id::NPC, 1900, 1424);
  r.level.value(*sniper, N::type) = npc_kind::duel_sniper;
  Sprite* armour = r.level.place(type_id::N_HazardArmor, 1900, 1424, level_layer::front);
  Sprite* actor = r.level.place(type_id::Demo, 1900, 1424);
  r.level.value(*actor, alt::Demo::id) = sniper_duel::sniper_actor;
  r.level.scene().set_double_if_absent("close5", 0);
  r.pass();
  EXPECT_FALSE(sniper_duel_on(r.level.f));
  EXPECT_TRUE(sniper->is_destroyed());
  EXPECT_EQ(actor->exact_x, 1840);
  EXPECT_EQ(actor->exact_y, 1424);
  // The actor is tied to the armour by identity value, which is how a Demo object names the sprite
  // it acts for.
  EXPECT_EQ(r.level.value(*actor, alt::Demo::uid), armour->get_identity_value());
  EXPECT_EQ(r.level.value(*actor, alt::Demo::direction), -1);
  ASSERT_NE(armour->layer, nullptr);
  EXPECT_EQ(armour->layer->index, level_layer::sprites);
}

// In the boss rush the room starts the duel at once and, 30 ticks after the duel's "close4", ends
// the stage and sends the protagonist back to the hub.
TEST(SniperDuelRoom, TheBossRushEndsTheStage30TicksAfterTheDuel) {
  DuelRoom r;
  r.level.story().set_double_if_absent("bossrush", 1);
  // level_started is still 0 here, so the duel starts in the entry pass itself. The protagonist is
  // moved from 200 to 1376 without walking.
  r.pass();
  EXPECT_TRUE(sniper_duel_on(r.level.f));
  EXPECT_EQ(r.mother->exact_x, 1376);
  EXPECT_EQ(r.level.story().get_number("-alien_fight"), 1);
  r.level.global(global_value::level_started) = 1;
  r.level.scene().set_double_if_absent("var1", 0);
  r.level.scene().set_double_if_absent("close4", 0);
  // The key counts one per pass: after 29 passes the duel must still be on, and the 30th ends it.
  // This pins the delay to the exact tick.
  r.pass(29);
  EXPECT_TRUE(sniper_duel_on(r.level.f));
  r.pass();
  EXPECT_FALSE(sniper_duel_on(r.level.f));
  EXPECT_FALSE(r.level.scene().has("close4"));
  EXPECT_FALSE(r.level.scene().has("var1"));
  EXPECT_EQ(r.level.story().get_number("bossrush"), 2);
  EXPECT_EQ(r.level.global(global_value::hit_stop_timer), 100);
  EXPECT_EQ(r.level.scene().get_number("newpause"), pause_page::room_change);
  EXPECT_EQ(r.level.text(*r.location, alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
}

// The meeting's placeholder scene delivers the keys the room waits for, in order, through the
// engine: the first drops the gate (the request for roadblock 888) and empties the party, the
// second fences the view, the third switches the duel on.
TEST(SniperDuelRoom, TheMeetingsSceneDropsTheGateAndSwitchesTheDuelOn) {
  LevelFixture level(LevelStart::game);
  // A party that isn't empty has to be there first, or the later check for an empty one would
  // prove nothing.
  level.story().set_string("party", "2");
  const PlaceholderScene meeting = cutscene_test::placeholder_named("meet_alien");
  ASSERT_EQ(meeting.name, "meet_alien");
  cutscene_test::start(level, placeholder_scene_file(meeting), cutscene_test::scene_name());
  // The scene is run in stretches of 30 ticks, with one further key due in each: "close" by 30,
  // "close2" by 60 and "close3" by 90. The check that "close3" is absent at 60 keeps the keys in
  // order.
  cutscene_test::run(level, 30);
  ASSERT_TRUE(level.scene().has("close"));
  level.call(home_room_6_events);
  EXPECT_EQ(level.text(*level.all(type_id::Tavik).front(), alt::Tavik::interact), "888,roadblock");
  EXPECT_EQ(level.story().get_string("party"), "");
  cutscene_test::run(level, 30);
  EXPECT_TRUE(level.scene().has("close2"));
  EXPECT_FALSE(level.scene().has("close3"));
  cutscene_test::run(level, 30);
  ASSERT_TRUE(level.scene().has("close3"));
  level.call(home_room_6_events);
  EXPECT_TRUE(sniper_duel_on(level.f));
}

}  // namespace
