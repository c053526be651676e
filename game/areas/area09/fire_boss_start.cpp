// The fire boss fight's set-up: the boss's box and body, his hit points, the fight's keys and the
// arena's side markers; the hazards lifted when the fight proper begins; the bar's fill.

#include "game/areas/area09/fire_boss_internal.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;
namespace G = alt::Gadget;

constexpr double kHealth = 4000, kShortHealth = 3100;
constexpr double kHazardLift = 176;

struct FirstValue {
  Key key;
  double value;
};
constexpr FirstValue kStartKeys[] = {
    {Key::start, 0},   {Key::trail, 0},      {Key::center, 1280},   {Key::move1, 0},      {Key::move2, 0},
    {Key::move3, 0},   {Key::move4, 0},      {Key::move5, 0},       {Key::move6, 0},      {Key::ignited, 0},
    {Key::ignited2, 1}, {Key::ignitetime, 0}, {Key::wasx, 0},       {Key::wasy, 0},       {Key::gox, 0},
    {Key::goy, 0},     {Key::peakx, 0},      {Key::peaky, 0},       {Key::lerp, 0},       {Key::el_move, 0},
    {Key::el_move2, 0}, {Key::landing, 0},
};

bool hazard(const FrameObject& g) { return !g.is_destroyed() && value(g, G::kind) == gadget_kind::electric_trap; }

Sprite& create_boss(GameFrame& f) {
  Sprite& n = new_sprite(f, type_id::NPC, 1728, 0, level_layer::collisions);
  value(n, N::type) = npc_kind::section_boss;
  // The body sync places the box on its target values from the first pass on: they start where
  // the box is, not at the room's corner.
  value(n, N::x) = n.exact_x;
  value(n, N::y) = n.exact_y;
  value(n, N::enabled) = 0;
  value(n, N::health) = value(n, N::maxhealth) = kHealth;
  value(n, N::decelerate) = 1000;
  value(n, N::width) = 22;
  value(n, N::height) = 94;
  value(n, N::direction) = -1;
  value(n, N::deathstyle) = 2;
  value(n, N::drop) = 0;
  value(n, N::quads) = 0;
  text(n, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  n.set_width(22);
  n.set_height(94);
  return n;
}

}  // namespace

void start_fire_boss_fight(GameFrame& f) {
  Sprite& n = create_boss(f);
  Sprite& body = new_sprite(f, type_id::N_Bluvanek, std::trunc(n.exact_x), std::trunc(n.exact_y), level_layer::sprites);
  if (FrameObject* companion = first_of(f, type_id::N_Yeska)) body.move_behind(*companion);
  body.flags |= kFlagShaderOff;

  const double challenge = global_number(f, global_value::challenge_level);
  if (challenge > 0) value(n, N::health) = value(n, N::maxhealth) = kHealth;
  if (challenge == 2) value(n, N::health) = value(n, N::maxhealth) = kShortHealth;
  if (story_has(f, HT_SLOT(), "bossrush")) value(n, N::health) = value(n, N::maxhealth) = kShortHealth;

  for (const FirstValue& k : kStartKeys) insert(f, k.key, k.value);

  const double center = get(f, Key::center);
  with_kept(f, type_id::Gadget, SelectionStart::select_all, is_side_marker, [&](InstanceList& list) {
    for_each_selected(list, [&](FrameObject& g) { value(g, G::value7) = sign(g.exact_x - center); });
    for_each_selected(list, [&](FrameObject& g) { value(g, G::value10) = value(g, G::value7); });
    for_each_selected(list, [&](FrameObject& g) { value(g, G::value8) = g.exact_y; });
  });
}

void raise_fire_boss_hazards(GameFrame& f) {
  with_kept(f, type_id::Gadget, SelectionStart::select_all, hazard, [&](InstanceList& gadgets) {
    for_each_selected(gadgets, [](FrameObject& g) { g.set_y(g.exact_y - kHazardLift); });
    for_each_selected(gadgets, [](FrameObject& g) { value(g, G::value11) = value(g, G::value10) + value(g, G::value9); });
    // Each kind-24 effect is paired with the hazards in turn (the n-th effect with the n-th
    // hazard, cycling) and rises only when it belongs to its partner.
    SelectionGuard effects(f, type_id::Effects, SelectionStart::select_all);
    InstanceList& list = f.instances(type_id::Effects);
    keep_selected(list, [](const FrameObject& e) {
      return !e.is_destroyed() && value(e, alt::Effects::type) == effect_kind::inert_24;
    });
    int i = 0;
    keep_selected(list, [&](const FrameObject& e) {
      const FrameObject& g = *gadgets.paired(i++);
      return value(e, alt::Effects::variable) == value(g, G::id);
    });
    for_each_selected(list, [](FrameObject& e) { e.set_y(e.exact_y - kHazardLift); });
  });
}

void copy_boss_health_to_bar(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss, [&](InstanceList& npcs) {
    int i = 0;
    for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p) {
      value(p, alt::HudPiece::BossBar::health) = value(*npcs.paired(i++), N::health);
    });
    i = 0;
    for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p) {
      value(p, alt::HudPiece::BossBar::max_health) = value(*npcs.paired(i++), N::maxhealth);
    });
  });
}

}  // namespace fire_boss
