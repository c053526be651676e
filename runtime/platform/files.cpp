#include "runtime/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string_view>

#include "runtime/platform/log.h"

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
  error = 0;
  const bool writing = mode && mode[0] == 'w';
  if (writing) state |= kWriting;
  // "e": the descriptor is not inherited by anything the process starts.
  stream_ = std::fopen(resolve_path(path).c_str(), writing ? "wbe" : "rbe");
  if (stream_ != nullptr) {
    // Reading a folder "succeeds" on Linux and then reports nonsense sizes.
    struct stat st {};
    if (::fstat(::fileno(stream_), &st) == 0 && S_ISDIR(st.st_mode)) {
      std::fclose(stream_);
      stream_ = nullptr;
      errno = EISDIR;
    }
  }
  if (!stream_) {
    error = errno;
    state |= kNotOpen;
  }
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

std::string system_reason(int error) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not be in the buffer.
  return ::strerror_r(error, buffer, sizeof buffer);
}

namespace {

// A write beyond the file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, whose default action ends
// the process without a word and leaves the temporary file behind. Ignored, the write fails
// with EFBIG and the save is reported as failed, like a full disk. A handler someone else
// installed is left alone.
void ignore_file_size_signal() {
  static const bool ignored = [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return false;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
  }();
  (void)ignored;
}

std::string parent_folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A symbolic link is written through: the file it names (relative links count from the link's
// folder) is the one replaced, so the link stays. Fails with ELOOP on a chain that never ends.
bool follow_links(std::string& path) {
  constexpr int kMaxLinkHops = 40;  // the kernel's own limit
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0) return false;
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : parent_folder(path) + link;
  }
  errno = ELOOP;
  return false;
}

// A new file in the target's folder under a name no other file has: hidden (listings of the
// game's folders skip dot names), with this process's id and a counter. A name taken by
// anything (a leftover of an earlier crash, a folder) is passed over.
int create_temporary(const std::string& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = parent_folder(target);
  const std::string base = target.substr(folder.size());
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = folder + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    // 0666: the user's umask applies, as for any file the game creates.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The target's name and the writer's process id of a name create_temporary made
// (".<name>.<pid>.<n>.tmp"); false for any other name.
bool parse_temporary_name(std::string_view name, std::string_view& target, pid_t& writer) {
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() < 1 + kEnd.size() || name.front() != '.' || name.substr(name.size() - kEnd.size()) != kEnd) {
    return false;
  }
  std::string_view rest = name.substr(1, name.size() - 1 - kEnd.size());
  const auto digits_field = [&rest](std::string_view& field) {
    const size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return false;
    field = rest.substr(dot + 1);
    rest = rest.substr(0, dot);
    return !field.empty() && field.size() <= 9 && std::all_of(field.begin(), field.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
  };
  std::string_view counter, pid;
  if (!digits_field(counter) || !digits_field(pid) || rest.empty() || rest == "." || rest == "..") return false;
  writer = static_cast<pid_t>(std::stol(std::string(pid)));
  target = rest;
  return writer > 0;
}

// A process that may still be writing: this one, or any that exists.
bool writer_may_be_running(pid_t writer) {
  return writer == ::getpid() || ::kill(writer, 0) == 0 || errno == EPERM;
}

bool write_all(int fd, const uint8_t* bytes, size_t n) {
  while (n > 0) {
    const ssize_t written = ::write(fd, bytes, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    n -= static_cast<size_t>(written);
  }
  return true;
}

// A rename is on disk only once the folder that holds it is. File systems that cannot flush a
// folder say so with EINVAL; there is nothing more to do on them.
bool sync_folder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return synced;
}

}  // namespace

bool write_file_atomically(const std::string& path, std::span<const uint8_t> bytes, std::string* reason) {
  ignore_file_size_signal();
  std::string temporary;
  int fd = -1;
  const auto fail = [&] {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    if (reason != nullptr) *reason = system_reason(error);
    return false;
  };

  std::string target = resolve_path(path);
  if (!follow_links(target)) return fail();
  struct stat existing {};
  const bool replaces_file = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  fd = create_temporary(target, temporary);
  if (fd < 0) {
    temporary.clear();
    return fail();
  }
  // The new file keeps the permissions of the one it replaces: a private save stays private.
  if (replaces_file && ::fchmod(fd, existing.st_mode & 07777) != 0) return fail();
  if (!write_all(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) return fail();
  const int closing = fd;
  fd = -1;
  if (::close(closing) != 0) return fail();
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail();
  temporary.clear();
  // From here the new file is in place: a folder that cannot be flushed (one this user may write
  // but not read, a flush the disk refuses) leaves it there, whole. The save is written; only
  // whether it would outlast a power cut is unknown, and the log says so.
  const std::string folder = parent_folder(target);
  if (!sync_folder(folder)) {
    log_write_line("Wrote " + target + ", but its folder " + (folder.empty() ? std::string(".") : folder) +
                   " could not be flushed (" + system_reason(errno) +
                   "): the file is in place; whether it would outlast a power cut is not confirmed");
  }
  remove_interrupted_writes(folder.empty() ? "." : folder, target.substr(folder.size()));
  return true;
}

int remove_interrupted_writes(const std::string& folder, std::string_view target_name) {
  const std::string resolved = resolve_path(folder);
  DIR* dir = resolved.empty() ? nullptr : ::opendir(resolved.c_str());
  if (dir == nullptr) return 0;
  const std::string prefix = resolved.back() == '/' ? resolved : resolved + '/';
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view target;
    pid_t writer = 0;
    if (!parse_temporary_name(entry->d_name, target, writer)) continue;
    if (!target_name.empty() && target != target_name) continue;
    if (writer_may_be_running(writer)) continue;
    const std::string path = prefix + entry->d_name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  if (removed > 0) {
    log_write_line("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                   " that interrupted saves left in " + folder);
  }
  return removed;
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
