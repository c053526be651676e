// The beast's collapse after its cores, the climbing body it breaches into and the lift's ride.

#include <gtest/gtest.h>

#include <map>

#include "game/areas/area09/area09_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"

namespace beast_climb_test {

using area09_test::Fortress;
namespace P = alt::BossPart::Beast;

// Counts live boxes only. A destroyed object can stay in the list until a commit, so one already
// marked to go must not count as a climber.
int climber_boxes(Fortress& level) {
  int n = 0;
  for (FrameObject* o : level.all(type_id::NPC)) {
    n += !o->is_destroyed() && level.value(*o, alt::NPC::type) == beast_box::climber ? 1 : 0;
  }
  return n;
}
int parts_in_group(Fortress& level, double group) {
  int n = 0;
  for (FrameObject* o : level.all(type_id::BossPart)) {
    n += !o->is_destroyed() && level.value(*o, P::phase_group) == group ? 1 : 0;
  }
  return n;
}

// The fight set up and its cores lost: the next pass is the collapse's first.
void lose_the_cores(Fortress& level) {
  level.start_beast();
  level.pass();
  // These are the keys beast_core_death inserts, "me-deadcore" plus the core's number. Writing
  // them directly brings on the collapse without a single hit on a core.
  for (const char* k : {"me-deadcore1", "me-deadcore2", "me-deadcore3"}) level.scene().set_double_if_absent(k, 0);
}

TEST(BeastCollapse, JumpsThroughItsMovesAndBreachesIntoTheClimberInTheSamePass) {
  Fortress level;
  Sprite* walker = level.npc(npc_kind::walker_enemy, 2000, 500);
  level.value(*walker, alt::NPC::health) = 40;
  level.value(*walker, alt::NPC::drop) = 5;
  // 1000 lies left of the hold limit 1504, so the first pass has to push him to exactly 1504.
  level.value(*level.mother, alt::Mother::x) = 1000;
  lose_the_cores(level);
  level.pass();
  ASSERT_EQ(level.key("me-behave1"), 9);
  // The first pass: the protagonist held inside the new walls, the body's box and the walker gone.
  EXPECT_EQ(level.value(*level.mother, alt::Mother::x), 1504);
  EXPECT_EQ(level.mother->exact_x, 1504);
  EXPECT_EQ(level.value(*walker, alt::NPC::health), 0);
  EXPECT_EQ(level.value(*walker, alt::NPC::drop), 0);
  bool ledge = false, body_box = false;
  for (FrameObject* o : level.all(type_id::ObstacleBox)) ledge = ledge || level.value(*o, alt::ObstacleBox::wall_id) == 888;
  for (FrameObject* o : level.all(type_id::NPC)) {
    body_box = body_box || (!o->is_destroyed() && level.value(*o, alt::NPC::type) == beast_box::body);
  }
  EXPECT_TRUE(ledge);
  EXPECT_FALSE(body_box);
  EXPECT_EQ(level.key("anim"), 1);

  // The pass on which each jump lands, and the move it starts.
  std::map<double, int> landed;
  std::map<double, double> anim_at;
  int breach = -1;
  // The pass above was the first, so i counts the passes after it. At one tick a pass the breach
  // takes about 99 + 80 + 100 + 240 = 519 of them, and the limit of 700 ends the loop if it fails
  // to come.
  for (int i = 1; i < 700 && breach < 0; ++i) {
    level.pass();
    const double clock = level.key("me-behave2");
    if (level.key("me-behave1") == 10) {
      breach = i;
      break;
    }
    // The exact comparison holds because a jump assigns these numbers to the clock outright. The
    // count check keeps the first pass on which each one shows.
    if ((clock == 220 || clock == 400 || clock == 600) && landed.count(clock) == 0) {
      landed[clock] = i;
      anim_at[clock] = level.key("anim");
    }
    EXPECT_EQ(climber_boxes(level), 0) << "no climber before the breach";
  }
  ASSERT_EQ(landed.size(), 3u);
  EXPECT_EQ(anim_at[220], 3);
  EXPECT_EQ(anim_at[400], 4);
  EXPECT_EQ(anim_at[600], 5);
  // After the jump to 220 the next window opens at 300, 80 ticks on; after 400 it opens at 500,
  // 100 ticks on; from 600 the breach waits for 840, 240 ticks on.
  EXPECT_EQ(landed[400] - landed[220], 80);
  EXPECT_EQ(landed[600] - landed[400], 100);
  EXPECT_EQ(breach - landed[600], 240);
  EXPECT_GT(level.key("me-move1"), 0) << "the swell began with the lunge";
  // The breach: the climber made in the same pass, every old part falling, the wound's point kept.
  EXPECT_EQ(climber_boxes(level), 1);
  EXPECT_EQ(parts_in_group(level, beast_phase_group::climbing), 15);
  // breach_now puts the parts it finds in the detached group, and the climber is built after that.
  // Were the order reversed, the climber's 15 parts would be detached too.
  EXPECT_EQ(parts_in_group(level, beast_phase_group::body), 0);
  EXPECT_FALSE(level.scene().has("brainslug"));
  EXPECT_EQ(level.global(global_value::slow_motion_timer), 80);
  Sprite* heart = level.part(beast_part::heart);
  ASSERT_NE(heart, nullptr);
  // The swell used "me-move2" as its sine's angle; the breach overwrites it and "me-move3" with
  // the wound's point, 60 left of the heart and 60 below it.
  EXPECT_NEAR(level.key("me-move2"), heart->exact_x - 60, 1);
  EXPECT_NEAR(level.key("me-move3"), heart->exact_y + 60, 1) << "the heart has begun to fall in the same pass";
}

TEST(BeastCollapse, WithoutItsBodyNoGoopSpraysButTheBreachStillComes) {
  Fortress level;
  lose_the_cores(level);
  level.pass();
  ASSERT_EQ(level.key("me-behave1"), 9);
  // With the body gone any_part finds none and the spray is skipped, while the clock, which does
  // not depend on the body, runs on to the breach.
  level.part(beast_part::body)->destroy();
  level.commit();
  const size_t effects = level.all(type_id::Effects).size();
  level.pass(100);
  // 100 passes are 1.67 seconds, in which the spark timer of 0.05 seconds alone would have fired
  // about 33 times, so a bound of 2 tells that the spray is off.
  EXPECT_LE(level.all(type_id::Effects).size(), effects + 2) << "only the moves' own effects";
  for (int i = 0; i < 800 && level.key("me-behave1") == 9; ++i) level.pass();
  EXPECT_EQ(level.key("me-behave1"), 10);
  EXPECT_EQ(climber_boxes(level), 1);
}

TEST(BeastClimber, IsBuiltOncePerRequestWithItsPartsPlaced) {
  Fortress level;
  level.call(create_beast_climber);
  level.commit();
  EXPECT_EQ(level.global(global_value::scratch_counter), 15);
  ASSERT_EQ(climber_boxes(level), 1);
  Sprite* box = level.box(beast_box::climber);
  EXPECT_EQ(level.value(*box, alt::NPC::maxhealth), 800);
  EXPECT_EQ(level.value(*box, alt::NPC::quads), 30);
  EXPECT_EQ(level.text(*box, alt::NPC::weakmulti), "0,0,0,0,0,0,0,0,0,0,-0.4");
  std::map<double, double> chain;
  for (FrameObject* o : level.all(type_id::BossPart)) {
    Sprite& p = *static_cast<Sprite*>(o);
    const double id = level.value(p, P::part_id);
    EXPECT_EQ(level.value(p, P::parent_id), beast_part::body);
    // Ids from 11 up are the links of one chain: they share a radius and an angle and differ by
    // chain_index, which the map collects.
    if (id >= 11) {
      chain[id] = level.value(p, P::chain_index);
      EXPECT_EQ(level.value(p, P::attach_radius), 82);
      EXPECT_EQ(level.value(p, P::attach_angle), 87);
    }
    if (id == 1) { EXPECT_EQ(level.value(p, P::attach_angle), -150); }
    if (id == 2 || id == 8) { EXPECT_EQ(level.value(p, P::attach_radius), 0); }
  }
  // The index runs against the id as 16 minus the id: 11 has 5 and 15 has 1.
  EXPECT_EQ(chain, (std::map<double, double>{{11, 5}, {12, 4}, {13, 3}, {14, 2}, {15, 1}}));
  // The root serves each request once: a second "brainslug" builds a second body and box.
  level.scene().set_double_if_absent("brainslug", 0);
  level.set_key("me-start", 0);
  set_beast_boss_on(level.f, true);
  level.pass();
  EXPECT_FALSE(level.scene().has("brainslug"));
  EXPECT_EQ(climber_boxes(level), 2);
  EXPECT_EQ(parts_in_group(level, beast_phase_group::climbing), 30);
  level.pass();
  EXPECT_EQ(climber_boxes(level), 2) << "no request, nothing built";
}

TEST(BeastElevator, RampsFromItsPauseToCruiseAndMovesOnlyTheSceneryInItsBands) {
  Fortress level;
  level.set_key("elevatin", -70);
  FrameObject* shaft = level.place(type_id::ElevatorBackdropA, 1472, 0);
  // Props and walls come in pairs, one inside the band that rides and one above it, so a lift that
  // moved everything would fail on the second of each pair.
  Sprite* prop_in_view = level.place(type_id::RoomProp, 600, 100);
  Sprite* prop_above = level.place(type_id::RoomProp, 600, -50);
  Sprite* wall_in_band = level.wall(600, 500, 64, 64);
  Sprite* wall_above = level.wall(600, 300, 64, 64);
  int moving = -1;
  // Each call adds 1 to "elevatin". The 70 calls from i = 0 to 69 bring it from -70 to 0, and the
  // one at i = 70 is the first with a speed above zero.
  for (int i = 0; i < 100 && moving < 0; ++i) {
    level.call(run_beast_elevator);
    if (prop_in_view->exact_y != 100) moving = i;
  }
  // From -70 at 60 a second the scenery starts moving a little after 1.17 s.
  EXPECT_EQ(moving, 70);
  EXPECT_EQ(prop_above->exact_y, -50);
  EXPECT_EQ(wall_above->exact_y, 300);
  EXPECT_GT(wall_in_band->exact_y, 500);
  for (int i = 0; i < 200; ++i) level.call(run_beast_elevator);
  EXPECT_GE(level.key("elevatin"), 150);
  EXPECT_LT(level.key("elevatin"), 151) << "the last step may overshoot by one pass's worth";
  const double scroll = level.value(*shaft, alt::ElevatorBackdropA::texture_y);
  EXPECT_GT(scroll, -256) << "the texture wraps every 256 pixels";
  EXPECT_LE(scroll, 0);
  // Props pass below the view and go; walls ride down only inside their band.
  for (int i = 0; i < 600; ++i) level.call(run_beast_elevator);
  level.commit();
  EXPECT_TRUE(prop_in_view->is_destroyed());
  EXPECT_FALSE(prop_above->is_destroyed());
  // The wall stops riding once it is past its band's lower end. One step is about 2.5 pixels, so
  // it comes to rest within 3 of 802.
  EXPECT_GE(wall_in_band->exact_y, 802);
  EXPECT_LT(wall_in_band->exact_y, 805);
}

TEST(BeastElevator, AFallHurtsOnceAndStandsTheProtagonistBackOnThePlatform) {
  Fortress level;
  level.set_key("elevatin", 150);
  const double below = level.first(type_id::ViewAnchor).exact_y + level.global(global_value::view_height) + 24;
  level.mother->set_position(900, below);
  level.value(*level.mother, alt::Mother::invincible) = 30;
  int hits = 0, recovered = -1;
  for (int i = 0; i < 30 && recovered < 0; ++i) {
    level.call(run_beast_elevator);
    for (Sprite* r : level.created(type_id::Randoms)) {
      hits += 1;
      EXPECT_EQ(level.value(*r, alt::Randoms::value2), 10);
      EXPECT_EQ(level.value(*r, alt::Randoms::value3), hit_target::protagonist);
    }
    level.commit();
    if (!level.scene().has("ouchiez")) recovered = i;
  }
  EXPECT_EQ(hits, 1);
  // The call that makes the hit counts as the first of the 20, so the key is gone after i = 19.
  EXPECT_EQ(recovered, 19) << "the key lives 20 ticks";
  EXPECT_EQ(level.mother->exact_x, 1728);
  EXPECT_EQ(level.mother->exact_y, level.first(type_id::ViewAnchor).exact_y + 360);
  EXPECT_EQ(level.value(*level.mother, alt::Mother::x), 1728);
  EXPECT_EQ(level.value(*level.mother, alt::Mother::speed2), 1);
}

}  // namespace

