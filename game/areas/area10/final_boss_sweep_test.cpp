#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

namespace final_boss_sweep_test {

namespace B = alt::BossPart::FinalBoss;

// The fight in its floor sweep.
struct SweepStage : area10_test::StateStage {
  explicit SweepStage(double phase = 0, double hand = 0, uint32_t seed = 12345)
      : StateStage(FinalBossState::sweep, phase, hand, seed) {}
  FrameObject* chosen_hand() {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, B::role) == final_role::hand && value(*p, B::side) == key("wanim_var1")) return p;
    }
    return nullptr;
  }
  std::vector<FrameObject*> markers() {
    return standing_where(type_id::NPC, [this](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::marker_41; });
  }
};

// The clock runs double through the wind-up, stands at 400 through the slam and at 500 through the
// sweep (a third shorter in phase 2), and only the move's end moves it on by one tick.
TEST(FinalBossSweep, TheClockHoldsWhileTheSlamAndTheSweepRun) {
  struct Row {
    int tick;
    double clock;
  };
  const Row shared[] = {{1, 2}, {54, 108}, {55, 400}, {61, 400}, {62, 401}, {90, 429}, {91, 500}, {110, 500}};
  struct Case {
    double phase;
    int swept;  // the tick on which the clock leaves 500
  };
  for (const Case& c : {Case{0, 121}, Case{2, 110}}) {
    SweepStage s(c.phase);
    int at = 0;
    for (const Row& r : shared) {
      if (c.phase == 2 && r.tick >= c.swept) continue;
      s.tick(r.tick - at);
      at = r.tick;
      EXPECT_EQ(s.key("wanim_add"), r.clock) << c.phase << " tick " << r.tick;
    }
    s.tick(c.swept - 1 - at);
    EXPECT_EQ(s.key("wanim_add"), 500) << c.phase;
    s.tick();
    EXPECT_EQ(s.key("wanim_add"), 501) << c.phase;
    s.tick(18);
    EXPECT_EQ(s.key("wanim"), static_cast<int>(FinalBossState::sweep));
    s.tick();
    EXPECT_EQ(s.key("wanim"), static_cast<int>(FinalBossState::idle)) << c.phase;
  }
}

// The slam's landing: one marker 32 ahead of the hand below the floor, the boom, a goop and seven
// debris; the marker then rides with the hand across the floor.
TEST(FinalBossSweep, TheImpactMarksTheFloorAndTheMarkerRidesWithTheHand) {
  SweepStage s;
  s.tick(61);
  EXPECT_TRUE(s.markers().empty());
  const size_t effects_before = s.all(type_id::Effects).size();
  s.tick();
  ASSERT_EQ(s.markers().size(), 1u);
  FrameObject* hand = s.chosen_hand();
  ASSERT_NE(hand, nullptr);
  const double side = s.key("wanim_var1");
  EXPECT_EQ(s.markers()[0]->exact_y, trunc_i32(s.key("wfloor") + 64));
  EXPECT_EQ(s.markers()[0]->exact_x, trunc_i32(hand->exact_x + 32 * side));
  EXPECT_GE(s.all(type_id::Effects).size(), effects_before + 7);
  EXPECT_EQ(s.sounds_of(sound_id::boom), 1);
  s.tick(40);
  int rumbles = 0;
  for (const auto& played : s.sounds()) rumbles += played.sound == 88 && played.channel == sound_channel::locked ? 1 : 0;
  EXPECT_GE(rumbles, 1) << "the sweep's rumble on the locked channel";
  EXPECT_EQ(s.markers()[0]->exact_x, s.chosen_hand()->exact_x + 32 * side);
  EXPECT_EQ(s.key("wanim_var1"), side);
}

// A lost right hand sends the sweep out on the left: the reach goes 640 to the left of the centre.
TEST(FinalBossSweep, ALostHandAlwaysSweepsFromTheLeft) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SweepStage s(0, 100, seed);
    s.tick();
    EXPECT_EQ(s.key("wanim_var1"), -1);
    ASSERT_NE(s.chosen_hand(), nullptr);
    EXPECT_EQ(s.value(*s.chosen_hand(), B::target_x), s.key("wcenter") - 640);
  }
}

// From the slam on, a chosen hand near the protagonist's middle drops a hurt box on him, harder
// on the harder choice; before the slam it does not.
TEST(FinalBossSweep, TheDownedHandHurtsTheProtagonist) {
  struct Case {
    double choice, damage;
  };
  for (const Case& c : {Case{0, 10}, Case{1, 15}}) {
    SweepStage s;
    s.story().set_double_if_absent("dunmo_choice", c.choice);
    auto boxes = [&s] {
      int n = 0;
      for (FrameObject* r : s.all(type_id::Randoms)) n += !r->is_destroyed() && s.value(*r, alt::Randoms::HitBox::damage) > 3 ? 1 : 0;
      return n;
    };
    s.tick(10);
    FrameObject* hand = s.chosen_hand();
    s.mother->set_position(hand->exact_x, hand->exact_y + s.mother->get_height() / 2.0);
    s.tick();
    EXPECT_EQ(boxes(), 0) << "not before the slam";
    s.tick(50);
    hand = s.chosen_hand();
    s.mother->set_position(hand->exact_x, hand->exact_y + s.mother->get_height() / 2.0);
    s.tick();
    ASSERT_GE(boxes(), 1) << c.choice;
    for (FrameObject* r : s.all(type_id::Randoms)) {
      if (s.value(*r, alt::Randoms::HitBox::damage) > 3) {
        EXPECT_EQ(s.value(*r, alt::Randoms::HitBox::damage), c.damage);
        EXPECT_EQ(s.value(*r, alt::Randoms::HitBox::target), hit_target::protagonist);
      }
    }
  }
}

}  // namespace
