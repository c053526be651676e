/*
 * Runs the fire boss's moves in a small arena and checks where he ends, how many passes he needs
 * and what he leaves behind. Each test builds an Arena, stands the boss in it and writes the scene
 * keys ("me-..." for him, "el-move" for the floor) that select a state. It then drives whole
 * passes, a whole move through run_move, or a single step function called directly. Expected
 * durations count 60 passes to the second, and y grows downward, so the highest point is the
 * smallest y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/areas/area09/fire_boss.h"
#include "game/areas/area09/fire_boss_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/shader_parameters.h"

namespace fire_boss_moves_test {

using fire_boss_test::Arena;
using fire_boss_test::body_of;
using fire_boss_test::run_move;
using fire_boss_test::stand_boss;
namespace N = alt::NPC;

// Looked up with -1 as the fallback, so a parameter that was never set fails the comparison
// instead of passing as a plausible factor.
constexpr int32_t kGlowFactorKey = 191;

// Destroyed effects may still be in the list, so they are left out. The kind is a plain number
// because some callers pass one without a name, such as -982.
int count_effects(Arena& level, double kind) {
  int n = 0;
  for (FrameObject* e : level.all(type_id::Effects)) n += !e->is_destroyed() && level.value(*e, alt::Effects::type) == kind;
  return n;
}

// Counts only boxes that deal 7 damage to the protagonist. Both the contact with a burning boss
// and the ignition burst are recognised by this pair of values.
int count_hit_boxes(Arena& level) {
  int n = 0;
  for (FrameObject* r : level.all(type_id::Randoms)) {
    n += !r->is_destroyed() && level.value(*r, alt::Randoms::HitBox::damage) == 7 &&
         level.value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist;
  }
  return n;
}

// The two texts differ only in their sixth number, 1.5 against -0.4. They are compared as whole
// strings, so a change in number formatting fails here too.
TEST(FireBossBurning, StateClockMultipliersGlowAndContact) {
  const char* normal = "0,0,1,0,0,1.5,0,0,0,0,0";
  const char* burning = "0,0,1,0,0,-0.4,0,0,0,0,0";
  // One pass is run for each case. With 0.5 left, the clock runs out in that pass and the state
  // turns to -1 with a full 400, not 399.5. With 0 left during move 6, the state stays 1 and the
  // clock stays 0.
  struct Case {
    double ignited, time, move;
    double ignited_after, time_after;
    bool glowing;
  };
  // Burning counts down, then cools for 400; not while move 6 runs, and the clock stands during
  // move 4 in both states; cooling ends at 0.
  for (const Case& c : {Case{1, 100, 0, 1, 99, true}, Case{1, 0.5, 0, -1, 400, false}, Case{1, 0, 6, 1, 0, true},
                        Case{1, 100, 4, 1, 100, true}, Case{-1, 100, 4, -1, 100, false}, Case{-1, 1, 0, 0, 0, false},
                        Case{0, 0, 0, 0, 0, false}}) {
    Arena level;
    // He overlaps the protagonist from the start, so the number of hit boxes depends on the
    // burning state alone and not on distance.
    stand_boss(level, 1000, 500);  // on the protagonist
    level.set_key("me-ignited", c.ignited);
    level.set_key("me-ignitetime", c.time);
    level.set_key("me-move1", c.move);
    level.set_key("me-move2", 1);  // past the moves' own starts
    level.pass();
    const std::string label = std::to_string(c.ignited) + " " + std::to_string(c.time) + " " + std::to_string(c.move);
    EXPECT_EQ(level.key("me-ignited"), c.ignited_after) << label;
    EXPECT_EQ(level.key("me-ignitetime"), c.time_after) << label;
    Sprite* body = body_of(level);
    // The flag switches the shader off, so a glowing body is one where it is clear.
    EXPECT_EQ((body->flags & kFlagShaderOff) == 0, c.glowing) << label;
    EXPECT_EQ(level.text(*level.boss(), N::weakmulti), c.glowing ? burning : normal) << label;
    EXPECT_EQ(count_hit_boxes(level), c.glowing ? 1 : 0) << label;
    if (c.glowing) {
      ASSERT_NE(body->shader_params, nullptr);
      // The expected factor is (58.5 + 25) / 100 = 0.835.
      EXPECT_DOUBLE_EQ(body->shader_params->get_or(kGlowFactorKey, -1), (0.9 * 65 + 25) / 100) << label;
    }
  }
}

TEST(FireBossIgnite, ChargesIgnitesOnceAndEndsOrHandsOverToTheGrab) {
  for (double hand_over : {0, 1}) {
    Arena level;
    stand_boss(level, 1500, 576);
    level.set_key("me-move1", 1);
    level.set_key("me-move2", 0);
    // me-move5 selects the ending. With 0 the move runs its clock to 260 and clears me-move1; with
    // 1 it stops at 250 and leaves move 4, the grab, in its place.
    level.set_key("me-move5", hand_over);
    int passes = 0, ignition = 0;
    // The limit of 400 turns a move that never ends into a failed expectation instead of a hang.
    while (level.key("me-move1") == 1 && passes < 400) {
      level.pass();
      ++passes;
      // Only the first burning pass is recorded; the zero in ignition means that it has not come
      // yet.
      if (ignition == 0 && level.key("me-ignited") == 1) {
        ignition = passes;
        // The glow, the multipliers and the clock start on the ignition pass itself.
        EXPECT_EQ(level.key("me-move2"), 200);
        // The burning update runs after ignite in the same pass, so one pass has already been
        // taken from the clock here.
        EXPECT_EQ(level.key("me-ignitetime"), 699);
        EXPECT_EQ(body_of(level)->flags & kFlagShaderOff, 0u);
        EXPECT_EQ(level.value(level.first(type_id::Scroll), alt::Scroll::shake), 40);
      }
    }
    // Started at 10, the clock reaches 80 seventy passes later; then 200 to 250 or 260.
    EXPECT_EQ(ignition, 71);
    // After ignition the clock stands at 200 and gains 1 a pass, which makes 50 passes to 250 or
    // 60 to 260.
    EXPECT_EQ(passes, hand_over == 1 ? 71 + 50 : 71 + 60);
    EXPECT_EQ(level.key("me-move1"), hand_over == 1 ? 4 : 0);
    EXPECT_EQ(level.key("me-ignited"), 1);
  }
}

// The limit is inclusive: 160 px away still hurts and 161 does not.
TEST(FireBossIgnite, BurstHurtsOnlyAProtagonistWithin160) {
  for (auto [reach, hurt] : {std::pair{160.0, 1}, {161.0, 0}}) {
    Arena level;
    stand_boss(level, 1500, 576);
    const double half = sprite_of(*level.mother).get_height() / 2;
    // His position is half his height below his middle, so adding that half leaves only the
    // horizontal distance to decide the hit.
    level.mother->set_position(1500 + reach, 576 + half);  // his middle level with the boss
    level.set_key("me-move1", 1);
    // One pass takes the clock from 79 to 80, the ignition point, so the charge need not be played
    // through.
    level.set_key("me-move2", 79);
    level.pass();
    ASSERT_EQ(level.key("me-ignited"), 1);
    EXPECT_EQ(count_hit_boxes(level), hurt) << reach;
  }
}

TEST(FireBossLeaps, EachLeapLandsOnItsEndPointAfterOneOverItsRate) {
  using fire_boss::Key;
  // The rate is the progress made per second, so a leap lasts 60 / rate passes: 30 at rate 2, 50
  // at 1.2. The two step numbers are the values of me-move2 before and after the leap.
  struct Case {
    void (*step)(GameFrame&);
    double rate, start_step, end_step;
    bool lands;
  };
  for (const Case& c : {Case{fire_boss::fire_boss_wall_leap_step, 2, 1, 2, false},
                        Case{fire_boss::fire_boss_landing_leap, 1.2, 4, 5, true},
                        Case{fire_boss::fire_boss_recovery_leap_step, 1.3, 101, 102, true},
                        Case{fire_boss::fire_boss_leap_move_step, 0.85, 1, 2, true},
                        Case{fire_boss::fire_boss_retreat_leap_step, 2, 32, 33, true}}) {
    Arena level;
    stand_boss(level, 1500, 576);
    level.set_key("me-wasx", 1500);
    level.set_key("me-wasy", 576);
    level.set_key("me-peakx", 1200);
    level.set_key("me-peaky", 80);
    // The fraction makes the exact comparison below meaningful: a position rounded to whole
    // pixels, or one merely close to the end, would fail.
    level.set_key("me-gox", 900.5);
    level.set_key("me-goy", 576);
    level.set_key("me-move2", c.start_step);
    int passes = 0;
    while (level.key("me-move2") == c.start_step && passes < 200) {
      // The step is called without the rest of the pass, so the test advances the progress itself,
      // before the call, by one pass's share of the rate.
      level.scene().set_double("me-lerp", level.key("me-lerp") + c.rate / 60);
      level.call(c.step);
      ++passes;
    }
    // One pass of tolerance, since the summed fractions may reach 1 a step early or late.
    EXPECT_NEAR(passes, 60 / c.rate, 1) << c.rate;
    EXPECT_EQ(level.key("me-move2"), c.end_step);
    EXPECT_EQ(level.value(*level.boss(), N::x), 900.5) << "exactly on the end point";
    EXPECT_EQ(level.value(*level.boss(), N::y), 576);
    // The progress must be back at 0, or the next leap that uses the same key would begin partway
    // along its curve.
    EXPECT_EQ(level.key("me-lerp"), 0);
    // The wall leap is the exception: it ends clinging in the "Wallkick" animation, while the
    // others ask for a landing pose and show frame 14.
    EXPECT_EQ(level.key("me-landing"), c.lands ? 1 : 0) << c.rate;
    Sprite* body = body_of(level);
    if (c.lands) {
      EXPECT_EQ(body->get_frame(), 14);
    } else {
      EXPECT_TRUE(body->animation_is("Wallkick"));
    }
  }
}

// A progress of 1.7 stands for a frame so long that it skips the end. On a quadratic curve through
// these points the unclamped x would be 1500 - 600 * 1.7 = 480, far past the end at 900.
TEST(FireBossLeaps, LongFrameClampsTheProgressAndLandsOnTheEndPoint) {
  Arena level;
  stand_boss(level, 1500, 576);
  for (auto [k, v] : {std::pair{"me-wasx", 1500.0}, {"me-wasy", 576.0}, {"me-peakx", 1200.0}, {"me-peaky", 80.0},
                      {"me-gox", 900.0}, {"me-goy", 576.0}, {"me-move2", 4.0}, {"me-lerp", 1.7}}) {
    level.set_key(k, v);
  }
  level.call(fire_boss::fire_boss_landing_leap);
  EXPECT_EQ(level.key("me-move2"), 5);
  EXPECT_EQ(level.value(*level.boss(), N::x), 900);
}

TEST(FireBossLeaps, LandingPicksAPoseAndAFinishedPoseReturnsToDefault) {
  Arena level;
  stand_boss(level, 1500, 576);
  // Requests the landing by key, without a leap, so the pass only has to answer it. Both the
  // request and the trail must be gone afterwards.
  level.set_key("me-landing", 1);
  level.set_key("me-trail", 1);
  level.pass();
  Sprite* body = body_of(level);
  EXPECT_EQ(level.key("me-landing"), 0);
  EXPECT_EQ(level.key("me-trail"), 0);
  // rfind with position 0 matches only at the start of the name, so this is a prefix test and any
  // landing pose passes.
  EXPECT_EQ(body->get_animation_name().rfind("Land ", 0), 0u) << body->get_animation_name();
  // The last character gives the number of the pose, which must equal the counter. This reading
  // works for numbers of one digit only.
  EXPECT_EQ(level.global(global_value::scratch_counter), body->get_animation_name().back() - '0');
  // Sets a known pose, so the second half does not depend on the one picked above, and then forces
  // it past its last frame to count as finished.
  body->set_animation("Land 2");
  body->force_frame(body->get_frame_count());
  level.pass();
  EXPECT_TRUE(body->animation_is("Default"));
}

TEST(FireBossHops, HopsAcrossLandingFiveTimesHighAndComesDownOnTheFarMarker) {
  for (bool far_marker : {true, false}) {
    Arena level;
    // He starts at 1500, right of the centre at 1280, so the left marker is the far one.
    if (!far_marker) {
      level.left->destroy();
      level.f.flush_destroyed();  // gone from the room, not only in this pass
    }
    stand_boss(level, 1500, 576);
    double highest = 576;
    const int passes = run_move(level, fire_boss::Move::hops, 600, [&] { highest = std::min(highest, level.boss()->exact_y); });
    // The three legs take about 70.6, 171.4 and 50 passes. With 5 more for the changes between
    // steps that makes about 297, give or take 4.
    EXPECT_NEAR(passes, 60 * (1 / 0.85 + 1 / 0.35 + 1 / 1.2) + 5, 4);
    // The smallest y is 166, which is 80 above the level of 246.
    EXPECT_EQ(highest, 246 - 80);
    EXPECT_EQ(count_effects(level, effect_kind::falling_fireball), 5);
    // Up at 1280 + 448 on his side, across to the mirror, down on the marker of that side.
    EXPECT_EQ(level.boss()->exact_x, far_marker ? 960 : 1728);
    EXPECT_EQ(level.boss()->exact_y, 576);
  }
}

// The start height decides the course. From 576 he makes two blasts and ends on the right marker
// at 1600; from 200 he makes none and stops at 200, at the protagonist's x of 1000.
TEST(FireBossDive, DivesTwiceFollowingTheProtagonistThenLandsOnHisStartingSide) {
  struct Case {
    double start_y;
    int blasts;
    double end_x, end_y;
  };
  // Standing above y 256 he reaches his start height before a blast: one dive, no bounce.
  for (const Case& c : {Case{576, 2, 1600, 576}, Case{200, 0, 1000, 200}}) {
    Arena level;
    // This flame is in the room before the dive, to show that the move steers flames it did not
    // make itself. Its two values must stay 0 when there is no blast.
    Sprite* flame = level.place(type_id::Effects, 500, 600);
    level.value(*flame, alt::Effects::type) = effect_kind::light_pillar;
    stand_boss(level, 1500, c.start_y);
    // Starts below the positions he takes, so the first pass replaces it.
    double top = 1000;
    run_move(level, fire_boss::Move::dive, 1200, [&] { top = std::min(top, level.value(*level.boss(), N::y)); });
    EXPECT_EQ(top, -34);
    // Blasts are counted by the effect type -982, the same type that the falling fire has in the
    // effects test.
    EXPECT_EQ(count_effects(level, -982), c.blasts) << c.start_y;
    EXPECT_EQ(level.boss()->exact_x, c.end_x) << c.start_y;
    EXPECT_EQ(level.boss()->exact_y, c.end_y) << c.start_y;
    // The flames are steered to the middle of the two blasts (both under the protagonist at 1000).
    EXPECT_EQ(level.value(*flame, alt::Effects::variable6), c.blasts == 2 ? 1000 : 0);
    EXPECT_EQ(level.value(*flame, alt::Effects::variable5), c.blasts == 2 ? 1 : 0);
  }
}

// Two heights of the protagonist give two different cling heights, so a fixed one could not pass
// both cases.
TEST(FireBossWallKick, ClingsByTheProtagonistsHeightDashesToTheFarWallAndLandsOnItsMarker) {
  for (auto [mother_y, cling_y] : {std::pair{500.0, 560.0}, {400.0, 416.0}}) {
    Arena level;
    level.mother->set_position(1000, mother_y);
    stand_boss(level, 1500, 576);
    double clung = 0, leftmost = 1500;
    run_move(level, fire_boss::Move::wall_kick, 600, [&] {
      // Keeps the height from the first pass of step 2 only; the zero in clung means that it has
      // not been taken yet.
      if (level.key("me-move2") == 2 && clung == 0) clung = level.value(*level.boss(), N::y);
      leftmost = std::min(leftmost, level.boss()->exact_x);
    });
    EXPECT_EQ(clung, cling_y) << mother_y;
    // The far wall is reached at 1280 - 576 = 704 or further left. The landing at 960 afterwards
    // would not show this, hence the running minimum.
    EXPECT_LE(leftmost, 1280 - 576) << "the dash reaches the far wall";
    EXPECT_EQ(level.boss()->exact_x, 960);
    EXPECT_EQ(level.boss()->exact_y, 576);
  }
}

}  // namespace

namespace fire_boss_moves_test {

TEST(FireBossLeap, ArcsOntoTheMarkerOfTheOtherSideStraightUpWhileBurning) {
  struct Case {
    bool burning, far_marker;
    double end_x;
  };
  // Without the far marker the leap keeps the end point of an earlier leap.
  for (const Case& c : {Case{false, true, 960}, Case{true, true, 960}, Case{false, false, 1234}}) {
    Arena level;
    if (!c.far_marker) {
      level.left->destroy();
      level.f.flush_destroyed();  // gone from the room, not only in this pass
    }
    stand_boss(level, 1500, 576);
    // Stands for the end point of an earlier leap. With the left marker gone nothing replaces it,
    // and the leap must end at 1234.
    level.set_key("me-gox", 1234);
    if (c.burning) {
      level.set_key("me-ignited", 1);
      // Far longer than the 300 passes allowed, so the fire cannot go out in the middle of the
      // leap.
      level.set_key("me-ignitetime", 10000);
    }
    double top = 576, x_at_tenth = 0;
    int pass = 0;
    const int passes = run_move(level, fire_boss::Move::leap, 300, [&] {
      top = std::min(top, level.value(*level.boss(), N::y));
      // Sampled early, after about 10 * 0.85 / 60 = 0.14 of the leap, where a straight rise and an
      // arc already differ in x.
      if (++pass == 10) x_at_tenth = level.value(*level.boss(), N::x);
    });
    EXPECT_NEAR(passes, 60 / 0.85 + 3, 2);
    // At half progress a quadratic curve weighs start, control point and end by 1/4, 1/2 and 1/4:
    // 144 - 64 + 144 = 224.
    EXPECT_NEAR(top, 224, 1) << "halfway between the floor and the control point at -128";
    EXPECT_EQ(level.boss()->exact_x, c.end_x);
    EXPECT_EQ(level.boss()->exact_y, 576);
    // An end at 1234 is still left of the centre at 1280, so the case without a marker expects
    // direction 1 as well.
    EXPECT_EQ(level.value(*level.boss(), N::direction), c.end_x < 1280 ? 1 : -1) << "facing the centre";
    if (c.far_marker) {
      EXPECT_LT(std::abs(x_at_tenth - 1500), c.burning ? 20 : 100) << c.burning;
    }
  }
}

}  // namespace

namespace fire_boss_moves_test {

TEST(FireBossFloor, MarkersShakeThenSlideAndSwapCarryingTheProtagonist) {
  Arena level;
  stand_boss(level, 1500, 576);
  level.mother->set_position(1000, 448);  // standing on the left marker (its box from x 960)
  // The test content's images carry no pixels to test: boxes.
  for (Sprite* s : {level.mother, level.left, level.right, level.middle}) {
    s->set_collision_type(collision_type::box);
  }
  level.set_key("el-move", 1);
  int passes = 0;
  // Both start beyond the range of the shake, so the first sample replaces them. Since y grows
  // downward, the lowest point is the largest y.
  double lowest = 0, highest = 1000;
  while (level.key("el-move") != 0 && passes < 400) {
    level.pass();
    ++passes;
    // Samples only the shaking part, before the clock reaches 110, so the slide cannot affect the
    // measured range.
    if (level.key("el-move") < 110 && level.key("el-move") > 0) {
      lowest = std::max(lowest, level.left->exact_y);
      highest = std::min(highest, level.left->exact_y);
    }
  }
  // 110 passes of shaking and 320 / 20 = 16 of sliding make 126.
  EXPECT_NEAR(passes, 110 + 320 / 20, 2);
  EXPECT_GE(highest, 448 - 6);
  EXPECT_LE(lowest, 448 + 4);
  EXPECT_GT(lowest - highest, 0) << "the markers shake before they slide";
  // Each moved exactly 320 px toward the other side and will come back next time; the one on the
  // centre line stays.
  EXPECT_EQ(level.left->exact_x, 960 + 320);
  EXPECT_EQ(level.right->exact_x, 1600 - 320);
  EXPECT_EQ(level.middle->exact_x, 1280);
  EXPECT_EQ(level.value(*level.left, alt::Gadget::value7), 1);
  EXPECT_EQ(level.value(*level.right, alt::Gadget::value7), -1);
  EXPECT_EQ(level.left->exact_y, 448);
  // The tolerance of 20 px equals one pass of the slide, so he may be a single step off the marker
  // but not left behind.
  EXPECT_NEAR(level.mother->exact_x, 1000 + 320, 20) << "carried with the marker";
  // His stored x must follow his real position, or the two would disagree after the ride.
  EXPECT_EQ(level.value(*level.mother, alt::Mother::x), level.mother->exact_x);
}

// Move 7 holds the floor's clock at 50 and move 3 lets it go on to 51, so the hold depends on
// which move runs and not on a move running at all.
TEST(FireBossFloor, ShakingWaitsWhileTheBossPerformsAHeldMove) {
  for (auto [move, clock_after] : {std::pair{7.0, 50.0}, {3.0, 51.0}}) {
    Arena level;
    stand_boss(level, 1500, 576);
    level.set_key("el-move", 50);
    level.set_key("me-move1", move);
    level.set_key("me-move2", 1);
    level.pass();
    EXPECT_EQ(level.key("el-move"), clock_after) << move;
  }
}

}  // namespace

namespace fire_boss_moves_test {

Sprite* effect(Arena& level, double kind, double x, double y) {
  Sprite* e = level.place(type_id::Effects, x, y);
  level.value(*e, alt::Effects::type) = kind;
  return e;
}

TEST(FireBossEffects, FireballsStopInTheMarkersBandsFallingFireLeavesAFlameFlamesRunToTheirTarget) {
  Arena level;
  stand_boss(level, 1500, 576);
  // Offsets from the centre at 1280. The cases sit on the edges: a band includes its left edge and
  // excludes its right one, so 192 and -320 stop a fireball while 320 and -192 do not.
  struct Band {
    double offset;
    bool stops;
  };
  std::vector<std::pair<Sprite*, bool>> fireballs;
  for (const Band& b : {Band{192, true}, Band{319, true}, Band{320, false}, Band{-192, false}, Band{-320, true}, Band{0, false}}) {
    fireballs.emplace_back(effect(level, effect_kind::falling_fireball, 1280 + b.offset, 500), b.stops);
  }
  Sprite* fire = effect(level, -982, 700, 700);
  Sprite* flame = effect(level, effect_kind::light_pillar, 900, 656);
  // variable6 is the x to run to, variable5 switches the run on, and variable4 is the value that
  // variable2 takes on arrival.
  level.value(*flame, alt::Effects::variable6) = 1000;
  level.value(*flame, alt::Effects::variable5) = 1;
  level.value(*flame, alt::Effects::variable4) = 800;
  const size_t effects_before = level.all(type_id::Effects).size();
  level.pass();
  for (auto [ball, stops] : fireballs) {
    EXPECT_EQ(ball->exact_y, stops ? 432 : 500) << ball->exact_x;
    EXPECT_EQ(level.value(*ball, alt::Effects::variable7), stops ? 1 : 0) << ball->exact_x;
  }
  EXPECT_EQ(fire->exact_y, 656);
  // The value 1 marks the fire as landed, at the floor height of 656 to which it was lifted from
  // 700.
  EXPECT_EQ(level.value(*fire, alt::Effects::variable), 1);
  int floor_flames = 0;
  for (FrameObject* e : level.all(type_id::Effects)) floor_flames += level.value(*e, alt::Effects::type) == effect_kind::light_pillar;
  EXPECT_EQ(floor_flames, 2) << "the landed fire left one";
  EXPECT_GT(level.all(type_id::Effects).size(), effects_before);
  // The flame speeds up toward x 1000 and takes its value once within 64 of it.
  int passes = 0;
  while (level.value(*flame, alt::Effects::variable2) == 0 && passes++ < 200) level.pass();
  // The flame starts 100 px short of its target, outside the 64 px that count as arrival, so it
  // has to move before variable2 can change.
  EXPECT_GE(flame->exact_x, 1000 - 64);
  EXPECT_EQ(level.value(*flame, alt::Effects::variable2), 800);
}

TEST(FireBossEffects, TheTrailLeavesRedAfterImagesThatFadeAway) {
  Arena level;
  stand_boss(level, 1500, 576);
  auto afterimages = [&] {
    std::vector<Sprite*> out;
    for (FrameObject* b : level.all(type_id::N_Bluvanek)) {
      // After-images share their type with the boss's own body; the role of 1 tells them apart.
      if (!b->is_destroyed() && level.value(*b, alt::N_Bluvanek::role) == 1) out.push_back(static_cast<Sprite*>(b));
    }
    return out;
  };
  // The stage's passes keep no frame time: the trail's clock needs it.
  auto run = [&](int passes) {
    for (int i = 0; i < passes; ++i) {
      level.f.total_time += 1.0 / 60;
      level.pass();
    }
  };
  level.set_key("me-trail", 1);
  run(20);
  const std::vector<Sprite*> trail = afterimages();
  EXPECT_GE(trail.size(), 4u);
  for (Sprite* a : trail) {
    EXPECT_EQ(a->color.r, 255);
    EXPECT_EQ(a->color.g, 0);
    EXPECT_LE(std::abs(a->exact_x - 1500), 4);
    // The colour was set from the opacity before the pass took its fade of 190 / 60, about 3.17,
    // so that amount is added back.
    const double opacity = level.value(*a, alt::N_Bluvanek::opacity) + 190.0 / 60;  // before this pass's fade
    // Repeats the conversion from percent to a byte with the same casts, because the result is cut
    // off and not rounded: 50 gives 127.5 and then 127.
    EXPECT_EQ(a->color.a, static_cast<int>(static_cast<float>(opacity) / 100.0f * 255.0f)) << opacity;
  }
  level.set_key("me-trail", 0);
  // Thirty passes are half a second, in which the fade takes off 95.
  run(30);
  EXPECT_TRUE(afterimages().empty()) << "gone within half a second";
}

}  // namespace

namespace fire_boss_moves_test {

TEST(FireBossFlips, FlipsAwayFiresTwoShotsAndLandsOnTheMarkerOfHisSide) {
  Arena level;
  stand_boss(level, 1500, 576);  // the protagonist at 1000: he flips to 1280 + 480 and faces left
  double high_x = 0, high_y = 0;
  std::vector<double> aims;
  run_move(level, fire_boss::Move::flips, 600, [&] {
    // Step 2 is the stay at the high point; the other steps would overwrite its position with
    // places along the way.
    if (level.key("me-move2") != 2) return;
    high_x = level.value(*level.boss(), N::x);
    high_y = level.value(*level.boss(), N::y);
    // Stores an aim only when it differs from the last one, so a value held for many passes counts
    // once and the list shows the order of the two aims.
    if (aims.empty() || aims.back() != level.key("me-move5")) aims.push_back(level.key("me-move5"));
  });
  EXPECT_EQ(high_x, 1760);
  EXPECT_EQ(high_y, 196);
  EXPECT_EQ(aims, (std::vector<double>{130, 159}));
  std::vector<double> speeds;
  for (FrameObject* e : level.all(type_id::Effects)) {
    if (!e->is_destroyed() && level.value(*e, alt::Effects::type) == effect_kind::blue_fireball) {
      speeds.push_back(level.value(*e, alt::Effects::movespeed));
    }
  }
  // Shots that met nothing keep their speeds (1100, then 1400) unless the floor bounced them.
  EXPECT_EQ(speeds.size(), 2u);
  // 1600 is the marker on the right, the side he flipped to, and not the one nearest the
  // protagonist.
  EXPECT_EQ(level.boss()->exact_x, 1600);
  EXPECT_EQ(level.boss()->exact_y, 576);
}

TEST(FireBossFlips, AShotOnAPlatformRicochetsOnceAndOnlyWhileTheMoveRuns) {
  for (bool running : {true, false}) {
    Arena level;
    stand_boss(level, 1500, 576);
    level.value(*level.boss(), N::direction) = -1;
    Sprite* shot = level.place(type_id::Effects, 700, 300);
    level.value(*shot, alt::Effects::type) = effect_kind::blue_fireball;
    level.value(*shot, alt::Effects::movespeed) = 1000;
    // Placed on the same point as the shot, so the two overlap from the first pass.
    level.place(type_id::Platform, 700, 300);
    if (running) {
      level.set_key("me-move1", static_cast<int>(fire_boss::Move::flips));
      level.set_key("me-move2", 2);
    }
    level.pass();
    EXPECT_EQ(level.value(*shot, alt::Effects::variable5), running ? 2 : 0);
    // The old speed gives both results: 1000 * 0.15 with the boss's direction of -1 makes a
    // movedir of -150, and the speed turns round and grows by half to -1500.
    EXPECT_EQ(level.value(*shot, alt::Effects::movedir), running ? 1000 * 0.15 * -1 : 0);
    EXPECT_EQ(level.value(*shot, alt::Effects::movespeed), running ? -1500 : 1000);
    level.pass();  // ricochets once only
    EXPECT_EQ(level.value(*shot, alt::Effects::movespeed), running ? -1500 : 1000);
  }
}

}  // namespace
