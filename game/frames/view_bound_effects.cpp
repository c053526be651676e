/*
 * Adjusts full-screen effects, boss-rush text boxes and portraits by writing their alterable
 * values, positions and layer order. The fade, screen and orbit steps narrow the caller's
 * selection under a guard that restores it on return, while the layering step selects its types
 * afresh. Circling takes two stages: orbit_pieces narrows the selection and writes each piece's
 * centre, then orbit_step places, turns, grows and fades whatever is selected. orbit_step does no
 * narrowing of its own, so a direct caller has to select the pieces first.
 */
#include "game/cutscenes/cutscene_keys.h"
#include "game/frames/view_bound_effects.h"

#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr double kHeldFade = 600;
constexpr double kScreenPieceFade = 500;
// Boss-rush pieces with this variant go behind the others.
constexpr double kBackVariant = 3;
// Text boxes of the boss rush are numbered in this range; their portraits carry the same number.
constexpr double kBossRushBoxFirst = -1006;
// Both ends belong to the range: whole-numbered boxes -1006, -1005 and -1004 match.
constexpr double kBossRushBoxLast = -1004;

// Circling pieces that follow the protagonist carry these cutscene marks.
constexpr double kOrbitMarkFirst = effect_mark::transition_blade_2;
constexpr double kOrbitMarkLast = effect_mark::transition_blade_0;
constexpr double kBossRushLateStage = 2;
// The circle's centre sits this far up the movement box.
constexpr double kCentreHeightShare = 0.4;
// Degrees per second: a turn and a quarter.
constexpr double kTurnRate = 450;
// The delay and the fade limit are counted in frame-units, but the growth rate is in pixels per
// second, so the two advance with different clocks below.
constexpr double kGrowthDelay = 4;
constexpr double kGrowthRate = 1400;
constexpr double kOrbitFadeAfter = 29;

// The pieces of one kind; each step starts from the caller's selection narrowed to those, so it
// does the same whether or not the event list has already narrowed the list.
auto of_kind(double kind) {
  // The kind is captured by value because the predicate is used after this function has returned.
  return [kind](FrameObject& o) { return value(o, alt::Effects::type) == kind; };
}

void to_top_front(FrameObject& o) {
  o.set_layer(level_layer::top);
  o.move_to_front();
}

}  // namespace

void fade_piece_hold(GameFrame& f) {
  if (global_number(f, global_value::level_started) != 1) return;
  for_each_where(f, type_id::Effects, SelectionStart::keep, of_kind(effect_kind::room_cover),
                 [](FrameObject& o) { value(o, alt::Effects::subopacity) = kHeldFade; });
}

// A piece whose variable4 is zero or less is left alone, so both its position and its fade stay as
// they were.
void screen_piece_fix(GameFrame& f) {
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) {
        return of_kind(effect_kind::front_effect)(o) &&
               value(o, alt::Effects::cutscene) == effect_mark::transition_black_screen &&
               value(o, alt::Effects::variable4) > 0;
      },
      [&](FrameObject& o) {
        o.set_position(f.view_left, f.view_top);
        value(o, alt::Effects::subopacity) = kScreenPieceFade;
      });
}

// Starts from all instances, so a narrowed caller selection does not hide a piece or box. The
// inner block ends the Effects guard before the text boxes are handled.
void boss_rush_layering(GameFrame& f) {
  {
    SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
    InstanceList& pieces = f.instances(type_id::Effects);
    keep_selected(pieces, [](FrameObject* o) { return value(*o, alt::Effects::type) == effect_kind::digit_piece; });
    for_each_selected(pieces, [](FrameObject* o) { to_top_front(*o); });
    // The second round lifts everything except the back variant once more, which leaves variant 3
    // on the top layer but behind the rest.
    keep_selected(pieces, [](FrameObject* o) { return value(*o, alt::Effects::variable2) != kBackVariant; });
    for_each_selected(pieces, [](FrameObject* o) { to_top_front(*o); });
  }
  SelectionGuard guard(f, {type_id::Textbox, type_id::DialoguePortrait}, SelectionStart::select_all);
  InstanceList& boxes = f.instances(type_id::Textbox);
  keep_selected(boxes, [](FrameObject* o) {
    const double n = value(*o, alt::Textbox::box_id);
    return n >= kBossRushBoxFirst && n <= kBossRushBoxLast;
  });
  for_each_selected(boxes, [](FrameObject* o) { to_top_front(*o); });
  // Portraits are placed only after every box has been lifted; a box lifted later would cover
  // portraits already standing in front of another box.
  for_each_selected(boxes, [&](FrameObject* box) {
    for_each_instance(f, type_id::DialoguePortrait, [&](FrameObject& portrait) {
      if (value(portrait, alt::DialoguePortrait::owner_box_id) == value(*box, alt::Textbox::box_id)) portrait.move_in_front(*box);
    });
  });
}

