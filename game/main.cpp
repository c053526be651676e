// quorvane: start-up, the main loop and shut-down.
//
// QUORVANE_QUIT_AFTER_PASSES=n (ours, for tests and scripted runs): after n passes of the main
// loop the program posts the same quit request that closing the window posts, so a headless run
// ends through the normal quit path with exit code 0.

#include <SDL.h>

#include <cstdlib>

#include "game/kit/game_frame.h"
#include "game/frames/input_script.h"
#include "game/objects/content_file.h"
#include "runtime/platform/audio_device.h"
#include "runtime/platform/crash_report.h"
#include "runtime/platform/game_hooks.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/steam.h"

namespace {

long quit_after_passes() {
  const char* text = std::getenv("QUORVANE_QUIT_AFTER_PASSES");
  if (!text || !*text) return -1;
  char* end = nullptr;
  const long passes = std::strtol(text, &end, 10);
  return (*end == '\0' && passes >= 0) ? passes : -1;
}

void post_quit_request() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace

int main() {
  install_crash_reporter();
  open_debug_console();
  init_steam();

  // The runtime reads the game's content through these, around its image preload.
  game_hooks().read_content = read_game_content;
  game_hooks().install_content = install_read_game_content;

  GameManager& manager = game_manager();
  GameFrame& frames = game_frame();
  manager.init(frames);

  const long quit_after = quit_after_passes();
  load_input_script();
  apply_input_script(frames, 0);
  // Zero passes: the request is already waiting when the first pass reads the events.
  if (quit_after == 0) post_quit_request();
  for (long passes = 0; manager.update(); ++passes) {
    // Posted again each pass until the loop ends: a request the event queue did not take must
    // not leave a scripted run going forever.
    if (quit_after > 0 && passes + 1 >= quit_after) post_quit_request();
    apply_input_script(frames, passes + 1);
  }

  if (frames.frame_data) {
    frames.frame_data->on_application_end(frames);
    frames.frame_data->on_end(frames);
  }
  frames.clear_instances();
  close_audio();
  platform_exit();
  return 0;
}
