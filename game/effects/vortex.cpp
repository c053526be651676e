// The vortex: an invisible point that pulls the protagonist in, the harder the closer, draws
// particles inwards from two circles around itself and hums; after 400 ticks it collapses in a
// blue puff. The vertical pull is twice the horizontal one, and the protagonist is stepped back
// out of any wall it drags the protagonist into.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/kit/sign.h"
#include "game/player/movement_box.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
using flourish::layer_of;

// The two values of an NPC's air that matter to the pull.
enum NpcAir : int { on_ground = 0, falling = 2 };

constexpr double kAnnounceFrequency = 0.5;
constexpr double kRoarFrequency = 0.8;
constexpr double kAnnounceShakeStrength = 10;
constexpr double kAnnounceShake = 20;
constexpr double kCollapseAge = 400;
// The pull: 600 less the distance to the protagonist's point 48 pixels above its feet, capped 50
// under the protagonist's own top speed; none within 32 pixels.
constexpr double kPullReach = 600;
constexpr double kPointAboveFeet = 48;
// Keeps the sideways pull slower than the protagonist's maxspeed: at a maxspeed of 490 it stops at
// 440.
constexpr double kTopSpeedMargin = 50;
constexpr double kStillRadius = 32;
constexpr double kVerticalPull = 2;
// Steps are one pixel each, so this is also the farthest the protagonist can be moved back out in
// a pass.
constexpr int kMostPushOutSteps = 33;
// Tavik's idle variant while it is being pulled.
constexpr double kPulledIdle = 4;
constexpr double kHumTicks = 10;
constexpr double kHumFrequency = 1.2;
constexpr double kHumVolume = -2;
constexpr double kLargeParticleTicks = 6;
constexpr double kLargeCircle = 300;
constexpr int kSwirlSpread = 192;
constexpr double kSwirlHalfSpread = 96;
constexpr double kSmallParticleTicks = 4;
constexpr double kSmallCircle = 200;
constexpr double kInwards = 180;

// True if at least one NPC has the given air value; false when there are none.
bool any_npc_in_air(GameFrame& f, double air) {
  bool found = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& npc) { found = found || value(npc, alt::NPC::air) == air; });
  return found;
}

// Moves the protagonist back against the vertical pull, a pixel at a time, until it no longer
// overlaps a solid. The pull's sign alone sets the direction: after a downward pull, where the
// sine is positive, it steps up. Called right after the vertical move, so the overlap it resolves
// is looked for along y only.
void push_protagonist_out_of_solids(GameFrame& f, double pull_angle) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (!player::overlaps_solid(f, mother)) return;
  const double back = sign(sin_deg(pull_angle));
  for (int step = 0; step < kMostPushOutSteps; ++step) {
    mother.set_y(mother.exact_y - back);
    if (!player::overlaps_solid(f, mother)) {
      // The stored y is brought in line with the corrected position as soon as a free spot is
      // found.
      value(mother, alt::Mother::y) = mother.exact_y;
      return;
    }
  }
}

// Moves the protagonist towards the vortex by one pass's share of the pull. The caller must have
// stored the strength in variable8 first. With y growing downwards, a pull of 300 at 90 degrees
// moves it 300 * 2 / 60 = 10 pixels down in a sixtieth of a second. Anchoring by an NPC cancels
// only this vertical part; the sideways pull goes on.
void vortex_pull_protagonist(GameFrame& f, Sprite& vortex, double angle) {
  const double pull = value(vortex, E::variable8);
  double held_still = 0;
  // A walker on the ground anchors the fight against an upward pull; a falling one against any.
  if (sin_deg(angle) < 0 && any_npc_in_air(f, on_ground)) held_still = 1;
  if (any_npc_in_air(f, falling)) held_still = 1;
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (held_still == 0) {
    mother.set_y(mother.exact_y + pull * sin_deg(angle) * kVerticalPull * dt());
    push_protagonist_out_of_solids(f, angle);
  }
  // Rounding to whole pixels swallows weak sideways pulls: from x 100, a move of 0.4 ends at 100
  // again.
  mother.set_x(round_half_up(mother.exact_x + pull * cos_deg(angle) * dt()));
  remember_safe_x(f);
  double& idle = value(*first_of(f, type_id::Tavik), alt::Tavik::idle);
  if (idle != kPulledIdle) idle = kPulledIdle;
}

// Sets this pass's pull from the distance and applies it. With a maxspeed of 490, a distance of
// 200 gives 400, a distance of 100 would give 500 but is capped at 440, and 650 would give -50 and
// is raised to 0.
void vortex_pull_strength(GameFrame& f, Sprite& vortex) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double px = mother.exact_x;
  const double py = mother.exact_y - kPointAboveFeet;
  const double distance = std::hypot(vortex.exact_x - px, vortex.exact_y - py);
  double& pull = value(vortex, E::variable8);
  pull = kPullReach - distance;
  const double most = value(mother, alt::Mother::maxspeed) - kTopSpeedMargin;
  if (pull > most) {
    pull = most;
  } else if (pull < 0) {
    pull = 0;
  }
  // The angle points from the protagonist to the vortex, in degrees. It is taken from whole-pixel
  // coordinates, unlike the distance.
  const double angle =
      std::atan2(trunc_i32(vortex.exact_y) - trunc_i32(py), trunc_i32(vortex.exact_x) - trunc_i32(px)) *
      kDegreesPerRadian;
  if (pull > 0 && distance > kStillRadius) {
    vortex_pull_protagonist(f, vortex, angle);
  }
}

