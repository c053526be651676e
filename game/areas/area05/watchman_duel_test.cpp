/*
 * Checks the watchman's first two fights, and the stars that hover over an elite enemy, by putting
 * the scene into a chosen moment and looking at what comes next. Duel builds on the shared tower
 * fixture and starts a fight. The fight's state lives in scene keys that the tests overwrite:
 * "silver_behave" picks the behaviour, "silver_atk1" the attack and "silver_atk2" the point
 * reached within it. A test then runs either whole passes with pass() or one step of the fight
 * with with_boss(). The boss is two objects, an invisible box with position and health and a drawn
 * sprite, so many checks look at both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area05/area05_test_support.h"
#include "game/areas/area05/watchman_duel.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace watchman_duel_test {

using area05_test::Tower;
namespace N = alt::NPC;
namespace E = alt::Effects;

constexpr double kFloor = 512;

// A fight set up: the sprite where the first fight's room puts it, one pass for the set-up and one
// more for the first choice of behaviour (which shows the health bar and sets the walls).
struct Duel : Tower {
  // The challenge level is written before the fight starts because the set-up reads it for the
  // number of lives. The options go to the base first, so a seed or frame time already holds in
  // the first pass.
  explicit Duel(int fight = 1, double challenge = 0, level_test::FixtureOptions options = {}) : Tower(options) {
    global(global_value::challenge_level) = challenge;
    silver_at(2240, kFloor);
    start_fight(fight);
    pass(3);
  }
  // Drops the fight into attack a at clock value t, so a test need not play through the choice and
  // the earlier phases. The casts are there because scene keys hold plain numbers.
  void attacking(WatchmanAttack a, double t) {
    set("silver_behave", static_cast<double>(WatchmanBehaviour::attacking));
    set("silver_atk1", static_cast<double>(a));
    set("silver_atk2", t);
  }
  // Facings are 1 for right and -1 for left. A parry needs them opposed, as face(1, -1) makes
  // them.
  void face(double boss_direction, double protagonist_direction) {
    value(*boss(), N::direction) = boss_direction;
    value(*mother, alt::Mother::direction) = protagonist_direction;
  }
  // Plays the part of the protagonist's swing: value6 carries the attack kind, by which the parry
  // check tells a wrench from a bomb.
  Sprite* parry_box(double x, double y, double kind = attack_kind::wrench_swing) {
    Sprite* r = place(type_id::Randoms, x, y);
    value(*r, alt::Randoms::value6) = kind;
    return r;
  }
};

// Lives follow from both numbers: the first fight gives 4 and the second 5, and in the cases
// listed a challenge of 1 or 2 adds one, so fight 2 at challenge 2 expects 6.
TEST(WatchmanDuel, SetUpMakesOneBoxAndTheKeysAndTheLivesFollowFightAndChallenge) {
  struct Case {
    int fight;
    double challenge;
    double lives;
    double left_wall;
  };
  for (const Case& c : {Case{1, 0, 4, 2208}, Case{1, 1, 5, 2208}, Case{2, 0, 5, 2320}, Case{2, 2, 6, 2320}}) {
    SCOPED_TRACE(c.fight * 10 + c.challenge);
    Duel d(c.fight, c.challenge);
    ASSERT_EQ(d.bosses().size(), 1u);
    Sprite* b = d.boss();
    EXPECT_EQ(d.value(*b, N::width), 40);
    EXPECT_EQ(d.value(*b, N::health), 850);
    EXPECT_EQ(b->exact_x, c.fight == 1 ? 2240 : 2320);  // held inside the second fight's wall
    EXPECT_EQ(d.text(*b, N::weaknesses), c.fight == 1 ? "0,0,-1,0,0,0,-1,-1,-1,-1" : "0,0,-1,1,1,1,0,0,0,0");
    EXPECT_EQ(d.key("silver_y"), kFloor);
    EXPECT_EQ(d.key("silver_lifemax"), c.lives);
    EXPECT_EQ(d.key("silver_life"), c.lives);
    EXPECT_EQ(d.key("silver_leftwall"), c.left_wall);
    EXPECT_EQ(d.key("silver_rightwall"), 3168);
    // The health bar shows the lives.
    int bar = 0;
    // The count makes sure a bar was really checked: without a fill piece the lives check in the
    // loop would never run, and the test would pass silently.
    for (FrameObject* p : d.all(type_id::HudPiece)) {
      if (d.value(*p, alt::HudPiece::kind) != hud_piece_kind::boss_bar_fill) continue;
      ++bar;
      EXPECT_EQ(d.value(*p, alt::HudPiece::value10), c.lives);
    }
    EXPECT_EQ(bar, 1);
  }
}

// Clearing the scene drops the fight's keys while the box lives on, so a repeated set-up has to
// take the box it finds.
TEST(WatchmanDuel, LostKeysDoNotBringASecondBox) {
  Duel d;
  d.scene().clear();
  d.pass(3);
  EXPECT_EQ(d.bosses().size(), 1u);
}

TEST(WatchmanDuel, StandsBeforeItsClockRunsAndWalksAtThirtyPixelsASecond) {
  Duel d;
  EXPECT_LT(d.key("silver_atk1"), 0);
  EXPECT_EQ(d.key("silver_attack"), 0);
  d.set("silver_atk1", 0);
  d.set("silver_behave", static_cast<double>(WatchmanBehaviour::walking));
  d.set("silver_attack", -1000);
  // The stored x is the reference: thirty pixels a second over one step of 1/60 second is the 0.5
  // expected below.
  const double x = d.value(*d.boss(), N::x);
  d.with_boss(watchman_behaviour_choice);
  // The protagonist stands right of the boss, so the boss faces right.
  EXPECT_NEAR(d.value(*d.boss(), N::x), x + 0.5, 1e-9);
  EXPECT_TRUE(d.silver->animation_is("Walk"));
}

// The choice is random within a limit, so it is tried over 39 seeds with six choices each. Two
// choices of 0 in a row must be followed by the overhead dash, and the stab must not come up in
// the first fight at all.
TEST(WatchmanDuel, FirstFightForcesTheOverheadDashAfterTwoOtherChoices) {
  for (uint32_t seed = 1; seed < 40; ++seed) {
    Duel d(1, 0, {.seed = seed});
    int zeros_in_a_row = 0;
    for (int choice = 0; choice < 6; ++choice) {
      d.with_boss(watchman_pick_attack);
      const double a = d.key("silver_atk1");
      if (zeros_in_a_row == 2) {
        EXPECT_EQ(a, static_cast<double>(WatchmanAttack::overhead)) << seed;
      }
      EXPECT_NE(a, static_cast<double>(WatchmanAttack::stab));
      // Only an unbroken run of 0 counts; another choice starts the counter again.
      zeros_in_a_row = a == 0 ? zeros_in_a_row + 1 : 0;
    }
  }
  Duel second(2);
  for (int i = 0; i < 5; ++i) second.with_boss(watchman_pick_attack);
  EXPECT_EQ(second.key("silver_forceattack"), 0);  // not counted in the second fight
}

TEST(WatchmanDuel, BodyFacesThePlayerStaysInTheArenaAndShakesWhenHurt) {
  Duel d;
  // Outside a fight's own update the body still follows its box.
  d.story().set_double("watchman_battle", 0);
  Sprite* b = d.boss();
  // The stored x and the object's own position are moved together, so both agree when the pass
  // compares the box with the protagonist.
  d.value(*b, N::x) = d.mother->exact_x;
  b->set_position(d.mother->exact_x, kFloor);
  d.pass();
  EXPECT_EQ(d.value(*b, N::direction), 1);  // 0 on the protagonist's own x becomes 1
  // An x of 100 lies left of the wall at 2208, so the pass must bring box and sprite back to it.
  // The protagonist at 50 is on the boss's left, which turns it to -1.
  d.value(*b, N::x) = 100;
  d.mother->set_position(50, kFloor);
  d.pass();
  EXPECT_EQ(d.value(*b, N::x), 2208);
  EXPECT_EQ(d.silver->exact_x, 2208);
  EXPECT_EQ(d.value(*b, N::direction), -1);
  EXPECT_LT(d.silver->get_width(), 0);  // mirrored
  // The red flash covers the values above -25 up to and including -10: -10 and -24 are red, -25
  // and -9 are not. A green part of 0 is how red is recognised.
  for (const double vulnerable : {-10.0, -24.0, -25.0, -9.0}) {
    d.value(*b, N::vulnerable) = vulnerable;
    d.pass();
    const bool red = d.silver->color.g == 0;
    EXPECT_EQ(red, vulnerable <= -10 && vulnerable > -25) << vulnerable;
  }
}

// The failing cases break one condition each. The passing ones sit just inside the reach, at 149
// ahead, 95 behind and from -72 to 71 vertically, while 150, 96 and 72 are the first whole pixels
// outside it.
TEST(WatchmanDuel, ParryNeedsTheWindowASightedBossOpposedFacingsAndTheReach) {
  struct Case {
    const char* what;
    double window;
    bool visible;
    double boss_dir, mother_dir;
    double kind;
    double dx, dy;  // of the hit box from the boss's position and middle
    bool staggers;
  };
  const Case cases[] = {
      {"in front", 10, true, 1, -1, attack_kind::wrench_swing, 149, 0, true},
      {"spin", 10, true, 1, -1, attack_kind::wrench_spin, 0, 71, true},
      {"behind", 10, true, -1, 1, attack_kind::wrench_swing, 95, -72, true},
      {"window shut", 0, true, 1, -1, attack_kind::wrench_swing, 0, 0, false},
      {"unseen", 10, false, 1, -1, attack_kind::wrench_swing, 0, 0, false},
      {"same facing", 10, true, 1, 1, attack_kind::wrench_swing, 0, 0, false},
      {"other attack", 10, true, 1, -1, attack_kind::bomb, 0, 0, false},
      {"too far ahead", 10, true, 1, -1, attack_kind::wrench_swing, 150, 0, false},
      {"too far behind", 10, true, -1, 1, attack_kind::wrench_swing, 96, 0, false},
      {"too low", 10, true, 1, -1, attack_kind::wrench_swing, 0, 72, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Duel d;
    d.attacking(WatchmanAttack::stab, 1);
    d.set("silver_blockable", c.window);
    d.silver->set_visible(c.visible);
    d.face(c.boss_dir, c.mother_dir);
    Sprite* b = d.boss();
    // The position is the sprite's bottom edge, so half the height comes off to reach the middle,
    // from which the vertical reach is measured.
    const double middle = b->exact_y - b->get_height() / 2;
    d.parry_box(b->exact_x + c.dx, middle + c.dy, c.kind);
    d.commit();
    d.with_boss(watchman_duel_reactions);
    EXPECT_EQ(d.key("silver_behave") == static_cast<double>(WatchmanBehaviour::staggered), c.staggers);
  }
}

TEST(WatchmanDuel, DashStrikeWindsUpDashesBehindTheProtagonistAndStrikesOnArrival) {
  Duel d;
  d.attacking(WatchmanAttack::dash_strike, 0);
  d.value(*d.mother, alt::Mother::direction) = 1;
  d.with_boss(watchman_attack_dispatch);
  EXPECT_TRUE(d.silver->animation_is("Underswing"));
  const int markers = d.effects_where(effect_kind::alert_mark, E::type);
  EXPECT_EQ(markers, 1);
  // Jumping the clock close to the dash saves running the whole wind-up. The next step sets it to
  // 80 and hides the sprite, which shows that the dash has begun.
  d.set("silver_atk2", 69.5);
  d.with_boss(watchman_attack_dispatch);
  EXPECT_EQ(d.key("silver_atk2"), 80);
  EXPECT_FALSE(d.silver->is_visible());
  // 112 pixels behind the protagonist facing right: 2288, inside the walls.
  EXPECT_EQ(d.key("silverdash_x2"), d.mother->exact_x - 112);
  // Waits while the dash runs, then strikes from where it ended.
  d.with_boss(watchman_attack_dispatch);
  EXPECT_FALSE(d.silver->is_visible());
  // Writing this key by hand plays the part of the dash's end. Using 2300 instead of the planned
  // 2288 shows that the boss appears at the arrival point and not at the target.
  d.set("silverdash_donex", 2300);
  d.with_boss(watchman_attack_dispatch);
  EXPECT_EQ(d.key("silver_atk2"), 500);
  EXPECT_TRUE(d.silver->is_visible());
  EXPECT_EQ(d.value(*d.boss(), N::x), 2300);
  EXPECT_EQ(d.key("silver_nododge"), 1);
}

TEST(WatchmanDuel, DashTargetsPastAWallMoveToTheProtagonistsOtherSide) {
  Duel d;
  d.mother->set_position(2250, kFloor);
  d.value(*d.mother, alt::Mother::direction) = 1;  // behind would be 2138, left of the wall
  d.attacking(WatchmanAttack::dash_strike, 75);
  d.with_boss(watchman_attack_dispatch);
  // The swap keeps the distance of 112 and turns only its sign, which gives 2362, inside the right
  // wall at 3168.
  EXPECT_EQ(d.key("silverdash_x2"), 2250 + 112);
}

// The two runs differ only in the key "wrenchattacked". The open window, the opposed facings and
// the gap of 50 pixels are the same in both, so a missing hit box can be put down to the key
// alone.
TEST(WatchmanDuel, ABlockedStrikeMakesNoHitBox) {
  for (const bool wrench : {false, true}) {
    Duel d;
    d.attacking(WatchmanAttack::dash_strike, 500);
    d.set("silver_hasdodged", 1);
    d.set("silver_blockable", 10);
    d.face(1, -1);
    d.mother->set_position(d.boss()->exact_x + 50, kFloor);
    d.value(*d.mother, alt::Mother::move1) = special_state::wrench_attack;
    if (wrench) d.set("wrenchattacked", 1);
    d.silver->set_animation("Underswing");
    d.silver->force_frame(6);
    d.with_boss(watchman_attack_dispatch);
    int boxes = 0;
    for (FrameObject* r : d.all(type_id::Randoms)) {
      boxes += d.value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist;
    }
    EXPECT_EQ(boxes, wrench ? 0 : 1) << wrench;
  }
}

// The strike is one hit box per swing, however many passes the swing's frame lasts.
TEST(WatchmanDuel, StrikeHitsOncePerSwingAtAnyFrameRate) {
  // Twenty steps last two thirds of a second at 30 a second, but only about 0.14 seconds at 144.
  for (const double rate : {30.0, 60.0, 144.0}) {
    Duel d(1, 0, {.frame_time = 1.0 / rate});
    d.attacking(WatchmanAttack::dash_strike, 500);
    d.set("silver_hasdodged", 1);
    d.silver->set_animation("Underswing");
    d.silver->force_frame(6);
    // With the animation stopped on frame 6, all twenty steps see the striking frame; a strike
    // tied to the frame alone would make twenty boxes.
    d.silver->stop_animation();
    for (int i = 0; i < 20; ++i) d.with_boss(watchman_attack_dispatch);
    int boxes = 0;
    for (FrameObject* r : d.all(type_id::Randoms)) {
      boxes += d.value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist;
    }
    EXPECT_EQ(boxes, 1) << rate;
  }
}

TEST(WatchmanDuel, StabHoldsItsThrustAndLandsOnce) {
  Duel d;
  d.attacking(WatchmanAttack::stab, 45);
  d.with_boss(watchman_attack_dispatch);
  EXPECT_TRUE(d.silver->animation_is("Stab"));
  EXPECT_EQ(d.key("silver_atk2"), 50);
  // Frame 6 is where the stab lands, which moves the clock to 200 or beyond.
  d.silver->force_frame(6);
  d.with_boss(watchman_attack_dispatch);
  EXPECT_GE(d.key("silver_atk2"), 200);
  // The number of effects just after the landing is the reference: a second landing would add
  // debris and change it.
  const size_t debris = d.all(type_id::Effects).size();
  d.silver->force_frame(9);
  d.with_boss(watchman_attack_dispatch);
  EXPECT_EQ(d.silver->get_frame(), 8);  // held until the release
  EXPECT_EQ(d.all(type_id::Effects).size(), debris);
}

TEST(WatchmanDuel, AParryStaggersDropsTheBatonAndAHitCostsALife) {
  Duel d;
  d.set("silver_behave", static_cast<double>(WatchmanBehaviour::staggered));
  d.set("silver_atk2", 0);
  d.with_boss(watchman_stagger);
  EXPECT_EQ(d.effects_where(tower::dropped_baton, E::cutscene), 1);
  EXPECT_TRUE(d.silver->animation_is("Stumble"));
  // Damage arrives through lastdamage. The stagger takes one life for it, from 4 to 3, and sets it
  // back to 0, so the same hit cannot cost another life in the next step.
  d.value(*d.boss(), N::lastdamage) = 10;
  d.with_boss(watchman_stagger);
  EXPECT_EQ(d.key("silver_life"), 3);
  EXPECT_NEAR(d.key("silver_atk2"), 66, 1e-9);
  EXPECT_EQ(d.value(*d.boss(), N::lastdamage), 0);
  // No second hit without new damage; the recovery dashes to the baton.
  d.set("silver_atk2", 150);
  d.with_boss(watchman_stagger);
  EXPECT_EQ(d.key("silver_life"), 3);
  EXPECT_EQ(d.effects_where(tower::dropped_baton, E::cutscene), 0);
  EXPECT_FALSE(d.silver->is_visible());
  EXPECT_EQ(d.key("silverdash_fast"), 1);
  // Back at a wall, then on the floor line when that dash ends.
  d.scene().remove("silverdash_startend");
  for (const char* k : {"silverdash_x1", "silverdash_y1", "silverdash_x2", "silverdash_y2", "silverdash_fast",
                        "silverdash_travel"}) {
    d.scene().remove(k);
  }
  // The wall is picked by the camera's place (x 2688), not by its x stored when the room started.
  d.value(d.first(type_id::Scroll), alt::Scroll::x) = 200;
  d.boss()->set_position(2300, kFloor);
  d.set("silver_atk2", 240);
  d.with_boss(watchman_stagger);
  EXPECT_EQ(d.key("silverdash_x2"), 2208);  // left of the camera: the left wall
  d.set("silverdash_donex", 3168);
  d.with_boss(watchman_stagger);
  EXPECT_EQ(d.key("silver_behave"), static_cast<double>(WatchmanBehaviour::idle));
  EXPECT_TRUE(d.silver->is_visible());
  EXPECT_EQ(d.value(*d.boss(), N::y), kFloor);
}

// The camera stands at 2688. A boss left of it goes to the left wall, and one on it or right of it
// to the right wall. Measured against the stale 3000, the middle case would go left and fail.
TEST(WatchmanDuel, RecoveryDashGoesToTheWallOnTheBossesSideOfTheCamera) {
  struct Case {
    double boss_x, wall;
  };
  for (const Case& c : {Case{2300, 2208}, Case{2688, 3168}, Case{3000, 3168}}) {
    SCOPED_TRACE(c.boss_x);
    Duel d;
    d.value(d.first(type_id::Scroll), alt::Scroll::x) = 3000;  // a stale stored value
    d.set("silver_behave", static_cast<double>(WatchmanBehaviour::staggered));
    d.set("silver_atk2", 240);
    d.boss()->set_position(c.boss_x, kFloor);
    d.with_boss(watchman_stagger);
    EXPECT_EQ(d.key("silverdash_x2"), c.wall);
  }
}

// The counter-throw of a special move reaches as far as the drawn boss is wide (its image twice
// over, mirrored when it faces left), not the 40 pixels of its invisible box.
TEST(WatchmanDuel, SpecialMoveIsThrownBackWithinTheDrawnBossesWidth) {
  for (const double facing : {1.0, -1.0}) {
    Duel d;
    d.silver->set_width(static_cast<float>(facing * 2 * d.silver->image_width()));
    const double width = 2 * d.silver->image_width();
    // Both gaps have to lie outside the 40 pixel box, or a reach measured from the box could not
    // be told apart. A width above 42 keeps even width - 1 above 41.
    ASSERT_GT(width, 40 + 2);
    d.set("silver_behave", static_cast<double>(WatchmanBehaviour::staggered));
    d.set("silver_atk2", 1);
    for (const double gap : {width - 1, width + 1}) {
      SCOPED_TRACE(testing::Message() << facing << " " << gap);
      // The move is set up anew for each gap because a throw changes speed2. A value below 0,
      // which is upwards, is the sign of being thrown.
      d.value(*d.mother, alt::Mother::move1) = special_state::ground_pound;
      d.value(*d.mother, alt::Mother::move2) = 100;
      d.value(*d.mother, alt::Mother::speed2) = 0;
      d.mother->set_position(d.boss()->exact_x + gap, d.boss()->exact_y);
      d.with_boss(watchman_stagger);
      EXPECT_EQ(d.value(*d.mother, alt::Mother::speed2) < 0, gap < width);
    }
  }
}

// Each hit takes two lives: 3 leaves 1, 2 leaves exactly 0, and 1 goes to -1. The last two both
// start the defeat, which writes -300, but only the exact 0 gives the longer hit stop of 30.
TEST(WatchmanDuel, SecondFightHitOutsideTheStaggerCostsTwoLivesAndFlashesOnlyAtZero) {
  for (const double lives : {3.0, 2.0, 1.0}) {
    Duel d(2);
    d.set("silver_life", lives);
    d.set("silver_atk1", 0);
    d.value(*d.boss(), N::lastdamage) = 5;
    d.with_boss(watchman_duel_reactions);
    // The defeat begins in the same pass once no life is left.
    EXPECT_EQ(d.key("silver_life"), lives > 2 ? lives - 2 : -300);
    EXPECT_EQ(d.key("silver_behave"), static_cast<double>(WatchmanBehaviour::staggered));
    EXPECT_TRUE(d.scene().has("silver_hitbomb"));
    EXPECT_EQ(d.global(global_value::hit_stop_timer), lives == 2 ? 30 : 18) << lives;  // the final flash's
  }
}

TEST(WatchmanDuel, DefeatEndsTheFightAndRecordsIt) {
  for (const bool rush : {false, true}) {
    Duel d;
    if (rush) d.story().set_double_if_absent("bossrush", 1);
    d.story().set_double_if_absent("watchman2", 1);
    d.set("silver_behave", static_cast<double>(WatchmanBehaviour::staggered));
    d.set("silver_atk2", 1);
    d.set("silver_life", 0);
    d.pass();
    EXPECT_EQ(d.key("silver_life"), -300);
    // The limit of 300 passes keeps a fight that does not end from hanging the test; the check
    // after the loop fails instead.
    for (int i = 0; i < 300 && watchman_duel_on(d.f); ++i) d.pass();
    EXPECT_FALSE(watchman_duel_on(d.f));
    EXPECT_TRUE(d.bosses().empty());
    // A destroyed sprite may still be in the list. The test for empty comes first, so front() is
    // not called on an empty list.
    EXPECT_TRUE(d.all(type_id::N_Silver).empty() || d.all(type_id::N_Silver).front()->is_destroyed());
    EXPECT_EQ(d.story().get_number("watchman2"), 2);
    EXPECT_EQ(d.scene().has("silver_y"), rush) << rush;
  }
}

// Tower is used directly because the constructor of Duel would already have run passes and made
// the box.
TEST(WatchmanDuel, RoomStartSwitchesTheDuelOffBeforeItRuns) {
  Tower t;
  t.silver_at(2240, kFloor);
  t.start_fight(1);
  t.global(global_value::level_started) = 0;
  t.pass();
  EXPECT_FALSE(watchman_duel_on(t.f));
  EXPECT_TRUE(t.bosses().empty());
}

// Stars carry their elite's id in variable4 and sit 64 pixels above it, so y 400 gives 336. Stars
// with id 4 find no elite here and stay where they are.
TEST(TowerSection, StarsStayOverTheirElite) {
  Tower t;
  Sprite* elite = t.place(type_id::N_Elite, 300, 400);
  t.value(*elite, alt::N_Elite::npc_id) = 9;
  Sprite* other = t.place(type_id::N_Elite, 900, 400);
  t.value(*other, alt::N_Elite::npc_id) = 9;
  Sprite* stars = t.place(type_id::Effects, 0, 0);
  t.value(*stars, E::type) = tower::elite_stars;
  t.value(*stars, E::variable4) = 9;
  Sprite* lost = t.place(type_id::Effects, 50, 60);
  t.value(*lost, E::type) = tower::elite_stars;
  t.value(*lost, E::variable4) = 4;
  t.pass();
  EXPECT_EQ(stars->exact_x, 300);  // the first of the two in list order
  EXPECT_EQ(stars->exact_y, 336);
  EXPECT_EQ(lost->exact_x, 50);
}

}  // namespace
