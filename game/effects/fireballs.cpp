// Fire from the boss fights: the falling fireball that lands as a ground flame, the ground flame
// that burns, hurts and may be put out (a blue one may leave a heart), and the pulsing blue
// fireball with its trail of puffs.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/objects/object_types.h"
#include "game/player/movement_box.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// The falling fireball: it leaves a flame of 250 ticks unless told otherwise, always falls (a
// creator's upward or zero speed becomes a fall), swells to twice its image and is lifted at most
// 33 pixels out of the ground it lands in.
constexpr double kDefaultFlameLife = 250;
constexpr double kFallSpeed = -2800;
constexpr double kFireballGrowPerSecond = 100;
constexpr int kMaxLift = 33;
constexpr double kLandingFrequency = 0.7;
constexpr double kFireballDamage = 10;

// The ground flame flares up to twice its image in a fraction of a second, hurts within 32 pixels
// sideways of the protagonist and between its box's top and 60 pixels below its bottom.
constexpr double kFlameGrowPerSecond = 600;
constexpr double kFlameIgniteRise = 8;
constexpr double kFlameSmokeRise = 10;
constexpr double kFlameReachX = 32;
constexpr double kFlameReachBelow = 60;
constexpr double kFlameDamage = 10;
constexpr double kBlueFlame = 1;
// A blue flame that goes out may leave a heart while the protagonist is hurt: a draw of at most 10
// out of int(health), never in a boss rush nor above the first challenge level.
constexpr int kHeartChanceTop = 10;
constexpr double kMaxHeartChallenge = 1;
constexpr double kHeartRise = 32;

// The blue fireball shrinks from 90 to 40 pixels at 550 a second and jumps back, hurts within 50
// pixels and puffs every 3.5 ticks within 24 pixels of its middle.
constexpr int kBlueFireballFrame = 76;
constexpr double kBlueShrinkPerSecond = 550;
constexpr double kBlueSmallest = 40;
constexpr double kBlueLargest = 90;
constexpr double kBlueReach = 50;
constexpr double kBlueDamage = 10;
constexpr double kBluePuffTicks = 3.5;
constexpr int kBluePuffSpread = 49;
constexpr double kBluePuffHalfSpread = 24;


// Grows the width by `per_second` up to twice the image width; the height is then twice the image.
void grow_to_double(Sprite& s, double per_second) {
  const double most = 2.0 * s.image_width();
  if (s.get_width() < most) {
    s.set_width(static_cast<float>(std::min(s.get_width() + per_second * dt(), most)));
    s.set_height(static_cast<float>(2.0 * s.image_height()));
  }
}

FrameObject& protagonist(GameFrame& f) { return *first_of(f, type_id::Mother); }

void lift_out_of_solids(GameFrame& f, Sprite& fireball) {
  for (int i = 0; i < kMaxLift && player::overlaps_solid(f, fireball); ++i) {
    fireball.set_position(fireball.exact_x, fireball.exact_y - 1);
  }
}

void fireball_hit_protagonist(GameFrame& f, Sprite& fireball) {
  if (value(fireball, E::variable8) == 0 && fireball.overlaps(protagonist(f))) {
    spawn_protagonist_hurt_box(f, kFireballDamage);
  }
}

void fireball_step(GameFrame& f, Sprite& fireball) {
  if (value(fireball, E::variable9) == 0) value(fireball, E::variable9) = kDefaultFlameLife;
  if (value(fireball, E::movespeed) >= 0) value(fireball, E::movespeed) = kFallSpeed;
  grow_to_double(fireball, kFireballGrowPerSecond);
  if (player::overlaps_solid(f, fireball)) {
    value(fireball, E::variable7) = 1;
    lift_out_of_solids(f, fireball);
  }
  if (value(fireball, E::variable7) == 1) {
    fireball.destroy();
    spawn_effect_call(f, "Sprites", fireball.exact_x, fireball.exact_y,
                      property_text({"#Type,67,Width*,0,Height*,0,#Variable,", number_to_string(value(fireball, E::variable9))}),
                      {type_id::Effects});
    play_sound_call(f, sound_id::fireball_landing, kLandingFrequency, fireball.exact_x, 0, {type_id::Effects});
  }
  fireball_hit_protagonist(f, fireball);
}

