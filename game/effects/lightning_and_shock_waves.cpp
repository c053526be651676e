// Small hazards carried by effects: the lightning strike (a column warning that strikes with a
// tall hit box), the shock wave running along the ground, the hazard pinned to a gadget, and the
// invisible puff emitter.

#include <cmath>
#include <string>

#include "game/world/world_call_wrappers.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/kit/fight_tools.h"
#include "game/objects/object_groups.h"
#include "game/objects/object_types.h"
#include "game/player/movement_box.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// Lightning: the warning flickers every 5 ticks, over 160 pixels centred on the marker, until the
// strike at 70 ticks (30 in the challenge modes). A marker at 160 has struck.
constexpr double kWarningUntil = 150;
constexpr double kFlickerTicks = 5;
constexpr int kWarningSpread = 160;
constexpr double kWarningHalfSpread = 80;
constexpr int kRisingSmokeSpeedRange = 250;
constexpr int kRisingSmokeSlowest = 50;
// Ages of the marker. A struck marker's 160 lies beyond both the warning limit and the strike
// range, so neither branch can take it again.
constexpr double kChallengeStrikeFrom = 30;
constexpr double kStrikeAt = 70;
constexpr double kStruck = 160;
constexpr double kStrikeShakeStrength = 30;
constexpr double kStrikeShakeTime = 20;
constexpr double kThunderWarningFrequency = 2.5;
constexpr double kThunderWarningVolume = 2;
constexpr double kStrikeCrackFrequency = 0.8;
constexpr double kStrikeRumbleFrequency = 0.7;

// The shock wave tests walls with half its size; its smoke flies in any direction.
constexpr int kWaveCollision = 2;
// This scale and the next must multiply to 1: the group shrinks the wave by one and the step
// restores it by the other, every pass. Otherwise the wave would steadily shrink or grow.
constexpr float kWallTestScale = 0.5f;
constexpr float kFullSizeScale = 2.0f;
constexpr int kSmokeDirections = 360;

// A gadget-borne hazard hurts within 48 pixels sideways, and vertically within half the
// protagonist's height and 42 pixels of a point 10 pixels above its own middle.
constexpr float kHazardReachX = 48;
constexpr float kHazardRaise = 10;
constexpr float kHazardReachY = 42;
constexpr double kHazardDamage = 20;

// The puff emitter puffs every 14 ticks.
constexpr double kPuffTicks = 14;

double marker_colour(FrameObject& o) { return color_to_int(o.color); }

// Handles one marker for one pass. It only reads the age in variable and takes ticks off the
// flicker clock in variable2, so both must have been advanced before the call. The warning comes
// first and its limit lies above the strike age, so a pass can do both.
void lightning_strike_step(GameFrame& f, FrameObject& marker) {
  double colour_number = 0;
  const double x = marker.exact_x;
  const double y = marker.exact_y;
  if (value(marker, E::variable) < kWarningUntil && value(marker, E::variable2) >= 0) {
    // Taking five ticks off, instead of setting a fixed value, keeps any overshoot: a clock at 0.5
    // goes to -4.5, and the rhythm stays at five ticks on average.
    value(marker, E::variable2) -= kFlickerTicks;
    colour_number = marker_colour(marker);
    // Draws 0 to 159, so the piece lands from 80 pixels left of the marker to 79 right of it.
    const int r1 = random_int(kWarningSpread);
    spawn_effect_call(f, "Sprites", x - kWarningHalfSpread + r1, y,
                      "AnimFrame,57,#FixWidth,80,Height*,0.2,#Resize,-400,Filter," + number_to_string(colour_number),
                      {type_id::Effects});
    const int speed = kRisingSmokeSlowest + random_int(kRisingSmokeSpeedRange);
    const int r2 = random_int(kWarningSpread);
    spawn_effect_call(f, "Sprites", x - kWarningHalfSpread + r2, y,
                      "Animation,Smoke 2,Back,#MoveDir,-90,#MoveSpeed," + int_to_string(speed) + ",Filter," +
                          number_to_string(colour_number),
                      {type_id::Effects});
  }
  // A reference, so the assignments below change the marker's stored age.
  double& age = value(marker, E::variable);
  // Raising the age to 70 lets the next test strike in this same pass. The upper bound matters:
  // without it a marker already at 160 would be pulled back to 70 and strike again.
  if (global_number(f, global_value::challenge_level) > 0 && age >= kChallengeStrikeFrom && age < kStrikeAt) {
    age = kStrikeAt;
  }
  if (age >= kStrikeAt && age < kStruck) {
    // Written before anything is spawned, so the marker counts as struck from here on.
    age = kStruck;
    marker.destroy();
    shake_view(f, kStrikeShakeTime, kStrikeShakeStrength);
    colour_number = marker_colour(marker);
    const std::string colour = number_to_string(colour_number);
    spawn_random_call(f, "Sprites", x, y, property_text({"#Value2,1,#Grey,1,#Value3,-90,#Value4,400,#Value5,256,Back,Filter,", colour}),
                      {type_id::Effects});
    spawn_effect_call(f, "Sprites", x, y, "AnimFrame,57,Behind,Tavik,#FixWidth,160,Height*,1.5,#Resize,-1100",
                      {type_id::Effects});
    spawn_effect_call(f, "Sprites", x, y, "AnimFrame,12,#Opacity,200,#SubOpacity,450,#Resize,1000",
                      {type_id::Effects});
    spawn_hitbox_call(f, "Collisions", x, y, "AnimFrame,5,HitPlayer,Damage,10,Width,140,Height,256,#Value1,-15",
                      {type_id::Effects});
    play_sound_call(f, sound_id::boom, kStrikeCrackFrequency, x, 0, {type_id::Effects});
    play_sound_call(f, sound_id::explosion, kStrikeRumbleFrequency, x, 0, {type_id::Effects});
  }
}

