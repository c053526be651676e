/*
 * Both functions create an Effects object at the whole-pixel point, add it to the sprites layer
 * and then set its look and starting values. Nothing here moves or fades it afterwards.
 */
#include "game/gadgets/pickup_effects.h"

#include "game/kit/event_kit.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr double kPickupFlashOpacity = 125;
constexpr double kPickupFlashFade = 500;
constexpr double kPuffSpeed = 125;
// An exclusive bound: the draw gives 0 to 100, so the speed tops out at 225.
constexpr int kPuffSpeedSpread = 101;

}  // namespace

Sprite* pickup_flash(GameFrame& f, double x, double y) {
  Sprite* flash = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(flash, level_layer::sprites);
  flash->force_frame(effect_frame::flash);
  value(*flash, alt::Effects::opacity) = kPickupFlashOpacity;
  value(*flash, alt::Effects::subopacity) = kPickupFlashFade;
  return flash;
}

void pickup_puff(GameFrame& f, double x, double y, Color tint) {
  Sprite* puff = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(puff, level_layer::sprites);
  puff->move_to_back();
  puff->set_animation("Smoke 1");
  value(*puff, alt::Effects::movespeed) = kPuffSpeed + random_int(kPuffSpeedSpread);
  value(*puff, alt::Effects::movedir) = random_int(360);
  // Copied channel by channel, since assigning the whole colour would overwrite the sprite's alpha
  // too.
  puff->color.r = tint.r;
  puff->color.g = tint.g;
  puff->color.b = tint.b;
}
