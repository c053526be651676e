/*
 * Runs the level groups for pausing, hit-stop, slow motion and the swap beam one update at a time
 * and checks what they leave behind. State passes between calls through global values, string keys
 * in the scene and story tables, the control values and the shared game manager, so a test sets
 * some of these, calls a group and reads the same places again. PauseLevel prepares the common
 * start and puts the time scale back afterwards. The timing tests rely on one call being worth one
 * frame-unit at normal speed.
 */
#include "game/common/pause_and_hitstop.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace pause_and_hitstop_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// A Level with the protagonist, its control state, a living health anchor and one pausable
// sprite, at 60 updates a second and normal speed.
struct PauseLevel : LevelFixture {
  PauseLevel() : LevelFixture(LevelStart::bare) {
    // The game manager outlives a single test, so speed, frame time and pressed keys are set
    // afresh here. A frame time of 1/60 makes each call take exactly 1 off a timer, as in 20 to 19
    // for "nopause".
    GameManager& gm = game_manager();
    gm.frame_time = 1.0 / 60.0;
    gm.time_scale = 1.0f;
    gm.keys = KeyList{};
    mother = place(type_id::Mother, 100, 100);
    controls = place(type_id::ControlState, 0, 0);
    anchor = place(type_id::ViewAnchor, 0, 0);
    tavik = place(type_id::Tavik, 100, 100);
    value(*anchor, alt::ViewAnchor::health) = 3;
    // With this at 1 the group does not start its 20 frame-unit refusal of the pause control. The
    // start delay test sets it back to 0 for one call to get that delay.
    global(global_value::level_started) = 1;
  }
  ~PauseLevel() { game_manager().time_scale = 1.0f; }

  double& control(alt::ValueSlot slot) { return value(*controls, slot); }
  double& menu() { return global(global_value::pause_menu_code); }
  // The Tavik sprite stands for all pausables: its stopped flag shows whether the last call froze
  // or resumed them.
  bool frozen() const { return (tavik->sprite_flags & kSpriteStopped) != 0; }

  Sprite* mother;
  Sprite* controls;
  Sprite* anchor;
  Sprite* tavik;
};

TEST(PauseLock, PauseControlOpensOnceAfterTheStartDelay) {
  PauseLevel level;
  level.global(global_value::level_started) = 0;
  level.call(pause_lock_group);  // first update of the visit: pausing refused for 20 frame-units
  EXPECT_DOUBLE_EQ(level.scene().get_number("nopause"), 19.0);
  level.global(global_value::level_started) = 1;

  int opened_at = -1;
  for (int pass = 1; pass <= 30 && opened_at < 0; ++pass) {
    level.control(alt::ControlState::Play::hold_pause) = 1;  // tapped in every pass
    level.call(pause_lock_group);
    if (level.menu() != 0) opened_at = pass;
  }
  EXPECT_EQ(opened_at, 19);  // 19 frame-units left: gone in the 19th pass, which may then open
  EXPECT_EQ(level.menu(), 25);
  // Opening overwrites the hold time of 1 with 20, so the same press no longer counts as a fresh
  // one in the next update.
  EXPECT_EQ(level.control(alt::ControlState::Play::hold_pause), 20);
  EXPECT_EQ(level.scene().get_number("waitingpause"), 35);
  EXPECT_FALSE(level_flag_on(level.f, level_flag::world));
  EXPECT_TRUE(level.frozen());

  // Held on: the hold time stays at or above 10, so nothing opens again.
  level.menu() = 0;
  // One more frame-unit of holding after the 20. With the menu code and both markers cleared as
  // well, the hold time is what remains to refuse a second opening.
  level.control(alt::ControlState::Play::hold_pause) = 21;
  level.scene().remove("newpause");
  level.scene().remove("waitingpause");
  level.call(pause_lock_group);
  EXPECT_EQ(level.menu(), 0);
  EXPECT_FALSE(level.scene().has("newpause"));
}