// Leaves one smoke puff, flying at 0 to 359 degrees, on the wave's own layer, or on layer 0 when
// it has none.
void shock_wave_hits_wall(GameFrame& f, Sprite& wave) {
  const int layer = wave.layer != nullptr ? wave.layer->index : 0;
  spawn_effect_call(f, layer, wave.exact_x, wave.exact_y,
                    property_text({"Animation,Smoke 1,#MoveDir,", int_to_string(random_int(kSmokeDirections)), ",#MoveSpeed,60"}),
                    {type_id::Effects, group_id::Solids});
  wave.destroy();
}

// Expects the wave at half size, as the group leaves it. The wall test must come before the
// doubling, and the hit box after it. Neither destroy() returns early, so a wave that ends here
// still drops its hit box in its last pass.
void shock_wave_step(GameFrame& f, Sprite& wave) {
  if (player::overlaps_solid(f, wave)) shock_wave_hits_wall(f, wave);
  wave.set_width(static_cast<float>(wave.get_width()) * kFullSizeScale);
  wave.set_height(static_cast<float>(wave.get_height()) * kFullSizeScale);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double view_width = global_number(f, global_value::view_width);
  const double view_height = global_number(f, global_value::view_height);
  const double cx = anchor.x + static_cast<double>(static_cast<float>(view_width) / 2.0f);
  const double cy = anchor.y + static_cast<double>(static_cast<float>(view_height) / 2.0f);
  // Distance is measured from the middle of the view, not from its edge. With a view 1000 wide, a
  // wave level with the middle lasts until it is 500 pixels past the side.
  if (std::hypot(wave.x - cx, wave.y - cy) >= view_width) wave.destroy();
  // The height serves for both sides, so the hit box is a square, and reading it after the
  // doubling gives the full size.
  const std::string h = number_to_string(wave.get_height());
  spawn_hitbox_call(f, "Sprites", wave.exact_x, wave.exact_y,
                    property_text({"HitPlayer,Damage,15,Width,", h, ",Height,", h}), {type_id::Effects});
}

}  // namespace

// An age equal to one frame step marks a marker in its first pass after 0, which is when the
// thunder warning plays, placed at the first such marker. One that starts at 69 never has that age
// and strikes without a warning sound; one that starts at -10 gets it later.
void lightning_effects_group(GameFrame& f) {
  const double first_pass = frame_units();
  with_kept(
      f, type_id::Effects, SelectionStart::keep,
      [first_pass](FrameObject& o) { return value(o, E::variable) == first_pass; },
      [&](InstanceList& list) {
        play_sound_call(f, sound_id::thunder, kThunderWarningFrequency, first_selected(list)->exact_x,
                        kThunderWarningVolume, {type_id::Effects});
      });
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& o) { lightning_strike_step(f, o); });
}

// Halves the wave so that it meets walls with a smaller body than it shows; shock_wave_step brings
// the size back.
void shock_wave_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& wave = sprite_of(object);
  wave.set_collision_type(kWaveCollision);
  wave.set_width(static_cast<float>(wave.get_width()) * kWallTestScale);
  wave.set_height(static_cast<float>(wave.get_height()) * kWallTestScale);
  shock_wave_step(f, wave);
}

// Links hazard and gadget by id, and the first match wins. With no match the hazard stays where it
// is and can still hurt.
void gadget_hazard_effect_group(GameFrame& f, FrameObject& hazard) {
  FrameObject* carrier = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (carrier == nullptr && value(g, alt::Gadget::id) == value(hazard, E::variable)) carrier = &g;
  });
  if (carrier != nullptr) {
    // Moved before its box is read, so the reach is measured from where the gadget is in this
    // pass.
    hazard.set_position(carrier->exact_x, carrier->exact_y);
    hazard.move_behind(*carrier);
  }
  const float cx = static_cast<float>(hazard.get_box_edge(BoxEdge::left) + hazard.get_box_edge(BoxEdge::right)) / 2.0f;
  const float cy = static_cast<float>(hazard.get_box_edge(BoxEdge::top) + hazard.get_box_edge(BoxEdge::bottom)) / 2.0f;
  FrameObject& mother = *first_of(f, type_id::Mother);
  const float mother_mid = static_cast<float>(mother.get_box_edge(BoxEdge::top) + mother.get_box_edge(BoxEdge::bottom)) / 2.0f;
  // Both limits are inclusive. For a protagonist 60 high the vertical one is 30 + 42 = 72 pixels
  // between its middle and the raised point.
  if (std::fabs(static_cast<float>(mother.x) - cx) <= kHazardReachX &&
      std::fabs(mother_mid - (cy - kHazardRaise)) <=
          static_cast<float>(mother.get_height()) / 2.0f + kHazardReachY) {
    spawn_protagonist_hurt_box(f, kHazardDamage);
  }
}

// The clock counts up to 0 and then drops by 14. From 0 with steps of 1 it puffs at pass 1 (1
// becomes -13), at pass 14 (0 becomes -14) and at pass 28. A negative start delays the first puff.
void puff_emitter_effect_group(GameFrame& f, FrameObject& emitter) {
  value(emitter, E::variable) += frame_units();
  if (value(emitter, E::variable) >= 0) {
    value(emitter, E::variable) -= kPuffTicks;
    spawn_effect_call(f, "Front", emitter.exact_x, emitter.exact_y,
                      "AnimFrame,122,#Opacity,75,Opacity,75,#SubOpacity,200,Width*,0.3,Height*,0.3,#Resize,400");
  }
}
