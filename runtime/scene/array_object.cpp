/*
 * Keeps a three-dimensional block of values in one flat allocation and converts 1-based positions
 * into it. Element reads and writes all go through at(), which refuses positions outside the
 * sizes, so setters silently skip them. values_ points at the block in use, while owned_ is set
 * only when this array must free it. Sizes, pointer and the borrowed flag therefore change
 * together in empty(), allocate() and resize().
 */
#include "runtime/scene/array_object.h"

#include <algorithm>

#include "runtime/scene/object_pool.h"

// The block of values and its accessors; the "ARR1.0" reader and the shared file cache are in
// array_file.cpp.

namespace {

// A count of 0 gives a null block. Otherwise make_unique value-initializes every element.
std::unique_ptr<Value[]> new_block(uint64_t count) {
  if (count == 0) return nullptr;
  return std::make_unique<Value[]>(static_cast<size_t>(count));
}

}  // namespace

Array::Array(int x, int y, int type_id) : FrameObject(x, y, type_id) {}

Array::~Array() = default;  // an owned block goes with owned_; a borrowed one stays in the cache

void Array::dealloc() { pool_delete(this); }

void Array::empty() {
  owned_.reset();
  values_ = nullptr;
  size_x_ = size_y_ = size_z_ = 0;
  array_flags &= ~kBorrowed;
}

void Array::allocate() {
  if (array_flags & kUsesCache) {
    empty();
    return;
  }
  // Widened before multiplying, so the product is not computed in int; a negative size counts as
  // 0.
  const uint64_t count = uint64_t(std::max(size_x_, 0)) * uint64_t(std::max(size_y_, 0)) *
                         uint64_t(std::max(size_z_, 0));
  owned_ = new_block(count);
  values_ = owned_.get();
  array_flags &= ~kBorrowed;
}

// With sizes 3, 2, 2, position (3, 2, 2) gives (1 * 2 + 1) * 3 + 2 = 11, the last of 12 values.
// With any size 0 every position fails the check, so a null values_ is never offset.
const Value* Array::at(int x, int y, int z) const {
  if (x < 1 || x > size_x_ || y < 1 || y > size_y_ || z < 1 || z > size_z_) return nullptr;
  const size_t index =
      (size_t(z - 1) * size_t(size_y_) + size_t(y - 1)) * size_t(size_x_) + size_t(x - 1);
  return values_ + index;
}

void Array::set_string2(int x, int y, const std::string& text) {
  if (Value* v = at(x, y, 1)) v->set_string(text);
}

void Array::set_double3(int x, int y, int z, double number) {
  if (Value* v = at(x, y, z)) v->set_number(number);
}

void Array::set_value3(int x, int y, int z, const Value& value) {
  if (Value* v = at(x, y, z)) v->assign(value);
}

void Array::set_int3_parsed(const std::string& x, const std::string& y, int z,
                            const std::string& v) {
  set_double3(string_to_int(x), string_to_int(y), z, string_to_int(v));
}

void Array::set_int3_parsed_xy(const std::string& x, const std::string& y, int z, int v) {
  set_double3(string_to_int(x), string_to_int(y), z, v);
}

void Array::fill_number(double number) {
  if (array_flags & kUsesCache) {
    empty();
    return;
  }
  const size_t count = size_t(size_x_) * size_t(size_y_) * size_t(size_z_);
  for (size_t i = 0; i < count; ++i) values_[i].set_number(number);
}

void Array::fill_string(const std::string& text) {
  if (array_flags & kUsesCache) {
    empty();
    return;
  }
  const size_t count = size_t(size_x_) * size_t(size_y_) * size_t(size_z_);
  for (size_t i = 0; i < count; ++i) values_[i].set_string(text);
}

void Array::resize(int x, int y, int z) {
  x = std::max(x, 0);
  y = std::max(y, 0);
  z = std::max(z, 0);
  std::unique_ptr<Value[]> block = new_block(uint64_t(x) * uint64_t(y) * uint64_t(z));
  const int keep_x = std::min(x, size_x_), keep_y = std::min(y, size_y_),
            keep_z = std::min(z, size_z_);
  for (int k = 0; k < keep_z; ++k) {
    for (int j = 0; j < keep_y; ++j) {
      for (int i = 0; i < keep_x; ++i) {
        // The source index uses the old sizes and the target index the new ones, since a changed x
        // or y size moves nearly every value.
        Value& from = values_[(size_t(k) * size_y_ + j) * size_x_ + i];
        Value& to = block[(size_t(k) * y + j) * x + i];
        // An owned block is about to go: move its texts instead of copying them.
        if (owned_) to = std::move(from); else to.assign(from);
      }
    }
  }
  // Frees the old owned block, so it must follow the copying loop.
  owned_ = std::move(block);
  values_ = owned_.get();
  size_x_ = x;
  size_y_ = y;
  size_z_ = z;
  array_flags &= ~kBorrowed;
}
