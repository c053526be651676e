// The usurp ray (shot kind -3): an instant ray. In the first pass of its group it grows from the
// gun along its angle, 8 pixels at a time up to 320, and stops at the first wall or at the first
// NPC that does not let it pass; a catch of an NPC that can be usurped starts the swap
// (usurp_swap.cpp). In the next pass the ray ends: the swap completes, or beams and a burst show
// the failure.

#include <cmath>
#include <string>

#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace S = alt::PlayerShot;
namespace U = alt::PlayerShot::UsurpRay;
namespace N = alt::NPC;
using namespace usurp;

// The ray grows 8 pixels a step, 40 steps at most; it is 2 high against walls, 20 against NPCs.
constexpr int kSteps = 40;
constexpr float kStepLength = 8;
constexpr float kWallTestHeight = 2, kNpcTestHeight = 20;

// The failure's two sounds, unpanned.
constexpr SoundCue kFailThud{sound_id::thump, 0.8, 0};
constexpr SoundCue kFailWhine{sound_id::usurp_fail, 1, -4};
double outcome(const FrameObject& ray) { return value(ray, U::outcome); }
InstanceList& rays(GameFrame& f) { return f.instances(type_id::PlayerShot); }

// `stopped` becomes true when the ray meets something.
void usurp_ray_hit_npc(GameFrame& f, Sprite& ray, bool& stopped) {
  // The caller has selected the NPCs the ray overlaps; this narrows them to those that do not let
  // it pass. The body is skipped when none are left, so `nearest` is set by the time it is
  // dereferenced.
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::usurper) != kRayPasses; },
      [&](InstanceList& npcs) {
        Sprite* nearest = nullptr;
        double best = 0;
        for_each_selected(npcs, [&](FrameObject& n) {
          const double dx = n.exact_x - ray.exact_x, dy = n.exact_y - ray.exact_y;
          const double d2 = dx * dx + dy * dy;
          // Squared distances rank the same as real ones, so no root is needed here. On a tie the
          // NPC met first stays.
          if (nearest == nullptr || d2 < best) {
            nearest = &sprite_of(n);
            best = d2;
          }
        });
        Sprite& n = *nearest;
        const double dx = n.exact_x - ray.exact_x;
        // The width is measured to half the NPC's height above its y, while the choice above
        // compared distances to its y itself. An NPC 100 pixels to the right and 20 below the gun,
        // 40 high, gives dy = 20 - 20 = 0 and a width of 100. The angle is left as it was.
        const double dy = n.exact_y - n.get_height() * 0.5 - ray.exact_y;
        ray.set_width(static_cast<float>(std::sqrt(dx * dx + dy * dy)));
        stopped = true;
        if (value(n, N::usurper) == kStopsRay) value(ray, U::outcome) = kHitUnusurpable;
        if (value(n, N::usurper) == kUsurpable) {
          value(ray, U::outcome) = kCaught;
          // Marked dead first, then changed to alive if health is left. The mark also stops the
          // NPC from counting as kUsurpable while its swap is pending.
          value(n, N::usurper) = kCaughtDead;
          if (value(n, N::health) > 0) value(n, N::usurper) = kCaughtAlive;
        }
      });
}

// Walls are tested first, while the ray still has the thin height set by usurp_ray_step. Widening
// it earlier would let floors and ceilings beside the ray stop it.
void usurp_ray_collide(GameFrame& f, bool& stopped) {
  for_each_selected(rays(f), [&](FrameObject& ray) {
    if (overlaps_solid(f, ray)) {
      value(ray, U::outcome) = kHitWall;
      stopped = true;
    }
  });
  for_each_selected(rays(f), [](FrameObject& ray) { sprite_of(ray).set_height(kNpcTestHeight); });
  for_each_selected(rays(f), [&](FrameObject& r) {
    // A ray that has just met a wall is skipped, so a wall wins over an NPC reached in the same
    // step.
    if (outcome(r) != kNotCast) return;
    Sprite& ray = sprite_of(r);
    with_kept(
        f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) { return ray.overlaps(n); },
        [&](InstanceList&) { usurp_ray_hit_npc(f, ray, stopped); });
  });
}

void usurp_ray_step(GameFrame& f, bool& stopped) {
  if (stopped) return;
  for_each_selected(rays(f), [](FrameObject& r) {
    Sprite& ray = sprite_of(r);
    ray.set_width(static_cast<float>(ray.get_width()) + kStepLength);
    ray.set_height(kWallTestHeight);
  });
  usurp_ray_collide(f, stopped);
}

// Growth starts from width 0, so the first test covers 8 pixels. After a hit the remaining rounds
// of the loop return at once and the width stays as the hit left it.
void cast_usurp_ray(GameFrame& f) {
  for_each_selected(rays(f), [](FrameObject& ray) { sprite_of(ray).set_width(0); });
  bool stopped = false;
  for (int n = 0; n < kSteps; ++n) usurp_ray_step(f, stopped);
  for_each_selected(rays(f), [](FrameObject& ray) {
    // A ray must not leave the cast as kNotCast, or the next pass would cast it again instead of
    // finishing it.
    if (outcome(ray) == kNotCast) value(ray, U::outcome) = kNothingHit;
  });
}

