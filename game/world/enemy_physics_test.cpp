/*
 * Checks enemy movement by running the NPC physics step in a tiny hand-built level and comparing
 * positions, speeds and state values afterwards. PhysicsRoom owns the level, so a test starts
 * clean by making a new one; it places solids and enemies, and pass() runs the physics once or
 * more. Values are written between placing an enemy and the first pass, because the step reads
 * them as its input. Expected numbers follow from a pass lasting 1/60 second: a rate of 600
 * changes a speed by 10, and a speed of 60 moves one pixel.
 */
#include <gtest/gtest.h>

#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace enemy_physics_test {

namespace N = alt::NPC;
using level_test::LevelFixture;
using level_test::LevelStart;

// Larger y is lower on screen. Floors have their top edge here and enemies stand here by default,
// so a freshly placed enemy already touches the ground.
constexpr double kFloorTop = 200;

// A small room: walls and floors are SolidWall boxes (their position is their top-left corner);
// an enemy is an NPC box of 32 x 32 standing on its position.
struct PhysicsRoom {
  FrameObject* solid(double left, double top, float w, float h) {
    Sprite* s = level.place(type_id::SolidWall, left, top);
    s->set_width(w);
    s->set_height(h);
    return s;
  }
  FrameObject* floor(double left = 0, double right = 1000) {
    return solid(left, kFloorTop, static_cast<float>(right - left), 64);
  }
  // Makes an enemy as registration would leave it, without running register_npc. The position goes
  // into the object and into its `x` and `y` values, which must agree before the first pass. The
  // box is centred on x: an enemy at 100 covers 84 to 116.
  FrameObject* enemy(double x, double y = kFloorTop) {
    FrameObject* n = level.place(type_id::NPC, x, y);
    set_state(v(n, N::set), NpcSetup::registered);
    // Raised before use, so the first enemy gets 1 and ids stay distinct within a room; bodies and
    // platforms find their enemy by this number.
    v(n, N::id) = ++ids;
    v(n, N::x) = x;
    v(n, N::y) = y;
    v(n, N::width) = 32;
    v(n, N::height) = 32;
    v(n, N::enabled) = 1;
    v(n, N::direction) = 1;
    v(n, N::gravity) = 1200;
    v(n, N::maxfall) = 600;
    v(n, N::speed2) = 600;  // standing: gravity keeps it pressed on the floor
    // 1 is standing and 2 a fall off a ledge; tests that need the state before the first ground
    // contact set 0 themselves.
    v(n, N::fall) = 1;
    v(n, N::decelerate) = 600;
    v(n, N::maxspeed) = 200;
    return n;
  }
  // Returns a reference, so the same call reads a value and sets it.
  double& v(FrameObject* o, alt::ValueSlot slot) { return level.value(*o, slot); }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) level.call(run_npc_scale_group);
  }
  LevelFixture level{LevelStart::bare};
  double ids = 0;
};

TEST(EnemyPhysics, AStandingEnemyStaysOnTheFloorWithItsFallSpeedAtMaximum) {
  PhysicsRoom room;
  room.floor();
  FrameObject* n = room.enemy(100);
  // Replaces the 1 from enemy(), otherwise the check that ground contact sets it would hold
  // without any contact.
  room.v(n, N::fall) = 0;
  room.pass(5);
  EXPECT_EQ(n->exact_y, kFloorTop);
  EXPECT_EQ(room.v(n, N::y), kFloorTop);
  EXPECT_EQ(room.v(n, N::speed2), 600);
  EXPECT_EQ(room.v(n, N::air), air_state::grounded);
  EXPECT_EQ(room.v(n, N::fall), 1) << "its first ground contact makes it stand";
  EXPECT_EQ(sprite_of(*n).get_height(), 32) << "every probe gives the box its own height back";
}

