/*
 * Exercises the screen effects on a Stage: a test sets an effect's clocks and links, runs a pass
 * and compares its place, size, frame, colour or visibility with worked values. Most go through
 * the full dispatch, because some clocks are raised there before the group sees them and the
 * spinner depends on the indicator handled earlier in the same pass. The colour test calls its
 * group directly, and the pointer tests share a fixture that ties panel, actor and pointer
 * together by id.
 */
#include "game/effects/flourish_test_support.h"

#include <cmath>

#include "runtime/scene/nine_slice.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace screen_overlays_test {

namespace E = alt::Effects;
using flourish_test::kDt;
using flourish_test::Stage;

TEST(ScreenOverlays, TheOverlayCoversTheViewFadesInAndGoesAfter75Ticks) {
  Stage s;
  s.level.first(type_id::ViewAnchor).set_position(300, 200);
  s.level.global(global_value::screen_width) = 960;
  s.level.global(global_value::screen_height) = 540;
  Sprite* overlay = s.effect(effect_kind::view_fade_overlay, 5, 5);
  s.v(overlay, E::opacity) = 100;
  s.dispatch();
  EXPECT_EQ(s.v(overlay, E::opacity), 0);
  EXPECT_EQ(overlay->get_frame(), 23);
  EXPECT_EQ(std::make_pair(overlay->exact_x, overlay->exact_y), std::make_pair(300.0, 200.0));
  s.v(overlay, E::life) = 1;
  s.dispatch();
  EXPECT_NEAR(overlay->get_width(), 960, 1e-3);
  EXPECT_NEAR(overlay->get_height(), 540, 1e-3);
  EXPECT_DOUBLE_EQ(s.v(overlay, E::opacity), 400 * kDt);
  EXPECT_EQ(overlay->color.a, opacity_to_alpha(400 * kDt));
  s.v(overlay, E::subopacity) = 50;  // its creator fades it instead
  s.dispatch();
  EXPECT_DOUBLE_EQ(s.v(overlay, E::opacity), 400 * kDt);
  // The overlay goes only when its life is above 75, so exactly 75 must survive the pass and 75.5
  // must not.
  s.v(overlay, E::life) = 75;
  s.dispatch();
  EXPECT_FALSE(overlay->is_destroyed());
  s.v(overlay, E::life) = 75.5;
  s.dispatch();
  EXPECT_TRUE(overlay->is_destroyed());
}

TEST(ScreenOverlays, TheBlinkerShowsFifteenTicksAndStaysHiddenInCutscenes) {
  Stage s;
  Sprite* blinker = s.effect(effect_kind::blinker_spin);
  s.v(blinker, E::movedir) = 14;
  s.dispatch();  // the row raises the clock by one tick first
  EXPECT_FALSE(blinker->is_visible());
  // 29 + 1 is 30, which meets both the hiding and the showing condition. The group hides first,
  // then takes 30 off the clock and shows the blinker again, unless a cutscene is on.
  s.v(blinker, E::movedir) = 29;
  s.dispatch();
  EXPECT_TRUE(blinker->is_visible());
  EXPECT_EQ(s.v(blinker, E::movedir), 0);
  s.v(&s.mother(), alt::Mother::cutscene) = 1;
  s.v(blinker, E::movedir) = 29;
  blinker->set_visible(false);
  s.dispatch();
  EXPECT_FALSE(blinker->is_visible());
}

