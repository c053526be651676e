// The shotgun ally of the last phase: made at the companion's actor (or not at all), its place
// between the protagonist and the rider, its shot and when it may start, its knock-down, the bounds
// it keeps, and the actor and sprite that follow it.

#include <gtest/gtest.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/final_rider.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_ally_test {

namespace N = alt::NPC;

// The last phase with the companion's actor at x 1000 on the floor, its sprite, the rider's
// display at 1400 and the protagonist at 1000; the first pass makes the ally.
struct AllyStage : area10_test::FinaleStage {
  explicit AllyStage(bool actor = true) : FinaleStage(true, seeded()) {
    fight();
    set_key("basefx_vol", 5);
    set_flag(level_flag::final_ally, true);
    if (actor) {
      Sprite* demo = place(type_id::Demo, 1000, key("wfloor"));
      value(*demo, alt::Demo::id) = kAllyActorId;
    }
    sprite = place(type_id::N_Yeska, 1000, key("wfloor"), level_layer::sprites);
    rider = place(type_id::R_Oduzereze, 1400, key("wfloor"), level_layer::sprites);
    first(type_id::Mother).set_position(1000, key("wfloor"));
    for (const char* k : {"cockb1", "cockb2", "cocka", "me-bezier"}) set_key(k, 0);
    ally_pass();
    ally = body(type_id::NPC, all(type_id::NPC).size() - 1);
    if (ally != nullptr && value(*ally, N::type) != npc_kind::final_ally) ally = nullptr;
    if (ally != nullptr) ally->set_collision_type(collision_type::box);
  }
  static level_test::FixtureOptions seeded() {
    level_test::FixtureOptions options;
    options.seed = 4242;
    options.record_sounds = true;
    return options;
  }
  void ally_pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.total_time += 1.0 / 60;
      call(run_final_ally_group);
      commit();
    }
  }
  void put_ally(double x) {
    ally->set_position(x, ally->exact_y);
    value(*ally, N::x) = x;
  }
  double state() { return key("fyeska_behave"); }
  Sprite* sprite = nullptr;
  Sprite* rider = nullptr;
  Sprite* ally = nullptr;
};

TEST(FinalAlly, WithoutTheActorNoAllyIsMadeButItsKeysAre) {
  AllyStage s(false);
  s.ally_pass(3);
  EXPECT_TRUE(s.scene().has("fyeska"));
  int allies = 0;
  for (FrameObject* n : s.all(type_id::NPC)) allies += s.value(*n, N::type) == npc_kind::final_ally ? 1 : 0;
  EXPECT_EQ(allies, 0);
}

TEST(FinalAlly, ItKeepsToTheRiderOrFollowsTheProtagonistAsTheRiderMoves) {
  struct Case {
    const char* what;
    double ally_x, mother_x, attack, jumping;
    double moving, direction;
  };
  const Case cases[] = {
      {"far from the rider: toward it", 1000, 1000, 0, 0, 1, 1},
      {"too close: away from it", 1200, 1000, 0, 0, 1, -1},
      {"in between: stands facing it", 1150, 1000, 0, 0, 0, 1},
      {"the rider dives: toward the protagonist", 1000, 700, 3, 0, 1, -1},
      {"the rider jumps: toward the protagonist", 1000, 700, 0, 1, 1, -1},
      {"the rider spins, the protagonist near: stands facing the rider", 1000, 1050, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AllyStage s;
    ASSERT_NE(s.ally, nullptr);
    s.put_ally(c.ally_x);
    s.first(type_id::Mother).set_position(c.mother_x, s.key("wfloor"));
    s.set_key("cockb1", c.attack);
    s.set_key("me-bezier", c.jumping);
    s.ally_pass();
    EXPECT_EQ(s.value(*s.ally, N::moving), c.moving);
    EXPECT_EQ(s.value(*s.ally, N::direction), c.direction);
  }
}

TEST(FinalAlly, AShotStartsOnlyOnTheGroundWhileTheRiderNeitherDivesNorJumps) {
  struct Case {
    double attack, jumping, air;
    bool shoots;
  };
  const Case cases[] = {{0, 0, 0, true}, {2, 0, 0, true}, {3, 0, 0, false}, {0, 1, 0, false}, {0, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack * 100 + c.jumping * 10 + c.air);
    AllyStage s;
    s.put_ally(1150);
    s.set_key("cockb1", c.attack);
    s.set_key("me-bezier", c.jumping);
    s.value(*s.ally, N::air) = c.air;
    s.set_key("fyeska_shoot", 199.5);
    s.ally_pass();
    EXPECT_EQ(s.state(), c.shoots ? 2 : 0);
    if (c.shoots) {
      EXPECT_GE(s.key("fyeska_shoot"), -49);
      EXPECT_LE(s.key("fyeska_shoot"), 25);
    }
  }
}

TEST(FinalAlly, TheShotFiresABlastAtTheRiderEjectsAShellAndEndsOrIsAbandonedInTheAir) {
  AllyStage s;
  s.put_ally(1150);
  s.set_key("fyeska_shoot", 200);
  s.ally_pass();
  ASSERT_EQ(s.state(), 2);
  const int shells = [&s] {
    int n = 0;
    for (const auto& p : s.sounds()) n += p.sound == sound_id::shell ? 1 : 0;
    return n;
  }();
  for (int i = 0; i < 60 && s.key("fyeska_behave2") < 500; ++i) s.ally_pass();
  EXPECT_NEAR(s.key("fyeska_behave2"), 500, 0.5);  // fired half a second in
  EXPECT_TRUE(s.sprite->animation_is("Shotgun Fire"));
  FrameObject* blast = nullptr;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (s.value(*e, alt::Effects::type) == effect_kind::rocket_bomb) blast = e;
  }
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(s.value(*blast, alt::Effects::movedir), 0);  // facing the rider on its right
  EXPECT_EQ(s.value(*blast, alt::Effects::x), s.sprite->exact_x + 74);
  EXPECT_EQ(s.value(*blast, alt::Effects::y), s.sprite->exact_y - 48);
  s.sprite->force_frame(8);
  s.ally_pass();
  EXPECT_EQ(s.key("fyeska_behave2"), 700);
  s.ally_pass(40);
  EXPECT_EQ(s.state(), 0);
  int after = 0;
  for (const auto& p : s.sounds()) after += p.sound == sound_id::shell ? 1 : 0;
  EXPECT_EQ(after, shells + 1);
  // A blast over the rider's body is marked as a hit.
  s.npc(npc_kind::final_rider, blast->exact_x, blast->exact_y);
  static_cast<Sprite*>(blast)->set_collision_type(collision_type::box);
  s.ally_pass();
  EXPECT_EQ(s.value(*blast, alt::Effects::variable6), 1);
  // Leaving the ground drops a shot.
  s.set_key("fyeska_shoot", 200);
  s.ally_pass();
  ASSERT_EQ(s.state(), 2);
  s.value(*s.ally, N::air) = air_state::falling;
  s.ally_pass();
  EXPECT_EQ(s.state(), 0);
}

