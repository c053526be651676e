#include "tools/content/dialogue_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "runtime/scene/array_object.h"
#include "runtime/testing/build_paths.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/scene_file_writer.h"
#include "tools/content/start_points.h"

namespace dialogue_file_writer_test {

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

  // A second line for one id would show one place's words in the other: the table is refused.
  dia.line(3, "", "Other");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(dia.write(folder.path().string(), "dia2"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("text ids given two lines: 3"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.file("data/dia2")));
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

// A waving word dips 4 px below its line, which on a box's last line takes its glyphs past the
// panel's bottom edge (a room change's pause holds them there): the demo's waving words stand on
// an earlier line. The greeting shows one.
TEST(DemoDialogue, NoWavingWordStandsOnABoxsLastLine) {
  const DialogueFileWriter dia = demo_dialogue();
  const auto waves_last = [](const std::string& line) {
    const size_t last_line = line.rfind("{new}");
    return line.find("{type02}", last_line == std::string::npos ? 0 : last_line) != std::string::npos;
  };
  EXPECT_TRUE(waves_last(encode_dialogue_text("Hi\n{type02}there{type00}")));
  EXPECT_FALSE(waves_last(encode_dialogue_text("{type02}Hi{type00}\nthere")));
  EXPECT_NE(dia.encoded_line(kDemoGreetingText).find("{type02}"), std::string::npos);
  std::string waving_last;
  for (int id : demo_text_ids()) {
    if (waves_last(dia.encoded_line(id))) waving_last += " " + std::to_string(id);
  }
  EXPECT_EQ(waving_last, "");
}

// The save page's hint (3552), its overwrite question (3553) and the load list's question (3921)
// stand on the pages' footer between its end caps.
TEST(DemoDialogue, TheSavePagesFooterWordsEndInsideItsCaps) {
  const DialogueFileWriter dia = demo_dialogue();
  for (const int text_id : {3552, 3553, 3921}) {
    EXPECT_GT(dia.shown_letters(text_id), 0u) << text_id;
    EXPECT_LE(dia.shown_letters(text_id), kFooterLetters) << text_id;
  }
}

// Any row of the start list can be scrolled to its bottom edge, beside the corner's key prompts:
// every row's words end left of them.
TEST(DemoDialogue, EveryStartListRowEndsLeftOfTheCornersPrompts) {
  std::string long_rows;
  for (const StartPoint& p : start_points()) {
    const std::string label = start_point_label(p);
    if (label.size() > kStartListRowLetters) long_rows += "\n" + label;
  }
  EXPECT_EQ(long_rows, "");
}

// The lines the placeholder scenes show in their rooms (the city's roar and its tree's quake, the
// storm's shaking) are among the texts the demo shows, and each closes by itself after its time
// ("{life"): a box that waited for the player would hold the scene's later cues, which start the
// rooms' fights.
TEST(DemoDialogue, ThePlaceholderScenesLinesAreListedAndCloseByThemselves) {
  const std::vector<int> shown = placeholder_scene_text_ids();
  for (int id : {2710, 2780, 3132}) EXPECT_NE(std::find(shown.begin(), shown.end(), id), shown.end()) << id;
  const std::vector<int> listed = demo_text_ids();
  TempFolder folder("qv_dia_placeholder_lines");
  ASSERT_TRUE(demo_dialogue().write(folder.path().string(), "dia"));
  Array table(0, 0, 0);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(table.load(folder.file("data/dia")));
  testing::internal::GetCapturedStdout();
  for (int id : shown) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id << " is not among the texts the demo shows";
    ASSERT_LE(id, table.size_x());
    EXPECT_EQ(table.get2(id, 2).as_string().rfind("{life", 0), 0u) << id << " waits for the player";
  }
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

// The source of every file of a folder of game/ and the folders under it (tests left out), by its
// path from game/.
std::vector<std::pair<std::string, std::string>> game_sources(const char* folder) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::filesystem::path game = test_paths::source_folder() / "game";
  EXPECT_TRUE(std::filesystem::is_directory(game / folder)) << game / folder;
  if (!std::filesystem::is_directory(game / folder)) return out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game / folder)) {
    const std::string name = entry.path().filename().string();
    const bool source = entry.path().extension() == ".cpp" || entry.path().extension() == ".h";
    if (!source || name.find("test") != std::string::npos) continue;
    std::ifstream in(entry.path());
    out.emplace_back(std::filesystem::relative(entry.path(), game).string(), std::string{std::istreambuf_iterator<char>(in), {}});
  }
  return out;
}

