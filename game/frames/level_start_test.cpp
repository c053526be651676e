/*
 * Checks the state the Level frame holds once it has been entered, and that entering it again or
 * resetting it gives the same state. The tests build a LevelFixture in its game mode, which passes
 * through the title frame first; only the last one uses a bare GameFrame. Anything a test wants
 * the start to see or overwrite is written between constructing the fixture and calling begin(),
 * and the checks follow. Several tests first plant a value that differs from the expected one, so
 * a start that did nothing would fail them.
 */
#include "game/frames/level_start.h"

#include <gtest/gtest.h>

#include "game/frames/level_event_tree.h"
#include "game/common/room_exits.h"
#include "game/kit/testing/level_fixture.h"
#include "game/rooms/rooms.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/audio_system.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace level_start_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(LevelStart, FlagsMatchTheStartTable) {
  LevelFixture level(LevelStart::game);
  level.begin();
  // The ranges of set flags; every other flag is clear.
  const std::pair<int, int> set_ranges[] = {{1, 1},     {3, 22},    {29, 46},   {50, 52},   {55, 61},   {64, 69},
                                            {73, 75},   {77, 79},   {82, 85},   {88, 89},   {91, 92},   {98, 100},
                                            {108, 112}, {116, 117}, {119, 121}, {123, 132}};
  // Counts the expected flags, not the ones read from the level, so the total checks the table
  // against kCount.
  int set = 0;
  for (int n = 0; n < level_flag::kCount; ++n) {
    bool expected = false;
    // Both bounds are inclusive: 22 is set by {3, 22}, while 23 lies between that range and {29,
    // 46} and must be clear.
    for (auto [lo, hi] : set_ranges) expected |= n >= lo && n <= hi;
    EXPECT_EQ(level.flag(static_cast<level_flag::LevelGroupFlag>(n)), expected) << "flag " << n;
    set += expected;
  }
  // The ranges add up to 92. If kCount fell to 130, flags 130 to 132 would never be visited and
  // the sum would be 89, although each visited flag still matched.
  EXPECT_EQ(set, 92);
}

TEST(LevelStart, InitialObjectsAreListedOnTheirLayersBeforeTheFirstEvents) {
  LevelFixture level(LevelStart::game);
  level.begin();
  GameFrame& f = level.f;
  EXPECT_EQ(f.current_frame_index, kLevelFrameIndex);
  EXPECT_EQ(f.width, 1280);
  EXPECT_EQ(f.height, 720);
  // Asserted, not expected, because the loop below indexes layers with the table's numbers.
  ASSERT_EQ(f.layer_count(), kLevelLayerCount);
  for (const LevelInitialObject& o : kLevelInitialObjects) {
    InstanceList& list = f.instances(o.type_id);
    // Exactly one instance per type also means that no type may appear twice in the table; the
    // assertion stops the test before first() is used on an empty list.
    ASSERT_EQ(list.size(), 1) << "type " << o.type_id;
    FrameObject* object = list.first();
    EXPECT_EQ(object->x, o.x) << "type " << o.type_id;
    EXPECT_EQ(object->y, o.y) << "type " << o.type_id;
    // Compares addresses: the object must point at the frame's own layer, not at an equal one.
    EXPECT_EQ(object->layer, &f.layer(o.layer)) << "type " << o.type_id;
  }
  // The data objects of the title frame lived through the change.
  EXPECT_NE(f.story_flags(), nullptr);
  EXPECT_NE(f.scene_variables(), nullptr);
  EXPECT_NE(f.settings(), nullptr);
  // The title frame comes first, which is why the data objects checked above can already exist
  // when the Level starts.
  EXPECT_EQ(level.frame_changes(), (std::vector<int>{kStartFrameIndex, kLevelFrameIndex}));
}

TEST(LevelStart, LayersAreFoundByNameWhateverTheCase) {
  LevelFixture level(LevelStart::game);
  level.begin();
  GameFrame& f = level.f;
  EXPECT_EQ(f.get_layer_index("HUD"), 8);
  EXPECT_EQ(f.get_layer_index("hud"), 8);
  // Index 10 is the last of the eleven layers, which count from 0.
  EXPECT_EQ(f.get_layer_index("NON-LAYOUT"), 10);
  EXPECT_EQ(f.get_layer_index("Far"), 0);
}

TEST(LevelStart, FirstFrameClearsTextsAndLocksChannelOne) {
  LevelFixture level(LevelStart::game);
  // A nonzero value planted before the start, so the 0 read afterwards must have been written by
  // it.
  level.global(global_value::next_object_id) = 17;
  level.begin();
  EXPECT_EQ(level.global(global_value::next_object_id), 0);
  EXPECT_EQ(level.value(level.first(type_id::LocationObject), alt::LocationObject::minimap), 1);
  EXPECT_TRUE(audio_system().channels[1].locked);
  // With debug mode off the view anchor keeps its constructor's values 6 and 8.
  FrameObject* constructed = create_object_as<Sprite>(type_id::ViewAnchor, 0, 0);
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::debug_width), value(*constructed, alt::ViewAnchor::debug_width));
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::debug_height), value(*constructed, alt::ViewAnchor::debug_height));
  // The test made this object itself for the comparison and releases it by hand.
  constructed->dealloc();
}

