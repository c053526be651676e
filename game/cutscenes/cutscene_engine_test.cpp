#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/cutscenes/cutscene_test_support.h"
#include "game/common/player_hold.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace cutscene_engine_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace cutscene_test;

// A counter line: "temp <key> + 60" adds 60 x the frame time, 1 at 60 passes a second, each time
// the line runs its command.
SceneFileWriter& counters(SceneFileWriter& s, std::initializer_list<const char*> keys) {
  s.at(0, "set_time", {1});
  for (const char* k : keys) s.at(0, "temp", {k, "=", 0});
  return s;
}

// The passes (counted from 1) in which each counter grew.
std::map<std::string, std::vector<int>> passes_each_counter_ran(LevelFixture& level, std::initializer_list<const char*> keys,
                                                                int passes) {
  std::map<std::string, std::vector<int>> ran;
  std::map<std::string, double> last;
  for (int p = 1; p <= passes; ++p) {
    run(level);
    for (const char* k : keys) {
      const double now = key(level, k);
      if (now != last[k]) ran[k].push_back(p);
      last[k] = now;
    }
  }
  return ran;
}

std::vector<int> range(int from, int to, int step = 1) {
  std::vector<int> out;
  for (int p = from; p <= to; p += step) out.push_back(p);
  return out;
}

// The clock stands at 0 after the start; "set_time 1" on the first pass makes it 1, and from then
// on it grows by 1 a pass, so pass p (p >= 2) runs the lines due at clock p.
TEST(CutsceneEngine, LinesRunByTheirTimingColumns) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  counters(s, {"once", "span", "repeat_no_end", "repeat", "before_skip"});
  s.at(10, "temp", {"once", "+", 60});
  s.span(40, 100, "temp", {"span", "+", 60});
  s.span(20, 0, "temp", {"repeat_no_end", "+", 60}, 30);
  s.span(60, 300, "temp", {"repeat", "+", 60}, 30);
  s.at(400, "end");
  start(level, s);
  auto ran = passes_each_counter_ran(level, {"once", "span", "repeat_no_end", "repeat"}, 320);
  EXPECT_EQ(ran["once"], std::vector<int>{10});
  EXPECT_EQ(ran["span"], range(40, 100));  // every pass from its start to the first at its end
  EXPECT_TRUE(ran["repeat_no_end"].empty());  // done on its first pass, its accumulator short of 30
  std::vector<int> repeat = range(89, 299, 30);
  repeat.push_back(300);  // and once more on its last pass
  EXPECT_EQ(ran["repeat"], repeat);
  EXPECT_EQ(key(level, "cutscene"), 320);
}

TEST(CutsceneEngine, LinesAtOrBeforeTheSkipTimeNeverRun) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  counters(s, {"a", "b", "c", "d"});
  s.at(0, "temp", {"a", "+", 60});  // start 0 after the default skip of -1: runs
  s.at(5, "set_skiptime", {500});
  s.at(101, "temp", {"b", "+", 60});
  s.at(500, "temp", {"c", "+", 60});
  s.at(501, "temp", {"d", "+", 60});
  s.at(600, "end");
  start(level, s);
  run(level, 10);
  EXPECT_EQ(key(level, "cutscene_skip"), 500);
  run(level, 5);
  EXPECT_EQ(key(level, "a"), 1);
  EXPECT_EQ(key(level, "b"), 0);
  EXPECT_EQ(key(level, "c"), 0);
  EXPECT_EQ(key(level, "d"), 1);
}

TEST(CutsceneEngine, AnEndLineFinishesAfterTheRestOfItsPass) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  s.at(0, "random1", {7, 0, 0});
  s.at(0, "temp", {"before", "=", 1});
  s.at(0, "end");
  s.at(0, "temp", {"after", "=", 1});
  s.at(50, "temp", {"later", "=", 1});
  start(level, s);
  FrameObject& scroll = level.first(type_id::Scroll);
  level.value(scroll, alt::Scroll::slidex) = 300;
  run(level);
  EXPECT_FALSE(running(level));
  EXPECT_TRUE(level.scene().has("after"));
  EXPECT_FALSE(level.scene().has("later"));
  for (const char* gone : {"finishcutscene", "cutscene_pos", "cutscene_x", "cutscene_y", "cutscene_skip",
                           "cutscene_no", "cutscene_query"}) {
    EXPECT_FALSE(level.scene().has(gone)) << gone;
  }
  EXPECT_EQ(key(level, "random1"), 7);  // the random registers outlive the run
  EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::cutscene), 0);
  EXPECT_EQ(level.value(scroll, alt::Scroll::slidex), 0);
}

