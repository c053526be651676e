#pragma once
// The tests of an area section's guarded groups: a bare Level with the gameplay list, the world,
// the group's own flag and the section's key on, and a LocationObject.

#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/hashtable.h"

namespace section_test {

struct Section : level_test::LevelFixture {
  Section(const char* key, level_flag::LevelGroupFlag group, level_test::FixtureOptions options = {})
      : LevelFixture(level_test::LevelStart::bare, options) {
    set_level_flag(f, level_flag::gameplay_group_list, true);
    set_level_flag(f, level_flag::world, true);
    set_level_flag(f, group, true);
    scene().set_double_if_absent(key, 1);
    location = place(type_id::LocationObject, 0, 0);
  }
  FrameObject* location;
};

inline double& v(FrameObject* o, alt::ValueSlot slot) { return value(*o, slot); }

}  // namespace section_test
