#include "runtime/platform/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The handler's frames, glibc's unwinder and the report writer's buffer all live on this stack.
constexpr size_t kAltStackSize = 256 * 1024;
constexpr int kMaxStackFrames = 64;
// /proc/self/maps of the game with its GL driver loaded is some tens of KiB (far more under the
// sanitizers); what does not fit is cut off and marked as such.
constexpr size_t kMemoryMapCapacity = 512 * 1024;
// A thread that faults while another writes the report gives it this long before it ends the
// process itself.
constexpr int kOtherThreadWaitMs = 5000;
constexpr int kOtherThreadPollMs = 10;

// Facts that are unsafe to ask for inside a signal handler (they allocate or take locks), read
// once at install time.
struct InstallTimeFacts {
  long cpu_count = 0;
  long page_size = 4096;
  long utc_offset_seconds = 0;
};

InstallTimeFacts g_facts;
void* g_alt_stack = nullptr;
// The thread id of the one thread that writes a report; 0 while no report has started.
std::atomic<pid_t> g_report_owner{0};
std::atomic<bool> g_report_done{false};
std::atomic<void (*)()> g_midway_hook{nullptr};
// Static rather than on the alternate stack: it is much larger than the stack.
char g_memory_map[kMemoryMapCapacity];
size_t g_memory_map_size = 0;
bool g_memory_map_truncated = false;

static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the once-flag must be usable from a signal handler");

pid_t current_thread_id() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// Formats into a fixed buffer and writes with write(2): snprintf and stdio are not
// async-signal-safe.
class ReportWriter {
 public:
  explicit ReportWriter(int fd) : fd_(fd) {}
  ~ReportWriter() { flush(); }
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  void text(const char* s) {
    while (*s != '\0') byte(*s++);
  }
  void text(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) byte(s[i]);
  }
  void byte(char c) {
    if (used_ == sizeof(buffer_)) flush();
    buffer_[used_++] = c;
  }
  // Upper-case hexadecimal, zero-padded to at least min_digits.
  void hex(uint64_t v, int min_digits) {
    char digits[16];
    int n = 0;
    do {
      digits[n++] = "0123456789ABCDEF"[v & 0xF];
      v >>= 4;
    } while (v != 0);
    for (int i = n; i < min_digits; ++i) byte('0');
    while (n > 0) byte(digits[--n]);
  }
  void dec(int64_t v, int min_digits = 1) {
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    if (v < 0) byte('-');
    char digits[20];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    for (int i = n; i < min_digits; ++i) byte('0');
    while (n > 0) byte(digits[--n]);
  }
  void flush() {
    size_t done = 0;
    while (done < used_) {
      const ssize_t n = write(fd_, buffer_ + done, used_ - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // disk full or closed: nothing better to do inside a crash
      done += static_cast<size_t>(n);
    }
    used_ = 0;
  }

 private:
  int fd_;
  size_t used_ = 0;
  char buffer_[4096];
};

// What the interrupted thread was doing, taken from the signal context.
struct FaultContext {
  int signal = 0;
  int code = 0;
  uint64_t fault_address = 0;
  uint64_t pc = 0;
  uint16_t code_segment = 0;
  bool has_access_kind = false;
  bool was_write = false;
  const ucontext_t* context = nullptr;
};

FaultContext read_fault_context(int sig, const siginfo_t* info, const void* raw_context) {
  FaultContext f;
  f.signal = sig;
  f.code = info != nullptr ? info->si_code : 0;
  f.fault_address = info != nullptr ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
  f.context = static_cast<const ucontext_t*>(raw_context);
#if defined(__x86_64__)
  if (f.context != nullptr) {
    const greg_t* g = f.context->uc_mcontext.gregs;
    f.pc = static_cast<uint64_t>(g[REG_RIP]);
    f.code_segment = static_cast<uint16_t>(g[REG_CSGSFS] & 0xFFFF);
    // Bit 1 of the page-fault error code is set when the access was a write.
    f.has_access_kind = true;
    f.was_write = (g[REG_ERR] & 0x2) != 0;
  }
#elif defined(__aarch64__)
  if (f.context != nullptr) f.pc = f.context->uc_mcontext.pc;
#endif
  return f;
}

