/*
 * Runs bombs through dispatched passes of the effects and checks both the state left on the bomb
 * and the sprites the pass made. Each test builds a fresh arena, presets the bomb's named values
 * to the moment it wants, dispatches and compares. A pass stands for one tick of 1/60 second,
 * hence the divisions by 60. The puff test replays the random generator from a copied seed, so it
 * depends on the order of the draws as well as on their number.
 */
#include <gtest/gtest.h>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace falling_bomb_test {

using namespace projectile_test;
namespace FB = alt::Effects::FallingBomb;

TEST(FallingBomb, FallsWithItsDefaultsAndDropsItsHitBoxEveryPass) {
  Arena a;
  Sprite* bomb = a.effect(effect_kind::falling_bomb, 400, 300, 3);
  a.v(bomb, FB::y_speed) = -600;
  a.v(bomb, FB::x_speed) = 120;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(bomb, FB::fall_acceleration), 1500);
  EXPECT_EQ(a.v(bomb, FB::damage), 15);
  // The bomb moves by the speed it had before the pass and the fall is added afterwards: at -600,
  // y goes from 300 to 290, then the speed becomes -600 + 25 = -575. Adding the fall first would
  // put y near 290.4.
  EXPECT_DOUBLE_EQ(bomb->exact_x, 400 + 120.0 / 60);
  EXPECT_DOUBLE_EQ(bomb->exact_y, 300 - 600.0 / 60);
  EXPECT_DOUBLE_EQ(a.v(bomb, FB::y_speed), -600 + 1500.0 / 60);
  EXPECT_EQ(bomb->get_frame(), 4);

  // The box is placed where the bomb stands after its move, and on layer 2 although the bomb is on
  // layer 3.
  const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::protagonist);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->x, 402);
  EXPECT_EQ(boxes[0]->y, 290);
  EXPECT_NEAR(boxes[0]->get_width(), 64, 1e-3);
  EXPECT_NEAR(boxes[0]->get_height(), 64, 1e-3);
  EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 15);
  EXPECT_EQ(boxes[0]->layer->index, 2);

  // Its first pass already leaves a trail piece, on its own layer.
  const std::vector<Sprite*> trail = effects_of_kind(made, 0);
  ASSERT_EQ(trail.size(), 1u);
  EXPECT_EQ(trail[0]->layer->index, 3);
  EXPECT_EQ(value(*trail[0], E::resize), -150);
  EXPECT_EQ(value(*trail[0], E::variable), 1);
  EXPECT_EQ(trail[0]->get_frame(), 4);
}

TEST(FallingBomb, FlashesOnASixTickCycle) {
  Arena a;
  Sprite* bomb = a.effect(effect_kind::falling_bomb);
  const double w = bomb->image_width();
  struct Case {
    double life;
    double width;
    uint8_t green;
    double life_after;
  };
  const Case cases[] = {{1, w, 255, 1}, {2, 2.5 * w, 255, 2}, {4, 2 * w, 0, 4}, {6, 1.5 * w, 255, 0}};
  for (const Case& c : cases) {
    // One bomb serves all the rows, so its width and tint are put back first; otherwise what one
    // row left behind would show in the next.
    bomb->set_width(static_cast<float>(w));
    bomb->color = kWhite;
    a.v(bomb, FB::flash_clock) = c.life;
    a.dispatch();
    EXPECT_NEAR(bomb->get_width(), c.width, 1e-3) << c.life;
    EXPECT_EQ(bomb->color.g, c.green) << c.life;
    EXPECT_EQ(bomb->color.r, 255);
    EXPECT_EQ(a.v(bomb, FB::flash_clock), c.life_after);
  }
}

TEST(FallingBomb, DuringACutsceneItFliesButHurtsNobody) {
  Arena a;
  Sprite* bomb = a.effect(effect_kind::falling_bomb);
  a.level.value(a.mother(), alt::Mother::cutscene) = 1;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_TRUE(hit_boxes(made, hit_target::protagonist).empty());
  EXPECT_GT(a.v(bomb, FB::y_speed), 0) << "it still falls";
}

TEST(FallingBomb, GoesOnlyPastTheSidesOrBottomOfTheView) {
  Arena a;
  FrameObject& anchor = a.level.first(type_id::ViewAnchor);
  // With the anchor as its top left corner, the view covers 1000 to 2280 across and 500 to 1220
  // down. Bombs at y 800 can therefore leave by a side alone, and those at x 1500 by the top or
  // bottom alone.
  anchor.set_position(1000, 500);
  Sprite* probe = a.effect(effect_kind::falling_bomb, 0, 0);
  const double w = probe->image_width();
  const double h = probe->image_height();
  probe->destroy();
  // Positions after this pass's flight (no speed but the fall: 1500 / 60 / 60 down).
  Sprite* right = a.effect(effect_kind::falling_bomb, 1000 + 1280 + w, 800);
  Sprite* left = a.effect(effect_kind::falling_bomb, 1000 - w - 1, 800);
  Sprite* below = a.effect(effect_kind::falling_bomb, 1500, 500 + 720 + h);
  Sprite* above = a.effect(effect_kind::falling_bomb, 1500, -20000);
  // One pixel short of where `right` stands, which pins the limit to a whole image width past the
  // edge.
  Sprite* inside = a.effect(effect_kind::falling_bomb, 1000 + 1280 + w - 1, 800);
  a.v(above, FB::y_speed) = -3000;
  a.dispatch();
  EXPECT_TRUE(right->is_destroyed());
  EXPECT_TRUE(left->is_destroyed());
  EXPECT_TRUE(below->is_destroyed());
  EXPECT_FALSE(above->is_destroyed()) << "nothing removes a bomb above the view";
  EXPECT_FALSE(inside->is_destroyed());
}

TEST(FallingBomb, PuffsEveryFiveTicksDrawingTheYOffsetFirst) {
  Arena a;
  Sprite* bomb = a.effect(effect_kind::falling_bomb, 400, 300);
  a.v(bomb, FB::puff_timer) = 4.5;
  a.v(bomb, FB::trail_timer) = -10;
  // Drawing from this local copy leaves the game's own seed alone. Each draw gives 0 to 80, so
  // less 40 the puff lies up to 40 pixels either way.
  uint32_t seed = random_seed();
  const int dy = random_int(seed, 81);
  const int dx = random_int(seed, 81);
  const std::vector<Sprite*> made = a.dispatch();
  const std::vector<Sprite*> puffs = showing(made, "Explosion 2");
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0]->x, trunc_i32(bomb->exact_x - 40 + dx));
  EXPECT_EQ(puffs[0]->y, trunc_i32(bomb->exact_y - 40 + dy));
  EXPECT_EQ(puffs[0]->layer->index, 6);
  // 4.5 plus one tick is 5.5, and the five ticks are subtracted rather than the clock zeroed, so
  // the extra half tick counts towards the next puff.
  EXPECT_DOUBLE_EQ(a.v(bomb, FB::puff_timer), 0.5);
  EXPECT_EQ(random_seed(), seed) << "two draws";
}

}  // namespace
