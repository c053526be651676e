/*
 * Checks the section routines against small scenes built by hand. The Section fixture switches on
 * everything a routine's guard asks for; a test then places the instances the routine looks for,
 * runs it through call and compares slots, keys and layers. One test undoes the guard conditions
 * one at a time, and the others look at the results of a single routine each.
 */
#include "game/frames/area_sections.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// Returns a reference, so the same helper sets a slot up before the call and reads it afterwards.
double& v(FrameObject* o, alt::ValueSlot slot) { return value(*o, slot); }

// Starts with the guard fully met: both general flags, the group's own flag and the section key at
// 1. A test that wants the routine held back has to undo one of them.
struct Section : LevelFixture {
  explicit Section(const char* key, level_flag::LevelGroupFlag group) : LevelFixture(LevelStart::bare) {
    set_level_flag(f, level_flag::gameplay_group_list, true);
    set_level_flag(f, level_flag::world, true);
    set_level_flag(f, group, true);
    scene().set_double_if_absent(key, 1);
    // Area is left unset here; the helicopter test fills it in, since that text decides whether
    // the riders appear.
    location = place(type_id::LocationObject, 0, 0);
  }
  FrameObject* location;
};

// Runs each listed routine once per broken condition and once with nothing broken. The helicopter
// and the hunt are not in the table and have tests of their own.
TEST(AreaSections, EachRoutineRunsOnlyUnderItsSectionGuard) {
  struct Case {
    const char* key;
    level_flag::LevelGroupFlag group;
    void (*routine)(GameFrame&);
  } routines[] = {
      {"sh_wasteland", level_flag::burrowing_boss, section2_reset_points},
      {"sh_wasteland", level_flag::burrowing_boss, section2_turn_points},
      {"sh_wasteland", level_flag::burrowing_boss, section2_clear_boss_values},
      {"sh_yorrendal", level_flag::blade_machine, section4_pan_scroll_to_point},
      {"sh_finale", level_flag::final_boss, section10_animate_boss_parts},
  };
  // What breaks the guard: the section key at 0, 2 or absent, or one of the three flags off.
  const std::function<void(Section&, const Case&)> breaks[] = {
      [](Section& s, const Case& c) { s.scene().set_double(c.key, 0); },
      [](Section& s, const Case& c) { s.scene().set_double(c.key, 2); },
      [](Section& s, const Case& c) { s.scene().remove(c.key); },
      [](Section& s, const Case&) { set_level_flag(s.f, level_flag::gameplay_group_list, false); },
      [](Section& s, const Case&) { set_level_flag(s.f, level_flag::world, false); },
      [](Section& s, const Case& c) { set_level_flag(s.f, c.group, false); },
  };
  for (const Case& c : routines) {
    // The bound is inclusive on purpose: with six breaks, b runs from 0 to 6, and 6 is the run in
    // which the guard holds.
    for (size_t b = 0; b <= std::size(breaks); ++b) {
      // A new fixture per round keeps the marks and the broken condition of one round out of the
      // next.
      Section s(c.key, c.group);
      FrameObject* part = s.place(type_id::BossPart, 5, 5);
      // Part id 1 is accepted by the filters of both wasteland part resets, so one part serves for
      // either.
      v(part, alt::BossPart::part_id) = 1;
      v(part, alt::BossPart::part_class) = 6;  // a camera marker too
      v(part, alt::BossPart::target_x) = 9;
      v(part, alt::BossPart::value20) = 3;
      FrameObject* controller = s.place(type_id::N_Controller, 0, 0);
      v(controller, alt::N_Controller::value31) = 9;
      FrameObject* camera = s.place(type_id::Scroll, 0, 0);
      // Without these limits the camera would have no room to move away from 0.
      v(camera, alt::Scroll::right) = 1000;
      v(camera, alt::Scroll::bottom) = 1000;
      game_manager().frame_time = 0.05;
      // Only the last round leaves the guard whole, so it alone expects a mark.
      const bool runs = b == std::size(breaks);
      if (!runs) breaks[b](s, c);
      s.call(c.routine);
      // Every one of these routines leaves a mark on a part, controller or camera placed like these.
      const bool touched =
          v(part, alt::BossPart::target_x) != 9 || v(part, alt::BossPart::value20) != 3 || v(controller, alt::N_Controller::value31) != 9 || v(camera, alt::Scroll::skiproom) != 0;
      EXPECT_EQ(touched, runs) << c.key << " break " << b;
    }
  }
}

