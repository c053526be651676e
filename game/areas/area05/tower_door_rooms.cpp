// Rooms "10+" and "9+" of the tower. In room 10 a guard walks off and door 253 opens 175 ticks
// later, door 252 opens when an elite soldier is first hurt, the protagonist gets his wrench back,
// the soldiers' health is capped at 1010, and once he holds the wrench past x 1312 the watchman
// dashes across the room. Room 9 clears that mark and, once its story actor has stood on screen
// for 150 ticks, sends the watchman up the room on a second dash.

#include <string>
#include <vector>

#include "game/areas/area05/area05.h"
#include "game/areas/home/home.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;

// Room 10 is a set of independent steps checked on each pass, each kept from repeating by a story
// flag or by a test that is harmless to repeat. Door 253 runs on a clock in the scene table, while
// the flags that say a step has happened live in the story table. The two rooms share "watchman1":
// room 10 sets it with the first dash and room 9 removes it. "-watchman1" stays behind, so coming
// back to room 10 does not replay the dash.
constexpr double kDoorGuard = 1, kDashActor = 40;
constexpr double kGuardWalkSpeed = 300, kMarkerAbove = 48, kDoorDelay = 175, kDoorBlockX = 896;
constexpr double kEliteHealthCap = 1010, kDashFromX = 1312, kDashActorTicks = 150;
constexpr int kDoorAfterDelay = 253, kDoorOfTheHurt = 252;
constexpr int kWrenchPropFrame = 33;
constexpr const char* kMarker = "Animation,Default2,AnimFrame,33,#Type,-877";

bool is_guard(const FrameObject& d) { return value(d, D::id) == kDoorGuard; }
bool is_marker(const FrameObject& e) { return value(e, alt::Effects::type) == tower::door_marker; }
// The arm's tool value decides this, so it also holds on a later visit when he already carries the
// wrench.
bool wrench_back(GameFrame& f) { return value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::tool) == 1; }

// The guards are asked to go through their destroy value, while the markers and walls are
// destroyed directly. A wall belongs to the door if its x is exactly 896, whatever its y.
void door253_open(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (is_guard(d)) value(d, D::destroy) = 1;
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_marker(e)) e.destroy();
  });
  for_each_instance(f, type_id::SolidWall, [](FrameObject& w) {
    if (w.exact_x == kDoorBlockX) w.destroy();
  });
}

// The k-th marker over the k-th guard, cycling through the guards.
void door253_marker_follow(GameFrame& f) {
  // The list lives in the area's state so that its storage is reused from pass to pass. Its
  // pointers are refilled on each call and must not be relied on later, since a guard can be gone
  // by then.
  std::vector<FrameObject*>& guards = f.state<Area05State>().door_guards;
  guards.clear();
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (is_guard(d)) guards.push_back(&d);
  });
  // This return also keeps the modulo below from dividing by zero.
  if (guards.empty()) return;
  size_t k = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_marker(e)) return;
    // With three markers and two guards, k runs 0, 1, 2 and picks guards 0, 1 and 0.
    const FrameObject& g = *guards[k++ % guards.size()];
    e.set_position(g.exact_x, g.exact_y - kMarkerAbove);
  });
}

}  // namespace

void tower_door_room_events(GameFrame& f) {
  const GameTable s = story_table(f);
  // A room load begins with level_started 0, so this waits until it has become 1. The
  // "253+roadblock" flag then keeps the setup from running twice.
  if (global_number(f, global_value::level_started) == 1 && !s.has("253+roadblock")) {
    s.set_double_if_absent("253+roadblock", 0);
    s.set_double_if_absent("-253door", 1);
    scene_table(f).set_double_if_absent("253open", 0);
    // The marker's 0, 0 is a placeholder position; door253_marker_follow puts it 48 above a guard.
    spawn_effect_call(f, "Sprites", 0, 0, kMarker);
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (!is_guard(d)) return;
      value(d, D::speedx) = kGuardWalkSpeed;
      value(d, D::movex) = 0;
    });
  }
  if (scene_table(f).has("253open")) {
    // The clock adds elapsed ticks, not passes: at half a tick per pass, 175 takes 350 passes.
    // Removing the key at the end stops the clock and makes the opening happen once.
    scene_table(f).add_double("253open", frame_units());
    if (scene_table(f).get_number("253open") >= kDoorDelay) {
      scene_table(f).remove("253open");
      tower_roadblock_request(f, kDoorAfterDelay);
      door253_open(f);
    }
  }
  door253_marker_follow(f);
  // This can only lower health: 1500 becomes 1010, and 900 stays 900.
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) == npc_kind::tower_elite && value(n, alt::NPC::health) > kEliteHealthCap) {
      value(n, alt::NPC::health) = kEliteHealthCap;
    }
  });
  const bool hurt = count_where(f, type_id::N_Elite, SelectionStart::select_all,
                                [](FrameObject& b) { return sprite_of(b).animation_is("Hurt"); }) > 0;
  // The hurt animation lasts several passes, so "-252door" is set along with the request to keep
  // it from being sent again.
  if (hurt && !s.has("252+roadblock") && !s.has("-252door")) {
    tower_roadblock_request(f, kDoorOfTheHurt);
    s.set_double_if_absent("-252door", 1);
    s.set_double(story_flag::guideflies, 2);
  }
  if (wrench_back(f)) {
    for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
      if (sprite_of(p).animation_is("6") && sprite_of(p).get_frame() == kWrenchPropFrame) p.destroy();
    });
  }
  FrameObject& m = *first_of(f, type_id::Mother);
  if (value(m, alt::Mother::move1) == special_state::item_get) s.set_string("tools", "1,0,0,0,");
  // All three conditions must hold in one pass; x 1312 itself is enough.
  if (!s.has("-watchman1") && wrench_back(f) && m.exact_x >= kDashFromX) {
    s.set_double_if_absent("-watchman1", 1);
    s.set_double_if_absent("watchman1", 1);
    set_boss_dash_path_call(f, 208, 446, 2345, 446, 0);
  }
}

void tower_room9_events(GameFrame& f) {
  story_table(f).remove("watchman1");
  bool gone = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, D::id) != kDashActor) return;
    value(d, D::variable) += frame_units();
    // This leaves the lambda for one actor and the loop goes on to the next.
    if (value(d, D::variable) < kDashActorTicks) return;
    value(d, D::destroy) = 1;
    gone = true;
  });
  // The call sits outside the loop, so several actors finishing together still give one dash.
  if (gone) set_boss_dash_path_call(f, 688, 896, 686, 40, 0, {type_id::Demo});
}
