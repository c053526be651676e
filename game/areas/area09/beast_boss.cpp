// The beast's root: the phases, the climbing body on request, the set-up, the body's animation, the
// shockwave, the bubbles, the attacks, the effects, the elevator, the skeleton, the cores, the bar,
// the thunder and the ally, in that order on every pass; the set-up itself; the phases of
// "me-behave1" with the attack chooser; and the fight's developer keys.

#include <SDL_keycode.h>

#include <array>
#include <cstddef>
#include <string>

#include "game/areas/area09/beast_boss.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "game/player/protagonist_states.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"

// The beast's root: the phases, the climbing body on request, the set-up, the body's animation, the
// shockwave, the bubbles, the attacks, the effects, the elevator, the skeleton, the cores, the bar,
// the thunder and the ally, in that order on every pass; and the set-up itself.

using namespace beast;

namespace {

namespace N = alt::NPC;
namespace C = alt::Gadget::BeastCore;

// The dispatcher reads this afresh at each test instead of storing it once, because steps earlier
// in the same pass can move the fight on to another phase.
double phase(GameFrame& f) { return get(f, Key::behave1); }

// phase_group decides which animation and placement steps touch a part. Set-up puts the parts it
// makes in the body group, and beast_drop_parts moves and destroys those marked detached.
bool in_group(const FrameObject& p, int group) { return value(p, P::phase_group) == group; }

// Runs `group` with the BossParts of the phase group selected, when there are any.
void on_phase_parts(GameFrame& f, int group, void (*step)(GameFrame&)) {
  // The step is handed no list. It works on whatever BossPart selection stands when it is called,
  // so a step passed here must rely on the current selection and must not expect to see the parts
  // of the other groups.
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [group](FrameObject& p) { return in_group(p, group); },
      [&](InstanceList&) { step(f); });
}

// The keys of the set-up with their first values, each added only where it is absent, in this order.
constexpr KeyDefault<Key> kAnimKeys[] = {
    {Key::from_x, 0},   {Key::from_y, 0},  {Key::from_a, 0},    {Key::anim, as_number(BeastAnim::none)},
    {Key::anim_new, 0}, {Key::anim_add, 0}, {Key::anim_sine, 0}, {Key::anim_sine2, 0},
    {Key::anim_goop, 0}, {Key::anim_twitch, 50}, {Key::anim_val, 0}, {Key::anim_lerp, 0},
};
// The presence of start, not its value 0, marks the set-up as done, so removing the key would
// build the whole fight again on the next pass. The -1 in less_repeat is kNoMemory, meaning that
// no goop attack is remembered yet.
constexpr KeyDefault<Key> kFightKeys[] = {
    {Key::start, 0},  {Key::less_repeat, -1}, {Key::force_adds, 0}, {Key::thorn_vary, 0},
    {Key::center, 1856}, {Key::ground, 576}, {Key::scroll, 0},    {Key::move_step, as_number(BeastAttack::none)},
    {Key::move_clock, 0}, {Key::move_count, 0}, {Key::move_side, 0},
};

void init_beast_anim_keys(GameFrame& f) { insert_all(f, kAnimKeys); }

// Has to run before anything in the set-up is placed: the wall and the body box read center and
// ground, and the hand and body parts read hand_y and body_y.
void insert_fight_keys(GameFrame& f) {
  insert_all(f, kFightKeys);
  fight_keys::insert_text(f, Key::attack_order, "");
  // The thunder's draw is made whether or not its key stands already.
  const KeyDefault<Key> body_keys[] = {
      {Key::body_x, 1986},  {Key::body_y, 560},      {Key::body2_x, 2246},     {Key::body2_y, 200},
      {Key::hand_x, 2350},  {Key::hand_y, 420},      {Key::hand_sound1, 0},     {Key::hand_sound2, 0},
      {Key::throb, 480},    {Key::climb_speed, 80},  {Key::thundar, 100.0 + random_int(100)},
      {Key::pick_weak_ones, 0},
  };
  insert_all(f, body_keys);
}

// Fills in the box's fields but leaves its health and its sprite size alone. A caller may still
// change maxhealth, width or height afterwards, as the cores do, and then finishes with
// size_npc_box.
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

// Copies the fields into effect, so it must come after the last change to maxhealth, width or
// height. Core 3 shows why: its box is first given 800 health and a size of 120, then its row
// lowers them to 200 and 60, and only those last values may reach the health and the sprite.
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
// Twelve rows serve the fourteen parts, because the hand and the body are placed without the
// table. Parts 12, 3 and 10 hang on part 13 with the attach orders 1, 2 and 3, while all the other
// rows hang on the body with order 0. An id may appear in one row only, since the search goes on
// after a match and a later row would overwrite an earlier one.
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
// The hand and the body wait at this x until something moves them. For the body that is
// beast_opening_rise, which sets it at body_x and body_y.
constexpr double kOffView = -1200;

