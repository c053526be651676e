#include "tools/content/text_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/testing/temp_folder.h"

namespace text_forms_test {

// Every cell form of the grid lands in the file as the game reads it back: numbers (beyond 32 bits,
// NaN and infinities too), quoted and bare texts, the empty text and the zeros of short lines.
TEST(TextForms, GridCellsBecomeNumbersAndTexts) {
  TempFolder folder("qv_text_forms");
  const std::string path = folder.file("grid");
  ASSERT_TRUE(array_from_grid_text("7\t\"1+,\t-1e12\tnan\n0\r\n\"\tSprites\t\"12\tinf\t29+\n").write(path));
  Array array{0, 0, 0};
  testing::internal::CaptureStdout();
  const bool loaded = array.load(path);
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(array.size_y(), 3);
  EXPECT_EQ(array.get2(1, 1).as_number(), 7);
  EXPECT_EQ(array.get2(2, 1).as_string(), "1+,");
  EXPECT_EQ(array.get2(3, 1).as_number(), -1e12);
  EXPECT_TRUE(std::isnan(array.get2(4, 1).as_number()));
  EXPECT_TRUE(array.get2(1, 2).is_number());
  EXPECT_TRUE(array.get2(2, 2).is_number());  // a short line's missing cell
  EXPECT_TRUE(array.get2(1, 3).is_text());
  EXPECT_EQ(array.get2(1, 3).as_string(), "");
  EXPECT_EQ(array.get2(2, 3).as_string(), "Sprites");
  EXPECT_TRUE(array.get2(3, 3).is_text());  // a quoted number stays a text
  EXPECT_EQ(array.get2(3, 3).as_string(), "12");
  EXPECT_TRUE(std::isinf(array.get2(4, 3).as_number()));
  EXPECT_EQ(array.get2(5, 3).as_string(), "29+");
}

TEST(TextForms, KeyLinesBecomeTableEntries) {
  Hashtable table(0, 0, 0);
  testing::internal::CaptureStdout();
  const bool loaded =
      table.load_from_bytes(hashtable_from_key_text("folder=house\nposition=640,-2147483648\nfacing=-1\n\n").bytes(), "save");
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table.get_value("folder").as_string(), "house");
  EXPECT_EQ(table.get_value("position").as_string(), "640,-2147483648");
  EXPECT_TRUE(table.get_value("facing").is_number());
  EXPECT_EQ(table.get_number("facing"), -1);
}

}  // namespace
