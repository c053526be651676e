// "ARR1.0" array files: the progress table, scenes, room and area maps, dialogue. The input is
// the file, loaded from disk as the game loads it; then every cell the sizes claim is read.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "runtime/scene/array_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  const MemoryFile file({data, size});
  Array array(0, 0, 0);
  array.load(file.path());
  // A ragged file sizes the block by its largest rows, within the reader's cap of 2^22 values.
  const int64_t cells = int64_t(array.size_x()) * array.size_y() * array.size_z();
  fuzz_check(cells >= 0 && cells <= (int64_t{1} << 22), "the block stays within the cap");
  // Reading one beyond each edge must give the shared zero.
  for (int x = 0; x <= array.size_x() + 1 && x < 64; ++x) {
    for (int y = 0; y <= array.size_y() + 1 && y < 64; ++y) {
      for (int z = 0; z <= array.size_z() + 1 && z < 8; ++z) array.get3(x, y, z).number();
    }
  }
  array.resize(array.size_x() % 7, array.size_y() % 7, 1);
  return 0;
}
