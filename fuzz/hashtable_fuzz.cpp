// "MAP1.0" hashtable files: settings, save slots, checkpoints. The input is the file. It is
// loaded from disk as the game loads it (merged into a table that already holds entries); the
// table is then saved and loaded into a new table, which must hold exactly what was saved.
#include <bit>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/scene/hashtable.h"

namespace {

bool same_value(const Value& a, const Value& b) {
  if (a.is_text() != b.is_text()) return false;
  if (a.is_text()) return a.text_or_empty() == b.text_or_empty();
  return std::bit_cast<uint64_t>(a.number()) == std::bit_cast<uint64_t>(b.number());
}

bool same_entries(const Hashtable& a, const Hashtable& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [key, value] : a.map()) {
    const auto it = b.map().find(key);
    if (it == b.map().end() || !same_value(value, it->second)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  const MemoryFile file({data, size});
  Hashtable table(0, 0, 0);
  table.set_string_if_absent("setting6", "kept unless the file has it");
  table.set_int_if_absent("lives", 3);
  table.load(file.path());

  static const ScratchFolder folder;
  const std::string saved = folder.file("settings");
  fuzz_check(table.save(saved), "save");
  Hashtable reloaded(0, 0, 0);
  fuzz_check(reloaded.load(saved), "a saved table loads whole");
  fuzz_check(same_entries(table, reloaded), "a saved table loads back the same entries");
  fuzz_check(reloaded.to_bytes().size() == table.to_bytes().size(), "the same entries make a file of the same size");
  return 0;
}
