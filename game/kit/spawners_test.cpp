/*
 * Runs the spawners on a small Level fixture and checks the objects they create, the scratch
 * globals they leave and the random numbers they use. Each test sets parameters, flags and placed
 * objects, calls one spawner through the fixture, then reads the created sprites in creation
 * order. For random recipes, a copy of the seed is advanced by the same draws in the same order,
 * so a missing, extra or swapped draw shows up as a difference.
 */
#include "game/kit/spawners.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/common/event_helpers.h"
#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace spawners_test {

using level_test::LevelFixture;
using level_test::LevelStart;

using Point = std::pair<int, int>;

// Fills P1 upward and leaves later parameters as they were: three values set after five still
// leave the old P4 and P5 in place.
void set_params(Frame& f, std::initializer_list<double> values) {
  int k = 1;
  for (double v : values) set_param(f, k++, v);
}

// The flash comes first at the centre, then four sparks at radius 42. The diagonal offset is 29.7,
// so 129.7 is cut to 129 and 70.3 to 70. Cutting happens on the final position, which is why the
// sides differ: 29 to the right but 30 to the left.
TEST(Spawners, BurstLaysItsSparksOnACircleWithExactAxes) {
  LevelFixture level(LevelStart::bare);
  set_params(level.f, {100, 100});
  level.call(spawn_burst_effect);
  const std::vector<Sprite*> made = level.created(type_id::Effects);
  ASSERT_EQ(made.size(), 5u);
  std::vector<Point> at;
  std::vector<double> directions;
  for (Sprite* o : made) at.emplace_back(o->x, o->y);
  for (size_t i = 1; i < made.size(); ++i) directions.push_back(value(*made[i], alt::Effects::movedir));
  EXPECT_EQ(at, (std::vector<Point>{{100, 100}, {129, 129}, {70, 129}, {70, 70}, {129, 70}}));
  EXPECT_EQ(directions, (std::vector<double>{45, 135, 225, 315}));
  // 45 plus four steps of 90; the register is not wrapped back to 45.
  EXPECT_EQ(level.global(global_value::scratch_angle), 405.0);
  EXPECT_EQ(made[0]->color.r, 7);
  EXPECT_EQ(made[0]->color.g, 241);
  EXPECT_EQ(made[0]->color.b, 63);
  EXPECT_TRUE(made[1]->animation_is("Default2"));
}

TEST(Spawners, VolleyDrawsFallSpeedThenSpreadForEachDrop) {
  for (uint32_t seed : {7u, 4242u}) {
    LevelFixture level(LevelStart::bare);
    level.place(type_id::ViewAnchor, 1000, 50, 8);
    level.place(type_id::Scroll, 0, 0, 6);
    // Seeded after the objects are placed, so only draws made by the volley itself count.
    random_seed() = seed;
    uint32_t replay = seed;
    level.call(spawn_goop_volley);
    const std::vector<Sprite*> drops = level.created(type_id::Randoms);
    ASSERT_EQ(drops.size(), 4u);
    for (size_t i = 0; i < drops.size(); ++i) {
      // Must mirror the spawner's draws, speed before spread for each drop; the other order would
      // consume the sequence differently.
      const double fall = 200 + random_int(replay, 100);
      const double spread = 150 + random_int(replay, 50);
      EXPECT_EQ(value(*drops[i], alt::Randoms::Generator::Trail::speed), fall) << i;
      EXPECT_EQ(value(*drops[i], alt::Randoms::Generator::Trail::distance_left), spread) << i;
      EXPECT_EQ(drops[i]->x, 1000 + 160 + 320 * static_cast<int>(i));
      EXPECT_EQ(drops[i]->y, 66);
    }
    // Equal seeds at the end show that the volley drew exactly eight numbers, two for each drop.
    EXPECT_EQ(random_seed(), replay);
    // Four steps of 320, counted from the reset to 0.
    EXPECT_EQ(level.global(global_value::scratch_counter), 1280.0);
    EXPECT_EQ(value(*first_of(level.f, type_id::Scroll), alt::Scroll::shake), 50.0);
  }
}

