#include "runtime/platform/game_manager.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/files.h"
#include "runtime/platform/images.h"
#include "runtime/platform/pack.h"
#include "runtime/platform/log.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/window.h"
#include "runtime/platform/display.h"
#include "runtime/platform/renderer.h"
#include "runtime/platform/language.h"
#include "runtime/platform/sound_bank.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/frame_draw.h"
#include "runtime/scene/frame_step.h"
#include "runtime/scene/hashtable.h"
#include "runtime/platform/game_hooks.h"

namespace {

constexpr int kStartRate = 60;

// The clock a run counted in passes starts from: 1 January 2000, 12:00:00.
constexpr std::time_t kPassClockStart = 946728000;

// Applied in rotation over four passes; the game logic has always seen its steps this way.
constexpr double kFrameTimeJitter[4] = {0.00037, 0.00007, -0.00037, -0.00007};
constexpr double kFrameTimeEpsilon = static_cast<double>(1e-9f);

// The settings file; the full-screen choice is saved into it.
constexpr const char* kSettingsPath = "data\\settings";
constexpr const char* kFullscreenSettingKey = "setting6";

bool japanese_requested() {
  return platform_file_exists(kJapaneseMarkerPath) || platform_get_language() == "Japanese";
}

}  // namespace

GameManager& game_manager() {
  // The one manager exists before main and lives to the end of the process.
  static GameManager manager;
  return manager;
}

double frame_delta_time(int rate, int frame_counter, float time_scale) {
  return (1.0 / rate + kFrameTimeJitter[frame_counter & 3]) * static_cast<double>(time_scale) +
         kFrameTimeEpsilon;
}

void GameManager::init(Frame& frames_object) {
  // 1. The frames object, emptied.
  frames = &frames_object;
  frames->clear_instances();

  // 2. Process and SDL set-up.
  platform_init();
  // A save that a crash or a kill interrupted leaves its temporary file in data/.
  remove_interrupted_writes("data");

  // 3. The sound bank (it opens the audio device and starts the stream thread first). It is the
  // first reader of the pack, so a missing or damaged pack ends the start here.
  require_asset_pack();
  SoundBank::load();

  // 4. The window, windowed.
  set_fullscreen(false);

  // 5. One black frame before the long image preload.
  platform_begin_draw();
  clear_target(kOpaqueBlack);
  platform_swap_buffers();

  // The game's content file is read and checked before the long preload, so a damaged one is
  // reported at once; every object is built from it, so a bad file ends the start here.
  const GameHooks& game = game_hooks();
  std::string reason;
  if (game.read_content != nullptr && !game.read_content(reason)) fail_start_up(reason);

  // 6. Preload every image of the pack.
  preload_images();

  // The content's start frames checked against the images just loaded, then installed.
  if (game.install_content != nullptr && !game.install_content(reason)) fail_start_up(reason);

  // 7. The global values.
  reset_globals();

  // 8. Default first instances for the empty object lists.
  frames->set_default_instances();

  // 9. The event code's random generator.
  random_seed = static_cast<uint32_t>(platform_get_unix_time());

  // 10. The limiter times the first frame from now.
  limiter.reset_clock();
  limiter.set_rate(kStartRate);

  // 11. Vertical sync on.
  platform_set_vsync(true);

  // 12. Default key bindings.
  set_default_key_bindings();

  // 13. The language of the detected platform language.
  set_language(platform_get_language());

  // 14. The Japanese marker file.
  japanese_marker = platform_file_exists(kJapaneseMarkerPath);

  // 15. Frame 0; it starts on the first frame step.
  set_frame(kStartFrameIndex);
}

bool GameManager::update() {
  keys.update();
  mouse_buttons.update();
  platform_poll_events(*this);
  update_controls();
  platform_get_mouse_pos(mouse_x, mouse_y);
  frames->set_mouse_position(mouse_x, mouse_y);

  const bool going_on = update_frame();
  ++passes_played;
  if (!going_on) return false;
  // A quit request ends the loop after this pass's step and before its drawing.
  if (platform_should_quit()) return false;

  // The sounds started by this pass's events begin together.
  resume_marked_channels();
  if (time_in_passes) mix_audio_pass(audio_system(), limiter.rate);
  if (draw()) {
    limiter.wait();
  } else {
    limiter.pass_unshown();
  }
  return true;
}

bool GameManager::update_frame() {
  if (frames->pending_frame_index != kNoFrame) set_frame(frames->pending_frame_index);
  frame_time = frame_delta_time(limiter.rate, frames->frame_counter, time_scale);
  return frame_step(*frames, frame_time);
}

void GameManager::count_time_in_passes() {
  time_in_passes = true;
  // The generator's clock seed, counted in passes: the first pass's 0 (a script seeds it anew).
  random_seed = 0;
  pacing.follows_display = false;
  limiter.set_rate(kStartRate);
  clock_audio_by_passes(audio_system());
}

const LocalTime* GameManager::local_time() {
  if (!time_in_passes) return platform_get_local_time();
  const std::time_t now = kPassClockStart + static_cast<std::time_t>(passes_played / std::max(limiter.rate, 1));
  std::tm parts{};
  gmtime_r(&now, &parts);
  pass_time_ = local_time_from(parts);
  return &pass_time_;
}

void GameManager::set_frame(int index) {
  stop_all_channels();
  if (frames->current_frame_index != kNoFrame) {
    if (frames->frame_data) frames->frame_data->on_end(*frames);
    frames->clear_instances();
  }
  log_write_cstring("Setting frame: ");
  log_write_int(index);
  log_write_char('\n');
  frames->set_frame_index(index);
  log_write_cstring("Frame set");
  log_write_char('\n');
}

void GameManager::set_fullscreen(bool on) {
  if (on) {
    platform_hide_mouse();
  } else {
    platform_show_mouse();
  }
  if (!display_created) {
    fullscreen = on;
    display_created = true;
    platform_create_display(on);
    init_display_renderer();
    init_renderer();
    return;
  }
  if (on == fullscreen) return;
  remember_fullscreen_choice(on);
  fullscreen = on;
  platform_set_fullscreen(on);
}

void GameManager::remember_fullscreen_choice(bool on) {
  Hashtable* settings = frames->settings_table();
  if (settings == nullptr) return;
  // Writes only a key the settings already hold: the title menus create it when they want it.
  settings->set_int(kFullscreenSettingKey, on ? 1 : 0);
  settings->save(kSettingsPath);
}

void GameManager::reset_globals() {
  globals = std::make_unique<GlobalValues>();
  if (frames) frames->globals = globals.get();
  init_global_values(*globals);
  apply_engine_globals(*globals, japanese_requested());
}

void GameManager::on_key(int code, bool down) {
  if (!down) {
    keys.on_up(code);
    return;
  }
  keys.on_down(code);
  if (frames) frames->last_key = code;
}

void GameManager::on_mouse_button(int button, bool down) {
  if (down) {
    mouse_buttons.on_down(button);
  } else {
    mouse_buttons.on_up(button);
  }
}

bool GameManager::draw() {
  if (game_hooks().draws_this_pass != nullptr && !game_hooks().draws_this_pass()) return false;
  int width = 0;
  int height = 0;
  platform_get_size(width, height);
  // A window with no area still keeps time, so a minimised game does not spin.
  if (width <= 0 || height <= 0) return true;
  platform_begin_draw();
  if (frames) draw_frame(*frames);
  set_draw_offset(0, 0);
  platform_swap_buffers();
  return true;
}
