/*
 * Each test puts one generator into a bare level, sets the values its kind reads, runs its update
 * by hand and checks what came of it: the objects made, the generator's own values and whether it
 * destroyed itself. GeneratorLevel holds the level and gives the tests their generator, walls and
 * update call. Tests that run several updates commit between them, so that the list of created
 * objects holds just the latest update's work. Where an outcome depends on random draws, the test
 * replays the same draws from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/effects/effects.h"
#include "game/world/enemies.h"
#include "game/effects/generator_steps.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace randoms_generators_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace R = alt::Randoms;
namespace E = alt::Effects;

// Each case builds its own GeneratorLevel, so no object, global or created list carries over from
// one case to the next.
struct GeneratorLevel {
  // The kind is a number with a fraction, not an enum, because a generator may hold a value
  // between two kinds, such as 7.5. Only type and kind are set here; a test must write the other
  // values before the first run.
  Sprite* generator(double kind, double x = 400, double y = 300) {
    Sprite* g = level.place(type_id::Randoms, x, y);
    level.value(*g, R::type) = random_type::generator;
    level.value(*g, R::Generator::kind) = kind;
    return g;
  }
  // Steps this one generator once. The objects it makes are not stepped themselves, so tests see
  // them as they were created.
  void run(Sprite* g) {
    level.call([&] { run_goop_group(level.f, *g); });
  }
  // A wall or floor (an obstacle box, one of the Solids) with its box at these edges.
  Sprite* wall(double left, double top, double width, double height, double wall_id = 1) {
    // The size has to be set before the edges are read, since the edges depend on it. With the box
    // still at 0, an edge reads as its offset from the position: a left edge at -16 and a wanted
    // left of 300 give position 316.
    Sprite* b = level.place(type_id::ObstacleBox, 0, 0, level_layer::collisions);
    b->set_width(static_cast<float>(width));
    b->set_height(static_cast<float>(height));
    b->set_position(left - b->get_box_edge(BoxEdge::left), top - b->get_box_edge(BoxEdge::top));
    level.value(*b, alt::ObstacleBox::wall_id) = wall_id;
    return b;
  }
  LevelFixture level{LevelStart::bare};
};

// A table of kinds with the number of Effects and Randoms made by the first update. Kinds 0 and 22
// make nothing and stay; kind 15 with a count of 0 also makes nothing, but is destroyed.
TEST(RandomsGenerators, EachKindMakesItsObjectsInItsFirstUpdate) {
  struct Case {
    double kind;
    // Runs after the generator is placed and before its update, for the rows that need more than
    // the kind.
    std::function<void(GeneratorLevel&, Sprite*)> set;
    size_t effects;
    size_t randoms;
    bool destroyed;
  };
  auto none = [](GeneratorLevel&, Sprite*) {};
  const Case cases[] = {
      {0, none, 0, 0, false},
      {22, none, 0, 0, false},
      {2, none, 9, 0, true},
      {3, none, 4, 0, true},
      {4, none, 6, 1, true},
      {5, none, 10, 0, true},
      {7, none, 17, 2, true},
      {7.5, none, 17, 0, true},  // between the two blasts: the show without the hit boxes
      {8, none, 17, 2, true},
      {12, none, 10, 3, true},
      {14, [](GeneratorLevel& l, Sprite* g) { l.level.value(*g, R::Generator::Particles::count) = 16; }, 16, 0, true},
      {15, [](GeneratorLevel& l, Sprite* g) { l.level.value(*g, R::Generator::Particles::count) = 0; }, 0, 0, true},
      {20, none, 10, 0, true},
      {21, none, 18, 0, true},
      {21, [](GeneratorLevel& l, Sprite* g) { l.level.value(*g, R::Generator::GoopBurst::amount) = 0.5; }, 11, 0, true},
  };
  for (const Case& c : cases) {
    GeneratorLevel l;
    // The counter starts at 40 so that the generator must come out as 41. This holds for the rows
    // that make hit boxes too: the generator takes its number ahead of anything it creates.
    l.level.global(global_value::next_object_id) = 40;
    Sprite* g = l.generator(c.kind);
    c.set(l, g);
    l.run(g);
    // Names the kind in a failure message. The two rows of kind 21 print the same trace and differ
    // by their expected count, 18 or 11.
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(l.level.created(type_id::Effects).size(), c.effects);
    EXPECT_EQ(l.level.created(type_id::Randoms).size(), c.randoms);
    EXPECT_EQ(g->is_destroyed(), c.destroyed);
    EXPECT_EQ(l.level.value(*g, R::id), 41);
    EXPECT_EQ(l.level.value(*g, R::set), 1);
  }
}

// One update moves the clock from 5 to 6, except for the emitter and the ring, which must leave it
// at 5.
TEST(RandomsGenerators, TheTimerAgesEveryKindButTheParticleCounts) {
  for (double kind : {0, generator_kind::smoulder, generator_kind::particle_emitter, generator_kind::particle_ring}) {
    GeneratorLevel l;
    Sprite* g = l.generator(kind);
    l.level.value(*g, R::Generator::clock) = 5;
    l.level.value(*g, R::Generator::Smoulder::pace) = -100;   // the smoulder waits
    l.level.value(*g, R::Generator::Particles::rate) = 1;     // the emitter runs at a rate
    l.run(g);
    const bool counts = kind == generator_kind::particle_emitter || kind == generator_kind::particle_ring;
    EXPECT_EQ(l.level.value(*g, R::Generator::clock), counts ? 5 : 6) << kind;
  }
}

TEST(RandomsGenerators, BombBlastHitBoxesScaleAtLeastOne) {
  for (double kind : {generator_kind::bomb_blast, generator_kind::heavy_bomb_blast}) {
    GeneratorLevel l;
    Sprite* g = l.generator(kind);
    // A scale of 0.5 counts as 1 for the hit boxes: they stay 140 pixels, where a halved box would
    // be 70.
    l.level.value(*g, R::Generator::BombBlast::scale) = 0.5;
    l.level.value(*g, R::Generator::BombBlast::protagonist_damage) = 15;
    l.level.value(*g, R::Generator::BombBlast::enemy_damage) = 40;
    l.run(g);
    std::vector<Sprite*> boxes = l.level.created(type_id::Randoms);
    ASSERT_EQ(boxes.size(), 2u);
    // Told apart by creation order alone: the box against enemies is made first, the one against
    // the protagonist second. Each must carry its own damage, 40 and 15, so a swap shows up.
    Sprite& enemies = *boxes[0];
    Sprite& player = *boxes[1];
    EXPECT_EQ(enemies.get_width(), 140);
    EXPECT_EQ(player.get_height(), 140);
    const bool heavy = kind == generator_kind::heavy_bomb_blast;
    EXPECT_EQ(l.level.value(enemies, R::HitBox::damage), 40);
    EXPECT_EQ(l.level.value(enemies, R::HitBox::target), hit_target::enemies);
    EXPECT_EQ(l.level.value(enemies, R::HitBox::attack), heavy ? attack_kind::heavy_blast : attack_kind::bomb);
    EXPECT_EQ(l.level.value(enemies, R::damagetype), heavy ? damage_type::missile : damage_type::shotgun_blast);
    EXPECT_EQ(l.level.value(player, R::HitBox::damage), 15);
    EXPECT_EQ(l.level.value(player, R::HitBox::target), hit_target::protagonist);
    EXPECT_EQ(l.level.value(*first_of(l.level.f, type_id::Scroll), alt::Scroll::shake), 8);
  }
}

TEST(RandomsGenerators, ParticleRingAndGoopDraws) {
  GeneratorLevel l;
  Sprite* ring = l.generator(generator_kind::particle_ring);
  // Four particles stand 360 / 4 = 90 degrees apart, starting at -45. The last is 225, not wrapped
  // to -135, and the comparison is exact.
  l.level.value(*ring, R::Generator::Particles::count) = 4;
  l.level.value(*ring, R::Generator::Particles::speed) = 300;
  l.run(ring);
  std::vector<double> directions;
  for (Sprite* p : l.level.created(type_id::Effects)) directions.push_back(l.level.value(*p, E::movedir));
  EXPECT_EQ(directions, (std::vector<double>{-45, 45, 135, 225}));

  // The goop's droplets alternate sides: the draws and the sign replayed.
  l.level.commit();
  // The game's generator and the local copy start from the same seed. Every draw the burst makes
  // must be repeated below in the same order and with the same range, or all later values drift
  // apart.
  random_seed() = 777;
  uint32_t seed = 777;
  Sprite* goop = l.generator(generator_kind::goop_burst);
  l.run(goop);
  random_int(seed, 20);  // the squelch's pitch
  std::vector<Sprite*> drops = l.level.created(type_id::Effects);
  ASSERT_EQ(drops.size(), 18u);
  double side = 1;
  for (int i = 0; i < 16; ++i) {
    // Each droplet takes six draws. Only the third and fourth, direction and gravity, are
    // compared; the other four are drawn to keep the copy in step for the next droplet.
    random_int(seed, 33);
    random_int(seed, 33);
    const double dir = random_int(seed, 600) * side;
    EXPECT_EQ(l.level.value(*drops[static_cast<size_t>(i)], E::movedir), dir) << i;
    const double gravity = -300 - random_int(seed, 700);
    EXPECT_EQ(l.level.value(*drops[static_cast<size_t>(i)], E::gravity), gravity) << i;
    random_int(seed, 200);
    random_int(seed, 2000);
    // Flips after each droplet, so even indexes get a direction of zero or more and odd ones zero
    // or less.
    side = -side;
  }
  // Index 16 is the first object made after the 16 droplets, so the blast must follow them.
  EXPECT_EQ(drops[16]->get_animation_name(), "Goop Blast");
}

TEST(RandomsGenerators, ARateEmitterMakesAtMostOneParticleAnUpdate) {
  GeneratorLevel l;
  Sprite* g = l.generator(generator_kind::particle_emitter);
  l.level.value(*g, R::Generator::Particles::count) = 16;
  l.level.value(*g, R::Generator::Particles::rate) = 16;
  int made = 0, updates = 0;
  // The limit of 200 makes an emitter that never ends fail the count instead of hanging the test.
  while (!g->is_destroyed() && updates < 200) {
    l.run(g);
    const size_t now = l.level.created(type_id::Effects).size();
    EXPECT_LE(now, 1u);
    made += static_cast<int>(now);
    // Without this the next count would include the particles of earlier updates, and the limit of
    // one would fail.
    l.level.commit();
    ++updates;
  }
  EXPECT_EQ(made, 16);
  // 16 a second at 60 updates a second: the last one in the 60th update.
  EXPECT_NEAR(updates, 60, 1);
}

// The fire wave runs along a floor and meets a step up or a drop down at x 200.
struct WaveCase {
  double rise;  // > 0: a step that high; < 0: a drop that deep
  bool survives;
};

// Two pairs sit on either side of the limits: a step of 28 is climbed and 29 is not, a drop of 61
// is followed and 62 is not.
TEST(FireWaveGround, ClimbsAndDropsWithinItsLimits) {
  for (const WaveCase c : {WaveCase{28, true}, WaveCase{29, false}, WaveCase{-61, true}, WaveCase{-62, false}}) {
    GeneratorLevel l;
    Sprite* g = l.generator(generator_kind::fire_wave, 100, 300);
    l.level.value(*g, R::Generator::FireWave::running) = 1;
    l.level.value(*g, R::Generator::FireWave::speed) = 300;
    // Long enough that the life cannot run out in these 80 updates, so that only the ground can
    // end the wave.
    l.level.value(*g, R::Generator::FireWave::life) = 10000;
    text(*g, R::string) = "0,0,0,0,59";
    l.run(g);  // the first update sizes it
    // Read after the first update, because the box has no final size before it. The floor is then
    // laid 4 pixels below that edge.
    const double bottom = g->get_box_edge(BoxEdge::bottom);
    const double floor_top = bottom + 4;
    l.wall(0, floor_top, 200, 200);
    // y grows downwards, so a rise is subtracted. For 28 the second block's top is 28 higher and
    // its height 228, which keeps both undersides level; for -61 the top is 61 lower.
    if (c.rise > 0) l.wall(200, floor_top - c.rise, 400, 200 + c.rise);
    if (c.rise < 0) l.wall(200, floor_top - c.rise, 400, 200);
    double resting_y = 0;
    for (int i = 0; i < 80 && !g->is_destroyed(); ++i) {
      l.run(g);
      l.level.commit();
      // The height on the first floor, taken before the wave meets the change at x 200. It is the
      // base for the check below: 28 less after the step, 61 more after the drop.
      if (i == 10) resting_y = g->exact_y;
    }
    EXPECT_EQ(!g->is_destroyed(), c.survives) << c.rise;
    if (c.survives) { EXPECT_EQ(g->exact_y, resting_y - c.rise) << "it follows the ground, rise " << c.rise; }
  }
}

TEST(RandomsGenerators, LightningStopsAtTheWallsItsModeNames) {
  // Mode 0 stops at a wall with id 66; mode 1 goes through that one but stops at id 5.
  struct Case {
    double mode;
    double wall_id;
    bool stops;
  };
  for (const Case c : {Case{0, 66, true}, Case{1, 66, false}, Case{1, 5, true}}) {
    GeneratorLevel l;
    Sprite* g = l.generator(generator_kind::lightning_beam, 100, 100);
    l.level.value(*g, R::Generator::LightningBeam::target) = 0;
    l.level.value(*g, R::Generator::LightningBeam::target_x) = 2000;
    // Same y as the generator, so the beam aims level to the right. The wall spans y 0 to 400
    // across its path and x 300 to 340, well short of the target.
    l.level.value(*g, R::Generator::LightningBeam::target_y) = 100;
    l.level.value(*g, R::Generator::LightningBeam::no_flash) = 1;
    l.level.value(*g, R::Generator::LightningBeam::life) = -20;
    l.level.value(*g, R::Generator::LightningBeam::stops_at) = c.mode;
    l.wall(300, 0, 40, 400, c.wall_id);
    l.run(g);
    SCOPED_TRACE(c.mode);
    int segments = 0;
    Sprite* last = nullptr;
    for (Sprite* e : l.level.created(type_id::Effects)) {
      if (l.level.value(*e, E::type) == effect_kind::removal_switch) {
        ++segments;
        last = e;
      }
    }
    // Guards the use of last below, and fails if the beam drew no segment at all.
    ASSERT_NE(last, nullptr);
    if (c.stops) {
      // The beam must end at the wall's left face or at most 20 pixels before it.
      EXPECT_GE(l.level.value(*g, R::Generator::LightningBeam::end_x), 280);
      EXPECT_LE(l.level.value(*g, R::Generator::LightningBeam::end_x), 300);
      EXPECT_LT(segments, 10);
    } else {
      // 160 probes: a segment every fourth, the last at probe 157; the beam ends 30 pixels on.
      EXPECT_EQ(segments, 40);
      const double a = last->get_angle();
      // The angle is in degrees, so it is converted before the cosine.
      EXPECT_NEAR(l.level.value(*g, R::Generator::LightningBeam::end_x), last->exact_x + 30 * std::cos(a / kDegreesPerRadian), 1e-6);
    }
    EXPECT_FALSE(g->is_destroyed()) << "a life of -10 or less never ends it";
  }
}

TEST(RandomsGenerators, ChargingFlashEndsWhereItsLastStreakCameFrom) {
  GeneratorLevel l;
  Sprite* g = l.generator(generator_kind::charging_flash, 400, 400);
  l.level.value(*g, R::Generator::ChargingFlash::life) = 20;
  Sprite* end_flash = nullptr;
  for (int i = 0; i < 30 && end_flash == nullptr; ++i) {
    // Written again before every update: the flash must not rely on what this shared counter held.
    l.level.global(global_value::scratch_counter) = 999;  // other events leave it anything
    l.run(g);
    // The end flash is the first effect of the update that destroys the generator, so it has to be
    // fetched before the commit.
    if (g->is_destroyed()) end_flash = l.level.created(type_id::Effects).front();
    l.level.commit();
  }
  ASSERT_NE(end_flash, nullptr);
  const double a = std::atan2(end_flash->exact_y - 400, end_flash->exact_x - 400) * kDegreesPerRadian;
  // The tolerance covers an offset of one pixel on both axes, about 1.41.
  EXPECT_NEAR(std::hypot(end_flash->exact_x - 400, end_flash->exact_y - 400), 256, 1.5);
  // With y growing downwards, -90 is straight up, so the flash must lie in an arc above the
  // generator.
  EXPECT_GE(a, -156);
  EXPECT_LE(a, -44);
}

}  // namespace