// The first call asks for no pieces, which isolates the three shared draws. The second makes three
// pieces and compares the last one, where the counter has reached 2.
TEST(Spawners, GadgetPiecesDrawAngleIndexStateOnceForTheWholeSet) {
  LevelFixture level(LevelStart::bare);
  random_seed() = 99;
  uint32_t replay = 99;
  const double angle = random_int(replay, 360);
  const double index = 400 + random_int(replay, 150);
  const double state = random_int(replay, 12);

  set_params(level.f, {0, 2, 10, 20});
  level.call(spawn_gadget_pieces);
  EXPECT_TRUE(level.created(type_id::GadgetPiece).empty());
  EXPECT_EQ(level.global(global_value::scratch_angle), angle);
  EXPECT_EQ(level.global(global_value::scratch_index), index);
  EXPECT_EQ(level.global(global_value::scratch_state), state);

  // Only the key's presence matters to the spawner; it lowers the pieces by 96.
  level.scene().set_int_if_absent("forestcontrol", 1);
  set_params(level.f, {3, 4, 10, 20, 0, 6, 7});
  level.call(spawn_gadget_pieces);
  const std::vector<Sprite*> pieces = level.created(type_id::GadgetPiece);
  ASSERT_EQ(pieces.size(), 3u);
  using namespace alt::GadgetPiece;
  const FrameObject& last = *pieces[2];
  EXPECT_EQ(value(last, sway_offset), 22.0);
  // The second call has drawn new values, so the expected ones are read back from the globals and
  // not from the replay above.
  EXPECT_EQ(value(last, sway_phase), level.global(global_value::scratch_angle));
  EXPECT_EQ(value(last, sway_amplitude), level.global(global_value::scratch_state) + 30);
  EXPECT_EQ(value(last, width_factor), 6.0);
  EXPECT_EQ(value(last, instant), 7.0);
  EXPECT_EQ(pieces[2]->y, 116);
  EXPECT_EQ(pieces[2]->layer, &level.f.layer(4));
}

// Covers the armour helper and both smoke puffs, whose results depend on the order of their draws
// as well as on the ranges.
TEST(Spawners, HelpersDrawInTheGameOrder) {
  LevelFixture level(LevelStart::bare);
  Sprite* armour = level.place(type_id::N_HazardArmor, 300, 400);
  value(*armour, alt::N_HazardArmor::armor) = 50;
  random_seed() = 31337;
  uint32_t replay = 31337;
  // Wear is 10 to 20. The effect's y offset is drawn before its x offset, so these lines cannot be
  // reordered.
  const int wear = random_int(replay, 11) + 10;
  const int dy = random_int(replay, 150);
  const int dx = random_int(replay, 61);
  level.call(wear_down_hazard_armor);
  EXPECT_EQ(value(*armour, alt::N_HazardArmor::armor), 50.0 - wear);
  ASSERT_EQ(level.created(type_id::Effects).size(), 1u);
  EXPECT_EQ(level.created(type_id::Effects)[0]->x, 330 - dx);
  EXPECT_EQ(level.created(type_id::Effects)[0]->y, 450 - dy);
  // The helper draws twice more. The results are not compared here, but the replay has to take the
  // same steps before the seeds can match.
  random_int(replay, 3);
  random_int(replay, 4);
  EXPECT_EQ(random_seed(), replay);

  Sprite* mother = level.place(type_id::Mother, 500, 600);
  (void)mother;
  random_seed() = 5;
  replay = 5;
  const int speed = 250 + random_int(replay, 201);
  // Left puff: x is 500 - 16 = 484 and the heading runs from 180 to 225.
  const int direction = 180 + random_int(replay, 46);
  level.call(spawn_smoke_puff_left);
  Sprite* puff = level.created(type_id::Effects).back();
  EXPECT_EQ(puff->x, 484);
  EXPECT_EQ(value(*puff, alt::Effects::movespeed), speed);
  EXPECT_EQ(value(*puff, alt::Effects::movedir), direction);

  // The right-hand puff leaves the other side and turns the other way from 0.
  const int right_speed = 250 + random_int(replay, 201);
  // The replay carries on from the left puff without a new seed, so this also checks that the left
  // puff drew only two numbers.
  const int right_direction = 0 - random_int(replay, 46);
  level.call(spawn_smoke_puff_right);
  puff = level.created(type_id::Effects).back();
  EXPECT_EQ(puff->x, 516);
  EXPECT_EQ(value(*puff, alt::Effects::movespeed), right_speed);
  EXPECT_EQ(value(*puff, alt::Effects::movedir), right_direction);
}

