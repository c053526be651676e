#include "runtime/scene/value.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace value_test {

Value text(const std::string& s) { return Value(s); }

TEST(Value, DefaultIsNumberZero) {
  Value v;
  EXPECT_TRUE(v.is_number());
  EXPECT_EQ(v.number(), 0.0);
  EXPECT_EQ(v.to_string(), "0");
  EXPECT_TRUE(Value::shared_empty().equals_int(0));
}

TEST(Value, Conversions) {
  EXPECT_EQ(text("  3.5xyz").as_number(), 3.5);
  EXPECT_EQ(text("").as_number(), 0.0);
  EXPECT_EQ(text("-12").get_number(), -12.0);
  EXPECT_EQ(Value(10.0).to_string(), "10");
  EXPECT_EQ(Value(10.0).as_string(), "");
  EXPECT_EQ(Value(2.0 / 3.0).to_string(), "0.66667");
  EXPECT_EQ(text("abc").to_string(), "abc");
  EXPECT_EQ(text("abc").as_string(), "abc");
  EXPECT_EQ(&Value(1.0).text_or_empty(), &shared_empty_string());
  // A text holds no raw number: raw reads see 0, never the bits of the text's storage.
  EXPECT_EQ(text("5").number(), 0.0);
}

TEST(Value, OwnershipAcrossCopyMoveAndReassignment) {
  // Run under AddressSanitizer, this catches double frees and leaks of the owned text.
  Value a = text("hello");
  Value b(a);
  b.set_string("changed");
  EXPECT_EQ(a.as_string(), "hello");
  EXPECT_EQ(b.as_string(), "changed");

  Value c;
  c = a;
  c = c;  // self-assignment keeps the text
  EXPECT_EQ(c.as_string(), "hello");

  Value d = std::move(c);
  EXPECT_EQ(d.as_string(), "hello");
  EXPECT_TRUE(c.is_number());

  d.set_number(4.0);  // frees the text it held
  EXPECT_TRUE(d.is_number());
  EXPECT_EQ(d.number(), 4.0);

  a.assign(Value(9.0));
  EXPECT_TRUE(a.equals_int(9));

  std::vector<Value> many(3, text("x"));
  many.resize(100);  // moves the texts into the new storage
  EXPECT_EQ(many[2].as_string(), "x");

  // Text with NUL bytes is kept whole.
  const std::string with_nul("a\0b", 3);
  Value n(with_nul);
  EXPECT_EQ(Value(n).as_string(), with_nul);
}

// A scratch cell that turns between a key and a number keeps its key's storage while it is a
// number, and its next key reuses it; the number reads as an ordinary number meanwhile.
TEST(Value, ANumberKeepsTheTextStorageForTheNextText) {
  Value v = text("descent_10+_fight_key");  // longer than a string's inline buffer
  const std::string* storage = &v.text_or_empty();
  const char* bytes = storage->data();
  v.set_number(3.0);
  EXPECT_TRUE(v.is_number());
  EXPECT_EQ(v.number(), 3.0);
  EXPECT_EQ(v.as_number(), 3.0);
  EXPECT_EQ(v.to_string(), "3");
  EXPECT_EQ(v.as_string(), "");
  EXPECT_EQ(&v.text_or_empty(), &shared_empty_string());
  EXPECT_TRUE(v.equals(Value(3.0)));
  EXPECT_FALSE(v.equals_string("descent_10+_fight_key"));
  v.set_string("descent_3+_fight_key");
  EXPECT_EQ(&v.text_or_empty(), storage);
  EXPECT_EQ(v.text_or_empty().data(), bytes);
  EXPECT_EQ(v.as_string(), "descent_3+_fight_key");
  EXPECT_EQ(v.number(), 0.0) << "a text still reads 0 raw after holding a number";
  // The same through copies of whole values (a moved value brings its own storage instead).
  const Value seven(7.0), key = text("descent_10+_fight_key");
  v = seven;
  EXPECT_TRUE(v.equals_int(7));
  v = key;
  EXPECT_EQ(&v.text_or_empty(), storage);
  EXPECT_TRUE(v.equals(key));
}

