/*
 * Checks where a scripted motion leaves its target, always going through position_objects_call. A
 * table covers effects, NPCs and scene actors, each row in a fresh level with one object; a second
 * test drives the movement box and the camera in one level, so its calls build on each other.
 * Expected numbers follow from start + (end - start) * t, with t capped at 1 but not at 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace scripted_positions_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// These repeat constants private to scripted_positions.cpp, so a change there has to be made here
// too.
constexpr double kMovementBox = -1;
constexpr double kCamera = -2;

struct Case {
  const char* name;
  int type;  // the target's type, or -1 / -2
  PositionMotion motion;  // target filled in for objects
  double x, y;            // where the object is afterwards (its position, an NPC's "x"/"y" values)
};

// The object starts at (10, 20); motions run from time 100 to 200.
TEST(ScriptedPositions, PlaceAndSlideTable) {
  // Motions list target, start and end time, start x and y, end x and y, then the current time. At
  // time 50, t is -0.5 and x is 50 + 250 * -0.5 = -75; an end of 0 leaves that axis alone, hence y
  // stays 20.
  const Case cases[] = {
      {"an effect is placed", type_id::Effects, {0, 100, 200, 300, 400, 0, 0, 150}, 300, 400},
      {"an NPC gets only its values", type_id::NPC, {0, 100, 200, 300, 400, 0, 0, 150}, 300, 400},
      {"a scene actor is not placed, only moved", type_id::Demo, {0, 100, 200, 300, 400, 0, 0, 150}, 10, 20},
      {"an end of 0.5 counts as none", type_id::Effects, {0, 100, 200, 300, 400, 0.5, 0, 150}, 300, 400},
      {"halfway", type_id::Effects, {0, 100, 200, 0, 0, 300, 800, 150}, 150, 400},
      {"at the start", type_id::Demo, {0, 100, 200, 50, 0, 300, 0, 100}, 50, 20},
      {"past the end", type_id::Effects, {0, 100, 200, 50, 0, 300, 0, 260}, 300, 20},
      {"before the start: no lower bound", type_id::Effects, {0, 100, 200, 50, 0, 300, 0, 50}, -75, 20},
      {"a span of no length has arrived", type_id::Effects, {0, 100, 100, 50, 0, 300, 0, 100}, 300, 20},
      {"only y", type_id::NPC, {0, 100, 200, 0, 100, 0, 300, 150}, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFixture level(LevelStart::game);
    FrameObject& o = *level.place(c.type, 10, 20);
    PositionMotion m = c.motion;
    m.target = o.get_identity_value();
    // Repeating the motion cannot shift the result, since it is computed from the parameters and
    // not from where the object stands.
    for (int saved : {type_id::Demo, type_id::NPC, type_id::Effects}) {
      level.call([&] { position_objects_call(level.f, m, {saved}); });
    }
    if (c.type == type_id::NPC) {
      EXPECT_EQ(o.exact_x, 10);  // an NPC's position is its own code's business
      // A motion along y alone never writes the NPC's x value, so that row's x is not compared.
      if (c.motion.end_x != 0 || c.motion.end_y == 0) { EXPECT_EQ(level.value(o, alt::NPC::x), c.x); }
      EXPECT_EQ(level.value(o, alt::NPC::y), c.y);
    } else {
      EXPECT_EQ(o.exact_x, c.x);
      EXPECT_EQ(o.exact_y, c.y);
    }
  }
}

TEST(ScriptedPositions, TheMovementBoxAndTheCamera) {
  LevelFixture level(LevelStart::game);
  level.step();
  FrameObject& box = level.first(type_id::Mother);
  FrameObject& camera = level.first(type_id::Scroll);
  const double camera_x = camera.exact_x;
  auto call = [&](PositionMotion m) { level.call([&] { position_objects_call(level.f, m); }); };
  call({kMovementBox, 0, 100, 0, 0, 201, 0, 50});  // 100.5: the box stands on whole pixels, halves up
  EXPECT_EQ(level.value(box, alt::Mother::x), 100.5);
  EXPECT_EQ(box.exact_x, 101);
  // Halfway is -2.5: the value keeps the fraction, while the position rounds up to -2, not away
  // from zero to -3.
  call({kMovementBox, 0, 100, 0, 0, -5, 0, 50});
  EXPECT_EQ(level.value(box, alt::Mother::x), -2.5);
  EXPECT_EQ(box.exact_x, -2);
  // With both ends 0 the box is put at the start point, whatever the time.
  call({kMovementBox, 0, 100, 33, 44, 0, 0, 50});
  EXPECT_EQ(box.exact_x, 33);
  EXPECT_EQ(box.exact_y, 44);
  // Both axes slide in one call, and only the camera's slide values change, not its position.
  call({kCamera, 0, 100, 0, 0, 640, 360, 50});
  EXPECT_EQ(level.value(camera, alt::Scroll::slidex), 320);
  EXPECT_EQ(level.value(camera, alt::Scroll::slidey), 180);
  EXPECT_EQ(camera.exact_x, camera_x);
  // An identity no object has moves nothing.
  FrameObject& effect = *level.place(type_id::Effects, 10, 20);
  call({effect.get_identity_value() + 1, 0, 100, 50, 60, 0, 0, 50});
  EXPECT_EQ(effect.exact_x, 10);
}

}  // namespace
