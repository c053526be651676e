// The boat ride: the root's request and section table, the eye's spin and motion, the hum, the
// rig's layout and debris, the climb's and chase's contact rules, the boat fight's end and the
// escape's timeline.

#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/area06_test_support.h"
#include "game/areas/area06/boat_ride.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"

namespace boat_ride_test {

namespace O = alt::BossPart::Omega;
using area06_test::Mountain;

// Builds the ride before the test body starts: the ride is switched on, a rig is requested through
// its key and one pass answers it. Tests therefore begin with the rig standing and the starting
// keys in place.
struct Ride : Mountain {
  explicit Ride(level_test::FixtureOptions options = {}) : Mountain(options) {
    set_boat_ride_on(f, true);
    scene().set_double_if_absent("make_controller", 0);
    pass();
  }
  double key(const char* k) { return scene().get_number(k); }
  void set(const char* k, double v) {
    // The first call creates a missing key, the second overwrites one that exists, so the key
    // holds v either way.
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  // Leaves out destroyed pieces and those showing "Random", so that effects made from BossPart
  // objects don't upset the count of the rig.
  std::vector<Sprite*> rig() {
    std::vector<Sprite*> out;
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && !static_cast<Sprite*>(p)->animation_is("Random")) out.push_back(static_cast<Sprite*>(p));
    }
    return out;
  }
  // Returns the first live match, or null when there is none. Kinds with a single piece can leave
  // the index at 0.
  Sprite* rig_piece(double kind, double index = 0) {
    for (Sprite* p : rig()) {
      if (value(*p, O::kind) == kind && value(*p, O::index) == index) return p;
    }
    return nullptr;
  }
  Sprite* floor_marker(double y) {
    Sprite* m = place(type_id::ObstacleBox, 0, y);
    value(*m, alt::ObstacleBox::wall_id) = omega_ride::floor_marker;
    // The home height is set to match the position, so the marker reads the same whichever of the
    // two is used.
    value(*m, alt::ObstacleBox::home_y) = y;
    return m;
  }
  // Destroyed boxes stay in the list and are skipped; only those aimed at the protagonist count.
  int player_hit_boxes() {
    int n = 0;
    for (FrameObject* r : all(type_id::Randoms)) {
      n += !r->is_destroyed() && value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist ? 1 : 0;
    }
    return n;
  }
};

TEST(BoatRide, ARequestBuildsTheRigOnceAndKeepsTheKeysOfTheRide) {
  Ride r;
  // The request is used up by the pass that answers it, which is why a later test step can place
  // it again.
  EXPECT_FALSE(r.scene().has("make_controller"));
  ASSERT_EQ(r.rig().size(), 15u);
  EXPECT_EQ(r.key("o_x"), 640);
  EXPECT_EQ(r.key("o_y"), 1558);
  EXPECT_EQ(r.key("movedir"), -90);
  EXPECT_EQ(r.scene().get_string("butts"), "lots");
  // The outer pieces first, each its own frame; the eye; both rings; the mid pieces.
  EXPECT_EQ(r.rig_piece(5, 3)->get_frame(), 7);
  EXPECT_TRUE(r.rig_piece(omega_ride::eye_kind)->animation_is("Omega Eye"));
  EXPECT_EQ(r.rig_piece(3, 1)->get_frame(), 3);
  // A second request in the same ride keeps its keys and builds no second rig.
  r.set("section", 2);
  // These two differ from the starting values, so a second set-up would show itself by resetting
  // them.
  r.set("behave", 1);
  r.scene().set_double_if_absent("make_controller", 0);
  r.pass();
  EXPECT_EQ(r.rig().size(), 15u);
  EXPECT_EQ(r.key("section"), 2);
  EXPECT_EQ(r.key("behave"), 1);
  EXPECT_NE(r.log().find("Omega rig requested while one stands"), std::string::npos);
}

TEST(BoatRide, KeysHoldingTextBecomeNumbersAndAbsentOnesStayAbsent) {
  Ride r;
  r.scene().set_string("o_x", "700");
  r.pass();
  EXPECT_EQ(r.scene().get_value("o_x").is_number(), true);
  EXPECT_EQ(r.key("o_x"), 700);
  // The conversion must not create keys: one that nobody has set stays missing instead of turning
  // into 0.
  EXPECT_FALSE(r.scene().has("boat_x"));
}