// Expects the caller to have set part_id, parent_id and phase_group already. The hand and the body
// return early and so keep the parent the caller gave them, while a table row replaces the parent.
void place_beast_part(GameFrame& f, Sprite& p, int n) {
  if (n == beast_part::hand || n == beast_part::body) {
    const double y = n == beast_part::hand ? get(f, Key::hand_y) : get(f, Key::body_y);
    p.set_position(kOffView, trunc_i32(y));
    // The targets are read back from the sprite after the move, so position and target start out
    // equal and the part has no distance to cover.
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
  // Needs a Tavik instance in the scene at the moment part 8 is created, as the result of first_of
  // is used directly.
  if (n == kPartBeforeProtagonist) first_of(f, type_id::Tavik)->move_in_front(p);
}

// One row for each core. The size serves as both width and height of the hit box, and host is the
// id of the part the core belongs to.
struct CorePlace {
  const char* weakmulti;  // null: as created
  double maxhealth, seeme, size;
  const char* animation;
  double host, angle, radius, pulse;
};
// Row order is core number: core 1 belongs to the body with 800 health, core 2 to part 5 with 350,
// core 3 to part 11 with 200. The attack chooser treats the three differently, so swapping rows
// changes more than looks and health.
constexpr CorePlace kCores[] = {
    {nullptr, 800, 1, 120, "Beast Spot", beast_part::body, -135, 160, 120},
    {"0,0,0,1,0,0,0,0,0,0,-0.3", 350, 0, 120, "Beast Spot", 5, -70, 190, 240},
    {"0,0,0,1,0,0,0,0,0,0,-0.3", 200, 1, 60, "Beast Spot 2", 11, -55, 220, 0},
};

// Makes a pair for each core, a Gadget that is seen and an NPC box that is hit. The two are tied
// only by the shared number, stored as C::number in one and N::variable in the other. The numbers
// come from the scratch counter, which the caller must set to 0 first to get 1, 2 and 3.
void create_beast_cores(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  for (int i = 0; i < 3; ++i) {
    counter += 1;
    const int n = trunc_i32(counter);
    // The counter was raised before this, so 1 is taken off to reach the row: numbers 1, 2 and 3
    // give rows 0, 1 and 2. The remainder keeps larger numbers inside the table, but not a counter
    // that started below 0.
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
    // A null leaves the general multipliers from the line above in place, which is the case for
    // core 1 alone.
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

namespace beast {
// The text name of each key. Some names mislead: "me-bodx" and "me-body" are the x and y of one
// point, as are "me-bodx2" and "me-body2", and the fight's clock is "me-behave2". Code that
// reaches these values by name depends on the exact spelling.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave1, "me-behave1"},
    {Key::behave_clock, "me-behave2"},
    {Key::start, "me-start"},
    {Key::move_step, "me-move1"},
    {Key::move_clock, "me-move2"},
    {Key::move_count, "me-move3"},
    {Key::move_side, "me-move4"},
    {Key::less_repeat, "me-lessrepeat"},
    {Key::force_adds, "me-forceadds"},
    {Key::thorn_vary, "me-thornvary"},
    {Key::pick_weak_ones, "me-pickweakones"},
    {Key::center, "me-center"},
    {Key::ground, "me-ground"},
    {Key::scroll, "me-scroll"},
    {Key::body_x, "me-bodx"},
    {Key::body_y, "me-body"},
    {Key::body2_x, "me-bodx2"},
    {Key::body2_y, "me-body2"},
    {Key::hand_x, "me-handx"},
    {Key::hand_y, "me-handy"},
    {Key::hand_sound1, "me-handsound1"},
    {Key::hand_sound2, "me-handsound2"},
    {Key::throb, "me-throb"},
    {Key::climb_speed, "me-climbspeed"},
    {Key::boom, "me-boom"},
    {Key::dead_core1, "me-deadcore1"},
    {Key::dead_core2, "me-deadcore2"},
    {Key::dead_core3, "me-deadcore3"},
    {Key::dead_all, "me-deadall"},
    {Key::anim, "anim"},
    {Key::anim_new, "anim_new"},
    {Key::anim_add, "anim_add"},
    {Key::anim_sine, "anim_sine"},
    {Key::anim_sine2, "anim_sine2"},
    {Key::anim_goop, "anim_goop"},
    {Key::anim_twitch, "anim_twitch"},
    {Key::anim_val, "anim_val"},
    {Key::anim_lerp, "anim_lerp"},
    {Key::from_x, "from_x"},
    {Key::from_y, "from_y"},
    {Key::from_a, "from_a"},
    {Key::thundar, "thundar"},
    {Key::bossmax, "bossmax"},
    {Key::brainslug, "brainslug"},
    {Key::elevatin, "elevatin"},
    {Key::ouchiez, "ouchiez"},
    {Key::hardrain, "hardrain"},
    {Key::rainy, "rainy"},
    {Key::pimstuff, "pimstuff"},
    {Key::goopey, "goopey"},
    {Key::blackrush, "blackrush"},
    {Key::bossrushend, "bossrushend"},
    {Key::prevent_music, "PreventMusic"},
    {Key::attack_order, "me-string"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace beast

// Builds the fight in a single call: keys, wall, body box, fourteen parts, three cores. The keys
// come first because the placements read them. The phase key is not set here; run_beast_phases
// adds it on the following pass, when it finds start present.
void beast_fight_start(GameFrame& f) {
  show_boss_health_bar_call(f, 3, 0);
  insert_fight_keys(f);
  init_beast_anim_keys(f);
  double& counter = global_number(f, global_value::scratch_counter);
  // The part loop raises the counter before using it, so starting from 1 numbers the parts 2 to
  // 15. The same number is used as the animation frame and as the part's id, so shifting the start
  // would give every part a wrong picture and a wrong place.
  counter = 1;
  const double center = get(f, Key::center);
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, trunc_i32(center),
                            trunc_i32(first_of(f, type_id::ViewAnchor)->exact_y), level_layer::collisions);
  value(wall, alt::ObstacleBox::wall_id) = 66;
  value(wall, alt::ObstacleBox::group_id) = 433;
  wall.set_width(128);
  wall.set_height(720);
  value(wall, alt::ObstacleBox::home_x) = wall.exact_x;
  value(wall, alt::ObstacleBox::home_y) = wall.exact_y;

  // This box is separate from the parts that draw the beast. With the default keys it stands at x
  // 1856 + 64 = 1920 and y 576, and is 128 wide and 520 high.
  Sprite& body = new_sprite(f, type_id::NPC, trunc_i32(center + 64),
                            trunc_i32(get(f, Key::ground)), level_layer::collisions);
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
  // Back to 0, as the cores count on from here; left at 15 the counter would number them 16 to 18
  // instead of 1 to 3.
  counter = 0;
  create_beast_cores(f);
}

// On the very first pass the phase step finds no start key and the set-up runs after it, so the
// opening begins one pass later. Several keys here are requests: brainslug and boom are removed
// before their step runs, so each request is served once, and a step may raise a new one without
// it being lost.
void run_section9_beast_boss_group(GameFrame& f) {
  run_beast_phases(f);
  if (has(f, Key::brainslug)) {
    remove(f, Key::brainslug);
    create_beast_climber(f);
  }
  if (!has(f, Key::start)) beast_fight_start(f);
  if (phase(f) < 10) on_phase_parts(f, beast_phase_group::body, run_beast_body_anim);
  if (phase(f) >= 10) on_phase_parts(f, beast_phase_group::climbing, run_beast_climb_anim);
  // The opening's rise inserts this key from the phase step above, so the shockwave starts in the
  // same pass as the rise.
  if (has(f, Key::boom)) {
    remove(f, Key::boom);
    run_ground_boom(f);
  }
  anchor_fight_bubbles(f);
  if (phase(f) < 10) run_beast_moves(f);
  run_beast_effects(f);
  if (has(f, Key::elevatin) && phase(f) < 12) run_beast_elevator(f);
  if (global_number(f, global_value::debug_mode) == 1) run_beast_debug_keys(f);
  // Placement comes after the animation, the attacks and the debug keys, so it works from the
  // values they left in this pass. The phase is tested again because it may no longer be what it
  // was for the animation above.
  if (phase(f) < 10) on_phase_parts(f, beast_phase_group::body, place_phase_one_body);
  if (phase(f) >= 10) on_phase_parts(f, beast_phase_group::climbing, place_climbing_body);
  beast_core_events(f);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, is_boss_bar_piece, [&](InstanceList&) {
    beast_health_bar(f);
  });
  // The key doubles as a switch and a countdown: while it exists it falls by the pass's frame
  // units, before the thunder step reads it. Without the key there is no thunder at all.
  if (has(f, Key::thundar)) {
    add(f, Key::thundar, -frame_units());
    beast_thunder(f);
  }
  if (has(f, Key::pimstuff)) {
    with_kept(
        f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 1; },
        [&](InstanceList&) { run_ally_summons(f); });
  }
}

namespace beast {

// Selects all BossParts itself, so it can be called from a place where only some of them, or none,
// are selected.
void reset_pose(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  beast_anim_reset(f);
}

// Puts the player in the balancing state, with hold stored in move3. The attack chooser looks for
// this same state and then leans towards the swipes, so a knock-down also influences the beast's
// next attack.
void knock_down(GameFrame& f, double hold) {
  player::reset_and_lock_player(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::move1) = special_state::balancing;
  value(mother, alt::Mother::move3) = hold;
}

// Takes off one full turn instead of setting 0, so the remainder carries over and the wave has no
// jump. It subtracts once at most and only at the upper end, so the step of one pass has to stay
// below a full turn and the rate must not be negative.
void sway(GameFrame& f, double rate) {
  add(f, Key::anim_sine, dt() * rate);
  if (get(f, Key::anim_sine) >= kFullTurn) add(f, Key::anim_sine, -kFullTurn);
}

bool clamp_lerp(GameFrame& f) {
  if (get(f, Key::anim_lerp) >= 1) set(f, Key::anim_lerp, 1);
  return get(f, Key::anim_lerp) == 1;
}

}  // namespace beast

// The beast's phases ("me-behave1"), each a step: the opening (rise, slams, shake), the body fight
// with its attack timer, the core loss, the transition to the climbing body, the climbing fight's
// rain and the defeat.

using namespace beast;

namespace {

namespace E = alt::Effects;

double behave(GameFrame& f) { return get(f, Key::behave1); }
bool in_phase(GameFrame& f, BeastPhase p) { return behave(f) == as_number(p); }
void set_phase(GameFrame& f, BeastPhase p) { set_state(f, Key::behave1, p); }
void set_anim(GameFrame& f, BeastAnim a) { set_state(f, Key::anim, a); }

// The type stored here is also how effects are found again: destroy_effects_of clears them by the
// same value.
Sprite& effect_at(GameFrame& f, double x, double y, int layer, double kind) {
  Sprite& e = *make_effect(f, trunc_i32(x), trunc_i32(y), layer);
  value(e, E::type) = kind;
  return e;
}

// Without a body part nothing happens, and there is no second try, because beast_opening has
// already moved its clock past this step.
void beast_opening_rise(GameFrame& f) {
  if (any_part(f, beast_part::body) == nullptr) return;
  set_anim(f, BeastAnim::rise);
  insert(f, Key::boom, 0);
  remove(f, Key::goopey);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (part_id(p) != beast_part::body) return;
    p.set_position(get(f, Key::body_x), get(f, Key::body_y));
    value(p, P::target_x) = p.exact_x;
    value(p, P::target_y) = p.exact_y;
  });
  Sprite& front = effect_at(f, 2380, 820, level_layer::front, beast_effect::growth);
  front.set_animation("Mother Tree");
  front.force_frame(8);
  value(front, alt::Effects::BeastGrowth::width_factor) = 1;
  player::set_colour_keeping_alpha(front, 143, 219, 255);
  Sprite& far = effect_at(f, 1740, 750, level_layer::far, beast_effect::growth);
  value(far, alt::Effects::BeastGrowth::sway) = 110;
  value(far, alt::Effects::BeastGrowth::width_factor) = -1;
  player::set_colour_keeping_alpha(far, 153, 168, 196);
  far.set_animation("Mother Tree");
  far.force_frame(8);
  sound(f, sound_id::big_explosion, 0.8, 0, -8);
  sound(f, sound_id::boom, 1.2, 0, -3);
  global_number(f, global_value::slow_motion_timer) = 35;
  shake_view(f, 15, 40);
}

// A timeline on behave_clock, which starts at -50. Each step sets the clock to the end of its own
// window, so it cannot run twice. The rise comes after 40 units, the double slam 60 later, the
// shake 80 after that (70 to 150) and the fight 140 after that (210 to 350), 320 units in all. A
// pass has to land inside a window to trigger its step, and the narrowest are 10 units wide, so
// the clock's step must stay below that.
void beast_opening(GameFrame& f) {
  auto timer = [&] { return get(f, Key::behave_clock); };
  if (timer() >= -10 && timer() < 0) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
    set(f, Key::behave_clock, 0);
    FrameObject& tavik = *first_of(f, type_id::Tavik);
    for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& a) { a.move_behind(tavik); });
    beast_opening_rise(f);
  }
  add(f, Key::behave_clock, frame_units());
  if (timer() >= 60 && timer() < 70) {
    set(f, Key::behave_clock, 70);
    reset_pose(f);
    set_anim(f, BeastAnim::double_slam);
  }
  if (timer() >= 150 && timer() < 210) {
    set(f, Key::behave_clock, 210);
    reset_pose(f);
    set_anim(f, BeastAnim::shake);
  }
  // The fight's clock starts at -100 and the attack timer waits for 60, so the first attack is
  // chosen 160 units after the opening ends.
  if (timer() >= 350) {
    set_phase(f, BeastPhase::body_fight);
    set(f, Key::behave_clock, -100);
    show_boss_health_bar_call(f, 0, 0);
    insert(f, Key::pimstuff, -200);
    if (!story_has(f, HT_SLOT(), story_flag::bossrush)) {
      Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
      value(box, alt::MenuElement::text_id) = beast_line::first_ally;
    }
  }
}

