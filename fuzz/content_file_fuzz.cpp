// data/content.json: the sprite animation tables and sizes and the backdrop images and sizes,
// parsed and checked once at start-up. The input is the file's text; the start-frame check runs
// on what parses, with images of a size that depends on the handle (some without a picture).
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/objects/content_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  std::string error;
  const auto content =
      parse_content_file(std::string_view(reinterpret_cast<const char*>(data), size), "data\\content.json", error);
  fuzz_check(content != nullptr || !error.empty(), "a refused file says why");
  if (content == nullptr) return 0;
  const auto image_size = [](uint16_t handle) {
    // Some start frames without a picture, some whose entry the pack could not give.
    if (handle % 97 == 0) return ContentImageSize{0, 0, {}};
    if (handle % 89 == 0) return ContentImageSize{-1, -1, "Assets.dat: image header out of range"};
    return ContentImageSize{16 + handle % 5, 8, {}};
  };
  check_start_frames(*content, image_size, error);
  return 0;
}
