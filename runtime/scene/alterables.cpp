#include "runtime/scene/alterables.h"

#include <new>

#include "runtime/scene/text_bank.h"

namespace {
// The first refill; each later refill doubles the previous one.
constexpr int kFirstRefill = 32;
}  // namespace

Alterables* AlterablesPool::get() {
  if (free_.empty()) {
    if (refill_ == 0) refill_ = kFirstRefill;
    chunks_.push_back(std::make_unique<Slot[]>(static_cast<std::size_t>(refill_)));
    Slot* chunk = chunks_.back().get();
    total_ += refill_;
    free_.reserve(static_cast<std::size_t>(total_));
    for (int i = 0; i < refill_; ++i) free_.push_back(&chunk[i]);
    refill_ *= 2;
  }
  Slot* slot = free_.back();
  free_.pop_back();
  return new (slot->bytes) Alterables();
}

void AlterablesPool::release(Alterables* block) {
  if (block == nullptr) return;
  // The texts' grown buffers stay for the texts of later objects.
  TextBank& bank = text_bank();
  for (std::string& text : block->strings) bank.keep(text);
  block->~Alterables();
  free_.push_back(reinterpret_cast<Slot*>(block));
}

AlterablesPool& alterables_pool() {
  static AlterablesPool* pool = new AlterablesPool();
  return *pool;
}
