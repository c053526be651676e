// The shock machine's shocks in the rest of the arena: while the companion is played and stands
// on the ground, touching a hazard piece turns a running shock onto the cog gadget; every gadget a
// shock reaches gets a hit box (damage 0, damage type 4, the box itself decides what it moves);
// and the drive cog whose lever is exposed turns highlighted.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace E = alt::Effects;

constexpr int kShockableFrame = 26, kDriveCogFrame = 9;
constexpr double kHitBoxDx = 64, kReachLeft = 32, kReachRight = 96, kReachAbove = 32;
const std::string kGadgetHitBox = "AnimFrame,5,Damage,0,Width,126,Height,126,DamageType,4";

// for_each_instance still hands out objects destroyed earlier in the same pass, so both tests rule
// those out before they look at the type or the frame.
bool is_effect(FrameObject& e, int kind) { return !e.is_destroyed() && value(e, E::type) == kind; }
bool shockable(FrameObject& g) { return !g.is_destroyed() && sprite_of(g).get_frame() == kShockableFrame; }

}  // namespace

// The two callers differ in the flag: the shock started by touch passes true, which adds Gadget to
// the listed types, and the check per gadget passes false.
void shock_gadget_hit_box(GameFrame& f, FrameObject& gadget, bool save_gadgets) {
  if (save_gadgets) {
    spawn_hitbox_call(f, "Collisions", gadget.exact_x + kHitBoxDx, gadget.exact_y, kGadgetHitBox, {type_id::Effects, type_id::Gadget});
  } else {
    spawn_hitbox_call(f, "Collisions", gadget.exact_x + kHitBoxDx, gadget.exact_y, kGadgetHitBox, {type_id::Effects});
  }
}

// Who is played and whether they stand on the ground is left to the caller. A live rocket_bomb
// anywhere in the room is enough here; its distance to the gadget plays no part.
void shock_boss_partner_shock(GameFrame& f) {
  bool hit = false;
  FrameObject& m = mother(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_effect(e, effect_kind::hazard_piece) && e.overlaps(m)) hit = true;
  });
  if (!hit) return;
  bool shock = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { shock = shock || is_effect(e, effect_kind::rocket_bomb); });
  FrameObject* gadget = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // The first gadget on frame 26 in instance order is kept, so one call spawns at most one box.
    if (gadget == nullptr && shockable(g)) gadget = &g;
  });
  if (shock && gadget != nullptr) shock_gadget_hit_box(f, *gadget, true);
}

void shock_boss_gadget_shock(GameFrame& f, FrameObject& gadget) {
  if (gadget.is_destroyed()) return;
  const double top = gadget.get_box_edge(BoxEdge::top), bottom = gadget.get_box_edge(BoxEdge::bottom);
  bool reached = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_effect(e, effect_kind::rocket_bomb)) return;
    // For a gadget at x 500 the reach runs from just past 468 up to and including 596. The flag
    // gathers the shocks, so two of them in reach still give one box.
    reached = reached || (e.exact_x > gadget.exact_x - kReachLeft && e.exact_x <= gadget.exact_x + kReachRight &&
                          e.exact_y >= top - kReachAbove && e.exact_y <= bottom);
  });
  if (reached) shock_gadget_hit_box(f, gadget, false);
}

// The key's presence switches the highlight and its value is the part number to light. A cog goes
// back to its still frame only while the key is absent.
void shock_boss_cog_highlight(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  const bool highlighted = scene.has("highlightcog");
  const double cog = scene.get_number("highlightcog");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    const double part = value(o, P::part);
    if (o.is_destroyed() || part < shock_part::left_drive_cog || part > shock_part::right_drive_cog) return;
    Sprite& s = sprite_of(o);
    if (!highlighted && !s.animation_is("Sozak")) {
      s.set_animation("Sozak");
      s.force_frame(kDriveCogFrame);
    }
    // Testing the animation first lets "Cog" play on; without it each call would restart it at its
    // beginning.
    if (highlighted && part == cog && !s.animation_is("Cog")) {
      s.set_animation("Cog");
      s.restart_animation();
    }
  });
}
