#include "game/kit/testing/level_fixture.h"

#include "game/kit/testing/heap_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "game/kit/kit_hooks.h"
#include "game/objects/content_file.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/object_type_table.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/audio_test_support.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/images.h"
#include "runtime/platform/log.h"
#include "runtime/platform/mixer.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/frame_step.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/placeholder_images.h"
#include "tools/content/placeholder_looks.h"

namespace level_test {

namespace {

// The placeholder pictures' hot spots as the game's content has them, kept as the content is
// installed, so a fixture can move them.
struct PictureSize {
  uint16_t handle;
  int16_t content_x, content_y;
  bool on_feet;
};
std::vector<PictureSize>& picture_sizes() {
  static std::vector<PictureSize> sizes;
  return sizes;
}

// Pictures other than those standing on their feet hang as the game's content has them (from
// their middle, or from the corner or edge the game places them by) or from their top-left corner;
// their action points follow the hot spot.
void hang_pictures(bool as_content) {
  for (const PictureSize& p : picture_sizes()) {
    if (p.on_feet) continue;
    Image* image = get_image_by_handle(p.handle);
    image->hotspot_x = as_content ? p.content_x : int16_t{0};
    image->hotspot_y = as_content ? p.content_y : int16_t{0};
    image->points[0] = ActionPoint{image->hotspot_x, image->hotspot_y};
  }
}

}  // namespace

void install_placeholder_content() {
  static const bool installed = [] {
    PlaceholderContent placeholder = placeholder_content_file();
    install_game_content(std::move(placeholder.content));
    for (const PlaceholderImage& p : placeholder.images) {
      const auto [content_x, content_y] = placeholder_hotspot(p);
      picture_sizes().push_back(
          PictureSize{p.handle, static_cast<int16_t>(content_x), static_cast<int16_t>(content_y), p.feet_hotspot});
      Image* image = get_image_by_handle(p.handle);
      image->width = static_cast<int16_t>(p.width);
      image->height = static_cast<int16_t>(p.height);
      if (p.feet_hotspot) {  // sprites that stand on their feet
        image->hotspot_x = static_cast<int16_t>(p.width / 2);
        image->hotspot_y = static_cast<int16_t>(p.height);
      }
      const auto points = placeholder_action_points(p.width, p.height, image->hotspot_x, image->hotspot_y);
      for (int i = 0; i < kPlaceholderActionPoints; ++i) {
        image->points[i] = ActionPoint{points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y};
      }
      // Opaque pixels of the image's full size: nothing asks the absent pack for the picture, and
      // fine collisions read every pixel of the rectangle (the buffer must hold width * height).
      if (!image->has_pixels()) {
        const size_t bytes = static_cast<size_t>(std::max(p.width, 1)) * static_cast<size_t>(std::max(p.height, 1)) * 4;
        image->pixels = std::make_unique<uint8_t[]>(bytes);
        std::fill_n(image->pixels.get(), bytes, uint8_t{0xff});
      }
    }
    // The dialogue panels' frame is not among the listed pictures: the content tool draws it for
    // the pack, and the game has it from the preload. It gets that picture here too, so no panel
    // asks the absent pack for it (reading there again at every panel, and allocating each time).
    const PackImage panel = menu_panel_picture();
    Image* frame = get_image_by_handle(object_type_row(type_id::MenuPanel).nine_slice->image);
    if (!frame->has_pixels()) {
      frame->width = panel.width;
      frame->height = panel.height;
      frame->hotspot_x = panel.hotspot_x;
      frame->hotspot_y = panel.hotspot_y;
      for (size_t i = 0; i < std::min(panel.points.size(), static_cast<size_t>(kMaxActionPoints)); ++i) {
        frame->points[i] = ActionPoint{panel.points[i].x, panel.points[i].y};
      }
      frame->pixels = std::make_unique<uint8_t[]>(panel.rgba.size());
      std::copy(panel.rgba.begin(), panel.rgba.end(), frame->pixels.get());
    }
    return true;
  }();
  (void)installed;
}

void give_long_animation(Sprite& s, int frame_count) {
  static AnimationFrame frames[80];
  static AnimationDirection direction;
  static Animation animation;
  for (AnimationFrame& fr : frames) fr = AnimationFrame{s.direction->frames[0].image, 1.0f};
  direction.frame_count = std::min(frame_count, static_cast<int>(std::size(frames)));
  direction.frames = frames;
  animation = Animation{"Default", 1, &direction};
  s.set_animation_table(&animation, 1);
  s.set_animation("Default");
}

namespace {

// Every bank entry gets a one-frame silent sample, so plays go through to the channels; the
// sample's data pointer tells which entry a voice plays.
std::array<const float*, kSoundBankSize>& bank_samples() {
  static std::array<const float*, kSoundBankSize> samples = [] {
    std::array<const float*, kSoundBankSize> out{};
    AudioSystem& audio = audio_system();
    for (int i = 0; i < kSoundBankSize; ++i) out[static_cast<size_t>(i)] = audio_test::add_sample(audio, i, {0.0f})->data.get();
    return out;
  }();
  return samples;
}

int sound_of(const Voice& voice) {
  const auto& samples = bank_samples();
  for (int i = 0; i < kSoundBankSize; ++i) {
    if (samples[static_cast<size_t>(i)] == voice.data) return i + 1;
  }
  return 0;
}

// Standard output can be captured only once at a time, whichever fixture asks.
int capture_depth = 0;

// No device mixes in a test binary: one empty block of the mixer hands the voices that plays
// released back to their pool, as the device's next block does in the game.
void reclaim_released_voices(AudioSystem& audio) {
  if (audio.device.id == 0) mix_audio(audio, nullptr, 0);
}

std::string list_name(int id) {
  if (id < kTypeListCount) return object_type_row(id).name;
  return "group " + std::to_string(id);
}

bool fully_selected(const InstanceList& list) {
  int expected = 1;
  for (int i = list.entry(0).next; i != 0; i = list.entry(i).next) {
    if (i != expected++) return false;
  }
  return expected == list.count();
}

}  // namespace

Sprite* LevelFixture::place_boss_bar(int layer) {
  Sprite* bar = place(type_id::HudPiece, 0, 0, layer);
  value(*bar, alt::HudPiece::kind) = hud_piece_kind::boss_bar_fill;
  return bar;
}

double LevelFixture::bar_health(FrameObject& bar) { return value(bar, alt::HudPiece::BossBar::health); }

double LevelFixture::bar_max(FrameObject& bar) { return value(bar, alt::HudPiece::BossBar::max_health); }

void LevelFixture::begin_capture() {
  HeapCountPause fixture_work;
  if (options_.capture_log && capture_depth++ == 0) testing::internal::CaptureStdout();
}

void LevelFixture::end_capture() {
  HeapCountPause fixture_work;
  if (options_.capture_log && --capture_depth == 0) log_ += testing::internal::GetCapturedStdout();
}

LevelFixture::CallScope::CallScope(LevelFixture& fixture) : fixture_(fixture), mark_(fixture.snapshot_selections()) {
  fixture_.begin_capture();
}

LevelFixture::CallScope::~CallScope() {
  fixture_.end_capture();
  if (fixture_.records_sounds()) fixture_.record_sounds();
  fixture_.expect_selections_as_at(mark_, "a group call");
}

LevelFixture::LevelFixture(LevelStart start, FixtureOptions options) : start_(start), options_(options) {
  install_placeholder_content();
  hang_pictures(options_.centred_pictures);
  reset_process_state();
  if (start == LevelStart::bare) {
    start_bare();
  } else {
    folder_ = std::make_unique<TempWorkingFolder>("qv_level");
    std::filesystem::create_directories("data");
    start_game();
  }
}

// The objects that stand in for the first instance of an empty list live for the whole process,
// and event code acting on an empty list writes them (its place, size, values): each test starts
// them as the program does, outside every frame at 0, 0 with fresh values, and leaves them so.
namespace {
void reset_default_objects() {
  for (FrameObject* o : {&default_sprite_object(), &default_backdrop_object()}) {
    o->set_position(0, 0);
    o->reset_outside_frame();
    o->flags = kFlagVisible | kFlagConstructed;
    o->color = kWhite;
    if (o->alterables != nullptr) *o->alterables = Alterables{};
  }
}
}  // namespace

void LevelFixture::reset_process_state() {
  // What lives for the whole process starts each test as the program starts: the channels
  // unlocked and silent, every file read afresh (this test's folder holds its own files under the
  // same names), no key held, the frame clock at normal speed, the random generator seeded.
  AudioSystem& audio = audio_system();
  reset_channels(audio);
  reclaim_released_voices(audio);
  clear_array_cache();
  GameManager& gm = game_manager();
  previous_frames_ = gm.frames;
  gm.frames = &f;
  gm.keys = KeyList{};
  gm.mouse_buttons = KeyList{};
  gm.time_scale = 1.0f;
  gm.frame_time = options_.frame_time;
  gm.random_seed = options_.seed;
  init_global_values(globals);
  f.globals = &globals;
  reset_default_objects();
}

void LevelFixture::restart() {
  EXPECT_TRUE(stepped()) << "a bare Level is made anew for each test";
  if (!stepped()) return;
  expect_all_selected("the run before the restart");
  release_objects();
  // The frames object as the program has it before its first frame: no frame, no data objects
  // made yet, no group switched on, no quit asked for.
  f.current_frame_index = kNoFrame;
  f.created_once = {};
  f.group_flags = GroupFlags{};
  f.loop_index = 0;
  f.end_flag = false;
  f.last_key = -1;
  prepared_ = false;
  pending_up_.clear();
  pending_mouse_up_.clear();
  sounds_.clear();
  log_.clear();
  frame_changes_.clear();
  snapshots_.clear();
  reset_process_state();
  start_game();
}

void LevelFixture::start_bare() {
  if (options_.record_sounds) {
    bank_samples();
    audio_system().pool_wait_seconds = 0.0;
  }
  if (options_.debug_mode) globals.numbers[global_value::debug_mode] = 1.0;
  for (const char* name : kLevelLayerNames) f.add_layer(name, 1.0, 1.0, true);
  // The game's own default objects: event code treats an empty list's answer as a real sprite
  // or backdrop. They are shared by every frame; clean, as every frame start leaves them.
  f.set_default_instances();
  reset_default_objects(f);
  for (int n = 0; n < level_flag::kCount; ++n) {
    f.group_flags.level[static_cast<size_t>(n)] = level_flag_set_at_start(n) ? 1 : 0;
  }
  if (!options_.game_state_tables) return;
  for (FrameObject* table : {create_object_as<Hashtable>(type_id::SceneVariables, 0, 0), create_object_as<Hashtable>(type_id::StoryFlags, 0, 0), create_object_as<Hashtable>(type_id::Settings, 0, 0)}) {
    f.add_object(table, &f.layer(0));
  }
}

void LevelFixture::start_game() {
  bank_samples();
  audio_system().pool_wait_seconds = 0.0;
  control_bindings().override_bits(0);
  control_bindings().override_bits(0);
  apply_engine_globals(globals, false);
  if (options_.debug_mode) globals.numbers[global_value::debug_mode] = 1.0;
  f.install_default_instances(&default_sprite_object(), &default_backdrop_object());

  CaptureScope capture(*this);
  // The title frame's first pass creates the surviving data objects; a debug start asks for the
  // Level there, any other start leaves the title as a new game chosen from its menu does.
  change_frame(kStartFrameIndex);
  if (start_ == LevelStart::title) return;  // the test steps the title itself
  frame_step(f, options_.frame_time);
  if (f.pending_frame_index == kNoFrame) kit_hooks().start_game_from_title(f);
  change_frame(f.pending_frame_index);
}

LevelFixture::~LevelFixture() {
  expect_all_selected("the test");
  release_objects();
  reset_default_objects();
  if (stepped()) {
    control_bindings().override_bits(0);
    control_bindings().override_bits(0);
  }
  GameManager& gm = game_manager();
  gm.frames = previous_frames_;
  gm.keys = KeyList{};
  gm.mouse_buttons = KeyList{};
  gm.time_scale = 1.0f;
  if (options_.centred_pictures) hang_pictures(false);
}

void LevelFixture::release_objects() {
  AudioSystem& audio = audio_system();
  reset_channels(audio);
  reclaim_released_voices(audio);
  f.clear_instances();
  for (int id = 0; id < kTypeListCount; ++id) {
    InstanceList& list = f.instances(id);
    for (int i = 0; i < list.size(); ++i) list.instance(i)->dealloc();
    list.reset_to_empty();
  }
}

void LevelFixture::change_frame(int index) {
  // The game manager's own frame change, as at the start of a pass.
  game_manager().set_frame(index);
  frame_changes_.push_back(index);
  prepared_ = false;
}

double LevelFixture::frame_time() const { return options_.frame_time * game_manager().time_scale; }

void LevelFixture::begin() {
  EXPECT_TRUE(stepped()) << "a bare Level has no start to run";
  if (prepared_ || !stepped()) return;
  CaptureScope capture(*this);
  game_manager().frame_time = frame_time();
  frame_step_prepare(f);
  prepared_ = true;
}

bool LevelFixture::step(int controls) {
  EXPECT_TRUE(stepped()) << "a bare Level is not stepped; call its groups";
  if (!stepped()) return false;
  GameManager& gm = game_manager();
  bool running = true;
  {
    CaptureScope capture(*this);
    // Input first, as in a main-loop pass. The key lists were aged at the end of the previous
    // pass, so what a test queued in between counts as arriving in this one.
    control_bindings().override_bits(controls);
    if (f.pending_frame_index != kNoFrame) change_frame(f.pending_frame_index);
    gm.frame_time = frame_time();
    if (!prepared_) frame_step_prepare(f);
    prepared_ = false;
    running = frame_step_run_events(f, gm.frame_time);
    record_sounds();
  }
  expect_all_selected("a pass");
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
void LevelFixture::tap_key(int code) {
  game_manager().keys.on_down(code);
  pending_up_.push_back(code);
}

void LevelFixture::click(int button, int x, int y) {
  f.set_mouse_position(x, y);
  game_manager().mouse_buttons.on_down(button);
  pending_mouse_up_.push_back(button);
}

FrameObject& LevelFixture::first(int type) {
  if (stepped() && f.frame_counter == 0) begin();
  return *first_of(f, type);
}

FrameObject* LevelFixture::place_object(int type, double x, double y, int layer) {
  if (stepped() && f.frame_counter == 0) begin();
  FrameObject* o = create_object_of_type(type, 0, 0);
  EXPECT_NE(o, nullptr) << "type " << type << " has no factory";
  if (o == nullptr) return nullptr;
  f.add_object(o, &f.layer(std::clamp(layer, 0, f.layer_count() - 1)));
  o->set_position(x, y);
  return o;
}

std::vector<Sprite*> LevelFixture::created(int type) const {
  std::vector<Sprite*> out;
  for (FrameObject* o : f.new_objects()) {
    if (o->type_id != type) continue;
    Sprite* sprite = as_sprite(o);
    // A backdrop or counter read as a sprite would be undefined: say which type was asked for.
    if (sprite == nullptr) ADD_FAILURE() << "type " << type << " is not a sprite; read it with all()";
    else out.push_back(sprite);
  }
  return out;
}

std::vector<FrameObject*> LevelFixture::all(int type) {
  std::vector<FrameObject*> out;
  for_each_instance(f, type, [&](FrameObject* o) { out.push_back(o); });
  return out;
}

Hashtable& LevelFixture::scene() { return *f.scene_variables(); }
Hashtable& LevelFixture::story() { return *f.story_flags(); }
Hashtable& LevelFixture::settings() { return *f.settings(); }

void LevelFixture::record_sounds() {
  HeapCountPause fixture_work;
  AudioSystem& audio = audio_system();
  for (int c = 0; c < kChannelCount; ++c) {
    Channel& channel = audio.channels[static_cast<size_t>(c)];
    if (!channel.marked) continue;
    channel.marked = false;
    if (channel.voice == nullptr) continue;
    sounds_.push_back(PlayedSound{f.frame_counter - 1, sound_of(*channel.voice), c, channel.voice->gain.load(),
                                  channel.voice->frequency.load()});
    // No device mixes here: the voice ends at once so the channel is free for the next play.
    channel.voice->stop();
  }
  reclaim_released_voices(audio);
}

size_t LevelFixture::log_count(const std::string& part) const {
  size_t n = 0;
  for (size_t at = log_.find(part); at != std::string::npos; at = log_.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> LevelFixture::files() const {
  std::vector<std::string> out;
  if (folder_ == nullptr) return out;
  std::error_code ec;
  const std::filesystem::path& root = folder_->path();
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) out.push_back(std::filesystem::relative(it->path(), root).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

size_t LevelFixture::snapshot_selections() {
  HeapCountPause fixture_work;
  std::vector<int> chains;
  for (int id = 0; id < kListCount; ++id) {
    const InstanceList& list = f.instances(id);
    for (int i = list.entry(0).next; i != 0; i = list.entry(i).next) chains.push_back(i);
    chains.push_back(-1);
  }
  snapshots_.push_back(std::move(chains));
  return snapshots_.size() - 1;
}

void LevelFixture::expect_selections_as_at(size_t mark, const char* after) {
  HeapCountPause fixture_work;
  if (mark >= snapshots_.size()) return;
  if (options_.check_selections) {
    const std::vector<int>& before = snapshots_[mark];
    size_t k = 0;
    for (int id = 0; id < kListCount; ++id) {
      const InstanceList& list = f.instances(id);
      bool same = true;
      for (int i = list.entry(0).next; i != 0; i = list.entry(i).next) {
        if (before[k] == -1) {  // more selected now than before
          same = false;
          continue;
        }
        same = same && before[k++] == i;
      }
      // Fewer selected now: skip the rest of the saved chain, so the next list starts at its own.
      while (before[k] != -1) {
        same = false;
        ++k;
      }
      ++k;
      if (!same) {
        ADD_FAILURE() << "after " << after << ", list " << id << " (" << list_name(id) << ") has "
                      << list.selected_count() << " of " << list.size()
                      << " instances selected, not the selection it had before";
      }
    }
  }
  snapshots_.resize(mark);
}

void LevelFixture::expect_all_selected(const char* after) {
  HeapCountPause fixture_work;
  if (!options_.check_selections) return;
  for (int id = 0; id < kListCount; ++id) {
    const InstanceList& list = f.instances(id);
    if (!fully_selected(list)) {
      ADD_FAILURE() << "after " << after << ", list " << id << " (" << list_name(id) << ") has "
                    << list.selected_count() << " of " << list.size() << " instances selected";
    }
  }
}

}  // namespace level_test
