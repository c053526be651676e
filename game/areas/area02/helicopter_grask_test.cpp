// Grask in the helicopter fight's first phase: his distance band and the arena's bounds, the throw
// clock and the bomb, the cover through a strafing run, and the knock-down after every 30 points
// of damage with its first-time lines by the weapon.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/areas/area02/helicopter_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/sprite.h"

namespace helicopter_grask_test {

using helicopter::GraskMode;
using helicopter_test::HeliFight;
using section_test::v;

double mode_of(GraskMode m) { return as_number(m); }

// A fight in the hover with Grask at `x` and the protagonist at `hero`.
struct GraskFight : HeliFight {
  GraskFight(double x, double hero) {
    body_at(3520, 224);
    box = grask_at(x);
    protagonist_at(hero);
    set("heli_mode", 2);
    set("heli_mode2", -100000);
  }
  FrameObject* bomb() {
    for (FrameObject* b : all(type_id::NPC)) {
      if (!b->is_destroyed() && v(b, alt::NPC::type) == npc_kind::thrown_explosive) return b;
    }
    return nullptr;
  }
  FrameObject* box;
};

TEST(Grask, KeepsHisDistanceInsideTheArena) {
  struct Case {
    double x, hero;
    double moving, direction;
  };
  for (const Case& c : {Case{3500, 3700, 1, -1},     // too near: walks away
                        Case{3500, 3830, 0, 1},      // in the band: stands facing the protagonist
                        Case{3500, 3900, 1, 1},      // too far: walks towards
                        Case{4216, 4700, 0, -1},     // at the right bound
                        Case{2824, 2300, 0, 1}}) {   // at the left bound
    SCOPED_TRACE(c.x);
    GraskFight s(c.x, c.hero);
    s.set("grask_add", 0);
    s.update();
    EXPECT_EQ(v(s.box, alt::NPC::moving), c.moving);
    EXPECT_EQ(v(s.box, alt::NPC::direction), c.direction);
  }
}

TEST(Grask, ThrowsOnlyInReachOnceAndTheSecondThrowBringsTheHelicopter) {
  GraskFight s(3500, 4100);  // 600 px: out of reach
  s.set("heli_mode", -2);
  s.set("grask_add", 149.5);
  s.update();
  EXPECT_EQ(s.key("grask_mode"), mode_of(GraskMode::on_foot));
  EXPECT_GT(s.key("grask_add"), 150);  // the clock runs on
  s.first(type_id::Mother).set_x(3900);
  s.update();
  EXPECT_EQ(s.key("grask_mode"), mode_of(GraskMode::throwing));
  EXPECT_EQ(s.key("heli_mode"), -1);
  // The bomb leaves at frame 6, once however long the frame lasts.
  Sprite& grask = sprite_of(*s.all(type_id::N_Grask)[0]);
  grask.force_frame(6);
  s.update();
  s.update();
  int bombs = 0;
  for (FrameObject* b : s.all(type_id::NPC)) bombs += v(b, alt::NPC::type) == npc_kind::thrown_explosive ? 1 : 0;
  EXPECT_EQ(bombs, 1);
  ASSERT_NE(s.bomb(), nullptr);
  EXPECT_EQ(v(s.bomb(), alt::NPC::variable), helicopter::kGraskBombVariant);
  EXPECT_EQ(s.text(*s.bomb(), alt::NPC::data), "10,100,0,12,67");
  grask.force_frame(11);
  s.update();
  EXPECT_EQ(s.key("grask_mode"), mode_of(GraskMode::on_foot));
  EXPECT_FALSE(s.scene().has("graskbomb"));
}

TEST(Grask, TakesCoverAtTheNearerSpotAndCannotBeHurtThere) {
  for (const double x : {3300.0, 3700.0}) {
    SCOPED_TRACE(x);
    GraskFight s(x, 3000);
    s.set("grask_mode", mode_of(GraskMode::taking_cover));
    s.set("grask_add", 0);
    s.set("heli_mode4", 500);
    v(s.box, alt::NPC::health) = 400;
    s.update();
    EXPECT_EQ(v(s.box, alt::NPC::health), 500);
    EXPECT_EQ(s.text(*s.box, alt::NPC::weaknesses), "");
    for (int i = 0; i < 120 && s.key("grask_add") == 0; ++i) s.update();
    EXPECT_EQ(s.key("grask_add"), 1);
    EXPECT_NEAR(s.box->exact_x, x < 3520 ? 3168 : 3872, 16);
    EXPECT_EQ(s.key("grask_mode"), mode_of(GraskMode::taking_cover));
  }
}

TEST(Grask, AKnockDownEvery30PointsSaysEachWeaponsLineOnce) {
  struct Case {
    double hitby;
    double text;  // 0: the line is not said, the knock-down counts toward the fourth
  };
  for (const Case& c : {Case{5, 446}, Case{1, 444}, Case{3, 447}, Case{8, 0}}) {
    SCOPED_TRACE(c.hitby);
    GraskFight s(3500, 3830);
    v(s.box, alt::NPC::health) = 470;
    v(s.box, alt::NPC::hitby) = c.hitby;
    s.update();
    EXPECT_EQ(s.key("grask_mode"), mode_of(GraskMode::knocked_down));
    EXPECT_EQ(s.text(*s.box, alt::NPC::weaknesses), "");
    v(s.box, alt::NPC::air) = air_state::grounded;
    s.update();
    EXPECT_EQ(s.key("grask_add"), 2);  // landed: the clock starts at 1 and runs in the same update
    s.set("grask_add", 124.5);
    s.update();
    EXPECT_EQ(s.line_shown(c.text), c.text != 0);
    EXPECT_EQ(s.key("grask_stuns"), c.text != 0 ? 0 : 1);
    s.set("grask_add", 141.5);
    s.update();
    EXPECT_EQ(s.key("grask_mode"), mode_of(GraskMode::on_foot));
    EXPECT_EQ(v(s.box, alt::NPC::health), 500);
    EXPECT_EQ(s.text(*s.box, alt::NPC::weaknesses), "1,1,1,1,1,1,0,1,1,1");
  }
}

}  // namespace
