#pragma once
// The benchmarks' smoke run: with QV_BENCH_SMOKE=1 (CTest's bench_smoke_<binary> entries, in the
// sanitized test build as in any other) every case runs to its end for a few passes, no time is
// looked at, and a case that reports an error (its stage no longer reached, a settled pass that
// allocated) fails the binary, so a case that rots fails the test run instead of waiting for the
// next time someone measures. A Google Benchmark binary's main is bench_smoke::main, in place of
// BENCHMARK_MAIN().

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace bench_smoke {

inline bool on() {
  const char* smoke = std::getenv("QV_BENCH_SMOKE");
  return smoke != nullptr && std::string_view(smoke) == "1";
}

// A case's passes: `measured` when measuring, a few in the smoke run.
inline int64_t passes(int64_t measured) { return on() ? 3 : measured; }

// In the smoke run a settled pass that allocates is the case's error (the measured run reports
// the count beside the time).
inline void expect_no_allocations(benchmark::State& state, uint64_t allocations) {
  if (on() && allocations != 0) {
    state.SkipWithError(("a settled pass allocated (" + std::to_string(allocations) + " allocations)").c_str());
  }
}

// The console's report, counting the cases that ended in an error.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failed += run.error_occurred ? 1 : 0;
    ConsoleReporter::ReportRuns(runs);
  }
  int failed = 0;
};

inline int main(int argc, char** argv) {
  // One pass of each case that names no count of its own: the smoke run times nothing.
  std::vector<char*> args(argv, argv + argc);
  std::string min_time = "--benchmark_min_time=0", plain = "--benchmark_color=false";
  if (on()) {
    args.push_back(min_time.data());
    args.push_back(plain.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.failed != 0) std::fprintf(stderr, "%d cases did not run to their end\n", reporter.failed);
  return reporter.failed == 0 ? 0 : 1;
}

}  // namespace bench_smoke
