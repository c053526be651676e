#include "tools/content/dialogue_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "runtime/scene/array_object.h"
#include "runtime/testing/build_paths.h"
#include "runtime/testing/temp_folder.h"

namespace {

// Source texts become the dialogue table's token lists: every code of the token-list form whole,
// a line feed as "{new}", Windows-1252 letters by their glyph numbers, a byte without a glyph as
// an empty token.
TEST(DialogueFileWriter, EncodesSourceTextAsTokens) {
  struct Case {
    const char* source;
    const char* tokens;
  };
  const Case cases[] = {
      {"Hi!", "41|74|1"},
      {"A B\nC", "34|2|35|{new}|36"},
      {"A\r\nB", "34|{new}|35"},
      {"{pace0.50}{kill0060}{name,3,}ok", "{pace0.50}|{kill0060}|{name,3,}|80|76"},
      {"{below}{button01}{next\\2\\0\\40\\}", "{below}|{button01}|{next\\2\\0\\40\\}"},
      {"\xC5\xE9", "116|97"},
      {"a\x80" "b", "66||67"},
      {"{x}", "92|89|94"},  // not a code: its characters
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(encode_dialogue_text(c.source), c.tokens) << c.source;
}

// A file holds the text ids along x and speaker, line and commands along y; the placeholder lines
// fill every other id.
TEST(DialogueFileWriter, WritesTheTableTheGameReads) {
  DialogueFileWriter dia;
  dia.line(3, "Bo", "Yo", "whotalk\\2");
  dia.placeholder_lines(4);
  TempFolder folder("qv_dia");
  ASSERT_TRUE(dia.write(folder.path().string(), "dia"));
  Array table(0, 0, 0);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(table.load(folder.file("data/dia")));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(table.size_x(), 4);
  EXPECT_EQ(table.get2(3, 1).as_string(), "35|80");
  EXPECT_EQ(table.get2(3, 2).as_string(), "58|80");
  EXPECT_EQ(table.get2(3, 3).as_string(), "whotalk\\2");
  EXPECT_EQ(table.get2(4, 2).as_string(), "85|70|89|85|2|21");  // "text 4"
  EXPECT_EQ(table.get2(1, 1).as_string(), "");
}

// No "text N" placeholder reaches a player on the demo route: every id the demo's scenes, rooms,
// banner, pause and save pages and title pages show has a line of its own. A placeholder line
// does not count.
TEST(DemoDialogue, EveryTextTheDemoShowsHasALineOfItsOwn) {
  DialogueFileWriter few;
  few.line(3, "", "Hello").placeholder_lines(4);
  EXPECT_TRUE(few.has_line(3));
  EXPECT_FALSE(few.has_line(4));
  EXPECT_FALSE(few.has_line(5));

  const DialogueFileWriter dia = demo_dialogue();
  const std::vector<int> ids = demo_text_ids();
  // The opening scene's greeting, the starting area's name, the quit question, an empty slot, the
  // notice of a new key item.
  for (int shown : {kDemoGreetingText, 3527, 4153, 3547, 3599}) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), shown), ids.end()) << shown;
  }
  std::string without;
  for (int id : ids) {
    if (!dia.has_line(id)) without += " " + std::to_string(id);
  }
  EXPECT_EQ(without, "") << "text ids the demo shows without a line";
}

// The source of every story scene (game/scenes), by file name.
std::vector<std::pair<std::string, std::string>> scene_sources() {
  std::vector<std::pair<std::string, std::string>> out;
  const std::filesystem::path scenes = test_paths::source_folder() / "game" / "scenes";
  EXPECT_TRUE(std::filesystem::is_directory(scenes)) << scenes;
  if (!std::filesystem::is_directory(scenes)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".cpp" || name.ends_with("_test.cpp")) continue;
    std::ifstream in(entry.path());
    out.emplace_back(name, std::string{std::istreambuf_iterator<char>(in), {}});
  }
  return out;
}

