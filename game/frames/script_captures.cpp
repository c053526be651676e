#include "game/frames/script_captures.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// The PNG writer of the captures, kept to this file (a C library: its own warnings are not ours).
// A run captures dozens of full views, and the writer's own deflate and its choice of a filter per
// row (each row filtered five ways and measured) made a third of a second of each under the
// sanitizers: the rows are written unfiltered and deflated by zlib at its fastest level, a tenth of
// that for files a tenth larger, the same pixels.
namespace {
unsigned char* deflate_capture(unsigned char* data, int size, int* out_size, int /*quality*/) {
  uLongf room = compressBound(static_cast<uLong>(size));
  auto* out = static_cast<unsigned char*>(std::malloc(room));  // stb frees it with free()
  if (out == nullptr) return nullptr;
  if (compress2(out, &room, data, static_cast<uLong>(size), Z_BEST_SPEED) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *out_size = static_cast<int>(room);
  return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS deflate_capture
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "runtime/platform/display.h"
#include "runtime/platform/gl_renderer.h"
#include "runtime/platform/log.h"
#include "runtime/platform/render_target.h"

namespace {

void write_bytes(void* context, void* data, int size) {
  static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

}  // namespace

// The game image as the last pass drew it, into a PNG.
void write_capture(const std::string& file) {
  GlRenderer* renderer = display_renderer();
  if (renderer == nullptr) return;
  RenderTarget& image = game_target();
  image.push();
  const std::vector<uint8_t> pixels = renderer->read_pixels(0, 0, image.width(), image.height());
  image.pop();
  std::ofstream out(file, std::ios::binary);
  stbi_write_force_png_filter = 0;
  const bool written = out && stbi_write_png_to_func(write_bytes, &out, image.width(), image.height(), 4, pixels.data(),
                                                     image.width() * 4) != 0;
  log_write_string((written ? "Input script: captured " : "Input script: could not write ") + file + "\n");
}

