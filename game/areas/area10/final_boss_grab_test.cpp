#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

namespace final_boss_grab_test {

struct GrabStage : area10_test::StateStage {
  GrabStage() : StateStage(FinalBossState::grab) {}
  Sprite& tavik() { return sprite_of(first(type_id::Tavik)); }
  // One wrench swing past its eighth frame, then out of the swing again.
  void swing() {
    tavik().set_animation("Swing Wrench");
    tavik().force_frame(9);
    tick(2);
    tavik().set_animation("Stand");
    tick();
  }
  int grab_points() {
    return static_cast<int>(standing_where(type_id::Gadget, [this](FrameObject& g) {
                              return value(g, alt::Gadget::GrabPoint::grab_point) == 1;
                            }).size());
  }
};

// Without three swings the clock stands at 300 and the left hand slams at 140 and every 80 after.
TEST(FinalBossGrab, WithoutSwingsTheGrabHoldsAndTheLeftHandSlams) {
  GrabStage s;
  s.tick();
  EXPECT_EQ(s.grab_points(), 1);
  std::vector<int> slams;
  for (int tick = 2; tick <= 400; ++tick) {
    const int before = s.sounds_of(sound_id::energy_shot);
    s.tick();
    if (s.sounds_of(sound_id::energy_shot) > before) slams.push_back(tick);
  }
  EXPECT_EQ(slams, (std::vector<int>{140, 220, 300, 380}));
  EXPECT_EQ(s.key("wanim"), 6);
  EXPECT_EQ(s.key("wanim_add"), 300);
}

// Each swing counts once as it passes its eighth frame; the third sends the clock to 1000 on the
// next pass, the release bursts the right hand and frees the protagonist, and at 1100 the fight
// is in phase 2.
TEST(FinalBossGrab, ThreeSwingsBurstTheHandAndOpenPhaseTwo) {
  GrabStage s;
  s.tick(10);
  s.tavik().set_animation("Swing Wrench");
  s.tavik().force_frame(8);
  s.tick();
  EXPECT_EQ(s.key("whand"), 0) << "not before its ninth frame";
  s.tavik().force_frame(9);
  s.tick(3);
  EXPECT_EQ(s.key("whand"), 1) << "counted once";
  s.tavik().set_animation("Stand");
  s.tick();
  s.swing();
  EXPECT_EQ(s.key("whand"), 2);
  s.tavik().set_animation("Swing Wrench");
  s.tavik().force_frame(9);
  s.tick();
  EXPECT_EQ(s.key("whand"), 3);
  EXPECT_LT(s.key("wanim_add"), 1000);
  s.tick();
  EXPECT_EQ(s.key("wanim_add"), 1000);
  EXPECT_EQ(s.key("whand"), 100);
  EXPECT_EQ(s.key("wanim_var2"), 1);
  s.tick();
  EXPECT_EQ(s.key("whand"), 101);
  EXPECT_EQ(s.key("wanim_add"), 1010);
  EXPECT_EQ(s.parts_of(final_part::right_twin), 0);
  EXPECT_EQ(s.grab_points(), 0);
  EXPECT_EQ(s.global(global_value::slow_motion_timer), 80);
  s.tick(89);
  EXPECT_EQ(s.key("wanim"), 6);
  s.tick();
  EXPECT_EQ(s.key("wanim"), 0);
  EXPECT_EQ(s.key("wphase"), 2);
}

}  // namespace
