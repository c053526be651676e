/*
 * Runs tesla coils and lifts on a small stage, one update pass at a time, and checks the fields,
 * colours and flags that result. The link between a coil and a lift is the scene key
 * "tesla_<channel>": a zapping coil puts it there, and a lift with the same channel number runs
 * out while it is present. Each pass first lets gadgets release keys, then runs the coils, then
 * the lifts, so several tests depend on the exact number of passes. The lift tests set the key by
 * hand and need no coil.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace tesla_coils_test {

namespace C = alt::Gadget::TeslaCoil;
namespace L = alt::Gadget::TeslaLift;

struct TeslaStage : gadget_test::Stage {
  TeslaStage() {
    // The stage's own solids go far away so that they can't get in a lift's way; a wall that a
    // test places later stays where it is put.
    for (FrameObject* o : level.all(group_id::Solids)) o->set_position(-5000, -5000);
    // This is 3400 pixels from a coil at the default x of 400, far beyond the default range of
    // 384, so the protagonist is no target until a test moves him.
    mother().set_position(-3000, 300);
  }
  Sprite* coil(double channel, double x = 400, double y = 300, double range = 0, double record = 0) {
    Sprite* c = gadget(gadget_kind::tesla_coil, x, y);
    v(c, C::channel) = channel;
    v(c, C::range) = range;
    v(c, C::lift_record) = record;
    return c;
  }
  Sprite* lift(const char* params, double x = 1000, double y = 600) {
    Sprite* l = gadget(gadget_kind::tesla_lift, x, y);
    level.text(*l, alt::Gadget::params) = params;
    return l;
  }
  Sprite* effect(int kind, double x, double y) {
    Sprite* e = level.place(type_id::Effects, x, y);
    v(e, alt::Effects::type) = kind;
    level.commit();
    return e;
  }
  // The root's tesla steps: every gadget's release, each coil, then the lifts.
  void pass() {
    // Two loops, not one: the releases all finish before the first coil runs, so a gadget later in
    // the list can't drop a key that a coil has just set in this pass.
    level.call([&] {
      for (FrameObject* g : level.all(type_id::Gadget)) tesla_channel_release(level.f, *g);
      for (FrameObject* g : level.all(type_id::Gadget)) {
        if (level.value(*g, alt::Gadget::kind) == gadget_kind::tesla_coil) tesla_coil_events(level.f, *g);
      }
    });
    // The lifts come last and so see the keys as this pass's coils left them.
    group(tesla_lift_events, gadget_kind::tesla_lift);
    level.commit();
  }
  void charge_arm(double charge) { v(&level.first(type_id::PlayerArm), alt::PlayerArm::overdrive) = charge; }
  void protagonist_at(double x, double y) { mother().set_position(x, y); }
  // Presence is what counts here, not the number stored: the tests put 0 under a key to power a
  // lift.
  bool powered(const char* key) { return level.scene().has(key); }
};

TEST(TeslaCoils, SetUpMakesAHiddenBoltAndTheDefaultRange) {
  TeslaStage s;
  Sprite* c = s.coil(3);
  s.pass();
  EXPECT_EQ(s.v(c, alt::Gadget::setup_stage), 3);
  EXPECT_EQ(s.v(c, C::range), 384);
  int bolts = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) {
    if (s.v(e, alt::Effects::type) != effect_kind::tesla_bolt) continue;
    ++bolts;
    // The bolt is tied to its coil by the coil's id, and it stays hidden because nothing is in
    // range.
    EXPECT_EQ(s.v(e, alt::Effects::variable), s.v(c, alt::Gadget::id));
    EXPECT_FALSE(e->is_visible());
  }
  EXPECT_EQ(bolts, 1);
}

TEST(TeslaCoils, TheChannelLivesOneUpdateAfterTheZappingStops) {
  TeslaStage s;
  Sprite* c = s.coil(3);
  s.charge_arm(1000);
  s.protagonist_at(c->exact_x + 50, c->exact_y);
  s.pass();
  EXPECT_EQ(s.v(c, C::target_kind), 1);
  EXPECT_TRUE(s.powered("tesla_3"));
  EXPECT_TRUE(s.powered("tesla_sound"));
  s.protagonist_at(-3000, 300);
  // The release step still finds the zapping flag of the pass before, so the key survives. The
  // coil clears the flag later in this same pass, and the next pass drops the key.
  s.pass();
  EXPECT_EQ(s.v(c, C::zapping), 0);
  EXPECT_TRUE(s.powered("tesla_3")) << "still powered in the first update without zapping";
  s.pass();
  EXPECT_FALSE(s.powered("tesla_3"));
  EXPECT_FALSE(s.powered("tesla_sound"));
}

TEST(TeslaCoils, TwoCoilsOnAChannelHoldItUntilBothStop) {
  TeslaStage s;
  Sprite* a = s.coil(4, 400, 300);
  Sprite* b = s.coil(4, 2000, 300);
  s.charge_arm(1000);
  s.protagonist_at(a->exact_x, a->exact_y);
  s.pass();
  Sprite* target = s.effect(effect_kind::destroy_at_once, b->exact_x + 20, b->exact_y);
  s.protagonist_at(-3000, 300);
  s.pass();
  // Coil a has stopped by now and its release drops the shared key, but b runs after the releases
  // and sets it again.
  s.pass();
  EXPECT_EQ(s.v(a, C::zapping), 0);
  EXPECT_TRUE(s.powered("tesla_4")) << "the second coil zaps on";
  target->set_position(-9000, 0);
  s.pass();
  s.pass();
  EXPECT_FALSE(s.powered("tesla_4"));
}

TEST(TeslaCoils, AnyGadgetNotZappingReleasesTheChannelItsValue3Names) {
  TeslaStage s;
  Sprite* still = s.gadget(gadget_kind::pulley, 100, 100);
  s.v(still, alt::Gadget::value3) = 5;
  // There is no coil in this test, so the key is put in by hand and the pulley's release is what
  // takes it away.
  s.level.scene().set_int_if_absent("tesla_5", 0);
  s.pass();
  EXPECT_FALSE(s.powered("tesla_5"));
}

TEST(TeslaCoils, TargetsByOrderTheLaterTestWinning) {
  TeslaStage s;
  Sprite* c = s.coil(1, 400, 300, 200);
  s.effect(effect_kind::destroy_at_once, 900, 300);  // the first of its kind, out of range
  s.effect(effect_kind::destroy_at_once, 450, 300);  // in range, but not the first: ignored
  s.pass();
  EXPECT_EQ(s.v(c, C::zapping), 0);
  s.effect(effect_kind::scaled_explosion, 480, 300);
  s.pass();
  EXPECT_EQ(s.v(c, C::target_kind), 2);
  s.charge_arm(999);
  // About 28 pixels from the coil, well inside 200, so the arm's charge decides and not the
  // distance.
  s.protagonist_at(420, 320);
  s.pass();
  EXPECT_EQ(s.v(c, C::target_kind), 2) << "an arm below 1000 is not a target";
  s.charge_arm(1000);
  // The explosion is still in range, but the protagonist is tested after it, so kind 1 replaces
  // kind 2.
  s.pass();
  EXPECT_EQ(s.v(c, C::target_kind), 1);
}

TEST(TeslaCoils, ARecordedLiftSilencesItsCoil) {
  TeslaStage s;
  Sprite* c = s.coil(2, 400, 300, 0, 9);
  // The key holds 0 and still silences the coil: being there is enough.
  s.level.story().set_int_if_absent("9+elecvator", 0);
  s.charge_arm(1000);
  s.protagonist_at(c->exact_x, c->exact_y);
  s.pass();
  EXPECT_EQ(s.v(c, C::zapping), 0);
  EXPECT_FALSE(s.powered("tesla_2"));
  EXPECT_EQ(c->color.r, 127);
  EXPECT_EQ(c->color.b, 127);
}

TEST(TeslaLifts, APoweredLiftRunsOutStaysAndIsRecorded) {
  TeslaStage s;
  // Channel 6, record 12, 600 px/s out at 270 degrees (up) over 30 pixels, returns 60 / 600.
  Sprite* l = s.lift("6,12,600,270,30,60,600,1,1");
  // The first pass reads the parameters and leaves the lift where it is.
  s.pass();
  EXPECT_EQ(s.v(l, L::length), 30);
  s.level.scene().set_int_if_absent("tesla_6", 0);
  s.pass();
  // 600 pixels a second is 10 in an update of 1/60 second, so three powered passes take y through
  // 590 and 580 to 570, the full 30 pixels.
  EXPECT_EQ(l->exact_y, 590);
  EXPECT_EQ(l->exact_x, 1000) << "no sideways drift on a vertical track";
  s.level.scene().set_int_if_absent("tesla_6", 0);
  s.pass();
  s.level.scene().set_int_if_absent("tesla_6", 0);
  s.pass();
  EXPECT_EQ(l->exact_y, 570);
  EXPECT_EQ(s.v(l, L::stay), 1);
  EXPECT_TRUE(s.level.story().has("12+elecvator"));
  EXPECT_TRUE(s.level.scene().has("moved_blowblock"));
  s.pass();
  s.pass();
  EXPECT_EQ(l->exact_y, 570) << "stays at the far end unpowered";
}

TEST(TeslaLifts, AnUnpoweredLiftFallsBackWithCappedSpeed) {
  struct Case {
    double accel, top;
    double after_one, after_two;
  };
  // Accelerations per second squared; distances along a 300-pixel track, out to its far end.
  for (const Case c : {Case{3600, 60, 299, 298}, Case{0, 60, 300, 300}}) {
    TeslaStage s;
    // At 100000 pixels a second one pass would cover about 1667 pixels, so a single powered pass
    // brings the lift to the end of its track, where it is held at 300.
    Sprite* l = s.lift(("7,0,100000,0,300," + number_to_string(c.top) + "," + number_to_string(c.accel)).c_str());
    s.pass();
    s.level.scene().set_int_if_absent("tesla_7", 0);
    s.pass();
    EXPECT_EQ(s.v(l, L::distance), 300);
    s.level.scene().remove("tesla_7");  // a lift's own value 7 is its speed: it releases nothing
    s.pass();
    // 3600 per second squared gives 60 a second after one update, which is already the cap, so
    // each pass takes off 1 pixel. With no acceleration the return speed stays 0 and the lift
    // stays out.
    EXPECT_EQ(s.v(l, L::distance), c.after_one);
    s.pass();
    EXPECT_EQ(s.v(l, L::distance), c.after_two);
    EXPECT_LE(s.v(l, L::return_speed), c.top);
  }
}

TEST(TeslaLifts, ALiftThatWouldPushTheProtagonistIntoAWallBacksOff) {
  TeslaStage s;
  Sprite* l = s.lift("8,0,600,0,200,60,600", 1000, 600);
  s.pass();
  FrameObject& m = s.mother();
  // The protagonist stands just right of the lift, with a wall at his back.
  m.set_position(l->get_box_edge(BoxEdge::right) + m.get_width() / 2 + 4, l->exact_y);
  s.v(&m, alt::Mother::x) = m.exact_x;
  // The wall starts one pixel behind his right edge and 20 above his top, so he has almost no room
  // to be pushed.
  Sprite* wall = s.level.place(type_id::ObstacleBox, m.get_box_edge(BoxEdge::right) + 1, m.get_box_edge(BoxEdge::top) - 20,
                               level_layer::collisions);
  wall->set_width(64);
  wall->set_height(200);
  s.level.commit();
  const double mx = m.exact_x;
  // Six passes at 10 pixels could carry the lift 60 pixels, far more than the 4-pixel gap, so it
  // is sure to reach him.
  for (int i = 0; i < 6; ++i) {
    s.level.scene().set_int_if_absent("tesla_8", 0);
    s.pass();
  }
  EXPECT_EQ(m.exact_x, mx) << "never pushed into the wall";
  EXPECT_FALSE(l->overlaps(m));
  EXPECT_EQ(s.v(l, L::blocked), 0);
}

}  // namespace