namespace beast_climb_test {

// The climbing body made and its animation's keys as the transition leaves them.
struct Climbing {
  Fortress level;
  Climbing(double climbspeed, double lift) {
    level.call(create_beast_climber);
    level.commit();
    for (const char* k : {"anim_sine", "anim_sine2", "anim_goop", "me-handsound1", "me-handsound2"}) level.set_key(k, 0);
    level.set_key("anim", 20);
    // 480 differs from what the throb gives for the health used in these tests, 680 at full and
    // 530 at half, so a key still at 480 was not written.
    level.set_key("me-throb", 480);
    level.set_key("me-climbspeed", climbspeed);
    level.set_key("me-body2", 200);
    level.set_key("elevatin", lift);
  }
  Sprite& root() { return *level.part(beast_part::body); }
  // Time moves on before the call, so an interval event sees this pass's time. The commit then
  // settles what the call made and destroyed, ready for the next pass.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      level.f.frame_counter += 1;
      level.f.total_time += level.frame_time();  // the interval events' clock
      level.call(run_beast_climb_anim);
      level.commit();
    }
  }
};

TEST(BeastClimbAnim, TheClimbSpeedMovesOnlyOutsideItsMiddleBand) {
  struct Case {
    double root_y, speed, after;
  };
  // High in the view it slows by 50 a second down to 80, low it quickens by 100 a second up to
  // 300, between the two it keeps its value.
  const Case cases[] = {{100, 150, 150 - 50.0 / 60}, {100, 80, 80}, {600, 150, 150 + 100.0 / 60},
                        {600, 300, 300}, {400, 150, 150}, {400, 20, 20}};
  // Each case gets its own level, so no speed or position carries over. The cases at 80 and 300
  // sit on the limits and must stay; the one at 20 shows that the middle band does not lift a
  // speed to the lower limit.
  for (const Case& c : cases) {
    Climbing climb(c.speed, 0);
    climb.root().set_position(500, c.root_y);
    climb.step();
    EXPECT_NEAR(climb.level.key("me-climbspeed"), c.after, 1e-9) << c.root_y << " " << c.speed;
  }
}

