#include "game/frames/state_dump.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/game_frame.h"
#include "game/objects/object_types.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"

namespace {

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

}  // namespace

void log_state(GameFrame& f, StateDetail detail) {
  if (detail == StateDetail::lists) log_part_digests(f);
  else log_game_state(f);
  if (detail != StateDetail::parts) log_list_digests(f);
  if (detail == StateDetail::values) log_instance_values(f);
}
