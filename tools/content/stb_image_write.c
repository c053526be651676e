// stb_image_write's zlib compressor makes the pack's image entries; compiled here with the
// project's flags, like the decoder in runtime/platform/stb_image.c.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