// Three counters set the rhythm of the hum, the large particles and the small ones. Each fires at
// zero or above and is then lowered by its period rather than reset, so a surplus carries over: a
// hum counter at 0.5 drops to -9.5 and is due after 9.5 more ticks.
void vortex_particles(GameFrame& f, Sprite& vortex) {
  const double x = vortex.exact_x;
  const double y = vortex.exact_y;
  double angle = 0;
  if (value(vortex, E::variable7) >= 0) {
    value(vortex, E::variable7) -= kHumTicks;
    play_sound_call(f, sound_id::charge, kHumFrequency, x, kHumVolume, {type_id::Effects});
  }
  if (value(vortex, E::variable3) >= 0) {
    value(vortex, E::variable3) -= kLargeParticleTicks;
    spawn_effect_call(f, layer_of(vortex), x, y,
                      property_text({"AnimFrame,122,Width,256,Height,256,#SubOpacity,1600,#Resize,-50,Filter,16696846"}),
                      {type_id::Effects});
    spawn_effect_call(f, layer_of(vortex), x, y,
                      property_text({"AnimFrame,76,Width*,1,Height*,1,#Opacity,120,#SubOpacity,400,#Resize,-1000"}),
                      {type_id::Effects});
    angle = random_int(kFullTurn);
    // The particle starts on the circle and flies back along its radius. At angle 0 it appears 300
    // pixels to the right and moves in direction -180, towards the centre.
    spawn_effect_call(f, "Collisions", x + kLargeCircle * cos_deg(angle), y + kLargeCircle * sin_deg(angle),
                      property_text({"AnimFrame,16,Width*,1.3,Height*,1.3,#Opacity,200,#SubOpacity,750,#Resize,-100,"
                                     "#MoveSpeed,500,Angle,",
                                     number_to_string(angle), ",#MoveDir,", number_to_string(angle - kInwards)}),
                      {type_id::Effects});
    const int dy = random_int(kSwirlSpread);
    const int dx = random_int(kSwirlSpread);
    // Each offset runs from -96 to 95, which scatters these sprites over a square around the
    // vortex.
    spawn_effect_call(f, "Collisions", x - kSwirlHalfSpread + dx, y - kSwirlHalfSpread + dy,
                      property_text({"AnimFrame,17,#Resize,-100"}), {type_id::Effects});
  }
  if (value(vortex, E::variable5) >= 0) {
    value(vortex, E::variable5) -= kSmallParticleTicks;
    // A fresh draw, so the small particles do not line up with the large ones.
    angle = random_int(kFullTurn);
    spawn_effect_call(f, "Collisions", x + kSmallCircle * cos_deg(angle), y + kSmallCircle * sin_deg(angle),
                      property_text({"AnimFrame,76,Width*,0.4,Height*,0.4,#Resize,-400,#MoveSpeed,1000,#MoveDir,",
                                     number_to_string(angle - kInwards)}),
                      {type_id::Effects});
  }
}

}  // namespace

// Runs one pass for the vortices in four steps: announce new ones, pull, advance the counters and
// particles, collapse the old ones. Collapse comes last, so a vortex still pulls and draws its
// particles in its final pass.
void vortex_effects_group(GameFrame& f) {
  flourish::with_effects(
      f, [](Sprite& v) { return value(v, E::variable) == 0; },
      [&f](InstanceList& fresh) {
        // Vortices that are new in the same pass share one announcement, panned by the first one's
        // x.
        const double x = first_selected(fresh)->exact_x;
        play_sound_call(f, sound_id::hum, kAnnounceFrequency, x, 0, {type_id::Effects});
        play_sound_call(f, sound_id::roar, kRoarFrequency, x, 0, {type_id::Effects});
        FrameObject& scroll = *first_of(f, type_id::Scroll);
        shake_view(scroll, kAnnounceShake, kAnnounceShakeStrength);
        // Marks all the new ones, not just the first, so that none of them is announced again.
        for_each_selected(fresh, [](FrameObject& v) { value(v, E::variable) += 1; });
      });
  // There is no filter here, so several vortices each add their own pull in turn.
  flourish::each(f, [&f](Sprite& v) { vortex_pull_strength(f, v); });
  // A nonzero variable4 stops the counters, including the age in variable6. Such a vortex makes no
  // particles or hum and does not age towards its collapse, but it keeps pulling.
  flourish::each(
      f, [](Sprite& v) { return value(v, E::variable4) == 0; },
      [&f](Sprite& v) {
        value(v, E::variable7) += frame_units();
        value(v, E::variable3) += frame_units();
        value(v, E::variable5) += frame_units();
        value(v, E::variable6) += frame_units();
        vortex_particles(f, v);
      });
  flourish::each(
      f, [](Sprite& v) { return value(v, E::variable6) >= kCollapseAge; },
      [&f](Sprite& v) {
        // Both puffs take their layer and position from the vortex, so they are spawned before it
        // is destroyed.
        spawn_effect_call(f, layer_of(v), v.exact_x, v.exact_y, "Animation,Blue Puff", {type_id::Effects});
        spawn_effect_call(f, layer_of(v), v.exact_x, v.exact_y,
                          "AnimFrame,122,Width,80,Height,80,#Opacity,300,#SubOpacity,1600,#Resize,600,Filter,16696846",
                          {type_id::Effects});
        v.destroy();
      });
}
