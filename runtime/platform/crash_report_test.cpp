#include "runtime/platform/crash_report.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/testing/temp_folder.h"

namespace crash_report_test {

volatile int g_sink;

// The faults themselves. The sanitizers would report these before the hardware does, so they are
// kept out of these few functions; volatile keeps the compiler from folding the fault away.
__attribute__((noinline, no_sanitize("address", "undefined"))) void write_through_null() {
  volatile int* p = nullptr;
  *p = 1;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void read_low_address() {
  // The address goes through a volatile too, or the optimiser sees a constant pointer and warns.
  volatile uintptr_t address = 0x10;
  volatile int* p = reinterpret_cast<volatile int*>(address);
  g_sink = *p;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void divide_by_zero() {
  volatile int zero = 0;
  g_sink = 7 / zero;
}

// Runs in the forked child: crash in a scratch folder so crash.txt lands there, without a core.
void crash_in(const std::string& folder, void (*fault)()) {
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  if (chdir(folder.c_str()) != 0) _exit(2);
  if (!install_crash_reporter()) _exit(3);
  fault();
  _exit(4);  // not reached
}

std::vector<std::string> read_lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of one section: everything after "Title" and its underline up to the blank line.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& title) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != title) continue;
    for (size_t j = i + 2; j < lines.size() && !lines[j].empty(); ++j) out.push_back(lines[j]);
    break;
  }
  return out;
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class CrashReportTest : public ::testing::Test {
 protected:
  std::filesystem::path report() const { return temp_.path() / "crash.txt"; }
  TempFolder temp_{"qv_crash"};
  std::string folder_ = temp_.path().string();
};

struct FaultCase {
  const char* what;
  void (*fault)();
  int signal;
  const char* reason;   // start of the reason line
  const char* attempt;  // the access line, or "" when the fault has none
};

TEST_F(CrashReportTest, ChildThatFaultsLeavesAReportAndDiesWithItsSignal) {
  const FaultCase cases[] = {
      {"null write", write_through_null, SIGSEGV, "Reason: 0xB - SIGSEGV (SEGV_MAPERR) at ",
       "Attempt to write to 0x00000000"},
      {"low read", read_low_address, SIGSEGV, "Reason: 0xB - SIGSEGV (SEGV_MAPERR) at ",
       "Attempt to read from 0x00000010"},
      {"divide by zero", divide_by_zero, SIGFPE, "Reason: 0x8 - SIGFPE (FPE_INTDIV) at ", ""},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(report());
    EXPECT_EXIT(crash_in(folder_, c.fault), ::testing::KilledBySignal(c.signal), "");

    const std::vector<std::string> lines = read_lines(report());
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Crash report");
    EXPECT_EQ(lines[1], "============");
    EXPECT_EQ(lines[2], "Process: qv_runtime_test");
    ASSERT_TRUE(starts_with(lines[3], c.reason)) << lines[3];
    size_t next = 4;
    if (*c.attempt != '\0') {
      EXPECT_EQ(lines[next++], c.attempt);
    }

    // "Thread ID: 0x<hex> [<decimal>]" names one thread twice.
    unsigned hex_id = 0;
    int dec_id = -1;
    ASSERT_EQ(std::sscanf(lines[next].c_str(), "Thread ID: 0x%X [%d]", &hex_id, &dec_id), 2)
        << lines[next];
    EXPECT_EQ(static_cast<int>(hex_id), dec_id);

    // The first frame of the stack is the faulting instruction, in our own binary, and it is the
    // instruction pointer of the registers section and of the reason line.
    const std::vector<std::string> stack = section(lines, "Call stack");
    ASSERT_FALSE(stack.empty());
    const std::string pc = stack[0].substr(0, 16);
    EXPECT_NE(stack[0].find(" qv_runtime_test + 0x"), std::string::npos) << stack[0];
    EXPECT_NE(lines[3].find(":" + pc), std::string::npos) << lines[3];
    const std::vector<std::string> registers = section(lines, "Registers");
    ASSERT_EQ(registers.size(), 5u);
    EXPECT_TRUE(starts_with(registers[4], "RIP=" + pc)) << registers[4];
    // The test body that called the fault is further down the same stack.
    size_t own_frames = 0;
    for (const std::string& frame : stack) own_frames += frame.find(" qv_runtime_test + 0x") != std::string::npos;
    EXPECT_GE(own_frames, 2u);

    const std::vector<std::string> env = section(lines, "Environment");
    ASSERT_GE(env.size(), 4u);
    EXPECT_TRUE(starts_with(env[0], "Date/time: "));
    int cpus = 0;
    EXPECT_EQ(std::sscanf(env[1].c_str(), "Number of CPUs: %d", &cpus), 1);
    EXPECT_GT(cpus, 0);
    EXPECT_TRUE(starts_with(env[2], "Processor type: "));
    EXPECT_TRUE(starts_with(env[3], "System: Linux "));

    const std::vector<std::string> memory = section(lines, "Memory status");
    ASSERT_EQ(memory.size(), 3u);
    EXPECT_TRUE(starts_with(memory[0], "Total Mapped: "));
    const std::vector<std::string> map = section(lines, "Memory map");
    EXPECT_GT(map.size(), 5u);

    EXPECT_EQ(lines.back(), "Failed to save minidump.");
  }
}

void raise_second_fault() { raise(SIGILL); }

TEST_F(CrashReportTest, FaultDuringTheReportEndsTheProcessWithoutASecondReport) {
  EXPECT_EXIT(
      {
        set_crash_report_midway_hook(raise_second_fault);
        crash_in(folder_, write_through_null);
      },
      ::testing::KilledBySignal(SIGILL), "");
  std::ifstream in(report());
  std::stringstream text;
  text << in.rdbuf();
  const std::string report_text = text.str();
  // One header, the reason of the first fault, and nothing after the point of the second fault.
  EXPECT_EQ(report_text.find("Crash report"), 0u);
  EXPECT_EQ(report_text.find("Crash report", 1), std::string::npos);
  EXPECT_NE(report_text.find("Attempt to write to 0x00000000"), std::string::npos);
  EXPECT_EQ(report_text.find("SIGILL"), std::string::npos);
  EXPECT_EQ(report_text.find("Call stack"), std::string::npos);
}

}  // namespace
