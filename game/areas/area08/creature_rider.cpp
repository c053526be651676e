// The rider: its hit box (the fight's health) healed by the goop, capped by the seeds, seated on the
// saddle of the main body; the sprite on the box, mirrored and tinted, with its riding animation;
// the rider's scene actor kept on it.

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;
namespace N = alt::NPC;

// Keeps the rider's hit box, sprite and scene actor in step, with the box as the master. Each run
// first heals and caps the box's health, then seats the box on the creature's main body and picks
// the riding animation, and last copies the box's position to the sprites and actors. That order
// matters: followers placed before the box would trail it by one run. Scene variables supply the
// facing, the jump progress and the switches that skip single steps.
constexpr double kHealPerSecond = 700, kGoopLift = 40;
constexpr double kSeatReach = 58, kSeatTilt = 58;
constexpr double kJumpPoseSwitch = 0.45;
constexpr int kRideFirstFrame = 4;

bool is_goop(const FrameObject& r) {
  return value(r, alt::Randoms::type) == random_type::generator &&
         value(r, alt::Randoms::Generator::kind) == generator_kind::charging_flash;
}

// Each seed takes a quarter of the maximum away: with maxhealth 1000, two seeds give 1000 - 500 =
// 500, and four give 0.
double health_cap(const FrameObject& box, double seeded) {
  return value(box, N::maxhealth) - value(box, N::maxhealth) * 0.25 * seeded;
}

void heal_from_goop(GameFrame& f, InstanceList& riders, double seeded) {
  with_kept(f, type_id::Randoms, SelectionStart::select_all, is_goop, [&](InstanceList& goop) {
    for_each_selected(goop, [&](FrameObject& g, int k) {
      const FrameObject& rider = *partner(f, type_id::N_Mother, k);
      g.set_position(rider.exact_x, rider.exact_y - kGoopLift);
    });
    // Sits outside the loop over the goop, so several flashes heal no faster than one. A step of
    // 0.02 s adds 14 health.
    for_each_selected(riders, [](FrameObject& box) { value(box, N::health) += dt() * kHealPerSecond; });
    bool capped = false;
    for_each_selected(riders, [&](FrameObject& box) {
      // Landing exactly on the cap does not count as capped; the goop stays until a box goes over
      // it.
      if (value(box, N::health) <= health_cap(box, seeded)) return;
      value(box, N::health) = health_cap(box, seeded);
      capped = true;
    });
    // One box over its cap is enough to end the healing for all, since every selected flash is
    // destroyed.
    if (capped) for_each_selected(goop, [](FrameObject& g) { g.destroy(); });
  });
}

// While the head is down, neither the draw order nor the seat is updated, so the box stays where
// it was; the animation choice below still runs.
void place_rider(GameFrame& f, Hashtable& s, InstanceList& riders) {
  const double animation = s.get_number_cached(HT_SLOT(), "mo_animation");
  const bool head_down = animation == as_number(CreatureAnimation::head_down);
  const auto first_part = [&](int32_t kind) {
    FrameObject* found = nullptr;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      // Takes the first live part of the kind; destroyed ones are skipped because they can still
      // be listed.
      if (found == nullptr && !p.is_destroyed() && value(p, B::kind) == kind) found = &p;
    });
    return found;
  };
  FrameObject* chest = first_part(creature_part::chest);
  if (chest != nullptr && !head_down) {
    for_each_instance(f, type_id::N_Mother, [&](FrameObject& rider) { rider.move_behind(*chest); });
  }
  FrameObject* body = first_part(creature_part::main_body);
  if (body != nullptr && !head_down) {
    // The seat circles the body at kSeatReach as the body's angle changes. At angle 58, a is 0, so
    // the seat lies 58 plus mo_ridexoff to the facing side, at the body's y plus mo_rideyoff.
    const double a = value(*body, B::angle) - kSeatTilt;
    const double facing = s.get_number_cached(HT_SLOT(), "mo_maind");
    // Facing multiplies the whole horizontal offset, so -1 mirrors the seat to the other side; the
    // vertical offset does not depend on it.
    const double x = body->exact_x + facing * (s.get_number_cached(HT_SLOT(), "mo_ridexoff") + kSeatReach * cos_deg(a));
    const double y = s.get_number_cached(HT_SLOT(), "mo_rideyoff") + (kSeatReach * sin_deg(a) + body->exact_y);
    for_each_selected(riders, [&](FrameObject& box) {
      value(box, N::x) = x;
      value(box, N::y) = y;
      box.set_position(value(box, N::x), value(box, N::y));
    });
  }
  const auto each_rider = [&](auto fn) { for_each_instance(f, type_id::N_Mother, [&](FrameObject& r) { fn(sprite_of(r)); }); };
  if (animation == as_number(CreatureAnimation::idle)) {
    each_rider([](Sprite& r) {
      // Without this check the ride would be thrown back to its starting frame on every idle run.
      if (r.animation_is("Ride")) return;
      r.set_animation("Ride");
      r.force_frame(kRideFirstFrame);
      r.resume_animation();
    });
  }
  if (animation == as_number(CreatureAnimation::jump)) {
    if (s.get_number_cached(HT_SLOT(), "mo_jump2") < kJumpPoseSwitch) {
      each_rider([](Sprite& r) {
        r.set_animation("Ride Up");
        r.restart_animation();
      });
    }
    if (s.get_number_cached(HT_SLOT(), "mo_jump2") >= kJumpPoseSwitch) {
      each_rider([](Sprite& r) {
        // Only a sprite still in the rising pose switches, so the falling animation starts once
        // and is not restarted by later runs. Landing uses the same guard to go from "Ride Down"
        // to "Ride".
        if (!r.animation_is("Ride Up")) return;
        r.set_animation("Ride Down");
        r.restart_animation();
      });
    }
  }
  if (animation == as_number(CreatureAnimation::landing)) {
    each_rider([](Sprite& r) {
      if (!r.animation_is("Ride Down")) return;
      r.set_animation("Ride");
      r.restart_animation();
    });
  }
}

}  // namespace