// Lets detached parts fall. For them target_y is no longer a place but the falling speed, growing
// by 150 for each unit of dt, and offset_x is the sideways speed. Whoever detaches a part must
// therefore put speeds into these fields, or its old coordinates would be taken for them.
void beast_drop_parts(GameFrame& f) {
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double bottom = view.exact_y + global_number(f, global_value::view_height);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, P::phase_group) != beast_phase_group::detached) return;
    value(p, P::target_y) += dt() * 150;
    p.set_position(p.exact_x + value(p, P::offset_x) * dt(), p.exact_y + value(p, P::target_y) * dt());
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, P::phase_group) != beast_phase_group::detached) return;
    // A part goes only when it is well out of sight: with the view's bottom at 720 and a part 200
    // high, that is at y 720 + 100 + 100 = 920.
    if (p.exact_y >= bottom + sprite_of(p).get_height() / 2 + 100) p.destroy();
  });
}

// Sets the pose for progress t from 0 to 1. All offsets shrink to 0 at t = 1, so the climbing
// animation takes over from a neutral pose; an angle that starts at 80 is 40 halfway. Ids without
// a branch are left as they are.
void beast_climb_pose(GameFrame& f, FrameObject& p, double t) {
  const double id = part_id(p);
  if (id == beast_part::body) {
    // During the transition move_clock and move_count hold the body's starting x and y, not attack
    // values. From (2000, 560) to the default goal (2246, 200), t = 0.5 gives (2123, 380). Both
    // must stay unchanged until the pose is finished, or the body's path would bend.
    const double mx = get(f, Key::move_clock), my = get(f, Key::move_count);
    value(p, P::target_x) = mx + (get(f, Key::body2_x) - mx) * t;
    value(p, P::target_y) = my + (get(f, Key::body2_y) - my) * t;
    value(p, P::target_angle) = 80 - 80 * t;
  } else if (id == 10) {
    value(p, P::target_y) = 50 * t - 50;
  } else if (id == 4) {
    value(p, P::angle_offset) = 60 - 60 * t;
  } else if (id >= 11 && id <= 15) {
    value(p, P::angle_offset) = 60 * t - 60;
  } else if (id == 9) {
    value(p, P::angle_offset) = 80 * t - 80;
  } else if (id == 3) {
    value(p, P::angle_offset) = 80 - 80 * t;
  } else if (id == 1 || id == 7) {
    value(p, P::radius_add) = 50 * t - 50;
  }
}

