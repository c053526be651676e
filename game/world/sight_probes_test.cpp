#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/effects/kind_handlers.h"
#include "game/kit/testing/level_fixture.h"
#include "game/world/enemies.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace sight_probes_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;
namespace Ray = alt::Effects::SteppedRay;

// A looking enemy on a bare Level, the protagonist's box placed by the test.
struct SightRig {
  explicit SightRig(double findplayer, double onscreen) {
    npc = level.place(type_id::NPC, 400, 300);
    level.value(*npc, N::id) = 7;
    level.value(*npc, N::findplayer) = findplayer;
    level.value(*npc, N::onscreen) = onscreen;
  }
  size_t probes_after(int passes) {
    for (int i = 0; i < passes; ++i) level.call(run_sight_probe_group);
    return level.created(type_id::Effects).size();
  }
  LevelFixture level{LevelStart::bare};
  Sprite* npc = nullptr;
};

TEST(SightProbes, ProbesLeaveEveryFiveTicksOfOnScreenTimeOrAlwaysForTheMarker) {
  struct Case {
    double findplayer;
    double onscreen;
    int passes;
    size_t probes;
  };
  const Case cases[] = {
      {-1, 0, 20, 0},    // off screen, looking for the protagonist: no clock
      {-1, 1, 5, 1},     // on screen: one every 5 ticks
      {-589, 0, 5, 1},   // a marker search runs off screen
      {-589, 1, 5, 2},   // and on screen at twice the rate
      {0, 1, 20, 0},     // not looking
      {3, 1, 20, 0},     // positive values are the enemy's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.findplayer);
    SightRig rig(c.findplayer, c.onscreen);
    EXPECT_EQ(rig.probes_after(c.passes), c.probes);
  }
}

TEST(SightProbes, ALongFrameSendsOneProbeAndKeepsTheRemainder) {
  SightRig rig(-1, 1);
  rig.level.value(*rig.npc, N::findinterval) = 11;
  EXPECT_EQ(rig.probes_after(1), 1u);
  EXPECT_EQ(rig.level.value(*rig.npc, N::findinterval), 7);
}

TEST(SightProbes, AProbeCountsItsSixteenPixelStepsAndPointsAtTheTarget) {
  // The enemy's point is its box middle (268); the protagonist's is its box middle raised by a
  // quarter of its height. Distances of 40 and 32 pixels make 3 and 2 steps.
  for (auto [dx, steps] : {std::pair{40.0, 3.0}, std::pair{32.0, 2.0}}) {
    SightRig rig(-1, 1);
    Sprite* mother = rig.level.place(type_id::Mother, 0, 0);
    const double middle = (mother->get_box_edge(BoxEdge::top) + mother->get_box_edge(BoxEdge::bottom)) / 2.0;
    const double height = mother->get_box_edge(BoxEdge::bottom) - mother->get_box_edge(BoxEdge::top);
    mother->set_position(400 - dx, 268 - middle + height * 0.25);
    rig.level.value(*rig.npc, N::findinterval) = 5;
    ASSERT_EQ(rig.probes_after(1), 1u);
    Sprite* probe = rig.level.created(type_id::Effects)[0];
    EXPECT_EQ(rig.level.value(*probe, Ray::last_step), steps);
    EXPECT_EQ(rig.level.value(*probe, Ray::direction), -180) << "straight to the left";
    EXPECT_EQ(rig.level.value(*probe, Ray::target), -1);
    EXPECT_EQ(rig.level.value(*probe, Ray::shooter), 7);
    EXPECT_EQ(probe->get_frame(), 91);
    EXPECT_FALSE(probe->is_visible());
  }
}

TEST(SightProbes, FinishedProbesOfTheEnemyBecomeItsAnswer) {
  struct Case {
    double shooter;
    double result;
    double walk;
    double findplayer_before;
    double findplayer_after;
  };
  const Case cases[] = {
      {7, -1, 1, -1, -2},     {7, 0, 2, -2, -1},  {7, 0, 1, -2, -2},  // not finished: unchanged
      {7, -589, 2, -589, -590}, {8, -1, 1, -1, -1},  // another enemy's probe
  };
  for (const Case& c : cases) {
    SightRig rig(c.findplayer_before, 0);
    Sprite* probe = rig.level.place(type_id::Effects, 0, 0);
    rig.level.value(*probe, alt::Effects::type) = effect_kind::stepped_ray;
    rig.level.value(*probe, Ray::shooter) = c.shooter;
    rig.level.value(*probe, Ray::result) = c.result;
    rig.level.value(*probe, Ray::walk) = c.walk;
    rig.level.call(run_sight_probe_group);
    EXPECT_EQ(rig.level.value(*rig.npc, N::findplayer), c.findplayer_after) << c.result << " " << c.walk;
  }
}

// The enemy sends a probe, the effects walk it, the enemy reads it: seen in the open, not behind a
// wall; a marker search without a marker in the room looks for the protagonist.
TEST(SightProbes, AnEnemySeesTheProtagonistUnlessAWallIsBetween) {
  for (bool wall : {false, true}) {
    for (double looking : {-1.0, -589.0}) {
      SightRig rig(looking, 1);
      rig.level.place(type_id::Mother, 200, 300);
      if (wall) {
        Sprite* w = rig.level.place(type_id::SolidWall, 300, 200);
        w->set_width(20);
        w->set_height(200);
      }
      rig.level.value(*rig.npc, N::findinterval) = 5;
      rig.level.call(run_sight_probe_group);
      rig.level.commit();
      {
        SelectionGuard rays(rig.level.f, type_id::Effects, SelectionStart::select_all);
        keep_selected(rig.level.f.instances(type_id::Effects),
                      [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::stepped_ray; });
        rig.level.call(stepped_ray_group);
      }
      rig.level.call(run_sight_probe_group);
      EXPECT_EQ(rig.level.value(*rig.npc, N::findplayer), wall ? -1 : -2) << "wall " << wall << " " << looking;
    }
  }
}

}  // namespace
