#include "game/frames/input_script.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "game/frames/drawn_words_books.h"
#include "game/frames/environment_numbers.h"
#include "game/frames/script_captures.h"
#include "game/frames/script_report.h"
#include "game/frames/state_dump.h"
#include "game/kit/event_kit.h"
#include "game/kit/game_frame.h"
#include "game/objects/object_types.h"
#include "runtime/platform/files.h"
#include "runtime/platform/game_hooks.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "game/objects/alterable_names/level.h"

namespace {

enum class Action { key_down, key_up, kill, report, capture, state, quit, seed };

struct Instruction {
  long pass;
  int frame;  // kNoFrame: `pass` counts the passes of the run; else those of each visit to that frame
  Action action;
  int key;          // the key code, the seed, or a state's StateDetail
  std::string file;  // a capture's PNG
};

// "<pass>", "title:<n>" or "level:<n>" (n from 1): when an instruction applies.
bool read_when(const std::string& word, Instruction& i) {
  std::string number = word;
  i.frame = kNoFrame;
  for (const auto& [prefix, frame] : {std::pair{"title:", kStartFrameIndex}, std::pair{"level:", kLevelFrameIndex}}) {
    const std::string_view p(prefix);
    if (word.compare(0, p.size(), p) == 0) {
      number = word.substr(p.size());
      i.frame = frame;
    }
  }
  if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) return false;
  i.pass = std::stol(number);
  return i.frame == kNoFrame || i.pass >= 1;
}

// Whether the instruction applies before the run's pass `pass`. A visit's n-th pass is counted
// once the visit has run n passes and no frame change is pending.
bool due(const Instruction& i, const GameFrame& frame, long pass) {
  if (i.frame == kNoFrame) return i.pass == pass;
  return frame.current_frame_index == i.frame && frame.pending_frame_index == kNoFrame && frame.frame_counter == i.pass;
}

// A script is a test's list of lines: a few dozen for most runs, some thousands for a route that
// plays a boss fight of several minutes shot by shot; anything longer is not one of ours.
constexpr size_t kMaxInstructions = 32768;
// The part of a skipped line the log shows (a junk file's line may be megabytes long).
constexpr size_t kShownSkippedLine = 80;

std::vector<Instruction>& script() {
  static std::vector<Instruction> instructions;
  return instructions;
}

// The script's instructions by when they apply (frame, then pass, then script order), so that a
// pass looks up its own few instructions instead of walking a fight's thousands of lines.
std::vector<uint32_t>& script_by_when() {
  static std::vector<uint32_t> order;
  return order;
}

void index_script() {
  const std::vector<Instruction>& all = script();
  std::vector<uint32_t>& order = script_by_when();
  order.resize(all.size());
  for (uint32_t n = 0; n < order.size(); ++n) order[n] = n;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return std::pair{all[a].frame, all[a].pass} < std::pair{all[b].frame, all[b].pass};
  });
}

// The instructions of one "when", in script order.
std::pair<const uint32_t*, const uint32_t*> instructions_at(int frame, long pass) {
  const std::vector<Instruction>& all = script();
  const std::vector<uint32_t>& order = script_by_when();
  const auto when = std::pair{frame, pass};
  const auto first = std::partition_point(order.begin(), order.end(), [&](uint32_t n) {
    return std::pair{all[n].frame, all[n].pass} < when;
  });
  const auto last = std::partition_point(first, order.end(), [&](uint32_t n) {
    return std::pair{all[n].frame, all[n].pass} == when;
  });
  return {order.data() + (first - order.begin()), order.data() + (last - order.begin())};
}

// Calls `apply` with every instruction due before the run's pass `pass`, in script order: those
// counted in the run's passes and those counted in the current visit's passes, interleaved as written.
template <typename Apply>
void for_each_due(const GameFrame& frame, long pass, Apply apply) {
  auto [run, run_end] = instructions_at(kNoFrame, pass);
  const uint32_t* visit = nullptr;
  const uint32_t* visit_end = nullptr;
  if (frame.current_frame_index != kNoFrame && frame.pending_frame_index == kNoFrame) {
    std::tie(visit, visit_end) = instructions_at(frame.current_frame_index, frame.frame_counter);
  }
  const std::vector<Instruction>& all = script();
  while (run != run_end || visit != visit_end) {
    const bool from_run = visit == visit_end || (run != run_end && *run < *visit);
    const uint32_t n = from_run ? *run++ : *visit++;
    if (due(all[n], frame, pass) && !apply(all[n])) return;
  }
}

// What the drawing decision of a pass needs: the frame and the pass the script applies to next.
struct ScriptedRun {
  const GameFrame* frame = nullptr;
  long next_pass = 0;
  long draw_every = 1;
  // A run from a script file checks what each pass draws of words (drawn_words.h).
  bool checks_words = false;
  DrawnWordsBooks words;
};

ScriptedRun& scripted_run() {
  static ScriptedRun run;
  return run;
}

// QUORVANE_DRAW_EVERY: a whole number from 0 (0: only the passes captures take), or nothing; any
// other value is said and every pass is drawn.
long draw_every_from_environment() {
  constexpr const char* kName = "QUORVANE_DRAW_EVERY";
  const EnvironmentNumber every = read_environment_number(kName);
  if (!every.given) return 1;
  if (every.valid) return every.value;
  log_write_string(bad_environment_number_text(kName, every) + ": every pass is drawn\n");
  return 1;
}

bool scripted_run_draws_this_pass() {
  const ScriptedRun& run = scripted_run();
  return run.frame == nullptr || input_script_draws_pass(*run.frame, run.next_pass, run.draw_every);
}