void beast_climb_transition(GameFrame& f) {
  // A clock of 10 or more makes both blocks idle, so the transition then stands still until the
  // clock is set lower elsewhere. Below that it grows by 1.5 for each unit of dt and is capped at
  // exactly 1, the value the second block tests for.
  if (get(f, Key::behave_clock) < 10) {
    add(f, Key::behave_clock, dt() * 1.5);
    if (get(f, Key::behave_clock) > 1) set(f, Key::behave_clock, 1);
    const double t = get(f, Key::behave_clock);
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (value(p, P::phase_group) == beast_phase_group::climbing) beast_climb_pose(f, p, t);
    });
  }
  if (get(f, Key::behave_clock) == 1) {  // not a state: the pose's progress, 0 to 1
    set_phase(f, BeastPhase::climbing);
    set(f, Key::behave_clock, 0);
    set_anim(f, BeastAnim::climbing);
    insert(f, Key::hardrain, 0);
    insert(f, Key::elevatin, -70);
    play_sound_call(f, sound_id::heavy_slam, 0.8, first_of(f, type_id::BossPart)->exact_x, -4);
    show_boss_health_bar_call(f, 0, 0);
    player::unlock_player_now(f);
    shake_view(f, 15, 20);
  }
}

// Called on each pass once the delay is over. The two timers in Area09State work on total time, so
// how often drops and pillars come depends on their intervals, 0.9 and 5, and not on the number of
// passes.
void beast_rain(GameFrame& f) {
  start_rolling_loop(f, beast_sound::storm_rain);
  Area09State& a = f.state<Area09State>();
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  if (a.rain_drop.due(f.total_time, 0.9)) {
    // The two draws sit in named values because C++ leaves the order in which call arguments are
    // evaluated open. Drawn inside the call, they could swap and change the outcome of a seeded
    // run. With d1 = 30 and d2 = 400 the drop starts 600 right of the view's left edge and 78
    // above its top.
    const int d1 = random_int(100);
    const int d2 = random_int(700);
    Sprite& drop = effect_at(f, view.exact_x + 200 + d2, view.exact_y - 48 - d1, level_layer::sprites,
                             effect_kind::swaying_drop);
    value(drop, alt::Effects::BeastRain::from_storm) = 1;
  }
  if (a.rain_pillar.due(f.total_time, 5)) {
    const double mx = first_of(f, type_id::Mother)->exact_x;
    // The pillar aims at where Mother stands when it is created, spread over a 320 wide strip
    // around her, and starts 150 below the view's lower edge.
    Sprite& pillar = effect_at(f, mx - 160 + random_int(320),
                               view.exact_y + global_number(f, global_value::view_height) + 150, level_layer::front,
                               beast_effect::pillar);
    pillar.set_angle(90);
    value(pillar, alt::Effects::BeastPillar::countdown) = 80;
    value(pillar, alt::Effects::BeastPillar::sweep) = 1;
    value(pillar, alt::Effects::BeastPillar::released) = 1;
    value(pillar, E::x) = pillar.exact_x;
    value(pillar, E::y) = pillar.exact_y;
    pillar.set_animation("Default3");
    pillar.force_frame(7);
    play_sound_call(f, sound_id::pillar_start, 1.4, pillar.exact_x, -2);
  }
}