// Draws one beam along the ray and two narrower ones that move off to either side, then an effect
// at the tip. The lists are read as key,value pairs, so a missing or extra comma shifts all the
// pairs after it.
void usurp_ray_fail_effects(GameFrame& f) {
  Sprite& shot = the_first(f, type_id::PlayerShot);
  const double w = shot.get_width();
  const double a = shot.get_angle();
  const double narrow = 0.8 * w;
  std::string beam = "Animation,Default2,AnimFrame,90,Width,";
  beam += number_to_string(w) + ",Height,40,Angle,";
  beam += number_to_string(a) + ",#FixWidth,";
  beam += number_to_string(w) + ",#Resize,-200";
  spawn_effect_call(f, "Front", shot.exact_x, shot.exact_y, beam, {type_id::PlayerShot});
  // At angle 30 the side beams get directions -60 and 120; the angles are not wrapped. For a full
  // ray of 320 pixels each is 256 wide.
  for (float side : {static_cast<float>(a) - 90.0f, static_cast<float>(a) + 90.0f}) {
    std::string drift = "Animation,Default2,AnimFrame,90,Width,";
    drift += number_to_string(narrow) + ",Height,40,Angle,";
    drift += number_to_string(a) + ",#FixWidth,";
    drift += number_to_string(narrow) + ",#Resize,-250,#MoveSpeed,500,#MoveDir,";
    drift += number_to_string(side);
    spawn_effect_call(f, "Front", shot.exact_x, shot.exact_y, drift, {type_id::PlayerShot});
  }
  spawn_effect_call(f, "Front", tip_x(shot), tip_y(shot),
                         "Animation,Default2,AnimFrame,89,Width*,2.5,Height*,2.5,#Angle,1200,#Resize,-400", {type_id::PlayerShot});
  // A ray that met nothing still gets its beams but stays silent.
  bool struck = false;
  for_each_selected(rays(f), [&](FrameObject& ray) { struck = struck || outcome(ray) != kNothingHit; });
  if (struck) {
    play_cue(f, kFailThud, 0, {type_id::PlayerShot});
    play_cue(f, kFailWhine, 0, {type_id::PlayerShot});
  }
}

// Narrows the rays the caller has selected, and runs `fn` only if one is left. `fn` gets no ray:
// it works on the selection, which is why the blocks below can call rays(f) again.
template <class Keep, class Fn>
void on_rays(GameFrame& f, Keep keep, Fn fn) {
  with_kept(f, type_id::PlayerShot, SelectionStart::keep, keep, [&](InstanceList&) { fn(); });
}

void burst_at(GameFrame& f, double x, double y, const char* list) { spawn_effect_call(f, "Front", x, y, list, {type_id::PlayerShot}); }

// Each block picks its rays by outcome, so the outcomes have to stay intact until the last loop
// overwrites them.
void finish_usurp_rays(GameFrame& f) {
  on_rays(f, [](FrameObject& r) { return outcome(r) == kCaught; }, [&] {
    // The comparison takes both caught marks, dead and alive, so it depends on the order of those
    // constants.
    with_kept(
        f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::usurper) >= kCaughtDead; },
        [&](InstanceList&) { complete_usurp_swap(f); });
  });
  on_rays(f, [](FrameObject& r) { return outcome(r) != kCaught; }, [&] { usurp_ray_fail_effects(f); });
  on_rays(
      f,
      [](FrameObject& r) {
        // Leaves a wall, an NPC that cannot be usurped, and an NPC that does not fit at the
        // protagonist's place: these burst at the ray's tip.
        return outcome(r) != kNothingHit && outcome(r) != kCaught && outcome(r) != kProtagonistDoesNotFit;
      },
      [&] {
        Sprite& shot = the_first(f, type_id::PlayerShot);
        burst_at(f, tip_x(shot), tip_y(shot), "#Type,56,Animation,Default2,AnimFrame,92,");
      });
  on_rays(f, [](FrameObject& r) { return outcome(r) == kNothingHit; }, [&] {
    Sprite& shot = the_first(f, type_id::PlayerShot);
    burst_at(f, tip_x(shot), tip_y(shot), "#Type,56,#Variable2,10,Animation,Default2,AnimFrame,92,");
  });
  // Here the burst appears on the protagonist, at half the height of its box, instead of at the
  // tip.
  on_rays(f, [](FrameObject& r) { return outcome(r) == kProtagonistDoesNotFit; }, [&] {
    Sprite& box = movement_box(f);
    burst_at(f, box.exact_x, box.exact_y - box.get_height() * 0.5, "#Type,56,Animation,Default2,AnimFrame,92,");
  });
  for_each_selected(rays(f), [](FrameObject& ray) {
    // The new outcome keeps a ray that completed its swap from matching kCaught again in the last
    // block of run_usurp_rays, should it still be listed after destroy().
    value(ray, U::outcome) = kFinished;
    ray.destroy();
  });
}

}  // namespace

// Finishing comes before casting so that a ray lives through two passes. In the other order a new
// ray would get its outcome and be destroyed in the same pass, with no time between the catch and
// the swap.
void run_usurp_rays(GameFrame& f) {
  on_rays(f, [](FrameObject& r) { return outcome(r) > 0; }, [&] { finish_usurp_rays(f); });
  on_rays(f, [](FrameObject& r) { return outcome(r) == kNotCast; }, [&] {
    for_each_selected(rays(f), [](FrameObject& ray) { ray.set_visible(true); });
    cast_usurp_ray(f);
  });
  // Rays caught in earlier passes are finished by now, so this finds those caught just above.
  // prepare_usurp_swap may still refuse and change the outcome, for example to
  // kProtagonistDoesNotFit; the next pass then shows a failure instead of swapping.
  on_rays(f, [](FrameObject& r) { return outcome(r) == kCaught; }, [&] {
    with_kept(
        f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::usurper) >= kCaughtDead; },
        [&](InstanceList& npcs) {
          for_each_selected(npcs, [](FrameObject& n) {
            // The NPC's place has to be stored before the swap is prepared, since the trial moves
            // bodies and a refused NPC must end up where it stood.
            value(n, N::x) = n.exact_x;
            value(n, N::y) = n.exact_y;
          });
          prepare_usurp_swap(f);
        });
  });
}
