#pragma once
// The crash report. When the game faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) a handler
// running on its own stack writes "crash.txt" into the working folder and then lets the signal end
// the process. Players send us this file, so it carries what we need to find the fault without a
// core dump: the signal and faulting address, the call stack as module + offset (resolve with
// addr2line), the machine, the memory map and the registers.
//
// The handler only uses async-signal-safe calls (open/read/write, no malloc, no stdio), since the
// fault may have happened inside the allocator or with any lock held.

// The file the report is written to, in the working folder at the time of the crash.
inline constexpr const char* crash_report_file_name = "crash.txt";

// Installs the handlers on an alternate stack for the calling thread (so a stack overflow can
// still be reported). Call first thing in main. Returns false when the handlers could not be
// installed; the game runs on without a crash report then.
bool install_crash_reporter();

// Test seam: called by the handler right after the reason lines are written, so a test can fault
// again in the middle of a report. Not used by the game.
void set_crash_report_midway_hook(void (*hook)());