// The climbing fight uses move_side as its delay counter. The second test is not an else, so the
// rain starts in the very pass that reaches 200, and the value then stays there and keeps it
// going.
void beast_rain_delay(GameFrame& f) {
  if (get(f, Key::move_side) < 200) add(f, Key::move_side, frame_units());
  if (get(f, Key::move_side) >= 200) beast_rain(f);
}

void destroy_effects_of(GameFrame& f, double kind) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) == kind) e.destroy();
  });
}

// Done once, when the climbing body dies. Outside the boss rush all channels are paused. In the
// boss rush only the storm's loop is, except on the first course, which pauses everything and also
// inserts bossrushend.
void beast_defeat(GameFrame& f) {
  const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush);
  if (!rush) pause_all_channels();
  if (rush) {
    pause_channel(beast_sound::storm_rain);
    if (global_number(f, global_value::boss_rush_state) == boss_rush_course::first) {
      pause_all_channels();
      insert(f, Key::bossrushend, 0);
    }
  }
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  static const std::string kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,200,#SubOpacity,200,Filter,255,Back";
  spawn_effect_call(f, "HUD", view.exact_x, view.exact_y, kFlash);
  play_sound_call(f, sound_id::discovery, 2, 0, -6);
  play_sound_call(f, sound_id::enemy_burst, 0.5, 0, -4);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { easing(p, 0, 0); });
  player::reset_and_lock_player(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  // The view anchor marks the left edge, so half the view's width is added to put Mother in the
  // middle of the picture.
  value(mother, alt::Mother::x) = 0.5 * global_number(f, global_value::view_width) + view.exact_x;
  value(mother, alt::Mother::direction) = 1;
  destroy_effects_of(f, beast_effect::pillar);
  destroy_effects_of(f, effect_kind::swaying_drop);
  // The fight runs on in its defeat: in the boss rush the storm room hands on to the hub once the
  // closing scene that "mad_black3" 4 starts has run a while ("blackrush").
}

