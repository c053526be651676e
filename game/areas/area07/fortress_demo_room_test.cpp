// The demo's blocker arena ("veldrane" "33+"), entered by its door as the level file the content
// tool writes has it: standing on its floor makes the blocker, which walks in behind its wall and
// fights; a settled pass of the fight, with its hand-bombs in flight, allocates nothing. The gate
// room before it ("32+") saves the checkpoint a death in the arena goes back to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/blocker_boss.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace area07_fortress_demo_room_test {

void enter_the_arena(level_test::LevelFixture& level) {
  level.step();
  ASSERT_TRUE(write_demo_scenes("."));
  area_test::enter_demo_room(level, "12,veldrane,33+,1,1", 60);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "33+");
}

double behave(level_test::LevelFixture& level) { return level.scene().get_number("behave"); }

// Left held from the way in, past the scene's walk to the gate, until the blocker notices him and
// its walk-in is over (or far longer than all that takes); the pit's spikes are jumped, X held from
// a little short of its right edge (x 1760) until he lands beyond its left one.
void until_it_walks(level_test::LevelFixture& level) {
  for (int i = 0; i < 1800 && !(blocker_boss_on(level.f) && level.scene().has("behave") && behave(level) == 1); ++i) {
    const double x = level.first(type_id::Mother).exact_x;
    const int jump = x > 1500 && x < 1800 ? control_bit::button_20 : 0;
    level.step(level.scene().get_number("add") == 0 ? control_bit::left | jump : 0);
  }
}

int live_effects(level_test::LevelFixture& level, double kind) {
  int n = 0;
  for (FrameObject* e : level.all(type_id::Effects)) n += !e->is_destroyed() && level.value(*e, alt::Effects::type) == kind;
  return n;
}

// A step in from the fortress's door writes the checkpoint, once, with the arena's story still
// ahead of it (no walk-in, no blocker made): a Try Again from it stands him in the gate room, and
// the arena beyond makes the blocker again.
TEST(FortressDemoRoom, TheGateRoomSavesItsCheckpointOnceBeforeTheArenasStory) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "10,veldrane,32+,1,1", 60);
  ASSERT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "32+");
  const auto saved = [&level] {
    const std::vector<std::string> files = level.files();
    return std::find(files.begin(), files.end(), "data/point") != files.end();
  };
  EXPECT_FALSE(saved()) << "nothing saved at the door";
  for (int i = 0; i < 240 && !saved(); ++i) level.step(control_bit::right);
  ASSERT_TRUE(saved()) << "walked in past x " << level.first(type_id::Mother).exact_x;
  Hashtable point(0, 0, type_id::StoryFlags);
  ASSERT_TRUE(point.load("data/point"));
  EXPECT_EQ(point.get_string("folder"), "veldrane");
  EXPECT_EQ(point.get_string("file"), "32+");
  for (const char* arena_story : {"veldraneboss", "-veldraneboss_2"}) EXPECT_FALSE(point.has(arena_story)) << arena_story;
  EXPECT_EQ(level.story().get_number("shieldercheckp"), 2) << "asked for once";
  std::filesystem::remove("data/point");
  for (int i = 0; i < 120; ++i) level.step(i % 2 == 0 ? control_bit::left : control_bit::right);
  EXPECT_FALSE(saved()) << "walked over again, the step saves no second checkpoint";
}

