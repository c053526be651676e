#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/effects/effects.h"
#include "game/objects/move_states.h"
#include "game/scenes/scenes_test_support.h"

namespace scene_desert_camp_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

// The camp as the room leaves it: the protagonist on the ground low in the room, three actors.
struct CampStage : SceneStage {
  explicit CampStage(double selector = 1) : SceneStage("desert", "18+", selector) {
    count_passes = true;
    FrameObject& m = level.first(type_id::Mother);
    m.set_position(600, 500);
    level.value(m, alt::Mother::air) = air_state::grounded;
    for (double id : {1.0, 2.0, 3.0}) place_actor(level, type_id::N_Soldier, 700 + 40 * id, 500, id);
    level.commit();
  }
  // The player answers the question on screen.
  void answer(double question, double choice) {
    level.global(global_value::last_textbox_id) = question;
    level.global(global_value::dialogue_choice_result) = choice;
    update();
    level.global(global_value::dialogue_choice_result) = -1;
  }
};

// The third answer to the first question is remembered ("man") and changes the second answer's
// line; any other first answer leaves it out.
TEST(DesertCamp, AnswersPickTheLines) {
  struct Case {
    double first;
    std::vector<double> lines;
  };
  for (const Case& c : {Case{2, {271, 282, 280}}, Case{0, {271, 276, 279}}, Case{1, {271, 277, 279}}}) {
    CampStage s;
    s.level.story().remove("man");
    s.update_until([&] { return s.clock() >= 80; });
    s.answer(274, c.first);
    s.answer(276, 2);
    EXPECT_EQ(texts(s.level), c.lines) << c.first;
    EXPECT_EQ(s.level.story().has("man"), c.first == 2);
  }
}

TEST(DesertCamp, ScareWalkOffAndThePuzzleSetUp) {
  CampStage s;
  s.level.story().remove("desertpuzzle");
  s.level.scene().remove("desertpuzzle");
  s.update_until([&] { return s.clock() >= 30; });
  EXPECT_EQ(s.level.text(s.anchor(), alt::ViewAnchor::newsong), "wind,4,1,1");
  EXPECT_TRUE(s.hero().animation_is("Scared"));
  s.update_until([&] { return s.clock() >= 125; });
  EXPECT_EQ(s.level.text(*driver(s.level, 1), alt::Demo::animation), "Walk");
  EXPECT_EQ(s.level.value(*driver(s.level, 2), alt::Demo::movex), 780 + 850);
  const double x = s.level.value(s.level.first(type_id::Mother), alt::Mother::x);
  s.update_until([&] { return s.clock() >= 260; });
  EXPECT_NEAR(s.level.value(s.level.first(type_id::Mother), alt::Mother::x) - x, 500 * 70 / 60.0, 10);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 400);
  EXPECT_EQ(texts(s.level).back(), 283);
  EXPECT_EQ(s.level.story().get_string("desertpuzzle"), "1,7,5,9,1,9,5,5,6,3,0,8");
  for (const char* key : {"desertpuzzle2", "desertpuzzle3", "des", "des2", "des4", "des5"}) {
    EXPECT_TRUE(s.level.story().has(key)) << key;
  }
  EXPECT_TRUE(s.level.scene().has("desertpuzzle"));
  EXPECT_FALSE(s.level.scene().has("desertpuzzlex"));
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::move1), special_state::wrench_attack);
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_timer2), 1);
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
}

// The puzzle's wrench swing plays at toggle / 9 x 12 + 19, the toggle as the weather group left it
// in the pass before (0 out of the house rooms and the rain), whatever the register held earlier.
TEST(DesertCamp, ThePuzzlesSwingTakesTheWeathersToggle) {
  CampStage s;
  s.level.story().remove("desertpuzzle");
  s.level.scene().remove("desertpuzzle");
  s.update_until([&] { return s.clock() >= 460; });
  ASSERT_FALSE(s.hero().animation_is("Wrench Attack"));
  s.level.global(global_value::scratch_toggle) = 5;
  s.level.call(run_weather_effects_group);
  ASSERT_EQ(s.level.global(global_value::scratch_toggle), 0);
  s.update_until([&] { return s.hero().animation_is("Wrench Attack"); }, 60);
  ASSERT_TRUE(s.hero().animation_is("Wrench Attack"));
  Sprite* own = s.level.place(type_id::Tavik, 0, 0);
  own->set_animation("Wrench Attack");
  own->restart_animation();
  own->set_animation_speed(19);
  s.hero().update_animation(0.3);
  own->update_animation(0.3);
  EXPECT_GT(own->get_frame(), 1);
  EXPECT_EQ(s.hero().get_frame(), own->get_frame());
}

// A second pass shows the other text and keeps the sequence it finds; the developer toggle picks
// the other sequence.
TEST(DesertCamp, SecondPassAndTheOtherSequence) {
  {
    CampStage s;
    s.level.scene().set_double_if_absent("desertpuzzle", 0);
    s.level.story().set_string_if_absent("desertpuzzle", "kept");
    s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 800);
    EXPECT_EQ(texts(s.level).back(), 550);
    EXPECT_EQ(s.level.story().get_string("desertpuzzle"), "kept");
  }
  {
    CampStage s;
    s.level.story().remove("desertpuzzle");
    s.level.global(global_value::debug_toggle_5) = 1;
    s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 800);
    EXPECT_EQ(s.level.story().get_string("desertpuzzle"), "5,3,7,5,7,3,2,9,3,8,0,7");
  }
}

// After the puzzle: its keys go, a closing line by the puzzle's outcome, the progress (only where
// it is kept), the trigger zone and the checkpoint request; a skip still gets there.
TEST(DesertCamp, AfterThePuzzle) {
  for (bool skip : {false, true}) {
    CampStage s(2);
    s.level.story().set_double_if_absent("des3", 0);
    s.level.story().set_double_if_absent("village17", 20);
    s.level.story().set_double_if_absent("flawed_boxpuzzle", 1);
    s.update();
    EXPECT_FALSE(s.level.story().has("des3"));
    if (skip) {
      s.add_skip_prompt();
      s.skip();
    }
    s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 100);
    EXPECT_EQ(s.level.story().get_number("village17"), 26);
    EXPECT_TRUE(s.level.scene().has("make_checkpoint"));
    int zones = 0;
    const FrameObject& m = s.level.first(type_id::Mother);
    for (FrameObject* z : s.level.all(type_id::TriggerZone)) {
      if (s.level.text(*z, alt::TriggerZone::record) != "4,10,3590") continue;
      zones += 1;
      // The reward stands where the protagonist can take it: its bottom edge at his feet.
      EXPECT_EQ(z->get_box_edge(BoxEdge::bottom), m.exact_y);
      EXPECT_GE(m.exact_x, z->get_box_edge(BoxEdge::left));
      EXPECT_LE(m.exact_x, z->get_box_edge(BoxEdge::right));
    }
    EXPECT_EQ(zones, 1);
    EXPECT_EQ(texts(s.level), skip ? std::vector<double>{} : std::vector<double>{304});
  }
  CampStage s(2);
  s.level.story().remove("village17");
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 100);
  EXPECT_FALSE(s.level.story().has("village17"));
  EXPECT_EQ(texts(s.level), (std::vector<double>{300}));
}

}  // namespace
