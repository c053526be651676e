#pragma once
// Typed alterable slots. Every object carries 64 alterable values (numbers), 64 alterable strings
// and 64 alterable Values (number or text, "cells"); event code names a slot by its type and name
// (`alt::Mother::move1`, `alt::LocationObject::area`, game/objects/alterable_names.h) and reads it
// through the event kit: `value(o, slot)`, `text(o, slot)`, `cell(o, slot)`. The three slot kinds
// are distinct types, so a string slot cannot index the values and a bare number does not
// convert to a slot. A slot number known only at run time (a number read from a file or a
// property list) becomes a slot through the explicit constructor, after the caller has checked
// it against alt::kSlotCount.

#include <cstdint>

namespace alt {

inline constexpr int32_t kSlotCount = 64;

class ValueSlot {
 public:
  constexpr explicit ValueSlot(int32_t slot) : index(slot) {}
  friend constexpr bool operator==(ValueSlot, ValueSlot) = default;
  int32_t index;
};

class StringSlot {
 public:
  constexpr explicit StringSlot(int32_t slot) : index(slot) {}
  friend constexpr bool operator==(StringSlot, StringSlot) = default;
  int32_t index;
};

class CellSlot {
 public:
  constexpr explicit CellSlot(int32_t slot) : index(slot) {}
  friend constexpr bool operator==(CellSlot, CellSlot) = default;
  int32_t index;
};

}  // namespace alt
