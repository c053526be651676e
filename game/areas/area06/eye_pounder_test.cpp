#include <gtest/gtest.h>

#include <string>

#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace eye_pounder_test {

using area06_test::Mountain;
namespace N = alt::NPC;
namespace P = alt::EyePounderBody;

enum : int { kIdle = 0, kChase = 1, kPound = 2, kBlinded = 3 };

struct Pounder : Mountain {
  explicit Pounder(const std::string& data = "0") {
    n = npc(npc_kind::eye_pounder, 400, 300);
    text(*n, N::data) = data;
    pass();
    b = body(type_id::EyePounderBody);
  }
  Sprite* block(double x, double y) {
    Sprite* g = place(type_id::Gadget, x, y);
    value(*g, alt::Gadget::kind) = gadget_kind::red_block;
    return g;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

// Seen, it shows it has spotted him from 20 ticks, turns to him and runs at 65; in a darkened room
// it never spots him by itself.
TEST(EyePounder, SpotsThenChases) {
  Pounder p;
  EXPECT_TRUE(p.b->animation_is("Eye Idle"));
  EXPECT_EQ(p.value(*p.n, N::health), 60);
  p.mother->set_position(100, 300);
  p.value(*p.n, N::findplayer) = -2;
  p.pass(21);
  EXPECT_TRUE(p.b->animation_is("Eye Spot"));
  EXPECT_EQ(p.value(*p.n, N::direction), -1);
  p.pass(40);
  EXPECT_EQ(p.value(*p.b, P::state), kChase);
  EXPECT_EQ(p.value(*p.n, N::speed), -100);

  Pounder dark;
  dark.story().set_double_if_absent("subtractive", 90);
  dark.value(*dark.n, N::findplayer) = -2;
  dark.pass(70);
  EXPECT_EQ(dark.value(*dark.b, P::state), kIdle);
}

// A pound facing right breaks the red blocks up to 128 ahead, facing left up to 192; it strikes
// once, at frame 7, even when a long pass skipped the frame.
TEST(EyePounder, PoundSmashesBlocksAhead) {
  for (double dir : {1.0, -1.0}) {
    Pounder p;
    p.value(*p.n, N::direction) = dir;
    Sprite* near_block = p.block(400 + dir * 100, 300);
    Sprite* far_block = p.block(400 + dir * 150, 300);
    p.value(*p.b, P::state) = kPound;
    p.pass();
    EXPECT_TRUE(p.b->animation_is("Eye Pound"));
    p.b->force_frame(9);
    p.pass();
    EXPECT_EQ(p.value(*p.b, P::step_counter), 3);
    EXPECT_EQ(p.value(*near_block, alt::Gadget::RedBlock::break_now), 1) << dir;
    EXPECT_EQ(p.value(*far_block, alt::Gadget::RedBlock::break_now), dir < 0 ? 1 : 0) << dir;
    EXPECT_EQ(p.value(p.first(type_id::Scroll), alt::Scroll::shake), 10);
    p.b->force_frame(13);
    p.pass();
    EXPECT_EQ(p.value(*p.b, P::state), kChase);
  }
}

// Light blinds it at once, in any state; blinded it takes every damage but the stomp; 20 ticks
// after the light it runs on and chases again at frame 7.
TEST(EyePounder, LightBlindsItAndOpensItToDamage) {
  Pounder p;
  p.value(*p.b, P::state) = kPound;
  p.value(*p.n, N::light) = 2;
  p.pass();
  EXPECT_EQ(p.value(*p.b, P::state), kBlinded);
  EXPECT_TRUE(p.b->animation_is("Eye Blinded"));
  EXPECT_EQ(p.text(*p.n, N::weaknesses), "1,1,1,1,1,1,0,1,1,1");
  p.value(*p.n, N::light) = 1;
  p.b->force_frame(7);
  p.pass();
  EXPECT_EQ(p.b->get_frame(), 4) << "held while it recovers";
  p.pass(20);
  p.b->force_frame(7);
  p.pass();
  EXPECT_EQ(p.value(*p.b, P::state), kChase);
  p.pass();
  EXPECT_EQ(p.text(*p.n, N::weaknesses), "0,0,0,0,0,0,0,0,0,0");
}

// An eye placed with the marker is remembered dead by where it stood; an existing record is kept.
TEST(EyePounder, KillRecordIsAddedOnce) {
  for (const char* data : {"9", "1"}) {
    Pounder p(data);
    p.text(p.first(type_id::LocationObject), alt::LocationObject::area) = "mountain";
    p.text(p.first(type_id::LocationObject), alt::LocationObject::room) = "5+";
    p.value(*p.n, N::health) = 0;
    p.pass();
    EXPECT_EQ(p.story().has("eyezumbo_mountain_5+_400_300"), std::string(data) == "9") << data;
  }
  Pounder p("9");
  p.text(p.first(type_id::LocationObject), alt::LocationObject::area) = "mountain";
  p.text(p.first(type_id::LocationObject), alt::LocationObject::room) = "5+";
  p.story().set_double_if_absent("eyezumbo_mountain_5+_400_300", 4);
  p.value(*p.n, N::health) = 0;
  p.pass();
  EXPECT_EQ(p.story().get_number("eyezumbo_mountain_5+_400_300"), 4);
}

}  // namespace
