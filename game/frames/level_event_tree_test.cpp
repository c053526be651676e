#include "game/frames/level_event_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/level_file_writer.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace level_event_tree_test {

using level_test::LevelFixture;
using level_test::LevelStart;

using Trace = std::vector<std::string>;

// The entries of one pass, in the order they ran.
Trace traced_pass(LevelFixture& level) {
  Trace trace;
  level.f.state<LevelTreeState>().trace = &trace;
  level.step();
  level.f.state<LevelTreeState>().trace = nullptr;
  return trace;
}

bool ran(const Trace& t, const std::string& entry) { return std::find(t.begin(), t.end(), entry) != t.end(); }

// The gameplay list is off while a room loads: a room file to load, and the load requested. (A
// room file read once stays in the array cache of the test process, so the start room is left
// alone: the other tests run without room files.)
void start_room_load(LevelFixture& l) {
  ASSERT_TRUE(LevelFileWriter({}).write(".", "house", "98+"));
  FrameObject& location = l.first(type_id::LocationObject);
  l.text(location, alt::LocationObject::room_change_request) = "1,house,98+,1,0";
  l.value(location, alt::LocationObject::room_change_trigger) = 0;
}

// Whether the named entries ran in this order (others may run in between).
bool in_order(const Trace& t, const Trace& expected) {
  auto it = t.begin();
  for (const std::string& e : expected) {
    it = std::find(it, t.end(), e);
    if (it == t.end()) return false;
    ++it;
  }
  return true;
}

TEST(LevelEventTree, FirstPassOpensTheVisitAndRunsTheGameplayListInOrder) {
  LevelFixture level(LevelStart::game);
  const Trace t = traced_pass(level);
  EXPECT_TRUE(in_order(t, {"per_instance_events", "story_flags_group", "room_loader_group", "control_settings_group",
                           "level_group_list", "level_core_group", "default_state_group", "pause_lock_group",
                           "swap_beam_group", "player_group", "camera_group", "safe_position", "subtractive_group",
                           "view_edges", "run_world_gameplay_group", "run_interface_group", "textbox_group",
                           "update_dialogue_portraits", "create_water_sprite", "weather_group", "death_group",
                           "clock_group", "run_world_events", "room_exit_group", "overlay_fade_group",
                           "update_song_request", "music_group", "settings_group", "init_property_list_keys",
                           "init_tremor_keys", "depth_order"}))
      << testing::PrintToString(t);
  EXPECT_FALSE(ran(t, "boss_rush_group"));
  EXPECT_FALSE(ran(t, "debug_keys_group"));
  EXPECT_FALSE(ran(t, "text_trigger_group"));
  EXPECT_EQ(level.global(global_value::level_started), 1);
  // The room loader ran once and switched itself off; the water check disarmed itself.
  EXPECT_FALSE(level.flag(level_flag::room_loader));
  EXPECT_FALSE(level.flag(level_flag::water_sprite));
  EXPECT_FALSE(ran(traced_pass(level), "room_loader_group"));
}

TEST(LevelEventTree, GatesFollowTheirFlagsAndKeys) {
  struct Case {
    const char* name;
    void (*setup)(LevelFixture&);
    std::vector<std::string> runs;
    std::vector<std::string> skips;
  };
  const Case cases[] = {
      {"gameplay list off: story flags, song request and scratch keys still run",
       [](LevelFixture& l) {
         start_room_load(l);
         l.scene().remove("parameter");  // the scratch keys come back whenever "parameter" is gone
       },
       {"story_flags_group", "update_song_request", "init_property_list_keys", "init_tremor_keys", "depth_order"},
       {"level_group_list", "player_group", "clock_group"}},
      {"world flag off: no protagonist, no world branch",
       [](LevelFixture& l) { l.set_flag(level_flag::world, false); },
       {"level_group_list", "run_interface_group", "run_world_events"},
       {"player_group", "run_world_gameplay_group"}},
      {"\"anusanusanus\": interface and room events skipped",
       [](LevelFixture& l) { l.scene().set_int_if_absent("anusanusanus", 1); },
       {"player_group", "run_world_gameplay_group", "clock_group"},
       {"run_interface_group", "run_world_events"}},
      {"debug mode: debug keys and text triggers",
       [](LevelFixture& l) { l.global(global_value::debug_mode) = 1; },
       {"debug_keys_group", "text_trigger_group"},
       {}},
      {"boss rush room", [](LevelFixture& l) {
         l.text(l.first(type_id::LocationObject), alt::LocationObject::area) = "house";
         l.text(l.first(type_id::LocationObject), alt::LocationObject::room) = "25+";
       },
       {"player_group", "boss_rush_group"}, {}},
      {"music off, function groups off, no tremor flag",
       [](LevelFixture& l) {
         l.global(global_value::music_enabled) = 0;
         l.set_flag(level_flag::function_groups_active, false);
         l.set_flag(level_flag::tremor_keys, false);
       },
       {"story_flags_group"}, {"music_group", "settings_group", "init_tremor_keys"}},
  };
  for (const Case& c : cases) {
    LevelFixture level(LevelStart::game);
    level.step();  // the visit is open from here on
    c.setup(level);
    const Trace t = traced_pass(level);
    for (const std::string& e : c.runs) EXPECT_TRUE(ran(t, e)) << c.name << ": " << e;
    for (const std::string& e : c.skips) EXPECT_FALSE(ran(t, e)) << c.name << ": " << e;
  }
}