TEST(ScreenOverlays, TheHudIndicatorBlinksTicksAndCarriesItsSpinner) {
  Stage s;
  s.level.first(type_id::ViewAnchor).set_position(100, 50);
  Sprite* a = s.effect(effect_kind::hud_blinker);
  Sprite* b = s.effect(effect_kind::hud_blinker);
  Sprite* split = s.effect(effect_kind::hud_blinker);
  Sprite* spinner = s.effect(effect_kind::hud_spinner);
  s.v(a, E::variable4) = 30;
  s.v(a, E::variable5) = 40;
  s.v(b, E::variable6) = 1;  // kept where it is
  s.v(split, E::variable3) = 1;
  // One tick lifts 6.5 to 7.5, past the 7 at which a sound is due, and 5 is then taken off. All
  // three fall due together, but a and b have no split and share one sound, so two are played
  // instead of three.
  for (Sprite* i : {a, b, split}) s.v(i, E::variable2) = 6.5;
  s.v(a, E::variable) = 90;
  s.dispatch();
  EXPECT_EQ(a->get_frame(), 37);
  EXPECT_EQ(std::make_pair(a->exact_x, a->exact_y), std::make_pair(130.0, 90.0));
  EXPECT_EQ(b->exact_x, 400);
  // The spinner follows the first indicator in the list, which is a, one pixel further right and
  // down. It can do so only because the indicator's group stored that position earlier in this
  // pass.
  EXPECT_EQ(std::make_pair(spinner->exact_x, spinner->exact_y), std::make_pair(131.0, 91.0));
  EXPECT_EQ(spinner->get_frame(), 38);
  EXPECT_FLOAT_EQ(static_cast<float>(spinner->get_angle()), static_cast<float>(200 * kDt));
  EXPECT_NEAR(a->get_width(), 2 * a->image_width() + 8, 1e-3) << "the pulse at 90 degrees";
  EXPECT_EQ(s.sounds_of(5), 2) << "one tick for each group of indicators";
  EXPECT_DOUBLE_EQ(s.v(a, E::variable2), 6.5 + 1 - 5);
  EXPECT_DOUBLE_EQ(s.v(split, E::variable2), 6.5 + 1 - 5);

  s.v(a, E::life) = 20;
  s.dispatch();
  EXPECT_FALSE(a->is_visible());
  s.v(a, E::life) = 24;
  s.dispatch();
  EXPECT_TRUE(a->is_visible());
  EXPECT_EQ(s.v(a, E::life), 1);
}

// The spinner uses the stored indicator position only if it was recorded under the current frame
// counter, so a position from an earlier pass is ignored as well.
TEST(ScreenOverlays, ASpinnerWithNoIndicatorInThePassKeepsItsPlace) {
  Stage s;
  Sprite* spinner = s.effect(effect_kind::hud_spinner, 5, 6);
  s.dispatch();
  EXPECT_EQ(std::make_pair(spinner->exact_x, spinner->exact_y), std::make_pair(5.0, 6.0));
}

TEST(ScreenOverlays, TheIndicatorsColourFollowsItsState) {
  struct Case {
    double state;
    bool green;
  };
  Stage s;
  Sprite* i = s.effect(effect_kind::hud_blinker);
  // The state is rounded before the remainder by 8 is taken: 3.5 becomes 4 and turns green, 8
  // wraps to 0 and 12 to 4. A negative state keeps its sign, so -5 stays below 4 and is white.
  for (const Case c : {Case{0, false}, Case{3, false}, Case{3.5, true}, Case{4, true}, Case{7, true}, Case{8, false},
                       Case{-1, false}, Case{-5, false}, Case{12, true}}) {
    s.v(i, E::movedir) = c.state;
    s.run(hud_blinker_group, effect_kind::hud_blinker);
    // Red tells the two colours apart, since green is 255 in both.
    EXPECT_EQ(i->color.r, c.green ? 0 : 255) << c.state;
    EXPECT_EQ(i->color.g, 255) << c.state;
  }
}