TEST(BeastClimbAnim, TheLiftAtTheClimbsOwnSpeedHoldsTheBodyStill) {
  Climbing with_lift(150, 150);
  with_lift.root().set_position(500, 400);
  with_lift.step(30);
  EXPECT_NEAR(with_lift.level.key("me-body2"), 200, 1e-9);
  // A lift of -20 is still in its pause and gives no help, so the key drops by 150 * 30 / 60 = 75,
  // from 200 to 125. At a root y of 400 the climb speed itself stays 150.
  Climbing alone(150, -20);
  alone.root().set_position(500, 400);
  alone.step(30);
  EXPECT_NEAR(alone.level.key("me-body2"), 200 - 150 * 30 / 60.0, 1e-9);
}

TEST(BeastClimbAnim, EachArmSlamsOncePerDownSwing) {
  Climbing climb(150, 0);
  climb.root().set_position(500, 400);
  int slams = 0;
  size_t goop = 0;
  for (int i = 0; i < 230; ++i) {
    const double one = climb.level.key("me-handsound1"), two = climb.level.key("me-handsound2");
    // Called directly and not through step(), so the effects can be counted before the commit.
    climb.level.call(run_beast_climb_anim);
    goop += climb.level.created(type_id::Effects).size();
    climb.level.commit();
    // The key rises when its arm slams and goes back to 0 when the arm is armed again, so only a
    // rise counts.
    slams += climb.level.key("me-handsound1") > one ? 1 : 0;
    slams += climb.level.key("me-handsound2") > two ? 1 : 0;
  }
  // About 747 degrees: arm one swings down at 90 and 450; arm two, half a turn on, starts inside a
  // down-swing and swings down again at 270 and 630.
  EXPECT_EQ(slams, 5);
  EXPECT_GE(goop, 15u) << "three goop drops a slam";
}

