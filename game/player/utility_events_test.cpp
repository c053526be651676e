/*
 * Checks small player helpers and the upkeep of hit boxes and effects against a staged scene. A
 * test either runs one function alone through stage.call, or drives whole updates with stage.step
 * and stage.run, where other rules act on the objects too. The rings test needs both, because a
 * whole pass undoes what the single call shows. Positions, speeds and values are set first and
 * read back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace utility_events_test {

using namespace player_test;

std::vector<FrameObject*> skip_prompts(Stage& stage) {
  std::vector<FrameObject*> out;
  for (FrameObject* o : stage.all(type_id::HudPiece)) {
    if (value(*o, alt::HudPiece::kind) == hud_piece_kind::skip_prompt) out.push_back(o);
  }
  return out;
}

TEST(PlayerSkipPrompt, StartsRightOfTheViewUnlessForbidden) {
  struct Case {
    const char* name;
    bool story_key;
    const char* key;
    bool shown;
  };
  // Each forbidding key is set to 1, in the story table when story_key is true and in the scene
  // table otherwise. The first case sets no key and is the only one that expects a prompt.
  const Case cases[] = {
      {"asked", false, nullptr, true},
      {"boss rush", true, "bossrush", false},
      {"scene forbids", false, "preventing_finalskip", false},
      {"interface off", false, "anusanusanus", false},
  };
  for (const Case& c : cases) {
    Stage stage;
    if (c.key != nullptr) (c.story_key ? stage.story() : stage.scene()).set_double_if_absent(c.key, 1);
    stage.call(show_skip_prompt);
    stage.commit();
    const std::vector<FrameObject*> prompts = skip_prompts(stage);
    ASSERT_EQ(prompts.size(), c.shown ? 1u : 0u) << c.name;
    if (!c.shown) continue;
    Sprite& prompt = *static_cast<Sprite*>(prompts[0]);
    const FrameObject& anchor = stage.first(type_id::ViewAnchor);
    // The prompt starts 150 pixels beyond the view width, counted from the anchor, and so out of
    // sight.
    EXPECT_EQ(prompt.x, trunc_i32(stage.global(global_value::view_width) + anchor.x + 150));
    EXPECT_EQ(prompt.y, trunc_i32(stage.global(global_value::view_height) + anchor.y - 24));
    EXPECT_TRUE(prompt.animation_is("Skip"));
    EXPECT_EQ(value(prompt, alt::HudPiece::value10), stage.global(global_value::screen_width));
  }
}

TEST(PlayerPushOut, ABoxAtRestInASolidIsNotMoved) {
  Stage stage;
  stage.solid(0, 450, 1280, 100);
  stage.put(300, 500);
  // With no vertical speed the box stays at 500, although the solid spans 450 to 550.
  stage.m(M::speed2) = 0;
  stage.call(push_out_of_solids, 120);
  EXPECT_EQ(stage.m(M::y), 500);
}

TEST(PlayerPushOut, FreedFromAPlatformTheBoxPressesDown) {
  Stage stage;
  stage.platform(200, 495, 200);
  stage.put(300, 500, 1);
  // Negative speed2 is upward. The box is lifted from 500 to the platform's top at 495, and its
  // speed becomes 100 downward whatever it was before.
  stage.m(M::speed2) = -300;  // even while rising
  stage.call(push_up_out_of_platforms, 120);
  EXPECT_EQ(stage.m(M::y), 495);
  EXPECT_EQ(stage.m(M::speed2), 100);
}

TEST(PlayerSolidOverlap, RunsOnTheOverlappingSolidsOnly) {
  Stage stage;
  Sprite* touched = stage.solid(280, 450, 40, 40);
  stage.solid(600, 450, 40, 40);
  stage.put(300, 500);
  int seen = 0;
  auto count_overlapping = [&](GameFrame& f) {
    // Inside the callback the selection must be narrowed to the touched solid; the one at 600
    // would fail the comparison.
    for_each_selected(f.instances(group_id::Solids), [&](FrameObject* o) {
      EXPECT_EQ(o, touched);
      ++seen;
    });
  };
  EXPECT_TRUE(stage.call([&] { return run_on_solid_overlap(stage.f, count_overlapping); }));  // the Solids restored
  EXPECT_EQ(seen, 1);
  // Here the box touches neither solid, so the callback must not run at all and the result is
  // false.
  stage.put(900, 200);
  EXPECT_FALSE(stage.call([&] { return run_on_solid_overlap(stage.f, [](GameFrame&) { ADD_FAILURE(); }); }));
}

TEST(PlayerHitboxes, AgeAndGoTheUpdateAfterTheirLifeIsSpent) {
  Stage stage;
  Sprite* now = stage.place(type_id::Randoms, 100, 100);
  Sprite* longer = stage.place(type_id::Randoms, 100, 100);
  Sprite* one_update = stage.place(type_id::Randoms, 100, 100);
  value(*now, alt::Randoms::HitBox::life) = 0;
  // A life of 0 is spent at the first update, while -2 outlasts it and is gone after two more. The
  // one_update box goes at once by its type, with no life set here.
  value(*longer, alt::Randoms::HitBox::life) = -2;
  value(*one_update, alt::Randoms::type) = random_type::one_update;
  stage.step();
  EXPECT_TRUE(now->is_destroyed());
  EXPECT_TRUE(one_update->is_destroyed());
  EXPECT_FALSE(longer->is_destroyed());
  stage.run(2);
  EXPECT_TRUE(longer->is_destroyed());
}

TEST(PlayerHitboxes, AShotsHitboxStretchesItsTetherToTheShot) {
  Stage stage;
  Sprite* hitbox = stage.place(type_id::Randoms, 100, 100);
  value(*hitbox, alt::Randoms::HitBox::life) = -100;
  value(*hitbox, alt::Randoms::HitBox::attack) = attack_kind::plain_shot;
  // The matching id of 5 is what ties the hit box to its shot.
  value(*hitbox, alt::Randoms::id) = 5;
  Sprite* shot = stage.place(type_id::PlayerShot, 130, 140);
  value(*shot, alt::PlayerShot::shot_id) = 5;
  value(*shot, alt::PlayerShot::kind) = player_shot_kind::standard_shot;
  shot->set_angle(30);
  stage.step();
  EXPECT_EQ(hitbox->get_frame(), 6);
  EXPECT_FLOAT_EQ(static_cast<float>(hitbox->get_height()), 57);
  // The shot lies 30 across and 40 down from the hit box, so the tether is 50 long.
  EXPECT_FLOAT_EQ(static_cast<float>(hitbox->get_width()), 50);
  // The angle is the shot's own 30 degrees, not the direction from hit box to shot, which would be
  // about 53.
  EXPECT_FLOAT_EQ(static_cast<float>(hitbox->get_angle()), 30);
}

TEST(PlayerHurtParticle, FliesFromTheChestBehindTheSprite) {
  Stage stage;
  stage.put(300, 400);
  // The seed is saved before the call so that the draw can be repeated below. This holds only
  // while the direction is the first random number the spawn takes; an earlier draw would shift
  // it.
  const uint32_t seed = random_seed();
  stage.call(spawn_hurt_particle);
  stage.commit();
  FrameObject* particle = stage.all(type_id::Effects).back();
  EXPECT_EQ(value(*particle, alt::Effects::type), effect_kind::streak);
  uint32_t replay = seed;
  EXPECT_EQ(value(*particle, alt::Effects::movedir), random_int(replay, 360));
  EXPECT_EQ(value(*particle, alt::Effects::x), 300);
  EXPECT_EQ(value(*particle, alt::Effects::y), 400 - 48);
}

TEST(PlayerSubtractiveRings, FlattenOnTheirSecondFrame) {
  Stage stage;
  Sprite* ring = stage.place(type_id::Effects, 300, 300);
  Sprite* other = stage.place(type_id::Effects, 300, 300);
  for (Sprite* e : {ring, other}) {
    // The two effects differ only in type, so the untouched height of the 49 shows that the squash
    // picks out type 50.
    value(*e, alt::Effects::type) = e == ring ? 50 : 49;
    e->force_frame(2);
  }
  const double height = ring->get_height();
  // In a whole pass the world branch gives the ring its kept height back at the end.
  stage.step();
  EXPECT_FLOAT_EQ(static_cast<float>(ring->get_height()), static_cast<float>(height));
  // variable9 keeps the full height. The squash must leave it alone, or the ring would be restored
  // to an already flattened size.
  EXPECT_EQ(value(*ring, alt::Effects::variable9), height);
  // Called alone, with no restoring step after it, the squash stays visible as 0.8 of the height.
  stage.call(squash_subtractive_rings_if_active);
  EXPECT_FLOAT_EQ(static_cast<float>(ring->get_height()), static_cast<float>(height * 0.8));
  EXPECT_EQ(value(*ring, alt::Effects::variable9), height);
  EXPECT_EQ(other->get_height(), height);
}

}  // namespace
