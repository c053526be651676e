#pragma once
// All file input and output of the game. The game names files the Windows way ("data\\lvl\\",
// "./Assets.dat", case-insensitive); every open, existence test and directory listing goes
// through resolve_path, which turns such a name into the Linux path of the file that is really
// there. Callers log the path as the game passed it, not the resolved one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Backslashes become slashes, and a leading "./\" becomes "./". Nothing else changes.
std::string convert_path(const std::string& path);

// convert_path, then the path of what really exists on disk: each component that is not found
// as written is matched case-insensitively (among several that differ only in case, the first
// in byte order). A component that matches nothing keeps its spelling: a read or an existence
// test then fails as it should, and a write creates the file as the game named it, while a
// write to a name that exists in another case reuses that file.
std::string resolve_path(const std::string& path);

class FileHandle {
 public:
  enum StateBits : int32_t { kNotOpen = 1, kWriting = 2 };

  FileHandle() = default;
  // mode: only the first letter counts; "r" reads, "w" creates or truncates.
  FileHandle(const std::string& path, const char* mode);
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  void open(const std::string& path, const char* mode);
  void close();
  bool is_open() const { return (state & kNotOpen) == 0; }

  size_t read(void* buffer, size_t n);
  size_t write(const void* buffer, size_t n);
  bool seek(int64_t offset, int origin);  // origins as fseek: 0 start, 1 current, 2 end
  int64_t tell();
  int64_t get_size();  // keeps the current position
  // Forgets the stream without closing it; for handles whose stream was handed elsewhere.
  void reset();

  int32_t state = kNotOpen;
  // The system's error number of the last failed open (0 after a successful one). A folder is
  // not a file: opening one fails with EISDIR.
  int error = 0;

 private:
  std::FILE* stream_ = nullptr;
};

// Saved games and settings: the bytes go to a temporary file of a unique name in the target's
// folder, which is flushed to disk and renamed over the old file, and then the folder itself is
// flushed, so neither a crash, a power cut nor a full disk leaves a half-written save in place
// of the previous one or brings the previous one back after success was reported. The file
// keeps the permissions of the one it replaces; a symbolic link is written through to the file
// it names and stays a link. False when the file was not written, with the system's reason in
// `reason`. Once the new file is renamed into place the write counts as done: a folder that then
// cannot be flushed (written but unreadable, mode 311) is logged as a write whose durability
// could not be confirmed, not reported as a failed one. A write beyond the process's file-size
// limit fails (EFBIG) instead of killing the game.
bool write_file_atomically(const std::string& path, std::span<const uint8_t> bytes,
                           std::string* reason = nullptr);

// Removes the temporary files that atomic writes interrupted by a crash or a kill left in a
// folder: only names of the writer's own pattern (".<name>.<pid>.<n>.tmp", regular files) whose
// process is gone, and with `target_name` given only those of that target. Logs how many when
// any; returns how many. Each successful atomic write sweeps its own target's; the game sweeps
// data/ at start-up.
int remove_interrupted_writes(const std::string& folder, std::string_view target_name = {});

// The system's text for an error number ("No space left on device").
std::string system_reason(int error);

// An existing regular file (a directory does not count).
bool platform_file_exists(const std::string& path);
bool file_exists(const std::string& path);

struct DirectoryEntry {
  std::string name;
  int32_t is_file = 0;  // 1 regular file, 0 directory
};

// Visits every entry of the directory whose name does not begin with "." (hidden names, "."
// and ".."), in the order the system returns them. An empty or missing directory visits none.
void list_directory(const std::string& directory,
                    const std::function<void(const DirectoryEntry&)>& visitor);
int count_files(const std::string& directory);
// By name, bytes compared unsigned; a name that is a prefix of another comes first.
void sort_directory_entries(std::vector<DirectoryEntry>& entries);
