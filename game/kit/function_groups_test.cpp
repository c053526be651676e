#include "game/kit/function_groups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/common/save_slot_summaries.h"
#include "game/kit/spawners.h"
#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/array_object.h"

namespace function_groups_test {

using level_test::LevelFixture;
using level_test::LevelStart;

class FunctionGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) npcs.push_back(level.place(type_id::NPC, i * 10, 0));
    level.place(type_id::Gadget, 0, 0);
  }
  // The caller's own narrowing, saved as event code saves it: only the middle NPC.
  std::unique_ptr<SelectionGuard> narrow_npcs() {
    auto guard = std::make_unique<SelectionGuard>(level.f, type_id::NPC, SelectionStart::keep);
    keep_selected(level.f.instances(type_id::NPC), [&](FrameObject* o) { return o == npcs[1]; });
    return guard;
  }
  int selected_npcs() { return level.f.instances(type_id::NPC).selected_count(); }

  LevelFixture level{LevelStart::bare};
  std::vector<Sprite*> npcs;
};

// What the group under test saw of the NPC list.
int seen_npcs = -1;

TEST_F(FunctionGroupTest, GroupSeesEverySavedInstanceAndTheCallerKeepsItsSelection) {
  GameFrame& f = level.f;
  const auto caller = narrow_npcs();
  const int top = f.selection_stack.top();
  seen_npcs = -1;
  call_group(f, +[](GameFrame& g) {
    InstanceList& list = g.instances(type_id::NPC);
    seen_npcs = list.selected_count();
    keep_selected(list, [](FrameObject*) { return false; });  // the group narrows too
  }, {type_id::NPC, type_id::Demo});
  EXPECT_EQ(seen_npcs, 3);
  EXPECT_EQ(selected_npcs(), 1);
  EXPECT_EQ(f.instances(type_id::NPC).entry(f.instances(type_id::NPC).entry(0).next).object, npcs[1]);
  EXPECT_EQ(f.selection_stack.top(), top);

  // A list the wrapper does not name is left as the caller had it, also for the group.
  call_group(f, +[](GameFrame& g) { seen_npcs = g.instances(type_id::NPC).selected_count(); }, {});
  EXPECT_EQ(seen_npcs, 1);
}

TEST_F(FunctionGroupTest, ClosedGateRunsNothingButTheWrapperStillWritesAndRestores) {
  GameFrame& f = level.f;
  f.group_flags.level[level_flag::spawn_groups_active] = 0;
  set_param(f, 5, 9.0);
  set_param(f, 6, 6.0);
  const auto caller = narrow_npcs();
  spawn_effect_call(f, "Front", 10, 20, "X,5", {type_id::NPC});
  EXPECT_TRUE(level.created(type_id::Effects).empty());
  EXPECT_EQ(selected_npcs(), 1);
  EXPECT_EQ(param(f, 1), 3.0);  // "Front"
  EXPECT_EQ(param(f, 5), 0.0);  // spawn wrappers clear P5
  EXPECT_EQ(param(f, 6), 6.0);  // slots a call does not write keep earlier values
  EXPECT_EQ(text_param(f, 4), "X,5");
  EXPECT_EQ(f.params.count, 4);

  f.group_flags.level[level_flag::spawn_groups_active] = 1;
  spawn_effect_call(f, "front", 10, 20, "X,5", {type_id::NPC});  // layer names match without regard to case
  ASSERT_EQ(level.created(type_id::Effects).size(), 1u);
  EXPECT_EQ(level.created(type_id::Effects)[0]->x, 5);
  EXPECT_EQ(level.created(type_id::Effects)[0]->layer, &f.layer(3));
}

