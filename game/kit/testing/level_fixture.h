#pragma once
// LevelFixture: the one fixture of every test of event code. It builds the Level frame in one of
// two ways and checks, after each group it calls, each pass it steps and at the end of the test,
// that event code left every instance list as it found it: fully selected between events.
//
// LevelStart::bare, for calling one group on a small Level: the eleven Level layers, the global
// values, the game-state tables StoryFlags, SceneVariables and Settings, the default objects of
// empty lists and the group flags as the Level start leaves them, and nothing else. The test
// places the objects the group needs, calls it and reads what it did.
//
//   level_test::LevelFixture level(level_test::LevelStart::bare);
//   Sprite* demo = level.place(type_id::Demo, 100, 200);
//   set_param(level.f, 1, 7);
//   level.call(extra_demo_smoke_body);                     // then: every list restored
//   EXPECT_EQ(level.created(type_id::Effects).size(), 2u);
//
// LevelStart::game, for stepping the whole Level as the game runs it: the title frame's first pass
// (which creates the data objects that live through frame changes), the change to the Level as
// the game manager makes it, then pass by pass with a fixed frame time (no jitter) and a seeded
// random generator. The test scripts the control bits, keys and mouse per pass and reads back
// what the events did to the frame and to the outside: sounds played on channels, log lines,
// files written and frame changes.
//
//   level_test::LevelFixture level(level_test::LevelStart::game);
//   level.step();                                    // the first pass opens the visit
//   level.scene().set_double_if_absent("hoproll", 1);
//   level.step(control_bit::right);                  // one pass with "right" held
//   EXPECT_FALSE(level.scene().has("hoproll"));      // counted down and gone
//
// Both use the program's game manager (frame time, keys, mouse, random seed; its frames object is
// the fixture's frame while the fixture lives) and restore what they change. Each starts from what
// lives for the whole process as the program has it at its start: the channels reset and their
// released voices reclaimed, the array-file cache empty (many tests share one process, each with
// its own folder). The game start also uses the control bindings and the audio system and works
// in a fresh temporary folder (the current directory for its lifetime), so every path the game
// writes lands there. call() and step() capture standard output: read it with log(), and do not
// wrap them in a capture of your own. See docs/event-testing.md.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/game_frame.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/globals.h"
#include "runtime/scene/frame_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

class TempWorkingFolder;

namespace level_test {

// Installs the placeholder content once per test binary (it is built in code) and gives every
// image it names its size, so factories build sprites with their animation tables and sizes.
void install_placeholder_content();

// For sprites whose role is a frame beyond the placeholder's four: one animation of `frame_count`
// frames (at most 80), each showing the sprite's first image. Every sprite given it shares the
// one table, which the latest call rewrites.
void give_long_animation(Sprite& s, int frame_count);

// The value of a draw of bound n made `after` draws past `seed`, as the shared generator gives it:
// a test replays a step's draws from the seed its pass began with (random_seed()).
inline int draw_after(uint32_t seed, int after, int n) {
  for (int i = 0; i < after; ++i) seed = random_step(seed);
  return random_int(seed, n);
}

enum class LevelStart {
  bare,  // a small Level to call groups on: layers, globals, three tables, default objects, flags
  game,  // the Level as the game starts it, stepped pass by pass
  // The title frame ("START") as the game starts it, stepped pass by pass from its first pass (its
  // start handler included); the test can write files into the working folder before that pass.
  title,
};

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
  // The selection check after calls, passes and at the end; only a benchmark turns it off.
  bool check_selections = true;
  // Standard output captured into log() by calls and passes. Each capture is a temporary file:
  // fuzz targets, whose log goes nowhere, turn it off.
  bool capture_log = true;
  // A bare Level records the sounds its calls start in sounds(), as the game start does.
  bool record_sounds = false;
  // Pictures other than those standing on their feet hang as the game's content has them (most
  // from their middle, the walls and what the game places by a corner from that corner), so a
  // room file's pieces lie where the game shows them (a room's floor where the protagonist arrives
  // on it). By default they hang from their top-left corner, where the tests that place objects by
  // their corner expect them. They go back to it as the fixture ends.
  bool centred_pictures = false;
  // A bare Level without its three game-state tables, for the tests that code reading them does
  // nothing and does not crash when they are absent (scene(), story() and settings() are not to be
  // called then).
  bool game_state_tables = true;
};

// A placed object that becomes the pointer type its user names.
struct Placed {
  FrameObject* object;
  template <class T>
  operator T*() const {  // NOLINT: converting is the point
    return static_cast<T*>(object);
  }
  FrameObject* operator->() const { return object; }
  FrameObject& operator*() const { return *object; }
};

class LevelFixture {
 public:
  explicit LevelFixture(LevelStart start, FixtureOptions options = {});
  ~LevelFixture();
  LevelFixture(const LevelFixture&) = delete;
  LevelFixture& operator=(const LevelFixture&) = delete;

  // --- calling event code ---

