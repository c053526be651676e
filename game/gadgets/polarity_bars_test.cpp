/*
 * Checks the bars, the nuts at their two ends, the switches that flip them and the wrench step
 * that pulls a nut, running each kind's events one update at a time. Bars and switches meet
 * through the scene key "polarityswitch": a press sets it and a bar flips when it finds it, so the
 * bar tests add and remove the key by hand. Objects made in an update stay in made() until
 * level.commit() lists them, so the place of each commit decides what the next count sees.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace polarity_bars_test {

namespace B = alt::Gadget::PolarityBar;
namespace S = alt::Gadget::PolaritySwitch;

struct PolarityStage : gadget_test::Stage {
  PolarityStage() {
    for (FrameObject* o : level.all(group_id::Solids)) o->set_position(-5000, -5000);
  }
  // The bar's length is its sprite width, 100, and (x, y) is the end it is drawn from, so at angle
  // 0 a bar at 403 has its far end at 503.
  Sprite* bar(double x, double y, float angle, double polarity) {
    Sprite* b = gadget(gadget_kind::polarity_bar, x, y);
    b->set_animation(polarity > 0 ? "Blue Bar" : "Red Bar");
    b->set_width(100);
    b->set_angle(angle);
    v(b, B::polarity) = polarity;
    return b;
  }
  void bars() { group(polarity_bar_events, gadget_kind::polarity_bar); }
  void switches() { group(polarity_switch_events, gadget_kind::polarity_switch); }
  // The end nuts are gadgets of the pulley kind. Only those made since the last commit are
  // returned, so after a commit the far nut stands alone at index 0.
  std::vector<Sprite*> nuts() {
    std::vector<Sprite*> out;
    for (Sprite* g : made(type_id::Gadget)) {
      if (v(g, alt::Gadget::kind) == gadget_kind::pulley) out.push_back(g);
    }
    return out;
  }
  // Feet resting on the switch's top, `off` pixels lower.
  void stand(FrameObject& body, FrameObject& sw, double off = 0) {
    // The shift is measured from the bottom edge of the box, so it suits a body of any height:
    // with the switch at y 500 the feet land at 466, or at 467 for an `off` of 1.
    body.set_position(sw.exact_x, body.exact_y);
    body.set_y(body.exact_y + (sw.exact_y - 34 + off - body.get_box_edge(BoxEdge::bottom)));
  }
};

TEST(PolarityBars, ABarMakesItsNutsOnTheGridOneUpdateApart) {
  PolarityStage s;
  Sprite* b = s.bar(403, 298, 0, 1);
  s.bars();
  ASSERT_EQ(s.nuts().size(), 1u);
  Sprite* home = s.nuts()[0];
  EXPECT_EQ(home->exact_x, 400);
  EXPECT_EQ(home->exact_y, 304) << "298 / 16 rounds to 19";
  EXPECT_TRUE(home->animation_is("Plus Nut"));
  EXPECT_EQ(s.v(home, alt::Gadget::setup_stage), 2) << "the pulleys set it up next";
  EXPECT_EQ(s.v(b, B::stage), 3);
  s.level.commit();
  s.bars();
  ASSERT_EQ(s.nuts().size(), 1u);
  EXPECT_EQ(s.nuts()[0]->exact_x, 496) << "403 + 100 = 503 snaps to 496";
  EXPECT_EQ(s.v(b, B::stage), 4);
}

// A gadget standing exactly at the far end (503, 298, before the snap) keeps the far nut away; one
// standing where the snapped nut would go (496, 304) does not.
TEST(PolarityBars, NoSecondNutWhereOneStandsExactlyAtTheFarEnd) {
  const struct {
    double x, y;
    size_t nuts;
  } cases[] = {{503, 298, 0}, {496, 304, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    PolarityStage s;
    Sprite* b = s.bar(403, 298, 0, -1);
    s.bars();
    s.level.commit();
    // Placed after the home nut was made and before the far one is due, so it can affect the far
    // nut alone.
    s.gadget(gadget_kind::pulley, c.x, c.y);
    s.bars();
    EXPECT_EQ(s.nuts().size(), c.nuts);
    EXPECT_EQ(s.v(b, B::stage), 4);
  }
}

TEST(PolarityBars, APressFlipsEveryBarOnceAndTwoPressesRestoreIt) {
  PolarityStage s;
  Sprite* b = s.bar(400, 300, 90, 1);
  s.bars();
  s.level.commit();
  s.bars();
  // The value 0 is enough, because the presence of the key is the signal and not its number.
  s.level.scene().set_int_if_absent("polarityswitch", 0);
  s.bars();
  // Angle 90 points down the screen, so the far end lies at 300 + 100 = 400. Drawn from there, the
  // bar has to turn by 180 degrees to cover the same stretch.
  EXPECT_EQ(b->exact_x, 400);
  // The far end is a sprite width away, and a set width is kept as a single-precision scale.
  EXPECT_FLOAT_EQ(static_cast<float>(b->exact_y), 400) << "drawn from the far end";
  EXPECT_FLOAT_EQ(static_cast<float>(b->get_angle()), 270);
  EXPECT_TRUE(b->animation_is("Red Bar"));
  EXPECT_EQ(s.v(b, B::flipped), 1);
  // The key has to go before the second press, as set_int_if_absent would leave an old one
  // untouched.
  s.level.scene().remove("polarityswitch");
  s.bars();
  EXPECT_TRUE(b->animation_is("Red Bar")) << "the key, not the pass, flips";
  s.level.scene().set_int_if_absent("polarityswitch", 0);
  s.bars();
  EXPECT_EQ(b->exact_y, 300);
  EXPECT_FLOAT_EQ(static_cast<float>(b->get_angle()), 90);
  EXPECT_TRUE(b->animation_is("Blue Bar"));
}

TEST(PolarityBars, TheShineComesTenFramesInThenEveryThirty) {
  PolarityStage s;
  s.bar(400, 300, 0, 1);
  int shines = 0;
  // The loop ends on the update of the third shine, so if that came one update late the count
  // would be 2.
  for (int i = 0; i < 70; ++i) {
    s.bars();
    for (Sprite* e : s.made(type_id::Effects)) shines += s.v(e, alt::Effects::type) == effect_kind::switch_stream_particle;
    s.level.commit();
  }
  EXPECT_EQ(shines, 3) << "at 10, 40 and 70";
}

struct SwitchStage : PolarityStage {
  SwitchStage() {
    sw = gadget(gadget_kind::polarity_switch, 400, 500);
    switches();
    level.commit();
  }
  Sprite* sw = nullptr;
};

TEST(PolaritySwitches, OnePressOneKeyWhateverStandsOnIt) {
  SwitchStage s;
  Sprite* other = s.gadget(gadget_kind::polarity_switch, 700, 500);
  // The second switch missed the update the stage gave the first one, so it gets its own before
  // anybody stands on it.
  s.switches();
  s.level.commit();
  FrameObject& m = s.mother();
  s.v(&m, alt::Mother::air) = air_state::grounded;
  s.stand(m, *s.sw);
  Sprite* npc = s.level.place(type_id::NPC, 0, 0);
  s.level.commit();
  s.v(npc, alt::NPC::enabled) = 1;
  s.v(npc, alt::NPC::air) = air_state::grounded;
  s.stand(*npc, *other);
  s.switches();
  EXPECT_TRUE(s.level.scene().has("polarityswitch"));
  EXPECT_EQ(s.v(s.sw, S::latched), 1);
  EXPECT_EQ(s.v(other, S::latched), 1);
  EXPECT_EQ(s.sounds_of(sound_id::door), 1) << "one press sound for both";
  EXPECT_EQ(s.sw->get_frame(), 1);
  // With the key taken away, only a new press could bring it back, and both switches are still
  // latched.
  s.level.scene().remove("polarityswitch");
  s.switches();
  EXPECT_FALSE(s.level.scene().has("polarityswitch")) << "standing on gives no further flip";
  m.set_position(-1000, m.exact_y);
  npc->set_position(-1000, 0);
  s.switches();
  EXPECT_EQ(s.v(s.sw, S::latched), 0);
  // The count runs over the whole test: the press played this sound along with the door sound, and
  // two switches letting go in one update add just one more.
  EXPECT_EQ(s.sounds_of(sound_id::grab), 2) << "the press and one release";
}

TEST(PolaritySwitches, WhatDoesNotPress) {
  // `air` and `off` are used in the protagonist's cases; the enemy stands at the exact height with
  // `enabled` at 0.
  struct Case {
    const char* what;
    double air, off;
    bool npc_disabled;
  };
  for (const Case c : {Case{"in the air", 1, 0, false}, Case{"one pixel low", 0, 1, false},
                       Case{"one pixel high", 0, -1, false}, Case{"a disabled enemy", 0, 0, true}}) {
    SwitchStage s;
    FrameObject& m = s.mother();
    if (c.npc_disabled) {
      Sprite* npc = s.level.place(type_id::NPC, 0, 0);
      s.level.commit();
      s.v(npc, alt::NPC::enabled) = 0;
      s.stand(*npc, *s.sw);
      // Moved off the switch, so that a press could come from the enemy alone.
      m.set_position(-1000, m.exact_y);
    } else {
      s.v(&m, alt::Mother::air) = c.air;
      s.stand(m, *s.sw, c.off);
    }
    s.switches();
    EXPECT_FALSE(s.level.scene().has("polarityswitch")) << c.what;
  }
}

TEST(PolarityBars, TheWrenchWaveNeedsTheUpgrade) {
  PolarityStage s;
  Sprite* nut = s.gadget(gadget_kind::pulley, 300, 300);
  // Value 2 is not yet a hold: a pulley carries or sinks only while this value is 1, which is what
  // the upgraded step sets.
  s.v(nut, alt::Gadget::Pulley::hanging) = 2;
  s.level.call(polarity_wrench_step);
  EXPECT_EQ(s.v(nut, alt::Gadget::Pulley::hanging), 2) << "wrenchplus below 2: nothing";
  // The new game's keys already hold "wrenchplus" (1): raise it, not only add it.
  s.level.story().set_double_if_absent("wrenchplus", 2);
  s.level.story().set_double("wrenchplus", 2);
  s.level.call(polarity_wrench_step);
  EXPECT_EQ(s.v(nut, alt::Gadget::Pulley::hanging), 1);
  EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::swingx), 300);
  EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::swingy), 300);
}

}  // namespace
