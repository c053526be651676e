/*
 * Drives quads through their whole life in a small game level and checks what each phase leaves
 * behind. The fixture runs one pass and readies the protagonist and the story counter; each test
 * then drops quads, forces a phase through their value slots where needed, and either steps whole
 * passes or calls the effects dispatcher alone. Results are read from the quads, the protagonist,
 * the story table, the sounds and the HUD pieces. Tests that count effects first call
 * add_new_objects, so that what the dispatcher made is in the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/effects/effects.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/platform/images.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace quad_pickup_test {

namespace E = alt::Effects;
namespace T = alt::Tavik;
using level_test::LevelFixture;
using level_test::LevelStart;

struct QuadLevel {
  // One pass runs before any value is set, so a test starts from a level already in motion. The
  // reserve of 3 lets a test count collections, since each takes 1 away.
  QuadLevel() {
    level.step();
    level.story().set_int_if_absent("stackcharge", 0);
    tavik = &static_cast<Sprite&>(level.first(type_id::Tavik));
    level.value(*tavik, T::quadreserve) = 3;
  }
  // A quad as a defeated enemy drops it, flying out to the right.
  Sprite* drop(double x = 400, double y = 300, double speed = 800) {
    Sprite* q = level.place(type_id::Effects, x, y, 8);
    level.value(*q, E::type) = effect_kind::quad_pickup;
    q->set_animation("Quad");
    level.value(*q, E::movespeed) = speed;
    level.value(*q, E::angle) = 1000;
    return q;
  }
  void step(int passes = 1) { level.run(passes); }
  int sounds_of(int sound) {
    int n = 0;
    for (const level_test::PlayedSound& s : level.sounds()) n += s.sound == sound;
    return n;
  }
  double stackcharge() { return level.story().get_value("stackcharge").number(); }
  LevelFixture level{LevelStart::game};
  Sprite* tavik = nullptr;
};

TEST(QuadPickup, AQuadFliesOutRestsHomesInAndIsCollected) {
  QuadLevel q;
  // A spent stack slot, so that the HUD keeps the charge (it holds the meter at 0 while every
  // slot is active).
  q.level.story().set_double("stackslots", 1);
  Sprite* quad = q.drop();
  // 800 / 2400 of a second of braking: 20 passes, the last of which settles it. The rest then
  // starts at 6 + rand(8): here at 6.
  q.step(19);
  EXPECT_EQ(q.level.value(*quad, E::variable), 0);
  EXPECT_GT(q.level.value(*quad, E::movespeed), 0);
  // Looks for a seed whose first draw from 0 to 7 is 0. The trial draws on a copy, so seed still
  // holds the starting value when it is stored. The settling has to be the next draw for the rest
  // to start at 6.
  for (uint32_t seed = 1;; ++seed) {
    uint32_t s = seed;
    if (random_int(s, 8) == 0) {
      random_seed() = seed;
      break;
    }
  }
  q.step();
  EXPECT_EQ(q.level.value(*quad, E::variable), 7) << "6, and its first tick of rest in the same pass";
  EXPECT_EQ(q.level.value(*quad, E::movespeed), 0);
  EXPECT_EQ(q.level.value(*quad, E::variable2), quad->exact_x);
  EXPECT_EQ(q.level.value(*quad, E::variable3), quad->exact_y);
  const double rest_x = quad->exact_x, rest_y = quad->exact_y;
  q.step(5);
  EXPECT_EQ(std::make_pair(quad->exact_x, quad->exact_y), std::make_pair(rest_x, rest_y)) << "resting";
  q.step();  // tick 13: the glide begins in this pass

  // The target is where the protagonist's sprite stands in the pass (the protagonist's group has
  // placed it before the effects run).
  const double tx = q.tavik->exact_x, ty = q.tavik->exact_y;
  const double progress = q.level.value(*quad, E::variable4);
  EXPECT_NEAR(progress, 3.0 / 60, 1e-12);
  EXPECT_NEAR(quad->exact_x, rest_x + (tx - rest_x) * progress, 1e-9);
  const double middle = ty - q.tavik->get_height() / 2;
  EXPECT_NEAR(quad->exact_y, rest_y + (middle - rest_y) * progress, 1e-9);
  EXPECT_NEAR(quad->get_width(), 2 * quad->image_width() * (1 - progress / 2), 1e-3);
  // The direction is worked out before the first glide move, so it starts from the resting place.
  // It aims 48 above the feet on truncated coordinates, while the glide itself heads for half the
  // sprite's height.
  EXPECT_DOUBLE_EQ(q.level.value(*quad, E::movedir),
                   std::atan2(trunc_i32(ty - 48.0) - trunc_i32(rest_y), trunc_i32(tx) - trunc_i32(rest_x)) *
                       57.29577951308232);

  // The pass above counts as the first. At 0.05 a pass the glide reaches 1 after 20 passes, or 21
  // if the rounded sum falls just short. The limit of 30 ends the loop if the quad is never
  // collected.
  int homing = 1;
  while (!quad->is_destroyed() && homing < 30) {
    q.step();
    ++homing;
  }
  EXPECT_GE(homing, 20);
  EXPECT_LE(homing, 21) << "a third of a second of homing";
  const double cx = q.tavik->exact_x, cy = q.tavik->exact_y;
  EXPECT_EQ(q.level.value(*q.tavik, T::quad), 2);
  EXPECT_EQ(q.level.value(*q.tavik, T::quadreserve), 2);
  EXPECT_EQ(q.stackcharge(), 60);
  EXPECT_TRUE(q.level.scene().has("quad_bop"));
  EXPECT_EQ(q.sounds_of(37), 1) << "the chime";
  q.level.f.add_new_objects();
  int sparkles = 0;
  for (FrameObject* o : q.level.all(type_id::Effects)) {
    if (o == quad || static_cast<Sprite*>(o)->get_frame() != 122) continue;
    ++sparkles;
    const double reach = static_cast<Sprite&>(q.level.first(type_id::Mother)).get_height();
    EXPECT_LE(o->y, trunc_i32(cy - 8)) << "over the protagonist's upper body";
    EXPECT_GE(o->y, trunc_i32(cy - 8 - reach));
    EXPECT_GE(o->x, trunc_i32(cx - 24));
    EXPECT_LE(o->x, trunc_i32(cx - 24 + 48));
  }
  EXPECT_EQ(sparkles, 1);
}

TEST(QuadPickup, QuadsLeftWhileARoomIsSetUpAreCollectedSilently) {
  QuadLevel q;
  Sprite* quad = q.drop();
  Sprite* second = q.drop(500, 300);
  q.level.global(global_value::challenge_level) = 1;
  // At 0 the group marks the quads as arrived and silent before their phases run, so both go in
  // one dispatcher call although they were still flying out.
  q.level.global(global_value::level_started) = 0;
  const int effects_before = static_cast<int>(q.level.all(type_id::Effects).size());
  q.level.call([&] { run_effect_kinds_group(q.level.f); });
  EXPECT_TRUE(quad->is_destroyed());
  EXPECT_TRUE(second->is_destroyed());
  EXPECT_EQ(q.stackcharge(), 80) << "40 each in the challenge modes, once per quad";
  EXPECT_EQ(q.level.value(*q.tavik, T::quadreserve), 1);
  q.level.f.add_new_objects();
  // The destroyed quads are still in the list, so an equal count means nothing was added.
  EXPECT_EQ(static_cast<int>(q.level.all(type_id::Effects).size()), effects_before) << "no sparkle";
  EXPECT_EQ(q.sounds_of(37), 0);
}

TEST(QuadPickup, CollectionLightsTheStackSlotsWhileOneIsFree) {
  QuadLevel q;
  for (const char* key : {"stackactive", "stackslots"}) q.level.story().set_int_if_absent(key, 0);
  q.level.story().set_double("stackactive", 1);
  q.level.story().set_double("stackslots", 2);
  Sprite* lamp = q.level.place(type_id::HudPiece, 0, 0, 8);
  q.level.value(*lamp, alt::HudPiece::kind) = hud_piece_kind::stack_cursor;
  Sprite* other = q.level.place(type_id::HudPiece, 0, 0, 8);
  Sprite* quad = q.drop();
  // Progress 1 and a phase above 13 bring the collection in the next pass. One active slot out of
  // two leaves one free, which is the condition for the lamp's request.
  q.level.value(*quad, E::variable4) = 1;
  q.level.value(*quad, E::variable) = 20;
  q.step();
  EXPECT_TRUE(quad->is_destroyed());
  // The HUD, later in the same update, takes the lamp's request and starts its charge burst.
  EXPECT_EQ(q.level.value(*lamp, alt::HudPiece::StackCursor::burst_request), 0);
  EXPECT_GT(q.level.value(*lamp, alt::HudPiece::StackCursor::burst_cooldown), 0);
  EXPECT_EQ(q.level.value(*other, alt::HudPiece::value18), 0);
}

TEST(QuadPickup, AQuadBetweenPhasesStaysAndOneWithoutImageKeepsItsSize) {
  QuadLevel q;
  Sprite* stuck = q.drop();
  q.level.value(*stuck, E::variable) = 0.5;  // a creator's value between the phases
  // Without speed a quad flying out would settle, but 0.5 is neither 0 for flying, nor 1 or more
  // for resting, nor 13 for homing, so no phase picks it up.
  q.level.value(*stuck, E::movespeed) = 0;
  Sprite* blank = q.drop(450, 300, 0);
  q.level.value(*blank, E::variable) = 13;
  q.level.value(*blank, E::variable2) = 450;
  q.level.value(*blank, E::variable3) = 300;
  // Pictures without width: the homing size would divide by it.
  std::vector<std::pair<Image*, int16_t>> pictures;
  // The widths are changed in the images themselves, so the old ones are saved and written back
  // after the last pass. A failed EXPECT does not stop the test, so they are restored then too.
  for (int i = 0; i < blank->direction->frame_count; ++i) {
    Image* image = get_image_by_handle(blank->direction->frames[i].image);
    pictures.emplace_back(image, image->width);
    image->width = 0;
  }
  const double height = blank->get_height();
  int passes = 0;
  while (!blank->is_destroyed() && passes++ < 30) q.step();
  EXPECT_TRUE(blank->is_destroyed()) << "it still glides in and is collected";
  EXPECT_EQ(blank->get_height(), height);
  q.step();
  for (auto& [image, width] : pictures) image->width = width;
  EXPECT_EQ(q.level.value(*stuck, E::variable), 0.5);
  EXPECT_EQ(q.level.value(*stuck, E::variable2), 0) << "never settled, never homing";
}

}  // namespace
