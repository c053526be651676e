/*
 * Runs the cave rooms' per-pass event functions on small hand-built scenes and checks the story
 * values, scene keys and objects they leave behind. Each call plays one pass of the game, so a
 * test changes the menu page, the level-started value or the world flag between calls to act out a
 * pause, a room's start or a hit stop. The soldier fight tests share a fixture that also counts
 * the frame and commits after each call, and their expected pass counts rest on a clock that gains
 * one per call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area04/area04_test_support.h"
#include "game/areas/area04/pull_arena.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/sprite.h"

namespace cave_rooms_test {

using area04_test::Forest;
namespace N = alt::NPC;

// Room 23's fight as the scene hands it over: "fightor" set, the companion, the scene's actors.
struct SoldierFight : Forest {
  SoldierFight() {
    place(type_id::Scroll, 0, 0);
    yeska = place(type_id::N_Yeska, 1000, 500);
    // The key's presence is what makes room 23 run the fight. Its value 0 is below 10, so the
    // first step still goes through the start step. No "cavestory" is set, so the room's own
    // first-entry scene stays out of these tests.
    scene().set_double_if_absent("fightor", 0);
  }
  Sprite* actor(double x) {
    Sprite* a = place(type_id::Demo, x, 500);
    a->set_width(32);
    a->set_height(32);
    a->set_collision_type(collision_type::box);
    return a;
  }
  // The fight marks its enemies by `roller`: -1 for one made by a shot, -2 for one left where an
  // actor stood at the end. Filtering on it tells the two ways apart.
  std::vector<FrameObject*> soldiers(double roller) {
    std::vector<FrameObject*> found;
    for (FrameObject* n : all(type_id::NPC)) {
      if (value(*n, N::type) == npc_kind::soldier && value(*n, N::roller) == roller) found.push_back(n);
    }
    return found;
  }
  void step() {
    f.frame_counter += 1;
    call(forest_room23_events);
    commit();
  }
  Sprite* yeska = nullptr;
};

TEST(CaveSoldierFight, HoldsTheProtagonistAndEndsAt600TicksWithEveryActorAnEnemy) {
  SoldierFight s;
  Sprite* a1 = s.actor(300);
  Sprite* a2 = s.actor(600);
  s.step();
  EXPECT_EQ(value(*s.mother, alt::Mother::move1), special_state::shotgun_aim);
  EXPECT_EQ(value(*s.mother, alt::Mother::direction), -1);
  EXPECT_EQ(value(*s.yeska, alt::N_Yeska::aim_angle), 180);
  EXPECT_NEAR(s.scene().get_number("fightor"), 11, 1e-9) << "raised to 10, then one tick";
  // A menu stops the fight's clock.
  s.global(global_value::pause_menu_code) = pause_page::tweaks;
  s.step();
  EXPECT_NEAR(s.scene().get_number("fightor"), 11, 1e-9);
  s.global(global_value::pause_menu_code) = pause_page::none;
  int passes = 0;
  while (s.scene().has("fightor") && passes < 1000) {
    s.step();
    ++passes;
  }
  // The clock stands at 11 here, since the pass under the menu added nothing, and 600 - 11 leaves
  // 589. The tolerance of one pass covers rounding in the summed frame units.
  EXPECT_NEAR(passes, 589, 1);
  EXPECT_EQ(s.soldiers(-2).size(), 2u);
  EXPECT_EQ(value(*a1, alt::Demo::destroy), 1);
  EXPECT_EQ(value(*a2, alt::Demo::destroy), 1);
  EXPECT_EQ(s.text(s.first(type_id::Tavik), alt::Tavik::interact), "9999,roadblock");
}

// A hit takes the protagonist out of his held state, so the start step runs again: it raises the
// clock only from below 10, and the companion's aim is set only then, so hits every 120 updates
// still end the fight at 600 frames of fight time.
TEST(CaveSoldierFight, AHitsRerunOfTheStartStepKeepsTheClockAndTheAim) {
  SoldierFight s;
  s.actor(300);
  int passes = 0;
  while (s.scene().has("fightor") && passes < 2000) {
    if (passes > 0 && passes % 120 == 0) {
      value(*s.mother, alt::Mother::move1) = special_state::hurt;
      // Any angle other than 180 works here: if the start step set the aim again, the 45 would be
      // lost.
      value(*s.yeska, alt::N_Yeska::aim_angle) = 45;
      const double before = s.scene().get_number("fightor");
      s.step();
      EXPECT_NEAR(s.scene().get_number("fightor"), before + 1, 1e-9) << "pass " << passes;
      EXPECT_EQ(value(*s.yeska, alt::N_Yeska::aim_angle), 45) << "pass " << passes;
      EXPECT_EQ(value(*s.mother, alt::Mother::move1), special_state::shotgun_aim);
    } else {
      s.step();
    }
    ++passes;
  }
  // Were the clock put back to 10 at each hit, it would never get past about 130 and the loop
  // would run into its 2000-pass limit.
  EXPECT_NEAR(passes, 590, 1) << "the fight ends at 600 frames of fight time, counted from 10";
  EXPECT_EQ(s.soldiers(-2).size(), 1u);
}

TEST(CaveSoldierFight, AShotMakesOneEnemyOnceAndNoActorEndsTheFight) {
  SoldierFight s;
  Sprite* a1 = s.actor(300);
  Sprite* a2 = s.actor(310);  // both under the one shot
  Sprite* far = s.actor(900);
  Sprite* shot = s.place(type_id::Effects, 310, 510);
  value(*shot, alt::Effects::type) = effect_kind::rocket_bomb;
  value(*shot, alt::Effects::movespeed) = 900;
  shot->set_width(16);
  shot->set_height(16);
  shot->set_collision_type(collision_type::box);
  s.step();
  // The second pass meets the same shot and the same actors, which are marked but still listed.
  // Without the shot's two marks it would make a second enemy and halve the speed again, from 450
  // to 225.
  s.step();
  EXPECT_EQ(s.soldiers(-1).size(), 1u) << "one enemy per shot, however many actors it touches";
  EXPECT_EQ(value(*shot, alt::Effects::movespeed), 450) << "slowed once";
  EXPECT_EQ(value(*a1, alt::Demo::destroy), 1);
  EXPECT_EQ(value(*a2, alt::Demo::destroy), 1);
  EXPECT_EQ(value(*far, alt::Demo::destroy), 0);
  // The scene takes its actors away before 600: the fight ends without another enemy.
  for (Sprite* a : {a1, a2, far}) a->destroy();
  // The fight ends early only when the actor list is empty; an actor whose `destroy` value is
  // merely 1 still counts. The clock is at about 13 by then, far from 600.
  s.f.flush_destroyed();
  s.step();
  EXPECT_FALSE(s.scene().has("fightor"));
  EXPECT_EQ(s.soldiers(-2).size(), 0u);
  EXPECT_EQ(s.text(s.first(type_id::Tavik), alt::Tavik::interact), "9999,roadblock");
}

TEST(CaveRumble, SoundsEveryCycleStopsForMenusAndSnapsTheFloorBack) {
  Forest r;
  r.place(type_id::Scroll, 0, 0);
  r.global(global_value::view_height) = 720;
  Sprite* prop = r.place(type_id::RoomProp, 400, 1250);
  // This animation and frame make the prop a floor tile; other props are neither snapped nor
  // shaken.
  prop->set_animation("5");
  prop->force_frame(58);
  r.global(global_value::level_started) = 0;
  r.call(cave_rumble_events);
  r.global(global_value::level_started) = 1;
  ASSERT_TRUE(r.scene().has("rumble"));
  // One tick makes this 230.5, inside the window from 230 to 240, and the extra 10 carries it to
  // 240.5. The next pass is therefore already outside, so the boom plays once per cycle.
  r.scene().set_double("rumble", 229.5);
  r.call(cave_rumble_events);
  EXPECT_NEAR(r.scene().get_number("rumble"), 240.5, 1e-9) << "the jump over the sound's window";
  EXPECT_EQ(value(r.first(type_id::Scroll), alt::Scroll::shake), 10);
  // The snap gives trunc(1250 / 720) * 720 + 528 = 1248. At 240.5 the shaking stretch has begun,
  // which lifts the tile by a random 0 to 5, hence a range.
  EXPECT_GE(prop->exact_y, 1248 - 5);
  EXPECT_LE(prop->exact_y, 1248);
  r.global(global_value::pause_menu_code) = pause_page::tweaks;
  r.call(cave_rumble_events);
  EXPECT_NEAR(r.scene().get_number("rumble"), 240.5, 1e-9);
  // Once back home with the companion no new rumble starts.
  Forest after;
  after.story().set_double_if_absent("yeskagavrosh", 1);
  after.global(global_value::level_started) = 0;
  after.call(cave_rumble_events);
  EXPECT_FALSE(after.scene().has("rumble"));
}

TEST(CaveStoryRooms, Room20FromTheRightStartsBothScenesInOnePass) {
  Forest r;
  // 1800 is left of both 1996 and 1856. From 1900 only the first scene would start.
  r.mother->set_position(1800, 500);
  r.call(forest_room20_events);
  // The value 0 still counts as played, because the room asks whether the key exists, not what it
  // holds.
  EXPECT_EQ(r.story().get_number("cavestory"), 0);
  EXPECT_EQ(r.story().get_number("-cavestory"), 1);
  EXPECT_EQ(value(*r.mother, alt::Mother::move3), 1786) << "the second scene's walk wins";
}

TEST(CaveStoryRooms, Room16FirstVisitsAndTheExplosionsEnd) {
  {
    Forest from_above;
    from_above.mother->set_position(500, 150);
    from_above.call(forest_room16_events);
    from_above.commit();
    EXPECT_EQ(from_above.story().get_number("esquaval_bonifrey"), 1);
    EXPECT_EQ(from_above.all(type_id::MenuElement).size(), 1u);
  }
  Forest r;
  r.mother->set_position(500, 400);
  Sprite* actor = r.place(type_id::Demo, 0, 0);
  value(*actor, alt::Demo::id) = 2;
  Sprite* part = r.place(type_id::Effects, 0, 0);
  value(*part, alt::Effects::type) = effect_kind::pull_creature_part;
  r.f.state<Area04State>().pull_encounter = true;
  r.story().set_string_if_absent("party", "1");
  r.scene().set_double_if_absent("balls", 0);
  r.call(forest_room16_events);
  EXPECT_EQ(value(*actor, alt::Demo::destroy), 1) << "entered from below";
  EXPECT_FALSE(r.story().has("esquaval_bonifrey"));
  EXPECT_FALSE(r.scene().has("sh_yorrendal")) << "every scene key goes";
  EXPECT_TRUE(r.scene().has("lo"));
  EXPECT_FALSE(r.f.state<Area04State>().pull_encounter);
  EXPECT_TRUE(part->is_destroyed());
  EXPECT_EQ(r.story().get_string("party"), "4");
  EXPECT_EQ(r.story().get_number("yeskagavrosh"), 1);
}

TEST(CaveStoryRooms, Rooms22And23PlayTheirScenesOnceTheWorldRuns) {
  struct Row {
    void (*room)(GameFrame&);
    double story_before, story_after;
  };
  for (const auto& [room, story_before, story_after] : {Row{forest_room22_events, 0, 2}, Row{forest_room23_events, 2, 3}}) {
    Forest r;
    r.story().set_double_if_absent("cavestory", story_before);
    // Set beforehand so that room 23's removal shows; room 22 puts the key in itself.
    r.scene().set_double_if_absent("rumble", 100);
    r.global(global_value::level_started) = 0;
    set_level_flag(r.f, level_flag::world, false);  // a hit stop over the room's start
    r.call(room);
    EXPECT_EQ(r.story().get_number("cavestory"), story_before);
    r.global(global_value::level_started) = 1;
    set_level_flag(r.f, level_flag::world, true);
    // This call is no longer a room start, so the scene plays only because the first call left the
    // entry pending in the frame's state.
    r.call(room);
    EXPECT_EQ(r.story().get_number("cavestory"), story_after);
    EXPECT_EQ(r.scene().has("rumble"), room == forest_room22_events) << "the soldier fight's scene stops the rumble";
  }
}

}  // namespace
