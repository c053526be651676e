/*
 * Pins the object-type table to expected figures through its accessors, so an edit to a row shows
 * up as a failed total or value. The first two tests walk the rows and compare tallies by class,
 * collision kind and group list; the next spot-checks single rows, and the last splits the
 * text-holder texts into lines. Totals catch a dropped or doubled entry, while the spot checks
 * catch values that could change without moving a total. The tests share no state beyond the
 * table, which they only read, so they can run in any order.
 */
#include "game/objects/object_type_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>


namespace object_type_table_test {

// Copies the ids up to the terminating 0. A null pointer and a list holding just the 0 both come
// out empty, so callers that care about the difference must look at `row.groups` itself.
std::vector<int32_t> group_list(const ObjectTypeRow& row) {
  std::vector<int32_t> out;
  for (const int32_t* g = row.groups; g != nullptr && *g != 0; ++g) out.push_back(*g);
  return out;
}

// The table was transcribed once; these are the totals the game's design gives for each column,
// so a dropped or doubled id in any list shows up here.
TEST(ObjectTypeTable, ColumnTotals) {
  // Indexing a map with an absent key yields 0, so a class or collision kind that no row uses
  // fails its expectation below as 0.
  std::map<ObjectClass, int> classes;
  int survivors = 0, hidden = 0, shaded = 0, no_flags = 0, no_rotation = 0;
  std::map<CollisionKind, int> collision;
  std::set<std::string> names;
  for (const ObjectTypeRow& row : object_type_rows()) {
    ++classes[row.object_class];
    // The set compares names by text, so two rows sharing a name shrink it below 269.
    names.insert(row.name);
    survivors += row.survives_frame_change;
    if (row.shader) ++shaded;
    // Rows of the other classes stop here because their untouched sprite fields still hold the
    // defaults, `image_mask` and flags 0, and would inflate those tallies. Shaders are counted
    // earlier since tiled backdrops can have them too.
    if (row.object_class != ObjectClass::sprite) continue;
    ++collision[row.collision];
    hidden += row.hidden;
    no_flags += row.sprite_flags == 0;
    no_rotation += (row.sprite_flags & kSpriteFlagNoRotation) != 0;
  }
  EXPECT_EQ(names.size(), 269u);
  // The eight class counts add up to the 269 rows, and the four collision counts to the 170
  // sprites. Moving a type between classes therefore changes two of these figures, and for a
  // sprite a collision count as well.
  EXPECT_EQ(classes[ObjectClass::sprite], 170);
  EXPECT_EQ(classes[ObjectClass::tiled_backdrop], 55);
  EXPECT_EQ(classes[ObjectClass::text_holder], 12);
  EXPECT_EQ(classes[ObjectClass::array], 17);
  EXPECT_EQ(classes[ObjectClass::hashtable], 5);
  EXPECT_EQ(classes[ObjectClass::nine_slice], 1);
  EXPECT_EQ(classes[ObjectClass::steam_object], 1);
  EXPECT_EQ(classes[ObjectClass::none], 8);
  EXPECT_EQ(survivors, 26);
  EXPECT_EQ(collision[CollisionKind::none], 76);
  EXPECT_EQ(collision[CollisionKind::bounding_box], 25);
  EXPECT_EQ(collision[CollisionKind::single_point], 1);
  EXPECT_EQ(collision[CollisionKind::image_mask], 68);
  EXPECT_EQ(hidden, 23);
  EXPECT_EQ(shaded, 13);
  EXPECT_EQ(no_flags, 4);
  EXPECT_EQ(no_rotation, 2);
}

TEST(ObjectTypeTable, GroupMembershipTotalsAndListShapes) {
  std::map<int32_t, int> members;
  std::map<std::vector<int32_t>, int> lists;
  for (const ObjectTypeRow& row : object_type_rows()) {
    std::vector<int32_t> groups = group_list(row);
    if (row.object_class == ObjectClass::none) {
      EXPECT_TRUE(groups.empty()) << row.name;
      continue;
    }
    // Types that are never created have already been skipped, so the empty list's count of 58
    // covers created types alone and the list counts add up to 261, which is 269 less 8.
    ++lists[groups];
    for (size_t i = 0; i < groups.size(); ++i) {
      ++members[groups[i]];
      if (i > 0) {
        // The comparison is strict, so a repeated id fails as well as one out of order.
        EXPECT_LT(groups[i - 1], groups[i]) << row.name << ": lists are ascending";
      }
      EXPECT_TRUE(is_object_group_id(groups[i]));
    }
    // Having no group must be written as a null pointer; a non-null list that starts with 0 fails
    // here.
    if (row.groups != nullptr) {
      EXPECT_FALSE(groups.empty()) << row.name << ": an empty list is no list";
    }
  }
  const std::map<int32_t, int> expected_members = {
      {group_id::Pausables, 121}, {group_id::EnemyBodies, 35}, {group_id::GenericSprites, 2},
      {group_id::Solids, 7},      {group_id::Floors, 6},       {group_id::RoomObjects, 135},
      {group_id::RoomBackdrops, 54}, {group_id::Actors, 77}};
  // Whole maps are compared, so an unexpected group id fails just as a wrong count does.
  EXPECT_EQ(members, expected_members);
  using G = std::vector<int32_t>;
  // These counts must agree with the member totals above: id 272 appears in lists counted 5, 1 and
  // 1, which gives the 7 of `Solids`. Changing one type's groups means updating both maps.
  const std::map<G, int> expected_lists = {
      {G{269, 274, 276}, 74}, {G{269, 270, 274}, 34}, {G{274}, 18}, {G{269, 274}, 6},
      {G{272, 273}, 5},       {G{269}, 4},            {G{269, 276}, 2}, {G{271}, 1},
      {G{271, 274}, 1},       {G{272}, 1},            {G{273}, 1},      {G{272, 274}, 1},
      {G{269, 270, 274, 276}, 1}, {G{275}, 54},       {G{}, 58}};
  EXPECT_EQ(lists, expected_lists);
}

TEST(ObjectTypeTable, RowsOtherSubsystemsRelyOn) {
  const ObjectTypeRow& tavik = object_type_row(type_id::Tavik);
  EXPECT_STREQ(tavik.name, "Tavik");
  EXPECT_EQ(tavik.width, 126);
  EXPECT_EQ(tavik.height, 148);
  // ASSERT leaves the test on a null pointer, so the lines below can dereference it.
  ASSERT_NE(tavik.shader, nullptr);
  EXPECT_EQ(tavik.shader->effect, 81);
  EXPECT_EQ(tavik.shader->parameters.size(), 14u);

  EXPECT_STREQ(object_type_row(type_id::Door).start_animation, "FarmDoor");
  EXPECT_EQ(object_type_row(type_id::SolidSlab).start_frame, 2);
  EXPECT_EQ(object_type_row(type_id::SolidTileA).start_frame, 2);
  EXPECT_EQ(object_type_row(type_id::SolidTileB).start_frame, 1);
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(object_type_row(type_id::ScrollingPattern).colour, (RowColour{40, 40, 40, 255}));
  EXPECT_EQ(object_type_row(type_id::ScrollingPattern).groups, nullptr);

  // The two types that each frame places in its own variant.
  EXPECT_EQ(object_type_row(type_id::ControlState).width, 24);
  EXPECT_EQ(object_type_row(type_id::ControlState).height, 96);
  ASSERT_NE(object_type_row_b(type_id::ControlState), nullptr);
  EXPECT_EQ(object_type_row_b(type_id::ControlState)->width, 78);
  EXPECT_EQ(object_type_row_b(type_id::ControlState)->height, 118);
  ASSERT_NE(object_type_row_b(type_id::LocationObject), nullptr);
  // `Tavik` stands in for the ids with no second row, which must give null and not fall back to
  // the plain row.
  EXPECT_EQ(object_type_row_b(type_id::Tavik), nullptr);

  const ObjectTypeRow& panel = object_type_row(type_id::MenuPanel);
  ASSERT_NE(panel.nine_slice, nullptr);
  EXPECT_EQ(panel.nine_slice->image, 7);
  EXPECT_EQ(panel.width, 59);
  EXPECT_EQ(panel.height, 66);
  EXPECT_EQ(panel.nine_slice->left, 16);
  EXPECT_EQ(panel.nine_slice->right, 22);
  EXPECT_EQ(panel.nine_slice->top, 16);
  EXPECT_EQ(panel.nine_slice->bottom, 22);

  const ObjectTypeRow& area_map = object_type_row(type_id::AreaMap);
  EXPECT_EQ(area_map.array.x, 100);
  EXPECT_EQ(area_map.array.y, 101);
  EXPECT_EQ(area_map.array.z, 4);
  // The row keeps its sizes of 100, 101 and 4 even though a cache-bound array starts at 0, 0, 0.
  EXPECT_TRUE(area_map.array.cache_bound);
  EXPECT_FALSE(object_type_row(type_id::SpareArray).survives_frame_change);
}

// Splits at "\r\n" only, leaving a lone '\r' or '\n' inside its line. Empty lines are kept:
// "a\r\n\r\nb" gives "a", "" and "b". The last piece is added even when empty, so an empty text
// gives one line and a closing "\r\n" adds an empty one.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

TEST(ObjectTypeTable, TextHolderTextsUseCrLfLines) {
  const std::vector<std::string> area = split_lines(object_type_row(type_id::AreaTable).text);
  // Forty areas at two lines each. Counted from 0, area n has its heading at 2n - 2 and its data
  // at 2n - 1, so area 40 is at 78 and 79.
  ASSERT_EQ(area.size(), 80u);
  EXPECT_EQ(area[0], "--- 1 = DUNMARROW");
  EXPECT_EQ(area[1], "1,3525,23,1");
  EXPECT_EQ(area[78], "--- 40 = OMBRISK");
  EXPECT_EQ(area[79], "1,3536,6,1");
  EXPECT_EQ(std::string(area_table_text()), object_type_row(type_id::AreaTable).text);

  const std::vector<std::string> help = split_lines(object_type_row(type_id::TextTestHelp).text);
  ASSERT_EQ(help.size(), 8u);
  EXPECT_EQ(help[1], "");
  EXPECT_EQ(help[7], "[Q] Remove text");
  EXPECT_EQ(split_lines(object_type_row(type_id::ControlsHelpText).text).size(), 11u);
  const std::vector<std::string> skip = split_lines(object_type_row(type_id::SkipHelpText).text);
  ASSERT_EQ(skip.size(), 8u);
  EXPECT_EQ(skip[0], "Press two numbers and then \"Home\"");
  EXPECT_EQ(skip[2], "press zero first. Press \"Delete\" to reset");
  // Every text holder that is not a multi-line text has no stray line break.
  for (const ObjectTypeRow& row : object_type_rows()) {
    if (row.object_class != ObjectClass::text_holder) continue;
    ASSERT_NE(row.text, nullptr) << row.name;
    // Passes when the text has both characters or neither; a text with '\n' but no '\r' at all
    // fails, and so does the reverse.
    EXPECT_EQ(std::string(row.text).find('\n') == std::string::npos,
              std::string(row.text).find('\r') == std::string::npos)
        << row.name;
  }
}

}  // namespace
