#include "runtime/scene/text_bank.h"

#include <utility>

namespace {
// What a std::string holds without a buffer of its own.
const size_t kShortRoom = std::string().capacity();
// A grown text's room is a multiple of this.
constexpr size_t kRoomStep = 64;
// Buffers the program-wide bank keeps: more than the long texts the busiest room holds at once.
constexpr size_t kProgramBankLimit = 512;
// Buffers the program-wide bank holds before any object has gone back to its pool: a fight's
// first spawns write their long texts (a weakness list, a memory key) mid-pass, and a cold bank
// would make those passes allocate, or not, by what the process happened to run before.
constexpr size_t kProgramBankReady = 64;
}  // namespace

TextBank::TextBank(size_t limit, size_t ready) : limit_(limit) {
  buffers_.reserve(limit);
  for (size_t i = 0; i < ready && i < limit; ++i) {
    buffers_.emplace_back();
    buffers_.back().reserve(kRoomStep);
  }
}

void TextBank::keep(std::string& text) {
  if (text.capacity() > kShortRoom && buffers_.size() < limit_) {
    text.clear();
    buffers_.push_back(std::move(text));
  }
  text.clear();
}

void TextBank::give_room(std::string& text, size_t length) {
  if (text.capacity() >= length) return;
  for (size_t i = buffers_.size(); i-- > 0;) {
    std::string& kept = buffers_[i];
    if (kept.capacity() < length) continue;
    kept.assign(text);
    text.swap(kept);
    // The text's own buffer takes the place it leaves, or the place closes when it had none.
    if (kept.capacity() > kShortRoom) {
      kept.clear();
    } else {
      buffers_[i].swap(buffers_.back());
      buffers_.pop_back();
    }
    return;
  }
  text.reserve((length + kRoomStep - 1) / kRoomStep * kRoomStep);
}

void TextBank::assign(std::string& text, std::string_view with) {
  give_room(text, with.size());
  text.assign(with);
}

TextBank& text_bank() {
  // Never destroyed, like the alterables pool that fills it.
  static TextBank* bank = new TextBank(kProgramBankLimit, kProgramBankReady);
  return *bank;
}
