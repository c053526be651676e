#include <gtest/gtest.h>

#include "game/areas/area10/station_test_support.h"

namespace final_boss_rise_test {

using area10_test::StationStage;
namespace B = alt::BossPart::FinalBoss;

struct RiseStage : StationStage {
  RiseStage() {
    set_flag(level_flag::final_boss_rise, true);
    rise();  // the set-up; the parts join at the commit
  }
  void rise(int n = 1) { tick(run_final_boss_rise_group, n); }
  FrameObject* part(int index) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, B::kind) == index && !sprite_of(*p).animation_is("Plenmaw Hole")) return p;
    }
    return nullptr;
  }
  FrameObject* hole() {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && sprite_of(*p).animation_is("Plenmaw Hole")) return p;
    }
    return nullptr;
  }
  void stage(double anim, double add, double faster) {
    set_key("anim", anim);
    set_key("anim_add", add);
    set_key("anim_faster", faster);
  }
};

// The set-up makes six parts showing their own frames and an invisible hole, once; switching the
// group on again builds no second body.
TEST(FinalBossRise, TheBodyIsBuiltOnceWithItsPartsAndHole) {
  RiseStage s;
  s.rise(3);
  ASSERT_EQ(s.standing(type_id::BossPart), 7);
  for (int k = 1; k <= 6; ++k) {
    FrameObject* p = s.part(k);
    ASSERT_NE(p, nullptr) << k;
    EXPECT_EQ(sprite_of(*p).get_frame(), k);
  }
  EXPECT_EQ(s.value(*s.part(6), B::parent_kind), 4);
  EXPECT_EQ(s.value(*s.part(2), B::parent_kind), 1);
  EXPECT_FALSE(s.hole()->is_visible());
  s.set_flag(level_flag::final_boss_rise, false);
  s.set_flag(level_flag::final_boss_rise, true);
  s.rise();
  EXPECT_EQ(s.standing(type_id::BossPart), 7);
}

// "anim" and "anim_faster" are read as whole numbers; at 2 and above the idle wave runs twice as
// fast.
TEST(FinalBossRise, StageKeysAreTruncatedAndTheFastWaveDoubles) {
  for (double faster : {1.0, 2.9}) {
    RiseStage s;
    s.stage(1.7, 0, faster);
    s.set_key("anim_sine2", 0);
    s.rise();
    EXPECT_EQ(s.key("anim"), 1);
    EXPECT_EQ(s.key("anim_faster"), faster > 2 ? 2 : 1);
    EXPECT_NEAR(s.key("anim_sine2"), (faster > 2 ? 280.0 : 140.0) / 60, 1e-9);
  }
}

// Stage 0 lifts the body out of the hole and settles it, with its sound once per run of the step;
// then the counter climbs to 1000 and holds.
TEST(FinalBossRise, StageZeroEmergesSettlesAndHolds) {
  RiseStage s;
  s.set_key("anim_lerp", 1.5);  // above 1: clamped, and the step ends in this pass
  s.rise();
  EXPECT_EQ(s.key("anim_add"), 1);
  EXPECT_EQ(s.key("me-handx"), 2280 - 1340);
  EXPECT_EQ(s.sounds_of(sound_id::gong), 1);
  EXPECT_EQ(s.sounds_of(sound_id::boom), 1);
  EXPECT_EQ(s.value(*first_of(s.f, type_id::Scroll), alt::Scroll::shake), 60);
  s.rise(31);  // the settle takes half a second
  EXPECT_GE(s.key("anim_add"), 2);
  EXPECT_LT(s.key("anim_add"), 4);
  EXPECT_EQ(s.key("me-bodx"), 2010 - 150);
  s.rise(60 * 20);
  EXPECT_NEAR(s.key("anim_add"), 1000, 1);
  const double held = s.key("anim_add");
  s.rise(10);
  EXPECT_EQ(s.key("anim_add"), held);
}

// Stage 1: slow (below 4) jumps from 400 to the burst, opens the hole and falls back to stage 0 at
// 1120; fast (4 and above, exactly 4 included) ends the rise at 800: the parts go and the group
// switches itself off.
TEST(FinalBossRise, StageOneBurstsWhenSlowAndEndsWhenFast) {
  {
    RiseStage s;
    s.stage(1, 0, 1);
    s.rise(400 + 2);
    EXPECT_GE(s.key("anim_add"), 1020);
    EXPECT_TRUE(s.hole()->is_visible());
    EXPECT_EQ(s.global(global_value::slow_motion_timer), 50);
    s.rise(100);
    EXPECT_EQ(s.key("anim"), 0);
    EXPECT_EQ(s.key("anim_faster"), 2);
    EXPECT_GT(s.key("anim_lerp"), 0.4);  // stage 0 lifts the body again from 40 percent of its path
    EXPECT_LT(s.key("anim_lerp"), 0.5);
  }
  for (double faster : {4.0, 25.0}) {
    RiseStage s;
    s.stage(1, 0, faster);
    s.rise(799);
    EXPECT_EQ(s.standing(type_id::BossPart), 7) << faster;
    s.rise(2);
    EXPECT_EQ(s.standing(type_id::BossPart), 0) << faster;
    EXPECT_FALSE(s.flag(level_flag::final_boss_rise)) << faster;
  }
}

// Stage 2 lunges from 15 and cracks the moon when the lunge ends: the story flags and the
// decompression appear once, only moon props at frame 86 crack, and a second crack changes nothing.
TEST(FinalBossRise, StageTwoCracksTheMoonOnce) {
  RiseStage s;
  Sprite* whole = s.place(type_id::RoomProp, 100, 100);
  Sprite* other = s.place(type_id::RoomProp, 100, 100);
  for (Sprite* p : {whole, other}) p->set_animation("10");
  whole->force_frame(86);
  other->force_frame(85);
  s.story().set_double_if_absent("mooncrack", 7);
  s.stage(2, 0, 1);
  s.rise(15 + 12);
  EXPECT_TRUE(s.scene().has("decompression"));
  EXPECT_EQ(s.story().get_number("mooncrack"), 7);
  EXPECT_EQ(s.story().get_number("-mooncrack"), 1);
  EXPECT_EQ(whole->get_frame(), 88);
  EXPECT_EQ(other->get_frame(), 85);
  EXPECT_EQ(s.key("me-bodx"), 1950);
  EXPECT_EQ(s.key("anim_add"), 500 + 1);
  EXPECT_EQ(s.sounds_of(sound_id::rocket_bounce), 1);
}

// The arm reaches from part 6 to the hand: on top of it, 80 pixels wide at angle 0.
TEST(FinalBossRise, AnArmOnItsHandIsEightyWideAtAngleZero) {
  RiseStage s;
  s.set_key("anim_idle", 1);
  s.stage(0, 1000, 1);
  s.rise(5);
  FrameObject* arm = s.part(6);
  s.set_key("me-handx", arm->exact_x);
  s.set_key("me-handy", arm->exact_y);
  s.rise();
  EXPECT_EQ(sprite_of(*arm).get_width(), 80);
  EXPECT_EQ(s.value(*arm, B::base_angle), 0);
}

}  // namespace
