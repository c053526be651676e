#pragma once
// LevelFixture: the Level frame built and stepped the way the game runs it, for the tests of event
// code. It selects the title frame (which creates the data objects that live through frame
// changes), changes to the Level like the game manager does, and then steps the Level pass by
// pass with a fixed frame time (no jitter) and a seeded random generator. A test places objects
// from the factories, writes alterables, globals and game-state keys, scripts the control bits,
// keys and mouse per pass, and reads back what the events did to the frame and to the outside:
// sounds played on channels, log lines, files written and frame changes.
//
//   level_test::LevelFixture level;                  // Level selected, nothing run yet
//   level.step();                                    // the first pass opens the visit
//   level.scene().set_double_if_absent("hoproll", 1);
//   level.step(control_bit::right);                  // one pass with "right" held
//   EXPECT_FALSE(level.scene().has("hoproll"));      // counted down and gone
//
// The fixture uses the program's game manager (frame time, keys, mouse, random seed), control
// bindings and audio system, and works in a fresh temporary folder (the current directory for its
// lifetime), so every path the game writes lands there. It captures standard output while it runs
// the frame: read it with log(), and do not wrap fixture calls in a capture of your own.
// See docs/event-testing.md.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/frames/event_kit.h"
#include "game/frames/game_frame.h"
#include "runtime/platform/globals.h"
#include "runtime/scene/frame_object.h"

class Hashtable;
class Sprite;

namespace level_test {

// One sound started by a pass: its bank index (1-based, as event code numbers them), the channel
// it was played on (0-based), and the levels the voice was given.
struct PlayedSound {
  int pass = 0;
  int sound = 0;
  int channel = 0;
  float gain = 0.0f;
  float frequency = 0.0f;
};

struct FixtureOptions {
  uint32_t seed = 12345;
  double frame_time = 1.0 / 60.0;  // before the time scale, as the limiter's period at 60 Hz
  bool debug_mode = false;
};

class LevelFixture {
 public:
  explicit LevelFixture(FixtureOptions options = {});
  ~LevelFixture();
  LevelFixture(const LevelFixture&) = delete;
  LevelFixture& operator=(const LevelFixture&) = delete;

  // The Level's start handler, object update and first-frame handler: everything the first pass
  // does before its events. step() runs it when a test has not.
  void begin();
  // One pass with these control bits held (a control_bit:: mask). Queued keys and clicks apply
  // to this pass. Returns false when the frame asked the program to end.
  bool step(int controls = 0);
  // One pass per entry, each with its control bits.
  void run(const std::vector<int>& controls_per_pass);
  void run(int passes, int controls = 0);

  // Input for the next pass: a key goes down (pressed in that pass, then held) or up; a tap is
  // down for one pass. Codes are SDL key codes; buttons SDL mouse buttons (1 left).
  void key_down(int code);
  void key_up(int code);
  void tap_key(int code);
  void click(int button, int x, int y);

  // An object of the type created by its factory and placed at once (in its lists), as the Level
  // start places its objects. Begins the frame first if no pass has run yet.
  template <class T = Sprite>
  T* place(int type, double x, double y, int layer = 2) {
    return static_cast<T*>(place_object(type, x, y, layer));
  }

  // --- the frame and its state ---
  GameFrame& frame() { return f; }
  // The first instance of a type. Begins the frame first if no pass has run yet: before the
  // Level start, the first instance of most types is the shared stand-in of empty lists, and what
  // a test wrote there would be wiped at the start.
  FrameObject& first(int type);
  std::vector<FrameObject*> all(int type);
  double& value(FrameObject& o, alt::ValueSlot slot) { return ::value(o, slot); }
  std::string& text(FrameObject& o, alt::StringSlot slot) { return ::text(o, slot); }
  double& global(global_value::Index index) { return global_number(f, index); }
  std::string& global_text(::global_text::Index index) { return global_string(f, index); }
  bool flag(level_flag::LevelGroupFlag n) const { return level_flag_on(f, n); }
  void set_flag(level_flag::LevelGroupFlag n, bool on) { set_level_flag(f, n, on); }
  Hashtable& scene();
  Hashtable& story();
  Hashtable& settings();
  int passes() const { return f.frame_counter; }
  // The frame delta time of a pass at the current time scale.
  double frame_time() const;

  // --- what the events did outside the frame ---
  const std::vector<PlayedSound>& sounds() const { return sounds_; }
  // Everything written to the log since the fixture was made (or since clear_log()).
  const std::string& log() const { return log_; }
  void clear_log() { log_.clear(); }
  // Runs fn (a direct call of event code) with its log lines captured into log().
  void call(const std::function<void()>& fn);
  // Files under the fixture's folder, relative paths with '/', sorted.
  std::vector<std::string> files() const;
  const std::filesystem::path& folder() const { return folder_; }
  // The frame indexes the frame changed to, in order (the Level selection at the start included).
  const std::vector<int>& frame_changes() const { return frame_changes_; }

 private:
  FrameObject* place_object(int type, double x, double y, int layer);
  void change_frame(int index);
  void record_sounds();
  template <class Fn>
  void captured(Fn fn);

  FixtureOptions options_;
  GlobalValues globals;
  GameFrame f;
  bool prepared_ = false;
  std::vector<int> pending_up_;
  std::vector<int> pending_mouse_up_;
  std::vector<PlayedSound> sounds_;
  std::string log_;
  std::vector<int> frame_changes_;
  std::filesystem::path folder_;
  std::filesystem::path previous_folder_;
};

}  // namespace level_test
