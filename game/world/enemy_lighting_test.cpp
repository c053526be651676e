#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/kit/testing/level_fixture.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace enemy_lighting_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;

constexpr double kLightX = 500;
constexpr double kLightY = 400;

// A dark room (darkness 11 unless told) with a light of the given shape at (500, 400).
struct LightRig {
  explicit LightRig(int shape, double darkness = 11) {
    level.story().set_double_if_absent("subtractive", darkness);
    light = level.place(type_id::Effects, kLightX, kLightY, level_layer::sprites);
    level.value(*light, alt::Effects::type) = effect_kind::halo;
    light->set_animation("Subtractive");
    light->force_frame(shape);
    light->set_visible(true);
    light->color.a = 255;
  }
  // A tracked enemy whose test point (its x, the middle of its height) is at (x, y).
  Sprite* enemy_at(double x, double y, double light_value = 1) {
    Sprite* n = level.place(type_id::NPC, x, 0);
    n->set_position(x, y + n->get_height() / 2);
    level.value(*n, N::light) = light_value;
    return n;
  }
  double lit(Sprite* n) { return level.value(*n, N::light); }
  LevelFixture level{LevelStart::bare};
  Sprite* light = nullptr;
};

TEST(EnemyLighting, DarknessAtTenLightsEveryTrackedEnemyWithoutALight) {
  for (double darkness : {10.0, 11.0}) {
    LightRig rig(1, darkness);
    rig.light->set_visible(false);
    Sprite* tracked = rig.enemy_at(0, 0);
    Sprite* untracked = rig.enemy_at(0, 0, 0);
    rig.level.call(run_npc_light_group);
    EXPECT_EQ(rig.lit(tracked), darkness <= 10 ? 2 : 1);
    EXPECT_EQ(rig.lit(untracked), 0);
    rig.level.call(run_npc_light_group);
    EXPECT_EQ(rig.lit(tracked), darkness <= 10 ? 2 : 1) << "recomputed each pass";
  }
}

TEST(EnemyLighting, ARoundLightReachesThirtyFivePercentOfItsSize) {
  LightRig rig(1);
  rig.light->set_width(200);
  rig.light->set_height(200);
  // The sprite's width is its image's times a single-precision scale, so the edge itself is
  // rounded; a pixel inside and a pixel beyond it tell the reach.
  Sprite* near = rig.enemy_at(kLightX + 69, kLightY);
  Sprite* far = rig.enemy_at(kLightX - 71, kLightY);
  Sprite* below = rig.enemy_at(kLightX, kLightY + 71);
  rig.level.call(run_npc_light_group);
  EXPECT_EQ(rig.lit(near), 2);
  EXPECT_EQ(rig.lit(far), 1);
  EXPECT_EQ(rig.lit(below), 1);
}

TEST(EnemyLighting, OnlyShownNearlyOpaqueLightsGiveLight) {
  struct Case {
    const char* what;
    uint8_t alpha;
    bool visible;
    bool layer_shown;
    double marked;  // the halo's `movedir`; -2 gives no light
    bool lit;
  };
  const Case cases[] = {
      {"90 %", 230, true, true, 0, true},   {"89 %", 229, true, true, 0, false},
      {"hidden", 255, false, true, 0, false}, {"hidden layer", 255, true, false, 0, false},
      {"marked", 255, true, true, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LightRig rig(1);
    rig.light->color.a = c.alpha;
    rig.light->set_visible(c.visible);
    rig.level.f.layer(level_layer::sprites).visible = c.layer_shown;
    rig.level.value(*rig.light, alt::Effects::movedir) = c.marked;
    Sprite* n = rig.enemy_at(kLightX, kLightY);
    rig.level.call(run_npc_light_group);
    EXPECT_EQ(rig.lit(n), c.lit ? 2 : 1);
  }
}

TEST(EnemyLighting, AConeHalfAngleGrowsWithItsStretch) {
  // At the image's own height the half-angle is 10.25 degrees, stretched twice 20.5.
  struct Case {
    double stretch;
    double degrees;
    bool lit;
  };
  const Case cases[] = {{1, 9.5, true}, {1, 11, false}, {2, 20, true}, {2, 21.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stretch) + " " + std::to_string(c.degrees));
    LightRig rig(3);
    // Far enough along the cone for whole pixels to tell the angles apart, within its reach.
    const double along = 5.0 * rig.light->image_height();
    rig.light->set_width(static_cast<float>(2 * along + 2));
    rig.light->set_height(static_cast<float>(rig.light->image_height() * c.stretch));
    const double side = std::floor(along * std::tan(c.degrees / 57.29577951308232));
    Sprite* n = rig.enemy_at(kLightX + along, kLightY + side);
    rig.level.call(run_npc_light_group);
    EXPECT_EQ(rig.lit(n), c.lit ? 2 : 1);
  }
}

TEST(EnemyLighting, AnOverlapLightLightsEveryEnemyItTouchesWhileOneIsTested) {
  for (bool any_tracked : {true, false}) {
    LightRig rig(2);
    rig.light->set_width(300);
    rig.light->set_height(300);
    Sprite* untracked = rig.enemy_at(kLightX, kLightY, 0);
    if (any_tracked) rig.enemy_at(3000, 3000);
    rig.level.call(run_npc_light_group);
    EXPECT_EQ(rig.lit(untracked), any_tracked ? 2 : 0);
  }
}

}  // namespace
