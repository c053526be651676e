/*
 * Steps the ally, the electric bolts and the glass panel through simulated updates and checks what
 * they leave in the scene. A test sets up a shaft level, puts its objects and keys into the state
 * of interest, runs updates with pass, then reads back keys, object values, animations or counts
 * of spawned objects. The ally's clock gains one unit an update here, so update counts can be read
 * as clock values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area09/brawler_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace brawler_ally_arena_test {

using area09_test::Shaft;
namespace N = alt::NPC;
namespace R = alt::Randoms;

// The second fight's floor with the boss at x 1000 and the ally at `ally_x` beside the protagonist,
// the camera over both.
struct AllyFight : Shaft {
  explicit AllyFight(double ally_x, level_test::FixtureOptions options = {}) : Shaft(1000, 576, 400, 576, options) {
    set_key("secondfight", 1);
    start(1000, 576);
    // The ally only stands when more than 400 below the camera; with the camera at y 300 that
    // limit is 700, so at 576 he stays active.
    first(type_id::Scroll).set_position(640, 300);
    // The ally is two objects at one spot: this body shows the poses, while the NPC below carries
    // movement, facing and speed.
    sprite_ = place(type_id::N_Pimbrel, ally_x, 576);
    ally = npc(npc_kind::bomb_ally, ally_x, 576);
    value(*ally, N::notenemy) = 1;
    set_key("pimbrelbang", 0);
  }
  double clock() { return key("pimbrelbang"); }
  Sprite* look() { return sprite_; }
  int hits() {
    int n = 0;
    for (FrameObject* r : all(type_id::Randoms)) {
      // Damage and target single out the ally's blow, which also makes a generator of the same
      // object type.
      n += value(*r, R::type) == random_type::hitbox && value(*r, R::HitBox::damage) == 40 &&
           value(*r, R::HitBox::target) == hit_target::enemies;
    }
    return n;
  }
  Sprite* ally = nullptr;

 private:
  Sprite* sprite_ = nullptr;
};

TEST(BrawlerAlly, StrikesOnItsClockWithinReachAndIsHeldBackWhenFar) {
  {
    AllyFight level(800);
    level.pass(149);
    EXPECT_EQ(level.clock(), 149);
    level.pass();
    EXPECT_EQ(level.clock(), 300);  // within reach at 150: the summon starts
    level.pass(10);
    EXPECT_TRUE(level.look()->animation_is("Summon"));
    EXPECT_EQ(level.hits(), 0);
    level.pass(140);
    EXPECT_EQ(level.clock(), 550);
    // The blow at 450 moves the clock to 550 in the same update, so it cannot strike twice.
    EXPECT_EQ(level.hits(), 1);
    level.pass(30);
    EXPECT_EQ(level.clock(), -200);
    EXPECT_TRUE(level.look()->animation_is("Action Idle"));
  }
  {
    AllyFight level(500);
    level.pass(150);
    EXPECT_EQ(level.clock(), 130);
    // Out of reach, the clock loops from 130 up to 150 and back, every 20 updates.
    level.pass(100);
    EXPECT_LT(level.clock(), 150);
    EXPECT_EQ(level.hits(), 0);
  }
  // The boss's recovery calls the summon off.
  AllyFight level(800);
  level.set_key("pimbrelbang", 400);
  level.set_key("me-behave1", 3);
  level.set_key("me-move1", 5);
  // The clock reaches 401, inside the summon's 300 to 550 window, and drops to 130.
  level.pass();
  EXPECT_EQ(level.clock(), 130);
}

TEST(BrawlerAlly, KeepsItsDistanceFromTheBoss) {
  struct Case {
    double ally_x;
    bool wall_behind, seedfull;
    double moving, direction;
  };
  // The boss is at 1000: at 800 the gap of 200 is under 256 and he retreats, at 720 the gap of 280
  // lies between both limits and he stands, at 500 he approaches unless the boss is full of seeds.
  for (const Case& c : {Case{800, false, false, 1, -1}, Case{800, true, false, 0, 1}, Case{720, false, false, 0, 1},
                        Case{500, false, false, 1, 1}, Case{500, false, true, 0, 1}, Case{800, false, true, 1, -1}}) {
    AllyFight level(c.ally_x);
    if (c.wall_behind) level.wall(c.ally_x - 40, 500, 36, 200);
    // Only the key's presence counts, so 0 is enough.
    if (c.seedfull) level.set_key("me-seedfull", 0);
    level.pass();
    EXPECT_EQ(level.value(*level.ally, N::moving), c.moving) << c.ally_x << c.wall_behind << c.seedfull;
    EXPECT_EQ(level.value(*level.ally, N::direction), c.direction) << c.ally_x << c.wall_behind << c.seedfull;
  }
}

TEST(BrawlerAlly, SlamThrowsItUpOnlyInTheImpactsUpdateAndTheChargedElevatorSendsItOff) {
  // The throw tests for exactly 300, so 301 must leave him alone.
  for (double clock : {300.0, 301.0}) {
    AllyFight level(800);
    level.set_key("me-move1", 3);
    level.set_key("me-move2", clock);
    level.pass();
    EXPECT_EQ(level.value(*level.ally, N::speed2), clock == 300 ? -950 : 0) << clock;
    EXPECT_EQ(level.look()->animation_is("Fall"), clock == 300) << clock;
  }
  AllyFight level(0);
  level.set_key("charged_vator", 1);
  level.pass();
  EXPECT_EQ(level.value(*level.ally, N::moving), 1);
  EXPECT_EQ(level.value(*level.ally, N::direction), -1);
  EXPECT_TRUE(level.look()->animation_is("Run"));
  EXPECT_EQ(level.allies(), 1);
  level.value(*level.ally, N::x) = -40;
  // The exit compares the object's own position with -40, inclusively.
  level.ally->set_position(-40, 576);
  level.pass();
  EXPECT_EQ(level.allies(), 0);
}

TEST(BrawlerArena, FlaredBoltsSettleThenFlickerAndSparkAtMostTenTimesASecond) {
  Shaft level(1000, 512);
  level.start(1000, 512);
  std::vector<Sprite*> bolts;
  for (int i = 0; i < 4; ++i) {
    Sprite* b = level.place(type_id::Effects, 900 + 50 * i, 500);
    level.value(*b, alt::Effects::type) = effect_kind::inert_24;
    b->set_height(static_cast<float>(6 * b->image_height()));
    // The hidden fourth bolt still settles but cannot be chosen for sparks.
    b->set_visible(i < 3);
    bolts.push_back(b);
  }
  const double rest = 2.5 * bolts[0]->image_height(), flared = 6 * bolts[0]->image_height();
  level.pass();
  EXPECT_NEAR(bolts[0]->get_height(), flared - 800.0 / 60, 0.01);
  for (int i = 1; i < 60; ++i) {
    // The spark limit reads total time, not the update count.
    level.f.total_time = i / 60.0;
    level.pass();
  }
  // Sparks and a puff for each firing.
  int puffs = 0;
  for (FrameObject* e : level.all(type_id::Effects)) puffs += static_cast<Sprite*>(e)->animation_is("Blue Puff");
  EXPECT_EQ(puffs, 10);
  level.pass(200);
  for (Sprite* b : bolts) {
    EXPECT_LE(b->get_height(), rest);
    // The flicker takes a fresh random amount off the resting height each update, so it never
    // accumulates.
    EXPECT_GT(b->get_height(), rest - 32);
  }
}

TEST(BrawlerArena, GlassPanelShattersOnce) {
  level_test::FixtureOptions options;
  options.record_sounds = true;
  Shaft level(1000, 512, 700, 512, options);
  level.scene().set_double_if_absent("basefx_vol", 1);
  level.start(1000, 512);
  Sprite* panel = level.gadget(brawler_gadget::glass_panel, 1000, 576);
  const size_t effects = level.all(type_id::Effects).size();
  const size_t sounds = level.sounds().size();
  level.pass();
  EXPECT_EQ(level.value(*panel, alt::Gadget::GlassPanel::shattered), 1);
  int shards = 0;
  for (FrameObject* e : level.all(type_id::Effects)) shards += static_cast<Sprite*>(e)->animation_is("Default3");
  EXPECT_EQ(shards, 12);
  EXPECT_EQ(level.global(global_value::slow_motion_timer), 60);
  EXPECT_EQ(level.sounds().size() - sounds, 3u);
  const size_t after = level.all(type_id::Effects).size();
  // The flash and the dust come on top of the twelve shards.
  EXPECT_GT(after, effects + 12);
  level.pass();
  EXPECT_EQ(level.all(type_id::Effects).size(), after);
}

}  // namespace
