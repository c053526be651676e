/*
 * Builds a stage with one wheel gadget and seats that refer to it by number, runs the seat group
 * pass by pass, and checks where the seats, their platforms and the protagonist end up. One call
 * of turn() is one pass, so the tests set angle, position and standing state first and compare
 * afterwards. Expected seat places come from the wheel's image width, with the same half-up
 * rounding the group uses.
 */
#include "game/effects/flourish_test_support.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

#include <cmath>

namespace wheel_platform_test {

namespace E = alt::Effects;
namespace M = alt::Mother;
namespace P = alt::Platform;
using flourish_test::Stage;

struct WheelStage : Stage {
  WheelStage() {
    wheel = level.place(type_id::Gadget, 600, 150);  // above the start room's ground
    v(wheel, alt::Gadget::kind) = gadget_kind::wheel;
    v(wheel, alt::Gadget::id) = 7;
  }
  Sprite* seat(double angle) {
    Sprite* s = effect(effect_kind::wheel_platform, 100, 100);
    // Must equal the wheel's id of 7, since a seat finds its wheel by comparing the two.
    v(s, E::movespeed) = 7;
    v(s, E::movedir) = angle;
    return s;
  }
  void turn() { run(wheel_platform_group, effect_kind::wheel_platform); }
  // The protagonist's movement box at an exact position.
  void put(double x, double y, double speed2 = 0) {
    FrameObject& m = mother();
    // The carry saves M::x and M::y for its undo but adds the platform's displacement to the
    // object's exact position, so both are set alike.
    v(&m, M::x) = x;
    v(&m, M::y) = y;
    v(&m, M::speed2) = speed2;
    m.set_position(x, y);
  }
  Sprite* wall(double left, double top, double width, double height) {
    Sprite* o = level.place(type_id::SolidWall, left, top, 6);
    o->set_width(static_cast<float>(width));
    o->set_height(static_cast<float>(height));
    // The arguments name the corner of the box, not the object's position, so walls can be laid
    // out from get_box_edge values.
    place_by_box_corner(*o, left, top);
    return o;
  }
  Sprite* wheel = nullptr;
};

TEST(WheelPlatform, SeatsRideTheirWheelWithTheirOwnPlatforms) {
  WheelStage s;
  Sprite* right = s.seat(0);
  Sprite* left = s.seat(180);
  const double id_before = s.level.global(global_value::next_object_id);
  s.turn();
  const std::vector<Sprite*> platforms = s.made(type_id::Platform);
  ASSERT_EQ(platforms.size(), 2u);
  EXPECT_EQ(s.v(right, E::variable), id_before + 1);
  EXPECT_EQ(s.v(left, E::variable), id_before + 2);
  EXPECT_EQ(s.v(platforms[0], P::link_id), id_before + 1);
  EXPECT_EQ(s.v(platforms[0], P::kind), 1);
  EXPECT_EQ(platforms[0]->layer->index, 6);
  EXPECT_NEAR(platforms[0]->get_width(), right->get_width(), 1e-3);
  const double reach = 0.9 * s.wheel->image_width();
  EXPECT_EQ(right->exact_x, std::floor(600 + reach + 0.5));
  EXPECT_EQ(left->exact_x, std::floor(600 - reach + 0.5));
  EXPECT_EQ(right->exact_y, 150);
  EXPECT_EQ(left->exact_y, 150) << "the sine is exactly 0 at 180";

  // The wheel's angle is added to the seat's own, so the seat at 0 now rides at 90: cosine 0 puts
  // it at the wheel's x, and sine 1 at the full reach below, since y grows downward.
  s.wheel->set_angle(90);
  s.turn();
  EXPECT_EQ(right->exact_x, 600);
  EXPECT_EQ(right->exact_y, std::floor(150 + reach + 0.5));
  EXPECT_EQ(platforms[0]->x, right->action_point_x(0));
  EXPECT_EQ(platforms[0]->y, right->action_point_y(0));
  EXPECT_EQ(s.made(type_id::Platform).size(), 0u) << "one platform each";

  s.v(s.wheel, alt::Gadget::id) = 99;  // no wheel of its number any more
  right->set_position(50, 60);
  s.turn();
  EXPECT_EQ(right->exact_x, 50) << "a seat without its wheel stays";
  EXPECT_EQ(platforms[0]->x, right->action_point_x(0)) << "and its platform still follows it";
}

TEST(WheelPlatform, CarriesTheProtagonistStandingOnItsPlatform) {
  struct Case {
    double stood_on;
    double speed2;
    bool carried;
  };
  // A carry needs stood_on at 1 and speed2 not below 0: at 0 and 750 the protagonist moves along,
  // while at -10 it counts as rising and is left alone.
  for (const Case c : {Case{1, 0, true}, Case{1, 750, true}, Case{1, -10, false}, Case{0, 0, false}}) {
    WheelStage s;
    s.seat(0);
    s.turn();
    Sprite* platform = s.made(type_id::Platform).front();
    s.turn();  // the platform now sits on the seat
    s.v(platform, P::stood_on) = c.stood_on;
    s.put(700.25, 130.5, c.speed2);
    const double px = platform->exact_x, py = platform->exact_y;
    s.wheel->set_angle(-20);
    s.turn();
    const double dx = platform->exact_x - px, dy = platform->exact_y - py;
    // Without a sideways displacement the carried and uncarried cases would both expect 700.25 and
    // could not be told apart.
    ASSERT_NE(dx, 0);
    FrameObject& m = s.mother();
    if (c.carried) {
      EXPECT_DOUBLE_EQ(s.v(&m, M::x), 700.25 + dx) << c.speed2;
      EXPECT_DOUBLE_EQ(s.v(&m, M::y), 130.5 + dy) << c.speed2;
    } else {
      EXPECT_DOUBLE_EQ(s.v(&m, M::x), 700.25) << c.stood_on << " " << c.speed2;
    }
  }
}

TEST(WheelPlatform, ACarryIntoAWallIsUndoneOrEndsLowerWhenAboveIsBlockedToo) {
  for (const bool blocked_above : {false, true}) {
    WheelStage s;
    s.seat(0);
    s.turn();
    Sprite* platform = s.made(type_id::Platform).front();
    s.turn();
    s.v(platform, P::stood_on) = 1;
    s.put(700, 130);
    FrameObject& m = s.mother();
    const int left = m.get_box_edge(BoxEdge::left), top = m.get_box_edge(BoxEdge::top);
    const int right = m.get_box_edge(BoxEdge::right), bottom = m.get_box_edge(BoxEdge::bottom);
    // A quarter turn carries the protagonist up and to the left, into a wall that ends two pixels
    // left of it; a second wall a pixel above its head blocks the try 8 pixels higher.
    s.wall(left - 300, top - 300, 298, bottom - top + 300);
    if (blocked_above) s.wall(left, top - 41, right - left, 40);
    s.wheel->set_angle(-90);
    s.turn();
    EXPECT_DOUBLE_EQ(s.v(&m, M::x), 700) << blocked_above;
    // The undo returns to y 130 and tries 122. If that place is free, the saved 130 stands; if the
    // second wall blocks it, 8 is added to the saved y, which gives 138.
    EXPECT_DOUBLE_EQ(s.v(&m, M::y), blocked_above ? 138 : 130);
    EXPECT_EQ(m.exact_x, 700);
    EXPECT_EQ(m.exact_y, blocked_above ? 138 : 130);
  }
}

}  // namespace
