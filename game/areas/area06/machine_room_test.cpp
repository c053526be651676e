// The machine room "42": the ride started once from the story step (the table cleared, a second
// group's keys with it), the captain scene's skips, the key taken without the companion, the
// rig broken into debris, the eye eased right, and the chase's row, wall and scrolling.

#include <gtest/gtest.h>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/sprite.h"

namespace machine_room_test {

// Adds a maker of rig parts, which the spray tells apart by the kind and index set here.
struct Machine : area06_test::MachineRoom42 {
  Sprite* part(double kind, double index) {
    Sprite* p = place(type_id::BossPart, 0, 0);
    value(*p, alt::BossPart::Omega::kind) = kind;
    value(*p, alt::BossPart::Omega::index) = index;
    return p;
  }
};

TEST(MachineRoom, TheRideStartsOnceFromTheStepAndClearsTheScenesTable) {
  // -1 stands for a story without the step key at all; 3 is the step the start itself writes, so
  // it must not start again.
  for (double step : {-1.0, 1.0, 2.0, 3.0}) {
    Machine m;
    if (step >= 0) m.story().set_double_if_absent("-omega_controller", step);
    // A key foreign to the ride shows whether the whole table was cleared or just the ride's own
    // keys.
    m.scene().set_double_if_absent("other_group_key", 7);  // another group's key
    m.pass();
    const bool starts = step == 1 || step == 2;
    EXPECT_EQ(boat_ride_on(m.f), starts) << step;
    EXPECT_EQ(m.scene().has("other_group_key"), !starts) << step;
    if (!starts) continue;
    EXPECT_EQ(m.story().get_number("-omega_controller"), 3);
    EXPECT_EQ(try_again_slot(m.f), -1);
    EXPECT_EQ(m.value(*m.mother, alt::Mother::cutscene), 1);
    EXPECT_EQ(m.key("section"), static_cast<int32_t>(RideSection::chase));
    // Present after the start although the table was cleared, so it has to be inserted after the
    // clearing; the other order would lose it.
    EXPECT_TRUE(m.scene().has("make_controller"));
    EXPECT_EQ(m.value(*m.mother, alt::Mother::x), 128) << "put at 16, then held ahead of the view's edge by the chase";
    EXPECT_EQ(m.value(m.first(type_id::Scroll), alt::Scroll::forcex), 640);
    // Put back after the clearing, so that a second start would wipe it again and be noticed.
    m.scene().set_double_if_absent("other_group_key", 7);
    m.pass();
    EXPECT_TRUE(m.scene().has("other_group_key")) << "once: the step is 3 now";
  }
}

TEST(MachineRoom, TheCaptainScenesSkipsActOnlyWithoutTheCompanion) {
  // Without the companion a clock of 60 skips to 120 and one of 365 to 595, while 0 and 600 stay.
  // With the companion accepted, the same 60 and 365 are left alone.
  const struct {
    double accepted, clock, after;
  } cases[] = {{0, 60, 120}, {0, 0, 0}, {0, 365, 595}, {0, 600, 600}, {1, 60, 60}, {1, 365, 365}};
  for (const auto& c : cases) {
    Machine m;
    m.story().set_double_if_absent("accept_pimbrel2", c.accepted);
    m.scene().set_double_if_absent("cutscene", c.clock);
    m.scene().set_double_if_absent("cutscene_skip", 0);
    m.pass();
    EXPECT_EQ(m.key("cutscene"), c.after) << c.accepted << " " << c.clock;
  }
  // A long update that steps over the key scene's band still skips.
  Machine m;
  // The clock is seen at 300 and then at 380, never at 365 in between. A test for one exact clock
  // value would miss the skip.
  m.story().set_double_if_absent("accept_pimbrel2", 0);
  m.scene().set_double_if_absent("cutscene", 300);
  m.scene().set_double_if_absent("cutscene_skip", 0);
  m.pass();
  m.scene().set_double("cutscene", 380);
  m.pass();
  EXPECT_EQ(m.key("cutscene"), 595);
}

// The signal is removed in both cases, so a refused theft does not wait for a later update. The
// key object and the two story entries go together: all three change, or none.
TEST(MachineRoom, TheKeyIsTakenOnlyWithoutTheCompanion) {
  for (double accepted : {0.0, 1.0}) {
    Machine m;
    m.story().set_double_if_absent("accept_pimbrel2", accepted);
    Sprite* key = m.place(type_id::Gadget, 0, 0);
    m.value(*key, alt::Gadget::kind) = gadget_kind::key;
    m.scene().set_double_if_absent("keysteal", 1);
    m.pass();
    EXPECT_FALSE(m.scene().has("keysteal"));
    EXPECT_EQ(key->is_destroyed(), accepted == 0);
    EXPECT_EQ(m.story().has("key+mountain+42+2576384"), accepted == 0);
    EXPECT_EQ(m.story().has("lock+mountain+41+191488"), accepted == 0);
  }
}

TEST(MachineRoom, TheSprayBreaksTheRigIntoDebrisByKindAndIndex) {
  Machine m;
  m.scene().set_double_if_absent("buttspray", 1);
  m.scene().set_double_if_absent("spin", 0);
  // The parts cover each outcome: kinds 1 and 3 fly off as debris, kind 2 and the eye stay, and
  // kind 5 is destroyed outright.
  Sprite* ring = m.part(1, 0);
  Sprite* ring3 = m.part(1, 3);
  Sprite* mid2 = m.part(3, 2);
  Sprite* second = m.part(2, 1);
  Sprite* eye = m.part(omega_ride::eye_kind, 0);
  Sprite* outer = m.part(5, 0);
  m.pass();
  namespace O = alt::BossPart::Omega;
  EXPECT_EQ(m.key("spin"), -600);
  EXPECT_TRUE(outer->is_destroyed());
  for (Sprite* kept : {second, eye}) EXPECT_EQ(m.value(*kept, O::debris), 0);
  // Neither kind nor index decides alone: the two parts of kind 1 differ in speed and spin, and
  // index 3 of kind 1 shares its 1800 with index 2 of kind 3 but spins the other way.
  const struct {
    Sprite* p;
    double vx, spin;
  } launched[] = {{ring, 1200, 400}, {ring3, 1800, -400}, {mid2, 1800, 700}};
  for (const auto& l : launched) {
    EXPECT_EQ(m.value(*l.p, O::debris), 1);
    EXPECT_EQ(m.value(*l.p, O::vx), l.vx);
    EXPECT_EQ(m.value(*l.p, O::rock_boost), l.spin);
  }
}

TEST(MachineRoom, TheJuiceEasesTheEyeRightThenStartsTheChase) {
  Machine m;
  m.story().set_double_if_absent("-omega_controller", 3);
  m.scene().set_double_if_absent("o_x", 100);
  m.scene().set_double_if_absent("bossy", 0);
  m.scene().set_double_if_absent("buttjuice", 0);
  m.pass();
  // 120 a second at 2/60 a pass moves the eye by 4, from 100 to 104.
  EXPECT_NEAR(m.key("o_x"), 100 + 120 * 2.0 / 60, 1e-9);
  // Set just short of the end, so one pass finishes the easing, removes the key and goes over to
  // the chase.
  m.scene().set_double("buttjuice", 149.5);
  m.pass();
  EXPECT_FALSE(m.scene().has("buttjuice"));
  EXPECT_EQ(m.key("bossy"), 2) << "1, and the chase starts and counts on in the same update";
  // Read after the chase has started, so the difference below is one pass of scrolling: 55/60,
  // about 0.92 pixels.
  const double scroll_x = m.first(type_id::Scroll).exact_x;
  m.pass();
  int emitters = 0;
  // Counted by effect type, since other effects may share the object type.
  for (FrameObject* e : m.all(type_id::Effects)) emitters += value(*e, alt::Effects::type) == effect_kind::goo_emitter ? 1 : 0;
  EXPECT_EQ(emitters, 10);
  EXPECT_NEAR(m.first(type_id::Scroll).exact_x, scroll_x + 55.0 / 60, 1e-9);
  EXPECT_GE(m.value(*m.mother, alt::Mother::x), m.first(type_id::ViewAnchor).exact_x + 128) << "kept ahead of the view's edge";
}

}  // namespace
