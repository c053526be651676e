#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

namespace final_boss_double_slam_test {

namespace B = alt::BossPart::FinalBoss;

struct SlamStage : area10_test::StateStage {
  SlamStage() : StateStage(FinalBossState::double_slam) {}
  FrameObject* right_hand() {
    auto found = standing_where(type_id::BossPart, [this](FrameObject& p) {
      return value(p, B::role) == final_role::hand && value(p, B::side) == 1;
    });
    return found.empty() ? nullptr : found.front();
  }
  FrameObject& receiver() {
    return *standing_where(type_id::NPC, [](FrameObject& n) { return is_final_boss_receiver(n); }).front();
  }
  // Runs to the next landing (the count of slams going up) and returns the ticks it took.
  int to_next_landing() {
    const double before = key("wanim_var1");
    int n = 0;
    while (key("wanim_var1") == before && n < 400) {
      const bool falling = key("wanim_add") == 200;
      tick();
      ++n;
      if (falling && key("wanim_var1") == before) { EXPECT_EQ(key("wanim_add"), 200) << "held while the hands fall"; }
    }
    return n;
  }
};

// Eight landings, each moving the hands by the sequence 640, 480, 320, 160, 80, 240, 400, 560
// (right of the centre; the left mirrors it); each sends the clock back to 40, the eighth to 201.
TEST(FinalBossDoubleSlam, TheHandsLandEightTimesAlongTheSequence) {
  SlamStage s;
  s.tick();
  FrameObject* hand = s.right_hand();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(s.value(*hand, B::target_x) - s.key("wcenter"), 640);
  const double after[] = {480, 320, 160, 80, 240, 400, 560, 560};
  for (int landing = 1; landing <= 8; ++landing) {
    s.to_next_landing();
    EXPECT_EQ(s.key("wanim_var1"), landing);
    EXPECT_EQ(s.value(*hand, B::target_x) - s.key("wcenter"), after[landing - 1]) << landing;
    EXPECT_EQ(s.key("wanim_add"), landing < 8 ? 40 : 201) << landing;
  }
  EXPECT_EQ(s.key("wanim_var2"), -1);
  s.tick(48);
  EXPECT_EQ(s.key("wanim"), 4);
  s.tick();
  EXPECT_EQ(s.key("wanim"), 0);
}

// A receiver at 60 % health or below cuts every wind-up short: from 110 straight to the fall.
TEST(FinalBossDoubleSlam, AWornReceiverShortensTheWindUp) {
  for (double share : {0.61, 0.6}) {
    SlamStage s;
    FrameObject& r = s.receiver();
    s.value(r, alt::NPC::health) = share * s.value(r, alt::NPC::maxhealth);
    s.to_next_landing();
    EXPECT_EQ(s.key("wanim_add"), 40);
    while (s.key("wanim_add") < 110) s.tick();
    EXPECT_EQ(s.key("wanim_add"), share <= 0.6 ? 200 : 110) << share;
  }
}

// A landing pushes floor pieces (gadget kinds up to 32) within 64 of a shown hand down by 64,
// with the crash and goop; pieces farther off or of a higher kind stay.
TEST(FinalBossDoubleSlam, ALandingPushesNearFloorPiecesDown) {
  SlamStage s;
  s.tick();
  FrameObject* hand = s.right_hand();
  ASSERT_NE(hand, nullptr);
  // One shown hand on the right; its twin (frame 13) gets no goop and moves no piece.
  for (FrameObject* p : s.all(type_id::BossPart)) {
    if (s.value(*p, B::role) == final_role::hand) sprite_of(*p).force_frame(p == hand ? 12 : 13);
  }
  struct Piece {
    double dx, kind, drop;
  };
  const Piece pieces[] = {{64, gadget_kind::rocket, 64}, {-30, -4, 64}, {65, gadget_kind::rocket, 0}, {0, gadget_kind::rocket + 1, 0}};
  std::vector<Sprite*> placed;
  for (const Piece& p : pieces) {
    placed.push_back(s.place(type_id::Gadget, hand->exact_x + p.dx, 1000, 3));
    s.value(*placed.back(), alt::Gadget::kind) = p.kind;
  }
  s.commit();
  const int crashes = s.sounds_of(sound_id::crash);
  s.to_next_landing();
  EXPECT_EQ(s.sounds_of(sound_id::crash) - crashes, 1);
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i]->exact_y, 1000 + pieces[i].drop) << i;
}

}  // namespace
