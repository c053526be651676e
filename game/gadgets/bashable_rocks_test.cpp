/*
 * Places rocks, shots and hit boxes on a gadget stage, runs `rock_events` one pass at a time and
 * checks what the rocks, shots and room records are left holding. `RockStage` here is the fixture,
 * while the numbers compared with `st` are a rock's own stages: 2 standing, 3 breaking, 4 flying.
 * State carries over between passes, so a test can follow a contact, a growing rock or a spreading
 * break through several calls.
 */
#include <cmath>
#include <string>

#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace bashable_rocks_test {

using gadget_test::Stage;
using namespace alt::Gadget::BashableRock;
namespace S = alt::PlayerShot;

// Rocks in room "12+" of area "wood", the protagonist far below, quads allowed.
struct RockStage : Stage {
  RockStage() {
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "wood";
    level.text(location, alt::LocationObject::room) = "12+";
    level.story().set_double_if_absent("stackslots", 1);
    level.story().set_double("stackslots", 1);
    mother().set_position(3000, 3000);
    tavik().set_position(3000, 3000);
  }
  // The break rules read `hard`, not the frame, so both are set to keep the picture and the
  // behaviour in step.
  Sprite* rock(double x, double y, bool is_hard = false) {
    Sprite* r = gadget(gadget_kind::bashable_rock, x, y);
    r->force_frame(is_hard ? 17 : 4);
    v(r, hard) = is_hard ? 1 : 0;
    return r;
  }
  Sprite* hitbox(double x, double y, int attack) {
    Sprite* h = level.place(type_id::Randoms, x, y);
    v(h, alt::Randoms::HitBox::attack) = attack;
    return h;
  }
  // Life starts at 30 so that a spent shot, at 0, can be told from an untouched one, and because
  // ricochets skip shots without life. `armed` must be above 0 for a missile to break a hard rock.
  Sprite* shot(double x, double y, int kind, double armed = 0) {
    Sprite* s = level.place(type_id::PlayerShot, x, y);
    v(s, S::kind) = kind;
    v(s, S::life) = 30;
    v(s, S::kind_state_b) = armed;
    return s;
  }
  void pass() {
    group(rock_events, gadget_kind::bashable_rock);
    level.commit();
  }
  double st(Sprite* r) { return v(r, stage); }
};

// What breaks which rock: the rock breaker breaks all; a charged shot an ordinary rock (and
// clinks off a hard one, spent); a special shot once armed, and a bomb, a hard one.
TEST(BashableRocks, EachAttackBreaksTheRocksItShould) {
  enum Attack { breaker, charged, special_armed, special_unarmed, bomb, plain };
  struct Case {
    Attack attack;
    bool hard_rock;
    bool breaks;
    bool shot_spent;
  };
  // The special shot and bomb tests select hard rocks alone, so an ordinary rock neither breaks
  // nor spends the missile. The plain shot keeps its life because no hit box carries its id.
  const Case cases[] = {
      {breaker, false, true, false},        {breaker, true, true, false},
      {charged, false, true, false},        {charged, true, false, true},
      {special_armed, true, true, true},    {special_armed, false, false, false},
      {special_unarmed, true, false, false}, {bomb, true, true, false},
      {bomb, false, false, false},          {plain, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.attack) + (c.hard_rock ? " hard" : " ordinary"));
    // A fresh stage for each case keeps earlier contacts and leftover rock breakers out of the
    // next one.
    RockStage s;
    Sprite* r = s.rock(400, 300, c.hard_rock);
    Sprite* shot = nullptr;
    switch (c.attack) {
      case breaker: s.hitbox(400, 300, attack_kind::rock_breaker); break;
      case bomb: s.hitbox(400, 300, attack_kind::bomb); break;
      case charged: shot = s.shot(400, 300, player_shot_kind::charged_shot); break;
      case special_armed: shot = s.shot(400, 300, player_shot_kind::missile, 1); break;
      case special_unarmed: shot = s.shot(400, 300, player_shot_kind::missile, 0); break;
      case plain: shot = s.shot(400, 300, player_shot_kind::standard_shot); break;
    }
    s.pass();
    // A hit rock goes from 2 through 3 to 4 within one `rock_events` call, so the breaking stage
    // is not seen here.
    EXPECT_EQ(s.st(r), c.breaks ? 4 : 2);
    if (shot != nullptr) { EXPECT_EQ(s.v(shot, S::life) == 0, c.shot_spent); }
  }
}