// Runs on each pass after the defeat. The test for "Relax" keeps the animation from being
// restarted again and again, and the change waits until at least one NPC is grounded. Falling
// drops are cleared here every time, the pillars only once, in beast_defeat.
void beast_defeated(GameFrame& f) {
  Sprite* tavik = as_sprite(first_of(f, type_id::Tavik));
  if (tavik != nullptr && !tavik->animation_is("Relax") &&
      count_where(f, type_id::NPC, SelectionStart::select_all,
                  [](FrameObject& n) { return value(n, alt::NPC::air) == air_state::grounded; }) > 0) {
    tavik->set_animation("Relax");
    tavik->restart_animation();
  }
  destroy_effects_of(f, effect_kind::swaying_drop);
}

// Only the presence of the three keys counts; their values are never looked at.
bool all_cores_dead(GameFrame& f) {
  return has(f, Key::dead_core1) && has(f, Key::dead_core2) && has(f, Key::dead_core3);
}

// The climbing fight: the rain once its delay has passed, and the defeat once the climbing body
// is dead ("me-deadall").
void beast_climbing(GameFrame& f) {
  // The rain comes before the test for the defeat, so a drop or pillar made in the last pass is
  // still cleared by beast_defeat.
  beast_rain_delay(f);
  if (!has(f, Key::dead_all)) return;
  set_phase(f, BeastPhase::defeated);
  set(f, Key::behave_clock, 0);
  set_anim(f, BeastAnim::climbing_defeat);
  set(f, Key::anim_sine, 0);
  if (Hashtable* story = f.story_flags(); story != nullptr) story->set_int_cached(HT_SLOT(), story_flag::mad_black3, 4);
  insert(f, Key::blackrush, 1);
  beast_defeat(f);
}

// The body fight: its clock and the attack timer.
void beast_body_fight(GameFrame& f) {
  // The clock is not held while an attack runs. beast_attack_timer sets it to 0 when it chooses,
  // so its 60 units are counted from that choice.
  add(f, Key::behave_clock, frame_units());
  beast_attack_timer(f);
}

// The phases from the transition on, and the body fight, in the order of the pass: a transition
// that ends starts the climbing fight at once, and a climbing fight that is won runs the defeat's
// first pass at once. (The phase is always stored whole, so its whole part is the phase itself.)
using PhaseStep = void (*)(GameFrame&);
constexpr StateStep<BeastPhase, PhaseStep> kLatePhaseSteps[] = {
    {BeastPhase::transition, beast_climb_transition},
    {BeastPhase::climbing, beast_climbing},
    {BeastPhase::defeated, beast_defeated},
    {BeastPhase::body_fight, beast_body_fight},
};

}  // namespace