// The text ids the story scenes put on screen by number ("say(f, 376, ...)"), each with the file
// that shows it: every number a call of a helper that shows a line passes as its text (both sides
// of a choice too).
std::map<int, std::string> lines_the_scenes_show() {
  // The helpers that put a line on screen, and which of their arguments is the text id.
  const std::pair<std::string, size_t> helpers[] = {{"say", 1},          {"say_at", 1},         {"say_wide", 1},
                                                    {"say_from_centre", 1}, {"say_over_first", 1}, {"say_by", 2},
                                                    {"bubble", 2},       {"bubble_of", 2},      {"companion_line", 2}};
  const std::regex call(R"(\b(say|say_at|say_wide|say_from_centre|say_over_first|say_by|bubble|bubble_of|companion_line)\()");
  const std::regex number(R"((^|[^\w.])(\d+)(?![\w.]))");
  std::map<int, std::string> found;
  for (const auto& [name, code] : scene_sources()) {
    for (auto m = std::sregex_iterator(code.begin(), code.end(), call); m != std::sregex_iterator(); ++m) {
      size_t wanted = 0;
      for (const auto& [helper, argument] : helpers) {
        if (helper == (*m)[1].str()) wanted = argument;
      }
      // The wanted argument: split at the commas outside brackets, up to the call's end.
      std::string argument;
      size_t index = 0;
      int depth = 0;
      for (size_t at = size_t(m->position() + m->length()); at < code.size() && depth >= 0; ++at) {
        const char c = code[at];
        depth += (c == '(' || c == '[' || c == '{') ? 1 : (c == ')' || c == ']' || c == '}') ? -1 : 0;
        if (depth == 0 && c == ',') ++index;
        else if (depth >= 0 && index == wanted) argument += c;
      }
      for (auto n = std::sregex_iterator(argument.begin(), argument.end(), number); n != std::sregex_iterator(); ++n) {
        found.emplace(std::stoi((*n)[2].str()), name);
      }
    }
  }
  return found;
}

// The story scenes choose many of their lines in code, outside any scene file: every line they
// show by number is among the ids the demo shows, so a scene line added later without a line of
// its own fails here.
TEST(DemoDialogue, EveryLineTheStoryScenesShowByNumberIsListed) {
  const std::vector<int> listed = demo_text_ids();
  const std::map<int, std::string> found = lines_the_scenes_show();
  std::string missing;
  for (const auto& [id, name] : found) {
    if (std::find(listed.begin(), listed.end(), id) == listed.end()) missing += " " + std::to_string(id) + " (" + name + ")";
  }
  // The helpers' declarations and the wrappers that pass an id on choose none; the scenes do.
  EXPECT_GT(found.size(), 100u);
  for (int id : {376, 7, 441, 595}) EXPECT_EQ(found.count(id), 1u) << id;
  EXPECT_EQ(missing, "") << "scene lines the demo does not list";
}

// A scene that acts while a line is the last one shown ("last_text_id == 459") waits for the
// dialogue box to record it, which it does only for a line whose commands say "event". Each such
// line has the command, and reaches the screen: a scene shows it, or it follows (a "{next" code)
// a line a scene shows. Without that the scene's step never runs and the line reads "text N".
TEST(DemoDialogue, EveryLineAStorySceneWaitsForIsRecordedWhenShownAndIsReached) {
  const std::regex waits(R"(last_text_id\)\s*==\s*(\d+)\b)");
  std::map<int, std::string> waited;
  for (const auto& [name, code] : scene_sources()) {
    for (auto m = std::sregex_iterator(code.begin(), code.end(), waits); m != std::sregex_iterator(); ++m) {
      waited.emplace(std::stoi((*m)[1].str()), name);
    }
  }
  // The train ride, the island's conversation, room 6+'s explanation, the blackouts and the run
  // ahead wait for these.
  for (int id : {459, 501, 595, 618, 701}) EXPECT_EQ(waited.count(id), 1u) << id;

  TempFolder folder("qv_dia_waited");
  ASSERT_TRUE(demo_dialogue().write(folder.path().string(), "dia"));
  Array table(0, 0, 0);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(table.load(folder.file("data/dia")));
  testing::internal::GetCapturedStdout();
  const std::map<int, std::string> shown = lines_the_scenes_show();
  const auto followed_by_a_shown_line = [&](int id) {
    const std::string code = "{next\\" + std::to_string(id) + "\\";
    for (int from = 1; from <= table.size_x(); ++from) {
      if (shown.count(from) != 0 && table.get2(from, 2).as_string().find(code) != std::string::npos) return true;
    }
    return false;
  };
  for (const auto& [id, name] : waited) {
    const std::string commands = "," + table.get2(id, 3).as_string() + ",";
    EXPECT_NE(commands.find(",event,"), std::string::npos) << id << " (" << name << ") is never recorded as shown";
    EXPECT_TRUE(shown.count(id) != 0 || followed_by_a_shown_line(id)) << id << " (" << name << ") never reaches the screen";
  }
}

}  // namespace