// Each step acts on its own parts: without the goop part the throb's rate and phase stand still,
// and without arm one its swing neither arms nor sounds its slam.
TEST(BeastClimbAnim, AStepWithoutItsPartDoesNothing) {
  Climbing no_goop(150, 0);
  no_goop.level.set_key("anim", 1);  // the throb alone
  no_goop.level.value(*no_goop.level.part(beast_part::goop), P::part_id) = 0;
  no_goop.step();
  EXPECT_EQ(no_goop.level.key("me-throb"), 480) << "the box at full health would give 680";
  EXPECT_EQ(no_goop.level.key("anim_goop"), 0);

  Climbing no_arm(150, 0);
  no_arm.level.value(*no_arm.level.part(7), P::part_id) = 0;
  no_arm.level.set_key("anim_sine", 100);  // arm one's down-swing, arm two past 270
  no_arm.level.set_key("me-handsound2", 1);
  no_arm.step();
  EXPECT_EQ(no_arm.level.key("me-handsound1"), 0) << "no slam without the arm";
  EXPECT_EQ(no_arm.level.value(no_arm.level.first(type_id::Scroll), alt::Scroll::shake), 0);
  EXPECT_EQ(no_arm.level.key("me-handsound2"), 0) << "arm two, present, is armed again";
}