// The position register of "get_pos" is seen by the next line that runs, emptied for the one after
// it, and every pass starts with it empty.
TEST(CutsceneEngine, ThePositionRegisterLivesForOneLine) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  s.at(0, "get_pos", {"topleft", 0, 100, 50});
  s.at(0, "make_character", {"Elite", "Sprites", 1, 1, 0});
  s.at(0, "make_character", {"Silver", "Sprites", 2, 2, 0});
  s.at(0, "get_pos", {"topleft", 0, 100, 50});
  s.at(2, "make_character", {"Drusanne", "Sprites", 3, 3, 0});
  s.at(3, "end");
  start(level, s);
  level.first(type_id::ViewAnchor).set_position(1000, 2000);
  run(level);
  EXPECT_EQ(key(level, "cutscene_x"), 1100);  // held by the last line of the pass
  level.scene().set_int("cutscene", 2);
  run(level);
  FrameObject& elite = level.first(type_id::N_Elite);
  EXPECT_EQ(elite.exact_x, 1101);
  EXPECT_EQ(elite.exact_y, 2051);
  EXPECT_EQ(level.first(type_id::N_Silver).exact_x, 2);  // the register aged out
  EXPECT_EQ(level.first(type_id::N_Drusanne).exact_x, 3);
}

// A run whose script was never loaded holds the protagonist for good: it ends on its first pass
// with a log line, and the protagonist (locked by the caller after the start) is given back. A
// loaded script without an "end" line runs as written: its lines run and the cutscene stays on,
// for another group to end.
TEST(CutsceneEngine, ARunWithNoScriptEndsAtOnceAndReleasesTheProtagonist) {
  struct Case {
    const char* name;
    bool ends;
    const char* log;
  };
  const Case cases[] = {{"no_end", false, ""},
                        {"missing", true, "Cutscene 1 is not loaded"},
                        {"out_of_range", true, "Cutscene 2 is not loaded"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFixture level(LevelStart::game);
    level.step();
    SceneFileWriter s;
    s.at(0, "temp", {"ran", "=", 1});
    if (std::string(c.name) != "no_end") s.at(10, "end");
    const std::string name = scene_name(c.name);
    if (std::string(c.name) != "missing") { ASSERT_TRUE(s.write(".", name)); }
    GameFrame& f = level.f;
    level.call([&] {
      load_cutscene_scripts_call(f, name);
      start_cutscene_call(f, std::string(c.name) == "out_of_range" ? 2 : 1);
      f.params.count = 0;
      lock_player(f);
    });
    ASSERT_EQ(level.value(level.first(type_id::Mother), alt::Mother::stop), 1);
    run(level);
    EXPECT_EQ(running(level), !c.ends);
    EXPECT_EQ(level.scene().has("ran"), !c.ends);
    EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::stop), c.ends ? 0 : 1);
    if (c.ends) {
      EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::cutscene), 0);
      EXPECT_NE(level.log().find(c.log), std::string::npos) << level.log();
    }
  }
}

