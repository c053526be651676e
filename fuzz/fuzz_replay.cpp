// Runs fuzz targets over files, with no fuzzing engine: every test build holds all targets in
// this one program, and CTest runs it once per target over fuzz/corpus/<reader>/ (the seeds and
// the inputs that once made a reader fail), so each test run checks them under the sanitizers.
//
//   qv_fuzz_replay <reader> <file or folder>...   runs the reader's target over each file
//   qv_fuzz_replay --sweep <reader> <file or folder>...
//                                                 runs it over every file with each number of
//                                                 the file's text replaced in turn by each value
//                                                 of kExtremes (one replaced at a time)
//   qv_fuzz_replay --list                         names the targets
//
// A target that finds a fault ends the process (sanitizer report, abort), so the exit code is 0
// only when every input went through. A folder without inputs is an error: a corpus that went
// missing must not pass quietly. A sweep writes each input to the file QV_SWEEP_INPUT names (when
// set) before it runs it, with a note beside it (<file>.about: the seed, the number and the value),
// and removes both at the end, so an input that ended the process is left there.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_replay.h"

namespace fs = std::filesystem;

namespace {

// What a damaged or modded file may hold where a number belongs: beyond 32 bits, the int limits
// and one past them, NaN and the infinities.
constexpr const char* kExtremes[] = {"2147483647", "-2147483648", "2147483648", "-2147483649", "1e12",
                                     "-1e12",      "1e300",       "nan",        "inf",         "-inf"};

struct Span {
  size_t at;
  size_t length;
};

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Every number written in a text, wherever it stands (a cell, a field of a list, the digits of a
// code such as "{kill0030}"): a sign or point only when a digit follows, digits, a fraction, an
// exponent.
std::vector<Span> numbers_in(const std::string& text) {
  std::vector<Span> out;
  size_t i = 0;
  while (i < text.size()) {
    const bool sign = (text[i] == '-' || text[i] == '+') && i + 1 < text.size() &&
                      (is_digit(text[i + 1]) || (text[i + 1] == '.' && i + 2 < text.size() && is_digit(text[i + 2])));
    const bool point = text[i] == '.' && i + 1 < text.size() && is_digit(text[i + 1]);
    if (!sign && !point && !is_digit(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    if (sign) ++i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && is_digit(text[i])) ++i;
    }
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      size_t e = i + 1;
      if (text[e] == '-' || text[e] == '+') ++e;
      if (e < text.size() && is_digit(text[e])) {
        i = e;
        while (i < text.size() && is_digit(text[i])) ++i;
      }
    }
    out.push_back(Span{start, i - start});
  }
  return out;
}

std::vector<uint8_t> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const char* path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs the target over every variant of the file; returns how many ran.
// Inputs run, and how fast once the first (which builds what a target keeps for the process) is
// done.
class Runs {
 public:
  void run(const FuzzTarget& target, const uint8_t* data, size_t size) {
    target.run(data, size);
    if (count_++ == 0) first_done_ = std::chrono::steady_clock::now();
  }
  int count() const { return count_; }
  std::string rate() const {
    if (count_ < 2) return "";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - first_done_).count();
    char out[64];
    std::snprintf(out, sizeof out, " (%.1f a second after the first)", (count_ - 1) / seconds);
    return out;
  }

 private:
  int count_ = 0;
  std::chrono::steady_clock::time_point first_done_;
};

// Each is written to `keep` first, unless it is empty.
void sweep(const FuzzTarget& target, const fs::path& file, const std::string& keep, Runs& runs) {
  const std::vector<uint8_t> bytes = read_bytes(file);
  const std::string text(bytes.begin(), bytes.end());
  for (const Span& number : numbers_in(text)) {
    for (const char* extreme : kExtremes) {
      const std::string variant = text.substr(0, number.at) + extreme + text.substr(number.at + number.length);
      if (!keep.empty()) {
        write_bytes(keep.c_str(), variant);
        // What the kept file is, for the report of a run that ends here.
        write_bytes((keep + ".about").c_str(), file.filename().string() + ": the number \"" +
                                                                text.substr(number.at, number.length) + "\" at byte " +
                                                                std::to_string(number.at) + " replaced by " + extreme + "\n");
      }
      runs.run(target, reinterpret_cast<const uint8_t*>(variant.data()), variant.size());
    }
  }
}

std::vector<fs::path> inputs_of(const fs::path& path) {
  std::vector<fs::path> files;
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::directory_iterator(path)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
  } else if (fs::is_regular_file(path)) {
    files.push_back(path);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const FuzzTarget& target : fuzz_targets()) std::printf("%s\n", target.name);
    return 0;
  }
  const bool sweeping = argc >= 2 && std::strcmp(argv[1], "--sweep") == 0;
  const int first = sweeping ? 2 : 1;
  if (argc < first + 2) {
    std::fprintf(stderr, "usage: %s [--sweep] <reader> <file or folder>...  |  %s --list\n", argv[0], argv[0]);
    return 2;
  }
  const FuzzTarget* target = nullptr;
  for (const FuzzTarget& t : fuzz_targets()) {
    if (std::strcmp(t.name, argv[first]) == 0) target = &t;
  }
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s (see --list)\n", argv[first]);
    return 2;
  }
  // Named before any input runs: a target may work in a folder of its own.
  std::vector<fs::path> paths;
  for (int a = first + 1; a < argc; ++a) paths.push_back(fs::absolute(argv[a]));
  const char* keep_name = std::getenv("QV_SWEEP_INPUT");
  const std::string keep = keep_name != nullptr && *keep_name != 0 ? fs::absolute(keep_name).string() : std::string();
  Runs runs;
  for (const fs::path& path : paths) {
    const std::vector<fs::path> files = inputs_of(path);
    if (files.empty()) {
      std::fprintf(stderr, "%s: no inputs\n", path.c_str());
      return 1;
    }
    for (const fs::path& file : files) {
      std::fprintf(stderr, "%s\n", file.filename().c_str());
      if (sweeping) {
        sweep(*target, file, keep, runs);
      } else {
        const std::vector<uint8_t> bytes = read_bytes(file);
        runs.run(*target, bytes.data(), bytes.size());
      }
    }
  }
  if (sweeping && !keep.empty()) {
    std::remove(keep.c_str());
    std::remove((keep + ".about").c_str());
  }
  std::fprintf(stderr, "%s: %d inputs %s%s\n", target->name, runs.count(), sweeping ? "swept" : "replayed",
               runs.rate().c_str());
  return 0;
}