const char* signal_name(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "UNKNOWN";
  }
}

const char* signal_code_name(int sig, int code) {
  switch (code) {
    case SI_USER: return "SI_USER";
    case SI_TKILL: return "SI_TKILL";
    case SI_QUEUE: return "SI_QUEUE";
    default: break;
  }
  switch (sig) {
    case SIGSEGV:
      switch (code) {
        case SEGV_MAPERR: return "SEGV_MAPERR";
        case SEGV_ACCERR: return "SEGV_ACCERR";
        default: break;
      }
      break;
    case SIGBUS:
      switch (code) {
        case BUS_ADRALN: return "BUS_ADRALN";
        case BUS_ADRERR: return "BUS_ADRERR";
        case BUS_OBJERR: return "BUS_OBJERR";
        default: break;
      }
      break;
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV: return "FPE_INTDIV";
        case FPE_INTOVF: return "FPE_INTOVF";
        case FPE_FLTDIV: return "FPE_FLTDIV";
        case FPE_FLTOVF: return "FPE_FLTOVF";
        case FPE_FLTUND: return "FPE_FLTUND";
        case FPE_FLTRES: return "FPE_FLTRES";
        case FPE_FLTINV: return "FPE_FLTINV";
        case FPE_FLTSUB: return "FPE_FLTSUB";
        default: break;
      }
      break;
    case SIGILL:
      switch (code) {
        case ILL_ILLOPC: return "ILL_ILLOPC";
        case ILL_ILLOPN: return "ILL_ILLOPN";
        case ILL_ILLADR: return "ILL_ILLADR";
        case ILL_ILLTRP: return "ILL_ILLTRP";
        case ILL_PRVOPC: return "ILL_PRVOPC";
        case ILL_PRVREG: return "ILL_PRVREG";
        case ILL_COPROC: return "ILL_COPROC";
        case ILL_BADSTK: return "ILL_BADSTK";
        default: break;
      }
      break;
    default: break;
  }
  return "UNKNOWN";
}

// Reads a whole /proc file into buf; returns the byte count. read/open are async-signal-safe.
size_t read_proc_file(const char* path, char* buf, size_t capacity, bool* truncated) {
  *truncated = false;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  size_t size = 0;
  while (size < capacity) {
    const ssize_t n = read(fd, buf + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size += static_cast<size_t>(n);
  }
  if (size == capacity) {
    char probe;
    *truncated = read(fd, &probe, 1) == 1;
  }
  close(fd);
  return size;
}

// One line of /proc/self/maps: "start-end perms offset dev inode   path".
struct MapLine {
  uint64_t start = 0;
  uint64_t end = 0;
  uint64_t file_offset = 0;
  bool writable = false;
  const char* path = nullptr;
  size_t path_length = 0;
};

const char* parse_hex(const char* p, const char* end, uint64_t* out) {
  uint64_t v = 0;
  for (; p < end; ++p) {
    const char c = *p;
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    v = (v << 4) | static_cast<uint64_t>(digit);
  }
  *out = v;
  return p;
}

const char* skip_field(const char* p, const char* end) {
  while (p < end && *p != ' ') ++p;
  while (p < end && *p == ' ') ++p;
  return p;
}

// Walks the captured memory map line by line; returns false when no complete line is left.
bool next_map_line(size_t* cursor, MapLine* line) {
  const char* const buf_end = g_memory_map + g_memory_map_size;
  const char* p = g_memory_map + *cursor;
  if (p >= buf_end) return false;
  const char* eol = p;
  while (eol < buf_end && *eol != '\n') ++eol;
  *cursor = static_cast<size_t>(eol - g_memory_map) + 1;

  *line = MapLine{};
  p = parse_hex(p, eol, &line->start);
  if (p < eol && *p == '-') ++p;
  p = parse_hex(p, eol, &line->end);
  while (p < eol && *p == ' ') ++p;
  line->writable = (eol - p) > 1 && p[1] == 'w';
  p = skip_field(p, eol);
  p = parse_hex(p, eol, &line->file_offset);
  while (p < eol && *p == ' ') ++p;
  p = skip_field(p, eol);  // device
  p = skip_field(p, eol);  // inode, then the padding before the path
  line->path = p;
  line->path_length = static_cast<size_t>(eol - p);
  return true;
}

// The module (file name without folders) and the offset into it, the form addr2line takes.
bool find_module(uint64_t address, const char** name, size_t* name_length, uint64_t* offset) {
  size_t cursor = 0;
  MapLine line;
  while (next_map_line(&cursor, &line)) {
    if (address < line.start || address >= line.end || line.path_length == 0) continue;
    const char* base = line.path;
    for (size_t i = 0; i < line.path_length; ++i) {
      if (line.path[i] == '/') base = line.path + i + 1;
    }
    *name = base;
    *name_length = static_cast<size_t>(line.path + line.path_length - base);
    *offset = address - line.start + line.file_offset;
    return true;
  }
  return false;
}

void write_process_info(ReportWriter& w) {
  char path[512];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path));
  w.text("Process: ");
  if (n <= 0) {
    w.text("unknown");
  } else {
    const char* base = path;
    for (ssize_t i = 0; i < n; ++i) {
      if (path[i] == '/') base = path + i + 1;
    }
    w.text(base, static_cast<size_t>(path + n - base));
  }
  w.text("\n");
}

