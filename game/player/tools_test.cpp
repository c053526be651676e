#include <gtest/gtest.h>

#include "game/player/tool_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"

namespace tools_test {

using namespace player_test;

TEST(PlayerTools, TheThrowCooldownGoesAtZero) {
  ToolStage stage;
  stage.scene().set_double_if_absent("waittoss", 1);
  stage.call(run_player_tools_group);
  EXPECT_FALSE(stage.scene().has("waittoss"));
}

// With the detonator in a stack slot and bullet type 2, a fresh press of the attack control with
// up held sets off every thrown explosive, and the wrench does not swing on that press.
TEST(PlayerTools, TheDetonatorSetsOffThrownExplosives) {
  struct Case {
    const char* name;
    double variable;     // 2: thrown by the protagonist
    double bullet;
    double attack_hold;  // fresh below 10
    double vertical;     // up held below 0
    bool item;
    bool goes_off;
  };
  const Case cases[] = {
      {"all set", 2, 2, 1, -3, true, true},
      {"held a while", 2, 2, 9, -3, true, true},
      {"held too long", 2, 2, 10, -3, true, false},
      {"not thrown by the protagonist", 1, 2, 1, -3, true, false},
      {"another bullet", 2, 1, 1, -3, true, false},
      {"up not held", 2, 2, 1, 0, true, false},
      {"no detonator", 2, 2, 1, -3, false, false},
  };
  for (const Case& c : cases) {
    ToolStage stage;
    Sprite* thrown = stage.place(type_id::NPC, 600, 300);
    value(*thrown, alt::NPC::type) = npc_kind::thrown_explosive;
    value(*thrown, alt::NPC::variable) = c.variable;
    FrameObject* body = stage.place(type_id::ExplosiveBody, 600, 300);
    value(*body, alt::ExplosiveBody::value25) = 7;
    value(stage.arm(), alt::PlayerArm::bullet_type) = c.bullet;
    value(stage.arm(), alt::PlayerArm::tool) = 1;
    if (c.item) stage.stack_slots({11});
    stage.hold(CS::Play::hold_attack) = c.attack_hold;
    stage.hold(CS::hold_vertical) = c.vertical;
    stage.call(run_player_tools_group);
    EXPECT_EQ(value(*body, alt::ExplosiveBody::value25), c.goes_off ? 0 : 7) << c.name;
    EXPECT_EQ(stage.scene().has("detonatored"), c.goes_off) << c.name;
    if (c.goes_off) { EXPECT_EQ(stage.m(M::move1), special_state::normal) << c.name; }  // no swing on the same press
  }
}

// The sit-and-balance sequence, as a scene starts it by setting the state.
class Sit : public ToolStage {
 public:
  Sit() {
    m(M::move1) = special_state::sit_and_balance;
    m(M::move3) = 0;
  }
  void run() { call(run_player_tools_group); }
  double phase() { return m(M::move3); }
};

TEST(PlayerSitAndBalance, ATumbleLandsInASitThatWaitsForRoomToStand) {
  Sit stage;
  stage.run();
  EXPECT_EQ(stage.phase(), 1);
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_EQ(stage.m(M::speed2), 200);
  EXPECT_EQ(stage.plays_of(79), 1);
  stage.m(M::air) = air_state::grounded;
  stage.run();
  EXPECT_EQ(stage.phase(), 2);
  EXPECT_TRUE(stage.tavik().animation_is("Thump Sit"));
  EXPECT_EQ(stage.plays_of(13), 1);
  // Seated at frame 9 under a low roof: no standing up, however long.
  Sprite* roof = stage.solid(250, stage.box().exact_y - 80, 100, 20);
  stage.show("Thump Sit", 9);
  for (int i = 0; i < 40; ++i) stage.run();
  EXPECT_EQ(stage.tavik().get_frame(), 9);
  roof->set_position(-5000, -5000);
  stage.run();
  EXPECT_EQ(stage.tavik().get_frame(), 10);
  EXPECT_EQ(stage.box().get_height(), 96);
  stage.show("Thump Sit", 14);
  stage.run();
  EXPECT_EQ(stage.phase(), 3);
  EXPECT_TRUE(stage.tavik().animation_is("Balance"));
}

// A press starts a new tumble, except in a scene; outside a scene a balance left alone lets the
// protagonist go after four seconds (a scene that ended with him balancing would hold him for
// good), while a scene holding him keeps him balancing as long as it likes.
TEST(PlayerSitAndBalance, ABalanceEndsByAPressOrByTime) {
  for (double cutscene : {0.0, 1.0}) {
    Sit stage;
    stage.m(M::move3) = 3;
    stage.m(M::move5) = 1;
    stage.m(M::cutscene) = cutscene;
    stage.press(CS::Play::hold_jump);
    stage.run();
    EXPECT_EQ(stage.phase(), cutscene == 1 ? 3 : 1) << cutscene;
  }
  Sit stage;
  stage.m(M::move3) = 3;
  stage.m(M::move5) = 1;
  stage.m(M::stop) = 1;
  int updates = 0;
  while (stage.m(M::move1) == special_state::sit_and_balance && updates < 1000) {
    stage.run();
    ++updates;
  }
  EXPECT_EQ(updates, 240);
  EXPECT_EQ(stage.m(M::stop), 0);
  Sit held;
  held.m(M::move3) = 3;
  held.m(M::move5) = 1;
  held.m(M::cutscene) = 1;
  for (int i = 0; i < 600; ++i) held.run();
  EXPECT_EQ(held.m(M::move1), special_state::sit_and_balance);
  EXPECT_EQ(held.phase(), 3);
}

}  // namespace

namespace tools_test {

using namespace player_test;

// Through whole passes of the Level: a press swings the wrench and the swing ends by itself; held,
// it spins, and the Level's animation events end the spin.
TEST(PlayerToolsInTheLevel, ASwingAndASpinRunToTheirEnds) {
  for (bool held : {false, true}) {
    ToolStage stage;
    stage.step();
    const int attack = bit::button_10;
    stage.step(attack);
    EXPECT_EQ(stage.m(M::move1), special_state::wrench_attack) << held;
    bool spun = false;
    const int passes = stage.run_until(
        [&] {
          spun = spun || stage.m(M::move1) == special_state::wrench_spin;
          return stage.m(M::move1) == special_state::normal;
        },
        300, held ? attack : 0);
    EXPECT_GT(passes, 0) << held;
    EXPECT_EQ(spun, held) << held;
    EXPECT_EQ(stage.m(M::stop), 0) << held;
  }
}

// In the air, down held and jump pressed: the wind-up, the dive and the landing, then free again.
TEST(PlayerToolsInTheLevel, AGroundPoundLandsAndLetsGo) {
  ToolStage stage;
  stage.step();
  stage.put(300, kFloorTop - 300, 2);
  stage.step(bit::down | bit::button_20);
  EXPECT_EQ(stage.m(M::move1), special_state::ground_pound);
  bool landed = false;
  const int passes = stage.run_until(
      [&] {
        landed = landed || stage.tavik().animation_is("Smackland");
        return stage.m(M::move1) == special_state::normal;
      },
      600, bit::down);
  EXPECT_GT(passes, 0);
  EXPECT_TRUE(landed);
  EXPECT_EQ(stage.plays_of(23), 1);
  EXPECT_NEAR(stage.box().exact_y, kFloorTop, 1);
}

}  // namespace
