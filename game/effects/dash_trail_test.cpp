/*
 * Plays boss dashes in a test level and checks what the dispatcher passes leave behind: spawned
 * effects, scene keys and sounds. dash() hands the path to set_boss_dash_path, and the tests then
 * dispatch pass after pass, the dash clock gaining one tick each time, so the expected pass
 * numbers follow from the clock's jumps. The last two tests place a trail piece by hand instead,
 * to look at blinking and fading without a dash.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/effects/effects.h"
#include "game/effects/hazard_test_level.h"
#include "game/effects/kind_handlers.h"
#include "game/common/boss_motion.h"
#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace dash_trail_test {

namespace E = alt::Effects;

struct DashLevel : hazard_test::HazardLevel {
  void dash(double x1, double y1, double x2, double y2, double fast) {
    const double p[] = {x1, y1, x2, y2, fast};
    for (int k = 0; k < 5; ++k) set_param(level.f, k + 1, p[k]);
    level.call(set_boss_dash_path);
  }
  static std::vector<Sprite*> pieces(const std::vector<Sprite*>& made) {
    return effects_of_kind(made, effect_kind::dash_trail_piece);
  }
  bool has(const char* key) { return level.scene().has(key); }
};

TEST(DashTrail, ADashLaysItsTrailAndSignalsEachStepForOnePass) {
  DashLevel d;
  d.dash(100, 500, 740, 500, 0);
  std::vector<Sprite*> trail;
  int laid_at = 0, ended_at = 0, flashes = 0;
  // The clock reaches 5 on pass 5 and jumps to 25, then needs 15 more passes to reach 40, hence 5
  // and 20. Running on to 22 lets a signal that outlives its pass overwrite ended_at with a later
  // number.
  for (int pass = 1; pass <= 22; ++pass) {
    const std::vector<Sprite*> made = d.dispatch();
    const std::vector<Sprite*> pieces = d.pieces(made);
    flashes += static_cast<int>(made.size() - pieces.size());
    if (!pieces.empty()) {
      laid_at = pass;
      trail = pieces;
      EXPECT_TRUE(d.has("silverdash_dashing"));
    } else {
      EXPECT_FALSE(d.has("silverdash_dashing")) << pass;
    }
    if (d.has("silverdash_donex")) {
      ended_at = pass;
      EXPECT_EQ(d.level.scene().get_number("silverdash_donex"), 740);
      EXPECT_EQ(d.level.scene().get_number("silverdash_doney"), 500);
    }
  }
  EXPECT_EQ(laid_at, 5);
  EXPECT_EQ(ended_at, 20) << "the signal lasts one pass";
  EXPECT_EQ(flashes, 6 + 2 * 4) << "three flashes at each end, and each white flash throws its spark cross";
  for (const char* key : {"silverdash_startend", "silverdash_travel", "silverdash_fast", "silverdash_x1",
                          "silverdash_y2"}) {
    EXPECT_FALSE(d.has(key)) << key;
  }
  // 640 / 64 gives 10 pieces, the first at x 164 and the last on the end point at 740. Periods are
  // drawn at random from 1 to 3, so they are checked as a range.
  ASSERT_EQ(trail.size(), 10u);
  for (size_t i = 0; i < trail.size(); ++i) {
    EXPECT_EQ(trail[i]->exact_x, 100 + 64.0 * (i + 1));
    EXPECT_EQ(trail[i]->exact_y, 500);
    EXPECT_EQ(value(*trail[i], E::opacity), 70) << "45 + 250 / 10";
    EXPECT_GE(value(*trail[i], E::variable), 1);
    EXPECT_LE(value(*trail[i], E::variable), 3);
  }
  const auto& sounds = d.level.sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].sound, sound_id::dash_start);
  EXPECT_EQ(sounds[1].sound, sound_id::roar);
}

TEST(DashTrail, AFastDashEndsTenTicksSooner) {
  DashLevel d;
  d.dash(100, 500, 740, 500, 1);
  int ended_at = 0;
  // The clock, 25 on pass 5, is 30 on pass 10, where the fast rule lifts it to 40 and the dash
  // ends in that same pass.
  for (int pass = 1; pass <= 20 && ended_at == 0; ++pass) {
    d.dispatch();
    if (d.has("silverdash_donex")) ended_at = pass;
  }
  EXPECT_EQ(ended_at, 10);
}

// No piece: the opacity bonus 250 / 0 is not a number.
TEST(DashTrail, AShortDashLaysNothingAndItsOpacityBonusIsNotANumber) {
  DashLevel d;
  d.dash(100, 500, 130, 500, 0);
  // 30 / 64 is about 0.47, which rounds to 0 pieces. Six passes go beyond pass 5, where the bonus
  // is computed.
  for (int pass = 1; pass <= 6; ++pass) EXPECT_TRUE(d.pieces(d.dispatch()).empty());
  EXPECT_TRUE(std::isnan(d.level.global(global_value::scratch_state)));
}

TEST(DashTrail, AVerticalDashsPiecesHaveNoWidthAndStandOnTheLine) {
  DashLevel d;
  d.dash(300, 100, 300, 292, 0);
  std::vector<Sprite*> pieces;
  // The fifth pass lays the trail, so the last assignment keeps it. 192 / 64 gives 3 pieces, and
  // an x distance of 0 makes their width factor 0.
  for (int pass = 1; pass <= 5; ++pass) pieces = d.pieces(d.dispatch());
  ASSERT_EQ(pieces.size(), 3u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i]->exact_x, 300) << "the cosine of 90 is exactly zero";
    EXPECT_EQ(pieces[i]->exact_y, 100 + 64.0 * (i + 1));
    EXPECT_EQ(pieces[i]->get_width(), 0);
  }
}

TEST(DashTrail, PiecesBlinkOncePerPeriodAndStepThroughTheirFrames) {
  DashLevel d;
  struct Case {
    double period;
    std::vector<bool> shown;  // after each pass
  };
  // Period 1 toggles the piece on each pass, period 2 on passes 2, 4 and 6. With period 1 it
  // reappears three times, so its phase runs 0, 1, 1, 2, 2, 0 and covers the wrap.
  const Case cases[] = {{1, {false, true, false, true, false, true}}, {2, {true, false, false, true, true, false}}};
  for (const Case& c : cases) {
    Sprite* piece = d.level.place(type_id::Effects, 400, 300, 3);
    value(*piece, E::type) = effect_kind::dash_trail_piece;
    value(*piece, E::variable) = c.period;
    value(*piece, E::opacity) = 100;
    std::vector<bool> shown;
    std::vector<int> frames;
    for (size_t pass = 0; pass < c.shown.size(); ++pass) {
      d.dispatch();
      shown.push_back(piece->is_visible());
      frames.push_back(static_cast<int>(value(*piece, E::variable4)));
    }
    EXPECT_EQ(shown, c.shown) << c.period;
    int expected_phase = 0;
    for (size_t pass = 0; pass < c.shown.size(); ++pass) {
      if (pass > 0 && c.shown[pass] && !c.shown[pass - 1]) expected_phase = (expected_phase + 1) % 3;
      EXPECT_EQ(frames[pass], expected_phase) << c.period << " pass " << pass;
    }
    piece->destroy();
    d.level.step();
  }
}

TEST(DashTrail, TheTrailFadesFastOnceTheDashIsDone) {
  DashLevel d;
  Sprite* piece = d.level.place(type_id::Effects, 400, 300, 3);
  value(*piece, E::type) = effect_kind::dash_trail_piece;
  value(*piece, E::variable) = 3;
  value(*piece, E::opacity) = 100;
  d.level.scene().set_double_if_absent("silverdash_donex", 1);
  // Calling the group directly keeps the hand-made signal, which a dispatcher pass would remove
  // first. The group tests for the key's presence, not its value.
  d.level.call([&] { dash_trail_pieces_group(d.level.f); });
  EXPECT_EQ(value(*piece, E::subopacity), 500);
}

}  // namespace