void write_exception_reason(ReportWriter& w, const FaultContext& f) {
  w.text("Reason: 0x");
  w.hex(static_cast<uint64_t>(f.signal), 1);
  w.text(" - ");
  w.text(signal_name(f.signal));
  w.text(" (");
  w.text(signal_code_name(f.signal, f.code));
  w.text(") at ");
  w.hex(f.code_segment, 4);
  w.text(":");
  w.hex(f.pc, 16);
  w.text("\n");
  if ((f.signal == SIGSEGV || f.signal == SIGBUS) && f.code > 0) {
    w.text("Attempt to ");
    w.text(!f.has_access_kind ? "access" : f.was_write ? "write to" : "read from");
    w.text(" 0x");
    w.hex(f.fault_address, 8);
    w.text("\n");
  }
  const pid_t tid = current_thread_id();
  w.text("Thread ID: 0x");
  w.hex(static_cast<uint64_t>(tid), 1);
  w.text(" [");
  w.dec(tid);
  w.text("]\n\n");
}

void write_stack_frame(ReportWriter& w, uint64_t address) {
  w.hex(address, 16);
  const char* module;
  size_t module_length;
  uint64_t offset;
  if (find_module(address, &module, &module_length, &offset)) {
    w.text(" ");
    w.text(module, module_length);
    w.text(" + 0x");
    w.hex(offset, 1);
  } else {
    w.text(" ?");
  }
  w.text("\n");
}

void write_call_stack(ReportWriter& w, const FaultContext& f) {
  w.text("Call stack\n==========\n");
  // glibc's unwinder was loaded at install time, and it steps through the signal frame, so the
  // walk starts with the handler's own frames; the faulting instruction comes after them.
  void* frames[kMaxStackFrames];
  const int count = backtrace(frames, kMaxStackFrames);
  int first = -1;
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<uint64_t>(frames[i]) == f.pc) {
      first = i;
      break;
    }
  }
  if (first < 0) {
    if (f.pc != 0) write_stack_frame(w, f.pc);
    first = 0;
  }
  for (int i = first; i < count; ++i) write_stack_frame(w, reinterpret_cast<uint64_t>(frames[i]));
  w.text("\n");
}

// Civil date from days since 1970-01-01 (proleptic Gregorian), without the C library's time zone
// code, which takes locks.
void civil_from_days(int64_t days, int64_t* year, int* month, int* day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t mp = (5 * day_of_year + 2) / 153;
  *day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = year_of_era + era * 400 + (*month <= 2 ? 1 : 0);
}