TEST(PauseLock, RequestEndsAHitStopButKeepsTheActionStopped) {
  PauseLevel level;
  // A timer of 30 would keep the freeze going by itself. The request has to clear it and still
  // leave the world flag off, so that the stop now belongs to the menu.
  level.global(global_value::hit_stop_timer) = 30;
  level.scene().set_double_if_absent("newpause", pause_page::room_change);
  level.call(pause_lock_group);
  EXPECT_EQ(level.menu(), 99);
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 0);
  EXPECT_FALSE(level_flag_on(level.f, level_flag::world));
  EXPECT_TRUE(level.scene().has("newpause"));  // the menus remove it
}

TEST(PauseLock, PauseControlClosesAClosableMenu) {
  struct Case {
    double menu;
    bool waiting;
    double phase;
    double expected_menu;
  };
  // Menus 1 and 9 close with phase 2, and the code becomes -1. Menus 3, 10 and 25 stay open under
  // the same press, and menu 1 stays open while "waitingpause" exists or when the phase is 1.
  const Case cases[] = {
      {1, false, 2, -1}, {9, false, 2, -1}, {3, false, 2, 3}, {10, false, 2, 10},
      {1, true, 2, 1},   {1, false, 1, 1},  {25, false, 2, 25},
  };
  for (const Case& c : cases) {
    PauseLevel level;
    level.menu() = c.menu;
    level.scene().set_double_if_absent("newpause", c.menu);
    if (c.waiting) level.scene().set_double_if_absent("waitingpause", 5);
    // Serves as a probe: closing a menu also removes this marker, while a refused press leaves it
    // in place.
    level.scene().set_double_if_absent("killjump", 0);
    level.control(alt::ControlState::button_80_phase) = c.phase;
    level.call(pause_lock_group);
    EXPECT_EQ(level.menu(), c.expected_menu) << c.menu << " " << c.waiting << " " << c.phase;
    EXPECT_EQ(level.scene().has("killjump"), c.expected_menu != -1) << c.menu;
  }
}

TEST(HitStop, FreezesForItsCountThenResumes) {
  PauseLevel level;
  level.global(global_value::hit_stop_timer) = 3;
  std::vector<std::pair<bool, bool>> timeline;  // (world flag, frozen) after each update
  for (int pass = 0; pass < 4; ++pass) {
    level.call(pause_lock_group);
    timeline.emplace_back(level_flag_on(level.f, level_flag::world), level.frozen());
  }
  // The timer goes 3, 2, 1, 0. The update that reaches 0 already resumes play, so a count of 3
  // gives two frozen updates, and the fourth changes nothing more.
  EXPECT_EQ(timeline, (std::vector<std::pair<bool, bool>>{{false, true}, {false, true}, {true, false}, {true, false}}));
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 0);
}

TEST(HitStop, CountsRealTimeDuringSlowMotionAndAtAZeroTimeScale) {
  // The frame time stays at 1/60 while the scale is set by hand. One frame-unit divided by 0.25 is
  // 4, which leaves 6 of the 10; the zero scale divides by 1 and leaves 9.
  for (float scale : {0.25f, 0.0f}) {
    PauseLevel level;
    game_manager().time_scale = scale;
    level.global(global_value::hit_stop_timer) = 10;
    level.call(pause_lock_group);
    const double step = scale == 0.0f ? 1.0 : 4.0;  // a zero scale counts as normal speed
    EXPECT_NEAR(level.global(global_value::hit_stop_timer), 10 - step, 1e-5) << scale;
  }
}

