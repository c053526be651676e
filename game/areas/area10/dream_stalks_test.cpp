#include <gtest/gtest.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/dream_kit.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/world.h"

namespace dream_stalks_test {

struct StalkStage : area10_test::FinaleStage {
  StalkStage() : FinaleStage(false) {
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
    set_flag(level_flag::function_groups_active, true);
    f.state<WorldState>().world_gadgets_on = true;
    tavik = &first(type_id::Tavik);
  }
  int gadgets(double kind) {
    int n = 0;
    for (FrameObject* g : all(type_id::Gadget)) n += !g->is_destroyed() && value(*g, alt::Gadget::kind) == kind ? 1 : 0;
    return n;
  }
  void hit(const char* what) { text(*tavik, alt::Tavik::interact) = what; }
  void tick(void (*step)(GameFrame&), int n = 1) {
    for (int i = 0; i < n; ++i) {
      call(step);
      commit();
    }
  }
  FrameObject* tavik = nullptr;
};

// Stage 1 grows one stalk of seven segments and a top, and hangs the nut; a wrench hit on the nut
// charges the stalk only once the stalk's own key exists, and a full charge holds the protagonist.
TEST(DreamStalks, TheNutChargesTheStalkOnlyOnceItsKeyExists) {
  StalkStage s;
  s.tick(run_stage1_stalk_event);
  EXPECT_EQ(s.gadgets(gadget_kind::stalk), 7);
  EXPECT_EQ(s.gadgets(gadget_kind::forest_walker), 1);
  EXPECT_EQ(s.gadgets(gadget_kind::pulley), 1);
  EXPECT_EQ(s.key("stalks"), 1);
  s.hit("-557,roadblock");
  s.tick(run_stage1_nut, 3);
  EXPECT_EQ(s.text(*s.tavik, alt::Tavik::interact), "") << "the hit is taken";
  EXPECT_FALSE(s.scene().has("lerp_stalk1")) << "no charge before the stalk makes its key";
  s.tick(run_stage1_nut, 7);
  EXPECT_FALSE(s.scene().has("wrench_stalk")) << "the window closed";
  s.set_key("lerp_stalk1", 0.5);
  s.hit("-557,roadblock");
  s.tick(run_stage1_nut, 10);
  EXPECT_NEAR(s.key("lerp_stalk1"), 0.5 + 10 * 0.22 / 60 - 0.025 / 60, 1e-9) << "ten passes of the window, the last draining";
  s.tick(run_stage1_nut);
  EXPECT_LT(s.key("lerp_stalk1"), 0.5 + 10 * 0.22 / 60) << "drains without a hit";
  s.set_key("lerp_stalk1", 1);
  s.tick(run_stage1_nut);
  EXPECT_EQ(s.gadgets(gadget_kind::pulley), 0);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::stop), 1);
}

// Stage 2: a coil's key charges its stalk, a stalk without one drains; the coils ride the tops.
TEST(DreamStalks, TheCoilsChargeTheirStalks) {
  StalkStage s;
  s.tick(run_stage2_stalk_event);
  EXPECT_EQ(s.gadgets(gadget_kind::stalk), 14);
  EXPECT_EQ(s.gadgets(gadget_kind::tesla_coil), 2);
  s.set_key("lerp_stalk1", 0.5);
  s.set_key("lerp_stalk2", 0.5);
  s.set_key("tesla_1", 0);
  s.tick(run_stage2_tesla, 60);
  EXPECT_NEAR(s.key("lerp_stalk1"), 0.59, 1e-9);
  EXPECT_NEAR(s.key("lerp_stalk2"), 0.48, 1e-9);
  for (FrameObject* g : s.all(type_id::Gadget)) {
    if (s.value(*g, alt::Gadget::kind) == gadget_kind::tesla_coil) {
      EXPECT_EQ(g->exact_x, s.value(*g, alt::Gadget::TeslaCoil::number) == 1 ? 448 : 832);
    }
  }
}

// Stage 3: each cog's hit restarts its ten-unit window; both stalks full take the cogs away.
TEST(DreamStalks, TheCogsChargeTheirStalks) {
  StalkStage s;
  s.tick(run_stage3_stalk_event);
  EXPECT_EQ(s.gadgets(gadget_kind::door_opener), 2);
  s.set_key("lerp_stalk1", 0.5);
  s.set_key("lerp_stalk2", 0.5);
  s.hit("-431,roadblock,1");
  s.tick(run_stage3_cogs, 10);
  EXPECT_FALSE(s.scene().has("cog_stalk2"));
  EXPECT_NEAR(s.key("lerp_stalk2"), 0.5 + 10 * 0.2 / 60 - 0.025 / 60, 1e-9) << "the closing pass drains too";
  EXPECT_NEAR(s.key("lerp_stalk1"), 0.5 - 10 * 0.025 / 60, 1e-9);
  s.set_key("lerp_stalk1", 1);
  s.set_key("lerp_stalk2", 1);
  s.tick(run_stage3_cogs);
  EXPECT_EQ(s.gadgets(gadget_kind::door_opener), 0);
}

// The defeat's tear-down: every stalk piece becomes smoke and the stalks' keys go.
TEST(DreamStalks, TheTearDownTakesStalksAndKeys) {
  StalkStage s;
  s.tick(run_stage2_stalk_event);
  for (const char* k : {"lerp_stalk1", "lerp_stalk2", "x_stalk1"}) s.set_key(k, 1);
  s.tick(tear_down_dream_stalks);
  EXPECT_EQ(s.gadgets(gadget_kind::stalk), 0);
  EXPECT_EQ(s.gadgets(gadget_kind::forest_walker), 0);
  for (const char* k : {"stalks", "lerp_stalk1", "lerp_stalk2", "x_stalk1"}) EXPECT_FALSE(s.scene().has(k)) << k;
  EXPECT_EQ(s.gadgets(gadget_kind::tesla_coil), 2) << "the coils stay";
}

}  // namespace
