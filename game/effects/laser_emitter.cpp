// Laser emitters: HudPiece objects of kind 50 that room and boss code place. The emitter's "Laser"
// sprite, stretched along its display angle, is the beam: every pass it fires a stepped ray
// (kind 21) along its angle, and the beam is as long as the distance to where the last ray
// stopped on a wall (measured one pass late, when the ray has walked). The beam can sweep back and
// forth, is red (harmful) or light blue (harmless), sputters puffs at its tip, leaves a fading
// afterglow and hums quieter with the distance from the view's centre. A red beam whose ray
// touched the protagonist drops a small hit box on it.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::HudPiece::Laser;
namespace E = alt::Effects;
namespace Ray = alt::Effects::SteppedRay;

// The emitter piece itself is an 8-pixel square until its beam is shown.
constexpr float kPieceSide = 8;
constexpr double kRed = 0;
constexpr double kBlue = 1;
// Frame 3 of "Laser" keeps its own colours.
constexpr int kUntintedFrame = 3;
// The ray starts 16 pixels out and walks up to 81 steps of 30 pixels; the beam ends 30 pixels
// short of where it stopped.
constexpr double kRayStart = 16;
constexpr int kRayFrame = 91;
constexpr float kRaySide = 2;
constexpr double kRayLastStep = 80;
constexpr double kRayStep = 30;
constexpr double kReportsContact = 1;
constexpr double kTouchedProtagonist = 2;
constexpr double kStopped = 2;
// Puffs at the tip every 3 ticks within 8 pixels, the hum every 10 ticks, the afterglow every 5.
constexpr double kPuffTicks = 3;
constexpr int kPuffSpread = 16;
constexpr double kPuffOffset = 8;
constexpr double kHumTicks = 10;
constexpr double kHumPixelsPerDb = 50;
constexpr double kHumLoudest = -12;
constexpr int kHumPitchTop = 7000;
constexpr int kHumPitchSpread = 2000;
constexpr double kGlowTicks = 5;
constexpr int kGlowFrame = 111;
constexpr double kGlowFade = 400;
constexpr double kGlowOpacity = 75;

void tint_laser(FrameObject& laser) {
  if (value(laser, colour) == kRed) set_rgb(laser, 255, 0, 0);
  if (value(laser, colour) == kBlue) set_rgb(laser, 14, 198, 254);
}

void fire_ray(GameFrame& f, Sprite& laser) {
  const double a = laser.get_angle();
  Sprite& ray = new_sprite(f, type_id::Effects, laser.exact_x + kRayStart * cos_deg(a), laser.exact_y + kRayStart * sin_deg(a),
                           level_layer::sprites);
  value(ray, E::type) = effect_kind::stepped_ray;
  ray.force_frame(kRayFrame);
  ray.set_width(kRaySide);
  ray.set_height(kRaySide);
  value(ray, Ray::shooter) = value(laser, laser_id);
  value(ray, Ray::last_step) = kRayLastStep;
  value(ray, Ray::direction) = a;
  value(ray, Ray::target) = 0;
  value(ray, Ray::step_length) = kRayStep;
  value(ray, Ray::player_contact) = kReportsContact;
  ray.set_visible(false);
}

// The beam's length comes from the first of its rays that stopped; all stopped rays go. A ray
// that touched the protagonist on its walk hurts through a red beam, also when it stopped (and
// so went) just now. A ray removed earlier in the pass is still one of its rays: a ray that met
// no wall is walked once more in its removal pass, and where that walk stops it measures the beam.
void measure_laser_beam(GameFrame& f, FrameObject& laser) {
  const double id = value(laser, laser_id);
  SelectionGuard guard(f, type_id::Effects, SelectionStart::keep);
  InstanceList& effects = f.instances(type_id::Effects);
  const int rays = keep_selected(effects, [id](FrameObject* o) {
    return value(*o, E::type) == effect_kind::stepped_ray && value(*o, Ray::shooter) == id;
  });
  if (rays == 0) return;
  {
    SelectionGuard stopped_guard(f, type_id::Effects, SelectionStart::keep);
    if (keep_selected(effects, [](FrameObject* o) { return value(*o, Ray::walk) == kStopped; }) > 0) {
      FrameObject& first = *first_selected(effects);
      value(laser, length) = distance(laser, first.exact_x, first.exact_y) - kRayStep;
      for_each_selected(effects, [](FrameObject* o) { o->destroy(); });
    }
  }
  const bool touched =
      keep_selected(effects, [](FrameObject* o) { return value(*o, Ray::player_contact) == kTouchedProtagonist; }) > 0;
  if (touched && value(laser, colour) == kRed) {
    static const std::string kHurt = "HitPlayer,Damage,10,Width,8,Height,8";
    const ProtagonistCentre c = protagonist_centre(f);
    spawn_hitbox_call(f, "Collisions", c.x, c.y, kHurt, {type_id::HudPiece, type_id::Effects});
  }
}

