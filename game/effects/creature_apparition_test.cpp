/*
 * Runs the apparition pass by pass in a HazardLevel and checks its life from the first flash to
 * the vanishing, the catch at its edge distance, and the afterimage's frame. Two tests move the
 * protagonist far away so that no catch ends the hover early. Setting variable3 to 1 and variable5
 * to the line's height skips the appearance, which keeps its flashes and sparks out of the counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace creature_apparition_test {

namespace E = alt::Effects;
namespace M = alt::Mother;
using hazard_test::HazardLevel;

TEST(CreatureApparition, AppearsBobsAroundItsFirstLineAndVanishesAt500Ticks) {
  HazardLevel h;
  h.mother().set_position(3000, 3000);
  Sprite* creature = h.effect(effect_kind::creature_apparition, 400, 300);
  const std::vector<Sprite*> first = h.dispatch();
  EXPECT_EQ(h.level.value(*creature, E::variable5), 300);
  ASSERT_FALSE(h.level.sounds().empty());
  EXPECT_EQ(h.level.sounds().back().sound, sound_id::apparition);
  // Two flashes, six sparks and the first afterimage.
  EXPECT_EQ(HazardLevel::of_type(first, type_id::Effects).size(), 9u);
  creature->set_position(400, 250);  // moved by other code: it snaps back to its line
  double lowest = 1e9, highest = -1e9;
  // Passes 2 to 499, several full bobs of 72 ticks, so both ends of the 300 ± 9 swing are met. The
  // dispatch after the loop is the 500th and ends the creature.
  for (int tick = 2; tick < 500; ++tick) {
    h.dispatch();
    lowest = std::min(lowest, creature->exact_y);
    highest = std::max(highest, creature->exact_y);
  }
  EXPECT_NEAR(lowest, 291, 0.1);
  EXPECT_NEAR(highest, 309, 0.1);
  EXPECT_FALSE(creature->is_destroyed());
  const std::vector<Sprite*> last = h.dispatch();
  EXPECT_TRUE(creature->is_destroyed());
  ASSERT_FALSE(h.level.sounds().empty());
  EXPECT_EQ(h.level.sounds().back().sound, sound_id::apparition);
  EXPECT_GE(HazardLevel::of_type(last, type_id::Effects).size(), 7u) << "the puff and six sparks";
}

TEST(CreatureApparition, CatchingTheProtagonistShocksItAndEndsTheHoverAtOnce) {
  // The two distances lie on either side of the reach, which includes 40 itself.
  for (double distance : {40.0, 41.0}) {
    HazardLevel h;
    Sprite* creature = h.effect(effect_kind::creature_apparition, 400, 300);
    h.level.value(*creature, E::variable3) = 1;
    h.level.value(*creature, E::variable5) = 300;
    h.level.value(*creature, E::variable6) = -5;  // the bob is at 0 after the pass: it stays at 300
    // Far enough below 0 that no afterimage appears in this pass.
    h.level.value(*creature, E::variable4) = -100;
    Sprite& mother = h.mother();
    // The protagonist's position is at its feet, so half its height is added to bring its centre
    // level with the creature at y 300.
    mother.set_position(400 + distance, 300 + mother.get_height() / 2);
    // Cleared first, so that the 1 found after a catch must come from the lock.
    h.level.value(mother, M::stop) = 0;
    h.dispatch();
    const bool caught = distance <= 40;
    EXPECT_EQ(creature->is_destroyed(), caught) << distance;
    EXPECT_EQ(h.level.value(mother, M::move1), caught ? special_state::shocked : 0) << distance;
    EXPECT_EQ(h.level.value(mother, M::move3), caught ? 250 : 0) << distance;
    EXPECT_EQ(h.level.value(mother, M::stop), caught ? 1 : 0) << "locked";
  }
}

TEST(CreatureApparition, TheAfterimageShowsTheCurrentFrame) {
  HazardLevel h;
  h.mother().set_position(3000, 3000);
  Sprite* creature = h.effect(effect_kind::creature_apparition, 400, 300);
  creature->set_animation("Druvix");
  creature->force_frame(3);
  // With the appearance skipped, the afterimage is the one effect the pass makes.
  h.level.value(*creature, E::variable3) = 1;
  h.level.value(*creature, E::variable5) = 300;
  std::vector<Sprite*> made = HazardLevel::of_type(h.dispatch(), type_id::Effects);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0]->animation_is("Druvix"));
  EXPECT_EQ(made[0]->get_frame(), 3);
}

}  // namespace