TEST(EnemyPhysics, HorizontalSpeedAcceleratesToItsLimitAndSlowsToExactlyZero) {
  PhysicsRoom room;
  room.floor();
  FrameObject* walker = room.enemy(100);
  room.v(walker, N::moving) = 1;
  room.pass();
  EXPECT_NEAR(room.v(walker, N::speed), 10, 1e-9);
  // Without the limit, 31 passes of 10 would give 310; the limit of 200 is reached after 20, and
  // the rest show that the speed holds there.
  room.pass(30);
  EXPECT_EQ(room.v(walker, N::speed), 200);

  FrameObject* slowing = room.enemy(500);
  room.v(slowing, N::speed) = 5;
  room.pass();
  EXPECT_EQ(room.v(slowing, N::speed), 0) << "5 - 10 stops at 0, not at -5";
  // Slowing works toward zero from either side: -15 + 10 = -5.
  room.v(slowing, N::speed) = -15;
  room.v(slowing, N::direction) = -1;
  room.pass();
  EXPECT_NEAR(room.v(slowing, N::speed), -5, 1e-9);

  FrameObject* still = room.enemy(800);
  room.v(still, N::decelerate) = 0;
  // A speed of 300 would move it 5 pixels in the pass, so an unchanged position shows that the
  // step was skipped.
  room.v(still, N::speed) = 300;
  room.pass();
  EXPECT_EQ(still->exact_x, 800) << "no horizontal physics without a deceleration";
}

TEST(EnemyPhysics, AWalkerIsPushedOutOfAWallAndAThrownEnemyKeepsItsSpeed) {
  struct Case {
    double liftable, speed;
    double colliding, speed_after;
  };
  // Both kinds report the side they hit, 1 for right and -1 for left, but only the one with
  // `liftable` 0 loses its speed.
  const Case cases[] = {{0, 200, 1, 0}, {4, 200, 1, 200}, {0, -200, -1, 0}};
  for (const Case& c : cases) {
    PhysicsRoom room;
    room.floor();
    // One pass at 200 moves about 3.33 pixels. From 133 that puts the right edge near 152, inside
    // the wall that starts at 150; from 267 the left edge gets to about 248, inside its other side
    // at 250.
    FrameObject* n = room.enemy(c.speed > 0 ? 133 : 267);  // 3 pixels short of the wall
    room.solid(150, 100, 100, 100);  // a wall standing on the floor, x 150 .. 250
    room.v(n, N::liftable) = c.liftable;
    room.v(n, N::speed) = c.speed;
    // Must not be 0, which would switch horizontal movement off; this small, it leaves the speed
    // practically unchanged, within the 0.01 allowed below.
    room.v(n, N::decelerate) = 0.001;
    room.v(n, N::moving) = 1;
    // Lifts the limit well above 200, so a change of speed can only come from the wall.
    room.v(n, N::maxspeed) = 1000;
    room.pass();
    EXPECT_EQ(room.v(n, N::colliding), c.colliding) << c.liftable << " " << c.speed;
    EXPECT_NEAR(room.v(n, N::speed), c.speed_after, 0.01);
    const int left = n->get_box_edge(BoxEdge::left), right = n->get_box_edge(BoxEdge::right);
    EXPECT_TRUE(c.speed > 0 ? right <= 150 : left >= 250) << left << ".." << right;
    EXPECT_EQ(n->exact_x, round_half_up(room.v(n, N::x)));
    EXPECT_EQ(n->exact_y, kFloorTop) << "the floor under it was not taken for a wall";
  }
}

TEST(EnemyPhysics, AnEnemyDeepInAWallIsMovedBack61PixelsAndLeftThere) {
  PhysicsRoom room;
  room.floor();
  // The wall covers y 100 to 200 across the whole room, so the enemy's box lies entirely inside it
  // and no short push can free it.
  room.solid(0, 100, 1000, 100);
  FrameObject* n = room.enemy(500);
  room.v(n, N::speed) = 60;
  room.v(n, N::moving) = 1;
  room.v(n, N::maxspeed) = 60;
  room.v(n, N::decelerate) = 0.001;
  room.pass();
  // The step of 60 / 60 = 1 pixel goes first, then the move back of 61, which ends at 440.
  // `colliding` stays 0, so this case does not count as a wall hit.
  EXPECT_NEAR(room.v(n, N::x), 500 + 1 - 61, 1e-6);
  EXPECT_EQ(room.v(n, N::colliding), 0);
}

