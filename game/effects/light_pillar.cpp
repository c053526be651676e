// The light pillar: an invisible marker on the ground that, on its first update, drops a beam of
// light (a tiled backdrop) from the top of the view down to it, with a red flash and a shake. The
// beam widens, scrolls and jitters; explosion puffs rise from the foot; after 15 ticks the beam
// hurts a protagonist standing in it; when its time is up beam and pillar go in a column of smoke.

#include <cmath>
#include <string>

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/numbers.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
namespace B = alt::EffectBackdrop;
using flourish::layer_of;

constexpr double kDefaultDuration = 150;
// The beam's texture is drawn at twice its size; the beam opens to twice 64 pixels at 10 widths
// a second (0.2 s) and its texture scrolls down 600 pixels a second.
constexpr float kTextureScale = 2.0f;
constexpr double kBeamUnit = 64;
constexpr double kWidestBeam = 2;
constexpr double kOpenPerSecond = 10;
constexpr double kScrollPerSecond = 600;
constexpr int kJitterRange = 5;
constexpr double kJitterHalf = 2;
constexpr double kStartShake = 15;
constexpr double kStartFrequency = 0.35;
constexpr double kHumFrequency = 0.7;
constexpr double kStartVolume = -4;
// Puffs every 4 ticks, up to 53 pixels either side of the foot, rising at 50 to 100.
constexpr double kPuffTicks = 4;
constexpr int kPuffSpread = 54;
constexpr double kPuffRise = 4;
constexpr int kPuffSpeedRange = 51;
constexpr int kPuffSlowest = 50;
// Harmless while it opens; then it hurts within 40 pixels of its x.
constexpr double kHarmfulFrom = 15;
constexpr double kReach = 40;
constexpr double kDamage = 10;
// The smoke of its end climbs the beam one puff every 48 pixels.
constexpr float kSmokeStep = 48.0f;
constexpr int kSmokeSpread = 17;
constexpr double kSmokeHalfSpread = 8;
constexpr int kSmokeAnimSpeedRange = 7;
constexpr int kSmokeAnimSpeedSlowest = 12;

template <class Fn>
void each_beam(GameFrame& f, double id, Fn fn) {
  for_each_instance(f, type_id::EffectBackdrop, [&](FrameObject& beam) {
    if (value(beam, B::pillar_id) == id) fn(static_cast<TiledBackdrop&>(beam));
  });
}

void light_pillar_start(GameFrame& f, Sprite& pillar) {
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  value(pillar, E::variable) = next_id;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  TiledBackdrop* beam = create_object_as<TiledBackdrop>(type_id::EffectBackdrop, trunc_i32(pillar.exact_x), trunc_i32(anchor.exact_y));
  f.create_object(beam, layer_of(pillar));
  value(*beam, B::pillar_id) = next_id;
  beam->set_scale(kTextureScale, kTextureScale);
  beam->set_width(0);
  beam->set_height(trunc_i32(pillar.exact_y - anchor.exact_y));
  shake_view(f, kStartShake);
  spawn_effect_call(f, "Collisions", anchor.exact_x, anchor.exact_y,
                    "#Type,16,AnimFrame,23,#Opacity,30,#SubOpacity,30,Width,1280,Height,720,Filter,255",
                    {type_id::Effects});
  spawn_effect_call(f, "Front", pillar.exact_x, pillar.exact_y, "AnimFrame,12,#Opacity,200,#SubOpacity,800",
                    {type_id::Effects});
  play_sound_call(f, sound_id::pillar_start, kStartFrequency, pillar.exact_x, kStartVolume, {type_id::Effects});
  play_sound_call(f, sound_id::pillar_hum, kHumFrequency, pillar.exact_x, kStartVolume, {type_id::Effects});
}