TEST(CutsceneEngine, WhatHoldsTheClock) {
  struct Case {
    const char* name;
    void (*hold)(LevelFixture&);
    bool clock_moves;
    bool lines_run;
  };
  const Case cases[] = {
      {"nothing", [](LevelFixture&) {}, true, true},
      {"a box waiting for the player",
       [](LevelFixture& l) { l.value(*l.place(type_id::MenuElement, 0, 0), alt::MenuElement::element_id) = 1; },
       false, true},
      {"a box with a life timer",
       [](LevelFixture& l) {
         FrameObject& box = *l.place(type_id::MenuElement, 0, 0);
         l.value(box, alt::MenuElement::element_id) = 1;
         l.value(box, alt::MenuElement::life) = 5;
       },
       true, true},
      {"the protagonist walking to a mark",
       [](LevelFixture& l) { l.value(l.first(type_id::Mother), alt::Mother::move1) = special_state::walk_to_place; }, false, false},
      {"the one-pass hold of a new box",
       [](LevelFixture& l) { l.value(l.first(type_id::ViewAnchor), alt::ViewAnchor::hold_latch) = 1; }, false,
       true},
      {"the debug freeze", [](LevelFixture& l) { l.scene().set_int_if_absent("anusanusanus", 0); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFixture level(LevelStart::game);
    SceneFileWriter s;
    counters(s, {"n"});
    s.span(1, 1000, "temp", {"n", "+", 60});
    s.at(1000, "end");
    start(level, s, scene_name(c.name));
    run(level, 2);
    c.hold(level);
    const double clock = key(level, "cutscene");
    const double n = key(level, "n");
    run(level, 5);
    EXPECT_EQ(key(level, "cutscene") > clock, c.clock_moves);
    EXPECT_EQ(key(level, "n") - n, c.lines_run ? 5 : 0);
  }
}

// An answer moves the clock to its block, 200 ticks per choice after the question, and skips to
// 10 ticks before it: the lines of the 9 ticks before the block still run.
TEST(CutsceneEngine, AnAnswerJumpsToItsBlock) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  counters(s, {"a", "b", "c", "d", "e"});
  s.at(600, "question");
  s.at(800, "temp", {"a", "+", 60});   // the first answer's block
  s.at(989, "temp", {"b", "+", 60});
  s.at(990, "temp", {"c", "+", 60});
  s.at(991, "temp", {"d", "+", 60});
  s.at(1000, "temp", {"e", "+", 60});  // the second answer's block
  s.at(1100, "end");
  start(level, s);
  run(level);
  level.scene().set_int("cutscene", 599);
  run(level);
  EXPECT_EQ(key(level, "cutscene_query"), 600);
  // What the dialogue box's answer does: the second choice.
  const int answer = 1;
  level.scene().set_double("cutscene", key(level, "cutscene_query") + (answer + 1) * 200);
  level.scene().set_double("cutscene_skip", key(level, "cutscene") - 10);
  EXPECT_EQ(key(level, "cutscene_skip"), 990);
  run(level, 3);
  EXPECT_EQ(key(level, "a"), 0);
  EXPECT_EQ(key(level, "b"), 0);
  EXPECT_EQ(key(level, "c"), 0);
  EXPECT_EQ(key(level, "d"), 1);
  EXPECT_EQ(key(level, "e"), 1);
}

// Two or three scene files load as cutscenes 1, 2 and 3, each played on its own.
TEST(CutsceneEngine, EachLoadedFileIsACutsceneOfItsOwn) {
  struct Case {
    int files;
    int played;
  };
  for (const Case c : {Case{2, 2}, Case{3, 1}, Case{3, 3}}) {
    SCOPED_TRACE(testing::Message() << c.files << " files, cutscene " << c.played);
    LevelFixture level(LevelStart::game);
    level.step();
    std::string names[3];
    for (int n = 1; n <= 3; ++n) {
      SceneFileWriter s;
      s.at(0, "temp", {"which", "=", n});
      s.at(0, "end");
      names[n - 1] = scene_name(std::to_string(n));
      ASSERT_TRUE(s.write(".", names[n - 1]));
    }
    GameFrame& f = level.f;
    level.call([&] {
      if (c.files == 2) load_cutscene_scripts_call2(f, names[0], names[1]);
      if (c.files == 3) load_cutscene_scripts_call3(f, names[0], names[1], names[2]);
      start_cutscene_call(f, c.played);
    });
    run(level);
    EXPECT_EQ(key(level, "which"), c.played);
    EXPECT_FALSE(running(level));
  }
}

}  // namespace
