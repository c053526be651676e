#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/objects/alterable_names/bosses.h"
#include "game/scenes/scenes_test_support.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace scene_town_heli_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

// House 5+ with its three actors: two onlookers (10, 11) and the one who charges (12, the
// character in chrome).
struct HeliStage : SceneStage {
  HeliStage() : SceneStage("house", "5+", 2) {
    place_actor(level, type_id::N_Sarrick, 9300, 576, 10);
    place_actor(level, type_id::N_Ibbet, 9400, 576, 11);
    place_actor(level, type_id::N_Chrome, 9600, 576, 12);
  }
  void arrive(double id) { level.value(*driver(level, id), alt::Demo::stopped) = 1; }
  // The set-up, then the update at clock `at` with onlooker 11 destroyed earlier in its pass (it
  // stays listed until the next pass); returns that onlooker.
  FrameObject* update_with_onlooker_gone(double at) {
    update();
    clock() = at;
    FrameObject* gone = driver(level, 11);
    gone->destroy();
    update();
    return gone;
  }
  long count_text(double id) {
    const std::vector<double> t = texts(level);
    return std::count(t.begin(), t.end(), id);
  }
};

TEST(TownHeliRide, PlaysOutAndHandsOverToTheTown) {
  HeliStage s;
  s.level.scene().set_double_if_absent("noplatforms", 1);
  ASSERT_TRUE(s.level.scene().has("noplatforms"));
  s.update();
  EXPECT_FALSE(s.hero().is_visible());
  EXPECT_FALSE(s.level.scene().has("noplatforms"));
  ASSERT_EQ(s.level.all(type_id::BossPart).size(), 1u);
  EXPECT_TRUE(static_cast<Sprite&>(s.level.first(type_id::BossPart)).animation_is("Helicopter"));
  ASSERT_NE(driver(s.level, 13), nullptr);
  EXPECT_EQ(s.level.text(*driver(s.level, 12), alt::Demo::animation), "Deadish");

  s.update_until([&] { return s.clock() >= 720; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{462, 463, 464}));
  // Both onlookers walk off in the same update, 340 to the right.
  EXPECT_EQ(s.level.value(*driver(s.level, 10), alt::Demo::movex), 9300 + 340);
  EXPECT_EQ(s.level.value(*driver(s.level, 11), alt::Demo::movex), 9400 + 340);
  EXPECT_EQ(s.level.value(*driver(s.level, 13), alt::Demo::movex), 9600 - 112);

  // The newcomer's arrival moves the clock to 850 once; the driver keeps "stopped" set.
  s.arrive(13);
  s.update();
  EXPECT_NEAR(s.clock(), 851, 0.01);
  EXPECT_EQ(s.level.text(*driver(s.level, 13), alt::Demo::animation), "Worry");
  s.update_until([&] { return s.clock() >= 900; });
  EXPECT_EQ(s.count_text(467), 1);

  s.update_until([&] { return s.clock() >= 1480; });
  EXPECT_EQ(s.count_text(468), 1);
  s.update_until([&] { return s.level.value(s.anchor(), alt::ViewAnchor::scene_step) == 0; }, 20);
  EXPECT_EQ(s.request(), "99,vesh,1+,1,1");
  EXPECT_EQ(s.clock(), 0);
  // This scene leaves the scene group on for the next room.
  EXPECT_TRUE(s.level.flag(level_flag::npc_scenes));
}

// The onlookers' surprise at 940 takes every actor 10 and 11, one destroyed earlier in the pass
// too (it stays listed until the next pass): both are posed and each gets its mark.
TEST(TownHeliRide, TheSurpriseTakesAnOnlookerDestroyedEarlierInThePass) {
  HeliStage s;
  FrameObject* gone = s.update_with_onlooker_gone(940);
  EXPECT_EQ(s.level.text(*gone, alt::Demo::animation), "Surprise");
  EXPECT_EQ(s.level.text(*driver(s.level, 10), alt::Demo::animation), "Surprise");
  long marks = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) {
    if (s.level.value(*e, alt::Effects::type) == effect_kind::alert_mark) ++marks;
  }
  EXPECT_EQ(marks, 2);
}

// Actor 11's group runs on the actors of its id that the scene selects, one destroyed earlier in
// the pass too: its bubble at 530 still comes, at its place.
TEST(TownHeliRide, AnOnlookerDestroyedEarlierInThePassStillSpeaks) {
  HeliStage s;
  FrameObject* gone = s.update_with_onlooker_gone(530);
  ASSERT_EQ(s.count_text(462), 1);
  for (FrameObject* line : s.level.all(type_id::MenuElement)) {
    if (s.level.value(*line, alt::MenuElement::text_id) != 462) continue;
    EXPECT_EQ(line->exact_x, std::trunc(gone->exact_x - 160));
    EXPECT_EQ(line->exact_y, std::trunc(gone->exact_y - 210));
  }
}

TEST(TownHeliRide, SmokePuffsEveryFourteenTicksAndTheSkipEndsAtOnce) {
  HeliStage s;
  auto puffs = [&] {
    int n = 0;
    for (FrameObject* e : s.level.all(type_id::Effects)) {
      const Sprite& p = static_cast<Sprite&>(*e);
      n += p.animation_is("Smoke 2") || p.animation_is("Explosion 2") ? 1 : 0;
    }
    return n;
  };
  for (int i = 0; i < 13; ++i) s.update();
  EXPECT_EQ(puffs(), 0);
  s.update();
  EXPECT_EQ(puffs(), 3);
  s.update_until([&] { return s.clock() >= 300; });
  s.skip();
  EXPECT_EQ(s.request(), "99,vesh,1+,1,1");
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
}

}  // namespace