TEST(LevelEventTree, EmptyLevelRunsIndefinitely) {
  LevelFixture level(LevelStart::game);
  level.run(600, 0);
  EXPECT_EQ(level.passes(), 600);
  ASSERT_FALSE(level.frame_changes().empty());
  EXPECT_EQ(level.frame_changes().back(), kLevelFrameIndex);
  // The protagonist stays inside the view, so nothing has asked for another room.
  EXPECT_FALSE(level.scene().has("exit_dir"));
}

TEST(LevelEventTree, FallenEffectsGoOnceThreeThousandPixelsBelowTheView) {
  LevelFixture level(LevelStart::game);
  level.step();
  const double limit = level.first(type_id::ViewAnchor).y + level.global(global_value::view_height) + 3000;
  Sprite* at_limit = level.place(type_id::Effects, 0, limit);
  Sprite* above = level.place(type_id::Effects, 0, limit - 1);
  Sprite* other_kind = level.place(type_id::Effects, 0, limit + 50);
  for (Sprite* e : {at_limit, above}) level.value(*e, alt::Effects::type) = effect_kind::leaf_debris;
  level.step();
  // The view anchor may move during the pass; the limit is read after the events.
  const double now_limit = level.first(type_id::ViewAnchor).y + level.global(global_value::view_height) + 3000;
  EXPECT_EQ(at_limit->is_destroyed(), at_limit->exact_y >= now_limit);
  EXPECT_EQ(above->is_destroyed(), above->exact_y >= now_limit);
  EXPECT_FALSE(other_kind->is_destroyed());
}

TEST(LevelEventTree, ViewEdgesHaveNoSizeAtFullViewAndValueTextsGoAfterAGap) {
  LevelFixture level(LevelStart::game);
  level.global(global_value::boost_level) = 0;
  level.step();
  EXPECT_EQ(level.global(global_value::view_scale), 1);
  EXPECT_EQ(level.global(global_value::view_side_border), 0);
  EXPECT_EQ(level.global(global_value::view_top_border), 0);

  FrameObject* text = level.place<FrameObject>(type_id::ValueText, 0, 0, 8);
  level.step();
  EXPECT_FALSE(text->is_destroyed());  // the clean-up runs only on the first pass after a gap
  start_room_load(level);
  level.step();  // the gameplay list pauses while the room loads
  FrameObject& location = level.first(type_id::LocationObject);
  for (int i = 0; i < 8 && level.value(location, alt::LocationObject::room_change_trigger) != -1; ++i) level.step();
  level.step();
  EXPECT_TRUE(text->is_destroyed());
}

// Each menu element's decorations come just in front of it, the frame's loop index at the
// element's place in the list while its step runs.
TEST(LevelEventTree, MenuPiecesFollowTheirElementsWithTheLoopIndexSet) {
  LevelFixture level(LevelStart::game);
  level.step();
  std::vector<FrameObject*> elements, pieces;
  for (int i = 0; i < 3; ++i) {
    pieces.push_back(level.place<FrameObject>(type_id::TextBoxPiece, 0, 0, level_layer::hud));
    level.value(*pieces.back(), alt::TextBoxPiece::owner_id) = 10 + i;
    elements.push_back(level.place<FrameObject>(type_id::MenuElement, 0, 0, level_layer::hud));
    level.value(*elements.back(), alt::MenuElement::element_id) = 10 + i;
  }
  level.f.loop_index = 0;
  level.step();
  EXPECT_EQ(level.f.loop_index, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pieces[i]->get_layer_position(), elements[i]->get_layer_position() + 1) << i;
  }
}

TEST(LevelEventTree, NofadeMovesToNofade2ForOnePass) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.scene().set_int_if_absent("nofade", 1);
  level.step();
  EXPECT_FALSE(level.scene().has("nofade"));
  EXPECT_TRUE(level.scene().has("nofade2"));  // the core group removes it at the next pass
  level.step();
  EXPECT_FALSE(level.scene().has("nofade2"));
}

}  // namespace