void rising_puffs(GameFrame& f, Sprite& pillar) {
  value(pillar, E::variable3) -= kPuffTicks;
  for (const double side : {-1.0, 1.0}) {
    const int speed = kPuffSlowest + random_int(kPuffSpeedRange);
    const int dx = random_int(kPuffSpread);
    spawn_effect_call(f, layer_of(pillar), pillar.exact_x + side * dx, pillar.exact_y - kPuffRise,
                      "Animation,Explosion 1,#MoveDir,-90,#MoveSpeed," + int_to_string(speed), {type_id::Effects});
  }
}

void light_pillar_beam_step(GameFrame& f, Sprite& pillar) {
  const double id = value(pillar, E::variable);
  each_beam(f, id, [](TiledBackdrop& beam) {
    double& factor = value(beam, B::width_factor);
    if (factor >= kWidestBeam) return;
    factor += kOpenPerSecond * dt();
    if (factor > kWidestBeam) factor = kWidestBeam;
    beam.set_width(trunc_i32(factor * kBeamUnit));
    beam.set_scale(static_cast<float>(factor), kTextureScale);
  });
  each_beam(f, id, [&pillar](TiledBackdrop& beam) {
    const double factor = value(beam, B::width_factor);
    double& scroll = value(beam, B::texture_offset_y);
    beam.set_offset(static_cast<float>(kBeamUnit / 2 - kBeamUnit / 2 * factor), static_cast<float>(scroll));
    scroll += kScrollPerSecond * dt();
    beam.set_x(pillar.exact_x - kBeamUnit / 2 * factor - kJitterHalf + random_int(kJitterRange));
  });
}

void light_pillar_hit_protagonist(GameFrame& f, Sprite& pillar) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (std::abs(pillar.exact_x - mother.exact_x) <= kReach && pillar.exact_y >= mother.get_box_edge(BoxEdge::bottom)) {
    spawn_protagonist_hurt_box(f, kDamage);
  }
}

void light_pillar_end(GameFrame& f, Sprite& pillar) {
  TiledBackdrop* first_beam = nullptr;
  each_beam(f, value(pillar, E::variable), [&](TiledBackdrop& beam) {
    if (first_beam == nullptr) first_beam = &beam;
    beam.destroy();
  });
  if (first_beam == nullptr) return;
  pillar.destroy();
  double climb = 0;
  const int puffs = trunc_i32(static_cast<float>(first_beam->get_height()) / kSmokeStep);
  for (int i = 0; i < puffs; ++i) {
    climb -= kSmokeStep;
    const int speed = kPuffSlowest + random_int(kPuffSpeedRange);
    const int anim_speed = kSmokeAnimSpeedSlowest + random_int(kSmokeAnimSpeedRange);
    const int dy = random_int(kSmokeSpread);
    const int dx = random_int(kSmokeSpread);
    spawn_effect_call(f, layer_of(pillar), pillar.exact_x - kSmokeHalfSpread + dx,
                      pillar.exact_y - kSmokeHalfSpread + dy + climb,
                      "Animation,Smoke 2,#MoveDir,-90,Opacity,80,AnimSpeed," + int_to_string(anim_speed) +
                          ",#MoveSpeed," + int_to_string(speed),
                      {type_id::Effects, type_id::EffectBackdrop});
  }
}

}  // namespace

void light_pillar_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& pillar = sprite_of(object);
  if (value(pillar, E::variable4) == 0) value(pillar, E::variable4) = kDefaultDuration;
  if (value(pillar, E::variable2) == 0) light_pillar_start(f, pillar);
  value(pillar, E::variable2) += frame_units();
  value(pillar, E::variable3) += frame_units();
  if (value(pillar, E::variable3) >= 0) rising_puffs(f, pillar);
  light_pillar_beam_step(f, pillar);
  if (value(pillar, E::variable2) >= kHarmfulFrom) light_pillar_hit_protagonist(f, pillar);
  if (value(pillar, E::variable2) >= value(pillar, E::variable4)) {
    rising_puffs(f, pillar);
    light_pillar_end(f, pillar);
  }
}
