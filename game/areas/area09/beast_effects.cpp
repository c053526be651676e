// The beast fight's bubbles following their speakers, the ground boom, and the fight's own
// effects: the goop pillars, the arena's growths, the falling leaves and the burst's flecks.

#include <string>

#include "game/areas/area09/beast_boss.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/number_text.h"

using namespace beast;

namespace {

namespace E = alt::Effects;
namespace Pi = alt::Effects::BeastPillar;
namespace M = alt::MenuElement;

// Needs a ViewAnchor in the scene, because the result of first_of is dereferenced as it comes.
const FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Every bubble whose text id lies in [from, to] anchored on the k-th speaker of the type.
template <class Place>
void anchor_bubbles(GameFrame& f, int from, int to, int speaker_type, Place place) {
  InstanceList& speakers = f.instances(speaker_type);
  const int count = speakers.size();
  // The return also keeps the modulo below from dividing by zero.
  if (count == 0) return;  // no speaker: the bubble keeps its anchor
  int k = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& b) {
    const double id = value(b, M::text_id);
    if (id < from || id > to) return;
    // k advances only for bubbles in the id range, so the speakers are dealt out in turn: three
    // bubbles and two speakers give 0, 1, 0.
    place(b, *speakers.instance(k++ % count));
  });
}

// Hands fn the live effects of one kind. An effect destroyed in one pass is skipped by the passes
// after it.
template <class Fn>
void each_effect(GameFrame& f, double kind, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!e.is_destroyed() && value(e, E::type) == kind) fn(sprite_of(e));
  });
}

// Runs a pillar through waiting, warning and flight, all read from its countdown. Each step is a
// pass of its own over the pillars, so one step is finished for all of them before the next
// begins.
void update_goop_pillars(GameFrame& f) {
  const double vx = view(f).exact_x, vy = view(f).exact_y;
  // The size is worked out from the image, not from the current size, so the random jitter never
  // adds up over updates.
  each_effect(f, beast_effect::pillar, [](Sprite& p) { p.set_width(static_cast<float>(2.0 * p.image_width() - random_int(7) + 3)); });
  each_effect(f, beast_effect::pillar, [](Sprite& p) { p.set_height(static_cast<float>(2.0 * p.image_height() + 2 - random_int(5))); });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    // Until released is 1 the countdown stands still and the pillar holds its phase.
    if (value(p, Pi::released) == 1) value(p, Pi::countdown) -= frame_units();
  });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    if (value(p, Pi::extension) < 1) {
      // At 10 a second the pillar is fully out after a tenth of a second.
      value(p, Pi::extension) += 10 * dt();
      if (value(p, Pi::extension) > 1) value(p, Pi::extension) = 1;
    }
  });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    // A pillar in flight must skip this, or it would be put back at its base on each update.
    if (value(p, Pi::countdown) <= 0) return;
    // The pillar slides out opposite to its angle, up to 180 pixels from its base: at angle 180
    // and extension 0.5 it stands 90 pixels to the right.
    const double a = p.get_angle() - 180, reach = 180 * value(p, Pi::extension);
    p.set_position(value(p, E::x) + reach * cos_deg(a), value(p, E::y) + reach * sin_deg(a));
  });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    if (value(p, Pi::countdown) > 40) return;
    // Replaces the milder jitter set above for the last 40 units of the countdown, and in flight
    // too.
    p.set_width(static_cast<float>(2.0 * p.image_width() + 10 - random_int(21)));
  });
  each_effect(f, beast_effect::pillar, [](Sprite& p) {
    if (value(p, Pi::countdown) > 40) return;
    p.set_height(static_cast<float>(2.0 * p.image_height() + 10 - random_int(21)));
    player::set_colour_keeping_alpha(p, 255, 255, 255);
    // White is set first so that the red ends by itself: the pillar with order 1 is red at
    // countdown 37 and white again at 34.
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
      // Subtracting 3 rather than resetting keeps the remainder, so the average spacing stays at 3
      // frame units. Pillars that fall due together all pay, but only the first leaves a trail.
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
  each_effect(f, beast_effect::pillar, [&](Sprite& p) {
    // The launched flag lets a pillar through once; several launching in the same update share one
    // shake and one sound.
    if (value(p, Pi::countdown) > 0 || value(p, Pi::launched) != 0) return;
    value(p, Pi::launched) = 1;
    value(p, Pi::sweep) = 0;
    if (first_launch == nullptr) first_launch = &p;
  });
  if (first_launch != nullptr) {
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = 6;
    play_sound_call(f, sound_id::pillar_hum, 2.0, first_launch->exact_x, -4, {type_id::Effects});
  }
  // Removal comes last, after the pointers kept for the trail and the launch have been used.
  each_effect(f, beast_effect::pillar, [&](Sprite& p) {
    if (value(p, Pi::countdown) > 0) return;
    if (p.exact_x < vx - p.image_width() || p.exact_y < vy - p.image_width()) p.destroy();
  });
}

void update_growing_effects(GameFrame& f) {
  namespace G = alt::Effects::BeastGrowth;
  // Growths reach full size in a third of a second and rock by up to 3 degrees either way. Only
  // angle and size change here; run_beast_elevator carries them down with the scenery.
  each_effect(f, beast_effect::growth, [](Sprite& g) {
    value(g, E::cutscenemade) = 0;
    value(g, G::growth) += 3 * dt();
    value(g, G::sway) += 90 * dt();
    g.set_angle(static_cast<float>(3 * sin_deg(value(g, G::sway))));
    if (value(g, G::sway) >= kFullTurn) value(g, G::sway) -= kFullTurn;
    // Clamped before the size is set, so a long frame cannot overshoot: an image 50 wide at growth
    // 0.5 and factor 1 is drawn 50 wide, and 100 at full growth.
    if (value(g, G::growth) > 1) value(g, G::growth) = 1;
    g.set_width(static_cast<float>(2.0 * g.image_width() * value(g, G::growth) * value(g, G::width_factor)));
    g.set_height(static_cast<float>(2.0 * g.image_height() * value(g, G::growth)));
  });
}

void cull_falling_leaves(GameFrame& f) {
  const double vx = view(f).exact_x, bottom = view(f).exact_y + 16 + global_number(f, global_value::view_height);
  // Leaves are told by their animation, not by their effect kind, so each_effect does not serve
  // here.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed() || !sprite_of(e).animation_is("Pallisund")) return;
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
      return;
    }
    // A fleck first spends its starting speed; once that is gone it turns to direction 135 with a
    // top speed of its own. The drifting flag makes this happen once, so the top speed is not
    // drawn again.
    if (value(e, E::movespeed) <= 0 && value(e, Fl::drifting) == 0) {
      value(e, E::slowdown) = 0;
      value(e, Fl::drifting) = 1;
      value(e, Fl::top_speed) = 100 + random_int(250);
      value(e, E::movedir) = 135;
    }
    // Also runs in the update that starts the drift. The speed is not clamped, so it may pass the
    // top by less than one step.
    if (value(e, Fl::top_speed) > value(e, E::movespeed) && value(e, Fl::drifting) == 1) {
      value(e, E::movespeed) += 80 * dt();
    }
  });
}

}  // namespace