// A pointer finds its panel through movedir, matched with the panel's owner_id (12), and its actor
// through variable, matched with the actor's id (4). Tests break or restore a link by changing the
// id on the other side.
struct BubbleStage : Stage {
  BubbleStage() {
    panel = level.place(type_id::MenuPanel, 400, 300, 7);
    static_cast<NineSlice*>(panel)->set_width(300);
    static_cast<NineSlice*>(panel)->set_height(100);
    v(panel, alt::MenuPanel::owner_id) = 12;
    actor = level.place(type_id::Demo, 0, 0);
    v(actor, alt::Demo::id) = 4;
    pointer = effect(effect_kind::speech_bubble_pointer, 10, 10, 7);
    v(pointer, E::movedir) = 12;
    v(pointer, E::variable) = 4;
  }
  int left() const { return panel->get_box_edge(BoxEdge::left); }
  int top() const { return panel->get_box_edge(BoxEdge::top); }
  int right() const { return panel->get_box_edge(BoxEdge::right); }
  int bottom() const { return panel->get_box_edge(BoxEdge::bottom); }
  // These null initialisers run before the constructor body, so they do not undo its assignments.
  FrameObject* panel = nullptr;
  Sprite* actor = nullptr;
  Sprite* pointer = nullptr;
};

TEST(BubblePointer, SitsOnAnActorInsideThePanelOrOnTheNearestEdgeOfIt) {
  BubbleStage s;
  // The pointer aims half the actor's height above its position, so adding that half here puts the
  // target at top + 30. The direction is computed from truncated coordinates, hence the tolerance
  // of one pixel.
  s.actor->set_position(s.left() + 40, s.top() + 30 + 0.5 * s.actor->get_height());
  s.dispatch();
  EXPECT_EQ(s.v(s.pointer, E::set), 1);
  EXPECT_NEAR(s.pointer->exact_x, s.left() + 40, 1.0);
  EXPECT_NEAR(s.pointer->exact_y, s.top() + 30, 1.0);

  // Far below and to the right: clamped to the right edge, then to the bottom edge.
  s.actor->set_position(s.right() + 500, s.bottom() + 400);
  s.dispatch();
  EXPECT_EQ(s.pointer->exact_x, s.right() - 2);
  EXPECT_EQ(s.pointer->exact_y, s.bottom() - 2);
  const double sx = s.actor->exact_x, sy = s.actor->exact_y - 0.5 * s.actor->get_height();
  EXPECT_NEAR(s.pointer->get_angle(),
              std::atan2(trunc_i32(sy) - (s.bottom() - 2), trunc_i32(sx) - (s.right() - 2)) * 57.29577951308232, 1e-3);

  // Without its actor it is still clamped into its panel's box, its angle kept; without its
  // panel, or hidden, it stays as it is.
  s.v(s.actor, alt::Demo::id) = 5;
  // (1, 2) lies left of and above the panel, so the pointer is pushed to those two edges, which
  // have no inset. Both turns need an actor, so the angle stays.
  s.pointer->set_position(1, 2);
  const double angle = s.pointer->get_angle();
  s.dispatch();
  EXPECT_EQ(std::make_pair(s.pointer->exact_x, s.pointer->exact_y), std::make_pair(double(s.left()), double(s.top())));
  EXPECT_EQ(s.pointer->get_angle(), angle);
  s.v(s.actor, alt::Demo::id) = 4;
  s.v(s.panel, alt::MenuPanel::owner_id) = 13;
  s.pointer->set_position(1, 2);
  s.dispatch();
  EXPECT_EQ(std::make_pair(s.pointer->exact_x, s.pointer->exact_y), std::make_pair(1.0, 2.0));
  EXPECT_EQ(s.pointer->get_angle(), angle);
  s.v(s.panel, alt::MenuPanel::owner_id) = 12;
  // With the panel's id restored, being hidden is all that holds the pointer back. The group sets
  // this field to 1 on each pointer it handles, so a 0 afterwards shows that it was passed over.
  s.pointer->set_visible(false);
  s.v(s.pointer, E::set) = 0;
  s.dispatch();
  EXPECT_EQ(s.pointer->exact_x, 1);
  EXPECT_EQ(s.v(s.pointer, E::set), 0);
}

}  // namespace
