// The summoner's arena, strait room "6+": the scenery its first update builds and how it moves
// (backdrop drift, shadows under their owners, drops), and the splashes of steps, one per foot.

#include <gtest/gtest.h>

#include <vector>

#include "game/areas/extra/extra.h"
#include "game/areas/extra/summoner_boss.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace strait_arena_scenery_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Room "6+" with the intro seen, the protagonist at x 2000, the summoner at 1200.
struct Arena {
  // The members below call level while they are being built, so level has to stay declared first;
  // members are initialised in the order they stand here.
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* mother = level.place(type_id::Mother, 2000, 560);
  Sprite* tavik = level.place(type_id::Tavik, 2000, 560);
  Sprite* obrenn = level.place(type_id::N_Obrenn, 1200, 560);

  Arena() {
    level.text(*location, alt::LocationObject::area) = "strait";
    level.text(*location, alt::LocationObject::room) = "6+";
    level.story().set_double_if_absent("obrenn_fight", 2);
    level.global(global_value::view_width) = 1280;
    level.global(global_value::view_height) = 720;
    level.global(global_value::level_started) = 0;
    level.place(type_id::ViewAnchor, 1400, 0);
    level.f.width = 3840;
  }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      level.f.frame_counter += 1;
      // One pass is a sixtieth of a second of total_time, so the timer test can turn pass counts
      // into seconds: pass(17) is 0.283 s.
      level.f.total_time += 1.0 / 60;
      level.call(run_strait_room_events);
      level.commit();
      // Set after the call, so that only the first pass runs with level_started at the 0 the
      // constructor gave it; every later pass is an ordinary update.
      level.global(global_value::level_started) = 1;
    }
  }
  std::vector<Sprite*> effects(double kind) {
    std::vector<Sprite*> out;
    for (FrameObject* e : level.all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, alt::Effects::type) == kind) out.push_back(static_cast<Sprite*>(e));
    }
    return out;
  }
  int bubbles() {
    int n = 0;
    // Counted by animation, without a test for destroyed effects, so callers compare with an
    // earlier count and don't expect an absolute number.
    for (FrameObject* e : level.all(type_id::Effects)) n += static_cast<Sprite*>(e)->animation_is("White Bubble") ? 1 : 0;
    return n;
  }
};

TEST(StraitArena, TheFirstUpdateBuildsTheSceneryAndTheShadowsFollowTheirOwners) {
  Arena a;
  a.pass(2);
  std::vector<FrameObject*> backdrops = a.level.all(type_id::StraitRoomBackdrop);
  ASSERT_EQ(backdrops.size(), 1u);
  EXPECT_EQ(backdrops[0]->exact_y, 720 - 256);
  std::vector<Sprite*> overlays = a.effects(effect_kind::halo);
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0]->layer->index, level_layer::subtractive);
  // The halo is measured from the ViewAnchor the constructor placed at x 1400, which gives 2008.
  EXPECT_EQ(overlays[0]->exact_x, 1400 + 608);
  std::vector<Sprite*> shadows = a.effects(effect_kind::strait_ground_shadow);
  ASSERT_EQ(shadows.size(), 3u);
  // Indexed by the shadow's variable: 0 follows the protagonist at 2000, 1 the summoner at 1200,
  // and 2 the creature's ring. No ring exists yet, so the third shadow waits at -64, left of the
  // room.
  const double expected_x[] = {2000, 1200, -64};
  for (Sprite* s : shadows) {
    const int whose = static_cast<int>(value(*s, alt::Effects::variable));
    // An assert and not an expect, because whose is the index into the three entries of expected_x
    // on the next line.
    ASSERT_TRUE(whose >= 0 && whose <= 2);
    EXPECT_EQ(s->exact_x, expected_x[whose]) << whose;
    EXPECT_EQ(s->exact_y, 608);
    EXPECT_EQ(s->color.a, 89);
  }
  // With a ring in the room the third shadow has an owner, and the next pass must bring it from
  // -64 to 1700.
  Sprite* ring = a.level.place(type_id::Effects, 1700, 300);
  value(*ring, alt::Effects::type) = effect_kind::creature_ring;
  const double drift = value(*backdrops[0], alt::StraitRoomBackdrop::texture_offset);
  // Put just below the wrap at 512, so that one pass crosses it: 511.99 + 0.0833 is 512.0733,
  // which must come back as 0.0733 and not be set to 0.
  value(*backdrops[0], alt::StraitRoomBackdrop::texture_offset) = 511.99;
  a.pass();
  EXPECT_NEAR(value(*backdrops[0], alt::StraitRoomBackdrop::texture_offset), 511.99 + 5.0 / 60 - 512, 1e-9) << drift;
  for (Sprite* s : shadows) {
    if (value(*s, alt::Effects::variable) == 2) { EXPECT_EQ(s->exact_x, 1700); }
  }
  a.pass(2);
  EXPECT_EQ(a.level.all(type_id::StraitRoomBackdrop).size(), 1u) << "built once per visit";
}

