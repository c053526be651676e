// The beast's skeleton and the effects every phase shares: both bodies' chains, the guarded point
// moves and resets; the bubbles, the ground boom, and the goop pillars, growths, leaves and flecks.

#include <cmath>
#include <string>

#include "game/areas/area09/beast_boss.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/protagonist_states.h"
#include "game/world/world.h"
#include "runtime/scene/number_text.h"

// The beast's skeleton: each body's chain walked in its order, every part's target taken from its
// parent, the stretched links turned and sized; and the guarded routines every group of the fight
// calls (the point moves, the move keys' reset and the pose reset).

using namespace beast;

namespace {

constexpr double kDegrees = 57.29577951308232;

// The world flags, and the section's key with the beast's byte.
bool world_on(GameFrame& f) {
  // Both flags must be on, so the guarded routines below do nothing as soon as either one goes
  // off.
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world);
}
bool fight_on(GameFrame& f) { return world_on(f) && veldraneb_section_on(f) && beast_boss_on(f); }

// Marks each part that carries the id, but takes the parent from the first of them alone, so parts
// sharing an id are hung on one parent. With no such part nothing starts.
void attach(GameFrame& f, double id) {
  FrameObject* first = nullptr;
  each_part(f, id, [&](FrameObject& p) {
    value(p, P::update_mark) = 1;
    if (first == nullptr) first = &p;
  });
  if (first != nullptr) beast_point_move_start(f, id, value(*first, P::parent_id));
}

// A stretched link hung on another part than its own parent: marked for the pass's last update,
// so that it follows the point it was just given.
void attach_to(GameFrame& f, double id, double parent) {
  each_part(f, id, [](FrameObject& p) { value(p, P::update_mark) = 1; });
  beast_point_move_start(f, id, parent);
}

// Both points are cut to whole pixels before the angle is taken, so movement below a pixel does
// not turn a link. From (0, 0) to (10.9, 10.2) the differences are 10 and 10, which gives 45
// degrees. Two points on the same pixel give 0.
double aim(double from_x, double from_y, double to_x, double to_y) {
  return std::atan2(trunc_i32(to_y) - trunc_i32(from_y), trunc_i32(to_x) - trunc_i32(from_x)) * kDegrees;
}

void stretch(Sprite& s, double length) { s.set_width(static_cast<float>(length)); }

}  // namespace

// Works in three rounds: the plain parts are hung on their parents and updated, then the arm is
// stretched from those fresh positions, then the parts with an attach order follow and everything
// marked is updated again. Moving the arm's step earlier would aim it with the last pass's
// shoulder.
void place_phase_one_body(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 1;
  each_selected_part(f, [](FrameObject& p) { value(p, P::update_mark) = 0; });
  // The counter starts at 1 and is raised before use, so the ids tried are 2 to 15. The ids
  // skipped below are not started in this loop.
  for (int i = 0; i < 14; ++i) {
    counter += 1;
    const int id = trunc_i32(counter);
    if (id == beast_part::body || id == 12 || id == 3 || id == 10 || id == beast_part::arm || id == beast_part::hand) continue;
    if (first_part(f, id) != nullptr) attach(f, id);
  }
  // beast_point_update takes only parts whose mark is 1, so the whole selection is marked again,
  // including the ids the loop skipped.
  each_selected_part(f, [](FrameObject& p) { value(p, P::update_mark) = 1; });
  beast_point_update(f);
  attach_to(f, beast_part::arm, beast_part::hand);
  if (FrameObject* shoulder = first_part(f, beast_part::shoulder); shoulder != nullptr) {
    // The arm's far end is a point 260 pixels from the shoulder, 45 degrees on from its angle: at
    // angle 0 that is about 184 pixels along both axes. Without a shoulder the two keys keep their
    // last values and the arm aims at the old point.
    const double a = sprite_of(*shoulder).get_angle();
    set(f, Key::from_x, value(*shoulder, P::pos_x) + 260 * cos_deg(a + 45));
    set(f, Key::from_y, value(*shoulder, P::pos_y) + 260 * sin_deg(a + 45));
  }
  const double fx = get(f, Key::from_x), fy = get(f, Key::from_y);
  each_part(f, beast_part::arm, [&](FrameObject& p) {
    value(p, P::target_angle) = aim(p.exact_x, p.exact_y, fx, fy);
    // The link's width is the full distance between its own point and the far end, taken from the
    // exact positions, while its angle uses whole pixels.
    stretch(sprite_of(p), std::sqrt((p.exact_x - fx) * (p.exact_x - fx) + (p.exact_y - fy) * (p.exact_y - fy)));
    easing(p, 0, 0);
  });
  counter = 0;
  // Attach orders 1, 2 and 3 are started one after the other, so a part can rely on those of a
  // lower order having been started. Parts with another order are left out here.
  for (int i = 0; i < 3; ++i) {
    counter += 1;
    each_selected_part(f, [&](FrameObject& p) {
      if (value(p, P::attach_order) != counter) return;
      value(p, P::update_mark) = 1;
      beast_point_move_start(f, part_id(p), value(p, P::parent_id));
    });
  }
  // beast_point_update only narrows the selection it is given. Selecting all parts first lets it
  // reach marked parts outside the caller's selection, such as those attach found by id.
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  beast_point_update(f);
}