void write_environment(ReportWriter& w) {
  w.text("Environment\n===========\n");
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Local time by the offset read at start; a daylight-saving switch during the run shifts it by
  // an hour, which the report can live with.
  const int64_t local = static_cast<int64_t>(now.tv_sec) + g_facts.utc_offset_seconds;
  const int64_t days = (local >= 0 ? local : local - 86399) / 86400;
  const int64_t second_of_day = local - days * 86400;
  int64_t year;
  int month;
  int day;
  civil_from_days(days, &year, &month, &day);
  w.text("Date/time: ");
  w.dec(day);
  w.text("/");
  w.dec(month);
  w.text("/");
  w.dec(year);
  w.text(", ");
  w.dec(second_of_day / 3600, 2);
  w.text(":");
  w.dec(second_of_day / 60 % 60, 2);
  w.text(":");
  w.dec(second_of_day % 60, 2);
  w.text(":");
  w.dec(now.tv_nsec / 1000000);
  w.text("\nNumber of CPUs: ");
  w.dec(g_facts.cpu_count);
  w.text("\n");
  utsname system{};
  if (uname(&system) == 0) {
    w.text("Processor type: ");
    w.text(system.machine);
    w.text("\nSystem: ");
    w.text(system.sysname);
    w.text(" ");
    w.text(system.release);
    w.text(" (");
    w.text(system.version);
    w.text(")\n");
  }
  w.text("\n");
}

void write_size_line(ReportWriter& w, const char* label, uint64_t bytes) {
  w.text(label);
  w.dec(static_cast<int64_t>(bytes >> 10));
  w.text("K (");
  w.dec(static_cast<int64_t>(bytes >> 20));
  w.text("M) bytes\n");
}

void write_memory_status(ReportWriter& w) {
  w.text("Memory status\n=============\n");
  uint64_t mapped = 0;
  uint64_t writable = 0;
  size_t cursor = 0;
  MapLine line;
  while (next_map_line(&cursor, &line)) {
    if (line.end <= line.start) continue;
    mapped += line.end - line.start;
    if (line.writable) writable += line.end - line.start;
  }
  write_size_line(w, "Total Mapped: ", mapped);
  write_size_line(w, "Total Writable: ", writable);
  // /proc/self/statm: size resident shared ... in pages.
  char statm[128];
  bool truncated;
  const size_t n = read_proc_file("/proc/self/statm", statm, sizeof(statm), &truncated);
  const char* p = skip_field(statm, statm + n);
  uint64_t resident_pages = 0;
  for (; p < statm + n && *p >= '0' && *p <= '9'; ++p) resident_pages = resident_pages * 10 + static_cast<uint64_t>(*p - '0');
  write_size_line(w, "Resident: ", resident_pages * static_cast<uint64_t>(g_facts.page_size));
  w.text("\nMemory map\n==========\n");
  w.text(g_memory_map, g_memory_map_size);
  if (g_memory_map_truncated) w.text("(cut off)\n");
  w.text("\n");
}

void write_registers(ReportWriter& w, const FaultContext& f) {
  if (f.context == nullptr) return;
#if defined(__x86_64__)
  const greg_t* g = f.context->uc_mcontext.gregs;
  struct Named {
    const char* name;
    int index;
  };
  static constexpr Named kRows[4][4] = {
      {{"RAX=", REG_RAX}, {" RBX=", REG_RBX}, {" RCX=", REG_RCX}, {" RDX=", REG_RDX}},
      {{"RSI=", REG_RSI}, {" RDI=", REG_RDI}, {" RBP=", REG_RBP}, {" RSP=", REG_RSP}},
      {{"R8 =", REG_R8}, {" R9 =", REG_R9}, {" R10=", REG_R10}, {" R11=", REG_R11}},
      {{"R12=", REG_R12}, {" R13=", REG_R13}, {" R14=", REG_R14}, {" R15=", REG_R15}},
  };
  w.text("Registers\n=========\n");
  for (const auto& row : kRows) {
    for (const Named& r : row) {
      w.text(r.name);
      w.hex(static_cast<uint64_t>(g[r.index]), 16);
    }
    w.text("\n");
  }
  const uint64_t segments = static_cast<uint64_t>(g[REG_CSGSFS]);
  w.text("RIP=");
  w.hex(static_cast<uint64_t>(g[REG_RIP]), 16);
  w.text(" FLG=");
  w.hex(static_cast<uint64_t>(g[REG_EFL]), 8);
  w.text(" CS=");
  w.hex(segments & 0xFFFF, 4);
  w.text(" GS=");
  w.hex((segments >> 16) & 0xFFFF, 4);
  w.text(" FS=");
  w.hex((segments >> 32) & 0xFFFF, 4);
  w.text(" ERR=");
  w.hex(static_cast<uint64_t>(g[REG_ERR]), 8);
  w.text(" TRAPNO=");
  w.hex(static_cast<uint64_t>(g[REG_TRAPNO]), 2);
  w.text("\n\n");
#elif defined(__aarch64__)
  const auto& m = f.context->uc_mcontext;
  w.text("Registers\n=========\n");
  for (int i = 0; i < 31; ++i) {
    w.text(i % 4 == 0 ? "X" : " X");
    w.dec(i, 2);
    w.text("=");
    w.hex(m.regs[i], 16);
    if (i % 4 == 3) w.text("\n");
  }
  w.text(" SP=");
  w.hex(m.sp, 16);
  w.text("\nPC=");
  w.hex(m.pc, 16);
  w.text(" PSTATE=");
  w.hex(m.pstate, 8);
  w.text("\n\n");
#endif
}

