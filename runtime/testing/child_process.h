#pragma once
// Runs a check in a child process, for tests that change what belongs to the whole process (a
// resource limit, a signal's disposition) or that would end it when the code under test is
// wrong. True when the child ran `body` to its end and it returned true; a child ended by a
// signal is a failure.
//
//   EXPECT_TRUE(passes_in_child_process([] {
//     const rlimit limit{16, 16};
//     setrlimit(RLIMIT_FSIZE, &limit);
//     return !write_file_atomically(...);
//   }));

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

inline bool passes_in_child_process(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) ::_exit(body() ? 0 : 1);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
