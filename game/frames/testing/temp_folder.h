#pragma once
// TempWorkingFolder: a fresh temporary folder that is the working directory while it lives, for
// tests of code that names its files relative to the game's content folder. On destruction the
// previous working directory comes back and the folder is removed with all it holds.
//
//   TempWorkingFolder folder("qv_saves");   // /tmp/qv_saves_XXXXXX, now the current directory
//   std::filesystem::create_directories("data");

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempWorkingFolder {
 public:
  explicit TempWorkingFolder(const std::string& prefix) : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      // Carrying on would let the test write into the folder it was started from.
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~TempWorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempWorkingFolder(const TempWorkingFolder&) = delete;
  TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};
