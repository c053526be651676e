// The boat crash room "44+": the scene once per save and only on a pass that can start it, the
// wreck's pieces on every entry, the fall and the landing (also when a long pass steps over it),
// the crash's debris in its draw order, the wreck held by "omegaboat", the blown-away eye and the
// scene's other signals.

#include <gtest/gtest.h>

#include <vector>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/area06_test_support.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/sprite.h"

namespace boat_crash_room_test {

namespace O = alt::BossPart::Omega;

struct CrashRoom : area06_test::MachineRoom42 {
  CrashRoom() {
    text(first(type_id::LocationObject), alt::LocationObject::room) = "44+";
    first(type_id::ViewAnchor).set_x(4936);
    scene().set_double_if_absent("cutscene", 0);
    scene().set_double_if_absent("cutscene_skip", 0);
  }
  // A pass, then the flush of what it destroyed, as the game's step does.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      MachineRoom42::pass();
      f.flush_destroyed();
    }
  }
  void enter() {
    global(global_value::level_started) = 0;
    pass();
    global(global_value::level_started) = 1;
  }
  std::vector<Sprite*> live(int type, bool (*keep)(Sprite&)) {
    std::vector<Sprite*> out;
    for (FrameObject* o : all(type)) {
      if (!o->is_destroyed() && keep(*static_cast<Sprite*>(o))) out.push_back(static_cast<Sprite*>(o));
    }
    return out;
  }
  std::vector<Sprite*> pieces() {
    return live(type_id::BossPart, [](Sprite& s) { return s.animation_is("Random"); });
  }
  std::vector<Sprite*> eyes() {
    return live(type_id::BossPart, [](Sprite& s) { return s.animation_is("Omega Eye"); });
  }
  std::vector<Sprite*> effects() {
    return live(type_id::Effects, [](Sprite&) { return true; });
  }
  void clock(double c) { scene().set_double("cutscene", c); }
};

bool scene_started(CrashRoom& r) { return r.value(*r.mother, alt::Mother::cutscene) == 1; }

TEST(BoatCrashRoom, TheFirstVisitStartsTheSceneOnceAndEveryVisitBuildsTheWreck) {
  CrashRoom r;
  r.value(r.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 40;
  r.enter();
  EXPECT_EQ(r.story().get_number("omegacontroller"), 1);
  EXPECT_TRUE(scene_started(r));
  const std::vector<Sprite*> pieces = r.pieces();
  ASSERT_EQ(pieces.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pieces[i]->get_frame(), i + 1);
    EXPECT_EQ(r.value(*pieces[i], O::kind), i + 1);
    EXPECT_EQ(pieces[i]->get_angle(), 10);
    EXPECT_EQ(pieces[i]->exact_y, -160);
  }
  ASSERT_EQ(r.eyes().size(), 1u);
  EXPECT_EQ(r.eyes()[0]->exact_x, 5150);
  EXPECT_EQ(r.eyes()[0]->color.r, 150);
  EXPECT_EQ(r.value(r.first(type_id::ViewAnchor), alt::ViewAnchor::health), 100);

  // A later visit builds the wreck again but neither the scene nor the eye.
  r.value(*r.mother, alt::Mother::cutscene) = 0;
  r.enter();
  EXPECT_EQ(r.pieces().size(), 4u);
  EXPECT_EQ(r.eyes().size(), 1u);
  EXPECT_FALSE(scene_started(r));
}

TEST(BoatCrashRoom, AnEntryOnWhichNoSceneCanStartWaitsForTheFirstPassThatCan) {
  CrashRoom r;
  set_level_flag(r.f, level_flag::world, false);
  r.enter();
  EXPECT_FALSE(r.story().has("omegacontroller"));
  EXPECT_TRUE(r.eyes().empty());
  set_level_flag(r.f, level_flag::world, true);
  r.pass();
  EXPECT_EQ(r.story().get_number("omegacontroller"), 1);
  EXPECT_TRUE(scene_started(r));
  EXPECT_EQ(r.eyes().size(), 1u);
}

TEST(BoatCrashRoom, TheBoatAndTheEyeFallFromTick300AndLandOnceAt335) {
  for (bool long_pass : {false, true}) {
    CrashRoom r;
    r.enter();
    r.clock(300);
    r.pass();
    EXPECT_EQ(r.effects().size(), 4u) << long_pass;  // the streaks
    const double y = r.pieces()[0]->exact_y;
    r.clock(301);
    r.pass();
    EXPECT_EQ(r.pieces()[0]->exact_x, 5576);
    EXPECT_NEAR(r.pieces()[0]->exact_y, y + 1500.0 / 60, 1);
    EXPECT_EQ(r.eyes()[0]->get_angle(), 270);  // -90, kept in 0..360
    EXPECT_EQ(r.effects().size(), 4u);  // the streaks come once
    r.clock(long_pass ? 360 : 336);
    r.pass();
    EXPECT_EQ(r.pieces()[0]->exact_y, 640) << long_pass;
    EXPECT_EQ(r.eyes()[0]->exact_y, 480);
    EXPECT_EQ(r.value(r.first(type_id::Scroll), alt::Scroll::shake), 35);
    EXPECT_EQ(r.value(r.first(type_id::Scroll), alt::Scroll::shakevel), 20);
    r.value(r.first(type_id::Scroll), alt::Scroll::shake) = 0;
    r.clock(long_pass ? 361 : 337);
    r.pass();
    EXPECT_EQ(r.value(r.first(type_id::Scroll), alt::Scroll::shake), 0) << "the landing plays once";
  }
}

