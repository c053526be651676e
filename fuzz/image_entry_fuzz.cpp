// One image entry of the pack: the header (size, hotspot, action points, stream size), the zlib
// stream inflated into the pixels, and the collision mask built from them. The input is the
// entry. Read from memory (as the preload reads) and from a file (as a later load reads), the
// two must agree.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/platform/files.h"
#include "runtime/platform/images.h"
#include "runtime/platform/pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  static AssetPack no_pack("/nonexistent/Assets.dat");
  static ImageStore store(no_pack);

  ActionPoint points[kMaxActionPoints];
  Image image(&store, 1, points);
  MemoryReader reader{data, size, 0};
  uint32_t compressed = 0;
  size_t pixel_size = 0;
  std::string error;
  const bool accepted = image.read_header(reader, compressed, pixel_size, &error);
  if (accepted && compressed > 0) {
    fuzz_check(reader.position + compressed <= size, "the stream lies inside the entry");
    if (image.inflate(data + reader.position, compressed, pixel_size, &error)) {
      std::vector<uint32_t> mask;
      image.build_mask_into(mask);
      fuzz_check(mask.size() == alpha_mask_words(image.width, image.height), "one mask bit per pixel");
      image.upload_with_mask(std::move(mask));
    }
  }

  const MemoryFile file({data, size});
  FileHandle handle(file.path(), "r");
  ActionPoint file_points[kMaxActionPoints];
  Image from_file(&store, 1, file_points);
  uint32_t file_compressed = 0;
  size_t file_pixel_size = 0;
  const bool file_accepted = from_file.read_header_from_file(handle, file_compressed, file_pixel_size, &error,
                                                             static_cast<int64_t>(size));
  fuzz_check(file_accepted == accepted && file_compressed == compressed && file_pixel_size == pixel_size &&
                 from_file.width == image.width && from_file.height == image.height &&
                 std::memcmp(points, file_points, sizeof points) == 0,
             "memory and file read the same header");
  return 0;
}
