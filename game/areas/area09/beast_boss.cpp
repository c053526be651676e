// The beast's root: the phases, the climbing body on request, the set-up, the body's animation, the
// shockwave, the bubbles, the attacks, the effects, the elevator, the skeleton, the cores, the bar,
// the thunder and the ally, in that order on every pass; and the set-up itself.

#include "game/areas/area09/beast_boss.h"

#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/hashtable.h"

using namespace beast;

namespace {

namespace N = alt::NPC;
namespace C = alt::Gadget::BeastCore;

double phase(GameFrame& f) { return keys(f).get_number_cached(HT_SLOT(), "me-behave1"); }

bool in_group(const FrameObject& p, int group) { return value(p, P::phase_group) == group; }

// Runs `group` with the BossParts of the phase group selected, when there are any.
void on_phase_parts(GameFrame& f, int group, void (*step)(GameFrame&)) {
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [group](FrameObject& p) { return in_group(p, group); },
      [&](InstanceList&) { step(f); });
}

bool bar_piece(const FrameObject& p) {
  const double kind = value(p, alt::HudPiece::kind);
  return kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame;
}

void init_beast_anim_keys(Hashtable& k) {
  k.set_int_if_absent_cached(HT_SLOT(), "from_x", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "from_y", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "from_a", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_new", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_add", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_sine", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_sine2", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_goop", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_twitch", 50);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_val", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_lerp", 0);
}

