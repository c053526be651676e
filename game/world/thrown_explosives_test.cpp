#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/npc_setup.h"
#include "game/player/player_test_support.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace thrown_explosives_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;
namespace B = alt::ExplosiveBody;
namespace T = alt::ExplosiveBody::Thrown;
namespace R = alt::Randoms;

// A small Level with room to fly in, explosives thrown into it, and their group run as the
// dispatcher runs it (physics left out: the tests set what it would leave).
struct ExplosiveLevel {
  ExplosiveLevel() {
    level.f.width = 4000;
    level.f.height = 4000;
  }
  Sprite* throw_one(double kind, const std::string& data, double x = 1000, double y = 1000) {
    Sprite* n = level.place(type_id::NPC, x, y);
    set_state(level.value(*n, N::set), NpcSetup::registered);
    level.value(*n, N::id) = ++next_id;
    level.value(*n, N::type) = npc_kind::thrown_explosive;
    level.value(*n, N::variable) = kind;
    level.value(*n, N::x) = x;
    level.value(*n, N::y) = y;
    level.value(*n, N::direction) = 1;
    level.text(*n, N::data) = data;
    return n;
  }
  // One pass of the group; the frame counter moves on as a pass of the game moves it.
  void pass() {
    level.f.frame_counter += 1;
    level.call(npc_thrown_explosive_events);
    level.commit();
  }
  Sprite* body() {
    std::vector<FrameObject*> bodies = level.all(type_id::ExplosiveBody);
    return bodies.empty() ? nullptr : static_cast<Sprite*>(bodies.front());
  }
  std::vector<Sprite*> blasts() {
    std::vector<Sprite*> out;
    for (FrameObject* r : level.all(type_id::Randoms)) {
      if (level.value(*r, R::type) == random_type::generator && level.value(*r, R::Generator::kind) == generator_kind::bomb_blast) {
        out.push_back(static_cast<Sprite*>(r));
      }
    }
    return out;
  }
  LevelFixture level{LevelStart::bare};
  double next_id = 0;
};

TEST(ThrownExplosives, SetUpByKind) {
  struct Case {
    double kind;
    const char* animation;
    double width, bounces, fuse, roller;
  };
  const Case cases[] = {
      {0, "Default", 32, 2, 0, 0}, {1, "Grenade", 32, 2, 0, 0}, {2, "Bomb", 16, 2, 90, 1},
      {3, "Napalm", 48, 2, 300, 1}, {4, "EMP", 35, 2, 0, 0},   {5, "Shocker", 32, 2, 500, 0},
      {6, "Egg", 32, 3, 0, 0},
  };
  for (const Case& c : cases) {
    ExplosiveLevel l;
    Sprite* n = l.throw_one(c.kind, "10,20,2,90,0,300");
    l.pass();
    SCOPED_TRACE(c.animation);
    Sprite* body = l.body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->get_animation_name(), c.animation);
    EXPECT_EQ(l.level.value(*body, B::npc_id), l.level.value(*n, N::id));
    EXPECT_EQ(l.level.value(*body, T::bounces_left), c.bounces);
    EXPECT_EQ(l.level.value(*body, T::fuse), c.fuse);
    EXPECT_EQ(l.level.value(*n, N::width), c.width);
    EXPECT_EQ(l.level.value(*n, N::roller), c.roller);
    EXPECT_EQ(l.level.value(*n, N::set), as_number(NpcSetup::set_up));
    EXPECT_EQ(l.level.value(*n, N::notenemy), 1);
    // The default explosive and the EMP carry a deflect flash linked to them.
    int flashes = 0;
    for (FrameObject* e : l.level.all(type_id::Effects)) {
      if (l.level.value(*e, alt::Effects::type) == effect_kind::deflect_flash) ++flashes;
    }
    EXPECT_EQ(flashes, c.kind == 0 || c.kind == 4 ? 1 : 0);
  }
}

// A box thrown with no size, of a kind the set-up does not size: its body keeps its own size
// rather than a scale divided by the box's 0.
TEST(ThrownExplosives, ABodyOfABoxWithoutSizeKeepsItsSize) {
  ExplosiveLevel l;
  Sprite* n = l.throw_one(7, "10,20,2,90,0,300");
  l.level.value(*n, N::width) = 0;
  l.level.value(*n, N::height) = 0;
  for (int i = 0; i < 3; ++i) l.pass();
  Sprite* body = l.body();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->get_width(), body->image_width());
  EXPECT_EQ(body->get_height(), body->image_height());
}