// Phases are compared by number as well as by equality, so the number given to a new phase decides
// whether the core test and the falling parts apply to it. Because the steps follow one another
// and read the phase again, a change made early in the pass is acted on in the same pass.
void run_beast_phases(GameFrame& f) {
  if (!has(f, Key::behave1) && has(f, Key::start)) {
    insert(f, Key::behave1, as_number(BeastPhase::opening));
    insert(f, Key::behave_clock, -50);
  }
  if (in_phase(f, BeastPhase::opening)) beast_opening(f);
  // Storing core_loss makes the first condition false, so this block runs once even though the
  // three keys remain. It stops whatever the beast was doing: the pose, the attack keys and the
  // "Alien Controller" effects are cleared before the core loss step starts.
  if (behave(f) < as_number(BeastPhase::core_loss) && all_cores_dead(f)) {
    set_phase(f, BeastPhase::core_loss);
    set(f, Key::behave_clock, 0);
    reset_pose(f);
    {
      SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
      beast_move_keys_reset(f);
    }
    set_anim(f, BeastAnim::idle);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (sprite_of(e).animation_is("Alien Controller")) e.destroy();
    });
  }
  if (in_phase(f, BeastPhase::core_loss)) beast_core_loss(f);
  if (behave(f) >= as_number(BeastPhase::transition)) beast_drop_parts(f);
  run_steps_in_order(kLatePhaseSteps, [&f] { return state_in<BeastPhase>(behave(f)); }, f);
}

// --- the attack chooser ---

namespace {

double move1(GameFrame& f) { return get(f, Key::move_step); }
void set_move1(GameFrame& f, double n) { set(f, Key::move_step, n); }
double less_repeat(GameFrame& f) { return get(f, Key::less_repeat); }
void set_less_repeat(GameFrame& f, double n) { set(f, Key::less_repeat, n); }
// less_repeat holds one of three things: -1 for no memory, 0 when a repeated goop attack was just
// drawn again, or the number of the goop attack chosen last.
constexpr double kNoMemory = -1;
constexpr double kRepeatDrawn = 0;
constexpr double kSwipeNear = as_number(BeastAttack::swipe_near);
constexpr double kSwipeFar = as_number(BeastAttack::swipe_far);

// Narrows the first draw once core 1 is dead. With cores 2 and 3 alive, a roll of 1 or 2 turns the
// choice into the near or far swipe. With core 2 dead a near swipe becomes a far one, and with
// core 3 dead a far one becomes a near one. With both dead no branch applies and the draw stands.
// The result is still subject to the caller's later rules.
void beast_pick_core1_lost(GameFrame& f) {
  double& side = global_number(f, global_value::scratch_counter);
  const bool core2 = has(f, Key::dead_core2), core3 = has(f, Key::dead_core3);
  const bool weak_ones = get(f, Key::pick_weak_ones) == 1;
  if (!core2 && !core3) {
    side = random_int(5);
    if (side == 1) set_move1(f, kSwipeNear);
    if (side == 2) set_move1(f, kSwipeFar);
    if (weak_ones) set_move1(f, kSwipeNear + random_int(2));
  }
  if (core2 && !core3) {
    side = random_int(4);
    if (side == 1) set_move1(f, kSwipeFar);
    if (move1(f) == kSwipeNear) set_move1(f, kSwipeFar);
    if (weak_ones) set_move1(f, kSwipeFar);
  }
  if (core3 && !core2) {
    side = random_int(4);
    if (side == 1) set_move1(f, kSwipeNear);
    if (move1(f) == kSwipeFar) set_move1(f, kSwipeNear);
    if (weak_ones) set_move1(f, kSwipeNear);
  }
  if (get(f, Key::pick_weak_ones) == 1) set(f, Key::pick_weak_ones, 0);
  add(f, Key::pick_weak_ones, 1);
}

bool spray_or_rain(double m) {
  return m == as_number(BeastAttack::goop_spray) || m == as_number(BeastAttack::goop_rain);
}

}  // namespace

