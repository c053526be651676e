/*
 * Runs the view-bound steps directly on a bare level and checks the values, positions and layer
 * order they leave behind. Each test places a few marked pieces, calls a step through the fixture
 * and compares pieces that qualify with ones that do not. The frame time is fixed at 1/60 second,
 * so turns and growth have exact expected values.
 */
#include "game/frames/view_bound_effects.h"

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace view_bound_effects_test {

using level_test::LevelFixture;
using level_test::LevelStart;

namespace E = alt::Effects;

// Sets up what the steps read: a started level, a 1280 by 720 view, a protagonist at (500, 400)
// and a location with a non-zero room trigger. A test then switches off the one condition it is
// about.
struct PiecesLevel : LevelFixture {
  PiecesLevel() : LevelFixture(LevelStart::bare) {
    game_manager().frame_time = 1.0 / 60.0;
    global(global_value::level_started) = 1;
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
    mother = place(type_id::Mother, 500, 400);
    location = place(type_id::LocationObject, 0, 0);
    value(*location, alt::LocationObject::room_change_trigger) = 1;
  }
  // Pieces start at (0, 0), so a piece that no step has moved is easy to tell.
  Sprite* piece(double kind, double cutscene = 0) {
    Sprite* p = place(type_id::Effects, 0, 0);
    value(*p, E::type) = kind;
    value(*p, E::cutscene) = cutscene;
    return p;
  }
  double& v(FrameObject* o, alt::ValueSlot slot) { return value(*o, slot); }

  Sprite* mother;
  Sprite* location;
};

TEST(ViewBoundEffects, HeldAndScreenPiecesKeepTheirFade) {
  PiecesLevel level;
  Sprite* held = level.piece(161617);
  Sprite* other = level.piece(5);
  // These two differ only in variable4, which alone decides whether the screen step touches them.
  Sprite* growing = level.piece(16, -99);
  Sprite* still = level.piece(16, -99);
  level.v(growing, E::variable4) = 1;
  level.f.view_left = 300;
  level.f.view_top = 100;
  level.call(fade_piece_hold);
  level.call(screen_piece_fix);
  EXPECT_EQ(level.v(held, E::subopacity), 600);
  EXPECT_EQ(level.v(other, E::subopacity), 0);
  EXPECT_EQ(level.v(growing, E::subopacity), 500);
  EXPECT_EQ(std::make_pair(growing->x, growing->y), std::make_pair(300, 100));
  EXPECT_EQ(level.v(still, E::subopacity), 0);
  // All four pieces are still selected, which shows that both steps restored the selection they
  // had narrowed.
  EXPECT_EQ(level.f.instances(type_id::Effects).selected_count(), 4);

  PiecesLevel starting;  // not before the visit has started
  Sprite* early = starting.piece(161617);
  starting.global(global_value::level_started) = 0;
  starting.call(fade_piece_hold);
  EXPECT_EQ(starting.v(early, E::subopacity), 0);
}

TEST(ViewBoundEffects, OrbitPiecesCircleTheProtagonistGrowAndFade) {
  PiecesLevel level;
  Sprite* ring = level.piece(161616, -97);
  level.v(ring, E::variable3) = 100;  // radius
  level.v(ring, E::variable6) = 90;   // straight below the centre
  Sprite* fixed = level.piece(161616, -97);
  level.v(fixed, E::variable3) = 50;
  level.v(ring, E::variable4) = 1;

  level.call(orbit_pieces);
  // Repeats the centre formula with the protagonist's real height, so the expected value does not
  // depend on the sprite's size.
  const double cy = 400 - level.mother->get_height() * 0.4;
  EXPECT_EQ(level.v(ring, E::variable), 500);
  EXPECT_DOUBLE_EQ(level.v(ring, E::variable2), cy);
  EXPECT_DOUBLE_EQ(ring->exact_x, 500);
  EXPECT_DOUBLE_EQ(ring->exact_y, cy + 100);
  // The position above still matches 90 degrees, because the piece is placed before it turns: 90 +
  // 450 / 60 = 97.5.
  EXPECT_DOUBLE_EQ(level.v(ring, E::variable6), 97.5);  // 450 degrees a second

  // With the call above this makes 30 passes. Growth happens in passes 4 to 30, 27 times 1400 /
  // 60, so the radius goes from 100 to 730.
  for (int pass = 2; pass <= 30; ++pass) level.call(orbit_pieces);
  // Growth starts after 4 frame-units (from the 4th pass) and the fade after 29.
  EXPECT_NEAR(level.v(ring, E::variable3), 100 + 27 * 1400.0 / 60, 1e-6);
  EXPECT_EQ(level.v(ring, E::subopacity), 600);
  // Its variable4 stayed 0, so it circled without growing or fading.
  EXPECT_EQ(level.v(fixed, E::variable3), 50);
  EXPECT_EQ(level.v(fixed, E::subopacity), 0);

  // A value of 0 is enough, as only the key's presence is tested.
  level.scene().set_double_if_absent("skippo2", 0);  // centred on the view instead
  level.f.view_left = 1000;
  level.f.view_top = 200;
  level.call(orbit_pieces);
  // Half the view is added to its corner: 1000 + 640 = 1640 and 200 + 360 = 560.
  EXPECT_EQ(level.v(fixed, E::variable), 1640);
  EXPECT_EQ(level.v(fixed, E::variable2), 560);

  PiecesLevel nowhere;  // without a location the pieces stay where they are
  Sprite* idle = nowhere.piece(161616, -97);
  nowhere.v(idle, E::variable3) = 100;
  value(*nowhere.location, alt::LocationObject::room_change_trigger) = 0;
  nowhere.call(orbit_pieces);
  // One step would have put it at x = 600 (centre 500 plus radius 100 at angle 0) and turned it to
  // 7.5 degrees.
  EXPECT_EQ(idle->exact_x, 0);
  EXPECT_EQ(nowhere.v(idle, E::variable6), 0);
}

TEST(ViewBoundEffects, BossRushPiecesGoOnTopWithTheBackVariantBehind) {
  PiecesLevel level;
  Sprite* front = level.piece(-3225);
  Sprite* back = level.piece(-3225);
  level.v(back, E::variable2) = 3;
  // Starts on layer 7 so that the check for the top layer proves a move.
  Sprite* box = level.place(type_id::Textbox, 0, 0, 7);
  value(*box, alt::Textbox::box_id) = -1005;
  Sprite* portrait = level.place(type_id::DialoguePortrait, 0, 0, 9);
  value(*portrait, alt::DialoguePortrait::owner_box_id) = -1005;
  level.call(boss_rush_layering);
  Layer& top = level.f.layer(9);
  EXPECT_EQ(front->layer, &top);
  EXPECT_EQ(back->layer, &top);
  EXPECT_EQ(box->layer, &top);
  // A higher layer position is nearer the front. The portrait has to sit directly after its box,
  // not merely somewhere above it.
  EXPECT_GT(front->get_layer_position(), back->get_layer_position());
  EXPECT_EQ(portrait->get_layer_position(), box->get_layer_position() + 1);
}

}  // namespace
