/*
 * Turns the kernel's queued inotify records into paths of changed files, plus a flag for whether
 * the list is complete. add keeps a map from watch descriptor to folder, and take_changes joins
 * each record's name to its folder through it. A doubtful record lowers the flag but does not stop
 * the drain, so the queue is still read until a read yields nothing.
 */
#include "fuzz/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>

namespace {

constexpr uint32_t kFileChanges = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;

}  // namespace

FolderWatch::FolderWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) close(fd_);
}

void FolderWatch::add(const std::string& folder) {
  const int wd = fd_ < 0 ? -1 : inotify_add_watch(fd_, folder.c_str(), kFileChanges | kFolderGone | IN_ONLYDIR);
  if (wd < 0) {
    // Stays false from here on: one folder that could not be watched makes every later
    // take_changes return false.
    whole_ = false;
    return;
  }
  folders_[wd] = std::filesystem::path(folder).lexically_normal().string();
}

bool FolderWatch::take_changes(std::set<std::string>& changed) {
  if (fd_ < 0) return false;
  bool exact = whole_;
  // Aligned for the event headers the kernel writes into it.
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EAGAIN: the queue is empty
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + static_cast<ssize_t>(sizeof event);
      // Records vary in length, as len counts the name with its null padding: a 16-byte header
      // with len 16 puts the next record 32 bytes on.
      at += static_cast<ssize_t>(sizeof event + event.len);
      if (event.mask & (IN_Q_OVERFLOW | kFolderGone)) exact = false;
      if (event.mask & IN_ISDIR) {
        exact = false;
        continue;
      }
      if (event.len == 0) continue;
      const auto folder = folders_.find(event.wd);
      if (folder == folders_.end()) {
        exact = false;
        continue;
      }
      changed.insert((std::filesystem::path(folder->second) / name).lexically_normal().string());
    }
  }
  return exact;
}

void FolderWatch::drop_changes() {
  std::set<std::string> ignored;
  take_changes(ignored);
}
