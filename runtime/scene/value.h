#pragma once
// Value: the runtime's one dynamically typed cell, a number or an owned text, in 16 bytes.
// Alterables, global values, arrays and hashtables are all made of these, and the event code
// compares and computes on them through the small family of operations below.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/scene/number_text.h"

class Value {
 public:
  enum class Tag : uint8_t { number = 0, text = 1 };

  Value() : tag_(Tag::number), number_(0.0) {}
  explicit Value(double number) : tag_(Tag::number), number_(number) {}
  explicit Value(const std::string& text) : tag_(Tag::text), text_(new std::string(text)) {}
  Value(const Value& other) : tag_(Tag::number), number_(0.0) { copy_from(other); }
  Value(Value&& other) noexcept : tag_(other.tag_), number_(other.number_) {
    if (tag_ == Tag::text) text_ = other.text_;
    other.tag_ = Tag::number;
    other.number_ = 0.0;
  }
  Value& operator=(const Value& other) {
    assign(other);
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      clear();
      tag_ = other.tag_;
      if (tag_ == Tag::text) text_ = other.text_; else number_ = other.number_;
      other.tag_ = Tag::number;
      other.number_ = 0.0;
    }
    return *this;
  }
  ~Value() { clear(); }

  // --- life cycle and assignment ---
  // Frees an owned text; the value becomes number 0.
  void clear() {
    if (tag_ == Tag::text) delete text_;
    tag_ = Tag::number;
    number_ = 0.0;
  }
  void assign(const Value& other) {
    if (this == &other) return;
    if (tag_ == Tag::text && other.tag_ == Tag::text) {
      *text_ = *other.text_;  // text over text reuses the owned string's storage
      return;
    }
    clear();
    copy_from(other);
  }
  // Frees a text the value held before storing the number, so no setter can leak a text.
  void set_number(double number) {
    if (tag_ == Tag::text) delete text_;
    tag_ = Tag::number;
    number_ = number;
  }
  void set_string(std::string_view text) {
    if (tag_ == Tag::text) {
      text_->assign(text.data(), text.size());  // reuse the owned string's storage
      return;
    }
    set_string_raw(text);
  }
  // For values known to hold no text (fresh or cleared): skips the free. A view, so callers that
  // only may insert (the if-absent writers, run every pass) build no string until they do.
  void set_string_raw(std::string_view text) {
    text_ = new std::string(text);
    tag_ = Tag::text;
  }

  // --- reading ---
  Tag tag() const { return tag_; }
  bool is_number() const { return tag_ == Tag::number; }
  bool is_text() const { return tag_ == Tag::text; }
  // The raw number. A text value has no number in its payload; it reads as 0 here (and so in
  // every raw comparison and arithmetic below) rather than as the bits of a pointer.
  double number() const { return tag_ == Tag::number ? number_ : 0.0; }
  // A number gives itself, a text its parsed number ("" gives 0).
  double as_number() const {
    return tag_ == Tag::number ? number_ : parse_double(*text_);
  }
  double get_number() const { return as_number(); }
  // The text of a text value; a number gives "".
  std::string as_string() const { return tag_ == Tag::text ? *text_ : std::string(); }
  // Reference form of as_string for readers that must not copy; a number gives the shared "".
  const std::string& text_or_empty() const {
    return tag_ == Tag::text ? *text_ : shared_empty_string();
  }
  // The text of a text value; a number gives its number text.
  std::string to_string() const {
    return tag_ == Tag::text ? *text_ : number_to_string(number_);
  }

  // --- comparisons (raw numbers unless stated) ---
  // Same tag and equal number or byte-equal text; a number never equals a text.
  bool equals(const Value& other) const {
    if (tag_ != other.tag_) return false;
    return tag_ == Tag::number ? number_ == other.number_ : *text_ == *other.text_;
  }
  bool equals_string(const std::string& s) const { return tag_ == Tag::text && *text_ == s; }
  bool not_equals_string(const std::string& s) const { return !equals_string(s); }
  bool equals_int(int v) const { return number() == static_cast<double>(v); }
  bool not_equals_int(int v) const { return number() != static_cast<double>(v); }
  bool equals_double(double v) const { return number() == v; }
  bool not_equals_double(double v) const { return number() != v; }
  bool less_int(int v) const { return number() < static_cast<double>(v); }
  bool less_equal_int(int v) const { return number() <= static_cast<double>(v); }
  bool greater_int(int v) const { return number() > static_cast<double>(v); }
  bool greater_equal_int(int v) const { return number() >= static_cast<double>(v); }
  bool less_equal_value(const Value& o) const { return number() <= o.number(); }
  bool greater_value(const Value& o) const { return number() > o.number(); }

  // --- arithmetic on raw numbers; results are written back with set_number ---
  double add_int(int v) const { return number() + static_cast<double>(v); }
  double add_double(double v) const { return number() + v; }
  double sub_int(int v) const { return number() - static_cast<double>(v); }
  double sub_double(double v) const { return number() - v; }
  double sub_value(const Value& o) const { return number() - o.number(); }
  double mul_int(int v) const { return number() * static_cast<double>(v); }
  double mul_double(double v) const { return number() * v; }
  double mul_value(const Value& o) const { return number() * o.number(); }

  // The one shared number-0 value returned by reference for absent entries; callers only read it.
  static const Value& shared_empty();

 private:
  void copy_from(const Value& other) {
    if (other.tag_ == Tag::text) {
      set_string_raw(*other.text_);
    } else {
      tag_ = Tag::number;
      number_ = other.number_;
    }
  }

  Tag tag_;
  union {
    double number_;
    std::string* text_;
  };
};

static_assert(sizeof(Value) == 16, "Value is a 16-byte cell: a tag and an 8-byte payload");

inline bool int_not_equals_value(int v, const Value& value) {
  return static_cast<double>(v) != value.number();
}
inline double int_add_value(int v, const Value& value) {
  return static_cast<double>(v) + value.number();
}
inline double int_sub_value(int v, const Value& value) {
  return static_cast<double>(v) - value.number();
}
inline double double_sub_value(double v, const Value& value) { return v - value.number(); }
inline double double_mul_value(double v, const Value& value) { return v * value.number(); }
