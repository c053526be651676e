// quorvane: start-up, the main loop and shut-down.
//
// QUORVANE_QUIT_AFTER_PASSES=n (ours, for tests and scripted runs): after n passes of the main
// loop the program posts the same quit request that closing the window posts, so a headless run
// ends through the normal quit path with exit code 0. A value that is not a whole number from 0 is
// said in the log and the program ends at once with exit code 2.

#include <SDL.h>

#include <cstdlib>
#include <string_view>


#include "game/kit/game_frame.h"
#include "game/frames/environment_numbers.h"
#include "game/frames/input_script.h"
#include "game/frames/lockstep_channel.h"
#include "game/objects/content_file.h"
#include "runtime/platform/audio_device.h"
#include "runtime/platform/crash_report.h"
#include "runtime/platform/game_hooks.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/steam.h"

namespace {

constexpr const char* kQuitAfterPasses = "QUORVANE_QUIT_AFTER_PASSES";
// A run asked to stop after a count it cannot read would run for ever: it does not start.
constexpr int kBadEnvironmentExit = 2;

void post_quit_request() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace

int main() {
  install_crash_reporter();
  open_debug_console();
  // The log's bookkeeping details only when asked for (docs/developing.md).
  const char* details = std::getenv("QUORVANE_LOG_DETAILS");
  log_show_details(details != nullptr && std::string_view(details) == "1");
  const EnvironmentNumber quit_after_passes = read_environment_number(kQuitAfterPasses);
  if (quit_after_passes.given && !quit_after_passes.valid) {
    log_write_string(bad_environment_number_text(kQuitAfterPasses, quit_after_passes) +
                     ": the game does not start (give the number of passes after which it quits)\n");
    return kBadEnvironmentExit;
  }
  init_steam();

  // The runtime reads the game's content through these, around its image preload.
  game_hooks().read_content = read_game_content;
  game_hooks().install_content = install_read_game_content;

  GameManager& manager = game_manager();
  GameFrame& frames = game_frame();
  manager.init(frames);

  const long quit_after = quit_after_passes.given ? quit_after_passes.value : -1;
  load_input_script();
  open_lockstep_channel();
  apply_input_script(frames, 0);
  step_lockstep_channel(frames, 0);
  // Zero passes: the request is already waiting when the first pass reads the events.
  if (quit_after == 0) post_quit_request();
  for (long passes = 0; manager.update(); ++passes) {
    // Posted again each pass until the loop ends: a request the event queue did not take must
    // not leave a scripted run going forever.
    if (quit_after > 0 && passes + 1 >= quit_after) post_quit_request();
    apply_input_script(frames, passes + 1);
    step_lockstep_channel(frames, passes + 1);
  }

  close_lockstep_channel();
  if (frames.frame_data) {
    frames.frame_data->on_application_end(frames);
    frames.frame_data->on_end(frames);
  }
  frames.clear_instances();
  close_audio();
  platform_exit();
  return 0;
}
