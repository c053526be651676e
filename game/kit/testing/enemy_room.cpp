/*
 * Fills a Level under test with scenery and enemies, placing objects through the fixture and
 * writing their values directly. The room builders share two helpers: one for walls and floors,
 * one that gives an enemy a common set of movement values, which the builders then override for
 * special cases. Nothing is kept here between calls, so building twice on one Level lays a second
 * set of objects over the first.
 */
#include "game/kit/testing/enemy_room.h"

#include <algorithm>
#include <iterator>

#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/npc_setup.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace level_test {

namespace {

namespace N = alt::NPC;

// Y grows downward: the lower ground is at 600 + 300 = 900, and things above the floor subtract
// from this.
constexpr double kFloorTop = 600;
constexpr double kRoomWidth = 2400;
// One walker kind of each of the ten sections.
constexpr double kSectionKinds[] = {1, 7, 12, 20, 25, 28, 32, 36, 38, 40};

Sprite* solid(LevelFixture& level, double left, double top, float w, float h) {
  Sprite* s = level.place(type_id::SolidWall, left, top, level_layer::collisions);
  s->set_width(w);
  s->set_height(h);
  return s;
}

// Every enemy starts at y 560, moving, with direction 1; callers pick only x and must write their
// own values after this returns.
FrameObject* enemy(LevelFixture& level, double kind, double x) {
  FrameObject* n = level.place(type_id::NPC, x, kFloorTop - 40);
  level.value(*n, N::type) = kind;
  level.value(*n, N::width) = 32;
  level.value(*n, N::height) = 32;
  level.value(*n, N::enabled) = 1;
  level.value(*n, N::gravity) = 1200;
  level.value(*n, N::maxfall) = 600;
  level.value(*n, N::decelerate) = 900;
  level.value(*n, N::maxspeed) = 150;
  level.value(*n, N::moving) = 1;
  level.value(*n, N::direction) = 1;
  return n;
}

}  // namespace

void build_enemy_room(LevelFixture& level, int enemies_per_kind) {
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "blocky";
  level.text(location, alt::LocationObject::room) = "3+";
  // The tremor keys as a save holds them, whether or not the Level made them already.
  Hashtable& story = level.story();
  struct Key {
    const char* name;
    int value;
  };
  for (const Key& k : {Key{"tremors", 0}, Key{"tremors_count", 0}, Key{"tremors_particles", 0},
                       Key{"tremors_prevent", 0}, Key{"tremors_wait", 40}, Key{"tremors_last", 30},
                       Key{"tremors_severity", 4}}) {
    story.set_int_if_absent(k.name, k.value);
    story.set_int(k.name, k.value);
  }

  solid(level, 0, kFloorTop, 1800, 64);                     // the floor, ending at a ledge
  solid(level, 0, kFloorTop + 300, kRoomWidth, 64);          // the ground below the ledge
  solid(level, 0, kFloorTop - 200, 32, 200);                 // the left wall
  // Spans y 700 to 900, so it ends where the lower ground begins.
  solid(level, kRoomWidth - 32, kFloorTop + 100, 32, 200);  // the right wall below
  Sprite* platform = level.place(type_id::Platform, 1200, kFloorTop - 120, level_layer::collisions);
  platform->set_width(200);
  FrameObject* box = level.place(type_id::ObstacleBox, 900, kFloorTop - 24, level_layer::collisions);
  level.value(*box, alt::ObstacleBox::hangable) = 1;
  FrameObject* enemy_wall = level.place(type_id::ObstacleBox, -400, 0, level_layer::collisions);
  level.value(*enemy_wall, alt::ObstacleBox::wall_id) = 66066;
  // The home point, 1600, lies 200 short of the ledge at 1800, though the object itself starts
  // outside the room at -400.
  level.value(*enemy_wall, alt::ObstacleBox::home_x) = 1600;
  level.value(*enemy_wall, alt::ObstacleBox::home_y) = kFloorTop - 16;

  double x = 100;
  for (double kind : kSectionKinds) {
    for (int i = 0; i < enemies_per_kind; ++i) {
      FrameObject* n = enemy(level, kind, x);
      if (i % 2 == 1) level.value(*n, N::direction) = -1;
      // The step shrinks as the count grows, keeping walkers on the floor: 3 per kind gives 1500 /
      // 30 = 50, so x runs from 100 to 1550. With 0 per kind the division is never reached.
      x += 1500.0 / (std::size(kSectionKinds) * static_cast<double>(enemies_per_kind));
    }
  }
  FrameObject* roller = enemy(level, 31, 700);
  level.value(*roller, N::roller) = 1;
  level.value(*roller, N::speed) = 400;
  FrameObject* jumper = enemy(level, 22, 1250);
  level.value(*jumper, N::speed2) = -700;
  level.value(*jumper, N::moving) = 0;
  FrameObject* carrier = enemy(level, 13, 500);
  // The body's id and the platform's link_id below repeat this number; change all three together.
  level.value(*carrier, N::id) = 9000;
  set_state(level.value(*carrier, N::set), NpcSetup::registered);
  FrameObject* body = level.place(type_id::Gadget, 0, 0);
  level.value(*body, alt::Gadget::kind) = gadget_kind::box_body;
  level.value(*body, alt::Gadget::id) = 9000;
  level.value(*body, alt::Gadget::setup_stage) = 2;  // placed set up: the world gadgets leave it as it is
  FrameObject* top = level.place(type_id::Platform, 0, 0, level_layer::collisions);
  level.value(*top, alt::Platform::link_id) = 9000;
  for (double kind : {npc_kind::shotgun_companion, npc_kind::bomb_ally, npc_kind::sword_ally}) {
    // x carries on from the walkers: after 3 per kind it is 1600, so these stand at 1620, 1640 and
    // 1660.
    enemy(level, kind, x += 20);
  }
  enemy(level, npc_kind::thrown_explosive, 300);
  enemy(level, npc_kind::skull_bomb, 350);
}

void build_crowd_room(LevelFixture& level, int walkers) {
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "blocky";
  level.text(location, alt::LocationObject::room) = "3+";
  constexpr double kSpacing = 24;
  constexpr double kMargin = 100;
  // The floor outgrows 2400 from 92 walkers on: 200 + 92 * 24 = 2408.
  const double width = std::max(kRoomWidth, 2 * kMargin + walkers * kSpacing);
  solid(level, 0, kFloorTop, static_cast<float>(width), 64);
  solid(level, 0, kFloorTop - 200, 32, 200);
  solid(level, width - 32, kFloorTop - 200, 32, 200);
  for (int i = 0; i < walkers; ++i) {
    // Kinds repeat every ten and directions every two, so walkers of one kind all start facing the
    // same way: 0, 10 and 20 share kind 1 and direction 1.
    FrameObject* n = enemy(level, kSectionKinds[static_cast<size_t>(i) % std::size(kSectionKinds)],
                           kMargin + i * kSpacing);
    if (i % 2 == 1) level.value(*n, N::direction) = -1;
  }
}

void heal_protagonist(LevelFixture& level) {
  // Sets the value outright, so repeated calls do not add up.
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
}

}  // namespace level_test