TEST(BoatCrashRoom, TheCrashBurstsMirroredDebrisInItsDrawOrderAndSixPuffsOfSmoke) {
  CrashRoom r;
  r.enter();
  uint32_t seed = random_seed();
  r.scene().set_double_if_absent("crash", 0);
  r.pass();
  EXPECT_FALSE(r.scene().has("crash"));
  EXPECT_EQ(r.value(r.first(type_id::Scroll), alt::Scroll::shake), 20);
  const std::vector<Sprite*> made = r.effects();
  ASSERT_EQ(made.size(), 80u + 1 + 6);
  // The first pair: the scale, then per piece its gravity, angle, direction and x.
  random_int(seed, 200);
  for (int side : {-1, 1}) {
    random_int(seed, 700);
    random_int(seed, 500);
    const int direction = side * (50 + random_int(seed, 50));
    const int x = 4936 + 640 + side * random_int(seed, 200);
    Sprite& piece = *made[side < 0 ? 0 : 1];
    EXPECT_EQ(r.value(piece, alt::Effects::movedir), direction);
    EXPECT_EQ(piece.exact_x, x);
    EXPECT_EQ(piece.get_frame(), 75);
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.value(*made[81 + i], alt::Effects::movedir), -45 - 15 * i);

  // Debris that has fallen below the view goes; a large piece goes once above it.
  made[0]->set_y(721);
  made[80]->set_y(-41);
  made[1]->set_y(700);
  r.MachineRoom42::pass();
  EXPECT_TRUE(made[0]->is_destroyed());
  EXPECT_TRUE(made[80]->is_destroyed());
  EXPECT_FALSE(made[1]->is_destroyed());
}

TEST(BoatCrashRoom, OmegaboatHoldsEveryBossPartOfTheRoomAtTheWreck) {
  CrashRoom r;
  r.story().set_double_if_absent("omegacontroller", 1);
  r.story().set_double_if_absent("omegaboat", 1);
  Sprite* other = r.place(type_id::BossPart, 100, 100);
  r.enter();
  r.pass();
  EXPECT_EQ(r.pieces().size(), 2u);
  for (Sprite* p : r.pieces()) EXPECT_EQ(p->exact_x, 5576);
  EXPECT_EQ(other->exact_x, 5576);
  EXPECT_EQ(other->exact_y, 640);
}

TEST(BoatCrashRoom, TheBlownAwayEyeDriftsFlashesThriceBurstsOnceAndGoesAt700) {
  CrashRoom r;
  r.enter();
  r.scene().set_double_if_absent("blownaway", 0);
  Sprite* eye = r.eyes()[0];
  r.pass(70);  // past 50: placed small in the far background
  EXPECT_EQ(eye->exact_x, 5136);
  EXPECT_EQ(eye->layer->index, level_layer::far);
  EXPECT_EQ(eye->color.r, 255);
  int flashes = 0, bursts = 0;
  for (int i = 0; i < 700 && r.scene().has("blownaway"); ++i) {
    const size_t before = r.effects().size();
    r.value(r.first(type_id::Scroll), alt::Scroll::shake) = 0;
    r.pass();
    if (r.effects().size() == before + 1) ++flashes;
    if (r.effects().size() == before + 2 && r.value(r.first(type_id::Scroll), alt::Scroll::shake) == 8) ++bursts;
  }
  EXPECT_EQ(flashes, 3);
  EXPECT_EQ(bursts, 1);
  EXPECT_FALSE(r.scene().has("blownaway"));
  EXPECT_TRUE(r.eyes().empty());

  // Without an eye, "deletion" and "blownaway" wait.
  r.scene().set_double_if_absent("deletion", 0);
  r.scene().set_double_if_absent("blownaway", 5);
  r.pass();
  EXPECT_TRUE(r.scene().has("deletion"));
  EXPECT_EQ(r.scene().get_number("blownaway"), 5);
}

TEST(BoatCrashRoom, TheScenesOtherSignals) {
  CrashRoom r;
  r.enter();
  r.story().set_string_if_absent("party", "1");
  r.scene().set_double_if_absent("partytime", 0);
  r.scene().set_double_if_absent("deletion", 0);
  r.pass();
  EXPECT_EQ(r.story().get_string("party"), "3");
  EXPECT_FALSE(r.scene().has("deletion"));
  EXPECT_TRUE(r.eyes().empty());

  // While the ally has not been accepted his lines are skipped; the numbers are truncated first.
  const struct {
    double accepted, clock, after;
  } cases[] = {{0.5, 20500, 20560}, {0, 20460, 20460}, {0, 20559, 20560}, {1, 20500, 20500}};
  for (const auto& c : cases) {
    CrashRoom s;
    s.story().set_double_if_absent("accept_pimbrel", c.accepted);
    s.story().set_double_if_absent("accept_pimbrel2", 0);
    s.clock(c.clock);
    s.pass();
    EXPECT_EQ(s.scene().get_number("cutscene"), c.after) << c.accepted << " " << c.clock;
    EXPECT_EQ(s.story().get_number("accept_pimbrel"), static_cast<int>(c.accepted));
  }
}

}  // namespace
