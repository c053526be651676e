#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/move_states.h"
#include "game/scenes/desert_scene_parts.h"
#include "game/scenes/scenes_test_support.h"

namespace scene_desert23_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

double step(SceneStage& s) { return s.level.value(s.anchor(), alt::ViewAnchor::scene_step); }

// Room 23 before the fight: the companion's driver and the boss's anchor part, as the room has them.
struct ArrivalStage : SceneStage {
  ArrivalStage() : SceneStage("desert", "23+", 1) {
    count_passes = true;
    place_actor(level, type_id::N_Pimbrel, 900, 640, 1);
    Sprite* part = level.place(type_id::BossPart, 1300, 1000);
    level.value(*part, alt::BossPart::part_id) = 0;
    level.value(level.first(type_id::Mother), alt::Mother::air) = air_state::grounded;
    level.value(level.first(type_id::Mother), alt::Mother::move1) = special_state::normal;
    level.commit();
  }
  int npcs_of(int kind) {
    int n = 0;
    for (FrameObject* o : level.all(type_id::NPC)) n += level.value(*o, alt::NPC::type) == kind;
    return n;
  }
};

TEST(DesertRoomTwentyThree, ArrivalTalksBlastsAndHandsTheFightOver) {
  ArrivalStage s;
  s.level.story().remove("bossrush");
  s.level.story().set_double_if_absent("101attacking", 0);
  s.update();
  EXPECT_TRUE(s.level.flag(level_flag::burrowing_boss));
  EXPECT_EQ(s.level.all(type_id::N_Controller).size(), 1u);
  s.update_until([&] { return s.clock() >= 340; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{308, 314, 317}));
  // The question's answers pick the line; no answer picks none.
  s.level.global(global_value::last_textbox_id) = 319;
  for (double choice : {-1.0, 1.0}) {
    s.level.global(global_value::dialogue_choice_result) = choice;
    s.update();
  }
  s.level.global(global_value::dialogue_choice_result) = -1;
  s.level.global(global_value::last_textbox_id) = 0;
  EXPECT_EQ(texts(s.level).back(), 321);
  s.update_until([&] { return s.clock() >= 826; });
  ASSERT_NE(driver(s.level, 2), nullptr) << "the rider's driver at the anchor part";
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 200);
  EXPECT_EQ(texts(s.level).back(), 334);
  EXPECT_EQ(s.npcs_of(npc_kind::waiting_ally), 1);
  EXPECT_EQ(s.level.story().get_number("101attacking"), 130);
  EXPECT_EQ(step(s), 0);
  EXPECT_TRUE(driver(s.level, 1) == nullptr) << "the companion's driver goes at once";
}

// In the boss rush the dialogue is left out, the set-up and the end still run.
TEST(DesertRoomTwentyThree, BossRushGoesStraightToTheFight) {
  ArrivalStage s;
  s.level.story().set_double_if_absent("bossrush", 1);
  s.level.story().remove("101attacking");
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 400);
  EXPECT_EQ(texts(s.level), std::vector<double>{});
  EXPECT_EQ(s.npcs_of(npc_kind::waiting_ally), 1);
  EXPECT_FALSE(s.level.story().has("101attacking"));
}

// A skip early on leaves the mound down at 544 and no dropping prop; the end comes ten ticks later.
TEST(DesertRoomTwentyThree, ArrivalSkip) {
  ArrivalStage s;
  s.update_until([&] { return s.clock() >= 56; });
  s.skip();
  EXPECT_GE(s.clock(), 870);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 20);
  bool mound = false;
  for (FrameObject* e : s.level.all(type_id::Effects)) {
    const double kind = s.level.value(*e, alt::Effects::type);
    EXPECT_NE(kind, scene_kind::dropping_prop);
    if (kind == scene_kind::burrow_mound) {
      mound = true;
      EXPECT_EQ(e->exact_y, 544);
    }
  }
  EXPECT_TRUE(mound);
  EXPECT_EQ(s.npcs_of(npc_kind::waiting_ally), 1);
}

// After the fight: the party walks to the middle, a line, they run to the protagonist and go; the
// party is "3", the objective moves on only where it is kept, and the demo ends.
TEST(DesertRoomTwentyThree, ReturnUpdatesThePartyAndEndsTheDemo) {
  SceneStage s("desert", "23+", 2);
  s.count_passes = true;
  FrameObject& d = place_actor(s.level, type_id::N_Pimbrel, 600, 640, 1);
  s.level.commit();
  s.level.story().set_string_if_absent("party", "2");
  s.level.story().remove("objective");
  s.level.global(global_value::demo_mode) = 1;
  s.update();
  EXPECT_EQ(s.clock(), 0) << "the party is still walking";
  EXPECT_EQ(s.level.value(d, alt::Demo::speedx), 500);
  s.level.value(d, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_GT(s.clock(), 0);
  s.update_until([&] { return s.clock() >= 72; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{338}));
  EXPECT_EQ(s.level.text(d, alt::Demo::animation), "Run");
  s.level.value(d, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.story().get_string("party"), "3");
  EXPECT_FALSE(s.level.story().has("objective"));
  EXPECT_TRUE(s.level.scene().has("enddemo"));
  EXPECT_EQ(s.level.value(d, alt::Demo::destroy), 1);
}

// Without the companion's driver the return would never start: it goes on without her, and says so.
TEST(DesertRoomTwentyThree, ReturnWithoutTheCompanionGoesOn) {
  SceneStage s("desert", "23+", 2);
  s.count_passes = true;
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 600);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_NE(s.level.log().find("no actor 1"), std::string::npos);
}

}  // namespace
