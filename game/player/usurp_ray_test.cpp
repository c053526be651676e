#include <gtest/gtest.h>

#include "game/common/pause_and_hitstop.h"
#include "game/player/shot_test_support.h"
#include "runtime/scene/layer.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace usurp_ray_test {

using namespace shot_test;
namespace U = alt::PlayerShot::UsurpRay;
namespace N = alt::NPC;

class RayStage : public ShotStage {
 public:
  // A ray fired to the right from (x, y), not cast yet.
  Sprite* ray(double x, double y) {
    Sprite* r = shot(player_shot_kind::usurp_ray, x, y, 0, 0, 1500);
    r->set_visible(false);
    return r;
  }
  Sprite* usurpable(double left, double top, double health) {
    Sprite* n = npc(left, top, 40, 40);
    value(*n, N::usurper) = usurp::kUsurpable;
    value(*n, N::health) = health;
    value(*n, N::maxhealth) = 10;
    return n;
  }
  int bursts_with(double variable2) {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) {
      n += value(*e, alt::Effects::type) == effect_kind::blinker && value(*e, alt::Effects::variable2) == variable2;
    }
    return n;
  }
};

TEST(UsurpRay, AWallPointBlankStopsItAtItsFirstStep) {
  RayStage stage;
  Sprite* r = stage.ray(400, 200);
  stage.solid(396, 150, 200, 100);
  stage.run_shots();
  EXPECT_EQ(stage.value(*r, U::outcome), usurp::kHitWall);
  EXPECT_NEAR(r->get_width(), 8, 1e-3);
  EXPECT_TRUE(r->flags & kFlagVisible);
}

TEST(UsurpRay, NothingWithinReachEndsItAt320PixelsWithAQuietBurst) {
  RayStage stage;
  Sprite* r = stage.ray(200, 100);
  Sprite* passer = stage.usurpable(300, 80, 10);
  stage.value(*passer, N::usurper) = usurp::kRayPasses;
  stage.run_shots();
  EXPECT_EQ(stage.value(*r, U::outcome), usurp::kNothingHit);
  EXPECT_NEAR(r->get_width(), 320, 1e-3);
  stage.run_shots();
  EXPECT_TRUE(r->is_destroyed());
  EXPECT_EQ(stage.value(*r, U::outcome), usurp::kFinished);
  EXPECT_EQ(stage.bursts_with(10), 1);
  EXPECT_EQ(stage.plays_of(13), 0);
}

TEST(UsurpRay, TheNearestNpcDecidesAndShortensTheRay) {
  struct Case {
    const char* name;
    double near_usurper;
    double outcome;
  };
  for (const Case& c : {Case{"cannot be usurped", usurp::kStopsRay, usurp::kHitUnusurpable},
                        Case{"caught", usurp::kUsurpable, usurp::kCaught}}) {
    RayStage stage;
    Sprite* r = stage.ray(200, 100);
    Sprite* near = stage.usurpable(300, 80, 10);
    stage.value(*near, N::usurper) = c.near_usurper;
    Sprite* far = stage.usurpable(320, 80, 10);
    stage.run_shots();
    EXPECT_EQ(stage.value(*r, U::outcome), c.outcome) << c.name;
    const double dx = near->exact_x - 200, dy = near->exact_y - near->get_height() * 0.5 - 100;
    EXPECT_NEAR(r->get_width(), std::sqrt(dx * dx + dy * dy), 0.01) << c.name;
    EXPECT_EQ(stage.value(*far, N::usurper), usurp::kUsurpable) << c.name;
    if (c.outcome == usurp::kCaught) {
      EXPECT_EQ(stage.value(*near, N::usurper), usurp::kCaughtAlive);
    }
  }
}

