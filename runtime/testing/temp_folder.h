#pragma once
// Scratch folders for tests that read and write files.
//
// TempFolder: a fresh folder under the system's temporary folder, removed with all it holds when
// the object goes.
//
// TempWorkingFolder: the same, and the working directory while it lives, for code that names its
// files relative to the game's content folder; the previous working directory comes back first.
//
//   TempWorkingFolder folder("qv_saves");   // /tmp/qv_saves_XXXXXX, now the current directory
//   std::filesystem::create_directories("data");

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      // Carrying on would let the test write into whatever folder it was started from.
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The full path of a file in the folder.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

class TempWorkingFolder : public TempFolder {
 public:
  explicit TempWorkingFolder(const std::string& prefix)
      : TempFolder(prefix), previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path());
  }
  ~TempWorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
  }

 private:
  std::filesystem::path previous_;
};
