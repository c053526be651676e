#include <gtest/gtest.h>

#include <vector>

#include "game/objects/alterable_names/player_objects.h"
#include "game/scenes/scenes_test_support.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace scene_vesh_room3_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

FrameObject& box(SceneStage& s) { return s.level.first(type_id::Mother); }

// Step 1: the skip prompt only at 50; the lines of actor 1; the companion's run to the ally; text
// 538 only when her departure sets the clock to 1000.
TEST(VeshRoomThree, LandingAndTheCompanionsDeparture) {
  SceneStage s("vesh", "3+", 1);
  place_actor(s.level, type_id::N_Tulvo, 1400, 576, 1);
  place_actor(s.level, type_id::N_Pimbrel, 1900, 576, 3);
  s.update();
  ASSERT_NE(driver(s.level, 2), nullptr);
  EXPECT_EQ(s.level.text(*driver(s.level, 1), alt::Demo::animation), "Think");
  s.update_until([&] { return s.clock() >= 45; });
  EXPECT_FALSE(s.skip_prompt_shown());
  s.update_until([&] { return s.clock() >= 880; });
  EXPECT_TRUE(s.skip_prompt_shown());
  EXPECT_EQ(texts(s.level), (std::vector<double>{515, 525, 526, 532, 537}));
  EXPECT_EQ(s.level.value(*driver(s.level, 2), alt::Demo::movex), 1900 + 128);
  s.level.value(*driver(s.level, 2), alt::Demo::stopped) = 1;
  s.update_until([&] { return s.clock() >= 976; });
  s.update();
  EXPECT_EQ(s.level.value(*driver(s.level, 2), alt::Demo::destroy), 1);
  EXPECT_EQ(texts(s.level).back(), 538);
  s.update_until([&] { return s.selector() == 0; }, 100);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_FALSE(s.level.scene().has("make_checkpoint"));  // only the skip asks for one
}

// Step 2 (the ally's one line) and room 4+ end 14 ticks after their line; without the speaker
// there is no line; the room-4 skip leaves the ally idle and the speaker as it was.
TEST(VeshShortTalks, OneLineEach) {
  struct Case {
    const char* room;
    double selector, speaker, text_id, facing;
  };
  for (const Case& c : {Case{"3+", 2, 3, 540, 1}, Case{"4+", 1, 4, 607, -1}}) {
    for (bool with_speaker : {true, false}) {
      SceneStage s("vesh", c.room, c.selector);
      if (with_speaker) place_actor(s.level, type_id::N_Pimbrel, 800, 576, c.speaker);
      const int updates = s.update_until([&] { return s.selector() == 0; }, 100);
      EXPECT_EQ(updates, 15) << c.room;
      EXPECT_EQ(texts(s.level), with_speaker ? std::vector<double>{c.text_id} : std::vector<double>{}) << c.room;
      EXPECT_EQ(s.level.value(box(s), alt::Mother::direction), c.facing);
    }
  }
  SceneStage s("vesh", "4+", 1);
  FrameObject& ally = place_actor(s.level, type_id::N_Pimbrel, 700, 576, 3);
  FrameObject& speaker = place_actor(s.level, type_id::N_Yeska, 800, 576, 4);
  s.level.text(speaker, alt::Demo::animation) = "Talk";
  s.update();
  s.skip();
  EXPECT_EQ(s.level.text(ally, alt::Demo::animation), "Shirt Idle");
  EXPECT_EQ(s.level.text(speaker, alt::Demo::animation), "Talk");
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
}

// Step 3: two blackouts, the rest pose in the dark, the move to room 1+; a skip raises the town's
// progress (only where recorded) and goes to 7+.
TEST(VeshRoomThree, BlackoutsThenRoomOne) {
  SceneStage s("vesh", "3+", 3);
  place_actor(s.level, type_id::N_Tulvo, 1400, 576, 1);
  place_actor(s.level, type_id::N_Yeska, 1600, 576, 4);
  s.update_until([&] { return s.clock() >= 200; });
  int overlays = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) overlays += s.level.value(*e, alt::Effects::type) == effect_kind::view_overlay;
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(box(s).exact_x, 1600 + 48);
  EXPECT_EQ(driver(s.level, 1)->exact_x, 1600 + 104);
  EXPECT_EQ(driver(s.level, 4)->exact_x, 1600 - 8);
  ASSERT_NE(driver(s.level, 5), nullptr);
  s.level.global(global_value::last_text_id) = 618;
  s.update();
  s.level.global(global_value::last_text_id) = 0;
  s.update_until([&] { return s.selector() == 0; }, 700);
  EXPECT_EQ(texts(s.level), (std::vector<double>{611, 612, 628, 614}));
  EXPECT_EQ(s.request(), "99,vesh,1+,1,1");

  SceneStage k("vesh", "3+", 3);
  k.level.story().remove("vesh");
  k.update();
  k.skip();
  EXPECT_EQ(k.request(), "99,vesh,7+,1,1");
  EXPECT_FALSE(k.level.story().has("vesh"));
}

// Step 4: the soldier comes down and lands; skipping at any time leaves the state of the end.
TEST(VeshRoomThree, RopeSoldierEndsInRoomSevenEitherWay) {
  for (double skip_at : {0.0, 300.0, 1300.0}) {
    SceneStage s("vesh", "3+", 4);
    place_actor(s.level, type_id::N_Tulvo, 2000, 512, 1);
    s.update();
    EXPECT_EQ(s.level.text(s.anchor(), alt::ViewAnchor::newsong), "methodical,4,1");
    ASSERT_EQ(s.level.all(type_id::N_Soldier).size(), 1u);
    EXPECT_EQ(driver(s.level, 1)->exact_x, 2496);
    if (skip_at > 0) {
      s.update_until([&] { return s.clock() >= skip_at; });
      s.skip();
    } else {
      const double top = s.level.first(type_id::N_Soldier).exact_y;
      s.update_until([&] { return s.clock() >= 600; });
      EXPECT_NEAR(s.level.first(type_id::N_Soldier).exact_y - top, 270.0 / 60 * 20 + 80.0 / 60 * 10, 0.5);
      s.update_until([&] { return s.selector() == 0; }, 4000);
    }
    EXPECT_EQ(s.request(), "99,vesh,7+,1,1") << skip_at;
    EXPECT_EQ(s.level.value(box(s), alt::Mother::x), 704);
    EXPECT_EQ(s.level.value(box(s), alt::Mother::y), 544);
    EXPECT_EQ(s.level.value(box(s), alt::Mother::cutscene), 0);
    EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::song_mark), 0);
    EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  }
}

}  // namespace
