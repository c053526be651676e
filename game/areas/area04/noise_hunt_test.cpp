#include <gtest/gtest.h>

#include "game/areas/area04/area04.h"
#include "game/world/section_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace {

using section_test::Section;
using section_test::v;

TEST(NoiseHunt, HuntResetNeedsANonNegativeBehaviourAndHunters) {
  for (double behave : {-1.0, 0.0}) {
    Section s("sh_yorrendal", level_flag::noise_hunt);
    for (const char* key : {"behave", "walkwait", "spawncount", "nohide"}) s.scene().set_double_if_absent(key, 0);
    s.scene().set_double("behave", behave);
    s.scene().set_double("walkwait", 5);
    FrameObject* hunter = s.place(type_id::NPC, 0, 0);
    v(hunter, alt::NPC::type) = npc_kind::forest_hunter;
    v(hunter, alt::NPC::enabled) = 1;
    uint32_t seed = random_seed();
    s.call(section4_reset_behaviour);
    if (behave < 0) {
      EXPECT_EQ(s.scene().get_number("walkwait"), 5);
      EXPECT_EQ(v(hunter, alt::NPC::enabled), 1);
    } else {
      EXPECT_EQ(s.scene().get_number("walkwait"), 0);
      EXPECT_EQ(s.scene().get_number("spawncount"), 150 + random_int(seed, 50));
      EXPECT_EQ(s.scene().get_number("nohide"), 600);
      EXPECT_FALSE(s.scene().has("behave2"));  // only existing keys are written
      EXPECT_EQ(v(hunter, alt::NPC::enabled), 0);
    }
  }
}

}  // namespace
