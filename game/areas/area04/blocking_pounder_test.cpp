/*
 * Places a pounder NPC and its body in a Forest scene, writes their alterable values directly,
 * runs passes and reads back what the game made of them. The NPC carries what comes from outside,
 * such as hits, health, speed and facing, while the body carries the pound's state, its counters
 * and its animation. Cases mostly force a state or a frame and run one pass, so each expectation
 * shows the effect of a single update.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area04/area04_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace blocking_pounder_test {

using area04_test::Forest;
namespace N = alt::NPC;
namespace P = alt::EyePounderBody;

constexpr double kPounding = 1;

// A pounder set up facing right, on the ground, with its body made.
struct Pounder : Forest {
  // The data text is written before the first pass, and the body is looked up only after it,
  // because that pass makes it.
  explicit Pounder(const std::string& data = "0") {
    n = npc(npc_kind::blocking_pounder, 400, 300);
    text(*n, N::data) = data;
    pass();
    b = body(type_id::EyePounderBody);
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

// A rejected hit knocks it back from its facing and stuns it; a pound under way is called off with
// a head start for the next. A weaker block after a strong one shortens the stun: every block
// starts from the short stun (the game does so).
TEST(BlockingPounder, RejectedHitsKnockItBackAndStunIt) {
  struct Case {
    double hit_by, speed, stun;
  };
  const Case cases[] = {
      {-damage_type::standard, -100, -15}, {-damage_type::charged, -300, -200}, {-damage_type::shotgun_blast, -300, -150},
      {-damage_type::missile, -650, -250}, {-damage_type::rocket_bomb, -300, -150},
  };
  for (const Case& k : cases) {
    Pounder p;
    // The pounder stands at 400 facing right, so 600 is in front of it and the negative speeds in
    // the table push it away from him.
    p.mother->set_position(600, 300);
    p.value(*p.b, P::state) = kPounding;
    p.value(*p.n, N::invincisound) = 1;
    p.value(*p.n, N::hitby) = k.hit_by;
    p.pass();
    EXPECT_EQ(p.value(*p.n, N::speed), k.speed) << k.hit_by;
    // The timer is read after the same pass has advanced it by one: a stun of -15 reads -14, and
    // -250 reads -249.
    EXPECT_NEAR(p.value(*p.b, P::block_stun_timer), k.stun + 1, 1e-9) << k.hit_by;
    EXPECT_EQ(p.value(*p.b, P::state), 0) << k.hit_by;
    EXPECT_EQ(p.value(*p.b, P::step_counter), 35) << k.hit_by;
    EXPECT_TRUE(p.b->animation_is("Block")) << k.hit_by;
  }
  // Had the old stun been kept, -250 would read -249 after the pass; -14 is the standard block's
  // -15 plus one.
  Pounder p;
  p.value(*p.b, P::block_stun_timer) = -250;
  p.value(*p.n, N::invincisound) = 1;
  p.value(*p.n, N::hitby) = -damage_type::standard;
  p.pass();
  EXPECT_NEAR(p.value(*p.b, P::block_stun_timer), -14, 1e-9) << "the long stun is cut short";
}

TEST(BlockingPounder, PoundsAfterSeeingTheProtagonistCloseByAndStrikesInFront) {
  Pounder p;
  p.mother->set_position(600, 300);
  p.value(*p.n, N::findplayer) = -2;
  p.pass(40);
  ASSERT_EQ(p.value(*p.b, P::state), kPounding);
  EXPECT_TRUE(p.b->animation_is("Pound"));
  // The wind-up holds frame 4 for half a second; the sprite's own clock plays the rest.
  p.b->force_frame(6);
  // Frame 6 is forced while the wind-up still holds, so this pass has to bring the frame back to
  // 4.
  p.pass();
  EXPECT_EQ(p.b->get_frame(), 4) << "held in the wind-up";
  p.pass(30);
  EXPECT_EQ(p.b->get_frame(), 5) << "then swung";
  p.b->force_frame(7);
  p.pass();
  EXPECT_EQ(p.value(*p.b, P::step_counter), 1000) << "struck at frame 7";
  EXPECT_EQ(p.contact_boxes(), 1) << "the pound's hit box";
  // The body is still at frame 7, so a second pass shows that the strike isn't repeated for as
  // long as the frame lasts.
  p.pass();
  EXPECT_EQ(p.contact_boxes(), 1) << "once";
  p.b->force_frame(14);
  p.pass();
  EXPECT_EQ(p.value(*p.b, P::step_counter), -60);
  EXPECT_EQ(p.value(*p.b, P::state), 0);
  // 200 is left of the pounder, which still faces right, so he is now behind it.
  p.mother->set_position(200, 300);
  p.value(*p.b, P::state) = kPounding;
  p.pass();
  EXPECT_EQ(p.value(*p.b, P::state), 0) << "called off when he gets behind it";
  EXPECT_EQ(p.value(*p.n, N::direction), -1);
}

TEST(BlockingPounder, PushesTheProtagonistOutUnlessAWallIsThere) {
  Pounder p;
  p.mother->set_position(410, 300);
  p.value(*p.mother, alt::Mother::x) = 410;
  p.value(*p.mother, alt::Mother::maxspeed) = 600;
  p.pass();
  // 600 * 1.5 is 900 pixels a second, or 15 in one pass at 60 passes a second: 410 + 15 = 425.
  EXPECT_EQ(p.mother->exact_x, 425) << "pushed right at 1.5 times his top speed";
  Pounder walled;
  walled.mother->set_position(410, 300);
  walled.value(*walled.mother, alt::Mother::x) = 410;
  walled.value(*walled.mother, alt::Mother::maxspeed) = 600;
  walled.wall(430, 200, 64, 200);
  walled.pass();
  EXPECT_EQ(walled.mother->exact_x, 410) << "the push is undone";
}

TEST(BlockingPounder, APropsCrushingFrameEndsOnlyLivingPounders) {
  Pounder p;
  // The crawler shares the pounder's spot under the same prop, so only its kind can spare it.
  Sprite* other = p.npc(npc_kind::forest_crawler, 400, 300, 8);
  Sprite* prop = p.place(type_id::RoomProp, 400, 280);
  prop->set_animation("a");
  prop->force_frame(7);
  prop->set_width(200);
  prop->set_height(200);
  const double crawler_health = 25;
  p.pass();
  EXPECT_LE(p.value(*p.n, N::health), 0);
  EXPECT_EQ(p.value(*other, N::health), crawler_health) << "another kind's NPC is not crushed";
}

TEST(BlockingPounder, RemembersItsDefeatOnlyWithToken9) {
  for (const char* data : {"9", "8"}) {
    Pounder p(data);
    Sprite* location = p.place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    // The expected flag name is put together from this area, the room below and the pounder's
    // position, 400 and 300.
    p.text(*location, alt::LocationObject::area) = "wood";
    p.text(*location, alt::LocationObject::room) = "3+";
    p.value(*p.n, N::health) = 0;
    p.pass();
    EXPECT_EQ(p.story().has("bizumbo_wood_3+_400_300"), std::string(data) == "9") << data;
  }
}

}  // namespace