TEST(HitStop, SwallowsControlsPressedDuringTheFreeze) {
  PauseLevel level;
  level.global(global_value::hit_stop_timer) = 5;
  level.control(alt::ControlState::Play::hold_jump) = 3;   // jump, freshly pressed
  level.control(alt::ControlState::Play::hold_attack) = 12;  // special, held too long to count
  level.control(alt::ControlState::Play::hold_shoot) = 1;   // shoot
  level.call(pause_lock_group);
  // Holds of 3 and 1 are raised to 10, which makes them too old to count as new presses once play
  // resumes. The hold of 12 is past that already, so it keeps its value and gets no "kill" marker.
  EXPECT_EQ(level.control(alt::ControlState::Play::hold_jump), 10);
  EXPECT_EQ(level.control(alt::ControlState::Play::hold_attack), 12);
  EXPECT_EQ(level.control(alt::ControlState::Play::hold_shoot), 10);
  EXPECT_TRUE(level.scene().has("killjump"));
  EXPECT_FALSE(level.scene().has("killspecial"));
  EXPECT_TRUE(level.scene().has("killshoot"));

  PauseLevel held;  // while the protagonist is stopped, nothing is swallowed
  held.global(global_value::hit_stop_timer) = 5;
  value(*held.mother, alt::Mother::stop) = 1;
  held.control(alt::ControlState::Play::hold_jump) = 3;
  held.call(pause_lock_group);
  EXPECT_EQ(held.control(alt::ControlState::Play::hold_jump), 3);
  EXPECT_FALSE(held.scene().has("killjump"));
}

TEST(HitStop, DebugKeysFreezeAndThaw) {
  PauseLevel level;
  level.global(global_value::debug_mode) = 1;
  game_manager().keys.on_down(SDLK_F9);
  level.call(pause_lock_group);
  // The value is exact: no step is taken off in the update that reads the key. The same holds for
  // the 5 that F10 puts in its place below.
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 99999);
  EXPECT_TRUE(level.scene().has("anusanusanus"));

  game_manager().keys = KeyList{};
  game_manager().keys.on_down(SDLK_F10);
  level.call(pause_lock_group);
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 5);
  EXPECT_FALSE(level.scene().has("anusanusanus"));
  // The PauseLevel destructor restores only the time scale, so the pressed key is cleared by hand
  // before other tests use the game manager.
  game_manager().keys = KeyList{};
}

TEST(SlowMotion, RunsAtQuarterSpeedAndOnlyRestoresASlowedGame) {
  PauseLevel level;
  level.global(global_value::slow_motion_timer) = 2;
  level.call(pause_lock_group);
  EXPECT_EQ(game_manager().time_scale, 0.25f);
  EXPECT_NEAR(level.global(global_value::slow_motion_timer), 1, 1e-5);  // the first step still at normal speed
  level.call(pause_lock_group);                                   // a step of 4 frame-units at quarter speed
  EXPECT_NEAR(level.global(global_value::slow_motion_timer), -3, 1e-5);
  EXPECT_EQ(game_manager().time_scale, 1.0f);

  struct Case {
    float before, after;
  };
  // No slow motion timer runs in these cases. A scale of 0.5 is brought up to 1, but 2 and 4 are
  // faster than normal and must not be pulled down.
  for (Case c : {Case{2.0f, 2.0f}, Case{4.0f, 4.0f}, Case{0.5f, 1.0f}}) {
    PauseLevel other;
    game_manager().time_scale = c.before;
    other.call(pause_lock_group);
    EXPECT_EQ(game_manager().time_scale, c.after) << c.before;
  }
}

TEST(SlowMotion, ZeroTimeScaleCountsAsNormalSpeedAndIsLoggedOnce) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(time_scale_divisor(0.0f), 1.0f);
  EXPECT_EQ(time_scale_divisor(0.0f), 1.0f);
  EXPECT_EQ(time_scale_divisor(0.5f), 0.5f);
  const std::string log = testing::internal::GetCapturedStdout();
  // Logged at most once per run (an earlier test may already have logged it).
  EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1);

  PauseLevel level;
  game_manager().time_scale = 0.0f;
  level.global(global_value::slow_motion_timer) = 3;
  level.call(pause_lock_group);
  EXPECT_NEAR(level.global(global_value::slow_motion_timer), 2, 1e-5);
}

