// The content command: writes content the game reads.
//   content demo <folder>   a complete demo content folder (Assets.dat and data/)

#include <cstdio>
#include <cstring>

#include "tools/content/demo.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: content demo <folder>\n");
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
  return usage();
}
