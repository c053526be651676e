/*
 * Spawns the helicopter through section2_spawn_helicopter in a fresh section for each of two area
 * names and checks what was created. The pieces, the three effects and the first Demo must come
 * out alike in both areas. The second Demo, the N_Chrome and the NPC must appear in "canyon" and
 * be absent in "desert". Objects are read back by index, so the checks hold the spawner to its
 * order of creation as well as to its values.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area02/area02.h"
#include "game/world/section_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace helicopter_boss_test {

using section_test::Section;
using section_test::v;

TEST(HelicopterBoss, HelicopterHasItsRiderPairOnlyOutsideTheDesert) {
  for (const char* area : {"desert", "canyon"}) {
    SCOPED_TRACE(area);
    Section s("sh_wasteland", level_flag::helicopter_boss);
    text(*s.location, alt::LocationObject::area) = area;
    const bool riders = std::string(area) != "desert";
    s.call(section2_spawn_helicopter);
    EXPECT_TRUE(s.scene().has("armpoint4y"));
    const auto parts = s.created(type_id::BossPart);
    ASSERT_EQ(parts.size(), 12u);
    // The order of creation, not of number: pieces 4, 5, 6, 8 and 10 come before the body, piece
    // 0, so parts[5] below is the body and parts[11] is piece 11.
    const double ids[] = {4, 5, 6, 8, 10, 0, 1, 2, 3, 7, 9, 11};
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(v(parts[i], alt::BossPart::Helicopter::piece), ids[i]) << i;
    EXPECT_EQ(parts[0]->color.r, 127);
    EXPECT_EQ(text(*parts[0], alt::BossPart::Helicopter::point_key), "point3");
    EXPECT_NEAR(v(parts[2], alt::BossPart::Helicopter::length_fraction), 0.66, 1e-12);
    EXPECT_EQ(parts[5]->x, 2114);
    EXPECT_EQ(v(parts[8], alt::BossPart::Helicopter::placement_flag), 1);
    EXPECT_EQ(text(*parts[11], alt::BossPart::Helicopter::point_key), "point2");
    const auto effects = s.created(type_id::Effects);
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(v(effects[0], alt::Effects::type), -242);
    EXPECT_EQ(v(effects[1], alt::Effects::type), -244);
    EXPECT_EQ(v(effects[2], alt::Effects::type), -243);

    const auto demos = s.created(type_id::Demo);
    ASSERT_EQ(demos.size(), riders ? 2u : 1u);
    EXPECT_EQ(v(demos[0], alt::Demo::id), 3);
    EXPECT_EQ(s.created(type_id::N_Chrome).size(), riders ? 1u : 0u);
    EXPECT_EQ(s.created(type_id::NPC).size(), riders ? 1u : 0u);
    if (riders) {
      // The second Demo finds its sprite by identity value, so a uid taken from any other object
      // would fail here.
      EXPECT_EQ(v(demos[1], alt::Demo::uid), s.created(type_id::N_Chrome)[0]->get_identity_value());
      EXPECT_EQ(text(*demos[1], alt::Demo::animation), "Heli Sit");
      Sprite* gunner = s.created(type_id::NPC)[0];
      EXPECT_EQ(v(gunner, alt::NPC::type), npc_kind::helicopter_body);
      EXPECT_EQ(v(gunner, alt::NPC::width), 450);
      EXPECT_EQ(v(gunner, alt::NPC::height), 325);
      EXPECT_EQ(gunner->layer, &s.f.layer(3));
    }
  }
}

}  // namespace
