/*
 * Checks the world part of a level pass: which groups run, what stops them, and what they leave in
 * WorldState, in enemies and in effects. Tests about the branch as a whole play passes with
 * step(), while those about a single group place a few objects on a bare level and run the group
 * through call(). Flags and WorldState bytes act as gates, so several tests run the same code once
 * open and once closed.
 */
#include "game/world/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frames/level_event_tree.h"
#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/npc_setup.h"
#include "game/world/world_call_wrappers.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace world_test {

namespace N = alt::NPC;
using level_test::LevelFixture;
using level_test::LevelStart;

// The order is part of the expectation: the trace is compared element by element, so a group that
// moves, or whose traced name changes, needs the same change here.
const std::vector<std::string> kEveryGroup = {
    "run_npc_scale_group",  "run_sight_probe_group", "run_npc_hit_group", "run_npc_light_group",
    "run_scene_actor_group", "world_gadget_events",  "run_area_sections", "run_effects_group",
    "run_tremors_group"};

TEST(WorldBranch, RunsItsGroupsInOrderEachBehindItsByte) {
  LevelFixture level(LevelStart::game);
  std::vector<std::string> trace;
  level.begin();
  // Hooked up between begin() and step(), so the trace holds the groups of this one pass.
  level.f.state<WorldState>().trace = &trace;
  level.step();
  EXPECT_EQ(trace, kEveryGroup);

  WorldState& w = level.f.state<WorldState>();
  // Six bytes here and the scene_actors flag below close seven of the nine groups.
  w.enemy_scale_on = w.sight_probes_on = w.enemy_hits_on = w.enemy_light_on = false;
  w.world_gadgets_on = w.tremors_on = false;
  level.set_flag(level_flag::scene_actors, false);
  trace.clear();
  level.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"run_area_sections", "run_effects_group"}))
      << "the dispatcher and the effects have no byte";
}

TEST(WorldBranch, NothingRunsDuringAHitStop) {
  LevelFixture level(LevelStart::game);
  level.step();
  FrameObject* n = level.place(type_id::NPC, 100, 100);
  // An ordinary pass would carry 0.5 on to 1.5, so finding 0.5 afterwards shows that the
  // accumulator step was held back too.
  level.f.state<WorldState>().frame_accumulator = 0.5;
  level.global(global_value::hit_stop_timer) = 30;
  level.step();
  ASSERT_FALSE(level.flag(level_flag::world));
  EXPECT_EQ(level.value(*n, N::set), as_number(NpcSetup::not_registered)) << "not registered";
  EXPECT_EQ(level.f.state<WorldState>().frame_accumulator, 0.5);
}

TEST(WorldBranch, TheFrameAccumulatorLosesOneOnceItReachesOne) {
  struct Case {
    double before, after;
  };
  // The test against one comes before the pass adds its own one: 0.9 is still below it and grows
  // to 1.9, while 1.0 loses one and gains one, ending at 1.0 again.
  for (const Case& c : {Case{0.9, 1.9}, Case{1.0, 1.0}, Case{0, 1}}) {
    LevelFixture level(LevelStart::game);
    level.begin();
    level.f.state<WorldState>().frame_accumulator = c.before;
    level.step();
    EXPECT_NEAR(level.f.state<WorldState>().frame_accumulator, c.after, 1e-12) << c.before;
  }
}

TEST(WorldBranch, EnemiesInTheViewWidenedByHalfTheirSizeAreOnScreen) {
  LevelFixture level(LevelStart::bare);
  FrameObject* anchor = level.place(type_id::ViewAnchor, 1000, 500);
  (void)anchor;
  const double w = level.global(global_value::view_width), h = level.global(global_value::view_height);
  struct Case {
    double x, y;
    bool on;
  };
  // A 64 x 64 box: half is 32.
  const Case cases[] = {{1000 - 32, 500, true},     {1000 - 32.5, 500, false}, {1000 + w + 31.9, 600, true},
                        {1000 + w + 32, 600, false}, {1500, 500 - 32, true},    {1500, 500 + h + 32, false},
                        {1500, 500 + h + 31, true}};
  std::vector<FrameObject*> npcs;
  for (const Case& c : cases) {
    FrameObject* n = level.place(type_id::NPC, c.x, c.y);
    // Neither 0 nor 1, so an enemy the group skipped would fail whichever result its case expects.
    level.value(*n, N::onscreen) = 7;
    npcs.push_back(n);
  }
  level.call(run_world_gameplay_group);
  for (size_t i = 0; i < npcs.size(); ++i) {
    EXPECT_EQ(level.value(*npcs[i], N::onscreen), cases[i].on ? 1 : 0) << cases[i].x << "," << cases[i].y;
    EXPECT_EQ(level.value(*npcs[i], N::checkagainst), 0);
  }
}

