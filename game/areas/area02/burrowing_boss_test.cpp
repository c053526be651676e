// The burrowing boss: its set-up and keys, its bar, the chain and the limbs, the sway, the first
// two stages' timelines, and its hit box's touch at any frame rate.

#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/burrowing_boss.h"
#include "game/areas/area02/burrowing_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/npc_setup.h"
#include "game/player/player_test_support.h"
#include "game/world/section_test_support.h"
#include "runtime/scene/sprite.h"

namespace burrowing_boss_test {

namespace C = alt::N_Controller::Burrowing;
namespace P = alt::BossPart::Burrowing;
using burrowing_test::Fight;
using section_test::v;

// Each case needs its own Fight, because the set-up runs once per controller and reads the demo
// mode and challenge level during that first update. Both globals must therefore be written before
// update().
TEST(BurrowingBoss, FirstUpdateBuildsTheBossOnceWithItsKeysAndPoolByMode) {
  struct Case {
    double demo, challenge, health;
  };
  // The last case sets both globals and expects 1200, so the challenge level decides over demo
  // mode. It also shows that level 2 gives the same pool as level 1.
  for (const Case& k : {Case{0, 0, 850}, Case{1, 0, 600}, Case{0, 1, 1200}, Case{1, 2, 1200}}) {
    SCOPED_TRACE(k.demo * 10 + k.challenge);
    Fight s;
    s.global(global_value::demo_mode) = k.demo;
    s.global(global_value::challenge_level) = k.challenge;
    s.update();
    EXPECT_EQ(s.c(C::setup_done), 1);
    EXPECT_EQ(s.c(C::step_side), 1);
    EXPECT_EQ(s.c(C::base_y), 508);
    const std::pair<const char*, double> keys[] = {{"shooting1", -1}, {"shooting2", -75}, {"tazoruk_hp", 3}, {"101mode", 1},
                                                   {"101weapon", 0}, {"101attacking", 0}, {"101targeting", 0}, {"101effect", 0}};
    // Presence is checked apart from the value, since four of these keys start at 0 and the value
    // alone would say little about whether the set-up wrote them.
    for (const auto& [key, start] : keys) {
      EXPECT_TRUE(s.story().has(key)) << key;
      EXPECT_EQ(s.story_number(key), start) << key;
    }
    EXPECT_EQ(s.story_number("tazoruk_hp2"), k.health);
    const auto parts = s.all(type_id::BossPart);
    // Ten parts are the hole (-1), the head (0) and the body pieces 1 to 8. ASSERT stops the test
    // here, because the checks below dereference the pieces and the hit box.
    ASSERT_EQ(parts.size(), 10u);
    FrameObject* box = s.hit_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(v(box, alt::NPC::health), k.health);
    EXPECT_EQ(v(box, alt::NPC::maxhealth), k.health);
    EXPECT_EQ(v(box, alt::NPC::width), 110);
    EXPECT_EQ(v(box, alt::NPC::height), 312);
    EXPECT_EQ(text(*box, alt::NPC::weakmulti), "0.1,0,0,0.1,0,0,0");
    EXPECT_EQ(s.piece(burrowing::piece::head)->get_animation_name(), "Tazoruk Head");
    EXPECT_FALSE(s.piece(burrowing::piece::hole)->is_visible());
  }
  // A second controller (a repeated start) builds no second boss.
  Fight s;
  // The first boss must be complete before the second controller arrives. The newcomer has not run
  // a set-up of its own, so the unchanged counts of ten parts and one NPC show that a boss already
  // standing blocks another build.
  s.update();
  s.place(type_id::N_Controller, 1024, 32);
  s.commit();
  s.update();
  EXPECT_EQ(s.all(type_id::BossPart).size(), 10u);
  EXPECT_EQ(s.all(type_id::NPC).size(), 1u);
}

TEST(BurrowingBoss, TheFightEndsWithTheRoomItStartedIn) {
  Fight s;
  // The room counts as not started before the very first update, so the controller must lower its
  // flag and also skip building any part.
  s.global(global_value::level_started) = 0;
  s.update();
  EXPECT_FALSE(s.flag(level_flag::burrowing_boss));
  EXPECT_TRUE(s.all(type_id::BossPart).empty());
}

TEST(BurrowingBoss, BarShowsBothPoolsWithTheFirstWorth110APoint) {
  for (const double hp : {3.0, 1.0, 0.0, -1.0}) {
    SCOPED_TRACE(hp);
    Fight s;
    FrameObject* bar = s.place_boss_bar();
    s.update();
    // These values go in after the first update, because the set-up itself writes the box's health
    // and tazoruk_hp and would overwrite them.
    v(s.hit_box(), alt::NPC::health) = 400;
    s.story().set_double("tazoruk_hp", hp);
    s.update();
    // With 3 left the bar shows 400 + 330 = 730, and with 1 left 510. Both 0 and -1 give 400,
    // because a negative first pool must not eat into the second.
    EXPECT_EQ(s.bar_health(*bar), 400 + std::max(hp, 0.0) * 110);
    // The maximum stays at 1180 whatever is left of the first pool, so the bar drains against a
    // fixed length.
    EXPECT_EQ(s.bar_max(*bar), 850 + 330);
  }
}

TEST(BurrowingBoss, CameraHeldOnTheArenaByViewMode) {
  for (const double boost : {0.0, 1.0, 2.0}) {
    SCOPED_TRACE(boost);
    Fight s;
    s.global(global_value::boost_level) = boost;
    // The odd starting value 5 tells a limit that was written from one left alone. Boost level 0
    // moves the left limit to 1024 and level 1 to 864, while level 2 must leave the 5 in place.
    v(s.scroll, alt::Scroll::left) = 5;
    s.update();
    const double left = boost == 0 ? 1024 : (boost == 1 ? 864 : 5);
    EXPECT_EQ(v(s.scroll, alt::Scroll::left), left);
    if (boost == 1) {
      EXPECT_EQ(v(s.scroll, alt::Scroll::right), 1184);
    }
  }
}

TEST(BurrowingBoss, CompanionWeaponFillsAfterThirtyTicks) {
  Fight s;
  FrameObject* ally = s.place(type_id::NPC, 1052, 640);
  v(ally, alt::NPC::type) = npc_kind::waiting_ally;
  s.commit();
  s.update();  // the set-up's keys
  // The update above only creates the keys and leaves the charge at 0, so these 29 bring it to
  // exactly 29. The thirtieth then jumps straight to 100 instead of counting to 30.
  for (int i = 0; i < 29; ++i) s.update();
  EXPECT_NEAR(s.story_number("101weapon"), 29, 1e-9);
  s.update();
  EXPECT_EQ(s.story_number("101weapon"), 100);
}

// A segment placed on its own: the circle around the pivot, the angle, the pivot moved on.
TEST(BurrowingBoss, PlaceSegmentWalksTheChainMirroredByFacing) {
  for (const double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    Fight s;
    s.c(C::facing) = facing;
    s.c(C::anchor_x) = 500;
    s.c(C::anchor_y) = 300;
    // This running angle must not reach piece 3, whose expected angle is its own 10 + 5 only. 999
    // is 279 degrees beyond two full turns, so it would still show after the wrap to 360 if it
    // were added.
    s.c(C::anchor_turn) = 999;
    Sprite* seg = s.place<Sprite>(type_id::BossPart, 480, 320);
    v(seg, P::piece) = 3;
    v(seg, P::orbit_angle) = 0;
    v(seg, P::orbit_radius) = 40;
    v(seg, P::rig_offset_x) = 2;
    v(seg, P::rig_offset_y) = 3;
    v(seg, P::part_turn) = 10;
    v(seg, P::extra_turn) = 5;
    s.commit();
    s.global(global_value::scratch_counter) = 3;
    s.global(global_value::scratch_index) = 0;
    s.global(global_value::scratch_state) = 20;
    s.call(burrowing::section2_place_segment);
    // a = 90: the cosine is exactly 0.
    EXPECT_EQ(v(seg, P::target_x), 502);
    // The 60 is the orbit radius 40 plus the 20 held in scratch_state, and the 303 is the pivot's
    // 300 plus the y offset 3.
    EXPECT_EQ(v(seg, P::target_y), 60 + 303);
    // The angles are compared through the remainder by 360, so that -15 and 345 count as the same
    // direction when the boss faces left.
    EXPECT_DOUBLE_EQ(std::remainder(seg->get_angle() - 15 * facing, 360), 0);
    EXPECT_EQ(s.global(global_value::scratch_counter), 4);
    // The pivot passes to the segment's action point 0 as it stands after its turn. The segment
    // has not moved to its target yet, so the joint belongs to its present position.
    EXPECT_EQ(s.c(C::anchor_x), seg->action_point_x(0));
    EXPECT_EQ(s.c(C::anchor_turn), seg->get_angle());
    // The next segment turns 30 degrees on the circle, mirrored by the facing, and adds the
    // running angle.
    Sprite* next = s.place<Sprite>(type_id::BossPart, 0, 0);
    v(next, P::piece) = 4;
    v(next, P::orbit_angle) = 30;
    v(next, P::orbit_radius) = 10;
    v(next, P::part_turn) = 1;
    s.commit();
    s.global(global_value::scratch_state) = 0;
    // The pivot and running angle are copied before the call, because placing the segment
    // overwrites all three with the values for the one after it.
    const double px = s.c(C::anchor_x), py = s.c(C::anchor_y), running = s.c(C::anchor_turn);
    s.call(burrowing::section2_place_segment);
    // Facing 1 gives 120 degrees and facing -1 gives 60, so with radius 10 the target lies 5 to
    // the left or 5 to the right of the pivot, at the same height.
    const double a = (30 * facing + 90) / 57.29577951308232;
    EXPECT_NEAR(v(next, P::target_x), 10 * std::cos(a) + px, 1e-9);
    EXPECT_NEAR(v(next, P::target_y), 10 * std::sin(a) + py, 1e-9);
    EXPECT_NEAR(std::remainder(next->get_angle() - (1 + running) * facing, 360), 0, 1e-4);
    // No piece 5: the walk stands.
    s.call(burrowing::section2_place_segment);
    EXPECT_EQ(s.global(global_value::scratch_counter), 5);
  }
}

// The body's motion in one pose: both chains start at the head's action points 3 and 4, and
// each segment hangs from the joint of the one before.
TEST(BurrowingBoss, BodyMotionWalksBothChainsFromTheHead) {
  Fight s;
  s.update();
  s.c(C::facing) = 1;
  Sprite* head = s.piece(burrowing::piece::head);
  // Every segment gets a different angle and radius, so a swapped or skipped piece cannot land on
  // its neighbour's expected target.
  for (int number = 1; number <= 8; ++number) {
    Sprite* seg = s.piece(number);
    v(seg, P::orbit_angle) = number * 10;
    v(seg, P::orbit_radius) = 20 + number;
  }
  // Where each segment's pivot is, read back as the walk leaves it.
  double pivot_x[9], pivot_y[9];
  pivot_x[1] = head->action_point_x(3);
  pivot_y[1] = head->action_point_y(3);
  pivot_x[5] = head->action_point_x(4);
  pivot_y[5] = head->action_point_y(4);
  double placed_x[9], placed_y[9];
  // The motion also eases the pieces towards their targets, and action points move with the piece.
  // The positions are kept here so the joints can be rebuilt as they were during the walk.
  for (int number = 1; number <= 8; ++number) {
    placed_x[number] = s.piece(number)->exact_x;
    placed_y[number] = s.piece(number)->exact_y;
  }
  s.call(burrowing::burrowing_body_motion);
  // The joints as the walk saw them: each piece where it stood, at its new angle.
  for (int number = 1; number <= 8; ++number) s.piece(number)->set_position(placed_x[number], placed_y[number]);
  for (int number = 1; number <= 8; ++number) {
    SCOPED_TRACE(number);
    Sprite* seg = s.piece(number);
    if (number != 1 && number != 5) {
      pivot_x[number] = s.piece(number - 1)->action_point_x(0);
      pivot_y[number] = s.piece(number - 1)->action_point_y(0);
    }
    // The place within the chain runs from 0 to 3, so pieces 1, 2, 5 and 6 get the added turn and
    // reach. Piece 6, for example, has the angle 60 + 30 + 90 = 180 and the radius 20 + 6 + 70 =
    // 96, which puts its target 96 left of its pivot.
    const int in_chain = (number - 1) % 4;
    const double turn = in_chain < 2 ? 30 : 0;
    const double reach = in_chain < 2 ? (number <= 4 ? 60 : 70) : 0;
    const double a = number * 10 + turn + 90;
    const double r = 20 + number + reach;
    // A planted leg takes its x from the ground line instead of the circle, so only its y can be
    // compared with the walk.
    const double held_x = (number <= 2 && v(seg, P::planted) != 0);
    if (!held_x) {
      EXPECT_NEAR(v(seg, P::target_x), r * cos_deg(a) + pivot_x[number], 1e-9);
    }
    EXPECT_NEAR(v(seg, P::target_y), r * sin_deg(a) + pivot_y[number], 1e-9);
  }
  // Each placed segment raises the counter by one, so 9 means that the walk went through all
  // eight.
  EXPECT_EQ(s.global(global_value::scratch_counter), 9);
  // The hole sits on the head's action point 2, 24 lower.
  EXPECT_EQ(s.piece(burrowing::piece::hole)->exact_x, head->action_point_x(2));
  EXPECT_EQ(s.piece(burrowing::piece::hole)->exact_y, head->action_point_y(2) + 24);
}

TEST(BurrowingBoss, LimbsPointAtTheirPieceAndOnlyInTheDesert) {
  for (const double key : {1.0, 0.0}) {
    SCOPED_TRACE(key);
    Fight s;
    s.scene().set_double("sh_wasteland", key);
    Sprite* to = s.place<Sprite>(type_id::BossPart, 100, 100);
    v(to, P::piece) = 2;
    Sprite* from = s.place<Sprite>(type_id::BossPart, 0, 0);
    v(from, P::piece) = 3;
    // No update is run, so the set-up builds no pieces and these two are the only ones numbered 2
    // and 3.
    s.commit();
    const double w = from->get_width(), a = from->get_angle();
    // Parameter 1 names the piece pointed at and parameter 2 the piece that is stretched and
    // turned.
    set_param(s.f, 1, 2);
    set_param(s.f, 2, 3);
    s.f.params.count = 2;
    s.call(section2_stretch_limb);
    const double dx = to->action_point_x(0), dy = to->action_point_y(0);
    if (key == 1) {
      // The stretched piece stands at 0, 0, so the other's action point is itself the distance
      // vector. A point at 100, 100 would give 141.42, rounded to 141, plus 24, so a width of 165
      // at 45 degrees.
      EXPECT_EQ(from->get_width(), std::floor(std::hypot(dx, dy) + 0.5) + 24);
      EXPECT_NEAR(std::remainder(from->get_angle() - std::floor(std::atan2(dy, dx) * 57.29577951308232 + 0.5), 360), 0, 1e-4);
    } else {
      EXPECT_EQ(from->get_width(), w);
      EXPECT_EQ(from->get_angle(), a);
    }
  }
}

TEST(BurrowingBoss, SwayPlantsTheSidesAndRocksTheHeadMirrored) {
  for (const double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    Fight s;
    s.update();
    s.c(C::facing) = facing;
    s.c(C::mode) = 1;
    s.update();
    EXPECT_EQ(v(s.piece(1), P::planted), 1);
    EXPECT_EQ(v(s.piece(2), P::planted), 1);
    // The first tick leaves the angle at about 186.67 for both facings. The facing enters only at
    // the head, which tilts about -0.81 degrees for 1 and 0.81 for -1, while piece 5 takes 40.81
    // either way.
    const double sway = 180 + 10 - 200.0 / 60;
    EXPECT_NEAR(s.c(C::sway_angle), sway, 1e-9);
    EXPECT_NEAR(std::remainder(s.piece(0)->get_angle() - sin_deg(facing * sway) * 7, 360), 0, 1e-4);
    EXPECT_NEAR(v(s.piece(5), P::orbit_angle), sin_deg(-sway) * 7 + 40, 1e-9);
    EXPECT_EQ(s.c(C::mode_timer), 1);
    // A completed rock puts the clock back.
    bool wrapped = false;
    for (int i = 0; i < 30; ++i) {
      const double before = s.c(C::mode_timer);
      s.update();
      wrapped = wrapped || s.c(C::mode_timer) < before;
    }
    EXPECT_TRUE(wrapped);
  }
  // In the second form the sway keeps its phase and plants nothing.
  Fight s;
  s.update();
  s.c(C::mode) = 1;
  s.c(C::stage) = 5;
  s.c(C::stage_timer) = 330;
  // Starting from 20 and ending at 30 shows that the second form adds a plain 10 per tick, without
  // the restart near 180 or the 200/60 taken off above.
  s.c(C::sway_angle) = 20;
  s.update();
  EXPECT_EQ(v(s.piece(1), P::planted), 0);
  EXPECT_NEAR(s.c(C::sway_angle), 30, 1e-9);
}

TEST(BurrowingBoss, SurfacingArcSkipsAndEndsOnlyWhenAllowed) {
  Fight s;
  s.update();
  s.c(C::stage) = 1;
  s.update();
  EXPECT_EQ(s.c(C::mode), 2);
  EXPECT_TRUE(s.piece(3)->is_visible());
  // The head starts one full height below the base line, from where the leap brings it up.
  EXPECT_EQ(s.piece(0)->exact_y, s.c(C::base_y) + s.piece(0)->get_height());
  EXPECT_EQ(s.c(C::stage_timer), 1);
  while (s.c(C::stage_timer) < 25) s.update();
  s.update();
  EXPECT_EQ(s.c(C::stage_timer), 46);  // skipped to 45, then a tick
  EXPECT_EQ(s.c(C::mode_timer), 20);  // the hole's clock runs before the stages
  while (s.c(C::stage_timer) < 75) s.update();
  // The second skip works like the first: at 75 the clock goes to 95 and the tick makes it 96.
  s.update();
  EXPECT_EQ(s.c(C::stage_timer), 96);
  for (int i = 0; i < 60; ++i) s.update();
  EXPECT_EQ(s.c(C::stage), 1);  // no leave to end
  s.c(C::stage_timer) = 140;
  // stage_aux is the leave to end the stage. The clock alone was not enough above, and the leave
  // is used up when the stage changes, so it cannot end a later one.
  s.c(C::stage_aux) = 1;
  s.update();
  EXPECT_EQ(s.c(C::stage), 2);
  EXPECT_EQ(s.c(C::stage_aux), 0);
}

TEST(BurrowingBoss, CycleWrapsSoonerInTheChallenge) {
  for (const double challenge : {0.0, 1.0}) {
    SCOPED_TRACE(challenge);
    Fight s;
    s.global(global_value::challenge_level) = challenge;
    s.update();
    s.c(C::stage) = 2;
    s.c(C::stage_timer) = 40;
    double top = 0;
    // Without a wrap, forty updates from 40 would carry the clock to 80. The highest value seen
    // must stay under 51 in the challenge and under 66 otherwise.
    for (int i = 0; i < 40; ++i) {
      s.update();
      top = std::max(top, s.c(C::stage_timer));
    }
    EXPECT_LT(top, challenge > 0 ? 51 : 66);
  }
}

TEST(BurrowingBoss, ProtagonistBehindTurnsTheBoss) {
  Fight s;
  s.update();
  FrameObject* hero = s.place(type_id::Tavik, 0, 0);
  s.commit();
  s.c(C::stage) = 2;
  s.c(C::stage_timer) = 30;
  s.c(C::mode) = 1;
  hero->set_position(s.piece(0)->exact_x + 200, 600);  // behind a boss that faces left
  s.update();
  EXPECT_EQ(s.c(C::facing), 1);
  EXPECT_EQ(s.c(C::mode), 6);
  // The turn runs on its own stretch of the same stage clock: the clock jumps to 800 and ticks
  // once. At 875 it goes back to 0 and ticks to 1, which resumes the normal cycle.
  EXPECT_EQ(s.c(C::stage_timer), 801);
  EXPECT_EQ(s.story_number("shooting2"), 0);
  s.c(C::stage_timer) = 830;
  s.update();
  EXPECT_EQ(s.c(C::mode), 2);
  EXPECT_EQ(s.c(C::mode_timer), 60);  // the hole's clock runs before the stages
  s.c(C::stage_timer) = 875;
  s.update();
  EXPECT_EQ(s.c(C::stage_timer), 1);
}

TEST(BurrowingBoss, ShotClockRunsDoubleThenDrawsAMouth) {
  Fight s;
  s.update();
  s.c(C::stage) = 2;
  s.story().set_double("shooting2", 0);
  s.update();
  EXPECT_NEAR(s.story_number("shooting2"), 2, 1e-9);
  // One double step of 2 carries the clock from 99.5 past 100. shooting1 was -1 since the set-up,
  // so a value from 0 to 1 shows that a draw took place.
  s.story().set_double("shooting2", 99.5);
  s.update();
  EXPECT_GE(s.story_number("shooting1"), 0);
  EXPECT_LE(s.story_number("shooting1"), 1);
}

// Standing in the boss's hit box costs the same at any frame rate.
double health_lost_in_hit_box(int fps) {
  area_test::RateStage level(fps, 2048, 1024);
  text(level.first(type_id::LocationObject), alt::LocationObject::area) = "desert";
  level.global(global_value::view_width) = 1280;
  FrameObject* c = level.place(type_id::N_Controller, 1024, 32);
  value(*c, C::facing) = -1;
  value(*c, C::setup_done) = 1;  // the boss stands built by hand below
  Sprite* head = level.place<Sprite>(type_id::BossPart, 1056, player_test::kFloorTop - 120);
  value(*head, P::piece) = 0;
  // The ground line counts as already taken from this body, in keeping with a head placed by hand.
  value(*head, P::ground_set) = 1;
  Sprite* box = level.place<Sprite>(type_id::NPC, 0, 0, level_layer::front);
  value(*box, alt::NPC::type) = npc_kind::burrowing_hit_box;
  box->set_width(110);
  box->set_height(312);
  value(*box, alt::NPC::width) = 110;
  value(*box, alt::NPC::height) = 312;
  value(*box, alt::NPC::health) = 850;
  value(*box, alt::NPC::maxhealth) = 850;
  // The box is marked as set up because its size and health are written by hand here.
  set_state(value(*box, alt::NPC::set), NpcSetup::set_up);
  level.set_flag(level_flag::burrowing_boss, true);
  level.step();
  return area_test::health_lost_over(level, fps, 2.5);
}

// Each call builds a fresh stage for its frame rate, so no health or contact state carries over
// from one rate to the next.
TEST(BurrowingBoss, HitBoxTouchCostsTheSameAtAnyFrameRate) { area_test::expect_same_loss_at_any_rate(health_lost_in_hit_box); }

}  // namespace
