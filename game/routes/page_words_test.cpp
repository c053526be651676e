// The words of the menu pages a player meets on the first rooms, read off the game binary's
// pictures: no box of the placeholder content lies over them, and their letters show bright.
// From a new game: the sixth room's statue page (its one option, Save, with the screw cursor
// before it), then the title's load list of the slot that save wrote (its chosen row's "Slot 1");
// the fights room's schematic page and the workbench's crafting page (the recipes' names, each
// its own, and the description under them); from the title, the developer page's start list
// scrolled down its long rows to its last, on a panel with no edge under them.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/slot_runs.h"

namespace page_words_test {

using namespace demo_route;

class DemoRoutePageWords : public SlotRoute {
 protected:
  Picture picture(const std::string& stop) const { return Picture(folder() / (stop + ".png")); }
};

// The share of a rectangle's pixels that are a letter's white.
double white_letters(const Picture& p, const Rect& r) {
  return p.share(r, [](int red, int green, int blue) { return std::min({red, green, blue}) >= 220; });
}

// The statue page of the sixth room (x 760, Down), before any stack slot: its one option's label,
// "Save", stands 42 pixels right of its plate's middle (640, 516) with the screw cursor 10 pixels
// before it, and the second option's plate is not shown (the option is not offered). Its Jump
// opens the save page, whose first slot Jump writes. On the title, the load list's chosen row is
// that slot's: its words read as brightly as the next row's.
TEST_F(DemoRoutePageWords, TheStatuesSaveAndTheLoadListsChosenSlotShowTheirWords) {
  RouteScript save;
  into_the_sixth_room(save);
  save.hold(kRight, 82).wait(10).tap(kDown).wait(58).stop("statue");
  save.tap(kJump).wait(80).tap(kJump).wait(40).stop("saved");
  const std::map<long, Report> saved = reports(play(save, "page-words-"));
  ASSERT_EQ(at_stop(saved, save, "statue").field("newpause"), "15") << at_stop(saved, save, "statue").line();
  ASSERT_EQ(at_stop(saved, save, "saved").field("newpause"), "19") << at_stop(saved, save, "saved").line();
  const Picture statue = picture("statue");
  ASSERT_TRUE(statue.full_size());
  const Rect label{640, 510, 720, 540};
  EXPECT_GT(white_letters(statue, label), 0.05) << "the Save option's letters";
  EXPECT_FALSE(placeholder_box_in(statue, label)) << "a box over the Save option";
  EXPECT_FALSE(placeholder_box_in(statue, {520, 570, 760, 680})) << "the second option's plate, not offered";

  RouteScript r;
  skip_to_title(r).wait(40).tap(SDLK_RETURN).wait(90).stop("load_list");
  const std::map<long, Report> listed = reports(play(r, "page-words-"));
  ASSERT_EQ(at_stop(listed, r, "load_list").field("menu"), "3") << at_stop(listed, r, "load_list").line();
  const Picture list = picture("load_list");
  ASSERT_TRUE(list.full_size());
  // The rows' words stand at the middle of their rows, x 214, 78 pixels apart from 240 (the
  // chosen first row's widened row stands a little higher).
  const double chosen = white_letters(list, {160, 228, 268, 254}), next = white_letters(list, {160, 306, 268, 332});
  EXPECT_GT(next, 0.05) << "the second slot's words";
  EXPECT_GT(chosen, 0.8 * next) << "the chosen slot's words read fainter than the next one's";
}

// From a new game to the fights room: the jump over the spikes lands on the schematic, whose page
// shows its name on the banner and its line on the panel under it; Escape closes it. At the bench
// (Down, then Escape after the lore page's reading time) the crafting page lists three recipes by
// three names (the schematic made the quick grip's known) and describes the one under the cursor
// on the band under the list. No box lies over those words.
TEST_F(DemoRoutePageWords, TheSchematicAndTheCraftingPagesShowTheirWordsClear) {
  RouteScript r;
  to_fights_room(r).until(kFromFightsRoomArrival);
  r.hold(kRight, passes_to_walk(kFightsRoomArrivalX, 630)).wait(10);
  r.hold_with(kRight, 60, kJump, 23, 8).wait(60).stop("schematic").wait(60).tap(SDLK_ESCAPE).wait(60);
  r.hold(kRight, passes_to_walk(1050, kWorkbenchX));
  r.until(kAtWorkbench).tap(kDown).wait(240).tap(SDLK_ESCAPE).wait(80).stop("crafting");
  const std::map<long, Report> at = reports(play(r, "page-words-"));
  const Report schematic = at_stop(at, r, "schematic"), crafting = at_stop(at, r, "crafting");
  ASSERT_EQ(schematic.field("newpause"), "13") << schematic.line();
  ASSERT_EQ(crafting.field("newpause"), "11") << crafting.line();
  const std::set<int> names = texts_shown({{0, crafting}}, 0);
  for (int id : {3499, 3500, 3501}) EXPECT_EQ(names.count(id), 1u) << "recipe name " << id << ": " << crafting.line();

  const Picture found = picture("schematic"), bench = picture("crafting");
  ASSERT_TRUE(found.full_size() && bench.full_size());
  // The schematic's name on the banner (y 326) and the first words of its line (from x 312, 402).
  const Rect name{480, 316, 790, 346}, line{300, 392, 560, 414};
  EXPECT_GT(white_letters(found, name), 0.05) << "the schematic's name";
  EXPECT_GT(white_letters(found, line), 0.05) << "the schematic's line";
  EXPECT_FALSE(placeholder_box_in(found, name)) << "a box over the schematic's name";
  EXPECT_FALSE(placeholder_box_in(found, {280, 380, 1000, 424})) << "a box over the schematic's line";
  // The recipes' names from x 540, 326 down, 50 apart; the description centred at 640, 646.
  const Rect recipes{536, 312, 720, 440}, description{440, 632, 840, 662};
  EXPECT_FALSE(placeholder_box_in(bench, recipes)) << "a box over the recipes' names";
  EXPECT_FALSE(placeholder_box_in(bench, description)) << "a box over the recipe's description";
  EXPECT_GT(white_letters(bench, description), 0.05) << "the description's letters";
}

// The start list (F2, Start Points) scrolled one row a Down: at rows 2, 14 and 58 (the long ones),
// at the last point (75) with the list scrolled to its end, and back up. Its panel reaches from
// 640 past the view's right edge and down its whole height, so no edge of it lies under the rows
// (its rim is on its left side, left of the rows' own panels at 679); the longest rows end inside
// the view, and the rows a long list scrolls past run out at the view's top and bottom edges.
TEST_F(DemoRoutePageWords, TheStartListsRowsCrossNoEdgeOfItsPanel) {
  RouteScript r;
  skip_to_title(r).wait(40).tap(SDLK_F2).wait(16).tap(kDown).wait(3).tap(SDLK_RETURN).wait(60).stop("list");
  const std::set<int> shown = {2, 14, 58, 75};
  for (int row = 0; row <= 75; ++row) {
    r.tap(kDown).wait(shown.count(row) != 0 ? 20 : 4);
    if (shown.count(row) != 0) r.stop("row_" + std::to_string(row));
  }
  for (int i = 0; i < 8; ++i) r.tap(kUp).wait(4);
  r.wait(20).stop("back_up");
  const std::map<long, Report> at = reports(play(r, "page-words-"));
  for (const std::string stop : {"list", "row_2", "row_14", "row_58", "row_75", "back_up"}) {
    SCOPED_TRACE(stop);
    EXPECT_EQ(at_stop(at, r, stop).field("page"), "4") << at_stop(at, r, stop).line();
    const Picture p = picture(stop);
    ASSERT_TRUE(p.full_size());
    // Left of the corner prompts (from x 1180), whose word panels have edges of their own.
    EXPECT_FALSE(placeholder_box_in(p, {660, 0, 1180, kPictureHeight})) << "an edge of the list's panel under its rows";
    // Every row's own panel (its rim (220, 200, 250)) ends inside the view's right edge.
    const auto row_rim = [](int red, int green, int blue) { return red == 220 && green == 200 && blue == 250; };
    EXPECT_EQ(p.share({kPictureWidth - 8, 0, kPictureWidth, kPictureHeight}, row_rim), 0) << "a row runs out of the view";
  }
}

}  // namespace page_words_test
