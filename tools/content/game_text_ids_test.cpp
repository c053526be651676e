#include "tools/content/game_text_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/testing/build_paths.h"
#include "tools/content/demo_checks.h"
#include "tools/content/dialogue_file_writer.h"

namespace game_text_ids_test {

// The ids the scan names, each with the places that name it.
std::map<int, std::set<std::string>> by_id(const GameTextScan& scan) {
  std::map<int, std::set<std::string>> out;
  for (const NamedTextId& t : scan.named) out[t.id].insert(t.where);
  return out;
}

std::string ids_of(const std::map<int, std::set<std::string>>& named) {
  std::string out;
  for (const auto& [id, places] : named) out += (out.empty() ? "" : " ") + std::to_string(id);
  return out;
}

// Each form the game's code gives a box its text in, followed back to the numbers it names: a
// number, a constant and an enum member (qualified names take the one of their own namespace),
// a helper's argument through two helpers and a header, a conditional's both sides, a list in a
// text, an array's element, a loop over a list and a counted loop with a sum, a table's rows by a
// loop's row and by a parameter's row, a key a box reads and the numbers written under it, a
// credit row handed to the roll's table, and the talk and item zones' rows the code writes (a
// party's list is no row). What it cannot follow is reported, not guessed.
TEST(GameTextIds, FollowsEachFormBackToTheNumbersItNames) {
  const std::vector<SourceFile> files = {
      {"kit/say.h", "namespace M = alt::MenuElement;\nvoid say(GameFrame& f, double text_id, double x = 0);\n"},
      {"kit/say.cpp",
       "#include \"kit/say.h\"\n"
       "void say(GameFrame& f, double text_id, double x) {\n"
       "  Sprite& b = new_sprite(f, type_id::MenuElement, x, 0);\n"
       "  value(b, M::text_id) = text_id;\n"
       "}\n"},
      {"areas/a/lines.h",
       "namespace line {\ninline constexpr int radio = 998;\n}\n"
       "namespace other {\ninline constexpr int radio = 5;\n}\n"
       "enum class Taunt : int { first = 1645, second = 1646 };\n"},
      {"areas/a/fight.cpp",
       "#include \"kit/say.h\"\n#include \"areas/a/lines.h\"\n"
       "namespace {\n"
       "constexpr int kAttackLine = 442;\n"
       "constexpr const char* kTaunts = \"3087,3089,\" \"0,3091\";\n"
       "constexpr double kAnswers[] = {118, 119};\n"
       "struct Comment { int state; double text_id, dx; };\n"
       "constexpr Comment kComments[] = {{1, 291, -192}, {2, 294, -92}};\n"
       "struct Handover { double facing, opening_text; };\n"
       "constexpr Handover kRoom15{-1, 689};\n"
       "void shout(GameFrame& f, int id) { say(f, id, 4); }\n"
       "void open_line(GameFrame& f, Taunt t) { shout(f, as_number(t)); }\n"
       "void hand_over(GameFrame& f, const Handover& h) { say(f, h.opening_text); }\n"
       "}\n"
       "void fight(GameFrame& f, bool hit, int answer) {\n"
       "  say(f, 3377);\n"
       "  shout(f, hit ? line::radio : kAttackLine);\n"
       "  open_line(f, Taunt::second);\n"
       "  say(f, static_cast<double>(string_to_int(get_token_default(kTaunts, 2))));\n"
       "  say(f, kAnswers[answer]);\n"
       "  for (const double h : {4034, 4036}) say(f, h + 1);\n"
       "  for (int n = 1; n <= 3; ++n) say(f, 4044 + n);\n"
       "  for (const Comment& c : kComments) say(f, c.text_id, c.dx);\n"
       "  hand_over(f, kRoom15);\n"
       "  say(f, story->get_number_cached(HT_SLOT(), \"objective\"));\n"
       "  set_row(f, \"5,4003,0,0,Varrowyn,100,2\");\n"         // a talk zone's row
       "  text(zone, alt::TriggerZone::record) = \"4,10,3590\";\n"  // an item zone's row
       "  set_party(f, \"4,3,2\");\n"
       "  value(box, alt::Textbox::text_id) = 77;\n"  // a number box, no text
       "  value(box, alt::MenuElement::text_id) = field(2);\n"  // from outside the code
       "}\n"},
      {"rooms/points.cpp",
       "void progress(Hashtable& story) {\n"
       "  story.set_int_cached(HT_SLOT(), story_flag::objective, 1731);\n"  // a shared flag by its name
       "  story.add_double_cached(HT_SLOT(), \"objective\", 2);\n"  // a change by an amount
       "}\n"
       "const Point kPoints[] = {{5, \"desert\", {rep(1729, {\"party\", \"objective\"})}}};\n"},
      {"areas/extra/credits.cpp",
       "void row(GameFrame& f, double advance, double text = 0) { numbers_call(f, add_credit_line_group, {}, {advance, text, 0, 0}, 6); }\n"
       "void build(GameFrame& f) { row(f, 38, 4042); row(f, 128); }\n"},
  };
  const GameTextScan scan = scan_game_text_ids(files);
  const std::map<int, std::set<std::string>> named = by_id(scan);
  EXPECT_EQ(ids_of(named),
            "118 119 291 294 442 689 998 1646 1729 1731 3087 3089 3091 3377 3590 4003 4035 4037 4042 4045 4046 4047");
  // Where each is named: the call that names it, file and line.
  ASSERT_EQ(named.count(998), 1u);
  EXPECT_EQ(*named.at(998).begin(), "areas/a/fight.cpp:17 shout(f,hit?line::radio:kAttackLine)");
  ASSERT_EQ(named.count(4042), 1u);
  EXPECT_EQ(*named.at(4042).begin(), "areas/extra/credits.cpp:2 row(f,38,4042)");
  EXPECT_EQ(scan.text_keys, std::vector<std::string>{"objective"});
  ASSERT_EQ(scan.unfollowed.size(), 1u);
  EXPECT_EQ(scan.unfollowed[0], "areas/a/fight.cpp:30 field(2)");
}

// The places whose text id comes from outside the game's code, and where the demo names those ids
// instead; a new place the scan cannot follow fails until it is named here.
struct FromOutside {
  const char* file;
  const char* where_named;
  std::vector<int> ids;  // the ids the place shows when only the code knows them
};
const FromOutside kFromOutside[] = {
    {"areas/area08/room15_events.cpp", "the story keys the city's scenes write (a key made at run time)", {}},
    {"areas/extra/credits.cpp", "the CreditsTable's rows, followed from the credits list's rows", {}},
    {"areas/extra/end_results.cpp", "the difficulty names (3548 + the challenge level)", {3548, 3549, 3550, 3551}},
    {"areas/home/home_room_street_crawl.cpp", "the group talk's six lines (196 + twice the line's number)",
     {196, 198, 200, 202, 204, 206}},
    {"cutscenes/cutscene_object_commands.cpp", "a scene file's make_text: the demo's scene files", {}},
    {"effects/trigger_zones.cpp", "a room's text trigger zone", {}},
    {"gadgets/chest_rewards.cpp", "a chest's record", {}},
    {"gadgets/schematics.cpp", "a schematic's record: its name", {}},
    {"hud/hud.cpp", "a line's \"newtext\" command in the dialogue file", {}},
    {"hud/inventory_changes.cpp", "the key items' names (KeyItemIconList)", {}},
    {"hud/notice_bar_and_area_banner.cpp", "the area table's names", {}},
    {"menus/choice_list_scrolling.cpp", "the tweak table's names, followed from its rows", {}},
    {"menus/key_items_page.cpp", "the key items' names (KeyItemIconList)", {}},
    {"menus/pause_main_page.cpp", "the area table's names", {}},
    {"menus/purchase_page.cpp", "the tweak table's names, followed from its rows", {}},
    {"menus/save_page.cpp", "a save's summary: the area table's names and the difficulty names", {}},
    {"menus/stack_slot_and_crafting_rows.cpp", "the craft table's recipe names (the tweaks' names)", {}},
    {"menus/tweak_equipping.cpp", "the tweak and craft tables' descriptions, followed from the tweaks' rows", {}},
    {"player/hunter_grab.cpp", "the hunt's \"ashsays\" key, which the hunt's scene files write", {}},
    {"player/item_pickups.cpp", "a room's item zone: its caption", {}},
    {"player/signs.cpp", "a room's sign", {}},
};

// No "text N" anywhere a player can look: every text id that the game's code names (read from its
// sources) or that the demo's content and the game's tables name has a line of its own in the demo
// dialogue, and each finding says where the id is named.
TEST(DemoChecks, EveryTextTheGameOrTheDemoNamesHasALineOfItsOwn) {
  const GameTextScan scan = scan_game_text_ids(game_source_files(test_paths::source_folder() / "game"));
  // The places the game names most of its lines from are all read.
  const std::map<int, std::set<std::string>> named = by_id(scan);
  for (int id : {998, 442, 450, 451, 3087, 4034, 4201, 4222, 376, 1731, 3704}) EXPECT_EQ(named.count(id), 1u) << id;
  std::string unexplained;
  std::vector<NamedTextId> all = scan.named;
  std::set<std::string> outside;
  for (const FromOutside& o : kFromOutside) {
    outside.insert(o.file);
    for (int id : o.ids) all.push_back({id, std::string(o.file) + ": " + o.where_named});
  }
  for (const std::string& place : scan.unfollowed) {
    if (outside.count(place.substr(0, place.find(':'))) == 0) unexplained += "\n  " + place;
  }
  EXPECT_EQ(unexplained, "") << "text ids written from something the scan does not follow, and not named by the demo";
  for (const NamedTextId& t : demo_named_texts()) all.push_back(t);
  std::string findings;
  for (const std::string& f : check_demo_texts(demo_dialogue(), all)) findings += "\n  " + f;
  EXPECT_EQ(findings, "");
}

// A finding names the id and every place that names it; an id with a line, or none (0), passes.
TEST(DemoChecks, ATextWithoutALineIsNamedWithEachPlaceThatNamesIt) {
  DialogueFileWriter dia;
  dia.line(5, "", "Hello").placeholder_lines(10);
  const std::vector<std::string> findings =
      check_demo_texts(dia, {{5, "a sign"}, {6, "areas/a/fight.cpp:3 say(f,6)"}, {6, "a scene file"}, {0, "nothing"}});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0], "text 6 has no line of its own; named by a scene file; areas/a/fight.cpp:3 say(f,6)");
}

}  // namespace game_text_ids_test