// Same plan as the first body: hang the plain parts, update them, then build what depends on their
// new places. The chain from id 11 is sized by its index, and the links 8 and 2 are stretched last
// towards points near parts 9 and 3.
void place_climbing_body(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  double& spare = global_number(f, global_value::scratch_angle);
  counter = 0;
  each_selected_part(f, [](FrameObject& p) { value(p, P::update_mark) = 0; });
  // Here the counter starts at 0, so ids 1 to 14 are tried and 1, 3, 4, 5, 7, 9 and 10 are
  // started. Parts 2 and 8 are the stretched links, hung further down.
  for (int i = 0; i < 14; ++i) {
    counter += 1;
    const int id = trunc_i32(counter);
    if (id == 2 || id == 8 || id == 6 || id >= 11) continue;
    if (first_part(f, id) != nullptr) attach(f, id);
  }
  each_selected_part(f, [](FrameObject& p) { value(p, P::update_mark) = 1; });
  beast_point_update(f);
  each_selected_part(f, [&](FrameObject& s) {
    if (part_id(s) < 11) return;
    const double i = value(s, P::chain_index);
    value(s, P::update_mark) = 1;
    // Each step along the chain adds a quarter turn and brings the part 20 pixels closer: index 0
    // sits 100 pixels out, index 3 sits 40 pixels out and turned by 270 degrees.
    value(s, P::angle_offset) = 90 * i;
    value(s, P::offset_x) = (100 - 20 * i) * cos_deg(value(s, P::angle_offset2) + 90);
    value(s, P::offset_y) = (100 - 20 * i) * sin_deg(value(s, P::angle_offset2) + 90);
    Sprite& sp = sprite_of(s);
    // The width grows with the index from a base of 10: an image 50 wide at index 2 gives 2 * 50 *
    // 0.4 + 10 = 50.
    const float w = 2.0f * static_cast<float>(sp.image_width()) * (static_cast<float>(i) / 5.0f) + 10.0f;
    sp.set_width(w);
    // The height takes the same scale as the width, which keeps the image's proportions. An image
    // without width leaves the height alone, as the scale would divide by zero.
    if (sp.image_width() != 0) sp.set_height(static_cast<float>(sp.image_height() * (w / sp.image_width())));
    beast_point_move_start(f, part_id(s), value(s, P::parent_id));
  });
  attach_to(f, 8, 7);
  attach_to(f, 2, 1);
  if (FrameObject* p9 = first_part(f, 9); p9 != nullptr) {
    const double a = sprite_of(*p9).get_angle();
    counter = p9->exact_x + 64 * cos_deg(a - 5);
    spare = p9->exact_y + 64 * sin_deg(a - 5);
  }
  const double px = counter, py = spare;
  each_part(f, 8, [&](FrameObject& p) {
    // This link is aimed from the point towards the part, the reverse of part 2 below, so swapping
    // the arguments would turn it by half a turn.
    value(p, P::target_angle) = aim(px, py, p.exact_x, p.exact_y);
    // The extra 16 pixels make the link longer than the gap: offsets of 300 and 400 give 500 + 16
    // = 516.
    stretch(sprite_of(p), std::sqrt((p.exact_y - py) * (p.exact_y - py) + (p.exact_x - px) * (p.exact_x - px)) + 16);
  });
  // The hand's link aims at a point near part 3, kept in the same two globals; without part 3 it
  // keeps the point found for part 8.
  if (FrameObject* p3 = first_part(f, 3); p3 != nullptr) {
    // The point lies on the far side of part 3, 5 degrees further on: a part at 180 degrees gives
    // an angle of 5.
    const float a = static_cast<float>(sprite_of(*p3).get_angle()) - 180.0f + 5.0f;
    counter = p3->exact_x + 64 * cos_deg(a);
    spare = p3->exact_y + 64 * sin_deg(a);
  }
  const double qx = counter, qy = spare;
  each_part(f, 2, [&](FrameObject& p) {
    value(p, P::target_angle) = aim(p.exact_x, p.exact_y, qx, qy);
    stretch(sprite_of(p), std::sqrt((p.exact_y - qy) * (p.exact_y - qy) + (p.exact_x - qx) * (p.exact_x - qx)) + 16);
  });
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  beast_point_update(f);
}

