#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace story_points_test {

class StoryPoints : public level_test::LevelFixture {
 public:
  StoryPoints() : LevelFixture(level_test::LevelStart::game) { begin(); }
  // Applies point p to empty story flags (or to what they hold, when `fresh` is false).
  void apply(double p, double demo = 0, bool fresh = true) {
    if (fresh) {
      story().clear();
      scene().clear();
    }
    global(global_value::demo_mode) = demo;
    set_param(f, 1, p);
    f.params.count = 1;
    call(apply_story_point);
  }
  std::string location() {
    return global_text(global_text::pending_area) + " " + global_text(global_text::pending_room);
  }
  std::map<std::string, std::string> flags() {
    std::map<std::string, std::string> out;
    for (const auto& [key, v] : story().map()) out[key] = v.to_string();
    return out;
  }
};

// Points as a table: the location play resumes in and a few keys of the last step run.
TEST(StoryPointPresets, PointsWriteTheirStepsAndLocation) {
  struct Case {
    double p;
    double demo;
    std::string location;
    std::vector<std::pair<const char*, std::string>> keys;  // key and value text ("-" absent)
  };
  const std::vector<Case> cases = {
      {0, 0, "blocky 11+",
       {{"70+roadblock", "1"}, {"cutsc1", "3"}, {"help", "99"}, {"tools", "1,0,0,0,"}, {"party", ""},
        {"warps", "1,1,1,1,0,0,0,0,0,0"}, {"tremors_prevent", "0"}, {"objective", "0"}, {"gotawrench", "1"}}},
      {0, 1, "blocky 14+1", {{"70+roadblock", "-"}, {"gotawrench", "1"}, {"boss11", "-"}}},
      {9, 0, "vesh 29+",
       {{"vesh", "14"}, {"objective", "1735"}, {"85-4-blowdoor", "0"}, {"85-5-blowdoor", "-"}, {"11-7-blowdoor", "0"},
        {"veshfight1", "900"}, {"sannivet_banner", "2"}, {"night", "1"}}},
      {9.5, 0, "vesh 29+", {{"vesh", "14"}}},
      {15, 0, "house 6+", {{"kestil_bar", "-"}, {"sumira_out", "4"}}},
      {15.5, 0, "house 2+", {{"kestil_bar", "1"}, {"objective", "1742"}}},
      {4, 1, "desert 23+1", {{"bullets", "1,1,0,0,"}}},
      {87, 0, "house 50+", {{"final_battle", "-"}, {"night", "1"}}},
      {90, 0, "house 26+", {{"night", "1"}}},
      {100, 0, "house 50+", {{"night", "0"}, {"freshtrees", "-"}, {"dunmo_choice", "-"}}},
      {6541512, 0, "blocky 2+", {{"night", "0"}}},
  };
  StoryPoints level;
  for (const Case& c : cases) {
    level.apply(c.p, c.demo);
    EXPECT_EQ(level.location(), c.location) << "point " << c.p;
    for (const auto& [key, expected] : c.keys) {
      if (expected == "-") {
        EXPECT_FALSE(level.story().has(key)) << "point " << c.p << " " << key;
      } else {
        EXPECT_EQ(level.story().get_value(key).to_string(), expected) << "point " << c.p << " " << key;
      }
    }
  }
}

// Only point 9 itself writes the control state's queue; 15.5 adds a scene key that 16 removes.
TEST(StoryPointPresets, ExactPointsAndSceneKeys) {
  StoryPoints level;
  std::string& queue = level.text(level.first(type_id::ControlState), alt::ControlState::change_queue);
  queue = "x";
  level.apply(9.5);
  EXPECT_EQ(queue, "x");
  level.apply(9);
  EXPECT_EQ(queue, "5,4,681,0|5,4,681,0|5,4,681,0");
  level.apply(15.5);
  EXPECT_EQ(level.scene().get_value("harrik").to_string(), "0");
  level.apply(16);
  EXPECT_FALSE(level.scene().has("harrik"));
}

// A point applied exactly to a new game plays the character its fight is played as: the companion
// at the fire fighter (53), the sword ally at the sword boss (57); a later point switches no one.
TEST(StoryPointPresets, ExactPointsPlayTheirFightsCharacter) {
  struct Case {
    double p, character;
  } cases[] = {
      {53, player_character::shotgun_companion}, {57, player_character::sword_ally}, {58, player_character::protagonist}};
  for (const Case& c : cases) {
    StoryPoints level;
    level.apply(c.p);
    EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::character), c.character) << "point " << c.p;
  }
}

// Inserts keep progress made; replaces overwrite it; applying a point twice changes nothing more.
TEST(StoryPointPresets, ApplyingAgainKeepsProgress) {
  StoryPoints level;
  level.apply(3);
  const auto once = level.flags();
  const std::string where = level.location();
  level.apply(3, 0, false);
  EXPECT_EQ(level.flags(), once);
  EXPECT_EQ(level.location(), where);

  level.story().clear();
  level.story().set_double_if_absent("village17", 50);
  level.story().set_double_if_absent("cutsc1", 7);
  level.story().set_double_if_absent("stackslots", 1);
  level.apply(1, 0, false);
  EXPECT_EQ(level.story().get_number("village17"), 11);
  EXPECT_EQ(level.story().get_number("cutsc1"), 7);
  EXPECT_EQ(level.story().get_number("stackslots"), 3);
  EXPECT_FALSE(level.story().has("stackactive"));  // replaced only when present
}

// The map records of a point reach MapGrid; the blow doors count through scratch_counter.
TEST(StoryPointPresets, MapRecordsAndBlowDoors) {
  StoryPoints level;
  level.apply(23);
  Array* grid = level.f.first_data<Array>(type_id::MapGrid);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->get3(3, 2, 1).as_number(), 3328);
  EXPECT_EQ(grid->get3(5, 2, 1).to_string(), "tower");
  EXPECT_EQ(grid->get3(8, 2, 1).as_number(), 51);

  level.story().clear();
  level.call([&] { register_blow_doors_call(level.f, 7, 3); });
  EXPECT_TRUE(level.story().has("7-3-blowdoor"));
  EXPECT_FALSE(level.story().has("7-4-blowdoor"));
  EXPECT_EQ(level.global(global_value::scratch_counter), 3);
}

// A new game: the pending point 0 is applied by the story-flag events and play resumes there.
TEST(StoryPointPresets, PendingPointIsAppliedOnThePass) {
  StoryPoints level;
  level.story().clear();
  level.global(global_value::demo_mode) = 0;
  level.global(global_value::restart_slot) = 0;
  level.global(global_value::pending_story_point) = 0;
  level.step();
  EXPECT_EQ(level.story().get_number("70+roadblock"), 1);
  EXPECT_EQ(level.global(global_value::pending_story_point), -1);
}

}  // namespace
