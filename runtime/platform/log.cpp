#include "runtime/platform/log.h"

#include <csignal>
#include <iostream>

namespace {

template <typename T>
std::ostream& write_piece(const T& value) {
  std::cout << value;
  std::cout.flush();
  // A failed write (full disk, reader gone) leaves the stream in a failed state; clear it so the
  // next piece is tried again instead of the log going silent for good.
  if (!std::cout) std::cout.clear();
  return std::cout;
}

}  // namespace

namespace {
bool& details_shown() {
  static bool shown = true;
  return shown;
}
}  // namespace

void log_show_details(bool shown) { details_shown() = shown; }
bool log_details_shown() { return details_shown(); }

std::ostream& log_write_string(const std::string& text) { return write_piece(text); }
std::ostream& log_write_cstring(const char* text) { return write_piece(text ? text : ""); }
std::ostream& log_write_char(char c) { return write_piece(c); }
std::ostream& log_write_int(int32_t value) { return write_piece(value); }
std::ostream& log_write_uint(uint32_t value) { return write_piece(value); }
std::ostream& log_write_ushort(uint16_t value) { return write_piece(static_cast<unsigned>(value)); }
std::ostream& log_write_float(float value) { return write_piece(value); }
std::ostream& log_write_double(double value) { return write_piece(value); }
std::ostream& log_write_bool(bool value) { return write_piece(value ? 1 : 0); }
std::ostream& log_write_line(const std::string& text) {
  write_piece(text);
  return write_piece('\n');
}

void ignore_broken_pipe() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

void open_debug_console() { ignore_broken_pipe(); }
