// The rider's developer keys, while `debug_mode` is 1, right ctrl is held, left shift is not and
// the rider's body stands (run_final_rider_group checks these): 1 jumps onto the protagonist and
// faces him; 2 to 9 restart an attack variant at once (no key starts the dive; 5 reaches it through
// the spin). Several digits pressed together act one after another.

#include <SDL_keycode.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"

namespace {

using final_boss_kit::set;

constexpr double kJumpOnRate = 1.5;

// A digit's attack: the attack, then its variant and repeat keys (negative: left as reset).
struct DebugAttack {
  int digit;
  RiderAttack attack;
  double variant, repeat;
};
constexpr DebugAttack kAttacks[] = {
    {2, RiderAttack::punch, -1, -1},  {3, RiderAttack::spin, 0, -1},      {4, RiderAttack::spin, 1, -1},
    {5, RiderAttack::spin, 2, -1},    {6, RiderAttack::leg_stomp, -1, -1}, {7, RiderAttack::button, -1, 1},
    {8, RiderAttack::button, 1, -2},  {9, RiderAttack::button, 2, -1},
};
// The repeat key drawn as random(5) (a falling object of kind 0..3, or the summoned enemy).
constexpr double kDrawnRepeat = -2;
constexpr int kFallingKinds = 5;

}  // namespace

void run_final_rider_debug_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  FrameObject* body = final_boss_kit::first_npc_of(f, npc_kind::final_rider);
  if (s == nullptr || body == nullptr || f.instances(type_id::Mother).empty()) return;
  const FrameObject& box = *first_of(f, type_id::Mother);
  if (is_key_pressed(SDLK_1)) {
    start_rider_jump(f, 1, kJumpOnRate, body->exact_x, body->exact_y, box.exact_x, box.exact_y, 0, 0);
    final_boss_kit::each_npc_of(f, npc_kind::final_rider, [&box](FrameObject& b) {
      const double d = box.exact_x - b.exact_x;
      value(b, alt::NPC::direction) = d > 0 ? 1 : (d < 0 ? -1 : 0);
    });
  }
  for (const DebugAttack& a : kAttacks) {
    if (!is_key_pressed(SDLK_0 + a.digit)) continue;
    f.params.count = 0;
    reset_rider_attack_keys(f);
    set(*s, "cockb1", static_cast<int>(a.attack));
    if (a.variant >= 0) set(*s, "cockb2", a.variant);
    if (a.repeat >= 0) set(*s, "cockb3", a.repeat);
    if (a.repeat == kDrawnRepeat) set(*s, "cockb3", random_int(kFallingKinds));
  }
}