TEST(BeastClimbAnim, ABodyWithoutAMaximumKeepsTheLastThrobAndTheTintWraps) {
  Climbing climb(150, 0);
  Sprite* box = climb.level.box(beast_box::climber);
  climb.level.value(*box, alt::NPC::maxhealth) = 0;
  climb.level.set_key("anim", 1);  // the throb alone
  climb.step();
  EXPECT_EQ(climb.level.key("me-throb"), 480);
  // The phase still advances by the old throb: 480 / 60 = 8.
  EXPECT_NEAR(climb.level.key("anim_goop"), 8, 1e-9);
  climb.level.value(*box, alt::NPC::maxhealth) = 800;
  climb.level.value(*box, alt::NPC::health) = 400;
  // The step adds 530 / 60 at half health, so starting that much short of 90 lands on the sine's
  // peak.
  climb.level.set_key("anim_goop", 90 - 530 / 60.0);
  climb.step();
  EXPECT_EQ(climb.level.key("me-throb"), 530);
  EXPECT_NEAR(climb.level.key("anim_goop"), 90, 1e-9);
  // A sine of 1 gives 256, whose low byte shows pure red.
  Sprite& goop = *climb.level.part(4);
  EXPECT_EQ(goop.color.r, 255);
  EXPECT_EQ(goop.color.g, 0);
  EXPECT_EQ(goop.color.b, 0);
}

}  // namespace

namespace beast_climb_test {

TEST(BeastClimbCollapse, SlumpsRoarsSwellsAndBurstsExactlyOnceThenDropsLeaves) {
  Climbing climb(150, 0);
  climb.level.set_key("anim", 21);
  for (const char* k : {"anim_add", "anim_lerp"}) climb.level.set_key(k, 0);
  climb.level.set_key("me-bodx2", 2246);
  int slumped = -1, burst = -1, bursts = 0, flecks = 0, leaves_before = 0;
  for (int i = 0; i < 2700; ++i) {
    const double before = climb.level.key("anim_add");
    climb.step();
    const double after = climb.level.key("anim_add");
    if (after == 600 && before < 599) slumped = i;
    int made = 0;
    for (FrameObject* e : climb.level.all(type_id::Effects)) {
      made += !e->is_destroyed() && climb.level.value(*e, alt::Effects::type) == beast_effect::fleck ? 1 : 0;
    }
    // A change in the number of flecks counts as a burst, so the single one expected also shows
    // that the 15 stay to the end.
    if (made != flecks) {
      bursts += 1;
      burst = i;
      EXPECT_EQ(after, 900);
    }
    flecks = made;
    if (i == 850) {  // "anim_add" 1076
      for (FrameObject* e : climb.level.all(type_id::Effects)) leaves_before += static_cast<Sprite*>(e)->animation_is("Pallisund");
    }
  }
  // The slump's blend completes in its eighth pass from 550; the swell's in its ninth from 710.
  EXPECT_EQ(slumped, 556);
  // The count is 550 at i = 549, and the eighth pass from there is 556, which jumps to 600. 710
  // then comes at i = 666, and the ninth pass is 674.
  EXPECT_EQ(burst, 674);
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(flecks, 15);
  EXPECT_EQ(leaves_before, 0) << "the leaves wait for 1100";
  int leaves = 0;
  for (FrameObject* e : climb.level.all(type_id::Effects)) leaves += static_cast<Sprite*>(e)->animation_is("Pallisund");
  // 1100 is reached near i = 874, which leaves about 30 seconds. Two sources at one leaf a second
  // give about 60, so 40 leaves room for chance.
  EXPECT_GT(leaves, 40) << "a leaf about every second from the top and from the side";
  EXPECT_EQ(climb.level.part(4)->get_frame(), 13);
}

}  // namespace
