// The generic motion and lifetime of every effect, whatever its kind: straight or ballistic
// motion, slowing, fading, growth, spin, ageing and death, the culling of falling debris, the
// purge of scene-made objects in cutscenes, and contact damage. Each step selects afresh from the
// whole `Effects` list, in this order.

#include <cmath>

#include "game/effects/effects.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// "life" stops here while the effect has no "death".
constexpr double kLifeCap = 100.0;
// Falling debris: "variable" 1 while inside the view, -1 on the first pass outside after that.
constexpr double kDebrisInView = 1.0;
constexpr double kDebrisLeftView = -1.0;
// How far beyond the protagonist's box (in parts of the effect's own size) an effect touches.
constexpr double kContactReach = 0.8;

// Narrows the caller's Effects selection by keep, then runs fn(list) when something remains; the
// caller's selection comes back afterwards.
template <class Keep, class Fn>
void with_effects(GameFrame& f, Keep keep, Fn fn) {
  with_kept(f, type_id::Effects, SelectionStart::keep, keep, fn);
}
// The same, acting on each effect that passed.
template <class Keep, class Fn>
void each_effect_where(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::Effects, SelectionStart::keep, keep, fn);
}

void slow_down_effects(GameFrame& f, double dt) {
  with_effects(f, [](FrameObject& o) { return value(o, E::slowdown) > 0.0; }, [&](InstanceList& l) {
    for_each_selected(l, [&](FrameObject& o) { value(o, E::movespeed) -= value(o, E::slowdown) * dt; });
    // stop_slowed_effects
    each_effect_where(f, [](FrameObject& o) { return value(o, E::movespeed) <= 0.0; },
                      [](FrameObject& o) { value(o, E::movespeed) = 0; });
  });
}

void move_straight(GameFrame& f, double dt) {
  with_effects(f, [](FrameObject& o) { return value(o, E::movespeed) > 0.0; }, [&](InstanceList& l) {
    for_each_selected(l, [&](FrameObject& o) {
      const double a = value(o, E::movedir);
      const double v = value(o, E::movespeed);
      o.set_position(o.exact_x + v * dt * cos_deg(a), o.exact_y + v * dt * sin_deg(a));
    });
    slow_down_effects(f, dt);
  });
}

void fade(GameFrame& f, double dt) {
  with_effects(f, [](FrameObject& o) { return value(o, E::subopacity) != 0.0; }, [&](InstanceList& l) {
    for_each_selected(l, [&](FrameObject& o) { value(o, E::opacity) -= value(o, E::subopacity) * dt; });
    for_each_selected(l, [](FrameObject& o) { o.color.a = opacity_to_alpha(round_half_up(value(o, E::opacity))); });
    // cap_fade_in: the alpha written above is not recomputed.
    each_effect_where(
        f, [](FrameObject& o) { return value(o, E::subopacity) < 0.0 && value(o, E::opacity) > kFullOpacity; },
        [](FrameObject& o) { value(o, E::opacity) = kFullOpacity; });
  });
  each_effect_where(
      f, [](FrameObject& o) { return value(o, E::subopacity) != 0.0 && value(o, E::opacity) <= 0.0; },
      [](FrameObject& o) { o.destroy(); });
}

void resize_effects(GameFrame& f, double dt) {
  each_effect_where(f, [](FrameObject& o) { return value(o, E::fixwidth) == 0.0; },
                    [](FrameObject& o) { keep_proportions(sprite_of(o)); });
  with_effects(f, [](FrameObject& o) { return value(o, E::fixwidth) != 0.0; }, [&](InstanceList& l) {
    for_each_selected(l, [&](FrameObject& o) {
      sprite_of(o).set_height(static_cast<float>(sprite_of(o).get_height() + value(o, E::resize) * dt));
    });
    for_each_selected(l, [](FrameObject& o) { sprite_of(o).set_width(static_cast<float>(value(o, E::fixwidth))); });
  });
  each_effect_where(f, [](FrameObject& o) { return value(o, E::fixheight) != 0.0; },
                    [](FrameObject& o) { sprite_of(o).set_height(static_cast<float>(value(o, E::fixheight))); });
  each_effect_where(f, [](FrameObject& o) { return sprite_of(o).get_width() <= 0.0; },
                    [](FrameObject& o) { o.destroy(); });
  each_effect_where(f, [](FrameObject& o) { return sprite_of(o).get_height() <= 0.0; },
                    [](FrameObject& o) { o.destroy(); });
}

void grow(GameFrame& f, double dt) {
  with_effects(f, [](FrameObject& o) { return value(o, E::resize) != 0.0; }, [&](InstanceList& l) {
    for_each_selected(l, [&](FrameObject& o) {
      sprite_of(o).set_width(static_cast<float>(sprite_of(o).get_width() + value(o, E::resize) * dt));
    });
    resize_effects(f, dt);
  });
}

