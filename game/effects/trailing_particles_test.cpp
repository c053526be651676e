/*
 * Tests for the trailing particle and the dream afterimages, which run whole passes and compare
 * timers, opacity, size and position with values worked out by hand. The passes are a sixtieth of
 * a second long, so rates per second and lifetimes in ticks turn into exact pass counts. Loops
 * that wait for a state change also have an upper limit, so a handler that never gets there fails
 * the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "runtime/platform/images.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace trailing_particles_test {

namespace E = alt::Effects;
namespace D = alt::DreamCreatureBody;
using hazard_test::HazardLevel;

TEST(TrailingParticle, SeveralReadyParticlesShedOneCopyAtTheFirst) {
  HazardLevel h;
  std::vector<Sprite*> particles;
  for (double timer : {-5.0, 5.0, 7.0}) {
    // The particles stand at x 100, 200 and 300, so the copy's x tells which one shed it.
    Sprite* p = h.effect(effect_kind::trailing_particle, 100 + 100 * particles.size(), 300);
    h.level.value(*p, E::variable) = timer;
    particles.push_back(p);
  }
  const std::vector<Sprite*> copies = HazardLevel::of_type(h.dispatch(), type_id::Effects);
  ASSERT_EQ(copies.size(), 1u);
  // The copy is offset by -6 plus a draw from 0 to 12, hence at most 6 pixels either way.
  EXPECT_NEAR(copies[0]->exact_x, 200, 6) << "at the first ready one";
  EXPECT_EQ(copies[0]->color.a, 0);
  EXPECT_EQ(h.level.value(*particles[0], E::variable), -4) << "not ready: only the pass's tick";
  for (size_t i = 1; i < particles.size(); ++i) {
    // The pass first adds a tick, taking the timers from 5 and 7 to 6 and 8. Each ready particle
    // is then lowered by its own draw of 4 or 5, even though only the first sheds a copy.
    const double lowered = (i == 1 ? 6.0 : 8.0) - h.level.value(*particles[i], E::variable);
    EXPECT_TRUE(lowered == 4 || lowered == 5) << lowered;
  }
}

// It fades in at 120 % a second; at 110 % it starts fading out at 120 % a second.
TEST(TrailingParticle, FadesInThenHandsOverToTheFadeOut) {
  HazardLevel h;
  Sprite* p = h.effect(effect_kind::trailing_particle, 300, 300);
  // A timer this far below zero never comes due, so no copies are shed during the fade.
  h.level.value(*p, E::variable) = -1e9;
  h.level.value(*p, E::opacity) = 0;
  int passes = 0;
  while (h.level.value(*p, E::variable2) == 0 && passes < 200) {
    h.dispatch();
    ++passes;
    if (passes == 30) {
      // 30 passes at 2 % each make 60 %, and 0.6 * 255 is 153.
      EXPECT_EQ(p->color.a, 153) << "60 %";
    }
  }
  // 55 passes * 2 % reach the 110 % at which variable2 is raised and the loop ends.
  EXPECT_EQ(passes, 55);
  EXPECT_EQ(h.level.value(*p, E::subopacity), 120);
  EXPECT_EQ(p->color.a, 255);
}

TEST(DreamAfterimage, EachKindFadesInItsTimeAndTheFollowersKeepToTheCreature) {
  struct Case {
    double kind;
    int lifetime;  // passes
    bool follows;
  };
  // Lifetimes follow from starting opacity and fade: 60 - 4 * 15 and 60 - 3 * 20 are both 0, while
  // the standing kind still has 1 % after 33 passes and drops to -2 on the 34th.
  for (const Case& c : {Case{-1, 15, true}, Case{-3, 20, true}, Case{-2, 34, false}}) {
    HazardLevel h;
    Sprite* creature = h.level.place(type_id::NPC, 700, 200);
    h.level.value(*creature, alt::NPC::type) = npc_kind::dream_creature;
    // The fractions check the rounding: 700.5 goes up to 701 and 199.4 down to 199.
    h.level.value(*creature, alt::NPC::x) = 700.5;
    h.level.value(*creature, alt::NPC::y) = 199.4;
    Sprite* image = h.level.place(type_id::DreamCreatureBody, 300, 300);
    h.level.value(*image, D::npc_id) = c.kind;
    const double width = image->get_width();
    int passes = 0;
    while (!image->is_destroyed() && passes < 100) {
      h.dispatch();
      ++passes;
    }
    EXPECT_EQ(passes, c.lifetime) << c.kind;
    EXPECT_EQ(image->exact_x, c.follows ? 701 : 300) << c.kind;
    EXPECT_EQ(image->exact_y, c.follows ? 199 : 300) << c.kind;
    if (c.kind == -3) {
      EXPECT_NEAR(image->get_width(), width + 2500.0 * passes / 60, 1e-2);
    }
  }
}

TEST(DreamAfterimage, WithoutTheCreatureItStaysAndANarrowOneDoesNotStretch) {
  HazardLevel h;
  Sprite* image = h.level.place(type_id::DreamCreatureBody, 300, 300);
  h.level.value(*image, D::npc_id) = -1;
  // The stretch is multiplied by the sign of the width, which is 0 for a width of 0, so nothing is
  // added.
  image->set_width(0);
  h.dispatch();
  EXPECT_EQ(image->get_width(), 0);
  EXPECT_EQ(image->exact_x, 300);
  EXPECT_EQ(h.level.value(*image, D::opacity), 56);
  // One tick of fading leaves 60 - 4 = 56 %, which is 142.8 of 255 and is cut to 142.
  EXPECT_EQ(image->color.a, 142);
}

TEST(DreamAfterimage, OneWhoseImageHasNoWidthKeepsItsHeight) {
  HazardLevel h;
  Sprite* image = h.level.place(type_id::DreamCreatureBody, 300, 300);
  h.level.value(*image, D::npc_id) = -3;
  image->set_width(40);
  const double height = image->get_height();
  // The height follows the width in the image's proportion, which has none without a width.
  const int16_t width = image->image->width;
  // With no image width the stretch skips the height rather than divide by zero. The sprite's
  // width still grows in this pass, from 40 to about 81.7.
  image->image->width = 0;
  h.dispatch();
  image->image->width = width;
  EXPECT_EQ(image->get_height(), height);
}

}  // namespace
