#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"

namespace hunter_grab_test {

using player_test::Stage;
namespace M = alt::Mother;
namespace N = alt::NPC;

// The protagonist caught by the hunter, standing on the ground at x 1000, the hunter facing right
// at x 940.
struct Grab : Stage {
  Grab() {
    put(1000, 500);
    hunter = place(type_id::NPC, 940, 500);
    value(*hunter, N::type) = npc_kind::forest_hunter;
    value(*hunter, N::x) = 940;
    value(*hunter, N::y) = 500;
    value(*hunter, N::direction) = 1;
    value(*hunter, N::enabled) = 1;
    ash = place(type_id::N_Ash, 940, 500);
    m(M::move1) = special_state::hunter_grabbed;
    m(M::move3) = 0;
  }
  void grab(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
      f.frame_counter += 1;
      call(grabbed_state);
      commit();
    }
  }
  Sprite* hunter = nullptr;
  Sprite* ash = nullptr;
};

TEST(HunterGrab, ImpactHoldsTheProtagonistAheadOfTheHunter) {
  Grab g;
  g.grab();
  EXPECT_EQ(g.m(M::move3), 3) << "on the ground the clock runs at once, in the same pass";
  EXPECT_EQ(g.value(*g.hunter, N::x), 1000) << "the hunter takes the protagonist's place";
  EXPECT_EQ(g.m(M::x), 1050);
  EXPECT_EQ(g.m(M::move4), 940);
  EXPECT_EQ(g.value(*g.hunter, N::enabled), 0);
  EXPECT_EQ(g.global(global_value::hit_stop_timer), 15);
}

TEST(HunterGrab, InTheAirTheClockWaitsAtOne) {
  Grab g;
  g.m(M::air) = air_state::falling;
  g.grab(3);
  EXPECT_EQ(g.m(M::move3), 1);
}

TEST(HunterGrab, NextToAWallTheProtagonistStaysOut) {
  Grab g;
  g.solid(1030, 300, 200, 300);
  g.grab();
  EXPECT_EQ(g.m(M::x), 1000) << "back where he stood";
  EXPECT_EQ(g.value(*g.hunter, N::x), 950);
}

TEST(HunterGrab, ATextBoxStopsTheClock) {
  Grab g;
  g.grab();
  Sprite* bubble = g.place(type_id::MenuElement, 0, 0);
  g.value(*bubble, alt::MenuElement::speaker) = 1;
  g.grab(10);
  EXPECT_EQ(g.m(M::move3), 3);
}

// The throw: the line at 40, the throw at 70, the landing, the release at 120 with the hunter back
// where it stood; the lenient case hops out from 70 to 115.
TEST(HunterGrab, ThrowOrLenientHop) {
  for (bool lenient : {false, true}) {
    Grab g;
    if (lenient) {
      g.scene().set_double_if_absent("lenient", 0);
      g.scene().set_double_if_absent("banuna", 0);
    }
    g.scene().set_double_if_absent("ashsays", 2131);
    g.grab();
    int passes = 0;
    bool hopped = false;
    while (g.m(M::move1) == special_state::hunter_grabbed && passes < 400) {
      const double before = g.m(M::move3);
      g.grab();
      if (before < 100 && g.m(M::move3) == 115) hopped = true;
      ++passes;
    }
    int lines = 0;
    for (FrameObject* b : g.all(type_id::MenuElement)) lines += g.value(*b, alt::MenuElement::text_id) == 2131;
    EXPECT_EQ(lines, 1) << "the hunter's line";
    EXPECT_EQ(hopped, lenient);
    EXPECT_NE(g.m(M::move1), special_state::hunter_grabbed) << "released";
    EXPECT_EQ(g.value(*g.hunter, N::enabled), 1);
    if (lenient) { EXPECT_EQ(g.scene().get_number("banuna"), 6); }
    if (!lenient) { EXPECT_EQ(g.value(*g.hunter, N::x), 940) << "the hunter goes back"; }
  }
}

// A full charge at the grab, later in the story, shocks the hunter once; a partial one only shows
// the charge.
TEST(HunterGrab, ShockEscapeOnlyWithAFullChargeAndOnce) {
  struct Case {
    double charge;
    bool shocked_before;
    bool escapes;
  } cases[] = {{1000, false, true}, {500, false, false}, {1000, true, false}};
  for (const Case& c : cases) {
    Grab g;
    g.story_number("-theveldrane", 6);
    g.ash->set_visible(false);
    g.value(g.arm(), alt::PlayerArm::overdrive) = c.charge;
    g.scene().set_double_if_absent("behave", 0);
    g.scene().set_double_if_absent("nohide", 600);
    if (c.shocked_before) g.scene().set_double_if_absent("shockedash", 3);
    g.grab();
    EXPECT_EQ(g.m(M::move1) != special_state::hunter_grabbed, c.escapes) << c.charge;
    EXPECT_EQ(g.scene().get_number("behave") == 4, c.escapes);
    if (c.escapes) {
      EXPECT_EQ(g.scene().get_number("shockedash"), 1);
      EXPECT_EQ(g.m(M::speed2), -400);
      EXPECT_TRUE(g.ash->is_visible());
    }
  }
}

// The line and the throw are steps on windows of the clock, [40, 50) and [70, 80): a pass that
// starts in a window takes its step and moves the clock to the window's end; a pass that ends just
// past the end takes none.
TEST(HunterGrab, TheLineAndTheThrowAreWindowsOnTheClock) {
  struct Case {
    double clock;
    bool in_window;
  } cases[] = {{48.9, true}, {49.5, false}};
  for (const Case& c : cases) {
    Grab g;
    g.grab();
    g.m(M::move3) = c.clock;
    g.grab();
    int lines = 0;
    for (FrameObject* b : g.all(type_id::MenuElement)) lines += g.value(*b, alt::MenuElement::text_id) == 2127;
    EXPECT_EQ(lines, c.in_window ? 1 : 0) << c.clock;
    EXPECT_EQ(g.m(M::move3) == 50, c.in_window) << c.clock;

    g.m(M::move3) = c.clock + 30;
    g.grab();
    EXPECT_EQ(g.ash->animation_is("Throw"), c.in_window) << c.clock + 30;
    EXPECT_EQ(g.m(M::move3) == 80, c.in_window) << c.clock + 30;
  }
}

}  // namespace