void spin(GameFrame& f, double dt) {
  each_effect_where(f, [](FrameObject& o) { return value(o, E::angle) != 0.0; }, [&](FrameObject& o) {
    o.set_angle(static_cast<float>(sprite_of(o).get_angle() + value(o, E::angle) * dt));
  });
}

// Debris that was inside the view on one pass and is outside it on the next goes.
void cull_debris_leaving_view(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double left = anchor.exact_x;
  const double top = anchor.exact_y;
  const double right = left + global_number(f, global_value::view_width);
  const double bottom = top + global_number(f, global_value::view_height);
  with_effects(f, [](FrameObject& o) { return value(o, E::type) == effect_kind::leaf_debris; }, [&](InstanceList&) {
    each_effect_where(f, [](FrameObject& o) { return value(o, E::variable) == kDebrisInView; },
                      [](FrameObject& o) { value(o, E::variable) = kDebrisLeftView; });
    auto in_view = [&](FrameObject& o) {
      return o.exact_x >= left && o.exact_x < right && o.exact_y >= top && o.exact_y < bottom;
    };
    each_effect_where(f, in_view, [](FrameObject& o) { value(o, E::variable) = kDebrisInView; });
    each_effect_where(f, [](FrameObject& o) { return value(o, E::variable) == kDebrisLeftView; },
                      [](FrameObject& o) { o.destroy(); });
  });
}

void age(GameFrame& f) {
  // Every effect ages, whatever is selected.
  const double age = frame_units();
  for_each_instance(f, type_id::Effects, [age](FrameObject& o) { value(o, E::life) += age; });
  // cap_effect_life
  each_effect_where(f, [](FrameObject& o) { return value(o, E::death) == 0.0 && value(o, E::life) > kLifeCap; },
                    [](FrameObject& o) { value(o, E::life) = kLifeCap; });
  each_effect_where(
      f, [](FrameObject& o) { return value(o, E::death) > 0.0 && value(o, E::life) >= value(o, E::death); },
      [](FrameObject& o) { o.destroy(); });
}

void purge_cutscene_objects(GameFrame& f) {
  each_effect_where(
      f, [](FrameObject& o) { return value(o, E::cutscenemade) > 0.0 && value(o, E::dontdestroy) != 1.0; },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(f, type_id::Randoms, SelectionStart::keep,
                 [](FrameObject& o) { return value(o, alt::Randoms::cutscenemade) > 0.0; },
                 [](FrameObject& o) { o.destroy(); });
}

// "movedir" is the x speed, "gravity" the y speed and -"movespeed" the downward acceleration;
// the position moves with the speeds of the previous pass.
void move_ballistic_effects(GameFrame& f, double dt) {
  with_effects(f, [](FrameObject& o) { return value(o, E::movespeed) < 0.0; }, [&](InstanceList& l) {
    for_each_selected(l, [&](FrameObject& o) { o.set_x(o.exact_x + value(o, E::movedir) * dt); });
    for_each_selected(l, [&](FrameObject& o) { o.set_y(o.exact_y + value(o, E::gravity) * dt); });
    for_each_selected(l, [&](FrameObject& o) {
      value(o, E::gravity) = value(o, E::gravity) - value(o, E::movespeed) * dt;
    });
  });
}

// An effect touches when its position lies within 0.8 of its own size of the protagonist's box.
// The vertical band runs from 0.8 of its height below the box's top to 0.8 of its height below
// the box's bottom: shifted down, not widened, as the game has it.
void hurt_on_contact_effect(GameFrame& f, FrameObject& effect) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double w = sprite_of(effect).get_width();
  const double h = sprite_of(effect).get_height();
  const double x = effect.exact_x;
  const double y = effect.exact_y;
  const bool touches = x <= mother.get_box_edge(BoxEdge::right) + kContactReach * w &&
                       x >= mother.get_box_edge(BoxEdge::left) - kContactReach * w &&
                       y <= mother.get_box_edge(BoxEdge::bottom) + kContactReach * h &&
                       y >= mother.get_box_edge(BoxEdge::top) + kContactReach * h;
  if (touches) spawn_protagonist_hurt_box(f, value(effect, E::damager));
}

// A harmful effect drops a hurt box on every pass it touches the protagonist, the pass it is
// destroyed included (by its age or fading a step before, or by its kind's row): it stays in the
// list to the pass's end, and the contact selects by "damager" alone.
void contact_damage(GameFrame& f) {
  with_effects(f, [](FrameObject& o) { return value(o, E::damager) > 0.0; }, [&](InstanceList& l) {
    for_each_selected(l, [&](FrameObject& o, int i) {
      f.loop_index = i + 1;
      hurt_on_contact_effect(f, o);
    });
  });
}

}  // namespace

void move_effects_group(GameFrame& f) {
  const double dt = game_manager().frame_time;
  move_straight(f, dt);
  fade(f, dt);
  grow(f, dt);
  spin(f, dt);
  cull_debris_leaving_view(f);
  age(f);
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1.0) purge_cutscene_objects(f);
  move_ballistic_effects(f, dt);
  contact_damage(f);
}
