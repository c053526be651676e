// The mass-attack boss's set-up: the fight's keys, the two health boxes and each N_Corner's link
// to its body, run on the fight's first update.

#include <SDL2/SDL_keycode.h>

#include <array>
#include <cmath>

#include "game/areas/extra/mass_fighter.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/sprite.h"

namespace mass_attack {

// The table is indexed by the Key's number, so its rows must stand in the order of the enum. It is
// built on the first call, and each name keeps the slot allocated then.
const KeyEntry& key_entry(Key k) {
  static const std::array<KeyEntry, static_cast<size_t>(Key::count)> table = {{
      {"cbehave", HashtableSlot::allocate()},    {"cbehave2", HashtableSlot::allocate()},
      {"cbadd", HashtableSlot::allocate()},      {"cscroll", HashtableSlot::allocate()},
      {"ccenter", HashtableSlot::allocate()},    {"cground", HashtableSlot::allocate()},
      {"ctogether", HashtableSlot::allocate()},  {"ctogether2", HashtableSlot::allocate()},
      {"ctagout", HashtableSlot::allocate()},    {"cmassattack", HashtableSlot::allocate()},
  }};
  return table[static_cast<size_t>(k)];
}

namespace {

namespace N = alt::NPC;
namespace C = alt::N_Corner;

constexpr double kBoxOffset = 400, kHealthBoxWidth = 32, kHealthBoxHeight = 96, kBoxMaxSpeed = 800, kBoxDecelerate = 5000;

void create_fighter_health_boxes(GameFrame& f) {
  double counter = 0;
  for (int round = 0; round < 2; ++round) {
    counter += 1;
    // Both boxes are made to the right of the centre, and fighter 1's is then moved left by twice
    // the offset. With the centre at 1600 they end at 2000 for fighter 2 and 1200 for fighter 1.
    Sprite& box = new_sprite(f, type_id::NPC, std::trunc(get(f, Key::ccenter) + kBoxOffset), std::trunc(get(f, Key::cground)),
                             level_layer::collisions);
    v(box, N::type) = box_kind(counter);
    v(box, N::health) = kFighterHealth;
    v(box, N::maxhealth) = kFighterHealth;
    v(box, N::vulnerable) = 1;
    v(box, N::maxspeed) = kBoxMaxSpeed;
    v(box, N::decelerate) = kBoxDecelerate;
    v(box, N::width) = kHealthBoxWidth;
    v(box, N::height) = kHealthBoxHeight;
    for (alt::ValueSlot slot : {N::seeme, N::drop, N::deathpause, N::usurper}) v(box, slot) = 0;
    box.set_width(static_cast<float>(kHealthBoxWidth));
    box.set_height(static_cast<float>(v(box, N::height)));
    text(box, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
    text(box, N::weakmulti) = "1,1,1,1,-0.5,1,0,1,1,1,-0.4";
    if (v(box, N::type) == npc_kind::fighter1_health_box) box.set_x(box.exact_x - 2 * kBoxOffset);
  }
}

// The N_Corner takes the id of the body that names it, its first idle time and its suffix.
void link_fighter(GameFrame& f, FrameObject& corner) {
  // The link runs from the body to the corner: the first Demo whose uid equals this corner's
  // identity wins. With no such body the corner keeps its fields as they were. The idle time is
  // 100 to 129, and the suffix selects fighter 2's animations, such as "Thud B".
  const double identity = corner.get_identity_value();
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (body == nullptr && v(d, alt::Demo::uid) == identity) body = &d;
  });
  if (body == nullptr) return;
  v(corner, C::actor_id) = v(*body, alt::Demo::id);
  v(corner, C::idle_timer) = random_int(30) + 100;
  text(corner, C::anim_suffix) = v(corner, C::actor_id) == 2 ? " B" : "";
}

// --- the developer keys ---

void debug_set_low_health(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    // The fight is won at 1000 or below, so 1010 leaves a box 10 short of defeat.
    if (v(n, N::type) == npc_kind::fighter1_health_box || v(n, N::type) == npc_kind::fighter2_health_box) v(n, N::health) = 1010;
  });
}

void debug_start_fight(GameFrame& f) {
  // The phase is tested before it is overwritten, so the bar is shown only when the fight is still
  // waiting at 0. A negative phase is left alone.
  if (get(f, Key::cbehave) == 0) show_boss_health_bar_call(f, 3, 0);
  if (get(f, Key::cbehave) < 0) return;
  set(f, Key::cbehave, static_cast<int>(Phase::fight));
  set(f, Key::cbehave2, 0);
}