// A line some code acts on while it is the last one shown, and the file that waits for it.
struct WaitedLine {
  std::string file;
  bool in_scene = false;  // a story scene (game/scenes), which shows its own lines
};

// The lines the story scenes and the rooms' code wait for: each comparison of the last line shown
// ("last_text_id") with a number or a named constant, by equality or as the first of a range
// (">="), read directly, through a local copy ("const double line = ...last_text_id"), through a
// helper that returns it ("last_text(f)") or through a helper that compares it with its argument
// ("line_is(f, HouseLine::turn_left)"). A constant is the one its file defines, else the one value
// the name has wherever it is defined; `unresolved` collects names that are neither.
std::map<int, WaitedLine> lines_the_game_waits_for(std::string& unresolved) {
  std::vector<std::pair<std::string, std::string>> files = game_sources("scenes");
  const size_t scene_files = files.size();
  for (auto& f : game_sources("areas")) files.push_back(std::move(f));

  const std::string read = R"(global_number\(f,\s*global_value::last_text_id\))";
  const std::regex copy(R"((\w+)\s*=\s*)" + read);
  const std::regex getter(R"((\w+)\(GameFrame& f\)\s*\{\s*return\s+)" + read + R"(\s*;)");
  const std::regex predicate(R"(bool\s+(\w+)\(GameFrame& f,\s*\w+\s+(\w+)\)\s*\{\s*return\s+)" + read + R"(\s*==)");
  const std::string operand = R"(\s*(?:static_cast<\w+>\()?([\w:]+))";
  struct Wait {
    size_t file;
    std::string what;
  };
  std::vector<Wait> found;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& code = files[i].second;
    if (code.find("global_value::last_text_id") == std::string::npos) continue;
    std::vector<std::string> reads{read};
    for (const std::regex* alias : {&copy, &getter}) {
      for (auto m = std::sregex_iterator(code.begin(), code.end(), *alias); m != std::sregex_iterator(); ++m) {
        reads.push_back(alias == &copy ? R"(\b)" + (*m)[1].str() + R"(\b)" : R"(\b)" + (*m)[1].str() + R"(\(f\))");
      }
    }
    std::vector<std::regex> waits;
    for (const std::string& r : reads) waits.emplace_back("(?:" + r + R"()\s*(?:==|>=))" + operand);
    std::set<std::string> arguments;  // a predicate's own comparison is with its argument
    for (auto m = std::sregex_iterator(code.begin(), code.end(), predicate); m != std::sregex_iterator(); ++m) {
      waits.emplace_back(R"(\b)" + (*m)[1].str() + R"(\(f,)" + operand + R"(\))");
      arguments.insert((*m)[2].str());
    }
    for (const std::regex& wait : waits) {
      for (auto m = std::sregex_iterator(code.begin(), code.end(), wait); m != std::sregex_iterator(); ++m) {
        if (arguments.count((*m)[1].str()) == 0) found.push_back({i, (*m)[1].str()});
      }
    }
  }

  // A named constant's value: where its file defines it, else the one value it has wherever it is
  // defined.
  const auto resolve = [&](const Wait& w, int& out) {
    if (std::isdigit(static_cast<unsigned char>(w.what[0]))) {
      out = std::stoi(w.what);
      return true;
    }
    const size_t colons = w.what.rfind("::");
    const std::string name = colons == std::string::npos ? w.what : w.what.substr(colons + 2);
    const std::regex definition(R"(\b)" + name + R"(\s*=\s*(\d+)\b(?![.\w]))");
    std::set<int> values;
    for (size_t i = 0; i < files.size(); ++i) {
      const std::string& code = files[i].second;
      if (code.find(name) == std::string::npos) continue;
      std::smatch m;
      if (!std::regex_search(code, m, definition)) continue;
      if (i == w.file) {
        out = std::stoi(m[1].str());
        return true;
      }
      values.insert(std::stoi(m[1].str()));
    }
    if (values.size() != 1) return false;
    out = *values.begin();
    return true;
  };
  std::map<int, WaitedLine> out;
  for (const Wait& w : found) {
    int id = 0;
    if (!resolve(w, id)) {
      unresolved += " " + w.what + " (" + files[w.file].first + ")";
    } else if (id != 0) {
      out.emplace(id, WaitedLine{files[w.file].first, w.file < scene_files});
    }
  }
  return out;
}

