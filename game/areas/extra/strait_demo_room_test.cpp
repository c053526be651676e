// The demo's strait arena ("strait" "6+"), entered by its door as the level file the content tool
// writes has it: the intro plays, its scene starts the summoner boss, and the whole fight runs, the
// summoner, its creature, the wound with its ring and the break-up; a settled pass of the running
// fight allocates nothing.

#include <gtest/gtest.h>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/summoner_boss.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace strait_demo_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;

// Through the door into the arena, which brings him in at its right end (its statue beside the
// door), and Left held until the intro has begun; then its walk and scene (confirm pressed now and
// then) until the scene's "zelmblitz" has started the fight, or far longer than that takes.
bool reach_the_fight(LevelFixture& level) {
  level.step();
  EXPECT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, "13,strait,6+,1,1", 60);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "6+");
  for (int i = 0; i < 600 && !level.story().has("obrenn_fight"); ++i) level.step(control_bit::left);
  for (int i = 0; i < 1200 && !level.scene().has("rbehave"); ++i) level.step(i % 20 == 0 ? control_bit::confirm : 0);
  return level.f.state<ExtraSectionState>().summoner_boss && level.scene().has("rbehave");
}

double key(LevelFixture& level, const char* k) { return level.scene().get_number(k); }

FrameObject* life_box(LevelFixture& level, double kind) {
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (!n->is_destroyed() && level.value(*n, N::type) == kind) return n;
  }
  return nullptr;
}

int live_parts(LevelFixture& level) {
  int n = 0;
  for (FrameObject* p : level.all(type_id::BossPart)) n += p->is_destroyed() ? 0 : 1;
  return n;
}

// The protagonist out of harm's way, so that the fight runs the same whatever hits him.
void untouchable(LevelFixture& level) {
  FrameObject& mother = level.first(type_id::Mother);
  level.value(mother, alt::Mother::invincible) = -100;
}

template <class Done>
bool run_until(LevelFixture& level, int passes, Done done) {
  for (int i = 0; i < passes && !done(); ++i) {
    untouchable(level);
    level.step();
  }
  return done();
}

// The summoner hurt (his countdown as good as spent by hits), until the creature has arrived.
bool call_up_the_creature(LevelFixture& level) {
  FrameObject* summoner = life_box(level, npc_kind::summoner_life_box);
  if (summoner == nullptr) return false;
  level.value(*summoner, N::health) -= 100;
  level.scene().set_double("ztimer", 0.5);
  return run_until(level, 1500, [&] { return key(level, "rbehave") == 3; });
}

TEST(StraitDemoRoom, TheIntroStartsTheFightAndItRunsToTheBreakUp) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_fight(level)) << "the intro's scene starts the fight";
  EXPECT_EQ(level.story().get_number("obrenn_fight"), 1);
  EXPECT_FALSE(level.scene().has("zelmblitz")) << "the room took the key";
  ASSERT_NE(life_box(level, npc_kind::summoner_life_box), nullptr);
  ASSERT_TRUE(call_up_the_creature(level));
  FrameObject* creature = life_box(level, npc_kind::creature_life_box);
  ASSERT_NE(creature, nullptr);
  EXPECT_EQ(live_parts(level), 24);
  level.value(*creature, N::health) = level.value(*creature, N::maxhealth) / 2;
  ASSERT_TRUE(run_until(level, 10, [&] { return key(level, "ract") == 5; })) << "the wound forces the ring";
  EXPECT_EQ(level.text(*creature, N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
  bool ring = false;
  run_until(level, 300, [&] {
    for (FrameObject* e : level.all(type_id::Effects)) ring = ring || (!e->is_destroyed() && level.value(*e, alt::Effects::type) == effect_kind::creature_ring);
    return ring;
  });
  EXPECT_TRUE(ring) << "the ring is released";
  level.value(*creature, N::health) = level.value(*creature, N::maxhealth) / 5;
  ASSERT_TRUE(run_until(level, 10, [&] { return key(level, "rbehave") == 4; })) << "the summoner collapses";
  run_until(level, 3, [] { return false; });
  EXPECT_EQ(live_parts(level), 9) << "the tether and the hanging body are left";
}

TEST(StraitDemoRoom, TheRunningFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game, {.capture_log = false});
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_fight(level));
  ASSERT_TRUE(call_up_the_creature(level));
  // Wounded, so that its core drips and its ring orbits among the volleys.
  FrameObject* creature = life_box(level, npc_kind::creature_life_box);
  ASSERT_NE(creature, nullptr);
  level.value(*creature, N::health) = level.value(*creature, N::maxhealth) * 0.4;
  run_until(level, 900, [] { return false; });
  bool ring = false;
  for (FrameObject* e : level.all(type_id::Effects)) ring = ring || (!e->is_destroyed() && level.value(*e, alt::Effects::type) == effect_kind::creature_ring);
  EXPECT_TRUE(ring);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [&](int) {
    untouchable(level);
    return 0;
  });
}

}  // namespace
