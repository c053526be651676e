// The falling bomb (kind 12): a bomb that enemies and bosses lob in an arc. It moves itself under
// its own gravity (its movespeed stays 0, so the generic motion leaves it alone), flashes red and
// white while it pulses in width, leaves a shrinking trail and a cloud of puffs, drops a hit box
// on the protagonist every pass, and goes once it has left the view to a side or below. Nothing
// removes it above the view: a bomb thrown higher than the view comes back down.

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::FallingBomb;

constexpr double kDefaultFallAcceleration = 1500;  // pixels per second squared
constexpr double kDefaultDamage = 15;
// It shows one frame of the bomb sheet, and flashes on a 6-tick cycle: 2.5 times its image wide
// from tick 2, red and twice as wide from tick 4, white and 1.5 times wide at tick 6.
constexpr int kBombFrame = 4;
constexpr FlashScales kFlashScales{2.5, 2, 1.5};
// A 64-pixel hit box, the size of the blast.
constexpr float kHitBoxSide = 64;
// A puff every 5 ticks, within 40 pixels of the bomb; a trail piece every 3 ticks.
constexpr double kPuffTicks = 5;
constexpr int kPuffSpread = 81;
constexpr double kPuffOffset = 40;
constexpr double kTrailTicks = 3;

void falling_bomb_hurt_step(GameFrame& f, FrameObject& bomb) {
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1.0) return;
  new_hit_box(f, bomb.exact_x, bomb.exact_y, level_layer::sprites, kHitBoxSide, value(bomb, damage),
              hit_target::protagonist);
}

void falling_bomb_flight_step(GameFrame& f, FrameObject& bomb) {
  bomb.set_position(bomb.exact_x + value(bomb, x_speed) * dt(), bomb.exact_y + value(bomb, y_speed) * dt());
  value(bomb, y_speed) += value(bomb, fall_acceleration) * dt();
  keep_proportions(sprite_of(bomb));
  value(bomb, puff_timer) += frame_units();
  value(bomb, trail_timer) += frame_units();
  falling_bomb_hurt_step(f, bomb);
}

// One puff of "Explosion 2" around the point; the y offset is drawn first.
void falling_bomb_puff_step(GameFrame& f, double x, double y) {
  const int a = random_int(kPuffSpread);
  const int b = random_int(kPuffSpread);
  new_sprite(f, type_id::Effects, x - kPuffOffset + b, y - kPuffOffset + a, level_layer::collisions).set_animation("Explosion 2");
}


}  // namespace

void falling_bomb_group(GameFrame& f) {
  where(f, [](FrameObject& o) { return value(o, fall_acceleration) == 0.0; },
        [](InstanceList& l) { each(l, [](FrameObject& o) { value(o, fall_acceleration) = kDefaultFallAcceleration; }); });
  where(f, [](FrameObject& o) { return value(o, damage) == 0.0; },
        [](InstanceList& l) { each(l, [](FrameObject& o) { value(o, damage) = kDefaultDamage; }); });
  flash_bombs(f, kBombFrame, kFlashScales);
  where(f, [](FrameObject&) { return true; },
        [&](InstanceList& l) { each(l, [&](FrameObject& o) { falling_bomb_flight_step(f, o); }); });

  // Gone once past the view's right, left or bottom edge by its own image size.
  destroy_past_view(f, false, kOwnImageSize);

  where(f, [](FrameObject& o) { return value(o, puff_timer) >= kPuffTicks; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) {
      value(o, puff_timer) -= kPuffTicks;
      falling_bomb_puff_step(f, o.exact_x, o.exact_y);
    });
  });
  // A trail piece that shrinks away; its "variable" 1 keeps it out of the spark crosses.
  static const std::string kTrailPiece = "AnimFrame,4,#Resize,-150,#Variable,1";
  where(f, [](FrameObject& o) { return value(o, trail_timer) >= 0.0; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) {
      value(o, trail_timer) -= kTrailTicks;
      spawn_effect_call(f, layer_of(o), o.exact_x, o.exact_y, kTrailPiece, {type_id::Effects});
    });
  });
}
