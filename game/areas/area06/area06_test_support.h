#pragma once
// The mountain's tests: the shared enemy stage on "sh_mountain", three screens wide, the cave
// boss built from its request, and a room of the mountain running its room events.

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/world/world.h"
#include "runtime/platform/channels.h"

namespace area06_test {

struct Mountain : area_test::EnemyStage {
  explicit Mountain(level_test::FixtureOptions options = {}) : EnemyStage("sh_mountain", run_section6_events, options) {
    f.width = 4000;  // the boss room's three screens
  }
  // One pass of the section, begun as the runtime's step begins one: what the last pass destroyed
  // (or the test between passes) has left the lists.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.flush_destroyed();
      EnemyStage::pass();
    }
  }
  // The cave boss built as its room asks for it: the byte on, the request, one pass.
  void build_boss() {
    set_mountain_boss_on(f, true);
    scene().set_double_if_absent("make_klonderb", 0);
    pass();
  }
  Sprite* piece(double index) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, alt::BossPart::MountainBoss::piece_index) == index) return static_cast<Sprite*>(p);
    }
    return nullptr;
  }
  Sprite* box(double kind) {
    for (FrameObject* n : all(type_id::NPC)) {
      if (!n->is_destroyed() && value(*n, alt::NPC::type) == kind) return static_cast<Sprite*>(n);
    }
    return nullptr;
  }
};

// The boss built in its room with the creature's body and sprite, the fight under way.
struct Creature : Mountain {
  Creature() {
    demo = place(type_id::Demo, 1500, 540);
    silver = place(type_id::N_Silver, 1500, 540);
    build_boss();
    pass();
    scene().set_double("e_active", mountain_boss_phase::fight);
  }
  double key(const char* k) { return scene().get_number(k); }
  SilverState state() { return state_in<SilverState>(key("e_silverbehave")); }
  // The creature stunned as its box's health falls, then the clock put where the test wants it.
  void stun_at(double clock, double step = 0) {
    value(*box(mountain_boss_box::silver), alt::NPC::health) = 900;
    pass();
    ASSERT_EQ(state(), SilverState::stunned);
    EXPECT_EQ(global(global_value::hit_stop_timer), 25);
    global(global_value::hit_stop_timer) = 0;  // the hit stop holds the fight still
    scene().set_double("e_silveradd", clock);
    scene().set_double("e_silveradd2", step);
  }
  Sprite* demo = nullptr;
  Sprite* silver = nullptr;
};

// A mountain room on a bare Level, running (not starting) unless the test says so.
struct MountainRoom : level_test::LevelFixture {
  explicit MountainRoom(const char* room) : LevelFixture(level_test::LevelStart::bare) {
    FrameObject* location = place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    text(*location, alt::LocationObject::area) = "mountain";
    text(*location, alt::LocationObject::room) = room;
    global(global_value::level_started) = 1;
    set_level_flag(f, level_flag::world, true);
    set_level_flag(f, level_flag::function_groups_active, true);
    mother = place(type_id::Mother, 3000, 500);
    place(type_id::Scroll, 2000, 360);
    place(type_id::ViewAnchor, 0, 0);
  }
  void run() {
    call(run_section6_room_events);
    commit();
  }
  std::vector<std::string> groups_run() {
    std::vector<std::string> trace;
    f.state<WorldState>().trace = &trace;
    run();
    f.state<WorldState>().trace = nullptr;
    return trace;
  }
  Sprite* mother = nullptr;
};

// The machine room "42" with its scenes able to start and a 1280 x 720 view, passed update by
// update; the ride's hum channel is unlocked again at the end.
struct MachineRoom42 : MountainRoom {
  MachineRoom42() : MountainRoom("42+") {
    set_level_flag(f, level_flag::gameplay_group_list, true);
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
  }
  ~MachineRoom42() { set_channel_locked(omega_ride::hum_channel, false); }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.flush_destroyed();
      f.frame_counter += 1;
      f.total_time += dt();
      run();
    }
  }
  double key(const char* k) { return scene().get_number(k); }
};

}  // namespace area06_test
