#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace electric_traps_test {

namespace T = alt::Gadget::ElectricTrap;

struct TrapStage : gadget_test::Stage {
  TrapStage() {
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "mine";
    level.text(location, alt::LocationObject::room) = "24+";
  }
  Sprite* trap(const char* params, float width = 256, double x = 400, double y = 300) {
    Sprite* t = gadget(gadget_kind::electric_trap, x, y);
    level.text(*t, alt::Gadget::params) = params;
    t->set_width(width);
    return t;
  }
  void run() {
    group(run_electric_trap_group, gadget_kind::electric_trap);
    level.commit();
  }
  std::vector<FrameObject*> bolts(Sprite* t) {
    std::vector<FrameObject*> out;
    for (FrameObject* e : level.all(type_id::Effects)) {
      if (!e->is_destroyed() && v(e, alt::Effects::type) == effect_kind::inert_24 &&
          v(e, alt::Effects::variable) == v(t, alt::Gadget::id)) {
        out.push_back(e);
      }
    }
    return out;
  }
  bool shown(Sprite* t) { return bolts(t).at(0)->is_visible(); }
  void interact(const char* text) { level.text(level.first(type_id::Tavik), alt::Tavik::interact) = text; }
};

TEST(ElectricTraps, ABoltEverySixtyFourPixelsEverySecondOneMirrored) {
  TrapStage s;
  Sprite* t = s.trap("1,0,0,120,180,0");
  s.run();
  const std::vector<FrameObject*> bolts = s.bolts(t);
  ASSERT_EQ(bolts.size(), 4u);
  // Mirrored segments start at their far end: 0, 64 + 64, 128, 192 + 64.
  const double starts[] = {400, 528, 528, 656};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bolts[i]->exact_x, starts[i]) << i;
    EXPECT_EQ(static_cast<Sprite*>(bolts[i])->get_width() < 0, i % 2 == 1) << i;
  }
  EXPECT_FLOAT_EQ(static_cast<float>(t->get_height()), 48) << "a set height is kept as a single-precision scale";
  EXPECT_EQ(t->exact_y, 308) << "moved 8 along the angle + 90";
  Sprite* dark = s.trap("2,1,0,120,180,0", 256, 400, 600);
  s.run();
  EXPECT_TRUE(s.bolts(dark).empty()) << "token 2 not 0: no bolts";
}

TEST(ElectricTraps, TheCycleLiveOffFlickerWarningLive) {
  TrapStage s;
  Sprite* t = s.trap("1,0,0,120,180,0");
  s.run();  // set-up, T = 0
  // T at the end of each update is its number of updates; the table gives what the bolts show
  // once T has reached each mark.
  struct Mark {
    int t;
    bool shown;
    double off_phase;
  };
  const Mark marks[] = {{179, true, 0}, {180, false, 1}, {190, true, 1}, {200, false, 1}, {299, false, 1},
                        {300, true, 1}, {374, true, 1}};
  int now = 0;
  for (const Mark m : marks) {
    while (now < m.t) {
      s.run();
      ++now;
      if (s.v(t, T::clock) > now) now = trunc_i32(s.v(t, T::clock));  // the jumps past a window
    }
    EXPECT_EQ(s.shown(t), m.shown) << m.t;
    EXPECT_EQ(s.v(t, T::off_phase), m.off_phase) << m.t;
  }
  EXPECT_EQ(s.v(s.bolts(t)[0], alt::Effects::opacity) < 70, true) << "the warning fades";
  s.run();
  EXPECT_EQ(s.v(t, T::clock), 0) << "live again at 375";
  EXPECT_EQ(s.v(t, T::off_phase), 0);
  EXPECT_EQ(s.v(s.bolts(t)[0], alt::Effects::opacity), 100);
}

TEST(ElectricTraps, AStartPastTheSwitchOffSkipsItInTheFirstCycle) {
  TrapStage s;
  Sprite* t = s.trap("1,0,0,120,180,0.5");
  s.run();
  EXPECT_EQ(s.v(t, T::clock), 187.5);
  for (int i = 0; i < 6; ++i) s.run();  // T = 198
  EXPECT_EQ(s.v(t, T::off_phase), 0);
  EXPECT_TRUE(s.shown(t));
  for (int i = 0; i < 2; ++i) s.run();
  EXPECT_FALSE(s.shown(t)) << "hidden at 200";
  EXPECT_EQ(s.v(t, T::off_phase), 0) << "the off phase mark stays unset in this first cycle";
}

