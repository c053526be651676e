/*
 * Runs one pass of the section's root on a small test level and checks which groups run, in what
 * order, and what the developer readout writes. Each case builds a fresh level, sets its switches
 * and objects, commits them, calls run_section9_events once and compares the outcome. The first
 * test reads the order from the names the root hands to trace_world, collected in a vector the
 * world state points at; the second reads the value texts themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area09/area09_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/text_holder.h"

namespace area09_section_root_test {

using area09_test::Fortress;

// One run of the root: its starting switches, where all_on covers the fire, sword, brawler, beast
// and gas bosses, and the names its trace must hold, in order.
struct RootCase {
  double level_started;
  bool all_on;
  bool stick;
  std::vector<std::string> groups;
};

TEST(Section9Root, RunsItsGroupsInOrderBehindTheirBytes) {
  // The stick effects stand between the brawler and the beast because the root runs them there,
  // behind no byte of their own.
  const std::vector<std::string> everything = {
      "run_fireball_swinger_group", "run_walker_enemy_group",  "run_section9_fire_boss_group",
      "run_section9_gas_boss_group", "run_section9_sword_boss_group", "run_section9_brawler_group",
      "run_stick_effects",           "run_section9_beast_boss_group"};
  const RootCase cases[] = {
      // A room that has not finished its first pass drops the four boss bytes before their tests.
      {0, true, false, {"run_fireball_swinger_group", "run_walker_enemy_group", "run_section9_fire_boss_group"}},
      {1, true, true, everything},
      // The kinds' bytes are on from the start; nothing else runs, and the sticks only when one exists.
      {1, false, false, {"run_fireball_swinger_group", "run_walker_enemy_group"}},
      {1, false, true, {"run_fireball_swinger_group", "run_walker_enemy_group", "run_stick_effects"}},
  };
  for (const RootCase& c : cases) {
    Fortress level;
    std::vector<std::string> trace;
    level.f.state<WorldState>().trace = &trace;
    level.global(global_value::level_started) = c.level_started;
    Area09State& a = level.f.state<Area09State>();
    if (c.all_on) {
      a.fire_boss = a.sword_boss = a.brawler_boss = a.beast_boss = true;
      set_gas_boss_on(level.f, true);
    }
    if (c.stick) {
      Sprite* stick = level.place(type_id::Effects, 0, 0);
      level.value(*stick, alt::Effects::type) = beast_effect::brawler_stick;
    }
    level.commit();
    level.call(run_section9_events);
    // The vector is declared after the level and so destroyed before it; clearing the pointer
    // keeps the world state from holding a dead address.
    level.f.state<WorldState>().trace = nullptr;
    EXPECT_EQ(trace, c.groups) << "level_started " << c.level_started << " all on " << c.all_on;
    EXPECT_EQ(a.fire_boss, c.all_on) << "the fire boss's byte outlives the room start";
    EXPECT_EQ(a.beast_boss, c.all_on && c.level_started == 1);
    EXPECT_EQ(level_flag_on(level.f, level_flag::second_fortress_boss), c.all_on && c.level_started == 1)
        << "the gas boss's group is the Level's flag, dropped with the others";
  }
}

TEST(Section9Root, DebugReadoutShowsTheBarFillsWidthsCyclically) {
  for (bool debug : {false, true}) {
    Fortress level;
    level.global(global_value::debug_mode) = debug ? 1 : 0;
    std::vector<Sprite*> fills;
    for (double w : {40, 90}) {
      Sprite* fill = level.place_boss_bar();
      fill->set_width(static_cast<float>(w));
      fills.push_back(fill);
    }
    std::vector<TextHolder*> texts;
    for (int i = 0; i < 3; ++i) texts.push_back(static_cast<TextHolder*>(level.place<FrameObject>(type_id::ValueText, 0, 0)));
    level.commit();
    const std::string untouched = texts[0]->text;  // what the value text's object type starts with
    level.call(run_section9_events);
    if (!debug) {
      for (TextHolder* t : texts) EXPECT_EQ(t->text, untouched) << "out of debug mode no text changes";
      continue;
    }
    // With fills set to 40 and 90, the three texts take fills 0, 1 and 0, so the third repeats the
    // first one's width.
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i]->text, number_to_string(fills[i % 2]->get_width())) << "more texts than fills: they repeat";
    }
  }
}

}  // namespace
