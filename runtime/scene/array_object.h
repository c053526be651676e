#pragma once
// Array: a frame object holding a three-dimensional block of Values, addressed 1-based by x, y
// and z with x varying fastest. Tables sized by their type constructors hold inventories, map
// grids, save slots and the like; the file-reading types load "ARR1.0" files (progress table,
// scenes, room and area maps, dialogue) through a cache shared by the whole run, so a file is read
// once and every array loaded from it sees and edits the same values.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/scene/frame_object.h"
#include "runtime/scene/value.h"

class Array : public FrameObject {
 public:
  // Array flags.
  static constexpr uint32_t kUsesCache = 0x1;  // loads go through the shared file cache
  static constexpr uint32_t kBorrowed = 0x2;   // the values belong to the cache

  Array(int x, int y, int type_id);
  ~Array() override;
  void dealloc() override;

  // Makes the block for the sizes the type constructor set, every value number 0. A cache-using
  // array gets no block: it waits for a load.
  void allocate();

  // Out-of-range positions read the shared number-0 value. Two-index forms use z = 1.
  const Value& get2(int x, int y) const { return get3(x, y, 1); }
  const Value& get3(int x, int y, int z) const {
    const Value* v = at(x, y, z);
    return v != nullptr ? *v : Value::shared_empty();
  }

  // Writers ignore out-of-range positions. On a borrowed block they write the shared values.
  void set_int2(int x, int y, int v) { set_double3(x, y, 1, v); }
  void set_double2(int x, int y, double v) { set_double3(x, y, 1, v); }
  void set_string2(int x, int y, const std::string& text);
  void set_value2(int x, int y, const Value& v) { set_value3(x, y, 1, v); }
  void set_int3(int x, int y, int z, int v) { set_double3(x, y, z, v); }
  void set_double3(int x, int y, int z, double v);
  void set_value3(int x, int y, int z, const Value& v);
  // x, y and the value given as decimal texts (string_to_int); the value is stored as a number.
  void set_int3_parsed(const std::string& x, const std::string& y, int z, const std::string& v);
  void set_int3_parsed_xy(const std::string& x, const std::string& y, int z, int v);

  // Every value becomes the number or text. A cache-using array is emptied instead (sizes 0),
  // leaving the cached block and the other arrays that share it untouched.
  void fill_number(double v);
  void fill_string(const std::string& text);

  // New sizes, keeping every value inside both the old and the new sizes; the rest number 0. A
  // borrowed block is copied, never changed or freed: the cache and its other users keep it.
  void resize(int x, int y, int z);

  // Loads an "ARR1.0" file (see the format in array_file.cpp). A cache-using array first looks
  // the path up in the cache and shares the block on a hit. A missing or foreign file leaves the
  // array empty; a damaged file keeps the values read before the damage. Each case logs a line.
  // True when the whole file was read (or came from the cache).
  bool load(const std::string& path);

  int size_x() const { return size_x_; }
  int size_y() const { return size_y_; }
  int size_z() const { return size_z_; }
  uint32_t array_flags = 0;

 private:
  const Value* at(int x, int y, int z) const;
  Value* at(int x, int y, int z) {
    return const_cast<Value*>(static_cast<const Array*>(this)->at(x, y, z));
  }
  // Drops the block (freeing it only when owned) and zeroes the sizes.
  void empty();
  bool read_records(std::string_view bytes, const std::string& path);

  Value* values_ = nullptr;           // the block in use, owned or borrowed
  std::unique_ptr<Value[]> owned_;    // set when the block is this array's own
  int size_x_ = 0, size_y_ = 0, size_z_ = 0;
};

// Files in the shared cache (for diagnostics and tests).
size_t array_cache_size();
// Empties the shared cache, as at the program's start. The game never does: its arrays borrow
// the cached blocks for the whole run. Only for when no array borrows a block, such as a test
// binary between cases (each case works in a folder of its own, where the same file names hold
// other files).
void clear_array_cache();
