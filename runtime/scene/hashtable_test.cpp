#include "runtime/scene/hashtable.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>

#include "runtime/testing/child_process.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/hashtable_writer.h"

namespace hashtable_test {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct HashtableTest : ::testing::Test {
  Hashtable table{0, 0, 0};
};

TEST_F(HashtableTest, UncachedOperationsLowerCaseTheirKeys) {
  table.set_int_if_absent("Coins", 5);
  EXPECT_EQ(table.map().count("coins"), 1u);
  EXPECT_TRUE(table.has("COINS"));
  EXPECT_EQ(table.get_number("coins"), 5.0);

  table.set_int_if_absent("coins", 9);  // present: keeps its value
  table.add_int("CoInS", 2);
  table.sub_double("coins", 0.5);
  EXPECT_EQ(table.get_number("coins"), 6.5);

  // Writers ignore absent keys; only the inserters create entries.
  table.set_double("missing", 1.0);
  table.add_double("missing", 1.0);
  table.set_string("missing", "x");
  EXPECT_FALSE(table.has("missing"));
  EXPECT_EQ(&table.get_value("missing"), &Value::shared_empty());
  EXPECT_EQ(table.get_number("missing"), 0.0);

  table.set_string_if_absent("Name", "Tavik");
  EXPECT_EQ(table.get_value("name").as_string(), "Tavik");  // the text keeps its case
  EXPECT_EQ(table.get_string("NAME"), "Tavik");
  table.set_string("name", "Ola");
  EXPECT_EQ(table.get_by_value_key(Value(std::string("NAME"))).as_string(), "Ola");
  EXPECT_EQ(&table.get_by_value_key(Value(1.0)), &Value::shared_empty());
  EXPECT_EQ(table.get_number("name"), 0.0);  // parse of "Ola"

  table.set_value_if_absent("v", Value(std::string("12.5")));
  EXPECT_EQ(table.get_number("v"), 12.5);  // as_number parses a text
  table.set_value("V", Value(3.0));
  EXPECT_EQ(table.get_value("v").number(), 3.0);

  table.remove("COINS");
  EXPECT_FALSE(table.has("coins"));
  table.remove("coins");  // absent: nothing
  EXPECT_EQ(table.size(), 2u);

  table.clear();
  EXPECT_EQ(table.size(), 0u);
}

TEST_F(HashtableTest, CachedLookupsFillTheirSlot) {
  const HashtableSlot slot = HashtableSlot::allocate();
  table.set_int_if_absent("hp", 7);

  // has_cached looks the key up every time and never fills the slot.
  EXPECT_TRUE(table.has_cached(slot, "hp"));
  EXPECT_TRUE(table.has_cached(slot, "hp"));
  EXPECT_FALSE(table.slot_is_set(slot));
  EXPECT_FALSE(table.has_cached(slot, "nothing"));

  EXPECT_EQ(table.get_number_cached(slot, "hp"), 7.0);
  EXPECT_TRUE(table.slot_is_set(slot));
  // A set slot answers without a lookup, whatever key it is given.
  EXPECT_TRUE(table.has_cached(slot, "nothing"));
  EXPECT_EQ(table.get_number_cached(slot, "nothing"), 7.0);

  table.set_int_cached(slot, "hp", 8);
  table.add_int_cached(slot, "hp", 2);
  table.sub_int_cached(slot, "hp", 1);
  table.sub_double_cached(slot, "hp", 0.5);
  table.sub_value_cached(slot, "hp", Value(0.5));
  table.add_double_cached(slot, "hp", 0.25);
  EXPECT_EQ(table.get_number("hp"), 8.25);
  EXPECT_EQ(table.get_raw_number_cached(slot, "hp"), 8.25);

  table.set_string_cached(slot, "hp", "full");
  EXPECT_EQ(table.get_string_cached(slot, "hp"), "full");
  EXPECT_EQ(table.get_raw_number_cached(slot, "hp"), 0.0);  // a text has no raw number
  table.set_value_cached(slot, "hp", Value(std::string("4")));
  EXPECT_EQ(table.get_number_cached(slot, "hp"), 4.0);
  EXPECT_EQ(table.get_value_cached(slot, "hp").as_string(), "4");
}

TEST_F(HashtableTest, CachedWritesToAbsentKeysDoNothingUntilInserted) {
  const HashtableSlot slot = HashtableSlot::allocate();
  table.set_int_cached(slot, "door", 3);
  EXPECT_FALSE(table.has("door"));
  EXPECT_FALSE(table.slot_is_set(slot));
  EXPECT_EQ(&table.get_string_cached(slot, "door"), &shared_empty_string());

  table.set_int_if_absent("door", 0);
  table.set_int_cached(slot, "door", 3);
  EXPECT_EQ(table.get_number("door"), 3.0);
}

TEST_F(HashtableTest, CachedInsertOnlyWhenAbsentAndUnseen) {
  const HashtableSlot inserter = HashtableSlot::allocate();
  table.set_double_if_absent_cached(inserter, "speed", 2.5);
  EXPECT_EQ(table.get_number("speed"), 2.5);
  EXPECT_TRUE(table.slot_is_set(inserter));
  table.set_double_if_absent_cached(inserter, "speed", 9.0);  // slot set: nothing
  EXPECT_EQ(table.get_number("speed"), 2.5);

  // A key that exists but was never seen by this slot keeps its value, and the slot stays empty.
  const HashtableSlot other = HashtableSlot::allocate();
  table.set_double_if_absent_cached(other, "speed", 9.0);
  EXPECT_EQ(table.get_number("speed"), 2.5);
  EXPECT_FALSE(table.slot_is_set(other));

  // The cached inserters use the key as passed; the uncached readers then cannot find it.
  const HashtableSlot upper = HashtableSlot::allocate();
  table.set_string_if_absent_cached(upper, "Mixed", "m");
  EXPECT_EQ(table.map().count("Mixed"), 1u);
  EXPECT_FALSE(table.has("Mixed"));

  const HashtableSlot value_slot = HashtableSlot::allocate();
  table.set_value_if_absent_cached(value_slot, "cell", Value(std::string("t")));
  table.set_int_if_absent_cached(HashtableSlot::allocate(), "count", 4);
  EXPECT_EQ(table.get_string("cell"), "t");
  EXPECT_EQ(table.get_number("count"), 4.0);
}

TEST_F(HashtableTest, RemoveAndClearForgetCachedSlots) {
  const HashtableSlot a = HashtableSlot::allocate();
  const HashtableSlot b = HashtableSlot::allocate();
  table.set_int_if_absent("key", 1);
  table.get_number_cached(a, "key");
  table.get_number_cached(b, "key");

  table.remove("key");
  EXPECT_FALSE(table.slot_is_set(a));
  EXPECT_FALSE(table.slot_is_set(b));
  EXPECT_FALSE(table.has_cached(a, "key"));

  // Their next access looks the key up again and finds the new entry.
  table.set_int_if_absent("key", 2);
  EXPECT_EQ(table.get_number_cached(a, "key"), 2.0);
  table.clear();
  EXPECT_FALSE(table.slot_is_set(a));
  EXPECT_EQ(table.get_number_cached(a, "key"), 0.0);
}

TEST_F(HashtableTest, CachedValuesStayValidWhileTheTableGrows) {
  const HashtableSlot slot = HashtableSlot::allocate();
  table.set_int_if_absent("anchor", 1);
  table.get_number_cached(slot, "anchor");
  for (int i = 0; i < 20000; ++i) table.set_int_if_absent("k" + int_to_text(i), i);
  table.set_int_cached(slot, "anchor", 42);  // through the remembered address
  EXPECT_EQ(table.get_number("anchor"), 42.0);
}

TEST_F(HashtableTest, ReservedEntriesHoldNewKeysAndLeaveNoTrace) {
  table.set_int_if_absent("kept", 7);
  const Value* kept = &table.get_value("kept");
  table.reserve_entries(3, 40);
  EXPECT_EQ(table.size(), 1u) << "the room is not an entry";
  EXPECT_EQ(table.entries().size(), 1u);
  EXPECT_EQ(table.to_bytes(), [] {
    Hashtable one(0, 0, 0);
    one.set_int_if_absent("kept", 7);
    return one.to_bytes();
  }()) << "nor is it saved";
  // More keys than the room: the first three take it, the rest are made as before.
  for (int i = 0; i < 5; ++i) table.set_int_if_absent("enemy--500-" + int_to_text(i) + "-1800-wood-37+", i + 1);
  EXPECT_EQ(table.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(table.get_number("enemy--500-" + int_to_text(i) + "-1800-wood-37+"), i + 1);
  EXPECT_EQ(kept, &table.get_value("kept")) << "values keep their addresses";
  EXPECT_EQ(kept->number(), 7);
  // Reserved again with entries present, and after a removal.
  table.remove("kept");
  table.reserve_entries(2, 40);
  table.set_int_if_absent("kept", 8);
  EXPECT_EQ(table.get_number("kept"), 8);
  EXPECT_EQ(table.size(), 6u);
}

int read_through_site(Hashtable& t) { return static_cast<int>(t.get_number_cached(HT_SLOT(), "n")); }

TEST_F(HashtableTest, EachCallSiteOwnsOneSlot) {
  const HashtableSlot first = HT_SLOT();
  const HashtableSlot second = HT_SLOT();
  EXPECT_NE(first.index(), second.index());

  // The same site keeps its slot across calls and across tables.
  table.set_int_if_absent("n", 3);
  Hashtable other(0, 0, 0);
  other.set_int_if_absent("n", 4);
  EXPECT_EQ(read_through_site(table), 3);
  EXPECT_EQ(read_through_site(table), 3);
  EXPECT_EQ(read_through_site(other), 4);
  const uint32_t before = HashtableSlot::allocated_count();
  for (int i = 0; i < 3; ++i) read_through_site(table);
  EXPECT_EQ(HashtableSlot::allocated_count(), before);
}

TEST_F(HashtableTest, EntriesListsKeysWithNumbers) {
  table.set_int_if_absent("a", 1);
  table.set_string_if_absent("b", "2.5");
  auto entries = table.entries();  // copy: the shared vector is reused by the next call
  ASSERT_EQ(entries.size(), 2u);
  double sum = 0;
  for (const auto& [key, number] : entries) sum += number;
  EXPECT_EQ(sum, 3.5);
  Hashtable empty(0, 0, 0);
  EXPECT_TRUE(empty.entries().empty());
}

TEST_F(HashtableTest, EmptyTableSavesExactlyMagicAndZeroCount) {
  TempFolder folder("qv_hashtable");
  const std::string path = folder.file("settings");
  ASSERT_TRUE(table.save(path));
  EXPECT_EQ(read_file(path), std::string("MAP1.0\0\0\0\0", 10));
}

TEST_F(HashtableTest, SaveAndLoadRoundTripKeepsTextWithNulBytes) {
  TempFolder folder("qv_hashtable");
  const std::string path = folder.file("save1");
  const std::string binary("a\0b\xff", 4);
  table.set_string_if_absent("pos", binary);
  table.set_string_if_absent("empty", "");
  table.set_double_if_absent("third", 1.0 / 3.0);
  table.set_double_if_absent("neg", -0.0);
  ASSERT_TRUE(table.save(path));

  Hashtable loaded(0, 0, 0);
  ASSERT_TRUE(loaded.load(path));
  EXPECT_EQ(loaded.size(), 4u);
  EXPECT_EQ(loaded.get_string("pos"), binary);
  EXPECT_TRUE(loaded.get_value("empty").is_text());
  EXPECT_EQ(loaded.get_number("third"), 1.0 / 3.0);
  EXPECT_TRUE(std::signbit(loaded.get_value("neg").number()));
  // Saving what was loaded gives the same entries (order may differ, so compare by loading).
  EXPECT_EQ(loaded.to_bytes().size(), table.to_bytes().size());
}

TEST_F(HashtableTest, LoadMergesAndLowerCasesKeys) {
  TempFolder folder("qv_hashtable");
  const std::string path = folder.file("point");
  HashtableFileWriter file;
  file.add_integer("LIVES", -5);
  file.add_number("shared", 2.0);
  file.add_text("Title", "Hi");
  file.add_unknown_type("odd", 9);  // no payload: number 0, the next entry follows at once
  file.add_number("after_odd", 1.5);
  ASSERT_TRUE(file.write(path));

  table.set_int_if_absent("kept", 11);
  table.set_string_if_absent("shared", "old");
  const Value* shared_before = &table.get_value("shared");
  const HashtableSlot slot = HashtableSlot::allocate();
  table.get_number_cached(slot, "kept");

  ASSERT_TRUE(table.load(path));
  EXPECT_EQ(table.get_number("kept"), 11.0);  // keys the file lacks keep their values
  EXPECT_EQ(table.get_number("lives"), -5.0);
  EXPECT_EQ(table.get_value("shared").number(), 2.0);
  EXPECT_EQ(&table.get_value("shared"), shared_before);  // merged in place
  EXPECT_EQ(table.get_string("title"), "Hi");
  EXPECT_TRUE(table.get_value("odd").equals_int(0));
  EXPECT_EQ(table.get_number("after_odd"), 1.5);
  EXPECT_FALSE(table.slot_is_set(slot));  // every slot is forgotten after a load

  // The upper-case key is stored lower-cased: an uncached lookup lower-cases and finds it, a
  // cached lookup uses "LIVES" as written and does not.
  EXPECT_TRUE(table.has("LIVES"));
  EXPECT_FALSE(table.has_cached(HashtableSlot::allocate(), "LIVES"));

  // The integer record is saved again as a number record.
  Hashtable only(0, 0, 0);
  only.set_int_if_absent("lives", 0);
  only.load(path);
  only.remove("shared");
  only.remove("title");
  only.remove("odd");
  only.remove("after_odd");
  std::string expected("MAP1.0\x01\0\0\0\x06\0\0\0lives\0\x01\0\0\0", 24);
  expected += std::string("\0\0\0\0\0\0\x14\xc0", 8);  // -5.0
  EXPECT_EQ(only.to_bytes(), expected);
}

TEST_F(HashtableTest, MissingOrForeignFilesLeaveTheTableUnchanged) {
  TempFolder folder("qv_hashtable");
  table.set_int_if_absent("x", 1);
  EXPECT_FALSE(table.load(folder.file("absent")));
  write_file(folder.file("foreign"), "ARR1.0\0\0\0\0");
  EXPECT_FALSE(table.load(folder.file("foreign")));
  write_file(folder.file("short"), "MAP");
  EXPECT_FALSE(table.load(folder.file("short")));
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table.get_number("x"), 1.0);

  // A file that ends right after the magic is an empty table.
  write_file(folder.file("bare"), "MAP1.0");
  EXPECT_TRUE(table.load(folder.file("bare")));
}

// A damaged file keeps what was merged before the damage. As the game loads, an entry is made
// and cleared before its payload is read, and a type or number that the file ends inside of
// reads as 0: the entry the file is cut in stays, with 0 (even over a value it had before).
TEST_F(HashtableTest, DamagedFilesKeepTheEntriesBeforeTheDamage) {
  HashtableFileWriter good;
  good.add_number("first", 1.0);
  good.add_text("second", "two");
  const std::string two_entries = good.bytes();
  HashtableFileWriter numbers;
  numbers.add_number("first", 1.0);
  numbers.add_number("second", 2.0);
  const std::string two_numbers = numbers.bytes();
  const size_t count_at = 6;

  struct Case {
    const char* what;
    std::string bytes;
    size_t entries_kept;
    const char* cut_entry;  // the entry the damage fell in, left at 0; null when none was made
  };
  std::string huge_count = two_entries;
  huge_count[count_at + 3] = '\x7f';  // about two billion entries claimed, two present
  std::string zero_key_length = two_entries + std::string("\0\0\0\0", 4);
  zero_key_length[count_at] = 3;
  std::string zero_text_length;
  {
    HashtableFileWriter w;
    w.add_number("first", 1.0);
    zero_text_length = w.bytes() + std::string("\x02\0\0\0k\0\x02\0\0\0\0\0\0\0", 14);
    zero_text_length[count_at] = 2;
  }
  std::string huge_key_length = two_entries + std::string("\xff\xff\xff\xff", 4);
  huge_key_length[count_at] = 3;

  const Case cases[] = {
      {"truncated inside the second text", two_entries.substr(0, two_entries.size() - 2), 2, "second"},
      {"truncated inside the second number", two_numbers.substr(0, two_numbers.size() - 3), 2, "second"},
      {"truncated before the first type", two_entries.substr(0, 20), 1, "first"},
      {"count larger than the file", huge_count, 2, nullptr},
      {"key length 0", zero_key_length, 2, nullptr},
      {"text length 0", zero_text_length, 2, "k"},
      {"key length larger than the file", huge_key_length, 2, nullptr},
      {"count cut short", two_entries.substr(0, 8), 0, nullptr},
  };
  for (const Case& c : cases) {
    Hashtable t(0, 0, 0);
    EXPECT_FALSE(t.load_from_bytes(c.bytes, "test")) << c.what;
    EXPECT_EQ(t.size(), c.entries_kept) << c.what;
    if (c.entries_kept >= 1 && (c.cut_entry == nullptr || std::string(c.cut_entry) != "first")) {
      EXPECT_EQ(t.get_number("first"), 1.0) << c.what;
    }
    if (c.cut_entry != nullptr) {
      EXPECT_TRUE(t.get_value(c.cut_entry).is_number()) << c.what;
      EXPECT_EQ(t.get_number(c.cut_entry), 0.0) << c.what;
    }
  }
  Hashtable merged_into(0, 0, 0);
  merged_into.set_string_if_absent("second", "before");
  merged_into.load_from_bytes(two_numbers.substr(0, two_numbers.size() - 3), "test");
  EXPECT_TRUE(merged_into.get_value("second").is_number());
  EXPECT_EQ(merged_into.get_number("second"), 0.0);
}

TEST_F(HashtableTest, FailedSaveKeepsTheOldFile) {
  TempFolder folder("qv_hashtable");
  const std::string path = folder.file("settings");
  table.set_int_if_absent("setting6", 1);
  ASSERT_TRUE(table.save(path));
  const std::string before = read_file(path);

  // A full disk, as a file-size limit between the log's size and the new file's makes it: the
  // save fails, says why, and the old file stays as it was.
  for (int i = 0; i < 200; ++i) table.set_int_if_absent("key" + std::to_string(i), i);
  EXPECT_TRUE(passes_in_child_process([&] {
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    testing::internal::CaptureStdout();
    const bool saved = table.save(path);
    const std::string log = testing::internal::GetCapturedStdout();
    return !saved && read_file(path) == before &&
           log.find("Could not save hashtable " + path + "\nReason: File too large\n") != std::string::npos;
  }));

  testing::internal::CaptureStdout();
  EXPECT_FALSE(table.save(folder.file("no_such_folder/settings")));
  EXPECT_FALSE(table.load(folder.file("no_such_file")));
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("/no_such_folder/settings\nReason: No such file or directory\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Could not load hashtable " + folder.file("no_such_file") + "\nReason: No such file or directory\n"),
            std::string::npos) << log;
}

}  // namespace

// Cached operations take literal keys only: run-time texts do not convert to a LiteralKey.
static_assert(!std::is_convertible_v<std::string, LiteralKey>);
static_assert(!std::is_convertible_v<const char*, LiteralKey>);