// Child and parent travel to point_start_move in params 1 and 2. They are written before the
// tests, so a call that starts nothing still overwrites both params and the count.
void beast_point_move_start(GameFrame& f, double child, double parent) {
  set_param(f, 1, child);
  set_param(f, 2, parent);
  f.params.count = 2;
  if (!fight_on(f)) return;
  // At least one part of the fight must have a phase group above 0. The count covers all parts,
  // whatever the caller has selected.
  if (count_where(f, type_id::BossPart, SelectionStart::select_all,
                  [](FrameObject& p) { return value(p, P::phase_group) > 0; }) == 0) {
    return;
  }
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  point_start_move(f);
}

// Updates the points of the selected parts that are marked and in a phase group above 0. The mark
// is a request for one update, so a part must be marked again before the next call.
void beast_point_update(GameFrame& f) {
  if (!fight_on(f)) return;
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [](FrameObject& p) { return value(p, P::phase_group) > 0 && value(p, P::update_mark) == 1; }) == 0) {
    return;
  }
  // The marks go before the update runs, so a mark set during it would last until the next call
  // instead of being wiped.
  for_each_selected(parts, [](FrameObject& p) { value(p, P::update_mark) = 0; });
  update_point_objects(f);
}

void beast_move_keys_reset(GameFrame& f) {
  if (!fight_on(f)) return;
  set_state(f, Key::move_step, BeastAttack::none);
  set(f, Key::move_clock, 0);
  set(f, Key::move_count, 0);
  set(f, Key::move_side, 0);
  // The attack order is text, unlike the numbers above, and is emptied only where the key exists,
  // so the reset does not add it.
  if (has(f, Key::attack_order)) fight_keys::set_text(f, Key::attack_order, "");
}

