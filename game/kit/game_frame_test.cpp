#include "game/kit/game_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/kit/kit_hooks.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_groups.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/object_pool.h"
#include "runtime/scene/sprite.h"

namespace game_frame_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// A frames object driven the way the game manager drives the game's own, with stand-ins for the
// two default objects.
class GameFrameTest : public ::testing::Test {
 protected:
  GameFrameTest() {
    frame.install_default_instances(sprite_default.get(), backdrop_default.get());
    manager.frames = &frame;
    manager.limiter.rate = 60;
    init_global_values(globals);
    frame.globals = &globals;
  }
  // The frame changes below run the real title and Level starts, which build objects with the
  // factories and act on the empty lists' default objects: those need the content and the
  // game's own defaults.
  void use_game_defaults() {
    level_test::install_placeholder_content();
    frame.install_default_instances(&default_sprite_object(), &default_backdrop_object());
  }
  ~GameFrameTest() override {
    frame.clear_instances();
    for (int id = 0; id < kTypeListCount; ++id) {
      InstanceList& list = frame.instances(id);
      for (int i = 0; i < list.size(); ++i) list.instance(i)->dealloc();
      list.reset_to_empty();
    }
  }
  // One main-loop pass as far as the frame is concerned; the log it writes is returned.
  std::string pass() {
    testing::internal::CaptureStdout();
    manager.update_frame();
    return testing::internal::GetCapturedStdout();
  }

  std::unique_ptr<FrameObject> sprite_default = std::make_unique<FrameObject>(0, 0, 0);
  std::unique_ptr<FrameObject> backdrop_default = std::make_unique<FrameObject>(0, 0, 0);
  GlobalValues globals;
  GameFrame frame;
  GameManager manager;
};


TEST_F(GameFrameTest, FrameIndexSelectsTheDescriptorAndKeepsItForAnythingElse) {
  frame.set_frame_index(1);
  ASSERT_NE(frame.frame_data, nullptr);
  EXPECT_EQ(frame.frame_data->name, "Level");
  frame.set_frame_index(0);
  EXPECT_EQ(frame.frame_data->name, "START");
  EXPECT_EQ(frame.frame_data, &kit_hooks().start_frame_data());  // built once
  for (int bad : {2, -1, -2}) {
    testing::internal::CaptureStdout();
    frame.set_frame_index(bad);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No frame with index " + std::to_string(bad) + "\n");
    EXPECT_EQ(frame.frame_data->name, "START");
  }
  EXPECT_EQ(frame.current_frame_index, -1);  // only a start handler writes it
}