// The catch freezes the game and starts the beam; the next pass of the rays swaps the bodies and
// a living enemy dies.
TEST(UsurpSwap, TheCatchFreezesAndTheNextPassSwapsTheBodies) {
  RayStage stage;
  const double home_x = stage.box().exact_x, home_y = stage.box().exact_y;
  Sprite* r = stage.ray(home_x + 48, home_y - 68);
  Sprite* enemy = stage.usurpable(home_x + 150, home_y - 88, 10);
  const double enemy_x = enemy->exact_x, enemy_y = enemy->exact_y;
  stage.run_shots();
  ASSERT_EQ(stage.value(*r, U::outcome), usurp::kCaught);
  EXPECT_EQ(stage.global(global_value::hit_stop_timer), 1000);
  EXPECT_TRUE(stage.scene().has("usu_lerp"));
  EXPECT_EQ(stage.scene().get_number("usu_youx"), home_x);
  EXPECT_EQ(stage.value(*r, U::protagonist_target_x), enemy_x);
  EXPECT_EQ(enemy->exact_x, enemy_x);  // both bodies back home until the swap
  EXPECT_EQ(stage.box().exact_x, home_x);

  stage.run_shots();
  EXPECT_TRUE(r->is_destroyed());
  EXPECT_EQ(stage.m(M::x), enemy_x);
  EXPECT_EQ(stage.m(M::y), enemy_y);
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_EQ(stage.value(*enemy, N::x), stage.value(*r, U::npc_target_x));
  EXPECT_EQ(stage.value(*enemy, N::health), 0);
  EXPECT_EQ(stage.value(*enemy, N::deathstyle), 1);
  EXPECT_EQ(stage.value(*enemy, N::usurper), usurp::kUsurpable);
  EXPECT_EQ(stage.plays_of(104), 1);
  // The flashes on both bodies: their lists ("...,Width*0.75,Height*,0.65,Back") read
  // "Width*0.75" and "0.65" as keys the lists do not know, each taking the token after it, so the
  // flashes keep their image's size and stay where they were made, in front (the "Back" is taken
  // as a value).
  std::vector<Sprite*> flashes;
  for (FrameObject* e : stage.all(type_id::Effects)) {
    Sprite* sp = static_cast<Sprite*>(e);
    if (sp->animation_is("Default") && sp->get_frame() == 122) flashes.push_back(sp);
  }
  ASSERT_EQ(flashes.size(), 2u);
  for (Sprite* flash : flashes) {
    EXPECT_NEAR(flash->get_width(), flash->image_width(), 0.01);
    EXPECT_NEAR(flash->get_height(), flash->image_height(), 0.01);
    ASSERT_NE(flash->layer, nullptr);
    EXPECT_NE(flash->layer->back(), flash);
  }
}

TEST(UsurpSwap, AnEnemyMarkedToSurviveLives) {
  RayStage stage;
  stage.ray(stage.box().exact_x + 48, stage.box().exact_y - 68);
  Sprite* enemy = stage.usurpable(stage.box().exact_x + 150, stage.box().exact_y - 88, 10);
  stage.value(*enemy, N::usurperlive) = 1;
  stage.run_shots();
  stage.run_shots();
  EXPECT_EQ(stage.value(*enemy, N::health), 10);
}

// An anti-usurp box at the NPC's place refuses the swap; both bodies stay home and the NPC can be
// caught again.
TEST(UsurpSwap, ARefusedSwapPutsTheNpcBackUsurpable) {
  RayStage stage;
  const double home_x = stage.box().exact_x;
  Sprite* r = stage.ray(home_x + 48, stage.box().exact_y - 68);
  Sprite* enemy = stage.usurpable(home_x + 150, stage.box().exact_y - 88, 10);
  const double enemy_x = enemy->exact_x;
  Sprite* barrier = stage.shaped(type_id::ObstacleBox, home_x + 100, stage.box().exact_y - 200, 200, 150);
  stage.value(*barrier, alt::ObstacleBox::wall_id) = 66;
  stage.value(*barrier, alt::ObstacleBox::link_id) = 0;
  stage.value(*barrier, alt::ObstacleBox::home_x) = barrier->exact_x;
  stage.value(*barrier, alt::ObstacleBox::home_y) = barrier->exact_y;
  park_player_only_boxes(stage.f);
  stage.run_shots();
  EXPECT_EQ(stage.value(*r, U::outcome), usurp::kProtagonistDoesNotFit);
  EXPECT_EQ(stage.value(*enemy, N::usurper), usurp::kUsurpable);
  EXPECT_EQ(enemy->exact_x, enemy_x);
  EXPECT_EQ(stage.box().exact_x, home_x);
  EXPECT_EQ(stage.global(global_value::hit_stop_timer), 0);
  EXPECT_EQ(barrier->exact_y, -200);
}

