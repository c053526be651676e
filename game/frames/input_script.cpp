#include "game/frames/input_script.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/game_frame.h"
#include "game/objects/object_types.h"
#include "runtime/platform/log.h"

namespace {

enum class Action { key_down, key_up, kill };

struct Instruction {
  long pass;
  Action action;
  int key;
};

// A script is a test's list of a few dozen lines; anything longer is not one of ours.
constexpr size_t kMaxInstructions = 4096;

std::vector<Instruction>& script() {
  static std::vector<Instruction> instructions;
  return instructions;
}

void push_key(int key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

}  // namespace

void load_input_script() {
  const char* path = std::getenv("QUORVANE_INPUT_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  std::ifstream in(path);
  if (!in) {
    log_write_string("Could not read input script: ");
    log_write_string(path);
    log_write_char('\n');
    return;
  }
  read_input_script(in);
}

void read_input_script(std::istream& in) {
  script().clear();
  std::string line;
  while (std::getline(in, line) && script().size() < kMaxInstructions) {
    std::istringstream words(line);
    Instruction i{};
    std::string action;
    if (!(words >> i.pass >> action) || i.pass < 0) continue;
    if (action == "kill") {
      i.action = Action::kill;
    } else if ((action == "down" || action == "up") && (words >> i.key)) {
      i.action = action == "down" ? Action::key_down : Action::key_up;
    } else {
      log_write_string("Input script line skipped: ");
      log_write_string(line);
      log_write_char('\n');
      continue;
    }
    script().push_back(i);
  }
}

void apply_input_script(GameFrame& frame, long pass) {
  for (const Instruction& i : script()) {
    if (i.pass != pass) continue;
    switch (i.action) {
      case Action::key_down: push_key(i.key, true); break;
      case Action::key_up: push_key(i.key, false); break;
      case Action::kill:
        if (frame.current_frame_index == kLevelFrameIndex && !frame.instances(type_id::ViewAnchor).empty()) {
          value(*frame.instances(type_id::ViewAnchor).first(), alt::ViewAnchor::health) = 0.0;
          log_write_string("Input script: forced death\n");
        }
        break;
    }
  }
}
