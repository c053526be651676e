// The game's state as a scripted run's state instructions write it: the parts a new game is
// compared by, the digests of the parts and of the lists, and the instances' values.

#include "game/frames/state_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"

namespace state_dump_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The state lines name every part, the global values by their index where they differ from their
// start values, and the instances of every list.
TEST(StateDump, TheStateNamesTheTablesTheChangedGlobalsAndTheLists) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.story().set_double("night", 1);
  level.global(global_value::death_count) = 3;
  level.call([&] { log_state(level.f, StateDetail::parts); });
  for (const char* part : {"story flags", "scene variables", "enemy memory", "settings", "global values changed",
                           "locked channels", "time scale", "instances", "arrays"}) {
    EXPECT_NE(level.log().find(std::string("Game state, ") + part + ":"), std::string::npos) << part;
  }
  EXPECT_NE(level.log().find(" night=1"), std::string::npos);
  EXPECT_NE(level.log().find(" 17=3"), std::string::npos) << "the death count";
  EXPECT_NE(level.log().find("Game state, locked channels: 1"), std::string::npos);
}

// The words of the n-th line (from 0) that starts with `start`, after it.
std::string nth_line(const std::string& log, const std::string& start, size_t n) {
  size_t at = log.find(start);
  for (; at != std::string::npos && n > 0; --n) at = log.find(start, at + 1);
  if (at == std::string::npos) return "";
  at += start.size();
  return log.substr(at, log.find('\n', at) - at);
}

// The value of "name=value" among a line's words; "" without it.
std::string word_value(const std::string& line, const std::string& name) {
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    if (w.rfind(name + "=", 0) == 0) return w.substr(name.size() + 1);
  }
  return "";
}

// "state lists" writes a digest of each part and of each list, short enough for every pass: a
// value changed in the protagonist's view anchor moves that list's digest and no other list's, a
// story key moves the story's digest and no other part's; "state values" writes that instance's
// value to the last bit.
TEST(StateDump, TheStateDigestsMoveWithTheValueInThemAndTheValuesNameIt) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.call([&] { log_state(level.f, StateDetail::lists); });
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 42.125;
  level.story().set_double("night", 1);
  level.call([&] {
    log_state(level.f, StateDetail::lists);
    log_state(level.f, StateDetail::values);
  });
  const std::string log = level.log();

  const std::string anchor = std::to_string(type_id::ViewAnchor);
  const std::string lists_before = nth_line(log, "Game state, list digests:", 0);
  const std::string lists_after = nth_line(log, "Game state, list digests:", 1);
  ASSERT_NE(word_value(lists_before, anchor), "") << lists_before;
  EXPECT_NE(word_value(lists_after, anchor), word_value(lists_before, anchor));
  const std::string anchor_word = anchor + "=" + word_value(lists_after, anchor);
  const std::string before_word = anchor + "=" + word_value(lists_before, anchor);
  std::string others_after = lists_after;
  others_after.replace(others_after.find(anchor_word), anchor_word.size(), before_word);
  EXPECT_EQ(others_after, lists_before) << "only the anchor's list moves";

  const std::string parts_before = nth_line(log, "Game state, part digests:", 0);
  const std::string parts_after = nth_line(log, "Game state, part digests:", 1);
  EXPECT_NE(word_value(parts_after, "story_flags"), word_value(parts_before, "story_flags"));
  for (const char* part : {"scene_variables", "enemy_memory", "settings", "globals", "locked_channels", "time_scale",
                           "instances_and_arrays"}) {
    EXPECT_NE(word_value(parts_before, part), "") << part << " in " << parts_before;
    EXPECT_EQ(word_value(parts_after, part), word_value(parts_before, part)) << part;
  }
  EXPECT_EQ(level.log_count("Game state, channels:"), 3u) << "with the digests, each time";

  const std::string values = nth_line(log, "Game state, instance " + anchor + ".0:", 0);
  EXPECT_EQ(word_value(values, "v" + std::to_string(alt::ViewAnchor::health.index)), "42.125") << values;
  EXPECT_NE(log.find("Game state, story flags:"), std::string::npos) << "the values come with the parts";
}

}  // namespace