// Fighter `id` jumps from its body's place to the protagonist's x on the floor, every N_Corner
// showing `animation`.
void debug_jump(GameFrame& f, double id, const char* animation) {
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (body == nullptr && v(d, alt::Demo::id) == id) body = &d;
  });
  // Without a body of this id nothing happens, and the corners keep their animation.
  if (body == nullptr) return;
  const double r = random_int(400), floor = get(f, Key::cground), px = protagonist(f).exact_x;
  // The arc's control point lies midway in x and 200 to 599 above the mean height. From (2000,
  // 592) to x 1400 on a floor of 592, a draw of 100 puts it at (1700, 292).
  const double cx = static_cast<float>((body->exact_x + px) * 0.5);
  const double cy = static_cast<float>((floor + body->exact_y) * 0.5) - 200 - r;
  arc_call(f, id, 2, body->exact_x, body->exact_y, px, floor, cx, cy, 0, {type_id::Demo});
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { sprite_of(c).set_animation(animation); });
}

// K, L, M, N, O and U put fighter `id` into a behaviour, whatever the phase.
void debug_behaviour_keys(GameFrame& f, double id) {
  constexpr std::pair<int, FighterState> kKeys[] = {{SDLK_k, FighterState::flip_dive},   {SDLK_l, FighterState::vault_slam},
                                                    {SDLK_m, FighterState::shockwave_slam}, {SDLK_n, FighterState::sword_throw},
                                                    {SDLK_o, FighterState::sword_swing}, {SDLK_u, FighterState::charged_swing}};
  for (const auto& [key, wanted] : kKeys) {
    const FighterState state = wanted;  // a copy the lambdas below can capture
    if (!is_key_pressed(key)) continue;
    // The fighter is looked for first, so that no reset runs for an id that no corner has.
    bool any = false;
    for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { any = any || v(c, C::actor_id) == id; });
    if (!any) continue;
    // The state is written after the reset, so the reset cannot overwrite it. If several of these
    // keys are pressed in one update, the last in the table decides.
    fighter_reset(f, id);
    for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
      if (v(c, C::actor_id) == id) v(c, C::behaviour_state) = static_cast<int>(state);
    });
  }
}

void fighter1_debug_keys(GameFrame& f) {
  if (is_key_pressed(SDLK_p)) send_both_to_together_attack(f);
  if (is_key_pressed(SDLK_y)) debug_set_low_health(f);
  if (is_key_pressed(SDLK_j)) debug_jump(f, 1, "Sideflip");
  debug_behaviour_keys(f, 1);
}

void fighter2_debug_keys(GameFrame& f) {
  // Y starts the fight here, while without H it lowers the boxes' health.
  if (is_key_pressed(SDLK_y)) debug_start_fight(f);
  if (is_key_pressed(SDLK_j)) debug_jump(f, 2, "Buttflip");
  debug_behaviour_keys(f, 2);
}

}  // namespace

void mass_attack_debug_keys(GameFrame& f) {
  // H is read as held and the other keys as pressed, so holding H turns the same letters over to
  // fighter 2. Only one fighter's set runs in an update.
  if (!is_key_down(SDLK_h)) fighter1_debug_keys(f);
  if (is_key_down(SDLK_h)) fighter2_debug_keys(f);
}

void mass_attack_boss_init(GameFrame& f) {
  // The centre and floor keys must be in place before the boxes are made, since those are
  // positioned from them.
  for (Key k : {Key::cbehave, Key::cbehave2, Key::cbadd, Key::cscroll}) insert(f, k, 0);
  insert(f, Key::ccenter, 1600);
  insert(f, Key::cground, 592);
  insert(f, Key::ctogether, 0);
  insert(f, Key::ctogether2, 0);
  // The draw gives 2 to 8. Making it every time keeps the random numbers drawn after it, such as
  // the idle times, in the same sequence.
  const double tag_out = random_int(7) + 2;  // drawn whether or not the key is there
  insert(f, Key::ctagout, tag_out);
  create_fighter_health_boxes(f);
  // Each corner looks for its body here, so the Demo bodies must already exist and carry their uid
  // and id when this runs.
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { link_fighter(f, c); });
}

}  // namespace mass_attack