TEST_F(FunctionGroupTest, BodyThatPlaysASoundGetsItsOwnParametersBack) {
  GameFrame& f = level.f;
  set_param(f, 1, 100);
  set_param(f, 2, 200);
  f.params.count = 2;
  level.call(spawn_burst_effect);  // plays sound 98 through play_sound_call in the middle of its work
  const std::vector<Sprite*> made = level.created(type_id::Effects);
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[0]->x, 100);  // the flash at the body's own (P1, P2), not the sound's
  EXPECT_EQ(made[0]->y, 200);
  EXPECT_EQ(f.params.count, 2);
  // What the body did not keep is what the nested call wrote: the sound's x and volume.
  EXPECT_EQ(param(f, 3), 100.0);
  EXPECT_EQ(param(f, 4), -4.0);
}

TEST_F(FunctionGroupTest, WrappersWriteTheirOwnSlotsAndCount) {
  GameFrame& f = level.f;
  // All gates closed: only what the wrappers write is seen.
  f.group_flags.level.fill(0);
  level.global(global_value::music_enabled) = 0;
  struct Case {
    const char* name;
    void (*call)(GameFrame&);
    std::vector<double> numbers;  // P1.. as written; -7 marks a slot the wrapper leaves alone
    int count;
  };
  const Case cases[] = {
      {"play_sound_call", [](GameFrame& g) { play_sound_call(g, sound_id::shot, 2, 3, 4); }, {1, 2, 3, 4, 0, -7}, 4},
      {"play_channel_sound_call: the channel numbered from 1",
       [](GameFrame& g) { play_channel_sound_call(g, sound_id::shot, 2, 3, 4, sound_channel::shot); },
       {1, 2, 3, 4, sound_channel::shot + 1, -7},
       5},
      {"change_music_call",
       [](GameFrame& g) { change_music_call(g, 1, 2, 3, 4, {type_id::NPC}); },
       {1, 2, 3, 4, -7},
       4},
      {"restart_music_slot_call", [](GameFrame& g) { restart_music_slot_call(g, 9); }, {9, -7}, 1},
      {"drop_quads_call", [](GameFrame& g) { drop_quads_call(g, 1, 2, 3); }, {1, 2, 3, -7}, 3},
      {"spawn_effect_call by layer index",
       [](GameFrame& g) { spawn_effect_call(g, 6, 2, 3, "L", {type_id::Effects}); },
       {6, 2, 3, -7, 0, -7},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 1; k <= kParamSlots; ++k) set_param(f, k, -7);
    c.call(f);
    for (size_t i = 0; i < c.numbers.size(); ++i) EXPECT_EQ(param(f, static_cast<int>(i) + 1), c.numbers[i]) << i + 1;
    EXPECT_EQ(f.params.count, c.count);
  }
}

// The title frame's stubs of the shared groups run the same bodies, gated by its own byte.
TEST(TitleFrameTwins, RunOnlyWhileTheTitlesFunctionGroupsByteIsSet) {
  LevelFixture level(LevelStart::game);
  level.step();  // the effects volume among the settings
  std::filesystem::create_directories("data/music");
  auto* music = static_cast<Array*>(first_of(level.f, type_id::MusicTable));
  for (uint8_t open : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(open));
    level.f.group_flags.start_function_groups_active = open;
    const size_t sounds_before = level.sounds().size();
    for (auto play : {play_sound_start, play_channel_sound_start}) {
      set_param(level.f, 1, 3);
      set_param(level.f, 2, 1);
      set_param(level.f, 5, 9);
      level.call(play);
    }
    EXPECT_EQ(level.sounds().size() - sounds_before, open ? 2u : 0u);
    music->set_int2(4, 4, 0);
    level.call(scan_music_folder_start);
    EXPECT_EQ(music->get2(4, 4).number(), open ? 1.0 : 0.0);
    auto* slots = static_cast<Array*>(first_of(level.f, type_id::SaveSlotTable));
    slots->set_int2(1, 1, 7);
    level.call(load_save_slots_start);
    EXPECT_EQ(slots->get2(1, 1).number(), open ? 0.0 : 7.0);  // rewritten: no save files here
  }
}

}  // namespace
