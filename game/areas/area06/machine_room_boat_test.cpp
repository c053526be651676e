// The machine room's boat phase: its start at the chase's end (once, saved as step 4), the
// scene's signals answered once, the wave props' sine, the deck on the first boat piece, the
// riders, the eye's rise into the fight and its hit flash.

#include <gtest/gtest.h>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/area06_test_support.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/sprite.h"

namespace machine_room_boat_test {

namespace O = alt::BossPart::Omega;

// Starts right on the edge of the phase: with the defaults, step 3 and the scroll at 4092, a
// single pass starts it, while 4091 does not. Tests of later moments pass step 4, so the start
// stays out of the way, and then set the keys they need.
struct BoatRoom : area06_test::MachineRoom42 {
  explicit BoatRoom(double step = 3, double scroll_x = 4092) {
    story().set_double_if_absent("-omega_controller", step);
    first(type_id::Scroll).set_x(scroll_x);
    // The keys the ride and the chase have inserted before the phase.
    for (const char* k : {"bossy", "section", "o_x", "o_y", "spinspeed", "spinaccel"}) put(k, 0);
  }
  // Two calls because the insert alone leaves a key that exists: after the constructor's "bossy"
  // of 0, put("bossy", 100) needs the second call to reach 100.
  void put(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  // The filter is a plain function pointer, so the lambdas handed in must not capture; the
  // omega_ride constants they compare with need no capture. Destroyed objects are dropped here
  // because all() may still list them.
  std::vector<Sprite*> live(int type, bool (*keep)(FrameObject&)) {
    std::vector<Sprite*> out;
    for (FrameObject* o : all(type)) {
      if (!o->is_destroyed() && keep(*o)) out.push_back(static_cast<Sprite*>(o));
    }
    return out;
  }
  // Boat pieces share the BossPart type with the rig, the rings and the eye, so the animation
  // tells them apart.
  std::vector<Sprite*> boat_pieces() {
    return live(type_id::BossPart, [](FrameObject& o) { return static_cast<Sprite&>(o).animation_is("Random"); });
  }
  // Has to set the animation that boat_pieces() filters on, or the piece would count as some other
  // BossPart.
  Sprite* boat_piece(double x, double y, double angle) {
    Sprite* p = place(type_id::BossPart, x, y);
    p->set_animation("Random");
    p->set_angle(static_cast<float>(angle));
    return p;
  }
  // The riding value goes into elevator_number: 0 is a deck still waiting to be stood on, 1 a deck
  // under way. Both start at x 0, y 0, so any other position proves the phase moved it.
  Sprite* deck(double riding) {
    Sprite* d = place(type_id::ObstacleBox, 0, 0);
    value(*d, alt::ObstacleBox::wall_id) = omega_ride::boat_deck;
    value(*d, alt::ObstacleBox::elevator_number) = riding;
    return d;
  }
};

TEST(MachineRoomBoat, ThePhaseStartsOnceAtTheChasesEndAndBuildsTheBoat) {
  {
    // One pixel short of the default 4092, with the step already right, so the scroll alone holds
    // the start back.
    BoatRoom short_of_end(3, 4091);
    short_of_end.pass();
    EXPECT_EQ(short_of_end.story().get_number("-omega_controller"), 3);
    EXPECT_FALSE(short_of_end.scene().has("floormove"));
  }
  BoatRoom m;
  m.pass();
  EXPECT_EQ(m.story().get_number("-omega_controller"), 4);
  EXPECT_EQ(m.value(*m.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(m.value(*m.mother, alt::Mother::cutscene), 1);
  EXPECT_EQ(m.key("bossy"), 2) << "built at 1, then counted on in the same update";
  EXPECT_EQ(m.key("section"), static_cast<int32_t>(RideSection::boat_setup));
  EXPECT_EQ(m.key("floorw"), 800);
  EXPECT_EQ(m.key("boat_go2"), 4066);
  EXPECT_EQ(m.key("o_y"), 376);
  const auto pieces = m.boat_pieces();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0]->exact_x, 4480);
  EXPECT_EQ(pieces[0]->exact_y, -256);
  EXPECT_EQ(m.all(type_id::N_Pimbrel).size(), 1u) << "no actor stood in the room: the companion comes in";
  // The at(0) throws when no companion came in, which fails the test instead of reading past an
  // empty vector.
  Sprite* companion = m.live(type_id::Demo, [](FrameObject&) { return true; }).at(0);
  EXPECT_EQ(m.value(*companion, alt::Demo::id), 2);
  // Three further passes at step 4 would add pieces or a second companion if the start were not
  // guarded by the step.
  m.pass(3);
  EXPECT_EQ(m.boat_pieces().size(), 2u) << "built once";
  EXPECT_EQ(m.all(type_id::N_Pimbrel).size(), 1u);

  // A later visit at step 4: nothing starts again, and an existing actor keeps the companion out.
  BoatRoom later(4);
  // This actor stands in for the companion; in the first room the lack of one is what brought the
  // companion in.
  later.place(type_id::Demo, 0, 0);
  later.pass();
  // Still the 0 from the constructor: without a start the clock is neither set to 1 nor counted
  // on.
  EXPECT_EQ(later.key("bossy"), 0);
  EXPECT_TRUE(later.boat_pieces().empty());
  EXPECT_TRUE(later.all(type_id::N_Pimbrel).empty());
}

TEST(MachineRoomBoat, TheScenesSignalsAreAnsweredOnce) {
  BoatRoom m(4);
  // A running clock, yet below the 300 from which the deck is carried along, so the signals are
  // seen on their own.
  m.put("bossy", 100);
  Sprite* ring2 = m.place(type_id::BossPart, 0, 0);
  m.value(*ring2, O::kind) = 2;
  m.value(*ring2, O::index) = 3;
  Sprite* rig = m.place(type_id::BossPart, 0, 0);
  m.value(*rig, O::kind) = 1;
  Sprite* eye = m.place(type_id::BossPart, 0, 0);
  m.value(*eye, O::kind) = omega_ride::eye_kind;
  for (const char* k : {"boatfloat", "makewaves", "smasho"}) m.put(k, 1);
  // Both keys start at 0, so the values read after the pass can only come from the answers to the
  // signals.
  for (const char* k : {"boat_bob", "waves"}) m.put(k, 0);
  m.pass();
  // An answer consumes its signal by removing the key; that removal is what keeps the next update
  // from answering again.
  for (const char* k : {"boatfloat", "makewaves", "smasho"}) EXPECT_FALSE(m.scene().has(k)) << k;
  EXPECT_EQ(m.key("boat_bob"), 1);
  EXPECT_EQ(m.key("waves"), 2) << "requested, then running in the same update";
  EXPECT_TRUE(rig->is_destroyed()) << "the broken rig is shed";
  EXPECT_FALSE(ring2->is_destroyed());
  EXPECT_FALSE(eye->is_destroyed());
  EXPECT_EQ(m.value(*ring2, O::vx), -1600);
  EXPECT_EQ(m.value(*ring2, O::rock_boost), -400);
  EXPECT_EQ(m.value(*eye, O::rock_boost), 20);
  auto bosses = m.live(type_id::NPC, [](FrameObject& n) { return value(n, alt::NPC::type) == omega_ride::boat_boss; });
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(m.value(*bosses[0], alt::NPC::health), 700);
  EXPECT_EQ(text(*bosses[0], alt::NPC::weakmulti), "0,0,0,0,0,0,0,0,0,4");
  // Two more passes with the signals gone: a boss or a deck made again would raise the counts
  // below to two.
  m.pass(2);
  EXPECT_EQ(m.live(type_id::NPC, [](FrameObject&) { return true; }).size(), 1u) << "one boss for one signal";
  EXPECT_EQ(m.live(type_id::ObstacleBox, [](FrameObject& b) { return value(b, alt::ObstacleBox::wall_id) == omega_ride::boat_deck; }).size(),
            1u);
}

// Checks one pass against hand-computed values. Props and boat both use the phase from before the
// pass, 30, although "floora" itself moves on in that same pass.
TEST(MachineRoomBoat, TheWavePropsRideTheSineAndTheBoatBobsOnTheNearest) {
  BoatRoom m(4);
  m.put("waves", 2);
  m.put("floormove", 20);
  m.put("floora", 30);
  m.put("boat_bob", 1);
  m.put("boat_a", 0);
  m.put("boat_x", 3500);
  m.put("boat_y", 400);
  m.put("section", static_cast<int32_t>(RideSection::boat_fight));
  // Only the first two rows move. The others stay at their y: frame 57 near the boat, a frame 58
  // farther left at 3300, and a frame 59 higher up at y 300.
  const struct {
    double x, y;
    int frame;
    bool moves;
  } props[] = {{3400, 500, 58, true}, {3520, 500, 59, true}, {3600, 500, 57, false}, {3300, 500, 58, false}, {3700, 300, 59, false}};
  std::vector<Sprite*> placed;
  for (const auto& p : props) {
    Sprite* s = m.place(type_id::RoomProp, p.x, p.y);
    s->set_animation("5");
    s->force_frame(p.frame);
    placed.push_back(s);
  }
  m.pass();
  for (size_t i = 0; i < placed.size(); ++i) {
    const double x = props[i].x;
    // For x 3400 the angle is 1700 + 30 = 1730, the same as 290 degrees, whose sine is about
    // -0.94, so the prop lands near 537. For x 3520 it is 350 degrees and about 553.
    const double want = props[i].moves ? 556 + 20 * sin_deg(static_cast<float>(x * 0.5) + 30) : props[i].y;
    EXPECT_NEAR(placed[i]->exact_y, round_half_up(want), 1.0) << x;
  }
  // The boat's nearest wave is the one at 3520; its angle follows that wave's sine.
  const double wave_y = placed[1]->exact_y;
  // The boat closes 4/60 of its gap to a point 60 below the wave in each pass: with the wave at
  // 553 the gap is 213, so 400 becomes about 414.2.
  EXPECT_NEAR(m.key("boat_y"), 400 + (wave_y + 60 - 400) * 4.0 / 60, 1e-9);
  // The sine of 350 degrees is about -0.174, which gives a tilt of about -2.69; the constant -2
  // keeps the swing between -6 and 2.
  EXPECT_NEAR(m.key("boat_a"), sin_deg(static_cast<float>(3520 * 0.5) + 30) * 4 - 2, 1e-9);
  EXPECT_NEAR(m.key("floora"), 30 + 350.0 / 60, 1e-9);
  EXPECT_NEAR(m.key("floormove"), 20 + 20 * 2.0 / 60, 1e-9);
}

TEST(MachineRoomBoat, TheDeckFollowsTheFirstBoatPieceOnceStoodOnAfter300) {
  // One clock on each side of 300: at 250 the riding deck must stay where it was made, at 320 it
  // must be on the boat.
  for (double bossy : {250.0, 320.0}) {
    BoatRoom m(4);
    m.put("bossy", bossy);
    Sprite* first = m.boat_piece(4000, 500, 30);
    // A decoy with its own place and angle; following it instead of the first piece would break
    // the expectations below.
    m.boat_piece(4100, 600, 90);
    Sprite* waiting = m.deck(0);
    // Being airborne is what keeps the waiting deck at 0; the riding deck is already under way and
    // moves regardless.
    m.value(*m.mother, alt::Mother::air) = air_state::rising;
    Sprite* riding = m.deck(1);
    m.pass();
    EXPECT_EQ(m.value(*waiting, alt::ObstacleBox::elevator_number), 0) << "airborne: the new deck waits";
    if (bossy < 300) {
      EXPECT_EQ(riding->exact_x, 0);
      continue;
    }
    // The deck hangs 380 from the piece at its angle less 155: 30 - 155 = -125 degrees, so x is
    // about 4000 - 218 = 3782 and y about 500 - 311 = 189.
    EXPECT_NEAR(riding->exact_x, round_half_up(4000 + 380 * cos_deg(30 - 155)), 1.0);
    EXPECT_NEAR(riding->exact_y, round_half_up(500 + 380 * sin_deg(30 - 155)), 1.0);
    EXPECT_FLOAT_EQ(riding->get_angle(), first->get_angle());
    // The rider is held within the deck's span, from 64 up to but not including 511 right of its
    // x, here 3846 to 4293.
    EXPECT_GE(m.value(*m.mother, alt::Mother::x), riding->exact_x + 64);
    EXPECT_LT(m.value(*m.mother, alt::Mother::x), riding->exact_x + 511);
  }
}

TEST(MachineRoomBoat, TheEyeRisesIntoTheFightAndFlashesOnlyInTheHurtWindow) {
  BoatRoom m(4);
  // The eye climbs 20 a pass from 180. The first pass reaches exactly 160, which does not yet end
  // the rise; the second holds 160 and jumps the clock to 600.
  m.put("bossy", 401);
  m.put("o_y", 180);
  m.put("boat_x", 4300);
  m.put("boat_player", 0);
  m.pass();
  EXPECT_NEAR(m.key("o_y"), 160, 1e-9) << "180 - 20 is not above 160 yet";
  EXPECT_EQ(m.key("section"), static_cast<int32_t>(RideSection::boat_fight));
  EXPECT_EQ(m.key("boat_player"), 4300);
  EXPECT_EQ(m.value(m.first(type_id::Scroll), alt::Scroll::left), 4004);
  m.pass();
  EXPECT_EQ(m.key("o_y"), 160);
  EXPECT_EQ(m.key("bossy"), 600) << "counted on to 402, then the fight's start";
  EXPECT_EQ(m.value(m.first(type_id::Scroll), alt::Scroll::shake), 20);

  Sprite* eye = m.place(type_id::BossPart, 0, 0);
  m.value(*eye, O::kind) = omega_ride::eye_kind;
  Sprite* boss = m.place(type_id::NPC, 0, 0);
  m.value(*boss, alt::NPC::type) = omega_ride::boat_boss;
  // Values on both sides of each edge: the window takes in -10 and leaves out -25, so only -10 and
  // -24 flash.
  for (double v : {-9.0, -10.0, -24.0, -25.0}) {
    m.value(*boss, alt::NPC::vulnerable) = v;
    m.pass();
    const bool flash = v <= -10 && v > -25;
    EXPECT_EQ(eye->color.g, flash ? 120 : 255) << v;
    EXPECT_EQ(boss->exact_x, round_half_up(m.key("o_x"))) << "the boss box sits on the eye";
  }
}

}  // namespace
