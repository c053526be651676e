#include "game/frames/input_script.h"

#include <SDL.h>

// The PNG writer of the captures, kept to this file (a C library: its own warnings are not ours).
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/game_frame.h"
#include "game/objects/object_types.h"
#include "runtime/platform/display.h"
#include "runtime/platform/gl_renderer.h"
#include "runtime/platform/log.h"
#include "runtime/platform/render_target.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"

namespace {

enum class Action { key_down, key_up, kill, report, capture };

struct Instruction {
  long pass;
  Action action;
  int key;
  std::string file;  // a capture's PNG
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

std::string story_text(GameFrame& frame, const char* key) {
  Hashtable* story = frame.story_flags();
  return story != nullptr ? story->get_string(key) : std::string();
}

void report(GameFrame& frame, long pass) {
  std::string line = "Input script: pass " + std::to_string(pass) + " frame " + std::to_string(frame.current_frame_index);
  if (frame.current_frame_index == kLevelFrameIndex && !frame.instances(type_id::Mother).empty()) {
    const FrameObject& location = *first_of(frame, type_id::LocationObject);
    const FrameObject& box = *first_of(frame, type_id::Mother);
    Hashtable* scene = frame.scene_variables();
    double enemy_health = 0;
    int enemies = 0;
    for_each_instance(frame, type_id::NPC, [&](FrameObject& npc) {
      ++enemies;
      enemy_health += value(npc, alt::NPC::health);
    });
    line += " room " + text(location, alt::LocationObject::area) + " " + text(location, alt::LocationObject::room) +
            " at " + number_to_string(box.exact_x) + "," + number_to_string(box.exact_y) +
            " move1 " + number_to_string(value(box, alt::Mother::move1)) +
            " movestate " + number_to_string(value(box, alt::Mother::movestate)) +
            " water " + number_to_string(value(box, alt::Mother::water)) +
            " health " + number_to_string(value(*first_of(frame, type_id::ViewAnchor), alt::ViewAnchor::health)) +
            " tools " + story_text(frame, "tools") + " bullets " + story_text(frame, "bullets") +
            " newpause " + number_to_string(scene != nullptr ? scene->get_number("newpause") : 0) +
            " enemies " + std::to_string(enemies) + " enemy_health " +
            number_to_string(enemy_health);
  }
  log_write_string(line + "\n");
}

void write_bytes(void* context, void* data, int size) {
  static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

// The game image as the last pass drew it, into a PNG.
void capture(const std::string& file) {
  GlRenderer* renderer = display_renderer();
  if (renderer == nullptr) return;
  RenderTarget& image = game_target();
  image.push();
  const std::vector<uint8_t> pixels = renderer->read_pixels(0, 0, image.width(), image.height());
  image.pop();
  std::ofstream out(file, std::ios::binary);
  const bool written = out && stbi_write_png_to_func(write_bytes, &out, image.width(), image.height(), 4, pixels.data(),
                                                     image.width() * 4) != 0;
  log_write_string((written ? "Input script: captured " : "Input script: could not write ") + file + "\n");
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
    } else if (action == "report") {
      i.action = Action::report;
    } else if (action == "capture" && (words >> i.file)) {
      i.action = Action::capture;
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
      case Action::report: report(frame, pass); break;
      case Action::capture: capture(i.file); break;
    }
  }
}