TEST(WorldBranch, SubtractiveEffectsGetTheirStoredHeightBackOnFrameTwo) {
  LevelFixture level(LevelStart::bare);
  level.set_flag(level_flag::gameplay_group_list, true);
  // Builds an effect 10 high whose variable9 holds the height to restore; the three calls vary one
  // condition each. Only frame 2 with a stored 40 changes; a stored 0 counts as nothing to
  // restore.
  auto halo = [&](int frame, double stored) {
    Sprite* e = level.place(type_id::Effects, 0, 0);
    level.value(*e, alt::Effects::type) = effect_kind::halo;
    level_test::give_long_animation(*e, 4);
    e->force_frame(frame);
    e->set_height(10);
    level.value(*e, alt::Effects::variable9) = stored;
    return e;
  };
  Sprite* restored = halo(2, 40);
  Sprite* unstored = halo(2, 0);
  Sprite* other_frame = halo(3, 40);
  level.call(run_world_gameplay_group);
  EXPECT_FLOAT_EQ(restored->get_height(), 40);
  EXPECT_FLOAT_EQ(unstored->get_height(), 10);
  EXPECT_FLOAT_EQ(other_frame->get_height(), 10);

  level.set_flag(level_flag::subtractive_effect, false);
  // The first call left the height at 40, so without this reset a closed gate would look the same
  // as an open one.
  restored->set_height(10);
  level.call(run_world_gameplay_group);
  EXPECT_FLOAT_EQ(restored->get_height(), 10) << "the effects group's byte gates it";
}

TEST(WorldBranch, TheAimMarkerPairIsMadeAndRemovedBehindTheEffectsBytes) {
  LevelFixture level(LevelStart::bare);
  level.place(type_id::ViewAnchor, 300, 100);
  level.set_flag(level_flag::gameplay_group_list, true);
  // The choice passed as P3 selects the layer, 0 the HUD and 2 the collisions layer, and is also
  // kept in variable3 of the first effect.
  for (const double choice : {0.0, 2.0}) {
    level.call([&] { spawn_effects_kind10_11_call(level.f, 500, 260, choice, 9); });
    const std::vector<Sprite*> made = level.created(type_id::Effects);
    ASSERT_EQ(made.size(), 2u);
    const int layer = choice == 0 ? level_layer::hud : level_layer::collisions;
    // The second effect goes to the back after the first, which pushes the first up to position 2.
    EXPECT_EQ(made[1]->get_layer_position(), 1) << "each is moved to the back of its layer";
    EXPECT_EQ(made[0]->get_layer_position(), 2);
    for (Sprite* e : made) {
      EXPECT_EQ(e->layer, &level.f.layer(layer));
      EXPECT_EQ(level.value(*e, alt::Effects::x), 500);
      EXPECT_EQ(level.value(*e, alt::Effects::y), 260);
    }
    EXPECT_EQ(level.value(*made[0], alt::Effects::type), effect_kind::hud_blinker);
    // The offset from the view anchor: 500 - 300 = 200 across and 260 - 100 = 160 down.
    EXPECT_EQ(level.value(*made[0], alt::Effects::variable4), 200);
    EXPECT_EQ(level.value(*made[0], alt::Effects::variable5), 160);
    EXPECT_EQ(level.value(*made[0], alt::Effects::variable3), choice);
    EXPECT_EQ(level.value(*made[0], alt::Effects::variable6), 9);
    EXPECT_EQ(level.value(*made[1], alt::Effects::type), effect_kind::hud_spinner);
    // Ends the round, so that created() reports only the next pair and the size check of two holds
    // again.
    level.commit();
  }
  // With the world flag off neither group acts: the four effects of the two rounds stay and no new
  // pair appears. Turning it on again lets the same destroy call remove them all.
  level.set_flag(level_flag::world, false);
  level.call(destroy_effects_kind10_11_if_active);
  level.call([&] { spawn_effects_kind10_11_call(level.f, 500, 260, 0, 0); });
  EXPECT_TRUE(level.created(type_id::Effects).empty());
  for (FrameObject* e : level.all(type_id::Effects)) EXPECT_FALSE(e->is_destroyed());
  level.set_flag(level_flag::world, true);
  level.call(destroy_effects_kind10_11_if_active);
  for (FrameObject* e : level.all(type_id::Effects)) EXPECT_TRUE(e->is_destroyed());
}

}  // namespace