void push_key(int key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

// "state", "state lists" or "state values".
bool read_state_detail(std::istringstream& words, Instruction& i) {
  std::string detail;
  i.key = static_cast<int>(StateDetail::parts);
  if (!(words >> detail)) return true;
  if (detail == "lists") i.key = static_cast<int>(StateDetail::lists);
  else if (detail == "values") i.key = static_cast<int>(StateDetail::values);
  else return false;
  return true;
}

// An instruction's action and what it takes ("down <key>", "capture <file>", ...), after its <when>.
bool read_action(std::istringstream& words, Instruction& i) {
  std::string action;
  if (!(words >> action)) return false;
  if (action == "kill") {
    i.action = Action::kill;
  } else if (action == "report") {
    i.action = Action::report;
  } else if (action == "capture" && (words >> i.file)) {
    i.action = Action::capture;
  } else if (action == "state" && read_state_detail(words, i)) {
    i.action = Action::state;
  } else if (action == "quit") {
    i.action = Action::quit;
  } else if (action == "seed" && (words >> i.key)) {
    i.action = Action::seed;
  } else if ((action == "down" || action == "up") && (words >> i.key)) {
    i.action = action == "down" ? Action::key_down : Action::key_up;
  } else {
    return false;
  }
  return true;
}

void apply(GameFrame& frame, long pass, const Instruction& i) {
  switch (i.action) {
    case Action::key_down: push_key(i.key, true); break;
    case Action::key_up: push_key(i.key, false); break;
    case Action::kill:
      if (frame.current_frame_index == kLevelFrameIndex && !frame.instances(type_id::ViewAnchor).empty()) {
        value(*frame.instances(type_id::ViewAnchor).first(), alt::ViewAnchor::health) = 0.0;
        log_write_string("Input script: forced death\n");
      }
      break;
    case Action::report: log_report(frame, pass); break;
    case Action::capture: write_capture(i.file); break;
    case Action::state: log_state(frame, static_cast<StateDetail>(i.key)); break;
    case Action::seed: game_manager().random_seed = static_cast<uint32_t>(i.key); break;
    case Action::quit: {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      break;
    }
  }
}

}  // namespace

void load_input_script() {
  const char* path = std::getenv("QUORVANE_INPUT_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  // The same keys must play the same game: nothing of a pass may follow the machine's clock.
  game_manager().count_time_in_passes();
  scripted_run().draw_every = draw_every_from_environment();
  if (scripted_run().draw_every != 1) game_hooks().draws_this_pass = scripted_run_draws_this_pass;
  // A folder opens as a stream on Linux and reads as nothing: it is named as what it is.
  std::error_code folder_error;
  const bool folder = std::filesystem::is_directory(path, folder_error);
  std::ifstream in;
  if (!folder) in.open(path);
  const int open_error = errno;
  if (folder || !in) {
    log_write_string(std::string("Could not read input script: ") + path +
                     (folder ? " (a folder, not a file)" : " (" + system_reason(open_error) + ")") +
                     "; the run plays no scripted keys\n");
    return;
  }
  read_input_script(in);
  scripted_run().checks_words = true;
  if (in.bad()) {
    log_write_string(std::string("Could not read input script: ") + path + " to its end; the run plays the " +
                     std::to_string(script().size()) + " instructions read before\n");
  }
}

void read_input_script(std::istream& in) {
  script().clear();
  std::string line;
  // The lines that do not parse are said in one line at the end, with the first of them.
  long line_number = 0;
  long skipped = 0;
  long first_skipped = 0;
  std::string first_skipped_text;
  while (std::getline(in, line)) {
    ++line_number;
    if (script().size() == kMaxInstructions) {
      // A run that loses its later keys and stops without a word looks like a game fault.
      log_write_string("Input script: only the first 32768 instructions are kept, from: ");
      log_write_string(line);
      log_write_char('\n');
      break;
    }
    std::istringstream words(line);
    Instruction i{};
    std::string when;
    std::string action;
    if (!(words >> when)) continue;  // an empty line
    if (!read_when(when, i) || !read_action(words, i)) {
      if (skipped++ == 0) {
        first_skipped = line_number;
        first_skipped_text = line.substr(0, kShownSkippedLine);
      }
      continue;
    }
    script().push_back(i);
  }
  index_script();
  if (skipped > 0) {
    log_write_string("Input script: " + std::to_string(skipped) + (skipped == 1 ? " line" : " lines") +
                     " skipped (not an instruction), the first line " + std::to_string(first_skipped) + ": " +
                     first_skipped_text + "\n");
  }
}

// A capture of a frame's n-th pass is judged on the state the step left, the state it is judged on
// again after the drawing, when the script applies.
bool input_script_draws_pass(const GameFrame& frame, long next_pass, long draw_every) {
  if (draw_every == 1 || (draw_every > 1 && next_pass % draw_every == 0)) return true;
  bool captures = false;
  for_each_due(frame, next_pass, [&](const Instruction& i) {
    captures = i.action == Action::capture;
    return !captures;
  });
  return captures;
}

void apply_input_script(GameFrame& frame, long pass) {
  scripted_run().frame = &frame;
  scripted_run().next_pass = pass + 1;
  if (scripted_run().checks_words) scripted_run().words.say_findings(frame, pass);
  for_each_due(frame, pass, [&](const Instruction& i) {
    apply(frame, pass, i);
    return true;
  });
}

bool apply_instruction_now(GameFrame& frame, long pass, const std::string& line) {
  std::istringstream words(line);
  Instruction i{};
  i.pass = pass;
  i.frame = kNoFrame;
  if (!read_action(words, i)) return false;
  apply(frame, pass, i);
  return true;
}
