#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/player_test_support.h"

namespace shielder_test {

using area03_test::Isle;
namespace N = alt::NPC;
namespace H = alt::N_Shielder;

constexpr double kWaiting = 0, kStandingUp = 1, kGuarding = 2, kWaveAttack = 4, kBroken = 99;

// A shield soldier standing at (400, 300) on a floor, its body made; the protagonist far off.
struct Shielder : Isle {
  // Placed as a room record places it, its feet `sunk` pixels into the floor.
  explicit Shielder(const char* data = "0", double x = 400, double sunk = 0) {
    wall(0, 300, 1280, 100);
    n = npc(npc_kind::shield_soldier, x, 300 + sunk);
    text(*n, N::data) = data;
    town_room();
    pass();
    b = body(type_id::N_Shielder);
  }
  double mode() { return value(*b, H::mode); }
  void animated_pass() {
    pass();
    if (!b->is_destroyed()) b->update_animation(1.0 / 60);
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(Shielder, SetsUpSeatedOnAFloorAndTakesHitsOnlyFromBehind) {
  {
    Shielder air;
    EXPECT_FALSE(air.b->animation_is("Sit")) << "placed above the floor";
  }
  Shielder t("9", 400, 8);
  ASSERT_NE(t.b, nullptr);
  EXPECT_TRUE(t.b->animation_is("Sit")) << "placed standing on a floor";
  EXPECT_EQ(t.value(*t.b, H::persistence_code), 9);
  EXPECT_EQ(t.value(*t.n, N::health), 1080);
  EXPECT_EQ(t.value(*t.n, N::hurtful), 1);
  EXPECT_EQ(t.text(*t.n, N::weaknesses), "1,1,1,1,1,1,90,1,1,1,2");
  EXPECT_EQ(t.text(*t.n, N::weakmulti), "0,1,0,1,-0.5");
  EXPECT_EQ(t.value(*t.n, N::weakangle), 6) << "facing right: hurt from the left";
  t.value(*t.n, N::direction) = -1;
  t.pass();
  EXPECT_EQ(t.value(*t.n, N::weakangle), 5);
}

// Spotting needs sight and the ground but not its facing: it notices him behind it, stands up on
// "Skip" after 25 ticks and guards from its frame 6.
TEST(Shielder, NoticesTheProtagonistBehindItAndStandsUp) {
  Shielder t;
  t.mother->set_position(100, 300);
  t.value(*t.n, N::findplayer) = -2;
  t.pass();
  EXPECT_EQ(t.mode(), kStandingUp);
  EXPECT_EQ(t.value(*t.n, N::findplayer), 0);
  EXPECT_EQ(t.effects_of(effect_kind::alert_mark), 1);
  EXPECT_EQ(t.value(*t.n, N::direction), -1) << "turned toward him";
  int passes = 0;
  while (t.mode() == kStandingUp && passes++ < 300) t.animated_pass();
  EXPECT_EQ(t.mode(), kGuarding);
  EXPECT_GE(passes, 24);
  EXPECT_TRUE(t.b->animation_is("Sit"));
}

// A step covers exactly 64 pixels and ends on the probed x; it is refused with no floor ahead or
// within 64 of the room's ends.
TEST(Shielder, StepsSixtyFourPixelsOrRefusesTheStep) {
  struct Case {
    double x, floor_to;
    double end_x;
  } cases[] = {{400, 1280, 464}, {400, 420, 400}, {1160, 1280, 1160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Shielder t("0", c.x);
    for (FrameObject* w : t.all(type_id::SolidWall)) w->set_position(-5000, -5000);
    t.wall(0, 300, c.floor_to, 100);
    t.mother->set_position(1270, 300);
    t.value(*t.b, H::mode) = kGuarding;
    t.value(*t.n, N::onscreen) = 1;
    t.value(*t.b, H::probe_ticks) = 49.5;  // a step try on this pass
    // 180 a second from 1: at 64 after 21 passes, done (80) after 27; the roll that would try
    // again does not come on a Level whose clock stands.
    t.pass(27);
    EXPECT_EQ(t.n->exact_x, c.end_x);
    EXPECT_EQ(t.value(*t.n, N::x), c.end_x);
    EXPECT_EQ(t.n->get_width(), 32) << "the box has its width again";
  }
}

// The wave attack slams once on frame 5: a ground wave toward him along the floor.
TEST(Shielder, TheSlamSendsOneGroundWaveTowardTheProtagonist) {
  Shielder t;
  t.mother->set_position(100, 300);
  t.value(*t.b, H::mode) = kWaveAttack;
  t.value(*t.n, N::direction) = -1;
  int passes = 0;
  while (t.mode() == kWaveAttack && passes++ < 800) t.animated_pass();
  EXPECT_EQ(t.mode(), kGuarding);
  int waves = 0;
  for (FrameObject* r : t.all(type_id::Randoms)) {
    if (t.value(*r, alt::Randoms::type) != random_type::generator ||
        t.value(*r, alt::Randoms::value2) != generator_kind::fire_wave) {
      continue;
    }
    ++waves;
    EXPECT_EQ(t.value(*r, alt::Randoms::value3), -500);
    EXPECT_EQ(r->exact_x, 400 - 48);
  }
  EXPECT_EQ(waves, 1);
}

// A ground wave that starts touching a shield soldier is marked once per contact.
TEST(Shielder, AWaveMeetingItIsMarkedOncePerContact) {
  Shielder t;
  Sprite* e = t.place(type_id::Effects, t.n->exact_x, t.n->exact_y - 10);
  e->set_collision_type(collision_type::box);
  t.value(*e, alt::Effects::type) = effect_kind::rocket_bomb;
  t.pass();
  EXPECT_EQ(t.value(*e, alt::Effects::variable6), 1);
  t.value(*e, alt::Effects::variable6) = 0;
  t.pass();
  EXPECT_EQ(t.value(*e, alt::Effects::variable6), 0) << "the same contact";
  e->set_position(-900, -900);
  t.pass();
  e->set_position(t.n->exact_x, t.n->exact_y - 10);
  t.pass();
  EXPECT_EQ(t.value(*e, alt::Effects::variable6), 1) << "a new contact";
}

// Exactly 1000 neither thinks nor breaks; 999 breaks the shield (once), flings it, records the
// defeat and leaves it lying under stars; 0 removes it at once, after its records and the shield.
TEST(Shielder, TheShieldBreaksBelow1000) {
  {
    Shielder t;
    t.value(*t.n, N::health) = 1000;
    t.value(*t.n, N::vulnerable) = -10;
    t.pass();
    EXPECT_EQ(t.mode(), kWaiting) << "no thinking, no break";
  }
  for (double health : {999.0, 0.0}) {
    SCOPED_TRACE(health);
    Shielder t("9");
    t.mother->set_position(700, 300);
    t.story().set_double_if_absent("murderrate2", 1);
    t.story().set_double_if_absent("murderrate", 2);
    t.value(*t.n, N::health) = health;
    t.pass();
    EXPECT_TRUE(t.story().has("shielder+400+300+vesh+5+"));
    EXPECT_EQ(t.story().get_number("murderrate"), 1);
    EXPECT_EQ(t.value(*t.n, N::vulnerable), 0);
    int shields = 0;
    for (FrameObject* e : t.all(type_id::Effects)) shields += sprite_of(*e).animation_is("Default2") ? 1 : 0;
    EXPECT_EQ(shields, 1) << "the flung shield";
    if (health == 0) {
      EXPECT_TRUE(t.n->is_destroyed());
      continue;
    }
    EXPECT_EQ(t.mode(), kBroken);
    EXPECT_EQ(t.value(*t.n, N::hurtful), 0);
    t.value(*t.n, N::air) = air_state::grounded;
    t.pass();
    EXPECT_EQ(t.value(*t.b, H::step_timer), 1) << "landed";
    EXPECT_EQ(t.effects_of(isle_effect::stun_stars), 1);
    t.pass(3);
    EXPECT_EQ(t.story().get_number("murderrate"), 1) << "counted once";
  }
}

// Standing against a guarding shield soldier costs the same health at any frame rate. Its hit
// knocks him back; he is put back against it on every pass.
double health_lost_to_a_shield_soldier(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  player_test::Stage level(options);
  level.solid(0, kFeet, 1280, 32);
  level.put(640, kFeet);
  Sprite* n = level.place(type_id::NPC, 640, kFeet);
  value(*n, N::type) = npc_kind::shield_soldier;
  set_state(value(*n, N::set), NpcSetup::registered);
  value(*n, N::id) = 77;
  value(*n, N::x) = 640;
  value(*n, N::y) = kFeet;
  level.run(1);
  double& health = value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  health = 100;
  for (int i = 0; i < trunc_i32(2.5 * fps); ++i) {
    level.m(alt::Mother::x) = 640;
    level.box().set_x(640);
    level.run(1);
  }
  return 100 - health;
}

TEST(ShielderContact, StandingAgainstItCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_shield_soldier);
}

}  // namespace
