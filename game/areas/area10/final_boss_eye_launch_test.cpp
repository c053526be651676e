#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

namespace final_boss_eye_launch_test {

namespace E = alt::Effects;

struct EyeStage : area10_test::StateStage {
  EyeStage() : StateStage(FinalBossState::eye_launch) {}
  std::vector<FrameObject*> eyes() {
    return standing_where(type_id::Effects, [this](FrameObject& e) { return value(e, E::type) == effect_kind::final_boss_eye_orb; });
  }
  Sprite* eye(double x) {
    Sprite* e = place(type_id::Effects, x, 100, 2);
    value(*e, E::type) = effect_kind::final_boss_eye_orb;
    return e;
  }
};

// The hands circle until clock 150, which jumps to 500 as they are thrown wide; the state ends at 560.
TEST(FinalBossEyeLaunch, TheClockJumpsAtTheThrowAndRunsOut) {
  EyeStage s;
  struct Row {
    int tick;
    double clock, state;
  };
  const Row rows[] = {{1, 1, 2}, {149, 149, 2}, {150, 500, 2}, {209, 559, 2}, {210, 560, 0}};
  int at = 0;
  for (const Row& r : rows) {
    s.tick(r.tick - at);
    at = r.tick;
    if (r.state == 2) { EXPECT_EQ(s.key("wanim_add"), r.clock) << r.tick; }
    EXPECT_EQ(s.key("wanim"), r.state) << r.tick;
  }
}

// Each entry adds one held eye orb; exactly two already out makes one of them burst.
TEST(FinalBossEyeLaunch, AThirdEyeBurstsOneOfTwo) {
  for (int before : {0, 1, 2, 3}) {
    EyeStage s;
    std::vector<Sprite*> old;
    for (int i = 0; i < before; ++i) old.push_back(s.eye(100 + 100 * i));
    s.tick();
    int bursting = 0;
    for (Sprite* e : old) bursting += s.value(*e, E::variable6) == 1000 ? 1 : 0;
    EXPECT_EQ(bursting, before == 2 ? 1 : 0) << before;
    EXPECT_EQ(s.eyes().size(), static_cast<size_t>(before + 1)) << before;
    EXPECT_EQ(s.eyes().back()->get_width(), 0);
    EXPECT_EQ(s.value(*s.eyes().back(), E::variable3), 0) << "held";
  }
}

// The throw: every eye orb is launched with the eye animation, with its sounds and flash; with no
// eye orb left, the hands still spread and the view shakes, but nothing is thrown or heard.
TEST(FinalBossEyeLaunch, TheThrowLaunchesEveryEyeOrOnlyShakes) {
  for (bool keep_eye : {true, false}) {
    EyeStage s;
    s.tick();
    if (!keep_eye) s.eyes().front()->destroy();
    s.commit();
    const int sounds_before = s.sounds_of(sound_id::pillar_hum);
    s.tick(149);
    EXPECT_EQ(s.key("wanim_add"), 500);
    EXPECT_GT(s.value(s.first(type_id::Scroll), alt::Scroll::shake), 0);
    EXPECT_EQ(s.sounds_of(sound_id::pillar_hum) - sounds_before, keep_eye ? 1 : 0);
    for (FrameObject* e : s.eyes()) {
      EXPECT_TRUE(sprite_of(*e).animation_is("His Eye"));
      EXPECT_EQ(s.value(*e, E::variable3), 1);
      EXPECT_EQ(s.value(*e, E::movespeed), -1500);
      EXPECT_EQ(s.value(*e, E::gravity), 1000);
    }
  }
}

}  // namespace
