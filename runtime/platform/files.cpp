#include "runtime/platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

bool path_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

// The name inside `directory` that equals `name` ignoring case, or "" when there is none.
std::string find_ignoring_case(const std::string& directory, std::string_view name) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (!equal_ignoring_case(candidate, name)) continue;
    // Several spellings of one name can coexist on Linux; take a fixed one, not readdir's order.
    if (best.empty() || candidate < best) best = candidate;
  }
  ::closedir(dir);
  return best;
}

}  // namespace

std::string convert_path(const std::string& path) {
  std::string out = path;
  if (out.rfind("./\\", 0) == 0) out.erase(2, 1);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string resolve_path(const std::string& path) {
  const std::string converted = convert_path(path);
  if (converted.empty() || path_exists(converted)) return converted;

  std::string resolved;
  size_t start = 0;
  if (converted[0] == '/') {
    resolved = "/";
    start = 1;
  }
  bool resolvable = true;  // false once a component matched nothing: nothing below it exists
  while (start <= converted.size()) {
    size_t end = converted.find('/', start);
    if (end == std::string::npos) end = converted.size();
    const std::string_view component(converted.data() + start, end - start);

    std::string name(component);
    if (resolvable && !component.empty() && component != "." && component != "..") {
      if (!path_exists(resolved + name)) {
        std::string match = find_ignoring_case(resolved, component);
        if (match.empty()) {
          resolvable = false;
        } else {
          name = std::move(match);
        }
      }
    }
    resolved += name;
    if (end == converted.size()) break;
    resolved += '/';
    start = end + 1;
  }
  return resolved;
}

FileHandle::FileHandle(const std::string& path, const char* mode) { open(path, mode); }

FileHandle::~FileHandle() { close(); }

void FileHandle::open(const std::string& path, const char* mode) {
  close();
  state = 0;
  const bool writing = mode && mode[0] == 'w';
  if (writing) state |= kWriting;
  stream_ = std::fopen(resolve_path(path).c_str(), writing ? "wb" : "rb");
  if (!stream_) state |= kNotOpen;
}

void FileHandle::close() {
  if (!is_open()) return;
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  state |= kNotOpen;
}

size_t FileHandle::read(void* buffer, size_t n) {
  if (!is_open() || n == 0) return 0;
  return std::fread(buffer, 1, n, stream_);
}

size_t FileHandle::write(const void* buffer, size_t n) {
  if (!is_open() || n == 0) return 0;
  return std::fwrite(buffer, 1, n, stream_);
}

bool FileHandle::seek(int64_t offset, int origin) {
  if (!is_open()) return false;
  return ::fseeko(stream_, static_cast<off_t>(offset), origin) == 0;
}

int64_t FileHandle::tell() {
  if (!is_open()) return -1;
  return static_cast<int64_t>(::ftello(stream_));
}

int64_t FileHandle::get_size() {
  if (!is_open()) return -1;
  const int64_t position = tell();
  if (!seek(0, SEEK_END)) return -1;
  const int64_t size = tell();
  seek(position, SEEK_SET);
  return size;
}

void FileHandle::reset() {
  stream_ = nullptr;
  state = kNotOpen;
}

bool write_file_atomically(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string target = resolve_path(path);
  const std::string temporary = target + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = std::fflush(out) == 0 && ok;
  ok = ::fsync(::fileno(out)) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

bool platform_file_exists(const std::string& path) {
  const std::string resolved = resolve_path(path);
  if (resolved.empty()) return false;
  struct stat st {};
  return ::stat(resolved.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool file_exists(const std::string& path) { return platform_file_exists(path); }

void list_directory(const std::string& directory,
                    const std::function<void(const DirectoryEntry&)>& visitor) {
  if (directory.empty()) return;
  std::string resolved = resolve_path(directory);
  DIR* dir = ::opendir(resolved.c_str());
  if (!dir) return;
  if (resolved.back() != '/') resolved += '/';
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    DirectoryEntry visited;
    visited.name = entry->d_name;
    bool directory_entry = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      directory_entry = is_directory(resolved + visited.name);
    }
    visited.is_file = directory_entry ? 0 : 1;
    visitor(visited);
  }
  ::closedir(dir);
}

int count_files(const std::string& directory) {
  int files = 0;
  list_directory(directory, [&](const DirectoryEntry& entry) { files += entry.is_file; });
  return files;
}

void sort_directory_entries(std::vector<DirectoryEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const size_t common = std::min(a.name.size(), b.name.size());
    const int order = std::memcmp(a.name.data(), b.name.data(), common);
    if (order != 0) return order < 0;
    return a.name.size() < b.name.size();
  });
}
