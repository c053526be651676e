/*
 * Plays the visitors' scene in room 1+ of "house" twice, once to its end and once through the
 * skip. The fixture puts in the wall and doorway that the scene looks up by position, and the
 * tests then follow the clock, the two actors and the story's "help" key until npc_scenes falls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/hashtable.h"

namespace scene_visitors_test {

using scenes_test::SceneStage;

// The wall's position and the doorway's x must equal the scene's constants or it will not find
// them. The doorway starts at 600, neither 720 nor 416, so both of its moves are visible.
struct Visitors : SceneStage {
  Sprite* wall = nullptr;
  Sprite* doorway = nullptr;
  Visitors() : SceneStage("house", "1+", 1) {
    wall = level.place(type_id::SolidWall, 816, 528, level_layer::collisions);
    doorway = level.place(type_id::Gadget, 784, 600);
    level.value(*doorway, alt::Gadget::kind) = gadget_kind::secret_zone;
  }
  // Does not filter out destroyed actors, since the tests read the destroy value of an actor that
  // is about to go.
  FrameObject* driver(double id) {
    for (FrameObject* d : level.all(type_id::Demo)) {
      if (level.value(*d, alt::Demo::id) == id) return d;
    }
    return nullptr;
  }
  std::vector<double> texts() {
    std::vector<double> ids;
    for (FrameObject* m : level.all(type_id::MenuElement)) ids.push_back(level.value(*m, alt::MenuElement::text_id));
    return ids;
  }
};

TEST(Visitors, ConversationThenTheWayOutOpens) {
  Visitors s;
  // The scene overwrites this key but never adds it, so it must exist for the 5 to appear.
  s.level.story().set_double_if_absent("help", 1);
  s.update();
  ASSERT_NE(s.driver(1), nullptr);
  ASSERT_NE(s.driver(2), nullptr);
  EXPECT_EQ(s.doorway->exact_y, 720);
  s.update_until([&] { return s.clock() >= 320; });
  EXPECT_EQ(s.texts(), (std::vector<double>{7, 11, 9}));
  // An open box holds the clock while the reactions to its text go on.
  Sprite* line = s.level.place(type_id::MenuElement, 0, 0, level_layer::hud);
  // A nonzero element_id makes the box count as open and holds the clock; text 5 sets off the
  // jump.
  s.level.value(*line, alt::MenuElement::element_id) = 4;
  s.level.value(*line, alt::MenuElement::text_id) = 5;
  const double held = s.clock();
  const double second_x = s.driver(2)->exact_x;
  s.update();
  s.update();
  EXPECT_EQ(s.clock(), held);
  // The target is renewed on both updates, so the match also needs actor 2 to stay where it was.
  EXPECT_EQ(s.level.value(*s.driver(2), alt::Demo::movex), second_x - 96);
  EXPECT_EQ(s.level.value(*s.driver(2), alt::Demo::speedx), 800);
  s.level.value(*line, alt::MenuElement::text_id) = 0;
  s.level.value(*line, alt::MenuElement::element_id) = 0;  // closed
  s.update_until([&] { return s.clock() >= 1560; });
  // The clock advances at the end of a pass, so the step for 1560 runs on the following update.
  s.update();
  EXPECT_EQ(s.level.value(*s.driver(2), alt::Demo::destroy), 1);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); });
  EXPECT_EQ(s.doorway->exact_y, 416);
  // Accepts a wall already taken from the list as well as one just marked destroyed.
  EXPECT_TRUE(s.level.all(type_id::SolidWall).empty() || s.wall->is_destroyed());
  EXPECT_EQ(s.level.story().get_number("help"), 5);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::cutscene), 0);
}

// The skip goes to the run to the right with the visitors gone; a save without the help key
// does not gain it.
TEST(Visitors, SkipRunsOnFromTheRunToTheRight) {
  Visitors s;
  s.level.story().remove("help");
  // Clock 40 lies after the prompt's appearance at 30, so there is something to confirm.
  s.update_until([&] { return s.clock() >= 40; });
  s.skip();
  EXPECT_GE(s.clock(), 1700);
  EXPECT_EQ(s.level.value(*s.driver(1), alt::Demo::destroy), 1);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Mother), alt::Mother::x), 328);
  s.update_until([&] { return s.clock() >= 1760; });
  EXPECT_GT(s.level.value(s.level.first(type_id::Mother), alt::Mother::x), 328);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); });
  EXPECT_FALSE(s.level.story().has("help"));
}

}  // namespace