// The trial of a catch: a protagonist that does not fit at the NPC's place refuses with 5, a dead
// NPC that does not fit at the protagonist's place with 6 (a living one is not tested), and when
// neither fits the NPC's test still runs, so the ray shows 6 and its burst at its tip.
TEST(UsurpSwap, TheTrialRefusesByTheLastBodyThatDoesNotFit) {
  struct Case {
    const char* name;
    bool barrier_at_npc;
    bool wall_at_home;
    double health;
    double outcome;
  };
  const Case cases[] = {
      {"the protagonist does not fit", true, false, 10, usurp::kProtagonistDoesNotFit},
      {"the dead NPC does not fit", false, true, 0, usurp::kNpcDoesNotFit},
      {"a living NPC is not tested", false, true, 10, usurp::kCaught},
      {"neither fits", true, true, 0, usurp::kNpcDoesNotFit},
  };
  for (const Case& c : cases) {
    RayStage stage;
    const double home_x = stage.box().exact_x, home_y = stage.box().exact_y;
    Sprite* r = stage.ray(home_x + 48, home_y - 68);
    stage.value(*r, U::outcome) = usurp::kCaught;
    Sprite* npc = stage.usurpable(home_x + 300, home_y - 88, c.health);
    stage.value(*npc, N::usurper) = c.health > 0 ? usurp::kCaughtAlive : usurp::kCaughtDead;
    stage.value(*npc, N::x) = npc->exact_x;
    stage.value(*npc, N::y) = npc->exact_y;
    const double npc_x = npc->exact_x;
    if (c.barrier_at_npc) {
      Sprite* barrier = stage.shaped(type_id::ObstacleBox, home_x + 200, home_y - 250, 200, 200);
      stage.value(*barrier, alt::ObstacleBox::wall_id) = 66;
      stage.value(*barrier, alt::ObstacleBox::link_id) = 0;
      stage.value(*barrier, alt::ObstacleBox::home_x) = barrier->exact_x;
      stage.value(*barrier, alt::ObstacleBox::home_y) = barrier->exact_y;
      park_player_only_boxes(stage.f);
    }
    // Wider than every nudge and taller than the NPC, round the protagonist's feet.
    if (c.wall_at_home) stage.solid(home_x - 150, home_y - 140, 300, 200);
    stage.commit();
    {
      // The ray group's caller: the catching ray and the caught NPC selected.
      SelectionGuard caller(stage.f, {type_id::NPC, type_id::PlayerShot}, SelectionStart::keep);
      keep_selected(stage.f.instances(type_id::NPC), [&](FrameObject& o) { return &o == npc; });
      keep_selected(stage.f.instances(type_id::PlayerShot), [&](FrameObject& o) { return &o == r; });
      stage.call(prepare_usurp_swap);
    }
    EXPECT_EQ(stage.value(*r, U::outcome), c.outcome) << c.name;
    if (c.outcome == usurp::kCaught) continue;
    EXPECT_EQ(stage.value(*npc, N::usurper), usurp::kUsurpable) << c.name;
    EXPECT_EQ(npc->exact_x, npc_x) << c.name;
    EXPECT_EQ(stage.m(M::x), home_x) << c.name;
    EXPECT_EQ(stage.global(global_value::hit_stop_timer), 0) << c.name;
  }
}

TEST(UsurpSwap, StaleBeamKeysAreClearedAtTheCatch) {
  RayStage stage;
  stage.scene().set_double_if_absent("usu_add", 3);  // a beam that can never advance
  stage.scene().set_double_if_absent("usu_youx", 9999);
  stage.scene().set_double_if_absent("usu_sub", 77);
  stage.ray(stage.box().exact_x + 48, stage.box().exact_y - 68);
  stage.usurpable(stage.box().exact_x + 150, stage.box().exact_y - 88, 10);
  stage.run_shots();
  EXPECT_EQ(stage.scene().get_number("usu_add"), 0);
  EXPECT_EQ(stage.scene().get_number("usu_youx"), stage.box().exact_x);
  EXPECT_FALSE(stage.scene().has("usu_sub"));
}

// The freeze of a swap ends with the beam, at the latest after its cap, and at once when the
// beam's keys are gone.
TEST(UsurpSwap, TheSwapFreezeAlwaysEnds) {
  {
    RayStage stage;
    stage.ray(stage.box().exact_x + 48, stage.box().exact_y - 68);
    Sprite* enemy = stage.usurpable(stage.box().exact_x + 150, stage.box().exact_y - 88, 10);
    const double enemy_x = enemy->exact_x;
    stage.commit();
    const int passes = stage.run_until([&] { return stage.m(M::x) == enemy_x; }, 200);
    EXPECT_GT(passes, 30);
    EXPECT_LT(passes, 80);
    EXPECT_FALSE(stage.scene().has("usu_lerp"));
  }
  {
    RayStage stage;
    stage.call(start_swap_freeze);
    stage.step();
    EXPECT_LE(stage.global(global_value::hit_stop_timer), 0.1);
  }
  {
    RayStage stage;
    stage.call(start_swap_freeze);
    stage.scene().set_double_if_absent("usu_lerp", 0);
    stage.scene().set_double_if_absent("usu_add", 3);  // stuck
    const int passes = stage.run_until([&] { return stage.global(global_value::hit_stop_timer) <= 0; }, 400);
    EXPECT_GT(passes, 170);
    EXPECT_LT(passes, 200);
    EXPECT_FALSE(stage.scene().has("usu_lerp"));
  }
}

}  // namespace