// Clears the pose offsets and the shared animation keys together. Clearing one without the other
// would let the next pose start from a leftover value.
void beast_anim_reset(GameFrame& f) {
  if (!fight_on(f)) return;
  set(f, Key::anim_sine2, 0);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    easing(p, 2, 2);
    value(p, P::offset_x) = 0;
    value(p, P::offset_y) = 0;
    value(p, P::radius_add) = 0;
    value(p, P::angle_offset) = 0;
    value(p, P::angle_offset2) = 0;
    value(p, P::target_angle) = 0;
  });
  set(f, Key::anim_add, 0);
  set(f, Key::anim_sine, 0);
  set(f, Key::anim_lerp, 0);
  set(f, Key::anim_val, 0);
  // Body and hand get their targets back from stored keys: place_phase_one_body leaves both out of
  // its first loop, so no parent supplies a target there.
  each_part(f, beast_part::body, [&](FrameObject& p) {
    value(p, P::target_x) = get(f, Key::body_x);
    value(p, P::target_y) = get(f, Key::body_y);
  });
  each_part(f, beast_part::hand, [&](FrameObject& p) {
    value(p, P::target_x) = get(f, Key::hand_x);
    value(p, P::target_y) = get(f, Key::hand_y);
  });
}

// The beast fight's bubbles following their speakers, the ground boom, and the fight's own
// effects: the goop pillars, the arena's growths, the falling leaves and the burst's flecks.

using namespace beast;

namespace {

namespace E = alt::Effects;
namespace Pi = alt::Effects::BeastPillar;
namespace M = alt::MenuElement;

const FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Every bubble whose text id lies in [from, to] anchored on the k-th speaker of the type.
template <class Place>
void anchor_bubbles(GameFrame& f, int from, int to, int speaker_type, Place place) {
  InstanceList& speakers = f.instances(speaker_type);
  const int count = speakers.size();
  if (count == 0) return;  // no speaker: the bubble keeps its anchor
  int k = 0;
  // The speaker index moves on only for bubbles in the range and wraps at the end: three bubbles
  // with two speakers go to speakers 0, 1 and 0.
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& b) {
    const double id = value(b, M::text_id);
    if (id < from || id > to) return;
    place(b, *speakers.instance(k++ % count));
  });
}

template <class Fn>
void each_effect(GameFrame& f, double kind, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) == kind) fn(sprite_of(e));
  });
}

