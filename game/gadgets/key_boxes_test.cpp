#include <string>

#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace key_boxes_test {

using gadget_test::Stage;

// A locked chest at (400, 300) and a key box whose NPC the test moves, with the protagonist's
// movement box on the chest's line.
struct KeyBoxStage : Stage {
  KeyBoxStage() {
    chest = gadget(gadget_kind::chest, 400, 300);
    chest->set_animation("Chest");
    chest->force_frame(8);
    v(chest, alt::Gadget::Chest::state) = -1;
    Sprite* body = gadget(gadget_kind::box_body, 900, 300);
    v(body, alt::Gadget::BoxBody::is_keybox) = 1;
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, alt::NPC::id) == v(body, alt::Gadget::id)) npc = n;
    }
    v(npc, alt::NPC::variable) = 100;
    v(npc, alt::NPC::liftable) = lift_state::carried;
    mother().set_position(400, 300);
    v(&mother(), alt::Mother::move1) = special_state::normal;
  }
  // The root's call: the carried key boxes selected.
  void use() {
    level.call([&] {
      with_kept(level.f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return &n == npc; },
                [&](InstanceList&) { key_box_use(level.f); });
    });
  }
  void touch() {
    level.call([&] {
      with_kept(level.f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return &n == npc; },
                [&](InstanceList&) { key_box_touch_chest(level.f); });
    });
  }
  double& hold(alt::ValueSlot slot) { return level.value(level.first(type_id::ControlState), slot); }
  bool unlocked() { return v(chest, alt::Gadget::Chest::state) == -2 && v(npc, alt::NPC::variable) == 101; }
  Sprite* chest = nullptr;
  FrameObject* npc = nullptr;
};

// A press counts for a hold of 1 to 9 ticks of down or interact, only on the chest's own line
// and within an image width of its middle; a used press is pushed to the end of the window.
TEST(KeyBoxes, PressingBesideALockedChestUnlocksIt) {
  struct Case {
    double down, interact, dx, dy;
    bool unlocks;
  };
  const Case cases[] = {
      {1, 0, 0, 0, true},  {9, 0, 0, 0, true},  {0, 5, 0, 0, true},   {10, 0, 0, 0, false}, {0, 0, 0, 0, false},
      {30, 30, 0, 0, false}, {1, 0, 0, 1, false}, {1, 0, 0, -1, false}, {1, 0, 400, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.down << " " << c.interact << " at " << c.dx << "," << c.dy);
    KeyBoxStage s;
    s.mother().set_position(400 + c.dx, 300 + c.dy);
    s.v(&s.mother(), alt::Mother::move1) = special_state::carry;
    s.hold(alt::ControlState::hold_vertical) = c.down;
    s.hold(alt::ControlState::Play::hold_interact) = c.interact;
    s.use();
    EXPECT_EQ(s.unlocked(), c.unlocks);
    if (!c.unlocks) continue;
    EXPECT_EQ(s.hold(alt::ControlState::hold_vertical), 10);
    EXPECT_EQ(s.hold(alt::ControlState::Play::hold_interact), 10);
    EXPECT_EQ(s.v(&s.mother(), alt::Mother::move1), special_state::normal) << "the carry ends";
    EXPECT_EQ(s.v(&s.mother(), alt::Mother::liftbox), 0);
  }
}

// The contact test has no line of its own, but not while lifting or carrying; "lifted_boxkey"
// tells a carried key box in every pass.
TEST(KeyBoxes, ABoxWithinTheChestUnlocksItUnlessTheProtagonistIsLifting) {
  for (double move1 : {0.0, double(special_state::lift), double(special_state::carry)}) {
    SCOPED_TRACE(move1);
    KeyBoxStage s;
    s.v(&s.mother(), alt::Mother::move1) = move1;
    s.npc->set_position(400, s.chest->get_box_edge(BoxEdge::bottom) - 1);
    s.touch();
    EXPECT_TRUE(s.level.scene().has("lifted_boxkey"));
    EXPECT_EQ(s.unlocked(), move1 == 0);
  }
  KeyBoxStage s;
  s.v(s.npc, alt::NPC::liftable) = lift_state::can_lift;
  s.npc->set_position(s.chest->get_box_edge(BoxEdge::right) + 1, 300);
  s.touch();
  EXPECT_FALSE(s.level.scene().has("lifted_boxkey"));
  EXPECT_FALSE(s.unlocked()) << "beside the chest";
}

// Two locked chests: each pass tests one, chosen by the shared draw.
TEST(KeyBoxes, WithTwoLockedChestsEachPassTestsOneAtRandom) {
  KeyBoxStage s;
  Sprite* other = s.gadget(gadget_kind::chest, 2000, 300);
  other->set_animation("Chest");
  other->force_frame(8);
  s.hold(alt::ControlState::hold_vertical) = 1;
  uint32_t seed = random_seed();
  const int pick = random_int(seed, 2);
  s.use();
  EXPECT_EQ(s.unlocked(), pick == 0) << "beside the first chest only";
}

TEST(KeyBoxes, ASparkleIsAShrunkenGlintAboveTheBody) {
  Stage s;
  s.gadget(gadget_kind::box_body, 640, 320);
  uint32_t seed = random_seed();
  const int ry = random_int(seed, 64);
  const int rx = random_int(seed, 33);
  s.group(key_box_sparkles, gadget_kind::box_body);
  std::vector<Sprite*> made = s.made(type_id::Effects);
  ASSERT_EQ(made.size(), 1u);
  Sprite* e = made[0];
  EXPECT_EQ(e->exact_x, 640 - 16 + rx);
  EXPECT_EQ(e->exact_y, 320 - ry);
  EXPECT_EQ(e->get_frame(), 8);
  EXPECT_EQ(e->color.a, 204);
  EXPECT_EQ(s.v(e, alt::Effects::resize), -250);
}

}  // namespace
