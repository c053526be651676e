// The button masher (state 12): its clock table with the holds that last exactly as long as their
// moves, the left hand's reach to the rider, a restart from the entry, the red flash from the
// fourth start, and the hold at 901 that only "seeeed" (or, with its absence logged, the debug
// timeout) releases.

#include <gtest/gtest.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_button_masher_test {

using area10_test::StateStage;
namespace B = alt::BossPart::FinalBoss;

struct MasherStage : StateStage {
  MasherStage() : StateStage(FinalBossState::idle, 3) {
    set_key("buttonmasher", 0);
    set_key("buttonmasher2", 0);
  }
  // One pass of the states with the frame's clock moving on, so the timed events run.
  void run(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.total_time += 1.0 / 60;
      tick();
    }
  }
  // Passes until the clock first reaches `at`; the passes it took.
  int run_until(double at, int most = 3000) {
    for (int i = 1; i <= most; ++i) {
      run();
      if (key("wanim_add") >= at) return i;
    }
    return most;
  }
  // Passes for which the clock stays at `held`.
  int held_at(double held) {
    int n = 0;
    while (key("wanim_add") == held && n < 5000) {
      run();
      ++n;
    }
    return n;
  }
  FrameObject* part(int kind) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, B::kind) == kind) return p;
    }
    return nullptr;
  }
  int effects_animated(const char* animation) {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) n += !e->is_destroyed() && sprite_of(*e).animation_is(animation) ? 1 : 0;
    return n;
  }
};

TEST(FinalBossButtonMasher, TheClockWalksItsTableAndEachHoldLastsItsMove) {
  MasherStage s;
  s.run();
  EXPECT_EQ(s.key("wanim"), static_cast<int>(FinalBossState::button_masher));
  EXPECT_EQ(s.key("buttonmasher"), 1);
  const double cx = s.key("wcenter"), cy = s.key("wcentery"), floor = s.key("wfloor");
  EXPECT_EQ(s.key("wbody"), cy + 64);
  EXPECT_EQ(s.key("wshakes"), 9);
  EXPECT_EQ(s.value(*s.part(final_part::head), B::point_y), cy + 128);
  s.run_until(41);
  EXPECT_EQ(s.key("wshakes"), 3);
  EXPECT_GE(s.key("wred"), 176);
  s.run_until(90);
  EXPECT_EQ(s.key("wanim_add"), 200);
  // The reach runs at 0.5 a second (the jump's pass takes the first step), the press at 6.
  EXPECT_EQ(s.held_at(200), 120);
  EXPECT_EQ(s.key("wanim_add"), 201);
  EXPECT_EQ(s.key("wbodx"), cx + 160);
  s.run_until(300);
  EXPECT_EQ(s.key("wanim_add"), 500);
  EXPECT_EQ(s.held_at(500), 10);
  FrameObject* twin = s.part(final_part::left_twin);
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(twin->is_visible());
  EXPECT_EQ(s.value(*twin, B::target_y), floor - 16);
  EXPECT_EQ(s.key("wbodx"), cx + 80);
  s.run_until(670);
  EXPECT_EQ(s.key("wanim_add"), 900);
  EXPECT_EQ(s.key("wshakes"), 1);
  const int booms = s.sounds_of(sound_id::boom), crashes = s.sounds_of(sound_id::crash);
  EXPECT_EQ(s.held_at(900), 17);  // 3.5 a second: 18 steps with the one of the jump
  EXPECT_EQ(s.key("wanim_add"), 901);
  EXPECT_EQ(s.key("wbody"), floor - 96);
  EXPECT_EQ(s.sounds_of(sound_id::boom), booms + 1);
  EXPECT_EQ(s.sounds_of(sound_id::crash), crashes + 1);
  EXPECT_EQ(s.value(s.first(type_id::Scroll), alt::Scroll::shake), 40);
  // Held without the release: the debris goes on.
  s.run(120);
  EXPECT_EQ(s.key("wanim_add"), 901);
  s.set_key("seeeed", 1);
  s.run();
  EXPECT_FALSE(s.scene().has("seeeed"));
  EXPECT_EQ(s.key("wanim_add"), 902);
  EXPECT_EQ(s.key("wshakes"), 0);
  s.run_until(1050);
  EXPECT_EQ(s.key("wshakes"), 6);
  s.run_until(1200);
  EXPECT_GT(s.effects_animated("Goop Blast"), 0);
  EXPECT_LE(s.global(global_value::scratch_counter), 0);
  EXPECT_GT(s.global(global_value::scratch_counter), -180);
  s.run_until(1600);
  const int blasts = s.effects_animated("Goop Blast");
  s.run(60);
  EXPECT_LE(s.effects_animated("Goop Blast"), blasts);  // no new blasts past 1550
}

TEST(FinalBossButtonMasher, TheLeftHandReachesPastItsRiderOrTheCentreWithoutOne) {
  for (bool with_rider : {true, false}) {
    SCOPED_TRACE(with_rider);
    MasherStage s;
    if (with_rider) s.place(type_id::R_Oduzereze, 700, 900, level_layer::sprites);
    s.run_until(201);
    const double x = with_rider ? 700 : s.key("wcenter");
    for (int kind : {final_part::left_root, final_part::left_twin}) {
      FrameObject* hand = s.part(kind);
      ASSERT_NE(hand, nullptr);
      EXPECT_EQ(s.value(*hand, B::target_x), x + 200);
      EXPECT_EQ(s.value(*hand, B::target_y), s.key("wcentery") - 48);
      EXPECT_EQ(s.value(*hand, B::parent_kind), 0);
    }
  }
}

TEST(FinalBossButtonMasher, ANewStartRestartsFromTheEntryAndTheFourthFlashesRed) {
  MasherStage s;
  s.run_until(500);
  // Starts 2 and 3 ("buttonmasher2" 1, 2): no flash; start 4 ("buttonmasher2" 3) flashes.
  for (double later : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(later);
    s.set_key("buttonmasher", 0);
    s.set_key("buttonmasher2", later);
    const int flashes = s.sounds_of(sound_id::electric);
    s.run();
    EXPECT_EQ(s.key("wanim_add"), 1);  // from the entry, one tick on
    EXPECT_EQ(s.key("buttonmasher"), 1);
    EXPECT_EQ(s.sounds_of(sound_id::electric) - flashes, later >= 3 ? 1 : 0);
    if (later >= 3) {
      EXPECT_EQ(s.first(type_id::BossPart).color.r, 0);
    }
    s.run_until(100);
  }
}

TEST(FinalBossButtonMasher, AMissingReleaseIsLoggedAndADebugRunStopsWaiting) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    MasherStage s;
    s.global(global_value::debug_mode) = debug ? 1 : 0;
    s.run_until(901);
    s.clear_log();
    s.run(61 * 60);
    EXPECT_NE(s.log().find("seeeed"), std::string::npos);
    EXPECT_EQ(s.key("wanim_add") > 901, debug);
  }
}

}  // namespace