TEST(FinalAlly, AHitKnocksItDownOnceItLiesAndGetsUp) {
  AllyStage s;
  s.put_ally(1150);
  s.set_key("fyeska_shoot", 200);
  s.ally_pass();
  ASSERT_EQ(s.state(), 2);  // a hit ends the shot too
  // The box has hurt the protagonist earlier in the pass and is spent (destroyed, still in its
  // list to the pass's end): it knocks the ally down all the same.
  Sprite* hit = s.randoms(s.ally->exact_x, s.ally->exact_y - 40, 64, 64);
  s.value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
  hit->destroy();
  const double y = s.ally->exact_y;
  s.ally_pass();  // knocked down and thrown in the same pass
  s.f.flush_destroyed();
  EXPECT_EQ(s.state(), 1);
  EXPECT_EQ(s.key("fyeska_behave2"), 1);
  EXPECT_EQ(s.value(*s.ally, N::speed2), -550);
  EXPECT_EQ(s.ally->exact_y, y - 16);
  EXPECT_TRUE(s.sprite->animation_is("Hurt"));
  // No landing yet: it is pushed back, and the box still over it does not hit it again.
  s.ally_pass(5);
  EXPECT_EQ(s.key("fyeska_behave2"), 1);
  EXPECT_EQ(s.value(*s.ally, N::speed), -300);
  s.value(*s.ally, N::air) = air_state::grounded;
  s.ally_pass();
  EXPECT_EQ(s.key("fyeska_behave2"), 3);  // landed, then counted from 2
  EXPECT_EQ(s.value(*s.ally, N::speed), 0);
  EXPECT_TRUE(s.sprite->animation_is("Devastated"));
  int passes = 0;
  while (s.state() == 1 && passes < 400) {
    s.ally_pass();
    ++passes;
  }
  EXPECT_NEAR(passes, 148 + 40, 2);
  EXPECT_EQ(s.key("fyeska_behave2"), 0);
}

TEST(FinalAlly, ItKeepsInsideTheArenaAndTheActorAndIdleFollowIt) {
  struct Case {
    double x, y_below, want_x;
  };
  const Case cases[] = {{600, 0, 672}, {2100, 0, 2000}, {1150, 50, 1150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    AllyStage s;
    s.put_ally(c.x);
    s.ally->set_position(c.x, s.key("wfloor") + c.y_below);
    s.value(*s.ally, N::direction) = -1;
    s.sprite->set_animation("Equip");
    s.ally_pass();
    EXPECT_EQ(s.ally->exact_x, c.want_x);
    EXPECT_EQ(s.ally->exact_y, s.key("wfloor"));
    FrameObject& actor = s.first(type_id::Demo);
    EXPECT_EQ(actor.exact_x, c.want_x);
    EXPECT_EQ(s.value(actor, alt::Demo::direction), s.value(*s.ally, N::direction));
    if (s.value(*s.ally, N::moving) == 0) {
      EXPECT_TRUE(s.sprite->animation_is("Equip"));  // not cut off by the idle
    }
  }
}

}  // namespace
