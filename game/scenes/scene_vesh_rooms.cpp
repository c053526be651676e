// The island town (area "vesh"): the room-scene dispatcher, the choice of room 3+'s step, and the
// steps every one of the town's timelines is made of (vesh_scene_parts.h).

#include <cmath>

#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/move_states.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace {

// Any selector.
constexpr double kAny = -1;

struct VeshRow {
  const char* room;
  double selector;
  void (*group)(GameFrame&);
};

// Every row is tested, in this order, each on the room and the selector as the earlier rows'
// groups left them (row 10 sees a selector that row 9's group changed).
constexpr VeshRow kRows[] = {
    {"1+", kAny, vesh::room1_scene},          {"3+", kAny, vesh::room3_scene},
    {"4+", 1, vesh::room4_scene},             {"6+", 1, vesh::room6_scene},
    {"7+", 1, vesh::room7_scene},             {"14+", 1, vesh::room14_scene},
    {"15+", 1, vesh::room15_key_scene},       {"18+", 1, vesh::room18_key_scene},
    {"25+", 1, vesh::room25_key_scene},       {"25+", 2, vesh::room25_arena_scene},
};

double selector(GameFrame& f) { return value(scenes::anchor(f), alt::ViewAnchor::scene_step); }

}  // namespace

void vesh_room_scenes(GameFrame& f) {
  for (const VeshRow& row : kRows) {
    if (scenes::room_key(f) != row.room) continue;
    if (row.selector != kAny && selector(f) != row.selector) continue;
    row.group(f);
  }
}

namespace vesh {

// The four steps of room 3+, each tested on the selector as the step before left it.
void room3_scene(GameFrame& f) {
  if (selector(f) == 1) room3_step1(f);
  if (selector(f) == 2) room3_step2(f);
  if (selector(f) == 3) room3_step3(f);
  if (selector(f) == 4) room3_step4(f);
}

VeshScenesState& state(GameFrame& f) { return f.state<VeshScenesState>(); }

bool starting(GameFrame& f, bool after_walk) {
  if (scenes::clock(f) != 0) return false;
  return !after_walk || value(scenes::movement_box(f), alt::Mother::move1) != special_state::walk_to_place;
}

// The list's first Demo, as a step that finds none of its id selected takes it: one destroyed
// earlier in the pass is still the first.
FrameObject* first_demo(GameFrame& f) { return f.instances(type_id::Demo).first(); }

void bubble(GameFrame& f, FrameObject& who, double text_id, double dx, double dy, int layer) {
  scenes::say_at(f, text_id, std::trunc(who.exact_x + dx), std::trunc(who.exact_y + dy), layer);
}

bool bubble_of(GameFrame& f, double id, double text_id, double dx, double dy) {
  FrameObject* who = scenes::first_actor(f, id);
  if (who == nullptr) return false;
  bubble(f, *who, text_id, dx, dy);
  return true;
}

bool actor_stopped(GameFrame& f, double id) {
  bool stopped = false;
  scenes::for_each_driver(f, id, [&](FrameObject& d) { stopped = stopped || value(d, alt::Demo::stopped) != 0; });
  return stopped;
}

// Any Demo, one destroyed earlier in the pass too: the scene's condition still selects it.
bool any_actor_stopped(GameFrame& f) {
  return count_where(f, type_id::Demo, SelectionStart::select_all,
                     [](FrameObject& d) { return value(d, alt::Demo::stopped) != 0; }) > 0;
}

void pose_with(FrameObject& demo, const char* animation, double nextanim, double animstart, double animend) {
  scenes::pose(demo, animation, animstart, animend);
  value(demo, alt::Demo::nextanim) = nextanim;
}

void run_to(FrameObject& demo, double to_x, double speed, const char* animation) {
  scenes::walk(demo, to_x, speed, animation);
  value(demo, alt::Demo::staygrounded) = 1;
}

void finish(GameFrame& f) {
  FrameObject& a = scenes::anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 0;
  scenes::jump_clock(f, 0);
  f.params.count = 0;
  unlock_player(f);
  value(scenes::movement_box(f), alt::Mother::cutscene) = 0;
  set_level_flag(f, level_flag::npc_scenes, false);
}

void add_story(GameFrame& f, const char* key, double d) {
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has(key)) story->add_double(key, d);
}

void insert_story(GameFrame& f, const char* key, double n) {
  if (Hashtable* story = f.story_flags()) story->set_double_if_absent(key, n);
}

void skip_town_progress(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has("vesh")) story->set_double("vesh", 9);
}

void dismiss(GameFrame& f, double id) {
  scenes::for_each_driver(f, id, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
}

}  // namespace vesh
