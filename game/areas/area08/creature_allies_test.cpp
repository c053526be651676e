// The allies of the creature fight: the companions' follow modes, the shotgun companion's shots,
// the second companion's summon help, the seed run and Harrik's stroll.

#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area08/area08_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace creature_allies_test {

using area08_test::City;
namespace N = alt::NPC;

// A built fight with the keys the allies keep, a companion of `kind` at `x` on the ground line,
// the protagonist far off and the view over both.
struct Allies : City {
  Sprite* ally = nullptr;
  Sprite* rider = nullptr;
  Allies(double kind, double x) {
    build_fight();
    for (const char* k : {"yeska_shoot", "yeska_shootx", "yeska_seed", "yeska_talk", "pimbrel_behave", "mo_animation",
                          "mo_animvar3"}) {
      set_key(k, 0);
    }
    set_key("mo_maind", 1);
    const double ground = key("mo_ground");
    ally = npc(kind, x, ground);
    for (const char* k : {"100mode", "101mode"}) story().set_double_if_absent(k, 1);
    for (const char* k : {"100attacking", "101attacking"}) story().set_double_if_absent(k, 0);
    rider = place(type_id::N_Mother, key("mo_mainx"), ground - 200);
    place(type_id::N_Yeska, x, ground);
    place(type_id::N_Pimbrel, x, ground);
    place(type_id::ViewAnchor, key("mo_mainx") - 2000, 0);
    global(global_value::view_width) = 4000;
    mother->set_position(key("mo_mainx") - 1500, ground);
  }
  void run(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
      call([&] {
        global(global_value::scratch_counter) = 0;
        run_creature_allies(f);
      });
      commit();
    }
  }
  double mode(const char* k) { return story().get_number(k); }
};

// The follow rules and the vomit hold-back, one pass from each start.
TEST(CreatureAllies, CompanionModes) {
  struct Case {
    double mode, attacking, distance, animation, protagonist_gap, expected;
  };
  const Case cases[] = {
      {1, 0, 300, 0, 1500, 10},   // too close to the creature: runs off
      {1, 0, 500, 0, 1500, 1},    // far enough: follows
      {10, 0, 450, 0, 1500, 11},  // far enough now: waits
      {11, 0, 450, 0, 100, 1},    // the protagonist has come near: follows again
      {4, 0, 300, 0, 1500, 4},    // attacking by the shared logic: left alone
      {50, 0, 300, 7, 1500, 5},   // the vomit holds back a scripted run too
      {1, 0, 500, 7, 1500, 5},    // the vomit: holds back
      {5, 0, 500, 0, 1500, 1},    // the vomit over: follows
      {1, 1, 300, 7, 1500, 1},    // shooting: neither rule
  };
  for (const Case& c : cases) {
    Allies city(npc_kind::bomb_ally, 0);
    city.ally->set_position(city.key("mo_mainx") - c.distance, city.key("mo_ground"));
    city.mother->set_position(city.ally->exact_x - c.protagonist_gap, city.key("mo_ground"));
    city.story().set_double("101mode", c.mode);
    city.story().set_double("101attacking", c.attacking);
    city.set_key("mo_animation", c.animation);
    city.run();
    EXPECT_EQ(city.mode("101mode"), c.expected) << c.mode << " at " << c.distance;
  }
}

// With no dasher on screen she fires three shots at the creature, 150 ticks apart, then holds her
// timer at 50; a dasher on screen then draws a shot every 250 ticks.
TEST(CreatureAllies, TheShotgunCompanionFiresThreeShotsThenOnlyAtTargets) {
  Allies city(npc_kind::shotgun_companion, 3000);
  std::vector<int> shots;
  for (int pass = 1; pass <= 700; ++pass) {
    city.run();
    if (city.mode("100attacking") == 1) {
      shots.push_back(pass);
      EXPECT_EQ(city.value(*city.ally, N::direction), 1);  // towards the creature
      city.story().set_double("100attacking", 0);  // the shared logic ends the shot
    }
  }
  EXPECT_EQ(shots, (std::vector<int>{100, 250, 400}));
  EXPECT_EQ(city.key("yeska_shoot"), 50);
  Sprite* dasher = city.npc(npc_kind::city_dasher, 2000, city.key("mo_ground"));
  value(*dasher, N::onscreen) = 1;
  int pass = 0;
  while (city.mode("100attacking") != 1 && pass < 100) {
    city.run();
    ++pass;
  }
  EXPECT_EQ(pass, 50);
  // Her facing is the sign of her x less the target's, as the fight sets it.
  EXPECT_EQ(city.value(*city.ally, N::direction), 1);
  EXPECT_EQ(city.key("yeska_shoot"), 100 - 250);
  EXPECT_EQ(city.key("yeska_shootx"), 3);
}