void anchor_fight_bubbles(GameFrame& f) {
  const double vx = view(f).exact_x, vy = view(f).exact_y;
  anchor_bubbles(f, beast_line::first_ally, beast_line::last_ally, type_id::N_Pimbrel, [&](FrameObject& b, FrameObject& ally) {
    // Offsets are relative to the view, and the bubble is centred on the ally: ally at 500, width
    // 200 and view at 100 give 300.
    value(b, M::offset_x) = ally.exact_x - static_cast<float>(0.5f * static_cast<float>(value(b, M::width))) - vx;
    value(b, M::offset_y) = ally.exact_y - 180 - vy;
  });
  anchor_bubbles(f, beast_line::first_beast, beast_line::last_beast, type_id::BossPart, [&](FrameObject& b, FrameObject& part) {
    // The full width is taken off here, which keeps the bubble left of the part with a gap of 100
    // pixels.
    value(b, M::offset_x) = part.exact_x - value(b, M::width) - 100 - vx;
    value(b, M::offset_y) = part.exact_y - 60 - vy;
  });
}

void run_ground_boom(GameFrame& f) {
  Hashtable& k = keys(f);
  // The key is only read here, so the boom spawns again on each call for as long as it is exactly
  // 1.
  if (k.get_number_cached(HT_SLOT(), "anim_lerp") != 1) return;
  const double ground = k.get_number_cached(HT_SLOT(), "me-ground"), vx = view(f).exact_x;
  for (double dx : {250, 450, 650, 850}) spawn_random_call(f, "Sprites", vx + dx, ground, "#Value2,3");
  for (int i = 0; i < 4; ++i) {
    // Speed and place are drawn in separate statements because C++ leaves the evaluation order of
    // call arguments open.
    const int speed = 150 + random_int(150);
    const int dx = random_int(600);
    spawn_effect_call(f, "Sprites", vx + 250 + dx, ground,
                      property_text({"Animation,Smoke 2,#MoveDir,-90,Width*,3,Height*,3,#MoveSpeed,", int_to_string(speed)}));
  }
}

// Meant for one call per update: the passes advance by frame time, so a second call would double
// their motion.
void run_beast_effects(GameFrame& f) {
  update_goop_pillars(f);
  update_growing_effects(f);
  cull_falling_leaves(f);
  update_drifting_flecks(f);
}
