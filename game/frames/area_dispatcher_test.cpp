/*
 * Runs the area dispatcher on a small level and compares two results: which section keys end at 1,
 * and which groups were called in what order. NPC kinds and the location are the inputs; the keys
 * in the scene table carry the decision from the flag update to the group calls, and the trace
 * list records those calls. Later tests cover keys left from an earlier pass, a narrowed NPC
 * selection and the extra section's own bytes. The last test checks the division helper alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/areas/extra/extra.h"
#include "game/kit/testing/level_fixture.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"

namespace area_dispatcher_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// A small Level with the section keys made as the map page group makes them, a location, and the
// dispatcher's calls recorded.
struct DispatchLevel {
  DispatchLevel(const std::string& area, const std::string& room) {
    // The keys have to exist beforehand, because the dispatcher's writes leave an absent key
    // absent and its section would then not run.
    for (int s = 1; s <= kAreaSectionCount; ++s) level.scene().set_int_if_absent(area_section_key(s), 0);
    location = level.place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    level.text(*location, alt::LocationObject::area) = area;
    level.text(*location, alt::LocationObject::room) = room;
    // The level keeps a pointer to this object's own list, so a DispatchLevel has to stay where it
    // was built.
    level.f.state<WorldState>().trace = &calls;
    // At 1 the extra section treats the visit as already begun; at 0 it would clear its boss bytes
    // and arm the boss rush.
    level.global(global_value::level_started) = 1;
  }
  FrameObject* enemy(double kind) {
    FrameObject* n = level.place(type_id::NPC, 100, 100);
    level.value(*n, alt::NPC::type) = kind;
    return n;
  }
  void dispatch() {
    // The trace only appends, so clearing here makes the list describe a single pass.
    calls.clear();
    level.call(run_area_sections);
  }
  // The sections whose key is 1, as "1 4 11".
  std::string active() {
    std::string out;
    for (int s = 1; s <= kAreaSectionCount; ++s) {
      if (level.scene().get_number(area_section_key(s)) == 1) out += (out.empty() ? "" : " ") + std::to_string(s);
    }
    return out;
  }
  LevelFixture level{LevelStart::bare};
  FrameObject* location = nullptr;
  std::vector<std::string> calls;
};

TEST(AreaDispatcher, SectionFlagsAndCallsFromEnemyKindsAndTheLocation) {
  struct Case {
    std::vector<double> kinds;
    const char* area;
    const char* room;
    const char* active;
    std::vector<std::string> calls;
  };
  // Kind 31 lies outside 20 to 24 yet switches on section 4 as its extra kind, while the desert
  // location switches on section 2. Kind 9 is inside 7 to 10 but excluded, and 11 falls between
  // the ranges, so both run just their own groups. Kind 15 is likewise excluded from 12 to 19, and
  // 6.5 falls between 6 and 7. Kinds 43 and 38 show that groups run in section order, not in order
  // of placement. Section 11 can be active without a call, as its groups wait for their own bytes.
  const Case cases[] = {
      {{}, "house", "6+", "1", {"run_section1_events"}},
      {{}, "strait", "6+", "11", {}},
      {{}, "Blocky", "1+", "", {}},  // letter case counts
      {{}, "blocky", "3+", "1", {"run_section1_events"}},
      {{31}, "desert", "2+", "2 4", {"run_section2_events", "run_section4_events", "forest_kind31_events"}},
      {{9, 11}, "nowhere", "1+", "", {"npc_thrown_explosive_events", "npc_skull_bomb_events"}},
      {{10}, "nowhere", "1+", "2", {"run_section2_events", "desert_launcher_events"}},
      {{15, 0, 44, 6.5, 99}, "nowhere", "1+", "", {}},
      {{100, 102, 101}, "nowhere", "1+", "", {"npc_ally_events", "npc_ally_events", "npc_ally_events"}},
      {{43, 38}, "house", "27+", "9 10 11",
       {"run_section9_events", "run_fireball_swinger_group", "run_walker_enemy_group", "run_section10_events",
        "boss_rush_debug_arm"}},
      {{1, 7, 12, 20, 25, 28, 32, 36, 38, 40}, "veldrane", "4+", "1 2 3 4 5 6 7 8 9 10",
       {"run_section1_events", "charger_events", "run_section2_events", "spit_hopper_events", "run_section3_events", "biter_events",
        "run_section4_events", "forest_kind20_events", "run_section5_events", "tower_laser_turret_events", "run_section6_events", "goo_spitter_events", "run_section7_events", "rusher_events",
        "run_section8_events", "run_section9_events", "run_fireball_swinger_group", "run_walker_enemy_group",
        "run_section10_events"}},
      {{}, "house", "22+", "10", {"run_section10_events"}},
      {{}, "house", "18+", "9", {"run_section9_events", "run_fireball_swinger_group", "run_walker_enemy_group"}},
      {{}, "house", "5+", "2", {"run_section2_events"}},
      {{}, "vesh", "1+", "3", {"run_section3_events"}},
  };
  for (const Case& c : cases) {
    DispatchLevel d(c.area, c.room);
    for (double k : c.kinds) d.enemy(k);
    // This row expects boss_rush_debug_arm, which the extra section calls only on the first pass
    // of a visit.
    if (std::string(c.area) == "house" && std::string(c.room) == "27+") d.level.global(global_value::level_started) = 0;
    d.dispatch();
    EXPECT_EQ(d.active(), c.active) << c.area << " " << c.room;
    EXPECT_EQ(d.calls, c.calls) << c.area << " " << c.room;
  }
}

TEST(AreaDispatcher, EveryKeyIsRecomputedEachPassAndAbsentKeysStayAbsent) {
  DispatchLevel d("blocky", "1+");
  d.level.scene().set_int("sh_tower", 1);  // left over from an earlier pass
  FrameObject* n = d.enemy(25);
  d.dispatch();
  EXPECT_EQ(d.active(), "1 5");
  // The kind tests read the type value, so changing it is enough: the next pass writes 0 to the
  // tower key and nothing raises it to 1 again.
  d.level.value(*n, alt::NPC::type) = npc_kind::none;  // the tower enemy is gone
  d.dispatch();
  EXPECT_EQ(d.active(), "1");

  d.level.scene().remove("sh_mountain");
  // Kind 28 would activate section 6, but with its key removed there is no 1 to read, so its group
  // stays silent.
  d.enemy(28);
  d.dispatch();
  EXPECT_FALSE(d.level.scene().has("sh_mountain")) << "replacing an absent key does nothing";
  EXPECT_EQ(d.calls, std::vector<std::string>{"run_section1_events"});
}

TEST(AreaDispatcher, KindTestsSeeOnlyTheNpcsTheDispatcherIsGiven) {
  DispatchLevel d("nowhere", "1+");
  FrameObject* tower = d.enemy(26);
  d.enemy(29);
  d.level.call([&] {
    SelectionGuard guard(d.level.f, type_id::NPC, SelectionStart::keep);
    // Kind 29 belongs to section 6, but the dispatcher's filters start from the current selection
    // and not from all NPCs. With only the kind 26 object selected, section 5 alone becomes
    // active.
    keep_selected(d.level.f.instances(type_id::NPC), [&](FrameObject* n) { return n == tower; });
    run_area_sections(d.level.f);
  });
  EXPECT_EQ(d.active(), "5");
}

TEST(AreaDispatcher, TheExtraSectionRunsItsGroupsByTheirBytes) {
  DispatchLevel d("house", "50+");
  // A reference into the level's state, so the checks after the second pass see what that pass
  // cleared.
  ExtraSectionState& extra = d.level.f.state<ExtraSectionState>();
  extra.end_results = extra.summoner_boss = extra.mass_attack_boss = extra.boss_rush = true;
  d.level.set_flag(level_flag::credits, true);
  d.dispatch();
  EXPECT_EQ(d.calls, (std::vector<std::string>{"end_results_events", "credits_roll_events", "summoner_boss_events",
                                               "mass_attack_boss_events", "boss_rush_events"}));

  // The first pass of a visit clears the three boss bytes and arms the boss rush first.
  d.level.global(global_value::level_started) = 0;
  d.dispatch();
  EXPECT_EQ(d.calls, (std::vector<std::string>{"end_results_events", "credits_roll_events", "boss_rush_debug_arm"}));
  EXPECT_FALSE(extra.summoner_boss || extra.mass_attack_boss || extra.boss_rush);
  EXPECT_TRUE(extra.end_results);

  // Rooms are compared as whole strings, so "51+" does not match "50+", and the boss rush byte has
  // no effect while the section key is 0.
  DispatchLevel elsewhere("house", "51+");
  elsewhere.level.f.state<ExtraSectionState>().boss_rush = true;
  elsewhere.dispatch();
  EXPECT_TRUE(elsewhere.calls.empty()) << "outside the section nothing of it runs";
}

TEST(AreaDispatcher, SafeDivideGivesNanForZeroInSinglePrecision) {
  EXPECT_EQ(safe_divide(64, 2), 32);
  // The quotient is formed as a float and then widened, about 0.33333334, so comparing with the
  // double 1.0 / 3.0 would fail.
  EXPECT_EQ(safe_divide(1, 3), static_cast<double>(1.0f / 3.0f));
  EXPECT_TRUE(std::isnan(safe_divide(5, 0)));
}

}  // namespace
