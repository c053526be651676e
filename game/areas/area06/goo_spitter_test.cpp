#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area06/area06_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/npc_setup.h"

namespace goo_spitter_test {

using area06_test::Mountain;
namespace N = alt::NPC;
namespace G = alt::GooSpitterBody;

struct Spitter : Mountain {
  explicit Spitter(const std::string& data, double variant = 0) {
    n = npc(npc_kind::goo_spitter, 400, 300);
    text(*n, N::data) = data;
    value(*n, N::variable) = variant;
    pass();
    b = body(type_id::GooSpitterBody);
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

// The set-up reads its orbit and path from the data tokens; a missing or non-numeric token is 0,
// a fraction is cut.
TEST(GooSpitter, SetUpReadsItsDataTokens) {
  struct Case {
    std::string data;
    double speed, path, rx, ry, top;
  };
  const Case cases[] = {
      {"0,90,2,40,30,200", 90, 2, 40, 30, 200},
      {"0,-45", -45, 0, 0, 0, 0},
      {"0,abc,x,12.7,,9q", 0, 0, 12, 0, 9},
      {"", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Spitter s(c.data);
    ASSERT_NE(s.b, nullptr) << c.data;
    EXPECT_EQ(s.value(*s.b, G::target_angular_speed), c.speed) << c.data;
    EXPECT_EQ(s.value(*s.b, G::path_id), c.path) << c.data;
    EXPECT_EQ(s.value(*s.b, G::radius_x), c.rx) << c.data;
    EXPECT_EQ(s.value(*s.b, G::radius_y), c.ry) << c.data;
    EXPECT_EQ(s.value(*s.b, G::top_path_speed), c.top) << c.data;
    EXPECT_EQ(s.value(*s.n, N::set), as_number(NpcSetup::set_up)) << c.data;
    EXPECT_EQ(s.value(*s.n, N::health), 30) << c.data;
    EXPECT_EQ(s.text(*s.n, N::weaknesses), "1,1,1,1,1,1,60,1,1,1,1") << c.data;
  }
}

// It circles its anchor: a quarter turn a second on a 40 by 30 ellipse puts it 30 below after one
// second (the sine of 90 exactly 1, the cosine exactly 0).
TEST(GooSpitter, CirclesItsAnchor) {
  Spitter s("0,90,0,40,30,0");
  EXPECT_EQ(s.value(*s.b, G::anchor_x), 400);
  s.value(*s.b, G::ellipse_angle) = 90 - 90.0 / 60;
  s.pass();
  EXPECT_NEAR(s.value(*s.n, N::x), 400, 1e-9);
  EXPECT_NEAR(s.value(*s.n, N::y), 330, 1e-9);
  // A hit stops the spin; it builds up again from 0.
  s.value(*s.n, N::hitby) = 1;
  s.pass();
  EXPECT_NEAR(s.value(*s.b, G::angular_speed), 90 * 2.0 / 60, 1e-9);
  EXPECT_EQ(s.value(*s.n, N::hitby), 0);
}

// The eye is shut tight while open; light blinds it for as long as it lasts and 20 ticks more,
// with one puff and one sound, then it reopens shut tight. The plain eye never blinds.
TEST(GooSpitter, LightBlindsTheEyeVariantOnly) {
  Spitter s("0,0,0,0,0,0", 1);
  EXPECT_TRUE(s.b->animation_is("Eye"));
  EXPECT_EQ(s.value(*s.n, N::health), 60);
  EXPECT_EQ(s.text(*s.n, N::weaknesses), "0,0,0,0,0,0,0,0,0,0,0");
  s.value(*s.n, N::onscreen) = 1;
  s.value(*s.n, N::light) = 2;
  s.pass();
  s.value(*s.n, N::light) = 1;
  const size_t sounds = s.sounds().size();
  s.pass();
  EXPECT_EQ(s.b->get_frame(), 8);
  EXPECT_EQ(s.text(*s.n, N::weaknesses), "1,1,1,1,1,1,60,1,1,1");
  EXPECT_EQ(s.value(*s.n, N::seeme), 1);
  s.pass(18);
  EXPECT_GT(s.value(*s.b, G::blinded_timer), 0) << "still shut after 19 ticks";
  s.pass();
  EXPECT_EQ(s.value(*s.b, G::blinded_timer), 0);
  EXPECT_EQ(s.text(*s.n, N::weaknesses), "0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(s.value(*s.n, N::seeme), 0);
  int blind_sounds = 0;
  for (size_t i = sounds; i < s.sounds().size(); ++i) blind_sounds += s.sounds()[i].sound == sound_id::discovery ? 1 : 0;
  EXPECT_EQ(blind_sounds, 0) << "the blinded sound came once, in the first pass";

  Spitter plain("0,0,0,0,0,0", 0);
  plain.value(*plain.n, N::light) = 2;
  plain.pass();
  EXPECT_EQ(plain.value(*plain.n, N::light), 0);
  EXPECT_EQ(plain.value(*plain.b, G::blinded_timer), 0);
}

// An open eye on screen spits goo every 90 to 110 counted ticks.
TEST(GooSpitter, OpenEyeSpitsGoo) {
  Spitter s("0,0,0,0,0,0", 1);
  s.value(*s.n, N::onscreen) = 1;
  s.value(*s.b, G::fire_timer) = 99.5;
  s.pass();
  int goo = 0;
  for (FrameObject* e : s.all(type_id::Effects)) goo += s.value(*e, alt::Effects::type) == effect_kind::spit_glob ? 1 : 0;
  EXPECT_EQ(goo, 1);
  EXPECT_GE(s.value(*s.b, G::fire_timer), 100.5 - 110);
  EXPECT_LE(s.value(*s.b, G::fire_timer), 100.5 - 90);
}

// Touching it hurts for 10; not while any eye is being stomped, nor for 20 ticks after.
TEST(GooSpitter, TouchHurtsUnlessAnEyeIsStomped) {
  Spitter s("0,0,0,0,0,0");
  s.value(*s.n, N::hurtful) = 1;
  s.mother->set_position(400, 320);
  s.pass();
  EXPECT_EQ(s.contact_boxes(), 1);
  for (FrameObject* r : s.all(type_id::Randoms)) EXPECT_EQ(s.value(*r, alt::Randoms::HitBox::damage), 10);
  for (FrameObject* r : s.all(type_id::Randoms)) r->destroy();
  s.value(*s.n, N::stompable) = 3;
  s.pass();
  s.value(*s.n, N::stompable) = 1;
  s.pass(19);
  EXPECT_EQ(s.contact_boxes(), 0) << "cooling down";
}

// A path of three waypoints: the anchor jumps to waypoint 0 first, then travels on to 1 and 2 and
// wraps; along a level path its height never changes.
TEST(GooSpitter, AnchorTravelsItsPath) {
  Spitter s("0,0,5,0,0,600");
  for (int i = 0; i < 3; ++i) {
    Sprite* g = s.place(type_id::Gadget, 100 + 100 * i, 200);
    s.value(*g, alt::Gadget::kind) = gadget_kind::waypoint;
    s.value(*g, alt::Gadget::Waypoint::path_id) = 5;
    s.value(*g, alt::Gadget::Waypoint::index) = i;
  }
  s.value(*s.b, G::waypoints_counted) = 0;  // counted afresh now that the path stands
  s.pass();
  EXPECT_EQ(s.value(*s.b, G::waypoint_count), 3);
  EXPECT_NEAR(s.value(*s.b, G::anchor_x), 100, 1) << "jumped to waypoint 0";
  EXPECT_EQ(s.value(*s.b, G::waypoint_index), 1);
  bool reached_last = false;
  for (int i = 0; i < 120; ++i) {
    s.pass();
    reached_last = reached_last || s.value(*s.b, G::waypoint_index) == 2;
    EXPECT_EQ(s.value(*s.b, G::anchor_y), 200);
  }
  EXPECT_TRUE(reached_last);
}

}  // namespace
