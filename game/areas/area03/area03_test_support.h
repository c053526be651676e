#pragma once
// The island town's enemy tests: the shared enemy stage on "sh_calvostra", recording the sounds
// its passes start.

#include <gtest/gtest.h>

#include "game/areas/area03/area03.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/sprite.h"

namespace area03_test {

inline level_test::FixtureOptions with_sounds(level_test::FixtureOptions options) {
  options.record_sounds = true;
  return options;
}

struct Isle : area_test::EnemyStage {
  explicit Isle(level_test::FixtureOptions options = {})
      : EnemyStage("sh_calvostra", run_section3_events, with_sounds(options)) {
    scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
  }
  // The soldiers' tests stand in the town's one-screen room "vesh" "5+" (their records name it).
  void town_room() {
    FrameObject& location = first(type_id::LocationObject);
    value(location, alt::LocationObject::room_width_screens) = 1;
    text(location, alt::LocationObject::area) = "vesh";
    text(location, alt::LocationObject::room) = "5+";
  }
};

// The island's room tests: a bare Level in a "vesh" room (the world and the function groups
// running), the protagonist at (600, 300), and a pass of the area's room events.
struct IsleRoom : level_test::LevelFixture {
  explicit IsleRoom(const char* room, double level_started = 1, level_test::FixtureOptions options = {})
      : LevelFixture(level_test::LevelStart::bare, options) {
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = "vesh";
    text(location, alt::LocationObject::room) = room;
    global(global_value::level_started) = level_started;
    set_flag(level_flag::world, true);
    set_flag(level_flag::function_groups_active, true);
    mother = place(type_id::Mother, 600, 300);
    place(type_id::Tavik, 600, 300);
  }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(run_section3_room_events);
      commit();
    }
  }
  Sprite* mother = nullptr;
};

// The boss room "29+" at the story value `vesh` (entered while `level_started` is 0), recording the
// sounds its passes start.
struct BossRoom : IsleRoom {
  explicit BossRoom(double vesh, double level_started = 0) : IsleRoom("29+", level_started, with_sounds({})) {
    set_flag(level_flag::gameplay_group_list, true);
    set_flag(level_flag::spawn_groups_active, true);
    scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
    story().set_double_if_absent("vesh", vesh);
    story().set_double_if_absent("objective", 5);
    story().set_string_if_absent("party", "1");
    story().set_string_if_absent("map_icons", "x");
  }
  // The first live part of the machine with that number.
  Sprite& part(int n) {
    for (FrameObject* o : all(type_id::BossPart)) {
      if (!o->is_destroyed() && value(*o, alt::BossPart::ShockMachine::part) == n) return *static_cast<Sprite*>(o);
    }
    ADD_FAILURE() << "no part " << n;
    return *static_cast<Sprite*>(all(type_id::BossPart).front());
  }
  // The live objects of a type, or those whose `slot` holds `kind` (0: all of them).
  int count(int type, double kind = 0, alt::ValueSlot slot = alt::NPC::type) {
    int n = 0;
    for (FrameObject* o : all(type)) n += !o->is_destroyed() && (kind == 0 || value(*o, slot) == kind) ? 1 : 0;
    return n;
  }
  double vesh() { return story().get_number("vesh"); }
  // The sounds played so far with that bank number.
  int plays_of(sound_id::SoundId sound) {
    int n = 0;
    for (const level_test::PlayedSound& s : sounds()) n += s.sound == sound ? 1 : 0;
    return n;
  }
};

}  // namespace area03_test