TEST_F(GameFrameTest, EmptyListsOfDrawnKindsAnswerWithTheirDefaultObject) {
  struct Case {
    int id;
    FrameObject* expect;
  };
  const Case cases[] = {
      {type_id::ViewAnchor, sprite_default.get()},       {type_id::PlaceholderTypeA, sprite_default.get()},
      {group_id::Pausables, sprite_default.get()},       {group_id::Actors, sprite_default.get()},
      {type_id::DesertBackdrop, backdrop_default.get()}, {type_id::PlaceholderTypeH, backdrop_default.get()},
      {group_id::RoomBackdrops, backdrop_default.get()}, {type_id::StoryFlags, nullptr},
      {type_id::MapGrid, nullptr},                       {type_id::PlaceholderTypeB, nullptr},
      {type_id::MenuPanel, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(frame.instances(c.id).first(), c.expect) << c.id;
  EXPECT_EQ(frame.story_flags(), nullptr);
  int sprites = 0, backdrops = 0, none = 0;
  for (int id = 0; id < kInstanceListCount; ++id) {
    const FrameObject* first = frame.instances(id).first();
    (first == sprite_default.get() ? sprites : first == backdrop_default.get() ? backdrops : none) += 1;
  }
  EXPECT_EQ(sprites, 179);
  EXPECT_EQ(backdrops, 58);
  EXPECT_EQ(none, 40);

  // Reading and writing the first instance of an empty list reaches the default object.
  sprite_default->alterables->values[27] = 5.0;
  EXPECT_EQ(frame.instances(type_id::Tavik).first()->alterables->values[27], 5.0);
}

TEST_F(GameFrameTest, TitleHandsOverToTheLevelThroughItsEndHandler) {
  use_game_defaults();
  globals.numbers[global_value::debug_mode] = 1.0;  // a debug start: the first update asks for the Level
  testing::internal::CaptureStdout();
  manager.set_frame(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Setting frame: 0\nFrame set\n");

  pass();
  EXPECT_EQ(frame.current_frame_index, 0);
  EXPECT_EQ(frame.width, 2560);
  EXPECT_EQ(frame.height2, 1440);
  EXPECT_EQ(frame.layer_count(), 8);
  EXPECT_EQ(frame.group_flags.start_function_groups_active, 1);
  EXPECT_EQ(frame.pending_frame_index, 1);

  // The title's end handler clears its view anchor's hand-over values before the change.
  FrameObject* anchor = frame.instances(type_id::ViewAnchor).first();
  ASSERT_NE(anchor, nullptr);
  anchor->alterables->values[27] = 3.0;
  anchor->alterables->values[28] = 4.0;
  std::vector<double> handed_over;
  struct Watch final : FrameData {
    std::vector<double>* out;
    FrameObject* anchor;
    void on_end(Frame& f) override {
      kit_hooks().start_frame_data().on_end(f);
      out->push_back(anchor->alterables->values[27]);
      out->push_back(anchor->alterables->values[28]);
    }
  } watch;
  watch.out = &handed_over;
  watch.anchor = anchor;
  frame.frame_data = &watch;
  EXPECT_EQ(pass().rfind("Setting frame: 1\nFrame set\n", 0), 0u);
  EXPECT_EQ(handed_over, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(frame.frame_data->name, "Level");
  EXPECT_EQ(frame.current_frame_index, 1);
  EXPECT_EQ(frame.layer_count(), 11);
  EXPECT_EQ(frame.frame_counter, 1);
  pass();  // the Level stays
  EXPECT_EQ(frame.frame_data->name, "Level");
}

TEST_F(GameFrameTest, SurvivorsKeepTheirContentsFromLevelToStartToLevel) {
  use_game_defaults();
  globals.numbers[global_value::debug_mode] = 1.0;  // each entry into the title hands over at once
  testing::internal::CaptureStdout();
  manager.set_frame(0);
  testing::internal::GetCapturedStdout();
  pass();
  // What the title's start makes once: a game-state table that lives through frame changes; and
  // an ordinary sprite-kind object beside it.
  Hashtable* flags = frame.story_flags();
  ASSERT_NE(flags, nullptr);
  auto* anchor = new_sprite(0, 0, type_id::ViewAnchor);
  frame.create_object(anchor, 3);
  frame.add_new_objects();
  flags->set_string_if_absent("ending", "seen");
  flags->alterables->values[2] = 7.0;

  pass();  // to the Level
  ASSERT_EQ(frame.story_flags(), flags);
  EXPECT_EQ(flags->layer, nullptr);
  EXPECT_EQ(flags->get_string("ending"), "seen");
  ASSERT_EQ(frame.instances(type_id::ViewAnchor).size(), 1);  // the Level's own, not the title's
  EXPECT_NE(frame.instances(type_id::ViewAnchor).first(), anchor);

  frame.pending_frame_index = 0;  // back to the title, whose first frame wipes the game state ...
  pass();
  EXPECT_EQ(frame.layer_count(), 8);
  EXPECT_EQ(frame.story_flags(), flags);
  EXPECT_FALSE(flags->has("ending"));
  flags->set_string_if_absent("ending", "seen");
  frame.create_object(new_sprite(0, 0, type_id::ViewAnchor), 0);
  frame.add_new_objects();
  pass();  // ... which hands over to the Level again
  EXPECT_EQ(frame.frame_data->name, "Level");
  EXPECT_EQ(frame.instances(type_id::StoryFlags).size(), 1);
  EXPECT_EQ(frame.story_flags(), flags);
  EXPECT_EQ(flags->get_string("ending"), "seen");
  EXPECT_EQ(flags->alterables->values[2], 7.0);
  EXPECT_EQ(frame.instances(type_id::ViewAnchor).size(), 1);
}

TEST(GameFrameDefaults, TheGameInstallsAnUnplacedSpriteAndBackdrop) {
  GameFrame frame;
  frame.set_default_instances();
  auto* sprite = dynamic_cast<Sprite*>(frame.instances(type_id::Tavik).first());
  auto* backdrop = dynamic_cast<TiledBackdrop*>(frame.instances(type_id::SkyBackdrop).first());
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(frame.instances(group_id::Solids).first(), sprite);
  for (FrameObject* o : {static_cast<FrameObject*>(sprite), static_cast<FrameObject*>(backdrop)}) {
    EXPECT_TRUE(is_default_layer(o->layer));
    EXPECT_EQ(o->get_width(), 0);
    EXPECT_EQ(o->get_box_edge(BoxEdge::right), 0);
    ASSERT_NE(o->collision, nullptr);
    EXPECT_EQ(o->collision->shape_type, 6);
    EXPECT_EQ(o->collision->box, Box{});
  }
  // Layer and depth operations on a default object leave it outside every frame.
  sprite->set_layer(3);
  sprite->move_to_front();
  EXPECT_TRUE(is_default_layer(sprite->layer));
}

TEST_F(GameFrameTest, CreatedOnceAndSubsystemStatePersistPerFrameObject) {
  EXPECT_TRUE(frame.create_once(type_id::Settings));
  EXPECT_FALSE(frame.create_once(type_id::Settings));
  EXPECT_TRUE(frame.create_once(type_id::StoryFlags));
  EXPECT_FALSE(frame.create_once(-1));

  struct PlayerMemo {
    int jumps = -1;
  };
  struct CameraMemo {
    double last = -9999999.0;
  };
  frame.state<PlayerMemo>().jumps = 4;
  frame.state<CameraMemo>().last = 1.5;
  EXPECT_EQ(frame.state<PlayerMemo>().jumps, 4);
  EXPECT_EQ(frame.state<CameraMemo>().last, 1.5);
  GameFrame other;
  EXPECT_EQ(other.state<PlayerMemo>().jumps, -1);
  frame.state<PlayerMemo>() = PlayerMemo{};  // how a frame start resets a subsystem
  EXPECT_EQ(frame.state<PlayerMemo>().jumps, -1);
}

}  // namespace game_frame_test