// Builds the helicopter in two areas and checks the number, order and values of its pieces. The
// riders are the one part that depends on the area.
TEST(AreaSections, HelicopterHasItsRiderPairOnlyOutsideTheDesert) {
  for (const char* area : {"desert", "canyon"}) {
    SCOPED_TRACE(area);
    Section s("sh_wasteland", level_flag::helicopter_boss);
    text(*s.location, alt::LocationObject::area) = area;
    const bool riders = std::string(area) != "desert";
    s.call(section2_spawn_helicopter);
    EXPECT_TRUE(s.scene().has("armpoint4y"));
    const auto parts = s.created(type_id::BossPart);
    ASSERT_EQ(parts.size(), 12u);
    // In order of creation: far points 4 to 6, far arm 8, far anchor 10, the body, near points 1
    // to 3, then 7, 9 and 11. The body is never given a number, so 0 is expected for it.
    const double ids[] = {4, 5, 6, 8, 10, 0, 1, 2, 3, 7, 9, 11};
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(v(parts[i], alt::BossPart::Helicopter::piece), ids[i]) << i;
    EXPECT_EQ(parts[0]->color.r, 127);
    EXPECT_EQ(text(*parts[0], alt::BossPart::Helicopter::point_key), "point3");
    // The third far point, after two steps of 0.33 from 0. The step is added up in floating point,
    // hence the tolerance.
    EXPECT_NEAR(v(parts[2], alt::BossPart::Helicopter::length_fraction), 0.66, 1e-12);
    // Index 5 is the body, the one piece not created at the off-screen position.
    EXPECT_EQ(parts[5]->x, 2114);
    EXPECT_EQ(v(parts[8], alt::BossPart::Helicopter::placement_flag), 1);
    EXPECT_EQ(text(*parts[11], alt::BossPart::Helicopter::point_key), "point2");
    const auto effects = s.created(type_id::Effects);
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(v(effects[0], alt::Effects::type), -242);
    EXPECT_EQ(v(effects[1], alt::Effects::type), -244);
    EXPECT_EQ(v(effects[2], alt::Effects::type), -243);

    const auto demos = s.created(type_id::Demo);
    ASSERT_EQ(demos.size(), riders ? 2u : 1u);
    EXPECT_EQ(v(demos[0], alt::Demo::id), 3);
    EXPECT_EQ(s.created(type_id::N_Chrome).size(), riders ? 1u : 0u);
    EXPECT_EQ(s.created(type_id::NPC).size(), riders ? 1u : 0u);
    if (riders) {
      EXPECT_EQ(v(demos[1], alt::Demo::uid), s.created(type_id::N_Chrome)[0]->get_identity_value());
      EXPECT_EQ(text(*demos[1], alt::Demo::animation), "Heli Sit");
      Sprite* gunner = s.created(type_id::NPC)[0];
      EXPECT_EQ(v(gunner, alt::NPC::type), -89);
      EXPECT_EQ(v(gunner, alt::NPC::width), 450);
      EXPECT_EQ(v(gunner, alt::NPC::height), 325);
      EXPECT_EQ(gunner->layer, &s.f.layer(3));
    }
  }
}

TEST(AreaSections, HuntResetNeedsANonNegativeBehaviourAndHunters) {
  for (double behave : {-1.0, 0.0}) {
    Section s("sh_yorrendal", level_flag::noise_hunt);
    // Plain set_double does not create keys, so the ones under test are made first. "behave2" is
    // left out so that the end of the test can show it stays absent.
    for (const char* key : {"behave", "walkwait", "spawncount", "nohide"}) s.scene().set_double_if_absent(key, 0);
    s.scene().set_double("behave", behave);
    s.scene().set_double("walkwait", 5);
    FrameObject* hunter = s.place(type_id::NPC, 0, 0);
    v(hunter, alt::NPC::type) = -74;
    v(hunter, alt::NPC::enabled) = 1;
    // Copied before the call, so the same draw can be repeated below and the random share of
    // "spawncount" checked exactly.
    uint32_t seed = random_seed();
    s.call(section4_reset_behaviour);
    if (behave < 0) {
      // With "behave" at -1 the routine returns before it writes, so both the key and the hunter
      // keep what they were given.
      EXPECT_EQ(s.scene().get_number("walkwait"), 5);
      EXPECT_EQ(v(hunter, alt::NPC::enabled), 1);
    } else {
      EXPECT_EQ(s.scene().get_number("walkwait"), 0);
      EXPECT_EQ(s.scene().get_number("spawncount"), 150 + random_int(seed, 50));
      EXPECT_EQ(s.scene().get_number("nohide"), 600);
      EXPECT_FALSE(s.scene().has("behave2"));  // only existing keys are written
      EXPECT_EQ(v(hunter, alt::NPC::enabled), 0);
    }
  }
}

