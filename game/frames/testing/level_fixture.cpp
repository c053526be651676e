/*
 * Plays the game's frames pass by pass for tests, without the main loop. The constructor resets
 * the process-wide audio, input and timing state, moves into a temporary folder, runs one title
 * pass and enters the Level; the destructor undoes this. A step takes input, carries out a pending
 * frame change, prepares the frame unless that was done early, runs its events and collects the
 * sounds. Because that state and the working folder belong to the whole process, fixtures should
 * live one after another, not side by side.
 */
#include "game/frames/testing/level_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "game/frames/event_kit_test_support.h"
#include "game/objects/factories.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/audio_test_support.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "runtime/scene/frame_step.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace level_test {

namespace {

// Every bank entry gets a one-frame silent sample, so plays go through to the channels; the
// sample's data pointer tells which entry a voice plays.
std::array<const float*, kSoundBankSize>& bank_samples() {
  // Built once per process, on the first call. These are plain pointers that own nothing, so they
  // identify a sound only while the bank keeps the samples added here.
  static std::array<const float*, kSoundBankSize> samples = [] {
    std::array<const float*, kSoundBankSize> out{};
    AudioSystem& audio = audio_system();
    for (int i = 0; i < kSoundBankSize; ++i) out[static_cast<size_t>(i)] = audio_test::add_sample(audio, i, {0.0f})->data.get();
    return out;
  }();
  return samples;
}

// Sound numbers count from 1: a match at bank index 4 returns 5, and 0 means that no entry
// matched.
int sound_of(const Voice& voice) {
  const auto& samples = bank_samples();
  for (int i = 0; i < kSoundBankSize; ++i) {
    if (samples[static_cast<size_t>(i)] == voice.data) return i + 1;
  }
  return 0;
}

// GoogleTest allows one stdout capture at a time, so nested calls are counted and only the
// outermost one captures.
int capture_depth = 0;

std::filesystem::path make_folder() {
  static int count = 0;
  // The process id keeps parallel test processes apart and the counter keeps fixtures apart: the
  // second fixture of process 4321 gets "qv_level_4321_1".
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("qv_level_" + std::to_string(getpid()) + "_" + std::to_string(count++));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder / "data");
  return folder;
}

}  // namespace

// The text reaches log_ only when the outermost call ends, so code running inside fn can't yet
// find its own output there.
template <class Fn>
void LevelFixture::captured(Fn fn) {
  if (capture_depth++ == 0) testing::internal::CaptureStdout();
  fn();
  if (--capture_depth == 0) log_ += testing::internal::GetCapturedStdout();
}

LevelFixture::LevelFixture(FixtureOptions options) : options_(options) {
  event_test::install_placeholder_content();
  bank_samples();
  audio_system().pool_wait_seconds = 0.0;
  stop_all_channels();

  previous_folder_ = std::filesystem::current_path();
  folder_ = make_folder();
  // Relative paths that the game opens, such as those under "data", now land in this fixture's
  // folder.
  std::filesystem::current_path(folder_);

  GameManager& gm = game_manager();
  gm.keys = KeyList{};
  gm.mouse_buttons = KeyList{};
  gm.time_scale = 1.0f;
  gm.frame_time = options_.frame_time;
  gm.random_seed = options_.seed;
  control_bindings().override_bits(0);
  control_bindings().override_bits(0);

  init_global_values(globals);
  apply_engine_globals(globals, false);
  // Set after both initialisers, so that neither can overwrite it.
  if (options_.debug_mode) globals.numbers[global_value::debug_mode] = 1.0;
  f.globals = &globals;
  f.install_default_instances(&default_sprite_object(), &default_backdrop_object());

  captured([&] {
    // The title frame's first pass creates the surviving data objects and asks for the Level.
    change_frame(kStartFrameIndex);
    frame_step(f, options_.frame_time);
    // The Level is entered even if the title pass asked for no frame.
    change_frame(f.pending_frame_index != kNoFrame ? f.pending_frame_index : kLevelFrameIndex);
  });
}

LevelFixture::~LevelFixture() {
  stop_all_channels();
  f.clear_instances();
  // Instances that outlive a frame change can still be in the lists; they are released here and
  // each list is emptied, so no dangling pointer stays behind.
  for (int id = 0; id < kTypeListCount; ++id) {
    InstanceList& list = f.instances(id);
    for (int i = 0; i < list.size(); ++i) list.instance(i)->dealloc();
    list.reset_to_empty();
  }
  control_bindings().override_bits(0);
  control_bindings().override_bits(0);
  game_manager().keys = KeyList{};
  game_manager().mouse_buttons = KeyList{};
  game_manager().time_scale = 1.0f;
  std::error_code ec;
  // The working folder is left before it is deleted, and the error-code overloads keep a failure
  // from throwing out of the destructor.
  std::filesystem::current_path(previous_folder_, ec);
  std::filesystem::remove_all(folder_, ec);
}

