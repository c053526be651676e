/*
 * Loads a whole file into a string under a caller's size cap, and logs the reason text that a
 * failed load hands back.
 */
#include "runtime/scene/byte_reader.h"

#include <cerrno>

#include "runtime/platform/files.h"
#include "runtime/platform/log.h"

FileReadResult read_data_file(const std::string& path, size_t max_bytes, std::string& bytes, std::string* reason) {
  bytes.clear();
  FileHandle file(path, "r");
  if (!file.is_open()) {
    if (reason != nullptr) *reason = system_reason(file.error);
    return FileReadResult::cannot_open;
  }
  // Cleared so a size failure that sets no errno is not reported with an older error.
  errno = 0;
  const int64_t size = file.get_size();
  if (size < 0) {
    if (reason != nullptr) *reason = system_reason(errno);
    return FileReadResult::read_error;
  }
  // Negative sizes returned above, so the cast keeps the value; exactly max_bytes passes, and
  // too_large leaves `reason` untouched.
  if (static_cast<uint64_t>(size) > max_bytes) return FileReadResult::too_large;
  bytes.resize(static_cast<size_t>(size));
  const size_t got = bytes.empty() ? 0 : file.read(bytes.data(), bytes.size());
  // A file that shrank under us keeps what was read; the format reader sees it as truncated.
  bytes.resize(got);
  return FileReadResult::ok;
}

void log_file_failure_reason(const std::string& reason) {
  if (!reason.empty()) log_write_line("Reason: " + reason);
}
