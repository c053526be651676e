/*
 * Sets the opacity of two layers on each call: a subtract-blended tint and an overlay that gives
 * way while the Mother object's test point is inside a secret zone. The tint's strength, goal and
 * speed live in the story flags, so a fade carries on from call to call. subtractive_group clears
 * the shared scratch_toggle and runs subtractive_step, which moves the strength and lets the
 * fade-down or fade-up routine end the fade at its goal. The overlay keeps its own visibility in a
 * global value and does not depend on the tint.
 */
#include "game/frames/layer_fades.h"

#include <algorithm>

#include "game/kit/event_kit.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The layer effect of the subtract blend; 0 draws the layer plainly.
constexpr int kSubtractShader = 87;
// The frame of the full-screen piece that the subtractive layer tints, kept at the view's corner.
constexpr int kFullScreenPieceFrame = 23;
// Lies outside the percent range because 0 is a real goal: fading the tint away completely.
constexpr double kNoGoal = -1;

// The protagonist's point for the zone test: the movement box's position, raised to its middle.
constexpr double kZoneTestLift = 48;
// Overlay visibility in percent per second: in within a third of a second, out three times faster.
constexpr double kOverlayFadeIn = 300;
constexpr double kOverlayFadeOut = 900;

// A percentage as a layer alpha: truncated in single precision and clamped to a byte.
uint8_t percent_alpha(double percent) {
  // The clamp matters because callers may step past either end: 102.8 percent gives 262, which
  // would wrap to 6 as a byte, and a negative percentage would wrap too. 50 percent gives 127.
  return static_cast<uint8_t>(std::clamp(trunc_i32(static_cast<float>(percent) / 100.0f * 255.0f), 0, 255));
}

}  // namespace

void subtractive_group(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // Nothing here sets level_started, so each call that finds it 0 adds a piece; a ViewAnchor must
  // exist by then.
  if (global_number(f, global_value::level_started) == 0) {
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    Sprite* piece = create_object_as<Sprite>(type_id::Effects, trunc_i32(anchor.exact_x), trunc_i32(anchor.exact_y));
    f.create_object(piece, level_layer::subtractive);
    value(*piece, alt::Effects::type) = effect_kind::view_backdrop_effect;
    piece->force_frame(kFullScreenPieceFrame);
    piece->set_width(static_cast<float>(global_number(f, global_value::view_width)));
    piece->set_height(static_cast<float>(global_number(f, global_value::view_height)));
  }
  // The strength key stands for all four: once it is present, none of the others is seeded.
  if (!story->has_cached(HT_SLOT(), story_flag::subtractive)) {
    story->set_double_if_absent_cached(HT_SLOT(), story_flag::subtractive, 0);
    story->set_double_if_absent_cached(HT_SLOT(), story_flag::subtractive2, 0);
    story->set_double_if_absent_cached(HT_SLOT(), story_flag::subtractive_goal, kNoGoal);
    story->set_double_if_absent_cached(HT_SLOT(), story_flag::subtractive_speed, 0);
  }
  // Saved games may hold the keys as texts; from here on they are numbers.
  story->set_double_cached(HT_SLOT(), story_flag::subtractive, story->get_number_cached(HT_SLOT(), story_flag::subtractive));
  story->set_double_cached(HT_SLOT(), story_flag::subtractive2, story->get_number_cached(HT_SLOT(), story_flag::subtractive2));
  story->set_double_cached(HT_SLOT(), story_flag::subtractive_goal, story->get_number_cached(HT_SLOT(), story_flag::subtractive_goal));
  story->set_double_cached(HT_SLOT(), story_flag::subtractive_speed, story->get_number_cached(HT_SLOT(), story_flag::subtractive_speed));

  // The goal is truncated before the test, so -1.5 also counts as no goal. The toggle has to be
  // cleared first, since a 1 left from an earlier fade would block both the jump and the settling.
  if (trunc_i32(story->get_number_cached(HT_SLOT(), story_flag::subtractive_goal)) != kNoGoal) {
    global_number(f, global_value::scratch_toggle) = 0;
    subtractive_step(f);
  }
  const double strength = story->get_number_cached(HT_SLOT(), story_flag::subtractive);
  // Checked only after the step, so a fade still advances in the story flags when the frame lacks
  // this layer.
  if (f.layer_count() <= level_layer::subtractive) return;
  Layer& layer = f.layer(level_layer::subtractive);
  if (strength <= 0) {
    layer.shader_id = 0;
    layer.blend_color.a = 0;
  }
  if (strength > 0) {
    layer.shader_id = kSubtractShader;
    layer.blend_color.a = percent_alpha(strength);
  }
}

