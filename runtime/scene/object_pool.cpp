#include "runtime/scene/object_pool.h"

#include <cstdlib>

#include "runtime/platform/log.h"

ObjectPool::ObjectPool(size_t block_size, size_t block_align)
    : block_size_((block_size + block_align - 1) / block_align * block_align),
      block_align_(block_align < alignof(std::max_align_t) ? alignof(std::max_align_t) : block_align) {}

ObjectPool::~ObjectPool() {
  // Only pools owned by someone end (the class pools live to the end of the process, see
  // object_pool_of), and their owner is done with every block.
  for (void* region : regions_) ::operator delete(region, std::align_val_t(block_align_));
}

void ObjectPool::refill() {
  if (grow_ == 0) grow_ = kFirstRefill;
  const size_t bytes = block_size_ * static_cast<size_t>(grow_);
  void* region = ::operator new(bytes, std::align_val_t(block_align_), std::nothrow);
  if (region == nullptr) {
    log_write_string("Out of memory refilling an object pool");
    log_write_char('\n');
    // Running out of memory is a failure the game reports like any other start-up or run-time
    // failure: a log line and exit code 1, never a crash report.
    std::exit(1);
  }
  regions_.push_back(region);
  total_ += grow_;
  items_.assign(static_cast<size_t>(total_), nullptr);
  auto* base = static_cast<unsigned char*>(region);
  // Ascending addresses: the last block of the region is handed out first.
  for (int32_t i = 0; i < grow_; ++i) items_[static_cast<size_t>(i)] = base + block_size_ * static_cast<size_t>(i);
  top_ = grow_;
  grow_ *= 2;
}

void* ObjectPool::pop() {
  if (top_ == 0) refill();
  --top_;
  return items_[static_cast<size_t>(top_)];
}

void ObjectPool::push(void* block) {
  if (block == nullptr) return;
  items_[static_cast<size_t>(top_)] = block;
  ++top_;
}