// The cycle's steps are windows on the clock: a trap whose start phase puts T inside one fires
// it on its first pass, as a trap that reaches the window does.
TEST(ElectricTraps, AStartInsideAWindowFiresIt) {
  struct Start {
    const char* params;  // A = 180, B = 120: the cycle is 375 long
    double clock;        // after the first pass of the cycle
    bool shown;
    double off_phase;
    double opacity;  // -1: not read
  };
  const Start starts[] = {
      {"1,0,0,120,180,0.484375", 185, false, 1, -1},   // T 181.64 + 1: in [180, 185), off
      {"1,0,0,120,180,0.80078125", 305, true, 0, 70},  // T 300.29 + 1: in [300, 305), the first flash
  };
  for (const Start& c : starts) {
    SCOPED_TRACE(c.params);
    TrapStage s;
    Sprite* t = s.trap(c.params);
    s.run();  // set-up: the bolts join their lists at the commit
    s.run();
    EXPECT_EQ(s.v(t, T::clock), c.clock);
    EXPECT_EQ(s.shown(t), c.shown);
    EXPECT_EQ(s.v(t, T::off_phase), c.off_phase);
    if (c.opacity >= 0) {
      EXPECT_EQ(s.v(s.bolts(t)[0], alt::Effects::opacity), c.opacity);
    }
  }
}

// A trap its remembered key removes is still tested by the switch in that pass: a trigger naming
// it is emptied and the switch sounds.
TEST(ElectricTraps, ATriggerNamingARememberedTrapIsAnsweredOnItsRemovalPass) {
  TrapStage s;
  s.level.story().set_int_if_absent("electric_trap_mine_24+_3", 0);
  Sprite* t = s.trap("3,0,0,120,180,0");
  s.interact("3,roadblock");
  s.run();
  EXPECT_TRUE(t->is_destroyed());
  EXPECT_TRUE(s.bolts(t).empty());
  EXPECT_EQ(s.level.text(s.level.first(type_id::Tavik), alt::Tavik::interact), "");
  EXPECT_EQ(s.sounds_of(sound_id::hum), 1);
}

TEST(ElectricTraps, AnAlwaysLiveTrapNeverCycles) {
  TrapStage s;
  Sprite* t = s.trap("1,0,0,120,0,0");
  for (int i = 0; i < 400; ++i) s.run();
  EXPECT_TRUE(s.shown(t));
  EXPECT_EQ(s.v(t, T::clock), 0);
}

TEST(ElectricTraps, TheSwitchTurnsOffEveryTrapOfItsNumberForGood) {
  TrapStage s;
  Sprite* a = s.trap("3,0,0,120,180,0");
  Sprite* b = s.trap("03,0,0,120,180,0", 128, 400, 600);
  Sprite* other = s.trap("4,0,0,120,180,0", 128, 400, 900);
  s.run();
  const size_t effects_before = s.level.all(type_id::Effects).size();
  s.interact("3,roadblock");
  s.run();
  EXPECT_TRUE(a->is_destroyed());
  EXPECT_TRUE(b->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());
  EXPECT_TRUE(s.level.story().has("electric_trap_mine_24+_3"));
  EXPECT_EQ(s.level.text(s.level.first(type_id::Tavik), alt::Tavik::interact), "");
  EXPECT_EQ(s.sounds_of(sound_id::hum), 1);
  EXPECT_EQ(s.level.all(type_id::Effects).size(), effects_before + 6) << "a spark for each of the six bolts";

  // The next visit: both are gone at set-up, the one written "03" too, and the switches of
  // number 3 are red.
  TrapStage again;
  again.level.story().set_int_if_absent("electric_trap_mine_24+_3", 0);
  Sprite* a2 = again.trap("3,0,0,120,180,0");
  Sprite* b2 = again.trap("03,0,0,120,180,0", 128, 400, 600);
  Sprite* lever = again.gadget(gadget_kind::pulley, 100, 100);
  again.level.text(*lever, alt::Gadget::params) = "3";
  again.run();
  EXPECT_TRUE(a2->is_destroyed());
  EXPECT_TRUE(b2->is_destroyed());
  EXPECT_TRUE(again.bolts(a2).empty());
  again.each(tint_trap_switch, lever);
  EXPECT_EQ(lever->color.g, 87);
}

TEST(ElectricTraps, ARunOutCountdownRemovesTheTrap) {
  TrapStage s;
  Sprite* t = s.trap("5,0,0,120,180,0");
  s.run();
  s.v(t, T::kill_timer) = 2;
  s.run();
  EXPECT_FALSE(t->is_destroyed());
  s.run();
  EXPECT_TRUE(t->is_destroyed());
  EXPECT_FALSE(s.level.story().has("electric_trap_mine_24+_5")) << "only the switch records it";
}

}  // namespace