// A broken placed rock: flung away from the protagonist, three quads, one "rocksbashed" at the
// first one's x, its box gone, a rock breaker left in its place, and the room's list grows by
// the product of its whole position.
TEST(BashableRocks, ABrokenRockIsRememberedAndLeavesABreaker) {
  RockStage s;
  Sprite* a = s.rock(160, 288);
  Sprite* b = s.rock(200, 100);
  ASSERT_EQ(s.level.all(type_id::ObstacleBox).size(), 2u);
  // Straight below the first rock: the aim point is 600 - 48 = 552, so dy is 264 and dx 0, giving
  // 90 degrees, less 180 for flight straight up.
  s.tavik().set_position(160, 600);
  const double quads = s.level.value(s.tavik(), alt::Tavik::quadreserve);
  s.hitbox(160, 288, attack_kind::rock_breaker);
  s.hitbox(200, 100, attack_kind::rock_breaker);
  s.pass();
  EXPECT_EQ(s.st(a), 4);
  EXPECT_EQ(s.st(b), 4);
  // 160 x 288 = 46080 and 200 x 100 = 20000; each entry brings its own comma, so appending needs
  // no separator.
  EXPECT_EQ(s.level.story().get_string("boulders+wood+12+"), "46080,20000,");
  EXPECT_EQ(s.level.scene().get_number("rocksbashed"), 160);
  EXPECT_EQ(s.level.value(s.tavik(), alt::Tavik::quadreserve) - quads, 6);
  for (FrameObject* box : s.level.all(type_id::ObstacleBox)) EXPECT_TRUE(box->is_destroyed());
  EXPECT_EQ(a->layer->index, level_layer::collisions);
  EXPECT_NEAR(s.v(a, flight_dir), 90 - 180, 1e-9) << "away from a point 48 above the protagonist, below it";
  int breakers = 0;
  for (FrameObject* h : s.level.all(type_id::Randoms)) breakers += value(*h, alt::Randoms::HitBox::attack) == attack_kind::rock_breaker;
  EXPECT_EQ(breakers, 4) << "the two placed and one left by each rock";
  // The fall speed starts between -100 and -399 and gains 2000 a second until it reaches 2000, so
  // a flight lasts about 1.05 to 1.2 seconds. The cap of 120 ends the loop if the rock stays.
  int passes = 0;
  while (!a->is_destroyed() && passes++ < 120) s.pass();
  EXPECT_GE(passes, 50);
  EXPECT_LT(passes, 80);
  // Opacity is full up to a fall speed of 1000 and reaches 0 at 2000, the speed at which the rock
  // is destroyed.
  EXPECT_EQ(a->color.a, 0) << "faded out before it goes";
}

TEST(BashableRocks, AClusterCrumblesOneRingAPass) {
  RockStage s;
  Sprite* rocks[3] = {s.rock(400, 300), s.rock(440, 300), s.rock(480, 300)};
  s.pass();  // standing: shown at twice their picture, which a breaker left behind takes
  // Touches the first rock alone. The breaker a rock leaves is made after that pass's breaker
  // test, so the neighbour breaks one pass later.
  s.hitbox(400, 300, attack_kind::rock_breaker);
  std::string seen;
  for (int pass = 0; pass < 3; ++pass) {
    s.pass();
    for (Sprite* r : rocks) seen += s.st(r) == 4 ? '#' : '.';
    seen += ' ';
  }
  EXPECT_EQ(seen, "#.. ##. ### ");
}

TEST(BashableRocks, PlainShotsRicochetAndHitAgainOnTheirNextContact) {
  RockStage s;
  s.rock(400, 300);
  Sprite* shot = s.shot(400, 300, player_shot_kind::standard_shot);
  s.v(shot, S::shot_id) = 7;
  shot->set_angle(0);
  // Placed far from the rock because a ricochet finds its hit box by matching id 7 with the shot's
  // `shot_id`, not by overlap.
  Sprite* hitbox = s.hitbox(-500, -500, attack_kind::plain_shot);
  s.v(hitbox, alt::Randoms::id) = 7;
  s.pass();
  EXPECT_EQ(s.v(shot, S::speed), 847);
  EXPECT_EQ(s.v(shot, S::life), 5);
  EXPECT_EQ(s.v(shot, S::no_hitbox), 1);
  // The turn is 135 plus 0 to 89 degrees, subtracted from 0, which wraps to between 136 and 225.
  EXPECT_GE(shot->display_angle, 360 - 224);
  EXPECT_LE(shot->display_angle, 360 - 135);
  EXPECT_EQ(s.v(hitbox, alt::Randoms::HitBox::life), 1);
  EXPECT_EQ(s.sounds_of(20), 1);
  shot->set_angle(0);  // turned away, it would leave the rock: keep it in
  s.pass();
  EXPECT_EQ(s.sounds_of(20), 1) << "a lasting overlap is no new contact";
  // The bounced shot still has life 5, so it passes the life check and can ricochet again.
  s.pass();
  EXPECT_EQ(s.sounds_of(20), 2) << "but counts again on the pass after";
}