// The first object is far to the side and must produce nothing. The second overlaps the box and
// must produce exactly one hit box.
TEST(Spawners, ContactHitboxOnlyWhereTheObjectTouchesTheMovementBox) {
  LevelFixture level(LevelStart::bare);
  Sprite* mother = level.place(type_id::Mother, 500, 600);
  Sprite* far = level.place(type_id::NPC, 3000, 600);
  level.call(spawn_contact_hitbox, *far);
  EXPECT_TRUE(level.created(type_id::Randoms).empty());
  Sprite* near = level.place(type_id::NPC, 500, 560);  // over the box, which stands on its feet at y 600
  level.call(spawn_contact_hitbox, *near);
  ASSERT_EQ(level.created(type_id::Randoms).size(), 1u);
  Sprite* hit = level.created(type_id::Randoms)[0];
  EXPECT_EQ(hit->x, 500);
  // The expected height is truncated as the factory does it, since half the box's height may not
  // be whole.
  EXPECT_EQ(hit->y, trunc_i32(600 - mother->height * 0.5));
  EXPECT_EQ(hit->width, 8);
  EXPECT_EQ(level.value(*hit, alt::Randoms::HitBox::damage), 10);
  EXPECT_EQ(level.value(*hit, alt::Randoms::HitBox::target), hit_target::protagonist);
}