TEST(FortressDemoRoom, TheBlockerIsMadeWalksInAndAttacks) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_the_arena(level);
  until_it_walks(level);
  ASSERT_TRUE(blocker_boss_on(level.f));
  ASSERT_EQ(behave(level), 1) << "the walk-in ends in the walk";
  FrameObject* blocker_npc = blocker::blocker_npc(level.f);
  ASSERT_NE(blocker_npc, nullptr);
  EXPECT_EQ(blocker_npc->exact_x, 1280);
  EXPECT_LT(blocker_npc->exact_y, 490) << "it stands on the arena's floor, where it walks";
  int walls = 0;
  for (FrameObject* o : level.all(type_id::ObstacleBox)) {
    walls += !o->is_destroyed() && level.value(*o, alt::ObstacleBox::wall_id) == blocker::kArenaWall;
  }
  EXPECT_EQ(walls, 1);
  EXPECT_TRUE(level.story().has("-veldraneboss_2")) << "the introduction played";
  int gates = 0;
  for (FrameObject* g : level.all(type_id::Gadget)) {
    gates += level.value(*g, alt::Gadget::kind) == gadget_kind::roadblock && g->is_visible() ? 1 : 0;
  }
  EXPECT_EQ(gates, 1) << "its scene showed the gate behind him";
  bool attacked = false;
  for (int i = 0; i < 300 && !attacked; ++i) {
    level.step();
    attacked = behave(level) >= static_cast<double>(blocker::Behave::shots);
  }
  EXPECT_TRUE(attacked) << "an attack comes 50 ticks into the walk";
}

// The fight through a spin attack (the rocket released and racing to the arena's edge) and, in
// the second phase, a bomb thrown at one of the arena's cogs (flying, landing, its fuse). The
// protagonist drops every hit, so each round runs the same way; the first rounds settle the pools.
void force(level_test::LevelFixture& level, blocker::Behave b) {
  level.scene().set_double("behave", static_cast<double>(b));
  level.scene().set_double("behave2", 0);
  level.scene().set_double("behave3", 0);
  level.scene().set_double("add", 0);
}

constexpr int kRoundPasses = 240;

TEST(FortressDemoRoom, ASettledFightWithItsBombsInFlightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game, {.capture_log = false});
  area_test::GameHotSpots hot_spots;
  enter_the_arena(level);
  until_it_walks(level);
  ASSERT_EQ(behave(level), 1);
  FrameObject& mother = level.first(type_id::Mother);
  auto untouchable = [&] { level.value(mother, alt::Mother::invincible) = -100; };
  level.scene().set_double("phase", 1);
  auto round = [&](int r, bool counted, uint64_t& made, std::string& where, int& rockets, int& lobbed) {
    force(level, r % 2 == 0 ? blocker::Behave::spin : blocker::Behave::bomb);
    for (int i = 0; i < kRoundPasses; ++i) {
      untouchable();
      ASSERT_TRUE(blocker_boss_on(level.f)) << "round " << r << " pass " << i;
      const size_t recorded_room = level.sounds().capacity();
      const uint64_t n = counted ? heap.of([&] { level.step(); }) : (level.step(), 0);
      const uint64_t sounds = level.sounds().capacity() != recorded_room ? 1 : 0;  // the fixture's record grew
      if (n > sounds) where += " round " + std::to_string(r) + " pass " + std::to_string(i) + ": " + std::to_string(n - sounds);
      made += n - sounds;
      rockets = std::max(rockets, live_effects(level, blocker::kRocketKind));
      lobbed = std::max(lobbed, live_effects(level, blocker::kLobbedKind));
    }
  };
  uint64_t unused = 0;
  std::string ignored;
  int rockets = 0, lobbed = 0;
  for (int r = 0; r < 8; ++r) round(r, false, unused, ignored, rockets, lobbed);
  ASSERT_GT(heap.of([] { (void)std::make_unique<std::string>(64, 'x'); }), 0u) << "the hooks see the heap";
  // Storage shared by the whole process (the collision grid's cells, the pools) may still reach a
  // new size in the next rounds, as a bomb flies where none flew before; a fight that allocates on
  // every round never settles.
  uint64_t made = 1;
  std::string where;
  for (int attempt = 0; attempt < 4 && made != 0; ++attempt) {
    made = 0;
    where.clear();
    rockets = lobbed = 0;
    for (int r = 0; r < 4; ++r) round(r, true, made, where, rockets, lobbed);
  }
  EXPECT_EQ(made, 0u) << "the fight still allocates:" << where;
  EXPECT_GT(rockets, 0) << "a rocket flew in the counted rounds";
  EXPECT_GT(lobbed, 0) << "a lobbed bomb flew in the counted rounds";
}

}  // namespace
