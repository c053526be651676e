// The summoner's creature, built once when the summoner calls it up: its life box (3750 health,
// hurt by damage types 4 to 6) and its body of 24 parts of the "Obrenn" sheet, each stopped on the
// frame of its part number and given its mount; and the boss health bar fed from its life box.

#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace N = alt::NPC;
namespace P = alt::BossPart::SummonerCreature;

constexpr double kCreatureHealth = 3750, kBoxWidth = 100, kBoxHeight = 300, kCreatureBarKind = 3, kPartsAbove = 64;
constexpr int kCreatureBoxFrame = 2, kPartKinds = 12;

// The creature's parts by their part number (the frame of the "Obrenn" sheet each shows).
enum class CreaturePartKind : int {
  limb_a = 1, limb_b = 2, core = 3, tether = 4, hanging_body = 5, core_shade = 6, core_rider = 7,
  limb_c = 8, limb_d = 9, limb_e = 10, orbiter = 11, front_orbiter = 12
};

int copies_of(int part) {
  switch (static_cast<CreaturePartKind>(part)) {
    case CreaturePartKind::limb_a:
    case CreaturePartKind::limb_b:
    case CreaturePartKind::limb_c:
    case CreaturePartKind::limb_d:
    case CreaturePartKind::limb_e: return 2;
    case CreaturePartKind::tether: return 8;
    default: return 1;
  }
}

// One row of mounts: distance (value 12), direction (9), swing speed (15), amplitude (17) and
// direction speed (19).
struct Mount {
  int part, copy;
  double distance, direction, swing_speed, amplitude, direction_speed;
};
constexpr Mount kMounts[] = {
    {1, 1, 125, 166, 180, 720, 270}, {1, 2, 189, 296, 140, 900, 140}, {2, 1, 80, 139, 200, 240, 300},
    {2, 2, 135, 193, 170, 90, 120},  {3, 1, 110, 17, 0, 0, 0},        {5, 1, 20, 279, 0, 0, 0},
    {8, 1, 114, 229, 90, 400, 200},  {8, 2, 160, 275, 150, 250, 160}, {9, 1, 179, 238, 170, 280, 260},
    {9, 2, 55, 158, 60, 180, 310},   {10, 1, 80, 139, 110, 480, 50},  {10, 2, 135, 193, 190, 45, 300},
    {11, 1, 90, 20, 0, 0, 0},        {12, 1, 110, -180, 0, 0, 0},
};
constexpr double kBodyStartPhase = -20, kOrbiterStartPhase = -135;

void set_creature_part_mount(Sprite& p, int part, int copy) {
  for (const Mount& m : kMounts) {
    if (m.part != part || m.copy != copy) continue;
    value(p, P::mount_distance) = m.distance;
    value(p, P::mount_direction) = m.direction;
    value(p, P::swing_speed) = m.swing_speed;
    value(p, P::swing_amplitude) = m.amplitude;
    value(p, P::limb_direction_speed) = m.direction_speed;
  }
  switch (static_cast<CreaturePartKind>(part)) {
    case CreaturePartKind::hanging_body: value(p, P::phase) = kBodyStartPhase; break;
    case CreaturePartKind::core_shade: p.set_visible(false); break;
    case CreaturePartKind::orbiter:
      value(p, P::orbit_phase) = kOrbiterStartPhase;
      p.move_to_back();
      p.color = Color{192, 192, 192, p.color.a};
      break;
    case CreaturePartKind::front_orbiter: p.set_layer(level_layer::front); break;
    default: break;
  }
}

void create_creature_life_box(GameFrame& f) {
  show_boss_health_bar_call(f, kCreatureBarKind, 0);
  Sprite& obrenn = first_obrenn(f);
  Sprite& box = new_sprite(f, type_id::NPC, std::trunc(obrenn.exact_x), std::trunc(obrenn.exact_y), level_layer::collisions);
  value(box, N::type) = npc_kind::creature_life_box;
  box.force_frame(kCreatureBoxFrame);
  value(box, N::maxhealth) = kCreatureHealth;
  value(box, N::health) = value(box, N::maxhealth);
  value(box, N::enabled) = 0;
  value(box, N::vulnerable) = 1;
  value(box, N::width) = kBoxWidth;
  value(box, N::height) = kBoxHeight;
  value(box, N::deathpause) = 0;
  value(box, N::drop) = 0;
  value(box, N::usurper) = 0;
  box.set_width(static_cast<float>(kBoxWidth));
  box.set_height(static_cast<float>(kBoxHeight));
  text(box, N::weaknesses) = "0,0,0,1,1,1,0,0,0,0,0";
  text(box, N::weakmulti) = "0,0,0,0,-0.5,-0.5,0,0,0,0,0";
}

}  // namespace

void build_creature_body(GameFrame& f) {
  create_creature_life_box(f);
  const double x = std::trunc(get(f, Key::rx));
  for (int part = 1; part <= kPartKinds; ++part) {
    for (int copy = 1; copy <= copies_of(part); ++copy) {
      Sprite& p = new_sprite(f, type_id::BossPart, x, std::trunc(first_obrenn(f).exact_y - kPartsAbove), level_layer::sprites);
      p.set_animation("Obrenn");
      p.force_frame(part);
      value(p, P::part_number) = part;
      value(p, P::copy_number) = copy;
      value(p, P::mount_x) = p.exact_x;
      value(p, P::mount_y) = p.exact_y;
      set_creature_part_mount(p, part, copy);
    }
    for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) { o.move_to_front(); });
  }
}

void creature_health_bar_values(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::select_all,
            [](FrameObject& n) { return !n.is_destroyed() && value(n, N::type) == npc_kind::creature_life_box; },
            [&](InstanceList&) {
              for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& piece, int n) {
                FrameObject& box = *partner(f, type_id::NPC, n);
                value(piece, alt::HudPiece::BossBar::health) = value(box, N::health);
                value(piece, alt::HudPiece::BossBar::max_health) = value(box, N::maxhealth);
              });
            });
}

}  // namespace summoner
