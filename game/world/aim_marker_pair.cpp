// The pair of effects of kinds 10 and 11 that the first two areas put up at a point (the
// companion's aim markers), and its removal. What the two kinds do belongs to the effects.

#include "game/kit/event_kit.h"
#include "game/common/player_hold.h"
#include "game/objects/factories.h"
#include "game/world/world.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// Both are made off screen and placed by their kinds' behaviour.
constexpr int kMadeAt = -200;

// The effects group's gate, with the gameplay list's and the world's.
bool effects_running(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         level_flag_on(f, level_flag::subtractive_effect);
}

Sprite* make_marker(GameFrame& f, int layer, double kind) {
  Sprite* e = create_object_as<Sprite>(type_id::Effects, kMadeAt, kMadeAt);
  f.create_object(e, level_layer::hud);
  if (layer != level_layer::hud) e->set_layer(layer);
  value(*e, E::type) = kind;
  value(*e, E::x) = param(f, 1);
  value(*e, E::y) = param(f, 2);
  return e;
}

}  // namespace

void spawn_effects_kind10_11_if_active(GameFrame& f) {
  if (effects_running(f)) spawn_effects_kind10_11_body(f);
}

void spawn_effects_kind10_11_body(GameFrame& f) {
  const int layer = param(f, 3) != 0 ? level_layer::collisions : level_layer::hud;
  Sprite* first = make_marker(f, layer, effect_kind::hud_blinker);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  value(*first, E::variable4) = param(f, 1) - anchor.exact_x;
  value(*first, E::variable5) = param(f, 2) - anchor.exact_y;
  value(*first, E::variable3) = param(f, 3);
  value(*first, E::variable6) = param(f, 4);
  first->move_to_back();
  Sprite* second = make_marker(f, layer, effect_kind::hud_spinner);
  second->move_to_back();
}

void destroy_effects_kind10_11_if_active(GameFrame& f) {
  if (effects_running(f)) destroy_shotgun_pieces(f);
}
