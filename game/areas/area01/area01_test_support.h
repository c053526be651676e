#pragma once
// The first area's enemy tests: the shared enemy stage on "sh_dunmarrow", whose hit boxes carry
// the weapon they come from.

#include "game/areas/area01/area01.h"
#include "game/areas/testing/area_enemy_stage.h"

namespace area01_test {

struct Area1 : area_test::EnemyStage {
  explicit Area1(level_test::FixtureOptions options = {})
      : EnemyStage("sh_dunmarrow", run_section1_events, options) {}
  // A hit box of `weapon` centred on (x, y).
  Sprite* randoms(double x, double y, double weapon, double w = 64, double h = 64) {
    Sprite* r = EnemyStage::randoms(x, y, w, h);
    value(*r, alt::Randoms::HitBox::attack) = weapon;
    return r;
  }
};

}  // namespace area01_test
