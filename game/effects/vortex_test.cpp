#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace vortex_test {

namespace E = alt::Effects;
namespace M = alt::Mother;
using hazard_test::HazardLevel;

// The protagonist's point (48 pixels above its feet) at (px, py), the vortex at distance `dx`
// to its right; no NPCs anchor anything.
struct Pull {
  explicit Pull(double dx, double dy = 0, double maxspeed = 500) {
    for (FrameObject* o : h.level.all(group_id::Solids)) o->set_position(-5000, -5000);
    for (FrameObject* o : h.level.all(type_id::NPC)) h.level.value(*o, alt::NPC::air) = air_state::rising;  // none anchors the pull
    h.level.value(h.mother(), M::maxspeed) = maxspeed;
    h.mother().set_position(1000, 1048);
    vortex = h.effect(effect_kind::vortex, 1000 + dx, 1000 + dy);
    h.level.value(*vortex, E::variable4) = 1;  // no particles
  }
  HazardLevel h;
  Sprite* vortex = nullptr;
};

TEST(Vortex, PullsHarderTheCloserUpToTheTopSpeedLess50) {
  struct Case {
    double distance, maxspeed, pull;
  };
  const Case cases[] = {{600, 500, 0}, {700, 500, 0}, {400, 500, 200}, {100, 500, 450},
                        {100, 300, 250}, {100, 40, -10}, {32, 500, 450}};
  for (const Case& c : cases) {
    Pull p(c.distance, 0, c.maxspeed);
    p.h.dispatch();
    EXPECT_EQ(p.h.level.value(*p.vortex, E::variable8), c.pull) << c.distance << " " << c.maxspeed;
    const double moved = p.h.mother().exact_x - 1000;
    const bool pulled = c.pull > 0 && c.distance > 32;
    EXPECT_EQ(moved, pulled ? std::floor(c.pull / 60 + 0.5) : 0) << c.distance << " " << c.maxspeed;
  }
}

// The vertical pull is twice the horizontal; it stops while an NPC falls, or while one stands
// and the vortex lies above.
TEST(Vortex, TheVerticalPullIsDoubleAndNPCsOnTheGroundOrFallingStopIt) {
  struct Case {
    double dy;       // the vortex below (+) or above (-) the protagonist's point
    double npc_air;  // -1: no NPC
    bool vertical;
  };
  const Case cases[] = {{300, -1, true}, {-300, -1, true}, {-300, 0, false}, {300, 0, true}, {300, 2, false}, {-300, 1, true}};
  for (const Case& c : cases) {
    Pull p(0.0, c.dy);
    if (c.npc_air >= 0) {
      Sprite* npc = p.h.level.place(type_id::NPC, -3000, -3000);
      p.h.level.value(*npc, alt::NPC::air) = c.npc_air;
    }
    p.h.dispatch();
    const double moved = p.h.mother().exact_y - 1048;
    EXPECT_DOUBLE_EQ(moved, c.vertical ? 300.0 * 2 / 60 * (c.dy > 0 ? 1 : -1) : 0) << c.dy << " " << c.npc_air;
    EXPECT_EQ(p.h.level.value(p.h.level.first(type_id::Tavik), alt::Tavik::idle), 4);
  }
}

// Dragged into a wall, it is stepped back one pixel at a time, at most 33.
TEST(Vortex, TheProtagonistIsSteppedBackOutOfWalls) {
  for (double depth : {3.0, 40.0}) {
    Pull p(0.0, 300);
    Sprite& mother = p.h.mother();
    const double feet = mother.get_box_edge(BoxEdge::bottom);
    // After the pull of 10 pixels down the box's bottom is `depth` pixels into the wall.
    p.h.wall(800, feet + 10 - depth, 400, 200);
    p.h.level.value(mother, M::y) = -1;
    p.h.dispatch();
    if (depth < 33) {
      EXPECT_NEAR(mother.get_box_edge(BoxEdge::bottom), feet + 10 - depth, 1) << "just clear of the wall";
      EXPECT_EQ(p.h.level.value(mother, M::y), mother.exact_y);
    } else {
      EXPECT_EQ(mother.exact_y, 1048 + 10 - 33);
      EXPECT_EQ(p.h.level.value(mother, M::y), -1) << "still stuck: not recorded";
    }
  }
}

TEST(Vortex, AnnouncesItselfOnceAndCollapsesAt400Ticks) {
  HazardLevel h;
  h.mother().set_position(5000, 5000);
  Sprite* v = h.effect(effect_kind::vortex, 300, 300);
  Sprite* held = h.effect(effect_kind::vortex, 600, 300);
  h.level.value(*held, E::variable4) = 1;
  const size_t before = h.level.sounds().size();
  h.dispatch();
  ASSERT_GE(h.level.sounds().size(), before + 2);
  EXPECT_EQ(h.level.sounds()[before].sound, sound_id::hum);
  EXPECT_EQ(h.level.sounds()[before + 1].sound, sound_id::roar);
  EXPECT_EQ(h.level.value(h.level.first(type_id::Scroll), alt::Scroll::shake), 20);
  EXPECT_EQ(h.level.value(*held, E::variable), 1);
  for (int tick = 2; tick <= 400; ++tick) {
    h.dispatch();
    EXPECT_EQ(v->is_destroyed(), tick == 400) << tick;
    if (v->is_destroyed()) break;
  }
  size_t announcements = 0;
  for (const auto& s : h.level.sounds()) announcements += s.sound == sound_id::hum ? 1 : 0;
  EXPECT_EQ(announcements, 1u);
  EXPECT_FALSE(held->is_destroyed()) << "a held vortex does not age";
}

}  // namespace
