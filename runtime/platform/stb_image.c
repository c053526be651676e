// stb_image's zlib decoder inflates the pack's image entries. It is compiled here rather than
// taken from the system's prebuilt library so that the sanitizer and fuzzing builds check the
// decoder together with the code that feeds it untrusted bytes. Only the PNG path (which holds
// the zlib decoder) is built: the game decodes no image files.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