  // Runs group(f, args...) (or a callable taking nothing) with its log lines captured into log()
  // and, in the game start, the sounds it started recorded in sounds(); then checks that every
  // instance list has the selection it had before the call. Returns what the group returns.
  template <class Group, class... Args>
  decltype(auto) call(Group&& group, Args&&... args) {
    CallScope scope(*this);
    if constexpr (std::is_invocable_v<Group&, GameFrame&, Args...>) {
      return group(f, std::forward<Args>(args)...);
    } else {
      return group(std::forward<Args>(args)...);
    }
  }

  // Starts again, as a new fixture of the same start would, but keeps its working folder with the
  // files in it: every object goes (those that live through frame changes too), what lives for the
  // whole process goes back to the program's start as at construction, and the game starts
  // again. The log, the sounds and the frame changes recorded so far are dropped. Fuzz targets
  // play many inputs on one Level this way.
  void restart();

  // --- stepping the Level (LevelStart::game) ---

  // The Level's start handler, object update and first-frame handler: everything the first pass
  // does before its events. step() runs it when a test has not.
  void begin();
  // One pass with these control bits held (a control_bit:: mask). Queued keys and clicks apply
  // to this pass. Every list is fully selected afterwards. Returns false when the frame asked the
  // program to end.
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

  // --- objects ---

  // An object of the type created by its factory and placed at once (in its lists) on a layer
  // (clamped to the frame's), as the Level start places its objects. In the game start it begins
  // the frame first if no pass has run yet. Without a template argument the result converts to
  // whatever object pointer the caller asks for (FrameObject*, Sprite*, ...).
  template <class T = void>
  auto place(int type, double x, double y, int layer = 2) {
    FrameObject* o = place_object(type, x, y, layer);
    if constexpr (std::is_void_v<T>) {
      return Placed{o};
    } else {
      return static_cast<T*>(o);
    }
  }
  // The boss bar's fill piece, placed as the HUD places it: a fight's bar update writes into it the
  // health and the maximum the bar shows.
  Sprite* place_boss_bar(int layer = 2);
  double bar_health(FrameObject& bar);
  double bar_max(FrameObject& bar);
  // Objects made by the code under test join their lists here.
  void commit() { f.add_new_objects(); }
  // The objects created since the last commit, of one type, in creation order.
  std::vector<Sprite*> created(int type) const;
  // The first instance of a type. In the game start it begins the frame first if no pass has run
  // yet: before the Level start, the first instance of most types is the shared stand-in of empty
  // lists, and what a test wrote there would be wiped at the start.
  FrameObject& first(int type);
  // Every instance of a list, in list order.
  std::vector<FrameObject*> all(int type);

  // --- state ---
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
  // The sounds started by passes and calls.
  const std::vector<PlayedSound>& sounds() const { return sounds_; }
  // Everything written to the log by calls and passes since the fixture was made (or since
  // clear_log()).
  const std::string& log() const { return log_; }
  // How many times `part` stands in log() (overlapping ones too).
  size_t log_count(const std::string& part) const;
  void clear_log() { log_.clear(); }
  // Files under the game start's folder, relative paths with '/', sorted.
  std::vector<std::string> files() const;
  // The frame indexes the frame changed to, in order (the Level selection at the start included).
  const std::vector<int>& frame_changes() const { return frame_changes_; }

  // The frame and its global values; tests read and write them directly.
  GlobalValues globals;
  GameFrame f;

 private:
  // Standard output captured into log() for the length of a scope; scopes nest.
  class CaptureScope {
   public:
    explicit CaptureScope(LevelFixture& fixture) : fixture_(fixture) { fixture_.begin_capture(); }
    ~CaptureScope() { fixture_.end_capture(); }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;

   private:
    LevelFixture& fixture_;
  };
  // What surrounds a call: the selections saved and the log captured before it; after it, the
  // capture ends, the sounds are recorded and the selections checked.
  class CallScope {
   public:
    explicit CallScope(LevelFixture& fixture);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    LevelFixture& fixture_;
    size_t mark_;
  };

  bool stepped() const { return start_ != LevelStart::bare; }
  bool records_sounds() const { return stepped() || options_.record_sounds; }
  void reset_process_state();
  void release_objects();
  void begin_capture();
  void end_capture();
  void start_bare();
  void start_game();
  FrameObject* place_object(int type, double x, double y, int layer);
  void change_frame(int index);
  void record_sounds();
  // The selections of every list, saved on a stack of snapshots (calls nest); returns the mark to
  // check against and drops everything saved above it.
  size_t snapshot_selections();
  void expect_selections_as_at(size_t mark, const char* after);
  void expect_all_selected(const char* after);

  LevelStart start_;
  FixtureOptions options_;
  Frame* previous_frames_ = nullptr;  // the game manager's frames object before this fixture
  bool prepared_ = false;
  std::vector<int> pending_up_;
  std::vector<int> pending_mouse_up_;
  std::vector<PlayedSound> sounds_;
  std::string log_;
  std::vector<int> frame_changes_;
  std::unique_ptr<TempWorkingFolder> folder_;
  // Each snapshot: for every list, its selected entry indexes in chain order, then -1.
  std::vector<std::vector<int>> snapshots_;
};

}  // namespace level_test