// Checks recipes without random parameters: P3 + P2 for the splash, the order of the wall's five
// parameters, and the flash's proportions.
TEST(Spawners, RecipesWithFixedValues) {
  LevelFixture level(LevelStart::bare);
  level.place(type_id::Scroll, 0, 0, 6);
  set_params(level.f, {40, 50, 7, 0, 9});
  level.call(spawn_goop_burst);
  ASSERT_EQ(level.created(type_id::Randoms).size(), 4u);
  const std::vector<Sprite*> effects = level.created(type_id::Effects);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(value(*effects[0], alt::Effects::variable), 57.0);  // P3 + P2
  EXPECT_EQ(value(*effects[0], alt::Effects::variable3), 9.0);
  // The splash is created on the front layer and then moved, so this checks where it ends up.
  EXPECT_EQ(effects[0]->layer, &level.f.layer(6));
  level.commit();

  set_params(level.f, {7, 10, 20, 30, 40});
  level.call(spawn_wall);
  ASSERT_EQ(level.created(type_id::ObstacleBox).size(), 1u);
  Sprite* wall = level.created(type_id::ObstacleBox)[0];
  EXPECT_EQ((std::vector<int>{wall->x, wall->y, wall->width, wall->height}), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(value(*wall, alt::ObstacleBox::wall_id), 7.0);

  level.f.group_flags.level[level_flag::subtractive_effect] = 1;
  level.f.group_flags.level[level_flag::gameplay_group_list] = 1;
  set_params(level.f, {0, 0, 2});
  level.call(spawn_subtractive_effect);
  Sprite* flash = level.created(type_id::Effects).back();
  // P3 = 2 doubles the width; the height must double as well, although only the width is
  // multiplied directly.
  EXPECT_EQ(flash->width, 2 * flash->image_width());
  EXPECT_EQ(flash->height, 2 * flash->image_height());
  EXPECT_EQ(value(*flash, alt::Effects::resize), -10.0 * flash->get_width());
}

// Tests both sides of the limit, 999 and 1000. The moving wave is made first, so the front effect
// that carries the resize is the second sprite. The camera shakes only for the large variant.
TEST(Spawners, ImpactWaveTakesTheLargeVariantFromAFullCharge) {
  for (double charge : {999.0, 1000.0}) {
    LevelFixture level(LevelStart::bare);
    level.f.group_flags.level[level_flag::gameplay_group_list] = 1;
    level.place(type_id::Mother, 0, 0);
    level.place(type_id::Tavik, 300, 300);
    Sprite* scroll = level.place(type_id::Scroll, 0, 0, 6);
    value(*level.place(type_id::PlayerArm, 0, 0).object, alt::PlayerArm::overdrive) = charge;
    level.call(impact_wave_effect);
    const std::vector<Sprite*> made = level.created(type_id::Effects);
    ASSERT_EQ(made.size(), 2u) << charge;
    EXPECT_EQ(value(*made[1], alt::Effects::resize), charge >= 1000 ? 1600.0 : 800.0);
    EXPECT_EQ(value(*scroll, alt::Scroll::shake), charge >= 1000 ? 8.0 : 0.0);
  }
}

// The smoke's stub runs the body once in the landmark room and once more while the extra section's
// key is set, each only while the world and the extra room events' flag run.
TEST(Spawners, ExtraSmokeRunsInTheLandmarkRoomAndInTheExtraSection) {
  // Each run of the body makes two puffs, so the expected counts are 4 when both conditions hold,
  // 2 for either alone, and 0 for neither or with the gameplay flag off.
  struct Case {
    bool gameplay, in_landmark_room, extra_section;
    size_t puffs;
  };
  for (const Case& c : {Case{true, true, true, 4}, Case{true, true, false, 2}, Case{true, false, true, 2},
                        Case{true, false, false, 0}, Case{false, true, true, 0}}) {
    // A new fixture for each case, so puffs from one case are not counted in the next.
    LevelFixture level(LevelStart::bare);
    Sprite* demo = level.place(type_id::Demo, 100, 200);
    level.value(*demo, alt::Demo::id) = 4;
    FrameObject* location = level.place(type_id::LocationObject, 0, 0);
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = c.in_landmark_room ? "25+" : "24+";
    level.scene().set_double_if_absent("sh_extra", c.extra_section ? 1 : 0);
    level.set_flag(level_flag::gameplay_group_list, c.gameplay);
    level.set_flag(level_flag::world, true);
    level.set_flag(level_flag::extra_room_events, true);
    set_params(level.f, {4});
    level.call(extra_demo_smoke);
    EXPECT_EQ(level.created(type_id::Effects).size(), c.puffs) << c.gameplay << c.in_landmark_room << c.extra_section;
  }
}

// Calls the body directly, past the flags. With P1 = 3 no demo matches and nothing is made; with
// P1 = 4 two puffs start at x = 100 + 32.
TEST(Spawners, ExtraSmokeNeedsTheDemoWithTheId) {
  LevelFixture level(LevelStart::bare);
  Sprite* demo = level.place(type_id::Demo, 100, 200);
  value(*demo, alt::Demo::id) = 4;
  set_params(level.f, {3});
  level.call(extra_demo_smoke_body);
  EXPECT_TRUE(level.created(type_id::Effects).empty());
  set_params(level.f, {4});
  level.call(extra_demo_smoke_body);
  ASSERT_EQ(level.created(type_id::Effects).size(), 2u);
  EXPECT_EQ(level.created(type_id::Effects)[1]->x, 132);
  EXPECT_EQ(param(level.f, 1), 4.0);  // kept around the sounds
  // The demo is still selected after both calls, even though the first one matched nothing.
  EXPECT_EQ(level.f.instances(type_id::Demo).selected_count(), 1);
}

}  // namespace
