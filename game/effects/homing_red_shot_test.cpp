/*
 * Runs homing red shots through the arena's dispatch and checks their alterable values, the
 * sprites made and the hit boxes. A new shot takes a side and launches, swings round a circle in
 * phase 1, then dives in phase 2 until it bursts or leaves the arena. Some tests play these stages
 * in order; others set side and phase by hand before the first pass to begin in the dive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace homing_red_shot_test {

using namespace projectile_test;
namespace RS = alt::Effects::RedShot;

struct ShotArena : Arena {
  ShotArena() { level.first(type_id::ViewAnchor).set_position(0, 0); }
};

TEST(RedShot, PicksItsSideOnceAndLaunchesWithAFlashAndItsSound) {
  ShotArena a;
  Sprite* shot = a.effect(effect_kind::homing_red_shot, 600, 500, 3);
  // The copy is taken before the pass, so it gives the same draw as the shot gets: 0 becomes side
  // -1 and 1 becomes side 1.
  uint32_t seed = random_seed();
  const double side = random_int(seed, 2) * 2 - 1;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(shot, RS::side), side);
  EXPECT_EQ(a.v(shot, RS::phase), 1);
  // The circle's centre lies 64 to the chosen side, at 664 or 536, which leaves the shot itself on
  // the rim.
  EXPECT_EQ(a.v(shot, RS::centre_x), 600 + 64 * side);
  EXPECT_EQ(a.v(shot, RS::centre_y), 500);
  EXPECT_EQ(a.v(shot, RS::speed), 400);
  // The launch pass already swings: 240 degrees a second is 4 degrees in a sixtieth of a second,
  // and the value is the same for both sides.
  EXPECT_DOUBLE_EQ(a.v(shot, RS::heading), -180 + 4);
  const std::vector<Sprite*> flashes = showing(made, "Redshot");
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0]->layer->index, 3);

  Sprite* kept = a.effect(effect_kind::homing_red_shot, 600, 500);
  a.v(kept, RS::side) = -1;
  a.step();
  EXPECT_EQ(a.v(kept, RS::side), -1) << "a side set by its creator stays";
  bool launch_sound = false;
  for (const level_test::PlayedSound& s : a.level.sounds()) launch_sound |= s.sound == sound_id::red_shot_launch && s.channel == sound_channel::menu_step;
  EXPECT_TRUE(launch_sound) << "channel 41 counted from 1";
}

TEST(RedShot, SwingsOverTheTopInThreeQuartersOfASecondThenAimsAndDives) {
  ShotArena a;
  a.put_protagonist(900, 900);
  Sprite* shot = a.effect(effect_kind::homing_red_shot, 600, 500);
  a.v(shot, RS::side) = 1;
  double highest = 500;
  int passes = 0;
  double aim_x = 0, aim_y = 0;  // where the swing's last step left it: the aim is taken from there
  // The cap of 100 ends the loop if phase 2 never comes, and the check of the count then fails.
  while (a.v(shot, RS::phase) != 2 && passes < 100) {
    aim_x = shot->exact_x;
    aim_y = shot->exact_y;
    a.dispatch();
    highest = std::min(highest, shot->exact_y);
    ++passes;
  }
  EXPECT_NEAR(passes, 45, 1) << "240 degrees a second over 180 degrees";
  EXPECT_NEAR(highest, 500 - 64, 0.1) << "over the top of the circle";
  // Aimed at the protagonist's centre, before the swing's end puts the shot at the far side.
  const double half = static_cast<float>(a.mother().get_height()) * 0.5;
  // The angle runs from the truncated position to a point half the mother's height above 900,
  // where the protagonist stands. Without the same truncation the comparison could miss by a
  // fraction.
  const double aim = std::atan2(trunc_i32(900 - half) - trunc_i32(aim_y), 900.0 - trunc_i32(aim_x));
  EXPECT_DOUBLE_EQ(a.v(shot, RS::aim), aim * 57.29577951308232);
  // Side 1 puts the centre at 664, so the far side is 664 + 64 = 728.
  EXPECT_EQ(shot->exact_x, 728) << "it leaves the far side straight down";
  EXPECT_GT(shot->exact_y, 500);
  EXPECT_NE(a.v(shot, RS::heading), 90) << "it already turns towards its aim";
}

TEST(RedShot, WithoutAimItCurvesTowardsWhatItWasGiven) {
  ShotArena a;
  Sprite* shot = a.effect(effect_kind::homing_red_shot, 600, 500);
  a.v(shot, RS::side) = 1;
  a.v(shot, RS::no_aim) = 1;
  a.v(shot, RS::aim) = 0;
  while (a.v(shot, RS::phase) != 2) a.dispatch();
  EXPECT_EQ(a.v(shot, RS::aim), 0);
  // The dive starts at 90, straight down, and turning towards the given aim of 0 lowers it.
  EXPECT_LT(a.v(shot, RS::heading), 90);
}

TEST(RedShot, BurstsOnTheFloorLineOrTheWrenchAndOnlyTheWrenchParries) {
  for (bool wrench : {false, true}) {
    ShotArena a;
    // 1370 lies past the floor line at 1368, while 900 is well above it, so each case has a single
    // cause to burst.
    Sprite* shot = a.effect(effect_kind::homing_red_shot, 600, wrench ? 900 : 1370);
    a.v(shot, RS::side) = 1;
    a.v(shot, RS::phase) = 2;
    a.v(shot, RS::heading) = 90;
    if (wrench) a.weapon(600, 900);
    const std::vector<Sprite*> made = a.dispatch();
    EXPECT_TRUE(shot->is_destroyed());
    if (!wrench) { EXPECT_EQ(shot->exact_y, 1368) << "clamped to the floor line"; }
    EXPECT_EQ(parried(a.level), wrench);
    EXPECT_EQ(showing(made, "Red Puff").size(), 1u);
    EXPECT_EQ(showing(made, "Redshot").size(), 1u);
    EXPECT_TRUE(hit_boxes(made, hit_target::protagonist).empty());
  }
}

TEST(RedShot, LeavesTheArenaSilentlyAndHurtsByTheChallengeLevel) {
  ShotArena a;
  Sprite* away = a.effect(effect_kind::homing_red_shot, 640 + 700, 500);
  Sprite* above = a.effect(effect_kind::homing_red_shot, 640, -129);
  for (Sprite* s : {away, above}) {
    a.v(s, RS::side) = 1;
    a.v(s, RS::phase) = 2;
    // The speed is almost nothing, so the starting place alone decides the outcome.
    a.v(s, RS::speed) = 0.0001;
  }
  std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(away->is_destroyed());
  EXPECT_TRUE(above->is_destroyed());
  EXPECT_TRUE(showing(made, "Red Puff").empty());

  // Gone from the arena on the floor line, it runs the rest of its step there: it still bursts.
  ShotArena c;
  Sprite* low = c.effect(effect_kind::homing_red_shot, 640 + 700, 1370);
  c.v(low, RS::side) = 1;
  c.v(low, RS::phase) = 2;
  c.v(low, RS::speed) = 0.0001;
  made = c.dispatch();
  EXPECT_TRUE(low->is_destroyed());
  EXPECT_EQ(showing(made, "Red Puff").size(), 1u);

  for (double challenge : {0.0, 1.0}) {
    ShotArena b;
    b.level.global(global_value::challenge_level) = challenge;
    b.put_protagonist(600, 590);  // its box, standing on its feet, holds the shot's corner
    Sprite* shot = b.effect(effect_kind::homing_red_shot, 600, 500);
    b.v(shot, RS::side) = 1;
    b.v(shot, RS::phase) = 2;
    const std::vector<Sprite*> boxes = hit_boxes(b.dispatch(), hit_target::protagonist);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], R::HitBox::damage), challenge > 0 ? 20 : 12);
  }

  // Struck by the wrench while it touches him, it bursts and still hurts in that pass.
  ShotArena d;
  d.put_protagonist(600, 590);
  Sprite* struck = d.effect(effect_kind::homing_red_shot, 600, 500);
  d.v(struck, RS::side) = 1;
  d.v(struck, RS::phase) = 2;
  // The wrench lies on the shot's own position while the protagonist touches it, so both contacts
  // meet in one pass; the burst must not cost the hit box.
  d.weapon(600, 500);
  made = d.dispatch();
  EXPECT_TRUE(struck->is_destroyed());
  EXPECT_EQ(showing(made, "Red Puff").size(), 1u);
  EXPECT_EQ(hit_boxes(made, hit_target::protagonist).size(), 1u);
}

}  // namespace