void orbit_pieces(GameFrame& f) {
  SelectionGuard kind_guard(f, type_id::Effects, SelectionStart::keep);
  InstanceList& pieces = f.instances(type_id::Effects);
  keep_selected(pieces, of_kind(effect_kind::orbit_piece));
  Hashtable* story = f.story_flags();
  // From stage 2 on, all circling pieces of the kind go to the back of their layer, whatever their
  // mark. This comes before the room check, so it also happens when the pieces are not stepped.
  if (story != nullptr && story->get_number_cached(HT_SLOT(), "bossrush_go") >= kBossRushLateStage) {
    for_each_selected(pieces, [](FrameObject* o) { o->move_to_back(); });
  }
  if (value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_change_trigger) == 0) return;
  // Nested in kind_guard: leaving the function undoes the mark filter first and the kind filter
  // after it.
  SelectionGuard guard(f, type_id::Effects, SelectionStart::keep);
  keep_selected(pieces, [](FrameObject* o) {
    const double mark = value(*o, alt::Effects::cutscene);
    return mark >= kOrbitMarkFirst && mark <= kOrbitMarkLast;
  });
  const FrameObject& mother = *first_of(f, type_id::Mother);
  // The centre is rewritten on each call, so the circle moves with her. With a height of 100 it
  // lies 40 pixels above exact_y, as y grows downwards.
  for_each_selected(pieces, [&](FrameObject* o) {
    value(*o, alt::Effects::variable) = mother.exact_x;
    value(*o, alt::Effects::variable2) = mother.exact_y - mother.get_height() * kCentreHeightShare;
  });
  orbit_step(f);
}

// Uses variable and variable2 as the centre, variable3 as the radius, variable4 as the growth
// switch, variable5 as the growth clock and variable6 as the angle in degrees.
void orbit_step(GameFrame& f) {
  InstanceList& pieces = f.instances(type_id::Effects);
  const double frame_time = game_manager().frame_time;
  Hashtable* scene = f.scene_variables();
  // The presence of the key decides, not its value. This overwrites the centre orbit_pieces has
  // just stored, so it must run before the positions are worked out.
  if (scene != nullptr && has(f, CutsceneKey::skippo2)) {
    const double cx = global_number(f, global_value::view_width) * 0.5 + f.view_left;
    const double cy = global_number(f, global_value::view_height) * 0.5 + f.view_top;
    for_each_selected(pieces, [&](FrameObject* o) {
      value(*o, alt::Effects::variable) = cx;
      value(*o, alt::Effects::variable2) = cy;
    });
  }
  // Placed with the angle and radius left by the previous step; the turn and growth below show in
  // the position one step later.
  for_each_selected(pieces, [](FrameObject* o) {
    const double angle = value(*o, alt::Effects::variable6);
    const double radius = value(*o, alt::Effects::variable3);
    o->set_position(cos_deg(angle) * radius + value(*o, alt::Effects::variable),
                    sin_deg(angle) * radius + value(*o, alt::Effects::variable2));
  });
  for_each_selected(pieces, [&](FrameObject* o) {
    double& angle = value(*o, alt::Effects::variable6);
    // At 1/60 second a step adds 7.5 degrees. The angle is not wrapped, which the periodic sine
    // and cosine allow.
    angle += frame_time * kTurnRate;
    if (Sprite* s = as_sprite(o)) s->set_angle(static_cast<float>(angle));
  });
  for_each_selected(pieces, [&](FrameObject* o) {
    // Without the switch the clock stands still, so such a piece neither grows nor reaches the
    // fade limit through this step.
    if (!(value(*o, alt::Effects::variable4) > 0)) return;
    double& growing_for = value(*o, alt::Effects::variable5);
    growing_for += frame_units();
    if (growing_for >= kGrowthDelay) value(*o, alt::Effects::variable3) += frame_time * kGrowthRate;
  });
  for_each_selected(pieces, [](FrameObject* o) {
    if (value(*o, alt::Effects::variable5) >= kOrbitFadeAfter) value(*o, alt::Effects::subopacity) = kHeldFade;
  });
}
