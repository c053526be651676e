#pragma once
// What the tests of the tree's checks share: a small source tree written into a scratch folder,
// and one run of a check script of scripts/ over it, with its exit status and what it wrote.

#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/testing/build_paths.h"

namespace check_test {

using Files = std::vector<std::pair<std::string, std::string>>;  // path, text

struct CheckRun {
  int status;
  std::string output;
};

// scripts/<script> run on `tree`; standard error joins the output when `with_errors` is set.
inline CheckRun run_check(const std::string& script, const std::filesystem::path& tree, bool with_errors) {
  const std::string command = "bash '" + (test_paths::source_folder() / "scripts" / script).string() + "' '" +
                              tree.string() + (with_errors ? "' 2>&1" : "' 2>/dev/null");
  CheckRun run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline void write_tree(const std::filesystem::path& root, const Files& files) {
  for (const auto& [path, text] : files) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
}

}  // namespace check_test