// Code that acts while a line is the last one shown ("last_text_id == 459") waits for the
// dialogue box to record it, which it does only for a line whose commands say "event". Each such
// line, whether a story scene or a room's code waits for it, has the command and words of its own.
// A story scene's line also reaches the screen: the scene shows it, or it follows (a "{next"
// code) a line the scene shows. Without that the step never runs and the line reads "text N".
// The rooms' lines are shown by their scene scripts and dialogue rows.
TEST(DemoDialogue, EveryLineAStorySceneWaitsForIsRecordedWhenShownAndIsReached) {
  std::string unresolved;
  const std::map<int, WaitedLine> waited = lines_the_game_waits_for(unresolved);
  EXPECT_EQ(unresolved, "") << "compared with the last line shown, but not a number the code names";
  // Each form of the wait is found: the train ride, the island's conversation, room 6+'s
  // explanation, the blackouts and the run ahead compare directly; the desert's capture through
  // a helper; the island's landing through a copy, from the first of a range; the city's meeting,
  // the final battle and the shaking house compare with named constants, the last through a
  // helper that takes the constant.
  for (int id : {459, 501, 595, 618, 701, 406, 417, 420, 422, 526, 533, 2710, 4010, 1158, 3132}) {
    EXPECT_EQ(waited.count(id), 1u) << id;
  }
  EXPECT_TRUE(waited.count(406) != 0 && waited.at(406).in_scene);
  EXPECT_TRUE(waited.count(2710) != 0 && !waited.at(2710).in_scene);

  const DialogueFileWriter dia = demo_dialogue();
  TempFolder folder("qv_dia_waited");
  ASSERT_TRUE(dia.write(folder.path().string(), "dia"));
  Array table(0, 0, 0);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(table.load(folder.file("data/dia")));
  testing::internal::GetCapturedStdout();
  // What reaches the screen: the lines the scenes show, and each line a "{next" code of a line
  // that reaches it opens in turn.
  std::set<int> reached;
  for (const auto& [id, file] : lines_the_scenes_show()) reached.insert(id);
  const std::regex next(R"(\{next\\(\d+)\\)");
  for (size_t before = 0; before != reached.size();) {
    before = reached.size();
    for (int id : std::vector<int>(reached.begin(), reached.end())) {
      if (id < 1 || id > table.size_x()) continue;
      const std::string line = table.get2(id, 2).as_string();
      for (auto m = std::sregex_iterator(line.begin(), line.end(), next); m != std::sregex_iterator(); ++m) {
        reached.insert(std::stoi((*m)[1].str()));
      }
    }
  }
  for (const auto& [id, line] : waited) {
    const std::string commands = "," + table.get2(id, 3).as_string() + ",";
    EXPECT_NE(commands.find(",event,"), std::string::npos) << id << " (" << line.file << ") is never recorded as shown";
    EXPECT_TRUE(dia.has_line(id)) << id << " (" << line.file << ") reads \"text " << id << "\"";
    if (line.in_scene) {
      EXPECT_EQ(reached.count(id), 1u) << id << " (" << line.file << ") never reaches the screen";
    }
  }
}

}  // namespace
