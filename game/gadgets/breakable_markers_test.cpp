#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace breakable_markers_test {

using gadget_test::Stage;
namespace M = alt::GadgetMarker;

// The view at (0, 0), 800 x 600; markers run through the root's step.
struct MarkerStage : Stage {
  MarkerStage() {
    clear_ground();
    level.first(type_id::ViewAnchor).set_position(0, 0);
    level.global(global_value::view_width) = 800;
    level.global(global_value::view_height) = 600;
    allow_quads();
  }
  Sprite* marker(double x, double y) { return level.place(type_id::GadgetMarker, x, y); }
  Sprite* hitbox(double x, double y, double target = 0) {
    Sprite* h = level.place(type_id::Randoms, x, y);
    v(h, alt::Randoms::type) = random_type::hitbox;
    v(h, alt::Randoms::value2) = 10;
    v(h, alt::Randoms::value3) = target;
    return h;
  }
  void pass() { root(); }
  size_t debris() { return made(type_id::Effects).size(); }
};

TEST(BreakableMarkers, AHitNearTheViewShattersOnceHoweverManyHitters) {
  MarkerStage s;
  Sprite* m = s.marker(400, 300);
  s.hitbox(400, 300);
  s.hitbox(400, 300, 1);
  Sprite* bomb = s.level.place(type_id::NPC, 400, 300);
  s.v(bomb, alt::NPC::type) = npc_kind::thrown_explosive;
  s.v(bomb, alt::NPC::variable) = 2;
  s.pass();
  EXPECT_TRUE(m->is_destroyed());
  EXPECT_EQ(s.sounds_of(sound_id::boom), 1);
  EXPECT_GE(s.debris(), 14u) << "twelve pieces and two puffs, besides the quads";
}

TEST(BreakableMarkers, HitBoxesAimedAtTheProtagonistOrHarmlessLeaveItWhole) {
  MarkerStage s;
  Sprite* m = s.marker(400, 300);
  Sprite* h = s.hitbox(400, 300, 2);
  s.pass();
  s.v(h, alt::Randoms::value3) = 0;
  s.v(h, alt::Randoms::value2) = 0;
  s.pass();
  EXPECT_FALSE(m->is_destroyed());
  EXPECT_EQ(s.v(m, M::state), 0);
}

// A marker hit far from the view is marked hit but does not shatter; from then on the root no
// longer runs it: it neither shatters near the view nor glints.
TEST(BreakableMarkers, AMarkerHitFarFromTheViewNeverShatters) {
  MarkerStage s;
  Sprite* near = s.marker(400, 300);
  Sprite* far = s.marker(2000, 300);
  s.hitbox(400, 300);
  s.hitbox(2000, 300);  // it touches the far marker while the near one is tested
  s.pass();
  EXPECT_TRUE(near->is_destroyed());
  EXPECT_FALSE(far->is_destroyed());
  EXPECT_EQ(s.v(far, M::state), 1);
  s.level.commit();
  s.level.first(type_id::ViewAnchor).set_position(1500, 0);
  s.v(far, M::timer) = 44.5;
  s.pass();
  EXPECT_FALSE(far->is_destroyed());
  EXPECT_EQ(s.sounds_of(sound_id::boom), 1) << "the near marker's alone";
  EXPECT_EQ(s.v(far, M::timer), 44.5) << "its clock stands";
  EXPECT_EQ(far->color.r, 255) << "no grey glint";
}

TEST(BreakableMarkers, TheGlintTurnsGreyThenWhiteEveryFiftyFrames) {
  MarkerStage s;
  Sprite* m = s.marker(2000, 3000);
  s.v(m, M::timer) = 44;
  s.pass();
  EXPECT_EQ(m->color.r, 180);
  s.v(m, M::timer) = 49.5;
  s.pass();
  EXPECT_EQ(m->color.r, 255);
  EXPECT_NEAR(s.v(m, M::timer), 0.5, 1e-9);
}

}  // namespace
