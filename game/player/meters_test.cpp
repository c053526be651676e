/*
 * Runs the meter update on a small stage and checks the heat and overdrive values, the gauge
 * pieces and the sounds it leaves behind. Each test sets the arm's values and places the HUD
 * pieces it reads, then steps the update once per call, so expected numbers are per-second rates
 * times one step of 1/60 s. The heat logic runs without a gauge frame, while the overdrive logic
 * runs only through one.
 */
#include <gtest/gtest.h>

#include "game/player/shot_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace meters_test {

using namespace shot_test;
namespace H = alt::HudPiece;
namespace C = alt::ControlState;

class MeterStage : public GunStage {
 public:
  Sprite* piece(int kind) {
    Sprite* p = place(type_id::HudPiece, 100, 100, level_layer::hud);
    value(*p, H::kind) = kind;
    return p;
  }
  void run_meters() {
    call(run_player_meters_group);
    commit();
  }
};

TEST(HeatMeter, OverheatingTurnsTheBarRedAndCoolingDownReleasesTheGun) {
  MeterStage stage;
  Sprite* bar = stage.piece(hud_piece_kind::menu_sprite_6);
  // Just above the limit, since exactly 1000 does not overheat; the zero cooling rate keeps the
  // clamped heat at 1000.
  stage.arm_value(A::heat) = 1000.5;
  stage.arm_value(A::cool_rate) = 0;
  stage.run_meters();
  EXPECT_EQ(stage.arm_value(A::heat), 1000);
  EXPECT_EQ(stage.arm_value(A::overheated), 1);
  EXPECT_EQ(bar->color.g, 0);
  // Held through the overheat, the shoot control must be pressed again.
  stage.arm_value(A::cool_rate) = 60000;
  // 40 is past the threshold of 30, so the hold is set to the consumed value 10 and the charge is
  // cleared.
  stage.hold(C::Play::hold_shoot) = 40;
  stage.value(stage.controls(), C::charge_ready) = 1;
  stage.run_meters();
  EXPECT_EQ(stage.arm_value(A::heat), 0);
  EXPECT_EQ(stage.arm_value(A::overheated), 0);
  EXPECT_EQ(stage.hold(C::Play::hold_shoot), 10);
  EXPECT_EQ(stage.value(stage.controls(), C::charge_ready), 0);
  EXPECT_EQ(bar->color.g, 235);
}

TEST(HeatMeter, RouletteEightFreezesTheHeat) {
  MeterStage stage;
  stage.story().set_double_if_absent("roulette_mode", 1);
  stage.story().set_double_if_absent("roulette_type", 8);
  stage.arm_value(A::heat) = 500;
  stage.arm_value(A::cool_rate) = 600;
  // Unfrozen, this step would take 600 / 60 = 10 off the heat.
  stage.run_meters();
  EXPECT_EQ(stage.arm_value(A::heat), 500);
}

TEST(HeatMeter, TheGaugeFadesInWhileHotAndHidesInACutscene) {
  MeterStage stage;
  Sprite* frame = stage.piece(hud_piece_kind::menu_sprite_5);
  Sprite* bar = stage.piece(hud_piece_kind::menu_sprite_6);
  stage.arm_value(A::heat) = 800;
  stage.arm_value(A::cool_rate) = 0;
  stage.run_meters();
  // 1500 percent per second gives 25 per step; the bar's alpha is 25% of 255 = 63.75, cut to 63.
  EXPECT_NEAR(stage.value(*frame, H::opacity), 25, 1e-9);
  EXPECT_EQ(bar->color.a, 63);
  for (int i = 0; i < 5; ++i) stage.run_meters();
  EXPECT_GE(stage.value(*frame, H::opacity), 100);
  stage.m(M::cutscene) = 1;
  stage.run_meters();
  EXPECT_NEAR(stage.value(*frame, H::opacity), 100 - 12.5, 1e-9);
}

class OverdriveStage : public MeterStage {
 public:
  // The level changes inside the callback for the selected frame pieces, so every overdrive test
  // needs this piece.
  OverdriveStage() { piece(hud_piece_kind::menu_sprite_54); }
  double& level() { return arm_value(A::overdrive); }
};

TEST(Overdrive, BelowTheBurstItRunsDownFasterAndFaster) {
  OverdriveStage stage;
  stage.level() = 999;
  stage.arm_value(A::overdrive_rundown) = 0;
  // The level drops before the minimum rate is applied, so a rate of 0 costs nothing in this first
  // step.
  stage.run_meters();
  EXPECT_EQ(stage.arm_value(A::overdrive_rundown), 120);  // the slowest run-down
  stage.run_meters();
  EXPECT_NEAR(stage.level(), 999 - 120 * kDt, 1e-9);
  EXPECT_NEAR(stage.arm_value(A::overdrive_rundown), 120 + 120 * kDt, 1e-9);
}

TEST(Overdrive, OnlyExactlyOneThousandBurstsThenItClimbsToItsEnd) {
  for (double start : {1000.0, 1000.5}) {
    OverdriveStage stage;
    stage.level() = start;
    stage.run_meters();
    const bool burst = start == 1000;
    EXPECT_EQ(stage.plays_of(83), burst ? 1 : 0) << start;
    EXPECT_EQ(stage.value(stage.first(type_id::Scroll), alt::Scroll::shake), burst ? 7 : 0) << start;
    EXPECT_EQ(stage.arm_value(A::overdrive_end), 1400);
    // The burst adds one frame unit before the usual climb of 1 per step: 1000 becomes 1002, but
    // 1000.5 becomes 1001.5.
    const double after_first = start + (burst ? 1 : 0) + 60 * kDt;
    EXPECT_NEAR(stage.level(), after_first, 1e-9) << start;
    int passes = 1;
    // Reaching 1400 resets the level to 0, which ends the loop; the pass limit stops a level that
    // never gets there.
    while (stage.level() > 0 && passes < 2000) {
      stage.run_meters();
      ++passes;
    }
    EXPECT_NEAR(passes, 400 - (burst ? 1 : 0), 2) << start;
    EXPECT_EQ(stage.plays_of(83), burst ? 2 : 1) << start;  // the end sound
  }
}

TEST(Overdrive, AnotherCharacterEndsItAndACutsceneHoldsIt) {
  {
    OverdriveStage stage;
    stage.level() = 1200;
    stage.m(M::character) = player_character::shotgun_companion;
    stage.run_meters();
    // The level is raised to 10000, passes the end level in the same step and drops to 0 with the
    // end sound alone.
    EXPECT_EQ(stage.level(), 0);
    EXPECT_EQ(stage.plays_of(83), 1);
  }
  {
    OverdriveStage stage;
    stage.level() = 1200;
    stage.m(M::cutscene) = 1;
    stage.run_meters();
    EXPECT_EQ(stage.level(), 1200);
  }
}

}  // namespace
