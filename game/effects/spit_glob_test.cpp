/*
 * Runs spit globs through the effect dispatcher in a small arena and checks their fall, what
 * bursts them, the damage they do and what a burst leaves behind. Each pass returns the objects it
 * made, so splats and hit boxes are counted per pass. The order inside a pass matters to these
 * tests: the wall tests use a temporary small core, the drawn size comes back before the
 * protagonist is tested, and the burst comes last.
 */
#include <gtest/gtest.h>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace spit_glob_test {

using namespace projectile_test;
namespace SG = alt::Effects::SpitGlob;

TEST(SpitGlob, FallsBallisticallyNoFasterThan800AndShowsAtTwiceItsImage) {
  Arena a;
  Sprite* glob = a.effect(effect_kind::spit_glob, 400, 300);
  glob->set_animation("Spit");
  // Above the limit of 800, so the clamp has something to cut.
  a.v(glob, SG::y_speed) = 950;
  a.dispatch();
  EXPECT_EQ(a.v(glob, SG::started), 1);
  EXPECT_EQ(a.v(glob, SG::fall), -900);
  EXPECT_EQ(a.v(glob, SG::y_speed), 800);
  // Within the pass the glob was shrunk to 16 by 16 for its wall tests; this checks that the drawn
  // size was restored.
  EXPECT_NEAR(glob->get_width(), 2 * glob->image_width(), 1e-3);
  EXPECT_NEAR(glob->get_height(), 2 * glob->image_height(), 1e-3);
  EXPECT_FALSE(glob->is_destroyed());
}

TEST(SpitGlob, BurstsOnWallsPlatformsItFallsOntoAndTheWrench) {
  struct Case {
    const char* what;
    double y_speed;
    bool bursts;
  };
  // Negative speeds rise. A wall bursts the glob even then, a platform only at a speed above 0.
  // Both wrench attacks count as the wrench, and a bomb's box does not.
  const Case cases[] = {{"wall", -100, true},         {"platform", -100, false}, {"platform", 100, true},
                        {"wrench", 0, true},          {"swing", 0, true},        {"bomb box", 0, false}};
  for (const Case& c : cases) {
    Arena a;
    Sprite* glob = a.effect(effect_kind::spit_glob, 400, 300);
    glob->set_animation("Blue Goo");
    // Marks the glob as already set up, so the pass leaves its fall value alone.
    a.v(glob, SG::started) = 1;
    a.v(glob, SG::y_speed) = c.y_speed;
    const std::string what = c.what;
    if (what == "wall") a.wall(300, 200, 256, 256);
    if (what == "platform") {
      Sprite* p = a.level.place(type_id::Platform, 300, 200, 6);
      p->set_width(256);
      p->set_height(256);
    }
    if (what == "wrench") a.weapon(380, 280, attack_kind::wrench_spin);
    if (what == "swing") a.weapon(380, 280, attack_kind::wrench_swing);
    if (what == "bomb box") a.weapon(380, 280, attack_kind::bomb);
    const std::vector<Sprite*> made = a.dispatch();
    EXPECT_EQ(glob->is_destroyed(), c.bursts) << c.what << " " << c.y_speed;
    const std::vector<Sprite*> splats = showing(made, "Splat");
    EXPECT_EQ(splats.size(), c.bursts ? 1u : 0u) << c.what;
    if (!splats.empty()) {
      // Only the "Blue Goo" look tints its splat, so the colour shows which branch made it.
      EXPECT_EQ(std::make_tuple(splats[0]->color.r, splats[0]->color.g, splats[0]->color.b),
                std::make_tuple(14, 134, 254));
    }
  }
}

TEST(SpitGlob, HurtsOnEveryPassOfContactAndStillWhenItBursts) {
  Arena a;
  a.put_protagonist(400, 390);  // its box, standing on its feet, holds the glob's corner
  Sprite* glob = a.effect(effect_kind::spit_glob, 400, 300);
  glob->set_animation("Spit");
  // A second pass proves that contact leaves no mark on the glob: each pass makes a fresh hit box.
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<Sprite*> boxes = hit_boxes(a.dispatch(), hit_target::protagonist);
    ASSERT_EQ(boxes.size(), 1u) << pass;
    EXPECT_NEAR(boxes[0]->get_width(), 48, 1e-3);
    EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 10);
    EXPECT_FALSE(glob->is_destroyed()) << "contact does not burst it";
  }
  a.wall(300, 200, 256, 256);
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(glob->is_destroyed());
  // The hit box is made before the burst is carried out, so the pass that destroys the glob still
  // hurts.
  EXPECT_EQ(hit_boxes(made, hit_target::protagonist).size(), 1u);
  EXPECT_EQ(showing(made, "Splat").size(), 1u);
}

TEST(SpitGlob, ABurstSoundsAndAnUnknownLookLeavesNoSplat) {
  Arena a;
  a.wall(300, 200, 256, 256);
  Sprite* glob = a.effect(effect_kind::spit_glob, 400, 300);
  // Neither of the two names that leave a splat. The sound and the removal do not depend on the
  // animation, so they still happen.
  glob->set_animation("Grenade");
  const std::vector<Sprite*> made = a.step();
  EXPECT_TRUE(glob->is_destroyed());
  EXPECT_TRUE(showing(made, "Splat").empty());
  EXPECT_EQ(played(a.level, 28), 1);
}

}  // namespace
