// The demo's house room "27+", through door 27 of the jumps room, run by the whole game: its scene
// file plays through the cutscene engine, its cues let the two fighters leap in and then open their
// fight, which runs without allocating.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/areas/extra/extra.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace mass_demo_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Enters room "27+" with its placeholder scene "varnholt" in the content, which the room loads and
// plays; runs until the scene's second cue has opened the fight. Whether it opened; `leapt_first`
// says whether the fighters had leapt to their sides (the first cue) before it.
bool reach_the_fight(LevelFixture& level, bool* leapt_first = nullptr, bool scene_file = true) {
  level.step();
  if (scene_file) { EXPECT_TRUE(write_placeholder_scene(".", "varnholt")); }
  area_test::enter_demo_room(level, "27,house,27+,1,1", 1);
  bool leapt = false;
  for (int i = 0; i < 900; ++i) {
    level.step();
    for (FrameObject* c : level.all(type_id::N_Corner)) leapt = leapt || level.value(*c, alt::N_Corner::arc_speed) > 0;
    if (level.scene().get_number("cbehave") == 1) {
      EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "27+");
      if (leapt_first != nullptr) *leapt_first = leapt;
      return true;
    }
  }
  return false;
}

TEST(MassAttackDemoRoom, TheArrivalOpensTheFightWithBothFightersLinked) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  bool leapt_first = false;
  ASSERT_TRUE(reach_the_fight(level, &leapt_first)) << "the scene's cues never opened the fight";
  EXPECT_TRUE(leapt_first) << "\"placements\" before \"placements2\"";
  EXPECT_FALSE(level.scene().has("placements"));
  EXPECT_FALSE(level.scene().has("placements2"));
  EXPECT_TRUE(level.story().has("-varnholt"));
  EXPECT_TRUE(level.f.state<ExtraSectionState>().mass_attack_boss);
  int fighters = 0;
  for (FrameObject* c : level.all(type_id::N_Corner)) {
    const double id = level.value(*c, alt::N_Corner::actor_id);
    fighters += id == 1 || id == 2 ? 1 : 0;
  }
  EXPECT_EQ(fighters, 2);
  const double tag = level.scene().get_number("cbehave2");
  EXPECT_TRUE(tag == 1 || tag == 2);
}

// With no scene file the run ends at once without its cues: the room says so, and the fighters
// leap in and the fight opens all the same.
TEST(MassAttackDemoRoom, WithoutItsSceneFileTheFightOpensAndTheMissingCuesAreLogged) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  bool leapt_first = false;
  ASSERT_TRUE(reach_the_fight(level, &leapt_first, false)) << "the fight never opened";
  EXPECT_TRUE(leapt_first);
  EXPECT_TRUE(level.story().has("-varnholt"));
  const std::string line = "Room 27+: the scene \"varnholt\" ended without \"placements\" and \"placements2\"";
  const std::string& log = level.log();
  ASSERT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
}

// A fighter that runs at the protagonist and swings keeps sliding on its health box, which the
// body follows (the swing leaves the box `moving` 0 with `decelerate` 1800, from its full 800 a
// second). Slid at either side of the arena, box and fighter stop at its wall, inside the view the
// fight holds (x 960 to 2240); past it the fighter would swing at the protagonist unseen.
TEST(MassAttackDemoRoom, ASlidingFighterStopsAtTheArenasWall) {
  struct Slide {
    double from, speed, view_edge;
  };
  for (const Slide& s : {Slide{1030, -800, 960}, Slide{2170, 800, 2240}}) {
    LevelFixture level(LevelStart::game);
    area_test::GameHotSpots hot_spots;
    ASSERT_TRUE(reach_the_fight(level));
    FrameObject* box = nullptr;
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, alt::NPC::type) == -2002) box = n;
    }
    ASSERT_NE(box, nullptr);
    FrameObject* corner = nullptr;
    for (FrameObject* c : level.all(type_id::N_Corner)) {
      if (level.value(*c, alt::N_Corner::actor_id) == 2) corner = c;
    }
    ASSERT_NE(corner, nullptr);
    // The fighter in its swing, just past the protagonist: the box moves by itself, unhurried by
    // any new behaviour (the swing's state holds it until its pose ends).
    level.value(*corner, alt::N_Corner::behaviour_state) = 6;
    level.value(*corner, alt::N_Corner::step_counter) = 13;
    level.value(*box, alt::NPC::enabled) = 1;
    level.value(*box, alt::NPC::moving) = 0;
    level.value(*box, alt::NPC::decelerate) = 1800;
    level.value(*box, alt::NPC::direction) = s.speed > 0 ? 1 : -1;
    level.value(*box, alt::NPC::speed) = s.speed;
    level.value(*box, alt::NPC::x) = s.from;
    box->set_x(s.from);
    double furthest = s.from;
    for (int i = 0; i < 40; ++i) {
      level.step();
      furthest = s.speed < 0 ? std::min(furthest, box->exact_x) : std::max(furthest, box->exact_x);
    }
    const double half = level.value(*box, alt::NPC::width) / 2;
    if (s.speed < 0) {
      EXPECT_GE(furthest - half, s.view_edge) << "slid out of the view past the left wall";
    } else {
      EXPECT_LE(furthest + half, s.view_edge) << "slid out of the view past the right wall";
    }
  }
}

// The arena's walls keep the protagonist in the view the fight holds: at each side a column of
// gates, solid through their own boxes; once the pool is spent the fight's end takes every gate
// with its box away, so that he walks out of the arena again.
TEST(MassAttackDemoRoom, TheWonFightTakesTheArenasGatesAwayWithTheirBoxes) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_fight(level));
  auto standing = [&](int type, auto is) {
    int n = 0;
    for (FrameObject* o : level.all(type)) n += !o->is_destroyed() && is(*o) ? 1 : 0;
    return n;
  };
  auto gates = [&] {
    return standing(type_id::Gadget, [&](FrameObject& g) { return level.value(g, alt::Gadget::kind) == gadget_kind::roadblock; });
  };
  // The boxes that stop the protagonist: every box but the enemy-only walls.
  auto his_walls = [&] {
    return standing(type_id::ObstacleBox, [&](FrameObject& w) { return level.value(w, alt::ObstacleBox::wall_id) != 66066; });
  };
  EXPECT_EQ(gates(), 18) << "nine at each side";
  EXPECT_EQ(his_walls(), 18) << "one box for each gate";
  level.run(30);
  EXPECT_EQ(gates(), 18) << "the gates stand while the fight runs";
  // The last hit leaves the pool at its floor.
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (level.value(*n, alt::NPC::type) == -2001) level.value(*n, alt::NPC::health) = 1000;
  }
  level.run(5);
  EXPECT_EQ(level.scene().get_number("cbehave"), 4) << "the fight is won";
  EXPECT_EQ(gates(), 0);
  EXPECT_EQ(his_walls(), 0) << "a gate's box outlived it";
}

TEST(MassAttackDemoRoom, TheRunningFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_fight(level));
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
  // Still the same fight: the room not left or loaded again, the fight's flag on, the fighters in.
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "27+");
  EXPECT_TRUE(level.f.state<ExtraSectionState>().mass_attack_boss);
  EXPECT_EQ(level.scene().get_number("cbehave"), 1);
  int fighters = 0;
  for (FrameObject* c : level.all(type_id::N_Corner)) {
    const double id = level.value(*c, alt::N_Corner::actor_id);
    fighters += !c->is_destroyed() && (id == 1 || id == 2) ? 1 : 0;
  }
  EXPECT_EQ(fighters, 2);
}

}  // namespace
