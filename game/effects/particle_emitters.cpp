// Kinds 14, 15 and 21 of the kind-5 Randoms generators: a particle emitter (everything at once or
// at a rate), a ring of particles, and the goop burst. For 14 and 15 `value1` is the particle
// count, which the dispatcher leaves alone.

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/effects/generator_steps.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace R = alt::Randoms;
namespace E = alt::Effects;
namespace Particles = alt::Randoms::Generator::Particles;
namespace GoopBurst = alt::Randoms::Generator::GoopBurst;
using namespace generator;

namespace {


// Above 100, so a particle that loses 100 a second takes two seconds to reach zero.
constexpr double kParticleOpacity = 200;

// A particle at the generator, behind it and tinted, set up from the generator's values; its speed
// and direction are the caller's.
Sprite& particle(GameFrame& f, FrameObject& g, double speed, double direction) {
  Sprite& p = effect_at(f, g, g.exact_x, g.exact_y);
  behind(p, g);
  tint(p, g);
  // The animation and frame are chosen before the size, because the width and height below are
  // worked out from the image then showing.
  if (names_animation(g)) p.set_animation(text(g, R::string));
  if (v(g, Particles::frame) != 0) frame(p, trunc_i32(v(g, Particles::frame)));
  if (v(g, Particles::animation_speed) != 0) p.set_animation_speed(static_cast<float>(v(g, Particles::animation_speed)));
  value(p, E::type) = v(g, Particles::particle_kind);
  p.set_width(static_cast<float>(p.image_width() * 2 * v(g, Particles::size)));
  p.set_height(static_cast<float>(p.image_height() * 2 * v(g, Particles::size)));
  value(p, E::movespeed) = speed;
  value(p, E::movedir) = direction;
  value(p, E::slowdown) = v(g, Particles::slowdown);
  value(p, E::opacity) = kParticleOpacity;
  value(p, E::resize) = v(g, Particles::resize);
  value(p, E::angle) = v(g, Particles::spin);
  value(p, E::subopacity) = v(g, Particles::fade);
  return p;
}

}  // namespace

void generator_particle_emitter(GameFrame& f, FrameObject& g) {
  defaulted(g, Particles::size, 1);
  if (v(g, Particles::rate) > 0) {
    v(g, Particles::emit_clock) += v(g, Particles::rate) * dt();
    // At most one particle leaves per pass, and taking 1 off the clock instead of clearing it
    // carries the remainder over. With rate 30 and dt() at 0.02 the clock goes 0.6, 1.2 (emit, 0.2
    // left), 0.8, 1.4 (emit, 0.4 left).
    if (v(g, Particles::emit_clock) >= 1) {
      const double base = v(g, Particles::speed);
      // One draw is added and one taken away, so speeds centre on the base: for 100 each draw is 0
      // to 24 and the result lies between 76 and 124.
      const int quarter = trunc_i32(static_cast<float>(base) * 0.25f);
      const int faster = random_int(quarter);
      const int slower = random_int(quarter);
      double direction = random_int(kFullTurn);
      // A direction of 0 means any direction. The full-turn draw above is made in either case, so
      // moving it into a branch would change which random numbers later draws get.
      if (v(g, Particles::direction) != 0) {
        const int spread = trunc_i32(v(g, Particles::spread));
        const int right = random_int(spread);
        const int left = random_int(spread);
        direction = v(g, Particles::direction) + right - left;
      }
      particle(f, g, base + faster - slower, direction);
      v(g, Particles::emit_clock) -= 1;
      v(g, Particles::count) -= 1;
    }
  }
  if (v(g, Particles::rate) == 0) {
    // The bound is copied first because the loop lowers the stored count itself. A count of 2.5
    // gives two particles, and clearing the 0.5 left over lets the generator be destroyed on this
    // same pass.
    const int count = trunc_i32(v(g, Particles::count));
    for (int i = 0; i < count; ++i) {
      particle(f, g, v(g, Particles::speed), random_int(kFullTurn));
      v(g, Particles::count) -= 1;
    }
    v(g, Particles::count) = 0;
  }
  if (v(g, Particles::count) <= 0) g.destroy();
}

void generator_particle_ring(GameFrame& f, FrameObject& g) {
  defaulted(g, Particles::size, 1);
  const float count = static_cast<float>(v(g, Particles::count));
  const float step = static_cast<float>(kFullTurn) / count;
  // Starting half a step past -90 centres a gap on that angle: with four particles and a full turn
  // of 360 the step is 90 and the angles are -45, 45, 135 and 225.
  v(g, Particles::ring_angle) = step * 0.5f - 90.0f;
  const int n = trunc_i32(v(g, Particles::count));
  for (int i = 0; i < n; ++i) {
    particle(f, g, v(g, Particles::speed), v(g, Particles::ring_angle));
    v(g, Particles::ring_angle) += step;
  }
  g.destroy();
}

// --- kind 21: the goop burst ---

namespace {
struct Droplets {
  const char* animation;
  double per_amount;
};
constexpr Droplets kDroplets[] = {{"Goop 1", 3}, {"Goop 2", 4}, {"Goop 3", 6}, {"Goop 4", 3}};
constexpr int kGoopSpread = 16;
constexpr double kGoopThrow = -3000, kGoopFade = 600;
constexpr double kGoopBlastSpeed = 100;
}  // namespace

void generator_goop_burst(GameFrame& f, FrameObject& g) {
  const double spread = defaulted(g, GoopBurst::spread, 1);
  const double amount = defaulted(g, GoopBurst::amount, 1);
  double& side = global_number(f, global_value::scratch_counter);
  for (const Droplets& d : kDroplets) {
    // Rounds to the nearest whole number, halves going up: amount 1 gives 3, 4, 6 and 3 drops,
    // amount 0.5 gives 2, 2, 3 and 2.
    const int count = trunc_i32(std::floor(d.per_amount * amount + 0.5));
    for (int i = 0; i < count; ++i) {
      // Each draw is 0 to 32, which becomes an offset of -16 to 16. The draws are separate
      // statements because C++ does not fix the order in which function arguments are evaluated.
      const int dy = random_int(2 * kGoopSpread + 1);
      const int dx = random_int(2 * kGoopSpread + 1);
      Sprite& drop = effect_at(f, g, g.exact_x - kGoopSpread + dx, g.exact_y - kGoopSpread + dy);
      drop.set_animation(d.animation);
      value(drop, E::movedir) = random_int(600) * side * spread;
      value(drop, E::movespeed) = kGoopThrow;
      value(drop, E::gravity) = -300 - random_int(700) * spread;
      tint(drop, g);
      value(drop, E::opacity) = 600 + random_int(200);
      value(drop, E::subopacity) = kGoopFade;
      value(drop, E::angle) = random_int(2000) - 1000;
      // Flips the global itself, since side is a reference, so successive drops go to opposite
      // sides and the sign carries over to the next goop picture.
      side = -side;
    }
  }
  for (double direction : {-90.0, 90.0}) {
    Sprite& blast = effect_at(f, g, g.exact_x, g.exact_y);
    blast.set_animation("Goop Blast");
    value(blast, E::movespeed) = kGoopBlastSpeed;
    value(blast, E::animdestroy) = 1;
    tint(blast, g);
    value(blast, E::movedir) = direction;
    if (direction > 0) blast.set_angle(180);
  }
  g.destroy();
}
