// The content command: writes content the game reads.
//   content demo <folder>   a complete demo content folder (Assets.dat and data/)
//   content sheet <file.png> <type name>...
//                           the placeholder pictures of those object types, side by side

#include <cstdio>
#include <cstring>

#include <string>
#include <vector>

#include "tools/content/contact_sheet.h"
#include "tools/content/demo.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: content demo <folder>\n       content sheet <file.png> <type name>...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  if (std::strcmp(argv[1], "demo") == 0) {
    if (argc != 3) return usage();
    if (!write_demo_content(argv[2])) return 1;
    std::printf("Demo content written to %s\n", argv[2]);
    return 0;
  }
  if (std::strcmp(argv[1], "sheet") == 0) {
    if (argc < 4) return usage();
    return write_contact_sheet(argv[2], std::vector<std::string>(argv + 3, argv + argc)) ? 0 : 1;
  }
  return usage();
}