// Each step runs over all the pillars before the next begins. Merging the loops would change the
// order of the random draws and of the steps that read the countdown.
void update_goop_pillars(GameFrame& f) {
  const double vx = view(f).exact_x, vy = view(f).exact_y;
  // The size is rebuilt from the image on each pass, so the flicker does not add up: twice the
  // image's width, give or take 3, and below twice its height, give or take 2.
  each_effect(f, beast_effect::pillar, [](Sprite& p) { p.set_width(static_cast<float>(2.0 * p.image_width() - random_int(7) + 3)); });
  each_effect(f, beast_effect::pillar, [](Sprite& p) { p.set_height(static_cast<float>(2.0 * p.image_height() + 2 - random_int(5))); });
  // The countdown stands still until the pillar is released, so an unreleased one can wait for as
  // long as needed.
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    if (value(p, Pi::released) == 1) value(p, Pi::countdown) -= frame_units();
  });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    if (value(p, Pi::extension) < 1) {
      // The extension reaches 1 once dt() has added up to 0.1, and is capped so that the reach
      // below stays within 180 pixels.
      value(p, Pi::extension) += 10 * dt();
      if (value(p, Pi::extension) > 1) value(p, Pi::extension) = 1;
    }
  });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    // A waiting pillar is placed from its stored anchor, 90 pixels out at an extension of 0.5.
    // Once the countdown is over this must stop, or it would pull the flying pillar back.
    if (value(p, Pi::countdown) <= 0) return;
    const double a = p.get_angle() - 180, reach = 180 * value(p, Pi::extension);
    p.set_position(value(p, E::x) + reach * cos_deg(a), value(p, E::y) + reach * sin_deg(a));
  });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    // From 40 down, and through the flight, the wider flicker of 10 pixels each way replaces the
    // size set above.
    if (value(p, Pi::countdown) > 40) return;
    p.set_width(static_cast<float>(2.0 * p.image_width() + 10 - random_int(21)));
  });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    if (value(p, Pi::countdown) > 40) return;
    p.set_height(static_cast<float>(2.0 * p.image_height() + 10 - random_int(21)));
    player::set_colour_keeping_alpha(p, 255, 255, 255);
    // Only the pillar with order 1 turns red, while its countdown is above 34 and at most 40.
    // White is set first, so the red ends by itself.
    if (value(p, Pi::countdown) > 34 && value(p, Pi::order) == 1) player::set_colour_keeping_alpha(p, 255, 0, 0);
  });
  // The flying pillars: backwards along their angle, a trail from the first, one launch each.
  Sprite* first_trail = nullptr;
  Sprite* first_launch = nullptr;
  each_effect(f, beast_effect::pillar, [&](Sprite& p) {
    if (value(p, Pi::countdown) > 0) return;
    const double a = p.get_angle() - 180;
    p.set_position(p.exact_x + 2000 * dt() * cos_deg(a), p.exact_y + 2000 * dt() * sin_deg(a));
    value(p, Pi::trail) += frame_units();
    if (value(p, Pi::trail) >= 0) {
      // Taking 3 off instead of resetting to 0 keeps the remainder, so the trail's rhythm does not
      // depend on the frame rate. Each due pillar pays its 3, though only the first one found
      // leaves a trail in this pass.
      value(p, Pi::trail) -= 3;
      if (first_trail == nullptr) first_trail = &p;
    }
  });
  if (first_trail != nullptr) {
    spawn_effect_call(f, "Back", first_trail->exact_x, first_trail->exact_y,
                      property_text({"Animation,Default3,AnimFrame,7,Filter,255,#SubOpacity,800,Angle,",
                                     number_to_string(first_trail->get_angle())}),
                      {type_id::Effects});
  }
  // The launched mark makes this happen once for each pillar. Pillars launched in the same pass
  // share one shake and one sound, placed at the first of them.
  each_effect(f, beast_effect::pillar, [&](Sprite& p) {
    if (value(p, Pi::countdown) > 0 || value(p, Pi::launched) != 0) return;
    value(p, Pi::launched) = 1;
    value(p, Pi::sweep) = 0;
    if (first_launch == nullptr) first_launch = &p;
  });
  if (first_launch != nullptr) {
    shake_view(f, 6);
    play_sound_call(f, sound_id::pillar_hum, 2.0, first_launch->exact_x, -4, {type_id::Effects});
  }
  each_effect(f, beast_effect::pillar, [&](Sprite& p) {
    if (value(p, Pi::countdown) > 0) return;
    // Pillars are removed past the view's left or top edge, once they are beyond it by more than
    // the image's width, which serves as the margin on both axes.
    if (p.exact_x < vx - p.image_width() || p.exact_y < vy - p.image_width()) p.destroy();
  });
}

void update_growing_effects(GameFrame& f) {
  namespace G = alt::Effects::BeastGrowth;
  each_effect(f, beast_effect::growth, [](Sprite& g) {
    value(g, E::cutscenemade) = 0;
    value(g, G::growth) += 3 * dt();
    value(g, G::sway) += 90 * dt();
    g.set_angle(static_cast<float>(3 * sin_deg(value(g, G::sway))));
    // The angle is set before the wrap. Taking off a full turn leaves the sine unchanged, so the
    // sway of 3 degrees each way does not jump.
    if (value(g, G::sway) >= kFullTurn) value(g, G::sway) -= kFullTurn;
    // The cap comes before the sizes are set, so a long frame cannot show the growth larger than
    // full size. At 0.5 an image 40 high stands 40 high, and 80 when grown.
    if (value(g, G::growth) > 1) value(g, G::growth) = 1;
    g.set_width(static_cast<float>(2.0 * g.image_width() * value(g, G::growth) * value(g, G::width_factor)));
    g.set_height(static_cast<float>(2.0 * g.image_height() * value(g, G::growth)));
  });
}