// Works on the NPC instances selected when it is called, so the caller's selection decides which
// boxes are healed, capped and seated.
void run_rider(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  Hashtable& s = *scene;
  InstanceList& riders = f.instances(type_id::NPC);
  const double seeded = s.get_number_cached(HT_SLOT(), "mo_seeded");
  heal_from_goop(f, riders, seeded);
  // While busy, this general clamp is skipped; healing from goop still applies the cap itself.
  if (s.get_number_cached(HT_SLOT(), "mo_behave_busy") == 0) {
    for_each_selected(riders, [&](FrameObject& box) {
      if (value(box, N::health) > health_cap(box, seeded)) value(box, N::health) = health_cap(box, seeded);
    });
  }
  if (s.get_number_cached(HT_SLOT(), "mo_ride") == 0) {
    const double facing = s.get_number_cached(HT_SLOT(), "mo_maind");
    for_each_selected(riders, [&](FrameObject& box) { value(box, N::direction) = facing; });
    place_rider(f, s, riders);
  }
  bool hurt = false;
  for_each_selected(riders, [&](FrameObject& box) {
    // The direction is a factor in the sprite's width below, so 0 would flatten the sprite to
    // nothing.
    if (value(box, N::direction) == 0) value(box, N::direction) = 1;
    // The window excludes -15 and includes -10: -12 tints the rider, -15 does not.
    hurt = hurt || (value(box, N::vulnerable) > -15 && value(box, N::vulnerable) <= -10);
  });
  if (hurt) {
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) { r.color = Color{255, 0, 0, r.color.a}; });
  }
  // Tests that the variable exists, not its value, so a stored 0 still lets the sprites follow.
  if (s.has_cached(HT_SLOT(), "mo_behave")) {
    for_each_instance(f, type_id::N_Mother, [&](FrameObject& r, int k) {
      const FrameObject& box = *partner(f, type_id::NPC, k);
      r.set_position(box.exact_x, box.exact_y);
    });
    for_each_instance(f, type_id::N_Mother, [&](FrameObject& r, int k) {
      const FrameObject& box = *partner(f, type_id::NPC, k);
      Sprite& sprite = sprite_of(r);
      // A negative direction gives a negative width, which mirrors the sprite: an image 50 wide
      // with direction -1 becomes -100.
      sprite.set_width(2.0f * static_cast<float>(sprite.image_width()) * static_cast<float>(value(box, N::direction)));
    });
  }
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& actor) {
    if (value(actor, alt::Demo::id) != 10) return;
    // k advances only for actors that pass the id test, so other Demo instances do not shift the
    // pairing with the boxes.
    const FrameObject& box = *partner(f, type_id::NPC, k++);
    actor.set_position(box.exact_x, box.exact_y);
  });
}
