// The climbing body: fifteen parts of "Seltrine Beast 2" in phase group 2, made at (0, 0) for the
// transition and the climbing skeleton to place, and the box that takes its damage. The breach
// asks for it once; each request builds one.

#include "game/areas/area09/beast_boss.h"

#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"

using namespace beast;

namespace {

namespace N = alt::NPC;

// The attach values of the climbing parts by id: radius and attach angle (the segments 11 .. 15
// share one row).
struct ClimberPlace {
  int id;
  double radius, angle;
};
constexpr ClimberPlace kClimberPlaces[] = {
    {1, 60, -150}, {3, 35, -135}, {4, 48, -85}, {5, 5, 90}, {7, 100, -15}, {9, 56, -32}, {10, 0, 0},
};
constexpr int kClimberParts = 15;

void place_climber_part(Sprite& p, int n) {
  if (n == beast_part::body) {
    value(p, P::target_x) = p.exact_x;
    value(p, P::target_y) = p.exact_y;
    return;
  }
  if (n >= beast_part::first_segment && n <= beast_part::last_segment) {
    value(p, P::attach_radius) = 82;
    value(p, P::attach_angle) = 87;
    p.force_frame(beast_part::first_segment);
    value(p, P::chain_index) = 5 - (n - beast_part::first_segment);
    p.move_to_back();
    return;
  }
  for (const ClimberPlace& row : kClimberPlaces) {
    if (row.id != n) continue;
    value(p, P::attach_radius) = row.radius;
    value(p, P::attach_angle) = row.angle;
  }
}

}  // namespace

void create_beast_climber(GameFrame& f) {
  show_boss_health_bar_call(f, 1, 0);
  double& counter = global_number(f, global_value::scratch_counter);
  Sprite& box = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
  value(box, N::type) = beast_box::climber;
  value(box, N::enabled) = 0;
  value(box, N::deathstyle) = 2;
  value(box, N::deathpause) = 0;
  value(box, N::health) = 800;
  value(box, N::maxhealth) = 800;
  value(box, N::drop) = 0;
  value(box, N::quads) = 30;
  value(box, N::variable) = counter;
  value(box, N::seeme) = 1;
  value(box, N::width) = 80;
  value(box, N::height) = 80;
  value(box, N::usurper) = 0;
  text(box, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  text(box, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.4";
  counter = 0;
  for (int i = 0; i < kClimberParts; ++i) {
    counter += 1;
    const int n = trunc_i32(counter);
    Sprite& part = new_sprite(f, type_id::BossPart, 0, 0, level_layer::front);
    part.set_animation("Seltrine Beast 2");
    part.force_frame(n);
    value(part, P::part_id) = n;
    value(part, P::parent_id) = beast_part::body;
    value(part, P::phase_group) = beast_phase_group::climbing;
    place_climber_part(part, n);
  }
}