// In the rocks state the second companion runs to 400 in front of the rider, is placed 64 in front
// and casts; the burst makes her tired for 120 ticks. Leaving the state before the burst stops her.
TEST(CreatureAllies, TheSecondCompanionCastsInTheRocksStateAndTires) {
  Allies city(npc_kind::bomb_ally, 3000);
  const double r = city.rider->exact_x;
  city.set_key("mo_animation", static_cast<int>(CreatureAnimation::rocks));
  city.run();
  EXPECT_EQ(city.key("pimbrel_behave"), 1);
  EXPECT_EQ(city.mode("101mode"), 50);
  EXPECT_EQ(city.value(*city.ally, N::moving), 1);
  city.ally->set_x(r + 410);
  city.run();
  EXPECT_EQ(city.key("pimbrel_behave"), 3);
  EXPECT_EQ(city.ally->exact_x, r + 64);
  EXPECT_EQ(city.value(*city.ally, N::direction), -1);
  EXPECT_TRUE(sprite_of(city.first(type_id::N_Pimbrel)).animation_is("Summon"));
  city.set_key("pimbrel_behave", 4);
  city.run(115);
  EXPECT_EQ(city.key("pimbrel_behave"), 119);
  city.run();
  EXPECT_EQ(city.key("pimbrel_behave"), 0);
  EXPECT_EQ(city.mode("101mode"), 1);
  city.set_key("pimbrel_behave", 2);
  city.set_key("mo_animation", 0);
  city.run();
  EXPECT_EQ(city.key("pimbrel_behave"), 0);
}

// The seed run starts once the fallen rider's phase reaches 50, ends at the rider in "Punch", and
// is broken off when the head-down state ends before the punch.
TEST(CreatureAllies, TheSeedRunReachesTheRiderOrIsBrokenOff) {
  Allies city(npc_kind::shotgun_companion, 3000);
  const double r = city.rider->exact_x;
  city.set_key("mo_animation", static_cast<int>(CreatureAnimation::head_down));
  city.set_key("mo_animvar3", 49);
  city.run();
  EXPECT_EQ(city.key("yeska_seed"), 0);
  city.set_key("mo_animvar3", 50);
  city.run();
  EXPECT_EQ(city.key("yeska_seed"), 1);
  EXPECT_EQ(city.mode("100mode"), 50);
  city.ally->set_x(r + 64 + 39);
  city.run();
  EXPECT_EQ(city.key("yeska_seed"), 3);
  EXPECT_EQ(city.ally->exact_x, r + 64);
  EXPECT_TRUE(sprite_of(city.first(type_id::N_Yeska)).animation_is("Punch"));
  city.set_key("mo_animation", static_cast<int>(CreatureAnimation::recovery));
  city.run();
  EXPECT_EQ(city.key("yeska_seed"), 0);
  EXPECT_EQ(city.mode("100mode"), 1);
}

// Harrik turns about and sits down at a bound of his stroll; seated he does not move.
TEST(CreatureAllies, HarrikSitsDownAtABound) {
  Allies city(npc_kind::city_dasher, 0);
  Sprite* harrik = city.place(type_id::Demo, 4309, 500);
  harrik->set_position(4309.5, 500);
  value(*harrik, alt::Demo::id) = 15;
  value(*harrik, alt::Demo::direction) = 1;
  text(*harrik, alt::Demo::animation) = "Walk";
  city.set_key("harrik_behave", 1);  // no dice: the walk alone
  city.set_key("harrik_behave2", -35);
  city.run();
  EXPECT_EQ(text(*harrik, alt::Demo::animation), "Sit");
  EXPECT_EQ(city.value(*harrik, alt::Demo::direction), -1);
  EXPECT_EQ(city.key("harrik_behave2"), -35);
  const double x = harrik->exact_x;
  city.run(10);
  EXPECT_EQ(harrik->exact_x, x);
}

}  // namespace
