// The hazards drop a hurt box on the protagonist on every update of contact; the protagonist's
// invincibility after a hit must absorb the extra boxes of a fast frame rate, so standing in a
// hazard costs the same health at any rate.

#include <gtest/gtest.h>

#include <string>

#include "game/objects/kinds.h"
#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace hazard_contact_rate_test {

namespace E = alt::Effects;
using player_test::kFloorTop;
using player_test::Stage;

struct Hazard {
  const char* name;
  double kind;
  double rise;  // above the protagonist's feet
  alt::ValueSlot lasting;  // the value that keeps it burning
  double lasting_value;
};

double health_lost(const Hazard& hazard, int fps, double seconds) {
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  Stage stage(options);
  double& health = value(stage.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  health = 100;
  stage.global(global_value::challenge_level) = 0;
  stage.solid(0, kFloorTop, 1280, 32);
  stage.put(640, kFloorTop);
  Sprite* e = stage.place(type_id::Effects, 640, kFloorTop - hazard.rise, 2);
  value(*e, E::type) = hazard.kind;
  value(*e, hazard.lasting) = hazard.lasting_value;
  stage.run(static_cast<int>(seconds * fps));
  return 100 - health;
}

TEST(HazardContact, StandingInAHazardCostsTheSameAtAnyFrameRate) {
  const Hazard hazards[] = {
      {"ground flame", effect_kind::ground_flame, 20, E::variable, 1e6},
      {"blue fireball", effect_kind::blue_fireball, 40, E::variable2, 0},
      {"light pillar", effect_kind::light_pillar, 0, E::variable4, 1e6},
  };
  for (const Hazard& hazard : hazards) {
    const double at_60 = health_lost(hazard, 60, 2.0);
    EXPECT_GT(at_60, 0) << hazard.name;
    for (int fps : {30, 144}) EXPECT_EQ(health_lost(hazard, fps, 2.0), at_60) << hazard.name << " at " << fps << " fps";
  }
}

}  // namespace