// Starts from an even draw of attacks 1 to 7, then lets one rule after another replace it. The
// order matters, since each rule sees what the earlier ones left: core losses first, then goop
// repeats, pillar variety and last the player's balancing state.
void beast_pick_attack(GameFrame& f) {
  constexpr double kRise = as_number(BeastAttack::pillar_rise), kSweep = as_number(BeastAttack::pillar_sweep);
  set_move1(f, random_int(7) + 1);
  if (has(f, Key::dead_core1)) beast_pick_core1_lost(f);
  if (move1(f) > 0 && !spray_or_rain(move1(f))) set_less_repeat(f, kNoMemory);
  if (less_repeat(f) == kRepeatDrawn) set_less_repeat(f, kNoMemory);
  if (spray_or_rain(move1(f))) {
    set(f, Key::force_adds, 0);
    // Thins out goop attacks. The first one is remembered; if the next choice is goop again, the
    // memory becomes 0 and a new attack is drawn from 1 to 5, with a spray turned into a near
    // swipe. On the choice after that the 0 has been cleared to -1, so goop is open again. Any
    // other attack clears the memory at once.
    if (less_repeat(f) != kNoMemory) {
      set_less_repeat(f, kRepeatDrawn);
      set_move1(f, random_int(5) + 1);
      if (move1(f) == as_number(BeastAttack::goop_spray)) set_move1(f, kSwipeNear);
    }
    if (less_repeat(f) == kNoMemory) set_less_repeat(f, move1(f));
  }
  if (move1(f) == kRise || move1(f) == kSweep) {
    const double last = get(f, Key::thorn_vary);
    // A pillar attack equal to the last one is swapped for the other, so two rises in a row become
    // a rise and a sweep. The value is stored before the balancing rule below, so a pillar which
    // that rule replaces still counts as the last one.
    if (last == move1(f)) set_move1(f, last == kSweep ? kRise : kSweep);
    set(f, Key::thorn_vary, move1(f));
  }
  if (value(*first_of(f, type_id::Mother), alt::Mother::move1) == special_state::balancing) {
    double& side = global_number(f, global_value::scratch_counter);
    side = random_int(4);
    // Comes after the other rules, so its swipe replaces whatever they chose. A roll of 3 gives a
    // spray only when no goop attack is remembered, and this spray is not itself remembered; any
    // other roll keeps the choice.
    if (side == 1) {
      set_move1(f, kSwipeNear);
      set_less_repeat(f, kNoMemory);
    } else if (side == 2) {
      set_move1(f, kSwipeFar);
      set_less_repeat(f, kNoMemory);
    } else if (side == 3 && less_repeat(f) == kNoMemory) {
      set_move1(f, static_cast<int>(BeastAttack::goop_spray));
    }
  }
  if (!has(f, Key::dead_core1) && less_repeat(f) == kNoMemory) {
    add(f, Key::force_adds, 1);
    // Every third counted choice draws a forced attack (2 or 5) that never replaces the choice:
    // the draw is kept so that seeded runs stay in step.
    if (get(f, Key::force_adds) == 3) {
      (void)random_int(2);
      set(f, Key::force_adds, 0);
    }
  }
}

// Waits for two things, 60 units on the clock and no attack in progress. The pose is reset before
// choosing, so a new attack does not begin from the leftovers of the one before.
void beast_attack_timer(GameFrame& f) {
  if (get(f, Key::behave_clock) < 60 || move1(f) != 0) return;
  set(f, Key::behave_clock, 0);
  reset_pose(f);
  beast_pick_attack(f);
}

// The beast fight's developer keys, while `debug_mode` is 1: N drags the body to the mouse, M
// rests the animation, K shows the bar, J kills the cores and the climbing body, left shift with a
// digit forces an animation state and right ctrl with a digit an attack (only while none runs).

using namespace beast;

namespace {

// Which digit table the modifiers choose; with both held, neither.
enum class DebugTable { none, animation, attack };

DebugTable table(GameFrame& f) {
  const bool shift = is_key_down(SDLK_LSHIFT), ctrl = is_key_down(SDLK_RCTRL);
  if (shift && !ctrl) return DebugTable::animation;
  if (ctrl && !shift && get(f, Key::move_step) == as_number(BeastAttack::none)) return DebugTable::attack;
  return DebugTable::none;
}

// Only the health is set to 0. The boxes stay in the scene, and the code that watches their health
// has to carry out the death.
void kill_boxes(GameFrame& f, double kind) {
  for_each_instance(f, type_id::NPC, [kind](FrameObject& n) {
    if (value(n, alt::NPC::type) == kind) value(n, alt::NPC::health) = 0;
  });
}

void debug_pick_animation(GameFrame& f) {
  for (int digit = 1; digit <= 7; ++digit) {
    // Digits 1 to 7 give animation states 2 to 8. Adding the digit to SDLK_0 works because SDL's
    // key codes for digits follow one another.
    if (is_key_pressed(SDLK_0 + digit)) set(f, Key::anim, digit + 1);
  }
}

void debug_pick_attack(GameFrame& f) {
  // Digit 1 clears the attack keys and the pose, so the attacks are shifted by one: digit 2 starts
  // attack 1 and digit 8 starts attack 7, the same range the chooser draws from.
  if (is_key_pressed(SDLK_1)) {
    reset_pose(f);
    SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
    beast_move_keys_reset(f);
  }
  for (int digit = 2; digit <= 8; ++digit) {
    if (is_key_pressed(SDLK_0 + digit)) set(f, Key::move_step, digit == 8 ? 7 : digit - 1);
  }
}

}  // namespace

void run_beast_debug_keys(GameFrame& f) {
  // Dragging tests whether the key is held, so the body follows the mouse for as long as N is
  // down, while the other keys act on the press.
  if (is_key_down(SDLK_n)) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (part_id(p) == beast_part::body) p.set_position(f.get_mouse_x(), f.get_mouse_y());
    });
  }
  if (is_key_pressed(SDLK_m)) set_state(f, Key::anim, BeastAnim::idle);
  if (is_key_pressed(SDLK_k)) show_boss_health_bar_call(f, 0, 0);
  if (is_key_pressed(SDLK_j)) kill_boxes(f, beast_box::core);
  if (is_key_pressed(SDLK_j)) kill_boxes(f, beast_box::climber);
  const DebugTable t = table(f);
  if (t == DebugTable::animation) debug_pick_animation(f);
  if (t == DebugTable::attack) debug_pick_attack(f);
}