TEST(EnemyPhysics, WalkingOffALedgeStartsAFallFromRest) {
  PhysicsRoom room;
  room.floor(0, 200);
  FrameObject* n = room.enemy(250);  // its box (234 .. 266) is past the floor's end
  room.pass();
  EXPECT_EQ(room.v(n, N::fall), 2);
  EXPECT_EQ(room.v(n, N::speed2), 0) << "the fall starts from rest";
  EXPECT_EQ(room.v(n, N::air), air_state::falling);
  const double y = n->exact_y;
  room.pass();
  // Gravity adds 1200 / 60 = 20 per pass, starting from the 0 set when the fall began.
  EXPECT_EQ(room.v(n, N::speed2), 20);
  EXPECT_NEAR(n->exact_y, y + 20.0 / 60.0, 1) << "falling from rest";
  EXPECT_EQ(room.v(n, N::fall), 2);

  // Landing again: the ledge fall is over once it is on the ground.
  room.floor(0, 1000);
  room.pass(3);
  EXPECT_EQ(room.v(n, N::air), air_state::grounded);
  EXPECT_EQ(room.v(n, N::fall), 1) << "2 became 0 on the ground, then 1 at the next contact";
}

TEST(EnemyPhysics, RollersBounceOffWallsAtHalfSpeedOrStop) {
  struct Case {
    double speed, after, colliding;
  };
  // The bounce reverses the speed and halves it: 500 becomes -250. At 399 and below the roller
  // just stops, and `colliding` then stays 0.
  const Case cases[] = {{500, -250, 1}, {-500, 250, -1}, {399, 0, 0}, {-300, 0, 0}};
  for (const Case& c : cases) {
    PhysicsRoom room;
    // Half the box is 16, so 134 puts the right edge exactly at 150 and 266 puts the left edge
    // exactly at 250.
    FrameObject* n = room.enemy(c.speed > 0 ? 134 : 266);  // touching the wall 150 .. 250
    room.solid(150, 100, 100, 100);
    // There is no floor in this room; zero gravity keeps the enemy at its height, and zero
    // `decelerate` leaves the bounce as the only thing that changes its speed.
    room.v(n, N::gravity) = 0;
    room.v(n, N::decelerate) = 0;
    room.v(n, N::roller) = 1;
    room.v(n, N::moving) = 1;
    room.v(n, N::speed) = c.speed;
    room.pass();
    EXPECT_EQ(room.v(n, N::speed), c.after) << c.speed;
    EXPECT_EQ(room.v(n, N::colliding), c.colliding) << c.speed;
    EXPECT_EQ(n->exact_x, room.v(n, N::x)) << "back from the probe";
    EXPECT_EQ(n->exact_y, kFloorTop);
  }
}

TEST(EnemyPhysics, RollersSlowTwiceAsHardOnFlatGroundAndSpeedUpDownASlope) {
  PhysicsRoom room;
  room.floor();
  FrameObject* flat = room.enemy(300);
  room.v(flat, N::roller) = 1;
  room.v(flat, N::moving) = 1;
  room.v(flat, N::air) = air_state::grounded;
  room.v(flat, N::speed) = 300;
  room.pass();
  // Twice the usual 10 is lost: 300 - 20 = 280.
  EXPECT_NEAR(room.v(flat, N::speed), 300 - 2 * 600.0 / 60, 1e-9);
  EXPECT_EQ(room.v(flat, N::roller), 1);

  // Ground that falls away to the right: the floor ends 15 pixels left of the roller's feet, so
  // both right probes are free and both left probes are blocked.
  PhysicsRoom slope;
  slope.floor(0, 485);
  FrameObject* n = slope.enemy(500);
  slope.v(n, N::roller) = 1;
  slope.v(n, N::moving) = 1;
  slope.v(n, N::speed) = 100;
  sprite_of(*n).set_width(32);
  sprite_of(*n).set_height(8);
  // Calls the slope step alone, so the usual slowing and gravity cannot blur the result. The
  // selection is narrowed to this one enemy first, and the guard covers the change for the length
  // of the call.
  slope.level.call([&] {
    SelectionGuard guard(slope.level.f, type_id::NPC, SelectionStart::keep);
    keep_selected(slope.level.f.instances(type_id::NPC), [&](FrameObject* o) { return o == n; });
    roll_npcs_on_slopes(slope.level.f);
  });
  // Downhill the gain is two and a half times the usual 10: 100 + 25 = 125.
  EXPECT_NEAR(slope.v(n, N::speed), 100 + 2.5 * 600.0 / 60, 1e-9);
  EXPECT_EQ(slope.v(n, N::roller), 1) << "back to a plain roller after the step";
  EXPECT_EQ(std::make_pair(n->exact_x, n->exact_y), std::make_pair(500.0, kFloorTop)) << "back where it started";
}

