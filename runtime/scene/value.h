#pragma once
// Value: the runtime's one dynamically typed cell, a number or an owned text, in 16 bytes.
// Alterables, global values, arrays and hashtables are all made of these, and the event code
// compares and computes on them through the small family of operations below.
//
// A cell that once held a text keeps that text's storage when it is given a number, so a scratch
// cell that turns between a key and a number every pass reuses one string instead of freeing and
// allocating one at each turn back to text. The storage goes with the value: it is freed by
// `clear`, by the destructor and when a moved value replaces it, and copies never share it.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/scene/number_text.h"

class Value {
 public:
  enum class Tag : uint8_t { number = 0, text = 1 };

  Value() = default;
  explicit Value(double number) : number_(number) {}
  explicit Value(const std::string& text) : storage_(address_of(new std::string(text)) | kHoldsText) {}
  Value(const Value& other) { assign(other); }
  Value(Value&& other) noexcept : number_(other.number_), storage_(other.storage_) {
    other.number_ = 0.0;
    other.storage_ = 0;
  }
  Value& operator=(const Value& other) {
    assign(other);
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      clear();
      number_ = other.number_;
      storage_ = other.storage_;
      other.number_ = 0.0;
      other.storage_ = 0;
    }
    return *this;
  }
  ~Value() { clear(); }

  // --- life cycle and assignment ---
  // Frees the text storage, held or kept; the value becomes number 0.
  void clear() {
    delete storage();
    storage_ = 0;
    number_ = 0.0;
  }
  // Text over a value that has storage reuses it; a number keeps the storage for a later text.
  void assign(const Value& other) {
    if (this == &other) return;
    if (other.is_text()) {
      set_string(*other.storage());
    } else {
      set_number(other.number_);
    }
  }
  void set_number(double number) {
    storage_ &= ~kHoldsText;
    number_ = number;
  }
  // Reuses the value's text storage when it has some (held or kept from an earlier text).
  void set_string(std::string_view text) {
    if (std::string* s = storage()) {
      s->assign(text.data(), text.size());
      storage_ |= kHoldsText;
    } else {
      storage_ = address_of(new std::string(text)) | kHoldsText;
    }
    number_ = 0.0;
  }

  // --- reading ---
  Tag tag() const { return is_text() ? Tag::text : Tag::number; }
  bool is_number() const { return !is_text(); }
  bool is_text() const { return (storage_ & kHoldsText) != 0; }
  // The raw number. A text value has no number in its payload; it reads as 0 here (and so in
  // every raw comparison and arithmetic below): a text keeps the number field at 0.
  double number() const { return number_; }
  // A number gives itself, a text its parsed number ("" gives 0).
  double as_number() const { return is_text() ? parse_double(*storage()) : number_; }
  double get_number() const { return as_number(); }
  // The text of a text value; a number gives "".
  std::string as_string() const { return is_text() ? *storage() : std::string(); }
  // Reference form of as_string for readers that must not copy; a number gives the shared "".
  const std::string& text_or_empty() const { return is_text() ? *storage() : shared_empty_string(); }
  // The text of a text value; a number gives its number text.
  std::string to_string() const { return is_text() ? *storage() : number_to_string(number_); }

  // --- comparisons (raw numbers unless stated) ---
  // Same tag and equal number or byte-equal text; a number never equals a text.
  bool equals(const Value& other) const {
    if (is_text() != other.is_text()) return false;
    return is_text() ? *storage() == *other.storage() : number_ == other.number_;
  }
  bool equals_string(const std::string& s) const { return is_text() && *storage() == s; }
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
  // The text storage's address, with its lowest bit (always 0 in an address of a std::string)
  // saying whether the value is that text now or a number that kept it.
  static constexpr uintptr_t kHoldsText = 1;
  static_assert(alignof(std::string) > 1, "a string's address leaves its lowest bit free");
  static uintptr_t address_of(std::string* s) { return reinterpret_cast<uintptr_t>(s); }
  std::string* storage() const { return reinterpret_cast<std::string*>(storage_ & ~kHoldsText); }

  double number_ = 0.0;
  uintptr_t storage_ = 0;
};

static_assert(sizeof(Value) == 16, "Value is a 16-byte cell: a number and the text storage");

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
