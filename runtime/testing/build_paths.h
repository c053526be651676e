#pragma once
// Where a test binary finds the rest of its build and the sources: the test binaries sit at the
// top of their build folder, which also holds "source-folder.txt" (written when the build is
// configured) naming the source folder. Nothing to set up, whether run by CTest or by hand.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace test_paths {

inline std::filesystem::path build_folder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

// Empty when the build folder does not say.
inline std::filesystem::path source_folder() {
  std::ifstream in(build_folder() / "source-folder.txt");
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace test_paths