// Under the leak and address sanitizers: the kept storage is freed once, by whoever owns it last,
// and never shared by a copy.
TEST(Value, KeptStorageThroughCopyMoveAndClear) {
  Value kept = text("a text long enough to need its own storage");
  kept.set_number(5.0);

  Value copy(kept);  // a copy is the number alone
  EXPECT_TRUE(copy.is_number());
  EXPECT_TRUE(copy.equals(kept));
  copy.set_string("copy");
  kept.set_string("kept");
  EXPECT_EQ(copy.as_string(), "copy");
  EXPECT_EQ(kept.as_string(), "kept");
  const std::string* storage = &kept.text_or_empty();
  kept.set_number(5.0);
  Value assigned;
  assigned = kept;
  EXPECT_TRUE(assigned.equals_int(5));

  Value moved(std::move(kept));  // a move takes the storage with the number
  EXPECT_TRUE(moved.equals_int(5));
  EXPECT_TRUE(kept.is_number());
  EXPECT_EQ(kept.number(), 0.0);
  moved.set_string("moved");
  EXPECT_EQ(&moved.text_or_empty(), storage);
  kept.set_string("fresh");
  EXPECT_NE(&kept.text_or_empty(), storage);

  moved.set_number(1.0);
  Value over = text("replaced");
  over = std::move(moved);  // frees the text it held, takes the kept storage
  EXPECT_TRUE(over.equals_int(1));
  over = std::move(over);
  EXPECT_TRUE(over.equals_int(1));
  over.clear();  // frees the kept storage
  EXPECT_TRUE(over.equals_int(0));
  over.set_string("after clear");
  EXPECT_EQ(over.as_string(), "after clear");

  std::vector<Value> many(3, text("a text long enough to need its own storage"));
  for (Value& v : many) v.set_number(2.0);
  many.resize(100);  // moves the kept storage into the new block
  many[1].set_string("x");
  EXPECT_EQ(many[1].as_string(), "x");
  EXPECT_TRUE(many[2].equals_int(2));
}

TEST(Value, Comparisons) {
  const Value five(5.0);
  const Value five_text = text("5");
  EXPECT_FALSE(five.equals(five_text));
  EXPECT_TRUE(five.equals(Value(5.0)));
  EXPECT_TRUE(five_text.equals(text("5")));
  EXPECT_FALSE(five_text.equals(text("5 ")));
  EXPECT_TRUE(five_text.equals_string("5"));
  EXPECT_FALSE(five.equals_string(""));   // a number never equals a text
  EXPECT_TRUE(five.not_equals_string("5"));
  EXPECT_FALSE(five_text.not_equals_string("5"));

  EXPECT_TRUE(five.equals_int(5));
  EXPECT_TRUE(five.not_equals_int(4));
  EXPECT_TRUE(int_not_equals_value(4, five));
  EXPECT_TRUE(five.equals_double(5.0));
  EXPECT_TRUE(five.not_equals_double(5.5));
  EXPECT_TRUE(five.less_int(6));
  EXPECT_FALSE(five.less_int(5));
  EXPECT_TRUE(five.less_equal_int(5));
  EXPECT_TRUE(five.greater_int(4));
  EXPECT_TRUE(five.greater_equal_int(5));
  EXPECT_TRUE(five.less_equal_value(Value(5.0)));
  EXPECT_TRUE(five.greater_value(Value(4.5)));
  EXPECT_FALSE(five.greater_value(Value(5.0)));
}

TEST(Value, Arithmetic) {
  const Value v(2.5);
  const Value w(4.0);
  EXPECT_EQ(v.add_int(2), 4.5);
  EXPECT_EQ(v.add_double(0.25), 2.75);
  EXPECT_EQ(int_add_value(1, v), 3.5);
  EXPECT_EQ(v.sub_int(3), -0.5);
  EXPECT_EQ(v.sub_double(0.5), 2.0);
  EXPECT_EQ(v.sub_value(w), -1.5);
  EXPECT_EQ(int_sub_value(10, v), 7.5);
  EXPECT_EQ(double_sub_value(0.5, v), -2.0);
  EXPECT_EQ(v.mul_int(-2), -5.0);
  EXPECT_EQ(v.mul_double(0.5), 1.25);
  EXPECT_EQ(v.mul_value(w), 10.0);
  EXPECT_EQ(double_mul_value(3.0, v), 7.5);
}

}  // namespace