// Orbiting rocks circle the boss on a tilted ellipse, grow in before they can be hit, and hurt the
// protagonist near them unless he dives; without any boss they stay where they are.
TEST(BashableRocks, OrbitingRocksCircleTheBossAndHurtOnContact) {
  RockStage s;
  Sprite* r = s.rock(100, 100);
  s.v(r, orbiting) = 1;
  // Already the largest radius, so the pass leaves it alone and the ellipse below can use 256 as a
  // constant.
  s.v(r, orbit_radius) = 256;
  s.v(r, growth) = 1;
  s.pass();
  EXPECT_EQ(r->exact_x, 100) << "no boss: the orbit is skipped";
  EXPECT_EQ(s.v(r, unhittable), 0) << "grown";

  s.level.place(type_id::R_Oduzereze, 640, 400);
  Sprite* afterimage = s.level.place(type_id::R_Oduzereze, 9000, 400);
  // While some boss has role 0, `orbit_centre` passes over the others, so the orbit must centre on
  // 640.
  s.v(afterimage, alt::R_Oduzereze::role) = 1;
  s.pass();
  // Read after the pass, since the angles advance before the rock is placed; a wrap by 360 leaves
  // the sines unchanged. With both angles at 0 the tilt is 90, which puts the rock at 640 - 256 =
  // 384 across and 400 - 128 = 272 down.
  const double a = s.v(r, orbit_angle), p = 90 + 45 * std::sin(s.v(r, tilt_phase) / 57.29577951308232);
  const double sa = std::sin(a / 57.29577951308232), ca = std::cos(a / 57.29577951308232);
  const double sp = std::sin(p / 57.29577951308232), cp = std::cos(p / 57.29577951308232);
  EXPECT_NEAR(r->exact_x, 640 + 0.25 * 256 * sa * cp - 256 * ca * sp, 1e-6);
  EXPECT_NEAR(r->exact_y, 400 - 128 + 0.25 * 256 * sa * sp + 256 * ca * cp, 1e-6);

  for (const double move1 : {0.0, 22.0}) {
    SCOPED_TRACE(move1);
    FrameObject& m = s.mother();
    s.level.value(m, alt::Mother::move1) = move1;
    // Contact is measured from the middle of the box, half its height above its position. The rock
    // moves on during the pass, but must still end within 48 pixels.
    m.set_position(r->exact_x, r->exact_y + m.get_height() / 2.0);
    auto hurts = [&] {
      int n = 0;
      for (FrameObject* h : s.level.all(type_id::Randoms)) {
        n += value(*h, alt::Randoms::HitBox::target) == hit_target::protagonist && value(*h, alt::Randoms::HitBox::damage) == 10;
      }
      return n;
    };
    // Compared as a difference, so a hurt box left by the earlier round is not counted again.
    const int before = hurts();
    s.pass();
    EXPECT_EQ(hurts() - before, move1 == 22 ? 0 : 1);
  }
}

TEST(BashableRocks, AnOrbitingRockCannotBeHitWhileItGrows) {
  RockStage s;
  Sprite* r = s.rock(100, 100);
  s.v(r, orbiting) = 1;
  s.pass();
  // Each pass marks an orbiting rock unhittable first and clears the mark once its width reaches
  // 0.45 of full size.
  EXPECT_EQ(s.v(r, unhittable), 1);
  EXPECT_EQ(s.v(r, smoke_done), 1);
  // `passes` starts at 1 for the pass above. Growth gains 2 a second, so without the size wobble
  // the rock becomes hittable after about 0.225 seconds.
  int passes = 1;
  while (s.v(r, unhittable) == 1 && passes++ < 60) s.pass();
  EXPECT_GT(passes, 5);
  EXPECT_LT(passes, 31) << "grown within half a second";
}

}  // namespace
