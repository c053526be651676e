// The island's scene states that no room handles. The rooms start and end their scenes only when
// a scene script writes one of the one-shot keys below; a script that writes one in a room that
// never reads it (a wrong key, or a room that is not the script's) leaves the story waiting
// without a word. In debug mode, after the room groups have run, every such key still standing is
// named once, until it goes.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/areas/area03/area03.h"
#include "game/kit/event_kit.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr double kDebugOn = 1;

struct SceneState {
  const char* key;
  // The rooms (whole room strings) whose groups read the key.
  std::array<std::string_view, 5> rooms;
};

constexpr std::array<SceneState, 8> kSceneStates{{
    {"white", {"14+", "20+", "27+", "28+", "29+"}},
    {"white2", {"14+", "20+", "27+", "28+", "29+"}},
    {"white3", {"14+", "20+", "28+"}},
    {"white4", {"14+", "20+"}},
    {"white5", {"14+", "20+"}},
    {"scrolling", {"20+", "27+"}},
    {"knock", {"27+"}},
    // The boss room's scene triggers end the fight on it.
    {"saveit", {"29+"}},
}};
static_assert(kSceneStates.size() <= 8, "one bit of the logged mask per state");

bool handled_in(const SceneState& s, std::string_view room) {
  for (std::string_view r : s.rooms) {
    if (!r.empty() && r == room) return true;
  }
  return false;
}

}  // namespace

void log_unhandled_scene_states(GameFrame& f, const std::string& room) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || global_number(f, global_value::debug_mode) != kDebugOn) return;
  uint8_t& logged = f.state<Area03State>().scene_states_logged;
  for (size_t i = 0; i < kSceneStates.size(); ++i) {
    const SceneState& s = kSceneStates[i];
    const uint8_t bit = static_cast<uint8_t>(1u << i);
    if (!scene->has(s.key) || handled_in(s, room)) {
      logged = static_cast<uint8_t>(logged & ~bit);
      continue;
    }
    if ((logged & bit) != 0) continue;
    logged = static_cast<uint8_t>(logged | bit);
    log_write_cstring("Scene state no room handles: \"");
    log_write_cstring(s.key);
    log_write_cstring("\" in room \"");
    log_write_string(room);
    log_write_cstring("\"");
    log_write_char('\n');
  }
}
