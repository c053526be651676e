/*
 * Drives bird_events on a small stage and checks take-off and vanishing through the birds'
 * alterable values. The stage pins the view at the origin, so the edge positions in the tests are
 * plain numbers. Expected random values are replayed from the seed read just before a pass, so the
 * order of draws is part of what is tested.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/world_objects.h"

namespace birds_test {

using gadget_test::Stage;
namespace B = alt::Gadget::Bird;

// The view at (0, 0), 800 x 600.
struct BirdStage : Stage {
  BirdStage() {
    clear_ground();
    level.first(type_id::ViewAnchor).set_position(0, 0);
    level.global(global_value::view_width) = 800;
    level.global(global_value::view_height) = 600;
  }
  Sprite* bird(double x, double y, double variant = 0) {
    Sprite* b = gadget(gadget_kind::bird, x, y);
    v(b, B::variant) = variant;
    return b;
  }
  void pass() { group(bird_events, gadget_kind::bird); }
  // A lift is -1000 or lower, so a non-zero vaccel marks a bird that has taken off.
  bool startled(Sprite* b) { return v(b, B::vaccel) != 0; }
};

TEST(Birds, AStompStartlesOnlyTheBirdsInTheGrownView) {
  BirdStage s;
  Sprite* inside = s.bird(-16, 300);   // on the grown view's left edge
  Sprite* right = s.bird(815, 300);    // just inside its right edge
  Sprite* outside = s.bird(816, 300);  // just past it
  // Only the key's presence counts as a stomp; its value of 0 does not matter.
  s.level.scene().set_double_if_absent("birdstomp", 0);
  // Must be read before the pass, whose draws advance the generator.
  const uint32_t seed = random_seed();
  s.pass();
  // Every startled bird's lift is drawn first, then every one's flight (magnitude, then sign).
  EXPECT_EQ(s.v(inside, B::vaccel), -1000 - level_test::draw_after(seed, 0, 500));
  EXPECT_EQ(s.v(right, B::vaccel), -1000 - level_test::draw_after(seed, 1, 500));
  EXPECT_EQ(s.v(inside, B::hspeed),
            (level_test::draw_after(seed, 2, 200) + 50) * (level_test::draw_after(seed, 3, 2) == 0 ? 1 : -1));
  EXPECT_EQ(s.v(right, B::hspeed),
            (level_test::draw_after(seed, 4, 200) + 50) * (level_test::draw_after(seed, 5, 2) == 0 ? 1 : -1));
  EXPECT_TRUE(s.startled(inside));
  EXPECT_TRUE(s.startled(right));
  EXPECT_FALSE(s.startled(outside));
  for (Sprite* b : {inside, right}) {
    EXPECT_LE(s.v(b, B::vaccel), -1000);
    EXPECT_GT(s.v(b, B::vaccel), -1500);
    const double speed = std::abs(s.v(b, B::hspeed));
    EXPECT_GE(speed, 50);
    EXPECT_LT(speed, 250);
    // A negative width mirrors the sprite for a bird flying left.
    EXPECT_EQ(b->get_width(), 2.0 * b->image_width() * (s.v(b, B::hspeed) > 0 ? 1 : -1));
    EXPECT_TRUE(b->animation_is("Bird Fly"));
    EXPECT_EQ(s.v(b, B::took_off), 1);
  }
}

TEST(Birds, AnAttackStartlesABirdAndTheProtagonistsOwnHitBoxesDoNot) {
  BirdStage s;
  Sprite* bird = s.bird(300, 300);
  Sprite* hit = s.level.place(type_id::Randoms, 300, 300);
  s.v(hit, alt::Randoms::type) = random_type::hitbox;
  s.v(hit, alt::Randoms::value3) = 2;  // aimed at the protagonist
  s.level.commit();
  s.pass();
  EXPECT_FALSE(s.startled(bird));
  // The bird still perches after the first pass, so the same overlapping box can now startle it.
  s.v(hit, alt::Randoms::value3) = 1;
  s.pass();
  EXPECT_TRUE(s.startled(bird));
}

TEST(Birds, StartledBirdsRiseAndVanishAboveTheViewPassingOnesBesideIt) {
  BirdStage s;
  Sprite* below = s.bird(300, 900);  // startled below the view
  // Setting vaccel directly skips the take-off and its random draws.
  s.v(below, B::vaccel) = -1000;
  Sprite* passing = s.bird(880, 300, 1);
  s.v(passing, B::hspeed) = 60;
  s.pass();
  EXPECT_LT(s.v(below, B::vspeed), 0);
  EXPECT_FALSE(below->is_destroyed());
  EXPECT_FALSE(passing->is_destroyed()) << "881 is still short of 400 + 400 + 96";
  // At 60 the bird moved 1 pixel, so 6000 moves it 100, to 981: 581 from the view's centre, past
  // the limit of 496.
  s.v(passing, B::hspeed) = 6000;
  s.pass();
  EXPECT_TRUE(passing->is_destroyed());
  // With steps of 1/60 the climb of 916 pixels takes 81 passes; the cap of 200 only keeps a
  // failure from looping forever.
  for (int i = 0; i < 200 && !below->is_destroyed(); ++i) s.pass();
  EXPECT_TRUE(below->is_destroyed());
  EXPECT_LE(below->exact_y, -16);
}

}  // namespace
