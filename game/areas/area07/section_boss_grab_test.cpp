// The section boss's grab (lunge, hold, rise, five throws onto the floor, the final blow and the
// leap back), its taunt walk and the three goop drops that follow it.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area07/section_boss_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace section_boss_grab_test {

using section_boss_test::Hall;
namespace N = alt::NPC;
namespace M = alt::Mother;

// Runs the grab until its count reaches `to` (or a long time has passed); returns the passes.
int until_count(Hall& s, double to, int limit = 400) {
  int passes = 0;
  while (s.key("black_count") < to && passes < limit) {
    s.value(*s.box(), N::air) = air_state::grounded;
    s.pass();
    ++passes;
  }
  return passes;
}

// The whole grab: the lunge reaches the protagonist in 8 updates, the hold counts from 2 to 40 on
// the ground (38 ticks), the rise 20; then five throws end on the floor, each bouncing him back up, and the fifth
// frees him with the blow that leaves him at 10 health (100 when he has no more). The boss then
// leaps back to its side, and the taunt and the drops begin. With no floor the throws end at the
// hall's floor line and say so.
TEST(SectionBossGrab, FiveThrowsOntoTheFloorThenTheBlowAndTheLeapBack) {
  struct Case {
    bool floor;
    double health, damage;
  } cases[] = {{true, 60, 50}, {true, 10, 100}, {false, 60, 50}};
  for (const Case& c : cases) {
    Hall s(c.floor);
    // The protagonist's floor: his feet touch it a little below the boss's.
    if (c.floor) s.wall(0, 700, 3840, 16);
    s.value(*s.all(type_id::ViewAnchor).front(), alt::ViewAnchor::health) = c.health;
    s.mother->set_position(700, 638);
    s.fighting(6);
    s.keys({{"black_count", 0}});
    s.pass();
    EXPECT_EQ(s.key("black_count"), 1);
    EXPECT_EQ(s.global(global_value::hit_stop_timer), 50);
    EXPECT_EQ(s.key("black_gox"), 700);
    s.value(*s.box(), N::air) = air_state::rising;
    int lunge = 0;
    while (s.key("black_count") == 1 && lunge < 20) {
      s.pass();
      ++lunge;
    }
    EXPECT_NEAR(lunge, 8, 1);
    EXPECT_EQ(s.key("black_count"), 2);
    EXPECT_EQ(s.value(*s.mother, M::stop), 1) << "held";
    EXPECT_TRUE(static_cast<Sprite*>(s.all(type_id::Tavik).front())->animation_is("Grabbed"));
    s.pass(5);
    EXPECT_LT(s.key("black_count"), 3) << "the hold counts only on the ground";
    EXPECT_NEAR(until_count(s, 100), 38, 1);
    EXPECT_NEAR(until_count(s, 300), 20, 1);
    int impacts = 0;
    double last = s.key("black_gos");
    for (int i = 0; i < 2000 && !s.scene().has("black_cocky"); ++i) {
      s.value(*s.box(), N::air) = air_state::grounded;
      s.pass();
      if (s.key("black_gos") == last + 1) {
        ++impacts;
        last = s.key("black_gos");
        ASSERT_LE(s.mother->exact_y, c.floor ? 720 : 848) << "the throw ends on the floor";
      }
    }
    EXPECT_EQ(impacts, 5) << c.floor;
    EXPECT_EQ(s.key("black_count"), 0) << "released and leaping back";
    EXPECT_EQ(s.key("black_mode"), 0);
    EXPECT_EQ(s.global(global_value::hit_stop_timer), 20);
    EXPECT_EQ(s.key("black_go"), 1);
    EXPECT_EQ(s.key("black_gos"), 1.2);
    EXPECT_EQ(s.key("black_gox"), 1712) << "from the left half, 448 px right of the middle";
    EXPECT_TRUE(s.scene().has("black_cocky"));
    EXPECT_TRUE(s.scene().has("black_enemies"));
    EXPECT_TRUE(s.scene().has("spareaslot"));
    EXPECT_EQ(s.value(*s.mother, M::stop), 0) << "free again";
    double blow = -1;
    for (FrameObject* r : s.all(type_id::Randoms)) {
      if (r->get_width() == 32 && s.value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist) {
        blow = s.value(*r, alt::Randoms::HitBox::damage);
      }
    }
    EXPECT_EQ(blow, c.damage) << c.health;
    EXPECT_EQ(s.log().find("no floor under the thrown") != std::string::npos, !c.floor);
  }
}