void LevelFixture::change_frame(int index) {
  // As the game manager changes frames at the start of a pass.
  stop_all_channels();
  if (f.current_frame_index != kNoFrame) {
    // The frame's end handler runs while its instances still exist.
    if (f.frame_data != nullptr) f.frame_data->on_end(f);
    f.clear_instances();
  }
  log_write_cstring("Setting frame: ");
  log_write_int(index);
  log_write_char('\n');
  f.set_frame_index(index);
  log_write_cstring("Frame set");
  log_write_char('\n');
  frame_changes_.push_back(index);
  // A preparation done for the old frame doesn't count for the new one.
  prepared_ = false;
}

void LevelFixture::call(const std::function<void()>& fn) { captured(fn); }

double LevelFixture::frame_time() const { return options_.frame_time * game_manager().time_scale; }

// Does the first half of a pass ahead of time, so a test can reach the frame's objects before any
// event runs; the next step then skips that half.
void LevelFixture::begin() {
  if (prepared_) return;
  captured([&] {
    game_manager().frame_time = frame_time();
    frame_step_prepare(f);
  });
  prepared_ = true;
}

bool LevelFixture::step(int controls) {
  GameManager& gm = game_manager();
  bool running = true;
  captured([&] {
    // Input first, as in a main-loop pass. The key lists were aged at the end of the previous
    // pass, so what a test queued in between counts as arriving in this one.
    control_bindings().override_bits(controls);
    // A change asked for in one pass happens at the start of the next, so between the two a test
    // can still read the pending index.
    if (f.pending_frame_index != kNoFrame) change_frame(f.pending_frame_index);
    gm.frame_time = frame_time();
    if (!prepared_) frame_step_prepare(f);
    prepared_ = false;
    running = frame_step_run_events(f, gm.frame_time);
    record_sounds();
  });
  // Taps go up before the next pass's input.
  for (int code : pending_up_) gm.keys.on_up(code);
  pending_up_.clear();
  for (int button : pending_mouse_up_) gm.mouse_buttons.on_up(button);
  pending_mouse_up_.clear();
  gm.keys.update();
  gm.mouse_buttons.update();
  return running;
}

void LevelFixture::run(const std::vector<int>& controls_per_pass) {
  for (int controls : controls_per_pass) step(controls);
}

void LevelFixture::run(int passes, int controls) {
  for (int i = 0; i < passes; ++i) step(controls);
}

void LevelFixture::key_down(int code) { game_manager().keys.on_down(code); }
void LevelFixture::key_up(int code) { game_manager().keys.on_up(code); }
// The key stays down through the next step, which releases it at its end.
void LevelFixture::tap_key(int code) {
  game_manager().keys.on_down(code);
  pending_up_.push_back(code);
}

void LevelFixture::click(int button, int x, int y) {
  f.set_mouse_position(x, y);
  game_manager().mouse_buttons.on_down(button);
  pending_mouse_up_.push_back(button);
}

// A frame that has played no pass is prepared first. The type must have an instance, as the result
// is dereferenced.
FrameObject& LevelFixture::first(int type) {
  if (f.frame_counter == 0) begin();
  return *first_of(f, type);
}

// The layer is clamped: with three layers, 7 becomes 2 and -1 becomes 0. A type without a factory
// fails the test and returns null.
FrameObject* LevelFixture::place_object(int type, double x, double y, int layer) {
  if (f.frame_counter == 0) begin();
  FrameObject* o = create_object_of_type(type, 0, 0);
  EXPECT_NE(o, nullptr) << "type " << type << " has no factory";
  if (o == nullptr) return nullptr;
  f.add_object(o, &f.layer(std::clamp(layer, 0, f.layer_count() - 1)));
  o->set_position(x, y);
  return o;
}

// A copy of the list, so it stays valid for looping while instances come and go; unlike first, it
// prepares nothing.
std::vector<FrameObject*> LevelFixture::all(int type) {
  std::vector<FrameObject*> out;
  InstanceList& list = f.instances(type);
  for (int i = 0; i < list.size(); ++i) out.push_back(list.instance(i));
  return out;
}

Hashtable& LevelFixture::scene() { return *f.scene_variables(); }
Hashtable& LevelFixture::story() { return *f.story_flags(); }
Hashtable& LevelFixture::settings() { return *f.settings(); }

void LevelFixture::record_sounds() {
  AudioSystem& audio = audio_system();
  for (int c = 0; c < kChannelCount; ++c) {
    Channel& channel = audio.channels[static_cast<size_t>(c)];
    if (!channel.marked) continue;
    // Clearing the mark keeps a play from being recorded again on the next pass.
    channel.marked = false;
    if (channel.voice == nullptr) continue;
    // The counter has already moved past the pass just run: at 5, the sound is filed under pass 4.
    sounds_.push_back(PlayedSound{f.frame_counter - 1, sound_of(*channel.voice), c, channel.voice->gain.load(),
                                  channel.voice->frequency.load()});
    // No device mixes here: the voice ends at once so the channel is free for the next play.
    channel.voice->stop();
  }
}

std::vector<std::string> LevelFixture::files() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) out.push_back(std::filesystem::relative(it->path(), folder_).generic_string());
  }
  // Directory iteration has no fixed order, so sorting makes the result comparable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace level_test
