#pragma once
// Per-class free stacks of fixed-size object blocks. Scene objects never go back to the general
// heap: a factory pops a block and constructs in it, the object's dealloc destroys it and pushes
// the block back. Blocks are handed out last in, first out, so a freshly freed block is reused at
// once, whatever type of its class it held. Refills bring 32 blocks, then twice as many as the
// refill before; block regions are never released while the program runs. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

class ObjectPool {
 public:
  static constexpr int32_t kFirstRefill = 32;

  ObjectPool(size_t block_size, size_t block_align);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A free block, refilling first when every block is in use. Never a block that is in use.
  void* pop();
  // Gives a block back (a null block is ignored). Only blocks of this pool may come back, and each
  // at most once per pop; the stack has room for every block the pool ever made.
  void push(void* block);

  int32_t top() const { return top_; }      // free blocks on the stack
  int32_t total() const { return total_; }  // blocks made so far
  int32_t next_refill() const { return grow_; }
  size_t block_size() const { return block_size_; }

 private:
  void refill();

  size_t block_size_;
  size_t block_align_;
  std::vector<void*> items_;  // the free stack; capacity == total_
  int32_t top_ = 0;
  int32_t total_ = 0;
  int32_t grow_ = 0;  // 0 until the first refill
  std::vector<void*> regions_;
};

// The pool of one class, made on first use and shared by every type of the class.
template <class T>
ObjectPool& object_pool_of() {
  // Leaked on purpose: surviving objects may still live in its blocks while statics are torn down.
  static ObjectPool* pool = new ObjectPool(sizeof(T), alignof(T));
  return *pool;
}

// Constructs a T in a block of its class pool.
template <class T, class... Args>
T* pool_new(Args&&... args) {
  void* block = object_pool_of<T>().pop();
  if (block == nullptr) return nullptr;
  return ::new (block) T(static_cast<Args&&>(args)...);
}

// The body of every class's dealloc: destroy the object as exactly T (no further dispatch) and
// return its block to T's pool.
template <class T>
void pool_delete(T* object) {
  if (object == nullptr) return;
  object->T::~T();
  object_pool_of<T>().push(object);
}
