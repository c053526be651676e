// The burrowing boss's hole modes (the leap, the dive, the quake and the spin, with their holds and
// their ends), its skull bombs' landing, its hit by the protagonist's blows, and its clock windows
// at a low frame rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/burrowing_boss.h"
#include "game/areas/area02/burrowing_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/sprite.h"

namespace burrowing_hole_test {

namespace C = alt::N_Controller::Burrowing;
namespace P = alt::BossPart::Burrowing;
namespace R = alt::Randoms;
using burrowing_test::Fight;
using section_test::v;

// A fight with its boss built, standing idle, the sounds recorded and audible.
struct Built : Fight {
  explicit Built(double fps = 60) : Fight(options(fps)) {
    scene().set_double_if_absent("basefx_vol", 1);
    update();
  }
  static level_test::FixtureOptions options(double fps) {
    level_test::FixtureOptions o;
    o.frame_time = 1.0 / fps;
    o.record_sounds = true;
    return o;
  }
  Sprite* body() { return piece(burrowing::piece::head); }
  int count_sounds(int sound, int channel = -1) {
    return static_cast<int>(std::count_if(sounds().begin(), sounds().end(), [&](const level_test::PlayedSound& p) {
      return p.sound == sound && (channel < 0 || p.channel == channel);
    }));
  }
  int count_puffs(int kind) {
    const auto r = all(type_id::Randoms);
    return static_cast<int>(std::count_if(r.begin(), r.end(), [&](FrameObject* o) { return v(o, R::Generator::kind) == kind; }));
  }
  // Updates until the hole's mode is off, at most `limit` times; how many it took.
  int updates_until_off(int limit) {
    for (int i = 1; i <= limit; ++i) {
      update();
      if (c(C::mode) == 0) return i;
    }
    return -1;
  }
};

double angle_off(Sprite* s, double want) { return std::remainder(s->get_angle() - want, 360); }

TEST(BurrowingHole, LeapHoldsAtOneAndFortyUntilMovedOnThenBurstsAndEnds) {
  Built s;
  s.c(C::facing) = 1;
  s.c(C::mode) = 2;
  s.update();
  EXPECT_EQ(v(s.scroll, alt::Scroll::shake), 20);
  EXPECT_EQ(v(s.scroll, alt::Scroll::shakevel), 15);
  EXPECT_NEAR(angle_off(s.body(), -45), 0, 1e-4);
  EXPECT_EQ(v(s.piece(1), P::planted), 0);
  EXPECT_EQ(s.count_puffs(generator_kind::smoke_column), 1);
  for (int i = 0; i < 30; ++i) s.update();
  EXPECT_EQ(s.c(C::mode_timer), 2);  // held at 1, then the hole's tick
  s.c(C::mode_timer) = 20;
  for (int i = 0; i < 40; ++i) s.update();
  EXPECT_EQ(s.c(C::mode_timer), 41);
  EXPECT_EQ(s.count_sounds(sound_id::swing), 1);  // once through the whole turn
  s.c(C::mode_timer) = 60;
  s.update();
  EXPECT_EQ(s.body()->exact_y, s.c(C::base_y) + 5);  // back on its line, then the sink's first step
  EXPECT_NEAR(angle_off(s.body(), 35), 0, 1e-4);
  EXPECT_EQ(v(s.piece(1), P::planted), 1);
  EXPECT_EQ(s.count_puffs(generator_kind::dust_puffs), 2);
  EXPECT_EQ(s.updates_until_off(60), 40);  // 66 to 105
  EXPECT_EQ(s.c(C::mode_timer), 0);
}

// Its end in a story scene rocks the boss on; otherwise the mode stays off.
TEST(BurrowingHole, LeapEndsInASwayOnlyInTheStoryScene) {
  struct Case {
    bool scenes;
    double step, mode;
  };
  for (const Case& k : {Case{true, 1, 1}, Case{false, 1, 0}, Case{true, 2, 0}}) {
    SCOPED_TRACE(k.step + 10 * k.scenes);
    Built s;
    s.set_flag(level_flag::npc_scenes, k.scenes);
    v(&s.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step) = k.step;
    s.c(C::mode) = 2;
    s.c(C::mode_timer) = 105;
    s.update();
    EXPECT_EQ(s.c(C::mode), k.mode);
    s.update();
    if (k.mode == 1) {
      EXPECT_EQ(v(s.piece(2), P::planted), 1);  // the clamped clock starts the sway at once
      EXPECT_EQ(s.c(C::mode_timer), 1);
    }
  }
}

TEST(BurrowingHole, DiveHopsOneWayAndEndsAtFifteenSwappingTheStep) {
  for (const double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    Built s;
    s.c(C::facing) = facing;
    s.c(C::mode) = 4;
    s.c(C::dive_kind) = 1;
    const double x0 = s.body()->exact_x;
    s.update();
    EXPECT_EQ(v(s.piece(2), P::planted), 0);  // step side 1: piece 2 steps, piece 1 stands
    EXPECT_EQ(v(s.piece(1), P::planted), 1);
    EXPECT_EQ(s.updates_until_off(40), 15);
    EXPECT_EQ(s.c(C::step_side), 0);
    EXPECT_EQ(s.body()->exact_y, s.c(C::base_y));
    EXPECT_EQ(s.body()->get_angle(), 0);
    EXPECT_GT((s.body()->exact_x - x0) * facing, 50);  // 250 pixels a second for a quarter second
    EXPECT_EQ(s.count_puffs(generator_kind::dust_puffs), 1);
    EXPECT_EQ(s.count_sounds(sound_id::crash), 1);
  }
  // A clock written past the hop's end by another group still ends it.
  Built s;
  s.c(C::mode) = 4;
  s.c(C::mode_timer) = 60;
  s.update();
  EXPECT_EQ(s.c(C::mode), 0);
}

TEST(BurrowingHole, QuakeSinksLeansRumblesOnItsChannelAndEndsAtNinety) {
  for (const double volume : {1.0, 0.0}) {
    SCOPED_TRACE(volume);
    Built s;
    s.scene().set_double("basefx_vol", volume);
    s.c(C::mode) = 5;
    const double y0 = s.body()->exact_y;
    for (int i = 0; i < 30; ++i) s.update();
    EXPECT_GT(s.body()->exact_y, y0);
    EXPECT_LT(s.c(C::rumble_clock), 8);  // it drops with or without the sound
    EXPECT_GT(s.c(C::spin_angle), 0);
    EXPECT_LT(s.c(C::spin_angle), 45);
    EXPECT_EQ(s.updates_until_off(100), 61);  // the end at 90
    EXPECT_EQ(v(s.scroll, alt::Scroll::shake), 20);
    const int rumbles = s.count_sounds(sound_id::explosion, burrowing_channel::rumble);
    if (volume > 0) {
      EXPECT_EQ(rumbles, 11);  // from tick 10, one per 8
    } else {
      EXPECT_EQ(rumbles, 0);
    }
  }
}

TEST(BurrowingHole, SpinHeldAtFifteenThenStruggleHeldAtTwentyFiveThenDivesAway) {
  Built s;
  s.c(C::facing) = -1;
  s.c(C::mode) = 6;
  for (int i = 0; i < 20; ++i) s.update();
  EXPECT_EQ(s.c(C::mode_timer), 16);
  EXPECT_NEAR(s.c(C::spin_angle), 20 * 800 / 60.0, 1e-6);
  EXPECT_NEAR(angle_off(s.body(), -s.c(C::spin_angle)), 0, 1e-3);
  EXPECT_EQ(v(s.piece(5), P::orbit_angle), s.c(C::spin_angle));
  EXPECT_GE(s.count_sounds(sound_id::wrench_spin), 2);  // a whoosh each half turn
  s.c(C::mode_timer) = 20;
  s.update();
  EXPECT_EQ(s.c(C::mode), 6);
  EXPECT_EQ(s.c(C::mode_timer), 26);
  EXPECT_EQ(v(s.piece(1), P::part_turn), 160);
  EXPECT_LE(std::abs(angle_off(s.body(), -160)), 3.001);
  for (int i = 0; i < 10; ++i) s.update();
  EXPECT_EQ(s.c(C::mode_timer), 26);
  s.c(C::mode_timer) = 30;
  s.update();
  const double y = s.body()->exact_y;
  s.update();
  EXPECT_EQ(s.body()->exact_y, y + 10);  // sinking 600 pixels a second
  EXPECT_EQ(s.updates_until_off(40), 24);  // the end at 60
}

// With no stage to move it on (its stage is not there yet, or a scene never writes), the spin and
// then the struggle move on by themselves after ten seconds, and say so.
TEST(BurrowingHole, SpinAndStruggleMoveOnAfterTenSecondsWithNoStage) {
  Built s;
  s.c(C::mode) = 6;
  for (int i = 0; i < 598; ++i) s.update();
  EXPECT_EQ(s.c(C::mode_timer), 16);
  s.update();
  s.update();
  EXPECT_EQ(s.c(C::mode_timer), 26);
  EXPECT_NE(s.log().find("the spin waited"), std::string::npos);
  EXPECT_GT(s.updates_until_off(700), 590);
  EXPECT_NE(s.log().find("the struggle waited"), std::string::npos);
}

TEST(BurrowingHole, SkullBombLandsOnTheSandOnce) {
  struct Case {
    double y, variable;
    bool lands;
  };
  for (const Case& k : {Case{650, 0, true}, Case{600, 0, false}, Case{650, 1, false}}) {
    SCOPED_TRACE(k.y + k.variable);
    Built s;
    FrameObject* npc = s.place(type_id::NPC, 900, k.y);
    v(npc, alt::NPC::type) = npc_kind::skull_bomb;
    v(npc, alt::NPC::id) = 77;
    v(npc, alt::NPC::variable) = k.variable;
    Sprite* bomb = s.place<Sprite>(type_id::ExplosiveBody, 900, k.y, level_layer::front);
    v(bomb, alt::ExplosiveBody::npc_id) = 77;
    v(bomb, alt::ExplosiveBody::value29) = 1;
    v(bomb, alt::ExplosiveBody::aim_x) = 5;
    s.commit();
    s.update();
    s.update();
    EXPECT_EQ(v(bomb, alt::ExplosiveBody::value25), k.lands ? 1 : 0);
    EXPECT_EQ(s.count_puffs(generator_kind::dust_puffs), k.lands ? 1 : 0);
    EXPECT_EQ(s.count_sounds(sound_id::clink), k.lands ? 1 : 0);
    if (k.lands) {
      EXPECT_EQ(npc->exact_y, 616);
      EXPECT_EQ(v(npc, alt::NPC::y), 616);
      EXPECT_EQ(bomb->get_animation_name(), "Skullbomb2");
      EXPECT_EQ(v(bomb, alt::ExplosiveBody::aim_x), 0);
    }
  }
}

// The protagonist's blows on the boss's hit box take the cycle to its hurt: the heavy one to 500,
// the other to 470; the hurt then hops the boss backwards.
TEST(BurrowingHole, BlowOnTheHitBoxTakesTheCycleToItsHurt) {
  for (const double attack : {100.0, 99.0}) {
    SCOPED_TRACE(attack);
    Built s;
    s.c(C::stage) = 2;
    s.c(C::stage_timer) = 30;
    FrameObject* box = s.hit_box();
    Sprite* blow = s.place<Sprite>(type_id::Randoms, box->exact_x, box->exact_y - 100, level_layer::collisions);  // the box stands on its feet
    blow->set_width(64);
    blow->set_height(64);
    v(blow, R::type) = random_type::hitbox;
    v(blow, R::HitBox::attack) = attack;
    // The test content's pictures carry no pixels: both test as boxes.
    blow->set_collision_type(collision_type::box);
    static_cast<Sprite*>(box)->set_collision_type(collision_type::box);
    s.commit();
    ASSERT_TRUE(blow->overlaps(*box));
    s.update();
    EXPECT_EQ(s.c(C::stage_timer), (attack == 100 ? 500 : 470) + 1);
    EXPECT_EQ(s.c(C::mode), 4);
    EXPECT_EQ(s.c(C::dive_kind), -1);
  }
}

// At five updates a second every update carries the clocks twelve ticks: the side check, the
// mouth's draw and its shot, and the quake's end still happen.
TEST(BurrowingHole, LowFrameRateSkipsNoStepOfTheClocks) {
  Built s(5);
  s.c(C::stage) = 2;
  s.story().set_double("shooting2", 0);
  for (int i = 0; i < 3; ++i) s.update();
  EXPECT_EQ(s.c(C::mode), 4);  // the side check at 15, from 12 to 24
  bool drew = false;
  for (int i = 0; i < 12 && !drew; ++i) {
    s.update();
    drew = s.story_number("shooting1") >= 0;
  }
  EXPECT_TRUE(drew);
  const auto fired = [&] {
    const auto npcs = s.all(type_id::NPC);
    return std::any_of(npcs.begin(), npcs.end(), [](FrameObject* n) {
      return v(n, alt::NPC::type) == npc_kind::skull_bomb || v(n, alt::NPC::type) == npc_kind::thrown_explosive;
    });
  };
  for (int i = 0; i < 12 && !fired(); ++i) s.update();
  EXPECT_TRUE(fired());

  Built q(5);
  q.c(C::mode) = 5;
  EXPECT_EQ(q.updates_until_off(12), 9);  // 0, 12, ... 84, then 96 ends it
}

}  // namespace
