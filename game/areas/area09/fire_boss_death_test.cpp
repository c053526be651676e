// The fire boss's death: the flight and the strike, the explosions, then the burnt end with its
// line, the gates blown up and the checkpoint that holds "-bluvanek"; or, in the boss rush, the
// hand-over to the hub. Without gates the blast at 710 on the last phase's clock needs a pass that
// lands on 710.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/areas/area09/fire_boss_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/rooms/rooms.h"
#include "runtime/testing/temp_folder.h"

namespace fire_boss_death_test {

using fire_boss_test::Arena;
using fire_boss_test::body_of;
using fire_boss_test::stand_boss;
namespace N = alt::NPC;

// The fight under way with the room's progress key inserted, the arena's gate (id 9) with its
// wall, and the boss's last hit point gone.
void kill_the_boss(Arena& level, bool gate) {
  level.story().set_double_if_absent("-bluvanek", 1);
  if (gate) {
    Sprite* g = level.place(type_id::Gadget, 1100, 300);
    level.value(*g, alt::Gadget::kind) = gadget_kind::roadblock;
    level.value(*g, alt::Gadget::id) = 9;
    Sprite* wall = level.place(type_id::ObstacleBox, 1100, 300);
    level.value(*wall, alt::ObstacleBox::link_id) = 9;
  }
  stand_boss(level, 1500, 576);
  level.value(*level.boss(), N::health) = 0;
  level.pass();
  ASSERT_TRUE(level.scene().has("me-death"));
}

int count_live(Arena& level, int type) {
  int n = 0;
  for (FrameObject* o : level.all(type)) n += !o->is_destroyed();
  return n;
}

TEST(FireBossDeath, ThreePhasesEndWithTheLineTheGatesAndACheckpointOrTheBossRushMovesOn) {
  for (bool rush : {false, true}) {
    TempWorkingFolder folder("qv_fire_boss_death");
    std::filesystem::create_directories("data");  // where the checkpoint goes
    Arena level;
    level.set_flag(level_flag::function_groups_active, true);  // the save group's gate
    if (rush) level.story().set_double_if_absent("bossrush", 2);
    kill_the_boss(level, true);
    int passes = 0, explosions_from = 0, burnt_from = 0, lines = 0;
    while (level.f.state<Area09State>().fire_boss && passes < 1200) {
      level.pass();
      ++passes;
      if (explosions_from == 0 && level.key("me-death") == 1) {
        explosions_from = passes;
        // Struck at the end of the flight, on the centre line's floor.
        EXPECT_TRUE(body_of(level)->animation_is("Shock"));
        EXPECT_EQ(body_of(level)->exact_x, 1280);
        EXPECT_EQ(body_of(level)->exact_y, 624);
        EXPECT_EQ(level.key("me-trail"), 0);
      }
      if (burnt_from == 0 && level.key("me-death") == 2) {
        burnt_from = passes;
        EXPECT_TRUE(body_of(level)->animation_is("Burnt"));
        EXPECT_EQ(level.effects_of(effect_kind::inert_24), 1) << "the hazards' own effect went with them";
      }
      for (FrameObject* m : level.all(type_id::MenuElement)) {
        lines += !m->is_destroyed() && level.value(*m, alt::MenuElement::text_id) == 3023 ? 1 : 0;
      }
    }
    EXPECT_FALSE(level.f.state<Area09State>().fire_boss) << "the fight switched itself off " << rush;
    EXPECT_NEAR(explosions_from, 120, 1);
    if (rush) {
      // The hub's room after about four seconds of explosions; no checkpoint, the keys kept.
      EXPECT_NEAR(passes, 120 + 250, 2);
      EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room_change_request),
                "1,house,50+,1,1,1");
      EXPECT_EQ(level.story().get_number("bossrush"), 3);
      EXPECT_TRUE(level.scene().has("me-death"));
      EXPECT_FALSE(std::filesystem::exists("data/point"));
      continue;
    }
    EXPECT_NEAR(burnt_from, 120 + 250, 2);
    // 130 units, the jump to 200, 270 to 470, the jump to 600, 100 to 700, the gates' jump to 710,
    // 50 to the end.
    EXPECT_NEAR(passes - burnt_from, 130 + 270 + 100 + 50, 2);
    EXPECT_GE(lines, 1) << "text 3023 came up";
    EXPECT_EQ(count_live(level, type_id::ObstacleBox), 0) << "the gate blew up with its wall";
    for (FrameObject* g : level.all(type_id::Gadget)) {
      EXPECT_TRUE(g->is_destroyed() || level.value(*g, alt::Gadget::kind) != gadget_kind::roadblock);
      EXPECT_TRUE(g->is_destroyed() || level.value(*g, alt::Gadget::kind) != gadget_kind::electric_trap);
    }
    EXPECT_EQ(level.scene().size(), 0u) << "the fight's keys are cleared";
    EXPECT_EQ(body_of(level), nullptr);
    EXPECT_EQ(try_again_slot(level.f), -1);
    EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::camera_mode), camera_control::follow);
    EXPECT_EQ(level.value(*level.mother, alt::Mother::cutscene), 0);
    Hashtable saved(0, 0, type_id::StoryFlags);
    ASSERT_TRUE(saved.load("./data/point"));
    EXPECT_TRUE(saved.has("-bluvanek")) << "the fight does not come back from the checkpoint";
  }
}

// Without gates the clock runs past 710 on its own: the blast comes only on a pass that leaves the
// clock on 710 exactly, so at 45 passes a second (steps of 4/3 from 600) it never comes.
TEST(FireBossDeath, WithoutGatesTheBlastAt710NeedsThePassThatLandsOnIt) {
  for (int fps : {60, 45, 144}) {
    Arena level(area_test::RateStage::at_rate(fps));
    kill_the_boss(level, false);
    FrameObject& scroll = level.first(type_id::Scroll);
    int blasts = 0, landings = 0, passes = 0;
    while (level.f.state<Area09State>().fire_boss && passes < 3000) {
      const bool late = level.key("me-death") == 2 && level.key("me-death2") >= 600;
      level.value(scroll, alt::Scroll::shake) = 0;
      level.pass();
      ++passes;
      blasts += late && level.value(scroll, alt::Scroll::shake) == 10 ? 1 : 0;
      landings += late && level.key("me-death2") == 710 ? 1 : 0;
    }
    EXPECT_EQ(blasts, landings) << fps;
    if (fps == 45) { EXPECT_EQ(blasts, 0); }
  }
}

}  // namespace
