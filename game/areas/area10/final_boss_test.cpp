#include <gtest/gtest.h>

#include "game/areas/area10/area10.h"
#include "game/world/section_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using section_test::Section;
using section_test::v;

TEST(FinalBoss, FinalBossPoseResetsPartsByTheirFrame) {
  Section s("sh_finale", level_flag::final_boss);
  for (const char* key : {"wanim_sine", "wbody", "wanim_lerp"}) s.scene().set_double_if_absent(key, 0);
  s.scene().set_double("wanim_sine", 45);  // reset to 0 before the pose is computed
  s.scene().set_double("wbody", 40);
  s.scene().set_double("wanim_lerp", 3);
  Sprite* hidden = s.place(type_id::BossPart, 0, 0, 2);
  Sprite* shown = s.place(type_id::BossPart, 0, 0, 2);
  Sprite* body = s.place(type_id::BossPart, 0, 0, 2);
  for (Sprite* p : {hidden, shown, body}) {
    level_test::give_long_animation(*p, 20);  // the boss pieces' poses reach frame 14
    v(p, alt::BossPart::FinalBoss::role) = 1;
  }
  hidden->force_frame(13);
  shown->force_frame(14);
  body->force_frame(2);
  v(body, alt::BossPart::FinalBoss::side) = 1;
  FrameObject* spent = s.place(type_id::Gadget, 0, 0);
  v(spent, alt::Gadget::GrabPoint::grab_point) = 1;
  FrameObject* minion = s.place(type_id::NPC, 0, 0);
  v(minion, alt::NPC::type) = npc_kind::marker_41;
  s.call(section10_animate_boss_parts);
  EXPECT_EQ(s.scene().get_number("wanim_lerp"), 0);
  EXPECT_NEAR(v(body, alt::BossPart::FinalBoss::target_y), 48 * sin_deg(180) + 40 + 160, 1e-9);
  EXPECT_EQ(v(body, alt::BossPart::FinalBoss::parent_kind), 10);
  EXPECT_EQ(v(body, alt::BossPart::FinalBoss::move_rate), 25);
  EXPECT_EQ(body->layer, &s.f.layer(1));
  EXPECT_FALSE(hidden->is_visible());
  EXPECT_EQ(hidden->layer, &s.f.layer(3));
  EXPECT_EQ(shown->get_frame(), 12);
  EXPECT_TRUE(shown->is_visible());
  EXPECT_EQ(shown->layer, &s.f.layer(1));  // moved with the body parts before it turned to 12
  EXPECT_TRUE(spent->is_destroyed() && minion->is_destroyed());
}

}  // namespace
