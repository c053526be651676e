#pragma once
// The tower's tests: the shared enemy stage on "sh_tower", three screens wide, with the function
// and spawn groups on, the protagonist and its sprite on the arena's floor line, the camera and the
// view anchor, and the watchman's sprite where its room puts it.

#include <string>
#include <vector>

#include "game/areas/area05/area05.h"
#include "game/areas/testing/area_enemy_stage.h"

namespace area05_test {

struct Tower : area_test::EnemyStage {
  explicit Tower(level_test::FixtureOptions options = {}) : EnemyStage("sh_tower", run_section5_events, options) {
    set_level_flag(f, level_flag::function_groups_active, true);
    set_level_flag(f, level_flag::spawn_groups_active, true);
    f.width = 3840;
    // The protagonist on the arena's floor line, where the duel looks for it.
    mother->set_position(2400, 512);
    mother->set_collision_type(collision_type::box);
    first(type_id::Tavik).set_position(2400, 512);
    place(type_id::Scroll, 2688, 360);
    place(type_id::ViewAnchor, 2048, 0);
    place(type_id::ControlState, 0, 0);
  }
  // The fight's story flag written and the duel switched on, as a battle room does.
  void start_fight(int fight) {
    story().set_double_if_absent("watchman_battle", fight);
    story().set_double("watchman_battle", fight);
    set_watchman_duel(f, true);
  }
  Sprite* silver_at(double x, double y) {
    silver = place(type_id::N_Silver, x, y);
    return silver;
  }
  // One of the duel's inner groups, with the watchman's box selected as the duel selects it.
  template <class Group>
  void with_boss(Group group) {
    f.frame_counter += 1;
    call([&] {
      with_kept(f, type_id::NPC, SelectionStart::select_all,
                [](FrameObject& o) { return ::value(o, alt::NPC::type) == tower::watchman_box; },
                [&](InstanceList&) { group(f); });
    });
    commit();
  }
  std::vector<Sprite*> bosses() {
    std::vector<Sprite*> out;
    for (FrameObject* o : all(type_id::NPC)) {
      if (!o->is_destroyed() && value(*o, alt::NPC::type) == tower::watchman_box) out.push_back(static_cast<Sprite*>(o));
    }
    return out;
  }
  Sprite* boss() {
    std::vector<Sprite*> b = bosses();
    return b.empty() ? nullptr : b.front();
  }
  int effects_where(double slot_value, alt::ValueSlot slot) {
    int count = 0;
    for (FrameObject* o : all(type_id::Effects)) count += !o->is_destroyed() && value(*o, slot) == slot_value;
    return count;
  }
  double key(const std::string& k) { return scene().get_number(k); }
  void set(const std::string& k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  bool played(sound_id::SoundId id) {
    for (const auto& s : sounds()) {
      if (s.sound == id) return true;
    }
    return false;
  }
  Sprite* silver = nullptr;
};

// A room of the tower by its room string, its room events run pass by pass.
struct Room : Tower {
  explicit Room(const char* room, level_test::FixtureOptions options = {}) : Tower(options) {
    std::vector<FrameObject*> existing = all(type_id::LocationObject);
    FrameObject* loc = existing.empty() ? static_cast<FrameObject*>(place(type_id::LocationObject, 0, 0)) : existing.front();
    text(*loc, alt::LocationObject::area) = "tower";
    text(*loc, alt::LocationObject::room) = room;
    location = loc;
    commit();
  }
  void events(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(run_section5_room_events);
      commit();
    }
  }
  void walk_to(double x) { mother->set_position(x, mother->exact_y); }
  int blocks() {
    int count = 0;
    for (FrameObject* o : all(type_id::RoomProp)) {
      count += !o->is_destroyed() && static_cast<Sprite*>(o)->animation_is("4") && static_cast<Sprite*>(o)->get_frame() == 66;
    }
    return count;
  }
  int walls() {
    int count = 0;
    for (FrameObject* o : all(type_id::SolidWall)) count += !o->is_destroyed();
    return count;
  }
  FrameObject* location = nullptr;
};

}  // namespace area05_test
