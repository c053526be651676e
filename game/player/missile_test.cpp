/*
 * Puts one missile at a chosen phase into a fresh stage, runs the shot pass and checks how the
 * missile ended. Blow-up and fizzle leave different traces: a blast is a generator object found in
 * the Randoms list, a fizzle is one play of sound 73. The fuse clock selects the phase and is
 * written directly, so a test can begin coasting, halted or lit without flying the missile there.
 * No state carries over between cases, because every case builds its own stage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/player/shot_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace missile_test {

using namespace shot_test;
namespace Mi = alt::PlayerShot::Missile;
namespace R = alt::Randoms;

class MissileStage : public ShotStage {
 public:
  // Sets speed and fuse independently, so the caller has to pass a pair that belongs together,
  // such as 1900 with a lit fuse.
  Sprite* missile(double x, double y, double speed, double fuse) {
    Sprite* m = shot(player_shot_kind::missile, x, y, 0, speed, 9999);
    value(*m, Mi::fuse_clock) = fuse;
    return m;
  }
  // Adds each comparison as 0 or 1. The type is tested first, so the generator slot is read only
  // on objects that are generators.
  int blasts() {
    int n = 0;
    for (FrameObject* r : all(type_id::Randoms)) {
      n += value(*r, R::type) == random_type::generator && value(*r, R::Generator::kind) == generator_kind::heavy_bomb_blast;
    }
    return n;
  }
};

// Fuse clock values: 0 while coasting, 1 on the update that halts the missile, 20 on the one that
// ignites it.
constexpr double kCoasting = 0, kHalted = 1, kLit = 20;

// What stops the missile: a wall, or an enemy the missile can hurt. A coasting missile fizzles; a
// halted or lit one blows up.
TEST(Missile, AHitFizzlesACoastingMissileAndBlowsUpAHaltedOne) {
  struct Case {
    const char* name;
    double fuse;
    bool wall;
    std::string weaknesses;
    double notenemy;
    bool stopped;
  };
  // Eleven entries of 1. The unaffected enemy below differs only in its fifth entry, -1, which is
  // enough to let the missile pass.
  const std::string weak = "1,1,1,1,1,1,1,1,1,1,1";
  const Case cases[] = {
      {"wall, coasting", kCoasting, true, "", 0, true},
      {"wall, halted", kHalted, true, "", 0, true},
      {"enemy, lit", kLit, false, weak, 0, true},
      {"enemy, coasting", kCoasting, false, weak, 0, true},
      {"enemy unaffected by missiles", kCoasting, false, "1,1,1,1,-1,1,1,1,1,1,1", 0, false},
      {"not an enemy", kLit, false, weak, 1, false},
  };
  for (const Case& c : cases) {
    MissileStage stage;
    // A halted missile gets speed 0, so the obstacle has to be met where the missile already
    // stands.
    const double speed = c.fuse == kCoasting ? 1000 : (c.fuse == kLit ? 1900 : 0);
    Sprite* m = stage.missile(400, 200, speed, c.fuse);
    if (c.wall) stage.solid(380, 150, 200, 100);
    if (!c.wall) {
      Sprite* enemy = stage.npc(380, 150, 200, 100);
      stage.text(*enemy, alt::NPC::weaknesses) = c.weaknesses;
      stage.value(*enemy, alt::NPC::notenemy) = c.notenemy;
    }
    stage.run_shots();
    EXPECT_EQ(m->is_destroyed(), c.stopped) << c.name;
    // Any fuse above 0 counts as armed. The lit missile at a non-enemy has fuse 20 but is not
    // stopped, so both flags are false and neither trace may appear.
    const bool blast = c.stopped && c.fuse > 0;
    const bool fizzle = c.stopped && c.fuse == kCoasting;
    EXPECT_EQ(stage.blasts(), blast ? 1 : 0) << c.name;
    EXPECT_EQ(stage.plays_of(73), fizzle ? 1 : 0) << c.name;
    if (blast) {
      EXPECT_EQ(stage.value(*stage.all(type_id::Randoms).back(), R::damagetype), damage_type::missile) << c.name;
    }
  }
}

TEST(Missile, ItBrakesHaltsAndIgnitesAboutTenUpdatesLater) {
  MissileStage stage;
  // Speed 60 is low enough for a single update to brake it to 0.
  Sprite* m = stage.missile(400, 100, 60, kCoasting);
  stage.run_shots();
  EXPECT_EQ(stage.value(*m, Mi::fuse_clock), kHalted);
  EXPECT_EQ(stage.value(*m, S::speed), 0);
  EXPECT_TRUE(m->animation_is("Missile"));
  EXPECT_EQ(stage.plays_of(20), 1);
  int updates = 0;
  // The limit of 30 makes a missile that never ignites fail the count below instead of looping
  // forever.
  while (stage.value(*m, S::speed) == 0 && updates < 30) {
    stage.run_shots();
    ++updates;
  }
  // The igniting pass is counted too: speed is still 0 after the ninth and 1900 after the tenth.
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(stage.value(*m, S::speed), 1900);
  EXPECT_EQ(stage.value(*m, Mi::fuse_clock), kLit);
  EXPECT_EQ(stage.plays_of(74), 1);
}

TEST(Missile, WaterFizzlesACoastingMissileAndSplashesALitOneOnce) {
  for (double fuse : {kCoasting, kLit}) {
    MissileStage stage;
    Sprite* water = stage.shaped(type_id::Gadget, 300, 100, 400, 300);
    stage.value(*water, alt::Gadget::kind) = gadget_kind::water;
    Sprite* m = stage.missile(350, 350, fuse == kLit ? 600 : 1000, fuse);
    stage.run_shots();
    if (fuse == kLit) stage.run_shots();  // the splash is once only
    if (fuse == kCoasting) {
      EXPECT_TRUE(m->is_destroyed());
      EXPECT_EQ(stage.plays_of(73), 1);
    } else {
      EXPECT_FALSE(m->is_destroyed());
      EXPECT_EQ(stage.plays_of(53), 1);
      EXPECT_EQ(stage.value(*m, Mi::splashed), 1);
    }
  }
}

// An electrified missile lights the dark every update with two invisible lights (Effects kind 36):
// the first 32 times scratch_index as the update left it, the second 64.
TEST(Missile, AnElectrifiedMissileMakesTwoLights) {
  MissileStage stage;
  Sprite* m = stage.missile(400, 100, 1000, kCoasting);
  stage.value(*m, Mi::electrified) = 1;
  // Gives a first light of 32 x 3 = 96, while the second stays at 64 whatever the index holds.
  stage.global(global_value::scratch_index) = 3;
  stage.run_shots();
  std::vector<double> strengths;
  for (FrameObject* e : stage.all(type_id::Effects)) {
    if (stage.value(*e, alt::Effects::type) == effect_kind::destroy_at_once) {
      strengths.push_back(stage.value(*e, alt::Effects::variable));
      EXPECT_FALSE(e->is_visible());
    }
  }
  // Compares order and length as well as values, so swapped lights or a third one fail.
  EXPECT_EQ(strengths, (std::vector<double>{96, 64}));
}

TEST(Missile, LeavingTheFrameEndsItWithoutBlastOrFizzle) {
  MissileStage stage;
  Sprite* m = stage.missile(-400, 100, 1900, kLit);
  stage.run_shots();
  // Destruction alone would also follow from a hit; the two zero counts below tell leaving the
  // frame apart from it.
  EXPECT_TRUE(m->is_destroyed());
  EXPECT_EQ(stage.blasts(), 0);
  EXPECT_EQ(stage.plays_of(73), 0);
}

}  // namespace
