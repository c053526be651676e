#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area10/area10_test_support.h"
#include "game/world/world.h"

namespace area10_section_root_test {

using area10_test::FinaleStage;

constexpr level_flag::LevelGroupFlag kSeven[] = {level_flag::final_boss_rise, level_flag::worm_x, level_flag::descent_spawns,
                                                 level_flag::final_boss,      level_flag::dream_effects, level_flag::final_rider,
                                                 level_flag::final_ally};

// The seven groups run in their order while their bytes are set; a room's start clears them all
// before any runs.
TEST(FinaleSection, TheSevenGroupsRunInOrderAndARoomStartClearsThem) {
  for (bool starting : {false, true}) {
    FinaleStage s(false);
    for (level_flag::LevelGroupFlag g : kSeven) s.set_flag(g, true);
    s.global(global_value::level_started) = starting ? 0 : 1;
    std::vector<std::string> trace;
    s.f.state<WorldState>().trace = &trace;
    s.pass();
    s.f.state<WorldState>().trace = nullptr;
    const std::vector<std::string> all = {"run_final_boss_rise_group", "run_worm_x_group", "run_descent_spawns_group",
                                          "run_final_boss_group",      "run_dream_effects_group", "run_final_rider_group",
                                          "run_final_ally_group"};
    EXPECT_EQ(trace, starting ? std::vector<std::string>{} : all) << starting;
    for (level_flag::LevelGroupFlag g : kSeven) EXPECT_EQ(s.flag(g), !starting) << g;
  }
}

// The stage reset writes only while the fight's byte is set, and only keys that exist.
TEST(FinaleSection, TheStageResetNeedsTheFightAndExistingKeys) {
  for (bool fight_on : {false, true}) {
    FinaleStage s(fight_on);
    s.set_key("wb", 0);
    s.set_key("wb3", 2);
    s.call(reset_final_battle_stage);
    EXPECT_EQ(s.key("wb"), fight_on ? 1 : 0);
    EXPECT_EQ(s.key("wb3"), fight_on ? 0 : 2);
    EXPECT_FALSE(s.scene().has("wb2"));
  }
}

// Only the points that ask to move are moved, and they ask once.
TEST(FinaleSection, PartPointsMoveOnlyOnRequest) {
  FinaleStage s;
  namespace B = alt::BossPart::FinalBoss;
  FrameObject* asked = s.place(type_id::BossPart, 0, 0);
  FrameObject* still = s.place(type_id::BossPart, 0, 0);
  for (FrameObject* p : {asked, still}) {
    s.value(*p, B::target_x) = 300;
    s.value(*p, B::target_y) = 200;
  }
  s.value(*asked, B::move_request) = 1;
  s.call(update_part_points_if_fighting);
  EXPECT_EQ(s.value(*asked, B::point_x), 300);
  EXPECT_EQ(s.value(*asked, B::move_request), 0);
  EXPECT_EQ(s.value(*still, B::point_x), 0);
}

}  // namespace
