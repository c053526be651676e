/*
 * Runs the effect dispatcher pass by pass over a tree base, its trunk gadget and the tree pieces,
 * which find one another by an equal link number. The base widens, moves its trunk into place and
 * makes the pieces; the trunk then sprouts and settles, and each piece takes its place from the
 * linked gadget. Each test sets the links and starting values by hand, dispatches, and reads
 * positions and named values back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace growing_tree_test {

namespace E = alt::Effects;
namespace T = alt::Gadget::SwayingTrunk;
using hazard_test::HazardLevel;

// The trunk starts at (0, 0), so a base that has claimed it shows as a changed position. The scale
// of 0.5 leaves it room to grow to 1.
Sprite* trunk(HazardLevel& h, double link, double kind = gadget_kind::swaying_trunk) {
  Sprite* g = h.level.place(type_id::Gadget, 0, 0);
  h.level.value(*g, alt::Gadget::kind) = kind;
  h.level.value(*g, alt::Gadget::id) = link;
  h.level.value(*g, T::growth_scale) = 0.5;
  return g;
}

// Width starts at 0, so the width read later is all growth.
Sprite* base(HazardLevel& h, double link) {
  Sprite* b = h.effect(effect_kind::growing_tree, 300, 500);
  h.level.value(*b, E::variable) = link;
  b->set_width(0);
  return b;
}

TEST(GrowingTree, ABaseWithoutATrunkGrowsButMakesNothing) {
  HazardLevel h;
  Sprite* b = base(h, 7);
  Sprite* other = trunk(h, 8);
  h.level.commit();
  for (int pass = 0; pass < 30; ++pass) {
    EXPECT_TRUE(HazardLevel::effects_of_kind(h.dispatch(), effect_kind::tree_piece).empty());
  }
  // At 200 pixels a second, 30 passes of 1/60 second give 100 pixels, unless twice the image width
  // is less and caps it.
  EXPECT_NEAR(b->get_width(), std::min(2.0 * b->image_width(), 200.0 * 30 / 60), 1e-3);
  EXPECT_EQ(other->exact_x, 0) << "not its trunk";
}

TEST(GrowingTree, TheBaseCarriesItsTrunkAndMakesSixPiecesOnce) {
  // With the flag at 1 the base and pieces 2 and 3 are hidden, while pieces 4 to 7 still show.
  for (double hides : {0.0, 1.0}) {
    HazardLevel h;
    Sprite* b = base(h, 7);
    Sprite* g = trunk(h, 7);
    h.level.value(*g, T::hides_base) = hides;
    h.level.commit();
    const std::vector<Sprite*> pieces = HazardLevel::effects_of_kind(h.dispatch(), effect_kind::tree_piece);
    // The first pass puts the trunk 120 pixels right of the base and 70 above it: (300, 500) gives
    // (420, 430).
    EXPECT_EQ(g->exact_x, 420);
    EXPECT_EQ(g->exact_y, 430);
    ASSERT_EQ(pieces.size(), 6u);
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Pieces are numbered from 2, so index 0 is piece 2 and the six end at 7; the number also
      // picks the frame.
      const int number = static_cast<int>(i) + 2;
      EXPECT_EQ(h.level.value(*pieces[i], E::variable6), number);
      EXPECT_EQ(pieces[i]->get_frame(), number);
      EXPECT_EQ(h.level.value(*pieces[i], E::variable), 7);
      EXPECT_EQ(pieces[i]->is_visible(), !(hides == 1 && number <= 3)) << number;
    }
    EXPECT_EQ(h.level.value(*pieces[2], E::variable2), 142);
    EXPECT_EQ(h.level.value(*pieces[3], E::variable3), -82);
    EXPECT_EQ(b->is_visible(), hides == 0);
    EXPECT_TRUE(HazardLevel::effects_of_kind(h.dispatch(), effect_kind::tree_piece).empty()) << "only once";
  }
}

// The trunk sprouts with 20 goop and settles: swing 45 -> 3 at 8 a second, speed 360 -> 120 at
// 80 a second squared, scale up to 1.
TEST(GrowingTree, TheTrunkSproutsAndSettles) {
  HazardLevel h;
  Sprite* g = trunk(h, 7);
  h.level.commit();
  const std::vector<Sprite*> sprout = h.dispatch();
  EXPECT_EQ(h.level.value(*g, alt::Gadget::setup_stage), 5);
  EXPECT_EQ(HazardLevel::of_type(sprout, type_id::Effects).size(), 20u);
  EXPECT_NEAR(h.level.value(*g, T::swing_amplitude), 45 - 8.0 / 60, 1e-9);
  EXPECT_NEAR(h.level.value(*g, T::phase_speed), 360 - 80.0 / 60, 1e-9);
  // The swing needs (45 - 3) / 8 = 5.25 seconds and the speed (360 - 120) / 80 = 3, so six seconds
  // settle both. The phase has to wrap within that time to stay under a full turn.
  for (int pass = 0; pass < 60 * 6; ++pass) {
    EXPECT_TRUE(h.dispatch().empty()) << "the goop comes once";
    EXPECT_LT(h.level.value(*g, T::swing_phase), 360 + 1e-9);
  }
  EXPECT_EQ(h.level.value(*g, T::phase_speed), 120);
  EXPECT_EQ(h.level.value(*g, T::swing_amplitude), 3);
  EXPECT_EQ(h.level.value(*g, T::growth_scale), 1);
  EXPECT_NEAR(g->get_width(), 2.0 * g->image_width(), 1e-3);
}

// Pieces 2 and 3 hang under the trunk and do not turn; 4 to 7 turn about its origin. Any gadget
// with the link is followed, whatever its kind.
TEST(GrowingTree, PiecesFollowTheFirstLinkedGadget) {
  HazardLevel h;
  Sprite* g = trunk(h, 7, gadget_kind::heart);
  h.level.value(*g, alt::Gadget::setup_stage) = 5;
  h.level.value(*g, T::growth_scale) = 1;
  g->set_position(600, 300);
  g->set_angle(90);
  h.level.commit();
  Sprite* low = h.effect(effect_kind::tree_piece, 0, 0);
  h.level.value(*low, E::variable) = 7;
  h.level.value(*low, E::variable6) = 2;
  h.level.value(*low, E::variable3) = 32;
  h.level.value(*low, E::variable8) = -1000;
  Sprite* high = h.effect(effect_kind::tree_piece, 0, 0);
  h.level.value(*high, E::variable) = 7;
  h.level.value(*high, E::variable6) = 4;
  h.level.value(*high, E::variable2) = 142;
  h.level.value(*high, E::variable3) = -96;
  h.level.value(*high, E::variable8) = -1000;
  h.dispatch();
  // The low piece is offset by its "variable3" across and a fixed 70 down: 600 + 32 and 300 + 70.
  // The gadget's angle of 90 has no effect on it.
  EXPECT_EQ(low->exact_x, 632);
  EXPECT_EQ(low->exact_y, 370);
  EXPECT_EQ(low->get_angle(), 0);
  // Here "variable2" is a radius and "variable3" an angle added to the gadget's: 90 - 96 = -6
  // degrees at 142 pixels, which rounds to (741, 285).
  EXPECT_EQ(high->exact_x, std::floor(600 + 142 * std::cos((90 - 96) / 57.29577951308232) + 0.5));
  EXPECT_EQ(high->exact_y, std::floor(300 + 142 * std::sin((90 - 96) / 57.29577951308232) + 0.5));
}

}  // namespace
