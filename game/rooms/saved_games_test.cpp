// Files the game wrote in an earlier version stay readable: a checkpoint and a settings table as
// the demo wrote them (game/rooms/saved_games/), read as the game reads them. A change of the
// record that would drop a player's progress or settings fails here.

#include <gtest/gtest.h>

#include <string>

#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/testing/build_paths.h"

namespace saved_games_test {

std::string saved_game(const char* name) {
  return (test_paths::source_folder() / "game" / "rooms" / "saved_games" / name).string();
}

// The checkpoint the opening of a new game saves once the wrench is taken: the start room of the
// house, the wrench among the tools.
TEST(SavedGames, ACheckpointOfTheDemoStillReads) {
  Hashtable point{0, 0, type_id::StoryFlags};
  ASSERT_TRUE(point.load(saved_game("checkpoint_house_29_wrench")));
  EXPECT_EQ(point.get_string("folder"), "house");
  EXPECT_EQ(point.get_string("file"), "29+");
  EXPECT_EQ(point.get_string("tools"), "1,0,0,0,");
  EXPECT_EQ(point.get_string("bullets"), "1,0,0,0,");
  EXPECT_FALSE(point.get_string("position").empty());
  EXPECT_FALSE(point.get_string("status").empty());
}

// The settings a first start writes: both volumes at their top step, windowed at the first scale,
// the usual buttons, and the keyboard's bindings.
TEST(SavedGames, TheSettingsOfTheDemoStillRead) {
  Hashtable settings{0, 0, type_id::Settings};
  ASSERT_TRUE(settings.load(saved_game("settings_defaults")));
  const std::pair<const char*, double> numbers[] = {{"setting3", 9},  {"setting4", 9},   {"setting6", 0},
                                                    {"setting7", 0},  {"setting10", 0},  {"setting11", 0},
                                                    {"joysetting", 1}, {"custompad", 0}};
  for (const auto& [key, expected] : numbers) {
    EXPECT_TRUE(settings.has(key)) << key;
    EXPECT_EQ(settings.get_number(key), expected) << key;
  }
  EXPECT_FALSE(settings.get_string("controller").empty());
  EXPECT_TRUE(settings.has("controller_pad"));
}

}  // namespace