TEST(ThrownExplosives, BombFuseAndBlastFactor) {
  struct Case {
    int slots_with_item;
    double factor;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 3}}) {
    ExplosiveLevel l;
    l.level.story().set_int_if_absent("stackactive", 3);
    for (int k = 1; k <= 3; ++k) {
      l.level.story().set_int_if_absent("StackSlot" + std::to_string(k), k <= c.slots_with_item ? stack_slot_item::bomb_blast : 0);
    }
    Sprite* n = l.throw_one(2, "0,40,0,10");
    l.level.value(*n, N::air) = air_state::grounded;
    l.pass();  // set up; the body joins at the commit
    int passes = 1;
    while (l.blasts().empty() && passes < 40) {
      l.pass();
      ++passes;
    }
    SCOPED_TRACE(c.slots_with_item);
    // Ten frames of fuse: the body's first pass counts the first one down.
    EXPECT_EQ(passes, 12);
    ASSERT_EQ(l.blasts().size(), 1u);
    Sprite& blast = *l.blasts().front();
    EXPECT_EQ(l.level.value(blast, R::Generator::BombBlast::scale), c.factor);
    EXPECT_EQ(blast.get_width(), 48 * c.factor);
    EXPECT_EQ(l.level.value(blast, R::Generator::BombBlast::enemy_damage), 40);
    EXPECT_TRUE(n->is_destroyed());
  }
}

TEST(ThrownExplosives, BombTouchingAnEnemyGoesOffAtOnce) {
  ExplosiveLevel l;
  Sprite* n = l.throw_one(2, "0,40,0,600");
  l.pass();
  Sprite* enemy = l.level.place(type_id::NPC, 1000, 1030);  // its feet inside the body
  l.level.value(*enemy, N::notenemy) = 0;
  l.level.value(*enemy, N::id) = 99;
  l.pass();
  EXPECT_EQ(l.blasts().size(), 1u) << "a long fuse is cut by the enemy it touches";
  EXPECT_TRUE(n->is_destroyed());
}

// A bomb shot dead on the pass it touches an enemy is destroyed, and the rest of its update still
// runs on that pass: it goes off.
TEST(ThrownExplosives, ABombShotDeadAsItTouchesAnEnemyStillGoesOff) {
  ExplosiveLevel l;
  Sprite* n = l.throw_one(2, "0,40,0,600");
  l.pass();
  Sprite* enemy = l.level.place(type_id::NPC, 1000, 1030);
  l.level.value(*enemy, N::notenemy) = 0;
  l.level.value(*enemy, N::id) = 99;
  l.level.value(*n, N::health) = 0;
  l.pass();
  EXPECT_TRUE(n->is_destroyed());
  EXPECT_EQ(l.blasts().size(), 1u);
}

TEST(ThrownExplosives, WallHitsTurnAndHalveTheSpeedExceptTheEgg) {
  for (double kind : {0.0, 6.0}) {
    ExplosiveLevel l;
    Sprite* n = l.throw_one(kind, "0,0,0");
    l.pass();
    l.level.value(*n, N::maxspeed) = 400;
    l.level.value(*n, N::speed) = 400;
    l.level.value(*n, N::colliding) = 1;
    l.pass();
    EXPECT_EQ(l.level.value(*n, N::direction), -1) << kind;
    EXPECT_EQ(l.level.value(*n, N::maxspeed), kind == 6 ? 400 : 200) << kind;
  }
}

TEST(ThrownExplosives, BouncesAreOncePerRunOfPasses) {
  ExplosiveLevel l;
  Sprite* first = l.throw_one(1, "0,0,3");
  Sprite* second = l.throw_one(1, "0,0,3", 1500);
  l.pass();
  for (Sprite* n : {first, second}) l.level.value(*n, N::air) = air_state::rising;
  l.pass();
  // The first lands with 1200 pixels per second of fall; the second lands in the next pass.
  l.level.value(*first, N::air) = air_state::grounded;
  l.level.value(*first, N::speed2) = 0;
  for (FrameObject* b : l.level.all(type_id::ExplosiveBody)) l.level.value(*b, T::fall_speed) = 1200;
  l.pass();
  EXPECT_EQ(l.level.value(*first, N::speed2), -800);
  EXPECT_EQ(l.level.value(*first, N::air), air_state::rising);
  l.level.value(*first, N::air) = air_state::grounded;
  l.level.value(*first, N::speed2) = 0;
  l.level.value(*second, N::air) = air_state::grounded;
  l.level.value(*second, N::speed2) = 0;
  l.pass();
  EXPECT_EQ(l.level.value(*second, N::speed2), 0) << "held: a bounce happened the pass before";
  for (FrameObject* b : l.level.all(type_id::ExplosiveBody)) {
    EXPECT_EQ(l.level.value(*b, T::bounces_left), l.level.value(*b, B::npc_id) == 1 ? 2 : 3);
  }
}

