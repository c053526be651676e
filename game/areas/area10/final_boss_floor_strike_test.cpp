#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

namespace final_boss_floor_strike_test {

namespace B = alt::BossPart::FinalBoss;

struct StrikeStage : area10_test::StateStage {
  StrikeStage() : StateStage(FinalBossState::floor_strike) {}
  std::vector<FrameObject*> markers() {
    return standing_where(type_id::NPC, [this](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::marker_41; });
  }
  std::vector<FrameObject*> pieces() {
    return standing_where(type_id::Gadget, [this](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::rocket; });
  }
  FrameObject* hand_on(double side) {
    auto found = standing_where(type_id::BossPart, [&](FrameObject& p) {
      return value(p, B::role) == final_role::hand && value(p, B::side) == side;
    });
    return found.empty() ? nullptr : found.front();
  }
  void stand_at(double dx) { mother->set_position(key("wcenter") + dx, key("wfloor")); }
};

// The tracking runs to clock 200, which jumps to 500; the strike at 520 sets 530; the end is 600.
TEST(FinalBossFloorStrike, TheClockJumpsAtTheWaitAndTheStrike) {
  StrikeStage s;
  s.stand_at(300);
  struct Row {
    int tick;
    double clock, state;
  };
  const Row rows[] = {{1, 1, 3}, {199, 199, 3}, {200, 500, 3}, {219, 519, 3}, {220, 530, 3}, {289, 599, 3}, {290, 0, 0}};
  int at = 0;
  for (const Row& r : rows) {
    s.tick(r.tick - at);
    at = r.tick;
    EXPECT_EQ(s.key("wanim_add"), r.clock) << r.tick;
    EXPECT_EQ(s.key("wanim"), r.state) << r.tick;
  }
}

// The hand on the protagonist's side hovers over him with the marker 100 above the floor under it;
// exactly at the centre no hand hovers and the marker stays where it was made.
TEST(FinalBossFloorStrike, TheHandOnHisSideHoversOverHim) {
  struct Case {
    double dx, side;
  };
  for (const Case& c : {Case{300, 1}, Case{-250, -1}, Case{0, 0}}) {
    StrikeStage s;
    s.stand_at(c.dx);
    s.tick(2);
    EXPECT_EQ(s.key("wanim_var1"), c.side) << c.dx;
    ASSERT_EQ(s.markers().size(), 1u);
    FrameObject& marker = *s.markers()[0];
    if (c.side == 0) {
      EXPECT_EQ(marker.exact_x, 0);
      EXPECT_EQ(marker.exact_y, 0);
      continue;
    }
    FrameObject* hand = s.hand_on(c.side);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(s.value(*hand, B::target_x), s.key("wcenter") + c.dx);
    EXPECT_EQ(s.value(*hand, B::target_y), s.key("wcentery") + 140);
    EXPECT_EQ(marker.exact_x, hand->exact_x);
    EXPECT_EQ(marker.exact_y, s.key("wfloor") - 100);
  }
}

// The strike copies each floor piece under the hand as a loose piece and takes the marker away;
// without a marker it still shakes the view and lifts the hand, but is neither seen nor heard.
TEST(FinalBossFloorStrike, TheStrikeKnocksFloorPiecesLoose) {
  for (bool marker : {true, false}) {
    StrikeStage s;
    s.stand_at(300);
    s.tick(219);
    FrameObject* hand = s.hand_on(1);
    ASSERT_NE(hand, nullptr);
    const double under = (hand->get_box_edge(BoxEdge::left) + hand->get_box_edge(BoxEdge::right)) / 2.0;
    for (double x : {under + 40, under + 200}) {
      Sprite* piece = s.place(type_id::Gadget, x, s.key("wfloor"), 3);
      s.value(*piece, alt::Gadget::kind) = gadget_kind::rocket;
    }
    if (!marker) s.markers()[0]->destroy();
    s.commit();
    const int booms = s.sounds_of(sound_id::boom);
    s.tick();
    EXPECT_EQ(s.pieces().size(), 3u) << "the near piece copied, the far one not";
    FrameObject& loose = *s.pieces().back();
    EXPECT_EQ(loose.exact_x, trunc_i32(under + 40));
    EXPECT_EQ(s.value(loose, alt::Gadget::FloorPiece::loose), 1);
    EXPECT_EQ(s.value(loose, alt::Gadget::FloorPiece::launch_clock), 200);
    EXPECT_TRUE(s.markers().empty());
    EXPECT_EQ(s.sounds_of(sound_id::boom) - booms, marker ? 1 : 0);
    EXPECT_EQ(s.value(s.first(type_id::Scroll), alt::Scroll::shake), 40);
    EXPECT_EQ(s.value(*hand, B::target_y), s.key("wcentery") - 180);
    EXPECT_EQ(s.key("wbody"), s.key("wcentery"));
  }
}

}  // namespace