// Which section groups run: the climb turns "behave" on and sets its spin, the chase sets its
// speed, the fight swings the boat, the escape runs its clock.
TEST(BoatRide, EachSectionRunsItsOwnGroups) {
  struct Case {
    double section;
    bool floor;
    bool climb, chase, fight, escape;
  };
  // Section 2 appears twice, as the climb also needs a floor marker: with one it runs, without one
  // it doesn't.
  const Case cases[] = {
      {0, true, false, false, false, false}, {1, true, true, false, false, false},
      {2, true, true, false, false, false},  {2, false, false, false, false, false},
      {3, true, false, true, false, false},  {4, true, false, false, false, false},
      {5, true, false, false, true, false},  {6, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    Ride r;
    if (c.floor) r.floor_marker(1274);
    r.set("section", c.section);
    // The chase acts only once "behave" is on, so its row starts with it. The others start at 0,
    // which lets the escape's clock show that it has moved.
    r.set("behave", c.section == 3 ? 1 : 0);
    r.set("boat_go2", 900);
    r.set("boat_go3", 100);
    r.set("boat_go1", 90);
    // The fight gives 900 + 100 * sin(90) = 1000. Starting from 5000 keeps an untouched or
    // slightly moved boat from being taken for that result.
    r.set("boat_x", 5000);
    r.pass();
    // Comparing two truth values checks both directions: the group runs in its own sections and
    // leaves its key alone in the others.
    EXPECT_EQ(r.key("spinspeed") == 500, c.climb) << c.section;
    EXPECT_EQ(r.key("movespeed") == 350, c.chase) << c.section;
    EXPECT_EQ(r.key("boat_x") == 1000, c.fight) << c.section;
    EXPECT_EQ(r.key("behave") > 0 && c.section == 6, c.escape) << c.section;
  }
}

TEST(BoatRide, KindSixBodiesLoseTheirVariantInEverySection) {
  Ride r;
  Sprite* body = r.place(type_id::FirstAreaEnemyBody, 0, 0);
  value(*body, alt::FirstAreaEnemyBody::variant) = 3;
  r.pass();
  EXPECT_EQ(value(*body, alt::FirstAreaEnemyBody::variant), 0);
}

TEST(OmegaMotion, SpinAndSpeedEaseToTheirTargetsAndClampThere) {
  Ride r;
  r.set("spinspeed", 100);
  r.set("spinaccel", 60 * 50);  // 50 a pass: two passes, the second clamped
  r.pass();
  EXPECT_DOUBLE_EQ(r.key("spin"), 50);
  // Read between the passes, so the check below measures the second pass alone: 100 degrees a
  // second over a sixtieth is 1.667 degrees.
  const double ring = value(*r.rig_piece(1), O::ring_angle);
  r.pass();
  EXPECT_EQ(r.key("spin"), 100);
  EXPECT_NEAR(value(*r.rig_piece(1), O::ring_angle), ring + 100 / 60.0, 1e-9);
  // The second ring turns the other way at three quarters of the speed. From 0 it goes back 0.625
  // and then 1.25 degrees, which wraps to 358.125.
  EXPECT_NEAR(value(*r.rig_piece(2), O::ring_angle), std::fmod(360 - 50 / 60.0 * 0.75 - 100 / 60.0 * 0.75, 360), 1e-9);
  // Without an acceleration nothing moves.
  Ride still;
  still.set("movespeed", 200);
  still.pass(3);
  EXPECT_EQ(still.key("move"), 0);
  EXPECT_EQ(still.key("o_y"), 1558);
}

TEST(OmegaMotion, EachSectionKeepsTheEyeWithinItsLimits) {
  // The wanted values include the one-pixel step: in the second row 1000 becomes 1001, then loses
  // 800 / 60 and ends near 987.67. The row at 89.9 degrees shows that the floor's limit doesn't
  // hold for a direction just off straight down.
  struct Case {
    double section, dir, behave2, o_x, o_y;
    double want_x, want_y;
  };
  // The view's anchor stands at (0, 0); the eye moves 1 px a pass.
  const Case cases[] = {
      {1, 90, 0, 640, 1280, 640, 1274},       // sinks no lower than 1274
      {1, 90, 1, 640, 1000, 640, 1001 - 800 / 60.0},  // pushed back up below 980
      {1, -90, 0, 640, 790, 640, 798},        // rises no higher than 798
      {1, 89.9, 0, 640, 1280, 640 + std::cos(89.9 * M_PI / 180), 1280 + std::sin(89.9 * M_PI / 180)},
      {2, 90, 0, 640, 1100, 640, 1101 - 800 / 60.0},
      {3, 180, 0, 40, 500, 64, 500},          // never left of the view's edge + 64
  };
  for (const Case& c : cases) {
    Ride r;
    r.set("section", c.section);
    r.set("behave2", c.behave2);
    r.set("movedir", c.dir);
    r.set("o_x", c.o_x);
    r.set("o_y", c.o_y);
    r.set("movespeed", 60);
    // Speed and target are equal, so no easing takes place and 60 a second is exactly 1 pixel a
    // pass.
    r.set("move", 60);
    r.set("behave", 1);
    // Runs the motion alone, not a whole pass, so the climb's and chase's own steps can't change
    // the keys under test.
    r.call(update_omega_motion);
    EXPECT_NEAR(r.key("o_x"), c.want_x, 1e-9) << c.section << " " << c.dir;
    EXPECT_NEAR(r.key("o_y"), c.want_y, 1e-9) << c.section << " " << c.dir;
  }
}

TEST(OmegaMotion, TheHumLoopsOnItsChannelWhileTheEyeSpinsAndStopsWithTheRide) {
  Ride r;
  const int hum = omega_ride::hum_channel;
  r.set("basefx_vol", 1);
  r.set("spinspeed", 100);
  // At 6000 a second the spin gains or loses 100 in one pass, so it reaches its target, or rest,
  // within the pass that follows.
  r.set("spinaccel", 6000);
  r.pass();
  EXPECT_TRUE(r.scene().has("trainy2"));
  EXPECT_TRUE(audio_system().channels[hum].marked);
  // Back to rest: the hum stops and its key goes.
  r.set("spinspeed", 0);
  r.pass();
  EXPECT_FALSE(r.scene().has("trainy2"));
  EXPECT_FALSE(audio_system().channels[hum].marked);
  // Spinning with the effects off: no hum at all.
  r.set("basefx_vol", 0);
  r.set("spinspeed", 100);
  r.pass(2);
  EXPECT_FALSE(r.scene().has("trainy2"));
  // The ride switched off while the eye still spins silences the hum.
  r.set("basefx_vol", 1);
  r.pass();
  ASSERT_TRUE(r.scene().has("trainy2"));
  // Marked by hand, so the check after the switch-off shows that the switch itself cleared the
  // channel. No pass runs in between.
  mark_channel(hum);
  set_boat_ride_on(r.f, false);
  EXPECT_FALSE(audio_system().channels[hum].marked);
  EXPECT_FALSE(r.scene().has("trainy2"));
}

TEST(OmegaRig, PiecesArePlacedFromTheKeysAndDebrisFalls) {
  Ride r;
  Sprite* mid = r.rig_piece(3, 0);
  // With 315 the piece ends at angle 0, so its whole distance of 180 lies along x and y gets only
  // the offset of 1.
  value(*mid, O::ring_angle) = 315;
  value(*mid, O::offset_x) = -0.5;
  value(*mid, O::offset_y) = 0;
  r.pass();
  EXPECT_EQ(value(*mid, O::offset_x), 1) << "an offset whose whole part is 0 becomes 1";
  EXPECT_EQ(mid->get_angle(), 0);
  EXPECT_EQ(mid->exact_x, 640 + 180 + 1);
  EXPECT_EQ(mid->exact_y, 1558 + 1);
  // Debris: its fade wraps below 0, it does not bounce above the protagonist, it goes at 1440.
  Sprite* piece = r.rig_piece(5, 0);
  value(*piece, O::debris) = 1;
  // One pass short of 256 at 80 a second, so this pass brings the fade right to the point where
  // the colour wraps.
  value(*piece, O::fade) = 256 - 80 / 60.0;
  value(*piece, O::rock_phase) = 0;
  piece->set_position(500, 1300);
  r.pass();
  EXPECT_EQ(piece->color.r, 255);
  EXPECT_EQ(value(*piece, O::bounced), 0);
  EXPECT_FALSE(piece->is_destroyed());
  // Placed on the limit itself, to show that 1440 already counts as gone.
  piece->set_position(500, 1440);
  r.pass();
  EXPECT_TRUE(piece->is_destroyed());
}

TEST(OmegaRig, TheEyeRocksFromTheChaseOnAndAHitWidensIt) {
  Ride r;
  r.set("section", 4);
  Sprite* eye = r.rig_piece(omega_ride::eye_kind);
  // The phase gains 280 degrees a second, so this pass brings it to 90, where the sine is 1 and
  // the tilt is at its full 6 degrees.
  value(*eye, O::rock_phase) = 90 - 280 / 60.0;
  r.pass();
  EXPECT_NEAR(value(*eye, O::eye_tilt), 6, 1e-9);
  flash_omega_eye(r.f);
  r.pass();
  // The hit sets the boost to 20 and it fades by 10 a second, so one pass leaves about 19.83.
  EXPECT_NEAR(value(*eye, O::rock_boost), 20 - 10 / 60.0, 1e-9);
}

// The climb: contact hurts wherever the protagonist stands at or below the eye's centre, unless
// contact is harmless; a grenade reaching the eye bursts there and knocks the eye down.
TEST(OmegaClimb, ContactAndHitsKnockTheEyeDown) {
  struct Case {
    double mother_x, mother_y, behave2;
    int boxes;
  };
  // The floor holds the eye's centre at 1700 - 64.
  const Case cases[] = {{5000, 1640, 0, 1}, {640, 1500, 0, 1}, {5000, 1000, 0, 0}, {640, 1500, 2, 0}};
  // The eye's centre is at 1636. At 1640 he is hurt although he is far off to the side, at (640,
  // 1500) because he touches the eye, and at (5000, 1000) neither applies. The last row repeats
  // the touch with behave2 at 2, which makes it harmless.
  for (const Case& c : cases) {
    Ride r;
    r.floor_marker(1700);
    r.set("section", 1);
    r.set("behave", 1);
    r.set("behave2", c.behave2);
    r.mother->set_position(c.mother_x, c.mother_y);
    r.pass();
    EXPECT_EQ(r.player_hit_boxes(), c.boxes) << c.mother_x << "," << c.mother_y << " " << c.behave2;
    EXPECT_EQ(r.key("movedir") == 90, c.boxes == 1);
  }
  Ride r;
  r.floor_marker(1700);
  r.set("section", 1);
  r.set("behave", 1);
  // Far away and well above the eye, so that contact can't be what knocks it down here.
  r.mother->set_position(5000, 0);
  set_level_flag(r.f, level_flag::spawn_groups_active, true);
  // Both grenades lie at the height of the eye's centre. Both must go, but only the one at 700 may
  // burst.
  for (double x : {700.0, 900.0}) {
    Sprite* g = r.place(type_id::Effects, x, 1636);
    value(*g, alt::Effects::type) = effect_kind::pit_grenade;
  }
  r.pass();
  EXPECT_EQ(r.effects_of(effect_kind::pit_grenade), 0);
  EXPECT_EQ(r.key("movedir"), 90);
  EXPECT_EQ(r.key("move"), 450);
  int bursts = 0;
  for (FrameObject* s : r.all(type_id::Randoms)) bursts += s->exact_x == 700 ? 1 : 0;
  EXPECT_EQ(bursts, 1) << "one burst, at the first grenade";
}

TEST(OmegaChase, TheEyeBitesUnlessInACutsceneAndIsThrownBackWhenFarAhead) {
  for (double cutscene : {0.0, 1.0}) {
    Ride r;
    r.set("section", 3);
    r.set("behave", 1);
    // Straight below the eye's centre and close enough to touch it, so the cutscene value alone
    // decides between the two runs.
    r.mother->set_position(640, 1558 + 48);
    value(*r.mother, alt::Mother::cutscene) = cutscene;
    r.pass();
    EXPECT_EQ(r.player_hit_boxes(), cutscene == 1 ? 0 : 1);
    EXPECT_EQ(r.key("move") > 0 && r.key("movedir") == 180, cutscene != 1);
  }
  Ride r;
  r.set("section", 3);
  r.set("behave", 1);
  r.set("o_x", 1200);
  r.pass();
  EXPECT_EQ(r.key("movedir"), 180);
  // A bound instead of an exact value, because the boost of 20 may already have faded a little
  // within the same pass.
  EXPECT_EQ(value(*r.rig_piece(omega_ride::eye_kind), O::rock_boost) > 19, true);
}

// Starts with contact switched on but the shooting still off, and with the swing at angle 0, which
// puts the boat at its middle, 640.
struct Fight : Ride {
  Fight() {
    set("section", 5);
    set("bossy", 600);
    set("boat_go1", 0);
    set("boat_go2", 640);
    set("boat_go3", 100);
    boss = npc(omega_ride::boat_boss, 640, 1558);
    value(*boss, alt::NPC::health) = 100;
    value(*boss, alt::NPC::maxhealth) = 100;
  }
  Sprite* boss = nullptr;
};

TEST(BoatFight, TheSpentBoatBossEndsTheFightAndTheEscapeStartsAtOnce) {
  Fight r;
  Sprite* bar = r.place_boss_bar();
  r.pass();
  EXPECT_EQ(r.key("section"), 5);
  EXPECT_EQ(r.bar_health(*bar), 100);
  value(*r.boss, alt::NPC::health) = 0;
  r.pass();
  EXPECT_EQ(r.key("section"), 6);
  // The fight sets the clock to 0 and the escape, running later in that pass, adds its first tick.
  EXPECT_DOUBLE_EQ(r.key("behave"), 1) << "the escape's clock ran in the same update";
}

TEST(BoatFight, TheDeckCarriesTheProtagonistWithTheSwing) {
  Fight r;
  Sprite* deck = r.place(type_id::ObstacleBox, 0, 0);
  value(*deck, alt::ObstacleBox::wall_id) = omega_ride::boat_deck;
  // Large enough to hold the protagonist before and after he is moved, so the overlap doesn't
  // depend on the probe's 32 pixels.
  deck->set_width(2000);
  deck->set_height(3000);
  deck->set_collision_type(collision_type::box);
  r.mother->set_position(300, 500);
  value(*r.mother, alt::Mother::x) = 300;
  // The boat goes to 640 + 100 * sin(90) = 740, which is 100 more than this, so he moves from 300
  // to 400. The boat_x of 0 set next is overwritten before it is used.
  r.set("boat_player", 640);
  r.set("boat_x", 0);
  r.set("boat_go1", 90);
  r.pass();
  EXPECT_EQ(value(*r.mother, alt::Mother::x), 400);
  EXPECT_EQ(r.mother->exact_x, 400);
  EXPECT_EQ(r.mother->exact_y, 500) << "the probe puts him back";
}

TEST(BoatEscape, TheClockFlashesAt440AndEndsTheRideAt620) {
  Ride r;
  r.set("section", 6);
  // One tick takes the clock to 440.5, past the flash, which then sets it forward to 600.
  r.set("behave", 439.5);
  r.set("boat_x", 4480);
  r.set("boat_y", 500);
  Sprite* location = static_cast<Sprite*>(&r.first(type_id::LocationObject));
  r.pass();
  EXPECT_EQ(r.key("behave"), 600);
  EXPECT_EQ(value(*r.mother, alt::Mother::stayroom), 1);
  r.set("behave", 619.5);
  r.pass();
  EXPECT_FALSE(boat_ride_on(r.f));
  // Ending the ride leaves no key behind, so a later ride starts from an empty table.
  EXPECT_EQ(r.scene().size(), 0u);
  EXPECT_EQ(text(*location, alt::LocationObject::room_change_request), "99,mountain,44+,1,1");
  // A long update from below 440 straight past 600 skips the flash but still ends the ride.
  level_test::FixtureOptions long_frames;
  // Three seconds a pass make 180 ticks, so 430 becomes 610: beyond the flash, yet short of 620,
  // and the ride is still on after this pass.
  long_frames.frame_time = 180 / 60.0;
  Ride jump(long_frames);
  jump.set("section", 6);
  jump.set("behave", 430);
  jump.set("boat_x", 4480);
  jump.pass();
  EXPECT_TRUE(boat_ride_on(jump.f));
  EXPECT_EQ(jump.key("behave"), 610);
  EXPECT_EQ(value(*jump.mother, alt::Mother::stayroom), 1);
}

TEST(BoatEscape, OnlyAStandingProtagonistIsCarriedRight) {
  for (double air : {0.0, 1.0}) {
    Ride r;
    r.set("section", 6);
    r.set("behave", 10);
    r.set("boat_x", 4000);
    value(*r.mother, alt::Mother::air) = air;
    value(*r.mother, alt::Mother::x) = 100;
    r.pass();
    // The boat gains 1.5 pixels in the pass. A grounded protagonist gains the same, while one in
    // the air keeps his x.
    EXPECT_DOUBLE_EQ(r.key("boat_x"), 4001.5);
    EXPECT_DOUBLE_EQ(value(*r.mother, alt::Mother::x), air == 0 ? 101.5 : 100);
  }
}

}  // namespace