// The marker lies beyond the right limit, so a single pass shows the half-way step and the clamp
// together.
TEST(AreaSections, CameraPansToTheMarkerWithinItsLimits) {
  Section s("sh_yorrendal", level_flag::blade_machine);
  FrameObject* marker = s.place(type_id::BossPart, 2000, 300);
  v(marker, alt::BossPart::part_class) = 6;
  FrameObject* camera = s.place(type_id::Scroll, 0, 0);
  v(camera, alt::Scroll::left) = 100;
  v(camera, alt::Scroll::right) = 800;
  v(camera, alt::Scroll::top) = 0;
  v(camera, alt::Scroll::bottom) = 720;
  game_manager().frame_time = 0.05;  // half way per pass
  s.call(section4_pan_scroll_to_point);
  EXPECT_EQ(v(camera, alt::Scroll::x), 1000);  // recorded before the clamp
  EXPECT_DOUBLE_EQ(camera->exact_x, 800);
  // Half of the marker's 300, which is inside the limits 0 to 720, so no clamp applies vertically.
  EXPECT_DOUBLE_EQ(camera->exact_y, 150);
  EXPECT_EQ(v(camera, alt::Scroll::skiproom), 1);
}

// Three body parts differ only in frame and side, which sends each through other passes of the
// reset.
TEST(AreaSections, FinalBossPoseResetsPartsByTheirFrame) {
  Section s("sh_finale", level_flag::final_boss);
  for (const char* key : {"wanim_sine", "wbody", "wanim_lerp"}) s.scene().set_double_if_absent(key, 0);
  s.scene().set_double("wanim_sine", 45);  // reset to 0 before the pose is computed
  s.scene().set_double("wbody", 40);
  s.scene().set_double("wanim_lerp", 3);
  Sprite* hidden = s.place(type_id::BossPart, 0, 0, 2);
  Sprite* shown = s.place(type_id::BossPart, 0, 0, 2);
  Sprite* body = s.place(type_id::BossPart, 0, 0, 2);
  for (Sprite* p : {hidden, shown, body}) {
    level_test::give_long_animation(*p, 20);  // the boss pieces' poses reach frame 14
    v(p, alt::BossPart::FinalBoss::role) = 1;
  }
  hidden->force_frame(13);
  shown->force_frame(14);
  body->force_frame(2);
  v(body, alt::BossPart::FinalBoss::side) = 1;
  FrameObject* spent = s.place(type_id::Gadget, 0, 0);
  // Kind is not set here, so destroying this gadget also depends on a newly placed one already
  // counting as a pulley.
  v(spent, alt::Gadget::GrabPoint::grab_point) = 1;
  FrameObject* minion = s.place(type_id::NPC, 0, 0);
  v(minion, alt::NPC::type) = 41;
  s.call(section10_animate_boss_parts);
  EXPECT_EQ(s.scene().get_number("wanim_lerp"), 0);
  // The reset sine gives an angle of 0 + 90 + 90 = 180 and a target of 200. Had the 45 survived,
  // the angle would be 270 and the target 152.
  EXPECT_NEAR(v(body, alt::BossPart::FinalBoss::target_y), 48 * sin_deg(180) + 40 + 160, 1e-9);
  EXPECT_EQ(v(body, alt::BossPart::FinalBoss::parent_kind), 10);
  EXPECT_EQ(v(body, alt::BossPart::FinalBoss::move_rate), 25);
  EXPECT_EQ(body->layer, &s.f.layer(1));
  EXPECT_FALSE(hidden->is_visible());
  EXPECT_EQ(hidden->layer, &s.f.layer(3));
  EXPECT_EQ(shown->get_frame(), 12);
  EXPECT_TRUE(shown->is_visible());
  EXPECT_EQ(shown->layer, &s.f.layer(1));  // moved with the body parts before it turned to 12
  EXPECT_TRUE(spent->is_destroyed() && minion->is_destroyed());
}

}  // namespace