// A foot on frame 1 of "Running" held for several updates splashes once; the next foot (frame 6)
// once more; a landing splashes each time "Land" begins; the summoner's step on frame 7 once.
TEST(StraitArena, EachStepSplashesOnce) {
  Arena a;
  a.pass();
  const int before = a.bubbles();
  a.tavik->set_animation("Running");
  a.tavik->force_frame(1);
  // Stopping the animation holds the foot on its frame, so all four passes see the same step; a
  // splash per update would count 4 here.
  a.tavik->stop_animation();
  a.pass(4);
  EXPECT_EQ(a.bubbles() - before, 1);
  // The animation stays "Running"; the new frame alone has to count as a new step.
  a.tavik->force_frame(6);
  a.pass(3);
  EXPECT_EQ(a.bubbles() - before, 2);
  a.tavik->set_animation("Land");
  a.pass(3);
  EXPECT_EQ(a.bubbles() - before, 3);
  a.obrenn->set_animation("Walk");
  a.obrenn->force_frame(7);
  a.obrenn->stop_animation();
  a.pass(3);
  EXPECT_EQ(a.bubbles() - before, 4);
}

// Drops fall from above the view on two timers, 0.3 s and 0.392 s, none before the first period.
TEST(StraitArena, DropsFallOnTheirTwoTimers) {
  Arena a;
  auto drops = [&] {
    int n = 0;
    for (FrameObject* e : a.level.all(type_id::Effects)) n += value(*e, alt::Effects::movespeed) == -2500 ? 1 : 0;
    return n;
  };
  // 17 passes are 0.283 s, just short of the faster timer's 0.3 s.
  a.pass(17);
  EXPECT_EQ(drops(), 0);
  // 19 passes are 0.317 s, past 0.3 but before 0.392, so only the faster timer has fired.
  a.pass(2);
  EXPECT_EQ(drops(), 1);
  // Brings the total to 60 passes, one second. The next drops would come at 1.176 and 1.2 s, well
  // clear of the end, so rounding in the summed time can't change the count.
  a.pass(60 - 19);
  EXPECT_EQ(drops(), 3 + 2) << "at 0.3, 0.6, 0.9 and 0.392, 0.784 s";
  for (FrameObject* e : a.level.all(type_id::Effects)) {
    if (value(*e, alt::Effects::movespeed) != -2500) continue;
    EXPECT_EQ(static_cast<Sprite*>(e)->layer->index, level_layer::far);
    EXPECT_LT(e->exact_y, -15);
  }
}

// Sannivet sitting down, from frame 3, sends the actors of id 1 away.
TEST(StraitArena, SannivetSittingDownSendsTheActorsAway) {
  // Frames 2 and 3 are the two sides of the threshold. Each gets an Arena of its own, so the
  // destroy flag of one run can't reach the other.
  for (int frame : {2, 3}) {
    Arena a;
    Sprite* demo = a.level.place(type_id::Demo, 1200, 560);
    value(*demo, alt::Demo::id) = 1;
    Sprite* sannivet = a.level.place(type_id::N_Sannivet, 1500, 560);
    sannivet->set_animation("Sit");
    sannivet->force_frame(frame);
    sannivet->stop_animation();
    a.pass();
    EXPECT_EQ(value(*demo, alt::Demo::destroy), frame >= 3 ? 1 : 0) << frame;
  }
}

}  // namespace