void cull_falling_leaves(GameFrame& f) {
  const double vx = view(f).exact_x, bottom = view(f).exact_y + 16 + global_number(f, global_value::view_height);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // Leaves are told apart by their animation, not by an effect type, so an effect given another
    // animation is no longer removed here.
    if (!sprite_of(e).animation_is("Pallisund")) return;
    if (e.exact_x < vx - 16 || e.exact_y >= bottom) e.destroy();
  });
}

void update_drifting_flecks(GameFrame& f) {
  namespace Fl = alt::Effects::BeastFleck;
  const double bottom = view(f).exact_y + 16 + global_number(f, global_value::view_height);
  each_effect(f, beast_effect::fleck, [&](Sprite& e) {
    value(e, Fl::sway) += kFullTurn * dt();
    e.set_angle(static_cast<float>(10 * sin_deg(value(e, Fl::sway))));
    if (e.exact_y >= bottom) {
      e.destroy();
      // A destroyed fleck must skip the drift steps below.
      return;
    }
    // The burst's own movement has to run out first. Then the drift begins once: the slowdown is
    // cleared so that the speed can build up again, towards a top speed drawn from 100 to 349.
    if (value(e, E::movespeed) <= 0 && value(e, Fl::drifting) == 0) {
      value(e, E::slowdown) = 0;
      value(e, Fl::drifting) = 1;
      value(e, Fl::top_speed) = 100 + random_int(250);
      value(e, E::movedir) = 135;
    }
    if (value(e, Fl::top_speed) > value(e, E::movespeed) && value(e, Fl::drifting) == 1) {
      // The speed is not clamped, so it can pass the top speed by part of one step before it stops
      // growing.
      value(e, E::movespeed) += 80 * dt();
    }
  });
}

}  // namespace

void anchor_fight_bubbles(GameFrame& f) {
  const double vx = view(f).exact_x, vy = view(f).exact_y;
  anchor_bubbles(f, beast_line::first_ally, beast_line::last_ally, type_id::N_Pimbrel, [&](FrameObject& b, FrameObject& ally) {
    // Offsets count from the view's corner. Half the width centres the bubble on the ally: ally at
    // 500, width 200 and view at 100 give 300.
    value(b, M::offset_x) = ally.exact_x - static_cast<float>(0.5f * static_cast<float>(value(b, M::width))) - vx;
    value(b, M::offset_y) = ally.exact_y - 180 - vy;
  });
  anchor_bubbles(f, beast_line::first_beast, beast_line::last_beast, type_id::BossPart, [&](FrameObject& b, FrameObject& part) {
    // The beast's bubble sits wholly to the left, with a gap of 100 pixels: part at 500, width 200
    // and view at 100 give 100.
    value(b, M::offset_x) = part.exact_x - value(b, M::width) - 100 - vx;
    value(b, M::offset_y) = part.exact_y - 60 - vy;
  });
}

void run_ground_boom(GameFrame& f) {
  // The boom goes off on each call that finds the key at exactly 1, so the key must move on for it
  // to happen once.
  if (get(f, Key::anim_lerp) != 1) return;
  const double ground = get(f, Key::ground), vx = view(f).exact_x;
  for (double dx : {250, 450, 650, 850}) spawn_random_call(f, "Sprites", vx + dx, ground, "#Value2,3");
  for (int i = 0; i < 4; ++i) {
    // Both draws go into locals, speed first, because C++ does not fix the order in which call
    // arguments are evaluated. The smoke starts 250 to 849 pixels from the view's left edge.
    const int speed = 150 + random_int(150);
    const int dx = random_int(600);
    spawn_effect_call(f, "Sprites", vx + 250 + dx, ground,
                      property_text({"Animation,Smoke 2,#MoveDir,-90,Width*,3,Height*,3,#MoveSpeed,", int_to_string(speed)}));
  }
}

// Unlike the guarded routines above, this tests neither the world flags nor the section, so the
// caller decides when the effects run.
void run_beast_effects(GameFrame& f) {
  update_goop_pillars(f);
  update_growing_effects(f);
  cull_falling_leaves(f);
  update_drifting_flecks(f);
}
