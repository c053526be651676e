#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/scenes_test_support.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace scene_vesh_conversation_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

struct TalkStage : SceneStage {
  TalkStage() : SceneStage("vesh", "1+", 1) {
    place_actor(level, type_id::N_Dunmo, 900, 576, 1);
    level.story().remove("dunmo");
    for (const char* k : {"dunmo_week", "dunmo_mechanic", "dunmo_love", "dunmo_gone"}) level.story().remove(k);
  }
  void answer(double question, double result) {
    level.global(global_value::last_textbox_id) = question;
    level.global(global_value::dialogue_choice_result) = result;
    update();
    update();  // the reply's box is not made here: the answer is still taken once
  }
};

// Each answer moves "dunmo" by one and records its choice the first time only; an answer other
// than the first two changes nothing.
TEST(VeshConversation, AnswersMoveDunmoAndRecordTheFirstChoice) {
  struct Case {
    double question, result, reply, dunmo;
    const char* key;
    double choice;
  };
  for (const Case& c : {Case{470, 0, 472, 1, "dunmo_week", 1}, Case{470, 1, 473, -1, "dunmo_week", 0},
                        Case{475, 0, 477, -1, "dunmo_mechanic", 0}, Case{475, 1, 478, 1, "dunmo_mechanic", 1},
                        Case{480, 0, 482, 1, "dunmo_love", 1}, Case{480, 1, 483, -1, "dunmo_love", 0},
                        Case{484, 0, 486, 1, "dunmo_gone", 0}, Case{484, 1, 487, -1, "dunmo_gone", 1}}) {
    TalkStage s;
    s.update();
    s.answer(c.question, c.result);
    EXPECT_EQ(texts(s.level), (std::vector<double>{c.reply})) << c.question << " " << c.result;
    EXPECT_EQ(s.level.story().get_number("dunmo"), c.dunmo);
    EXPECT_EQ(s.level.story().get_number(c.key), c.choice);
    // Asked again (a later playthrough's answer): the counter moves, the first choice stays.
    s.answer(0, -1);
    s.answer(c.question, 1 - c.result);
    EXPECT_EQ(s.level.story().get_number("dunmo"), 0);
    EXPECT_EQ(s.level.story().get_number(c.key), c.choice);
  }
  TalkStage s;
  s.update();
  s.answer(470, 2);
  EXPECT_TRUE(texts(s.level).empty());
  EXPECT_EQ(s.level.story().get_number("dunmo"), 0);
  EXPECT_FALSE(s.level.story().has("dunmo_week"));
}

// The companions come at 1705; the skip prompt only at 1860; the shirt is thrown once per entry
// into the throw's frame 3, blinks, slows and goes; the scene hands over to room 3+.
TEST(VeshConversation, CompanionsShirtAndHandOver) {
  TalkStage s;
  s.count_passes = true;
  s.update_until([&] { return s.clock() >= 1706; });
  ASSERT_NE(driver(s.level, 2), nullptr);
  ASSERT_NE(driver(s.level, 3), nullptr);
  EXPECT_EQ(s.level.value(*driver(s.level, 1), alt::Demo::destroy), 1);  // Dunmo's actor goes at 1685
  EXPECT_NEAR(s.level.first(type_id::Scroll).exact_y, 360, 1.5);
  s.update_until([&] { return s.clock() >= 1855; });
  EXPECT_FALSE(s.skip_prompt_shown());
  s.update_until([&] { return s.clock() >= 1940; });
  EXPECT_TRUE(s.skip_prompt_shown());
  Sprite& thrower = static_cast<Sprite&>(s.level.first(type_id::N_Pimbrel));
  EXPECT_EQ(s.level.text(*driver(s.level, 3), alt::Demo::animation), "Throw Shirt");
  thrower.set_animation("Throw Shirt");
  thrower.force_frame(3);
  thrower.stop_animation();
  auto shirts = [&] {
    int n = 0;
    for (FrameObject* e : s.level.all(type_id::Effects)) {
      n += !e->is_destroyed() && s.level.value(*e, alt::Effects::type) == scene_kind::thrown_shirt;
    }
    return n;
  };
  s.update();
  s.update();
  EXPECT_EQ(shirts(), 1);
  for (int i = 0; i < 50; ++i) s.update();
  EXPECT_EQ(shirts(), 0);
  s.update_until([&] { return s.level.value(s.anchor(), alt::ViewAnchor::scene_step) == 0; }, 1000);
  EXPECT_EQ(s.request(), "99,vesh,3+,1,1");
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
}

}  // namespace
