#include "runtime/scene/array_object.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "runtime/testing/temp_folder.h"
#include "runtime/scene/byte_reader.h"
#include "tools/content/array_writer.h"

namespace array_object_test {

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An array as a table type constructor makes one.
struct SizedArray : Array {
  SizedArray(int sx, int sy, int sz, uint32_t flags = 0) : Array(0, 0, 0) {
    array_flags = flags;
    resize(sx, sy, sz);
  }
};

TEST(Array, OneBasedAccessAndRanges) {
  SizedArray a(10, 50, 1);
  a.set_int2(10, 50, 7);
  EXPECT_EQ(a.get2(10, 50).number(), 7.0);
  EXPECT_EQ(a.get3(10, 50, 1).number(), 7.0);
  EXPECT_EQ(&a.get2(11, 1), &Value::shared_empty());
  EXPECT_EQ(&a.get2(0, 1), &Value::shared_empty());
  EXPECT_EQ(&a.get2(1, 51), &Value::shared_empty());
  EXPECT_EQ(&a.get3(1, 1, 2), &Value::shared_empty());
  a.set_int2(11, 1, 5);    // out of range: nothing
  a.set_int3(1, 1, 0, 5);  // z is 1-based too
  EXPECT_TRUE(Value::shared_empty().equals_int(0));

  // x varies fastest: neighbours in x are distinct cells, and (1,2) is not (2,1).
  a.set_int2(1, 2, 12);
  a.set_int2(2, 1, 21);
  EXPECT_EQ(a.get2(1, 2).number(), 12.0);
  EXPECT_EQ(a.get2(2, 1).number(), 21.0);

  a.set_int3_parsed("2", "3", 1, "0042");
  EXPECT_EQ(a.get2(2, 3).number(), 42.0);
  a.set_int3_parsed_xy("4", " 5", 1, -3);
  EXPECT_EQ(a.get2(4, 5).number(), -3.0);

  a.set_string2(3, 3, "text");
  a.set_value2(3, 4, Value(std::string("v")));
  a.set_double2(3, 5, 0.5);
  EXPECT_EQ(a.get2(3, 3).as_string(), "text");
  EXPECT_EQ(a.get2(3, 4).as_string(), "v");
  EXPECT_EQ(a.get2(3, 5).number(), 0.5);
  a.set_double2(3, 3, 2.0);  // a number replaces the text
  EXPECT_TRUE(a.get2(3, 3).is_number());

  // A two-index read needs a z of at least 1.
  SizedArray flat(3, 3, 0);
  EXPECT_EQ(&flat.get2(1, 1), &Value::shared_empty());
}

TEST(Array, ResizeKeepsTheOverlapAndFillReplacesEverything) {
  SizedArray a(3, 2, 2);
  a.set_value3(3, 2, 2, Value(std::string("corner")));
  a.set_int3(1, 1, 1, 1);
  a.resize(4, 2, 2);
  EXPECT_EQ(a.get3(3, 2, 2).as_string(), "corner");
  EXPECT_EQ(a.get3(1, 1, 1).number(), 1.0);
  EXPECT_EQ(a.get3(4, 2, 2).number(), 0.0);
  a.resize(2, 2, 1);  // shrinking drops what lies outside
  EXPECT_EQ(a.size_x(), 2);
  EXPECT_EQ(&a.get3(3, 2, 2), &Value::shared_empty());
  EXPECT_EQ(a.get3(1, 1, 1).number(), 1.0);

  a.fill_string("s");
  EXPECT_EQ(a.get2(2, 2).as_string(), "s");
  a.fill_number(4.0);
  EXPECT_EQ(a.get2(2, 2).number(), 4.0);
}

TEST(Array, LoadsRaggedFilesWithEveryRecordInPlace) {
  TempFolder folder("qv_array");
  ArrayFileWriter file;
  // x = 1 has 3 rows, x = 2 has 5; each (x, y) one cell, except (1, 1) with three.
  file.reserve(1, 3, 1);
  file.reserve(2, 5, 1);
  file.set_number(1, 1, 1, 1.5);
  file.set_text(1, 1, 3, std::string("a\0b", 3));
  file.set_integer(1, 3, 1, -1);
  file.set_text(2, 5, 1, "last");
  file.set_unknown_type(2, 2, 1, 7);  // no payload: number 0, the next record follows at once
  file.set_number(2, 3, 1, 2.25);
  ASSERT_TRUE(file.write(folder.file("ragged")));

  Array a(0, 0, 0);
  ASSERT_TRUE(a.load(folder.file("ragged")));
  EXPECT_EQ(a.size_x(), 2);
  EXPECT_EQ(a.size_y(), 5);
  EXPECT_EQ(a.size_z(), 3);
  // The first x's values keep their places though the block grew for the second x's rows.
  EXPECT_EQ(a.get3(1, 1, 1).number(), 1.5);
  EXPECT_EQ(a.get3(1, 1, 3).as_string(), std::string("a\0b", 3));
  EXPECT_EQ(a.get3(1, 3, 1).number(), -1.0);
  EXPECT_EQ(a.get3(2, 5, 1).as_string(), "last");
  EXPECT_TRUE(a.get3(2, 2, 1).equals_int(0));
  EXPECT_EQ(a.get3(2, 3, 1).number(), 2.25);
  EXPECT_EQ(a.get3(1, 4, 1).number(), 0.0);  // outside the first x's rows: never written
}

TEST(Array, LoadNeverShrinksWhatAnEarlierRecordFilled) {
  // The second x has fewer rows but deeper cells: resizing to exactly its counts would cut the
  // first x's fifth row.
  ArrayFileWriter file;
  file.reserve(1, 5, 1);
  file.set_text(1, 5, 1, "kept");
  file.reserve(2, 2, 3);
  file.set_number(2, 2, 3, 9.0);
  TempFolder folder("qv_array");
  ASSERT_TRUE(file.write(folder.file("shrink")));

  Array a(0, 0, 0);
  ASSERT_TRUE(a.load(folder.file("shrink")));
  EXPECT_EQ(a.size_y(), 5);
  EXPECT_EQ(a.size_z(), 3);
  EXPECT_EQ(a.get3(1, 5, 1).as_string(), "kept");
  EXPECT_EQ(a.get3(2, 2, 3).number(), 9.0);
}

TEST(Array, IntegerRecordReadsItsFirstFourBytesOnly) {
  // A type 0 record whose 8 bytes are FF FF FF FF 00 00 00 00 is -1.
  const std::string bytes = std::string("ARR1.0") + std::string("\1\0\0\0\1\0\0\0\1\0\0\0", 12) +
                            std::string("\0\0\0\0\xff\xff\xff\xff\0\0\0\0", 12);
  TempFolder folder("qv_array");
  write_file(folder.file("int"), bytes);
  Array a(0, 0, 0);
  ASSERT_TRUE(a.load(folder.file("int")));
  EXPECT_EQ(a.get2(1, 1).number(), -1.0);
}

TEST(Array, DamagedFilesKeepWhatWasReadAndNeverOverAllocate) {
  ArrayFileWriter file;
  file.set_number(1, 1, 1, 1.0);
  file.set_text(1, 2, 1, "two");
  file.set_number(1, 3, 1, 3.0);
  const std::string whole = file.bytes();

  auto with_u32_at = [](std::string s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  const size_t x_count_at = 6, y_count_at = 10, z_count_at = 14;
  const size_t second_text_length_at = 14 + 4 + 4 + 8 + 4 + 4;

  struct Case {
    const char* what;
    std::string bytes;
    int values_kept;  // how many of 1.0, "two", 3.0 are in place
  };
  const Case cases[] = {
      {"cut in the last number", whole.substr(0, whole.size() - 3), 2},
      {"cut in the text", whole.substr(0, second_text_length_at + 6), 1},
      {"text length 0", with_u32_at(whole, second_text_length_at, 0), 1},
      {"text length beyond the file", with_u32_at(whole, second_text_length_at, 0xfffffff0), 1},
      {"x count beyond the file", with_u32_at(whole, x_count_at, 0x40000000), 0},
      {"y count beyond the file", with_u32_at(whole, y_count_at, 0x40000000), 0},
      {"z count beyond the file", with_u32_at(whole, z_count_at, 0x40000000), 0},
  };
  TempFolder folder("qv_array");
  for (const Case& c : cases) {
    write_file(folder.file("damaged"), c.bytes);
    Array a(0, 0, 0);
    EXPECT_FALSE(a.load(folder.file("damaged"))) << c.what;
    EXPECT_LE(a.size_x() * a.size_y() * a.size_z(), 3) << c.what;
    if (c.values_kept >= 1) {
      EXPECT_EQ(a.get2(1, 1).number(), 1.0) << c.what;
    }
    if (c.values_kept >= 2) {
      EXPECT_EQ(a.get2(1, 2).as_string(), "two") << c.what;
    }
  }

  // Counts that each fit the file but multiply into a huge block are refused as well.
  ByteWriter big;
  big.bytes("ARR1.0");
  big.u32(4096);  // x count
  big.u32(4096);  // y count of x = 1
  big.u32(4096);  // z count of (1, 1)
  big.bytes(std::string(4096 * 4 * 2, '\0'));
  write_file(folder.file("big"), big.data());
  Array a(0, 0, 0);
  EXPECT_FALSE(a.load(folder.file("big")));
  EXPECT_EQ(a.size_x(), 0);
}

TEST(Array, MissingOrForeignFilesLeaveTheArrayEmpty) {
  TempFolder folder("qv_array");
  SizedArray a(2, 2, 1);
  EXPECT_FALSE(a.load(folder.file("absent")));
  EXPECT_EQ(a.size_x(), 0);
  write_file(folder.file("foreign"), "MAP1.0\0\0\0\0");
  SizedArray b(2, 2, 1, Array::kUsesCache);
  const size_t cached = array_cache_size();
  EXPECT_FALSE(b.load(folder.file("foreign")));
  EXPECT_EQ(b.size_x(), 0);
  EXPECT_EQ(array_cache_size(), cached);  // nothing enters the cache
}

TEST(Array, CacheSharesOneBlockPerFile) {
  TempFolder folder("qv_array");
  ArrayFileWriter file;
  file.set_number(1, 1, 1, 5.0);
  file.set_number(2, 1, 1, 6.0);
  const std::string path = folder.file("shared");
  ASSERT_TRUE(file.write(path));

  Array first(0, 0, 0), second(0, 0, 0);
  first.array_flags = second.array_flags = Array::kUsesCache;
  first.allocate();
  ASSERT_TRUE(first.load(path));
  // The second load comes from the cache even though the file is gone.
  ASSERT_EQ(unlink(path.c_str()), 0);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(second.load(path));
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Array (Unspecified): Load cached " + path), std::string::npos) << log;
  EXPECT_TRUE(second.array_flags & Array::kBorrowed);

  // Both read and write the same values.
  first.set_string2(2, 1, "shared");
  EXPECT_EQ(second.get2(2, 1).as_string(), "shared");

  // Filling a cache-using array empties it and leaves the block to the others.
  first.fill_number(0.0);
  EXPECT_EQ(first.size_x(), 0);
  EXPECT_EQ(second.get2(1, 1).number(), 5.0);

  // Resizing a borrowed array gives it a private copy; the cached block is untouched.
  second.resize(3, 1, 1);
  second.set_int2(1, 1, 99);
  Array third(0, 0, 0);
  third.array_flags = Array::kUsesCache;
  third.load(path);
  EXPECT_EQ(third.get2(1, 1).number(), 5.0);
  EXPECT_EQ(second.get2(2, 1).as_string(), "shared");
}

}  // namespace