TEST(ThrownExplosives, AParriedEmpFliesUpAndVanishesWithoutExploding) {
  ExplosiveLevel l;
  Sprite* n = l.throw_one(4, "0,0,0", 1000, 300);
  l.pass();
  Sprite* wrench = l.level.place(type_id::Randoms, 1010, 310);  // on the body
  l.level.value(*wrench, R::HitBox::attack) = attack_kind::wrench_spin;
  l.pass();
  wrench->set_position(-5000, -5000);
  ASSERT_EQ(l.level.value(*n, N::maxspeed), -999);
  const double y0 = n->exact_y;
  l.pass();
  EXPECT_NEAR(n->exact_y, y0 - 1400.0 / 60.0, 1e-9);
  EXPECT_EQ(l.level.value(*n, N::y), n->exact_y);
  for (int i = 0; i < 40 && !n->is_destroyed(); ++i) l.pass();
  EXPECT_TRUE(n->is_destroyed());
  EXPECT_LT(n->exact_y, -64);
  EXPECT_GE(n->exact_y, -64 - 1400.0 / 60.0);
  EXPECT_TRUE(l.blasts().empty());
}

TEST(ThrownExplosives, AnOrphanBodyGoesInTheSecondPass) {
  ExplosiveLevel l;
  Sprite* n = l.throw_one(1, "0,0,0");
  l.pass();
  Sprite* body = l.body();
  l.level.value(*n, N::id) = 77;  // its explosive is gone; another one keeps the group running
  l.pass();
  EXPECT_FALSE(body->is_destroyed());
  l.pass();
  EXPECT_TRUE(body->is_destroyed());
}

TEST(ThrownExplosives, ShockerGoesOffAfterADropOf140) {
  for (double drop : {139.0, 140.0}) {
    ExplosiveLevel l;
    Sprite* n = l.throw_one(5, "0,0,0,5");
    l.pass();
    l.level.value(*n, N::air) = air_state::grounded;
    l.pass();  // on the ground: the body's height is noted
    l.pass();  // and again once the body stands on the box
    l.level.value(*n, N::air) = air_state::rising;
    l.level.value(*n, N::y) += drop;
    n->set_y(n->exact_y + drop);
    l.pass();  // falls: the body is placed lower
    l.level.value(*n, N::air) = air_state::grounded;
    l.pass();
    EXPECT_EQ(n->is_destroyed(), drop >= 140) << drop;
    EXPECT_EQ(l.blasts().size(), drop >= 140 ? 1u : 0u) << drop;
  }
}

TEST(ThrownExplosives, EggExplodesWhenItTouchesTheProtagonist) {
  ExplosiveLevel l;
  Sprite* n = l.throw_one(6, "0,0,0", 500, 500);
  l.pass();
  l.pass();
  EXPECT_EQ(l.level.value(*n, N::speed2), -750) << "every flight starts with a leap";
  EXPECT_FALSE(n->is_destroyed());
  l.level.place(type_id::Mother, n->exact_x, n->exact_y);
  l.pass();
  EXPECT_TRUE(n->is_destroyed());
  EXPECT_EQ(l.blasts().size(), 1u);
}

// A shocker touching the protagonist drops a hurt box on every pass of contact; the protagonist's
// invincibility after a hit absorbs the extra boxes of a fast frame rate, so a second of contact
// costs the same health at 30, 60 and 144 passes a second.
TEST(ThrownExplosives, ShockerContactCostsTheSameAtAnyFrameRate) {
  auto health_lost = [](int fps) {
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / fps;
    player_test::Stage stage(options);
    double& health = value(stage.first(type_id::ViewAnchor), alt::ViewAnchor::health);
    health = 100;
    stage.global(global_value::challenge_level) = 0;
    stage.solid(0, player_test::kFloorTop, 1280, 32);
    stage.put(640, player_test::kFloorTop);
    Sprite* n = stage.place(type_id::NPC, 640, player_test::kFloorTop, 2);
    set_state(stage.value(*n, N::set), NpcSetup::registered);
    stage.value(*n, N::id) = 7001;
    stage.value(*n, N::type) = npc_kind::thrown_explosive;
    stage.value(*n, N::variable) = 5;  // the shocker
    stage.value(*n, N::x) = n->exact_x;
    stage.value(*n, N::y) = n->exact_y;
    stage.value(*n, N::direction) = 1;
    stage.text(*n, N::data) = "0,0,0,5";  // 5 damage a touch
    // The protagonist is knocked back by a hit: the shocker keeps up with it, so the contact lasts.
    FrameObject& box = *stage.all(type_id::Mother).front();
    int touching = 0;
    for (int pass = 0; pass < fps; ++pass) {
      n->set_position(box.exact_x, box.exact_y);
      stage.value(*n, N::x) = box.exact_x;
      stage.value(*n, N::y) = box.exact_y;
      stage.step();
      touching += n->overlaps(box) ? 1 : 0;
    }
    EXPECT_GE(touching, fps * 9 / 10) << fps;  // a hurt box dropped on nearly every pass
    return 100 - health;
  };
  const double at_60 = health_lost(60);
  EXPECT_GT(at_60, 0);
  for (int fps : {30, 144}) EXPECT_EQ(health_lost(fps), at_60) << fps << " passes a second";
}

}  // namespace
