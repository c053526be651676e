// Runs fuzz targets over files, with no fuzzing engine: every test build holds all targets in
// this one program, and CTest runs it once per target over fuzz/corpus/<reader>/ (the seeds and
// the inputs that once made a reader fail), so each test run checks them under the sanitizers.
//
//   qv_fuzz_replay <reader> <file or folder>...   runs the reader's target over each file
//   qv_fuzz_replay --list                         names the targets
//
// A target that finds a fault ends the process (sanitizer report, abort), so the exit code is 0
// only when every input went through. A folder without inputs is an error: a corpus that went
// missing must not pass quietly.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_replay.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputs_of(const fs::path& path) {
  std::vector<fs::path> files;
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::directory_iterator(path)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
  } else if (fs::is_regular_file(path)) {
    files.push_back(path);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const FuzzTarget& target : fuzz_targets()) std::printf("%s\n", target.name);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <reader> <file or folder>...  |  %s --list\n", argv[0], argv[0]);
    return 2;
  }
  const FuzzTarget* target = nullptr;
  for (const FuzzTarget& t : fuzz_targets()) {
    if (std::strcmp(t.name, argv[1]) == 0) target = &t;
  }
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s (see --list)\n", argv[1]);
    return 2;
  }
  int replayed = 0;
  for (int a = 2; a < argc; ++a) {
    const std::vector<fs::path> files = inputs_of(argv[a]);
    if (files.empty()) {
      std::fprintf(stderr, "%s: no inputs\n", argv[a]);
      return 1;
    }
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::fprintf(stderr, "%s\n", file.filename().c_str());
      target->run(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::fprintf(stderr, "%s: %d inputs replayed\n", target->name, replayed);
  return 0;
}
