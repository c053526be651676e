#include "game/frames/input_script.h"

#include <SDL.h>
#include <zlib.h>

#include <cstdlib>

// The PNG writer of the captures, kept to this file (a C library: its own warnings are not ours).
// A run captures dozens of full views, and the writer's own deflate and its choice of a filter per
// row (each row filtered five ways and measured) made a third of a second of each under the
// sanitizers: the rows are written unfiltered and deflated by zlib at its fastest level, a tenth of
// that for files a tenth larger, the same pixels.
namespace {
unsigned char* deflate_capture(unsigned char* data, int size, int* out_size, int /*quality*/) {
  uLongf room = compressBound(static_cast<uLong>(size));
  auto* out = static_cast<unsigned char*>(std::malloc(room));  // stb frees it with free()
  if (out == nullptr) return nullptr;
  if (compress2(out, &room, data, static_cast<uLong>(size), Z_BEST_SPEED) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *out_size = static_cast<int>(room);
  return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS deflate_capture
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/common/boss_health_bar.h"
#include "game/frames/drawn_words.h"
#include "game/frames/environment_numbers.h"
#include "game/kit/event_kit.h"
#include "game/kit/game_frame.h"
#include "game/objects/object_types.h"
#include "game/title/title_keys.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/display.h"
#include "runtime/platform/files.h"
#include "runtime/platform/game_hooks.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/gl_renderer.h"
#include "runtime/platform/log.h"
#include "runtime/platform/render_target.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

enum class Action { key_down, key_up, kill, report, capture, state, quit, seed };

// How much a state instruction writes: the parts a new game is compared by; a digest of each of
// those parts and of every list's instances, and the sounding channels (short enough for every
// pass); the parts, those digests and every instance's values.
enum class StateDetail { parts, lists, values };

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

// A finding of the words check that has shown since pass `since`, last on pass `seen`, its text
// or prompt held in one place (`held`); `where` it was then.
struct LastingFinding {
  long since = -1, seen = -1;
  std::string where, held;
};

// What the drawing decision of a pass needs: the frame and the pass the script applies to next.
struct ScriptedRun {
  const GameFrame* frame = nullptr;
  long next_pass = 0;
  long draw_every = 1;
  // A run from a script file checks what each pass draws of words (drawn_words.h).
  bool checks_words = false;
  std::map<std::string, LastingFinding> findings_lasting;  // the findings of the last passes, and since when
  std::set<std::string> findings_said;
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

void log_state_line(const std::string& what, const std::string& text) {
  log_write_string("Game state, " + what + ":" + text + "\n");
}

// A table's entries as " key=value", in key order.
std::string table_text(const Hashtable* table) {
  if (table == nullptr) return " (none)";
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [key, value] : table->map()) entries.emplace_back(key, value.to_string());
  std::sort(entries.begin(), entries.end());
  std::string out;
  for (const auto& [key, text] : entries) out += " " + key + "=" + text;
  return out;
}

// FNV-1a over whole words (and over the bytes of a text), so that two runs' digests of the same
// values are equal on any machine; cheap enough to go over the whole state at every pass.
struct Digest {
  uint64_t value = 14695981039346656037u;
  void word(uint64_t w) { value = (value ^ w) * 1099511628211u; }
  void bytes(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) word(static_cast<uint8_t>(data[i]));
  }
  // A number or flag by its bits: only types whose bytes are all value (no padding) go in.
  template <class T>
  void add(const T& v) {
    static_assert(sizeof(T) <= sizeof(uint64_t));
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
    uint64_t w = 0;
    std::memcpy(&w, &v, sizeof v);
    word(w);
  }
  void add(const std::string& t) {
    add(t.size());
    bytes(t.data(), t.size());
  }
  void add(const Value& v) {
    add(v.is_text());
    if (v.is_text()) add(v.text_or_empty());
    else add(v.number());
  }
  uint64_t shown() const { return value % 1000000007u; }
};

// Everything of the game that a new game might inherit from the previous one, one line per part:
// the game-state tables, the global values that are not at their start values, the locked
// channels, the time scale, the instances of every list and the contents of every array (as
// sizes and a digest). The end-to-end test compares it between two new games.
void log_game_state(GameFrame& f) {
  log_state_line("story flags", table_text(f.story_flags()));
  log_state_line("scene variables", table_text(f.scene_variables()));
  log_state_line("enemy memory", table_text(f.enemy_memory()));
  log_state_line("settings", table_text(f.settings()));

  // The whole block against its start values, index by index.
  GlobalValues initial;
  init_global_values(initial);
  apply_engine_globals(initial, false);
  std::string globals;
  if (f.globals != nullptr) {
    const GlobalValues& now = *f.globals;
    for (int i = 0; i < GlobalValues::kCount; ++i) {
      const auto n = static_cast<size_t>(i);
      const std::string index = std::to_string(i);
      if (now.numbers[n] != initial.numbers[n]) globals += " " + index + "=" + number_to_string(now.numbers[n]);
      if (now.strings[n] != initial.strings[n]) globals += " text" + index + "=" + now.strings[n];
      const std::string value = now.values[n].to_string();
      if (value != initial.values[n].to_string()) globals += " value" + index + "=" + value;
    }
  }
  log_state_line("global values changed", globals);

  std::string locked;
  for (int c = 0; c < kChannelCount; ++c) {
    if (audio_system().channels[static_cast<size_t>(c)].locked) locked += " " + std::to_string(c);
  }
  log_state_line("locked channels", locked);
  log_state_line("time scale", " " + number_to_string(game_manager().time_scale));

  std::string lists;
  std::string arrays;
  for (int type = 0; type < kTypeListCount; ++type) {
    const InstanceList& list = f.instances(type);
    if (list.size() == 0) continue;
    lists += " " + std::to_string(type) + "=" + std::to_string(list.size());
    for (int i = 0; i < list.size(); ++i) {
      const auto* array = dynamic_cast<const Array*>(list.instance(i));
      if (array == nullptr) continue;
      Digest digest;  // over the values' texts
      for (int z = 1; z <= array->size_z(); ++z) {
        for (int y = 1; y <= array->size_y(); ++y) {
          for (int x = 1; x <= array->size_x(); ++x) {
            const std::string text = array->get3(x, y, z).to_string() + ",";
            digest.bytes(text.data(), text.size());
          }
        }
      }
      arrays += " " + std::to_string(type) + ":" + std::to_string(array->size_x()) + "x" +
                std::to_string(array->size_y()) + "x" + std::to_string(array->size_z()) + "#" +
                std::to_string(digest.shown());
    }
  }
  log_state_line("instances", lists);
  log_state_line("arrays", arrays);
}

// The same parts as one digest each ("story_flags=.. scene_variables=.."), over the values
// themselves rather than their text: a line cheap enough to write at every pass.
uint64_t table_digest(const Hashtable* table) {
  if (table == nullptr) return 0;
  uint64_t sum = 0;  // a sum of the entries' digests, whatever the table's order
  for (const auto& [key, value] : table->map()) {
    Digest d;
    d.add(key);
    d.add(value);
    sum += d.value;
  }
  return sum % 1000000007u;
}

void log_part_digests(GameFrame& f) {
  Digest globals;  // the whole block, index by index
  if (f.globals != nullptr) {
    const GlobalValues& now = *f.globals;
    for (int i = 0; i < GlobalValues::kCount; ++i) {
      const auto n = static_cast<size_t>(i);
      globals.add(now.numbers[n]);
      globals.add(now.strings[n]);
      globals.add(now.values[n]);
    }
  }
  Digest channels;
  for (const Channel& c : audio_system().channels) channels.add(c.locked);
  Digest arrays;
  for (int type = 0; type < kTypeListCount; ++type) {
    const InstanceList& list = f.instances(type);
    arrays.add(list.size());
    for (int i = 0; i < list.size(); ++i) {
      const auto* array = dynamic_cast<const Array*>(list.instance(i));
      if (array == nullptr) continue;
      for (int z = 1; z <= array->size_z(); ++z) {
        for (int y = 1; y <= array->size_y(); ++y) {
          for (int x = 1; x <= array->size_x(); ++x) arrays.add(array->get3(x, y, z));
        }
      }
    }
  }
  log_state_line("part digests", " story_flags=" + std::to_string(table_digest(f.story_flags())) +
                                     " scene_variables=" + std::to_string(table_digest(f.scene_variables())) +
                                     " enemy_memory=" + std::to_string(table_digest(f.enemy_memory())) +
                                     " settings=" + std::to_string(table_digest(f.settings())) +
                                     " globals=" + std::to_string(globals.shown()) +
                                     " locked_channels=" + std::to_string(channels.shown()) +
                                     " time_scale=" + number_to_string(game_manager().time_scale) +
                                     " instances_and_arrays=" + std::to_string(arrays.shown()));
}

// A number as the shortest text that reads back to the same bits.
std::string exact_text(double d) {
  char out[32];
  std::snprintf(out, sizeof out, "%.17g", d);
  return out;
}

// What an instance holds that a pass can change: its place, size, flags, colour, layer and every
// alterable value, string and cell (a digest of them and their text go over the same fields).
void add_instance(Digest& d, const FrameObject& o) {
  d.add(o.serial());
  d.add(o.exact_x);
  d.add(o.exact_y);
  d.add(o.width);
  d.add(o.height);
  d.add(o.flags);
  d.add(o.color);
  d.add(o.get_layer_position());
  const Alterables& a = *o.alterables;
  for (size_t n = 0; n < std::size(a.values); ++n) {
    d.add(a.values[n]);
    d.add(a.strings[n]);
    d.add(a.cells[n]);
  }
}

std::string instance_text(const FrameObject& o) {
  std::string line = " serial=" + std::to_string(o.serial()) + " x=" + exact_text(o.exact_x) + " y=" + exact_text(o.exact_y) +
                     " size=" + std::to_string(o.width) + "x" + std::to_string(o.height) + " flags=" + std::to_string(o.flags) +
                     " colour=" + std::to_string(o.color.r) + ":" + std::to_string(o.color.g) + ":" +
                     std::to_string(o.color.b) + ":" + std::to_string(o.color.a) +
                     " layer=" + std::to_string(o.get_layer_position());
  const Alterables& a = *o.alterables;
  for (size_t n = 0; n < std::size(a.values); ++n) {
    const std::string slot = std::to_string(n);
    if (a.values[n] != 0.0) line += " v" + slot + "=" + exact_text(a.values[n]);
    if (!a.strings[n].empty()) line += " s" + slot + "=" + a.strings[n];
    if (a.cells[n].is_text()) line += " c" + slot + "=\"" + a.cells[n].text_or_empty() + "\"";
    else if (a.cells[n].number() != 0.0) line += " c" + slot + "=" + exact_text(a.cells[n].number());
  }
  return line;
}

// One digest per list of instances ("type=digest"), then the channels that hold a sound ("n:p"
// playing, "n:s" stopped or paused; the logic reads whether a channel plays).
void log_list_digests(GameFrame& f) {
  std::string digests;
  for (int type = 0; type < kTypeListCount; ++type) {
    const InstanceList& list = f.instances(type);
    if (list.size() == 0) continue;
    Digest d;
    for (int i = 0; i < list.size(); ++i) add_instance(d, *list.instance(i));
    digests += " " + std::to_string(type) + "=" + std::to_string(d.shown());
  }
  log_state_line("list digests", digests);
  std::string channels;
  for (int c = 0; c < kChannelCount; ++c) {
    if (audio_system().channels[static_cast<size_t>(c)].voice == nullptr) continue;
    channels += " " + std::to_string(c) + (is_channel_playing(c) ? ":p" : ":s");
  }
  log_state_line("channels", channels);
}

// One line per instance: "Game state, instance <type>.<index>: serial=.. x=.. y=.. v3=..".
void log_instance_values(GameFrame& f) {
  for (int type = 0; type < kTypeListCount; ++type) {
    const InstanceList& list = f.instances(type);
    for (int i = 0; i < list.size(); ++i) {
      log_state_line("instance " + std::to_string(type) + "." + std::to_string(i), instance_text(*list.instance(i)));
    }
  }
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

// The health the boss bar shows (its fill's value), or "none" while no bar is up.
std::string boss_bar_health(GameFrame& frame) {
  const FrameObject* fill = boss_bar_fill(frame);
  return fill == nullptr ? "none" : number_to_string(value(*fill, alt::HudPiece::BossBar::health));
}

// The dialogue text ids of the lines, labels and boxes on screen, in rising order, or "-" when
// none shows: a test can look each up in the dialogue file. A menu element is the box behind the
// glyphs that show its text (the element itself draws nothing).
std::string shown_text_ids(GameFrame& frame) {
  std::vector<int> ids;
  for_each_instance(frame, type_id::MenuElement, [&](FrameObject& element) {
    const double id = value(element, alt::MenuElement::text_id);
    if (id > 0) ids.push_back(trunc_i32(id));
  });
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::string out;
  for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
  return out.empty() ? "-" : out;
}

}  // namespace

std::string report_fields(GameFrame& frame) {
  std::string line = "frame " + std::to_string(frame.current_frame_index);
  if (frame.current_frame_index == kLevelFrameIndex && !frame.instances(type_id::Mother).empty()) {
    const FrameObject& location = *first_of(frame, type_id::LocationObject);
    const FrameObject& box = *first_of(frame, type_id::Mother);
    const FrameObject& anchor = *first_of(frame, type_id::ViewAnchor);
    Hashtable* scene = frame.scene_variables();
    double enemy_health = 0;
    int enemies = 0;
    std::string npcs, facings;
    for_each_instance(frame, type_id::NPC, [&](FrameObject& npc) {
      ++enemies;
      facings += (facings.empty() ? "" : ",") + number_to_string(value(npc, alt::NPC::direction));
      enemy_health += value(npc, alt::NPC::health);
      npcs += (npcs.empty() ? "" : ",") + number_to_string(value(npc, alt::NPC::type)) + ":" +
              number_to_string(value(npc, alt::NPC::health)) + "@" + std::to_string(static_cast<long>(npc.exact_x)) + ":" +
              std::to_string(static_cast<long>(npc.exact_y));
    });
    line += " room " + text(location, alt::LocationObject::area) + " " + text(location, alt::LocationObject::room) +
            " at " + number_to_string(box.exact_x) + "," + number_to_string(box.exact_y) +
            " view " + number_to_string(box.exact_x - anchor.exact_x) + "," + number_to_string(box.exact_y - anchor.exact_y) +
            " move1 " + number_to_string(value(box, alt::Mother::move1)) +
            " movestate " + number_to_string(value(box, alt::Mother::movestate)) +
            " water " + number_to_string(value(box, alt::Mother::water)) +
            " character " + number_to_string(value(box, alt::Mother::character)) +
            " cutscene " + number_to_string(value(box, alt::Mother::cutscene)) +
            " health " + number_to_string(value(anchor, alt::ViewAnchor::health)) +
            " tools " + story_text(frame, "tools") + " bullets " + story_text(frame, "bullets") + " bullet " +
            number_to_string(value(*first_of(frame, type_id::PlayerArm), alt::PlayerArm::bullet_type)) +
            " newpause " + number_to_string(scene != nullptr ? scene->get_number("newpause") : 0) +
            " enemies " + std::to_string(enemies) + " enemy_health " +
            number_to_string(enemy_health) + " boss_bar " + boss_bar_health(frame) +
            " npcs " + (npcs.empty() ? "-" : npcs) + " facings " + (facings.empty() ? "-" : facings);
  }
  if (frame.current_frame_index == kStartFrameIndex && frame.scene_variables() != nullptr) {
    // The title's menu: its family, page and cursor row, and how many letters of text show.
    Hashtable& scene = *frame.scene_variables();
    int letters = 0;
    for_each_instance(frame, type_id::TextBoxPiece, [&](FrameObject& glyph) { letters += glyph.is_visible() ? 1 : 0; });
    line += " menu " + number_to_string(scene.get_number("menu")) + " page " + number_to_string(get(frame, TitleKey::menu2)) +
            " row " + number_to_string(get(frame, TitleKey::selection)) + " letters " + std::to_string(letters);
  }
  return line + " texts " + shown_text_ids(frame);
}

namespace {

void report(GameFrame& frame, long pass) {
  log_write_string("Input script: pass " + std::to_string(pass) + " " + report_fields(frame) + "\n");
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
  stbi_write_force_png_filter = 0;
  const bool written = out && stbi_write_png_to_func(write_bytes, &out, image.width(), image.height(), 4, pixels.data(),
                                                     image.width() * 4) != 0;
  log_write_string((written ? "Input script: captured " : "Input script: could not write ") + file + "\n");
}

// What the passes drew of words that a player cannot read whole, once its text or prompt has held
// its place long enough to be read (kLastingPasses; a row or a prompt sliding across the view's
// edge moves on), through gaps of a few passes (kLastingGap: a prompt's animation frame, a piece
// blinking): "Drawn words: pass 12: text 3593 crosses the view's left edge at -40,600 to
// 300,640", with the pass it came to that place on and where it was then; each finding once.
void say_drawn_words_findings(GameFrame& frame, long pass) {
  ScriptedRun& run = scripted_run();
  for (DrawnWordsFinding& f : drawn_words_findings(frame)) {
    LastingFinding& lasting = run.findings_lasting[f.what];
    if (lasting.seen < 0 || pass - lasting.seen > kLastingGap || lasting.held != f.held) {
      lasting = LastingFinding{pass, pass, std::move(f.where), std::move(f.held)};
    }
    lasting.seen = pass;
    if (pass - lasting.since + 1 >= kLastingPasses && run.findings_said.insert(f.what).second) {
      log_write_string("Drawn words: pass " + std::to_string(lasting.since) + ": " + f.what + " at " + lasting.where + "\n");
    }
  }
  std::erase_if(run.findings_lasting, [pass](const auto& entry) { return pass - entry.second.seen > kLastingGap; });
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
    case Action::report: report(frame, pass); break;
    case Action::capture: capture(i.file); break;
    case Action::state:
      if (i.key == static_cast<int>(StateDetail::lists)) log_part_digests(frame);
      else log_game_state(frame);
      if (i.key != static_cast<int>(StateDetail::parts)) log_list_digests(frame);
      if (i.key == static_cast<int>(StateDetail::values)) log_instance_values(frame);
      break;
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
  if (scripted_run().checks_words) say_drawn_words_findings(frame, pass);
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