void write_report(const FaultContext& f) {
  const int fd = open(crash_report_file_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Without a writable working folder the report still reaches whoever watches stderr.
  const int out = fd >= 0 ? fd : STDERR_FILENO;
  g_memory_map_size = read_proc_file("/proc/self/maps", g_memory_map, kMemoryMapCapacity,
                                     &g_memory_map_truncated);
  {
    ReportWriter w(out);
    w.text("Crash report\n============\n");
    write_process_info(w);
    write_exception_reason(w, f);
    if (void (*hook)() = g_midway_hook.load()) {
      w.flush();
      hook();
    }
    write_call_stack(w, f);
    write_environment(w);
    write_memory_status(w);
    write_registers(w, f);
    // There is no minidump on this platform; the line says so in the form the tools expect.
    w.text("\nFailed to save minidump.\n");
  }
  if (fd >= 0) close(fd);
}

// Ends the process with the signal it faulted with, so the parent (shell, launcher, test) sees
// the real cause. Never returns: returning would run the faulting instruction again.
[[noreturn]] void die_with_signal(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  syscall(SYS_tgkill, getpid(), current_thread_id(), sig);
  // Only reached if the signal could not end us (for example it is ignored by a debugger).
  _exit(128 + sig);
}

void on_fatal_signal(int sig, siginfo_t* info, void* raw_context) {
  const pid_t self = current_thread_id();
  pid_t expected = 0;
  if (!g_report_owner.compare_exchange_strong(expected, self)) {
    // A report is already being written. When that is our own (a fault inside the report), end
    // at once; when another thread writes it, give it time to finish, then end.
    if (expected != self) {
      const timespec poll{0, kOtherThreadPollMs * 1000000L};
      for (int waited = 0; waited < kOtherThreadWaitMs && !g_report_done.load();
           waited += kOtherThreadPollMs) {
        nanosleep(&poll, nullptr);
      }
    }
    die_with_signal(sig);
  }
  write_report(read_fault_context(sig, info, raw_context));
  g_report_done.store(true);
  die_with_signal(sig);
}

}  // namespace

bool install_crash_reporter() {
  // The first backtrace() loads the unwinder library, which allocates; doing it here keeps that
  // out of the handler.
  void* warm_up[1];
  backtrace(warm_up, 1);

  g_facts.cpu_count = sysconf(_SC_NPROCESSORS_ONLN);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size > 0) g_facts.page_size = page_size;
  const time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local) != nullptr) g_facts.utc_offset_seconds = local.tm_gmtoff;

  if (g_alt_stack == nullptr) {
    void* stack = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
    if (stack == MAP_FAILED) return false;
    g_alt_stack = stack;
  }
  stack_t alt{};
  alt.ss_sp = g_alt_stack;
  alt.ss_size = kAltStackSize;
  if (sigaltstack(&alt, nullptr) != 0) return false;

  struct sigaction action {};
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  bool all_installed = true;
  for (const int sig : kFaultSignals) {
    if (sigaction(sig, &action, nullptr) != 0) all_installed = false;
  }
  return all_installed;
}

void set_crash_report_midway_hook(void (*hook)()) { g_midway_hook.store(hook); }