TEST(EnemyPhysics, PlatformsCarryFromAboveUnlessTheSceneSaysNoPlatforms) {
  for (const bool no_platforms : {false, true}) {
    PhysicsRoom room;
    room.floor();
    Sprite* platform = room.level.place(type_id::Platform, 84, 150);
    platform->set_width(64);
    FrameObject* n = room.enemy(100, 140);
    room.v(n, N::speed2) = 300;
    room.v(n, N::fall) = 0;
    // The key is stored with 0, and platforms still stop carrying: its presence counts, not its
    // value.
    if (no_platforms) room.level.scene().set_int_if_absent("noplatforms", 0);
    // Falling through, it still feels the platform as ground and starts a fresh fall below it.
    room.pass(40);
    // The enemy starts at 140, so the platform catches it after 10 pixels and the floor after 60.
    EXPECT_EQ(n->exact_y, no_platforms ? kFloorTop : 150) << no_platforms;
    EXPECT_EQ(room.v(n, N::air), air_state::grounded);
  }
}

TEST(EnemyPhysics, ABoxEnemyCarriesItsBodyAndPlatformAndNeverLandsOnItsOwnPlatform) {
  PhysicsRoom room;
  room.floor();
  FrameObject* n = room.enemy(300);
  FrameObject* body = room.level.place(type_id::Gadget, 0, 0);
  room.v(body, alt::Gadget::kind) = gadget_kind::box_body;
  room.v(body, alt::Gadget::id) = room.v(n, N::id);
  FrameObject* top = room.level.place(type_id::Platform, 0, 0);
  // The link is the enemy's id, as with the body above; it is also what tells the enemy's own
  // platform from others.
  room.v(top, alt::Platform::link_id) = room.v(n, N::id);
  room.pass(3);
  EXPECT_EQ(std::make_pair(body->exact_x, body->exact_y), std::make_pair(300.0, kFloorTop));
  // A platform's position is its top-left corner, so it sits half a box left and a full box up:
  // 284, 168.
  EXPECT_EQ(std::make_pair(top->exact_x, top->exact_y), std::make_pair(300.0 - 16, kFloorTop - 32));
  EXPECT_EQ(n->exact_y, kFloorTop) << "its own platform on its top does not lift it";

  room.v(n, N::liftable) = lift_state::lifting;
  room.pass();
  EXPECT_EQ(std::make_pair(top->exact_x, top->exact_y), std::make_pair(-200.0, 0.0)) << "parked while lifted";
}

TEST(EnemyPhysics, EnemyOnlyWallsStandOnlyWhileThePhysicsRunsAndBoxesCanBeStoodOn) {
  PhysicsRoom room;
  room.floor();
  FrameObject* wall = room.level.place(type_id::ObstacleBox, -400, 0);
  static_cast<Sprite*>(wall)->set_width(100);
  static_cast<Sprite*>(wall)->set_height(100);
  room.v(wall, alt::ObstacleBox::wall_id) = 66066;
  // The wall rests at -400, 0 and is at its home position only during the pass. The enemy can be
  // stopped at 150 and the wall still be found at its resting place afterwards.
  room.v(wall, alt::ObstacleBox::home_x) = 150;
  room.v(wall, alt::ObstacleBox::home_y) = 100;
  FrameObject* n = room.enemy(133);
  room.v(n, N::speed) = 200;
  room.v(n, N::moving) = 1;
  room.v(n, N::decelerate) = 0.001;
  room.pass();
  EXPECT_EQ(room.v(n, N::colliding), 1) << "the enemy-only wall stopped it";
  EXPECT_EQ(std::make_pair(wall->exact_x, wall->exact_y), std::make_pair(-400.0, 0.0));

  FrameObject* box = room.level.place(type_id::ObstacleBox, 480, 190);
  static_cast<Sprite*>(box)->set_width(64);
  room.v(box, alt::ObstacleBox::hangable) = 1;
  // Placed 5 pixels below the box's top with gravity off, so only the contact with the box can
  // bring it up to 190.
  FrameObject* standing = room.enemy(500, 195);
  room.v(standing, N::gravity) = 0;
  room.pass();
  EXPECT_EQ(room.v(standing, N::y), 190) << "on the box's top";
  EXPECT_EQ(standing->exact_y, 190);
}

}  // namespace