void ground_flame_ignite(GameFrame& f, Sprite& flame) {
  const bool blue = value(flame, E::variable6) == kBlueFlame;
  spawn_effect_call(f, "Sprites", flame.exact_x, flame.exact_y - kFlameIgniteRise,
                    blue ? "Animation,Blue Puff,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,200"
                         : "Animation,Explosion 2,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,200",
                    {type_id::Effects});
  flame.set_animation(blue ? "Blue Flame" : "Flame");
}

void ground_flame_douse(Sprite& flame) { value(flame, E::variable) = 0; }

// `draw` is the heart draw: a heart falls at kHeartChanceTop or below.
void drop_heart_pickup(GameFrame& f, Sprite& flame, double draw) {
  Hashtable* story = f.story_flags();
  const bool boss_rush = story != nullptr && story->has_cached(HT_SLOT(), story_flag::bossrush);
  if (global_number(f, global_value::challenge_level) <= kMaxHeartChallenge && !boss_rush &&
      draw <= kHeartChanceTop) {
    spawn_heart_pickup(f, flame.exact_x, flame.exact_y - kHeartRise);
  }
}

void ground_flame_out(GameFrame& f, Sprite& flame) {
  spawn_random_call(f, "Sprites", flame.exact_x, flame.exact_y - kFlameSmokeRise,
                    "#Value2,1,#Value3,-90,#Value4,200,#Value5,64,#Value8,0,#Value9,0,#Value11,0.35",
                    {type_id::Effects});
  flame.destroy();
  const double health = value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health);
  if (health < protagonist_health::full && value(flame, E::variable6) == kBlueFlame) {
    // The draw of a protagonist at no health is 0 (the generator's guard), so the heart falls.
    drop_heart_pickup(f, flame, random_int(trunc_i32(health)));
  }
}

void blue_fireball_step(GameFrame& f, Sprite& fireball) {
  fireball.force_frame(kBlueFireballFrame);
  double width = fireball.get_width() - kBlueShrinkPerSecond * dt();
  fireball.set_width(static_cast<float>(width));
  if (fireball.get_width() <= kBlueSmallest) fireball.set_width(static_cast<float>(kBlueLargest));
  if (fireball.image_width() > 0) {
    fireball.set_height(
        static_cast<float>(fireball.image_height() * fireball.get_width() / fireball.image_width()));
  }
  const ProtagonistCentre centre = protagonist_centre(f);
  if (std::fabs(fireball.exact_x - protagonist(f).exact_x) <= kBlueReach &&
      std::fabs(centre.y - fireball.exact_y) <= kBlueReach) {
    spawn_protagonist_hurt_box(f, kBlueDamage);
  }
  if (value(fireball, E::variable2) >= 0) {
    value(fireball, E::variable2) -= kBluePuffTicks;
    const int dy = random_int(kBluePuffSpread);
    const int dx = random_int(kBluePuffSpread);
    const int layer = fireball.layer != nullptr ? fireball.layer->index : 0;
    spawn_effect_call(f, layer, fireball.exact_x - kBluePuffHalfSpread + dx,
                      fireball.exact_y - kBluePuffHalfSpread + dy,
                      "Animation,Blue Puff,#MoveDir,-90,#MoveSpeed,50,AnimSpeed,16", {type_id::Effects});
    fireball.move_to_front();
  }
}

}  // namespace

void fireball_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& fireball = sprite_of(object);
  fireball.set_collision_type(collision_type::point);
  fireball_step(f, fireball);
}

void ground_flame_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& flame = sprite_of(object);
  value(flame, E::variable) -= frame_units();
  if (!flame.animation_is("Flame") && !flame.animation_is("Blue Flame")) ground_flame_ignite(f, flame);
  grow_to_double(flame, kFlameGrowPerSecond);
  if (touches_player_attack(f, flame)) ground_flame_douse(flame);
  if (value(flame, E::variable) <= 0) ground_flame_out(f, flame);
  FrameObject& mother = protagonist(f);
  if (std::fabs(flame.exact_x - mother.exact_x) <= kFlameReachX &&
      flame.exact_y <= mother.get_box_edge(BoxEdge::bottom) + kFlameReachBelow && flame.exact_y >= mother.get_box_edge(BoxEdge::top)) {
    spawn_protagonist_hurt_box(f, kFlameDamage);
  }
}

void blue_fireball_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& fireball = sprite_of(object);
  fireball.set_collision_type(collision_type::point);
  value(fireball, E::variable2) += frame_units();
  blue_fireball_step(f, fireball);
}