TEST(LevelStart, DebugModeSizesTheAnchorAndFirstTimeFadeStartsANewGame) {
  level_test::FixtureOptions options;
  options.debug_mode = true;
  LevelFixture level(LevelStart::game, options);
  level.scene().set_int_if_absent("firsttime", 1);
  // Gives the story table an entry, so that the size of 0 below shows it was emptied.
  level.story().set_int_if_absent("night", 1);
  level.begin();
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::debug_width), 1280);
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::debug_height), 720);
  EXPECT_FALSE(level.scene().has("firsttime"));
  EXPECT_EQ(level.story().size(), 0u);  // a new game starts without story flags
  ASSERT_EQ(level.all(type_id::Effects).size(), 1u);
  FrameObject& fade = *level.all(type_id::Effects)[0];
  EXPECT_EQ(level.value(fade, alt::Effects::type), effect_kind::first_time_fade);
  // Layer 8 is the one found under the name HUD.
  EXPECT_EQ(fade.layer, &level.f.layer(8));
}

TEST(LevelStart, ASecondVisitStartsFromTheSameFlagsAndMemos) {
  LevelFixture level(LevelStart::game);
  level.run(3);
  // Moves the flag away from its start value; only a new start can make it true again.
  level.set_flag(level_flag::camera, false);
  // Setting the pending index only asks for the change; the next step carries it out.
  level.f.pending_frame_index = kStartFrameIndex;
  level.step();                                   // the title frame's first pass
  level.f.pending_frame_index = kLevelFrameIndex;  // a game started from its menu
  level.step();                                   // the Level's first pass again
  EXPECT_EQ(level.frame_changes(), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_TRUE(level.flag(level_flag::camera));
  EXPECT_TRUE(audio_system().channels[1].locked);
  // The surviving tables were made once and kept.
  EXPECT_EQ(level.f.instances(type_id::StoryFlags).size(), 1);
}

TEST(LevelStart, DefaultObjectsAreCleanAtEachFrameStart) {
  LevelFixture level(LevelStart::game);
  FrameObject& stand_in = default_sprite_object();
  stand_in.alterables->values[3] = 42;
  stand_in.set_position(10, 20);
  stand_in.destroy();
  EXPECT_FALSE(stand_in.is_destroyed());  // a default object is never destroyed
  level.begin();
  EXPECT_EQ(stand_in.alterables->values[3], 0);
  EXPECT_EQ(stand_in.x, 0);
  EXPECT_FALSE(stand_in.is_destroyed());
}

// A subsystem's state that nothing lists anywhere: the frame start still resets it.
struct UnlistedState {
  PassMemo memo;
  double timer = 0.0;
};

// state<T>() hands back the same object for a type on each call, so the values planted here are
// the ones reset_states() must clear. UnlistedState is known only to this test, which shows that
// using a state is enough to have it reset.
TEST(LevelStart, EveryRegisteredEventStateResets) {
  LevelFixture level(LevelStart::game);
  level.run(2);
  GameFrame& f = level.f;
  std::vector<std::string> trace;
  f.state<RoomExitState>().safe_position_last_time = 5;
  f.state<LevelTreeState>().value_text_pass.last_pass = 7;
  f.state<LevelTreeState>().trace = &trace;
  f.state<RoomsState>().save_result = 1;
  f.state<UnlistedState>().memo.last_pass = 9;
  f.state<UnlistedState>().timer = 2.5;
  f.reset_states();  // what the Level start does
  // The safe-position clock starts at 0, not at the number-memo reset value.
  EXPECT_EQ(f.state<RoomExitState>().safe_position_last_time, 0.0);
  EXPECT_EQ(f.state<LevelTreeState>().value_text_pass.last_pass, -1);
  EXPECT_EQ(f.state<LevelTreeState>().trace, &trace);  // its own reset() keeps a test's trace
  EXPECT_EQ(f.state<RoomsState>().save_result, 0);
  EXPECT_EQ(f.state<UnlistedState>().memo.last_pass, kIntMemoReset);
  EXPECT_EQ(f.state<UnlistedState>().timer, 0.0);
  // The vector is declared after the fixture and so is destroyed before it; the pointer that
  // survived the reset must not outlive it.
  f.state<LevelTreeState>().trace = nullptr;
}

// Three lookups give two lines: the repeated story_flags() call is silent, while another type
// still gets its own line.
TEST(LevelStart, MissingDataTablesAnswerNullWithOneLogLine) {
  GameFrame f;
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.story_flags(), nullptr);
  EXPECT_EQ(f.story_flags(), nullptr);
  EXPECT_EQ(f.first_data_instance(type_id::MusicTable), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "No instance of object type 54\nNo instance of object type 242\n");
}

}  // namespace