TEST(SwapBeam, PairsTravelBetweenTheEndsAndTheTintComesBack) {
  PauseLevel level;
  // The beam borrows this story value: it keeps the 15 in "usu_sub", sets 60 while it runs, and
  // writes the 15 back at its end.
  level.story().set_double_if_absent("subtractive", 15);
  const std::pair<const char*, double> keys[] = {{"usu_lerp", 0}, {"usu_add", 0},   {"usu_youx", 100},
                                                 {"usu_youy", 200}, {"usu_npcx", 400}, {"usu_npcy", 200}};
  for (auto [key, v] : keys) {
    level.scene().set_double_if_absent(key, v);
  }

  level.call(swap_beam_group);  // first pass: the end marks, no pair yet
  std::vector<Sprite*> marks = level.created(type_id::Effects);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(std::make_pair(marks[0]->x, marks[0]->y), std::make_pair(100, 200));
  EXPECT_EQ(std::make_pair(marks[1]->x, marks[1]->y), std::make_pair(400, 200));
  EXPECT_EQ(marks[0]->layer, &level.f.layer(5));
  EXPECT_EQ(marks[0]->color.r + marks[0]->color.g + marks[0]->color.b, 0);
  EXPECT_EQ(level.story().get_number("subtractive"), 60);
  EXPECT_EQ(level.scene().get_number("usu_sub"), 15);
  // Closes the update, so that created() no longer reports the two end marks and the loop below
  // sees only new beam pieces.
  level.commit();

  // "usu_add" goes 10, 11, ... and the first pair comes when it reaches 15.
  int first_pair = 0;
  for (int pass = 1; pass <= 10 && first_pair == 0; ++pass) {
    level.call(swap_beam_group);
    if (!level.created(type_id::Effects).empty()) first_pair = pass;
  }
  EXPECT_EQ(first_pair, 5);
  std::vector<Sprite*> pair = level.created(type_id::Effects);
  ASSERT_EQ(pair.size(), 2u);
  const double lerp = level.scene().get_number("usu_lerp");  // 5 passes at 1.5 per second
  // This gives 0.125, so the first piece is at 100 + 37.5, cut to 137, and the second at 100 +
  // 262.5, cut to 362.
  EXPECT_NEAR(lerp, 5 * 1.5 / 60, 1e-12);
  // Straight right: the first piece 24 px below the line going out, the second 24 px above
  // coming back.
  EXPECT_EQ(pair[0]->x, trunc_i32(100 + lerp * 300));
  EXPECT_EQ(pair[0]->y, 224);
  EXPECT_EQ(pair[1]->x, trunc_i32(100 + (1 - lerp) * 300));
  EXPECT_EQ(pair[1]->y, 176);
  EXPECT_EQ(pair[0]->layer, &level.f.layer(9));
  EXPECT_TRUE(pair[0]->animation_is("Default2"));
  EXPECT_FLOAT_EQ(pair[1]->display_angle, 180.0f);
  EXPECT_EQ(level.global(global_value::scratch_index), 300);
  level.commit();

  // At 0.025 a pass, going from 0.125 to 1 takes about 35 passes. The limit of 60 stops a beam
  // that never ends, and the key checks below then fail.
  for (int pass = 0; pass < 60 && level.scene().has("usu_lerp"); ++pass) {
    level.call(swap_beam_group);
    level.commit();
  }
  for (const char* key : {"usu_lerp", "usu_add", "usu_sub", "usu_youx", "usu_npcy"}) {
    EXPECT_FALSE(level.scene().has(key)) << key;
  }
  EXPECT_EQ(level.story().get_number("subtractive"), 15);
  // The end of the beam leaves a small rest instead of 0, which a single step of one frame-unit is
  // enough to use up.
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 0.1);
}

}  // namespace
