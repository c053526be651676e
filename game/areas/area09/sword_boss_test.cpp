/*
 * Drives the sword boss pass by pass on a stage where his fight is already on, then checks scene
 * keys, object values and spawned effects. The cases write keys such as me-move1, me-behave2 or
 * me-strikes to jump to one moment, run a counted number of passes and read the result. Dropping
 * me-behave1 keeps his own choices out of a test that sets a move by hand. The stage's constructor
 * has already run one pass, so a test's own counts start after it. The last test instead enters
 * the room in a full level and waits for the arrival's scene to start the fight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/area09_test_support.h"
#include "game/areas/area09/sword_boss_test_support.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/scene_file_writer.h"

namespace sword_boss_test {

namespace N = alt::NPC;

// The sword fight started (one pass), the protagonist well left of the boss.
struct SwordFight : sword_boss_test::SwordArena {
  using SwordArena::SwordArena;
  FrameObject* boss() { return box(npc_kind::section_boss); }
  Sprite* gorwin() { return body(type_id::N_Gorwin); }
  // Only the move runs: no intro, no attack of the boss's own.
  void moves_only() { scene().remove("me-behave1"); }
  // Destroyed effects can still be listed, so they are left out of the count.
  int live(int type, double kind) {
    int n = 0;
    for (FrameObject* e : all(type)) n += !e->is_destroyed() && value(*e, alt::Effects::type) == kind;
    return n;
  }
};

// The area's own flag for the fight: the room sets it on the scene's cue, and defeat must clear
// it.
bool sword_on(SwordFight& s) { return s.f.state<Area09State>().sword_boss; }

TEST(SwordBoss, TheStartMakesTheBossAndHisKeysWithHisHealthByChallengeAndRush) {
  struct Case {
    double challenge;
    bool rush;
    double health;
  };
  // Either the challenge level or the boss rush brings 800 down to 400, and both together don't
  // halve it again.
  for (const Case& c : {Case{0, false, 800}, Case{2, false, 400}, Case{0, true, 400}, Case{2, true, 400}}) {
    SwordFight s({}, c.challenge, c.rush);
    FrameObject* boss = s.boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->exact_x, 2256);
    EXPECT_EQ(s.value(*boss, N::health), c.health);
    EXPECT_EQ(s.value(*boss, N::maxhealth), c.health);
    ASSERT_NE(s.gorwin(), nullptr);
    EXPECT_EQ(s.key("me-center"), 1920);
    EXPECT_EQ(s.key("me-speed"), 1);
    // The taunts' text numbers by strike count, starting from 0. A 0 in the list means no taunt,
    // as at 4 and 8 strikes.
    EXPECT_EQ(s.scene().get_string("me-talk2"), "3087,3089,3091,3093,0,3095,3097,3099,0,3100,3101,3102");
  }
}

TEST(SwordBoss, ThrowsAndShootingRunTheirTimelineFasterAsHeWeakens) {
  struct Case {
    double move, speed;
    int passes;  // until the move is over
    int knives, shots;
  };
  // A throw takes 50 units of wind-up, 40 to the release and 50 to the end, so 140 passes at speed
  // 1 and 70 at speed 2. The shooting stays in its release from 240 to 300 and takes 200 or 100.
  // Its shots keep their pace at either speed, so the halved window fits 5 instead of 9.
  for (const Case& c : {Case{1, 1, 140, 1, 0}, Case{1, 2, 70, 1, 0}, Case{3, 1, 140, 1, 0}, Case{2, 1, 200, 0, 9},
                        Case{2, 2, 100, 0, 5}}) {
    SwordFight s;
    s.moves_only();
    s.pass();
    s.set_key("me-speed", c.speed);
    s.set_key("me-move1", c.move);
    int passes = 0;
    // The cap ends the loop if the move never finishes, and the count then fails the check below.
    while (s.key("me-move1") == c.move && passes < 400) {
      s.scene().set_double("me-speed", c.speed);  // held against the behaviour's recomputation
      s.pass();
      ++passes;
    }
    EXPECT_NEAR(passes, c.passes, 1) << c.move << " at " << c.speed;
    EXPECT_EQ(s.live(type_id::Effects, effect_kind::thrown_knife), c.knives) << c.move << " at " << c.speed;
    int shots = 0;
    // Unlike live(), this has no check for destroyed effects, so a spent shot still in the list
    // counts too.
    for (FrameObject* e : s.all(type_id::Effects)) shots += s.value(*e, alt::Effects::type) == effect_kind::shock_wave;
    EXPECT_NEAR(shots, c.shots, 1) << c.move << " at " << c.speed;
  }
}

TEST(SwordBoss, AHitCountsItsStrikesOnlyWhenHeIsReady) {
  struct Case {
    double challenge;
    bool rush;
    double move1, hit;
    double strikes;
  };
  // A hit is worth 1 strike, 2 at challenge 2, and 3 with the boss rush on top. The last two cases
  // expect none: one has him in his punch (move 4), the other already has me-hit at 2.
  for (const Case& c : {Case{0, false, 0, 0, 1}, Case{2, false, 0, 0, 2}, Case{2, true, 0, 0, 3}, Case{0, false, 4, 0, 0},
                        Case{0, false, 0, 2, 0}}) {
    SwordFight s({}, c.challenge, c.rush);
    s.moves_only();
    s.pass();
    s.scene().set_double_if_absent("me-strikes", 0);
    s.set_key("me-strikes", 0);
    s.set_key("me-move1", c.move1);
    // Off 0, so that a punch set by hand counts as under way and doesn't run its first-pass setup.
    s.set_key("me-move2", 1);
    s.set_key("me-hit", c.hit);
    // Stands in for a landed hit, without needing an attacker on the stage.
    s.value(*s.boss(), N::vulnerable) = -12;
    s.pass();
    EXPECT_EQ(s.key("me-strikes"), c.strikes) << c.challenge << c.rush << c.move1 << c.hit;
    // Both are accepted because the counter punch can replace the hurt animation within the same
    // pass.
    EXPECT_TRUE(s.gorwin()->animation_is("Hurt") || s.gorwin()->animation_is("Punch"));
  }
}

TEST(SwordBoss, TheProtagonistIsHeldBetweenTheArenasLeftAndTheBoss) {
  SwordFight s;
  s.mother->set_position(2240, 576);
  s.pass();
  // The boss stands at 2256, so the right limit is 2204. The left one is 616 before the centre, at
  // 1304.
  EXPECT_EQ(s.mother->exact_x, 2256 - 52);
  s.mother->set_position(1000, 576);
  s.pass();
  EXPECT_EQ(s.mother->exact_x, 1920 - 616);
}

TEST(SwordBoss, AFlockReleasesABirdEveryPassSoAFasterRateBringsMore) {
  for (double rate : {60.0, 144.0}) {
    level_test::FixtureOptions options;
    // The fixture's pass length follows the rate under test, and total_time is moved on by the
    // same amount before each pass.
    options.frame_time = 1 / rate;
    SwordFight s(options);
    s.moves_only();
    s.set_key("me-birds1", 1);
    s.set_key("me-birds3", 70);
    s.set_key("me-birds2", 70);
    int passes = 0;
    while (s.key("me-birds1") != 0 && passes < 1000) {
      s.f.total_time += 1 / rate;
      s.pass();
      ++passes;
    }
    int front = 0, back = 0;
    for (FrameObject* g : s.all(type_id::Gadget)) {
      if (s.value(*g, alt::Gadget::kind) != gadget_kind::bird) continue;
      (g->color.r == 228 ? back : front) += 1;  // the back half's birds are tinted
    }
    // 70 units of each half last 70/60 s: about 70 birds a half at 60 passes, 168 at 144.
    EXPECT_NEAR(front, 70 * rate / 60, 2) << rate;
    EXPECT_NEAR(back, 70 * rate / 60, 2) << rate;
  }
}

TEST(SwordBoss, DefeatHandsBothCharactersToTheClosingScene) {
  SwordFight s;
  // Health is set directly, so this checks the hand-over and not the way damage is counted.
  s.value(*s.boss(), N::health) = 0;
  s.pass();
  EXPECT_FALSE(sword_on(s));
  EXPECT_TRUE(s.scene().has("gorwrush"));
  EXPECT_FALSE(s.scene().has("me-start"));  // the scene's keys were cleared
  int boss_actor = 0, ally_actor = 0;
  for (FrameObject* d : s.all(type_id::Demo)) {
    boss_actor += s.value(*d, alt::Demo::id) == 1;
    ally_actor += s.value(*d, alt::Demo::id) == 3;
  }
  // Exactly one of each: a second actor would mean that the hand-over ran twice.
  EXPECT_EQ(boss_actor, 1);
  EXPECT_EQ(ally_actor, 1);
}

TEST(SwordBoss, TheIntroFlocksShakesThrowsAndThenWaitsForTheFirstStrike) {
  SwordFight s;
  s.pass(11);
  EXPECT_EQ(s.key("me-birds4"), 1);
  EXPECT_EQ(s.key("me-birds3"), 70);
  s.pass(40);
  EXPECT_EQ(s.global(global_value::slow_motion_timer), 80);
  // Cleared by hand so that the slow motion doesn't stretch the pass counts that follow.
  s.global(global_value::slow_motion_timer) = 0;
  s.pass(70);
  EXPECT_EQ(s.key("me-move1"), 1);  // the intro's throw
  // Longer than the 140 passes a throw takes, so the intro's throw has ended by the checks below.
  s.pass(160);
  EXPECT_EQ(s.key("me-behave1"), 1);
  EXPECT_EQ(s.key("me-behave2"), 150);
  s.pass(120);
  // 120 passes leave the countdown untouched at 150, which shows that it waits for a strike and
  // isn't merely slow.
  EXPECT_EQ(s.key("me-behave2"), 150) << "no strike yet: no attack of his own";
  EXPECT_EQ(s.key("me-move1"), 0);
}

TEST(SwordBoss, TheStrikesChooseTheAttacksTheFlocksAndTheTaunts) {
  struct Case {
    double strikes;
    bool low_throw_possible;
    double taunt;  // 0: none
  };
  // Strikes index the list of taunts from 0, so 1 gives 3089. Twelve is past the last index, 11,
  // and still gets the last taunt, 3102.
  for (const Case& c : {Case{1, false, 3089}, Case{2, false, 3091}, Case{4, true, 0}, Case{8, true, 0}, Case{12, true, 3102}}) {
    SwordFight s;
    s.set_key("me-behave1", 1);
    s.pass();
    s.set_key("me-strikes", c.strikes);
    bool low = false;
    // The attack is drawn at random, so it is drawn 40 times to make a missing low throw very
    // unlikely where one is possible. Half a unit left on me-behave2 runs out within one pass, so
    // each round brings a new attack.
    for (int i = 0; i < 40; ++i) {
      s.set_key("me-move1", 0);
      s.set_key("me-behave2", 0.5);
      s.pass();
      const double move = s.key("me-move1");
      EXPECT_TRUE(move >= 1 && move <= 3) << c.strikes;
      low = low || move == 3;
    }
    EXPECT_EQ(low, c.low_throw_possible) << c.strikes;
    // Just short of 80, so the next pass carries the clock to the taunt.
    s.set_key("me-talk", 79.5);
    s.global(global_value::slow_motion_timer) = 0;
    const size_t boxes = s.all(type_id::MenuElement).size();
    s.pass();
    const std::vector<FrameObject*> all = s.all(type_id::MenuElement);
    if (c.taunt == 0) {
      EXPECT_EQ(all.size(), boxes) << c.strikes;
    } else {
      ASSERT_EQ(all.size(), boxes + 1) << c.strikes;
      EXPECT_EQ(s.value(*all.back(), alt::MenuElement::text_id), c.taunt);
    }
    s.pass(5);
    EXPECT_EQ(s.all(type_id::MenuElement).size(), all.size()) << "one taunt while the clock stands at 80";
  }
}

// The ten-strike flock needs exactly ten: hits that count two or three can pass over ten, and
// then it never comes; it comes only once.
TEST(SwordBoss, TheTenStrikeFlockComesOnlyAtExactlyTenStrikes) {
  for (double strikes : {9.0, 10.0, 11.0}) {
    SwordFight s;
    s.set_key("me-behave1", 1);
    s.set_key("me-birds4", 1);
    s.pass();
    s.set_key("me-strikes", strikes);
    // Far enough from 0 that no attack of his own starts during the pass.
    s.set_key("me-behave2", 100);
    s.pass();
    EXPECT_EQ(s.key("me-birds4"), strikes == 10 ? 2 : 1) << strikes;
    if (strikes != 10) continue;
    // me-birds4 now stands at 2, so the same ten strikes must not start another flock after this
    // one is cleared.
    s.set_key("me-birds1", 0);
    s.set_key("me-strikes", 10);
    s.pass();
    EXPECT_EQ(s.key("me-birds1"), 0) << "once";
  }
}

TEST(SwordBoss, LingeringWithinReachOnTheGroundStartsAPunch) {
  SwordFight s;
  s.set_key("me-behave1", 1);
  s.pass();
  // Sixty from the boss, just outside the 52 at which he is held back, so the position isn't
  // corrected.
  s.mother->set_position(2256 - 60, 576);
  s.value(*s.mother, alt::Mother::air) = air_state::rising;
  // The lingering time builds up in the air, so one pass on the ground is enough for the punch
  // below.
  s.pass(160);
  EXPECT_EQ(s.key("me-move1"), 0) << "in the air the clock runs but no punch starts";
  s.value(*s.mother, alt::Mother::air) = air_state::grounded;
  s.pass();
  EXPECT_EQ(s.key("me-move1"), 4);
  EXPECT_TRUE(s.gorwin()->animation_is("Punch"));
}

// The demo's sword room: the arrival's scene cues the fight, and the boss stands in his arena.
TEST(SwordBossDemoRoom, TheArrivalsSceneStartsTheFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  // The arrival loads both scenes by name, so the placeholders must be written before the room is
  // entered.
  ASSERT_TRUE(write_placeholder_scene(".", "eastcon_gorwin"));
  ASSERT_TRUE(write_placeholder_scene(".", "eastcon_gorwin2"));
  area_test::enter_demo_room(level, "15,veldraneb,31+,1,1", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "31+");
  EXPECT_TRUE(level.story().has("-gorwin"));
  // The scene's "gorwin" cue sets the area's flag, and the fight then adds me-start. The wait is
  // capped so that a missing cue fails the test instead of hanging it.
  for (int i = 0; i < 400 && !level.scene().has("me-start"); ++i) level.step();
  ASSERT_TRUE(level.scene().has("me-start")) << "the scene's cue never started the fight";
  int bosses = 0;
  for (FrameObject* n : level.all(type_id::NPC)) bosses += !n->is_destroyed() && level.value(*n, N::type) == npc_kind::section_boss;
  EXPECT_EQ(bosses, 1);
}

}  // namespace