// The lunge's goal stays inside the hall's bounds even when the protagonist stands beyond them.
TEST(SectionBossGrab, TheLungeGoalStaysInsideTheHall) {
  for (double x : {300.0, 2200.0}) {
    Hall s;
    s.mother->set_position(x, 638);
    s.fighting(6);
    s.keys({{"black_count", 0}});
    s.pass();
    EXPECT_EQ(s.key("black_gox"), x < 1000 ? 680 : 1866) << x;
    EXPECT_EQ(s.key("black_wasx"), 1000) << "the start is the boss's own place";
  }
}

// After a grab the boss walks slowly at the protagonist once its body rests ("Default"), punches
// him within 128 px, or gives up after 800 ticks (sooner when hit).
TEST(SectionBossGrab, TheTauntWalkEndsInAPunchOrByTime) {
  struct Case {
    double mother_x, vulnerable;
    double mode;
    int passes;
  } cases[] = {{400, 1, 0, 800}, {1100, 1, 3, 1}, {400, -15, 0, 56}};
  for (const Case& c : cases) {
    Hall s;
    s.mother->set_position(c.mother_x, 638);
    s.fighting(0);
    s.keys({{"black_cocky", 0}, {"black_dontbehave", 1000}});
    FrameObject& box = *s.box();
    s.value(box, N::enabled) = 1;
    s.value(box, N::air) = air_state::grounded;
    s.value(box, N::vulnerable) = c.vulnerable;
    s.character->set_animation("Default");
    s.pass();
    EXPECT_TRUE(s.character->animation_is("Walk")) << c.mother_x;
    EXPECT_EQ(s.value(box, N::maxspeed), 75);
    int passes = 1;
    while (s.scene().has("black_cocky") && passes < 1000) {
      s.pass();
      ++passes;
    }
    EXPECT_NEAR(passes, c.passes, 1) << c.mother_x << " " << c.vulnerable;
    EXPECT_EQ(s.key("black_mode"), c.mode) << c.mother_x;
  }
}

// The drops come when the drop clock passes 70, 130 and 190; as each drop moves the clock on to 100
// and 160, they fall 70, 100 and 130 ticks after the grab. Enemies still alive when a wave begins
// take the wave away. Those enemies never have more than 30 health.
TEST(SectionBossGrab, ThreeGoopDropsFollowUnlessEnemiesRemain) {
  for (bool enemies : {false, true}) {
    Hall s;
    s.fighting(1);
    s.keys({{"black_enemies", 0}});
    Sprite* enemy = enemies ? s.npc(npc_kind::first_area_enemy, 1500, 600) : nullptr;
    if (enemy != nullptr) s.value(*enemy, N::health) = 80;
    std::vector<int> drops_at;
    int drops = 0;
    for (int t = 1; t <= 200; ++t) {
      s.pass();
      const int now = s.effects_of(effect_kind::hatching_spawner);
      if (now > drops) drops_at.push_back(t);
      drops = now;
    }
    if (enemies) {
      EXPECT_TRUE(drops_at.empty());
      EXPECT_EQ(s.value(*enemy, N::health), 30);
      EXPECT_EQ(s.value(*enemy, N::drop), 45);
    } else {
      EXPECT_EQ(drops_at, (std::vector<int>{70, 100, 130}));
    }
    EXPECT_FALSE(s.scene().has("black_enemies"));
  }
}

}  // namespace
