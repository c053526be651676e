#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

namespace final_boss_hover_hand_test {

namespace B = alt::BossPart::FinalBoss;
namespace E = alt::Effects;

struct HoverStage : area10_test::StateStage {
  explicit HoverStage(double phase = 0) : StateStage(FinalBossState::hover_hand, phase) {}
  std::vector<FrameObject*> effects_of(int kind) {
    return standing_where(type_id::Effects, [this, kind](FrameObject& e) { return value(e, E::type) == kind; });
  }
};

// Slams at 100 and every 60 after; the state ends at 300, or at 150 in phase 3, and the held orb
// made on entry is told to shrink.
TEST(FinalBossHoverHand, SlamsComeOnTheClockAndTheStateEnds) {
  struct Case {
    double phase;
    std::vector<int> slams;
    int end;
  };
  for (const Case& c : {Case{0, {100, 160, 220, 280}, 300}, Case{3, {100}, 150}}) {
    HoverStage s(c.phase);
    std::vector<int> seen;
    int tick = 0;
    while (s.key("wanim") == 7 && tick < 400) {
      const int before = s.sounds_of(sound_id::energy_shot);
      s.tick();
      ++tick;
      if (s.sounds_of(sound_id::energy_shot) > before) seen.push_back(tick);
    }
    EXPECT_EQ(seen, c.slams) << c.phase;
    EXPECT_EQ(tick, c.end) << c.phase;
    EXPECT_EQ(s.key("wanim"), 0);
    ASSERT_EQ(s.effects_of(effect_kind::final_boss_held_orb).size(), 1u);
    EXPECT_EQ(s.value(*s.effects_of(effect_kind::final_boss_held_orb)[0], E::resize), -150);
  }
}

// A slam fires a shot from the held orb only on the choices -1 (10 damage) and 1 (15).
TEST(FinalBossHoverHand, TheHeldOrbFiresOnlyOnAChoice) {
  struct Case {
    double choice;
    size_t shots;
  };
  for (const Case& c : {Case{-1, 1}, Case{1, 1}, Case{0, 0}}) {
    HoverStage s;
    s.story().set_double_if_absent("dunmo_choice", c.choice);
    s.mother->set_position(s.key("wcenter") - 300, s.key("wfloor"));
    s.tick(100);
    EXPECT_EQ(s.sounds_of(sound_id::energy_shot), 1);
    EXPECT_EQ(s.effects_of(effect_kind::final_boss_thrown_orb).size(), c.shots) << c.choice;
  }
}

// The left hand follows the protagonist at half his distance from the centre, never past 32 right.
TEST(FinalBossHoverHand, TheLeftHandFollowsAtHalfTheDistance) {
  struct Case {
    double dx, hand_dx;
  };
  for (const Case& c : {Case{-300, -150}, Case{40, 20}, Case{400, 32}}) {
    HoverStage s;
    s.mother->set_position(s.key("wcenter") + c.dx, s.key("wfloor"));
    s.tick(2);
    for (FrameObject* p : s.all(type_id::BossPart)) {
      if (s.value(*p, B::role) == final_role::hand && s.value(*p, B::side) == -1) {
        EXPECT_EQ(s.value(*p, B::target_x) - s.key("wcenter"), c.hand_dx) << c.dx;
      }
      if (s.value(*p, B::role) == final_role::hand && s.value(*p, B::side) == 1) {
        EXPECT_EQ(s.value(*p, B::target_x) - s.key("wcenter"), 400);
      }
    }
  }
}

}  // namespace