// Needs story flags to exist and a goal to be set; subtractive_group checks both. With strength 0,
// goal 50, speed 100 and a frame time of 0.016, each call adds 1.6, and the 32nd reaches 51.2 and
// settles at 50.
void subtractive_step(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  const double frame_time = game_manager().frame_time;
  // Clearing the goal makes a strength of 40 look higher than its goal of -1, so the next test
  // still enters subtractive_fade_down. The toggle set here stops a fade with speed 0 from jumping
  // to -1 there.
  if (story.get_number_cached(HT_SLOT(), story_flag::subtractive) == story.get_number_cached(HT_SLOT(), story_flag::subtractive_goal)) {
    story.set_double_cached(HT_SLOT(), story_flag::subtractive_goal, kNoGoal);
    global_number(f, global_value::scratch_toggle) = 1;
  }
  if (story.get_number_cached(HT_SLOT(), story_flag::subtractive) > story.get_number_cached(HT_SLOT(), story_flag::subtractive_goal)) {
    story.sub_double_cached(HT_SLOT(), story_flag::subtractive,
                            story.get_number_cached(HT_SLOT(), story_flag::subtractive_speed) * frame_time);
    subtractive_fade_down(f);
  }
  // Reads the flags afresh: a fade down that has just ended at 0 or above left the goal at -1, so
  // this test fails and the strength stays put.
  if (story.get_number_cached(HT_SLOT(), story_flag::subtractive) < story.get_number_cached(HT_SLOT(), story_flag::subtractive_goal)) {
    story.add_double_cached(HT_SLOT(), story_flag::subtractive,
                            story.get_number_cached(HT_SLOT(), story_flag::subtractive_speed) * frame_time);
    subtractive_fade_up(f);
  }
}

namespace {

// A fade with speed 0 jumps straight to its goal.
void subtractive_jump_if_still(Hashtable& story, double& done) {
  if (story.get_number_cached(HT_SLOT(), story_flag::subtractive_speed) == 0 && done == 0) {
    // The goal must be copied before it is cleared, or the strength would become -1.
    story.set_double_cached(HT_SLOT(), story_flag::subtractive, story.get_number_cached(HT_SLOT(), story_flag::subtractive_goal));
    story.set_double_cached(HT_SLOT(), story_flag::subtractive_goal, kNoGoal);
    done = 1;
  }
}

// The strength has reached or passed its goal: it stops there and the fade ends.
void subtractive_settle(Hashtable& story) {
  story.set_double_cached(HT_SLOT(), story_flag::subtractive, story.get_number_cached(HT_SLOT(), story_flag::subtractive_goal));
  // With the speed back at 0, a later goal set without a new speed is reached by a jump.
  story.set_double_cached(HT_SLOT(), story_flag::subtractive_speed, 0);
  story.set_double_cached(HT_SLOT(), story_flag::subtractive_goal, kNoGoal);
}

}  // namespace

void subtractive_fade_down(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  double& done = global_number(f, global_value::scratch_toggle);
  subtractive_jump_if_still(story, done);
  if (story.get_number_cached(HT_SLOT(), story_flag::subtractive) <= story.get_number_cached(HT_SLOT(), story_flag::subtractive_goal) &&
      done == 0) {
    subtractive_settle(story);
    done = 1;
  }
}

// Unlike the way down, settling on the way up leaves the toggle as it is.
void subtractive_fade_up(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  double& done = global_number(f, global_value::scratch_toggle);
  subtractive_jump_if_still(story, done);
  // The toggle test keeps a jump from being settled again: after jumping from 20 to 60 the goal is
  // -1, 60 >= -1 holds, and settling would copy -1 into the strength.
  if (story.get_number_cached(HT_SLOT(), story_flag::subtractive) >= story.get_number_cached(HT_SLOT(), story_flag::subtractive_goal) &&
      done == 0) {
    subtractive_settle(story);
  }
}

void overlay_fade_group(GameFrame& f) {
  const double frame_time = game_manager().frame_time;
  double& visibility = global_number(f, global_value::overlay_visibility);
  // Runs inside a zone too, so below 100 the net fade there is 600 percent per second, not 900.
  // The value may pass 100 by part of a step; percent_alpha absorbs that.
  if (visibility < 100) visibility += frame_time * kOverlayFadeIn;

  const FrameObject& mother = *first_of(f, type_id::Mother);
  const double px = mother.exact_x;
  const double py = mother.exact_y - kZoneTestLift;
  const bool in_zone = count_where(f, type_id::Gadget, SelectionStart::keep, [&](FrameObject& g) {
                         // Left and top edges count as inside, right and bottom do not, so a point
                         // on the border of two adjoining zones is in only one.
                         return value(g, alt::Gadget::kind) == gadget_kind::secret_zone && g.get_box_edge(BoxEdge::left) <= px && px < g.get_box_edge(BoxEdge::right) &&
                                g.get_box_edge(BoxEdge::top) <= py && py < g.get_box_edge(BoxEdge::bottom);
                       }) > 0;
  if (in_zone) {
    // Visibility can dip below 0 and climb back: at 0.016 a pass, 0 goes to 4.8, then -9.6, and
    // later passes bring it back to about 0, with the alpha staying 0 throughout.
    if (visibility > 0) visibility -= frame_time * kOverlayFadeOut;
    // Before the level has started the overlay vanishes at once, so beginning inside a zone shows
    // no fade.
    if (global_number(f, global_value::level_started) == 0) visibility = 0;
  }
  if (f.layer_count() > level_layer::overlay) f.layer(level_layer::overlay).blend_color.a = percent_alpha(visibility);
}
