#include "runtime/platform/log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace log_test {

// Runs `child` in a forked process whose standard output is the write end of a pipe; returns
// what the child wrote and its wait status.
template <typename Child>
std::string run_with_piped_stdout(Child child, int& status, bool close_reader = false) {
  int fds[2];
  if (::pipe(fds) != 0) return "<no pipe>";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[1]);
    child();
    std::_Exit(0);
  }
  ::close(fds[1]);
  if (close_reader) ::close(fds[0]);
  std::string out;
  if (!close_reader) {
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
  }
  ::waitpid(pid, &status, 0);
  return out;
}

TEST(Log, EveryPieceIsOutBeforeACrash) {
  int status = 0;
  const std::string out = run_with_piped_stdout(
      [] {
        log_write_cstring("Setting frame: ");
        log_write_int(1);
        log_write_char('\n');
        log_write_bool(true);
        log_write_ushort(65535);
        log_write_uint(4000000000u);
        log_write_double(0.5);
        log_write_float(2.0f);
        log_write_string("last");
        std::abort();  // nothing after the pieces gets a chance to flush
      },
      status);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(out, "Setting frame: 1\n16553540000000000.52last");
}

TEST(Log, AWriteToAClosedPipeDoesNotEndTheGame) {
  int status = 0;
  run_with_piped_stdout(
      [] {
        open_debug_console();
        for (int i = 0; i < 1000; ++i) log_write_cstring("line\n");
        std::_Exit(7);  // reached only if the writes did not kill the process
      },
      status, /*close_reader=*/true);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
