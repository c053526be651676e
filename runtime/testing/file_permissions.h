#pragma once
// File permissions as an ordinary player meets them, for tests run by root (or with the
// capabilities that let a process read and write past a file's mode): the calling thread gives
// up those capabilities, so a folder of mode 311 or a file of mode 000 refuses it as it refuses
// any user. Capabilities belong to the thread and cannot be taken back: call it only in a child
// process (passes_in_child_process). True when permissions now bite; a test that needs them
// skips when they do not (a file system that ignores modes):
//
//   if (!passes_in_child_process([] { return obey_file_permissions(); })) GTEST_SKIP() << "...";
//   EXPECT_TRUE(passes_in_child_process([] {
//     obey_file_permissions();
//     ...
//   }));

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

inline bool obey_file_permissions(const std::string& scratch_file = "permission_probe") {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) == 0) {
    for (__user_cap_data_struct& word : data) {
      word.effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    }
    ::syscall(SYS_capset, &header, data);
  }
  // The proof: a file of mode 000 no longer opens.
  const int made = ::open(scratch_file.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
  if (made >= 0) ::close(made);
  const int reopened = ::open(scratch_file.c_str(), O_RDONLY | O_CLOEXEC);
  const bool bite = reopened < 0;
  if (reopened >= 0) ::close(reopened);
  ::unlink(scratch_file.c_str());
  return bite;
}