void insert_fight_keys(GameFrame& f, Hashtable& k) {
  k.set_int_if_absent_cached(HT_SLOT(), "me-start", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-lessrepeat", -1);
  k.set_int_if_absent_cached(HT_SLOT(), "me-forceadds", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-thornvary", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-center", 1856);
  k.set_int_if_absent_cached(HT_SLOT(), "me-ground", 576);
  k.set_int_if_absent_cached(HT_SLOT(), "me-scroll", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-move1", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-move2", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-move3", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-move4", 0);
  k.set_string_if_absent_cached(HT_SLOT(), "me-string", "");
  k.set_int_if_absent_cached(HT_SLOT(), "me-bodx", 1986);
  k.set_int_if_absent_cached(HT_SLOT(), "me-body", 560);
  k.set_int_if_absent_cached(HT_SLOT(), "me-bodx2", 2246);
  k.set_int_if_absent_cached(HT_SLOT(), "me-body2", 200);
  k.set_int_if_absent_cached(HT_SLOT(), "me-handx", 2350);
  k.set_int_if_absent_cached(HT_SLOT(), "me-handy", 420);
  k.set_int_if_absent_cached(HT_SLOT(), "me-handsound1", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-handsound2", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-throb", 480);
  k.set_int_if_absent_cached(HT_SLOT(), "me-climbspeed", 80);
  // The draw is made whether or not the key stands already.
  k.set_int_if_absent_cached(HT_SLOT(), "thundar", 100 + random_int(100));
  k.set_int_if_absent_cached(HT_SLOT(), "me-pickweakones", 0);
  (void)f;
}

void set_npc_box(Sprite& n, double maxhealth, double width, double height) {
  value(n, N::enabled) = 0;
  value(n, N::deathstyle) = 2;
  value(n, N::maxhealth) = maxhealth;
  value(n, N::drop) = 0;
  value(n, N::quads) = 0;
  value(n, N::width) = width;
  value(n, N::height) = height;
  value(n, N::usurper) = 0;
}

void size_npc_box(Sprite& n) {
  value(n, N::health) = value(n, N::maxhealth);
  n.set_width(static_cast<float>(value(n, N::width)));
  n.set_height(static_cast<float>(value(n, N::height)));
}

// The attach values of the fourteen parts by id: radius, attach angle, parent, order, kind.
struct PartPlace {
  int id;
  double radius, angle;
  int parent, order, kind;
};
constexpr PartPlace kPlaces[] = {
    {3, 133, -60, 13, 2, beast_part_kind::hung_on_13},
    {4, 115, -140, beast_part::body, 0, 0},
    {5, 89, -67, beast_part::body, 0, 0},
    {7, 397, -66, beast_part::body, 0, 0},
    {8, 14, -180, beast_part::body, 0, 0},
    {9, 53, 70, beast_part::body, 0, 0},
    {10, 57, -115, 13, 3, beast_part_kind::hung_on_13},
    {11, 325, -50, beast_part::body, 0, beast_part_kind::carrier},
    {12, 115, -78, 13, 1, beast_part_kind::hung_on_13},
    {13, 325, -50, beast_part::body, 0, beast_part_kind::carrier},
    {14, 0, 0, beast_part::body, 0, beast_part_kind::hand_and_arm},
    {15, 277, -61, beast_part::body, 0, 0},
};
// Part 8 carries the protagonist's sprite just in front of it.
constexpr int kPartBeforeProtagonist = 8;
constexpr double kOffView = -1200;

void place_beast_part(GameFrame& f, Sprite& p, int n) {
  Hashtable& k = keys(f);
  if (n == beast_part::hand || n == beast_part::body) {
    const double y = n == beast_part::hand ? k.get_number_cached(HT_SLOT(), "me-handy")
                                           : k.get_number_cached(HT_SLOT(), "me-body");
    p.set_position(kOffView, trunc_i32(y));
    value(p, P::target_x) = p.exact_x;
    value(p, P::target_y) = p.exact_y;
    if (n == beast_part::hand) value(p, P::kind) = beast_part_kind::hand_and_arm;
    return;
  }
  for (const PartPlace& row : kPlaces) {
    if (row.id != n) continue;
    value(p, P::attach_radius) = row.radius;
    value(p, P::attach_angle) = row.angle;
    value(p, P::parent_id) = row.parent;
    value(p, P::attach_order) = row.order;
    value(p, P::kind) = row.kind;
  }
  if (n == kPartBeforeProtagonist) first_of(f, type_id::Tavik)->move_in_front(p);
}

struct CorePlace {
  const char* weakmulti;  // null: as created
  double maxhealth, seeme, size;
  const char* animation;
  double host, angle, radius, pulse;
};
constexpr CorePlace kCores[] = {
    {nullptr, 800, 1, 120, "Beast Spot", beast_part::body, -135, 160, 120},
    {"0,0,0,1,0,0,0,0,0,0,-0.3", 350, 0, 120, "Beast Spot", 5, -70, 190, 240},
    {"0,0,0,1,0,0,0,0,0,0,-0.3", 200, 1, 60, "Beast Spot 2", 11, -55, 220, 0},
};

void create_beast_cores(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  for (int i = 0; i < 3; ++i) {
    counter += 1;
    const int n = trunc_i32(counter);
    const CorePlace& c = kCores[static_cast<size_t>((n - 1) % 3)];
    Sprite& core = new_sprite(f, type_id::Gadget, 0, 0, level_layer::back);
    value(core, alt::Gadget::kind) = beast_gadget::core;
    value(core, C::number) = n;
    core.set_animation("Beast Spot");
    core.move_to_back();
    Sprite& npc = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
    value(npc, N::type) = beast_box::core;
    set_npc_box(npc, 800, 120, 120);
    value(npc, N::variable) = n;
    value(npc, N::seeme) = 1;
    text(npc, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
    text(npc, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.4";
    if (c.weakmulti != nullptr) text(npc, N::weakmulti) = c.weakmulti;
    value(npc, N::maxhealth) = c.maxhealth;
    value(npc, N::seeme) = c.seeme;
    value(npc, N::width) = c.size;
    value(npc, N::height) = c.size;
    core.set_animation(c.animation);
    value(core, C::host_part) = c.host;
    value(core, C::orbit_angle) = c.angle;
    value(core, C::orbit_radius) = c.radius;
    value(core, C::pulse) = c.pulse;
    size_npc_box(npc);
  }
}

}  // namespace

void beast_fight_start(GameFrame& f) {
  show_boss_health_bar_call(f, 3, 0);
  Hashtable& k = keys(f);
  insert_fight_keys(f, k);
  init_beast_anim_keys(k);
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 1;
  const double center = k.get_number_cached(HT_SLOT(), "me-center");
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, trunc_i32(center),
                            trunc_i32(first_of(f, type_id::ViewAnchor)->exact_y), level_layer::collisions);
  value(wall, alt::ObstacleBox::wall_id) = 66;
  value(wall, alt::ObstacleBox::group_id) = 433;
  wall.set_width(128);
  wall.set_height(720);
  value(wall, alt::ObstacleBox::home_x) = wall.exact_x;
  value(wall, alt::ObstacleBox::home_y) = wall.exact_y;

  Sprite& body = new_sprite(f, type_id::NPC, trunc_i32(center + 64),
                            trunc_i32(k.get_number_cached(HT_SLOT(), "me-ground")), level_layer::collisions);
  value(body, N::type) = beast_box::body;
  set_npc_box(body, 1000, 128, 520);
  text(body, N::weaknesses) = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
  text(body, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.3";
  size_npc_box(body);

  for (int i = 0; i < 14; ++i) {
    counter += 1;
    const int n = trunc_i32(counter);
    Sprite& part = new_sprite(f, type_id::BossPart, -600, 360, level_layer::sprites);
    part.set_animation("Seltrine Beast");
    part.force_frame(n);
    value(part, P::part_id) = n;
    value(part, P::parent_id) = beast_part::body;
    value(part, P::phase_group) = beast_phase_group::body;
    place_beast_part(f, part, n);
  }
  counter = 0;
  create_beast_cores(f);
}

void run_section9_beast_boss_group(GameFrame& f) {
  Hashtable& k = keys(f);
  run_beast_phases(f);
  if (k.has_cached(HT_SLOT(), "brainslug")) {
    k.remove("brainslug");
    create_beast_climber(f);
  }
  if (!k.has_cached(HT_SLOT(), "me-start")) beast_fight_start(f);
  if (phase(f) < 10) on_phase_parts(f, beast_phase_group::body, run_beast_body_anim);
  if (phase(f) >= 10) on_phase_parts(f, beast_phase_group::climbing, run_beast_climb_anim);
  if (k.has_cached(HT_SLOT(), "me-boom")) {
    k.remove("me-boom");
    run_ground_boom(f);
  }
  anchor_fight_bubbles(f);
  if (phase(f) < 10) run_beast_moves(f);
  run_beast_effects(f);
  if (k.has_cached(HT_SLOT(), "elevatin") && phase(f) < 12) run_beast_elevator(f);
  if (global_number(f, global_value::debug_mode) == 1) run_beast_debug_keys(f);
  if (phase(f) < 10) on_phase_parts(f, beast_phase_group::body, place_phase_one_body);
  if (phase(f) >= 10) on_phase_parts(f, beast_phase_group::climbing, place_climbing_body);
  beast_core_events(f);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, bar_piece, [&](InstanceList&) {
    beast_health_bar(f);
  });
  if (k.has_cached(HT_SLOT(), "thundar")) {
    k.sub_double_cached(HT_SLOT(), "thundar", frame_units());
    beast_thunder(f);
  }
  if (k.has_cached(HT_SLOT(), "pimstuff")) {
    with_kept(
        f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 1; },
        [&](InstanceList&) { run_ally_summons(f); });
  }
}

namespace beast {

void reset_pose(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  beast_anim_reset(f);
}

void knock_down(GameFrame& f, double hold) {
  player::reset_and_lock_player(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::move1) = special_state::balancing;
  value(mother, alt::Mother::move3) = hold;
}

void sway(GameFrame& f, double rate) {
  Hashtable& k = keys(f);
  k.add_double_cached(HT_SLOT(), "anim_sine", dt() * rate);
  if (k.get_number_cached(HT_SLOT(), "anim_sine") >= kFullTurn) k.sub_int_cached(HT_SLOT(), "anim_sine", kFullTurn);
}

bool clamp_lerp(GameFrame& f) {
  Hashtable& k = keys(f);
  if (k.get_number_cached(HT_SLOT(), "anim_lerp") >= 1) k.set_int_cached(HT_SLOT(), "anim_lerp", 1);
  return k.get_number_cached(HT_SLOT(), "anim_lerp") == 1;
}

}  // namespace beast
