#include "game/world/world_call_wrappers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/kit/testing/level_fixture.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/world_objects.h"

namespace world_call_wrappers_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(WorldCallWrappers, TheCallersSelectionSurvivesAndTheGroupSeesEveryInstance) {
  LevelFixture level(LevelStart::game);
  level.step();
  FrameObject* chosen = level.place(type_id::NPC, 100, 100);
  level.place(type_id::NPC, 200, 100);
  level.place(type_id::NPC, 300, 100);
  level.scene().set_int("basefx_vol", 1);
  level.call([&] {
    SelectionGuard guard(level.f, {type_id::NPC, type_id::Effects}, SelectionStart::keep);
    InstanceList& npcs = level.f.instances(type_id::NPC);
    keep_selected(npcs, [&](FrameObject* n) { return n == chosen; });
    int seen_inside = 0;
    play_sound_call(level.f, sound_id::item_jingle, 1, 0, -3, {type_id::NPC, type_id::Effects});
    // The hit-box group builds with everything selected; its box joins the lists later.
    spawn_hitbox_call(level.f, "Sprites", 150, 160, "Life,2,Damage,10,HitPlayer", {type_id::NPC});
    seen_inside = npcs.selected_count();
    EXPECT_EQ(seen_inside, 1) << "the caller's narrowed selection is back";
    EXPECT_EQ(first_selected(npcs), chosen);
  });
  ASSERT_FALSE(level.sounds().empty());
  EXPECT_EQ(level.sounds().back().sound, sound_id::item_jingle);
  const std::vector<Sprite*> boxes = level.created(type_id::Randoms);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(level.value(*boxes[0], alt::Randoms::HitBox::damage), 10);
  EXPECT_EQ(level.value(*boxes[0], alt::Randoms::HitBox::target), hit_target::protagonist);
  EXPECT_EQ(std::make_pair(boxes[0]->x, boxes[0]->y), std::make_pair(150, 160));
}

TEST(WorldCallWrappers, AClosedGateLeavesTheParametersWrittenAndMakesNothing) {
  LevelFixture level(LevelStart::bare);
  level.set_flag(level_flag::spawn_groups_active, false);
  level.call([&] { spawn_hitbox_call(level.f, "Front", 5, 6, "Life,1", {type_id::NPC}); });
  EXPECT_TRUE(level.created(type_id::Randoms).empty());
  EXPECT_EQ(param(level.f, 1), level_layer::front);
  EXPECT_EQ(std::make_pair(param(level.f, 2), param(level.f, 3)), std::make_pair(5.0, 6.0));
  EXPECT_EQ(text_param(level.f, 4), "Life,1");
  EXPECT_EQ(level.f.params.count, 4);
}

TEST(WorldCallWrappers, BezierPointTakesTFirstAndBurstsTakeAPoint) {
  LevelFixture level(LevelStart::bare);
  level.call([&] { compute_bezier_point_call(level.f, 0.5, 0, 0, 100, 200, 200, 0, {type_id::NPC}); });
  EXPECT_EQ(level.scene().get_number("bezierx"), 100);
  EXPECT_EQ(level.scene().get_number("beziery"), 100);
  EXPECT_EQ(level.f.params.count, 7);

  level.call([&] { spawn_burst_effect_call(level.f, 320, 240, {type_id::NPC}); });
  EXPECT_EQ(level.f.params.count, 2);
  EXPECT_FALSE(level.created(type_id::Effects).empty());
}

// The deepest nesting the enemy code reaches: an enemy kind's group narrows the NPCs, a shared
// routine narrows them and the effects again, and calls a wrapper that saves three lists. In a
// busy room (150 enemies, a screenful of 1500 effects, 200 hit boxes and generators) all of it
// fits the selection stack's first 4096 entries, so the stack never has to grow in play.
int deepest_seen = 0;
void record_depth(GameFrame& f) { deepest_seen = std::max(deepest_seen, f.selection_stack.top()); }

TEST(WorldCallWrappers, TheDeepestRealNestingFitsTheSelectionStack) {
  LevelFixture level(LevelStart::bare);
  for (int i = 0; i < 150; ++i) level.place(type_id::NPC, i, 0);
  for (int i = 0; i < 1500; ++i) level.place(type_id::Effects, i, 0);
  for (int i = 0; i < 200; ++i) level.place(type_id::Randoms, i, 0);
  level.call([&] {
    GameFrame& f = level.f;
    SelectionGuard kind_group(f, type_id::NPC, SelectionStart::keep);
    SelectionGuard routine(f, {type_id::NPC, type_id::Effects}, SelectionStart::keep);
    call_group(f, record_depth, {type_id::NPC, type_id::Effects, type_id::Randoms});
  });
  EXPECT_EQ(deepest_seen, 3 * 152 + 2 * 1502 + 202) << "a save takes two entries more than the instances";
  EXPECT_LT(deepest_seen, SelectionStack::kCapacity);
  EXPECT_EQ(level.f.selection_stack.top(), 0);
}

}  // namespace