void laser_hum_sound(GameFrame& f, FrameObject& laser) {
  if (value(laser, hum_volume) > kHumLoudest) value(laser, hum_volume) = kHumLoudest;
  const double pitch = (kHumPitchTop - random_int(kHumPitchSpread)) / 1000.0;
  play_sound_call(f, sound_id::splash, pitch, laser.exact_x, value(laser, hum_volume), {type_id::HudPiece});
}

void laser_beam_effects(GameFrame& f, Sprite& laser) {
  if (value(laser, tip_puff_timer) >= kPuffTicks) {
    value(laser, tip_puff_timer) -= kPuffTicks;
    const int a = random_int(kPuffSpread);
    const int b = random_int(kPuffSpread);
    const double w = laser.get_width();
    const double angle = laser.get_angle();
    Sprite& puff = new_sprite(f, type_id::Effects, laser.exact_x + w * cos_deg(angle) - kPuffOffset + b,
                              laser.exact_y + w * sin_deg(angle) - kPuffOffset + a, level_layer::sprites);
    if (value(laser, colour) == kRed) puff.set_animation("Explosion 1");
    if (value(laser, colour) == kBlue) puff.set_animation("Blue Puff");
  }
  if (value(laser, hum_timer) >= kHumTicks) {
    // The hum falls 1 dB for every 50 pixels between the emitter and the view's centre.
    const ViewCorner view = view_corner(f);
    const float half_w = 0.5f * static_cast<float>(global_number(f, global_value::screen_width));
    const float half_h = 0.5f * static_cast<float>(global_number(f, global_value::screen_height));
    const double d = distance(laser, view.x + half_w, view.y + half_h);
    value(laser, hum_volume) = -(static_cast<float>(d) / static_cast<float>(kHumPixelsPerDb));
    value(laser, hum_timer) -= kHumTicks;
    laser_hum_sound(f, laser);
  }
  if (value(laser, afterglow_timer) >= kGlowTicks) {
    value(laser, afterglow_timer) -= kGlowTicks;
    Sprite& glow = new_sprite(f, type_id::Effects, laser.exact_x, laser.exact_y, level_layer::sprites);
    glow.force_frame(kGlowFrame);
    glow.set_width(static_cast<float>(laser.get_width()));
    glow.set_height(static_cast<float>(laser.get_height()));
    glow.set_angle(static_cast<float>(laser.get_angle()));
    value(glow, E::subopacity) = kGlowFade;
    value(glow, E::opacity) = kGlowOpacity;
    glow.move_behind(laser);
    if (value(laser, colour) == kRed) set_rgb(glow, 255, 104, 32);
  }
}

void laser_emitter_step(GameFrame& f, Sprite& laser) {
  laser.set_width(kPieceSide);
  laser.set_height(kPieceSide);
  set_rgb(laser, 255, 255, 255);
  if (value(laser, laser_id) == 0.0) {
    laser.set_visible(true);
    double& next_id = global_number(f, global_value::next_object_id);
    next_id += 1;
    value(laser, laser_id) = next_id;
    if (Hashtable* scene = f.scene_variables()) {
      scene->add_int_cached(HT_SLOT(), "lasers!2", 1);
      value(laser, copy_of_lasers) = scene->get_number_cached(HT_SLOT(), "lasers!2");
    }
  }
  if (laser.get_frame() != kUntintedFrame) tint_laser(laser);
  if (!laser.animation_is("Laser")) {
    laser.set_animation("Laser");
    laser.restart_animation();
  }
  if (value(laser, hold) == 0.0) {
    double& phase = value(laser, sweep_phase);
    phase += value(laser, sweep_rate) * dt();
    if (phase >= kFullTurn) phase -= kFullTurn;
    if (phase <= -kFullTurn) phase += kFullTurn;
  }
  laser.set_angle(static_cast<float>(value(laser, sweep_amplitude) * sin_deg(value(laser, sweep_phase)) +
                                     value(laser, centre_angle)));
  if (shown(laser)) fire_ray(f, laser);
  measure_laser_beam(f, laser);
  if (shown(laser)) {
    laser.set_width(static_cast<float>(value(laser, length)));
    value(laser, tip_puff_timer) += frame_units();
    value(laser, afterglow_timer) += frame_units();
    value(laser, hum_timer) += frame_units();
    laser_beam_effects(f, laser);
  }
}

}  // namespace

void laser_emitter_group(GameFrame& f) {
  int position = 0;
  each(f.instances(type_id::HudPiece), [&](FrameObject& o) {
    f.loop_index = ++position;
    laser_emitter_step(f, sprite_of(o));
  });
}
